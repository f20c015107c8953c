// The monthly closing run and the period closing behind it: the month moves on, the
// posted entries and lines go to history, the month's figures become previous balances
// and the ledger stays balanced; every refusal and every failure half-way leaves the
// database exactly as it was (but for the audit line written before the transaction).
#include "FullDisk.h"
#include "CuttingProxy.h"
#include "Screenshots.h"
#include "ScriptedDialogs.h"
#include "SessionEnd.h"
#include "TestDb.h"
#include "DbPrinters.h"

#include "formas/accounting/posting/AstoMonExt.h"
#include "formas/accounting/closings/Contabilidad.h"
#include "formas/accounting/posting/EntryPosting.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/closings/MonthlyClosingChecks.h"
#include "formas/accounting/closings/MonthlyClosingRun.h"
#include "formas/accounting/closings/PeriodClosing.h"
#include "formas/accounting/closings/cofpcierre.h"
#include "schema/ServerCatalog.h"
#include "services/AccountingPeriod.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <functional>
#include <thread>
#include <map>

namespace {

struct ChartRow { const char* code; const char* posting; };
const ChartRow kChart[] = {
    {"1-   -  -", "N"}, {"1-101-  -", "N"}, {"1-101-05-", "N"}, {"1-101-05-11", "S"},
    {"2-   -  -", "N"}, {"2-201-  -", "N"}, {"2-201-01-", "N"}, {"2-201-01-01", "S"},
};

EntryLine line(const char* account, const char* kind, const char* amount) {
    EntryLine l;
    l.ccuentacon = QString::fromLatin1(account);
    l.ctipomovim = QString::fromLatin1(kind);
    l.nmontomovi = Decimal::fromString(QString::fromLatin1(amount));
    return l;
}

struct Figures {
    Decimal debits, credits, prevDebits, prevCredits;
    friend bool operator==(const Figures&, const Figures&) = default;
};
void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.debits.toString().toStdString() << " / " << f.credits.toString().toStdString() << " prev "
        << f.prevDebits.toString().toStdString() << " / " << f.prevCredits.toString().toStdString();
}

class MonthlyClosingTest : public DbTest {
public:
    using DbTest::conn;
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("CONTA");
        globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0362");
        globalsForUpdate().velnor.ntipoperio = 1;
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET ciniperiod = '2024', cfinperiod = '2024',"
                                               " cmescierre = '12', cmesconact = '03', cbanmescie = 'N', ntipoperio = 1")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec)"
                                               " VALUES ('001', 'Diario', 1, 'S')")));
        for (const ChartRow& r : kChart)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont,"
                                                   " ndebmesant, ncremesant) VALUES (?, ?, ?, 'A1', 5, 0)"),
                                    {QString::fromLatin1(r.code), QStringLiteral("Cuenta ") + r.code,
                                     QString::fromLatin1(r.posting)}))
                << conn().lastError().toStdString();
        // Two posted entries of March, one entry of April still pending, and history of
        // earlier months.
        post(write(QDate(2024, 3, 5), {line("1-101-05-11", "DB", "100.10"), line("2-201-01-01", "CR", "100.10")}));
        post(write(QDate(2024, 3, 20), {line("1-101-05-11", "DB", "0.35"), line("2-201-01-01", "CR", "0.35")}));
        write(QDate(2024, 4, 2), {line("1-101-05-11", "DB", "9.00"), line("2-201-01-01", "CR", "9.00")});
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO copreliminar (ccuentacon) VALUES ('1-101-05-11')")));
    }
    void TearDown() override {
        AstoMonExt::setFactory({});
        globalsForUpdate().velnor.pcodigocliente.clear();
        DbTest::TearDown();
    }

    EntryKey write(const QDate& day, const std::vector<EntryLine>& lines) {
        NewEntry e;
        e.ctipasient = QStringLiteral("001");
        e.description = QStringLiteral("Asiento de prueba");
        e.dfechaasie = e.dfechacrea = QDateTime(day, QTime(9, 0));
        e.cusuariosi = QStringLiteral("CONTA");
        e.lines = lines;
        Transaction tx(conn());
        auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {e.ctipasient, r.number};
    }
    void post(const EntryKey& k) {
        Transaction tx(conn());
        auto r = EntryPosting(conn()).post({k}, QStringLiteral("CONTA"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    std::map<QString, Figures> figures() {
        std::map<QString, Figures> out;
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, nmtodebito, nmtocredit, ndebmesant, ncremesant FROM cocatalogo"),
                                {}, &c));
        for (int r = 0; r < c.rowCount(); ++r)
            out[c.value(r, 0).toString()] = {c.value(r, 1).toDecimal(), c.value(r, 2).toDecimal(),
                                             c.value(r, 3).toDecimal(), c.value(r, 4).toDecimal()};
        return out;
    }
    QString text(const QString& sql) { return conn().scalar(sql).toString(); }
    int count(const QString& sql) { return int(conn().scalar(sql).toInt()); }
    // Every line table together: total debits equal total credits.
    void expectLedgerBalanced() {
        for (const char* table : {"codesgnoapli", "codesgaplic", "codesghist"}) {
            const QString t = QString::fromLatin1(table);
            const Decimal db = conn().scalar(QStringLiteral("SELECT COALESCE(SUM(nmontomovi), 0) FROM %1 WHERE ctipomovim = 'DB'").arg(t)).toDecimal();
            const Decimal cr = conn().scalar(QStringLiteral("SELECT COALESCE(SUM(nmontomovi), 0) FROM %1 WHERE ctipomovim = 'CR'").arg(t)).toDecimal();
            EXPECT_EQ(db, cr) << table;
        }
    }
    // The database without the audit lines, which the run writes before its transaction.
    QString state() {
        EXPECT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora")));
        return testdb::snapshot(conn());
    }
    MonthlyClosingRun::Input march() {
        MonthlyClosingRun::Input in;
        in.closing = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        in.periodo = QStringLiteral("03");
        return in;
    }
};

// A closing moves the month on, carries the month's figures into the previous balances,
// keeps the chart in cocatahist, moves the posted entries and lines to history and leaves
// the pending entry of April where it was.
TEST_P(MonthlyClosingTest, ClosesTheMonthIntoHistory) {
    const std::map<QString, Figures> before = figures();
    ASSERT_EQ(before.at("1-   -  -").debits, Decimal::fromString(QStringLiteral("100.45")));
    std::vector<int> progress;
    MonthlyClosingRun run(conn());
    run.onProgress([&](int p) { progress.push_back(p); });
    const auto r = run.run(march());
    ASSERT_TRUE(r.ok) << r.text().toStdString();
    EXPECT_EQ(r.headline, "Proceso realizado satisfactoriamente");
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_FALSE(conn().inTransaction());

    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    EXPECT_EQ(text("SELECT cbanmescie FROM coparametr"), "N");
    EXPECT_TRUE(conn().scalar("SELECT dultcierre FROM coparametr").isNull()) << "the fiscal closing's date only";
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cstatusasi = 'H'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cstatusasi = 'N'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgaplic"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesghist"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM copreliminar"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '9'"), 1);

    const std::map<QString, Figures> after = figures();
    for (const auto& [code, f] : before) {
        const Figures expected{Decimal(0), Decimal(0), f.prevDebits + f.debits, f.prevCredits + f.credits};
        EXPECT_EQ(after.at(code), expected) << code.toStdString();
    }
    // The snapshot holds the figures of the month closed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatahist WHERE cmescierre = '03'"), 8);
    EXPECT_EQ(conn().scalar("SELECT nmtodebito FROM cocatahist WHERE ccuentacon = '1-101-05-11'").toDecimal(),
              Decimal::fromString(QStringLiteral("100.45")));
    expectLedgerBalanced();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}

// After the server ended the workstation's session, the closing works on a new one.
TEST_P(MonthlyClosingTest, RunsAfterTheServerEndedItsSession) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    const auto r = MonthlyClosingRun(conn()).run(march());
    ASSERT_TRUE(r.ok) << r.text().toStdString();
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
}

// When the answer to the closing's commit is lost, it says the outcome is unknown and
// where to look; the month did close, and running it again closes nothing twice.
TEST_P(MonthlyClosingTest, ACommitWhoseAnswerWasLostIsToldAsUnknown) {
    if (!isPg()) GTEST_SKIP() << "SQLite answers its commit in the process";
    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    proxy.cutAfter("COMMIT");
    auto r = MonthlyClosingRun(*far).run(march());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(r.headline.startsWith(QStringLiteral("No se sabe si la base de datos guardó el cierre contable del mes")))
        << r.text().toStdString();
    QElapsedTimer landed;
    landed.start();
    while (text("SELECT cmesconact FROM coparametr") != "04" && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    proxy.cutAfter({});
    const QString closed = state();
    r = MonthlyClosingRun(*far).run(march());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(state(), closed) << "no second closing of March";
}

// Chart figures of a trillion and more close on both engines and the snapshot keeps them
// to the cent: the snapshot's NUMERIC(14,2) made every closing after one such entry fail
// on PostgreSQL with "numeric field overflow".
TEST_P(MonthlyClosingTest, ClosesChartFiguresOfATrillionAndMore) {
    post(write(QDate(2024, 3, 25), {line("1-101-05-11", "DB", "1000000000000.00"), line("2-201-01-01", "CR", "1000000000000.00")}));
    post(write(QDate(2024, 3, 26), {line("1-101-05-11", "DB", "2345678901234.56"), line("2-201-01-01", "CR", "2345678901234.56")}));
    const Decimal debits = Decimal::fromString(u"3345678901335.01");   // with the month's 100.45
    ASSERT_EQ(figures().at("1-   -  -").debits, debits);
    const auto r = MonthlyClosingRun(conn()).run(march());
    ASSERT_TRUE(r.ok) << r.text().toStdString();
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    for (const char* account : {"1-   -  -", "1-101-  -", "1-101-05-", "1-101-05-11"}) {
        EXPECT_EQ(conn().scalar("SELECT nmtodebito FROM cocatahist WHERE ccuentacon = ? AND cmescierre = '03'", {account})
                      .toDecimal(),
                  debits)
            << account;
        EXPECT_EQ(figures().at(QString::fromLatin1(account)).prevDebits, debits + Decimal(5)) << account;
    }
    expectLedgerBalanced();
}

// The refusals inside the transaction: each names its reason and leaves every table as
// it was. The banks flag "S" and a date outside the month used to let a partial closing
// through.
TEST_P(MonthlyClosingTest, RefusalsLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::function<void(MonthlyClosingTest&, MonthlyClosingRun::Input&)> arrange;
        const char* cmensaje;
    };
    const Case cases[] = {
        {"pending entry of the month",
         [](MonthlyClosingTest& t, MonthlyClosingRun::Input&) {
             t.write(QDate(2024, 3, 31), {line("1-101-05-11", "DB", "1.00"), line("2-201-01-01", "CR", "1.00")});
         },
         "Existen asientos no aplicados en el periodo que se deben cerrar"},
        {"no posted lines",
         [](MonthlyClosingTest& t, MonthlyClosingRun::Input&) {
             ASSERT_TRUE(t.conn().exec("INSERT INTO codesghist SELECT * FROM codesgaplic"));
             ASSERT_TRUE(t.conn().exec("DELETE FROM codesgaplic"));
         },
         "No se puede realizar el cierre ya que no existen asientos aplicados"},
        {"date after the month",
         [](MonthlyClosingTest&, MonthlyClosingRun::Input& in) { in.closing = QDateTime(QDate(2024, 4, 1), QTime(0, 0)); },
         "La fecha del cierre mensual debe estar dentro del período contable actual."},
        {"date before the month",
         [](MonthlyClosingTest&, MonthlyClosingRun::Input& in) { in.closing = QDateTime(QDate(2024, 2, 29), QTime(0, 0)); },
         "La fecha del cierre mensual debe estar dentro del período contable actual."},
        {"month closed meanwhile by another workstation",
         [](MonthlyClosingTest& t, MonthlyClosingRun::Input&) {
             ASSERT_TRUE(t.conn().exec("UPDATE coparametr SET cmesconact = '04'"));
         },
         "El mes contable cambió desde que se abrió la pantalla, el proceso no se puede ejecutar."},
        {"foreign-currency closing fails",
         [](MonthlyClosingTest& t, MonthlyClosingRun::Input&) {
             ASSERT_TRUE(t.conn().exec("UPDATE coparametr SET cciemonext = 'S'"));
             struct Failing : AstoMonExt {
                 bool cerrar_contabilidad() override { cmensaje = "Sin tipo de cambio del día"; return false; }
             };
             AstoMonExt::setFactory([] { return std::unique_ptr<AstoMonExt>(new Failing); });
         },
         "Sin tipo de cambio del día"},
        {"foreign-currency object missing",
         [](MonthlyClosingTest& t, MonthlyClosingRun::Input&) {
             ASSERT_TRUE(t.conn().exec("UPDATE coparametr SET cciemonext = 'S'"));
             AstoMonExt::setFactory([] { return std::unique_ptr<AstoMonExt>(); });
         },
         "No fue posible cargar el objeto de mayorización en moneda extranjera."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on the fixture's own data: re-run the set-up on a fresh database.
        TearDown();
        SetUp();
        MonthlyClosingRun::Input in = march();
        c.arrange(*this, in);
        const QString before = state();
        const auto r = MonthlyClosingRun(conn()).run(in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.headline, "El proceso no se realizó satisfactoriamente");
        EXPECT_EQ(r.cmensaje, QString::fromUtf8(c.cmensaje));
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(state(), before);
    }
}

// With the banks flag "S" the closing routine is not called: the month, the history and
// the balances stay; the rest of the run goes on and the flag ends "N".
TEST_P(MonthlyClosingTest, BanksFlagSkipsTheClosingRoutine) {
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cbanmescie = 'S'"));
    const std::map<QString, Figures> before = figures();
    const auto r = MonthlyClosingRun(conn()).run(march());
    ASSERT_TRUE(r.ok) << r.text().toStdString();
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "03");
    EXPECT_EQ(text("SELECT cbanmescie FROM coparametr"), "N");
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos WHERE cstatusasi = 'H'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatahist"), 0);
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM copreliminar"), 0);
}

// A step that fails after the period closing ran undoes all of it: the month, the
// history, the previous balances, the snapshot and what the step itself wrote.
TEST_P(MonthlyClosingTest, FailureHalfWayRollsEverythingBack) {
    const QString before = state();
    MonthlyClosingRun run(conn());
    run.setRecurringEntriesStep([](Connection& c, QString* message) {
        EXPECT_EQ(c.scalar("SELECT cmesconact FROM coparametr").toString(), "04");
        EXPECT_TRUE(c.exec("UPDATE cotipasien SET nconsecuti = nconsecuti + 1"));
        *message = "No fue posible copiar los asientos recurrentes";
        return false;
    });
    const auto r = run.run(march());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.headline, "El proceso no se realizó satisfactoriamente");
    EXPECT_EQ(r.stepMessage, "No fue posible copiar los asientos recurrentes");
    EXPECT_TRUE(r.cmensaje.isEmpty());
    EXPECT_EQ(state(), before);

    // The budget closing, the last step that writes, refuses a budget month behind the
    // accounting month.
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmespresup = '02'"));
    ASSERT_TRUE(conn().exec("INSERT INTO copresup (ccuentacon, ccodcentro) VALUES ('1-101-05-11', '')"));
    const QString beforeBudget = state();
    const auto b = MonthlyClosingRun(conn()).run(march());
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.text(), "El proceso no se realizó satisfactoriamente\nEl mes contable debe ser igual al mes de presupuesto.");
    EXPECT_EQ(state(), beforeBudget);
}

// A commit that fails says why, under the commit's own headline: on SQLite the disk
// takes no more when the transaction's pages are written at its commit; on PostgreSQL a
// check deferred to the commit refuses it (every snapshot row of the chart names an
// account of an empty table).
TEST_P(MonthlyClosingTest, AFailedCommitKeepsItsCause) {
    const QString commitFailed = QStringLiteral("No pudo cerrarse la Transacción para Procesar el Cierre Contable Mensual\n"
                                                "Por favor contacte con su Proveedor");
    if (isPg()) {
        ASSERT_TRUE(conn().exec("CREATE TABLE tst_cuentas AS SELECT ccuentacon FROM cocatahist WHERE 1 = 0"));
        ASSERT_TRUE(conn().exec("ALTER TABLE tst_cuentas ADD PRIMARY KEY (ccuentacon)"));
        ASSERT_TRUE(conn().exec("ALTER TABLE cocatahist ADD CONSTRAINT tst_cuenta_fk FOREIGN KEY (ccuentacon)"
                                " REFERENCES tst_cuentas (ccuentacon) DEFERRABLE INITIALLY DEFERRED"));
        const QString before = state();
        const auto r = MonthlyClosingRun(conn()).run(march());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.headline, commitFailed);
        EXPECT_TRUE(r.cmensaje.startsWith(QStringLiteral("El registro está relacionado con otros datos de la base de datos.\n\n")))
            << r.cmensaje.toStdString();
        EXPECT_TRUE(r.cmensaje.contains(QStringLiteral("tst_cuenta_fk"))) << r.cmensaje.toStdString();
        EXPECT_EQ(state(), before);
        return;
    }
    const QString before = state();
    QString problem;
    const QString text = fulldisk::underFullDisk(scratch(), conn(), {}, [&](Connection& c) {
        const auto r = MonthlyClosingRun(c).run(march());
        return r.ok ? QStringLiteral("closed") : r.headline + QStringLiteral("\n--\n") + r.cmensaje;
    }, &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(text.startsWith(commitFailed + QStringLiteral("\n--\n"))) << text.toStdString();
    EXPECT_EQ(fulldisk::namesTheDisk(text), QString()) << text.toStdString();
    EXPECT_EQ(state(), before);
}

// The budget step's note follows the success message; a failing budget step rolls back
// with its note as the collected message.
TEST_P(MonthlyClosingTest, BudgetStepNote) {
    {
        const QString before = state();
        MonthlyClosingRun run(conn());
        run.setBudgetClosingStep([](Connection&, QString* note) { *note = "Presupuesto sin cuentas"; return false; });
        const auto r = run.run(march());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text(), "El proceso no se realizó satisfactoriamente\nPresupuesto sin cuentas");
        EXPECT_EQ(state(), before);
    }
    MonthlyClosingRun run(conn());
    run.setBudgetClosingStep([](Connection&, QString* note) { *note = "Último mes del presupuesto"; return true; });
    const auto r = run.run(march());
    ASSERT_TRUE(r.ok) << r.text().toStdString();
    EXPECT_EQ(r.text(), "Proceso realizado satisfactoriamente\nÚltimo mes del presupuesto");
}

// Clients with their own in-transaction procedure: the procedure is not on this server,
// so the call fails and the whole closing is rolled back with the client's message.
TEST_P(MonthlyClosingTest, ClientProcedureFailureRollsBack) {
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0148");
    const QString before = state();
    const auto r = MonthlyClosingRun(conn()).run(march());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.headline, "No pudo cerrarse la Transacción para Procesar el Cierre Contable Mensual\n"
                          "EL PROCESO:Usp_UPD_CO_Ajusta_cierre_conta, Por favor contacte con su Proveedor");
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(state(), before);
}

// A step after the commit that fails is a warning naming it; the closing stands.
TEST_P(MonthlyClosingTest, FailedStepAfterCommitIsAWarning) {
    const QString name = QStringLiteral("Usp_Gen_Conta_ReconHistoConta_Filter");
    ServerCatalog::instance().addProcedure(name, [](const ServerCall& call) {
        if (call.message) *call.message = "sin historia";
        return false;
    });
    const auto r = MonthlyClosingRun(conn()).run(march());
    ServerCatalog::instance().remove(name);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.warnings, QStringList{name});
    EXPECT_EQ(r.text(), "Proceso realizado satisfactoriamente\n"
                        "El cierre quedó aplicado, pero no se completó el paso posterior: " + name);
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
}

// The screen: it refuses to open in the fiscal-closing month and with a badly set-up
// chart; otherwise the run button checks the modules, closes the month and shows the
// message once the transaction has ended.
TEST_P(MonthlyClosingTest, ScreenRefusesToOpen) {
    struct Case { const char* name; const char* sql; const char* text; const char* title; };
    const Case cases[] = {
        {"fiscal-closing month", "UPDATE coparametr SET cmesconact = '13'", "Debe realizar el proceso de cierre fiscal",
         "Mensaje de sistema"},
        {"posting account with a child", "INSERT INTO cocatalogo (ccuentacon, cauxiliarc, crangocont) VALUES ('1-101-05-11-1', 'S', 'A1')",
         "Existen cuentas contables mal parametrizadas, no se puede realizar el cierre , favor informe a Tarvix Tecnología.",
         "Control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(conn().exec(QString::fromLatin1(c.sql))) << conn().lastError().toStdString();
        ScriptedDialogs dialogs;
        DialogsInstaller installed(dialogs);
        cofpcierre screen;
        EXPECT_FALSE(screen.start());
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
    }
}

TEST_P(MonthlyClosingTest, ScreenRunsTheClosing) {
    const QDateTime closing(QDate(2024, 3, 31), QTime(0, 0));
    ASSERT_TRUE(conn().exec("INSERT INTO crhprestam (cnumoperac, dpercierre) VALUES ('1', ?)", {closing}));
    ASSERT_TRUE(conn().exec("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc) VALUES (?, '1', '0001', '1')",
                            {closing}));
    ASSERT_TRUE(conn().exec("INSERT INTO caparametr (nidparamet, dproxcierr) VALUES (1, ?)", {closing}));
    ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('CONTA', '0102010', 6)"));
    globalsForUpdate().vpbc_codiopcion = QStringLiteral("0102010    ");
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpcierre screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(screen.prp_fechcierre.date(), QDate(2024, 3, 31));
    EXPECT_EQ(screen.prp_periodo, "03");
    saveScreenshot(&screen, "cofpcierre");
    auto* run = screen.findChild<QPushButton*>(QStringLiteral("cmdProcesar"));
    ASSERT_NE(run, nullptr);
    run->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Proceso realizado satisfactoriamente\n"});
    EXPECT_EQ(dialogs.last().title, "Cierre Contable Mensual");
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    // A second press finds the month already moved on and changes nothing.
    const QString after = state();
    dialogs.clear();
    run->click();
    EXPECT_EQ(dialogs.last().text, "El proceso no se realizó satisfactoriamente\n"
                                   "El mes contable cambió desde que se abrió la pantalla, el proceso no se puede ejecutar.");
    EXPECT_EQ(state(), after);
    globalsForUpdate().vpbc_codiopcion.clear();
}

// A new installation's first closing: the credit and products closings were never run
// and the cash desks' general closing never dated, since this installation has none of
// those closing screens; the closing asks nothing about them and closes the month.
TEST_P(MonthlyClosingTest, ClosingsWithoutTheirScreenAreNotAsked) {
    ASSERT_TRUE(conn().exec("INSERT INTO caparametr (nidparamet) VALUES (1)"));
    ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('CONTA', '0102010', 6)"));
    globalsForUpdate().vpbc_codiopcion = QStringLiteral("0102010    ");
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpcierre screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdProcesar")), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Proceso realizado satisfactoriamente\n"});
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    globalsForUpdate().vpbc_codiopcion.clear();
}

// A module's closing screen that no area provides yet (the savings-interest calculation,
// which the products' figures show due): the launcher says so, the check asks whether to
// go on, and No stops before anything is written.
TEST_P(MonthlyClosingTest, ScreenReportsAModuleScreenNotAvailable) {
    ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, ccalcinter, cactivoaso, dultcalint) VALUES ('0001', 'S', 'S', ?)",
                            {QDateTime(QDate(2024, 3, 20), QTime(0, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO geopciones (ccodopcion, cformasist, cdetallesi) VALUES ('0401009', 'DEFPINTCAL', 'Cálculo de Intereses')"));
    ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('CONTA', '0401009', 6), ('CONTA', '0102010', 6)"));
    ASSERT_TRUE(conn().exec("SELECT 'A' || ccodopcion AS clave, cformasist, cdetallesi FROM geopciones", {}, &globalsForUpdate().arbol));
    globalsForUpdate().vpbc_codiopcion = QStringLiteral("0102010    ");
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cofpcierre screen;
    ASSERT_TRUE(screen.start()) << dialogs.texts().join("|").toStdString();
    const QString before = state();
    dialogs.answer(Dialogs::Yes);   // calculate the interest now
    dialogs.answer(Dialogs::Ok);    // the launcher's message
    dialogs.answer(Dialogs::No);    // do not go on
    screen.findChild<QPushButton*>(QStringLiteral("cmdProcesar"))->click();
    const QStringList texts = dialogs.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join("|").toStdString();
    EXPECT_EQ(texts[0], "Existen Productos a los que hay que hacer el Cálculo de Intereses\n¿Desea hacer el Cálculo de Intereses ahora?");
    EXPECT_EQ(texts[1], "La pantalla \"Cálculo de Intereses\" no está disponible en esta versión.");
    EXPECT_EQ(dialogs.shown()[1].message.title, "Cargar Formulario");
    EXPECT_EQ(texts[2], "Hubo Problemas para llamar al Formulario del Cálculo de Intereses\nPor favor consulte con su Proveedor\n"
                        "¿Desea continuar con el Cierre Mensual Contable?");
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "03");
    EXPECT_EQ(globals().vpbc_codiopcion, "0102010    ");
    EXPECT_EQ(state(), before);
    globalsForUpdate().vpbc_codiopcion.clear();
    globalsForUpdate().arbol = Cursor();
}

// Two workstations close the same month at once: the second, which read the month
// before the first committed, waits for it and then finds the month gone, with the
// closing's own message (PostgreSQL used to show its raw "duplicate key ...
// cocatahist_pkey"); the figures, lines and snapshot are carried once.
TEST_P(MonthlyClosingTest, SameMonthClosedOnceFromTwoWorkstations) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    AccountingPeriod seenByOther;
    ASSERT_EQ(seenByOther.load(*other), AccountingPeriod::Load::Ok);
    const QDateTime closing(QDate(2024, 3, 31), QTime(0, 0));

    ASSERT_TRUE(conn().begin());
    AccountingPeriod period;
    ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
    ASSERT_TRUE(PeriodClosing(conn()).close(period, closing).ok);
    PeriodClosing::Result second;
    bool otherCommitted = true;
    std::thread t([&] {
        Transaction tx(*other);
        if (!tx.ok()) { second.message = other->lastError(); return; }
        second = PeriodClosing(*other).close(seenByOther, closing);
        otherCommitted = second.ok && tx.commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(conn().commit());
    t.join();
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.message, "El mes contable 03 ya fue cerrado");
    EXPECT_FALSE(otherCommitted);
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    EXPECT_EQ(count("SELECT COUNT(*) FROM cocatahist"), int(std::size(kChart)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesghist"), 4);
    EXPECT_EQ(conn().scalar("SELECT ndebmesant FROM cocatalogo WHERE ccuentacon = '1-101-05-11'").toDecimal(),
              Decimal::fromString(QStringLiteral("105.45")));
}

// The month after each month, for monthly periods (fiscal years closing in December and
// in June) and user-defined ones.
TEST(PeriodClosingNextMonth, FollowsTheFiscalYear) {
    struct Case { int kind; const char* closingMonth; const char* month; const char* next; };
    const Case cases[] = {
        {1, "12", "03", "04"}, {1, "12", "12", "13"}, {1, "12", "13", "01"}, {1, "12", "01", "02"},
        {1, "06", "12", "01"}, {1, "06", "06", "13"}, {1, "06", "13", "07"},
        {2, "12", "05", "06"}, {2, "12", "12", "01"}, {2, "14", "13", "14"},
        {1, "12", "", ""}, {1, "12", "14", ""},
    };
    for (const Case& c : cases) {
        AccountingParameters p;
        p.ntipoperio = c.kind;
        p.cmescierre = QString::fromLatin1(c.closingMonth);
        EXPECT_EQ(PeriodClosing::nextMonth(AccountingPeriod(p), QString::fromLatin1(c.month)), QString::fromLatin1(c.next))
            << c.kind << " " << c.closingMonth << " " << c.month;
    }
}

// Closing the fiscal-closing month "13" opens the next fiscal year.
TEST_P(MonthlyClosingTest, ClosingMonthThirteenOpensTheNextYear) {
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '13'"));
    AccountingPeriod period;
    ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
    Transaction tx(conn());
    const auto r = PeriodClosing(conn()).close(period, QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "01");
    EXPECT_EQ(text("SELECT ciniperiod FROM coparametr"), "2025");
    EXPECT_EQ(text("SELECT cfinperiod FROM coparametr"), "2025");
}

// User-defined periods: the current period comes from codetaperi; the closing takes the
// period's end, refuses a date-time after it and marks the period closed.
TEST_P(MonthlyClosingTest, UserDefinedPeriod) {
    globalsForUpdate().velnor.ntipoperio = 2;
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ntipoperio = 2"));
    ASSERT_TRUE(conn().exec("INSERT INTO coperiodos (nano) VALUES (2024)"));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO codetaperi (nano, cperiodo, cnombre, dfechainic, dfechafina) VALUES"
                                           " (2024, '03', 'MARZO', ?, ?)"),
                            {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))}));
    Contabilidad periods(conn());
    QDateTime start, end;
    ASSERT_TRUE(Contabilidad::readPeriod(periods.periodoactual(2), &start, &end)) << periods.cmensaje.toStdString();
    EXPECT_EQ(start, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(end, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));

    MonthlyClosingRun::Input in;
    in.periodKind = 2;
    in.periodStart = start;
    in.periodo = QStringLiteral("03");
    in.closing = end.addSecs(1);
    const QString before = state();
    auto r = MonthlyClosingRun(conn()).run(in);
    EXPECT_EQ(r.cmensaje, "La fecha del cierre mensual debe estar dentro del período contable actual.");
    EXPECT_EQ(state(), before);

    in.closing = end;
    r = MonthlyClosingRun(conn()).run(in);
    ASSERT_TRUE(r.ok) << r.text().toStdString();
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "04");
    EXPECT_EQ(text("SELECT ccerrado FROM codetaperi WHERE cperiodo = '03'"), "S");
    EXPECT_EQ(conn().scalar("SELECT MIN(dfechacata) FROM cocatahist WHERE cmescierre = '03'").toDateTime(),
              QDateTime(QDate(2024, 3, 31), QTime(0, 0)))
        << "the snapshot is dated by the period's last day";

    // No period defined for the new current one.
    EXPECT_TRUE(periods.periodoactual(2).isEmpty());
    EXPECT_EQ(periods.cmensaje, "No se encontró el período contable definido para el cierre.");
}

// User-defined periods that end on one day: a month, the year's last period and the next
// year's first. Each closing keeps its own snapshot of that day: the months' from the
// day's first moment on, one second apart, the closing that starts a new year at the last
// second. A second new year's closing on that day finds that second taken and is refused.
TEST_P(MonthlyClosingTest, UserDefinedPeriodsEndingOnOneDayKeepTheirSnapshots) {
    globalsForUpdate().velnor.ntipoperio = 2;
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET ntipoperio = 2, cmesconact = '04', cmescierre = '05'"));
    const QDateTime end(QDate(2024, 3, 31), QTime(23, 59, 59));
    auto closePeriod = [&] {
        if (!conn().begin()) return PeriodClosing::Result{false, conn().lastError(), {}};
        AccountingPeriod p;
        if (p.load(conn()) != AccountingPeriod::Load::Ok) return PeriodClosing::Result{false, p.error(), {}};
        const auto r = PeriodClosing(conn()).close(p, end);
        if (r.ok ? !conn().commit() : !conn().rollback()) return PeriodClosing::Result{false, conn().lastError(), {}};
        return r;
    };
    for (const char* period : {"04", "05", "01"}) {
        SCOPED_TRACE(period);
        const auto r = closePeriod();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    EXPECT_EQ(text("SELECT cmesconact FROM coparametr"), "02");
    for (const auto& [period, time] : {std::pair{"04", QTime(0, 0)}, {"05", QTime(23, 59, 59)}, {"01", QTime(0, 0, 1)}}) {
        Cursor stamps;
        ASSERT_TRUE(conn().exec("SELECT DISTINCT dfechacata FROM cocatahist WHERE cmescierre = ?", {period}, &stamps));
        ASSERT_EQ(stamps.rowCount(), 1) << period;
        EXPECT_EQ(stamps.value(0, 0).toDateTime(), QDateTime(end.date(), time)) << period;
    }

    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '05'"));
    const QString before = state();
    const auto refused = closePeriod();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "No fue posible guardar el histórico del catálogo: el 31/03/2024 ya tiene su histórico de cierre");
    EXPECT_EQ(state(), before);
}

// The checks of the other modules before the closing. Every module is up to date but for
// what a case changes; the closing date is 31/03/2024.
class MonthlyClosingChecksTest : public DbTest {
public:
    using DbTest::conn;
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("CONTA");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET ciniperiod = '2024', cfinperiod = '2024',"
                                               " cmescierre = '12', cmesconact = '03'")));
        snapshotAt("crhprestam", QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        snapshotAt("dehdeducas", QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO caparametr (nidparamet, dproxcierr) VALUES (1, ?)"),
                                {QDateTime(QDate(2024, 4, 1), QTime(0, 0))}));
        m_in.closing = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    }
    void snapshotAt(const char* table, const QDateTime& when) {
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table))));
        if (!when.isValid()) return;
        const QString sql = QString::fromLatin1(table) == QLatin1String("crhprestam")
                                ? QStringLiteral("INSERT INTO crhprestam (cnumoperac, dpercierre) VALUES ('1', ?)")
                                : QStringLiteral("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc) VALUES (?, '1', '0001', '1')");
        ASSERT_TRUE(conn().exec(sql, {when})) << conn().lastError().toStdString();
    }
    // The credit closing option, twice in the menu options; the user's tree holds both.
    void creditOptions(bool rightOnSecond) {
        ASSERT_TRUE(conn().exec("INSERT INTO geopciones (ccodopcion, cformasist, cdetallesi) VALUES"
                                " ('0301001', 'crfpcierre', 'Cierre de Créditos'), ('0301002', 'CRFPCIERRE', 'Cierre (2)')"));
        if (rightOnSecond) {
            ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('CONTA', '0301002', 6)"));
        }
        ASSERT_TRUE(conn().exec("SELECT 'A' || ccodopcion AS clave, cformasist, cdetallesi FROM geopciones", {},
                                &globalsForUpdate().arbol));
    }
    void TearDown() override {
        globalsForUpdate().arbol = Cursor();
        DbTest::TearDown();
    }
    bool run(MonthlyClosingChecks& checks) { return checks.met_validarcierres(m_in); }
    // The checks of an installation that has the credit, products and cash-desk closing
    // screens (the tests' launchers stand for them).
    MonthlyClosingChecks withModuleScreens() {
        MonthlyClosingChecks checks(conn());
        checks.setScreenKnown([](const QString&) { return true; });
        return checks;
    }
    MonthlyClosingChecks::Input m_in;
    ScriptedDialogs dialogs;
};

const QString kGoOnQuestion = QStringLiteral("\n¿Desea continuar con el Cierre Mensual Contable?");

// The credit check's readings of the latest snapshot, each with its message and what the
// user's answer makes of it.
TEST_P(MonthlyClosingChecksTest, CreditSnapshotReadings) {
    struct Case {
        const char* name;
        QDateTime snapshot;
        std::vector<int> answers;
        bool goesOn;
        QStringList texts;   // every message shown, in order
    };
    const QString cont = QStringLiteral("\n¿Desea continuar con el Cierre Mensual Contable?");
    const Case cases[] = {
        {"same day", QDateTime(QDate(2024, 3, 31), QTime(0, 0)), {}, true, {}},
        {"no snapshot, go on", QDateTime(), {Dialogs::Yes}, true,
         {"No hay registros en los históricos de Cierre de Créditos\nPor favor realice el Cierre de Créditos o revise los Datos" + cont}},
        {"no snapshot, stop", QDateTime(), {Dialogs::No}, false,
         {"No hay registros en los históricos de Cierre de Créditos\nPor favor realice el Cierre de Créditos o revise los Datos" + cont}},
        {"same day later in the day", QDateTime(QDate(2024, 3, 31), QTime(8, 0)), {Dialogs::Yes}, true,
         {"Se realizó un Cierre de Créditos posterior a la Fecha del Cierre Contable\nTiene 0 Días de Adelanto" + cont}},
        {"earlier in the month, No", QDateTime(QDate(2024, 3, 21), QTime(0, 0)), {Dialogs::No}, true,
         {"Se realizó un Cierre de Créditos anterior a la Fecha del Cierre Contable\nTiene 10 Días de Atraso\n"
          "Se sugiere que haga el Cierre de Créditos a la Fecha\n¿Desea hacer el Cierre ahora?"}},
        {"before the month, Cancel", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), {Dialogs::Cancel}, false,
         {"El último Cierre de Créditos se realizó antes del mes del Cierre Contable\nTiene 31 Días de Atraso\n"
          "Se sugiere que haga el Cierre de Créditos a la Fecha\n¿Desea hacer el Cierre ahora?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snapshotAt("crhprestam", c.snapshot);
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        DialogsInstaller installed(dialogs);
        MonthlyClosingChecks checks = withModuleScreens();
        EXPECT_EQ(run(checks), c.goesOn);
        EXPECT_EQ(dialogs.texts(), c.texts);
        if (!c.texts.isEmpty()) { EXPECT_EQ(dialogs.shown().front().message.title, "Validar Cierre de Créditos"); }
    }
}

// With the outside system the credit, products and cash checks are silent.
TEST_P(MonthlyClosingChecksTest, OutsideSystemSkipsThreeChecks) {
    snapshotAt("crhprestam", {});
    snapshotAt("dehdeducas", {});
    ASSERT_TRUE(conn().exec("UPDATE caparametr SET dproxcierr = NULL"));
    DialogsInstaller installed(dialogs);
    m_in.utilizadolvamic = true;
    MonthlyClosingChecks checks = withModuleScreens();
    EXPECT_TRUE(run(checks));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join("|").toStdString();
}

// A cash desk never closed: the message without days and without an offer.
TEST_P(MonthlyClosingChecksTest, CashNeverClosed) {
    ASSERT_TRUE(conn().exec("UPDATE caparametr SET dproxcierr = ?", {QDateTime(QDate(1900, 1, 1), QTime(0, 0))}));
    dialogs.answer(Dialogs::Yes);
    DialogsInstaller installed(dialogs);
    MonthlyClosingChecks checks = withModuleScreens();
    EXPECT_TRUE(run(checks));
    EXPECT_EQ(dialogs.texts(), QStringList{"El Cierre General de Cajas debió hacerse en este mes antes del Cierre Contable \n"
                                           "Se sugiere que haga el Cierre General de Cajas a la Fecha" + kGoOnQuestion});
    EXPECT_EQ(dialogs.last().title, "Validar Cierre de Cajas");
}

// The offer taken: the option is the one on which the user holds right 6 (the second of
// two); the module's screen opens and, once closed, the check runs again and passes.
TEST_P(MonthlyClosingChecksTest, OfferOpensTheModuleAndChecksAgain) {
    creditOptions(true);
    snapshotAt("crhprestam", QDateTime(QDate(2024, 3, 21), QTime(0, 0)));
    dialogs.answer(Dialogs::Yes);
    DialogsInstaller installed(dialogs);
    QStringList launched;
    MonthlyClosingChecks checks = withModuleScreens();
    checks.setLauncher([&](const QString& key) {
        launched << key;
        snapshotAt("crhprestam", QDateTime(QDate(2024, 3, 31), QTime(0, 0)));  // the user ran the closing
        return true;
    });
    EXPECT_TRUE(run(checks));
    EXPECT_EQ(launched, QStringList{"A0301002"});
    EXPECT_EQ(dialogs.count(), 1);
}

// A module screen that cannot be opened, and a user without the option in the tree.
TEST_P(MonthlyClosingChecksTest, OfferThatCannotBeFollowed) {
    snapshotAt("crhprestam", QDateTime(QDate(2024, 3, 21), QTime(0, 0)));
    {
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);   // the offer
        dialogs.answer(Dialogs::Yes);   // go on without that closing
        DialogsInstaller installed(dialogs);
        MonthlyClosingChecks checks = withModuleScreens();
        EXPECT_TRUE(run(checks));
        ASSERT_EQ(dialogs.count(), 2);
        EXPECT_EQ(dialogs.texts()[1], "El usuario actualmente en el Sistema no tiene derechos para ejecutar el Cierre de Créditos" +
                                          kGoOnQuestion);
        EXPECT_EQ(dialogs.shown()[1].message.title, "Validar Derechos del Usuario para Procesar un Cierre de Créditos");
    }
    creditOptions(true);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);   // the offer
    dialogs.answer(Dialogs::No);    // the launch failed: stop
    DialogsInstaller installed(dialogs);
    MonthlyClosingChecks checks = withModuleScreens();
    checks.setLauncher([](const QString&) { return false; });
    EXPECT_FALSE(run(checks));
    EXPECT_EQ(dialogs.last().text, "Hubo Problemas para llamar al Formulario del Cierre de Créditos\n"
                                   "Por favor consulte con su Proveedor" + kGoOnQuestion);
}

// An entry of the month mixing a memo account and a balance account: the question; Yes
// shows the entries and stops.
TEST_P(MonthlyClosingChecksTest, MemoAccountsQuestion) {
    ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('001', 'Diario')"));
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, crangocont) VALUES ('1-101-05-11', 'A1'), ('8-801-01-01', 'D1')"));
    ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, dfechaasie, cstatusasi, ctipasient) VALUES ('0000000007', ?, 'A', '001')",
                            {QDateTime(QDate(2024, 3, 10), QTime(9, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO codesgaplic (cnumasient, ccuentacon, ctipomovim, nmontomovi, ctipasient) VALUES"
                            " ('0000000007', '1-101-05-11', 'DB', 5, '001'), ('0000000007', '8-801-01-01', 'CR', 5, '001')"));
    Cursor shown;
    dialogs.answer(Dialogs::Yes);
    DialogsInstaller installed(dialogs);
    MonthlyClosingChecks checks = withModuleScreens();
    checks.setEntriesViewer([&](const Cursor& rows) { shown = rows; });
    EXPECT_FALSE(run(checks));
    EXPECT_EQ(dialogs.last().title, "Validar Cuentas de Orden");
    ASSERT_EQ(shown.rowCount(), 1);
    EXPECT_EQ(shown.value(0, QStringLiteral("cdesasien")).toString(), "Diario");
}

}  // namespace

VELNOR_DB_TEST_SUITE(MonthlyClosingTest);
VELNOR_DB_TEST_SUITE(MonthlyClosingChecksTest);
