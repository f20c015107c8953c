#pragma once
// Programs the tests start (pdftotext, openssl, the SMTP server), started with fork and
// exec rather than QProcess: Qt starts its programs with its own clone, which
// ThreadSanitizer does not see, and from then on it misses the calling thread's own locks
// and reports every lock-guarded access of that thread as a race. With fork it sees the
// start of the program and keeps following the thread.
//
//   const spawned::Ended e = spawned::run("pdftotext", {"-layout", path, "-"});
//   if (e.code == 0) text = QString::fromUtf8(e.out);
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace spawned {

namespace detail {

// The arguments as exec takes them; the program looked up in PATH.
inline std::vector<QByteArray> argv(const QString& program, const QStringList& args) {
    std::vector<QByteArray> all{QFile::encodeName(program)};
    for (const QString& a : args) all.push_back(QFile::encodeName(a));
    return all;
}

// In the child: stdin, stdout and stderr as given (-1: /dev/null), then the program.
[[noreturn]] inline void exec(const std::vector<QByteArray>& words, int in, int out, int err) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(in >= 0 ? in : null, 0);
    ::dup2(out >= 0 ? out : null, 1);
    ::dup2(err >= 0 ? err : null, 2);
    std::vector<char*> raw;
    for (const QByteArray& w : words) raw.push_back(const_cast<char*>(w.constData()));
    raw.push_back(nullptr);
    ::execvp(raw[0], raw.data());
    ::_exit(127);
}

inline int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace detail

// How a program run to its end ended: its exit code (-1 when it could not be started, was
// killed or ran past the time) and what it wrote on its standard output.
struct Ended {
    int code = -1;
    QByteArray out;
};

inline Ended run(const QString& program, const QStringList& args, int timeoutMs = 60000) {
    Ended e;
    const std::vector<QByteArray> words = detail::argv(program, args);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return e;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return e;
    }
    if (child == 0) detail::exec(words, -1, pipeEnds[1], -1);
    ::close(pipeEnds[1]);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool late = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd p{pipeEnds[0], POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0) continue;
        char buffer[65536];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        e.out.append(buffer, n);
    }
    ::close(pipeEnds[0]);
    if (late) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    e.code = late ? -1 : detail::exitCodeOf(status);
    return e;
}

// A program left running while the test needs it: its standard input a pipe (closed by
// stop(), the program's sign to end), its standard output read line by line, its errors
// to a file. Stopped with the object.
class Running {
public:
    Running() = default;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { stop(); }

    bool start(const QString& program, const QStringList& args, const QString& errorFile) {
        const std::vector<QByteArray> words = detail::argv(program, args);
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return false;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return false;
        }
        const int err = ::open(QFile::encodeName(errorFile).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        m_pid = ::fork();
        if (m_pid == 0) detail::exec(words, in[0], out[1], err);
        ::close(in[0]);
        ::close(out[1]);
        if (err >= 0) ::close(err);
        if (m_pid < 0) {
            ::close(in[1]);
            ::close(out[0]);
            return false;
        }
        m_in = in[1];
        m_out = out[0];
        return true;
    }
    bool running() const { return m_pid > 0; }

    // The next line the program writes (without its end), empty when none came in time.
    QByteArray readLine(int timeoutMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n');
            if (end >= 0) {
                const QByteArray line = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (left <= 0 || m_out < 0) return {};
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, int(left)) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(m_out, buffer, sizeof buffer);
            if (n <= 0) return {};
            m_buffer.append(buffer, n);
        }
    }

    // Closes its standard input and waits for it (killed after `graceMs`).
    void stop(int graceMs = 5000) {
        if (m_pid <= 0) return;
        if (m_in >= 0) ::close(m_in);
        m_in = -1;
        int status = 0;
        for (int waited = 0; ::waitpid(m_pid, &status, WNOHANG) == 0; waited += 10) {
            if (waited >= graceMs) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(10000);
        }
        if (m_out >= 0) ::close(m_out);
        m_out = -1;
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_buffer;
};

}  // namespace spawned
