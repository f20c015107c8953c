// The credit-levels screen: the opening check of the table's one kind, the kind fixed by
// the first level, labels and masks by kind, the minutes number, the save checks, the
// delete refused while the level has analysts, and the listing.
#include "formas/credit/CreditFixture.h"
#include "ScreenTestHelpers.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/crfpnivcre.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Drives the credit-levels screen from its menu entry and checks both what the boxes show and
// which rows end up in crcodorgan. What the screen reads from that table on opening decides
// whether it opens at all, and the result is kept in tiponivel, which in turn rules the
// percentages box, the labels and the masks. The tests therefore arrange the rows first and open
// the screen afterwards. Refusals are read from the recorded dialogs, which a test clears just
// before the action it wants to judge.
class CrfpnivcreTest : public CreditScreenTest {
protected:
    crfpnivcre* open() { return openFromMenu<crfpnivcre>("crfpnivcre"); }
    // Despite its name, percent is not a number but the stored mark cmanejapor: "S" for levels by
    // percentage, "N" for levels by amount. The limits are passed as text and converted to
    // Decimal, so no binary rounding enters the row. The columns not listed here are left to the
    // table's defaults.
    void addLevel(const QString& code, const QString& percent, const QString& minimum = "0", const QString& maximum = "1000") {
        exec("INSERT INTO crcodorgan (ccodigorga, cdetaorgan, nmontomini, nmontomaxi, cmanejapor) VALUES (?, ?, ?, ?, ?)",
             {code, "Nivel " + code, Decimal::fromString(minimum), Decimal::fromString(maximum), percent});
    }
    // Only the label of the minimum is read. It serves as the sign of the current kind, since its
    // text changes between "Monto" and "Porcentaje" along with the kind.
    static QString minimumLabel(crfpnivcre* s) { return s->findChild<QLabel*>("lbtnmontomini")->text(); }
    static QString mask(crfpnivcre* s, const char* box) { return s->findChild<txtdetalle*>(box)->entryMask(); }
};

// A table that the screen cannot read, or that holds both kinds, keeps it from opening.
TEST_P(CrfpnivcreTest, OpeningNeedsOneKind) {
    // The statements in arrange run in order before the screen is launched. The message is
    // compared only when opens is false; for the other cases the test expects no dialog at all.
    struct Case {
        const char* name;
        QStringList arrange;
        bool opens;
        QString message;
    } cases[] = {
        {"empty", {}, true, {}},
        {"amounts", {"INSERT INTO crcodorgan (ccodigorga, cmanejapor) VALUES ('01', 'N'), ('02', 'N')"}, true, {}},
        {"both kinds",
         {"INSERT INTO crcodorgan (ccodigorga, cmanejapor) VALUES ('01', 'N'), ('02', 'S')"},
         false,
         "En los niveles sólo se permite que se maneje por un único tipo ya sea por porcentaje \n"
         "o por montos, sin embargo, se están utilizando ambos tipos a la vez.\n\n"
         "Por favor contacte con un técnico para que le corrija el error."},
        {"unreadable",
         {"ALTER TABLE crcodorgan RENAME TO zz_crcodorgan"},
         false,
         "No fue posible consultar la tabla CRCODORGAN\nPor favor contacte con un técnico, Gracias."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& sql : c.arrange) exec(sql);
        dialogs.clear();
        // The launch result is needed here, not a screen pointer, because half of the cases expect
        // the option to be refused.
        const auto result = launch("crfpnivcre");
        if (c.opens) {
            EXPECT_EQ(result, OptionLauncher::Result::Opened);
            // The text after << is evaluated only when the expectation fails, that is, when at
            // least one dialog exists, so last() is not called on an empty list.
            EXPECT_TRUE(dialogs.empty()) << dialogs.last().text.toStdString();
        } else {
            EXPECT_EQ(result, OptionLauncher::Result::NotOpened);
            EXPECT_EQ(dialogs.last().text, c.message);
            EXPECT_EQ(dialogs.last().title, "ERROR:");
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        }
        closeAllScreens();
        // The table gets its name back before the DELETE, which would otherwise fail after the
        // "unreadable" case. The other cases never renamed it, hence the check that the renamed
        // table exists.
        if (conn().tableExists("zz_crcodorgan")) exec("ALTER TABLE zz_crcodorgan RENAME TO crcodorgan");
        exec("DELETE FROM crcodorgan");
    }
}

// The first level chooses the kind; later levels take it and the box stays locked.
TEST_P(CrfpnivcreTest, TheFirstLevelFixesTheKind) {
    // The letter N has two meanings in this test. In stored it marks levels by amount, while in
    // tiponivel it means that no level exists yet.
    struct Case {
        const char* stored;   // the kind of the levels already there, "" for none
        bool boxOpen;
        bool ticked;
        const char* label;
    } cases[] = {
        {"", true, false, "Monto mínimo del nivel"},
        {"N", false, false, "Monto mínimo del nivel"},
        {"S", false, true, "Porcentaje mínimo del nivel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        exec("DELETE FROM crcodorgan");
        if (*c.stored) addLevel("01", c.stored);
        crfpnivcre* s = open();
        ASSERT_TRUE(s);
        // Stored "S" gives "P", stored "N" gives "M", and an empty table gives "N". For the first
        // case *c.stored is the terminating zero, so both comparisons fail and "N" is expected.
        EXPECT_EQ(s->tiponivel, *c.stored == 'S' ? "P" : *c.stored == 'N' ? "M" : "N");
        press(s->grp(), G::New);
        auto* box = s->findChild<checkboxqx*>("chkmanejaporcentaje");
        EXPECT_EQ(box->isEnabled(), c.boxOpen);
        EXPECT_EQ(box->isChecked(), c.ticked);
        EXPECT_EQ(minimumLabel(s), c.label);
        s->close();
        // Runs the deletions that are still queued, so that a screen which close() left to be
        // deleted later is gone before the next pass opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(CrfpnivcreTest, ANewUserCreatesTheFirstLevelAndMore) {
    crfpnivcre* s = open();
    ASSERT_TRUE(s);
    // The test depends on real focus changes, which Qt reports only for an active window. Without
    // one the focus checks would fail for reasons unrelated to the screen, so the test is skipped.
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s->findChild<txttexcarc*>("txtccodigorga");
    auto* percentages = s->findChild<checkboxqx*>("chkmanejaporcentaje");
    auto* minutes = s->findChild<checkboxqx*>("chkcmanejacta");
    auto* minutesNumber = s->findChild<txtdetalle*>("txtnconseacta");
    press(s->grp(), G::New);
    // A new level starts with this maximum already filled in, so a user who types no limits still
    // gets a valid range.
    EXPECT_EQ(s->findChild<txtdetalle*>("txtnmontomaxi")->value(), Decimal::fromString(u"999999999.99"));
    EXPECT_FALSE(minutesNumber->isEnabled());
    // Ticking the percentages box turns labels and masks to percentages; unticking back
    // to amounts, with the narrower minimum.
    percentages->setFocus();
    QTest::keyClick(percentages, Qt::Key_Space);
    EXPECT_EQ(minimumLabel(s), "Porcentaje mínimo del nivel");
    EXPECT_EQ(mask(s, "txtnmontomini"), "999.99");
    EXPECT_EQ(mask(s, "txtnmontomaxi"), "999.99");
    QTest::keyClick(percentages, Qt::Key_Space);
    EXPECT_EQ(minimumLabel(s), "Monto mínimo del nivel");
    EXPECT_EQ(mask(s, "txtnmontomini"), "99,999,999.99");
    EXPECT_EQ(mask(s, "txtnmontomaxi"), "999,999,999,999.99");
    // The third press leaves the box ticked: on, off, on. The row saved below therefore has
    // cmanejapor "S", and its limits are typed under the percentage mask.
    QTest::keyClick(percentages, Qt::Key_Space);

    // The code is filled with zeros to two characters on leaving the box, so "1" becomes "01".
    type(code, "1");
    EXPECT_EQ(code->text(), "01");
    type(s->findChild<QWidget*>("txtcdetaorgan"), "Comité de crédito");
    type(s->findChild<QWidget*>("txtnmontomini"), "12.5");
    type(s->findChild<QWidget*>("txtnmontomaxi"), "80");
    // The minutes box opens its number and moves there; unticked it keeps the number.
    minutes->setFocus();
    QTest::keyClick(minutes, Qt::Key_Space);
    EXPECT_TRUE(minutesNumber->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), minutesNumber);
    type(minutesNumber, "1234");
    // Ticking moved the focus to the number, so it has to be brought back before the box is
    // unticked.
    minutes->setFocus();
    QTest::keyClick(minutes, Qt::Key_Space);
    EXPECT_FALSE(minutesNumber->isEnabled());
    saveScreenshot(s, "crfpnivcre");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    // The row holds "N" for the minutes box together with 1234: unticking locks the number but
    // does not clear it, and the save writes it as it stands. The typed 12.5 comes back as 12.50.
    EXPECT_EQ(rowsOf("SELECT ccodigorga, cdetaorgan, nmontomini, nmontomaxi, cmanejacta, nconseacta, cmanejapor, cexcedepla"
                     " FROM crcodorgan"),
              QStringList({"01|Comité de crédito|12.50|80.00|N|1234|S|N"}));
    // The value was "N" when the screen opened on the empty table. Saving the first level must
    // bring it up to date without reopening, because the next New relies on it to lock the box.
    EXPECT_EQ(s->tiponivel, "P");

    // The next level takes the kind; modify keeps it locked and opens the minutes number
    // only with its box.
    press(s->grp(), G::New);
    EXPECT_FALSE(percentages->isEnabled());
    EXPECT_TRUE(percentages->isChecked());
    type(code, "2");
    type(s->findChild<QWidget*>("txtcdetaorgan"), "Gerencia");
    type(s->findChild<QWidget*>("txtnmontomaxi"), "100");
    press(s->grp(), G::Save);
    // No minimum was typed for the second level, so its 0.00 is the proposed value. Its "S" was
    // taken from the first level, as the box was locked.
    EXPECT_EQ(rowsOf("SELECT ccodigorga, nmontomini, nmontomaxi, cmanejapor FROM crcodorgan ORDER BY 1"),
              QStringList({"01|12.50|80.00|S", "02|0.00|100.00|S"}));
    press(s->grp(), G::Modify);
    EXPECT_FALSE(percentages->isEnabled());
    EXPECT_FALSE(code->isEnabled());
    // No level was saved with the minutes box ticked, so Modify has to leave the number locked,
    // even where a number is stored.
    EXPECT_FALSE(minutesNumber->isEnabled());
    press(s->grp(), G::Cancel);

    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crrenivcre"}));
    EXPECT_TRUE(reports.texts[0].contains("01 Comité de crédito 12.50 80.00")) << reports.texts[0].toStdString();
    // The listing's cursor holds both levels, not just the one on the screen.
    EXPECT_EQ(s->session().cursor("CurOrganis_0606").rowCount(), 2);
}

TEST_P(CrfpnivcreTest, SaveChecksInOrder) {
    crfpnivcre* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    // Each row breaks one rule and meets the others, so the message tells which check refused it.
    // A code of "0" counts as empty, a description of blanks counts as empty, and the minimum must
    // be strictly below the maximum: 10 and 10 is refused just like 11 and 10.
    struct Case {
        const char* code;
        const char* description;
        const char* minimum;
        const char* maximum;
        const char* message;
        const char* title;
    } cases[] = {
        {"", "Comité", "0", "10", "El código del grupo de analistas de crédito está vacio", "Falta Información"},
        {"0", "Comité", "0", "10", "El código del grupo de analistas de crédito está vacio", "Falta Información"},
        {"5", " ", "0", "10", "La descripción del grupo de analistas de crédito está vacia", "Falta Información"},
        {"5", "Comité", "-1", "10", "Los montos deben ser mayor o igual a cero", "Error"},
        {"5", "Comité", "10", "10", "El monto mínimo debe ser menor al monto máximo", "Falta Información"},
        {"5", "Comité", "11", "10", "El monto mínimo debe ser menor al monto máximo", "Falta Información"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(s->grp(), G::New);
        type(s->findChild<QWidget*>("txtccodigorga"), c.code);
        type(s->findChild<QWidget*>("txtcdetaorgan"), c.description);
        type(s->findChild<QWidget*>("txtnmontomini"), c.minimum);
        type(s->findChild<QWidget*>("txtnmontomaxi"), c.maximum);
        // Cleared after the typing, so that the dialog judged below comes from the save and not
        // from leaving one of the boxes.
        dialogs.clear();
        press(s->grp(), G::Save);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, c.title);
        // Cancel drops the refused row and lets the next pass begin with a clean New. It is also
        // why the table can be expected empty after the loop.
        press(s->grp(), G::Cancel);
    }
    EXPECT_TRUE(rowsOf("SELECT ccodigorga FROM crcodorgan").isEmpty());
    // A minimum of 0 with the default maximum is accepted.
    press(s->grp(), G::New);
    type(s->findChild<QWidget*>("txtccodigorga"), "5");
    type(s->findChild<QWidget*>("txtcdetaorgan"), "Comité");
    press(s->grp(), G::Save);
    // The limits and the kind were never touched, so this row shows the defaults of a new level:
    // 0.00, 999999999.99 and levels by amount.
    EXPECT_EQ(rowsOf("SELECT nmontomini, nmontomaxi, cmanejapor FROM crcodorgan"), QStringList({"0.00|999999999.99|N"}));
}

// A level with analysts cannot be deleted; a failed look-up refuses with the server's
// error alone.
TEST_P(CrfpnivcreTest, DeleteRefusedWhileTheLevelHasAnalysts) {
    // Kept in a variable because it is used twice: to create the level here and, through the
    // helper, to have it present again for the second half of the test.
    const QString restore = "INSERT INTO crcodorgan (ccodigorga, cdetaorgan) VALUES ('03', 'Junta')";
    exec(restore);
    expectDeleteChain("crfpnivcre", {{"cranalista", "INSERT INTO cranalista (ccodigorga, ccodigousu) VALUES ('03', 'ANA')"}},
                      {"No se puede borrar el registro", "Error", false}, "SELECT COUNT(*) FROM crcodorgan", restore);
    // Renaming the table makes the look-up fail instead of finding no rows. The two must not be
    // confused: taking a failure for "no analysts" would delete a level that may be in use.
    exec("ALTER TABLE cranalista RENAME TO zz_cranalista");
    crfpnivcre* s = open();
    ASSERT_TRUE(s);
    dialogs.clear();
    deleteShown(s->grp());
    EXPECT_EQ(dialogs.titles().last(), "Mensaje de error");
    // The refusal text claims something the failed look-up could not establish, so here only the
    // server's error may appear. The level must still be there.
    EXPECT_FALSE(dialogs.texts().contains("No se puede borrar el registro"));
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodorgan"), QStringList({"1"}));
}

VELNOR_DB_TEST_SUITE(CrfpnivcreTest);

}  // namespace
