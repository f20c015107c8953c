// Form groups: the main form is disabled while a member pops up and enabled again on
// every path the member can go away by; members start with the main form and are
// released with it.
#include "clases/forms/FormGroup.h"
#include "clases/forms/Popup.h"
#include "clases/forms/frmformsimple.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/grid/CursorGrid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

class Member : public frmformsimple {
public:
    QStringList* log;
    QString name;
    bool refuse = false;
    Member(QStringList* l, QString n) : log(l), name(std::move(n)) {}
    bool init() override {
        *log << "init " + name;
        return !refuse;
    }
    void unload() override { *log << "unload " + name; }
};

class MainForm : public frmsimplenor {
public:
    QStringList log;
    FormGroup* group;
    Member* search;
    Member* annul;
    MainForm() {
        group = new FormGroup(this);
        search = new Member(&log, "search");
        annul = new Member(&log, "annul");
        group->addMember(search);
        group->addMember(annul);
    }
    bool init() override {
        log << "init main";
        return true;
    }
    void unload() override { log << "unload main"; }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every way a shown member can go away enables the main form again.
TEST(FormsGroupTest, PopUpDisablesTheMainFormUntilItGoesOnEveryPath) {
    const struct {
        const char* path;
        std::function<void(QDialog*)> leave;
    } paths[] = {
        {"hide", [](QDialog* d) { d->hide(); }},
        {"close", [](QDialog* d) { d->close(); }},
        {"accept", [](QDialog* d) { d->accept(); }},
        {"reject", [](QDialog* d) { d->reject(); }},
        {"delete", [](QDialog* d) { delete d; }},
    };
    for (const auto& p : paths) {
        MainForm main;
        ASSERT_TRUE(main.start());
        main.show();
        main.group->showMember(main.search);
        EXPECT_FALSE(main.isEnabled()) << p.path;
        EXPECT_TRUE(main.search->isVisible()) << p.path;
        EXPECT_TRUE(main.search->isEnabled()) << p.path;   // a window of its own
        p.leave(main.search);
        EXPECT_TRUE(main.isEnabled()) << p.path;
        flushDeletes();
    }
}

// A modal member run with exec() gives the main form back when it returns.
TEST(FormsGroupTest, ModalMemberEnablesTheMainFormWhenItReturns) {
    MainForm main;
    ASSERT_TRUE(main.start());
    main.show();
    bool disabledWhileUp = false;
    QTimer::singleShot(0, main.annul, [&] {
        disabledWhileUp = !main.isEnabled();
        main.annul->reject();
    });
    EXPECT_EQ(main.group->execMember(main.annul), QDialog::Rejected);
    EXPECT_TRUE(disabledWhileUp);
    EXPECT_TRUE(main.isEnabled());
    // The member is kept for the next time: hidden, not cleaned up.
    EXPECT_FALSE(main.log.contains("unload annul"));
}

// Two members up at once keep the main form disabled until both are gone; showing a
// member that is already up does not hold the main form twice.
TEST(FormsGroupTest, NestedPopUpsReleaseTheMainFormWithTheLast) {
    MainForm main;
    ASSERT_TRUE(main.start());
    main.show();
    main.group->showMember(main.search);
    main.group->showMember(main.search);
    main.group->showMember(main.annul);
    main.annul->hide();
    EXPECT_FALSE(main.isEnabled());
    main.search->hide();
    EXPECT_TRUE(main.isEnabled());

    frmsimplenor caller, popup;
    showPopup(&caller, &popup);
    EXPECT_FALSE(caller.isEnabled());
    popup.close();
    EXPECT_TRUE(caller.isEnabled());
}

// Members start after the main form; closing the main form releases every member.
TEST(FormsGroupTest, MembersStartAndAreReleasedWithTheMainForm) {
    auto* main = new MainForm;
    main->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(main->start());
    EXPECT_EQ(main->log, QStringList({"init main", "init search", "init annul"}));
    EXPECT_FALSE(main->search->isVisible());
    QStringList* log = &main->log;
    QPointer<QWidget> search = main->search;
    main->show();
    main->close();
    EXPECT_EQ(log->mid(3), QStringList({"unload main", "unload search", "unload annul"}));
    flushDeletes();
    EXPECT_TRUE(search.isNull());
}

// A main form destroyed without being closed (its owner deleting it) releases its members
// too: they go at the next turn of the event loop, the group's cursors at once, so their
// tables let go of them first and nothing reaching a member meanwhile (a paint, the focus
// moving to the next window) reads a freed cursor.
TEST(FormsGroupTest, AReleasedMembersTablesLetGoOfTheGroupsCursors) {
    auto* main = new MainForm;
    ASSERT_TRUE(main->start());
    QPointer<CursorGrid> grid = new CursorGrid(main->search);
    Cursor& list = main->group->session().cursor(QStringLiteral("lista"));
    list.reset({QStringLiteral("cidasociad")});
    grid->setSource(&list);
    ASSERT_EQ(grid->rows()->source(), &list);
    main->show();
    delete main;
    ASSERT_FALSE(grid.isNull());   // still waiting for the event loop
    EXPECT_EQ(grid->rows()->source(), nullptr);
    EXPECT_EQ(grid->rows()->rowCount(), 0);
    flushDeletes();
    EXPECT_TRUE(grid.isNull());
}

// A member that refuses to start refuses the whole screen.
TEST(FormsGroupTest, RefusingMemberRefusesTheScreen) {
    MainForm main;
    main.annul->refuse = true;
    EXPECT_FALSE(main.start());
    EXPECT_TRUE(main.log.contains("unload main"));
}

}  // namespace
