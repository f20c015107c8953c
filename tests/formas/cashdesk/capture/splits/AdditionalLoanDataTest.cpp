// The loan's days in arrears and collection manager for the loan transaction: days from
// the oldest pending instalment's cut-off to the server's date less the days of grace,
// a loan without pending instalments or unknown, and a failed read inside the apply's
// transaction.
#include "SplitsFixture.h"

#include "formas/cashdesk/capture/splits/AdditionalLoanData.h"

using namespace cashdesk::capture::splits;

class AdditionalLoanDataTest : public SplitsFixture {
protected:
    void SetUp() override {
        SplitsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        today = conn().serverNow().date();
        exec("UPDATE plparametr SET ndias_mora = 30");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodgestor) VALUES ('OP-1', '100', 'G7  ')");
    }
    // A payroll instalment of OP-1 cut `daysAgo` days before today, of status `status`.
    void instalment(int daysAgo, const char* status, const char* operation = "OP-1") {
        exec("INSERT INTO plenvitran (cnumoperac, cidasociad, cstatuspla, dfechacort) VALUES (?, '100', ?, ?)",
             {operation, status, QDateTime(today.addDays(-daysAgo), QTime(0, 0))});
    }
    QDate today;
};

// The oldest pending cut-off counts, less 30 days of grace; applied instalments and other
// loans' instalments do not.
TEST_P(AdditionalLoanDataTest, DaysInArrearsAndManager) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, const char*>> instalments;
        const char* days;
    };
    const Case cases[] = {
        {"cut 40 days ago", {{40, "P"}}, "10"},
        {"cut 20 days ago, within the grace", {{20, "P"}}, "-10"},
        {"the oldest pending counts", {{35, "P"}, {95, "P"}, {200, "A"}}, "65"},
        {"no pending instalment", {{200, "A"}}, "0"},
        {"no instalment at all", {}, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        exec("DELETE FROM plenvitran");
        instalment(500, "P", "OP-2");
        for (const auto& [daysAgo, status] : k.instalments) instalment(daysAgo, status);
        const LoanArrears a = met_datosadici(conn(), QStringLiteral("OP-1 "));
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(a.ndiasatras, QString::fromLatin1(k.days));
        EXPECT_EQ(a.ccodgestor, QStringLiteral("G7"));
    }
    const LoanArrears unknown = met_datosadici(conn(), QStringLiteral("OP-9"));
    ASSERT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.ndiasatras, QStringLiteral("0"));
    EXPECT_EQ(unknown.ccodgestor, QString());
    EXPECT_TRUE(dialogs.empty());
}

// A failed read inside the apply's transaction answers false with its message and the
// callers' defaults, shows nothing while the transaction is open and leaves the
// transaction usable for what follows.
TEST_P(AdditionalLoanDataTest, FailedReadInsideTheTransaction) {
    instalment(40, "P");
    for (const char* statement : {"crprestamo", "plenvitran"}) {
        SCOPED_TRACE(statement);
        ASSERT_TRUE(conn().begin());
        const LoanArrears a = met_datosadici(failingOn(statement), QStringLiteral("OP-1"));
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.message, QStringLiteral("No se pudo consultar la base de datos."));
        EXPECT_EQ(a.title, QStringLiteral("CONTROL"));
        EXPECT_EQ(a.ndiasatras, QStringLiteral("0"));
        EXPECT_EQ(a.ccodgestor, QStringLiteral(" "));
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET ccodgestor = 'G8' WHERE cnumoperac = 'OP-1'")))
            << conn().lastError().toStdString();
        ASSERT_TRUE(conn().rollback());
    }
    failing->failing = QRegularExpression();
    failing->clockFails = true;
    EXPECT_FALSE(met_datosadici(*failing, QStringLiteral("OP-1")).ok);
}

VELNOR_DB_TEST_SUITE(AdditionalLoanDataTest);
