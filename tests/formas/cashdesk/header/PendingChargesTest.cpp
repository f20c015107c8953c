// The member's pending extraordinary charges: found when the member is chosen (the
// cashier's deposit concepts laid on members only), turned into one line per concept by
// the new-line button, and never charged twice on the same receipt.
#include "HeaderFixture.h"

namespace {

using cashdesk::TransactionKind;
using cashdesk::window::MovementKind;

class PendingChargesTest : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A and B: the cashier's member deposit concepts; C not the cashier's; D a
        // withdrawal concept; E not laid on members.
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccuentacon, cligasocio, ccodoperad) VALUES"
             " ('A', 'Cuota de afiliación', '1-01', 'S', 'D'), ('B', 'Póliza', '1-02', 'S', 'D'),"
             " ('C', 'Multa', '1-03', 'S', 'D'), ('D', 'Devolución', '1-04', 'S', 'R'), ('E', 'Otro', '1-05', 'N', 'D')");
        for (const char* c : {"A", "B", "D", "E"})
            exec("INSERT INTO caderconex (ccodusuaca, ccodconcep) VALUES ('CAJ01', ?)", {QString::fromLatin1(c)});
        exec("INSERT INTO caextraxso (cidasociad, ccodconcep, nmontocarg) VALUES ('M1', 'A', 10), ('M1', 'A', 15),"
             " ('M1', 'B', 5), ('M1', 'B', 0), ('M1', 'C', 7), ('M1', 'D', 8), ('M1', 'E', 9), ('M3', 'A', 4)");
    }
};
VELNOR_DB_TEST_SUITE(PendingChargesTest);

// Two charges under A (10 and 15) and one under B: two lines, A for 25 and B for 5, with
// the member id as document; a second press of new line adds nothing; the receipt turns
// into a deposit of extraordinary kind and keeps its member.
TEST_P(PendingChargesTest, OneLinePerConceptAndNeverTwice) {
    chooseMember(QStringLiteral("M1"));
    ASSERT_TRUE(capture.prp_cargosextras);
    ASSERT_EQ(capture.curcargosextras.size(), 2u);
    EXPECT_EQ(capture.curcargosextras[0].ccodconcep, QStringLiteral("A"));
    EXPECT_EQ(capture.curcargosextras[0].nmontocarg, Decimal::fromString(QStringLiteral("25")));
    EXPECT_EQ(capture.curcargosextras[1].nmontocarg, Decimal::fromString(QStringLiteral("5")));

    ASSERT_TRUE(rules->movementChanged(MovementKind::Withdrawal));
    const QDateTime now(QDate(2026, 3, 11), QTime(14, 5));
    bool limit = true;
    ASSERT_TRUE(rules->newLineWithPendingCharges(now, &limit));
    EXPECT_FALSE(limit);
    EXPECT_EQ(dialogs.last().text,
              QString::fromUtf8("El cliente asociado tiene cargos extras por pagar , estos se cargarán automáticamente.! "));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Control"));
    EXPECT_EQ(capture.movement, MovementKind::Deposit);
    EXPECT_EQ(header().kind, TransactionKind::Extraordinary);
    EXPECT_EQ(header().memberId, QStringLiteral("M1")) << "the member stays with pending charges";
    EXPECT_FALSE(header().authorisedLabelShown || header().authorisedBoxesShown);

    ASSERT_TRUE(rules->newLineWithPendingCharges(now));
    ASSERT_EQ(capture.cur_catransacc.size(), 2u) << "pending charges are added once";
    const auto& a = capture.cur_catransacc[0];
    EXPECT_EQ(a.ccodconcep, QStringLiteral("A"));
    EXPECT_EQ(a.nmontotran, Decimal::fromString(QStringLiteral("25")));
    EXPECT_EQ(a.cdocumento, QStringLiteral("M1"));
    EXPECT_EQ(a.ctipotrans, QStringLiteral("Extraordinarios"));
    EXPECT_EQ(a.cdesconcep, QString::fromUtf8("Cuota de afiliación"));
    EXPECT_EQ(a.ccuentacon, QStringLiteral("1-01"));
    EXPECT_EQ(a.corigenmov, QStringLiteral("A"));
    EXPECT_EQ(a.origen, QStringLiteral("CA"));
    EXPECT_EQ(a.cdesproduc, QStringLiteral(" "));
    EXPECT_EQ(a.dfetransac, QDateTime(today, QTime(14, 5))) << "the working date with the time of capture";
    EXPECT_EQ(capture.cur_catransacc[1].nmontotran, Decimal::fromString(QStringLiteral("5")));
    EXPECT_EQ(capture.lineTotal(), Decimal::fromString(QStringLiteral("30")));
}

// The lines are added whatever the limit; reaching it is answered so the window goes on to
// the forms of payment.
TEST_P(PendingChargesTest, TheLimitOfLinesIsAnswered) {
    cashdesk::HeaderContext context;
    context.installation = Installation::fixed({});
    context.user = QStringLiteral("CAJ01");
    context.linesPerReceipt = 1;
    cashdesk::HeaderRules one(conn(), capture, context);
    header().memberId = QStringLiteral("M1");
    one.validateMember();
    bool limit = false;
    ASSERT_TRUE(one.newLineWithPendingCharges(QDateTime::currentDateTime(), &limit));
    EXPECT_TRUE(limit);
    EXPECT_EQ(capture.cur_catransacc.size(), 2u);
}

// No pending charge: the new-line button opens the capture as usual; a member who is not
// found, or another member, leaves none of the previous member's charges; a failed read
// is silent and counts as none.
TEST_P(PendingChargesTest, OnlyTheChosenMembersChargesAndSilentFailures) {
    chooseMember(QStringLiteral("M3"));
    EXPECT_TRUE(capture.prp_cargosextras) << "M3 has a charge under A";
    chooseMember(QStringLiteral("M9"));
    EXPECT_FALSE(capture.prp_cargosextras);
    EXPECT_TRUE(capture.curcargosextras.empty());
    EXPECT_FALSE(rules->newLineWithPendingCharges(QDateTime::currentDateTime()));
    EXPECT_TRUE(capture.cur_catransacc.empty());

    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("FROM caextraxso"));
    cashdesk::HeaderRules broken(failing, capture, {Installation::fixed({}), QStringLiteral("CAJ01")});
    dialogs.clear();
    header().memberId = QStringLiteral("M1");
    broken.validateMember();
    EXPECT_EQ(header().memberId, QStringLiteral("M1"));
    EXPECT_FALSE(capture.prp_cargosextras);
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
