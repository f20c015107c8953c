// The rows of the member product listings: instances and interest per product from the
// instances or one closing, accounts of the products opened in a range (its bounds at
// 00:00 and the end day's 23:59:59), and the overdrafts as at a date with their filters.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/listings/ProductListings.h"

#include <QDateTime>

namespace {

using namespace productlistings;

// Calls the listing functions directly on the connection, without a screen. Nothing is seeded here
// beyond the base fixture, so each test stores its own products, members and instances, and the
// expected rows follow from the amounts in that same test.
class ProductListingsTest : public MemberProductsTest {
protected:
    // The interest may be left out and is then stored as zero; the overdraft test uses that
    // because it looks at the principal alone.
    void addInstance(const QString& member, const QString& product, const QString& number, const Decimal& principal,
                     const Decimal& interest = Decimal()) {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere) VALUES (?, ?, ?, ?, ?)",
             {member, product, number, principal, interest});
    }
    // The closing is stored as its day at 00:00, while the requests name it by date alone.
    void addSnapshot(const QDate& closing, const QString& member, const QString& product, const QString& number,
                     const Decimal& interest) {
        exec("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc, nmtointere) VALUES (?, ?, ?, ?, ?)",
             {QDateTime(closing, QTime(0, 0)), member, product, number, interest});
    }
    // "code count interest" per row.
    static QStringList interestRows(const Cursor& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, "ccoddeducc").toString() + " " + rows.value(r, "nnumproduc").toString() + " " +
                       rows.value(r, "nmtointere").toDecimal().toString(2);
        return out;
    }
};
VELNOR_DB_TEST_SUITE(ProductListingsTest);

// Sums beyond 99999.99 stay exact; "above zero" drops negative and empty products; the
// snapshots are those of the chosen closing only; one product is read alone.
TEST_P(ProductListingsTest, InterestPerProduct) {
    addProduct("0010", "Ahorro");
    addProduct("0020", "Aporte");
    addProduct("0030", "Navidad");
    addMember("A1", "MORA        SOLIS       ANA");
    addMember("B2", "ARAYA       VEGA        LUIS");
    // 60000.50 and 50000.25 add up to 110000.75. The amounts are built from text so that no binary
    // fraction enters the sum.
    addInstance("A1", "0010", "001", 0, Decimal::fromString(u"60000.50"));
    addInstance("B2", "0010", "001", 0, Decimal::fromString(u"50000.25"));
    addInstance("A1", "0020", "001", 0, Decimal::fromString(u"-10.00"));
    const QDate march(2024, 3, 31), april(2024, 4, 30);
    // 0010 has the same 5 and 6 in both closings. Each closing must therefore give 11.00; a query
    // that did not filter by date would give 22.00 and four accounts.
    for (const QDate& d : {march, april}) {
        addSnapshot(d, "A1", "0010", "001", 5);
        addSnapshot(d, "B2", "0010", "001", 6);
    }
    // Stored for April only, so 0020 shows 0 accounts with the March closing and 1.00 with the
    // April one.
    addSnapshot(april, "A1", "0020", "001", 1);

    // The request fields are, in order: 1 for all products or 2 for one, the code, 1 for interest
    // above zero or 2 for any, 1 for the instances or 2 for a closing, and the closing's date.
    // With "any", products without accounts still get a row of zeros; with "above zero" they drop
    // out.
    const struct {
        const char* what;
        InterestRequest r;
        QStringList rows;
    } cases[] = {
        {"current, above zero", {1, {}, 1, 1, {}}, {"0010 2 110000.75"}},
        {"current, all", {1, {}, 2, 1, {}}, {"0010 2 110000.75", "0020 1 -10.00", "0030 0 0.00"}},
        {"one closing, all", {1, {}, 2, 2, march}, {"0010 2 11.00", "0020 0 0.00", "0030 0 0.00"}},
        {"the other closing, above zero", {1, {}, 1, 2, april}, {"0010 2 11.00", "0020 1 1.00"}},
        {"one product with a negative sum, above zero", {2, "0020", 1, 1, {}}, {}},
        {"one product without instances, all", {2, "0030", 2, 1, {}}, {"0030 0 0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each request passes the checks on its fields, so an empty result in the table is a real
        // answer from the query and not a refusal.
        EXPECT_TRUE(refusal(c.r).isEmpty());
        Cursor rows;
        ASSERT_TRUE(interestPerProduct(conn(), c.r, &rows)) << conn().lastError().toStdString();
        EXPECT_EQ(interestRows(rows), c.rows);
    }
    Cursor dates;
    // The five snapshots belong to two dates. Each date is returned once, the latest first.
    ASSERT_TRUE(closings(conn(), &dates));
    ASSERT_EQ(dates.rowCount(), 2);
    EXPECT_EQ(dates.value(0, 0).toDateTime().date(), april);
}

// Opened on the start day or late on the end day: listed; the day after: not. A member
// with two instances counts two accounts and one member.
TEST_P(ProductListingsTest, AccountsWithinTheRange) {
    // The range is compared with the opening date of the product, not of an account. The five
    // products sit on the edges: 00:00 of the first day and 23:59:59 of the last are inside, while
    // the second before and the one after are outside.
    addProduct("0010", "Ahorro", "dfechaaper", {QDateTime(QDate(2024, 6, 1), QTime(0, 0))});
    addProduct("0020", "Aporte", "dfechaaper", {QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59))});
    addProduct("0030", "Navidad", "dfechaaper", {QDateTime(QDate(2024, 7, 1), QTime(0, 0))});
    // Opened inside the range but without any instance: it must not appear, not even as a row of
    // zeros.
    addProduct("0040", "Sin cuentas", "dfechaaper", {QDateTime(QDate(2024, 6, 10), QTime(0, 0))});
    addProduct("0050", "Antes", "dfechaaper", {QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59))});
    addMember("A1", "MORA        SOLIS       ANA");
    addMember("B2", "ARAYA       VEGA        LUIS");
    for (const char* p : {"0010", "0020", "0030", "0050"}) addInstance("A1", p, "001", 100, 1);
    // 0010 ends with three accounts of two members: 100 + 50.50 + 25 gives 175.50 of principal and
    // 1 + 2 + 3 gives 6.00 of interest.
    addInstance("A1", "0010", "002", Decimal::fromString(u"50.50"), 2);
    addInstance("B2", "0010", "001", 25, 3);

    // Turns each row into "code accounts principal interest members", so the count of accounts and
    // the count of distinct members can be told apart in one text.
    auto keys = [&](const AccountsRequest& r) {
        Cursor rows;
        EXPECT_TRUE(accountsPerProduct(conn(), r, &rows)) << conn().lastError().toStdString();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << QStringList{rows.value(i, "ccoddeducc").toString(), rows.value(i, "nnumtoctas").toString(),
                               rows.value(i, "nsaldoprin").toDecimal().toString(2),
                               rows.value(i, "nsaldointe").toDecimal().toString(2), rows.value(i, "nnumtoasoc").toString()}
                       .join(' ');
        return out;
    };
    const QDate from(2024, 6, 1), to(2024, 6, 30);
    EXPECT_EQ(keys({1, {}, from, to}), (QStringList{"0010 3 175.50 6.00 2", "0020 1 100.00 1.00 1"}));
    EXPECT_EQ(keys({2, "0020", from, to}), QStringList{"0020 1 100.00 1.00 1"});
    // A reversed range is no error: the query succeeds with no rows, and the message names the two
    // dates in the order they were given.
    EXPECT_TRUE(keys({1, {}, to, from}).isEmpty());
    EXPECT_EQ(noAccountsMessage({1, {}, to, from}),
              "No Hay datos que Imprimir, Favor Verificar entre el rango de fechas 30/06/2024 y 01/06/2024");

    const QString missing = QString::fromUtf8("Falta información para poder generar el reporte, Favor Verificar");
    EXPECT_EQ(refusal(AccountsRequest{1, {}, from, {}}), missing);
    EXPECT_EQ(refusal(AccountsRequest{1, {}, {}, to}), missing);
    // A code made of a blank counts as missing when one product is asked for; with all products
    // the empty code above is accepted.
    EXPECT_EQ(refusal(AccountsRequest{2, " ", from, to}), missing);
    EXPECT_TRUE(refusal(AccountsRequest{2, "0010", from, to}).isEmpty());
}

// Only authorised instances of a product that allows overdraft; the principal as at the
// date (movements after that day undone, the day's own kept); 0.00 is not overdrawn.
TEST_P(ProductListingsTest, OverdraftsAsAtTheDate) {
    addProduct("0050", "Vista", "csobregira, nmtosobreg", {QStringLiteral("S"), Decimal(1000)});
    // This product does not allow overdraft. Its instance below is overdrawn and even has an
    // authorisation, and still must not be listed.
    addProduct("0060", "Sin sobregiro", "csobregira", {QStringLiteral("N")});
    addMember("A1", "MORA        SOLIS       ANA");
    addMember("B2", "ARAYA       VEGA        LUIS");
    exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DE', 'DEPOSITO', '+'), ('RE', 'RETIRO', '-')");
    addInstance("A1", "0050", "001", Decimal(-150));
    // Exactly zero, the border between the two filters: it belongs with those not overdrawn.
    addInstance("A1", "0050", "002", Decimal(0));
    addInstance("B2", "0050", "001", Decimal(200));
    addInstance("B2", "0050", "002", Decimal(-20));   // overdrawn without an authorisation
    addInstance("A1", "0060", "001", Decimal(-5));
    // Stores an authorisation with a fixed limit date after the date asked for, so the limit plays
    // no part in which rows appear.
    auto authorise = [&](const char* member, const char* product, const char* number, int amount) {
        exec("INSERT INTO desobregir (cidasociad, ccoddeducc, cnumdeducc, nmontosobr, dfechalimi, ccalcinter)"
             " VALUES (?, ?, ?, ?, ?, 'N')",
             {member, product, number, Decimal(amount), QDateTime(QDate(2024, 12, 31), QTime(0, 0))});
    };
    authorise("A1", "0050", "001", 500);
    authorise("A1", "0050", "002", 100);
    authorise("B2", "0050", "001", 300);
    authorise("A1", "0060", "001", 50);
    const QDate date(2024, 6, 3);
    int n = 0;
    // All movements go to B2's instance 001. The counter gives each one its own consecutive
    // number.
    auto move = [&](const char* type, int amount, const QDateTime& at) {
        exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, nmontomovi, dfechamovi)"
             " VALUES ('B2', '0050', '001', ?, ?, ?, ?)",
             {qint64(++n), type, Decimal(amount), at});
    };
    // The first moment of the next day is already undone, while 23:59:59 of the day itself, two
    // lines down, is kept: together they pin the boundary from both sides.
    move("DE", 300, QDateTime(date.addDays(1), QTime(0, 0)));     // after the date: undone
    move("RE", 40, QDateTime(date.addDays(2), QTime(9, 0)));      // after the date: undone
    move("DE", 50, QDateTime(date, QTime(23, 59, 59)));           // the date's own: kept

    // Builds one text per row with the principal as at the date and the available amount, which is
    // that principal plus the authorisation: -150 + 500 = 350 for A1-001 and 0 + 100 = 100 for
    // A1-002.
    auto listed = [&](bool overdrawn, bool notOverdrawn, const QString& product = "0050") {
        Cursor rows;
        EXPECT_TRUE(overdrafts(conn(), {product, date, overdrawn, notOverdrawn}, &rows)) << conn().lastError().toStdString();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << QStringList{rows.value(i, "cidasociad").toString() + "-" + rows.value(i, "cnumdeducc").toString(),
                               rows.value(i, "nmtoprinci").toDecimal().toString(2),
                               rows.value(i, "ndisponible").toDecimal().toString(2),
                               rows.value(i, "cnombreaso").toString()}
                       .join(' ');
        return out;
    };
    const QStringList a1 = {"A1-001 -150.00 350.00 MORA SOLIS ANA", "A1-002 0.00 100.00 MORA SOLIS ANA"};
    // The stored 200 already contains every movement. Taking back the later deposit of 300 gives
    // -100, returning the later withdrawal of 40 gives -60, and the deposit of 50 stays in. With
    // 300 authorised, 240.00 is available.
    const QString b2 = "B2-001 -60.00 240.00 ARAYA VEGA LUIS";
    EXPECT_EQ(listed(true, true), (QStringList{a1[0], a1[1], b2}));
    // B2-001 counts as overdrawn because of its -60.00 as at the date, although its stored
    // principal is positive: the filter works on the recalculated amount.
    EXPECT_EQ(listed(true, false), (QStringList{a1[0], b2}));
    EXPECT_EQ(listed(false, true), QStringList{a1[1]});
    EXPECT_TRUE(listed(true, true, "0060").isEmpty());

    // The spaces belong to the expected text: two after the colon and one at the end when a single
    // filter is on.
    const struct { bool over, notOver; const char* text; } filters[] = {
        {true, true, "Filtro: Asociados Sobregirados y No Sobregirados"},
        {false, true, "Filtro:  Asociados No Sobregirados "},
        {true, false, "Filtro:  Asociados Sobregirados "},
    };
    for (const auto& f : filters) EXPECT_EQ(filterText({"0050", date, f.over, f.notOver}), f.text);
    const QString empty = QString::fromUtf8("El Código de Deducción o la Fecha están Vacíos");
    // Either field missing gives the same message, so the caller cannot tell from it which one was
    // empty.
    EXPECT_EQ(refusal(OverdraftRequest{"", date}), empty);
    EXPECT_EQ(refusal(OverdraftRequest{"0050", {}}), empty);
}

}  // namespace
