// The posting's attribution of the charges paid to the charges of the period, on both
// engines: payroll mode over one instalment's pending charges, list mode over the list.
#include "AmountsFixture.h"

#include "formas/cashdesk/amounts/ChargeAttribution.h"

using namespace cashdesk;
using loans::ProjectionCharge;

// Attributes a paid amount to a list of charges through distribuir_cargos and compares the amount
// applied to each row. The fourth argument of the call picks the source of the limits: false takes
// them from the list itself, true from the pending charges stored for the instalment. list()
// builds the rows, instalment() and pendingCharge() supply the matching instalment and its stored
// charges, and applied() turns the result into text such as "A=10.00". The call writes into the
// rows it is given, so a fresh list is needed wherever amounts must not add up.
class DeskChargeAttributionTest : public AmountsFixture {
protected:
    static std::vector<ProjectionCharge> list(std::initializer_list<std::pair<const char*, const char*>> rows) {
        std::vector<ProjectionCharge> out;
        for (const auto& [code, amount] : rows) {
            ProjectionCharge ch;
            ch.ccodigolin = QStringLiteral("L1");
            ch.ccodigocar = QString::fromLatin1(code);
            ch.monto_cargo = dec(amount);
            out.push_back(ch);
        }
        return out;
    }
    // Member, institution, payroll type, cut-off and operation must equal the values
    // pendingCharge() inserts, or payroll mode finds no charges for this instalment.
    SettledInstalment instalment() const {
        SettledInstalment s;
        s.instalment.cidasociad = QStringLiteral("100");
        s.instalment.cinstuasoc = QStringLiteral("E1");
        s.instalment.ctipoplani = QStringLiteral("01");
        s.instalment.dfechacort = d("29/02/2024");
        s.operation = QStringLiteral("OP1");
        s.line = QStringLiteral("L1");
        return s;
    }
    void pendingCharge(const char* code, const char* pending) {
        exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc, nmtocargos,"
             " nsaldocarg, nultimpago, cnumoperac, ccodigener) VALUES ('100', 'E1', '01', ?, ?, 'CR', ?, ?, 0, 'OP1', 'OP1')",
             {d("29/02/2024"), code, dec(pending), dec(pending)});
    }
    static QStringList applied(const std::vector<ProjectionCharge>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.ccodigocar + u'=' + r.monto_aplica.toString(2);
        return out;
    }
};

// The amount fills the rows in order up to their charge, and what is left starts again at the
// first row. For 20 over A=10 and B=5 the first walk applies 15 and the second gives the last 5 to
// A, hence 15 and 5.
TEST_P(DeskChargeAttributionTest, ListMode) {
    struct Case { std::vector<ProjectionCharge> rows; const char* amount; QStringList expected; };
    const std::vector<Case> cases = {
        {list({{"A", "4"}}), "6", {"A=6.00"}},                               // one row takes it all
        {list({{"A", "10"}, {"B", "5"}}), "20", {"A=15.00", "B=5.00"}},     // a second walk
        {list({{"A", "10"}, {"B", "5"}}), "12", {"A=10.00", "B=2.00"}},
        {list({{"A", "10"}, {"B", "0"}}), "12", {"A=12.00", "B=0.00"}},     // a last row of 0 does not stop it
        {list({{"A", "0"}, {"B", "0"}}), "12", {"A=0.00", "B=0.00"}},       // nothing to walk over
        {list({{"A", "10"}}), "0", {"A=0.00"}},
    };
    // Copied by value because the call changes the rows and the cases are const.
    for (Case k : cases) {
        QString why;
        EXPECT_TRUE(distribuir_cargos(conn(), dec(k.amount), false, instalment(), k.rows, &why));
        EXPECT_EQ(applied(k.rows), k.expected) << k.amount;
    }
    auto rows = list({{"A", "10"}});
    ASSERT_TRUE(distribuir_cargos(conn(), dec("3"), false, instalment(), rows, nullptr));
    ASSERT_TRUE(distribuir_cargos(conn(), dec("3"), false, instalment(), rows, nullptr));
    EXPECT_EQ(applied(rows), QStringList{"A=6.00"}) << "calls add up";
}

TEST_P(DeskChargeAttributionTest, PayrollMode) {
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, ccuentacon) VALUES ('C', 'Papelería', '4101')");
    pendingCharge("A", "10");
    pendingCharge("B", "5");
    auto rows = list({{"A", "10"}, {"B", "5"}});
    QString why;
    ASSERT_TRUE(distribuir_cargos(conn(), dec("12"), true, instalment(), rows, &why)) << why.toStdString();
    EXPECT_EQ(applied(rows), (QStringList{"A=10.00", "B=2.00"}));
    // A charge of the cut that the list lacks is appended from the catalogue.
    pendingCharge("C", "3");
    // A new list, since a second call on the old one would add to its 10 and 2. The stored
    // balances are still whole after the first call, so 18 covers 10, 5 and 3.
    rows = list({{"A", "10"}});
    ASSERT_TRUE(distribuir_cargos(conn(), dec("18"), true, instalment(), rows, &why));
    EXPECT_EQ(applied(rows), (QStringList{"A=10.00", "B=5.00", "C=3.00"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].cdetacargo, QString::fromUtf8("Papelería"));
    EXPECT_EQ(rows[2].ccuentacon, "4101");
    // An appended row has no charge of the period, only an applied amount.
    EXPECT_EQ(rows[2].monto_cargo, Decimal(0));
    // All paid: the reason in the message, no box (it runs inside the apply).
    exec("UPDATE plcargospc SET nsaldocarg = 0");
    EXPECT_FALSE(distribuir_cargos(conn(), dec("1"), true, instalment(), rows, &why));
    EXPECT_EQ(why, QStringLiteral("No existen los cargos de las proyecciones de movimientos"));
    // Without the table the query itself fails, which must reach the caller through the same
    // message argument, with the fixed sentence as its last line.
    exec("ALTER TABLE plcargospc RENAME TO plcargospc_x");
    EXPECT_FALSE(distribuir_cargos(conn(), dec("1"), true, instalment(), rows, &why));
    EXPECT_TRUE(why.endsWith(QStringLiteral("\nNo fue posible calcular los cargos"))) << why.toStdString();
    exec("ALTER TABLE plcargospc_x RENAME TO plcargospc");
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(DeskChargeAttributionTest);
