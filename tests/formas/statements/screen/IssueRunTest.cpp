// The issue button's whole run: the right, the preparation, the selection, the run over
// the prepared options with the screen's supplements, and its closing. Format 24 collects
// every member into one report printed once at the end, read back from the PDF.
#include "../StatementsTestSupport.h"

#include "PdfRecorder.h"
#include "clases/print/Printers.h"

#include <QDir>
#include <QTemporaryDir>
#include "StatementRecorder.h"
#include "formas/statements/formats/StatementRoutes.h"
#include "formas/statements/screen/IssueRun.h"
#include "formas/statements/screen/StatementIssue.h"
#include "services/GlobalState.h"

using namespace statements;

namespace {

// Runs the issue from the prepared options to the finished output, with real rows for two members,
// A1 and B2. StatementIssue prepares and selects, then calls back for a gathering; each test
// builds an IssueGathering there, plugs in what it wants to observe, and gets the run's end
// through setFinished. Output is watched at different depths: PdfRecorder reads finished reports,
// RecordingRoutes notes which route each member took, and a stub emitter skips output altogether.
// The right has to be granted before the call, since the fixture leaves the user without it.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class IssueRunTest : public StatementsTest {
protected:
    DialogsIssueQuestions questions;
    // Answers the questions of the run itself, apart from those of the preparation in `questions`.
    // Tests set its confirm and printerName beforehand and read `asked` to see how far the run
    // got.
    ScriptedRunQuestions runQuestions;
    // Shared by grantRights and the issue call, so the right is granted for the same user and
    // option that are checked.
    IssueContext ctx;

    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The catalogues every statement header joins.
        headerCatalogues();
        // The two members differ in nothing but id, name and photo, and each has one product line.
        // A product name found twice in a report therefore means once per member.
        for (const char* id : {"A1", "B2"}) {
            insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("cnombreaso"), s(id) + s(" SOLIS")}, {s("cinstuasoc"), s("E1")},
                                     {s("cidivision"), s("V1")}, {s("cinstdepto"), s("01")}, {s("ctipoplani"), s("Q1")},
                                     {s("ccondasoci"), s("C1")}});
            insert(s("dededucaso"), {{s("cidasociad"), s(id)}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                     {s("nmtoprinci"), d("1250")}});
        }
        insert(s("degrupdedu"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), s("1")}});
        // Both members' lines point to this product through code 0001. Its description is the text
        // the tests look for in the PDFs, and its group code has to match the G1 row above.
        insert(s("decdeducci"), {{s("ccoddeducc"), s("0001")}, {s("cdesdeducc"), s("AHORRO NAVIDENO")},
                                 {s("cgrupdeduc"), s("G1")}, {s("ccodmoneda"), s("001")}, {s("cmuesdeduc"), s("S")},
                                 {s("cacumcuota"), s("S")}});
        ctx.user = globals().vpbc_codusuario;
    }
    StatementOptions options(int format) {
        StatementOptions o;
        o.run.installation = Installation::fixed(s("000100"));
        o.run.format = format;
        // Fixed days keep the results independent of the clock.
        o.run.workingDate = o.run.serverDate = QDate(2026, 12, 30);
        o.run.sections.nonZeroProducts = false;
        return o;
    }
    // Returns what StatementIssue::issue returns, which says nothing of how the run ended; that
    // arrives in `outcome`, filled by the finished callback. A null `outcome` is allowed for tests
    // that do not need it.
    bool issue(const StatementOptions& o, RunOutcome* outcome = nullptr) {
        const bool handed =
            StatementIssue(conn(), questions)
                .issue(SelectionFilters(), o, ctx, [&](const RunOptions& run) -> std::unique_ptr<StatementGathering> {
                    // The gathering takes both sets of options: `run`, completed by the
                    // preparation, and `o`, as the screen would have given them.
                    auto g = std::make_unique<IssueGathering>(conn(), run, o, runQuestions);
                    // A fixed answer, so that no page choice can hold up the test.
                    g->setPagePicker([](int) { return 1; });
                    // Captures the pointer by value, since the parameter it comes from belongs to
                    // this call; what it points to is the caller's variable.
                    g->setFinished([outcome](const RunOutcome& r) {
                        if (outcome) *outcome = r;
                    });
                    return g;
                });
        return handed;
    }
    // Counts on the action alone, whatever form wrote the row.
    int audits(const char* action) {
        return conn().scalar(s("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?"), {s(action)}).toInt();
    }
};

TEST_P(IssueRunTest, CollectedFormatPrintedOnceAtTheEnd) {
    // Without this grant the run is refused, as RefusedRightLeavesItsAuditAndNoOutput shows.
    grantRights(ctx.user, ctx.option, {5});
    PdfRecorder reports;
    RunOutcome outcome;
    // The installed gathering is used for the call only, by the selection's hand-off.
    ASSERT_TRUE(issue(options(24), &outcome)) << (dialogs.empty() ? std::string() : dialogs.shown()[0].message.text.toStdString());
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    // One layout for two members: format 24 made a single report instead of one each.
    ASSERT_EQ(reports.layouts, QStringList{s("dereestc24")}) << reports.error.toStdString();
    const QString text = reports.lastText();
    // One line for A1 and one for B2 inside the same text.
    EXPECT_EQ(text.count(s("AHORRO NAVIDENO")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(s("A1")) && text.contains(s("B2"))) << text.toStdString();
    ASSERT_FALSE(dialogs.empty());
    // The closing message has to be the last one shown, after the report is done.
    EXPECT_EQ(dialogs.shown().back().message.text, s("Proceso Finalizado satisfactoriamente"));
    EXPECT_EQ(audits("12"), 1);
}

TEST_P(IssueRunTest, RefusedRightLeavesItsAuditAndNoOutput) {
    PdfRecorder reports;
    // No right is granted here, which is the whole setup of the case.
    EXPECT_FALSE(issue(options(24)));
    EXPECT_EQ(audits("20"), 1);
    EXPECT_EQ(audits("12"), 0);
    EXPECT_TRUE(reports.layouts.isEmpty());
    // The right is checked ahead of the run's first question, so nothing may have been asked.
    EXPECT_TRUE(runQuestions.asked.isEmpty());
}

TEST_P(IssueRunTest, AbortedRunEndsWithoutTheClosing) {
    grantRights(ctx.user, ctx.option, {5});
    PdfRecorder reports;
    runQuestions.confirm = false;   // refused at the print question
    RunOutcome outcome;
    // The result is ignored because the outcome carries what this test is about: the run did
    // start, then was cancelled.
    issue(options(24), &outcome);
    EXPECT_EQ(outcome.end, RunOutcome::End::Cancelled);
    EXPECT_TRUE(reports.layouts.isEmpty());
    // Looks at every message, not just the last, as the closing text must not turn up at any
    // point.
    for (const auto& shown : dialogs.shown()) EXPECT_NE(shown.message.text, s("Proceso Finalizado satisfactoriamente"));
}

// The routes of the dispatch, recorded; B2's paper fails when asked to.
struct RecordingRoutes : StatementRoutes {
    // One entry per call in the order made, such as "DEREEstCta A1": the route's layout or tag, a
    // space, then the member's code.
    QStringList calls;
    // Code of the member whose routes report failure. Left empty it matches neither A1 nor B2, so
    // both succeed.
    QString failFor;
    // Logs the call before deciding its result, so a failed route is listed as well. The text "sin
    // papel" goes along with successes too; the first field tells the two apart.
    RouteOutcome record(const QString& what, const StatementReport& r) {
        calls << what + QLatin1Char(' ') + r.member->vpbc_codigo;
        return {r.member->vpbc_codigo != failFor, QStringLiteral("sin papel")};
    }
    RouteOutcome paper(const QString& layout, const StatementReport& r) override { return record(layout, r); }
    // The prefix keeps an e-mailed layout distinct from the same layout on paper.
    RouteOutcome email(const QDate&, const QString& layout, const StatementReport& r) override { return record(s("email ") + layout, r); }
    RouteOutcome summaryEmail(const QDate&, const StatementReport& r) override { return record(s("summary"), r); }
    // The number and the date are dropped here and in character(), so the tests can compare
    // neither.
    RouteOutcome printingHouse(int, const QDate&, const StatementReport& r) override { return record(s("moore"), r); }
    RouteOutcome character(int, const StatementReport& r) override { return record(s("character"), r); }
};

TEST_P(IssueRunTest, EachMemberGoesThroughItsFormatAndTheClosingNamesTheFailedOnes) {
    grantRights(ctx.user, ctx.option, {5});
    RecordingRoutes routes;
    // Builds a new gathering for each run but shares `routes`, so calls pile up across runs until
    // a test clears them.
    const auto run = [&](const StatementOptions& o) {
        RunOutcome outcome;
        StatementIssue(conn(), questions).issue(SelectionFilters(), o, ctx, [&](const RunOptions& r) -> std::unique_ptr<StatementGathering> {
            auto g = std::make_unique<IssueGathering>(conn(), r, o, runQuestions);
            // Passes the address of a local of this test, which has to outlive the run.
            g->setRoutes(&routes);
            g->setFinished([&](const RunOutcome& done) { outcome = done; });
            return g;
        });
        return outcome;
    };
    EXPECT_EQ(run(options(1)).end, RunOutcome::End::Finished);
    EXPECT_EQ(routes.calls, (QStringList{s("DEREEstCta A1"), s("DEREEstCta B2")})) << "one statement per member, in order";
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.shown().back().message.text, s("Proceso Finalizado satisfactoriamente"));

    routes.calls.clear();
    // From here B2's route reports failure while A1's still succeeds.
    routes.failFor = s("B2");
    dialogs.clear();
    EXPECT_EQ(run(options(1)).end, RunOutcome::End::Finished) << "a member's failed route ends only that member";
    // B2 is listed although it failed: it was tried once and not repeated.
    EXPECT_EQ(routes.calls, (QStringList{s("DEREEstCta A1"), s("DEREEstCta B2")}));
    // With one member failed the success text must be missing altogether; the closing names B2
    // instead, as the next check shows.
    EXPECT_EQ(dialogs.texts().filter(s("satisfactoriamente")), QStringList());
    EXPECT_TRUE(dialogs.texts().contains(s("No se pudo emitir el estado de cuenta de: B2."))) << dialogs.texts().join('|').toStdString();

    // A member without lines gets no statement on any route.
    routes.calls.clear();
    // Reset so that neither member fails: A1's absence below can then come only from its missing
    // line.
    routes.failFor.clear();
    // The fixture gave A1 this one line, so deleting it leaves the member in the selection with
    // nothing to state.
    ASSERT_TRUE(conn().exec(s("DELETE FROM dededucaso WHERE cidasociad = 'A1'")));
    run(options(1));
    EXPECT_EQ(routes.calls, QStringList{s("DEREEstCta B2")});
}

TEST_P(IssueRunTest, APrintRunSendsOneJobPerMemberToTheRunsPrinter) {
    grantRights(ctx.user, ctx.option, {5});
    PdfRecorder reports;
    // Makes the recorder note printed jobs, which the checks on printers and texts below rely on.
    reports.recordPrints = true;
    // The scripted choice of printer; each job has to carry this name.
    runQuestions.printerName = s("Laser");
    insert(s("asmaestras"), {{s("cidasociad"), s("C3")}, {s("cnombreaso"), s("C3 SOLIS")}, {s("cinstuasoc"), s("E1")},
                             {s("cidivision"), s("V1")}, {s("cinstdepto"), s("01")}, {s("ctipoplani"), s("Q1")},
                             {s("ccondasoci"), s("C1")}});   // no lines: no job
    RunOutcome outcome;
    ASSERT_TRUE(issue(options(1), &outcome));
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    // Three members are selected but two jobs come out, because C3 has no product line.
    EXPECT_EQ(reports.layouts, (QStringList{s("dereestcta"), s("dereestcta")})) << reports.error.toStdString();
    EXPECT_EQ(reports.printers, (QStringList{s("Laser"), s("Laser")}));
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(reports.texts.size(), 2);
    // Each job holds its own member's name, in member order.
    EXPECT_TRUE(reports.texts[0].contains(s("A1 SOLIS")));
    EXPECT_TRUE(reports.texts[1].contains(s("B2 SOLIS")));
    EXPECT_TRUE(reports.texts[1].contains(s("AHORRO NAVIDENO")));
    EXPECT_EQ(dialogs.shown().back().message.text, s("Proceso Finalizado satisfactoriamente"));
}

// A workstation without a print queue: the run's printer check sees "Archivo PDF", and
// each member's statement becomes a PDF file "EC_" and his id in the print folder; nothing
// goes to the report destination's printers.
TEST_P(IssueRunTest, APrintRunToThePdfFileDestinationWritesOneFilePerMember) {
    grantRights(ctx.user, ctx.option, {5});
    QTemporaryDir folder;
    // Sends the output to a temporary folder, which is removed with its files when the test ends.
    // It has to be set before the run.
    ASSERT_TRUE(conn().exec(s("UPDATE geparamgen SET crutaimpre = ?"), {folder.path()}));
    EXPECT_TRUE(printers::available().contains(printers::pdfFile()));
    PdfRecorder reports;
    // Recording is on so that an empty printer list proves that no job went that way, and not that
    // nobody was listening.
    reports.recordPrints = true;
    runQuestions.printerName = printers::pdfFile();
    RunOutcome outcome;
    ASSERT_TRUE(issue(options(1), &outcome));
    EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << runQuestions.asked.join(s(" | ")).toStdString();
    EXPECT_TRUE(reports.printers.isEmpty());
    const QDir dir(folder.path());
    // Compares the full sorted list of PDFs, so an extra file fails the test as much as a missing
    // one.
    EXPECT_EQ(dir.entryList({s("*.pdf")}, QDir::Files, QDir::Name), (QStringList{s("EC_A1.pdf"), s("EC_B2.pdf")}));
    EXPECT_TRUE(reporttest::pdfText(dir.filePath(s("EC_A1.pdf"))).contains(s("A1 SOLIS")));
    EXPECT_TRUE(reporttest::pdfText(dir.filePath(s("EC_B2.pdf"))).contains(s("AHORRO NAVIDENO")));
}

TEST_P(IssueRunTest, Client0100sFormat38LogoIsThePhotoOfTheMemberThePreviousRunReached) {
    grantRights(ctx.user, ctx.option, {5});
    QTemporaryDir photos;
    const QString b2 = photos.filePath(s("b2.png"));
    // Only the path is compared, so an empty file will do. The temporary QFile closes at the end
    // of the statement.
    QFile(b2).open(QIODevice::WriteOnly);
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET crutafotoa = ? WHERE cidasociad = 'B2'"), {b2}));
    StatementOptions o = options(38);
    o.run.installation = Installation::fixed(s("010000"));
    QStringList logos;
    const auto run = [&] {
        RunOutcome outcome;
        StatementIssue(conn(), questions).issue(SelectionFilters(), o, ctx, [&](const RunOptions& r) -> std::unique_ptr<StatementGathering> {
            // Read when the gathering is requested, which shows that the logo is settled by the
            // preparation before any member is visited.
            logos << r.issue.logo;
            auto g = std::make_unique<IssueGathering>(conn(), r, o, runQuestions);
            // Reports each statement as issued without producing it; the run still walks the
            // members and so reaches B2.
            g->setEmitter([](const MemberStatement&) { return true; });
            g->setFinished([&](const RunOutcome& done) { outcome = done; });
            return g;
        });
        return outcome;
    };
    const RunOutcome first = run();
    EXPECT_EQ(first.end, RunOutcome::End::Finished);
    // A1 comes before B2, so B2 is the member the run ends on.
    EXPECT_EQ(first.lastMember, s("B2"));
    ctx.lastMember = first.lastMember;   // what the screen keeps between runs
    run();
    // The first run had no last member to take a photo from. The second got "B2" through ctx and
    // so shows b2.png.
    EXPECT_EQ(logos, (QStringList{QString(), b2})) << "empty before any run, then the last member's photo";
}

}  // namespace

VELNOR_DB_TEST_SUITE(IssueRunTest);
