// Times one sign-in attempt, the first one of a fresh process, at the production cost of
// the password hash: signin_probe <database> <user> <password> prints the nanoseconds
// SignIn::check took. The sign-in test runs it to compare refusals as a restarted
// workstation would see them.
#include "app/SignIn.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: signin_probe <database> <user> <password>\n");
        return 2;
    }
    QString error;
    auto c = Connection::open(QString::fromLocal8Bit(argv[1]), &error);
    if (!c) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const SignIn::Outcome o = SignIn::check(*c, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const qint64 ns = t.nsecsElapsed();
    std::printf("%lld %d\n", (long long)ns, int(o.kind));
    return 0;
}
