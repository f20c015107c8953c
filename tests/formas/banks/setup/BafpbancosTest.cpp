// The banks screen bafpbancos: a new bank typed with the keyboard from the menu, the
// rules of its code, the one default bank (also when another workstation takes it
// meanwhile), the default-account and format lists, the save and delete checks, the
// search and the letters box of one installation.
#include "formas/banks/BanksFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/banks/setup/bafpbancos.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

class BafpbancosTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1301001", "bafpbancos", "Bancos");
        addBank("0001", "Banco Uno", "S");
        addBank("0002", "Banco Dos");
    }

    std::unique_ptr<bafpbancos> open() { return openScreen<bafpbancos>(); }
    static txttexcarc* box(bafpbancos& s, const char* name) { return get<txttexcarc>(s, name); }
    static optiongroupqx* defaults(bafpbancos& s) { return get<optiongroupqx>(s, "opgcescogeban"); }
    // Leaves the code box as Tab does.
    static bool leaveCode(bafpbancos& s, const QString& code) {
        box(s, "txtccodibanca")->setText(code);
        return box(s, "txtccodibanca")->interactiveValid();
    }
    void show(bafpbancos& s, const QString& code) { ASSERT_TRUE(s.grp()->met_actbusqueda({code})); }
    QString bankRow(const QString& code) {
        Cursor r;
        conn().exec("SELECT * FROM bainstbanc WHERE ccodibanca = ?", {code}, &r);
        if (r.isEmpty()) return {};
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c) cells << r.value(0, c).toString();
        return cells.join('|');
    }
};

// A user opens "Bancos" from the menu and types a new bank: the code is padded, the
// texts stored trimmed, the default options stay at "No" while another bank is the
// default, and a new bank has no default account.
TEST_P(BafpbancosTest, NewBankTypedWithTheKeyboardFromTheMenu) {
    signIn("LUIS");
    exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    bafpbancos* s = openFromMenu<bafpbancos>("bafpbancos");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Bancos");
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0001");
    EXPECT_TRUE(s->grp()->button(MaintenanceGroup::Print)->isHidden());
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";

    QTest::mouseClick(s->grp()->button(MaintenanceGroup::New), Qt::LeftButton);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    EXPECT_FALSE(box(*s, "txtcnombbanca")->isEnabled()) << "opens once the code is left";
    type(box(*s, "txtccodibanca"), "7");
    QTest::keyClick(box(*s, "txtccodibanca"), Qt::Key_Tab);
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0007");
    ASSERT_TRUE(box(*s, "txtcnombbanca")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box(*s, "txtcnombbanca"));
    EXPECT_FALSE(defaults(*s)->isEnabled()) << "bank 0001 is the default";
    EXPECT_EQ(defaults(*s)->value(), 2);
    EXPECT_FALSE(get<cmbingrsql>(*s, "cmbcctabancar")->isEnabled());
    EXPECT_TRUE(get<cmbingrsql>(*s, "cmbcctabancar")->toolTip().contains(QStringLiteral("\"Modificar\"")))
        << "the box says where a new bank's default account is chosen";
    QTest::keyClicks(box(*s, "txtcnombbanca"), "  Banco Siete  ");
    // A letter in the telephone is told, and the number stays as typed.
    dialogs.clear();
    type(box(*s, "txtctelebanca"), "2222-O100");
    EXPECT_EQ(dialogs.texts(), QStringList{txttexcarc::kTelephoneMessage});
    EXPECT_EQ(box(*s, "txtctelebanca")->text(), "2222-100");
    type(box(*s, "txtcemailbanc"), "info@siete.fi");
    auto* formats = get<cmbingrsql>(*s, "cmbccodformba");
    formats->setFocus();
    QTest::keyClick(formats, Qt::Key_Down);   // the first format: "no file", every installation's
    EXPECT_EQ(formats->value().toString(), "SINARCHIVO");
    QTest::keyClick(formats, Qt::Key_Return);   // Enter on a list does not save
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    box(*s, "txtcemailbanc")->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(box(*s, "txtcemailbanc"), Qt::Key_Return);   // from a box it does
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(bankRow("0007").toStdString(), "0007|Banco Siete||2222-100|||info@siete.fi||||0||N|||SINARCHIVO|||N");
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0007");
}

// Leaving the code of a new bank: empty cancels the new bank, a code in use is refused
// with its message and cancels too (typed short or padded), a free code opens the rest.
TEST_P(BafpbancosTest, CodeOfANewBank) {
    const struct { const char* typed; bool cancelled; const char* message; } cases[] = {
        {"", true, nullptr},
        {"1", true, "Código de cuenta bancaria ya fue incluido"},
        {"0002", true, "Código de cuenta bancaria ya fue incluido"},
        {"12", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto s = open();
        dialogs.clear();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        EXPECT_TRUE(leaveCode(*s, QString::fromLatin1(c.typed)));
        EXPECT_EQ(s->grp()->mode(), c.cancelled ? MaintenanceGroup::Mode::Browse : MaintenanceGroup::Mode::New);
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (c.message) {
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        }
        if (!c.cancelled) {
            EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0012");
            EXPECT_TRUE(box(*s, "txtcnombbanca")->isEnabled());
            EXPECT_TRUE(get<cmbingrsql>(*s, "cmbccodformba")->isEnabled());
            EXPECT_TRUE(box(*s, "txtcidswiftaba")->isEnabled());
        } else {
            EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0001") << "the bank shown before";
        }
    }
}

// The one-default rule when an edit starts: options and tips per case.
TEST_P(BafpbancosTest, OneDefaultBankWhenTheEditStarts) {
    const QString tip = QStringLiteral("Institución por defecto es: Banco Uno");
    struct Case { const char* bank; bool defaultExists; int button; bool open; QString tip; };
    const Case cases[] = {
        {"0001", true, MaintenanceGroup::Modify, true, {}},    // the default itself can be set back to "No"
        {"0002", true, MaintenanceGroup::Modify, false, tip},  // another bank is the default
        {"0002", false, MaintenanceGroup::Modify, true, {}},
        {nullptr, true, MaintenanceGroup::New, false, {}},
        {nullptr, false, MaintenanceGroup::New, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank ? c.bank : "new") + (c.defaultExists ? " with default" : " without"));
        exec("UPDATE bainstbanc SET cescogeban = ? WHERE ccodibanca = '0001'", {c.defaultExists ? "S" : "N"});
        auto s = open();
        if (c.bank) show(*s, c.bank);
        ASSERT_TRUE(s->grp()->runButton(c.button));
        if (!c.bank) leaveCode(*s, "9");
        EXPECT_EQ(defaults(*s)->isEnabled(), c.open);
        for (int i = 1; i <= 2; ++i) EXPECT_EQ(defaults(*s)->option(i)->toolTip(), c.tip);
        s->grp()->runButton(MaintenanceGroup::Cancel);
    }
    // Modifying the default bank sets it back to "No".
    exec("UPDATE bainstbanc SET cescogeban = 'S' WHERE ccodibanca = '0001'");
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    defaults(*s)->option(2)->click();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(text("SELECT cescogeban FROM bainstbanc WHERE ccodibanca = '0001'"), "N");
}

// Another workstation makes its bank the default while this one edits: the save is
// refused inside its transaction, naming that bank, and nothing changes.
TEST_P(BafpbancosTest, DefaultTakenMeanwhileIsRefusedAtTheSave) {
    exec("UPDATE bainstbanc SET cescogeban = 'N'");
    addBank("0003", "Banco Tres");
    auto s = open();
    show(*s, "0002");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(defaults(*s)->isEnabled());
    auto other = scratch().openAnother();
    ASSERT_TRUE(other->exec("UPDATE bainstbanc SET cescogeban = 'S' WHERE ccodibanca = '0003'"));
    const QString before = testdb::snapshot(conn());
    defaults(*s)->option(1)->click();
    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.contains("\"Banco Tres\"")) << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().title, "Mensaje de Inconsistencia");
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Even without the screen's check, the table holds one default at most.
    EXPECT_FALSE(conn().exec("UPDATE bainstbanc SET cescogeban = 'S' WHERE ccodibanca = '0002'"));
}

// The default-account list: the bank's accounts, its default shown; locked with its tip
// for a bank without accounts; a bank shown lists only its own formats, a bank edited
// every format.
TEST_P(BafpbancosTest, DefaultAccountAndFormatLists) {
    exec("INSERT INTO baformato (ccodformba, cprocedi) VALUES ('TRF02', 'archivo_transferencias_texto')");
    addAccount("0001", "100-1");
    addAccount("0001", "100-2");
    exec("UPDATE bainstbanc SET cctabancar = '100-2' WHERE ccodibanca = '0001'");
    auto s = open();
    auto* accounts = get<cmbingrsql>(*s, "cmbcctabancar");
    auto* formats = get<cmbingrsql>(*s, "cmbccodformba");
    EXPECT_EQ(accounts->count(), 2);
    EXPECT_EQ(accounts->value().toString(), "100-2");
    EXPECT_EQ(formats->count(), 1);
    EXPECT_EQ(formats->currentText(), "TRF01");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbccodcheque")->currentIndex(), -1);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(accounts->isEnabled());
    // Every format, the "no file" one of every installation included.
    EXPECT_EQ(formats->count(), 3);
    EXPECT_EQ(formats->value().toString(), "TRF01");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbccodcheque")->count(), 2);
    accounts->setCurrentIndex(0);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(text("SELECT cctabancar FROM bainstbanc WHERE ccodibanca = '0001'"), "100-1");

    show(*s, "0002");
    EXPECT_EQ(accounts->toolTip(), "Institución no tiene creadas cuentas bancarias");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(accounts->isEnabled());
    EXPECT_EQ(accounts->toolTip(), "Institución no tiene creadas cuentas bancarias");
}

// The save check shows the message set last (the format's when both are missing); a
// bank needs no cheque format. A failed read of the transfer formats leaves the list
// empty and the save refused.
TEST_P(BafpbancosTest, SaveChecks) {
    const struct { const char* name; int format; const char* message; } cases[] = {
        {"", -1, "Debe registrar un formato de banco"},
        {"", 0, "Debe registrar el nombre de la institución bancaria"},
        {"Banco Ocho", -1, "Debe registrar un formato de banco"},
        {"Banco Ocho", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.format));
        exec("DELETE FROM bainstbanc WHERE ccodibanca = '0008'");
        auto s = open();
        dialogs.clear();
        const QString before = testdb::snapshot(conn());
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        leaveCode(*s, "8");
        box(*s, "txtcnombbanca")->setText(QString::fromUtf8(c.name));
        get<cmbingrsql>(*s, "cmbccodformba")->setCurrentIndex(c.format);
        const bool saved = s->grp()->runButton(MaintenanceGroup::Save);
        EXPECT_EQ(saved, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
            EXPECT_EQ(testdb::snapshot(conn()), before);
        } else {
            EXPECT_EQ(text("SELECT ccodcheque FROM bainstbanc WHERE ccodibanca = '0008'"), "");
        }
    }
    exec("ALTER TABLE baformato RENAME TO baformato_fuera");
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    leaveCode(*s, "9");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbccodformba")->count(), 0);
    box(*s, "txtcnombbanca")->setText("Banco Nueve");
    dialogs.clear();
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe registrar un formato de banco"});
    exec("ALTER TABLE baformato_fuera RENAME TO baformato");
}

// Leaving the name empty warns and lets the user go on.
TEST_P(BafpbancosTest, EmptyNameWarnsOnLeaving) {
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box(*s, "txtcnombbanca")->clear();
    EXPECT_TRUE(box(*s, "txtcnombbanca")->interactiveValid());
    EXPECT_EQ(dialogs.texts(), QStringList{"Asegúrese de no dejar el nombre de la institución bancaria en blanco"});
}

// A bank with an account is not deleted, whether or not it names a default account; a
// bank without accounts is.
TEST_P(BafpbancosTest, DeleteRefusedWhileTheBankHasAccounts) {
    addAccount("0002", "200-1");
    for (const char* defaultAccount : {"", "200-1"}) {
        exec("UPDATE bainstbanc SET cctabancar = ? WHERE ccodibanca = '0002'", {defaultAccount});
        auto s = open();
        show(*s, "0002");
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        s->grp()->runButton(MaintenanceGroup::Delete);
        EXPECT_EQ(dialogs.last().text, "Institución tiene cuentas bancarias definidas, no se puede borrar");
        EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        EXPECT_EQ(number("SELECT COUNT(*) FROM bainstbanc WHERE ccodibanca = '0002'"), 1);
    }
    exec("DELETE FROM bactasbanc");
    auto s = open();
    show(*s, "0002");
    dialogs.answer(Dialogs::Ok);
    s->grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(number("SELECT COUNT(*) FROM bainstbanc WHERE ccodibanca = '0002'"), 0);
}

// The search over the banks shows the chosen bank.
TEST_P(BafpbancosTest, SearchShowsTheChosenBank) {
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    s->grp()->runButton(MaintenanceGroup::Search);
    EXPECT_EQ(seen.title, "Búsqueda Cuentas");
    EXPECT_EQ(seen.headers, QStringList({"Código", "Detalle de la Cuenta"}));
    EXPECT_EQ(seen.widths, QList<int>({151, 450}));
    EXPECT_EQ(box(*s, "txtccodibanca")->text(), "0002");
}

// The letters box belongs to client 0017, open only while modifying; elsewhere it is
// hidden, a new bank stores "N" and a stored "S" comes back unchanged.
TEST_P(BafpbancosTest, LettersBoxOfOneInstallation) {
    exec("UPDATE bainstbanc SET cletrasecb = 'S' WHERE ccodibanca = '0002'");
    for (const char* client : {"001700", "0020"}) {
        SCOPED_TRACE(client);
        setClient(QString::fromLatin1(client));
        auto s = open();
        s->show();
        auto* letters = get<checkboxqx>(*s, "chkcletrasecb");
        EXPECT_EQ(letters->isVisible(), qstrcmp(client, "001700") == 0);
        show(*s, "0002");
        EXPECT_TRUE(letters->isChecked());
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        EXPECT_TRUE(letters->isEnabled());
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(text("SELECT cletrasecb FROM bainstbanc WHERE ccodibanca = '0002'"), "S");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        EXPECT_FALSE(letters->isEnabled());
        leaveCode(*s, "5");
        EXPECT_FALSE(letters->isEnabled());
        box(*s, "txtcnombbanca")->setText("Banco Cinco");
        get<cmbingrsql>(*s, "cmbccodformba")->setCurrentIndex(0);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(text("SELECT cletrasecb FROM bainstbanc WHERE ccodibanca = '0005'"), "N");
        exec("DELETE FROM bainstbanc WHERE ccodibanca = '0005'");
    }
}

// Every caption whole inside the window; a picture for a look.
TEST_P(BafpbancosTest, LayoutKeepsEveryCaptionWhole) {
    setClient("0017");
    auto s = open();
    s->show();
    QApplication::processEvents();
    const QRect window(QPoint(0, 0), s->size());
    for (QWidget* w : s->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
        EXPECT_TRUE(window.contains(QRect(w->mapTo(s.get(), QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
        if (auto* b = qobject_cast<QPushButton*>(w))
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << w->objectName().toStdString();
        else
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    }
    EXPECT_LE(s->height(), 768);
    if (!isPg()) saveScreenshot(s.get(), "bafpbancos");
}

VELNOR_DB_TEST_SUITE(BafpbancosTest);

}  // namespace
