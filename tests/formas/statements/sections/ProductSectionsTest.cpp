// The product lines on both engines: one line per instance in balance mode with its
// tier, charges and pending payroll amount, the movements of the range in movement mode
// each under its own instance, the products that do not accumulate quota, the filters and
// the currency factor.
#include "../StatementsTestSupport.h"

#include "FreshStatistics.h"
#include "RoomMadeOnce.h"

#include "formas/statements/sections/ProductSections.h"

#include <QSet>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime at(int y, int m, int dd, int h = 0) { return QDateTime(QDate(y, m, dd), QTime(h, 0)); }

class ProductSectionsTest : public StatementsTest {
protected:
    void product(const char* code, const char* name, const char* accumulates, const char* shown = "S") {
        insert(s("decdeducci"), {{s("ccoddeducc"), s(code)}, {s("cdesdeducc"), s(name)}, {s("cgrupdeduc"), s("G1")},
                                 {s("cprioridad"), s("02")}, {s("cmanestatu"), s("A")}, {s("ccodmoneda"), s("001")},
                                 {s("cmuesdeduc"), s(shown)}, {s("cacumcuota"), s(accumulates)}, {s("cactivoaso"), s("S")},
                                 {s("cobligaded"), s("S")}});
    }
    void instance(const char* code, const char* number, const char* principal, const char* quota = "25",
                  const char* interest = "3.5") {
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s(code)}, {s("cnumdeducc"), s(number)},
                                 {s("nmtoprinci"), d(principal)}, {s("nmtocuotas"), d(quota)}, {s("nmtointere"), d(interest)},
                                 {s("nmtoporcen"), d("4")}, {s("cnumepagos"), s("12")}, {s("nplazodedu"), 36},
                                 {s("dfechainic"), at(2024, 6, 1)}, {s("cprodconge"), s("N")}, {s("cnumtarjet"), s("T-1")}});
    }
    void movement(const char* code, const char* number, const char* type, const QDateTime& when, const char* amount,
                  const char* interest = "0") {
        insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s(code)}, {s("cnumdeducc"), s(number)},
                                 {s("ctipomovim"), s(type)}, {s("dfechamovi"), when}, {s("nmontomovi"), d(amount)},
                                 {s("nintermovi"), d(interest)}, {s("nsaldprinc"), d("900")}, {s("nsaldinter"), d("2")},
                                 {s("corigmovim"), s("12")}, {s("cnumrecibo"), s("REC")}});
    }
    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("degrupdedu"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), s("1")}});
        product("0001", "Ahorro a la vista", "S");
        product("0002", "Aporte obrero", "N");
        product("0003", "Oculto", "S", "N");
        instance("0001", "001", "1000");
        instance("0001", "002", "500");
        instance("0002", "001", "200", "0");
        instance("0003", "001", "100");
        instance("0001", "003", "0", "25", "0");   // no balance
        insert(s("detipotasa"), {{s("ccoddeducc"), s("0001"), }, {s("ccoditasas"), s("01")}, {s("nrangoinic"), d("0")},
                                 {s("nrangofina"), d("700")}, {s("nporcetasa"), d("3")}});
        insert(s("detipotasa"), {{s("ccoddeducc"), s("0001")}, {s("ccoditasas"), s("02")}, {s("nrangoinic"), d("700.01")},
                                 {s("nrangofina"), d("99999")}, {s("nporcetasa"), d("5")}});
        // Two charges of the product: their percentages add, the lines do not double.
        for (const auto& [charge, pct] : {std::pair{"K1", "1"}, std::pair{"K2", "0.5"}}) {
            insert(s("decargosdec"), {{s("ccodcargos"), s(charge)}, {s("nmtoporcen"), d(pct)}});
            insert(s("dederecarg"), {{s("ccodcargos"), s(charge)}, {s("ccoddeducc"), s("0001")}});
        }
        insert(s("detipmovim"), {{s("ccodmovimi"), s("DEP")}, {s("coperadora"), s("+")}, {s("cdescripci"), s("Depósito")}});
        insert(s("detipmovim"), {{s("ccodmovimi"), s("RET")}, {s("coperadora"), s("-")}, {s("cdescripci"), s("Retiro")}});
        movement("0001", "001", "DEP", at(2026, 3, 2, 10), "100");
        movement("0001", "002", "RET", at(2026, 3, 3), "40");
        movement("0001", "001", "DEP", at(2026, 3, 9), "0", "7.25");
        movement("0001", "001", "DEP", at(2026, 2, 27), "30");   // outside the range
        movement("0002", "001", "DEP", at(2026, 3, 4), "15");
        insert(s("plenvitran"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                 {s("cstatuspla"), s("P")}, {s("nsaldoactu"), d("25")}});
        insert(s("plenvitran"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                 {s("cstatuspla"), s("A")}, {s("nsaldoactu"), d("99")}});
    }
    std::vector<StatementLine> load(const RunOptions& o) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        EXPECT_TRUE(loadProductSections(conn(), o, {s("A1")}, out, &error)) << error.toStdString();
        std::vector<StatementLine> lines = out[s("A1")];
        std::sort(lines.begin(), lines.end(), [](const StatementLine& a, const StatementLine& b) {
            return std::tie(a.deducc, a.operacion, a.recibo, a.fecha) < std::tie(b.deducc, b.operacion, b.recibo, b.fecha);
        });
        return lines;
    }
    // A1's lines of a summarised format over 3-5 March 2026, in the order read.
    std::vector<StatementLine> loadSummarised(int format) {
        RunOptions o;
        o.format = format;
        const StatementPeriod march{QDate(2026, 3, 3), QDate(2026, 3, 5)};
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        EXPECT_TRUE(loadProductSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
        return out[s("A1")];
    }
    static QStringList keys(const std::vector<StatementLine>& lines) {
        QStringList out;
        for (const StatementLine& l : lines) out << l.deducc + QLatin1Char('-') + l.operacion + (l.numerador.isEmpty() ? QString() : QLatin1Char('/') + l.numerador);
        return out;
    }
    static void expectOnlyItsColumns(const StatementLine& line) {
        const QStringList filled = filledColumns(u'D');
        for (const LineColumn& c : lineColumns())
            if (!filled.contains(QString::fromLatin1(c.name)))
                EXPECT_EQ(c.get(line), emptyValue(c)) << c.name;
    }
};

TEST_P(ProductSectionsTest, BalanceModeOneLinePerInstance) {
    RunOptions o;
    const std::vector<StatementLine> lines = load(o);
    // Only shown products that accumulate quota, with a balance.
    ASSERT_EQ(keys(lines), (QStringList{s("0001-001"), s("0001-002")}));
    const StatementLine& l = lines[0];
    expectOnlyItsColumns(l);
    EXPECT_EQ(l.aso, "A1D");
    EXPECT_EQ(l.principal, d("1000"));
    EXPECT_EQ(l.pagos, 12);
    EXPECT_EQ(l.fecha_form, "01/06/2024");
    EXPECT_EQ(l.des_grupo, "Ahorros");
    EXPECT_EQ(l.prioridad1, d("2"));
    EXPECT_EQ(l.nporccomis, d("1.5")) << "the charges summed apart";
    EXPECT_EQ(l.nporcetasa, d("3")) << "the product's own rate: its lowest tier";
    EXPECT_EQ(l.nmontopend, d("25")) << "pending payroll items only";
    EXPECT_EQ(l.gestion, "0000");
    EXPECT_TRUE(l.monto_inter.isZero());

    RunOptions all;
    all.sections.nonZeroProducts = false;
    all.format = 9;
    const std::vector<StatementLine> nine = load(all);
    ASSERT_EQ(keys(nine), (QStringList{s("0001-001"), s("0001-002"), s("0001-003"), s("0002-001")}));
    EXPECT_EQ(nine[3].descripci, "N/A Aporte obrero");
    EXPECT_EQ(nine[0].descripci, "Ahorro a la vista");

    RunOptions filtered;
    filtered.sections.product = s("0002");
    EXPECT_TRUE(load(filtered).empty());
    filtered.sections.product.clear();
    filtered.sections.productGroup = s("G9");
    EXPECT_TRUE(load(filtered).empty());
}

TEST_P(ProductSectionsTest, MovementModeEachInstanceWithItsOwnMovements) {
    RunOptions o;
    o.sections.vpbc_opcion = 1;
    o.sections.movementsFrom = QDate(2026, 3, 1);
    o.sections.movementsTo = QDate(2026, 3, 9);
    std::vector<StatementLine> lines = load(o);
    // 001 has two movements of the range, 002 one; none is given to the other instance.
    ASSERT_EQ(keys(lines), (QStringList{s("0001-001/001"), s("0001-001/001"), s("0001-002/002")}));
    for (const StatementLine& l : lines) expectOnlyItsColumns(l);
    const auto byDate = [&](const char* date) {
        return *std::find_if(lines.begin(), lines.end(), [&](const StatementLine& l) { return l.fecha == QLatin1String(date); });
    };
    EXPECT_EQ(byDate("02/03/2026").monto_inter, d("100"));
    EXPECT_EQ(byDate("09/03/2026").monto_inter, d("7.25")) << "the interest where the amount is 0";
    EXPECT_EQ(byDate("03/03/2026").monto_inter, d("-40")) << "a withdrawal subtracts";
    EXPECT_EQ(byDate("03/03/2026").cdescripci, "Retiro");
    EXPECT_EQ(byDate("02/03/2026").nporcetasa, d("5")) << "the tier of the instance's principal";
    EXPECT_EQ(byDate("02/03/2026").intercor, d("2"));

    // As read: by instance, each instance's movements by day; a hidden product's movement
    // in the range is no line; the currency factor on each movement's line.
    movement("0003", "001", "DEP", at(2026, 3, 5), "9");
    o.sections.productFactors[s("001")] = d("2");
    std::map<QString, std::vector<StatementLine>> read;
    QString error;
    ASSERT_TRUE(loadProductSections(conn(), o, {s("A1")}, read, &error)) << error.toStdString();
    QStringList order;
    for (const StatementLine& l : read[s("A1")])
        order << l.operacion + QLatin1Char(' ') + l.fecha + QLatin1Char(' ') + l.monto_inter.toString(2) + QLatin1Char(' ') +
                     l.principal.toString(2);
    EXPECT_EQ(order, (QStringList{s("001 02/03/2026 200.00 2000.00"), s("001 09/03/2026 14.50 2000.00"),
                                  s("002 03/03/2026 -80.00 1000.00")}));
    o.sections.productFactors.clear();

    // The products that do not accumulate quota, with the percentage for a quota of 0.
    o.sections.nonAccumulating = true;
    lines = load(o);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].deducc, "0002");
    EXPECT_EQ(lines[3].cuota, d("4"));
    EXPECT_TRUE(lines[3].nporccomis.isZero());
}

TEST_P(ProductSectionsTest, TheCurrencyFactorAndTheHistorysClosing) {
    RunOptions o;
    o.sections.productFactors[s("001")] = d("2.5");
    const std::vector<StatementLine> lines = load(o);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].principal, d("2500.00"));
    EXPECT_EQ(lines[0].cuota, d("62.50"));
    EXPECT_EQ(lines[0].intere, d("8.75"));
    EXPECT_EQ(lines[0].tasa, d("4")) << "a percentage is no amount";

    insert(s("dehdeducas"), {{s("dpercierre"), QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59))}, {s("cidasociad"), s("A1")},
                             {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")}, {s("nmtoprinci"), d("800")}});
    insert(s("dehdeducas"), {{s("dpercierre"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))}, {s("cidasociad"), s("A1")},
                             {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")}, {s("nmtoprinci"), d("700")}});
    RunOptions history;
    history.sections.history = true;
    history.sections.closing = QDate(2026, 1, 31);
    const std::vector<StatementLine> closed = load(history);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].principal, d("800"));
}

TEST_P(ProductSectionsTest, SummarisedFormatsTheMovementsOfThePeriodAndTheInstancesWithoutOne) {
    const std::vector<StatementLine> lines = loadSummarised(24);
    for (const StatementLine& l : lines) expectOnlyItsColumns(l);
    // 002 moved within the period: that movement. 001 did not: every movement it has,
    // each with the instance's interest.
    QStringList got;
    for (const StatementLine& l : lines) got << l.operacion + QLatin1Char(' ') + l.fecha + QLatin1Char(' ') + QString::number(l.monto_inter.toDouble());
    got.sort();
    EXPECT_EQ(got, (QStringList{s("001 02/03/2026 3.5"), s("001 09/03/2026 3.5"), s("001 27/02/2026 3.5"),
                                s("002 03/03/2026 -40")}));
    for (const StatementLine& l : lines) EXPECT_TRUE(l.nporccomis.isZero());
}

// Whether an instance moved in the period is told by its own movements, the period's
// first and last days whole: 004 moved late on the last day (its line is that movement),
// 005 only just outside either end and another member's movement of the period under its
// product and number (every movement it has, each with the instance's interest).
TEST_P(ProductSectionsTest, SummarisedFormatsAnInstanceMovedInThePeriodByItsOwnMovementsAtTheEdges) {
    instance("0001", "004", "300");
    instance("0001", "005", "300");
    movement("0001", "004", "DEP", QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)), "11");
    movement("0001", "005", "DEP", QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)), "12");
    movement("0001", "005", "DEP", at(2026, 3, 6), "13");
    insert(s("dehistosoc"), {{s("cidasociad"), s("A2")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("005")},
                             {s("ctipomovim"), s("DEP")}, {s("dfechamovi"), at(2026, 3, 4)}, {s("nmontomovi"), d("14")},
                             {s("nintermovi"), d("0")}, {s("corigmovim"), s("12")}});
    QStringList got;
    for (const StatementLine& l : loadSummarised(16))
        if (l.operacion == QLatin1String("004") || l.operacion == QLatin1String("005"))
            got << l.operacion + QLatin1Char(' ') + l.fecha + QLatin1Char(' ') + QString::number(l.monto_inter.toDouble());
    got.sort();
    EXPECT_EQ(got, (QStringList{s("004 05/03/2026 11"), s("005 02/03/2026 3.5"), s("005 06/03/2026 3.5")}));
}

// A block of three members read together: each member's instances without a movement of
// the period are told by that member's own movements. A2 holds the same products and
// numbers as A1 with the opposite movements (its 001 moved in the period, its 002 has
// only a movement before it), A3 an instance never moved; B4 has no instance.
TEST_P(ProductSectionsTest, SummarisedFormatsEachMemberOfTheBlockWithoutAMovementByItsOwn) {
    const auto instanceOf = [&](const char* member, const char* number) {
        insert(s("dededucaso"), {{s("cidasociad"), s(member)}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(number)},
                                 {s("nmtoprinci"), d("400")}, {s("nmtocuotas"), d("10")}, {s("nmtointere"), d("1.5")}});
    };
    const auto movementOf = [&](const char* member, const char* number, const QDateTime& when, const char* amount) {
        insert(s("dehistosoc"), {{s("cidasociad"), s(member)}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(number)},
                                 {s("ctipomovim"), s("DEP")}, {s("dfechamovi"), when}, {s("nmontomovi"), d(amount)},
                                 {s("nintermovi"), d("0")}, {s("corigmovim"), s("12")}});
    };
    instanceOf("A2", "001");
    instanceOf("A2", "002");
    instanceOf("A3", "001");
    movementOf("A2", "001", at(2026, 3, 4), "21");
    movementOf("A2", "002", at(2026, 2, 1), "22");
    RunOptions o;
    o.format = 16;
    const StatementPeriod march{QDate(2026, 3, 3), QDate(2026, 3, 5)};
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    ASSERT_TRUE(loadProductSections(conn(), o, {s("A1"), s("A2"), s("A3"), s("B4")}, out, &error, &march)) << error.toStdString();
    const auto linesOf = [&](const char* member) {
        QStringList got;
        for (const StatementLine& l : out[s(member)])
            got << l.deducc + QLatin1Char(' ') + l.operacion + QLatin1Char(' ') + l.fecha + QLatin1Char(' ') +
                       QString::number(l.monto_inter.toDouble());
        got.sort();
        return got;
    };
    const struct {
        const char* member;
        QStringList lines;
    } cases[] = {
        {"A1", {s("0001 001 02/03/2026 3.5"), s("0001 001 09/03/2026 3.5"), s("0001 001 27/02/2026 3.5"),
                s("0001 002 03/03/2026 -40")}},
        {"A2", {s("0001 001 04/03/2026 21"), s("0001 002 01/02/2026 1.5")}},
        {"A3", {s("0001 001  1.5")}},
        {"B4", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(linesOf(c.member), c.lines);
    }
}

// A closing's snapshots in a summarised format: the snapshot moved in the period shows
// that movement, the one that did not every movement it has with its own interest; an
// instance only the current table or another closing holds shows nothing.
TEST_P(ProductSectionsTest, SummarisedFormatsAClosingsSnapshotsMovedAndNot) {
    for (const auto& [closing, number] : {std::pair{QDate(2026, 3, 5), "001"}, std::pair{QDate(2026, 3, 5), "002"},
                                          std::pair{QDate(2026, 2, 28), "004"}})
        insert(s("dehdeducas"), {{s("dpercierre"), QDateTime(closing, QTime(23, 59, 59))}, {s("cidasociad"), s("A1")},
                                 {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(number)}, {s("nmtoprinci"), d("700")},
                                 {s("nmtointere"), d("2")}});
    RunOptions o;
    o.format = 43;
    o.sections.history = true;
    o.sections.closing = QDate(2026, 3, 5);
    const StatementPeriod march{QDate(2026, 3, 3), QDate(2026, 3, 5)};
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    ASSERT_TRUE(loadProductSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
    QStringList got;
    for (const StatementLine& l : out[s("A1")])
        got << l.operacion + QLatin1Char(' ') + l.fecha + QLatin1Char(' ') + QString::number(l.monto_inter.toDouble()) +
                   QLatin1Char(' ') + l.descripci;
    got.sort();
    EXPECT_EQ(got, (QStringList{s("001 02/03/2026 2 Ahorro a la vista"), s("001 09/03/2026 2 Ahorro a la vista"),
                                s("001 27/02/2026 2 Ahorro a la vista"), s("002 03/03/2026 -40 Ahorro a la vista")}));
}

// The summarised formats' sections take their product's own columns from the block's
// product catalogue, read apart from the instances: each instance its own product's, as
// balance mode's read, which joins them on each instance, gives them. Two shown products
// of other groups, currencies, priorities and flags, each with an instance moved in the
// period and one without a movement in it.
TEST_P(ProductSectionsTest, SummarisedFormatsEachInstanceTakesItsOwnProductsColumns) {
    insert(s("degrupdedu"), {{s("ccodigrupo"), s("G2")}, {s("cdescripci"), s("Navidad")}, {s("cprioridad"), s("3")}});
    insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}});
    insert(s("decdeducci"), {{s("ccoddeducc"), s("0004")}, {s("cdesdeducc"), s("Ahorro navideño")}, {s("cgrupdeduc"), s("G2")},
                             {s("cprioridad"), s("07")}, {s("cmanestatu"), s("B")}, {s("ccodmoneda"), s("002")},
                             {s("cmuesdeduc"), s("S")}, {s("cacumcuota"), s("S")}, {s("cactivoaso"), s("N")},
                             {s("cobligaded"), s("N")}});
    instance("0004", "001", "800");
    instance("0004", "002", "900");
    movement("0004", "001", "DEP", at(2026, 3, 4), "20");
    const auto ownColumns = [](const StatementLine& l) {
        return QStringList{l.descripci,  l.grupo,  l.des_grupo, l.prioridad1.toString(), l.status, l.prioridad.toString(),
                           l.moneda,     l.codmoneda, l.activo, l.cobligaded}
            .join(QLatin1Char('|'));
    };
    const auto byInstance = [&](const std::vector<StatementLine>& lines) {
        std::map<QString, QSet<QString>> out;
        for (const StatementLine& l : lines) out[l.deducc + QLatin1Char(' ') + l.operacion].insert(ownColumns(l));
        return out;
    };
    RunOptions balance;
    const std::map<QString, QSet<QString>> joined = byInstance(load(balance));
    const std::map<QString, QSet<QString>> summarised = byInstance(loadSummarised(16));
    // 0001 002 and 0004 001 moved in the period, 0001 001 and 0004 002 did not.
    for (const char* key : {"0001 001", "0001 002", "0004 001", "0004 002"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(summarised.count(s(key)), 1u);
        EXPECT_EQ(summarised.at(s(key)), joined.at(s(key)));
    }
    EXPECT_EQ(summarised.at(s("0004 002")),
              QSet<QString>{s("Ahorro navideño|G2|Navidad|7.00|B|3.00|Dólares|002|N|N")});
    EXPECT_EQ(summarised.at(s("0001 001")), QSet<QString>{s("Ahorro a la vista|G1|Ahorros|2.00|A|1.00|Moneda local|001|S|S")});
}

// A block of 3,000 members whose instances and movements were loaded after the server
// took its statistics (autovacuum off for the tables): the summarised format's movements
// of the period are found through the instance's key and the read ends within the
// statement timeout; each instance shows its own movements of the period only.
TEST_P(ProductSectionsTest, MovementsLoadedAfterTheStatisticsFoundByTheInstancesKey) {
    QString error;
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {"dededucaso", "dehistosoc", "plenvitran", "detipmovim", "decdeducci", "detipotasa"},
                                        1, &error))
        << error.toStdString();
    constexpr int kMembers = 3000;
    QStringList ids;
    std::vector<Params> instances, movements;
    for (int n = 1; n <= kMembers; ++n) {
        const QString id = QStringLiteral("B%1").arg(n, 5, 10, QChar(u'0'));
        ids << id;
        instances.push_back({id, "0001", "001", Decimal(100 + n), Decimal(25), d("1.5")});
        // Two deposits within the period, one before it.
        for (const auto& [day, amount] : {std::pair{4, n}, std::pair{5, 1}, std::pair{1, 7}})
            movements.push_back({id, "0001", "001", "DEP", at(2026, 3, day), Decimal(amount), Decimal(0), "12"});
    }
    ASSERT_TRUE(conn().insertRows("dededucaso", {"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "nmtocuotas", "nmtointere"},
                                  instances, &error) &&
                conn().insertRows("dehistosoc", {"cidasociad", "ccoddeducc", "cnumdeducc", "ctipomovim", "dfechamovi", "nmontomovi",
                                                 "nintermovi", "corigmovim"},
                                  movements, &error))
        << error.toStdString();

    RunOptions o;
    o.format = 24;
    const StatementPeriod march{QDate(2026, 3, 3), QDate(2026, 3, 5)};
    std::map<QString, std::vector<StatementLine>> out;
    ASSERT_TRUE(loadProductSections(conn(), o, ids, out, &error, &march)) << error.toStdString();
    for (const QString& id : {QStringLiteral("B00001"), QStringLiteral("B02999")}) {
        SCOPED_TRACE(id.toStdString());
        QStringList got;
        for (const StatementLine& l : out[id]) got << l.fecha + QLatin1Char(' ') + QString::number(l.monto_inter.toDouble());
        got.sort();
        EXPECT_EQ(got, (QStringList{s("04/03/2026 ") + QString::number(id.mid(1).toInt()), s("05/03/2026 1")}));
    }
    size_t lines = 0;
    for (const auto& member : out) lines += member.second.size();
    EXPECT_EQ(lines, size_t(2 * kMembers));
}

// Every product line is built in the room made for the block beforehand, after the lines
// the member had: in movement mode a line per movement of the range (an instance without
// one gives none), in balance mode a line per instance, in the summarised formats both
// sections' rows. B2 has no instance.
TEST_P(ProductSectionsTest, TheLinesAreFilledInTheRoomMadeForThemOnce) {
    const StatementPeriod march{QDate(2026, 3, 3), QDate(2026, 3, 5)};
    struct Case {
        const char* name;
        int format;
        bool movements, nonAccumulating;
        const StatementPeriod* period;
        size_t given;
    };
    const Case cases[] = {
        {"balance mode", 1, false, false, nullptr, 2},
        {"balance mode and the products without quota", 1, false, true, nullptr, 3},
        {"movement mode", 1, true, false, nullptr, 3},
        {"summarised", 24, false, false, &march, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.format = c.format;
        o.sections.nonAccumulating = c.nonAccumulating;
        if (c.movements) {
            o.sections.vpbc_opcion = 1;
            o.sections.movementsFrom = QDate(2026, 3, 1);
            o.sections.movementsTo = QDate(2026, 3, 9);
        }
        ProductReads reads;
        QString error;
        ASSERT_TRUE(readProductSections(conn(), o, {s("A1"), s("B2")}, reads, &error, c.period)) << error.toStdString();
        MemberLines out;
        out[s("A1")].emplace_back().aso = s("A1T");   // a line of an earlier section
        out[s("A1")].shrink_to_fit();
        const std::map<QString, size_t> given = expectFilledInTheRoomMade(reads.sections, out, [&](MemberLines& lines) {
            fillProductSections(o, reads, lines);
        });
        EXPECT_EQ(given, (std::map<QString, size_t>{{s("A1"), c.given}}));
        EXPECT_EQ(out[s("A1")].front().aso, "A1T") << "the earlier lines first";
    }
}

VELNOR_DB_TEST_SUITE(ProductSectionsTest);

}  // namespace
