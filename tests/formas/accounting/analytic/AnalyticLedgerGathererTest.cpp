// The analytic ledger's gathering on both engines: each stop with its message and no
// rows, one snapshot per account, the statements a print sends, the record both engines
// give, the opening-balance procedure (and its failure), the summarised form's
// consecutive and the accounts without movement.
#include "AnalyticLedgerFixture.h"

#include "formas/accounting/analytic/AnalyticLedgerGatherer.h"
#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace analytictest;
using analyticledger::AnalyticLedgerGatherer;
using analyticledger::AnalyticLedgerRun;
using Outcome = AnalyticLedgerGatherer::Outcome;

const QDate kMarch1(2024, 3, 1), kMarch31(2024, 3, 31);

// Adds to the shared fixture what the gathering's tests need: March as the open month, server
// routines that can be registered and are taken away again, tables that can be hidden to provoke a
// failure, chart snapshots, and a text form of the record that can be compared in one go.
class AnalyticLedgerGathererTest : public AnalyticLedgerFixture {
protected:
    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be asked
        // about here before the connection is used.
        if (IsSkipped()) return;
        // The entries written with dates in March then belong to the month the parameters hold,
        // while January and February lie before it.
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '03'"));
    }
    void TearDown() override {
        // The catalog outlives a single test, and the handlers registered below capture locals of
        // the test body by reference. Left registered, they would answer a later test with
        // dangling references. The removal runs for tests that registered nothing too.
        ServerCatalog::instance().remove(QString::fromLatin1(analyticledger::kOpeningProcedure));
        ServerCatalog::instance().remove(QString::fromLatin1(analyticledger::kClosingsProcedure));
        ServerCatalog::instance().remove(QString::fromLatin1(analyticledger::kFiscalPeriodFunction));
        // Two tests point the log into a temporary directory that no longer exists once their body
        // has returned, so the path is put back before the next test can log.
        errorlog::setPath({});
        AnalyticLedgerFixture::TearDown();
    }
    void rename(const char* from, const char* to) {
        // Hiding a table makes the next statement that reads it fail without touching its data.
        // Calls come in pairs, there and back. A failed assertion here leaves this helper but not
        // the test that called it.
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to))));
    }
    // A chart snapshot; two closings of one day are a second apart, as the closings stamp them.
    void snapshot(const QString& account, const QDate& day, const char* month, const char* debits, const char* before,
                  int second = 0) {
        // Only the debit side gets amounts, so the opening that a snapshot yields is the month's
        // debits plus the debits before it: 100.00 and 50.00 give 150.00.
        ASSERT_TRUE(conn().exec("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre, crangocont, cdescripci, ccodmoneda,"
                                " cauxiliarc, nmtodebito, ndebmesant) VALUES (?, ?, ?, 'A1', 'Caja', '001', 'S', ?, ?)",
                                {account, QDateTime(day, QTime(23, 0, second)), month, dec(debits), dec(before)}));
    }
    // The record's lines as text: account, date, entry, side, amount, sign and balances.
    static QStringList render(const Cursor& rows) {
        // The nine values go in with one call of arg, which fills the places in a single pass, so
        // a percent sign inside a value cannot be taken for a place. Only the last two digits of
        // the entry number are kept: 0000000001 reads as 01.
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3-%4 %5 %6 %7 %8>%9")
                       .arg(rows.value(i, "ccuentacon").toString(), rows.value(i, "dfechaasie").toDate().toString("dd/MM"),
                            rows.value(i, "ctipasient").toString(), rows.value(i, "cnumasient").toString().right(2),
                            rows.value(i, "ctipomovim").toString(), rows.value(i, "nmontomovi").toDecimal().toString(2),
                            rows.value(i, "signo").toString(), rows.value(i, "nSaldoInicial").toDecimal().toString(2),
                            rows.value(i, "nSaldoFinal").toDecimal().toString(2));
        return out;
    }
};

TEST_P(AnalyticLedgerGathererTest, EachStopShowsItsMessageAndGathersNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    errorlog::setPath(dir.filePath("errores.log"));
    // This is the one entry of the test. The March request finds it, so the earlier cases stop for
    // their own reason and not for lack of rows; the last case asks for 6 March alone and finds
    // nothing.
    write("001", QDate(2024, 3, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}});
    // A case spoils either the request (change) or the database and rights (before), and after
    // undoes the latter. An empty function means that there is nothing to do at that step.
    struct Case {
        const char* name;
        std::function<void(analyticledger::Request&)> change;
        std::function<void()> before, after;
        Outcome outcome;
        const char *text, *title;
        Dialogs::Icon icon;
    };
    using R = analyticledger::Request;
    // One thing is spoiled per case, against a request that is otherwise good. For instance, the
    // dates case moves the start to 1 April while the end stays at 31 March, and the rights case
    // swaps right 5 for right 1 and then gives 5 back.
    const Case cases[] = {
        {"no print right", {}, [&] { grantRights("CONTA", "0010304", {1}); }, [&] { grantRights("CONTA", "0010304", {5}); },
         Outcome::RightRefused, "No posee derecho de imprimir", "Mensaje de Derechos de Usuario", Dialogs::Icon::Stop},
        {"the company unreadable", {}, [&] { rename("gecompania", "gecompania_aparte"); },
         [&] { rename("gecompania_aparte", "gecompania"); }, Outcome::LogoUnreadable, "No se pudo obtener la ruta de el logo",
         "Mensaje del sistema", Dialogs::Icon::Exclamation},
        {"a sheet that cannot be written", [](R& r) { r.exportToSheet = true, r.sheetFile = "/no/existe/mayor.xlsx"; }, {}, {},
         Outcome::SheetNotWritable,
         "Por favor verifique la ruta: /no/existe/mayor.xlsx\nLa carpeta es la de impresión de los parámetros generales"
         " (geparamgen.crutaimpre).",
         "Reporte de Contabilidad",
         Dialogs::Icon::Stop},
        {"dates out of order", [](R& r) { r.start = QDate(2024, 4, 1); }, {}, {}, Outcome::DatesOutOfOrder,
         "La fecha final deber ser mayor ó igual a la fecha final", "Mensaje del sistema", Dialogs::Icon::Information},
        {"the first closing unreadable", {}, [&] { rename("cocatahist", "cocatahist_aparte"); },
         [&] { rename("cocatahist_aparte", "cocatahist"); }, Outcome::FirstClosingUnreadable,
         "Inconsistencia al seleccionar el periodo de cierre inicial\n", "Mensaje del sistema", Dialogs::Icon::Information},
        {"an empty start for the posted kind", [](R& r) { r.start = QDate(), r.movement = "Aplicados del Mes"; }, {}, {},
         Outcome::DateRangeRefused, "El rango de fechas es incorrecto", "Mensaje del sistema", Dialogs::Icon::Exclamation},
        {"the statement fails", {}, [&] { rename("asmaestras", "asmaestras_aparte"); },
         [&] { rename("asmaestras_aparte", "asmaestras"); }, Outcome::StatementFailed,
         "Inconsistencia al ejecutar la sentencia.\n", "Inconsistencia al ejecutar la sentencia.", Dialogs::Icon::Exclamation},
        {"no rows", [](R& r) { r.start = r.end = QDate(2024, 3, 6); }, {}, {}, Outcome::NoRows,
         "No se procesaron datos para la consulta", "Mensaje del sistema", Dialogs::Icon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count checked below has to be this case's messages alone.
        dialogs.clear();
        R r = request(kMarch1, kMarch31);
        if (c.change) c.change(r);
        if (c.before) c.before();
        const auto result = AnalyticLedgerGatherer(conn()).gather(r);
        // The undoing comes before the checks because the assertion on the message count leaves
        // the test when it fails, and a table would then stay under its other name.
        if (c.after) c.after();
        EXPECT_EQ(result.outcome, c.outcome);
        // Exactly one message: a second would mean that the gathering went on after its stop. It
        // is an assertion because last() needs at least one message to read.
        ASSERT_EQ(dialogs.count(), 1);
        // Matching either end lets a case give just the fixed part of the text. The texts ending
        // in a line break are followed by detail of the failure, which may differ between the
        // engines.
        EXPECT_TRUE(dialogs.last().text.startsWith(QString::fromUtf8(c.text)) || dialogs.last().text.endsWith(QString::fromUtf8(c.text)))
            << dialogs.last().text.toStdString();
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.last().icon, c.icon);
        // A stop must not leave its transaction open, or the next case would begin inside it.
        EXPECT_FALSE(conn().inTransaction());
    }
    // The failed statement is kept for support, never handed to the user.
    QFile log(dir.filePath("errores.log"));
    // The log is read after the loop and may hold entries of several cases, so the check looks for
    // pieces of the failed statement anywhere in it.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("cofranalit") && logged.contains("WITH hdr AS")) << logged.toStdString();

    // Client 0032's special format asks its question only after the print right.
    dialogs.clear();
    grantRights("CONTA", "0010304", {1});
    globalsForUpdate().velnor.pcodigocliente = "0032";
    auto r = request(kMarch1, kMarch31);
    r.specialFormat = true;
    EXPECT_EQ(AnalyticLedgerGatherer(conn()).gather(r).outcome, Outcome::RightRefused);
    // A single message, and that one the refusal, shows the order: had the format's question come
    // first, it would be counted here as well.
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de imprimir");
}

TEST_P(AnalyticLedgerGathererTest, AnAccountTakesOneSnapshotEvenWhenTwoShareTheCutoff) {
    // January closed twice on one day: the month's snapshot and the fiscal closing's.
    snapshot(kCash, QDate(2024, 1, 31), "01", "100.00", "50.00");
    // The extra second makes the fiscal closing the later of two snapshots on the same day. Its
    // amounts are far from the first one's, so the opening tells which was taken.
    snapshot(kCash, QDate(2024, 1, 31), "13", "900.00", "9.00", 1);
    history("0000000001", QDate(2024, 2, 10), {{kCash, "DB", "25.00"}, {kSavings, "CR", "25.00"}});
    history("0000000002", QDate(2024, 2, 12), {{kCash, "CR", "5.00"}, {kSavings, "DB", "5.00"}});
    // Client 0073's closings procedure names the closing to take when it counts two.
    Params asked;
    // The answer says two closings and names month 13. The arguments are copied out so that they
    // can be checked after the loop.
    ServerCatalog::instance().addProcedure(QString::fromLatin1(analyticledger::kClosingsProcedure), [&](const ServerCall& call) {
        asked = call.args;
        call.out->reset({"ncanticier", "cmescierre"});
        call.out->append({qint64(2), QStringLiteral("13")});
        return true;
    });
    // The month's snapshot opens with 100.00 + 50.00 = 150.00 and the fiscal closing's with 900.00
    // + 9.00 = 909.00. The first two cases differ in the closing month alone, the first and third
    // in the client alone.
    const struct { const char* closingMonth; const char* client; const char* opening; } cases[] = {
        {"12", "0001", "150.00"},   // the closing-month test fails: the month's snapshot
        {"01", "0001", "909.00"},   // January closes the fiscal year: the fiscal closing's
        {"12", "0073", "909.00"},   // the procedure asks for the fiscal closing's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closingMonth << " " << c.client);
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(c.client);
        auto r = request(QDate(2024, 2, 1), QDate(2024, 2, 29));
        r.cmesciecon = c.closingMonth;
        // Switched on in all three cases, so that the closing month and the client are what
        // decide.
        r.cvalcierre = true;
        r.movement = "Historicos";
        r.firstAccount = r.lastAccount = kCash;
        const auto run = AnalyticLedgerRun(conn()).run(r);
        ASSERT_TRUE(run.ok()) << dialogs.last().text.toStdString();
        // The cash account has two history lines in February. Joining them to both snapshots would
        // give four rows and double the movement, so the count guards the choice as much as the
        // opening does.
        ASSERT_EQ(run.curmovactu.rowCount(), 2) << "each history line once";
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(run.curmovactu.value(i, "ndebmesant").toDecimal().toString(2), c.opening);
    }
    // What remains here is the last call made, which belongs to the client 0073 case. The range
    // goes out as text, from midnight of the first day to the last second of the final one.
    EXPECT_EQ(asked, Params({kCash, "01/02/2024 00:00:00", "29/02/2024 23:59:59"}));
}

TEST_P(AnalyticLedgerGathererTest, TheServersFiscalPeriodAnswerSwitchesTheChange) {
    // A null answer means that no function is registered, and then the client code decides: 0419
    // gets 09, another client keeps 12. A registered function overrules the client both ways. With
    // S, a start of 1 September 2019 gives 09 but one of 1 October keeps 12.
    const struct { const char* name; const char* answer; const char* client; QDate start; const char* closing; } cases[] = {
        {"no function, another client", nullptr, "0001", {2019, 9, 1}, "12"},
        {"no function, client 0419", nullptr, "0419", {2019, 9, 1}, "09"},
        {"the function says S", "S", "0001", {2019, 9, 1}, "09"},
        {"the function says S, after the change", "S", "0001", {2019, 10, 1}, "12"},
        {"the function says N for 0419", "N", "0419", {2019, 9, 1}, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The function of the previous case has to go first, or a case meant to run without one
        // would still be answered.
        ServerCatalog::instance().remove(QString::fromLatin1(analyticledger::kFiscalPeriodFunction));
        // The answer is copied into the handler, since the text built from c.answer is a
        // temporary.
        if (c.answer)
            ServerCatalog::instance().addFunction(QString::fromLatin1(analyticledger::kFiscalPeriodFunction),
                                                  [answer = QString::fromLatin1(c.answer)](const ServerCall& call) {
                                                      call.out->reset({"ccamperfis"});
                                                      call.out->append({answer});
                                                      return true;
                                                  });
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(c.client);
        auto r = request(c.start, c.start.addDays(20));
        r.ciniperiod = r.cfinperiod = "2019";
        // This is the month that stands when the change does not apply, so an expected 12 means
        // that the request's value came through untouched.
        r.cmesciecon = "12";
        r.cmescontac = r.cmesconact = "11";
        const auto gathered = AnalyticLedgerGatherer(conn()).gather(r);
        // No entry is dated in 2019, so the gathering ends without rows. The facts must be settled
        // before that stop, because the closing month is read from them next.
        EXPECT_EQ(gathered.outcome, Outcome::NoRows);
        EXPECT_EQ(gathered.facts.cmescierre, QString::fromLatin1(c.closing));
    }
}

TEST_P(AnalyticLedgerGathererTest, TheRecordIsTheSameOnBothEnginesAndTheStatementsDoNotGrow) {
    write("001", QDate(2024, 3, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}});
    write("002", QDate(2024, 3, 5), {{kCash, "CR", "4.00"}, {kExpenses, "DB", "4.00"}});
    // Written last but dated first, so the expected order shows sorting by account and date and
    // not by insertion. Numbers run by entry type: this is the second of type 001, hence 001-02.
    write("001", QDate(2024, 3, 2), {{kSavings, "DB", "1.50"}, {kCash, "CR", "1.50"}});
    // Cash opens with 100 on the debit side and savings, below, with 40 on the credit side, so the
    // record is tried with both natures.
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ndebmesant = 100 WHERE ccuentacon = ?", {kCash}));
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ncremesant = 40 WHERE ccuentacon = ?", {kSavings}));
    auto r = request(kMarch1, kMarch31);
    const auto small = AnalyticLedgerRun(conn()).run(r);
    ASSERT_TRUE(small.ok()) << dialogs.last().text.toStdString();
    // In cash a credit takes away: 100.00 - 1.50 + 10.00 - 4.00 = 104.50. In savings it adds:
    // 40.00 - 1.50 + 10.00 = 48.50. Each line starts from the balance the line before it left, and
    // the sign column follows the account's nature, not the side alone.
    EXPECT_EQ(render(small.curFinal), QStringList({
                                          "1-101-01-01 02/03 001-02 CR 1.50 - 100.00>98.50",
                                          "1-101-01-01 05/03 001-01 DB 10.00 + 98.50>108.50",
                                          "1-101-01-01 05/03 002-01 CR 4.00 - 108.50>104.50",
                                          "2-201-01-01 02/03 001-02 DB 1.50 - 40.00>38.50",
                                          "2-201-01-01 05/03 001-01 CR 10.00 + 38.50>48.50",
                                          "5-501-01-01 05/03 002-01 DB 4.00 + 0.00>4.00",
                                      }));

    // Many more accounts and lines: the same statements.
    for (int i = 10; i < 40; ++i) {
        // Thirty new accounts with one entry of two lines apiece add sixty lines to the six
        // already there. The expression 1 + i % 20 keeps the days between 1 and 20 March.
        const QString code = QStringLiteral("1-101-03-%1").arg(i);
        account(code, "A1");
        write("001", QDate(2024, 3, 1 + i % 20), {{code, "DB", "1.00"}, {kSavings, "CR", "1.00"}});
    }
    r.withoutMovement = true;
    const auto large = AnalyticLedgerRun(conn()).run(r);
    ASSERT_TRUE(large.ok());
    EXPECT_GT(large.curmovactu.rowCount(), 60);
    // Put back so that the request equals the first one. The counts can then be compared, and the
    // data is the only difference: a query for each account would show up as a larger number.
    r.withoutMovement = false;
    EXPECT_EQ(AnalyticLedgerRun(conn()).run(r).statements, small.statements);
    // On PostgreSQL each of the gathering's selects is a statement of its own (sent in the
    // same round trip).
    EXPECT_LE(small.statements, conn().isPostgres() ? 8 : 6);
}

TEST_P(AnalyticLedgerGathererTest, TheOpeningBalanceProcedureOrItsFailure) {
    // The request starts on 15 March, between these two entries: the first goes into the opening,
    // the second is the one line listed.
    write("001", QDate(2024, 3, 10), {{kCash, "DB", "200.00"}, {kSavings, "CR", "200.00"}});
    write("001", QDate(2024, 3, 20), {{kCash, "CR", "50.00"}, {kSavings, "DB", "50.00"}});
    Params asked;
    // With the procedure, 1000.00 + 200.00 = 1200.00 and, after the credit of 50.00, 1150.00.
    // Without its row the base is zero: 200.00, then 150.00.
    const struct { const char* name; bool answers; const char *opening, *closing; } cases[] = {
        {"the procedure's opening", true, "1200.00", "1150.00"},
        {"a failing call counts as no row", false, "200.00", "150.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered again on each turn because the handler refers to that turn's case.
        ServerCatalog::instance().addProcedure(QString::fromLatin1(analyticledger::kOpeningProcedure), [&](const ServerCall& call) {
            asked = call.args;
            if (!c.answers) return false;
            call.out->reset({"ccuentacon", "nsaldoinic", "nmtodebito", "nmtocredit"});
            // The two totals are left at zero, so the procedure contributes nothing but its
            // balance of 1000.00.
            call.out->append({kCash, dec("1000.00"), Decimal(), Decimal()});
            return true;
        });
        auto r = request(QDate(2024, 3, 15), kMarch31);
        r.cvalsalini = true;
        // The entries were written and not posted, so this is the kind that finds them.
        r.movement = "Transitos";
        r.firstAccount = r.lastAccount = kCash;
        const auto gathered = AnalyticLedgerGatherer(conn()).gather(r);
        ASSERT_EQ(gathered.outcome, Outcome::Gathered) << dialogs.last().text.toStdString();
        ASSERT_EQ(gathered.lines.rowCount(), 1) << "the line of 10 March only made the opening";
        EXPECT_EQ(gathered.lines.value(0, "nsaldoinic").toDecimal().toString(2), c.opening);
        EXPECT_EQ(gathered.lines.value(0, "nsaldofina").toDecimal().toString(2), c.closing);
        // The mark stays S when the call fails too: it tells that the procedure's opening was
        // requested, not that a row came back.
        EXPECT_EQ(gathered.lines.value(0, "cvalsalini").toString(), "S");
        // The lines are read from the first of the month although the request starts on the 15th;
        // that is how the entry of 10 March reaches the opening. The procedure itself, below, is
        // asked with the requested start.
        EXPECT_EQ(gathered.lines.value(0, "cfechainic").toString(), "01/03/2024 00:00:00");
        EXPECT_EQ(asked, Params({kCash, kCash, "03", "15/03/2024 00:00:00"}));
    }
}

// The lines come from several selects (on PostgreSQL sent as statements of their own, in
// one snapshot): rows from each, one finding none, and a failure of a later one.
TEST_P(AnalyticLedgerGathererTest, EverySelectsRowsOnceAndALaterFailureKeepsNone) {
    // One line from history and one not applied for the same two accounts, and nothing applied, so
    // one of the selects comes back empty between two that have rows.
    history("H01", QDate(2024, 3, 4), {{kCash, "DB", "3.00"}, {kSavings, "CR", "3.00"}});
    write("001", QDate(2024, 3, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}});
    auto r = request(kMarch1, kMarch31);
    r.withoutMovement = true;
    const auto gathered = AnalyticLedgerGatherer(conn()).gather(r);
    ASSERT_EQ(gathered.outcome, Outcome::Gathered) << dialogs.last().text.toStdString();
    // Account, status and amount identify where a line came from: H for history, N for not
    // applied, and an empty status with 0.00 for an account without movement. A select run twice
    // would repeat an entry, and a missing one would leave a gap.
    QStringList seen;
    for (int i = 0; i < gathered.lines.rowCount(); ++i)
        seen << gathered.lines.value(i, "ccuentacon").toString() + u'|' + gathered.lines.value(i, "cstatusasi").toString() + u'|'
                    + gathered.lines.value(i, "nmontomovi").toDecimal().toString(2);
    // History and unapplied lines, no applied one, then the accounts without movement.
    EXPECT_EQ(seen, QStringList({"1-101-01-01|H|3.00", "1-101-01-01|N|10.00", "1-101-01-02||0.00", "1-101-02-01||0.00",
                                 "2-201-01-01|H|3.00", "2-201-01-01|N|10.00", "3-301-01-01||0.00", "4-401-01-01||0.00",
                                 "5-501-01-01||0.00"}));

    // The unapplied lines' table gone: the history's rows, read before it, are not kept.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    errorlog::setPath(dir.filePath("errores.log"));
    // The first gathering used the same list, and the count below must cover the failing one
    // alone.
    dialogs.clear();
    rename("codesgnoapli", "codesgnoapli_aparte");
    const auto failed = AnalyticLedgerGatherer(conn()).gather(r);
    // Restored before any check, so that an assertion that leaves the test does not leave the
    // table hidden.
    rename("codesgnoapli_aparte", "codesgnoapli");
    EXPECT_EQ(failed.outcome, Outcome::StatementFailed);
    // A partial record would look like a complete ledger with entries missing, so rows already
    // read are dropped as soon as a later select fails.
    EXPECT_TRUE(failed.lines.isEmpty());
    EXPECT_FALSE(conn().inTransaction());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("Inconsistencia al ejecutar la sentencia.\n"));
    // The message names the missing table, while the statement's own text is looked for in the
    // log.
    EXPECT_TRUE(dialogs.last().text.contains("codesgnoapli")) << dialogs.last().text.toStdString();
    QFile log(dir.filePath("errores.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("codesgnoapli l JOIN hdr h"));
}

TEST_P(AnalyticLedgerGathererTest, SummarisedFormAndAccountsWithoutMovement) {
    account("3-302-01-01", "U1");   // range letter U: never an account without movement
    ASSERT_TRUE(conn().exec("INSERT INTO coconsasie (dfechadias, cconsecuti) VALUES (?, '0042')",
                            {QDateTime(QDate(2024, 3, 5), QTime(0, 0))}));
    write("001", QDate(2024, 3, 5), {{kCash, "DB", "10.00"}, {kSavings, "CR", "10.00"}});
    // The summarised form drops this entry because its day has no consecutive: 7.00 appears
    // nowhere in the expected rows. Its accounts are still listed through the entry of the 5th.
    write("001", QDate(2024, 3, 6), {{kCash, "DB", "7.00"}, {kSavings, "CR", "7.00"}});   // a day without consecutive
    auto r = request(kMarch1, kMarch31);
    r.summarised = true;
    r.withoutMovement = true;
    // Both options are on together, so the accounts without movement have to survive the
    // summarised form although they have no day and hence no consecutive.
    const auto run = AnalyticLedgerRun(conn()).run(r);
    ASSERT_TRUE(run.ok()) << dialogs.last().text.toStdString();
    QStringList seen;
    // The last part tells whether the row has a date (d) or none (-), as on the rows of accounts
    // without movement. Account 3-302-01-01 must not turn up among them.
    for (int i = 0; i < run.curmovactu.rowCount(); ++i)
        seen << run.curmovactu.value(i, "ccuentacon").toString() + u'|' + run.curmovactu.value(i, "nmontomovi").toDecimal().toString(2)
                    + u'|' + run.curmovactu.value(i, "cconsecuti").toString() + u'|'
                    + (run.curmovactu.value(i, "dfechaasie").isNull() ? QStringLiteral("-") : QStringLiteral("d"));
    EXPECT_EQ(seen, QStringList({"1-101-01-01|10.00|0042|d", "1-101-01-02|0.00||-", "1-101-02-01|0.00||-",
                                 "2-201-01-01|10.00|0042|d", "3-301-01-01|0.00||-", "4-401-01-01|0.00||-",
                                 "5-501-01-01|0.00||-"}));
    // The position counts as well as the value: the consecutive's column comes directly after the
    // reference document's.
    EXPECT_EQ(run.curmovactu.columns().indexOf("cconsecuti"), run.curmovactu.columns().indexOf("cdocurefer") + 1);
}

}  // namespace

VELNOR_DB_TEST_SUITE(AnalyticLedgerGathererTest);
