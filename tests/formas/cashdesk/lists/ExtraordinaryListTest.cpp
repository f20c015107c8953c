// The extraordinary concepts the cashier may use for the receipt's movement kind.
#include "ListsFixture.h"

using namespace cashdesk::lists;

// Seeds concepts and the cashiers' grants, then checks which concepts the loader returns, in what
// order and with which fields. The steps share one set of rows: the description changed midway
// decides the order that the later checks expect.
class ExtraordinaryListTest : public ListsFixture {};

TEST_P(ExtraordinaryListTest, ConceptsByMovementAndCashier) {
    exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccodoperad, cmodicuent, ccuentacon, cesungasto, cgeneracxp,"
         " cfactoreos) VALUES ('X1', 'Timbres', 'D', 'S', '4-01', 'N', 'N', 'N'), ('X2', 'Viáticos', 'R', 'N', '', 'S', 'N', 'N'),"
         " ('X3', 'Canje', 'C', 'N', '', 'N', 'N', 'N'), ('X4', 'Donación', 'D', 'N', '', 'N', 'N', 'N'),"
         " ('X0', 'Papelería', 'D', 'N', '', 'N', 'S', 'D')");
    // X4 is a deposit concept like X0 and X1 but is granted to LUIS alone, so its absence from the
    // deposit lists proves the filter by cashier.
    exec("INSERT INTO caderconex (ccodusuaca, ccodconcep) VALUES ('ANA', 'X0'), ('ANA', 'X1'), ('ANA', 'X2'), ('ANA', 'X3'),"
         " ('LUIS', 'X4')");
    struct Case { MovementKind kind; const char* client; QStringList codes; };
    // Here both sort orders agree, since X0 Papelería precedes X1 Timbres by code and by
    // description; these cases prove the filter, not the client's order.
    const Case cases[] = {
        {MovementKind::Deposit, "", {"X0", "X1"}},         // by description: Papelería, Timbres
        {MovementKind::Withdrawal, "", {"X2"}},
        {MovementKind::Exchange, "", {"X3"}},
        {MovementKind::Deposit, "004701", {"X0", "X1"}},
        {MovementKind::Deposit, "004400", {"X0", "X1"}},
    };
    for (const Case& k : cases) {
        QStringList codes;
        for (const ExtraordinaryConcept& c : MemberLists(conn(), context(k.kind, k.client)).cargar_extraordinarios())
            codes << c.ccodconcep;
        EXPECT_EQ(codes, k.codes) << int(k.kind) << k.client;
    }
    // The order by code of clients 0047 and 0044 against the others' order by description.
    exec("UPDATE caconcextr SET cdetaconce = 'Aportes' WHERE ccodconcep = 'X1'");
    const auto first = [&](const char* client) {
        return MemberLists(conn(), context(MovementKind::Deposit, client)).cargar_extraordinarios().front().ccodconcep;
    };
    // Aportes now sorts before Papelería, so X1 leads by description while X0 still leads by code.
    EXPECT_EQ(first(""), "X1");
    EXPECT_EQ(first("004701"), "X0");
    // By description the last row is X0, the one seeded with S and D in these two fields.
    const ExtraordinaryConcept c = MemberLists(conn(), context()).cargar_extraordinarios().back();
    EXPECT_EQ(c.cdetaconce, QString::fromUtf8("Papelería"));
    EXPECT_EQ(c.cgeneracxp, "S");
    EXPECT_EQ(c.cfactoreos, "D");

    // A failed read leaves the list empty and shows nothing.
    EXPECT_TRUE(failingLists("FROM caconcextr", context()).cargar_extraordinarios().empty());
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(ExtraordinaryListTest);
