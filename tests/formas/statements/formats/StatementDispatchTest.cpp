// The per-member dispatch of the numbered formats as one table: format, client and
// options -> the routes called with their layouts (the paper layout last), the line kinds
// the layout receives and the preparations run; then the order of the steps within a
// member, the page number carried between members, a member without lines, a failing
// preparation ending only its member and the failed routes kept for the closing.
#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/formats/StatementDispatch.h"
#include "formas/statements/supplements/ClientSupplements.h"
#include "schema/statements/FormatRoutines.h"
#include "services/Probes.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

// Drives StatementDispatch without a database or a printer: one Recorder stands in for both the
// routes and the preparations and writes each call into a single list, so the order between the
// two can be compared as text. inputsOf turns a row of a table into the dispatch's inputs,
// memberWithEveryKind supplies a member that shows which lines are dropped, and emitMember does
// the work under test. The tables state the expected routes, kinds and steps; the later tests look
// at what one dispatch keeps from member to member, such as the page number and the outcomes.
QString s(const char* t) { return QString::fromUtf8(t); }

struct Recorder : StatementRoutes, ReportPreparations {
    // Shared by routes and preparations, in the order they were called; a test interested in
    // routes alone filters out "common" and the "prep " entries.
    QStringList calls;
    QStringList pageTexts;       // vlcc_hoja as each route received it
    std::vector<Cursor> lines;   // the lines each route received
    QStringList kindsSeen;   // the kinds of the lines each route received
    QString failRoute;       // a route name that fails
    // Has no effect until failing is set, so the default value does not make Notes fail.
    Prep failPrep = Prep::Notes;
    bool failing = false;

    // Notes each kind once, in the order of its first line. The order matters in the comparisons:
    // format 20 expects "DPZ", so its products have to arrive ahead of its credits.
    void seen(const StatementReport& r) {
        QString kinds;
        for (int i = 0; i < r.deduc_0158.rowCount(); ++i) {
            const QString k = r.deduc_0158.value(i, s("tipo_a")).toString();
            if (!kinds.contains(k)) kinds += k;
        }
        kindsSeen << kinds;
    }
    // Every route ends here, so each call adds one entry to calls, kindsSeen, pageTexts and lines
    // alike. The report is read at the moment of the call, because later preparations may still
    // change it.
    RouteOutcome answer(const QString& name, const StatementReport& r) {
        calls << name;
        seen(r);
        pageTexts << r.variables.value(s("vlcc_hoja")).toString();
        // layoutLines gives the rows as a layout prints them, with the balance to show in
        // nsaldolin, which deduc_0158 is not asked for here.
        lines.push_back(layoutLines(r));
        // The message goes along with a success too; the dispatch must use it just for a failed
        // route. An empty failRoute matches no name, so by default all routes succeed.
        return {name != failRoute, s("sin conexión")};
    }
    RouteOutcome paper(const QString& layout, const StatementReport& r) override { return answer(s("paper ") + layout, r); }
    // The date is left out of the record; the tests compare the route and its layout.
    RouteOutcome email(const QDate&, const QString& layout, const StatementReport& r) override {
        return answer(s("email ") + layout, r);
    }
    RouteOutcome summaryEmail(const QDate&, const StatementReport& r) override { return answer(s("summary email"), r); }
    // The writer's number becomes part of the name, so "printing house 1" and "printing house 3"
    // are told apart in the tables.
    RouteOutcome printingHouse(int writer, const QDate&, const StatementReport& r) override {
        return answer(s("printing house %1").arg(writer), r);
    }
    RouteOutcome character(int printer, const StatementReport& r) override { return answer(s("character %1").arg(printer), r); }
    bool common(StatementReport&) override {
        calls << s("common");
        return true;
    }
    // The call is recorded before the answer is given, so a failing preparation still appears as
    // the last entry of its member.
    bool prepare(Prep p, StatementReport&) override {
        calls << s("prep ") + prepName(p);
        return !(failing && p == failPrep);
    }
};

// A member with a line of every kind the rules retain or drop.
MemberStatement memberWithEveryKind(const char* id = "A1", int position = 3) {
    MemberStatement m;
    m.vpbc_codigo = s(id);
    m.prp_ncontador = position;
    // The same ten kinds in the same order as kAll; a kind added to one has to be added to the
    // other, or the formats that keep everything no longer match.
    for (const char* kind : {"P", "D", "X", "W", "Z", "T", "V", "Q", "K", "C"}) {
        StatementLine l;
        l.aso = s(id) + s(kind);
        l.tipo_a = l.tipo_b = s(kind);
        m.lines.push_back(l);
    }
    return m;
}

// The tests that compare whole lists of steps also build a Case to reach inputsOf, and leave
// routes and kinds empty because inputsOf does not read them.
struct Case {
    int format;
    const char* client;
    const char* options;   // e: e-mail, m: printing house, p: pensions, i: image path, u: location, s: save, n: notes
    const char* routes;    // the routes called, "|" between them
    const char* kinds;     // the kinds the last route received ("" when no route)
};

// Each option letter is looked up on its own, so letters combine in any order: "ep" sets both
// email and pensions and leaves the rest off.
DispatchInputs inputsOf(const Case& c) {
    DispatchInputs in;
    in.format = c.format;
    // No routines are named here, so the preparations that depend on a server function do not run
    // for these inputs; the test that needs them replaces the installation.
    in.installation = Installation::fixed(s(c.client), {s("crcodlinea.cpercondis")});
    const QString o = s(c.options);
    in.email = o.contains(u'e');
    in.printingHouse = o.contains(u'm');
    in.pensions = o.contains(u'p');
    in.imagePath = o.contains(u'i');
    in.printLocation = o.contains(u'u');
    in.save = o.contains(u's');
    in.message = o.contains(u'n');
    // The prefix covers 018600 as well as 0186.
    in.item23 = s(c.client).startsWith(s("0186")) ? s("ORTAMUVELA") : s("Resumido 6");
    return in;
}

// The kinds received by a format that drops no lines.
const char* const kAll = "PDXWZTVQKC";

// Every format that reaches the dispatch, with its client variants.
const Case kCases[] = {
    {1, "", "", "paper DEREEstCta", kAll},
    {1, "", "e", "email DEREEstCta", kAll},
    {1, "0210", "", "paper dereestc31", kAll},
    {1, "0183", "", "paper dereestc62", kAll},
    {1, "0010", "", "paper dereestctc", kAll},
    {1, "0040", "", "paper dereestctb", kAll},
    {1, "0191", "", "paper dereestc43", kAll},
    {1, "0016", "e", "email DEREEstCta", kAll},
    {1, "0082", "m", "paper DEREEstCta", kAll},
    {1, "0244", "", "paper dereestc10", kAll},
    {2, "", "", "paper derectasin", "PDXW"},
    {3, "", "e", "email dereestct2", kAll},
    {4, "", "", "paper dereestct3", kAll},
    {4, "0163", "e", "", ""},
    {5, "", "", "paper dereestct1", kAll},
    {5, "", "i", "paper dereestct4", kAll},
    {5, "E018", "e", "", ""},
    {5, "E018", "", "paper dereestc46", kAll},
    {6, "", "", "paper DEREEstCt6", kAll},
    {6, "", "u", "paper DEREEsCt10", kAll},
    {8, "", "", "paper derectasi2", "PDXW"},
    {9, "", "", "paper dereestct8", kAll},
    {9, "", "p", "paper dereestc42", kAll},
    {9, "0208", "", "paper dereestc81", kAll},
    {10, "", "", "paper dereestct11", kAll},
    {12, "", "", "paper dereestct12", kAll},
    {12, "", "p", "paper dereestc41", kAll},
    {12, "", "ep", "email dereestct12", kAll},
    {12, "0082", "ep", "email dereestc41", kAll},
    {12, "0067", "", "paper dereestct12", kAll},
    {13, "", "", "paper DEREEstCt13", kAll},
    {13, "", "u", "paper DEREEstCt14", kAll},
    {14, "", "", "paper dereestct15", kAll},
    {15, "", "", "paper dereestc27", "PDQ"},
    {15, "0094", "e", "summary email", "PDQ"},
    {15, "0272", "", "paper dereestc44", "PDQK"},
    {16, "", "", "paper dereestc17", "PD"},
    {16, "0122", "", "paper dereestc17", kAll},
    {16, "0171", "", "paper dereestc17", kAll},
    {17, "", "", "paper dereestc18", "PDT"},
    {18, "", "", "paper dereestc19", kAll},
    {20, "", "", "paper dereestct20", "DPZ"},
    {21, "", "", "paper dereestc22", kAll},
    {21, "", "i", "paper dereestct4", kAll},
    {22, "", "", "paper dereestc21", kAll},
    {23, "", "", "paper dereestc23", "PDT"},
    {23, "", "m", "printing house 2", kAll},
    {23, "0186", "m", "printing house 1", "PDT"},
    {26, "", "e", "summary email", kAll},
    {27, "", "", "character 1", kAll},
    {27, "0244", "", "character 1|paper dereestc10", kAll},
    {27, "0082", "", "character 1", kAll},
    {28, "", "", "paper dereestc28", "PDQ"},
    {29, "", "", "paper DEREEstC29", kAll},
    {29, "0010", "", "paper DEREEstC29", kAll},
    {30, "", "", "paper dereestc30", kAll},
    {31, "", "", "paper dereestc32", "PDXQ"},
    {31, "0186", "", "paper dereestc80", "PDXQ"},
    {31, "0016", "", "", ""},
    {31, "0016", "s", "email dereestc32", "PDXQ"},
    {31, "0016", "es", "", ""},
    {32, "", "", "paper dereestc33", "PDTQ"},
    {32, "0343", "", "paper dereestc64", "PDXTQ"},
    {33, "", "", "paper dereestc34", "PDTV"},
    {34, "", "", "paper dereestc35", "PDTVK"},
    {34, "0374", "", "paper dereestc75", "PDTVK"},
    {35, "", "", "paper dereestc36", "PDT"},
    {36, "", "", "paper dereestc37", kAll},
    {37, "", "", "paper dereestct38", kAll},
    {38, "", "", "paper dereestc39", kAll},
    {39, "", "", "paper DEREEstC40", kAll},
    {39, "0010", "", "paper dereestctc", kAll},
    {41, "", "", "paper derectasi3", "PDXW"},
    {42, "", "", "character 2", kAll},
    {43, "", "", "paper dereestca1", kAll},
    {44, "", "", "paper dereestc45", kAll},
    {44, "0010", "", "paper dereestc45", kAll},
    {45, "0287", "e", "email dereestct1", kAll},
    {45, "0287", "", "paper dereestct47", kAll},
    {45, "0164", "", "paper dereestc47", kAll},
    {45, "0164", "e", "", ""},
    {45, "0240", "", "paper dereestc60", kAll},
    {45, "0240", "e", "", ""},
    {45, "0274", "", "character 3", kAll},
    {45, "0294", "", "paper dereestc63", kAll},
    {45, "0294", "e", "", ""},
    {45, "0186", "", "paper dereestctE", "PD"},
    {45, "0186", "i", "paper dereestct4", "PD"},
    {45, "0186", "m", "printing house 3", "PD"},
    {45, "018600", "", "paper dereestctE", "PD"},
};

// Each row gets a new recorder and a new dispatch, so nothing is carried from one format to the
// next. For 27 at client 0244 the expected text is "character 1|paper dereestc10": two routes,
// with the paper layout last.
TEST(StatementDispatch, EachFormatClientAndOptionGoesByItsRoutesWithItsLayoutAndKinds) {
    for (const Case& c : kCases) {
        Recorder rec;
        StatementDispatch dispatch(inputsOf(c), rec, rec);
        const MemberDispatch out = dispatch.emitMember(memberWithEveryKind());
        // Preparations and the common step are taken out here; their order has its own test.
        QStringList routes;
        for (const QString& call : rec.calls)
            if (!call.startsWith(s("prep ")) && call != s("common")) routes << call;
        const QString what = QString::number(c.format) + s(" ") + s(c.client) + s(" ") + s(c.options);
        EXPECT_EQ(routes.join(u'|'), s(c.routes)) << what.toStdString();
        // The dispatch's own account of the routes has to agree with the calls that were really
        // made.
        EXPECT_EQ(out.routes.join(u'|'), s(c.routes)) << what.toStdString();
        // Kinds are compared for the last route, so a format with several routes is judged by its
        // final one. Without a route both sides are empty.
        EXPECT_EQ(rec.kindsSeen.isEmpty() ? QString() : rec.kindsSeen.last(), s(c.kinds)) << what.toStdString();
        // Options that lead to no route, such as e-mail for format 4 at client 0163, are not a
        // failure.
        EXPECT_FALSE(out.failed()) << what.toStdString();
    }
}

TEST(StatementDispatch, StepsRunInTheRulesOrder) {
    struct Order {
        int format;
        const char* client;
        const char* options;
        const char* calls;
    };
    // The whole list is compared, so a step too many fails as much as one missing or misplaced.
    // The place of a preparation around the route is part of the rule: in format 1 Affiliation
    // follows the e-mail at client 0210 but precedes the paper at 0010, and in format 26 the
    // salary figure comes after the summary has gone. Met0210 is expected twice in a row.
    const Order cases[] = {
        {1, "0210", "e",
         "common|prep OtherGuaranteesFollow|prep Notes0210|prep Columns0210|prep Met0210|prep Met0210|email dereestc31|"
         "prep Affiliation"},
        {1, "0010", "", "common|prep OtherGuaranteesFollow|prep Capacity0010|prep ForeignCredits0010|prep Affiliation|paper dereestctc"},
        {41, "", "", "common|prep ContributionsAsGuarantees|prep Guarantors|paper derectasi3"},
        {26, "", "e", "common|summary email|prep SalaryFigure"},
        {45, "0240", "", "common|prep ChargeOnGuaranteed|prep MovementValues0240|paper dereestc60"},
        {45, "0186", "m", "common|prep AvailabilityFlags|prep Grouped0186|printing house 3"},
        {9, "0287", "", "common|prep ChargeOnOwn|paper dereestct8"},
        {31, "0210", "", "common|paper dereestc31"},
        {31, "0210", "en", "common|prep Notes|email dereestc32"},
        {32, "", "", "common|prep ExchangeRateText|prep LocalCurrencyFlag|prep OtherGuaranteesOff|prep Notes|prep Logo32|"
                     "prep StatementKind|paper dereestc33"},
        {34, "0126", "", "common|prep InterestAdjustment0126|prep StatementKind|paper dereestc35"},
    };
    for (const Order& c : cases) {
        Recorder rec;
        // A temporary dispatch is enough, since the steps are read from the recorder.
        StatementDispatch(inputsOf({c.format, c.client, c.options, "", ""}), rec, rec).emitMember(memberWithEveryKind());
        EXPECT_EQ(rec.calls.join(u'|'), s(c.calls)) << c.format << " " << c.client;
    }
}

// 0186's monthly terms and 0067's arrears status run where the server has their
// functions, which this system's catalogue does.
TEST(StatementDispatch, MonthlyTermsAndArrearsStatusWhereTheServerHasTheirFunctions) {
    const QString terms = s(schema::kMonthlyTermFunction), status = s(schema::kMemberStatusFunction);
    // These three ask the catalogue itself, while the cases below state by hand which routines the
    // server has.
    EXPECT_EQ(fnc_existefnc(terms), s("S"));
    EXPECT_EQ(fnc_existefnc(status), s("S"));
    EXPECT_EQ(fnc_existeusp(kForeignCreditGroups), s("S"));
    struct Probed {
        int format;
        const char* client;
        const char* options;
        bool routines;
        const char* calls;
    };
    // A function on the server is not enough by itself. With the image option client 0186 goes to
    // another layout and the monthly terms are left out, and client 0068 gets no arrears status
    // although the function is there. Where the routines are missing, the step is skipped and the
    // route stays the same.
    const Probed cases[] = {
        {45, "0186", "", true, "common|prep AvailabilityFlags|prep Grouped0186|prep MonthlyTerms0186|paper dereestctE"},
        {45, "018600", "", true, "common|prep AvailabilityFlags|prep Grouped0186|prep MonthlyTerms0186|paper dereestctE"},
        {45, "0186", "i", true, "common|prep AvailabilityFlags|prep Grouped0186|paper dereestct4"},
        {45, "0186", "", false, "common|prep AvailabilityFlags|prep Grouped0186|paper dereestctE"},
        {12, "0067", "", true, "common|prep BasicFlag|prep ArrearsStatus0067|paper dereestct12"},
        {12, "0067", "e", true, "common|prep BasicFlag|prep ArrearsStatus0067|email dereestct12"},
        {12, "0067", "", false, "common|prep BasicFlag|paper dereestct12"},
        {12, "0068", "", true, "common|prep BasicFlag|paper dereestct12"},
    };
    for (const Probed& c : cases) {
        DispatchInputs in = inputsOf({c.format, c.client, c.options, "", ""});
        // Replaces the installation that inputsOf made; its third argument is the list of routines
        // present.
        if (c.routines) in.installation = Installation::fixed(s(c.client), {}, {terms, status});
        Recorder rec;
        StatementDispatch(in, rec, rec).emitMember(memberWithEveryKind());
        EXPECT_EQ(rec.calls.join(u'|'), s(c.calls)) << c.format << " " << c.client << " " << c.options;
    }
}

// Several dispatches share a recorder here, so its calls are cleared before a check that reads
// them.
TEST(StatementDispatch, PageNumberMembersWithoutLinesFailuresAndTheFailedMembers) {
    Recorder rec;
    DispatchInputs in = inputsOf({15, "", "", "", ""});
    StatementDispatch dispatch(in, rec, rec);
    dispatch.emitMember(memberWithEveryKind("A1", 3));
    EXPECT_EQ(dispatch.pageNumber(), 3) << "format 15: the member's sequence number";

    // Format 1 names no page number: it stays as the last member left it.
    DispatchInputs one = inputsOf({1, "", "", "", ""});
    StatementDispatch carried(one, rec, rec);
    carried.emitMember(memberWithEveryKind("A1", 3));
    // A dispatch starts at 0 and format 1 leaves the number alone, so the member's position of 3
    // must not show through.
    EXPECT_EQ(carried.pageNumber(), 0);

    // A member without lines: nothing on any route, and no failure.
    rec.calls.clear();
    MemberStatement empty;
    empty.vpbc_codigo = s("B2");
    const MemberDispatch none = dispatch.emitMember(empty);
    EXPECT_TRUE(none.noLines);
    // The common step runs before the lines are looked at, so it is the one call a member without
    // lines leaves behind.
    EXPECT_EQ(rec.calls, QStringList{s("common")});

    // Format 34 keeps P D T V K: a member with only other kinds is passed over.
    MemberStatement others;
    others.vpbc_codigo = s("C3");
    // The member does have a line, but none of a kind the format keeps; the check for an empty
    // statement therefore has to come after the kinds are retained.
    StatementLine q;
    q.tipo_a = s("Q");
    others.lines = {q};
    StatementDispatch f34(inputsOf({34, "", "", "", ""}), rec, rec);
    rec.calls.clear();
    EXPECT_TRUE(f34.emitMember(others).noLines);
    EXPECT_FALSE(rec.calls.join(u'|').contains(s("paper")));

    // A failing preparation ends only its member: routes before it stay done, none after.
    Recorder failing;
    failing.failing = true;
    failing.failPrep = Prep::SalaryFigure;
    StatementDispatch f26(inputsOf({26, "", "e", "", ""}), failing, failing);
    const MemberDispatch ended = f26.emitMember(memberWithEveryKind("D4"));
    // ended tells this member apart from one passed over for lack of lines. The list below shows
    // that the e-mail already sent stays on record.
    EXPECT_TRUE(ended.ended);
    EXPECT_EQ(failing.calls.join(u'|'), s("common|summary email|prep SalaryFigure"));
    // The dispatch works on this same recorder, so switching the failure off takes effect for the
    // next member of the same run.
    failing.failing = false;
    EXPECT_FALSE(f26.emitMember(memberWithEveryKind("E5")).failed()) << "the next member goes on";

    // A failed route is kept; the closing names the members whose statement failed.
    Recorder routes;
    routes.failRoute = s("paper DEREEstCta");
    StatementDispatch paper(one, routes, routes);
    paper.emitMember(memberWithEveryKind("A1"));
    paper.emitMember(memberWithEveryKind("B2"));
    // One outcome for each member, in the order they were emitted; the failure text joins the
    // route's name and its message with a colon.
    ASSERT_EQ(paper.outcomes().size(), 2u);
    EXPECT_EQ(paper.outcomes()[0].failures, QStringList{s("paper DEREEstCta: sin conexión")});
    EXPECT_EQ(paper.failedMembers(), (QStringList{s("A1"), s("B2")}));
    // E5 went through the same dispatch without trouble, so only D4 is named.
    EXPECT_EQ(f26.failedMembers(), QStringList{s("D4")});
}

// The header's page text: "Hoja" and the number of a format whose rule names one, nothing
// for format 1, whose rule names none.
TEST(StatementDispatch, ThePageTextIsTheNumberAFormatsRuleGives) {
    // The member's position is 3 in all three cases. Format 15 prints that position, format 20
    // prints 1 for the first member it emits, and format 1 leaves the text empty.
    const struct { int format; const char* text; } cases[] = {{15, "Hoja 3"}, {20, "Hoja 1"}, {1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Recorder rec;
        StatementDispatch dispatch(inputsOf({c.format, "", "", "", ""}), rec, rec);
        dispatch.emitMember(memberWithEveryKind("A1", 3));
        ASSERT_FALSE(rec.pageTexts.isEmpty());
        EXPECT_EQ(rec.pageTexts.last(), s(c.text));
    }
}

// Under "Saldo" a product line shows its principal with its interest, a credit line its
// balance, in the lines every route's layout prints.
TEST(StatementDispatch, EachRouteGetsTheBalanceEachLineShows) {
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    // Worked values: the product D shows 20000 + 12.5 = 20012.5 although its balance is 0; the
    // credit P shows its balance, not the 500000 lent; kind X goes by its balance too, 40 and not
    // 100.
    const struct { const char* kind; const char* principal; const char* interest; const char* balance; const char* shown; } lines[] = {
        {"D", "20000", "12.5", "0", "20012.5"}, {"P", "500000", "0", "476463.26", "476463.26"}, {"X", "100", "0", "40", "40"}};
    for (const auto& l : lines) {
        StatementLine line;
        line.aso = s("A1") + s(l.kind);
        line.tipo_a = line.tipo_b = s(l.kind);
        line.principal = Decimal::fromString(s(l.principal));
        line.intere = Decimal::fromString(s(l.interest));
        line.saldo = Decimal::fromString(s(l.balance));
        m.lines.push_back(line);
    }
    Recorder rec;
    StatementDispatch dispatch(inputsOf({1, "", "e", "", ""}), rec, rec);
    dispatch.emitMember(m);
    // Without this check the loop below would pass with no route called at all.
    ASSERT_FALSE(rec.lines.empty());
    for (const Cursor& sent : rec.lines) {
        QStringList shown;
        for (int r = 0; r < sent.rowCount(); ++r)
            shown << sent.value(r, s("tipo_a")).toString() + u':' + sent.value(r, s("nsaldolin")).toDecimal().toPlainString();
        // Sorted because this test is about the amounts; the order of the lines is left open.
        shown.sort();
        EXPECT_EQ(shown, (QStringList{s("D:20012.5"), s("P:476463.26"), s("X:40")}));
    }
}

// The rows are removed from the cursor that is passed in, and those that stay keep their order.
// The blank kind is there to show that a line without a kind is dropped like any kind not named:
// of P, Q, D, blank and K, the list "PDK" leaves P, D and K.
TEST(StatementDispatch, RetainKindsDeletesTheOtherLines) {
    Cursor lines(QStringList{s("tipo_a"), s("aso")});
    for (const char* k : {"P", "Q", "D", " ", "K"}) lines.append({s(k), s("A1") + s(k)});
    retainKinds(lines, s("PDK"));
    QStringList kept;
    for (int r = 0; r < lines.rowCount(); ++r) kept << lines.value(r, 0).toString();
    EXPECT_EQ(kept, (QStringList{s("P"), s("D"), s("K")}));
}

}  // namespace
