// Walking bank documents as the bank-movements screen does: its maintenance group reads
// the first, next, previous and last document in key order (account, type, number as a
// tuple, under the navigation filter of the user's accounts) over the table's composite
// key. Each move reads one header row; the lines are not part of the timing.
//
// Usage: bench_banknavigation [postgresql://...] [--docs N] [--accounts N] [--moves N]
// Defaults: 2,000,000 documents on 200 accounts (numbers of different lengths), 2,000
// moves of each kind, on SQLite and, with a URI (or VELNOR_TEST_PG), on PostgreSQL.
// Goal: every move, the last included, under 0.2 ms on either engine, whatever the
// table's size; each figure is printed with its goal and the program exits with 2 when one
// is missed.
#include "BenchDb.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/banks/movements/MovementReads.h"
#include "services/AccountScope.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

const QStringList kTypes = {"CKS", "DEP", "NCR", "NDB"};

struct Options {
    QString pgUri;
    qint64 docs = 2000000;
    int accounts = 200;
    int moves = 2000;
};

QString account(int i) { return i % 2 ? QString::number(i) : QString::number(i) + QStringLiteral("0000"); }   // lengths differ

void fill(Connection& c, const Options& o) {
    Transaction t(c);
    auto batch = c.batchInsert(QStringLiteral("baencadocu"),
                               {"cctabancar", "ctipodocum", "nnumdocume", "cbenefbanc", "nmontomovi", "cstatusmov", "cmovextern"});
    const qint64 perAccount = o.docs / o.accounts;
    for (int a = 0; a < o.accounts; ++a)
        for (qint64 n = 0; n < perAccount; ++n)
            if (!batch->add({account(a), kTypes[int(n % kTypes.size())], n / kTypes.size() + 1, QStringLiteral("BENEFICIARIO"),
                             Decimal(100), QStringLiteral("N"), QStringLiteral("N")}))
                benchdb::die(batch->error());
    if (!batch->finish()) benchdb::die(batch->error());
    benchdb::check(t.commit(), c, "commit");
    // Half the accounts are the user's, so the filter is in play.
    for (int a = 0; a < o.accounts; a += 2)
        benchdb::check(c.exec(QStringLiteral("INSERT INTO bactasusua (ccodigousu, cctabancar) VALUES ('BENCH', ?)"), {account(a)}),
                       c, "bactasusua");
    benchdb::analyzeLoaded(c, QStringLiteral("baencadocu"));
}

class Settings : public MaintenanceCallbacks {
public:
    Settings(cmgmantedetalle& g, SqlFilter filter) : m_g(g), m_filter(std::move(filter)) {}
    void met_iniciabarra() override {
        m_g.propnombretabla = QStringLiteral("baencadocu");
        m_g.propdescritabla = QStringLiteral("Movimiento Bancario");
        m_g.prop_ordentabla = {"cctabancar", "ctipodocum", "nnumdocume"};
        m_g.propcampostabla = {"cctabancar", "ctipodocum", "nnumdocume", "cbenefbanc", "nmontomovi", "cstatusmov"};
        m_g.prp_nomtabladet = QStringLiteral("badetadocu");
        m_g.prp_camptabldet = {"nnumdocume", "ccuentacon", "ctipomovim", "nmontomovi"};
        m_g.prp_curdetalles = QStringLiteral("CurDetAsie");
        m_g.vpbc_filtrdatos = m_filter;
    }

private:
    cmgmantedetalle& m_g;
    SqlFilter m_filter;
};

constexpr double kGoalMs = 0.2;

// Whether every move met the goal.
bool run(const Options& o, const QString& uri, const char* engine) {
    auto db = benchdb::openDb(uri);
    globalsForUpdate().vpbn_conexionqx = db->conn.get();
    QElapsedTimer timer;
    timer.start();
    fill(*db->conn, o);
    std::printf("%s: %lld documents on %d accounts written in %.1f s\n", engine, static_cast<long long>(o.docs), o.accounts,
                timer.elapsed() / 1000.0);
    const AccountScope scope = *AccountScope::load(*db->conn, QStringLiteral("BENCH"));
    QWidget screen;
    cmgmantedetalle group(&screen);
    Settings settings(group, movements::navigationFilter(scope, Installation::fixed({})));
    group.setCallbacks(&settings);
    if (!group.start()) benchdb::die(QStringLiteral("the group did not start"));
    const struct { const char* name; int option; } moves[] = {
        {"first", MaintenanceGroup::First}, {"next", MaintenanceGroup::Next},
        {"previous", MaintenanceGroup::Previous}, {"last", MaintenanceGroup::Last}};
    bool ok = true;
    for (const auto& m : moves) {
        timer.restart();
        for (int i = 0; i < o.moves; ++i)
            if (!group.runButton(m.option)) benchdb::die(QStringLiteral("%1 failed").arg(QLatin1String(m.name)));
        const double ms = timer.nsecsElapsed() / 1e6 / o.moves;
        const bool met = ms < kGoalMs;
        std::printf("%s: %-8s %8.3f ms a move   goal < %.1f ms: %s\n", engine, m.name, ms, kGoalMs, met ? "met" : "MISSED");
        ok = ok && met;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_banknavigation";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options o;
    o.pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--docs" && i + 1 < argc) o.docs = QString::fromLocal8Bit(argv[++i]).toLongLong();
        else if (a == u"--accounts" && i + 1 < argc) o.accounts = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == u"--moves" && i + 1 < argc) o.moves = QString::fromLocal8Bit(argv[++i]).toInt();
        else o.pgUri = a;
    }
    bool ok = true;
    benchdb::onBothEngines(o.pgUri, [&](const char* engine, const QString& uri) { ok = run(o, uri, engine) && ok; });
    return ok ? 0 : 2;
}
