// The annulment dialog driven as a user drives it: the opening checks (the delete right,
// a document of another module, the question, the per-account permission of installation
// 0087), the option's state, the reason typed with real keys, Apply with its question,
// messages, audit line and reload, and a failed annulment that keeps the dialog open.
#include "../documents/BankDocumentFixture.h"

#include "ScriptedDialogs.h"
#include "Screenshots.h"
#include "formas/banks/annulment/frmanula.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "clases/controls/checkboxqx.h"
#include "clases/controls/clseditbox.h"

namespace {

// The same code goes to grantRights and to the open calls, so the rights given to the user are
// those of the option the dialog is opened under.
const QString kOption = QStringLiteral("1302001");

// Each test starts with user ANA signed in with full rights on the option and an account that has
// a reversal account. The scripted dialogs answer message boxes from a queue and record their
// texts, so a test queues an answer first and checks the texts afterwards.
class FrmanulaTest : public BankDocumentTest {
protected:
    ScriptedDialogs dialogs;
    // Holds a reference to dialogs and so must stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        BankDocumentTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('ANA', 'Ana Mora')"));
        signIn(QStringLiteral("ANA"));
        // Right 2 is the delete right: OpeningChecks withholds just that one to get the refusal.
        grantRights(QStringLiteral("ANA"), kOption, {1, 2, 3, 4, 5});
        // An annulment needs ccuentarev; FailedAnnulmentKeepsTheDialog blanks it to make the
        // process fail.
        setAccount(QStringLiteral("cformconti = 'N', ccuentarev = '4-401-01'"));
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);
    }
    void TearDown() override {
        // The globals outlive the test, and an ASSERT that returns early from a 008701 case would
        // otherwise leave that client code set for later tests.
        globalsForUpdate().velnor.pcodigocliente.clear();
        BankDocumentTest::TearDown();
    }
    QString saved(const QString& type) {
        // EXPECT is used because ASSERT needs a function returning void; after a failed save the
        // key is still returned and the test goes on.
        const bankdocs::SaveResult r = save(document(type, "100.00"));
        EXPECT_TRUE(r.ok) << r.message.text.toStdString();
        return r.key;
    }
    qint64 audits(const char* action) {
        return count(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?"), {action});
    }
    // Key events go through the box's own input handling, which the 500-character check depends
    // on.
    static void typeReason(frmanula& d, const QString& reason) {
        auto* box = d.findChild<clseditbox*>(QStringLiteral("edtdetalle"));
        box->setFocus();
        QTest::keyClicks(box, reason);
    }
};

// The checks before the dialog shows, each refusal writing nothing but its audit line.
TEST_P(FrmanulaTest, OpeningChecks) {
    const QString key = saved(QStringLiteral("CKS"));
    // restricted and permitted say whether ANA gets a row in bactasusua and in baautctaus,
    // external is written to cmovextern, and message is the last text shown, whether a refusal or
    // the question itself.
    struct Case {
        const char* what; const char* client; bool right; const char* external; bool restricted; bool permitted;
        int answer; bool opens; const char* message;
    };
    // The last four rows form a group. Client 008701 with a restriction and no permission is
    // refused; each of the next three changes one of those conditions (permission given,
    // restriction removed, another client) and the dialog opens.
    const Case cases[] = {
        {"opens after the question", "", true, "N", false, false, Dialogs::Ok, true, "¿Desea realmente anular el movimiento bancario?"},
        {"no delete right", "", false, "N", false, false, Dialogs::Ok, false, "No posee derechos de Borrar Movimientos Bancarios"},
        {"another module's document", "", true, "S", false, false, Dialogs::Ok, false,
         "El documento no fue generado en el núcleo de bancos.  Debe anularlo en el núcleo que lo originó."},
        {"question cancelled", "", true, "N", false, false, Dialogs::Cancel, false, "¿Desea realmente anular el movimiento bancario?"},
        {"0087 without permission", "008701", true, "N", true, false, Dialogs::Ok, false,
         "Estimado usuario, no cuenta con permisos para realizar una anulación en esta cuenta."},
        {"0087 with permission", "008701", true, "N", true, true, Dialogs::Ok, true, "¿Desea realmente anular el movimiento bancario?"},
        {"0087 without the per-user restriction", "008701", true, "N", false, false, Dialogs::Ok, true,
         "¿Desea realmente anular el movimiento bancario?"},
        {"another client with the restriction", "", true, "N", true, false, Dialogs::Ok, true, "¿Desea realmente anular el movimiento bancario?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(c.client);
        // The rights have to be replaced, not added to: {1, 3} must take away the 2 granted in
        // SetUp or by the previous case. The list type is spelled out because a conditional
        // expression does not accept bare braces.
        grantRights(QStringLiteral("ANA"), kOption, c.right ? std::initializer_list<int>{1, 2, 3} : std::initializer_list<int>{1, 3});
        ASSERT_TRUE(conn().exec("UPDATE baencadocu SET cmovextern = ?", {c.external}));
        // Both tables are emptied on each pass so that a row inserted for one case does not decide
        // the next.
        ASSERT_TRUE(conn().exec("DELETE FROM bactasusua"));
        ASSERT_TRUE(conn().exec("DELETE FROM baautctaus"));
        if (c.restricted) ASSERT_TRUE(conn().exec("INSERT INTO bactasusua (cctabancar, ccodigousu) VALUES ('CTA-01', 'ANA')"));
        if (c.permitted) ASSERT_TRUE(conn().exec("INSERT INTO baautctaus (cctabancar, ccodigousu) VALUES ('CTA-01', 'ANA')"));
        // Audit lines pile up over the loop, so the check compares the difference: one more for
        // the missing right, none for the others, including the other refusals.
        const qint64 deniedBefore = audits("20");
        dialogs.clear();
        dialogs.answer(c.answer);
        frmanula d;
        EXPECT_EQ(d.open(key, kOption, {}), c.opens);
        EXPECT_EQ(d.isVisible(), c.opens);
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(audits("20"), deniedBefore + (c.right ? 0 : 1));
        // Holds for the cases that open as well: opening alone annuls nothing.
        EXPECT_EQ(header("cstatusmov", QStringLiteral("CKS"), 10), "A");
    }
}

// The option is open only for an applied cheque or debit note, and cleared each time.
TEST_P(FrmanulaTest, OptionOnlyForAnAppliedChequeOrDebitNote) {
    setAccount(QStringLiteral("cemicomdep = 'N', cemicomndb = 'S'"));
    struct Case { const char* type; const char* status; bool enabled; };
    // The NDB pair differs only in status and DEP differs from the enabled rows only in type, so
    // both conditions are tested separately.
    const Case cases[] = {{"CKS", "A", true}, {"CKS", "N", false}, {"NDB", "A", true}, {"NDB", "N", false}, {"DEP", "A", false}};
    const QString key = saved(QStringLiteral("CKS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.status);
        // One saved row is turned into each type and status in turn. The type is part of the key,
        // so the key is rebuilt for open, while the number stays 10.
        ASSERT_TRUE(conn().exec("UPDATE baencadocu SET ctipodocum = ?, cstatusmov = ?", {c.type, c.status}));
        frmanula d;
        ASSERT_TRUE(d.open(bankdocs::documentKey(QStringLiteral("CTA-01"), QString::fromLatin1(c.type), 10), kOption, {}));
        auto* option = d.findChild<checkboxqx*>(QStringLiteral("Checkboxqx1"));
        EXPECT_EQ(option->isEnabled(), c.enabled);
        EXPECT_FALSE(option->isChecked());
        // Ticked only where enabled, so the check after hide and show has a tick to clear just in
        // those cases; the same dialog object is reused.
        option->setChecked(c.enabled);
        d.hide();
        d.show();
        EXPECT_FALSE(option->isChecked());
    }
    Q_UNUSED(key);
}

// Typing the reason and applying with the keyboard: the question, the annulment with its
// audit line, the success message, the dialog closed and the document reloaded; an empty
// reason and a No write nothing; a reason stops at 500 characters.
TEST_P(FrmanulaTest, ApplyWithTheKeyboard) {
    const QString key = saved(QStringLiteral("CKS"));
    int reloads = 0;
    frmanula d;
    ASSERT_TRUE(d.open(key, kOption, [&] { ++reloads; }));
    auto* apply = d.findChild<QPushButton*>(QStringLiteral("Grabar1"));
    // Taken once the dialog is open and compared after both the empty reason and the No, so it
    // covers the two attempts together.
    const QString before = testdb::snapshot(conn());

    // Empty reason.
    dialogs.clear();
    apply->setFocus();
    QTest::keyClick(apply, Qt::Key_Space);
    // A single text shows that the reason is checked before the confirmation question is asked.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Debe digitar algún concepto al anular un documento")});
    // The question answered No.
    typeReason(d, QStringLiteral("Cheque extraviado"));
    dialogs.clear();
    dialogs.answer(Dialogs::No);
    apply->setFocus();
    QTest::keyClick(apply, Qt::Key_Space);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("¿Realmente desea ejecutar el proceso de anulación?")});
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // The option ticked with the space bar, Apply, Yes.
    auto* option = d.findChild<checkboxqx*>(QStringLiteral("Checkboxqx1"));
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Space);
    EXPECT_TRUE(option->isChecked());
    saveScreenshot(&d, QStringLiteral("frmanula"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    apply->setFocus();
    QTest::keyClick(apply, Qt::Key_Space);
    // Fatal on failure, because the checks below read the number of the new document from this
    // result.
    ASSERT_TRUE(d.lastResult().ok) << d.lastResult().message.text.toStdString();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("¿Realmente desea ejecutar el proceso de anulación?"),
                                            QStringLiteral("Proceso realizado satisfactoriamente")}));
    EXPECT_FALSE(d.isVisible());
    // Apply was pressed three times, but only the completed annulment calls the reload.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(header("cstatusmov", QStringLiteral("CKS"), 10), "U");
    // The annulment creates a second document of type CKA that carries the typed reason, while the
    // cheque itself goes to status U.
    EXPECT_EQ(header("cdescripc1", QStringLiteral("CKA"), d.lastResult().nnumdocume), "Cheque extraviado");
    EXPECT_EQ(count("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'CKA' AND cdetalleli = 'Reversión Contra Cuenta Contable'"), 2);
    // The audit line joins both documents: the key of the annulled cheque as the old value, then
    // the new type, number and reason, here CKA 1 for cheque 10.
    EXPECT_EQ(text("SELECT cvaloranter || '|' || cdetallesi || '|' || cformasist FROM gebitacora WHERE caccioneje = '3'"),
              key + QStringLiteral("|CKA 1: Cheque extraviado|frmanula"));

    // A reason stops at 500 characters.
    const QString other = saved(QStringLiteral("NDB"));
    frmanula e;
    ASSERT_TRUE(e.open(other, kOption, {}));
    // Of the 510 keystrokes the last ten must be dropped.
    typeReason(e, QString(510, u'x'));
    EXPECT_EQ(e.findChild<clseditbox*>(QStringLiteral("edtdetalle"))->valor().size(), 500);
}

// A failed annulment: the step's message, then the failure's, the dialog still open with
// its notice, nothing written, no reload; Cancel then returns to the document.
TEST_P(FrmanulaTest, FailedAnnulmentKeepsTheDialog) {
    const QString key = saved(QStringLiteral("CKS"));
    // Blanked after the save, so the document exists normally and only the annulment meets the
    // missing account.
    ASSERT_TRUE(conn().exec("UPDATE bactasbanc SET ccuentarev = ''"));
    QWidget mainForm;
    int reloads = 0;
    frmanula d(&mainForm);
    ASSERT_TRUE(d.open(key, kOption, [&] { ++reloads; }));
    // open has already returned while the dialog is modal, so the test can go on driving it.
    EXPECT_EQ(QApplication::activeModalWidget(), &d);
    typeReason(d, QStringLiteral("Sin fondos"));
    d.findChild<checkboxqx*>(QStringLiteral("Checkboxqx1"))->setChecked(true);
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(d.apply());
    // Fatal on a mismatch, since the texts are then read by index: the question, the reason for
    // the failure, the general failure.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_TRUE(dialogs.texts()[1].contains(QStringLiteral("no tiene cuenta contable de reversión")));
    EXPECT_EQ(dialogs.texts()[2], "No se pudo realizar el proceso de anulación");
    // Equal snapshots mean that no part of the annulment remains, although the process had been
    // confirmed and started.
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblproceso"))->text(), "Proceso de Anulación en Ejecución");
    EXPECT_EQ(reloads, 0);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // The modal state must end with the dialog, or the parent form would stay blocked.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// TEST_P bodies run only when their suite is instantiated for some parameters; without that the
// tests above would not run.
VELNOR_DB_TEST_SUITE(FrmanulaTest);

}  // namespace
