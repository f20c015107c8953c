// fun_actasicred: the entry's type and number written into the loan of the operation.
#include "support/TestDb.h"

#include "services/LoanEntryLink.h"

// Calls fun_actasicred for several operations in turn, then reads both loans back to see which of
// them took the new entry.
class LoanEntryLinkTest : public DbTest {};
VELNOR_DB_TEST_SUITE(LoanEntryLinkTest);

TEST_P(LoanEntryLinkTest, WritesTheEntryIntoTheLoanOfTheOperation) {
    ASSERT_TRUE(conn().exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ctipasient, cnumasient)"
                            " VALUES ('OP1', '100', '', ''), ('OP2', '100', 'DES', '0000000001')"));
    // Blanks around the operation are ignored. An unknown or empty operation is still a success,
    // with no loan touched.
    const struct {
        const char* operation;
        bool ok;
        int touched;
    } cases[] = {{" OP1 ", true, 1}, {"OP9", true, 0}, {"", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Starts at -1 so that an expected 0 proves the count was written.
        int touched = -1;
        EXPECT_EQ(fun_actasicred(conn(), "CAJ", "0000000123", QString::fromLatin1(c.operation), &touched), c.ok);
        EXPECT_EQ(touched, c.touched);
    }
    Cursor r;
    ASSERT_TRUE(conn().exec("SELECT cnumoperac, ctipasient, cnumasient FROM crprestamo ORDER BY cnumoperac", {}, &r));
    // Row 0 is OP1 through the ORDER BY.
    EXPECT_EQ(r.value(0, 1).toString() + u'/' + r.value(0, 2).toString(), "CAJ/0000000123");
    EXPECT_EQ(r.value(1, 1).toString() + u'/' + r.value(1, 2).toString(), "DES/0000000001") << "another loan keeps its entry";
}
