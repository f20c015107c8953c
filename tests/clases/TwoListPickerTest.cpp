// The two-list widget: both lists sorted by code, the four moves of the selected or all
// items, double clicks, a drag that starts only beyond 8 units and moves only when
// dropped on the other list, and no move at all while not editing.
#include "clases/controls/TwoListPicker.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class TwoListPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        picker.resize(800, 300);
        picker.setItems({{"0003", "Tres"}, {"0001", "Uno"}, {"0002", "Dos"}}, {{"0009", "Nueve"}});
        picker.setEditing(true);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    }
    QTreeWidget* left() { return picker.availableList(); }
    QTreeWidget* right() { return picker.assignedList(); }
    void select(QTreeWidget* list, std::initializer_list<int> rows) {
        list->clearSelection();
        for (int r : rows) list->topLevelItem(r)->setSelected(true);
    }
    QPoint itemCentre(QTreeWidget* list, int row) { return list->visualItemRect(list->topLevelItem(row)).center(); }
    void click(const char* button) {
        QTest::mouseClick(picker.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Presses on the row of `list`, moves by `by` and releases there (in `list`'s viewport
    // coordinates, as the grabbed viewport receives them).
    void drag(QTreeWidget* list, int row, QPoint by) {
        const QPoint start = itemCentre(list, row);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(list->viewport(), start + by / 2);
        QTest::mouseMove(list->viewport(), start + by);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start + by);
    }
    // From a point of one list to the same height in the other.
    QPoint towards(QTreeWidget* from, QTreeWidget* to, int row) {
        const QPoint start = itemCentre(from, row);
        const QPoint target = to->viewport()->mapToGlobal(QPoint(20, 10));
        return from->viewport()->mapFromGlobal(target) - start;
    }
    TwoListPicker picker;
};

TEST_F(TwoListPickerTest, MovesKeepBothListsSorted) {
    EXPECT_EQ(picker.availableCodes(), QStringList({"0001", "0002", "0003"}));
    EXPECT_EQ(right()->columnWidth(0), 80);
    EXPECT_EQ(left()->selectionMode(), QAbstractItemView::ExtendedSelection);
    select(left(), {0, 2});
    click("cmdAdicionauno");
    EXPECT_EQ(picker.availableCodes(), QStringList{"0002"});
    EXPECT_EQ(picker.assignedCodes(), QStringList({"0001", "0003", "0009"}));
    select(right(), {2});
    click("cmdQuitauno");
    EXPECT_EQ(picker.availableCodes(), QStringList({"0002", "0009"}));
    click("cmdAdicionaTodos");
    EXPECT_TRUE(picker.availableCodes().isEmpty());
    EXPECT_EQ(picker.assignedCodes().size(), 4);
    click("cmdQuitaTodos");
    EXPECT_EQ(picker.availableCodes(), QStringList({"0001", "0002", "0003", "0009"}));
    EXPECT_EQ(left()->topLevelItem(3)->text(1), "Nueve");
}

// A double click (its first click selects the item) moves the list's selection across.
TEST_F(TwoListPickerTest, DoubleClickMovesTheSelection) {
    QTest::mouseClick(right()->viewport(), Qt::LeftButton, {}, itemCentre(right(), 0));
    QTest::mouseDClick(right()->viewport(), Qt::LeftButton, {}, itemCentre(right(), 0));
    EXPECT_TRUE(picker.assignedCodes().isEmpty());
    EXPECT_EQ(picker.availableCodes().size(), 4);
    const QPoint p = itemCentre(left(), 1);
    QTest::mouseClick(left()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(left()->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(picker.assignedCodes(), QStringList{"0002"});
}

// Beyond 8 units and released over the other list the selection moves; within 8 units,
// or released over the list itself, nothing does.
TEST_F(TwoListPickerTest, DragsBeyondEightUnitsOntoTheOtherList) {
    select(left(), {0});
    const QPoint across = towards(left(), right(), 0);
    drag(left(), 0, QPoint(8, 0));
    EXPECT_EQ(picker.assignedCodes(), QStringList{"0009"}) << "8 units do not start a drag";
    select(left(), {0, 1});
    drag(left(), 0, QPoint(0, 9));
    EXPECT_EQ(picker.assignedCodes(), QStringList{"0009"}) << "dropped on its own list";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    select(left(), {0, 1});
    drag(left(), 0, across);
    EXPECT_EQ(picker.assignedCodes(), QStringList({"0001", "0002", "0009"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TwoListPickerTest, NothingMovesWhileNotEditing) {
    picker.setEditing(false);
    EXPECT_FALSE(picker.findChild<QPushButton*>("cmdAdicionaTodos")->isEnabled());
    picker.addAll();
    QTest::mouseDClick(right()->viewport(), Qt::LeftButton, {}, itemCentre(right(), 0));
    select(left(), {0});
    drag(left(), 0, towards(left(), right(), 0));
    EXPECT_EQ(picker.availableCodes().size(), 3);
    EXPECT_EQ(picker.assignedCodes(), QStringList{"0009"});
}

}  // namespace
