// The payroll report of the product movements screen (client 0035): its checks in order,
// the cut-off date as the only time limit, the stored amounts, the user filter and the
// currency rule of the listings.
#include "MovementsFixture.h"

#include "formas/savings/movements/PayrollMovements.h"

namespace {

using namespace savingsmovements;

// Runs the payroll report on a seeded test database with scripted dialogs, so a refusal appears as
// an empty optional plus a recorded message. Both tests start from one valid run, spoil or extend
// a field or two and run the report again; accepted rows are reduced to a sorted line of
// member=amount pairs. Database changes last through a test, so a rate inserted midway turns a
// refused run into an accepted one.
class PayrollMovementsTest : public MovementsTest {
protected:
    std::optional<Cursor> payroll(const PayrollRun& p) {
        DialogsInstaller installed(dialogs);
        return PayrollMovements(conn(), Installation::fixed(QStringLiteral("0035")), dialogs).met_replanilla(p);
    }
    PayrollRun cutOff() {
        PayrollRun p{march(), true, QDate(2024, 3, 15)};
        p.run.from = p.run.to = QDate();   // the screen's dates play no part
        p.run.order = 1;
        p.run.filters.origin = {"01", "CAJA"};
        // Derived from the product code, so repeating it on a later call changes nothing; P1 gets
        // K-P1, checked below.
        run("UPDATE decdeducci SET nocontrato = 'K-' || ccoddeducc");
        return p;
    }
    static QString amounts(const Cursor& c) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, "cidasociad").toString().trimmed() + u'=' +
                       QString::number(c.value(r, "nmontomovi").toDouble());
        out.sort();   // rows of one member come in no set order
        return out.join(u' ');
    }
};
VELNOR_DB_TEST_SUITE(PayrollMovementsTest);

TEST_P(PayrollMovementsTest, ChecksInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(PayrollRun&)> set;
        const char* message;
    };
    // The first two cases spoil two fields at once to prove the order: without history and origin
    // the history message wins, without origin and date the origin message wins. The last passes
    // the field checks and finds no rows.
    const Case cases[] = {
        {"no history", [](PayrollRun& p) { p.historic = false; p.run.filters.origin = {"00", ""}; },
         "Debe seleccionar la fecha de corte a considerar"},
        {"every origin", [](PayrollRun& p) { p.run.filters.origin = {"00", ""}; p.cutOff = {}; },
         "Debe seleccionar el origen del movimiento"},
        {"no cut-off date", [](PayrollRun& p) { p.cutOff = {}; }, "Debe seleccionar la fecha de cierre"},
        {"nothing on that date", [](PayrollRun& p) { p.cutOff = QDate(2023, 1, 15); },
         "No existen datos o los datos no coinciden, favor verificar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayrollRun p = cutOff();
        c.set(p);
        dialogs.clear();
        EXPECT_FALSE(payroll(p));
        // Exactly one message: the first refusal ends the run. The count relies on the clear
        // above.
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
    }
}

TEST_P(PayrollMovementsTest, TheCutOffDateTheStoredAmountsTheUserAndTheCurrencies) {
    PayrollRun p = cutOff();
    auto rows = payroll(p);
    ASSERT_TRUE(rows) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(amounts(*rows), "M1=100 M2=-3 M2=50") << "a withdrawal as stored";
    EXPECT_EQ(rows->value(0, "nocontrato").toString(), "K-P1");
    EXPECT_EQ(rows->value(0, "taporte").toString(), "1");

    p.run.filters.userChosen = true;
    p.run.filters.user = {"U1", "UNO"};
    EXPECT_EQ(amounts(*payroll(p)), "M1=100 M2=50") << "the user filter applies";

    p = cutOff();
    p.run.filters.allInLocal = true;
    EXPECT_FALSE(payroll(p)) << "the dollars' day has no rate";
    // The sale rate applies: 10 dollars x 500 = 5000, where the purchase rate would give 4900.
    run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 490)",
        {QDateTime(QDate(2024, 3, 10), QTime())});
    rows = payroll(p);
    ASSERT_TRUE(rows);
    EXPECT_EQ(amounts(*rows), "M1=100 M2=-3 M2=50 M2=5000");
}

}  // namespace
