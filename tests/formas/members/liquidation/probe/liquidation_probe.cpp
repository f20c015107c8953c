// Liquidates in firm, one after another, the members still resigned ("R") of a database it
// is given, for the kill test (KilledFirmRunTest), which kills it with SIGKILL and starts
// it again:
//   liquidation_probe <database> <yyyy-MM-dd> [--pause-inside]
// Each member as firmrunday::liquidate runs him, on the working date given. One line of
// output each:
//   begin ID        the member's firm run is about to start
//   inside ID       (--pause-inside) the run's transaction has just made him "L"; the
//                   probe then waits a moment inside the transaction
//   liquidated ID   committed
//   failed ID       refused or rolled back
//   done            no member is left resigned
#include "FirmRunDay.h"
#include "ForwardingConnection.h"

#include "services/GlobalState.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDate today = argc > 2 ? QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate) : QDate();
    if (argc < 3 || !today.isValid()) {
        std::fprintf(stderr, "usage: liquidation_probe <database> <yyyy-MM-dd> [--pause-inside]\n");
        return 2;
    }
    QString error;
    auto real = Connection::open(QString::fromLocal8Bit(argv[1]), &error);
    if (!real) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const bool pauseInside = argc > 3 && QString::fromLatin1(argv[3]) == u"--pause-inside";
    ForwardingConnection c(*real);
    QString current;
    if (pauseInside)
        c.afterStatement = [&current](const QString& sql) {
            if (!sql.startsWith(QLatin1String("UPDATE asmaestras SET dfechasali"))) return;
            say(QStringLiteral("inside ") + current);
            QThread::msleep(300);
        };
    globalsForUpdate().vpbn_conexionqx = &c;
    Cursor pending;
    if (!c.exec(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE cestasocio = 'R' ORDER BY cidasociad"), {}, &pending)) {
        std::fprintf(stderr, "%s\n", qPrintable(c.lastError()));
        return 1;
    }
    for (int i = 0; i < pending.rowCount(); ++i) {
        current = pending.value(i, 0).toString().trimmed();
        say(QStringLiteral("begin ") + current);
        say((firmrunday::liquidate(c, current, today) ? QStringLiteral("liquidated ") : QStringLiteral("failed ")) + current);
    }
    say(QStringLiteral("done"));
    globalsForUpdate().vpbn_conexionqx = nullptr;
    return 0;
}
