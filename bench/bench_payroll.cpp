// The payroll run of one employer: N members (default 50,000), each with 3 loans on a
// line with a charge of the period and 4 instances of a product with a charge on the
// quota (the tests' generator, tests/support/PayrollBuilders), run with the real item
// steps on SQLite and, when VELNOR_TEST_PG or argv[1] holds a URI, on PostgreSQL. Prints
// the time of each phase (interest, items, summary and the rest) and the rows written.
//
// Usage: bench_payroll [postgresql://...] [--members N]
#include "BenchDb.h"
#include "PayrollBuilders.h"

#include "formas/payroll/run/PayrollItems.h"
#include "formas/payroll/run/PayrollRun.h"
#include "formas/payroll/run/PayrollRunQuestions.h"
#include "services/Audit.h"

#include <QElapsedTimer>

#include <cstdio>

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

void run(const QString& uri, int members) {
    auto db = benchdb::openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    QElapsedTimer t;
    t.start();
    prepare(c, members);
    const double generated = double(t.restart()) / 1000;
    YesQuestions q;
    PayrollItems items;
    PayrollRun r(c, q, &items);
    double phaseStart = 0, phases[3] = {0, 0, 0};
    int current = -1;
    QElapsedTimer clock;
    clock.start();
    r.onProgress = [&](Phase p, int done, int total) {
        const int k = int(p);
        if (done == 0 && total == 0) return;
        if (k != current) {
            if (current >= 0) phases[current] = double(clock.elapsed()) / 1000 - phaseStart;
            current = k;
            phaseStart = double(clock.elapsed()) / 1000;
        }
    };
    PayrollRunInputs in;
    in.payrollType = QStringLiteral("01");
    in.periodDays = 30;
    in.calendarSwitch = QStringLiteral("N");
    in.employers = {{QStringLiteral("0000000001"), QStringLiteral("Ministerio")}};
    in.today = QDate(2010, 2, 3);
    in.user = QStringLiteral("BENCH");
    in.option = QStringLiteral("1002001");
    QString why;
    RunSwitches::probe(c, {}, &in.switches, &why);
    const PayrollRunResult result = r.run(in);
    const double total = double(clock.elapsed()) / 1000;
    if (current >= 0) phases[current] = total - phaseStart;
    if (result.employers.empty() || result.employers[0].outcome != EmployerResult::Outcome::Run)
        benchdb::die(QStringLiteral("the run failed: ") + (result.employers.empty() ? QString() : result.employers[0].message));
    std::printf("%s: %d members (data %.2f s); run %.2f s: interest %.2f s, items %.2f s, summary and the rest %.2f s;"
                " %lld items, %lld charge rows, %lld summary rows\n",
                c.isSqlite() ? "SQLite" : "PostgreSQL", members, generated, total, phases[0], phases[1],
                total - phases[0] - phases[1], c.scalar(QStringLiteral("SELECT COUNT(*) FROM plenvitran")).toInt(),
                c.scalar(QStringLiteral("SELECT COUNT(*) FROM plcargospc")).toInt(),
                c.scalar(QStringLiteral("SELECT COUNT(*) FROM plenviados")).toInt());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_payroll";
    QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    int members = 50000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--members") && i + 1 < argc) members = QString::fromLocal8Bit(argv[++i]).toInt();
        else uri = a;
    }
    run(QString(), members);
    if (!uri.isEmpty()) run(uri, members);
    return 0;
}
