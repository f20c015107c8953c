// The account ranges screen cofprangos driven as the user drives it: the composed and
// padded key, the save checks in their order with their texts, the overlap of ranges
// by interval (touching ends, enclosing and enclosed ranges), failing check queries,
// the delete refusal, search, keyboard and registration; and the range rules on their
// own as a table of cases.
#include "ModalScript.h"
#include "Screenshots.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/chart/AccountRangeRules.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/chart/ArrowLimitedSpinBox.h"
#include "formas/accounting/chart/cofprangos.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

using namespace accountranges;
using G = MaintenanceGroup;

const QString kOption = QStringLiteral("0101004");
const QString kMask = QStringLiteral("9-999-99-99");

// ---------------------------------------------------------------------------- the rules

// Interval overlap, one row per case: the candidate against A1 = [1-000-00-00,
// 1-999-99-99] (order 01) and P1 = [2-000-00-00, 2-999-99-99] (order 01).
TEST(CofpRangosRules, OverlapIsIntervalIntersection) {
    const std::vector<AccountRange> others = {{"A1", "1-000-00-00", "1-999-99-99", "01"},
                                              {"P1", "2-000-00-00", "2-999-99-99", "01"}};
    const struct {
        const char* name;
        AccountRange candidate;
        RangeProblem expected;
    } cases[] = {
        {"disjoint, above both", {"G1", "3-000-00-00", "3-999-99-99", "01"}, RangeProblem::None},
        {"disjoint, between the two", {"G1", "1-999-99-99X", "1-999-99-99Z", "01"}, RangeProblem::None},
        {"a single account outside", {"G1", "4-100-00-00", "4-100-00-00", "01"}, RangeProblem::None},
        {"ends where another starts", {"G1", "0-000-00-00", "1-000-00-00", "01"}, RangeProblem::LastInside},
        {"starts where another ends", {"G1", "1-999-99-99", "1-999-99-99Z", "01"}, RangeProblem::FirstInside},
        {"enclosed by another", {"G1", "1-100-00-00", "1-200-00-00", "01"}, RangeProblem::FirstInside},
        {"the same range", {"G1", "2-000-00-00", "2-999-99-99", "01"}, RangeProblem::FirstInside},
        {"encloses another whole", {"G1", "0-000-00-00", "1-999-99-99Z", "01"}, RangeProblem::EnclosesOther},
        {"encloses two", {"G1", "0-000-00-00", "9-999-99-99", "01"}, RangeProblem::EnclosesOther},
        {"start after end", {"G1", "5-000-00-00", "4-000-00-00", "01"}, RangeProblem::StartAfterEnd},
        {"empty last account", {"G1", "5-000-00-00", "", "01"}, RangeProblem::StartAfterEnd},
        {"empty first account: from the bottom", {"G1", "", "0-999-99-99", "01"}, RangeProblem::None},
        {"both accounts empty", {"G1", "", "", "01"}, RangeProblem::None},
        {"order of another letter", {"G1", "3-000-00-00", "3-999-99-99", "01"}, RangeProblem::None},
        {"order taken in the letter", {"A2", "3-000-00-00", "3-999-99-99", "01"}, RangeProblem::OrderTaken},
        {"another order in the letter", {"A2", "3-000-00-00", "3-999-99-99", "02"}, RangeProblem::None},
        {"overlap comes before the order", {"A2", "1-500-00-00", "1-600-00-00", "01"}, RangeProblem::FirstInside},
    };
    for (const auto& c : cases) EXPECT_EQ(checkRange(c.candidate, others), c.expected) << c.name;

    // A stored range whose first account is above its last covers nothing.
    EXPECT_EQ(checkRange({"G1", "0-000-00-00", "9-999-99-99", "01"}, {{"K1", "8-000-00-00", "7-000-00-00", "05"}}),
              RangeProblem::None);
    EXPECT_TRUE(intersects({"A1", "1", "3", "01"}, {"A2", "3", "4", "02"}));
    EXPECT_FALSE(intersects({"A1", "1", "3", "01"}, {"A2", "30", "4", "02"}));   // "3" < "30": they part
}

TEST(CofpRangosRules, KeysAndOrders) {
    EXPECT_EQ(composeKey("A", 5), "A5");
    EXPECT_EQ(composeKey("G", 12), "G12");
    EXPECT_EQ(paddedKey("A5"), "A5 ");
    EXPECT_EQ(paddedKey("G12"), "G12");
    EXPECT_EQ(storedOrder(1), "01");
    EXPECT_EQ(storedOrder(99), "99");
    QStringList letters;
    for (const RangeType& t : rangeTypes()) letters << t.letter;
    EXPECT_EQ(letters, QStringList({"A", "P", "C", "I", "G", "K", "U", "D", "H"}));
    EXPECT_EQ(rangeTypes().back().caption, "CUENTAS DE ORDEN AL HABER");
}

// The arrows of the number stop at 50; typing reaches 99.
TEST(CofpRangosRules, NumberArrowsStopAtFifty) {
    ArrowLimitedSpinBox spin;
    spin.setRange(1, 99);
    spin.setArrowMaximum(50);
    spin.setValue(49);
    spin.stepBy(5);
    EXPECT_EQ(spin.value(), 50);
    spin.stepBy(1);
    EXPECT_EQ(spin.value(), 50);
    spin.setValue(99);
    EXPECT_EQ(spin.value(), 99);
    spin.stepBy(-1);
    EXPECT_EQ(spin.value(), 98);
}

// ---------------------------------------------------------------------------- the screen

struct Stored {
    QString key, description, first, last, order;
    friend bool operator==(const Stored&, const Stored&) = default;
};
std::ostream& operator<<(std::ostream& os, const Stored& r) {
    return os << '{' << r.key.toStdString() << ',' << r.description.toStdString() << ',' << r.first.toStdString()
              << ',' << r.last.toStdString() << ',' << r.order.toStdString() << '}';
}

struct Screen {
    std::unique_ptr<cofprangos> form = std::make_unique<cofprangos>();
    cmgmantenimie* grp = form->findChild<cmgmantenimie*>("Botonera");
    cmbingrsql* type = form->findChild<cmbingrsql*>("cboctiporango");
    ArrowLimitedSpinBox* number = form->findChild<ArrowLimitedSpinBox*>("spnctiporango");
    txttexcarc* key = form->findChild<txttexcarc*>("txtctiporango");
    clseditbox* description = form->findChild<clseditbox*>("edtcdescripci");
    txtcuecont* first = form->findChild<txtcuecont*>("txtcctainicia");
    txtcuecont* last = form->findChild<txtcuecont*>("txtcctafinal");
    ArrowLimitedSpinBox* order = form->findChild<ArrowLimitedSpinBox*>("spncorderango");

    bool press(int button) { return grp->runButton(button); }
    // A new range as the user enters it: type and number (the key composed on leaving
    // the number), then the other fields.
    bool enterNew(const QString& letter, int number, const QString& desc, const QString& from, const QString& to,
                  int ord) {
        if (!press(G::New)) return false;
        type->setValue(letter);
        this->number->setValue(number);
        const bool free = form->composeKey();
        fill(desc, from, to, ord);
        return free;
    }
    void fill(const QString& desc, const QString& from, const QString& to, int ord) {
        description->setValor(desc);
        first->setValue(from);
        last->setValue(to);
        order->setValue(ord);
    }
};

class CofpRangosTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofprangos";
        g.vpbc_detaaplica = "Rangos de Cuentas";
        g.vpbc_imputmasca = kMask;
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
    }
    void TearDown() override {
        globalsForUpdate().vpbc_imputmasca.clear();
        DbTest::TearDown();
    }

    void addRange(const Stored& r) {
        ASSERT_TRUE(conn().exec("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango)"
                                " VALUES (?, ?, ?, ?, ?)",
                                {r.key, r.description, r.first, r.last, r.order}))
            << conn().lastError().toStdString();
    }
    std::optional<Stored> stored(const QString& key) {
        Cursor c;
        conn().exec("SELECT * FROM corangos WHERE ctiporango = ?", {key}, &c);
        if (c.isEmpty()) return std::nullopt;
        return Stored{c.value("ctiporango").toString(), c.value("cdescripci").toString(),
                      c.value("cctainicia").toString(), c.value("cctafinal").toString(),
                      c.value("corderango").toString()};
    }
    std::unique_ptr<Screen> open() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->grp && s->type && s->number && s->key && s->description && s->first && s->last && s->order);
        EXPECT_TRUE(s->form->start());
        return s;
    }
    // The screen shown as the active window, for the tests typed with the keyboard alone;
    // false where the platform gives no window the focus.
    static bool shownActive(Screen& s) {
        s.form->show();
        QApplication::setActiveWindow(s.form.get());
        QApplication::processEvents();
        return s.form->isActiveWindow();
    }
    // The last message shown: a refusal with its text and title and the exclamation icon.
    void expectRefusal(const char* text, const char* title, const std::string& context) {
        ASSERT_FALSE(dialogs.empty()) << context;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(text)) << context;
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(title)) << context;
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation) << context;
    }
};

// Type A with number 5 is the key "A5", kept padded to "A5 " on screen and stored as
// "A5"; G with 12 is "G12". The order is stored with two digits.
TEST_P(CofpRangosTest, NewRangeKeysArePaddedToThree) {
    const struct {
        const char* letter;
        int number;
        const char* shown;
        Stored row;
    } cases[] = {
        {"A", 5, "A5 ", {"A5", "Activo circulante", "1-100-00-00", "1-199-99-99", "03"}},
        {"G", 12, "G12", {"G12", "Gastos de operación", "5-100-00-00", "5-199-99-99", "12"}},
    };
    auto s = open();
    EXPECT_EQ(PublicVariables::value("vpbc_proceso").toString(), "C");
    for (const auto& c : cases) {
        ASSERT_TRUE(s->enterNew(c.letter, c.number, "  " + c.row.description + " ", c.row.first, c.row.last,
                                c.row.order.toInt()))
            << c.letter;
        EXPECT_EQ(PublicVariables::value("vpbc_proceso").toString(), "I");
        EXPECT_EQ(s->key->text(), c.shown);
        EXPECT_TRUE(s->description->isEnabled());
        ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(stored(c.row.key), c.row);
        EXPECT_EQ(s->key->text(), c.shown) << "the saved range is shown";
        EXPECT_EQ(s->grp->vpbc_valorllave.front().toString(), c.row.key);
        EXPECT_EQ(PublicVariables::value("vpbc_proceso").toString(), "C");
        EXPECT_FALSE(s->description->isEnabled());
    }
    EXPECT_TRUE(dialogs.empty());
    // Browsing shows type, number, key and order of the stored row.
    s->press(G::First);
    EXPECT_EQ(s->type->value().toString(), "A");
    EXPECT_EQ(s->number->value(), 5);
    EXPECT_EQ(s->key->text(), "A5 ");
    EXPECT_EQ(s->order->value(), 3);
    s->press(G::Next);
    EXPECT_EQ(s->key->text(), "G12");
}

// Composing a key that exists refuses it and leaves the other fields locked; another
// number opens them.
TEST_P(CofpRangosTest, ComposedKeyThatExistsIsRefused) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    auto s = open();
    EXPECT_FALSE(s->enterNew("A", 1, "", "", "", 1));
    expectRefusal("Código de rango contable ya existe", "Mensaje del Sistema", "compose");
    EXPECT_FALSE(s->description->isEnabled());
    EXPECT_FALSE(s->first->isEnabled());
    EXPECT_FALSE(s->order->isEnabled());
    EXPECT_TRUE(s->type->isEnabled());
    s->number->setValue(2);
    EXPECT_TRUE(s->form->composeKey());
    EXPECT_EQ(s->key->text(), "A2 ");
    EXPECT_TRUE(s->description->isEnabled());
    EXPECT_TRUE(s->order->isEnabled());
}

// Every save check in its order, each with its text, title and icon; a refused save
// stores nothing and keeps editing with the values entered. Ranges overlap as intervals.
TEST_P(CofpRangosTest, SaveChecksRefuseInTheirOrder) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    addRange({"P1", "Pasivo", "2-000-00-00", "2-999-99-99", "01"});
    const struct {
        const char* name;
        const char* letter;
        int number;
        const char* description;
        const char* first;
        const char* last;
        int order;
        const char* text;    // null: accepted
        const char* title;
    } cases[] = {
        {"existing key", "P", 1, "Otro", "3-000-00-00", "3-999-99-99", 2, "Código de rango contable ya existe",
         "Mensaje del Sistema"},
        {"empty description", "G", 1, "   ", "3-000-00-00", "3-999-99-99", 1,
         "Debe registrar la descripción del rango contable", "Mensaje del Sistema"},
        {"start after end", "G", 1, "Gastos", "4-000-00-00", "3-000-00-00", 1,
         "La cuenta inicial no puede ser mayor que la cuenta final", "Mensaje del Sistema"},
        {"starts where another ends", "G", 1, "Gastos", "2-999-99-99", "3-000-00-00", 1,
         "Cuenta inicial ya está contenida en otro tipo de rango contable", "Mensaje del Sistema"},
        {"enclosed by another", "G", 1, "Gastos", "1-100-00-00", "1-200-00-00", 1,
         "Cuenta inicial ya está contenida en otro tipo de rango contable", "Mensaje del Sistema"},
        {"ends where another starts", "G", 1, "Gastos", "0-000-00-00", "1-000-00-00", 1,
         "Cuenta final ya está contenida en otro tipo de rango contable", "Mensaje del Sistema"},
        {"encloses another", "G", 1, "Gastos", "0-000-00-00", "3-000-00-00", 1,
         "El rango de cuentas contiene otro tipo de rango contable", "Mensaje del Sistema"},
        {"order taken in the letter", "A", 2, "Activo fijo", "3-000-00-00", "3-999-99-99", 1,
         "El orden de rango contable ya está ingresado en otro rango contable.", "Mensaje"},
        {"disjoint, order of another letter", "G", 1, "Gastos", "3-000-00-00", "3-999-99-99", 1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto s = open();
        dialogs.clear();
        const QString before = testdb::snapshot(conn());
        s->enterNew(c.letter, c.number, c.description, c.first, c.last, c.order);
        if (!c.text) {
            EXPECT_TRUE(s->press(G::Save)) << c.name << ": " << dialogs.texts().join('|').toStdString();
            EXPECT_TRUE(stored(QString(c.letter) + QString::number(c.number))) << c.name;
            continue;
        }
        dialogs.clear();   // the composition of an existing key has said so already
        EXPECT_FALSE(s->press(G::Save)) << c.name;
        EXPECT_EQ(dialogs.count(), 1) << c.name;
        expectRefusal(c.text, c.title, c.name);
        EXPECT_EQ(s->grp->mode(), G::Mode::New) << c.name;
        EXPECT_EQ(s->first->value(), c.first) << c.name;
        EXPECT_EQ(s->last->value(), c.last) << c.name;
        EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
    }
}

// Modifying keeps the key (type and number locked), skips the key check and leaves the
// range's own row out of the overlap and order checks; the other ranges still count.
TEST_P(CofpRangosTest, ModifyKeepsTheKeyAndIgnoresItsOwnRow) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    addRange({"A2", "Activo fijo", "3-000-00-00", "3-999-99-99", "02"});
    auto s = open();
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->type->isEnabled());
    EXPECT_FALSE(s->number->isEnabled());
    EXPECT_TRUE(s->description->isEnabled());
    EXPECT_EQ(PublicVariables::value("vpbc_proceso").toString(), "C");
    s->fill("Activo total", "1-000-00-00", "1-999-99-98", 1);
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("A1"), (Stored{"A1", "Activo total", "1-000-00-00", "1-999-99-98", "01"}));
    EXPECT_EQ(s->key->text(), "A1 ");

    ASSERT_TRUE(s->press(G::Modify));
    s->fill("Activo total", "1-000-00-00", "3-500-00-00", 1);
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    expectRefusal("Cuenta final ya está contenida en otro tipo de rango contable", "Mensaje del Sistema", "modify");
    s->fill("Activo total", "1-000-00-00", "1-999-99-99", 2);
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    expectRefusal("El orden de rango contable ya está ingresado en otro rango contable.", "Mensaje", "modify order");
    s->press(G::Cancel);
    EXPECT_EQ(s->order->value(), 1);
}

// A check query that fails refuses the save with the server's error instead of letting
// it through.
TEST_P(CofpRangosTest, FailingCheckQueryRefusesTheSave) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    for (const bool isNew : {true, false}) {
        auto s = open();
        if (isNew) {
            s->enterNew("G", 1, "Gastos", "3-000-00-00", "3-999-99-99", 1);
        } else {
            ASSERT_TRUE(s->press(G::Modify));
        }
        ASSERT_TRUE(conn().exec("ALTER TABLE corangos RENAME TO corangos_fuera"));
        dialogs.clear();
        EXPECT_FALSE(s->form->met_validsalvar()) << (isNew ? "new" : "modify");
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().title, "Mensaje de error");
        EXPECT_FALSE(dialogs.last().text.trimmed().isEmpty());
        ASSERT_TRUE(conn().exec("ALTER TABLE corangos_fuera RENAME TO corangos"));
    }
}

// A range still named by an account cannot be deleted (two-line message); one named by
// none can; a failing check query refuses the delete, although the delete itself would
// succeed.
TEST_P(CofpRangosTest, DeleteRefusedWhileAnAccountNamesTheRange) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    addRange({"A2", "Activo fijo", "3-000-00-00", "3-999-99-99", "02"});
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, crangocont) VALUES (?, ?)", {"1-101-00-00", "A1"}));
    auto s = open();
    const QString before = testdb::snapshot(conn());
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->press(G::Delete));
    ASSERT_EQ(dialogs.count(), 2);
    expectRefusal("No se puede borrar existen cuentas contables asociadas\ncon este rango contable",
                  "Mensaje del Sistema", "in use");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    s->press(G::Next);
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatalogo RENAME TO cocatalogo_fuera"));
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->press(G::Delete));
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_TRUE(stored("A2"));
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatalogo_fuera RENAME TO cocatalogo"));

    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(s->press(G::Delete));
    EXPECT_FALSE(stored("A2"));
    EXPECT_EQ(s->key->text(), "A1 ") << "after the last row, the first";
}

// The search window: title, headers and widths; the picked range is shown.
TEST_P(CofpRangosTest, SearchShowsThePickedRange) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    addRange({"G12", "Gastos", "5-000-00-00", "5-999-99-99", "12"});
    addRange({"P1", "Pasivo", "2-000-00-00", "2-999-99-99", "01"});
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    ASSERT_TRUE(s->press(G::Search));
    EXPECT_EQ(seen.title, "Búsqueda de Rangos Contables");
    EXPECT_EQ(seen.headers, QStringList({"Tipo", "Orden", "Descripción del Rango", "Cuenta Inicial", "Cuenta Final"}));
    EXPECT_EQ(seen.widths, QList<int>({50, 50, 201, 96, 96}));
    EXPECT_EQ(s->key->text(), "G12");
    EXPECT_EQ(s->description->valor(), "Gastos");
    EXPECT_EQ(s->first->value(), "5-000-00-00");
}

void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

void typeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
    QApplication::processEvents();
}

// With the keyboard alone: New puts the focus on the type; Tab follows the layout, the
// key is composed when the number is left and the focus moves to the description;
// Enter saves; Esc cancels a modification.
TEST_P(CofpRangosTest, KeyboardAlone) {
    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    auto s = open();
    if (!shownActive(*s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->press(G::New));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->type);
    pressKey(s->type, Qt::Key_Down);   // CUENTAS DE PASIVO
    EXPECT_EQ(s->type->value().toString(), "P");
    pressKey(s->type, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s->number);
    s->number->selectAll();
    typeInto(s->number, "7");
    pressKey(s->number, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(s->key->text(), "P7 ");
    ASSERT_EQ(QApplication::focusWidget(), s->description);
    typeInto(s->description, "Pasivo corriente");
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"txtcctainicia", "txtcctafinal", "spncorderango", "CmdRegsCan"}));
    s->first->setValue("2-000-00-00");
    s->last->setValue("2-999-99-99");
    s->order->setFocus();
    pressKey(s->order, Qt::Key_Return);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("P7"), (Stored{"P7", "Pasivo corriente", "2-000-00-00", "2-999-99-99", "01"}));

    ASSERT_TRUE(s->press(G::Modify));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->description);
    typeInto(s->description, " sin guardar");
    dialogs.answer(Dialogs::Yes);   // the typed change is given up
    pressKey(s->description, Qt::Key_Escape);
    EXPECT_EQ(dialogs.last().text, EditKeyFilter::kDiscardQuestion);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    EXPECT_EQ(s->description->valor(), "Pasivo corriente");
    EXPECT_EQ(stored("P7")->description, "Pasivo corriente");
    s->form->close();
}

// After "Nuevo" the other fields open as soon as the type and number make a free key, so
// that a user who clicks into the description and types keeps every key: at once when the
// proposed key is free, and on the digit typed into the number when it was taken (no Tab
// needed, no message while the number is being typed).
TEST_P(CofpRangosTest, FieldsOpenOnceTheKeyIsFree) {
    auto s = open();
    if (!shownActive(*s)) GTEST_SKIP() << "the platform gives no window the focus";
    const auto clickAndType = [&](QWidget* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), text);
    };

    QTest::mouseClick(s->grp->button(G::New), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s->key->text(), "A1 ");
    ASSERT_TRUE(s->description->isEnabled()) << "A1 is free";
    clickAndType(s->description->viewport(), "Activo");
    EXPECT_EQ(s->description->valor(), "Activo");
    dialogs.answer(Dialogs::Yes);   // the typed description is given up
    QTest::mouseClick(s->grp->button(G::Cancel), Qt::LeftButton);
    QApplication::processEvents();

    addRange({"A1", "Activo", "1-000-00-00", "1-999-99-99", "01"});
    dialogs.clear();
    QTest::mouseClick(s->grp->button(G::New), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(s->key->text().trimmed().isEmpty());
    EXPECT_FALSE(s->description->isEnabled()) << "A1 is taken";
    pressKey(s->type, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s->number);
    s->number->selectAll();
    QTest::keyClicks(s->number, "2");
    EXPECT_EQ(s->key->text(), "A2 ");
    ASSERT_TRUE(s->description->isEnabled());
    EXPECT_TRUE(s->first->isEnabled());
    EXPECT_TRUE(s->order->isEnabled());
    clickAndType(s->description->viewport(), "Activo fijo");
    EXPECT_EQ(s->description->valor(), "Activo fijo");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s->form.get(), QStringLiteral("cofprangos_new_key_free"));

    // Back to a taken number locks them again, quietly; leaving it says why.
    s->number->setFocus();
    s->number->selectAll();
    QTest::keyClicks(s->number, "1");
    EXPECT_FALSE(s->description->isEnabled());
    EXPECT_TRUE(s->key->text().trimmed().isEmpty());
    EXPECT_TRUE(dialogs.empty());
    pressKey(s->number, Qt::Key_Tab);
    expectRefusal("Código de rango contable ya existe", "Mensaje del Sistema", "leaving a taken number");
    s->form->close();
}

// The bounds typed as a user types them at speed: digits only into the first box, Tab,
// a click into the second box, Home and its digits; each box keeps every digit, and a
// letter typed where the mask takes a digit is refused naming the box.
TEST_P(CofpRangosTest, BoundsTypedFastKeepTheirDigits) {
    auto s = open();
    if (!shownActive(*s)) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->press(G::New));
    QApplication::processEvents();
    pressKey(s->type, Qt::Key_Tab);
    s->number->selectAll();
    typeInto(s->number, "7");
    pressKey(s->number, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s->description);
    typeInto(s->description, "Activo");
    pressKey(s->description, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s->first);
    QTest::keyClicks(s->first, "10000000");
    pressKey(s->first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), s->last);
    QTest::mouseClick(s->last, Qt::LeftButton, {}, QPoint(s->last->width() - 4, s->last->height() / 2));
    pressKey(s->last, Qt::Key_Home);
    QTest::keyClicks(s->last, "19999999");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->first->value(), "1-000-00-00");
    EXPECT_EQ(s->last->value(), "1-999-99-99");

    pressKey(s->last, Qt::Key_Home);
    QTest::keyClicks(s->last, "x");
    EXPECT_EQ(dialogs.last().text, "El valor digitado no es un número válido\nCuenta Contable Final");
    EXPECT_EQ(s->last->value(), "1-999-99-99");
    s->form->close();
}

// The screen's set-up: captions, tips, the nine types, the spinners' bounds and no print.
TEST_P(CofpRangosTest, ControlsAsSetUp) {
    auto s = open();
    EXPECT_EQ(s->form->windowTitle(), "Rangos de Cuentas");
    EXPECT_EQ(s->type->count(), 9);
    EXPECT_TRUE(s->grp->button(G::Print)->isHidden());
    EXPECT_FALSE(s->grp->button(G::Print)->isEnabled());
    EXPECT_EQ(s->number->maximum(), 99);
    EXPECT_EQ(s->number->arrowMaximum(), 50);
    EXPECT_EQ(s->order->maximum(), 99);
    EXPECT_EQ(s->order->toolTip(), "Valor entre 1 y 99");
    EXPECT_EQ(s->number->toolTip(), "Indica el consecutivo de rango contable ingresado");
    EXPECT_EQ(s->grp->propdescritabla, "Rango Contable");
    // The composed key is shown, never typed, and looks it.
    EXPECT_TRUE(s->key->isReadOnly());
    EXPECT_EQ(s->key->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s->key->palette().color(QPalette::Base), s->key->palette().color(QPalette::Window));
    QStringList captions;
    for (QLabel* l : s->form->findChildren<QLabel*>()) captions << l->text();
    for (const char* c : {"Tipo de Rango Contable:", "Consecutivo:", "Código Rango Contable:", "Descripción del Rango:",
                          "Cuenta Contable Inicial:", "Cuenta Contable Final:", "Orden Rango Contable"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    // A description is at most 120 characters.
    ASSERT_TRUE(s->press(G::New));
    s->type->setValue("H");
    s->number->setValue(3);
    ASSERT_TRUE(s->form->composeKey());
    s->description->setFocus();
    typeInto(s->description, QString(125, u'x'));
    EXPECT_EQ(s->description->valor().size(), 120);
}

// The screen fits a 1024x768 display with every caption whole; the picture is kept for
// a look.
TEST_P(CofpRangosTest, LayoutFitsAndCaptionsAreWhole) {
    addRange({"D12", QString(120, u'W'), "9-999-99-00", "9-999-99-99", "12"});
    auto s = open();
    s->form->adjustSize();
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
    const QFontMetrics fm = s->first->fontMetrics();
    EXPECT_GE(s->first->width(), fm.horizontalAdvance("9-999-99-99"));
    EXPECT_GE(s->type->width(), fm.horizontalAdvance("CUENTAS DE ORDEN AL HABER"));
    if (GetParam() == testdb::Engine::Sqlite) {   // one picture per run
        saveScreenshot(s->form.get(), QStringLiteral("cofprangos"));
    }
    s->form->close();
}

TEST(CofpRangosRegistration, OptionUnderConfiguracion) {
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* info = registry.find("cofprangos");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->parentCode, accounting::kMenuConfiguracion);
    EXPECT_EQ(info->caption, "Rangos de Cuentas");
    EXPECT_EQ(registry.findOption(info->optionCode), info);
    std::unique_ptr<QWidget> w(info->factory({}));
    EXPECT_TRUE(dynamic_cast<cofprangos*>(w.get()));
}

VELNOR_DB_TEST_SUITE(CofpRangosTest);

}  // namespace
