// The helpers screens use: the exit confirmation, Valid of a field, tips by key, user
// change handlers and the focus a screen asks for before it shows.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/ExitConfirmation.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/TipFilter.h"
#include "clases/forms/frmsimplenor.h"
#include "core/Text.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class FormsHelpersDbTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        globalsForUpdate().vpbcnomfor = "acercade";
    }
    qint64 leftLines() {
        return conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '7'").toInt();
    }
};

// The question is asked only when cconfirmas is "S"; leaving writes exactly one audit
// line "7", Cancel writes none.
TEST_P(FormsHelpersDbTest, ExitConfirmationAsksOnlyWhenTheUserWantsIt) {
    const struct {
        const char* name;
        const char* cconfirmas;   // null: the user has no row
        int answer;
        bool asked;
        bool leaves;
    } cases[] = {
        {"asks, OK", "S", Dialogs::Ok, true, true},
        {"asks, Cancel", "S", Dialogs::Cancel, true, false},
        {"does not ask", "N", Dialogs::Cancel, false, true},
        {"no user row", nullptr, Dialogs::Cancel, false, true},
    };
    for (const auto& c : cases) {
        conn().exec("DELETE FROM geadminusu");
        conn().exec("DELETE FROM gebitacora");
        if (c.cconfirmas)
            conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari, cconfirmas) VALUES ('ANA', 'Ana', ?)",
                        {c.cconfirmas});
        dialogs.clear();
        dialogs.answer(c.answer);
        EXPECT_EQ(confirmarSalida(), c.leaves) << c.name;
        EXPECT_EQ(dialogs.count(), c.asked ? 1 : 0) << c.name;
        if (c.asked) {
            const auto& q = dialogs.last();
            EXPECT_EQ(q.text, "¿ Esta Totalmente Seguro de Salir de la Aplicación ?");
            EXPECT_EQ(q.title, "Mensaje de Aplicación");
            EXPECT_EQ(q.icon, Dialogs::Icon::Question);
            EXPECT_EQ(q.buttons, Dialogs::OkCancel);
        }
        EXPECT_EQ(leftLines(), c.leaves ? 1 : 0) << c.name;
    }
    // A second attempt after Cancel asks again.
    conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari, cconfirmas) VALUES ('ANA', 'Ana', 'S')");
    dialogs.clear();
    dialogs.answer(Dialogs::Cancel);
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(confirmarSalida());
    EXPECT_TRUE(confirmarSalida());
    EXPECT_EQ(dialogs.count(), 2);
    Cursor line;
    conn().exec("SELECT cformasist, ccodusuari FROM gebitacora WHERE caccioneje = '7'", {}, &line);
    EXPECT_EQ(line.value(0, 0).toString(), "acercade");
    EXPECT_EQ(line.value(0, 1).toString(), "ANA");
}

// The pointer over a control puts the key's help text into the screen's tip label.
TEST_P(FormsHelpersDbTest, TipLabelShowsTheTextOfTheKey) {
    conn().exec("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES ('cofpclasie001', 'Código del tipo')");
    QWidget screen;
    auto* label = new QLabel(&screen);
    auto* lblcodigo = new QLabel("Código", &screen);
    auto* shape = new QWidget(&screen);
    installTip(lblcodigo, label, "cofpclasie001");
    installTip(shape, label, "00000");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(lblcodigo, &enter);
    EXPECT_EQ(label->text(), "Código del tipo");
    QApplication::sendEvent(shape, &enter);
    EXPECT_EQ(label->text(), "");
}

VELNOR_DB_TEST_SUITE(FormsHelpersDbTest);

void leave(QWidget* field, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(field, &out);
}

// Valid accepts a corrected value (without firing the user handler) or refuses and
// keeps the focus on the field; a locked field, focus moved by code and leaving the
// window are not checked.
TEST(FormsHelpersTest, ValidCorrectsOrKeepsTheFocus) {
    frmsimplenor screen;
    auto* txtcodigo = new QLineEdit(&screen);
    auto* txtdescrip = new QLineEdit(&screen);
    int userChanges = 0, checks = 0;
    onUser(txtcodigo, &QLineEdit::textChanged, &screen, [&] { ++userChanges; });
    installValid(txtcodigo, [&] {
        ++checks;
        if (txtcodigo->text().trimmed().isEmpty()) return false;
        txtcodigo->setText(text::padLeft(txtcodigo->text().trimmed(), 3));
        return true;
    });
    screen.show();
    QApplication::setActiveWindow(&screen);

    txtcodigo->setText("7");
    userChanges = 0;
    leave(txtcodigo);
    EXPECT_EQ(txtcodigo->text(), "007");
    EXPECT_EQ(userChanges, 0);

    txtcodigo->clear();
    txtdescrip->setFocus();
    leave(txtcodigo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(txtcodigo->hasFocus());
    EXPECT_FALSE(runValid(txtcodigo));

    checks = 0;
    leave(txtcodigo, Qt::ActiveWindowFocusReason);
    leave(txtcodigo, Qt::OtherFocusReason);
    txtcodigo->setReadOnly(true);
    leave(txtcodigo);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(runValid(txtdescrip));   // a field without a check
}

// Handlers connected with onUser skip changes made inside a FillScope and take the
// signal's arguments or none.
TEST(FormsHelpersTest, UserHandlersSkipChangesFromCode) {
    QCheckBox box;
    QList<bool> seen;
    int bare = 0;
    onUser(&box, &QCheckBox::toggled, &box, [&](bool on) { seen << on; });
    onUser(&box, &QCheckBox::toggled, &box, [&] { ++bare; });
    {
        FillScope fill;
        box.setChecked(true);
    }
    box.setChecked(false);
    EXPECT_EQ(seen, QList<bool>{false});
    EXPECT_EQ(bare, 1);
    EXPECT_FALSE(FillScope::active());
}

// A focus asked for during start-up is given when the screen shows.
TEST(FormsHelpersTest, FocusAskedBeforeShowingIsGivenOnShow) {
    struct Screen : frmsimplenor {
        QLineEdit* first = new QLineEdit(this);
        QLineEdit* second = new QLineEdit(this);
        bool init() override {
            setFocusTo(second);
            return true;
        }
    } s;
    ASSERT_TRUE(s.start());
    s.show();
    QApplication::setActiveWindow(&s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.second->hasFocus());
}

}  // namespace
