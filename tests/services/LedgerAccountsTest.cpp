// What catalogue screens ask of the chart and of the accounting switch.
#include "support/TestDb.h"
#include "services/LedgerAccounts.h"

namespace {

// Checks the ledgeraccounts functions against rows put into cocatalogo and coparametr. They take
// no connection argument, so the tests change the tables through conn() and then ask again.
class LedgerAccountsTest : public DbTest {};
VELNOR_DB_TEST_SUITE(LedgerAccountsTest);

TEST_P(LedgerAccountsTest, PostingAccountsByCurrency) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES"
                            " ('1-101-01', 'Caja', 'S', '001'), ('1-101-', 'Activo', 'N', '001'),"
                            " ('1-102-01', 'Caja dólares', 'S', '002')"));
    // An empty currency leaves the currency out of the question, while a given one must equal the
    // account's. "1-101-" exists but has 'N' in cauxiliarc, so it is not a posting account.
    const struct { const char* account; const char* currency; bool posting; } cases[] = {
        {"1-101-01", "", true},  {"1-101-01", "001", true}, {"1-101-01", "002", false},
        {"1-101-", "", false},   {"1-102-01", "", true},    {"1-102-01", "001", false},
        {"9-999-99", "", false}, {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ledgeraccounts::isPostingAccount(c.account, c.currency), c.posting) << c.account << " " << c.currency;
    EXPECT_EQ(ledgeraccounts::accountDescription("1-101-"), "Activo") << "any kind of account";
    EXPECT_EQ(ledgeraccounts::accountDescription("9-999-99"), "");
}

TEST_P(LedgerAccountsTest, SwitchIsReadEachTime) {
    // Three answers are possible: yes, no, and unknown when the row is missing. The row of a new
    // database says no.
    EXPECT_EQ(ledgeraccounts::auxiliariesMayChangeAccounts(), std::optional<bool>(false));
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmodctacon = 'S'"));
    EXPECT_EQ(ledgeraccounts::auxiliariesMayChangeAccounts(), std::optional<bool>(true));
    EXPECT_TRUE(ledgeraccounts::accountsEditable());
    ASSERT_TRUE(conn().exec("DELETE FROM coparametr"));
    EXPECT_EQ(ledgeraccounts::auxiliariesMayChangeAccounts(), std::nullopt) << "no row: unknown";
    // For editing, unknown counts as no.
    EXPECT_FALSE(ledgeraccounts::accountsEditable());
}

}  // namespace
