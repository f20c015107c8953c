// Lists bound to a code, the option group and the check box.
#include "TestDb.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/optiongroupqx.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableView>

namespace {

// The rows lie in code order, so row 0 is 001, row 1 is 002 and row 2 is 003, and the tests below
// count on that. Tests that name no columns expect the first column as the text and the second as
// the code, so keep the column order too.
Cursor entryTypes() {
    Cursor c({QStringLiteral("cdesasien"), QStringLiteral("ctipasient"), QStringLiteral("cutilconta")});
    c.append({QStringLiteral("Diario"), QStringLiteral("001"), QStringLiteral("S")});
    c.append({QStringLiteral("Ajustes"), QStringLiteral("002"), QStringLiteral("N")});
    c.append({QStringLiteral("Cierre"), QStringLiteral("003"), QStringLiteral("S")});
    return c;
}

// sendEvent delivers the key before it returns and leaves the event with the caller, so a local
// event is enough and the result can be checked on the next line.
void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

// A list filled from a result set shows the description and gives back the code; the
// other columns of the chosen row stay readable.
TEST(ControlsCombo, BoundToACursorGivesTheCode) {
    cmbingrsql list;
    list.setRowSource(entryTypes());
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(list.value().isNull());   // nothing chosen at first

    EXPECT_TRUE(list.setValue(QStringLiteral("002")));
    EXPECT_EQ(list.currentText(), "Ajustes");
    EXPECT_EQ(list.value().toString(), "002");
    // This column is not the text on show; it is read by name from the row chosen by code, here
    // the "Ajustes" row.
    EXPECT_EQ(list.columnValue(QStringLiteral("cutilconta")).toString(), "N");

    EXPECT_TRUE(list.setValue(QStringLiteral("003   ")));   // stored texts carry no trailing blanks
    EXPECT_EQ(list.currentText(), "Cierre");

    // An unknown code does not keep the earlier choice: "003" was selected, and after "999" the
    // index is -1 and both the value and the other columns read null.
    EXPECT_FALSE(list.setValue(QStringLiteral("999")));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_TRUE(list.value().isNull());
    EXPECT_TRUE(list.columnValue(QStringLiteral("cutilconta")).isNull());
}

TEST(ControlsCombo, TwoColumnsShownAndItemByItem) {
    cmbingrsql list;
    // The columns to show and the column that gives the code are named separately, so the code may
    // be among the shown ones or left out.
    list.setRowSource(entryTypes(), {QStringLiteral("cdesasien"), QStringLiteral("ctipasient")},
                      QStringLiteral("ctipasient"));
    EXPECT_EQ(list.model()->columnCount(), 2);
    list.setValue(QStringLiteral("001"));
    EXPECT_EQ(list.currentText(), "Diario");
    EXPECT_EQ(list.model()->index(0, 1).data().toString(), "001");

    cmbingrsql kinds;
    kinds.addBoundItem(QStringLiteral("Depósito"), 1);
    kinds.addBoundItem(QStringLiteral("Retiro"), 2);
    // The match is on the bound code, not the position: 2 finds "Retiro", which sits at index 1.
    EXPECT_TRUE(kinds.setValue(2));
    EXPECT_EQ(kinds.currentText(), "Retiro");
    EXPECT_EQ(kinds.value().toInt(), 2);
    kinds.clearItems();
    EXPECT_EQ(kinds.count(), 0);
    EXPECT_TRUE(kinds.value().isNull());
}

// Three columns shown (description, code, flag): the drop-down is a table of all three,
// wide enough for them, and the box still shows the first and gives back the code.
TEST(ControlsCombo, ThreeColumnsShownInTheDropDown) {
    cmbingrsql list;
    list.setRowSource(entryTypes(),
                      {QStringLiteral("cdesasien"), QStringLiteral("ctipasient"), QStringLiteral("cutilconta")},
                      QStringLiteral("ctipasient"));
    ASSERT_EQ(list.model()->columnCount(), 3);
    const char* expected[3][3] = {{"Diario", "001", "S"}, {"Ajustes", "002", "N"}, {"Cierre", "003", "S"}};
    // The row and column are added to the message, so a mismatch at row 1, column 2 ends in "12".
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(list.model()->index(r, k).data().toString(), expected[r][k]) << r << k;
    auto* table = qobject_cast<QTableView*>(list.view());
    ASSERT_TRUE(table);
    // The header's length is the sum of its column widths, so a narrower view would cut off the
    // last columns.
    EXPECT_GE(table->minimumWidth(), table->horizontalHeader()->length());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(table->isColumnHidden(k));
    ASSERT_TRUE(list.setValue(QStringLiteral("002")));
    EXPECT_EQ(list.currentText(), "Ajustes");
    EXPECT_EQ(list.value().toString(), "002");
    // Filled again with one column, the list has one column.
    list.setRowSource(entryTypes(), {QStringLiteral("cdesasien")}, QStringLiteral("ctipasient"));
    EXPECT_EQ(list.model()->columnCount(), 1);
}

// The user's pick signals; a choice made by code does not.
TEST(ControlsCombo, OnlyTheUsersPickSignals) {
    cmbingrsql list;
    list.setRowSource(entryTypes());
    int picks = 0;
    QObject::connect(&list, &cmbingrsql::userChanged, [&] { ++picks; });
    list.setValue(QStringLiteral("001"));
    // A plain index change already makes QComboBox emit currentIndexChanged, so userChanged must
    // not simply follow that signal.
    list.setCurrentIndex(2);
    EXPECT_EQ(picks, 0);
    // Starting from row 0 makes the key press land on row 1, code 002; this move by code must not
    // count as a pick either.
    list.setCurrentIndex(0);
    pressKey(&list, Qt::Key_Down);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(list.value().toString(), "002");
}

// The option group can hold no option at all, also after one was chosen.
TEST(ControlsOptionGroup, NoOptionChosenAndOptionsOneByOne) {
    optiongroupqx group;
    group.addOption(QStringLiteral("Depósito"));
    group.addOption(QStringLiteral("Retiro"));
    group.addOption(QStringLiteral("Canjes"));
    int picks = 0;
    QObject::connect(&group, &optiongroupqx::userChanged, [&] { ++picks; });
    // Options are numbered from 1, which leaves 0 to mean that none is chosen.
    EXPECT_EQ(group.value(), 0);

    group.setValue(2);
    EXPECT_EQ(group.value(), 2);
    group.setValue(0);
    EXPECT_EQ(group.value(), 0);
    // The buttons are checked one by one because value() could report 0 while a radio button still
    // showed as chosen.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(group.option(n)->isChecked());
    // A number beyond the three options selects nothing, and like the other calls to setValue it
    // raises no signal.
    group.setValue(7);
    EXPECT_EQ(group.value(), 0);
    EXPECT_EQ(picks, 0);

    // click() goes the way of a real click, so it counts as the user's pick.
    group.option(3)->click();
    EXPECT_EQ(group.value(), 3);
    EXPECT_EQ(picks, 1);
    group.option(1)->click();
    EXPECT_EQ(group.value(), 1);
    EXPECT_FALSE(group.option(3)->isChecked());

    group.setOptionEnabled(2, false);
    EXPECT_FALSE(group.isOptionEnabled(2));
    EXPECT_TRUE(group.isOptionEnabled(3));
    // Each button carries the object name "Option" plus its number, so it can also be found by
    // name.
    EXPECT_EQ(group.findChild<QRadioButton*>(QStringLiteral("Option2")), group.option(2));
}

TEST(ControlsCheckBox, ValueAndUserSignal) {
    checkboxqx box(QStringLiteral("Sin Filtro"));
    int picks = 0;
    QObject::connect(&box, &checkboxqx::userChanged, [&] { ++picks; });
    box.setValue(1);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(picks, 0);
    // The click turns the 1 set by code into 0 and is the first change to signal.
    box.click();
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(picks, 1);
}

// Adds nothing to the fixture; it gives the currency test a suite name of its own to be
// instantiated under.
class ControlsCurrencyList : public DbTest {};

TEST_P(ControlsCurrencyList, ListsTheCurrenciesByCode) {
    // ZZB goes in before ZZA, so a list left in insertion order would not match the query sorted
    // by code.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES "
                                           "('ZZB', 'Dólares de prueba', '$'), ('ZZA', 'Colones de prueba', 'C')")));
    Cursor expected;
    // The expected names are read back from the table, so currencies already stored there do not
    // upset the comparison.
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cdescmoned FROM comoneda ORDER BY ccodmoneda"), {}, &expected));
    combomoneda list;
    ASSERT_TRUE(list.loadCurrencies());
    // The counts must agree before the loop, which walks both lists by the same index.
    ASSERT_EQ(list.count(), expected.rowCount());
    for (int r = 0; r < expected.rowCount(); ++r) EXPECT_EQ(list.itemText(r), expected.value(r, 0).toString());
    EXPECT_TRUE(list.value().isNull());
    EXPECT_TRUE(list.setValue(QStringLiteral("ZZB")));
    EXPECT_EQ(list.currentText(), "Dólares de prueba");
}

VELNOR_DB_TEST_SUITE(ControlsCurrencyList);
