// The statement outputs of a whole run on both engines. The printing-house files: the
// prefix and the encoding read from their settings, the files created before the first
// member and replaced by the next run, the members' data as the run reads it (two
// instances of one product, a credit, a guarantee given, a closed period), layout 3's file
// per division in division order, and the runs that stop before their first member or are
// cancelled. The character printer: one job per member on the run's printer, and client
// 0257's one job for the run.
#include "../StatementsTestSupport.h"

#include "OutputFixtures.h"
#include "SpoolerStandIn.h"
#include "StatementRecorder.h"
#include "formas/statements/output/PrintingHouseFiles.h"
#include "formas/statements/screen/IssueRun.h"
#include "formas/statements/screen/StatementIssue.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QRegularExpression>

using namespace statements;
using outputfixtures::crlfLines;
using outputfixtures::fileBytes;

namespace {

// Only crlfLines and fileBytes are brought in from outputfixtures, so this s and d don't clash
// with the ones declared there.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Runs the issue with its output going to a temporary folder. SetUp leaves two members with known
// balances, options() chooses client and format, run() returns the outcome, and file() and
// succeeded() check the files and the final message. A test changes rows or options before calling
// run().
class OutputRunTest : public StatementsTest {
protected:
    DialogsIssueQuestions questions;
    ScriptedRunQuestions runQuestions;
    IssueContext ctx;
    // Each test gets its own fixture object and so an empty folder, which lets tests check the
    // exact list of files in it.
    QTemporaryDir folder;

    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("asinttrab"), {{s("cinstasoc"), s("E1")}, {s("cnombinsti"), s("Ministerio")}});
        // The division codes run opposite to their names: A1 is in V1 "Sur" and B2 in V2
        // "Central". Ordering by division name therefore puts B2 first, while ordering by member
        // or by code would put A1 first, so the layout 3 test can tell them apart.
        insert(s("asdivision"), {{s("cidivision"), s("V1")}, {s("cnombdivis"), s("Sur")}});
        insert(s("asdivision"), {{s("cidivision"), s("V2")}, {s("cnombdivis"), s("Central")}});
        insert(s("asdepartam"), {{s("cinstdepto"), s("01")}, {s("cnombdepto"), s("Zona")}});
        insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Quincenal")}});
        insert(s("ascondasoc"), {{s("ccondasoci"), s("C1")}, {s("cnombconda"), s("Normal")}});
        for (const auto& [id, name, division] : {std::tuple{"A1", "MUÑOZ ANA", "V1"}, std::tuple{"B2", "SOLIS BETO", "V2"}})
            insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("ccedulasoc"), s(id) + s("-0001")}, {s("cnombreaso"), s(name)},
                                     {s("cinstuasoc"), s("E1")}, {s("cidivision"), s(division)}, {s("cinstdepto"), s("01")},
                                     {s("ctipoplani"), s("Q1")}, {s("ccondasoci"), s("C1")}});
        insert(s("degrupdedu"), {{s("ccodigrupo"), s("AOAP")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), s("1")}});
        insert(s("decdeducci"), {{s("ccoddeducc"), s("0001")}, {s("cdesdeducc"), s("AHORRO NAVIDEÑO")}, {s("cgrupdeduc"), s("AOAP")},
                                 {s("ccodmoneda"), s("001")}, {s("cmuesdeduc"), s("S")}, {s("cacumcuota"), s("S")}});
        // A1 holds two instances of one product with the same previous balance; B2 one.
        for (const auto& [id, instance, principal] :
             {std::tuple{"A1", "001", "1250"}, std::tuple{"A1", "002", "1000"}, std::tuple{"B2", "001", "1000"}})
            insert(s("dededucaso"), {{s("cidasociad"), s(id)}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(instance)},
                                     {s("nmtoprinci"), d(principal)}});
        // November's closing holds 1,000.00 in each instance; A1's first takes a deposit in
        // December.
        for (const auto& [id, instance] : {std::pair{"A1", "001"}, std::pair{"A1", "002"}, std::pair{"B2", "001"}})
            insert(s("dehdeducas"), {{s("dpercierre"), QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59))}, {s("cidasociad"), s(id)},
                                     {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(instance)}, {s("nmtoprinci"), d("1000")},
                                     {s("nmtointere"), d("0")}});
        // The "+" makes the movement a deposit. A1's first instance goes from 1,000 at November's
        // closing to 1,250 with the 250 below, which agrees with its current principal; the other
        // two instances stay at 1,000 with no movement.
        insert(s("detipmovim"), {{s("ccodmovimi"), s("DEP")}, {s("coperadora"), s("+")}, {s("cdescripci"), s("Depósito")}});
        insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                 {s("ctipomovim"), s("DEP")}, {s("dfechamovi"), QDateTime(QDate(2026, 12, 10), QTime(10, 0))},
                                 {s("nmontomovi"), d("250")}, {s("nintermovi"), d("0")}, {s("ncomisinte"), d("0")},
                                 {s("corigmovim"), s("12")}});
        ctx.user = globals().vpbc_codusuario;
        grantRights(ctx.user, ctx.option, {5});
        // "envio" is the start of a file name, not a folder: the outputs append their own endings,
        // as in envio_Detalle.txt.
        setPrefix(folder.filePath(s("envio")));
    }
    // Changes an existing row only. With asparamete empty the UPDATE still succeeds and sets
    // nothing, so a row must be there first. A failed assertion here leaves this helper, not the
    // calling test.
    void setPrefix(const QString& prefix) {
        ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET crutaenvmo = ?"), {prefix}));
    }
    // A1's loan, and B2's loan that A1 guarantees.
    void loans() {
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("cdetalleli"), s("Consumo")}, {s("ccodmoneda"), s("001")},
                                 {s("ccrerevolu"), s("N")}});
        insert(s("plcodpresu"), {{s("cinstuasoc"), s("E1")}, {s("ccodigolin"), s("L1")}, {s("ccodpresup"), s("PRE1")}});
        for (const auto& [op, member] : {std::pair{"OP1", "A1"}, std::pair{"OP9", "B2"}})
            insert(s("crprestamo"), {{s("cnumoperac"), s(op)}, {s("cidasociad"), s(member)}, {s("ccodigolin"), s("L1")},
                                     {s("nmontoapro"), d("1000")}, {s("nsaldocred"), d("500")}, {s("ncuotapres"), d("40")},
                                     {s("nporcdescu"), d("-1")}});
        // Ties B2's operation OP9 to A1, so A1's statement has a guarantee besides its own credit
        // OP1. Both loans carry 1,000 granted and 500 owed, the figures the layout 3 test looks
        // for.
        insert(s("crgarafidu"), {{s("cnumoperac"), s("OP9")}, {s("cidasociad"), s("A1")}});
    }
    // Client and format together decide the layout in these tests: 018600 with format 23 gives
    // layout 1, 018600 with 45 gives layout 2, and 022500 with 23 gives layout 3. The
    // printing-house box is on by default, so the character printer test has to switch it off.
    StatementOptions options(const char* client, int format) {
        StatementOptions o;
        o.run.installation = Installation::fixed(s(client));
        o.run.format = format;
        o.run.workingDate = o.run.serverDate = QDate(2026, 12, 30);
        o.run.sections.nonZeroProducts = false;
        o.printingHouse = true;
        return o;
    }
    // configure receives the StatementRun, not the gathering, and is handed over only when a test
    // gives one. The outcome is copied out in the finished callback, so it stays
    // default-constructed if that callback isn't reached.
    RunOutcome run(const StatementOptions& o, std::function<void(StatementRun&)> configure = {}) {
        RunOutcome outcome;
        StatementIssue(conn(), questions).issue(SelectionFilters(), o, ctx, [&](const RunOptions& r) -> std::unique_ptr<StatementGathering> {
            auto g = std::make_unique<IssueGathering>(conn(), r, o, runQuestions);
            g->setFinished([&](const RunOutcome& done) { outcome = done; });
            if (configure) g->setConfigure(configure);
            return g;
        });
        return outcome;
    }
    // file("_Sur") gives envio_Sur.txt in the test's folder; the suffix carries its own
    // underscore.
    QString file(const char* suffix) const { return folder.filePath(s("envio") + s(suffix) + s(".txt")); }
    // Looks through the dialogs gathered since the last clear. A test that runs more than once has
    // to clear them in between, or an earlier success would count for the later run.
    bool succeeded() const { return dialogs.texts().contains(s("Proceso Finalizado satisfactoriamente")); }
};

TEST_P(OutputRunTest, Layout1FromTheRunsDataReplacedByTheNextRun) {
    // A1's two lines share product and previous balance and must both appear, so instances can't
    // be merged on those values. In the first, 1,000.00 plus 250.00 deposited gives 1,250.00.
    const QByteArray detail = crlfLines({
        "AOAP\tA1-0001\t0001\tAHORRO NAVIDEÑO\t1,000.00\t250.00\t0.00\t1,250.00",
        "AOAP\tA1-0001\t0001\tAHORRO NAVIDEÑO\t1,000.00\t0.00\t0.00\t1,000.00",
        "AOAP\tB2-0001\t0001\tAHORRO NAVIDEÑO\t1,000.00\t0.00\t0.00\t1,000.00",
    });
    // One line per member, with its instances added up: A1's 1,250.00 and 1,000.00 make 2,250.00.
    // The period is the month of the working date.
    const QByteArray header = crlfLines({
        "A1\tMUÑOZ ANA\tZona\tA1\tA1-0001\t2,250.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t12/2026\t0.00",
        "B2\tSOLIS BETO\tZona\tB2\tB2-0001\t1,000.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t12/2026\t0.00",
    });
    // The second pass expects the same bytes as the first. Had the run appended to the files, the
    // detail would hold six lines instead of three.
    for (int pass = 0; pass < 2; ++pass) {
        dialogs.clear();
        const RunOutcome outcome = run(options("018600", 23));
        EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
        EXPECT_TRUE(succeeded()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(fileBytes(file("_Detalle")).toStdString(), detail.toStdString()) << "pass " << pass;
        EXPECT_EQ(fileBytes(file("_encabezado")).toStdString(), header.toStdString()) << "pass " << pass;
    }
    // In Windows-1252 the Ñ is one byte; a name with a character the code page lacks keeps
    // its member out of both files, and the final message names it.
    ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cencodimpr = 'Windows-1252'")));
    // The omega has no place in Windows-1252, while A1's Ñ does, so just one of the two members
    // fails to encode.
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET cnombreaso = ? WHERE cidasociad = 'B2'"), {s("SOLIS ΩBETO")}));
    dialogs.clear();
    run(options("018600", 23));
    // The hex escape ends at the O, which is no hex digit, so this is the byte D1 followed by a
    // plain O. In UTF-8 the Ñ would take two bytes and the comparison would fail.
    EXPECT_TRUE(fileBytes(file("_Detalle")).startsWith("AOAP\tA1-0001\t0001\tAHORRO NAVIDE\xD1O\t"));
    EXPECT_FALSE(fileBytes(file("_Detalle")).contains("B2-0001"));
    // One line ending means one member: B2 is left out whole, not written with its name cut or
    // replaced.
    EXPECT_EQ(fileBytes(file("_encabezado")).count("\r\n"), 1);
    EXPECT_TRUE(fileBytes(file("_encabezado")).startsWith("A1\tMU\xD1OZ ANA\t"));
    // A single member left out is enough to withhold the success message, even though the files
    // were written.
    EXPECT_FALSE(succeeded());
    EXPECT_TRUE(dialogs.texts().contains(s("No se pudo emitir el estado de cuenta de: B2."))) << dialogs.texts().join(u'|').toStdString();
}

TEST_P(OutputRunTest, Layout1OfAClosedPeriodReadsItsSnapshots) {
    StatementOptions o = options("018600", 23);
    o.run.sections.history = true;
    // The closing is given as a day, while the snapshots are stamped 23:59:59 on it, so the run
    // has to match them by date and not by exact time.
    o.run.sections.closing = QDate(2026, 11, 30);
    const RunOutcome outcome = run(o);
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    EXPECT_TRUE(succeeded()) << dialogs.texts().join(u'|').toStdString();
    // November's instances, each at its snapshot; the period is the closing's month.
    const QString header = QString::fromUtf8(fileBytes(file("_encabezado")));
    // The total comes from the snapshots, 1,000.00 for each of A1's two instances. Reading the
    // current principals would give 2,250.00.
    EXPECT_TRUE(header.startsWith(s("A1\tMUÑOZ ANA\tZona\tA1\tA1-0001\t2,000.00\t"))) << header.toStdString();
    EXPECT_TRUE(header.contains(s("\t11/2026\t"))) << header.toStdString();
    // The last line ends in CR LF too, so a plain split would leave an empty piece at the end.
    const QStringList detail = QString::fromUtf8(fileBytes(file("_Detalle"))).split(s("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(detail.filter(s("AOAP\tA1-0001\t0001\tAHORRO NAVIDEÑO\t")).size(), 2) << detail.join(u'|').toStdString();
}

TEST_P(OutputRunTest, Layout2AtTheEndOfFormat45sPreparation) {
    // Group 0001 carries the prefix AOAP and is tied to product 0001 by the next insert. Only this
    // test fills these two tables; the format 45 run for client 025700 does without them.
    insert(s("degrupded1"), {{s("ccodigrupo"), s("0001")}, {s("cdescripci"), s("Aportes")}, {s("cprioridad"), 1},
                             {s("cprefijo"), s("AOAP")}});
    insert(s("dederemov1"), {{s("ccodigrupo"), s("0001")}, {s("ccoddeducc"), s("0001")}});
    const RunOutcome outcome = run(options("018600", 45));
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    EXPECT_TRUE(succeeded()) << dialogs.texts().join(u'|').toStdString();
    // Compared with layout 1, the detail has no product code column and has one more amount, here
    // 0.00, before the final balance.
    EXPECT_EQ(fileBytes(file("_Detalle")).toStdString(), crlfLines({
                                                             "AOAP\tA1-0001\tAHORRO NAVIDEÑO\t1,000.00\t250.00\t0.00\t0.00\t1,250.00",
                                                             "AOAP\tA1-0001\tAHORRO NAVIDEÑO\t1,000.00\t0.00\t0.00\t0.00\t1,000.00",
                                                             "AOAP\tB2-0001\tAHORRO NAVIDEÑO\t1,000.00\t0.00\t0.00\t0.00\t1,000.00",
                                                         }).toStdString());
    // The header carries the full working date followed by an empty field, and its last field is
    // empty as well, hence the tab before each line ending.
    EXPECT_EQ(fileBytes(file("_encabezado")).toStdString(),
              crlfLines({"A1\tMUÑOZ ANA\tZona\tA1\tA1-0001\t30/12/2026\t\t2,250.00\t0.00\t0.00\t0.00\t0.00\t0.00\t",
                         "B2\tSOLIS BETO\tZona\tB2\tB2-0001\t30/12/2026\t\t1,000.00\t0.00\t0.00\t0.00\t0.00\t0.00\t"})
                  .toStdString());
}

TEST_P(OutputRunTest, Layout3TakesTheMembersByDivisionEachIntoItsFile) {
    // The loans have to be in place before the run, as A1's credit and guarantee are read from
    // them.
    loans();
    StatementOptions o = options("022500", 23);
    o.run.sections.guarantees = true;
    // The loans' interest to the working date stands in for the loan model's.
    const RunOutcome outcome = run(o, [](StatementRun& r) { r.setInterest([](const QString&, const QDate&) { return Decimal(); }); });
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    EXPECT_TRUE(succeeded()) << dialogs.texts().join(u'|').toStdString();
    // The last member reached shows the order of the run: B2 of Central first, then A1 of Sur,
    // although A1 comes first by id.
    EXPECT_EQ(outcome.lastMember, s("A1")) << "Central's member before Sur's";
    // The whole folder is compared, so this also shows that layout 3 leaves no _Detalle or
    // _encabezado file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{s("envio_Central.txt"), s("envio_Sur.txt")}));
    const QString sur = QString::fromUtf8(fileBytes(file("_Sur")));
    const QStringList lines = sur.split(s("\r\n"));
    // Has to be an assertion that stops the test, because the lines are indexed below and a short
    // file would be read past its end.
    ASSERT_GT(lines.size(), 10) << sur.toStdString();
    // Fixed columns: 17 for the id number and 72 for the name, so the division starts after 89
    // characters. The text is decoded first, so the Ñ counts as one character and not as two
    // bytes.
    EXPECT_TRUE(lines[0].startsWith(s("A1-0001").leftJustified(17) + s("MUÑOZ ANA").leftJustified(72) + s("Sur/Zona")));
    // The period goes from the first of the working date's month to the working date itself.
    EXPECT_EQ(lines[4], QString(36, u' ') + s("DEL 01/12/2026 AL 30/12/2026"));
    // Two instances of one product (group AOAP is no contribution), the credit, the guarantee.
    EXPECT_EQ(lines.filter(QRegularExpression(s("^AHORRO NAVIDEÑO {10}"))).size(), 2) << sur.toStdString();
    // This padding matches only the credit: "Consumo" is followed by 24 spaces here, while on the
    // guarantee's line it has 19 before the debtor's name.
    EXPECT_TRUE(sur.contains(s("Consumo").leftJustified(31))) << sur.toStdString();
    // The guarantee's line names B2, who owes the loan, and not A1, whose statement this is; then
    // come the amount granted and the balance, right-aligned in 15 columns each.
    EXPECT_TRUE(sur.contains(s("Consumo").leftJustified(26) + s("SOLIS BETO").leftJustified(30) + s("1,000.00").rightJustified(15) +
                             s("500.00").rightJustified(15)))
        << sur.toStdString();
    // The page break mark also follows the last member, not just those with another one after
    // them.
    EXPECT_TRUE(sur.endsWith(s("SALTO PAGINA\r\n")));
    EXPECT_TRUE(QString::fromUtf8(fileBytes(file("_Central"))).startsWith(s("B2-0001")));
}

TEST_P(OutputRunTest, ARunWhoseFilesCannotBeMadeStopsBeforeItsFirstMember) {
    const QString missing = folder.filePath(s("no-existe/envio"));
    struct Case { const char* name; std::function<void()> arrange; };
    // Each entry breaks one thing just before its run, and the end of the loop restores it, so the
    // order of the cases doesn't matter. In the second, a folder takes the detail file's name,
    // which keeps a file from being created there whatever the user's permissions.
    const Case cases[] = {
        {"the folder is missing", [&] { setPrefix(missing); }},
        {"the detail file cannot be created", [&] { QDir(folder.path()).mkdir(s("envio_Detalle.txt")); }},
        {"no row of member parameters", [&] { ASSERT_TRUE(conn().exec(s("DELETE FROM asparamete"))); }},
        {"an unknown encoding", [&] { ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cencodimpr = 'EBCDIC'"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        c.arrange();
        const RunOutcome outcome = run(options("018600", 23));
        EXPECT_EQ(outcome.end, RunOutcome::End::Stopped);
        // An empty last member tells a run that stopped at its files from one that failed partway
        // through the members.
        EXPECT_TRUE(outcome.lastMember.isEmpty()) << "no member reached";
        EXPECT_FALSE(succeeded());
        // Stops the test here when no dialog was shown, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(dialogs.empty());
        EXPECT_TRUE(dialogs.shown().back().message.text.startsWith(s("EL ARCHIVO NO PUDO SER CREADO")))
            << dialogs.shown().back().message.text.toStdString();
        EXPECT_EQ(dialogs.shown().back().message.title, s("Generar Archivos Moore"));
        // Asks for a file rather than for existence, because in the second case the path does
        // exist, as a folder.
        EXPECT_FALSE(QFileInfo(file("_Detalle")).isFile());
        // Put the case back for the next one.
        setPrefix(folder.filePath(s("envio")));
        // Removes the second case's folder; in the other cases there is no such folder and the
        // call just returns false.
        QDir(folder.path()).rmdir(s("envio_Detalle.txt"));
        // After the case that deletes the row, the setPrefix above had nothing to update, so the
        // prefix is set again once the new row is in.
        if (conn().scalar(s("SELECT COUNT(*) FROM asparamete")).toInt() == 0) {
            ASSERT_TRUE(conn().exec(s("INSERT INTO asparamete DEFAULT VALUES")));
            setPrefix(folder.filePath(s("envio")));
        }
        ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET cencodimpr = 'UTF-8'")));
        QFile::remove(file("_encabezado"));
    }
}

TEST_P(OutputRunTest, APrefixThatCannotBeReadCreatesNothing) {
    // Without the table the query itself fails, which differs from a table with no row: the user
    // gets the database message and not the one about the file that couldn't be created.
    ASSERT_TRUE(conn().exec(s("DROP TABLE asparamete")));
    // Calls the file writer directly, with no issue around it, so the dialogs counted below come
    // from this call alone.
    PrintingHouseFiles files;
    PrintingHouseRun house;
    house.layout = PrintingHouseLayout::Ortamuvela;
    EXPECT_FALSE(files.met_archivomoore(conn(), house));
    EXPECT_FALSE(files.isOpen());
    // Exactly one message: the failed read isn't followed by a second one about the files. It must
    // stop the test when the count is wrong, because the first entry is used next.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].message.text.startsWith(s("Inconsistencia al consultar la base de datos")));
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Mensaje del Sistema"));
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(logText().contains(s("asparamete"))) << logText().toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // A run without the box creates nothing and asks nothing.
    EXPECT_TRUE(files.met_archivomoore(conn(), PrintingHouseRun{}));
}

TEST_P(OutputRunTest, ACancelledRunClosesItsFilesWithTheMembersWrittenSoFar) {
    int polls = 0;
    // The first poll answers no and the second yes (1 > 1 is false, 2 > 1 is true), which lets A1
    // through and cancels before B2.
    const RunOutcome outcome = run(options("018600", 23), [&](StatementRun& r) { r.setCancelRequested([&] { return ++polls > 1; }); });
    // A cancelled run ends as Aborted, not as Stopped, the end given to runs whose files couldn't
    // be made.
    EXPECT_EQ(outcome.end, RunOutcome::End::Aborted);
    EXPECT_FALSE(succeeded());
    // A1's line is complete, with its total and line ending, so cancelling doesn't cut off a
    // member already written.
    EXPECT_EQ(fileBytes(file("_encabezado")),
              crlfLines({"A1\tMUÑOZ ANA\tZona\tA1\tA1-0001\t2,250.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t12/2026\t0.00"}));
    QFile detail(file("_Detalle"));
    EXPECT_TRUE(detail.open(QIODevice::ReadWrite)) << "closed, so another program may take it";
}

TEST_P(OutputRunTest, CharacterFormatsPrintOnTheRunsPrinter) {
    SpoolerStandIn spooler;
    // Set before the run because the scripted questions answer with this name; the spooler must
    // then receive it as its destination.
    runQuestions.printerName = s("Matriz");
    StatementOptions o = options("000100", 27);
    o.printingHouse = false;
    EXPECT_EQ(run(o).end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    EXPECT_TRUE(succeeded()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(spooler.arguments().mid(0, 2), (QStringList{s("-d"), s("Matriz")}));
    // The last job is B2's: its own page, its one instance.
    const QByteArray job = spooler.job();
    // The literal is split because C is a hex digit: written together, the escape would go on past
    // 1B and take the C into its value.
    EXPECT_TRUE(job.startsWith("\x1B" "C" "\x21")) << job.toStdString();
    EXPECT_TRUE(job.contains("Nombre: SOLIS BETO")) << job.toStdString();
    // "MU" begins A1's name and stops before the Ñ, whose bytes depend on the printer's encoding.
    // The product is likewise searched for as "AHORRO NAVIDE" on the next line.
    EXPECT_FALSE(job.contains("MU")) << "one job per member";
    EXPECT_EQ(job.count("AHORRO NAVIDE"), 1);
    EXPECT_TRUE(job.endsWith("\x12\r\n\f"));

    // Client 0257's format 45: one job for the run, both members' blocks in it.
    spooler.clear();
    // The first run's success message would otherwise still satisfy succeeded() after the second
    // run.
    dialogs.clear();
    o = options("025700", 45);
    o.printingHouse = false;
    // The answer is queued before the run starts. runQuestions still says Matriz, so finding
    // Termica in the arguments shows that this job goes to the printer picked in the dialog.
    dialogs.answerPrinter(s("Termica"));   // the printer chosen after the last member
    EXPECT_EQ(run(o).end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    EXPECT_TRUE(succeeded()) << dialogs.texts().join(u'|').toStdString();
    const QByteArray shared = spooler.job();
    EXPECT_TRUE(shared.startsWith("\x1B" "C" "\x42")) << shared.toStdString();
    EXPECT_EQ(shared.count("*** Estado de Cuenta ***"), 2) << shared.toStdString();
    // 2 x 20 + 1 = 41, so the closing line is written once for the job and not once per member.
    EXPECT_EQ(shared.count("\r\n"), 41) << "two blocks of 20 lines and the closing line";
    EXPECT_EQ(spooler.arguments().mid(0, 2), (QStringList{s("-d"), s("Termica")}));
}

// TEST_P bodies don't run until the suite is instantiated, so this line is what makes the tests
// above run, once for each database parameter.
VELNOR_DB_TEST_SUITE(OutputRunTest);

}  // namespace
