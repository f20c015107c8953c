// The maintenance group's keyboard and the buttons a screen turned off: Enter saves and
// Esc cancels while editing, each exactly once; Esc while browsing neither cancels nor
// closes the screen; Enter is left to a multi-line box, a grid's open cell editor and a
// focused button; a button the screen disabled or hid runs nothing, from code either.
#include "KeyInput.h"
#include "Keys.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/frmformsimple.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kOption = QStringLiteral("0000003");
using G = MaintenanceGroup;

// A dialog screen (Esc would close a plain dialog) of one table, with a line box, a
// multi-line box, a grid that edits in place and a button of its own.
class KeysScreen : public frmformsimple, public MaintenanceCallbacks {
public:
    cmgmantenimie* grp;
    QLineEdit* txtdescrip;
    QPlainTextEdit* edtnota;
    QTableView* grid;
    QStandardItemModel* cells;
    QPushButton* cmdotro;
    txtmontost* txtmonto;
    cmbingrsql* cmblista;
    cmbingrsql* cmbvacia;
    QStringList log;
    int otherClicks = 0;

    KeysScreen() {
        txtdescrip = new QLineEdit(this);
        edtnota = new QPlainTextEdit(this);
        cells = new QStandardItemModel(1, 1, this);
        grid = new QTableView(this);
        grid->setModel(cells);
        cmdotro = new QPushButton(QStringLiteral("Otro"), this);
        txtmonto = new txtmontost(this);
        cmblista = new cmbingrsql(this);
        cmblista->addBoundItem("Primero", Value("1"));
        cmblista->addBoundItem("Segundo", Value("2"));
        cmbvacia = new cmbingrsql(this);
        cmdotro->setAutoDefault(false);
        connect(cmdotro, &QPushButton::clicked, this, [this] { ++otherClicks; });
        grp = new cmgmantenimie(this);
        grp->setCallbacks(this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{txtdescrip, edtnota, grid, cmdotro, txtmonto, cmblista, cmbvacia, grp}) layout->addWidget(w);
    }

    void met_ejeciniciar() override {
        grp->propnombretabla = "zzteclas";
        grp->prop_ordentabla = {"ccodigo"};
        grp->propdescritabla = "Teclas";
    }
    void met_actuobjssql() override { txtdescrip->setText(grp->row().value("cdescrip").toString()); }
    bool met_validsalvar() override {
        log << "save";
        return true;
    }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
        if (a != MaintenanceAction::Delete) log << "statement";
        s.vpbc_insertabla = {{"ccodigo", "002"}, {"cdescrip", txtdescrip->text()}};
        s.vpbc_updattabla = {{"cdescrip", txtdescrip->text()}};
        return true;
    }
    void met_desactvobjs() override { log << "lock"; }
    void onPrint() override { log << "print"; }
};

void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

class MaintenanceKeysTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption;
        g.vpbcnomfor = "zzfpteclas";
        ASSERT_TRUE(conn().exec("CREATE TABLE zzteclas (ccodigo VARCHAR(3) PRIMARY KEY, cdescrip VARCHAR(30))"));
        ASSERT_TRUE(conn().exec("INSERT INTO zzteclas VALUES ('001', 'Guardado')"));
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
    }

    std::unique_ptr<KeysScreen> open() {
        auto s = std::make_unique<KeysScreen>();
        EXPECT_TRUE(s->start());
        s->show();
        s->log.clear();
        return s;
    }

    QString stored() { return conn().scalar("SELECT cdescrip FROM zzteclas WHERE ccodigo = '001'").toString(); }
    int rows() { return conn().scalar("SELECT COUNT(*) FROM zzteclas").toInt(); }
};

// Keys sent to the controls that pass them on: what each does in each mode. The log
// proves a save ran once (never twice); the screen, a dialog, stays open on Esc.
TEST_P(MaintenanceKeysTest, EnterSavesAndEscCancelsWhileEditing) {
    enum Target { Line, MultiLine };
    const struct {
        const char* name;
        int modeButton;   // 0: browsing
        Target target;
        int key;
        Qt::KeyboardModifiers mods;
        G::Mode after;
        QStringList log;
        const char* stored;
    } cases[] = {
        {"Enter while modifying saves", G::Modify, Line, Qt::Key_Return, Qt::NoModifier, G::Mode::Browse,
         {"save", "statement", "lock"}, "Cambiado"},
        {"keypad Enter while modifying saves", G::Modify, Line, Qt::Key_Enter, Qt::KeypadModifier, G::Mode::Browse,
         {"save", "statement", "lock"}, "Cambiado"},
        {"Esc while modifying cancels", G::Modify, Line, Qt::Key_Escape, Qt::NoModifier, G::Mode::Browse,
         {"lock"}, "Guardado"},
        {"Ctrl+Enter is not Enter", G::Modify, Line, Qt::Key_Return, Qt::ControlModifier, G::Mode::Modify, {},
         "Guardado"},
        {"Enter in a multi-line box makes a line", G::Modify, MultiLine, Qt::Key_Return, Qt::NoModifier,
         G::Mode::Modify, {}, "Guardado"},
        {"Esc in a multi-line box cancels", G::Modify, MultiLine, Qt::Key_Escape, Qt::NoModifier, G::Mode::Browse,
         {"lock"}, "Guardado"},
        {"Esc while browsing does nothing", 0, Line, Qt::Key_Escape, Qt::NoModifier, G::Mode::Browse, {},
         "Guardado"},
        {"Enter while browsing does nothing", 0, Line, Qt::Key_Return, Qt::NoModifier, G::Mode::Browse, {},
         "Guardado"},
    };
    for (const auto& c : cases) {
        conn().exec("UPDATE zzteclas SET cdescrip = 'Guardado'");
        auto s = open();
        if (c.modeButton) {
            ASSERT_TRUE(s->grp->runButton(c.modeButton)) << c.name;
            // Esc without typed changes cancels at once (with changes it asks, below).
            if (c.key != Qt::Key_Escape) s->txtdescrip->setText("Cambiado");
            s->log.clear();
        }
        pressKey(c.target == Line ? static_cast<QWidget*>(s->txtdescrip) : s->edtnota, c.key, c.mods);
        EXPECT_EQ(s->grp->mode(), c.after) << c.name;
        EXPECT_EQ(s->log, c.log) << c.name;
        EXPECT_EQ(stored(), c.stored) << c.name;
        EXPECT_TRUE(s->isVisible()) << c.name;
        EXPECT_TRUE(dialogs.empty()) << c.name << ": " << dialogs.texts().join('|').toStdString();
        if (c.key == Qt::Key_Escape && c.modeButton) { EXPECT_EQ(s->txtdescrip->text(), "Guardado") << c.name; }
    }
    // A new row by the keyboard.
    auto s = open();
    ASSERT_TRUE(s->grp->runButton(G::New));
    s->txtdescrip->setText("Nuevo");
    pressKey(s->txtdescrip, Qt::Key_Return);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    EXPECT_EQ(conn().scalar("SELECT cdescrip FROM zzteclas WHERE ccodigo = '002'").toString(), "Nuevo");
}

// Enter saves only past the focused box's own check, as leaving it would: an amount box
// holding "12,50" used to be saved as zero; now it keeps the text, says why and the
// screen goes on editing.
TEST_P(MaintenanceKeysTest, EnterRunsTheFocusedBoxsCheckFirst) {
    auto s = open();
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    ASSERT_TRUE(s->grp->runButton(G::Modify));
    s->txtdescrip->setText("Cambiado");
    s->txtmonto->setFocus();
    QApplication::processEvents();
    if (!s->txtmonto->hasFocus()) GTEST_SKIP() << "the platform gives no window the focus";
    s->txtmonto->selectAll();
    keyinput::typeInto(s->txtmonto, "12,50");
    s->log.clear();
    pressKey(s->txtmonto, Qt::Key_Return);
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    EXPECT_TRUE(s->log.isEmpty()) << s->log.join(',').toStdString();
    EXPECT_EQ(dialogs.texts(), QStringList{"El valor digitado no es un número válido"});
    EXPECT_EQ(s->txtmonto->text(), "12,50");
    EXPECT_EQ(stored(), "Guardado");

    s->txtmonto->selectAll();
    keyinput::typeInto(s->txtmonto, "12.50");
    pressKey(s->txtmonto, Qt::Key_Return);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    EXPECT_EQ(stored(), "Cambiado");
    EXPECT_EQ(s->txtmonto->value(), Decimal::fromString(u"12.50"));
}

// With the focus where the user put it: Enter presses a focused button (not the save),
// and a grid's open cell editor keeps Enter and Esc for the cell.
TEST_P(MaintenanceKeysTest, FocusedButtonAndCellEditorKeepTheirKeys) {
    auto s = open();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp->runButton(G::Modify));
    s->txtdescrip->setText("Cambiado");
    s->log.clear();

    s->cmdotro->setFocus();
    QApplication::processEvents();
    pressKey(s->cmdotro, Qt::Key_Return);
    EXPECT_EQ(s->otherClicks, 1);
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    EXPECT_TRUE(s->log.isEmpty()) << s->log.join(',').toStdString();

    const QModelIndex cell = s->cells->index(0, 0);
    s->grid->setFocus();
    s->grid->setCurrentIndex(cell);
    s->grid->edit(cell);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor != s->txtdescrip);
    editor->setText("celda");
    pressKey(editor, Qt::Key_Return);   // commits the cell only
    EXPECT_EQ(s->cells->data(cell).toString(), "celda");
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    s->grid->edit(cell);
    QApplication::processEvents();
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor != s->txtdescrip);
    editor->setText("descartado");
    pressKey(editor, Qt::Key_Escape);   // discards the cell's edit only
    EXPECT_EQ(s->cells->data(cell).toString(), "celda");
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    EXPECT_TRUE(s->log.isEmpty()) << s->log.join(',').toStdString();

    // Outside the editor the grid passes Enter on: the save.
    s->grid->setFocus();
    QApplication::processEvents();
    pressKey(s->grid, Qt::Key_Return);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    EXPECT_EQ(stored(), "Cambiado");
    s->close();
}

// A button the screen disabled or hid runs nothing, whether pressed from code or by
// runButton, and whatever key stands for it; turned on again it runs.
TEST_P(MaintenanceKeysTest, DisabledOrHiddenButtonRunsNothing) {
    const struct {
        const char* name;
        int button;
        bool hide;   // else disabled
    } cases[] = {
        {"delete disabled", G::Delete, false},
        {"delete hidden", G::Delete, true},
        {"print hidden", G::Print, true},
        {"new disabled", G::New, false},
    };
    for (const auto& c : cases) {
        auto s = open();
        if (c.hide) s->grp->setButtonVisible(c.button, false);
        else s->grp->setButtonEnabled(c.button, false);
        EXPECT_FALSE(s->grp->buttonAllowed(c.button)) << c.name;
        dialogs.answer(Dialogs::Ok);
        EXPECT_FALSE(s->grp->runButton(c.button)) << c.name;
        s->grp->pressButton(c.button);
        EXPECT_TRUE(dialogs.empty()) << c.name << ": no question, no refusal";
        EXPECT_TRUE(s->log.isEmpty()) << c.name << ": " << s->log.join(',').toStdString();
        EXPECT_EQ(s->grp->mode(), G::Mode::Browse) << c.name;
        EXPECT_EQ(rows(), 1) << c.name;
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);   // the delete's question
        if (c.hide) s->grp->setButtonVisible(c.button, true);
        else s->grp->setButtonEnabled(c.button, true);
        EXPECT_TRUE(s->grp->runButton(c.button)) << c.name << ": on again";
        EXPECT_EQ(rows(), c.button == G::Delete ? 0 : 1) << c.name;
        if (c.button == G::New) s->grp->runButton(G::Cancel);
        dialogs.clear();
        conn().exec("DELETE FROM zzteclas");
        conn().exec("INSERT INTO zzteclas VALUES ('001', 'Guardado')");
    }

    // The save hidden while editing: neither the button nor Enter saves; cancel still works.
    auto s = open();
    ASSERT_TRUE(s->grp->runButton(G::Modify));
    s->grp->setButtonVisible(G::Save, false);
    s->txtdescrip->setText("Cambiado");
    EXPECT_FALSE(s->grp->runButton(G::Save));
    pressKey(s->txtdescrip, Qt::Key_Return);
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    EXPECT_EQ(stored(), "Guardado");
    dialogs.answer(Dialogs::Yes);   // the typed change is given up
    pressKey(s->txtdescrip, Qt::Key_Escape);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
}

// Typed work is never lost to Esc or Enter: Esc with changes asks (No, the default,
// keeps the edit); Esc and Enter in an open list act on the list only; Enter on a list,
// even one without entries, does not save. Keys go through the platform's path
// (QTest on the window), so the list closes on the key's shortcut check and Qt then hands
// the key itself to whatever it chooses, as on a desktop.
TEST_P(MaintenanceKeysTest, EscAndEnterNeverLoseTypedWork) {
    auto s = open();
    if (!activateWindow(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp->runButton(G::New));
    s->txtdescrip->setFocus(Qt::TabFocusReason);
    s->txtdescrip->selectAll();
    typeOnFocus("Nuevo");
    s->log.clear();

    // Esc with a typed change asks; No keeps everything.
    pressOnFocus(Qt::Key_Escape);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, EditKeyFilter::kDiscardQuestion);
    EXPECT_EQ(dialogs.last().title, EditKeyFilter::kDiscardTitle);
    EXPECT_EQ(dialogs.last().buttons, int(Dialogs::YesNo));
    EXPECT_EQ(dialogs.last().defaultButton, int(Dialogs::No));
    EXPECT_EQ(s->grp->mode(), G::Mode::New);
    EXPECT_EQ(s->txtdescrip->text(), "Nuevo");
    dialogs.clear();

    // `handedOn`: the key that closed the list then goes to the list box, as a desktop's
    // window system may deliver it once the list is shut.
    auto keyInOpenList = [&](cmbingrsql* list, Qt::Key key, bool handedOn) {
        list->setFocus(Qt::TabFocusReason);
        list->showPopup();
        QApplication::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        if (handedOn && popup) {
            // One key: its press closes the list, goes on to the list box, then the release.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(popup->focusWidget() ? popup->focusWidget() : popup, &press);
            QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(list, &again);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(list, &release);
        } else if (popup) {
            QTest::keyClick(popup->windowHandle(), key);
        } else {
            QTest::keyClick(s->windowHandle(), key);   // an empty list opens nothing
        }
        QApplication::processEvents();
    };
    const struct {
        const char* name;
        cmbingrsql* list;
        Qt::Key key;
        bool handedOn;
        int chosen;   // the list's choice after the key
    } keys[] = {
        {"Esc in an open list", s->cmblista, Qt::Key_Escape, false, -1},
        {"Enter in an open list", s->cmblista, Qt::Key_Return, false, 0},
        {"Esc that closed the list, handed on to the list box", s->cmblista, Qt::Key_Escape, true, -1},
        {"Enter that closed the list, handed on to the list box", s->cmblista, Qt::Key_Return, true, 0},
        {"Enter on a list without entries", s->cmbvacia, Qt::Key_Return, false, -1},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        k.list->setCurrentIndex(-1);
        keyInOpenList(k.list, k.key, k.handedOn);
        EXPECT_FALSE(k.list->view()->isVisible());
        EXPECT_EQ(k.list->currentIndex(), k.chosen);
        EXPECT_EQ(s->grp->mode(), G::Mode::New);
        EXPECT_EQ(s->txtdescrip->text(), "Nuevo");
        EXPECT_EQ(rows(), 1);
        EXPECT_TRUE(s->log.isEmpty()) << s->log.join(',').toStdString();
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(s->isVisible());
    }

    // Yes gives the new row up.
    dialogs.answer(Dialogs::Yes);
    s->txtdescrip->setFocus(Qt::TabFocusReason);
    pressOnFocus(Qt::Key_Escape);
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    EXPECT_EQ(s->txtdescrip->text(), "Guardado");
    EXPECT_EQ(rows(), 1);
}

VELNOR_DB_TEST_SUITE(MaintenanceKeysTest);

}  // namespace
