// The account box's look-ups: a posting account's description, and the cost centres the
// cash desk distributes the account by.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/capture/extraordinary/AccountLookups.h"
#include "formas/cashdesk/capture/extraordinary/DeskCards.h"

#include <QRegularExpression>

using namespace cashdesk::capture::extraordinary;

namespace {

// Runs each look-up against rows the test inserts, then once more through a ForwardingConnection
// whose pattern makes the matching SQL statement fail. The good path must leave dialogs empty; the
// failing path must return the fallback value and report a dialog. That is why each test checks
// for silence before it builds the failing connection.
class AccountLookups : public WindowTest {};

// A single blank, not an empty string, stands for "no description": a summary account (cauxiliarc
// 'N'), an unknown account and a failed query all return it. The account is trimmed first, so "
// 4-01 " is found.
TEST_P(AccountLookups, DescriptionOfPostingAccountsOnly) {
    exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('4-01', 'Ingresos varios', 'S'),"
         " ('4-00', 'Ingresos', 'N')");
    EXPECT_EQ(busca_cuenta(conn(), QStringLiteral(" 4-01 ")), "Ingresos varios");
    EXPECT_EQ(busca_cuenta(conn(), QStringLiteral("4-00")), " ") << "a summary account";
    EXPECT_EQ(busca_cuenta(conn(), QStringLiteral("9-99")), " ");
    EXPECT_TRUE(dialogs.empty());

    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("FROM cocatalogo"));
    EXPECT_EQ(busca_cuenta(failing, QStringLiteral("4-01")), " ");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().title, "Inconsistencia al ejecutar la sentencia SQL");
}

TEST_P(AccountLookups, CentresTheDeskDistributesTheAccountBy) {
    // No centre marked for the desk: hidden, nothing chosen.
    exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Ventas'), ('C2', 'Bodega'), ('C3', 'Planta')");
    // The cash desk goes by cmodifcajc; C1 has cmodifbanc 'S' and still does not count, so the
    // list stays hidden.
    exec("INSERT INTO codistcdep1 (ccodcentro, cmodifcajc, cmodifbanc) VALUES ('C1', 'N', 'S'), ('C2', 'N', 'N')");
    exec("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('C1', '5-01'), ('C2', '5-01'), ('C3', '5-01')");
    auto r = cargar_centros2(conn(), QStringLiteral("5-01"));
    EXPECT_FALSE(r.shown);
    EXPECT_TRUE(r.chosen.isEmpty());

    // With no WHERE this marks both C1 and C2; C3 had no row yet and is inserted already marked.
    exec("UPDATE codistcdep1 SET cmodifcajc = 'S'");
    exec("INSERT INTO codistcdep1 (ccodcentro, cmodifcajc) VALUES ('C3', 'S')");
    r = cargar_centros2(conn(), QStringLiteral(" 5-01 "));
    EXPECT_TRUE(r.shown);
    QStringList items;
    for (const auto& i : r.items) items << i.description + u'/' + i.code;
    // The order follows the codes, as by description Bodega would come first. The first item is
    // also the one chosen.
    EXPECT_EQ(items, (QStringList{"Ventas/C1", "Bodega/C2", "Planta/C3"}));
    EXPECT_EQ(r.chosen, "C1");

    // Marked centres, none allowed for this account: shown empty.
    r = cargar_centros2(conn(), QStringLiteral("5-02"));
    // Shown depends on the desk having marked centres, and the items on the account: 5-02 has no
    // row in codisdptcd, so the list is visible but empty.
    EXPECT_TRUE(r.shown);
    EXPECT_TRUE(r.items.empty());
    // Only the mask's separators: no look-up at all.
    EXPECT_FALSE(cargar_centros2(conn(), QStringLiteral("-  -")).shown);
    EXPECT_TRUE(dialogs.empty());

    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("JOIN codisdptcd"));
    EXPECT_FALSE(cargar_centros2(failing, QStringLiteral("5-01")).shown);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

// Form "04" selects the 'CR' cards and "03" the 'DB' cards, within the given bank. An empty list
// means that the bank has no such card, while no value at all means that the form takes none.
TEST_P(AccountLookups, CardsOfTheBankOfTheFormsKindByName) {
    exec("INSERT INTO catarjetas (ccodibanca, ccodtarjet, ctipotarje, cnombtarje) VALUES"
         " ('B1', 'VI', 'CR', 'Visa'), ('B1', 'AM', 'CR', 'American'), ('B1', 'MD', 'DB', 'Maestro'),"
         " ('B2', 'VI', 'CR', 'Visa Banco Dos')");
    // Dereferences the optional unchecked, so each call follows an ASSERT_TRUE on it.
    const auto names = [](const std::optional<std::vector<DeskCard>>& cards) {
        QStringList out;
        for (const auto& k : *cards) out << k.cnombtarje + u'/' + k.ccodtarjet;
        return out;
    };
    auto cards = cargar_tarjetas(conn(), QStringLiteral("04"), QStringLiteral("B1"));
    ASSERT_TRUE(cards);
    EXPECT_EQ(names(cards), (QStringList{"American/AM", "Visa/VI"}));
    cards = cargar_tarjetas(conn(), QStringLiteral("03"), QStringLiteral("B1"));
    ASSERT_TRUE(cards);
    EXPECT_EQ(names(cards), QStringList{"Maestro/MD"});
    cards = cargar_tarjetas(conn(), QStringLiteral("03"), QStringLiteral("B2"));
    ASSERT_TRUE(cards);
    EXPECT_TRUE(cards->empty()) << "a bank without debit cards";
    EXPECT_FALSE(cargar_tarjetas(conn(), QStringLiteral("02"), QStringLiteral("B1"))) << "a form that takes no card";
    EXPECT_TRUE(dialogs.empty());

    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("FROM catarjetas"));
    // A failed query also gives no value, as form "02" does; the dialog is what tells the two
    // apart.
    EXPECT_FALSE(cargar_tarjetas(failing, QStringLiteral("04"), QStringLiteral("B1")));
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().text, noCardsMessage());
}

VELNOR_DB_TEST_SUITE(AccountLookups);

}  // namespace
