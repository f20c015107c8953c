// The pass buttons of the two drafts pages over the header's rules, on both engines: the
// desk's refusals, one member and one kind on the all-members page, the movement kind
// and the member taken from the drafts, the arrears right on both pages and a receipt
// with no room left.
#include "DraftsFixture.h"

#include "formas/cashdesk/drafts/DraftButtons.h"
#include "formas/cashdesk/header/HeaderFixture.h"

namespace {

using cashdesk::drafts::DraftButtons;
using cashdesk::drafts::DraftPassing;
using cashdesk::drafts::DraftRows;
using cashdesk::window::MovementKind;

QString s(const char* t) { return QString::fromUtf8(t); }

class DraftButtonsTest : public DraftsTest {
protected:
    cashdesk::window::ReceiptCapture capture;
    std::shared_ptr<ScriptedHooks> hooks = std::make_shared<ScriptedHooks>();
    std::unique_ptr<cashdesk::HeaderRules> rules;
    bool closed = false;
    qint64 limit = 8;
    QStringList shownPayments;   // "member" or "all" per time "Formas de Pago" came forward

    void SetUp() override {
        DraftsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        capture.hooks = hooks;
        cashdesk::HeaderContext context;
        context.installation = Installation::fixed({});
        context.user = QStringLiteral("CAJ01");
        context.today = today;
        context.linesPerReceipt = limit;
        cashdesk::HeaderActions actions;
        actions.closed = [this] { return closed; };
        rules = std::make_unique<cashdesk::HeaderRules>(conn(), capture, context, actions);
        addDraft(1, "M1", "CR", "L1", "C1", "100");
        addDraft(2, "M1", "PR", "P1", "02", "50", "001");
        addDraft(3, "M1", "PR", "P2", "02", "20", "002");
        addDraft(4, "M2", "CR", "L1", "C1", "70");
    }
    DraftButtons buttons() {
        cashdesk::drafts::DraftWindow w;
        w.closed = [this] { return closed; };
        w.setMovement = [this](MovementKind kind) { rules->movementChanged(kind); };
        w.takeMember = [this](const QString& id) {
            capture.header.memberId = id;
            rules->validateMember();
        };
        w.permite_nueva_transaccion = [this] { return qint64(capture.cur_catransacc.size()) < limit; };
        w.context = [this] {
            cashdesk::drafts::PassContext c;
            c.movement = capture.movement;
            c.linesPerReceipt = limit;
            c.deskCash = Decimal::fromString(QStringLiteral("1000"));
            c.memberId = capture.header.memberId;
            c.workingDate = today;
            return c;
        };
        w.passed = [](const DraftPassing&) {};
        w.showPayments = [this](bool all) { shownPayments << (all ? QStringLiteral("all") : QStringLiteral("member")); };
        return DraftButtons(conn(), capture, QStringLiteral("001"), std::move(w));
    }
    // Loads all members' drafts and marks those named.
    void markAll(std::initializer_list<qint64> drafts) {
        ASSERT_TRUE(cashdesk::drafts::DraftList(conn(), listContext()).format_gridtodosgiros(&capture.cur_todosgirotran));
        for (auto& r : capture.cur_todosgirotran) r.marcado = std::find(drafts.begin(), drafts.end(), r.nconstrans) != drafts.end();
    }
    QList<qint64> lineDrafts() const {
        QList<qint64> out;
        for (const auto& l : capture.cur_catransacc) out << l.nconstrans;
        return out;
    }
};
VELNOR_DB_TEST_SUITE(DraftButtonsTest);

// What the all-members button refuses, each with nothing changed in the window.
TEST_P(DraftButtonsTest, TheAllMembersButtonTakesOneMembersDraftsOfOneKind) {
    struct Case {
        const char* name;
        std::initializer_list<qint64> marked;
        const char* desk;   // cmanegiros
        bool closedDesk;
        const char* message;
    } cases[] = {
        {"closed", {2}, "S", true, "La caja está cerrada por lo que no se pueden realizar transacciones"},
        {"no drafts at this desk", {2}, "N", false, "La caja no admite aplicar movimientos por giros en tránsito."},
        {"none marked", {}, "S", false, "Debe seleccionar los giros a procesar"},
        {"two members", {1, 4}, "S", false, "Debe seleccionar los giros de un solo asociado"},
        {"two kinds", {1, 2}, "S", false, "Debe seleccionar giros de un solo tipo de transacción, depósito o retiro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE cadefcajas SET cmanegiros = ?", {QString::fromLatin1(c.desk)});
        closed = c.closedDesk;
        dialogs.clear();
        markAll(c.marked);
        buttons().allMembersPage();
        EXPECT_EQ(dialogs.texts(), QStringList{s(c.message)});
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_TRUE(capture.cur_catransacc.empty());
        EXPECT_TRUE(capture.header.memberId.isEmpty());
        EXPECT_EQ(capture.movement, MovementKind::Deposit);
        EXPECT_TRUE(shownPayments.isEmpty());
    }
}

// One member's withdrawal drafts: the receipt becomes a withdrawal, the member is taken
// and validated (its own drafts loaded), the drafts passed and the payments brought
// forward. A deposit draft makes a deposit receipt.
TEST_P(DraftButtonsTest, TheDraftsSetTheMovementAndTheMember) {
    capture.movement = MovementKind::Exchange;
    markAll({2, 3});
    buttons().allMembersPage();
    EXPECT_EQ(capture.movement, MovementKind::Withdrawal);
    EXPECT_EQ(capture.header.memberId, QStringLiteral("M1"));
    EXPECT_EQ(capture.header.clientName, QStringLiteral("Luis Mora"));
    EXPECT_TRUE(hooks->draftsLoaded.contains(QStringLiteral("M1")));
    EXPECT_EQ(lineDrafts(), (QList<qint64>{2, 3}));
    EXPECT_EQ(shownPayments, QStringList{QStringLiteral("all")});
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    capture = {};
    capture.hooks = hooks;
    capture.movement = MovementKind::Withdrawal;
    markAll({4});
    buttons().allMembersPage();
    EXPECT_EQ(capture.movement, MovementKind::Deposit);
    EXPECT_EQ(capture.header.memberId, QStringLiteral("M2"));
    EXPECT_EQ(lineDrafts(), QList<qint64>{4});
}

// A member in arrears, served by a cashier without the arrears right: the header's
// message, and nothing passed from either page.
TEST_P(DraftButtonsTest, TheArrearsRightHoldsOnBothPages) {
    hooks->mayServeArrears = false;
    hooks->inArrears = true;
    markAll({2});
    buttons().allMembersPage();
    EXPECT_EQ(capture.header.memberId, QStringLiteral("M1"));
    EXPECT_EQ(dialogs.texts(), QStringList{cashdesk::HeaderRules::arrearsMessage()});
    EXPECT_TRUE(capture.cur_catransacc.empty());
    EXPECT_TRUE(shownPayments.isEmpty());

    dialogs.clear();
    ASSERT_TRUE(cashdesk::drafts::DraftList(conn(), listContext()).cargar_girostransito(QStringLiteral("M1"), &capture.cur_girotran));
    for (auto& r : capture.cur_girotran) r.marcado = 1;
    buttons().memberPage();
    EXPECT_EQ(dialogs.texts(), QStringList{cashdesk::HeaderRules::arrearsMessage()});
    EXPECT_TRUE(capture.cur_catransacc.empty());

    // The cashier with the right passes them; the receipt stayed the withdrawal the
    // refused button made it, so the deposit draft is left out.
    hooks->mayServeArrears = true;
    capture.header.memberId = QStringLiteral("M1");
    rules->validateMember();
    dialogs.clear();
    buttons().memberPage();
    EXPECT_EQ(dialogs.texts(), QStringList{DraftPassing::otherKindMessage(capture.cur_girotran[0], QStringLiteral("Retiro  "))});
    EXPECT_EQ(lineDrafts(), (QList<qint64>{2, 3}));
    EXPECT_EQ(shownPayments, QStringList{QStringLiteral("member")});
}

// A receipt already at its lines limit takes nothing, and the member's button still
// brings the payments forward.
TEST_P(DraftButtonsTest, AFullReceiptTakesNothing) {
    limit = 1;
    capture.cur_catransacc = {cashdesk::window::ReceiptCapture::deskLine(at(today, 9))};
    capture.header.memberId = QStringLiteral("M1");
    rules->validateMember();
    ASSERT_TRUE(cashdesk::drafts::DraftList(conn(), listContext()).cargar_girostransito(QStringLiteral("M1"), &capture.cur_girotran));
    for (auto& r : capture.cur_girotran) r.marcado = 1;
    buttons().memberPage();
    EXPECT_EQ(lineDrafts(), QList<qint64>{0});
    EXPECT_EQ(shownPayments, QStringList{QStringLiteral("member")});
}

}  // namespace
