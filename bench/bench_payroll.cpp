// The payroll run of one employer: N members (default 50,000), each with 3 loans on a
// line with a charge of the period and 4 instances of a product with a charge on the
// quota (the tests' generator, tests/support/PayrollBuilders), run with the real item
// steps, against the same run whose item steps are raw set-based SQL writing the same
// item and charge rows (one INSERT ... SELECT per kind of row, the products in transit
// read back once); on SQLite and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL, each contender on a freshly written copy of the same data, both copies
// written before either run is timed and the two runs timed in turns. Both must leave
// the same items, charges, summary, instances and loans. Prints both times, the items'
// part of each, the ratios and where the real run's time goes (core/StepTimer).
//
// Usage: bench_payroll [postgresql://...] [--members N] [--postgresql-only]
// Target: the run within 1.3x of raw.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "core/Dates.h"
#include "PayrollBuilders.h"

#include "formas/payroll/run/PayrollItems.h"
#include "formas/payroll/run/PayrollRun.h"
#include "formas/payroll/run/PayrollRunQuestions.h"
#include "core/StepTimer.h"
#include "db/Connection.h"
#include "formas/payroll/run/PayrollRunState.h"
#include "formas/payroll/run/RunPhases.h"
#include "services/Audit.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace payroll::run;

// Every question answered Yes, every notice taken as read.
class YesQuestions : public PayrollRunQuestions {
public:
    int show(const Dialogs::Message& m) override { return m.buttons == Dialogs::Ok ? Dialogs::Ok : Dialogs::Yes; }
    std::optional<QDate> firstCutOff(const cutoff::Rules&, const QDate&, const QString&) override { return {}; }
    void showCalculated(const Cursor&) override {}
};

void prepare(Connection& c, int members) {
    QString error;
    if (!payrollbuild::generate(c, members, 3, 4, &error)) benchdb::die(error);
    const char* statements[] = {
        "INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('BENCH', '1002001', 6)",
        "INSERT INTO ASInstiMov (cInstAsoc, ctipoplani, cCodConcep, cCodMovimi) VALUES ('0000000001', '01', 'C001', 'M001')",
        "INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, cCodPresup) VALUES ('0000000001', '0001', 'P1')",
        "INSERT INTO plcodpresu (cinstuasoc, ccodigolin, cCodPresup) VALUES ('0000000001', '0000000015', 'C1')",
        "INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg, ctipoperad,"
        " ccalsobpri, ccuotsobre) VALUES ('0007', 'Timbre', 'P', 'M', 0, 5, '+', 'N', 'F')",
        "INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('0000000015', '0007')",
        "INSERT INTO decargosdec (ccodcargos, cutilporce, nmtoporcen, cutilmonto, nmontomtos, caplisaldo, capliinter,"
        " caplicuota) VALUES ('0001', 'S', 1, 'N', 0, 'N', 'N', 'S')",
        "INSERT INTO dederecarg (ccodcargos, ccoddeducc) VALUES ('0001', '0001')",
        "UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S', cutilporce = 'N', cdeducplan = 'S',"
        " cvalidsald = 'N', cutilplazo = 'N', cmanestatu = 'N', cutilrecar = 'S', cobligaded = 'S'",
        "UPDATE dededucaso SET dfechainic = '2009-01-01'",
        "UPDATE astipoplan SET ndiasxano = 365",
    };
    for (const char* st : statements) benchdb::check(c.exec(QString::fromUtf8(st)), c, st);
}

// The item steps as raw statements: every member's product items and charge rows, and
// loan items and charge rows, by one INSERT ... SELECT each, for the data the generator
// writes (amount quotas with a percentage charge on the quota; loans on a line with a
// fixed charge of the period, nothing in transit, no guarantors, no sending cycle).
class RawItems : public PayrollItemSteps {
public:
    bool beginMembers(Connection& c, PayrollRunState& s, const Cursor&) override {
        s.lap(QStringLiteral("antes de los asociados"));
        const QDateTime cut(s.vlodfecha_corte, QTime(0, 0)), today(s.today, QTime(0, 0));
        const QString members = QStringLiteral(" IN (SELECT cidasociad FROM asmaestras WHERE cinstuasoc = ? AND ctipoplani = ?)");
        const QString itemColumns = QStringLiteral(
            "INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, ccoddeducc, cnumdeducc,"
            " cnumoperac, ccodigolin, dfechamovi, ncuotareal, ncuotapaga, nsaldoactu, ctipomovim, casientoco, corigaplic,"
            " corigdeduc, cstatuspla, cidusuario, ccodigoges, nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti,"
            " caplicareg, ciddeudorf, cenviaplan, nmtointeto, dfecinicor, dfecultcal, carregload) ");
        const QString productCharges = QStringLiteral(
            "(SELECT SUM(ROUND(i.nmtocuotas * c.nmtoporcen / 100, 6)) FROM dederecarg r JOIN decargosdec c ON c.ccodcargos ="
            " r.ccodcargos WHERE r.ccoddeducc = i.ccoddeducc AND c.caplicuota = 'S')");
        const QString action = QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), ' ')");
        bool ok =
            c.exec(itemColumns +
                       QStringLiteral("SELECT i.cidasociad, ?, ?, i.ccoddeducc, ?, i.ccoddeducc, i.cnumdeducc, ' ', ' ', ?,"
                                      " ROUND(i.nmtocuotas + %1, 2), 0, ROUND(i.nmtocuotas + %1, 2), ?, ' ', 'T', 'PR', 'T', ?,"
                                      " %2, ROUND(%1, 2), 0, 0, 0, ROUND(i.nmtocuotas, 2), 'S', i.cidasociad, 'S', 0, NULL,"
                                      " NULL, 'N' FROM dededucaso i JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc WHERE"
                                      " d.cactivoaso = 'S' AND d.cgenerplan = 'S' AND i.nmtocuotas > 0 AND i.cidasociad")
                           .arg(productCharges, action.arg(QStringLiteral("i.ccodigoges"))) +
                       members,
                   {s.vlocinsti, s.vloccodplanilla, cut, today, s.prp_ccodmovimi, s.user, s.vlocinsti, s.vloccodplanilla}) &&
            c.exec(QStringLiteral("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                                  " nmtocargos, nsaldocarg, cnumoperac, ccodigener) SELECT i.cidasociad, ?, ?, ?, c.ccodcargos,"
                                  " 'PR', ROUND(i.nmtocuotas * c.nmtoporcen / 100, 2), ROUND(i.nmtocuotas * c.nmtoporcen / 100,"
                                  " 2), '', i.ccoddeducc || '-' || i.cnumdeducc FROM dededucaso i JOIN decdeducci d ON"
                                  " d.ccoddeducc = i.ccoddeducc JOIN dederecarg r ON r.ccoddeducc = i.ccoddeducc JOIN"
                                  " decargosdec c ON c.ccodcargos = r.ccodcargos AND c.caplicuota = 'S' WHERE d.cactivoaso ="
                                  " 'S' AND d.cgenerplan = 'S' AND i.nmtocuotas > 0 AND i.cidasociad") +
                       members,
                   {s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte, s.vlocinsti, s.vloccodplanilla});
        const QString loans = QStringLiteral(
            " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE p.cfrecupago = ? AND p.dfeprimabo < ?"
            " AND p.nsaldocred > 0 AND COALESCE(l.cdesactlin, 'N') <> 'S' AND p.cidasociad");
        const QString loanCharges = QStringLiteral(
            "(SELECT COALESCE(SUM(ROUND(c.nmontocarg, 2)), 0) FROM crcarapxli x JOIN crcodcargo c ON c.ccodigocar ="
            " x.ccodigocar WHERE x.ccodigolin = p.ccodigolin AND c.caplisobre = 'P')");
        const QString formed = c.isSqlite() ? QStringLiteral("date(p.dfechaform)") : QStringLiteral("p.dfechaform");
        ok = ok &&
             c.exec(itemColumns +
                        QStringLiteral("SELECT p.cidasociad, ?, ?, p.ccodigolin, ?, ' ', ' ', p.cnumoperac, p.ccodigolin, ?,"
                                       " ROUND(p.namortiact + p.nintereact + p.npolizactu + %1, 2), 0, ROUND(p.namortiact +"
                                       " p.nintereact + p.npolizactu + %1, 2), ?, ' ', 'T', 'CR', 'T', ?, %2, ROUND(%1, 2), 0,"
                                       " ROUND(p.nintereact, 2), ROUND(p.npolizactu, 2), ROUND(p.namortiact, 2), CASE WHEN"
                                       " p.cbloqplani = 'S' THEN 'N' ELSE 'S' END, p.cidasociad, CASE WHEN p.cformapago = 'V'"
                                       " THEN 'N' ELSE 'S' END, ROUND(p.nintereact, 2), %3, %3, COALESCE(NULLIF(TRIM("
                                       "p.carregload), ''), 'N')")
                            .arg(loanCharges, action.arg(QStringLiteral("p.ccodigoges")), formed) +
                        loans + members,
                    {s.vlocinsti, s.vloccodplanilla, cut, today, s.prp_ccodconcep, s.user, s.vloccodplanilla,
                     QDateTime(s.vlodfecha_corte.addDays(1), QTime(0, 0)), s.vlocinsti, s.vloccodplanilla}) &&
             c.exec(QStringLiteral("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                                   " nmtocargos, nsaldocarg, cnumoperac, ccodigener) SELECT p.cidasociad, ?, ?, ?, c.ccodigocar,"
                                   " 'CR', ROUND(c.nmontocarg, 2), ROUND(c.nmontocarg, 2), p.cnumoperac, p.cnumoperac"
                                   " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin JOIN crcarapxli x ON"
                                   " x.ccodigolin = p.ccodigolin JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar AND"
                                   " c.caplisobre = 'P' AND c.nmontocarg <> 0 WHERE p.cfrecupago = ? AND p.dfeprimabo < ?"
                                   " AND p.nsaldocred > 0 AND COALESCE(l.cdesactlin, 'N') <> 'S' AND p.cidasociad") +
                        members,
                    {s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte, s.vloccodplanilla,
                     QDateTime(s.vlodfecha_corte.addDays(1), QTime(0, 0)), s.vlocinsti, s.vloccodplanilla});
        // The products in transit, as the real steps hand them to the run.
        Cursor written;
        ok = ok && c.exec(QStringLiteral("SELECT cidasociad, ccoddeducc, cnumdeducc, ncuotareal FROM plenvitran WHERE"
                                         " cinstuasoc = ? AND ctipoplani = ? AND corigdeduc = 'PR' AND dfechacort >= ? AND"
                                         " dfechacort < ?"),
                          {s.vlocinsti, s.vloccodplanilla, cut, cut.addDays(1)}, &written);
        if (!ok) benchdb::die(QStringLiteral("raw items: ") + c.lastError());
        for (int r = 0; r < written.rowCount(); ++r)
            s.curupdprod.append({written.value(r, 0), written.value(r, 1), written.value(r, 2), s.today, written.value(r, 3)});
        s.lap(QStringLiteral("cuotas escritas"));
        return true;
    }
    bool genera_plenviados(Connection& c, PayrollRunState& s, const QString& digits) override {
        return m_items.genera_plenviados(c, s, digits);
    }
    bool adjustSingleEmployer(Connection& c, PayrollRunState& s, PayrollRunQuestions& q) override {
        return m_items.adjustSingleEmployer(c, s, q);
    }

private:
    PayrollItems m_items;  // the summary and the adjustments are the real ones on both sides
};

// Every row of the tables both contenders write, as sorted text.
QString tables(Connection& c) {
    QStringList out;
    for (const char* table : {"plenvitran", "plcargospc", "plenviados", "dededucaso", "crprestamo"}) {
        Cursor r;
        benchdb::check(c.exec(QStringLiteral("SELECT * FROM ") + QLatin1String(table), {}, &r), c, table);
        QStringList rows;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int k = 0; k < r.columnCount(); ++k) cells << r.value(i, k).toString();
            rows << QLatin1String(table) + u':' + cells.join(u'|');
        }
        rows.sort();
        out << rows;
    }
    return out.join(u'\n');
}

struct Timed {
    double seconds = 0, items = 0;
    std::vector<StepTimer::Step> steps;
    QString tables;
    qint64 items_written = 0, charges_written = 0;
    benchruns::Cost cost;   // a member, the whole run
};

// A contender's copy of the data, written before either contender is timed.
std::unique_ptr<benchdb::Db> freshCopy(const QString& uri, int members) {
    auto db = benchdb::openDb(uri);
    globalsForUpdate().vpbn_conexionqx = db->conn.get();
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    prepare(*db->conn, members);
    benchdb::analyzeLoaded(*db->conn);
    return db;
}

Timed run(Connection& c, int members, PayrollItemSteps& steps) {
    globalsForUpdate().vpbn_conexionqx = &c;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    YesQuestions q;
    PayrollRun r(c, q, &steps);
    StepTimer timer;
    PayrollRunInputs in;
    in.payrollType = QStringLiteral("01");
    in.periodDays = 30;
    in.calendarSwitch = QStringLiteral("N");
    in.employers = {{QStringLiteral("0000000001"), QStringLiteral("Ministerio")}};
    in.today = QDate(2010, 2, 3);
    in.user = QStringLiteral("BENCH");
    in.option = QStringLiteral("1002001");
    in.timer = &timer;
    QString why;
    RunSwitches::probe(c, {}, &in.switches, &why);
    const benchruns::Counter counter(c);
    QElapsedTimer clock;
    clock.start();
    const PayrollRunResult result = r.run(in);
    Timed out;
    out.seconds = double(clock.nsecsElapsed()) / 1e9;
    out.cost = counter.per(members);
    if (result.employers.empty() || result.employers[0].outcome != EmployerResult::Outcome::Run)
        benchdb::die(QStringLiteral("the run failed: ") + (result.employers.empty() ? QString() : result.employers[0].message));
    out.steps = timer.steps();
    for (const StepTimer::Step& st : out.steps)
        if (st.name != QLatin1String("antes de los asociados")) out.items += double(st.nanoseconds) / 1e9;
    out.items_written = c.scalar(QStringLiteral("SELECT COUNT(*) FROM plenvitran")).toInt();
    out.charges_written = c.scalar(QStringLiteral("SELECT COUNT(*) FROM plcargospc")).toInt();
    return out;
}

// One run of both contenders on fresh copies, printed with the run's steps when `steps`.
// Both copies are written first and the two timed runs follow each other, the run first
// in even measurements and raw first in odd ones, so that a load that comes and goes on
// the machine falls on both alike instead of on whichever ran while it lasted.
benchruns::Measure once(const char* engine, const QString& uri, int members, int measurement, bool steps) {
    PayrollItems items;
    RawItems raw;
    auto realDb = freshCopy(uri, members);
    auto rawDb = freshCopy(uri, members);
    Timed real, direct;
    if (measurement % 2 == 0) {
        real = run(*realDb->conn, members, items);
        direct = run(*rawDb->conn, members, raw);
    } else {
        direct = run(*rawDb->conn, members, raw);
        real = run(*realDb->conn, members, items);
    }
    real.tables = tables(*realDb->conn);
    direct.tables = tables(*rawDb->conn);
    globalsForUpdate().vpbn_conexionqx = nullptr;
    if (real.tables != direct.tables) {
        const QStringList a = real.tables.split(u'\n'), b = direct.tables.split(u'\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                std::fprintf(stderr, "run: %s\nraw: %s\n", qPrintable(a.value(i)), qPrintable(b.value(i)));
                break;
            }
        benchdb::die(QStringLiteral("%1: the run and the raw statements left different tables").arg(QLatin1String(engine)));
    }
    std::printf("%-10s %7d members  run %8.3f s  raw %7.3f s  ratio %.2fx;  items %7.3f s  raw %7.3f s  ratio %.2fx"
                "  (%lld items, %lld charge rows, tables equal)\n",
                engine, members, real.seconds, direct.seconds, real.seconds / direct.seconds, real.items, direct.items,
                real.items / direct.items, real.items_written, real.charges_written);
    if (steps)
        for (const StepTimer::Step& step : real.steps)
            std::printf("           %-24s %8.3f s  %5.1f%%\n", qPrintable(step.name), double(step.nanoseconds) / 1e9,
                        100.0 * double(step.nanoseconds) / 1e9 / real.seconds);
    std::fflush(stdout);
    return {real.items, direct.items, real.cost, direct.cost};
}

// The items step's ratio over runs() runs; the steps of the last one.
void bench(const char* engine, const QString& uri, int members) {
    std::vector<benchruns::Measure> measures;
    const int runs = benchruns::runs();
    for (int k = 0; k < runs; ++k) measures.push_back(once(engine, uri, members, k, k == runs - 1));
    benchruns::summary(engine, "items step", "a member", measures, !uri.isEmpty(), 1.3);
}

}  // namespace

int main(int argc, char** argv) {
    // As the application does at its start (a date made or read otherwise asks the C
    // library for the zone each time, a look at the zone's file on disk).
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_payroll";
    QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    int members = 50000;
    bool sqlite = true;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--members") && i + 1 < argc) members = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--postgresql-only")) sqlite = false;
        else uri = a;
    }
    benchdb::onBothEngines(uri, [&](const char* engine, const QString& u) {
        if (sqlite || !u.isEmpty()) bench(engine, u, members);
    });
    return benchruns::exitStatus();
}
