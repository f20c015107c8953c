// The payers of a loan line: the guarantors in order with their deductions, then the
// member, chosen; a loan without guarantors and a failed read leave the list disabled.
#include "SplitsFixture.h"

#include "formas/cashdesk/capture/DeskLineServices.h"
#include "formas/cashdesk/capture/splits/PayerList.h"

using namespace cashdesk::capture::splits;

// Checks a loan's payers through cargar_fiadores itself and through the service the line panel
// calls. Rows written by guarantor come back as list items and as a cursor, and items flattens the
// list so that one comparison covers names, ids, deductions and order. The service hands over bare
// rows, so there a loan without payers shows as an empty result.
class PayerListTest : public SplitsFixture {
protected:
    void guarantor(const char* operation, const char* member, const char* name, const char* deduction) {
        exec("INSERT INTO crgarafidu (cnumoperac, cidasociad, cnombreaso, ndeduccion, ctipofiado, cpuestofia)"
             " VALUES (?, ?, ?, ?, 'F', 'Cajero')",
             {operation, member, name, dec(deduction)});
    }
    static QString items(const PayerList& list) {
        QStringList out;
        for (const PayerItem& i : list.items) out << QStringLiteral("%1|%2|%3").arg(i.name, i.memberId, i.deduction);
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(PayerListTest, GuarantorsThenTheMemberChosen) {
    // Rosa is inserted before Luis but listed after him, so the order does not come from
    // insertion.
    guarantor("OP-1", "300", "Rosa  Vega    Mora", "45.5");
    guarantor("OP-1", "200 ", "Luis Pérez", "0");
    guarantor("OP-2", "400", "Otra Persona", "10");
    const PayerList list = cargar_fiadores(conn(), QStringLiteral(" OP-1 "), QStringLiteral("Ana  Solís"), QStringLiteral("100 "));
    ASSERT_TRUE(list.ok);
    EXPECT_TRUE(list.enabled);
    // Each pair of spaces in a name becomes one, in a single pass: the four before Mora leave two.
    // The member's deduction is a plain 0, unlike a guarantor's 0.00.
    EXPECT_EQ(items(list), QStringLiteral("Luis Pérez|200|0.00 Rosa Vega  Mora|300|45.50 Ana Solís|100|0"));
    EXPECT_EQ(list.selected, 2);
    // The cursor holds the guarantors alone; the member exists only as the third item, index 2.
    ASSERT_EQ(list.cur_fiadores.rowCount(), 2);
    EXPECT_EQ(list.cur_fiadores.columns().size(), 21);
    EXPECT_EQ(list.cur_fiadores.value(1, QStringLiteral("cpuestofia")).toString(), QStringLiteral("Cajero"));
    EXPECT_TRUE(dialogs.empty());
}

// The line panel at an open desk offers these payers for a loan line.
TEST_P(PayerListTest, TheDesksLinePanelOffersThem) {
    guarantor("OP-1", "300", "Rosa Vega", "45.5");
    cashdesk::window::OpenDesk desk;
    cashdesk::capture::DeskMember member;
    member.memberId = QStringLiteral("100");
    member.memberName = QStringLiteral("Ana Solís");
    cashdesk::capture::DeskLineServices services(conn(), desk, member);
    const auto payers = services.services().cargar_fiadores(QStringLiteral("OP-1"));
    ASSERT_EQ(payers.size(), 2u);
    EXPECT_EQ(payers[0].name, QStringLiteral("Rosa Vega"));
    EXPECT_EQ(payers[0].id, QStringLiteral("300"));
    EXPECT_EQ(payers[0].amount, QStringLiteral("45.50"));
    EXPECT_EQ(payers[1].id, QStringLiteral("100"));
    // Without guarantors the member is not offered either.
    EXPECT_TRUE(services.services().cargar_fiadores(QStringLiteral("OP-9")).empty());
}

TEST_P(PayerListTest, NoGuarantorOrFailedRead) {
    guarantor("OP-2", "400", "Otra Persona", "10");
    // The first pass finds no row, since the guarantor belongs to OP-2; the second fails to read.
    // Both must look the same to the caller.
    for (Connection* c : {&conn(), &failingOn("crgarafidu")}) {
        const PayerList list = cargar_fiadores(*c, QStringLiteral("OP-1"), QStringLiteral("Ana"), QStringLiteral("100"));
        EXPECT_FALSE(list.ok);
        EXPECT_FALSE(list.enabled);
        EXPECT_TRUE(list.items.empty());
        EXPECT_EQ(list.selected, -1);
    }
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(PayerListTest);
