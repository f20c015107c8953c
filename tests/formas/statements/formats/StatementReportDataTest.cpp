// Each member's report data on both engines: the common values by client and format (the
// information cut to 400 characters, logo and contacts of the company or of the member),
// client 0354's instalments, format 44's applied instalments once per operation, format
// 10's latest amortisation, 0374's invoices, the salary figure, the observation and
// capacity, client 0240's movement values; the statements per member the same for one
// credit and for ten; every failing read's message, ending only its member.
#include "../StatementsTestSupport.h"
#include "MemberReport.h"

#include "formas/statements/formats/MovementValues.h"
#include "formas/statements/formats/StatementReportData.h"

#include <QTemporaryDir>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Amounts are built from text so that the expected values are exact decimals and not rounded from
// a double.
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Midnight of the day, for the date columns that carry a time.
QDateTime at(int y, int m, int dd) { return QDateTime(QDate(y, m, dd), QTime(0, 0)); }

// Gives every test one member, A1, of employer E1 and plan type Q1, with two credit lines that
// differ in their interest mode. Credits are not inserted here: a test calls loan for those it
// needs, and member builds the statement lines in memory apart from the database.
class StatementReportDataTest : public StatementsTest {
protected:
    QTemporaryDir files;
    QString photo;

    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // The file is left empty: the photo's path is used when a file exists there, whatever it
        // holds.
        photo = files.filePath(s("foto.jpg"));
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // The company's logo points to a file that does not exist, so the cases that take the
        // company's data expect a blank logo beside its filled contacts.
        ASSERT_TRUE(conn().exec(s("UPDATE gecompania SET crutalogo = ?, ctelefono1 = '2222-0000', cemail = 'info@coop.cr',"
                                  " cnumerofax = '2222-0001'"),
                                {s("/no/such/logo.png")}));
        // The cut-off of 15 March is the one the 0240 preparation finds for this employer, and the
        // movements test dates its rows to match it.
        insert(s("asinttrab"), {{s("cinstasoc"), s("E1")}, {s("cnombinsti"), s("Ministerio")}, {s("dfeccorte1"), at(2026, 3, 15)}});
        // The information has two leading blanks and 450 letters. The expected result is 400
        // letters, so the blanks go before the cut; cutting first would leave 398.
        insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("cinstuasoc"), s("E1")},
                                 {s("ctipoplani"), s("Q1")}, {s("crutafotoa"), photo}, {s("ctelecelul"), s("8888-1111")},
                                 {s("cemailasoc"), s("ana@correo.cr")}, {s("ctelefofax"), s("2555-0000")},
                                 {s("cinfoadici"), s("  ") + QString(450, QLatin1Char('x'))}});
        // The mode "CD" is what makes client 0354 replace an instalment; line L2 has another mode
        // and serves as the counterexample.
        insert(s("crcodlinea"), {{s("ccodigolin"), s("0000000003")}, {s("cdetalleli"), s("Personal")}, {s("cmodcalcin"), s("CD")}});
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L2")}, {s("cdetalleli"), s("Vivienda")}, {s("cmodcalcin"), s("NO")}});
    }
    // One credit with an instalment of 50, two transactions and two applied instalments in March.
    // The amortisations, 40 in February and 45 in March, differ from each other and from 50, so a
    // result shows which row it was read from.
    void loan(const QString& op, const char* line = "0000000003", const char* balance = "500") {
        insert(s("crprestamo"), {{s("cnumoperac"), op}, {s("cidasociad"), s("A1")}, {s("ccodigolin"), s(line)},
                                 {s("nmontoapro"), d("1000")}, {s("nsaldocred"), d(balance)}, {s("ncuotapres"), d("50")},
                                 {s("cnumfactur"), s("F-") + op}});
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), op}, {s("ccodigolin"), s(line)},
                                 {s("dfetransac"), at(2026, 2, 10)}, {s("nnumconsec"), 1}, {s("namorprinc"), d("40")}});
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), op}, {s("ccodigolin"), s(line)},
                                 {s("dfetransac"), at(2026, 3, 5)}, {s("nnumconsec"), 2}, {s("namorprinc"), d("45")}});
        // Both cut-offs fall in the month of the working date, so format 44 finds two instalments
        // per credit.
        for (int day : {5, 20})
            insert(s("plenvitran"), {{s("cnumoperac"), op}, {s("cidasociad"), s("A1")}, {s("cstatuspla"), s("A")},
                                     {s("dfechacort"), at(2026, 3, day)}, {s("ncuotareal"), d("25")}});
    }
    // The working date, 31 March 2026, is later than every transaction that loan inserts, so the
    // latest one is the March row.
    RunOptions run(const char* client = "", int format = 1) const {
        RunOptions o;
        o.installation = Installation::fixed(s(client));
        o.format = format;
        o.workingDate = QDate(2026, 3, 31);
        return o;
    }
    // Adds one credit line per operation given, repeats included, and none for an empty list. The
    // operations are not checked against the database, so a test that needs their data has to call
    // loan as well.
    MemberStatement member(const QStringList& operations) const {
        MemberStatement m;
        m.vpbc_codigo = s("A1");
        for (const QString& op : operations) {
            StatementLine l;
            l.aso = s("A1P");
            l.tipo_a = l.tipo_b = s("P");
            l.operacion = op;
            // Equal to the loan's instalment and different from both amortisations, so a line that
            // was left alone can be told from one that was replaced.
            l.cuota = d("50");
            l.descripci = s("Personal");
            l.dfecha = at(2026, 3, 1);
            m.lines.push_back(l);
        }
        return m;
    }
};

TEST_P(StatementReportDataTest, CommonValuesByClientAndFormat) {
    struct Case {
        const char* client;
        int format;
        QString info, logo, phone, email, fax;
    };
    // Client 0100 appears twice to show that the client alone is not enough: with format 38 the
    // logo and contacts are the member's, with format 1 the company's. Client 0094 is the one that
    // gets the member's information.
    const Case cases[] = {
        {"", 1, s(" "), QString(), s("2222-0000"), s("info@coop.cr"), s("2222-0001")},
        {"0094", 1, QString(400, QLatin1Char('x')), QString(), s("2222-0000"), s("info@coop.cr"), s("2222-0001")},
        {"0100", 38, s(" "), photo, s("8888-1111"), s("ana@correo.cr"), s("2555-0000")},
        {"0100", 1, s(" "), QString(), s("2222-0000"), s("info@coop.cr"), s("2222-0001")},
    };
    const MemberStatement m = member({});
    for (const Case& c : cases) {
        RunOptions o = run(c.client, c.format);
        StatementReportData data(conn(), o, {});
        StatementReport r = reportOf(m);
        ASSERT_TRUE(data.common(r)) << c.client;
        const ReportVariables& v = r.variables;
        // A text variable keeps no trailing blanks: one blank reads as empty.
        EXPECT_EQ(v.value(s("vlcc_info")).toString(), c.info.trimmed()) << c.client;
        EXPECT_EQ(v.value(s("vlcc_logo")).toString(), c.logo) << c.client << ": a path without a file is blank";
        EXPECT_EQ(v.value(s("vlcc_telefon")).toString(), c.phone) << c.client;
        EXPECT_EQ(v.value(s("vlcc_cemail")).toString(), c.email) << c.client;
        EXPECT_EQ(v.value(s("vlcc_ctelfax")).toString(), c.fax) << c.client;
        EXPECT_EQ(v.value(s("vlcc_estado")).toInt(), 1);
        EXPECT_EQ(v.value(s("vlcc_afiliacion")).toString(), s("S"));
    }
    // Blanks alone must not count as information, so client 0094 gets here the same result as a
    // client that shows none.
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET cinfoadici = '   '")));
    StatementReportData data(conn(), run("0094"), {});
    StatementReport r = reportOf(m);
    ASSERT_TRUE(data.common(r));
    EXPECT_EQ(r.variables.value(s("vlcc_info")).toString(), QString()) << "an empty information is one blank";
}

TEST_P(StatementReportDataTest, CreditPreparationsReadOncePerMember) {
    loan(s("OP1"));
    loan(s("OP2"), "L2");
    // OP1 stands on two lines (two transactions of the period).
    const MemberStatement m = member({s("OP1"), s("OP1"), s("OP2")});

    // 0354: the "CD" line's credit takes its latest amortisation up to the statement date.
    StatementReportData c0354(conn(), run("0354"), {});
    StatementReport r = reportOf(m);
    ASSERT_TRUE(c0354.common(r));
    // Both transactions are up to 31 March; the one of 5 March wins with 45 over that of 10
    // February with 40.
    EXPECT_EQ(r.deduc_0158.value(0, s("cuota")).toDecimal(), d("45"));
    // Row 2 is OP2, on line L2 with mode "NO", so the 50 from the statement line stays.
    EXPECT_EQ(r.deduc_0158.value(2, s("cuota")).toDecimal(), d("50")) << "another interest mode keeps its instalment";

    // Format 44: two applied instalments in the month, added once for OP1 and once for OP2.
    StatementReportData f44(conn(), run("", 44), {});
    // The preparations change the report's own table, so each step starts from a new report;
    // otherwise the rows added here would reach the next check.
    r = reportOf(m);
    ASSERT_TRUE(f44.prepare(Prep::AppliedInstalments, r));
    // Added rows are recognised by controla "1". Each is written as operation, instalment number
    // and day, and the number starts again at 1 for OP2.
    QStringList added;
    for (int i = 0; i < r.deduc_0158.rowCount(); ++i)
        if (r.deduc_0158.value(i, s("controla")).toString() == QLatin1String("1"))
            added << r.deduc_0158.value(i, s("operacion")).toString() + s("/") + r.deduc_0158.value(i, s("pla")).toString() + s("/") +
                         r.deduc_0158.value(i, s("fecha_pla")).toDate().toString(s("dd"));
    EXPECT_EQ(added, (QStringList{s("OP1/1/05"), s("OP1/2/20"), s("OP2/1/05"), s("OP2/2/20")}));
    // The 3 original lines and 2 instalments for each of 2 operations. Adding them per line
    // instead of per operation would repeat OP1's and give 9.
    EXPECT_EQ(r.deduc_0158.rowCount(), 7);
    StatementReportData f44at0264(conn(), run("0264", 44), {});
    r = reportOf(m);
    ASSERT_TRUE(f44at0264.prepare(Prep::AppliedInstalments, r));
    EXPECT_EQ(r.deduc_0158.rowCount(), 3) << "client 0264 adds none";

    // Format 10: the latest amortisation on every line of the operation; 0374's invoices.
    r = reportOf(m);
    ASSERT_TRUE(StatementReportData(conn(), run("", 10), {}).prepare(Prep::LatestAmortisation, r));
    // OP2 gets its amortisation too, although its line's mode is "NO": the mode matters to client
    // 0354's instalment, not here.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.deduc_0158.value(i, s("amortiza")).toDecimal(), d("45"));
    r = reportOf(m);
    ASSERT_TRUE(StatementReportData(conn(), run("0374", 34), {}).prepare(Prep::Invoices0374, r));
    // Row 1 is OP1's second line, so the invoice has to reach the repeated lines and not only the
    // first.
    EXPECT_EQ(r.deduc_0158.value(1, s("factu")).toString(), s("F-OP1"));
    EXPECT_EQ(r.deduc_0158.value(2, s("factu")).toString(), s("F-OP2"));
}

// Compares the number of statements sent for one credit and for ten. A read made once per credit
// would make the second count larger.
TEST_P(StatementReportDataTest, StatementsPerMemberDoNotGrowWithItsCredits) {
    std::vector<qint64> counts;
    const auto sent = [&](int credits) {
        // Only the credits are deleted; the transactions and applied instalments of the previous
        // call remain in their tables.
        ASSERT_TRUE(conn().exec(s("DELETE FROM crprestamo")));
        QStringList ops;
        for (int k = 0; k < credits; ++k) {
            // The numbers do not meet between the two calls: one credit gives N100, ten give N1000
            // to N1009. The rows left from the first call therefore belong to no operation of the
            // second.
            ops << QStringLiteral("N%1").arg(credits * 100 + k);
            loan(ops.last());
        }
        const MemberStatement m = member(ops);
        // Taken after the inserts, so that only what the report data sends is counted.
        const qint64 before = conn().statementCount();
        StatementReportData data(conn(), run("0354", 44), {});
        StatementReport r = reportOf(m);
        ASSERT_TRUE(data.common(r));
        for (Prep p : {Prep::AppliedInstalments, Prep::LatestAmortisation, Prep::Invoices0374}) ASSERT_TRUE(data.prepare(p, r));
        counts.push_back(conn().statementCount() - before);
    };
    sent(1);
    sent(10);
    // An ASSERT inside the lambda leaves only the lambda, so the test would go on with fewer
    // counts; this check comes before they are indexed.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], counts[1]);
}

TEST_P(StatementReportDataTest, SalaryObservationAndCapacity) {
    // The 5 is the percentage of salary this deduction takes, and the figure is worked back from
    // it.
    insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                             {s("nmtoporcen"), d("5")}});
    // Two applications with different amounts: the earlier would give 40 x 100 / 5 = 800, so the
    // 1000 expected below proves that the later one was used.
    for (const auto& [applied, paid] : {std::pair{at(2026, 2, 28), "40"}, std::pair{at(2026, 3, 15), "50"}})
        insert(s("plreciplan"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("corigdeduc"), s("PR")},
                                 {s("cstatuspla"), s("A")}, {s("ncuotapaga"), d(paid)}, {s("dfechaapli"), applied}});
    const MemberStatement m = member({});
    StatementReport r = reportOf(m);
    ASSERT_TRUE(StatementReportData(conn(), run("", 26), {}).prepare(Prep::SalaryFigure, r));
    EXPECT_EQ(r.variables.value(s("vlcc_salari")).toDecimal(), d("1000")) << "the latest application: 50 x 100 / 5";

    ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET ccomentari = 'Revise sus datos'")));
    // The two formats take the capacity from different fields of the same line, 29 from amortiza
    // and 30 from intermo, so the fields hold different amounts.
    MemberStatement withCapacity = member({});
    StatementLine k;
    k.tipo_a = s("K");
    k.descripci = s("CAPACIDAD DE PAGO NETA");
    k.amortiza = d("300");
    k.intermo = d("120");
    withCapacity.lines = {k};
    for (const auto& [format, capacity] : {std::pair{29, "300"}, std::pair{30, "120"}}) {
        r = reportOf(withCapacity);
        ASSERT_TRUE(StatementReportData(conn(), run("", format), {}).prepare(Prep::Observation, r));
        EXPECT_EQ(r.variables.value(s("vpbn_capacipago")).toDecimal(), d(capacity)) << format;
    }
    // This member has no lines at all, so the variable has to come out as zero without a K line to
    // read.
    r = reportOf(m);
    ASSERT_TRUE(StatementReportData(conn(), run("", 29), {}).prepare(Prep::Observation, r));
    EXPECT_EQ(r.variables.value(s("vpbn_capacipago")).toDecimal(), Decimal()) << "no capacity line: 0";
}

TEST_P(StatementReportDataTest, SeniorityOf0040AndIndebtednessOf0186ThroughTheirServerRoutines) {
    // Counted back from today and not from the run's working date, because the expected "3 años 2
    // meses" is measured up to the current date; a fixed date would make the test expire.
    const QDate entry = QDate::currentDate().addYears(-3).addMonths(-2);
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET dfechainga = ?, dfechaingc = ?, nsalarioas = 1000, csobreahor = 'S',"
                              " cgaranahor = 'N'"),
                            {QDateTime(entry, QTime(0, 0)), at(2019, 7, 1)}));
    // Two credits with a balance, at 50 each, against a salary of 1000 give 100 x 100 / 1000 = 10.
    // Counting the paid-off third would give 15.
    loan(s("OP1"));
    loan(s("OP2"));
    loan(s("OP3"), "0000000003", "0");   // paid off: its instalment does not count
    const MemberStatement m = member({});
    struct Case {
        const char* client;
        Prep prep;
        const char* variable;
        QString value;
    };
    // Clients 0041 and 0187 run the same preparations as 0040 and 0186 and expect an empty text
    // and a zero: the preparation succeeds for another client but brings no figures.
    const Case cases[] = {
        {"0040", Prep::Seniority0040, "vlcn_ingreso", s("3 años 2 meses")},
        {"0040", Prep::Seniority0040, "vlcn_fechaingr", s("01/07/2019")},
        {"0041", Prep::Seniority0040, "vlcn_ingreso", QString()},
        {"0186", Prep::Indebtedness0186, "vlcc_endeudamie", s("10")},
        {"0186", Prep::Indebtedness0186, "vlcc_csobreahor", s("S")},
        {"0186", Prep::Indebtedness0186, "vlcn_nsalarioas", s("1000")},
        {"0187", Prep::Indebtedness0186, "vlcc_endeudamie", s("0")},
    };
    for (const Case& c : cases) {
        StatementReport r = reportOf(m);
        ASSERT_TRUE(StatementReportData(conn(), run(c.client, c.prep == Prep::Seniority0040 ? 3 : 31), {}).prepare(c.prep, r));
        const Value v = r.variables.value(s(c.variable));
        // The variables hold text or numbers according to the case; numbers are compared without
        // decimals, so 1000 matches whatever its scale.
        EXPECT_EQ(v.isNumeric() ? v.toDecimal().toString(0) : v.toString(), c.value) << c.client << " " << c.variable;
    }
}

TEST_P(StatementReportDataTest, MovementValuesAtTheCutOff) {
    const QDate cut(2026, 3, 15);
    // The cut-off is stored with the hour 08:00 while the query is given a plain date, so the rows
    // are found only if the comparison is by day.
    const auto movement = [&](const char* product, const char* amount, const QString& member = QStringLiteral("A1")) {
        insert(s("dehistosoc"), {{s("cidasociad"), member}, {s("ccoddeducc"), s(product)}, {s("cnumdeducc"), s("001")},
                                 {s("nmontomovi"), d(amount)}, {s("dfechacort"), QDateTime(cut, QTime(8, 0))},
                                 {s("dfechamovi"), at(2026, 3, 15)}});
    };
    movement("0001", "100");
    movement("0004", "30");
    movement("0004", "20");   // a second movement of one product: summed
    movement("0022", "999");  // above 21: never shown
    // A credit movement of 70 in principal and 5 in interest, which come out added together as 75
    // in v25.
    insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP9")}, {s("ccodigolin"), s("0000000003")},
                             {s("dfechacort"), at(2026, 3, 15)}, {s("namorprinc"), d("70")}, {s("ninterescor"), d("5")}});
    const auto values = met_valores(conn(), s("A1"), s("E1"), cut, s("Q1"));
    ASSERT_TRUE(values);
    const Cursor& v = values->cur_valores;
    ASSERT_EQ(v.columnCount(), 46);
    EXPECT_EQ(v.value(0, s("v1")).toDecimal(), d("100"));
    // 30 + 20 for product 0004; its number gives the column, v4.
    EXPECT_EQ(v.value(0, s("v4")).toDecimal(), d("50"));
    // The 999 of product 0022 must not appear even though the column v22 exists.
    EXPECT_EQ(v.value(0, s("v22")).toDecimal(), Decimal());
    EXPECT_EQ(v.value(0, s("v25")).toDecimal(), d("75"));
    // 50 from product 0004 and 75 from the credit. Product 0001 has its 100 in v1 but is not
    // added.
    EXPECT_EQ(values->vpbn_mtodedgen, d("125")) << "product 0001 stays out of the total";
    // E9 is not A1's employer: the call still answers, with a total of zero, so a mismatch is not
    // treated as a failed read.
    const auto otherEmployer = met_valores(conn(), s("A1"), s("E9"), cut, s("Q1"));
    ASSERT_TRUE(otherEmployer);
    EXPECT_EQ(otherEmployer->vpbn_mtodedgen, Decimal()) << "the member is held to its employer";

    // Through the preparation: the employer's next cut-off in the current period.
    const MemberStatement m = member({});
    StatementReport r = reportOf(m);
    // No date is passed here. The preparation has to arrive at the cut-off of 15 March from the
    // employer's row, and the same totals as above show that it did.
    ASSERT_TRUE(StatementReportData(conn(), run("0240", 45), {}).prepare(Prep::MovementValues0240, r));
    EXPECT_EQ(r.variables.value(s("vpbn_mtodedgen")).toDecimal(), d("125"));
    EXPECT_EQ(r.cursors[s("cur_valores")].value(0, s("v25")).toDecimal(), d("75"));

    // Renaming one column makes the credit read fail while the movements read before it still
    // works. It comes last because the calls above need the column.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crregitran RENAME COLUMN ninterescor TO ninterviejo")));
    EXPECT_FALSE(met_valores(conn(), s("A1"), s("E1"), cut, s("Q1")));
    EXPECT_EQ(dialogs.last().text, s("Inconsistencia accediendo a los operaciones de crédito"));
}

// Each read that fails shows its message once, with its cause, and stops the run: the
// preparations after it answer false without a word.
TEST_P(StatementReportDataTest, EachFailingReadShowsItsMessageOnceAndStopsTheRun) {
    loan(s("OP1"));
    const MemberStatement m = member({s("OP1")});
    struct Case {
        const char* client;
        int format;
        bool common;
        Prep prep;
        const char* table;
        const char* message;
    };
    // Where common is true the read belongs to the common values and the prep given, Notes, is not
    // used. Client and format select the branch that reads the table, which is why asmaestras
    // appears for both 0094 and 0100 with format 38.
    const Case cases[] = {
        {"0094", 1, true, Prep::Notes, "asmaestras", "No se pudo obtener la ruta de la foto"},
        {"", 1, true, Prep::Notes, "gecompania", "No se pudo obtener la ruta de el logo"},
        {"0100", 38, true, Prep::Notes, "asmaestras", "No se pudo obtener la ruta de la foto"},
        {"", 29, false, Prep::Observation, "asparamete", "Inconsistencia accediendo a la tabla de parámetros"},
        {"", 44, false, Prep::AppliedInstalments, "plenvitran", "Problemas al consultar la base de datos"},
        {"0240", 45, false, Prep::MovementValues0240, "asmaestras", "Inconsistencia recuperando los datos"},
        {"", 26, false, Prep::SalaryFigure, "plreciplan", "Inconsistencia al consultar la base de datos"},
        {"0374", 34, false, Prep::Invoices0374, "crprestamo", "Inconsistencia al seleccionar el Interes"},
        {"0126", 34, false, Prep::InterestAdjustment0126, "dehistosoc", "Inconsistencia al seleccionar el Interes"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count at the end is this case's alone.
        dialogs.clear();
        // With the table renamed, the read fails in the database itself, so the message carries a
        // real cause.
        ASSERT_TRUE(conn().exec(s("ALTER TABLE ") + s(c.table) + s(" RENAME TO ") + s(c.table) + s("_x")));
        StatementReportData data(conn(), run(c.client, c.format), {});
        StatementReport r = reportOf(m);
        EXPECT_FALSE(c.common ? data.common(r) : data.prepare(c.prep, r)) << c.message;
        // Our line, then the read's own cause.
        EXPECT_TRUE(dialogs.last().text.startsWith(s(c.message) + u'\n' + s("La base de datos no aceptó la operación.\n\n")))
            << dialogs.last().text.toStdString();
        // The text shown is also kept in the report data, for a caller that needs the reason after
        // the dialog.
        EXPECT_EQ(data.readFailure(), dialogs.last().text);
        // The table gets its name back before the second call. A read would now succeed, so the
        // second false can only come from the failure that the object remembers.
        ASSERT_TRUE(conn().exec(s("ALTER TABLE ") + s(c.table) + s("_x RENAME TO ") + s(c.table)));
        // The run stops at it: the next member is not prepared, and nothing more is shown.
        r = reportOf(m);
        EXPECT_FALSE(c.common ? data.common(r) : data.prepare(c.prep, r)) << c.table << ": the run stopped";
        EXPECT_EQ(dialogs.count(), 1) << c.table;
    }
}

TEST_P(StatementReportDataTest, Client0186sGroupedStatement) {
    // Q1 is the member's plan type from SetUp; its number of days decides how the credit
    // instalments are multiplied, and the loop below changes it.
    insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Semanal")}, {s("nnumerdias"), 7}});
    insert(s("degrupded1"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), 1}, {s("cprefijo"), s("AH")}});
    insert(s("degrupded1"), {{s("ccodigrupo"), s("G2")}, {s("cdescripci"), s("Créditos")}, {s("cprioridad"), 2}, {s("cprefijo"), s("CR")}});
    // Code 0009 is in no group, which is what makes its line drop out further down.
    for (const auto& [group, code] : {std::pair{"G1", "0004"}, std::pair{"G2", "L1"}, std::pair{"G2", "0000000027"}})
        insert(s("dederemov1"), {{s("ccodigrupo"), s(group)}, {s("ccoddeducc"), s(code)}});
    MemberStatement m = member({});
    // A product's code goes to deducc and any other kind's to operac, and the check below reads it
    // back from the same place.
    const auto line = [&](const char* kind, const char* code, const char* start) {
        StatementLine l;
        l.tipo_a = l.tipo_b = s(kind);
        (QLatin1String(kind) == QLatin1String("D") ? l.deducc : l.operac) = s(code);
        l.cuota = d("50");
        l.fecha_form = s(start);
        m.lines.push_back(l);
    };
    // The credit is added before the product, but the expected order starts with the product,
    // whose group G1 has priority 1: the preparation sorts and does not keep the order of entry.
    line("P", "L1", "2");
    line("D", "0004", "1");
    line("D", "0009", "3");          // not listed: dropped with its lines
    line("P", "0000000027", "4");    // its instalment stays
    line("T", "0004", "5");          // another kind: not retained
    struct Case {
        int days;
        bool printingHouse;
        QStringList lines;   // code/group/prefix/instalment
    };
    // With 7 days the credit L1 goes from 50 to 200, four times; with 15 to 100, twice; with 30 or
    // 10 it stays at 50. Product 0004 and credit 0000000027 keep 50 throughout. The prefix is
    // filled only in the case with the printing house chosen; in the others it is empty, hence the
    // double slash.
    const Case cases[] = {
        {7, false, {s("0004/G1//50"), s("L1/G2//200"), s("0000000027/G2//50")}},
        {15, true, {s("0004/G1/AH/50"), s("L1/G2/CR/100"), s("0000000027/G2/CR/50")}},
        {30, false, {s("0004/G1//50"), s("L1/G2//50"), s("0000000027/G2//50")}},
        {10, false, {s("0004/G1//50"), s("L1/G2//50"), s("0000000027/G2//50")}},
    };
    for (const Case& c : cases) {
        // The object is built again after each change of days, so no case can reuse what the
        // previous one read.
        ASSERT_TRUE(conn().exec(s("UPDATE astipoplan SET nnumerdias = ?"), {c.days}));
        ReportChoices choices;
        choices.printingHouse = c.printingHouse;
        StatementReportData data(conn(), run("0186", 45), choices);
        StatementReport r = reportOf(m);
        ASSERT_TRUE(data.prepare(Prep::Grouped0186, r));
        QStringList got;
        for (int i = 0; i < r.deduc_0158.rowCount(); ++i) {
            const Cursor& l = r.deduc_0158;
            // The kind says which column holds the code, as when the lines were built.
            const QString code = l.value(i, s(l.value(i, s("tipo_a")).toString() == QLatin1String("D") ? "deducc" : "operac")).toString();
            got << code + s("/") + l.value(i, s("grupo")).toString() + s("/") + l.value(i, s("grupopre")).toString() + s("/") +
                       l.value(i, s("cuota")).toDecimal().toString(0);
        }
        EXPECT_EQ(got, c.lines) << c.days;
        EXPECT_EQ(r.variables.value(s("vlcc_fecharep")).toString(), s("31/03/2026"));
    }
}

TEST_P(StatementReportDataTest, ClientE018sInstalmentDetail) {
    loan(s("OP1"));
    // The default interest stands on the credit itself, not on its instalments, so the 12 is
    // expected on the credit's line.
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET namortimor = 12")));
    // Only the later transaction gets a receipt and a payment date. The receipt has blanks around
    // it, to be trimmed to "R-9", and the payment is on the 6th while the transaction is on the
    // 5th, so the two dates cannot be confused.
    ASSERT_TRUE(conn().exec(s("UPDATE crregitran SET cnumrecibo = ' R-9 ', dfepagreal = ? WHERE nnumconsec = 2"), {at(2026, 3, 6)}));
    // Removes the applied instalments that loan inserted, so that the five below are the whole
    // table.
    ASSERT_TRUE(conn().exec(s("DELETE FROM plenvitran")));
    // Each interest is different and so identifies its instalment. Those with 3, 4 and 5 are to be
    // listed; the one with 6 is left out by its status A and the one with 7 by its date, 15 April,
    // after the working date.
    const std::tuple<const char*, QDateTime, const char*> items[] = {
        {"P", at(2026, 3, 5), "3"}, {"T", at(2026, 3, 20), "4"}, {"P", at(2026, 3, 31), "5"},
        {"A", at(2026, 3, 10), "6"}, {"P", at(2026, 4, 15), "7"}};
    for (const auto& [status, cut, interest] : items)
        insert(s("plenvitran"), {{s("cnumoperac"), s("OP1")}, {s("cidasociad"), s("A1")}, {s("cstatuspla"), s(status)},
                                 {s("dfechacort"), cut}, {s("nmtointere"), d(interest)}, {s("nmtomorato"), d("1")},
                                 {s("ncuotareal"), d("50")}});
    const MemberStatement m = member({s("OP1")});
    StatementReport r = reportOf(m);
    ASSERT_TRUE(StatementReportData(conn(), run("E018", 5), {}).prepare(Prep::InstalmentDetailE018, r));
    const Cursor& l = r.deduc_0158;
    ASSERT_EQ(l.rowCount(), 4) << "the credit and its pending or in-transit instalments up to the date";
    EXPECT_EQ(l.value(0, s("contrint")).toString(), QString()) << "the credit's own line first";
    // Of the listed ones, 4 is in transit and 5 falls on the working date itself, so only the 3 is
    // added.
    EXPECT_EQ(l.value(0, s("intercor")).toDecimal(), d("3")) << "pending before the date only";
    // Each instalment carries 1 of late interest, so this also confirms that just one was counted.
    EXPECT_EQ(l.value(0, s("intermo")).toDecimal(), d("1"));
    EXPECT_EQ(l.value(0, s("namortimor")).toDecimal(), d("12"));
    EXPECT_EQ(l.value(0, s("cnumrecibo")).toString(), s("R-9"));
    EXPECT_EQ(l.value(0, s("fecha_ult_pago")).toString(), s("06/03/2026"));
    QStringList detail;
    for (int i = 1; i < l.rowCount(); ++i)
        detail << l.value(i, s("contrint")).toString() + l.value(i, s("cstatuspla")).toString() +
                      l.value(i, s("dfechacort")).toDate().toString(s("dd")) + s("/") + l.value(i, s("nmtointere")).toDecimal().toString(0);
    // Each entry joins the J of a detail line, the status, the day and the interest. The one of
    // the 31st is listed although it stayed out of the sum above: the list includes the working
    // date, the sum does not.
    EXPECT_EQ(detail, (QStringList{s("JP05/3"), s("JT20/4"), s("JP31/5")}));
}

TEST_P(StatementReportDataTest, Client0040sFrozenLinesFromTheMembersAvailability) {
    // The frozen amount is 300 on line L2, the same line that the availability row below names, so
    // the two can be joined.
    insert(s("crcongedis"), {{s("cidasociad"), s("A1")}, {s("ccodigolin"), s("L2")}, {s("cidbloqueo"), s("B1")},
                             {s("ccomentari"), s("Embargo")}, {s("ccongetota"), s("N")}, {s("nmtocongel"), d("300")}});
    const MemberStatement m = member({s("OP1")});
    StatementReportData data(conn(), run("0040", 1), {});
    QStringList asked;
    bool available = true;
    // Stands in for the availability calculation. It captures the flag by reference, so changing
    // it later changes the answer, and it fills the rows even when it answers false: the result,
    // not the rows, has to decide.
    data.setAvailability([&](const QString& member, std::vector<AvailabilityRow>& rows) {
        asked << member;
        rows = {{s("VIVIENDA"), d("5000"), d("40"), d("900"), d("12"), QString(), s("L2"), s("LIN")}};
        return available;
    });
    StatementReport r = reportOf(m);
    ASSERT_TRUE(data.prepare(Prep::FrozenLines0040, r));
    // Asked once, and with the member's code.
    EXPECT_EQ(asked, QStringList{s("A1")});
    ASSERT_EQ(r.deduc_0158.rowCount(), 2);
    EXPECT_EQ(r.deduc_0158.value(1, s("tipo_a")).toString(), s("C"));
    // The added line takes its principal from the frozen amount, not from the 5000, 900 or other
    // figures of the availability row.
    EXPECT_EQ(r.deduc_0158.value(1, s("principal")).toDecimal(), d("300"));
    available = false;
    r = reportOf(m);
    ASSERT_TRUE(data.prepare(Prep::FrozenLines0040, r)) << "without the rows the statement goes on";
    EXPECT_EQ(r.deduc_0158.rowCount(), 1);
}

// A plain TEST: the pairing works on lines in memory and needs no database.
TEST(StatementSideBySide, ProductsAndCreditsPairedRowByRow) {
    const auto linesOf = [](const QStringList& kinds) {
        std::vector<StatementLine> lines;
        int n = 0;
        for (const QString& k : kinds) {
            StatementLine l;
            l.tipo_a = k;
            // The letter goes down with the position, so sorting by description reverses the order
            // of entry. D, D, P, D, K become DZ, DY, PX, DW, KV, and the products come out as DW,
            // DY, DZ.
            l.descripci = k + QString(QChar(u'Z' - n++));   // descriptions out of order
            l.principal = Decimal(100);
            l.intere = Decimal(5);
            l.saldo = Decimal(40);
            l.amortiza = Decimal(7);
            lines.push_back(l);
        }
        return toCursor(lines);
    };
    struct Case {
        QStringList kinds;
        QStringList rows;   // product description / credit description per row
        const char* available;
        const char* guaranteed;
    };
    // The longer side sets the number of rows and the shorter leaves blanks. The available amount
    // is the K line's amortiza, 7, and the guaranteed one the X line's balance, 40; neither kind
    // takes a row. The last case has only a K line and gives an empty table, so none of its
    // amounts is compared.
    const Case cases[] = {
        {{s("D"), s("D"), s("P"), s("D"), s("K")}, {s("DW/PX"), s("DY/"), s("DZ/")}, "7", "0"},
        {{s("P"), s("P"), s("X")}, {s("/PY"), s("/PZ")}, "0", "40"},
        {{s("D"), s("P"), s("D"), s("P")}, {s("DX/PW"), s("DZ/PY")}, "0", "0"},
        {{s("K")}, {}, "7", "0"},
    };
    for (const Case& c : cases) {
        const Cursor table = sideBySideTable(linesOf(c.kinds), s("A1"));
        QStringList rows;
        for (int r = 0; r < table.rowCount(); ++r) {
            rows << table.value(r, s("cdesdeducc")).toString() + s("/") + table.value(r, s("cdescredit")).toString();
            EXPECT_EQ(table.value(r, s("num")).toInt(), r + 1);
            // Both amounts belong to the member and are repeated on each row, so a layout can read
            // them from whichever row it is on.
            EXPECT_EQ(table.value(r, s("ndisponible")).toDecimal(), d(c.available));
            EXPECT_EQ(table.value(r, s("fianzas")).toDecimal(), d(c.guaranteed));
            // Rows past the last product have only a credit. Where there is a product, its amount
            // is the principal and the interest together, 100 + 5.
            if (!table.value(r, s("cdesdeducc")).toString().isEmpty())
                EXPECT_EQ(table.value(r, s("nmtodeducc")).toDecimal(), d("105"));
        }
        EXPECT_EQ(rows, c.rows) << c.kinds.join(u',').toStdString();
    }
}

// The TEST_P bodies above run only through the instantiation of their suite, so a new one in this
// class needs no further registration.
VELNOR_DB_TEST_SUITE(StatementReportDataTest);

}  // namespace
