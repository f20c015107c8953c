// The journal-entry types screen cofpclasie driven as the user drives it: the code
// padding, the counter rules, the collision of the counter with existing entries, the
// delete refusal, the save checks in their order, rights, navigation, search, keyboard
// and layout.
#include "ModalScript.h"
#include "Screenshots.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/reference/cofpclasie.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

const QString kOption = QStringLiteral("0101001");
using G = MaintenanceGroup;

// A type row as stored: code, description, counter, cmanconsec, cutilconta, cresumeasi.
struct TypeRow {
    QString code, description;
    qint64 next;
    QString numbered, offered, summary;
    friend bool operator==(const TypeRow&, const TypeRow&) = default;
};
std::ostream& operator<<(std::ostream& os, const TypeRow& t) {
    return os << '{' << t.code.toStdString() << ',' << t.description.toStdString() << ',' << t.next << ','
              << t.numbered.toStdString() << t.offered.toStdString() << t.summary.toStdString() << '}';
}

// The screen and its controls, found as a test finds them: by objectName.
struct Screen {
    std::unique_ptr<cofpclasie> form = std::make_unique<cofpclasie>();
    txttexcarc* code = form->findChild<txttexcarc*>("txtctipasient");
    txttexcarc* description = form->findChild<txttexcarc*>("txtcdesasien");
    txtdetalle* next = form->findChild<txtdetalle*>("txtnconsecuti");
    optiongroupqx* numbering = form->findChild<optiongroupqx*>("optcmanconsec");
    checkboxqx* editorOnly = form->findChild<checkboxqx*>("chkcutilconta");
    checkboxqx* summary = form->findChild<checkboxqx*>("chkcresumeasi");
    cmgmantenimie* grp = form->findChild<cmgmantenimie*>("cmgmantenimie1");

    bool press(int button) { return grp->runButton(button); }
    QRadioButton* yes() const { return numbering->option(1); }
    QRadioButton* no() const { return numbering->option(2); }
    // "No" may be chosen once the numbering choice is unlocked.
    bool noSelectable() const { return no()->isEnabledTo(numbering); }
};

class CofpclasieTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofpclasie";
        g.vpbc_detaaplica = "Tipos de Asiento";
        grant({1, 2, 3, 4, 5});
    }

    void grant(std::initializer_list<int> levels) {
        grantRights("ANA", kOption, levels);
    }

    void addType(const TypeRow& t) {
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien VALUES (?, ?, ?, ?, ?, ?)",
                                {t.code, t.description, t.next, t.numbered, t.offered, t.summary}))
            << conn().lastError().toStdString();
    }

    void addEntry(const QString& type, const QString& number, const QString& status = "N") {
        ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, dfechaasie, cstatusasi, ctipasient)"
                                " VALUES (?, ?, ?, ?)",
                                {number, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), status, type}))
            << conn().lastError().toStdString();
    }

    std::optional<TypeRow> stored(const QString& code) {
        Cursor c;
        conn().exec("SELECT * FROM cotipasien WHERE ctipasient = ?", {code}, &c);
        if (c.isEmpty()) return std::nullopt;
        return TypeRow{c.value("ctipasient").toString(), c.value("cdesasien").toString(), c.value("nconsecuti").toInt(),
                       c.value("cmanconsec").toString(),  c.value("cutilconta").toString(), c.value("cresumeasi").toString()};
    }

    qint64 auditLines(const QString& action) {
        return conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?", {action}).toInt();
    }

    std::unique_ptr<Screen> open() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->code && s->description && s->next && s->numbering && s->editorOnly && s->summary && s->grp);
        EXPECT_TRUE(s->form->start());
        return s;
    }
};

// A new type: the code is padded to three digits, and the counter follows the numbering
// choice (Sí turns 0 into 1, No stores 0 whatever was typed); the boxes map to
// cutilconta and cresumeasi.
TEST_P(CofpclasieTest, NewTypeIsPaddedAndKeepsTheCounterRules) {
    const struct {
        const char* code;
        bool editorOnly, byHand, summary;
        int typedNext;
        TypeRow expected;
    } cases[] = {
        {"7", false, false, false, 0, {"007", "Diario", 1, "S", "S", "N"}},
        {"12", true, true, false, 25, {"012", "Diario", 0, "N", "N", "N"}},
        {"3", true, false, true, 40, {"003", "Diario", 40, "S", "N", "S"}},
        {"145", false, false, true, 1, {"145", "Diario", 1, "S", "S", "S"}},
    };
    auto s = open();
    for (const auto& c : cases) {
        ASSERT_TRUE(s->press(G::New)) << c.code;
        EXPECT_EQ(s->next->value(), Decimal(1)) << c.code;
        EXPECT_FALSE(s->next->isEnabled()) << c.code;
        s->code->setText(c.code);
        s->description->setText("Diario");
        if (c.editorOnly) s->editorOnly->click();
        if (c.byHand) s->no()->click();
        if (c.summary) s->summary->click();
        // The counter box is locked while new; a value put there stands for what a first
        // save check and the user's typing would leave.
        s->next->setValue(Decimal(c.typedNext));
        ASSERT_TRUE(s->press(G::Save)) << c.code << " " << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(stored(c.expected.code), c.expected) << c.code;
        EXPECT_EQ(s->code->text(), c.expected.code) << "the saved type is shown";
        EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    }
    EXPECT_EQ(auditLines("1"), 4);

    // Modified: "No" stores 0 whatever was typed; "Sí" turns 0 into 1.
    ASSERT_TRUE(s->grp->met_actbusqueda({"012"}));
    ASSERT_TRUE(s->press(G::Modify));
    s->next->setValue(Decimal(99));
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(stored("012")->next, 0);
    ASSERT_TRUE(s->grp->met_actbusqueda({"007"}));
    ASSERT_TRUE(s->press(G::Modify));
    s->next->setValue(Decimal(0));
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(stored("007")->next, 1);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
}

// The numbering choice "No" is offered only for a type used only in the entry editor;
// clearing that box brings the choice back to "Sí", so a type offered to the other
// modules is never saved numbered by hand. The summary box leaves the choice alone.
TEST_P(CofpclasieTest, EditorOnlyBoxGovernsTheNumberingChoice) {
    addType({"001", "Diario", 5, "N", "N", "N"});
    addType({"002", "Caja", 8, "S", "S", "N"});
    auto s = open();
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingNo);
    EXPECT_TRUE(s->editorOnly->isChecked());
    EXPECT_TRUE(s->noSelectable()) << "the row's own choice";
    s->press(G::Next);
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingYes);
    EXPECT_FALSE(s->editorOnly->isChecked());
    EXPECT_FALSE(s->noSelectable());
    for (QWidget* w : std::initializer_list<QWidget*>{s->code, s->description, s->next, s->numbering, s->editorOnly,
                                                      s->summary})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " locked while browsing";

    ASSERT_TRUE(s->press(G::New));
    EXPECT_TRUE(s->code->text().isEmpty());
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingYes);
    EXPECT_FALSE(s->noSelectable());
    s->no()->click();
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingYes) << "No is not selectable";
    s->summary->click();
    EXPECT_FALSE(s->noSelectable()) << "the summary box does not open the choice";
    s->editorOnly->click();
    EXPECT_TRUE(s->noSelectable());
    s->no()->click();
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingNo);
    s->editorOnly->click();   // cleared
    EXPECT_FALSE(s->noSelectable());
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingYes);
    s->press(G::Cancel);

    // Modify: code, numbering and editor-only box stay locked.
    s->press(G::First);
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->code->isEnabled());
    EXPECT_FALSE(s->numbering->isEnabled());
    EXPECT_FALSE(s->editorOnly->isEnabled());
    EXPECT_TRUE(s->description->isEnabled());
    EXPECT_TRUE(s->next->isEnabled());
    EXPECT_TRUE(s->summary->isEnabled());
    s->summary->click();
    EXPECT_EQ(s->numbering->value(), cofpclasie::NumberingNo) << "the summary box does not change the numbering";
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(stored("001"), (TypeRow{"001", "Diario", 0, "N", "N", "S"}));
}

// The counter may not equal the number of an existing entry of the same type, read as a
// whole number; other types, empty and non-numeric numbers never collide.
TEST_P(CofpclasieTest, CounterMayNotCollideWithAnEntryOfTheType) {
    addType({"001", "Diario", 10, "S", "N", "N"});
    addType({"002", "Caja", 3, "S", "S", "N"});
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> entries;   // type, number
        bool byHand;   // the type saved numbered by hand: counter 0
        int next;
        bool refused;
    } cases[] = {
        {"same type, padded", {{"001", "0000000057"}}, false, 57, true},
        {"same type, unpadded", {{"001", "57"}}, false, 57, true},
        {"another type only", {{"002", "0000000057"}}, false, 57, false},
        {"other numbers of the type", {{"001", "0000000570"}, {"001", "0000000157"}, {"001", "0000000056"}}, false, 57,
         false},
        {"non-numeric numbers", {{"001", "A000000057"}, {"001", "0000-00057"}}, false, 57, false},
        {"all zeros against counter 0", {{"001", "0000000000"}}, true, 99, true},
        {"empty number against counter 0", {{"001", ""}}, true, 99, false},
    };
    auto s = open();
    for (const auto& c : cases) {
        conn().exec("DELETE FROM coasientos");
        conn().exec("UPDATE cotipasien SET nconsecuti = 10, cmanconsec = ? WHERE ctipasient = '001'",
                    {c.byHand ? "N" : "S"});
        for (const auto& [type, number] : c.entries) addEntry(type, number);
        dialogs.clear();
        ASSERT_TRUE(s->grp->met_actbusqueda({"001"}));
        ASSERT_TRUE(s->press(G::Modify)) << c.name;
        s->next->setValue(Decimal(c.next));
        const bool saved = s->press(G::Save);
        EXPECT_EQ(saved, !c.refused) << c.name;
        if (c.refused) {
            ASSERT_EQ(dialogs.count(), 1) << c.name;
            EXPECT_EQ(dialogs.last().text, "Ya existe un asiento con el consecutivo que se está asignando.");
            EXPECT_EQ(dialogs.last().title, "Mensaje");
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
            EXPECT_EQ(stored("001")->next, 10) << c.name;
            EXPECT_EQ(s->grp->mode(), G::Mode::Modify) << c.name;
        } else {
            EXPECT_TRUE(dialogs.empty()) << c.name << ": " << dialogs.texts().join('|').toStdString();
            EXPECT_EQ(stored("001")->next, c.byHand ? 0 : c.next) << c.name;
        }
        if (s->grp->mode() != G::Mode::Browse) s->press(G::Cancel);
    }

    // The look-up itself failing refuses the save with its own message.
    ASSERT_TRUE(conn().exec("ALTER TABLE coasientos RENAME TO zzasientos"));
    dialogs.clear();
    ASSERT_TRUE(s->press(G::Modify));
    s->next->setValue(Decimal(12));
    EXPECT_FALSE(s->press(G::Save));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No se pudo validar la existencia del consecutivo en los asientos ya creados.");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_NE(stored("001")->next, 12);
    EXPECT_FALSE(conn().inTransaction());
}

// The save checks run in their order; the first failure shows its message (title
// "Mensaje", no icon) and nothing is written.
TEST_P(CofpclasieTest, SaveChecksStopAtTheFirstFailureInOrder) {
    const struct {
        const char* code;
        const char* description;
        int numbering;
        const char* message;
    } cases[] = {
        {"", "", cofpclasie::NumberingNone, "Se debe ingresar el código...!"},
        {"  ", "Diario", cofpclasie::NumberingYes, "Se debe ingresar el código...!"},
        {"4", "", cofpclasie::NumberingNone, "Debe ingresar descripción...!"},
        {"4", "Diario", cofpclasie::NumberingNone, "Indicar si mantiene consecutivo o no...!"},
    };
    auto s = open();
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        dialogs.clear();
        ASSERT_TRUE(s->press(G::New));
        s->code->setText(c.code);
        s->description->setText(c.description);
        s->numbering->setValue(c.numbering);
        EXPECT_FALSE(s->press(G::Save)) << c.message;
        ASSERT_EQ(dialogs.count(), 1) << c.message;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, "Mensaje");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::None);
        EXPECT_EQ(s->grp->mode(), G::Mode::New) << c.message;
        s->press(G::Cancel);
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A type with entries of any status, history included, is not deleted; a type without
// entries is, with its audit line; a failed look-up refuses too.
TEST_P(CofpclasieTest, DeleteRefusedWhileEntriesOfTheTypeExist) {
    addType({"001", "Diario", 10, "S", "N", "N"});
    addType({"002", "Caja", 3, "S", "S", "N"});
    auto s = open();
    for (const char* status : {"H", "N", "A"}) {
        conn().exec("DELETE FROM coasientos");
        addEntry("001", "0000000004", status);
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        EXPECT_FALSE(s->press(G::Delete)) << status;
        ASSERT_EQ(dialogs.count(), 2) << status;   // the question, then the refusal
        EXPECT_EQ(dialogs.last().text, "Hay asientos contables activos");
        EXPECT_EQ(dialogs.last().title, " Alerta ");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(testdb::snapshot(conn()), before) << status;
        EXPECT_EQ(s->code->text(), "001");
    }

    // An entry of type 001 does not keep 002 alive.
    s->press(G::Next);
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(s->press(G::Delete));
    EXPECT_FALSE(stored("002"));
    EXPECT_EQ(auditLines("3"), 1);
    EXPECT_EQ(s->code->text(), "001") << "the first after the last";

    ASSERT_TRUE(conn().exec("DELETE FROM coasientos"));
    ASSERT_TRUE(conn().exec("ALTER TABLE coasientos RENAME TO zzasientos"));
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->press(G::Delete));
    ASSERT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.last().text, "No se pudo verificar si hay asientos contables de este Tipo de Asiento; no se borra.");
    EXPECT_EQ(dialogs.last().title, " Alerta ");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(stored("001"));
    EXPECT_FALSE(conn().inTransaction());
}

// Modify writes description, counter and summary box under the row's own key; whatever
// the code box holds, the code is not rewritten.
TEST_P(CofpclasieTest, ModifyNeverChangesTheCode) {
    addType({"001", "Diario", 10, "S", "S", "N"});
    addType({"005", "Nómina", 2, "S", "S", "N"});
    auto s = open();
    ASSERT_TRUE(s->press(G::Modify));
    s->code->setText("005");   // locked; even a value there is not the key
    s->description->setText("Diario general");
    s->next->setValue(Decimal(30));
    s->summary->click();
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("001"), (TypeRow{"001", "Diario general", 30, "S", "S", "S"}));
    EXPECT_EQ(stored("005"), (TypeRow{"005", "Nómina", 2, "S", "S", "N"}));
    EXPECT_EQ(s->code->text(), "001");
    EXPECT_EQ(auditLines("2"), 1);
}

// Each refused right shows its text and writes one audit line "20"; nothing changes.
TEST_P(CofpclasieTest, RefusedRightsAreShownAndLogged) {
    addType({"001", "Diario", 10, "S", "S", "N"});
    auto s = open();
    grant({});
    const QString before = testdb::snapshot(conn());
    const struct { int button; const char* text; } cases[] = {
        {G::New, "No posee derechos de Incluir Asientos"},
        {G::Modify, "No posee derechos de Modificar Asientos"},
        {G::Delete, "No posee derechos de Borrar Asientos"},
        {G::Search, "No posee derecho de buscar"},
    };
    qint64 lines = 0;
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_FALSE(s->press(c.button)) << c.text;
        ASSERT_EQ(dialogs.count(), 1) << c.text;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        EXPECT_EQ(auditLines("20"), ++lines) << c.text;
        EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    }
    conn().exec("DELETE FROM gebitacora");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(s->grp->button(G::Print)->isHidden()) << "the screen prints nothing";
}

// Navigation wraps from the last type to the first and back.
TEST_P(CofpclasieTest, NavigationWrapsAround) {
    for (const char* code : {"003", "001", "002"}) addType({code, "Tipo", 1, "S", "S", "N"});
    auto s = open();
    QStringList seen{s->code->text()};
    for (int b : {G::Last, G::Next, G::Previous, G::Previous, G::First, G::Next})
        seen << (s->press(b), s->code->text());
    EXPECT_EQ(seen, QStringList({"001", "003", "001", "003", "002", "001", "002"}));
}

// The search window: its title, headers and widths; the picked type is shown.
TEST_P(CofpclasieTest, SearchShowsThePickedType) {
    for (const char* code : {"001", "002", "003"}) addType({code, QString("Tipo ") + code, 1, "S", "S", "N"});
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    ASSERT_TRUE(s->press(G::Search));
    EXPECT_EQ(seen.title, "Búsqueda de Tipos de Asientos");
    EXPECT_EQ(seen.headers, QStringList({"Código del Asiento", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(s->code->text(), "002");
    EXPECT_EQ(s->description->text(), "Tipo 002");
}

void pressTab(QWidget* w, bool back = false) {
    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

// With the keyboard: leaving the code for the description refuses an empty code (the
// focus comes back) and pads a typed one; Tab then follows the layout.
TEST_P(CofpclasieTest, LeavingTheCodeAndTabOrder) {
    auto s = open();
    s->form->show();
    QApplication::setActiveWindow(s->form.get());
    ASSERT_TRUE(s->press(G::New));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->code);

    pressTab(s->code);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "El Código no puede quedar vacío");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(QApplication::focusWidget(), s->code) << "the focus goes back to the code";

    s->code->setText("7");
    pressTab(s->code);
    EXPECT_EQ(s->code->text(), "007");
    EXPECT_EQ(dialogs.count(), 1);
    s->editorOnly->click();   // opens "No" to the keyboard too
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 7; ++i) {
        pressTab(QApplication::focusWidget());
        order << QApplication::focusWidget()->objectName();
    }
    // The counter is locked while new; of the two options the keyboard enters the chosen one.
    EXPECT_EQ(order, QStringList({"txtcdesasien", "Option1", "chkcutilconta", "chkcresumeasi", "CmdRegsCan",
                                  "CmdRegsSal", "txtctipasient", "txtcdesasien"}));

    // Pressing cancel with an empty code is not held up by the code's check.
    s->code->clear();
    s->code->setFocus();
    dialogs.clear();
    s->grp->button(G::Cancel)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(dialogs.empty());
    s->form->close();
}

// The screen fits a 1024x768 display with every caption whole; the picture is kept
// for a look.
TEST_P(CofpclasieTest, LayoutFitsAndCaptionsAreWhole) {
    addType({"001", "COMPROBANTES DE DIARIO GENERAL", 1234567890, "S", "N", "S"});   // 30 characters
    auto s = open();
    s->form->adjustSize();
    s->form->show();
    QApplication::processEvents();
    const QSize size = s->form->size();
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 768);
    EXPECT_EQ(s->form->windowTitle(), "Tipos de Asiento");

    const QRect window = s->form->rect();
    auto check = [&](QWidget* w) {
        if (!w->isVisible()) return;
        const QRect inWindow(w->mapTo(s->form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.contains(inWindow)) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
    };
    for (QLabel* l : s->form->findChildren<QLabel*>()) check(l);
    for (QAbstractButton* b : s->form->findChildren<QAbstractButton*>()) check(b);
    const QFontMetrics fm = s->code->fontMetrics();
    EXPECT_GE(s->code->width(), fm.horizontalAdvance("WWW"));
    EXPECT_GE(s->next->width(), fm.horizontalAdvance("9999999999") + 8);
    EXPECT_GE(s->description->width(), fm.horizontalAdvance("COMPROBANTES DE DIARIO GENERAL") + 8);
    const QStringList captions = {"Código Tipo de Asiento:", "Descripción del Tipo:", "Consecutivo:",
                                  "Maneja consecutivo:"};
    for (const char* name : {"lbtctipasient", "lbtcdesasien", "lbtnconsecuti", "lbtcmanconsec"}) {
        auto* l = s->form->findChild<QLabel*>(name);
        ASSERT_TRUE(l) << name;
        EXPECT_TRUE(captions.contains(l->text())) << name;
    }
    EXPECT_EQ(s->editorOnly->text(), "Se utiliza únicamente en el Editor de Asientos    ");
    EXPECT_EQ(s->summary->text(), "Permite realizar Resumen de Asientos Históricos");
    EXPECT_EQ(s->summary->toolTip(),
              "Si se marca esta opción el este Tipo de Asiento permitirá realizar el resumen de Históricos");
    EXPECT_EQ(s->yes()->text(), "Sí");
    EXPECT_EQ(s->no()->text(), "No");

    if (GetParam() == testdb::Engine::Sqlite) {   // one picture per run
        saveScreenshot(s->form.get(), QStringLiteral("cofpclasie"));
    }
    s->form->close();
}

// The option hangs from the accounting area's "Configuración" menu and opens the screen.
TEST(CofpclasieRegistration, OptionUnderConfiguracion) {
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* info = registry.find("cofpclasie");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, "0101001");
    EXPECT_EQ(info->parentCode, accounting::kMenuConfiguracion);
    EXPECT_EQ(info->caption, "Tipos de Asiento");
    ASSERT_TRUE(registry.findOption(info->parentCode));
    std::unique_ptr<QWidget> w(info->factory({}));
    EXPECT_TRUE(dynamic_cast<cofpclasie*>(w.get()));
}

VELNOR_DB_TEST_SUITE(CofpclasieTest);

}  // namespace
