#pragma once
// A run killed mid-way: `work` runs in a child process (fork) that ends with its answer,
// and the child is killed with SIGKILL after `delayMs` unless it ended before; the parent
// waits for it. The child must open its own connection: the parent's stays the parent's.
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

inline bool runKilledAfter(int delayMs, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) _exit(work());
    QThread::msleep(ulong(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}
