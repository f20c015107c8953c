// The analytic ledger's layout choice, read from its tables: options and installations
// give the layout, what it reads and the export number, both questions answered both ways
// through the scripted dialogs; the grouped sets and the signed total.
#include "support/ScriptedDialogs.h"

#include "formas/accounting/analytic/AnalyticLedgerOutput.h"
#include "formas/accounting/analytic/AnalyticLedgerRecord.h"
#include "formas/accounting/analytic/LedgerBalances.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace analyticledger;

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Two accounts: cash (debit nature) with two lines on two days, savings with one.
AnalyticLedgerRun::Result aRun() {
    // Amounts are stored without sign, and signo beside them gives the direction: the cash credits
    // of 30 and 5 carry a minus because they lower a debit-nature balance, while the savings
    // credit of 70 carries a plus. The sums in the last test rest on these four rows, so a changed
    // amount, type or day here changes the numbers expected there.
    AnalyticLedgerRun::Result run;
    run.outcome = AnalyticLedgerGatherer::Outcome::Gathered;
    run.curmovactu = Cursor(recordColumns(false));
    const struct { const char *account, *range, *type, *kind, *amount, *sign; QDate day; } lines[] = {
        {"1-101-01-01", "A1", "001", "DB", "100.00", "+", {2024, 3, 5}},
        {"1-101-01-01", "A1", "002", "CR", "30.00", "-", {2024, 3, 5}},
        {"1-101-01-01", "A1", "001", "CR", "5.00", "-", {2024, 3, 7}},
        {"2-201-01-01", "P1", "001", "CR", "70.00", "+", {2024, 3, 5}},
    };
    for (const auto& l : lines)
        run.curmovactu.appendNamed({{"ccuentacon", l.account}, {"cdescripci", QStringLiteral("Cuenta")}, {"crangocont", l.range},
                                    {"ctipasient", l.type}, {"ctipomovim", l.kind}, {"nmontomovi", dec(l.amount)},
                                    {"signo", l.sign}, {"dfechaasie", l.day}, {"ndebmesant", dec("10.00")},
                                    {"ncremesant", Decimal()}, {"csigmoneda", QStringLiteral("¢")}});
    // Made from curmovactu, so it has to come after the loop that fills those rows.
    run.curFinal = ledgerbalances::runningBalances(run.curmovactu, true);
    // Comes back through the output's values, where the last test looks for it.
    run.values.cdesmovimi = QStringLiteral("Todos");
    return run;
}

// Takes the place of the export and keeps what output hands over. A number still at 0 means
// exportSheet was not called. answer is what the call returns, and false plays an export that
// failed.
struct RecordingExport : AnalyticLedgerExport {
    bool answer = true;
    int number = 0;
    Cursor rows;
    bool exportSheet(int n, const Cursor& r) override {
        number = n;
        // A copy held by the test, so the exported set can be examined after output has returned.
        rows = r;
        return answer;
    }
};

// What the layout reads, named by the column that tells the sets apart.
QString setOf(const Cursor& rows) {
    // The first match decides, so the order counts: a set with both iniciosal and nSaldoInicial is
    // taken for curFinal, and one with none of the three columns for curmovactu. Only column names
    // are looked at, not the rows.
    if (rows.hasColumn("debitos")) return QStringLiteral("grouped");
    if (rows.hasColumn("iniciosal")) return QStringLiteral("curFinal");
    if (rows.hasColumn("nSaldoInicial")) return QStringLiteral("curFinal2");
    return QStringLiteral("curmovactu");
}

// Each case starts from a default Request, applies its change and runs output once. The set the
// page reads and the set exported are checked apart because they can differ: by account, the page
// reads the plain curmovactu rows while export 6 is given the grouped ones.
TEST(AnalyticLedgerOutput, LayoutSetAndExportFromTheOptionsAndTheInstallation) {
    using Change = std::function<void(Request&)>;
    struct Case {
        const char* name;
        Change change;
        // Goes into exportToSheet before the change runs, and also decides whether one question is
        // expected or none.
        bool exporting;
        const char* layout;
        const char* set;       // what the layout reads
        // 0 stands for no export. The same value is expected from the result and from the number
        // the export itself received.
        int exportNumber = 0;
        // Left null, the exported rows are not looked at.
        const char* exported = nullptr;   // what the export was given
    };
    // The inner lambda keeps only the pointer, so the argument has to outlive the table, as string
    // literals do.
    auto client = [](const char* c) { return [c](Request& r) { r.client = QString::fromLatin1(c); }; };
    // Cases that set two options pin which one prevails: origin currency with format 2 gives
    // coreanali5 over curmovactu, not format 2's own coreanalf2 over curFinal2. Exporting can
    // change the page as well: format 3 gives coreanali6 when it is only printed, but coreanali1
    // when it is exported.
    const Case cases[] = {
        {"vertical", {}, false, "coreanali1", "curmovactu"},
        {"horizontal", [](Request& r) { r.form = 2; }, false, "coreanali3", "curmovactu"},
        {"vertical for 0003", client("0003"), false, "coreanali8", "curmovactu"},
        {"horizontal for 0054", [](Request& r) { r.form = 2, r.client = "0054"; }, false, "coreanal33", "curmovactu"},
        {"origin currency", [](Request& r) { r.originCurrency = true, r.format = 2; }, false, "coreanali5", "curmovactu"},
        {"origin currency exported", [](Request& r) { r.originCurrency = true; }, true, "coreanali5", "curmovactu", 9, "curmovactu"},
        {"format 2", [](Request& r) { r.format = 2; }, false, "coreanalf2", "curFinal2"},
        {"format 2 for E048 exported", [](Request& r) { r.format = 2, r.client = "E048"; }, true, "coreanalf5", "curFinal2", 1,
         "curFinal2"},
        {"format 3", [](Request& r) { r.format = 3; }, false, "coreanali6", "curmovactu"},
        {"format 3 exported", [](Request& r) { r.format = 3; }, true, "coreanali1", "curmovactu", 2, "curmovactu"},
        {"observations for 0054", [](Request& r) { r.observations = true, r.client = "0054"; }, false, "coreanal1B", "curmovactu"},
        {"observations for 0054 exported", [](Request& r) { r.observations = true, r.client = "0054"; }, true, "coreanal1a",
         "curmovactu", 2, "curmovactu"},
        {"observations and a grouping", [](Request& r) { r.observations = true, r.groupByDate = true, r.form = 0; }, false,
         "coreanal1a", "curmovactu"},
        {"by entry type", [](Request& r) { r.groupByEntryType = true, r.form = 0; }, false, "coreanata1", "curmovactu"},
        {"by entry type exported", [](Request& r) { r.groupByEntryType = true, r.form = 0; }, true, "coreanata1", "curmovactu",
         4, "grouped"},
        {"by date exported", [](Request& r) { r.groupByDate = true, r.form = 0; }, true, "coreanafe1", "curmovactu", 5, "grouped"},
        {"by account", [](Request& r) { r.groupByAccount = true, r.form = 0; }, false, "coreanacue", "curmovactu"},
        {"by account exported", [](Request& r) { r.groupByAccount = true, r.form = 0; }, true, "coreanacue", "curmovactu", 6,
         "grouped"},
        {"opening balance", [](Request& r) { r.openingBalance = true, r.form = 0; }, false, "coreanali4", "curFinal"},
        {"opening balance exported", [](Request& r) { r.openingBalance = true, r.form = 0; }, true, "coreanali4", "curFinal", 7,
         "curFinal"},
        {"horizontal exported", [](Request& r) { r.form = 2; }, true, "coreanali3", "curmovactu", 3, "curmovactu"},
        {"0165 with format 1", [](Request& r) { r.client = "0165", r.groupByAccount = true, r.form = 0; }, false, "coreanali7",
         "curmovactu"},
        {"0165 with format 2", [](Request& r) { r.client = "0165", r.format = 2; }, false, "coreanalf2", "curFinal2"},
        {"the description format, horizontal", [](Request& r) { r.cmostcolad = true, r.form = 2; }, false, "coreanal1c",
         "curmovactu"},
        {"the description format with a grouping", [](Request& r) { r.cmostcolad = true, r.groupByDate = true, r.form = 0; },
         false, "coreanafe1", "curmovactu"},
        {"detailed special", [](Request& r) { r.detailedSpecial = true, r.format = 2; }, false, "coreanalf3", "curFinal2"},
        {"summarised special", [](Request& r) { r.summarised = true, r.format = 2; }, false, "coreanalf4", "curFinal2"},
    };
    ScriptedDialogs dialogs;
    // Declared after dialogs and so destroyed before it; the installer does not outlive the object
    // it was given.
    DialogsInstaller installed(dialogs);
    // Built once and const, so a case cannot leave changes in it for the next.
    const auto run = aRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Questions are counted per case, so what the previous case asked has to go first.
        dialogs.clear();
        Request r;
        r.exportToSheet = c.exporting;
        // Calling an empty std::function throws, and the plain vertical case has an empty one.
        if (c.change) c.change(r);
        // New for each case, so number starts again at 0 and an export left out is noticed.
        RecordingExport sheet;
        QString shown;
        // The callback takes the place of printing. It runs inside output, so shown is already
        // filled when the checks begin.
        const auto out = AnalyticLedgerOutput(&sheet, [&](const QString& layout, const Cursor&, const ReportVariables&) {
                             shown = layout;
                         }).output(r, run);
        EXPECT_EQ(out.layout, QString::fromLatin1(c.layout));
        // This also proves that the page was presented: the table has no empty layout, so a
        // callback that never ran would leave shown empty and fail here.
        EXPECT_EQ(shown, out.layout);
        EXPECT_EQ(setOf(out.rows), QString::fromLatin1(c.set));
        EXPECT_EQ(out.exportNumber, c.exportNumber);
        EXPECT_EQ(sheet.number, c.exportNumber);
        if (c.exported) EXPECT_EQ(setOf(sheet.rows), QString::fromLatin1(c.exported));
        // Only an export asks, whether to print as well (answered with its default, Yes).
        EXPECT_EQ(dialogs.count(), c.exporting ? 1 : 0);
    }
}

// Client 0032's special format: its own table, no question and no export whatever the
// options, coreanali9 for the vertical page and coreanalf3 over every other choice.
TEST(AnalyticLedgerOutput, SpecialFormatTable) {
    using Change = std::function<void(Request&)>;
    // The last two rows set the export box and the description format and must still give the
    // plain vertical page, coreanali9 over curmovactu.
    const struct {
        const char* name;
        Change change;
        const char* layout;
        const char* set;
    } cases[] = {
        {"vertical", {}, "coreanali9", "curmovactu"},
        {"horizontal", [](Request& r) { r.form = 2; }, "coreanali3", "curmovactu"},
        {"origin currency", [](Request& r) { r.originCurrency = true, r.format = 2; }, "coreanali5", "curmovactu"},
        {"format 2", [](Request& r) { r.format = 2; }, "coreanalf2", "curFinal2"},
        {"format 3", [](Request& r) { r.format = 3; }, "coreanali6", "curmovactu"},
        {"observations", [](Request& r) { r.observations = true; }, "coreanal1a", "curmovactu"},
        {"by entry type", [](Request& r) { r.groupByEntryType = true, r.form = 0; }, "coreanata1", "curmovactu"},
        {"by date", [](Request& r) { r.groupByDate = true, r.form = 0; }, "coreanafe1", "curmovactu"},
        {"by account", [](Request& r) { r.groupByAccount = true, r.form = 0; }, "coreanacue", "curmovactu"},
        {"opening balance", [](Request& r) { r.openingBalance = true, r.form = 0; }, "coreanali4", "curFinal"},
        {"detailed special over format 2", [](Request& r) { r.detailedSpecial = true, r.format = 2; }, "coreanalf3", "curFinal2"},
        {"the export box is never read", [](Request& r) { r.exportToSheet = true; }, "coreanali9", "curmovactu"},
        {"the description format is never read", [](Request& r) { r.cmostcolad = true; }, "coreanali9", "curmovactu"},
    };
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    const auto run = aRun();
    // The thirteen cases run under both forms, 26 runs in all, and the expected page is the same
    // for the two.
    for (SpecialForm form : {SpecialForm::Detailed, SpecialForm::Summarised})
        for (const auto& c : cases) {
            // The added letter tells in a failure message which of the two forms was running.
            SCOPED_TRACE(std::string(c.name) + (form == SpecialForm::Detailed ? " D" : " R"));
            dialogs.clear();
            Request r;
            r.client = QStringLiteral("0032");
            if (c.change) c.change(r);
            // Set after the change, so a case cannot replace the form under test; the client is
            // set before it.
            r.special = form;
            RecordingExport sheet;
            const auto out = AnalyticLedgerOutput(&sheet, [](const QString&, const Cursor&, const ReportVariables&) {}).output(r, run);
            EXPECT_EQ(out.layout, QString::fromLatin1(c.layout));
            EXPECT_EQ(setOf(out.rows), QString::fromLatin1(c.set));
            EXPECT_EQ(out.exportNumber, 0);
            EXPECT_EQ(sheet.number, 0);
            EXPECT_TRUE(dialogs.empty());
        }
}

// Here the answer decides the page. After a successful export, No leaves the layout empty and
// nothing is presented. With cmostcolad on a request whose form is left at its default, Yes gives
// coreanal1c and No gives coreanali1; the first table shows that form 2 reaches coreanal1c without
// a question.
TEST(AnalyticLedgerOutput, BothQuestionsAnsweredBothWays) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    const auto run = aRun();
    struct Case {
        const char* name;
        bool exporting, cmostcolad;
        int answer;
        const char* layout;   // empty: nothing printed
        QString question;
    };
    const Case cases[] = {
        {"print after the export", true, false, Dialogs::Yes, "coreanali1", AnalyticLedgerOutput::exportedQuestion()},
        {"export only", true, false, Dialogs::No, "", AnalyticLedgerOutput::exportedQuestion()},
        {"the new format on a horizontal page", false, true, Dialogs::Yes, "coreanal1c", AnalyticLedgerOutput::descriptionQuestion()},
        {"the old vertical format", false, true, Dialogs::No, "coreanali1", AnalyticLedgerOutput::descriptionQuestion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Has to be in place before output runs, because the question is asked and answered inside
        // that call.
        dialogs.answer(c.answer);
        Request r;
        r.exportToSheet = c.exporting;
        r.cmostcolad = c.cmostcolad;
        RecordingExport sheet;
        // A counter and not a flag, so that printing twice fails as well as not printing.
        int presented = 0;
        const auto out = AnalyticLedgerOutput(&sheet, [&](const QString&, const Cursor&, const ReportVariables&) { ++presented; })
                             .output(r, run);
        EXPECT_EQ(out.layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(presented, out.layout.isEmpty() ? 0 : 1);
        // Fatal on purpose: the checks below read the last dialog, so there must be one.
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, c.question);
        EXPECT_EQ(dialogs.last().title, "Reporte Analítico Contable");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Question);
        EXPECT_EQ(dialogs.last().buttons, int(Dialogs::YesNo));
    }
    // A failed export prints nothing and asks nothing.
    dialogs.clear();
    RecordingExport failing;
    // exportSheet is still called but reports failure, and output must then stop before both the
    // question and the page.
    failing.answer = false;
    Request r;
    r.exportToSheet = true;
    // FAIL in the callback turns an attempt to print into a test failure; the empty layout is how
    // the result says that nothing was printed.
    EXPECT_TRUE(AnalyticLedgerOutput(&failing, [](const QString&, const Cursor&, const ReportVariables&) { FAIL(); })
                    .output(r, run).layout.isEmpty());
    EXPECT_TRUE(dialogs.empty());
}

// Grouping splits the amounts into debits and credits by ctipomovim, whatever signo says, while
// the total follows signo. The account is part of each grouping: by date, 5 March gives one row
// for cash and another for savings.
TEST(AnalyticLedgerOutput, GroupedSetsAndTheSignedTotal) {
    const auto run = aRun();
    const Cursor byType = groupedSet(run.curmovactu, Prepared::ByEntryType);
    // Four lines make three groups, because the two cash lines of type 001 merge although they
    // fall on different days.
    ASSERT_EQ(byType.rowCount(), 3);
    EXPECT_EQ(byType.columns().mid(0, 6), QStringList({"debitos", "creditos", "ccuentacon", "cdescripci", "csigmoneda", "ctipasient"}));
    // Each text is one group's debits/credits, in the order of the groups. By entry type, cash 001
    // has a debit of 100 and a credit of 5, so 100.00/5.00; by account the credits of 30 and 5
    // come together as 100.00/35.00.
    const struct { Prepared grouping; QStringList sums; } cases[] = {
        {Prepared::ByEntryType, {"100.00/5.00", "0.00/30.00", "0.00/70.00"}},
        {Prepared::ByDate, {"100.00/30.00", "0.00/5.00", "0.00/70.00"}},
        {Prepared::ByAccount, {"100.00/35.00", "0.00/70.00"}},
    };
    for (const auto& c : cases) {
        const Cursor g = groupedSet(run.curmovactu, c.grouping);
        QStringList sums;
        for (int i = 0; i < g.rowCount(); ++i)
            sums << g.value(i, "debitos").toDecimal().toString(2) + u'/' + g.value(i, "creditos").toDecimal().toString(2);
        EXPECT_EQ(sums, c.sums);
        // Carried over, not added up: by account the first group has three lines with 10.00 each
        // and still shows 10.00.
        EXPECT_EQ(g.value(0, "ndebmesant").toDecimal(), dec("10.00"));
        EXPECT_EQ(g.value(0, "crangocont").toString(), "A1");
    }
    // 100 - 30 - 5 + 70: each line in the direction of its account's balance.
    EXPECT_EQ(signedTotal(run.curmovactu), dec("135.00"));
    Request r;
    // A one-digit day and month, so the text checked below shows that the leading zeros are kept.
    r.start = QDate(2024, 3, 1);
    r.end = QDate(2024, 3, 31);
    // A null export is enough here, since this request does not ask for one.
    const auto out = AnalyticLedgerOutput(nullptr, [](const QString&, const Cursor&, const ReportVariables&) {}).output(r, run);
    // The figure signedTotal gives, now as a variable handed to the report.
    EXPECT_EQ(out.values.value("vlcc_montot").toDecimal(), dec("135.00"));
    EXPECT_EQ(out.values.value("vlcc_fechainici").toString(), "01/03/2024");
    EXPECT_EQ(out.values.value("vlcc_fechafinal").toString(), "31/03/2024");
    EXPECT_EQ(out.values.value("cdesmovimi").toString(), "Todos");
}

}  // namespace
