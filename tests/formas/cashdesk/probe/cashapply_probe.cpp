// Applies generated receipts in a loop on a database it is given, for the crash test
// (CrashProbeTest), which kills it with SIGKILL and starts it again:
//   cashapply_probe <database> <members> <first> <count> [--pause-inside]
// Receipt k is member (k mod members) + 1's generated receipt of five lines (two loan
// payments of one instalment each, two product deposits, a concept) with the key
// "probe-k", so a restarted probe given the same k builds the same capture. One line of output each:
//   begin k            the capture is about to be applied
//   inside k           (--pause-inside) the receipt's transaction has moved the desk's
//                      balance; the probe then waits a moment inside the transaction
//   applied k NUMBER   committed as receipt NUMBER
//   refused k          a receipt already holds the capture's key
//   failed k TEXT      refused or rolled back with that message
#include "CashApplyData.h"
#include "ForwardingConnection.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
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
    if (argc < 5) {
        std::fprintf(stderr, "usage: cashapply_probe <database> <members> <first> <count> [--pause-inside]\n");
        return 2;
    }
    QString error;
    auto real = Connection::open(QString::fromLocal8Bit(argv[1]), &error);
    if (!real) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    cashapplydata::Options o;
    o.members = QString::fromLocal8Bit(argv[2]).toInt();
    const int first = QString::fromLocal8Bit(argv[3]).toInt(), count = QString::fromLocal8Bit(argv[4]).toInt();
    const bool pauseInside = argc > 5 && QString::fromLatin1(argv[5]) == u"--pause-inside";

    ForwardingConnection c(*real);
    int current = -1;
    if (pauseInside)
        c.afterStatement = [&current](const QString& sql) {
            if (!sql.startsWith(QLatin1String("UPDATE casaldocaj"))) return;
            say(QStringLiteral("inside %1").arg(current));
            QThread::msleep(300);
        };
    GlobalState& g = globalsForUpdate();
    g.vpbn_conexionqx = &c;
    g.vpbc_codusuario = cashapplydata::kUser;
    g.vpbdfechahoy = o.today;
    cashapplydata::Answers answers;
    Dialogs::install(&answers);
    const cashdesk::apply::ApplyDesk desk = cashapplydata::desk(o);
    for (int k = first; k < first + count; ++k) {
        current = k;
        const int member = k % o.members + 1;
        const cashdesk::apply::ReceiptHeader header = cashapplydata::header(member);
        cashdesk::window::ReceiptCapture capture = cashapplydata::receiptWithLoans(o, member, k, 1, QStringLiteral("probe"));
        answers.texts.clear();
        say(QStringLiteral("begin %1").arg(k));
        cashdesk::apply::CashTransactionApply a(c, desk);
        if (!a.prepare(capture, header)) {
            say(QStringLiteral("failed %1 %2").arg(k).arg(answers.texts.join(u'|')));
            continue;
        }
        const cashdesk::apply::ApplyResult r = a.run(capture, header);
        if (r.ok) say(QStringLiteral("applied %1 %2").arg(k).arg(r.numerorecibo));
        else if (r.refusedAsApplied) say(QStringLiteral("refused %1").arg(k));
        else say(QStringLiteral("failed %1 %2").arg(k).arg(r.message));
    }
    g.vpbn_conexionqx = nullptr;
    Dialogs::install(nullptr);
    return 0;
}
