// The rows of the report of the payroll sent on both engines: the marks of products and
// credit lines as bound lists (with no limit on their number), the member, employer,
// budget-item and cut-off filters, the loans reported only with a payroll item, the
// comparison against what was applied, each grouping's totals and counts, and the file
// validation's joins.
#include "SentReportFixture.h"
#include "formas/payroll/report/SentReportRun.h"
#include "schema/ServerCatalog.h"

#include <QStringList>

namespace {

namespace sr = schema::payroll::sentreport;
using payroll::sentreport::CodeFilter;
using payroll::sentreport::Request;
using namespace sentfixture;

class SentReportRowsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        QString why;
        ASSERT_TRUE(build(conn(), &why)) << why.toStdString();
    }
    // "member:item" of each row, in order.
    QStringList items(const Request& r) {
        Cursor rows;
        QString why;
        EXPECT_TRUE(sr::reportRows(conn(), r, &rows, &why)) << why.toStdString();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, QStringLiteral("cidasociad")).toString().trimmed() + u':' +
                       rows.value(i, r.compare ? QStringLiteral("ccoddeducc") : QStringLiteral("cdeduccion")).toString().trimmed();
        return out;
    }
    static CodeFilter codes(QStringList list) { return {false, std::move(list)}; }
};

Request day() {
    Request r;
    r.selection.cutOff = kCutOff;
    r.products = CodeFilter::everything();
    r.lines = CodeFilter::everything();
    return r;
}

TEST_P(SentReportRowsTest, FiltersAndMarks) {
    struct Case {
        const char* name;
        std::function<void(Request&)> set;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // Every mark: products of every kind and the loans that have a payroll item
        // (in transit or closed); VIVI000002 has none.
        {"all", [](Request&) {},
         {"A1:VIVI000001", "A1:0001-001", "A1:0002-001", "A2:PERS000001", "A2:0001-001", "B1:0001-001"}},
        {"no line marked: products only", [](Request& r) { r.lines = codes({}); },
         {"A1:0001-001", "A1:0002-001", "A2:0001-001", "B1:0001-001"}},
        {"no product marked: loans only", [](Request& r) { r.products = codes({}); }, {"A1:VIVI000001", "A2:PERS000001"}},
        {"some of each", [](Request& r) { r.products = codes({"0002"}); r.lines = codes({kPersonal}); },
         {"A1:0002-001", "A2:PERS000001"}},
        {"member", [](Request& r) { r.selection.member = QStringLiteral("A2"); }, {"A2:PERS000001", "A2:0001-001"}},
        {"employer", [](Request& r) { r.selection.employer = kBank; }, {"B1:0001-001"}},
        {"budget item", [](Request& r) { r.selection.budgetItem = QStringLiteral("P010"); }, {"A1:VIVI000001"}},
        {"another day", [](Request& r) { r.selection.cutOff = kLater; }, {"A1:0001-001"}},
        {"a day without rows", [](Request& r) { r.selection.cutOff = kCutOff.addDays(1); }, {}},
        {"by name", [](Request& r) { r.byName = true; r.lines = codes({}); },
         {"A2:0001-001", "B1:0001-001", "A1:0001-001", "A1:0002-001"}},
        {"a currency no product has", [](Request& r) { r.currency = QStringLiteral("99"); }, {}},
    };
    for (const Case& c : cases) {
        Request r = day();
        c.set(r);
        EXPECT_EQ(items(r), c.expected) << c.name;
    }
}

TEST_P(SentReportRowsTest, ManyLinesMarkedStillLeaveTheUnmarkedOut) {
    // Ninety lines and seventy products in the catalogues, every one marked but one: the
    // unmarked ones are not reported, whatever the size of the catalogue.
    payrollbuild::Builder b(conn());
    for (int n = 0; n < 90; ++n) ASSERT_TRUE(b.line(QStringLiteral("L%1").arg(n, 9, 10, QLatin1Char('0')), QStringLiteral("Otra")));
    for (int n = 10; n < 80; ++n) ASSERT_TRUE(b.product(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("Otro")));
    Cursor lines, products;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccodigolin, 1 AS naplicamov FROM crcodlinea ORDER BY ccodigolin"), {}, &lines));
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccoddeducc, 1 AS naplicamov FROM decdeducci ORDER BY ccoddeducc"), {}, &products));
    const QString mark = QStringLiteral("naplicamov");
    ASSERT_TRUE(payroll::sentreport::marksFilter(lines, QStringLiteral("ccodigolin"), mark).all);
    lines.locate(QStringLiteral("ccodigolin"), kPersonal);
    lines.replace(mark, 0);
    products.locate(QStringLiteral("ccoddeducc"), QStringLiteral("0002"));
    products.replace(mark, 0);
    Request r = day();
    r.lines = payroll::sentreport::marksFilter(lines, QStringLiteral("ccodigolin"), mark);
    r.products = payroll::sentreport::marksFilter(products, QStringLiteral("ccoddeducc"), mark);
    EXPECT_FALSE(r.lines.all);
    EXPECT_EQ(r.lines.codes.size(), 91);
    EXPECT_EQ(items(r), (QStringList{"A1:VIVI000001", "A1:0001-001", "A2:0001-001", "B1:0001-001"}));
}

TEST_P(SentReportRowsTest, AmountsOfTheDetailedRows) {
    Request r = day();
    r.selection.member = QStringLiteral("A1");
    Cursor rows;
    ASSERT_TRUE(sr::reportRows(conn(), r, &rows, nullptr));
    ASSERT_EQ(rows.rowCount(), 3);
    // Within a member by origin: the loan, then the products. A percentage's value goes
    // to porce, never to monto; a loan carries its item's interest.
    EXPECT_EQ(rows.value(0, QStringLiteral("monto")).toDecimal(), Decimal(300));
    EXPECT_EQ(rows.value(0, QStringLiteral("intereses")).toDecimal(), Decimal(25));
    EXPECT_EQ(rows.value(0, QStringLiteral("coddet")).toString(), QStringLiteral("Vivienda"));
    EXPECT_EQ(rows.value(2, QStringLiteral("monto")).toDecimal(), Decimal(0));
    EXPECT_EQ(rows.value(2, QStringLiteral("porce")).toDecimal(), Decimal(5));
    EXPECT_EQ(rows.value(1, QStringLiteral("intereses")).toDecimal(), Decimal(0));
    EXPECT_EQ(rows.value(0, QStringLiteral("cnombreaso")).toString(), QStringLiteral("PEREZ MORA JUAN"));
    EXPECT_EQ(rows.value(0, QStringLiteral("cnombinsti")).toString(), QStringLiteral("Ministerio"));
}

TEST_P(SentReportRowsTest, ComparisonListsWhatWasNotReceivedInFull) {
    Request r = day();
    r.compare = true;
    r.products = codes({"0001"});
    // A1 was applied in full; A2 in part; B1 not at all.
    EXPECT_EQ(items(r), (QStringList{"A2:0001", "B1:0001"}));
    Cursor rows;
    ASSERT_TRUE(sr::reportRows(conn(), r, &rows, nullptr));
    EXPECT_EQ(rows.value(0, QStringLiteral("ncuotapli")).toDecimal(), Decimal(30));
    EXPECT_EQ(rows.value(1, QStringLiteral("ncuotapli")).toDecimal(), Decimal(0));
    EXPECT_EQ(rows.value(1, QStringLiteral("ncuotenvi")).toDecimal(), Decimal(70));
}

TEST_P(SentReportRowsTest, GroupingsTotalsAndCounts) {
    using namespace payroll::sentreport;
    struct Case {
        int grouping;
        QStringList expected;   // codigo|detalle|total|porcentaje|conteo|conteoarchivo|ninteres
    };
    const std::vector<Case> cases = {
        {kOrigin, {"CR|TOTAL EN CREDITOS|500.00|0.00|2|-999|35.00", "PR|TOTAL EN PRODUCTOS|250.00|0.00|4|-999|0.00"}},
        {kProduct, {"0000000016|Personal|200.00|0.00|1|-999|10.00", "0000000015|Vivienda|300.00|0.00|1|-999|25.00",
                    "0001|Ahorro|250.00|0.00|3|-999|0.00", "0002|Navidad|0.00|0.00|1|-999|0.00"}},
        // Budget items without a file are left out; the file's records come from the summary.
        {kBudgetItem, {"P001|ARCH01|250.00|0.00|3|3|0.00", "P010|ARCH10|300.00|0.00|1|2|25.00"}},
        {kMember, {"A1|PEREZ MORA JUAN|400.00|5.00|3|-999|25.00", "A2|ARIAS SOTO ANA|280.00|0.00|2|-999|10.00",
                   "B1|BRENES VEGA LUIS|70.00|0.00|1|-999|0.00"}},
    };
    for (const Case& c : cases) {
        Request r = day();
        r.grouping = c.grouping - 1;
        const Outcome o = SentReportRun(conn(), QStringLiteral("plfrplaenv")).run(r, c.grouping, false);
        ASSERT_TRUE(o.ok) << o.message.text.toStdString();
        EXPECT_EQ(o.layout, kLayoutGrouped);
        QStringList got;
        for (int i = 0; i < o.rows.rowCount(); ++i) {
            QStringList cells;
            for (const char* col : {"codigo", "detalle", "total", "porcentaje", "conteo", "conteoarchivo", "ninteres"}) {
                const Value v = o.rows.value(i, QString::fromLatin1(col));
                cells << (v.type() == Value::Type::Decimal ? v.toDecimal().toString(2) : v.toString());
            }
            got << cells.join(u'|');
        }
        EXPECT_EQ(got, c.expected) << "grouping " << c.grouping;
        EXPECT_EQ(o.cutOff, QStringLiteral("31/01/2024"));
    }
}

TEST_P(SentReportRowsTest, FileValidationAndItsFailures) {
    using namespace payroll::sentreport;
    Request r = day();
    r.selection.employer = kMinistry;
    r.validate = true;
    Outcome o = SentReportRun(conn(), QStringLiteral("plfrplaenv")).run(r, kNone, false);
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    EXPECT_EQ(o.grouping, kBudgetItem);
    EXPECT_EQ(o.layout, kLayoutGrouped);
    // Only the items marked to be sent count: A2's product item is kept but not sent.
    ASSERT_EQ(o.rows.rowCount(), 2);
    EXPECT_EQ(o.rows.value(0, QStringLiteral("codigo")).toString(), QStringLiteral("P001"));
    EXPECT_EQ(o.rows.value(0, QStringLiteral("conteo")).toInt(), 1);
    EXPECT_EQ(o.rows.value(0, QStringLiteral("total")).toDecimal(), Decimal(100));
    EXPECT_EQ(o.rows.value(0, QStringLiteral("conteoarchivo")).toInt(), 2);
    EXPECT_EQ(o.rows.value(1, QStringLiteral("detalle")).toString(), QStringLiteral("ARCH10"));
    EXPECT_EQ(o.rows.value(1, QStringLiteral("ninteres")).toDecimal(), Decimal(25));
    EXPECT_EQ(o.rows.value(1, QStringLiteral("amortizacion")).toDecimal(), Decimal(275));

    // The main call must answer rows first, whatever the file holds.
    r.selection.member = QStringLiteral("B1");
    o = SentReportRun(conn(), QStringLiteral("plfrplaenv")).run(r, kNone, false);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, QStringLiteral("No se procesaron datos para la consulta"));
    EXPECT_EQ(o.message.icon, Dialogs::Icon::Information);

    // A failed read shows our line before the engine's text.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE plreciplan")));
    r = day();
    r.compare = true;
    o = SentReportRun(conn(), QStringLiteral("plfrplaenv")).run(r, kNone, false);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.text.endsWith(QStringLiteral("\nSe produjo una inconsistencia al seleccionar los datos.")));
}

TEST_P(SentReportRowsTest, TheCatalogueNamesAndTheirTextArguments) {
    // Called by name, the marks come as "X<code>X" texts and the day as its text: they
    // are split into bound values, never put into the statement.
    Cursor rows;
    QString why;
    const Params args{QStringLiteral(" "), QStringLiteral("31/01/2024 00:00:00 "), QStringLiteral("31/01/2024 23:59:59 "),
                      QStringLiteral(" "), QStringLiteral("01"), QString(), QStringLiteral("X0002X"),
                      QStringLiteral("X0000000016X' OR 'X'='X"), QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("0"),
                      QStringLiteral("F"), QString()};
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), sr::kReportRows, args, &rows, &why)) << why.toStdString();
    // The pieces around the quote are codes of no line: they match nothing.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("cdeduccion")).toString().trimmed(), QStringLiteral("0002-001"));
    EXPECT_EQ(rows.value(1, QStringLiteral("cdeduccion")).toString().trimmed(), QStringLiteral("PERS000001"));
    for (const QString& name : {sr::kEmployers, sr::kPayrollTypesAll, sr::kCutOffsAll, sr::kBudgetItemsAll, sr::kCurrencies})
        EXPECT_TRUE(ServerCatalog::instance().hasProcedure(name)) << name.toStdString();
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), sr::kCutOffs, {kMinistry, QStringLiteral("01")}, &rows, &why));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("dfechacort")).toString(), QStringLiteral("29/02/2024"));
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), sr::kEmployers, {}, &rows, &why));
    EXPECT_EQ(rows.value(0, 0).toString(), QStringLiteral("TODAS"));
    EXPECT_TRUE(rows.value(0, 1).toString().isEmpty());
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), sr::kBudgetItems, {kBank, QStringLiteral("01")}, &rows, &why));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, 0).toString().trimmed(), QStringLiteral("P001"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SentReportRowsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return std::string(testdb::engineName(info.param)); });

}  // namespace
