// The report data three clients take from their server routines, on both engines: client
// 0010's foreign-currency credits and group titles, client 0186's monthly terms (018600's
// withholdings too) and its interest of the month, client 0067's arrears status; each
// routine's refusals; each layout printing what its preparation made, read back from PDF.
#include "../StatementsTestSupport.h"
#include "MemberReport.h"
#include "PdfRecorder.h"

#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/formats/StatementDispatch.h"
#include "formas/statements/formats/StatementReportData.h"
#include "formas/statements/supplements/ClientSupplements.h"
#include "schema/ServerCatalog.h"
#include "schema/statements/FormatRoutines.h"

#include <algorithm>

using namespace statements;

namespace {

// Each test inserts a few rows, builds a member's lines by hand, copies them into a report with
// reportOf, runs one or more preparations of StatementReportData on it and compares the report's
// rows and variables with values worked out beforehand. line() and memberOf() build the input,
// column() reads a column back as text, and printed() sends the prepared report down the paper
// route to read what the layout shows. The report keeps a pointer to its member, so the member has
// to outlive it. Failures are provoked by renaming a table for the length of one call.
QString s(const char* t) { return QString::fromUtf8(t); }
// Taken from text, so an amount reaches the Decimal as written, without passing through a double.
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Midnight unless an hour is given; the tests give one where a row falls on a month's last day
// with a time of day.
QDateTime at(int y, int m, int dd, int h = 0) { return QDateTime(QDate(y, m, dd), QTime(h, 0)); }

class ClientReportDataTest : public StatementsTest {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before the insert uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("ctipoplani"), s("Q1")}});
    }
    // The routines listed are the ones the installation reports as present on the server; an empty
    // list stands for a server without them, whatever the test database really holds. The working
    // date, 31 March 2026, makes March the current month for the movements inserted below.
    RunOptions run(const char* client, int format, const QStringList& routines = {}) const {
        RunOptions o;
        o.installation = Installation::fixed(s(client), {}, routines);
        o.format = format;
        o.workingDate = QDate(2026, 3, 31);
        return o;
    }
    // The key aso is the member's code followed by the kind, so kind P gives A1P; a preparation
    // that changes the kind has to change the key with it. The fixed amounts 100, 60 and 10 are
    // the ones to look for in the printed rows.
    static StatementLine line(const char* kind, const char* op, const char* description) {
        StatementLine l;
        l.aso = s("A1") + s(kind);
        l.asociado = s("A1");
        l.tipo_a = l.tipo_b = s(kind);
        l.operacion = s(op);
        l.descripci = s(description);
        l.principal = d("100");
        l.saldo = d("60");
        l.cuota = d("10");
        return l;
    }
    // The lines are taken by value and moved in, so a caller can pass a temporary or keep its own
    // vector. datos_0158 gets the single row of member data that the header prints.
    static MemberStatement memberOf(std::vector<StatementLine> lines) {
        MemberStatement m;
        m.vpbc_codigo = s("A1");
        m.vlcc_dfechaesta = QDate(2026, 3, 31);
        m.datos_0158 = Cursor(QStringList{s("cidasociad"), s("cnombreaso")});
        m.datos_0158.append({s("A1"), s("SOLIS ANA")});
        m.lines = std::move(lines);
        return m;
    }
    // With a scale the values are compared as decimals of that many places, so 7 and 7.00 both
    // read "7.00" whichever engine delivered them; without one the text is trimmed, so padding
    // does not count.
    static QStringList column(const Cursor& c, const char* name, int scale = -1) {
        QStringList out;
        for (int i = 0; i < c.rowCount(); ++i)
            out << (scale < 0 ? c.value(i, s(name)).toString().trimmed() : c.value(i, s(name)).toDecimal().toString(scale));
        return out;
    }
    // The statement printed with the layout, as pdftotext reads it.
    static QString printed(const QString& layout, const StatementReport& r) {
        // The recorder is not handed to RunRoutes, so it has to exist, with recordPrints set,
        // before paper() runs.
        PdfRecorder reports;
        reports.recordPrints = true;
        const RouteOutcome out = RunRoutes().paper(layout, r);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning QString.
        EXPECT_TRUE(out.ok) << out.message.toStdString() << " " << reports.error.toStdString();
        return reports.lastText();
    }
    // Client 0186's groups, a weekly member, a credit and products of groups AOAP and AOPE
    // with their movements of the month.
    MemberStatement groupedMember() {
        insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Semanal")}, {s("nnumerdias"), 7}});
        insert(s("degrupded1"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), 1}, {s("cprefijo"), s("AH")}});
        insert(s("degrupded1"), {{s("ccodigrupo"), s("G2")}, {s("cdescripci"), s("Créditos")}, {s("cprioridad"), 2}, {s("cprefijo"), s("CR")}});
        // Ties the codes to the groups: products 0004 and 0005 fall in G1 and credit line L1 in
        // G2. The lines built further down carry the same codes in deducc and operac.
        for (const auto& [group, code] : {std::pair{"G1", "0004"}, std::pair{"G1", "0005"}, std::pair{"G2", "L1"}})
            insert(s("dederemov1"), {{s("ccodigrupo"), s(group)}, {s("ccoddeducc"), s(code)}});
        loan("OP1", {{s("nfrecupago"), 7}});
        // Product 0004: the first "0011" movement of March counts; February's and another type do not.
        for (const auto& [product, type, when, interest] :
             {std::tuple{"0004", "0010", at(2026, 3, 2), "50"}, std::tuple{"0004", "0011", at(2026, 3, 10), "7"},
              std::tuple{"0004", "0011", at(2026, 3, 20), "8"}, std::tuple{"0004", "0011", at(2026, 2, 28, 12), "99"},
              std::tuple{"0005", "0011", at(2026, 3, 10), "3"}})
            insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s(product)}, {s("cnumdeducc"), s("001")},
                                     {s("ctipomovim"), s(type)}, {s("dfechamovi"), when}, {s("nintermovi"), d(interest)},
                                     {s("corigmovim"), s("53")}, {s("nmtocargos"), d("4")}});
        // Product 0004 has two lines but movements for account 001 alone, which shows that the
        // interest goes to every line of the product. Product 0005 also has a March movement of
        // type 0011, yet its group is AOPE, so its 3 must not appear. Each movement charges 4, so
        // the withholding reads 4.00 when one row is taken and would differ if they were added up.
        std::vector<StatementLine> lines;
        for (const auto& [product, op, group] : {std::tuple{"0004", "001", "AOAP"}, std::tuple{"0004", "002", "AOAP"},
                                                 std::tuple{"0005", "001", "AOPE"}}) {
            StatementLine l = line("D", op, product);
            l.deducc = s(product);
            l.grupo = s(group);
            l.descripci = s("AHORRO ") + s(product);
            lines.push_back(l);
        }
        StatementLine credit = line("P", "OP1", "CRÉDITO PERSONAL");
        // The credit line's code, which leads to group G2; the loan's own number, OP1, is in
        // operacion.
        credit.operac = s("L1");
        // With the loan's frequency of 7 days, 48 instalments become a term of 12 months.
        credit.n_cuotas = 48;
        lines.push_back(credit);
        return memberOf(lines);
    }
    // Inserts a loan of member A1 with default values that the caller can add to or replace.
    void loan(const char* op, const Columns& more) {
        Columns values{{s("cnumoperac"), s(op)}, {s("cidasociad"), s("A1")}, {s("ccodigolin"), s("L1")},
                       {s("nsaldocred"), d("500")}};
        for (const auto& [name, value] : more) {
            // A default named again by the caller is overwritten in place: an INSERT that lists
            // the same column twice is rejected. So nsaldocred "0" replaces the 500 and does not
            // follow it.
            const auto same = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
            if (same != values.end()) same->second = value;
            else values.emplace_back(name, value);
        }
        insert(s("crprestamo"), values);
    }
};

TEST_P(ClientReportDataTest, Client0010sForeignCreditsByFormatAndServer) {
    const auto lines = [] {
        // OP2 appears twice to show that all the lines of a foreign credit change kind, not just
        // the first. The last line is a saving in dollars, which must stay D because the change
        // concerns credits.
        std::vector<StatementLine> l{line("P", "OP1", "PERSONAL"), line("P", "OP2", "VEHÍCULO EN DÓLARES"),
                                     line("P", "OP2", "VEHÍCULO EN DÓLARES"), line("D", "002", "AHORRO EN DÓLARES")};
        l[0].moneda = s("Moneda local");
        l[1].moneda = l[2].moneda = l[3].moneda = s("Dólares");
        return l;
    };
    const MemberStatement m = memberOf(lines());
    const QStringList procedure{kForeignCreditGroups};
    // kinds is tipo_a of the rows read in order, one letter each; an empty foreignTitle means that
    // the preparation sets no title.
    struct Case {
        const char* client;
        int format;
        bool server;
        bool local;   // "Informe moneda local"
        const char* kinds;
        QString foreignTitle;
    };
    // The kinds change where three things meet: client 001000, format 1 and a server with the
    // procedure. The last three cases each take one of them away and expect PPPD with no title.
    // PQQD reads: OP1 in local money stays P, both lines of OP2 become Q, the saving stays D.
    const Case cases[] = {
        {"001000", 1, true, false, "PQQD", s("CRÉDITOS EN OTRAS MONEDAS")},
        {"001000", 1, true, true, "PQQD", s("CRÉDITOS EN OTRAS MONEDAS (EN MONEDA LOCAL AL TIPO DE CAMBIO DEL 15/03/2026)")},
        {"001000", 29, true, false, "PPPD", QString()},
        {"001000", 1, false, false, "PPPD", QString()},
        {"000100", 1, true, false, "PPPD", QString()},
    };
    for (const Case& c : cases) {
        RunOptions o = run(c.client, c.format, c.server ? procedure : QStringList());
        o.sections.localCurrency = c.local;
        ReportChoices choices;
        // This date appears in the title of the local-currency case alone, as 15/03/2026.
        choices.rateDate = QDate(2026, 3, 15);
        StatementReportData data(conn(), o, choices);
        StatementReport r = reportOf(m);
        // True also where the preparation does not apply: false is kept for a failure that ends
        // the member.
        ASSERT_TRUE(data.prepare(Prep::ForeignCredits0010, r));
        EXPECT_EQ(column(r.deduc_0158, "tipo_a").join(QString()), s(c.kinds)) << c.client << " " << c.format;
        EXPECT_EQ(r.variables.value(s("vpbc_monext")).toString(), c.foreignTitle) << c.client << " " << c.format;
        if (QLatin1String(c.kinds) == QLatin1String("PQQD")) {
            // The key follows the kind, A1P becoming A1Q, so the foreign credits form a group of
            // their own.
            EXPECT_EQ(column(r.deduc_0158, "aso"), (QStringList{s("A1P"), s("A1Q"), s("A1Q"), s("A1D")}));
            EXPECT_EQ(r.variables.value(s("vpbc_monloc")).toString(), s("CRÉDITOS EN MONEDA LOCAL"));
        }
    }

    // The layout of client 0010 prints the group titles over the re-kinded lines.
    ReportChoices choices;
    choices.rateDate = QDate(2026, 3, 15);
    StatementReportData data(conn(), run("001000", 1, procedure), choices);
    StatementReport r = reportOf(m);
    ASSERT_TRUE(data.prepare(Prep::ForeignCredits0010, r));
    const QString text = printed(s("dereestctc"), r);
    for (const char* expected : {"CRÉDITOS EN MONEDA LOCAL", "CRÉDITOS EN OTRAS MONEDAS", "Q OP2 VEHÍCULO EN DÓLARES", "P OP1 PERSONAL"})
        EXPECT_TRUE(text.contains(s(expected))) << expected << ": " << text.toStdString();

    // A failed call changes nothing and says nothing; the titles stay as the run last had them.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE coparametr RENAME TO coparametr_x")));
    r = reportOf(m);
    ASSERT_TRUE(data.prepare(Prep::ForeignCredits0010, r));
    ASSERT_TRUE(conn().exec(s("ALTER TABLE coparametr_x RENAME TO coparametr")));
    EXPECT_EQ(column(r.deduc_0158, "tipo_a").join(QString()), s("PPPD"));
    EXPECT_EQ(r.variables.value(s("vpbc_monext")).toString(), s("CRÉDITOS EN OTRAS MONEDAS"));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(logText().isEmpty()) << "the engine's text is kept in the error log";
}

TEST_P(ClientReportDataTest, Client0186sMonthlyTermsAndWithholdings) {
    // Weekly, fortnightly, monthly, every ten days; OPN has no loan row.
    loan("OPW", {{s("nfrecupago"), 7}});
    loan("OPQ", {{s("nfrecupago"), 15}});
    loan("OPM", {{s("nfrecupago"), 30}});
    loan("OPX", {{s("nfrecupago"), 10}});
    // A snapshot of the loan at February's closing, with 15 days in place of the present 7. It is
    // stamped at 23 hours while the run names a plain date, so the match has to be by day.
    insert(s("crhprestam"), {{s("dpercierre"), at(2026, 2, 28, 23)}, {s("cnumoperac"), s("OPW")}, {s("cidasociad"), s("A1")},
                             {s("ccodigolin"), s("L1")}, {s("nfrecupago"), 15}});
    for (const auto& [origin, when, charges] : {std::tuple{"53", at(2026, 2, 10), "9"}, std::tuple{"53", at(2026, 3, 5), "7"},
                                                std::tuple{"52", at(2026, 1, 5), "99"}})
        insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0004")}, {s("cnumdeducc"), s("001")},
                                 {s("corigmovim"), s(origin)}, {s("dfechamovi"), when}, {s("nmtocargos"), d(charges)},
                                 {s("ctipomovim"), s("0001")}});
    std::vector<StatementLine> lines;
    // The groups are given out of order, and the saving of group G1 is added last, so the sorted
    // result cannot come from the order of insertion. OPW is there twice because both of its lines
    // must be converted.
    for (const auto& [op, term, group] : {std::tuple{"OPW", 48, "G3"}, std::tuple{"OPW", 48, "G3"}, std::tuple{"OPQ", 24, "G2"},
                                          std::tuple{"OPM", 12, "G4"}, std::tuple{"OPX", 45, "G5"}, std::tuple{"OPN", 20, "G6"}}) {
        StatementLine l = line("P", op, "CRÉDITO");
        l.n_cuotas = term;
        l.grupo = s(group);
        lines.push_back(l);
    }
    StatementLine saving = line("D", "001", "AHORRO A LA VISTA");
    saving.deducc = s("0004");
    saving.grupo = s("G1");
    lines.push_back(saving);
    const MemberStatement m = memberOf(lines);
    const QStringList routine{s(schema::kMonthlyTermFunction)};
    // terms leaves out the saving's line and has six entries; withheld includes it, in first
    // place, and has seven.
    struct Case {
        const char* client;
        QDate closing;   // a history run's
        QStringList terms;      // the P lines' n_cuotas in the order of grupo (OPQ, OPW twice, OPM, OPX, OPN)
        QStringList withheld;   // montoisr in that order; none: the column is not added
    };
    // Worked terms: 48 weekly instalments are divided by 4 and give 12, 24 fortnightly ones by 2
    // give 12, 45 of ten days by 3 give 15, and monthly ones stay. A history run looks at the
    // snapshot of its closing: March has none, so the terms stay as they were, while February has
    // OPW at 15 days and 48 becomes 24. The withholding is 9.00 from the February movement or 7.00
    // from March's; the 99 has another origin and must not show up.
    const Case cases[] = {
        {"0186", {}, {s("12"), s("12"), s("12"), s("12"), s("15"), s("20")}, {}},
        {"018600", {}, {s("12"), s("12"), s("12"), s("12"), s("15"), s("20")}, {s("9.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00")}},
        {"018600", QDate(2026, 3, 31), {s("24"), s("48"), s("48"), s("12"), s("45"), s("20")}, {s("7.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00")}},
        // The snapshot of February's closing: OPW was fortnightly then; the others have no row there.
        {"018600", QDate(2026, 2, 28), {s("24"), s("24"), s("24"), s("12"), s("45"), s("20")}, {s("9.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00")}},
    };
    for (const Case& c : cases) {
        RunOptions o = run(c.client, 45, routine);
        // The closing date switches history on, so a case without one reads the present loans.
        o.sections.history = c.closing.isValid();
        o.sections.closing = c.closing;
        StatementReport r = reportOf(m);
        ASSERT_TRUE(StatementReportData(conn(), o, {}).prepare(Prep::MonthlyTerms0186, r));
        const Cursor& l = r.deduc_0158;
        EXPECT_EQ(column(l, "grupo"), (QStringList{s("G1"), s("G2"), s("G3"), s("G3"), s("G4"), s("G5"), s("G6")}));
        QStringList terms = column(l, "n_cuotas");
        // Sorting by grupo puts the saving of G1 first, which is why the entry to drop is the
        // first one.
        terms.removeFirst();   // the product line's
        EXPECT_EQ(terms, c.terms) << c.client << " " << c.closing.toString().toStdString();
        EXPECT_EQ(l.hasColumn(s("montoisr")), !c.withheld.isEmpty()) << c.client;
        if (!c.withheld.isEmpty()) EXPECT_EQ(column(l, "montoisr", 2), c.withheld) << c.client << " " << c.closing.toString().toStdString();
    }

    // A failing call keeps the terms and says nothing.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crprestamo RENAME TO crprestamo_x")));
    StatementReport r = reportOf(m);
    ASSERT_TRUE(StatementReportData(conn(), run("0186", 45, routine), {}).prepare(Prep::MonthlyTerms0186, r));
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crprestamo_x RENAME TO crprestamo")));
    EXPECT_EQ(column(r.deduc_0158, "n_cuotas"), (QStringList{s("0"), s("24"), s("48"), s("48"), s("12"), s("45"), s("20")}));
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(ClientReportDataTest, Client0186sInterestOfTheMonthAndItsGroupedLayout) {
    const MemberStatement m = groupedMember();

    StatementReportData data(conn(), run("018600", 45, {s(schema::kMonthlyTermFunction)}), {});
    StatementReport r = reportOf(m);
    ASSERT_TRUE(data.prepare(Prep::Grouped0186, r));
    const Cursor& l = r.deduc_0158;
    // In the order of group and start date: the three products (G1), then the credit (G2).
    EXPECT_EQ(column(l, "descripci"), (QStringList{s("AHORRO 0004"), s("AHORRO 0004"), s("AHORRO 0005"), s("CRÉDITO PERSONAL")}));
    // Of product 0004's movements the 50 has another type, the 99 is from February and the 8 comes
    // after the first match, which leaves 7.00.
    EXPECT_EQ(column(l, "ninteract", 2), (QStringList{s("7.00"), s("7.00"), s("0.00"), s("0.00")}))
        << "every line of the AOAP product; AOPE's stays";

    // The grouped layout prints the interest of the month, the monthly term and 018600's withholding.
    ASSERT_TRUE(data.prepare(Prep::MonthlyTerms0186, r));
    const QString text = printed(s("dereestctE"), r);
    for (const char* expected : {"Interés", "ISR", "AHORRO 0004 100.00 60.00 0 7.00 4.00 10.00",
                                 "CRÉDITO PERSONAL 100.00 60.00 12 0.00 0.00 40.00", "SOLIS ANA"})
        EXPECT_TRUE(text.contains(s(expected))) << expected << ": " << text.toStdString();

    // Unlike the calls to the server routines, a failing query here ends the preparation with
    // false and tells the user.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE dehistosoc RENAME TO dehistosoc_x")));
    r = reportOf(m);
    EXPECT_FALSE(data.prepare(Prep::Grouped0186, r));
    ASSERT_TRUE(conn().exec(s("ALTER TABLE dehistosoc_x RENAME TO dehistosoc")));
    // Only the opening is compared, since the engine's own text follows it and differs between
    // engines.
    EXPECT_TRUE(dialogs.last().text.startsWith(s("Problemas al consultar la base de datos\n"))) << dialogs.last().text.toStdString();
}

// Through the dispatch, with its plan, preparations and paper route, at 0186 and 018600.
TEST_P(ClientReportDataTest, Client0186sGroupedStatementPrintedThroughTheDispatch) {
    const MemberStatement m = groupedMember();
    for (const char* client : {"0186", "018600"}) {
        const RunOptions o = run(client, 45, {s(schema::kMonthlyTermFunction)});
        DispatchInputs in;
        // The dispatch chooses the preparations from this installation and the report data works
        // from the one in o; both have to be the same for the monthly terms to be chosen and
        // carried out.
        in.installation = o.installation;
        in.format = 45;
        StatementReportData data(conn(), o, {});
        PdfRecorder reports;
        reports.recordPrints = true;
        RunRoutes routes;
        StatementDispatch dispatch(in, data, routes);
        const MemberDispatch out = dispatch.emitMember(m);
        EXPECT_FALSE(out.failed()) << client << ": " << out.failures.join(u';').toStdString() << " " << reports.error.toStdString();
        EXPECT_EQ(out.routes, QStringList{s("paper dereestctE")}) << client;
        // The withholding column is added for 018600 alone; at 0186 the same layout prints 0.00 in
        // its place.
        const QString withheld = QLatin1String(client) == QLatin1String("018600") ? s("4.00") : s("0.00");
        EXPECT_TRUE(reports.lastText().contains(s("AHORRO 0004 100.00 60.00 0 7.00 ") + withheld))
            << client << ": " << reports.lastText().toStdString();
        EXPECT_TRUE(reports.lastText().contains(s("CRÉDITO PERSONAL 100.00 60.00 12 0.00 0.00 40.00"))) << client;
    }
}

TEST_P(ClientReportDataTest, Client0067sArrearsStatus) {
    struct Case {
        const char* balance;
        const char* amortisation;
        const char* interest;
        const char* insurance;
        const char* status;
    };
    // The status needs a balance above zero and at least one of the three amounts in arrears. Each
    // amount is tried alone, then all three with a balance of 0, then none with a balance of 500.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, ""},   // no loan
        {"500", "10", "0", "0", "MOROSO EN OPERACIONES"},
        {"500", "0", "5", "0", "MOROSO EN OPERACIONES"},
        {"500", "0", "0", "3", "MOROSO EN OPERACIONES"},
        {"0", "10", "5", "3", ""},                   // paid off
        {"500", "0", "0", "0", ""},
    };
    const MemberStatement m = memberOf({line("P", "OP1", "PERSONAL")});
    StatementReportData data(conn(), run("0067", 12, {s(schema::kMemberStatusFunction)}), {});
    for (const Case& c : cases) {
        // One report data object serves all the cases, so the loans are cleared here to keep a
        // case from seeing the row of the one before.
        ASSERT_TRUE(conn().exec(s("DELETE FROM crprestamo")));
        if (c.balance)
            loan("OP1", {{s("nsaldocred"), d(c.balance)}, {s("namortimor"), d(c.amortisation)}, {s("ninteremor"), d(c.interest)},
                         {s("npolizamor"), d(c.insurance)}});
        StatementReport r = reportOf(m);
        ASSERT_TRUE(data.prepare(Prep::ArrearsStatus0067, r));
        EXPECT_EQ(r.variables.value(s("vlcc_estadomor")).toString(), s(c.status)) << (c.balance ? c.balance : "none");
        // The layout is printed just for the cases with a status, where there is a text to find.
        if (*c.status) EXPECT_TRUE(printed(s("dereestct12"), r).contains(s("MOROSO EN OPERACIONES")));
    }
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crprestamo RENAME TO crprestamo_x")));
    StatementReport r = reportOf(m);
    ASSERT_TRUE(data.prepare(Prep::ArrearsStatus0067, r)) << "a failed call ends nothing";
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crprestamo_x RENAME TO crprestamo")));
    EXPECT_EQ(r.variables.value(s("vlcc_estadomor")).toString(), QString());
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(ClientReportDataTest, TheRoutinesRefuseMissingOrWrongArguments) {
    struct Case {
        const char* routine;
        Params args;
    };
    // In order: the fourth argument left out, a term that is not a number, a day that does not
    // exist, no arguments at all, the date left out, a flag that is not accepted, and a date
    // written year first where day/month/year is expected.
    const Case cases[] = {
        {schema::kMonthlyTermFunction, {s("A1"), 12, s("OP1")}},
        {schema::kMonthlyTermFunction, {s("A1"), s("doce"), s("OP1"), QString()}},
        {schema::kMonthlyTermFunction, {s("A1"), 12, s("OP1"), s("31/02/2026")}},
        {schema::kMemberStatusFunction, {}},
        {schema::kForeignCreditGroupsProcedure, {s("S")}},
        {schema::kForeignCreditGroupsProcedure, {s("X"), s("15/03/2026")}},
        {schema::kForeignCreditGroupsProcedure, {s("N"), s("2026-03-15")}},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(ServerCatalog::instance().call(conn(), s(c.routine), c.args, nullptr, &why)) << c.routine;
        // A refusal has to give its reason as well as fail, since the caller has nothing else to
        // log.
        EXPECT_FALSE(why.isEmpty()) << c.routine;
    }
}

// The TEST_P bodies above are only patterns; without this instantiation none of them would run.
VELNOR_DB_TEST_SUITE(ClientReportDataTest);

}  // namespace
