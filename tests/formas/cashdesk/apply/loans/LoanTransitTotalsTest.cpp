// The six in-transit totals of a loan recomputed from its payroll items, and client
// 0035's rule that leaves them when the balance is below the regularised amortisation.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/LoanTransitTotals.h"
#include "services/Installation.h"

namespace {

using namespace cashdesk::apply::loans;

class LoanTransitTotalsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, nsaldocred, namortitra, ninteretra, namortimor, namortiact,"
             " ninteremor, nintereact) VALUES ('OP1', '100', 1000, 9, 9, 9, 9, 9, 9)");
        // Items of OP1: sent (P), in transit (T), applied (A); and one of another loan.
        item("OP1", "P", 100, 10, "S");
        item("OP1", "P", 50, 5, "N");
        item("OP1", "T", 30, 3, "S");
        item("OP1", "A", 700, 70, "S");
        item("OP2", "P", 999, 99, "S");
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    void item(const char* operation, const char* status, int amortisation, int interest, const char* regularised) {
        exec("INSERT INTO plenvitran (cidasociad, cnumoperac, cstatuspla, nmtoamorti, nmtointere, caplicareg)"
             " VALUES ('100', ?, ?, ?, ?, ?)",
             {QString::fromLatin1(operation), QString::fromLatin1(status), amortisation, interest,
              QString::fromLatin1(regularised)});
    }
    // namortitra ninteretra namortimor namortiact ninteremor nintereact
    QString totals() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT namortitra, ninteretra, namortimor, namortiact, ninteremor, nintereact"
                                " FROM crprestamo WHERE cnumoperac = 'OP1'",
                                {}, &r));
        QStringList out;
        for (int i = 0; i < 6; ++i) out << r.value(0, i).toDecimal().toString(0);
        return out.join(u' ');
    }
    bool run(const QString& client = {}, QString* mensaje = nullptr) {
        QString m;
        return actualizar_monto_transito(conn(), Installation::fixed(client), "100", "OP1", mensaje ? mensaje : &m);
    }
};

TEST_P(LoanTransitTotalsTest, SumsTheSentAndInTransitItemsOfTheOperation) {
    ASSERT_TRUE(run());
    EXPECT_EQ(totals(), "180 18 150 150 15 15");
    // No item left in either status: every total 0, not null.
    exec("UPDATE plenvitran SET cstatuspla = 'A' WHERE cnumoperac = 'OP1'");
    ASSERT_TRUE(run());
    EXPECT_EQ(totals(), "0 0 0 0 0 0");
}

// Client 0035: the regularised amortisation counted in the statuses the parameters name
// (T only 30, P only 100, both 130); a balance below it leaves the totals as they were.
TEST_P(LoanTransitTotalsTest, Client0035WritesOnlyWhenTheBalanceCoversTheRegularisedAmortisation) {
    struct Case {
        const char *inTransit, *pending;
        int balance;
        bool written;
    } cases[] = {
        {"S", "N", 29, false}, {"S", "N", 30, true},  {"N", "S", 99, false}, {"N", "S", 100, true},
        {"S", "S", 129, false}, {"S", "S", 130, true}, {"N", "N", 0, true},
    };
    for (const Case& c : cases) {
        exec("UPDATE crprestamo SET nsaldocred = ?, namortitra = 9, ninteretra = 9, namortimor = 9, namortiact = 9,"
             " ninteremor = 9, nintereact = 9",
             {c.balance});
        exec("UPDATE plparametr SET caplicintt = ?, caplicintp = ?",
             {QString::fromLatin1(c.inTransit), QString::fromLatin1(c.pending)});
        ASSERT_TRUE(run("003500"));
        EXPECT_EQ(totals(), c.written ? "180 18 150 150 15 15" : "9 9 9 9 9 9")
            << c.inTransit << c.pending << " " << c.balance;
    }
    // Other clients write whatever the balance.
    exec("UPDATE crprestamo SET nsaldocred = 0");
    exec("UPDATE plparametr SET caplicintt = 'S', caplicintp = 'S'");
    ASSERT_TRUE(run("004400"));
    EXPECT_EQ(totals(), "180 18 150 150 15 15");
}

// The loan's own UPDATE writing the totals with its figures writes what the UPDATE of
// their own writes; client 0035 keeps its check and gets none to join.
TEST_P(LoanTransitTotalsTest, TheAssignmentsInTheLoansUpdateWriteTheSameTotals) {
    const QString assignments = transitTotalsAssignments(Installation::fixed({}));
    ASSERT_FALSE(assignments.isEmpty());
    exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = nsaldocred - ?, %1 WHERE cidasociad = ? AND cnumoperac = ?")
             .arg(assignments),
         {100, "100", "OP1"});
    EXPECT_EQ(totals(), "180 18 150 150 15 15");
    EXPECT_EQ(conn().scalar("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = 'OP1'").toDecimal(), Decimal(900));
    EXPECT_TRUE(transitTotalsAssignments(Installation::fixed(QStringLiteral("003500"))).isEmpty());
}

TEST_P(LoanTransitTotalsTest, ALoanNotFoundFails) {
    QString mensaje;
    EXPECT_FALSE(actualizar_monto_transito(conn(), Installation::fixed({}), "200", "OP1", &mensaje));
    EXPECT_FALSE(mensaje.isEmpty());
}

VELNOR_DB_TEST_SUITE(LoanTransitTotalsTest);

}  // namespace
