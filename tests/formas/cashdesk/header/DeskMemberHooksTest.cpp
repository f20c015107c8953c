// The receipt header asking the member's lists through the window's hooks: a member with
// an overdue payroll instalment is served by a cashier with the arrears right, and one
// without it is warned and left without the line buttons; the employer asked is the new
// member's.
#include "HeaderFixture.h"

#include "formas/cashdesk/lists/DeskMemberHooks.h"
#include "formas/cashdesk/desk/DeskOpening.h"

namespace {

class DeskMemberHooksTest : public HeaderTest {};
VELNOR_DB_TEST_SUITE(DeskMemberHooksTest);

TEST_P(DeskMemberHooksTest, ArrearsAnsweredByTheMembersLoans) {
    cashdesk::window::OpenDesk desk;
    desk.codcajero = QStringLiteral("CAJ01");
    desk.codcaja = QStringLiteral("C1");
    capture.hooks = std::make_shared<cashdesk::lists::DeskMemberHooks>(conn(), desk, capture);
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred) VALUES ('OP1', 'M1', 'L1', 500)");
    exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, cnumoperac, ccodigener, corigdeduc, cstatuspla,"
         " dfechacort, nmtoamorti) VALUES ('M1', 'E1', '01', 'OP1', 'L1', 'CR', 'P', ?, 100)",
         {QDateTime(QDate(2020, 2, 15), QTime(0, 0))});

    exec("UPDATE causuarios SET ctransmora = 'S' WHERE ccodusuaca = 'CAJ01'");
    chooseMember(QStringLiteral("M1"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(header().lineButtonsShown);

    exec("UPDATE causuarios SET ctransmora = 'N' WHERE ccodusuaca = 'CAJ01'");
    chooseMember(QStringLiteral("M1"));
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("El cliente posee creditos atrasados y \nusted no está autorizado para realizar\n"
                                                     "transacciones en este caso"));
    EXPECT_EQ(header().memberId, QStringLiteral("M1"));
    EXPECT_FALSE(header().lineButtonsShown);

    // Paid, the instalment no longer makes the member late.
    exec("UPDATE plenvitran SET cstatuspla = 'A'");
    dialogs.clear();
    chooseMember(QStringLiteral("M1"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(header().lineButtonsShown);
}

}  // namespace
