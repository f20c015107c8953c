// The entries report's print on both engines: the right, the checks, the entry condition
// (types, numbers, movement kinds, dates, foreign, creator, modified), the cost centre of
// the lines (optional, so no line drops out), the unbalanced test, the bank narrowing,
// the summary question and the shapes, client 0225's day summary, client 0288's special
// detailed print and client 0513's hand-over, the logo, and a failed statement told as a
// failure rather than as no data.
#include "EntriesReportFixture.h"

#include "formas/accounting/entriesreport/EntriesSelection.h"
#include "formas/accounting/entriesreport/EntriesSheets.h"
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

#include <QTemporaryDir>

namespace {

using namespace entriestest;
using Outcome = EntriesReportRun::Outcome;

// Each test follows one path: fill the tables with writeLedger() or raw(), set the client, build a
// Request, print it, then look at what the recorder took in printed and what was shown in dialogs.
// printed grows with every print, so a loop that must know which case a print came from clears it
// before running, and dialogs likewise.
class EntriesReportRunTest : public EntriesReportFixture {
protected:
    // The catalogue is reached through a shared instance() and not owned by the test, so a
    // procedure removed in one test would still be gone for the next one. The check on
    // hasProcedure keeps the registration to the runs that need it, and it happens before the base
    // class tears down its own part.
    void TearDown() override {
        // A test that took the special report's procedure away gives it back.
        if (!ServerCatalog::instance().hasProcedure(QString::fromLatin1(entriesreport::kSpecialProcedure)))
            schema::registerAccountingRoutines(ServerCatalog::instance());
        EntriesReportFixture::TearDown();
    }
    // Must come before run(), which copies this global into the request and so overwrites an
    // r.client set by hand. It must also come before request() where a test prints through its own
    // EntriesReportRun, because request() reads the same global when it is called.
    void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }
    // Text of the latest dialog alone. Where several runs share a test, clear dialogs before the
    // run, or a message left by an earlier case could satisfy the check.
    QString lastMessage() const { return dialogs.last().text; }
};
VELNOR_DB_TEST_SUITE(EntriesReportRunTest);

// SetUp() granted right 5; here the user is granted 1 in its place. The request itself is valid,
// so the refusal can come from the right alone. No ledger is written either: had the print gone
// on, it would have ended in a message about data and not in Refused.
TEST_P(EntriesReportRunTest, WithoutThePrintRightNothingIsReadAndOneAuditLineIsWritten) {
    grantRights(QStringLiteral("CONTA"), QStringLiteral("0010301"), {1});
    const auto result = run(request("Historicos"));
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(lastMessage(), "No posee derecho de imprimir");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
    EXPECT_TRUE(printed.empty());
}

TEST_P(EntriesReportRunTest, TheFourChecksRefuseInTheirOrder) {
    struct Case {
        const char *first, *last;
        bool dates;
        const char *movement, *include, *message;
    };
    // The rows show the order by leaving later fields wrong too. The fourth has a bad date
    // together with an empty movement and an empty type, and the date is what gets reported; the
    // fifth has an empty movement and type, and the movement wins. The first three break just the
    // number: zero, empty, and one digit more than the ten that are stored.
    const Case cases[] = {
        {"0", "20", true, "Historicos", "Solo Encabezado", "El asiento no es valido"},
        {"", "20", true, "Historicos", "Solo Encabezado", "El asiento no es valido"},
        {"1", "99999999999", true, "Historicos", "Solo Encabezado", "El asiento no es valido"},   // eleven digits
        {"1", "20", false, "", "", "La fecha no es valida"},
        {"1", "20", true, "", "", "El movimiento no es valido"},
        {"1", "20", true, "Historicos", "", "El tipo no es valido"},
    };
    for (const Case& c : cases) {
        Request r = request(c.movement);
        r.firstNumber = QString::fromLatin1(c.first);
        r.lastNumber = QString::fromLatin1(c.last);
        // A null QDate is invalid. Spoiling the end date is enough, as request() fills in both,
        // and byDates is not set here, so the dates are checked even when the selection is not
        // told to use them.
        if (!c.dates) r.end = QDate();
        r.include = QString::fromLatin1(c.include);
        dialogs.clear();
        EXPECT_EQ(run(r).outcome, Outcome::Stopped) << c.message;
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(dialogs.last().title, "Error al ingresar datos");
    }
    // Checked once after the loop: printed is not cleared between the cases, so a print by any of
    // them would show here.
    EXPECT_TRUE(printed.empty());
}

// The numbers run per type, so writeLedger() leaves 001-01 and 002-01 in history, 001-02 to 001-04
// posted in February, and 001-05 and 002-02 in transit. The expected lists below rest on this
// numbering; an entry added to the ledger shifts them.
TEST_P(EntriesReportRunTest, TheEntryConditionSelectsByKindTypeNumbersDatesAndMarks) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    // Splits the posted entries so that both foreign cases have something to find: 001-03 answers
    // to "no", while 001-02 and 001-04 stay with "yes".
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET casieforan = 'N' WHERE ctipasient = '001' AND cnumasient = '0000000003'"));
    // Gives one posted entry another creator and the modified mark, so the last two cases must
    // each pick 001-04 out of three.
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET cusuariosi = 'OTRO', cautomodif = 'S' WHERE ctipasient = '001' AND"
                            " cnumasient = '0000000004'"));
    struct Case {
        const char* what;
        std::function<void(Request&)> set;
        QStringList expected;
    };
    // Each setter changes the base request for posted entries, so a case that leaves the movement
    // alone chooses among 001-02, 001-03 and 001-04. "03" to "3" is a range of one, since both
    // bounds have the value 3. The date range takes in both its ends, the 11th and the 12th.
    const std::vector<Case> cases = {
        {"history", [](Request& r) { r.movement = "Historicos"; }, {"001-01", "002-01"}},
        {"posted this month", [](Request&) {}, {"001-02", "001-03", "001-04"}},
        {"transit", [](Request& r) { r.movement = "Transitos"; }, {"001-05", "002-02"}},
        {"one type", [](Request& r) { r.movement = "Transitos"; r.allTypes = false; r.entryType = "002"; }, {"002-02"}},
        {"all but one type",
         [](Request& r) { r.movement = "Transitos"; r.exceptType = true; r.exceptedType = "001"; }, {"002-02"}},
        {"numbers", [](Request& r) { r.firstNumber = "03"; r.lastNumber = "3"; }, {"001-03"}},
        {"dates", [](Request& r) { r.byDates = true; r.start = QDate(2024, 2, 11); r.end = QDate(2024, 2, 12); },
         {"001-03", "001-04"}},
        {"foreign no", [](Request& r) { r.foreignOnly = true; r.foreign = 2; }, {"001-03"}},
        {"foreign yes", [](Request& r) { r.foreignOnly = true; r.foreign = 1; }, {"001-02", "001-04"}},
        {"creator", [](Request& r) { r.byUser = true; r.user = "OTRO"; }, {"001-04"}},
        {"modified", [](Request& r) { r.modifiedOnly = true; }, {"001-04"}},
    };
    for (const Case& c : cases) {
        Request r = request("Aplicados del Mes");
        c.set(r);
        printed.clear();
        const auto result = run(r);
        ASSERT_EQ(result.outcome, Outcome::Printed) << c.what << ": " << lastMessage().toStdString();
        // The order counts as well as the content. In history 001-01 comes before 002-01 although
        // it is dated 15 January and the other 2 January, so the header list follows type and
        // number, not date.
        EXPECT_EQ(entries(printed.back().rows), c.expected) << c.what;
        EXPECT_EQ(printed.back().layout, "coreasieenc") << c.what;
    }
    // The sentence handed to the layout is made from exceptedTypeText, with a full stop added,
    // while the selection goes by exceptedType. Both have to be set together or the printed
    // heading would not match the rows.
    Request excepted = request("Transitos");
    excepted.exceptType = true;
    excepted.exceptedType = "001";
    excepted.exceptedTypeText = "001  Diario";
    ASSERT_EQ(run(excepted).outcome, Outcome::Printed);
    EXPECT_EQ(printed.back().values.value("vlcc_cdescrepor").toString(), "Excepto el tipo de asiento: 001  Diario.");
    EXPECT_EQ(printed.back().values.value("vpbc_desgloces0102").toInt(), 1);
}

// The stored ten-digit numbers against the bounds by their value (twelve lies between five
// and twenty); client E048 hands the layouts the bounds filled with zeros.
TEST_P(EntriesReportRunTest, NumbersCompareByValueAndE048SeesTenDigitBounds) {
    const QDateTime day(QDate(2024, 1, 10), QTime(9, 0));
    for (const char* number : {"0000000004", "0000000012", "0000000021"})
        ASSERT_NO_FATAL_FAILURE(raw("001", number, "N", day, {{kCash, "DB", "1.00"}, {kCapital, "CR", "1.00"}}));
    for (const auto& [code, first, last] : {std::tuple{"", "5", "20"}, {"E048", "0000000005", "0000000020"}}) {
        client(code);
        Request r = request("Transitos");
        r.firstNumber = QStringLiteral("5");
        r.lastNumber = QStringLiteral("020");
        ASSERT_EQ(run(r).outcome, Outcome::Printed) << code;
        EXPECT_EQ(entries(printed.back().rows), QStringList{"001-12"}) << code;
        EXPECT_EQ(printed.back().values.value("vpbc_numasiento1_0102").toString(), first);
        EXPECT_EQ(printed.back().values.value("vpbc_numasiento2_0102").toString(), last);
    }
}

// The two entries are one second apart on either side of midnight. With start and end both on the
// 20th, the range runs from 00:00:00 to 23:59:59, so the first is in and the second is out. An end
// bound of plain midnight would lose the whole day, apart from entries stamped 00:00:00.
TEST_P(EntriesReportRunTest, TheEndDateReachesItsLastSecond) {
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000001", "N", QDateTime(QDate(2024, 2, 20), QTime(23, 59, 59)),
                                {{kCash, "DB", "1.00"}, {kCapital, "CR", "1.00"}}));
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000002", "N", QDateTime(QDate(2024, 2, 21), QTime(0, 0)),
                                {{kCash, "DB", "1.00"}, {kCapital, "CR", "1.00"}}));
    Request r = request("Transitos");
    r.byDates = true;
    r.start = r.end = QDate(2024, 2, 20);
    ASSERT_EQ(run(r).outcome, Outcome::Printed);
    EXPECT_EQ(entries(printed.back().rows), QStringList{"001-01"});
    EXPECT_EQ(printed.back().values.value("vpbc_fechainici0102").toString(), "20/02/2024");
    EXPECT_EQ(printed.back().values.value("vloc_validafecha").toString(),
              "dfechaasie entre 20/02/2024 00:00:00 y 20/02/2024 23:59:59");
}

// A line whose cost centre is blank or unknown still prints with its entry; "without
// cost centre" means a blank centre; headers only ignore the centre.
TEST_P(EntriesReportRunTest, LinesKeepTheirEntryWhateverTheirCostCentre) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C001', 'Oficina central')"));
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000001", "A", QDateTime(QDate(2024, 1, 10), QTime(9, 0)),
                                {{kCash, "DB", "30.00", "C001"}, {kCapital, "CR", "20.00"}, {kSavings, "CR", "10.00", "ZZZZ"}}));
    struct Case {
        bool byCentre;
        int option;
        const char* centre;
        QStringList accounts;
    };
    // Option 2 asks for lines with a blank centre, so "ZZZZ" does not count as being without one.
    // Option 1 asks for the given centre, and an empty code there means no narrowing. The accounts
    // are expected in the report's order, which differs from the order the lines were inserted in.
    const Case cases[] = {
        {false, 2, "", {kCash, kSavings, kCapital}},
        {true, 2, "", {kCapital}},
        {true, 1, "C001", {kCash}},
        {true, 1, "", {kCash, kSavings, kCapital}},   // "Todos los centros de costo"
    };
    for (const Case& c : cases) {
        Request r = request("Aplicados del Mes", true);
        r.centreShown = true;
        r.byCentre = c.byCentre;
        r.centreOption = c.option;
        r.centre = QString::fromLatin1(c.centre);
        // A print with lines asks the summary question, so the answer has to be given before the
        // run. No keeps the single lines, which is what this test compares.
        dialogs.answer(Dialogs::No);
        ASSERT_EQ(run(r).outcome, Outcome::Printed) << lastMessage().toStdString();
        QStringList accounts;
        for (int i = 0; i < printed.back().rows.rowCount(); ++i) accounts << printed.back().rows.value(i, "ccuentacon").toString();
        EXPECT_EQ(accounts, c.accounts) << c.option << c.centre;
    }
    // printed is not cleared in the loop, so front() is still the print of the first case, with no
    // centre filter. Its first row is the cash line, the one whose centre has a description to
    // show.
    EXPECT_EQ(printed.front().rows.value(0, "cdescentro").toString(), "Oficina central");
    Request headers = request("Aplicados del Mes");
    headers.centreShown = headers.byCentre = true;
    headers.centreOption = 1;
    // No line carries C999, so if the filter reached a header print the entry would vanish. One
    // row is expected, as there is one entry.
    headers.centre = QStringLiteral("C999");
    ASSERT_EQ(run(headers).outcome, Outcome::Printed);
    EXPECT_EQ(printed.back().rows.rowCount(), 1);
}

// An entry without lines counts as a debit of 1; the test reads the history lines for
// "Historicos" and keeps only the rows of the unbalanced entries.
TEST_P(EntriesReportRunTest, TheUnbalancedTestKeepsOnlyUnbalancedEntries) {
    const QDateTime day(QDate(2023, 12, 5), QTime(9, 0));
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000001", "H", day, {}));
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000002", "H", day, {{kCash, "DB", "10.00"}, {kCapital, "CR", "9.99"}}));
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000003", "H", day, {{kCash, "DB", "10.00"}, {kCapital, "CR", "10.00"}}));
    ASSERT_NO_FATAL_FAILURE(raw("001", "0000000004", "N", day, {{kCash, "DB", "10.00"}, {kCapital, "CR", "10.00"}}));
    struct Case {
        const char* movement;
        bool withLines;
        QStringList expected;   // empty: "En la consulta no se generaron datos"
    };
    const Case cases[] = {
        {"Historicos", false, {"001-01", "001-02"}},
        {"Historicos", true, {"001-02"}},   // the entry without lines has no line to print
        {"Transitos", false, {}},
    };
    for (const Case& c : cases) {
        Request r = request(c.movement, c.withLines);
        r.unbalancedOnly = true;
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        printed.clear();
        const auto result = run(r);
        // Ending with nothing left is Stopped with a message, not an empty print. The loop goes on
        // here because printed is empty and back() below would have no element to return.
        if (c.expected.isEmpty()) {
            EXPECT_EQ(result.outcome, Outcome::Stopped);
            EXPECT_EQ(lastMessage(), "En la consulta no se generaron datos");
            EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
            continue;
        }
        ASSERT_EQ(result.outcome, Outcome::Printed) << c.movement << lastMessage().toStdString();
        EXPECT_EQ(entries(printed.back().rows), c.expected) << c.movement << c.withLines;
    }
    // "Aplicados del Mes" takes no unbalanced test.
    Request applied = request("Historicos");
    applied.movement = "Aplicados del Mes";
    applied.unbalancedOnly = true;
    // The combination is turned down as invalid data, a different message from the one for an
    // empty result, so the user can tell a request that cannot be made from one that found
    // nothing.
    EXPECT_EQ(run(applied).outcome, Outcome::Stopped);
    EXPECT_EQ(lastMessage(), "Los datos son invalidos para generar el reporte");
}

// Both bank accounts post to the same cash account, so the ledger account cannot tell the entries
// apart; the link is the type and number stored with each document. 001-02 belongs to CTA1 of B1,
// and 001-03 to CTA2 of B2.
TEST_P(EntriesReportRunTest, TheBankNarrowingKeepsTheEntriesOfMatchingDocuments) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    ASSERT_TRUE(conn().exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('B1', 'Banco Uno'), ('B2', 'Banco Dos')"));
    ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (cctabancar, ccodibanca, ccuentacon) VALUES ('CTA1', 'B1', ?), ('CTA2', 'B2', ?)",
                            {kCash, kCash}));
    ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, ctipasient, cnumasient) VALUES"
                            " ('CTA1', 'DEP', 1, '001', '0000000002'), ('CTA2', 'CKS', 7, '001', '0000000003'),"
                            " ('CTA9', 'DEP', 2, '001', '0000000004')"))
        << conn().lastError().toStdString();
    struct Case {
        const char* what;
        std::function<void(Request&)> set;
        QStringList expected;   // empty: nothing left
    };
    // The conditions add up: B2 has one document, of type CKS, so B2 together with DEP leaves
    // nothing. DEP alone gives 001-02 and not 001-04, whose document is also a DEP but hangs on
    // CTA9.
    const std::vector<Case> cases = {
        {"no filter", [](Request&) {}, {"001-02", "001-03"}},   // CTA9 is no account of the bank set-up
        {"bank", [](Request& r) { r.byBank = true; r.bank = "B1"; }, {"001-02"}},
        {"account", [](Request& r) { r.byAccount = true; r.bankAccount = "CTA2"; }, {"001-03"}},
        {"document type", [](Request& r) { r.byDocumentType = true; r.documentType = "DEP"; }, {"001-02"}},
        {"bank and type", [](Request& r) { r.byBank = true; r.bank = "B2"; r.byDocumentType = true; r.documentType = "DEP"; }, {}},
    };
    for (const Case& c : cases) {
        Request r = request("Aplicados del Mes", true);
        // Origin "2" is what turns the narrowing on. The first case sets no filter and still loses
        // 001-04, so the origin by itself already demands a document on a known bank account.
        r.origin = QStringLiteral("2");
        c.set(r);
        printed.clear();
        notices.clear();
        dialogs.answer(Dialogs::No);
        const auto result = run(r);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(result.outcome, Outcome::Stopped) << c.what;
            EXPECT_EQ(lastMessage(), "En la consulta no se generaron datos") << c.what;
            continue;
        }
        ASSERT_EQ(result.outcome, Outcome::Printed) << c.what;
        QStringList got = entries(printed.back().rows);
        // This test is about which entries remain, so the order is taken out of the comparison.
        got.sort();
        EXPECT_EQ(got, c.expected) << c.what;
        // notices is cleared before each run, so the progress must reach 100 % in this case and
        // cannot be left over from the one before.
        EXPECT_TRUE(notices.contains("Consultando Datos por Núcleo... 100 %\nUn momento por favor.")) << c.what;
    }
    // One read for the narrowing, however many rows: the lines of three entries or one.
    Request all = request("Aplicados del Mes");
    // The counter is set back right before each run, and the two requests differ in the origin
    // alone, so the difference is the cost of the narrowing. Reading the documents row by row
    // would add three statements for the three posted entries, where one is allowed.
    conn().resetStatementCount();
    ASSERT_EQ(run(all).outcome, Outcome::Printed);
    const qint64 without = conn().statementsSent();
    all.origin = QStringLiteral("2");
    conn().resetStatementCount();
    ASSERT_EQ(run(all).outcome, Outcome::Printed);
    EXPECT_EQ(conn().statementsSent(), without + 1);
}

// The base is the three posted entries of February with two lines each, hence six rows wherever
// lines are not added together. The answer and the options on the request choose the layout
// jointly, so a new option needs its own row here.
TEST_P(EntriesReportRunTest, TheSummaryQuestionChoosesTheShapeAndTheLayout) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    struct Case {
        int answer;
        bool byAccount, pagePerEntry, completeDetail, originCurrency;
        const char* layout;
        int rows;
    };
    // Completing the detail matters here on top of a page per entry, turning coreasidep into
    // coreasidep2. Answering Yes without the account summary keeps the layout of No, while the
    // origin currency moves it to coreasiede1.
    const Case cases[] = {
        {Dialogs::No, false, false, false, false, "coreasiedet", 6},
        {Dialogs::Yes, false, false, false, false, "coreasiedet", 6},   // by entry: each line its own account and side
        {Dialogs::Yes, true, false, false, false, "coreaside3", 4},     // Cash DB, Cash CR, Expenses DB/CR, Dollars DB... by account
        {Dialogs::No, false, true, false, false, "coreasidep", 6},
        {Dialogs::No, false, true, true, false, "coreasidep2", 6},
        {Dialogs::Yes, false, false, false, true, "coreasiede1", 6},
    };
    for (const Case& c : cases) {
        Request r = request("Aplicados del Mes", true);
        r.byAccountSummary = c.byAccount;
        r.pagePerEntry = c.pagePerEntry;
        r.completeDetail = c.completeDetail;
        r.originCurrency = c.originCurrency;
        dialogs.clear();
        dialogs.answer(c.answer);
        printed.clear();
        ASSERT_EQ(run(r).outcome, Outcome::Printed) << c.layout;
        EXPECT_EQ(dialogs.last().text, "¿Desea Imprimirlo Resumido?");
        EXPECT_EQ(dialogs.last().title, "Mensaje De Impresión");
        EXPECT_EQ(printed.back().layout, c.layout);
        // The answer also travels to the layout as a number, 6 for Yes and 7 for No.
        EXPECT_EQ(printed.back().values.value("vpbn_mensajesge0102").toInt(), c.answer == Dialogs::Yes ? 6 : 7);
        if (!c.byAccount) EXPECT_EQ(printed.back().rows.rowCount(), c.rows) << c.layout;
    }
    // By account: one row per account and side, in account order.
    Request r = request("Aplicados del Mes", true);
    r.byAccountSummary = true;
    dialogs.answer(Dialogs::Yes);
    ASSERT_EQ(run(r).outcome, Outcome::Printed);
    const Cursor& sums = printed.back().rows;
    QStringList got;
    for (int i = 0; i < sums.rowCount(); ++i)
        got << sums.value(i, "ccuentacon").toString() + ' ' + sums.value(i, "ctipomovim").toString() + ' ' +
                   sums.value(i, "nmontomovi").toDecimal().toString();
    EXPECT_EQ(got, (QStringList{kCash + " CR 1140.00", kCash + " DB 100.00", kDollars + " DB 1040.00", kExpenses + " DB 100.00",
                                kExpenses + " CR 100.00"}));
    // The lines after No print by entry date, then number, the description only when asked.
    Request lines = request("Transitos", true);
    // Dated 1 February, before the other entries in transit, but with the highest type. It must
    // print first, which tells the order by date of this print from the order by type of the
    // header list.
    ASSERT_NO_FATAL_FAILURE(raw("003", "0000000001", "N", QDateTime(QDate(2024, 2, 1), QTime(8, 0)),
                                {{kCash, "DB", "1.00"}, {kCapital, "CR", "1.00"}}));
    ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('003', 'Ajustes')"));
    dialogs.answer(Dialogs::No);
    ASSERT_EQ(run(lines).outcome, Outcome::Printed);
    EXPECT_EQ(entries(printed.back().rows), (QStringList{"003-01", "001-05", "002-02"}));
    // The column is there in either case but stays empty until showDescription is set, as the
    // second print shows.
    EXPECT_EQ(printed.back().rows.value(0, "cdescrip01").toString(), "");
    lines.showDescription = true;
    dialogs.answer(Dialogs::No);
    ASSERT_EQ(run(lines).outcome, Outcome::Printed);
    EXPECT_EQ(printed.back().rows.value(0, "cdescrip01").toString(), "Asiento 0000000001");
    // Nothing selected with lines.
    lines.firstNumber = lines.lastNumber = QStringLiteral("77");
    dialogs.answer(Dialogs::No);
    EXPECT_EQ(run(lines).outcome, Outcome::Stopped);
    EXPECT_EQ(lastMessage(), "No se seleccionó información con los parámetros indicados");
}

// Client 0225's day summary asks nothing, numbers each day by its consecutive, leaves out
// the days without one, and sums the amounts as they are stored (already local).
TEST_P(EntriesReportRunTest, TheDaySummarySumsTheStoredAmounts) {
    client("0225");
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    ASSERT_TRUE(conn().exec("INSERT INTO coconsasie (dfechadias, cconsecuti) VALUES (?, '0000000031')",
                            {QDateTime(QDate(2024, 2, 21), QTime(0, 0))}));
    Request r = request("Transitos", true);
    r.specialSummary = true;
    ASSERT_EQ(run(r).outcome, Outcome::Printed) << lastMessage().toStdString();
    // No answer was given beforehand, and an empty dialogs proves that neither the summary
    // question nor a message came up.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(printed.back().layout, "coreaside6");
    const Cursor& days = printed.back().rows;
    ASSERT_EQ(days.rowCount(), 2);   // the 20th has no consecutive
    EXPECT_EQ(days.value(0, "ctipomovim").toString(), "CR");
    EXPECT_EQ(days.value(0, "ccuentacon").toString(), kDollars);
    // The line is on the dollar account, yet it comes out as the 45.25 written in the ledger.
    // Applying an exchange rate here would convert a local amount a second time.
    EXPECT_EQ(days.value(0, "nmontomovi").toDecimal(), dec("45.25"));
    EXPECT_EQ(days.value(1, "ccuentacon").toString(), kExpenses);
    EXPECT_EQ(days.value(0, "cnumasient").toString(), "0000000031");
    EXPECT_EQ(days.value(0, "cdescrip01").toString(), "Detalle de los asientos del día 21/02/2024.");
    EXPECT_EQ(days.value(0, "dfechaasi1").toDate(), QDate(2024, 2, 21));
    EXPECT_EQ(printed.back().values.value("vlcb_mostrarnom").toInt(), 0);
}

// The member name is shown when it is asked for, and for history even when it is not, as the
// second case shows. The layout still receives 7, the value for No, although nobody was asked, and
// a first number typed as "0001" arrives as "1".
TEST_P(EntriesReportRunTest, Client0288PrintsTheSpecialDetailedFormWithoutAsking) {
    client("0288");
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    struct Case {
        const char* movement;
        bool memberName;
        int shown;
    };
    const Case cases[] = {{"Aplicados del Mes", false, 0}, {"Historicos", false, 1}, {"Transitos", true, 1}};
    for (const Case& c : cases) {
        Request r = request(c.movement, true);
        r.specialDetailed = true;
        r.showMemberName = c.memberName;
        r.firstNumber = QStringLiteral("0001");
        printed.clear();
        ASSERT_EQ(run(r).outcome, Outcome::Printed) << c.movement;
        EXPECT_TRUE(dialogs.empty()) << c.movement;
        const Printed& p = printed.back();
        EXPECT_EQ(p.layout, "coreasiede4");
        // Pins the shape of the rows by count and last column, so a column added to or dropped
        // from the detail query is noticed here.
        EXPECT_EQ(p.rows.columnCount(), 25);
        EXPECT_EQ(p.rows.columns().last(), "cusuaplica");
        EXPECT_EQ(p.values.value("vlcb_mostrarnom").toInt(), c.shown) << c.movement;
        EXPECT_EQ(p.values.value("vlcb_mostrarcreador").toInt(), 1);
        EXPECT_EQ(p.values.value("vlcc_mosdet").toString(), "S");
        EXPECT_EQ(p.values.value("vpbn_mensajesge0102").toInt(), 7);
        EXPECT_EQ(p.values.value("vpbc_numasiento1_0102").toString(), "1");
        // showDescription is not set in these requests; the special form carries the description
        // regardless.
        EXPECT_FALSE(p.rows.value(0, "cdescrip01").toString().isEmpty());
    }
    // The currency of each line's account.
    Request applied = request("Aplicados del Mes", true);
    applied.specialDetailed = true;
    ASSERT_EQ(run(applied).outcome, Outcome::Printed);
    const Cursor& rows = printed.back().rows;
    // Stays at -1 when no dollar line was printed. The assertion after the loop stops the test
    // then, before the value is used as a row index.
    int dollars = -1;
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.value(i, "ccuentacon").toString() == kDollars) dollars = i;
    ASSERT_GE(dollars, 0);
    EXPECT_EQ(rows.value(dollars, "cdescmoned").toString(), "Dólares");
    // The box not ticked: the standard print and its question.
    applied.specialDetailed = false;
    // Without the box the client is treated like others, so the summary question comes back and
    // needs its answer.
    dialogs.answer(Dialogs::No);
    ASSERT_EQ(run(applied).outcome, Outcome::Printed);
    EXPECT_EQ(printed.back().layout, "coreasiedet");
}

TEST_P(EntriesReportRunTest, Client0513HandsOverOnlyWhileTheProcedureExists) {
    client("0513");
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    Request r = request("Aplicados del Mes");
    r.specialWorkbook = true;
    int handed = 0;
    // Built by hand because run() offers no way to set the special report. The hand-over function
    // counts its calls and returns true, which makes print() end in HandedOver with nothing sent
    // to the recorder.
    EntriesReportRun report(conn(), [this](const QString& l, const Cursor& c, const ReportVariables& v) { printed.push_back({l, c, v}); });
    report.setSpecialReport([&handed](const Request&) { return ++handed > 0; });
    EXPECT_EQ(report.print(r).outcome, Outcome::HandedOver);
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(printed.empty());
    // The same report object is used again, so the catalogue must be consulted at each print and
    // not once at construction. With the procedure gone the print falls back to the standard
    // header layout, and handed stays at 1. TearDown() registers the procedure again.
    ServerCatalog::instance().remove(QString::fromLatin1(entriesreport::kSpecialProcedure));
    EXPECT_EQ(report.print(r).outcome, Outcome::Printed);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(printed.back().layout, "coreasieenc");
}

// Client 0008's header list goes to the spreadsheet instead of the report; client 0288's
// special print never does.
TEST_P(EntriesReportRunTest, TheHeaderListGoesToTheSpreadsheetOnlyFor0008) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    struct Case {
        const char* client;
        bool special;
        Outcome outcome;
        const char* layout;
    };
    const Case cases[] = {{"0008", false, Outcome::Exported, ""}, {"0288", true, Outcome::Printed, "coreasieen1"},
                          {"", false, Outcome::Printed, "coreasieen1"}};
    for (const Case& c : cases) {
        client(c.client);
        Request r = request("Aplicados del Mes");
        r.client = QString::fromLatin1(c.client);
        r.showCreator = r.showDescription = r.toSpreadsheet = true;
        // Set for the two cases that print, where coreasieen1 is expected, and left off for 0008.
        r.fullHeader = c.special || QByteArray(c.client).isEmpty();
        r.specialDetailed = c.special;
        QStringList exported;
        printed.clear();
        EntriesReportRun report(conn(), [this](const QString& l, const Cursor& rows, const ReportVariables& v) {
            printed.push_back({l, rows, v});
        });
        report.setSheetExport([&exported](const Cursor& headers) { exported = entries(headers); });
        const auto result = report.print(r);
        EXPECT_EQ(result.outcome, c.outcome) << c.client;
        if (c.outcome == Outcome::Exported) {
            EXPECT_EQ(exported, (QStringList{"001-02", "001-03", "001-04"}));
            EXPECT_TRUE(printed.empty());
        } else {
            EXPECT_TRUE(exported.isEmpty()) << c.client;
            ASSERT_EQ(printed.size(), 1u) << c.client;
            EXPECT_EQ(printed.back().layout, c.layout) << c.client;
        }
    }
}

// dir must outlive the runs: QTemporaryDir deletes its folder when destroyed, and the logo would
// then count as missing. "falta.png" is never created, so its path is replaced by an empty value.
// For 0225 the file does exist, so the empty value comes from the client code. The telephone shows
// that the rest of the company data still arrives in all three cases.
TEST_P(EntriesReportRunTest, TheLogoIsThePathOfAFileThatExistsExceptFor0225) {
    ASSERT_NO_FATAL_FAILURE(writeLedger());
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    struct Case {
        const char* client;
        QString path;
        QString expected;
    };
    const Case cases[] = {{"", logo, logo}, {"", dir.filePath("falta.png"), ""}, {"0225", logo, ""}};
    for (const Case& c : cases) {
        client(c.client);
        ASSERT_TRUE(conn().exec("UPDATE gecompania SET crutalogo = ?, ctelefono1 = '2222-0000'", {c.path}));
        ASSERT_EQ(run(request("Historicos")).outcome, Outcome::Printed);
        EXPECT_EQ(printed.back().values.value("vlcc_logo").toString(), c.expected) << c.client;
        EXPECT_EQ(printed.back().values.value("ctelefono1").toString(), "2222-0000");
    }
}

// A failed statement says why under the report's title, never "no data": the selection of
// lines, the unbalanced test, client 0288's detail query and client 0513's procedure.
TEST_P(EntriesReportRunTest, AFailedStatementIsToldAsAFailure) {
    struct Case {
        const char* what;
        const char* client;
        const char* dropped;
        std::function<void(Request&)> set;
        const char* title;
    };
    // Each case takes away the table that its own movement reads: codesgnoapli for transit,
    // codesghist for history, codesgaplic for the posted month. The title depends on the step that
    // failed, so the unbalanced test differs from the two selections of lines.
    const std::vector<Case> cases = {
        {"lines", "", "codesgnoapli", [](Request& r) { r.include = entriesreport::kWithLines; }, "Error al generar reporte"},
        {"unbalanced test", "", "codesghist", [](Request& r) { r.movement = "Historicos"; r.unbalancedOnly = true; },
         "Mensaje del sistema"},
        {"special detail", "0288", "codesgaplic",
         [](Request& r) { r.movement = "Aplicados del Mes"; r.include = entriesreport::kWithLines; r.specialDetailed = true; },
         "Error al generar reporte"},
    };
    for (const Case& c : cases) {
        client(c.client);
        // arg() fills both places of %1. From here to the renaming back, the checks are EXPECT and
        // not ASSERT: an ASSERT that failed would leave the test at once, with the table still
        // under its other name.
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fuera").arg(c.dropped)));
        Request r = request("Transitos");
        c.set(r);
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        EXPECT_EQ(run(r).outcome, Outcome::Stopped) << c.what;
        EXPECT_EQ(dialogs.last().title, c.title) << c.what;
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop) << c.what;
        // The message must name the table, which shows that the engine's own error text reached
        // the user.
        EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.dropped))) << c.what << ": " << lastMessage().toStdString();
        for (const char* noData : {"No se seleccionó información con los parámetros indicados", "En la consulta no se generaron datos"})
            EXPECT_NE(lastMessage(), noData) << c.what;
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1_fuera RENAME TO %1").arg(c.dropped)));
    }
    // The procedure's failure.
    client("0513");
    ASSERT_TRUE(conn().exec("ALTER TABLE codesgaplic RENAME TO codesgaplic_fuera"));
    Request r = request("Aplicados del Mes");
    r.specialWorkbook = true;
    dialogs.clear();
    // Called directly and not through print(), so what is tested is the false result and the
    // message of the special report itself. The list of file requests must stay empty: after a
    // failed query the user is not asked where to save a workbook.
    EXPECT_FALSE(entriesreport::met_repespecialvestrano(conn(), r));
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_TRUE(lastMessage().startsWith("No se pudieron consultar los asientos del reporte especial.")) << lastMessage().toStdString();
    EXPECT_TRUE(dialogs.fileRequests().empty());
    ASSERT_TRUE(conn().exec("ALTER TABLE codesgaplic_fuera RENAME TO codesgaplic"));
}

}  // namespace
