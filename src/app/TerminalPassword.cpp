#include "TerminalPassword.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

// The settings an interrupt must put back: one terminal at a time has its echo off.
int gQuietInput = -1;
termios gSaved{};

void restoreAndStop(int signal) {
    if (gQuietInput >= 0) tcsetattr(gQuietInput, TCSANOW, &gSaved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line from the descriptor, without its end; false at the end of the input with
// nothing read.
bool readLine(int fd, QByteArray* line) {
    line->clear();
    char c = 0;
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return any;
        any = true;
        if (c == '\n') break;
        line->append(c);
    }
    if (line->endsWith('\r')) line->chop(1);
    return true;
}

}  // namespace

bool TerminalPassword::read(const QString& prompt, QString* password) {
    QByteArray line;
    if (!isatty(m_input)) {
        const bool got = readLine(m_input, &line);
        *password = QString::fromUtf8(line);
        line.fill('\0');
        return got;
    }
    std::fputs(prompt.toLocal8Bit().constData(), m_prompts);
    std::fflush(m_prompts);
    termios quiet{};
    const bool hidden = tcgetattr(m_input, &gSaved) == 0;
    if (hidden) {
        quiet = gSaved;
        quiet.c_lflag &= tcflag_t(~(ECHO | ECHOE | ECHOK | ECHONL));
        gQuietInput = m_input;
        std::signal(SIGINT, restoreAndStop);
        std::signal(SIGTERM, restoreAndStop);
        std::signal(SIGHUP, restoreAndStop);
        tcsetattr(m_input, TCSANOW, &quiet);
    }
    const bool got = readLine(m_input, &line);
    if (hidden) {
        tcsetattr(m_input, TCSANOW, &gSaved);
        gQuietInput = -1;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
    }
    // The Enter typed was not echoed either.
    std::fputs("\n", m_prompts);
    std::fflush(m_prompts);
    *password = QString::fromUtf8(line);
    line.fill('\0');
    return got;
}
