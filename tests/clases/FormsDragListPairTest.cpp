// The two lists of the priority screens under real mouse and key events: a move against a
// copy, a drop on the list the drag started from, double-click and Enter, reordering the
// order list by dragging and by keys, and the pictures of one item and of a stack.
#include "clases/forms/DragListPair.h"

#include "support/Keys.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

std::vector<DragListItem> kinds(const char* prefix, int n) {
    std::vector<DragListItem> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({QString::fromLatin1(prefix), QStringLiteral("Elemento %1%2").arg(QString::fromLatin1(prefix)).arg(i),
                       QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(i)});
    return out;
}

QString codes(const DragList* list) {
    QStringList out;
    for (const DragListItem& i : list->items()) out << i.code;
    return out.join(u' ');
}

class DragListPairTest : public ::testing::Test {
protected:
    QWidget window;
    DragListPair* pair = nullptr;
    DragList* left = nullptr;
    DragList* right = nullptr;

    void SetUp() override {
        pair = new DragListPair(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(pair);
        pair->candidatesCaption()->setText(QStringLiteral("Créditos y Productos"));
        pair->orderCaption()->setText(QStringLiteral("Orden de Prioridades"));
        left = pair->candidates();
        right = pair->order();
        left->setItems(kinds("CR", 4));
        right->setItems(kinds("PR", 3));
        window.resize(520, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    static QPoint at(DragList* list, int row) { return list->visualItemRect(list->item(row)).center(); }
    // Presses on an item of `from`, moves past the drag distance, then over `to` at `where`
    // (its viewport's coordinates), and releases there with the modifiers; `during` runs
    // while the drag is under way. While the button is held the events go to the list
    // pressed, as the window system delivers them.
    void drag(DragList* from, int row, DragList* to, QPoint where, Qt::KeyboardModifiers modifiers = {},
              const std::function<void()>& during = {}) {
        const QPoint start = at(from, row);
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(from->viewport(), start + QPoint(2, QApplication::startDragDistance() + 2));
        QTest::mouseMove(from->viewport(), start + QPoint(4, 2 * QApplication::startDragDistance() + 4));
        const QPoint over = from->viewport()->mapFromGlobal(to->viewport()->mapToGlobal(where));
        QTest::mouseMove(from->viewport(), over);
        if (during) during();
        QTest::mouseRelease(from->viewport(), Qt::LeftButton, modifiers, over);
    }
    static void select(DragList* list, std::initializer_list<int> rows) {
        list->clearSelection();
        for (int r : rows) QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at(list, r));
    }
};

// The text shows the kind and the description; the code travels as data.
TEST_F(DragListPairTest, ItemsCarryTheirData) {
    EXPECT_EQ(left->item(0)->text(), "[CR] Elemento CR1");
    EXPECT_EQ(left->items().front(), (DragListItem{"CR", "Elemento CR1", "CR1"}));
    EXPECT_EQ(left->selectionMode(), QAbstractItemView::ExtendedSelection);
    pair->clear();
    EXPECT_EQ(left->count() + right->count(), 0);
}

// A plain drop moves the carried items, in list order, to the other list's end; a drop
// with Ctrl copies them; the picture is the item alone or a stack.
TEST_F(DragListPairTest, MoveAgainstCopyWithTheirPictures) {
    const QPoint emptyPlace(right->viewport()->width() / 2, right->viewport()->height() - 5);
    QString picture;
    QPixmap shown;
    auto look = [&] {
        QLabel* p = left->dragPicture();
        ASSERT_TRUE(p);
        picture = p->property("picture").toString();
        shown = p->pixmap();
    };
    select(left, {2, 0});
    drag(left, 0, right, emptyPlace, {}, [&] {
        look();
        saveScreenshot(&window, QStringLiteral("draglistpair_stack"));
    });
    EXPECT_EQ(picture, "stack");
    const int stackHeight = shown.height();
    EXPECT_EQ(codes(left), "CR2 CR4");
    EXPECT_EQ(codes(right), "PR1 PR2 PR3 CR1 CR3");
    ASSERT_EQ(pair->vec_items().size(), 2u);
    EXPECT_EQ(pair->vec_items()[1].code, "CR3");
    EXPECT_FALSE(left->dragPicture());

    select(left, {1});
    drag(left, 1, right, emptyPlace, Qt::ControlModifier, look);
    EXPECT_EQ(picture, "item");
    EXPECT_LT(shown.height(), stackHeight);
    EXPECT_EQ(codes(left), "CR2 CR4");
    EXPECT_EQ(codes(right), "PR1 PR2 PR3 CR1 CR3 CR4");
}

// A drop on the candidates' own list, or outside both lists, changes nothing; Esc gives
// a drag up.
TEST_F(DragListPairTest, ADropOnItsOwnListDoesNothing) {
    select(left, {0});
    drag(left, 0, left, at(left, 3));
    EXPECT_EQ(codes(left), "CR1 CR2 CR3 CR4");
    EXPECT_EQ(codes(right), "PR1 PR2 PR3");
    EXPECT_TRUE(pair->vec_items().empty());

    select(left, {1});
    const QPoint start = at(left, 1);
    QTest::mousePress(left->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(left->viewport(), start + QPoint(2, 12));
    QTest::mouseMove(left->viewport(), start + QPoint(4, 30));
    ASSERT_TRUE(left->dragPicture());
    QTest::keyClick(left, Qt::Key_Escape);
    EXPECT_FALSE(left->dragPicture());
    QTest::mouseRelease(left->viewport(), Qt::LeftButton, {},
                        left->viewport()->mapFromGlobal(right->viewport()->mapToGlobal(at(right, 0))));
    EXPECT_EQ(codes(left), "CR1 CR2 CR3 CR4");
    EXPECT_EQ(codes(right), "PR1 PR2 PR3");
}

// Double-click and Enter move the selected items to the other list.
TEST_F(DragListPairTest, DoubleClickAndEnterMoveTheSelection) {
    QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, at(left, 1));
    EXPECT_EQ(codes(left), "CR1 CR3 CR4");
    EXPECT_EQ(codes(right), "PR1 PR2 PR3 CR2");
    if (!activateWindow(&window)) GTEST_SKIP() << "the platform gives no window the focus";
    select(right, {0, 2});
    right->setFocus();
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(codes(left), "CR1 CR3 CR4 PR1 PR3");
    EXPECT_EQ(codes(right), "PR2 CR2");
}

// Only the order list reorders: dragged to another place, or moved a place by Ctrl+Up
// and Ctrl+Down.
TEST_F(DragListPairTest, TheOrderListReorders) {
    select(right, {2});
    const QRect first = right->visualItemRect(right->item(0));
    drag(right, 2, right, first.topLeft() + QPoint(5, 2));
    EXPECT_EQ(codes(right), "PR3 PR1 PR2");
    EXPECT_TRUE(right->item(0)->isSelected());
    EXPECT_EQ(codes(left), "CR1 CR2 CR3 CR4");

    select(right, {0, 1});
    const QRect last = right->visualItemRect(right->item(2));
    drag(right, 0, right, last.bottomLeft() + QPoint(5, -2));
    EXPECT_EQ(codes(right), "PR2 PR3 PR1");

    if (!activateWindow(&window)) GTEST_SKIP() << "the platform gives no window the focus";
    select(right, {2});
    right->setFocus();
    pressOnFocus(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(codes(right), "PR2 PR1 PR3");
    pressOnFocus(Qt::Key_Up, Qt::ControlModifier);
    pressOnFocus(Qt::Key_Up, Qt::ControlModifier);   // already first
    EXPECT_EQ(codes(right), "PR1 PR2 PR3");
    pressOnFocus(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(codes(right), "PR2 PR1 PR3");
    // The candidates do not reorder by keys.
    select(left, {1});
    left->setFocus();
    pressOnFocus(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(codes(left), "CR1 CR2 CR3 CR4");
}

}  // namespace
