// The currency denominations screen cofpdenomi driven as the user drives it: browsing
// currencies with their lists, the editing state, the save that replaces the stored
// list in one transaction and its checks, the cell checks, deletions held in the list
// until the save, a failing save, the two orders, search, keyboard and registration.
#include "Keys.h"
#include "ModalScript.h"
#include "Screenshots.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/reference/DenominationGrid.h"
#include "formas/accounting/reference/DenominationStore.h"
#include "formas/accounting/reference/cofpdenomi.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>

#include <memory>

namespace {

using G = MaintenanceGroup;
const QString kOption = QStringLiteral("0101005");

// A denomination as listed or stored: description and face value.
struct Denom {
    QString description;
    QString value;   // two decimals, "500.00"
    friend bool operator==(const Denom&, const Denom&) = default;
};
std::ostream& operator<<(std::ostream& os, const Denom& d) {
    return os << '{' << d.description.toStdString() << ',' << d.value.toStdString() << '}';
}
using Denoms = std::vector<Denom>;

struct Screen {
    std::unique_ptr<cofpdenomi> form = std::make_unique<cofpdenomi>();
    cmgmantenimie* grp = form->findChild<cmgmantenimie*>("cmgmantenimie1");
    txttexcarc* code = form->findChild<txttexcarc*>("txtccodmoneda");
    txttexcarc* name = form->findChild<txttexcarc*>("txtcdescmoned");
    txttexcarc* sign = form->findChild<txttexcarc*>("txtcsigmoneda");
    QPushButton* first = form->findChild<QPushButton*>("cmdnueva_trans");
    QPushButton* second = form->findChild<QPushButton*>("cmdmodi_trans");
    QPushButton* erase = form->findChild<QPushButton*>("cmdborra_trans");
    DenominationGrid* grid = form->findChild<DenominationGrid*>("grdDenominacion");

    bool editing() const { return form->editando_denominacion(); }
    QAbstractItemModel* model() const { return grid->model(); }
    // The list as the grid shows it.
    Denoms shown() const {
        Denoms out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out.push_back({model()->index(r, 0).data().toString(), model()->index(r, 1).data().toString()});
        return out;
    }
    // A cell edited as the grid's editor commits it.
    bool setCell(int row, int column, const QString& text) {
        return model()->setData(model()->index(row, column), text, Qt::EditRole);
    }
    void selectRow(int row) { grid->setCurrentRow(row); }
};

class CofpDenomiTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofpdenomi";
        g.vpbc_detaaplica = "Denominaciones de Moneda";
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        // "001" is the seeded local currency.
        for (auto [code, name, sign] : {std::tuple{"002", "Dólar", "D"}, {"003", "Euro", "E"}})
            ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES (?, ?, ?)",
                                    {code, name, sign}));
        addDenom("001", "Billete de mil", "1000");
        addDenom("001", "Billete de quinientos", "500");
        addDenom("001", "Moneda de cincuenta céntimos", "0.50");
        addDenom("002", "Billete de cien", "100");
    }

    void addDenom(const QString& currency, const QString& description, const QString& value) {
        ASSERT_TRUE(conn().exec("INSERT INTO gemonedas (cdenominac, ncifradeno, ccodmoneda) VALUES (?, ?, ?)",
                                {description, *Decimal::parse(value), currency}))
            << conn().lastError().toStdString();
    }
    // The stored denominations of a currency, highest face value first.
    Denoms stored(const QString& currency) {
        Cursor c;
        conn().exec("SELECT cdenominac, ncifradeno FROM gemonedas WHERE ccodmoneda = ? ORDER BY ncifradeno DESC",
                    {currency}, &c);
        Denoms out;
        for (int r = 0; r < c.rowCount(); ++r)
            out.push_back({c.value(r, 0).toString(), c.value(r, 1).toDecimal().toGroupedString(2)});
        return out;
    }
    std::unique_ptr<Screen> open() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->grp && s->code && s->first && s->second && s->erase && s->grid);
        EXPECT_TRUE(s->form->start());
        return s;
    }
    // The gemonedas table again, refusing face values of 1000 or more: a save that
    // lists one fails at its insert, after the stored rows were deleted.
    void refuseLargeValues() {
        const Denoms keep = stored("001");
        ASSERT_TRUE(conn().exec("DROP TABLE gemonedas"));
        ASSERT_TRUE(conn().exec("CREATE TABLE gemonedas (cdenominac VARCHAR(30) NOT NULL DEFAULT '',"
                                " ncifradeno NUMERIC(15,2) NOT NULL CHECK (ncifradeno < 1000),"
                                " ccodmoneda VARCHAR(3) NOT NULL, PRIMARY KEY (ccodmoneda, ncifradeno))"));
        for (const Denom& d : keep)
            if (Decimal::parse(d.value).value() < Decimal(1000)) addDenom("001", d.description, d.value);
    }
};

const Denoms kStored001 = {{"Billete de mil", "1,000.00"},
                           {"Billete de quinientos", "500.00"},
                           {"Moneda de cincuenta céntimos", "0.50"}};

// Opening shows the first currency with its stored list, highest face value first, in
// browsing: read-only grid, navigation shown, the browsing tips. Moving to a currency
// without denominations shows an empty grid and nothing to delete.
TEST_P(CofpDenomiTest, BrowsingShowsEachCurrencyWithItsList) {
    auto s = open();
    EXPECT_EQ(s->form->windowTitle(), "Denominaciones de Moneda");
    EXPECT_EQ(s->code->text(), "001");
    EXPECT_EQ(s->name->text(), "Moneda local");
    EXPECT_EQ(s->sign->text(), "$");
    EXPECT_EQ(s->shown(), kStored001);
    EXPECT_FALSE(s->editing());
    EXPECT_FALSE(s->model()->flags(s->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(s->grp->isHidden());
    EXPECT_EQ(s->first->toolTip(), "Agregar denominación");
    EXPECT_EQ(s->second->toolTip(), "Modificar denominación");
    EXPECT_EQ(s->erase->toolTip(), "Borrar nominación ");
    EXPECT_TRUE(s->erase->isEnabled());
    EXPECT_EQ(s->model()->headerData(0, Qt::Horizontal).toString(), "Descripción de la denominación");
    EXPECT_EQ(s->model()->headerData(1, Qt::Horizontal).toString(), "Monto");
    // Only navigation, search and exit remain in the group.
    QStringList visible;
    for (int b = G::First; b <= G::Print; ++b)
        if (!s->grp->button(b)->isHidden()) visible << s->grp->button(b)->objectName();
    EXPECT_EQ(visible, QStringList({"CmdRegsPri", "CmdRegsAnt", "CmdRegsSig", "CmdRegsUlt", "CmdOpSalir", "CmdBusqued"}));

    s->grp->runButton(G::Next);
    EXPECT_EQ(s->code->text(), "002");
    EXPECT_EQ(s->shown(), (Denoms{{"Billete de cien", "100.00"}}));
    s->grp->runButton(G::Next);
    EXPECT_EQ(s->code->text(), "003");
    EXPECT_TRUE(s->shown().empty());
    EXPECT_FALSE(s->erase->isEnabled());
}

// New on a currency without denominations adds one blank row and enters editing: the
// buttons save and cancel, the navigation is hidden; a valid row saves and editing ends.
TEST_P(CofpDenomiTest, NewAddsABlankRowAndSaveStoresIt) {
    auto s = open();
    s->grp->runButton(G::Last);
    ASSERT_EQ(s->code->text(), "003");
    s->first->click();
    EXPECT_TRUE(s->editing());
    EXPECT_EQ(s->shown(), (Denoms{{"", "0.00"}}));
    EXPECT_EQ(s->first->toolTip(), "Salvar denominacion");
    EXPECT_EQ(s->second->toolTip(), "Cancelar Cambios");
    EXPECT_TRUE(s->grp->isHidden());
    EXPECT_TRUE(s->erase->isEnabled());
    EXPECT_EQ(s->grid->currentIndex(), s->model()->index(0, 0)) << "the description column of the new row";
    EXPECT_TRUE(s->model()->flags(s->model()->index(0, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(s->setCell(0, 0, "Billete de cinco euros"));
    ASSERT_TRUE(s->setCell(0, 1, "5"));
    s->first->click();
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(s->editing());
    EXPECT_FALSE(s->grp->isHidden());
    EXPECT_EQ(stored("003"), (Denoms{{"Billete de cinco euros", "5.00"}}));
    EXPECT_EQ(stored("001"), kStored001) << "other currencies untouched";
}

// A save replaces the whole stored list of the currency by the list: edited, added and
// removed rows, two rows sharing a description with different face values.
TEST_P(CofpDenomiTest, SaveReplacesTheStoredList) {
    auto s = open();
    s->second->click();   // modify
    ASSERT_TRUE(s->editing());
    ASSERT_TRUE(s->setCell(1, 0, "Billete"));          // 500
    ASSERT_TRUE(s->setCell(0, 0, "Billete"));          // 1000
    s->selectRow(2);
    s->erase->click();                                 // 0.50 out of the list
    s->first->click();                                 // save
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("001"), (Denoms{{"Billete", "1,000.00"}, {"Billete", "500.00"}}));

    s->second->click();
    s->form->nuevo_denominacion();
    ASSERT_TRUE(s->setCell(2, 0, "Moneda de diez"));
    ASSERT_TRUE(s->setCell(2, 1, "10.005"));           // two decimals: 10.01
    s->form->nuevo_denominacion();
    ASSERT_TRUE(s->setCell(3, 0, "Moneda de veinticinco céntimos"));
    ASSERT_TRUE(s->setCell(3, 1, "0.25"));
    s->first->click();
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(stored("001"), (Denoms{{"Billete", "1,000.00"},
                                     {"Billete", "500.00"},
                                     {"Moneda de diez", "10.01"},
                                     {"Moneda de veinticinco céntimos", "0.25"}}));
}

// The save's checks: two rows with one face value ("Hay registros repetidos"), then a
// row without description or with face value 0; nothing is stored and editing goes on.
TEST_P(CofpDenomiTest, SaveChecksRefuseAndEditingGoesOn) {
    const struct {
        const char* name;
        const char* description;
        const char* value;
        const char* text;
        const char* title;
        Dialogs::Icon icon;
    } cases[] = {
        {"repeated face value", "Otro billete", "500", "Hay registros repetidos", "Error", Dialogs::Icon::Exclamation},
        {"repeated face value, same description", "Billete de quinientos", "500.00", "Hay registros repetidos", "Error",
         Dialogs::Icon::Exclamation},
        {"face value 0", "Moneda", nullptr,
         "Debe definir la descripción de la denominación\ny el monto de la denominación", "Mensaje del sistema",
         Dialogs::Icon::Information},
        {"no description", nullptr, "20",
         "Debe definir la descripción de la denominación\ny el monto de la denominación", "Mensaje del sistema",
         Dialogs::Icon::Information},
    };
    for (const auto& c : cases) {
        auto s = open();
        const QString before = testdb::snapshot(conn());
        s->first->click();   // new: a blank row at the end
        if (c.description) {
            ASSERT_TRUE(s->setCell(3, 0, c.description)) << c.name;
        }
        if (c.value) {
            ASSERT_TRUE(s->setCell(3, 1, c.value)) << c.name;
        }
        dialogs.clear();
        s->first->click();
        ASSERT_EQ(dialogs.count(), 1) << c.name;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(dialogs.last().title, c.title) << c.name;
        EXPECT_EQ(dialogs.last().icon, c.icon) << c.name;
        EXPECT_TRUE(s->editing()) << c.name;
        EXPECT_EQ(s->shown().size(), 4u) << c.name;
        EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
    }
}

// Cell checks while editing: an empty description and a face value of 0 or less are
// refused with their messages and the cell keeps its value; 0.50 is accepted.
TEST_P(CofpDenomiTest, CellChecksRefuseBadValues) {
    auto s = open();
    s->second->click();
    const struct {
        int column;
        const char* typed;
        const char* text;   // null: accepted
        const char* shown;
    } cases[] = {
        {0, "   ", "La descripción es incorrecta", "Billete de mil"},
        {1, "0", "El monto de la denominación es incorrecto", "1,000.00"},
        {1, "-1", "El monto de la denominación es incorrecto", "1,000.00"},
        {1, "0.50", nullptr, "0.50"},
        {0, "Moneda", nullptr, "Moneda"},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_EQ(s->setCell(0, c.column, c.typed), c.text == nullptr) << c.typed;
        EXPECT_EQ(s->model()->index(0, c.column).data().toString(), c.shown) << c.typed;
        if (!c.text) {
            EXPECT_TRUE(dialogs.empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(dialogs.count(), 1) << c.typed;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    }
    // In the cell's editor, a refused value keeps the editor open on the cell.
    s->form->show();
    s->grid->setCurrentIndex(s->model()->index(1, 1));
    s->grid->edit(s->model()->index(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(s->grid->openEditor());
    ASSERT_TRUE(editor);
    editor->setText("0");
    dialogs.clear();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(editor, &tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{"El monto de la denominación es incorrecto"});
    EXPECT_EQ(s->grid->openEditor(), editor);
    EXPECT_EQ(s->grid->currentIndex(), s->model()->index(1, 1));
    EXPECT_EQ(editor->text(), "0");
    s->form->close();
}

// A delete removes the row from the list only: the stored row stays until the save, and
// a cancel brings it back. A delete while browsing enters editing, so that it can be
// saved or cancelled.
TEST_P(CofpDenomiTest, DeleteThenCancelLeavesTheStoredRow) {
    for (const bool whileEditing : {false, true}) {
        auto s = open();
        if (whileEditing) s->second->click();
        const QString before = testdb::snapshot(conn());
        s->selectRow(1);
        s->erase->click();
        EXPECT_EQ(s->shown(), (Denoms{kStored001[0], kStored001[2]}));
        EXPECT_TRUE(s->editing());
        EXPECT_EQ(testdb::snapshot(conn()), before) << "nothing written by the delete";
        s->second->click();   // cancel
        EXPECT_FALSE(s->editing());
        EXPECT_EQ(s->shown(), kStored001);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A delete followed by a save removes the stored row, within the save's transaction:
// when that save fails, the row is still stored, the screen keeps editing the edited
// list and the database is exactly as it was; the server's text is shown and the
// failed statement is on the clipboard.
TEST_P(CofpDenomiTest, DeleteIsStoredByTheSaveTransaction) {
    refuseLargeValues();
    ASSERT_EQ(stored("001"), (Denoms{kStored001[1], kStored001[2]}));
    auto s = open();
    s->selectRow(1);
    s->erase->click();   // 0.50 out of the list
    s->form->nuevo_denominacion();
    ASSERT_TRUE(s->setCell(1, 0, "Billete de cinco mil"));
    ASSERT_TRUE(s->setCell(1, 1, "5000"));
    const QString before = testdb::snapshot(conn());
    QGuiApplication::clipboard()->clear();
    dialogs.clear();
    s->first->click();   // save: the delete of the stored rows runs, the insert of 5000 fails
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Error ejecutando consulta");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_FALSE(dialogs.last().text.trimmed().isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("INSERT INTO gemonedas"));
    EXPECT_TRUE(s->editing());
    EXPECT_EQ(s->shown(), (Denoms{kStored001[1], {"Billete de cinco mil", "5,000.00"}}));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(conn().inTransaction());

    // The same list without the refused row saves, the deletion with it.
    s->selectRow(1);
    s->erase->click();
    dialogs.clear();
    s->first->click();
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(stored("001"), (Denoms{kStored001[1]}));
}

// Deleting every row keeps editing: saving then stores the empty list.
TEST_P(CofpDenomiTest, DeletingEveryRowThenSavingEmptiesTheCurrency) {
    auto s = open();
    s->grp->runButton(G::Next);   // 002, one row
    s->erase->click();
    EXPECT_TRUE(s->shown().empty());
    EXPECT_TRUE(s->editing());
    EXPECT_FALSE(s->erase->isEnabled());
    EXPECT_EQ(stored("002").size(), 1u);
    s->first->click();
    EXPECT_FALSE(s->editing());
    EXPECT_TRUE(stored("002").empty());
    EXPECT_EQ(stored("001"), kStored001);
}

// Clicking the headings orders the list: description ascending, face value descending.
TEST_P(CofpDenomiTest, HeadingsOrderTheList) {
    auto s = open();
    QHeaderView* header = s->grid->horizontalHeader();
    emit header->sectionClicked(0);
    EXPECT_EQ(s->shown(), (Denoms{kStored001[0], kStored001[1], kStored001[2]}));   // "Billete de m" < "Billete de q"
    s->second->click();
    s->form->nuevo_denominacion();
    ASSERT_TRUE(s->setCell(3, 0, "Alfa"));
    ASSERT_TRUE(s->setCell(3, 1, "2"));
    emit header->sectionClicked(0);
    EXPECT_EQ(s->shown().front(), (Denom{"Alfa", "2.00"}));
    emit header->sectionClicked(1);
    EXPECT_EQ(s->shown(), (Denoms{kStored001[0], kStored001[1], {"Alfa", "2.00"}, kStored001[2]}));
}

// The search window: title, headers and widths; the picked currency is shown with its list.
TEST_P(CofpDenomiTest, SearchShowsThePickedCurrency) {
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    ASSERT_TRUE(s->grp->runButton(G::Search));
    EXPECT_EQ(seen.title, "Buscar Monedas");
    EXPECT_EQ(seen.headers, QStringList({"Código de la Moneda", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({195, 300}));
    EXPECT_EQ(s->code->text(), "002");
    EXPECT_EQ(s->shown(), (Denoms{{"Billete de cien", "100.00"}}));
}

void pressKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

// With the keyboard alone: Tab follows the layout; typing in a cell edits it and Enter
// commits the cell; Down on the last row adds a row; Enter outside a cell editor saves;
// Esc discards a cell's edit, and a second Esc cancels the editing.
TEST_P(CofpDenomiTest, KeyboardAlone) {
    auto s = open();
    s->form->show();
    QApplication::setActiveWindow(s->form.get());
    QApplication::processEvents();
    if (!s->form->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    s->first->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"cmdmodi_trans", "cmdborra_trans", "grdDenominacion", "CmdRegsPri"}));

    s->grp->runButton(G::Next);   // 002
    s->second->click();   // modify
    ASSERT_TRUE(s->editing());
    s->grid->setFocus();
    s->selectRow(0);
    pressKey(s->grid, Qt::Key_Down);   // below the last row: a new one
    ASSERT_EQ(s->shown().size(), 2u);
    EXPECT_EQ(s->grid->currentIndex(), s->model()->index(1, 0));
    pressKey(s->grid, Qt::Key_B, "B");   // typing opens the cell's editor
    QWidget* editor = s->grid->openEditor();
    ASSERT_TRUE(editor);
    for (QChar ch : QString("illete de veinte")) pressKey(editor, ch.toUpper().unicode(), QString(ch));
    pressKey(editor, Qt::Key_Tab);   // to the face value, in its editor
    editor = s->grid->openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(s->grid->currentIndex(), s->model()->index(1, 1));
    typeOnFocus("20");
    pressKey(editor, Qt::Key_Return);   // commits the cell
    EXPECT_FALSE(s->grid->openEditor());
    EXPECT_EQ(s->shown()[1], (Denom{"Billete de veinte", "20.00"}));
    EXPECT_TRUE(s->editing());
    pressKey(s->grid, Qt::Key_Return);   // saves
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(stored("002"), (Denoms{{"Billete de cien", "100.00"}, {"Billete de veinte", "20.00"}}));

    s->second->click();
    s->grid->setFocus();
    s->selectRow(0);
    pressKey(s->grid, Qt::Key_X, "X");
    ASSERT_TRUE(s->grid->openEditor());
    pressKey(s->grid->openEditor(), Qt::Key_Escape);   // the cell's edit discarded
    EXPECT_FALSE(s->grid->openEditor());
    EXPECT_TRUE(s->editing());
    EXPECT_EQ(s->shown()[0], (Denom{"Billete de cien", "100.00"}));
    pressKey(s->grid, Qt::Key_Escape);   // the editing cancelled
    EXPECT_FALSE(s->editing());
    EXPECT_FALSE(s->grp->isHidden());
    s->form->close();
}

// Real keystrokes on a face value that is selected but not being edited: the key that
// opens the editor is the amount's first digit.
TEST_P(CofpDenomiTest, FaceValueKeepsTheFirstKey) {
    auto s = open();
    if (!activateWindow(s->form.get())) GTEST_SKIP() << "the platform gives no window the focus";
    s->second->click();   // modify the local currency's list
    ASSERT_TRUE(s->editing());
    s->grid->setCurrentIndex(s->model()->index(0, 1));
    s->grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    typeOnFocus("1500");
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(s->shown()[0], (Denom{"Billete de mil", "1,500.00"}));
    pressOnFocus(Qt::Key_Return);   // saves
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("001").front(), (Denom{"Billete de mil", "1,500.00"}));
    s->form->close();
}

// The screen fits a 1024x768 display with every caption whole; the picture is kept for
// a look.
TEST_P(CofpDenomiTest, LayoutFitsAndCaptionsAreWhole) {
    addDenom("001", QString(30, u'W'), "9999999999.99");
    auto s = open();
    s->form->show();
    QApplication::processEvents();
    EXPECT_LE(s->form->width(), 1024);
    EXPECT_LE(s->form->height(), 768);
    const QRect window = s->form->rect();
    for (QWidget* w : s->form->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
        const QRect inWindow(w->mapTo(s->form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.contains(inWindow)) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    }
    const QFontMetrics fm = s->grid->fontMetrics();
    EXPECT_GE(s->grid->horizontalHeader()->height(), fm.height()) << "the headings are shown";
    EXPECT_GE(s->grid->columnWidth(1), fm.horizontalAdvance("9,999,999,999.99"));
    EXPECT_GE(s->grid->columnWidth(0), fm.horizontalAdvance(QString(24, u'n')));
    if (GetParam() == testdb::Engine::Sqlite) {   // one picture per run
        saveScreenshot(s->form.get(), QStringLiteral("cofpdenomi"));
    }
    s->form->close();
}

// The store on its own: the checks of a list.
TEST(CofpDenomiStore, ListChecks) {
    Cursor list(DenominationStore::columns());
    list.append({"Billete", Decimal(500), "001"});
    list.append({"Billete", Decimal(100), "001"});
    EXPECT_FALSE(DenominationStore::hasRepeatedValues(list));
    EXPECT_FALSE(DenominationStore::hasIncompleteRow(list));
    list.append({"Otro", *Decimal::parse(u"500.001"), "001"});   // 500.00 with two decimals
    EXPECT_TRUE(DenominationStore::hasRepeatedValues(list));
    list.remove(2);
    list.append({" ", Decimal(5), "001"});
    EXPECT_TRUE(DenominationStore::hasIncompleteRow(list));
    list.remove(2);
    list.append({"Moneda", Decimal(-1), "001"});
    EXPECT_TRUE(DenominationStore::hasIncompleteRow(list));
}

TEST(CofpDenomiRegistration, OptionUnderConfiguracion) {
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* info = registry.find("cofpdenomi");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->parentCode, accounting::kMenuConfiguracion);
    EXPECT_EQ(info->caption, "Denominaciones de Moneda");
    EXPECT_EQ(registry.findOption(info->optionCode), info);
    std::unique_ptr<QWidget> w(info->factory({}));
    EXPECT_TRUE(dynamic_cast<cofpdenomi*>(w.get()));
}

VELNOR_DB_TEST_SUITE(CofpDenomiTest);

}  // namespace
