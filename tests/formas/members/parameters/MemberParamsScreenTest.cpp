// The member parameters screen: opening with its lists (and refusing when the entry types
// or the bank accounts cannot be read), saving only what the user changed, the liquidation
// number that a liquidation advances meanwhile, the statement-file extension in the save's
// transaction, and the installation's words set once the save is committed.
#include "MemberParamsFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace paramstest;

TEST_P(ParamsTest, OpensWithItsListsLocked) {
    auto s = open();
    ASSERT_TRUE(started) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->grp()->prp_descritabla, "Parámetros Especiales de Asociados");
    EXPECT_EQ(s->grp()->prp_campostabla.size(), 85);
    EXPECT_EQ(s->pages()->tabText(0), "Parámetros Especiales");
    EXPECT_EQ(s->pages()->tabText(1), "Condiciones Laborales");
    EXPECT_EQ(s->pages()->tabText(2), "Parámetros  Liquidaciones");
    EXPECT_EQ(s->pages()->tabText(3), "Estado de Cuenta");
    EXPECT_EQ(list(*s, "txttipo")->itemText(0), "01  Cédula");
    EXPECT_EQ(list(*s, "txtinstitu")->itemText(1), "Empresa Dos");
    EXPECT_EQ(list(*s, "cmbcondlae")->count(), 1);
    EXPECT_EQ(list(*s, "cmbcondlas")->count(), 1);
    EXPECT_EQ(list(*s, "cmbcmoviliqui")->count(), 1);
    EXPECT_EQ(list(*s, "cmbcmovicusde")->itemText(0), "Depósito");
    EXPECT_EQ(list(*s, "Cmbctipasiben")->count(), 1);
    EXPECT_EQ(list(*s, "cmbctipasient")->count(), 2);
    EXPECT_EQ(list(*s, "CboCtaBancaria")->count(), 3) << "every account until a bank is chosen";
    EXPECT_EQ(list(*s, "CmbFormatoReporte")->count(), 47);
    // A new installation's row: "PRGESTCTA5" shows as the list spells it, the format 1.
    EXPECT_EQ(list(*s, "cmbFormatoCorreo")->currentText(), "prgestcta5");
    EXPECT_EQ(list(*s, "CmbFormatoReporte")->currentText(), "Detallado 1");
    EXPECT_EQ(w<txttexcarc>(*s, "cextencion")->text(), "PDF");
    for (const char* locked : {"txtcedula", "OpgCriterioBusca", "chkEncriptCla", "cmbcondlae", "TXTCONSECUTIVO", "chkdoscheq",
                               "txtDescrip", "cextencion", "Spnncaractere"})
        EXPECT_FALSE(w(*s, locked)->isEnabled()) << locked;
}

// The notices of the lists, in order; the entry types or the bank accounts unreadable:
// the statement to the clipboard, the server's text under our line, not opened.
TEST_P(ParamsTest, ListsThatCannotBeRead) {
    ASSERT_TRUE(conn().exec("DELETE FROM cotipasien WHERE cmanconsec = 'S'"));
    ASSERT_TRUE(conn().exec("ALTER TABLE crconcepto RENAME TO crconcepto_x"));
    auto s = open();
    EXPECT_TRUE(started);
    EXPECT_EQ(dialogs.texts(), (QStringList{"No se seleccionaron tipos de asientos", "No existen conceptos"}));
    EXPECT_EQ(dialogs.titles(), (QStringList{"Mensaje", "Mensaje del sistema"}));
    s.reset();

    dialogs.clear();
    ASSERT_TRUE(conn().exec("ALTER TABLE bactasbanc RENAME TO bactasbanc_x"));
    s = open();
    EXPECT_FALSE(started);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_TRUE(dialogs.last().text.contains("bactasbanc")) << dialogs.last().text.toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("SELECT a.cctabancar"));
    ASSERT_TRUE(conn().exec("ALTER TABLE bactasbanc_x RENAME TO bactasbanc"));
    ASSERT_TRUE(conn().exec("ALTER TABLE crconcepto_x RENAME TO crconcepto"));
}

// A save writes the columns the user changed and nothing else: the statement's comment
// and the default employer that another workstation wrote meanwhile stay.
TEST_P(ParamsTest, SaveWritesOnlyWhatTheUserChanged) {
    auto s = open();
    ASSERT_TRUE(started);
    if (!activated) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::Modify), Qt::LeftButton);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    s->pages()->setCurrentIndex(3);
    auto* guarantees = tick(*s, "chkfianzas");
    guarantees->setFocus();
    QTest::keyClick(guarantees, Qt::Key_Space);
    auto* wait = w<txtdetalle>(*s, "ntimertime");
    wait->setFocus();
    QTest::keyClick(wait, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(wait, "30");

    auto other = scratch().openAnother();
    ASSERT_TRUE(other->exec("UPDATE asparamete SET ccomentari = 'DEL ESTADO DE CUENTA', cinstidefa = '0000000002'"));
    const QStringList before = row();
    dialogs.clear();
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::Save), Qt::LeftButton);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    QStringList after = row(), changed;
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before.value(i)) changed << after[i];
    EXPECT_EQ(changed, (QStringList{"cmuestfian=S", "ntimertime=30"}));
    EXPECT_EQ(text("ccomentari"), "DEL ESTADO DE CUENTA");
    EXPECT_EQ(text("cinstidefa"), "0000000002");
    // Shown again as stored, the other workstation's values included.
    EXPECT_EQ(w<QPlainTextEdit>(*s, "txtDescrip")->toPlainText(), "DEL ESTADO DE CUENTA");

    // Nothing changed: nothing written, no failure.
    const QStringList saved = row();
    ASSERT_TRUE(modify(*s));
    EXPECT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(row(), saved);
}

// The liquidation number opens only while it is not set; a number set, or set meanwhile by
// a liquidation, is never put back.
TEST_P(ParamsTest, LiquidationNumber) {
    const struct Case {
        const char* what;
        const char* stored;
        bool open;
        const char* typed;
        const char* meanwhile;   // written by another workstation after the modify began
        bool saved;
        const char* result;
    } cases[] = {
        {"not set", "0", true, "1", nullptr, true, "1"},
        {"empty", "", true, "12", nullptr, true, "12"},
        {"set", "37", false, nullptr, "38", true, "38"},
        {"set meanwhile", "0", true, "5", "3", false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("cconsliqui = ?, cmuesdispo = 'N'", {c.stored});
        auto s = open();
        ASSERT_TRUE(started);
        ASSERT_TRUE(modify(*s));
        auto* number = w<txtdetalle>(*s, "TXTCONSECUTIVO");
        EXPECT_EQ(number->isEnabled(), c.open);
        EXPECT_EQ(number->value(), Decimal(QString(c.stored).toInt()));
        if (c.typed) number->setValue(Decimal(QString(c.typed).toInt()));
        tick(*s, "chkdispon")->setChecked(true);
        if (c.meanwhile) {
            auto other = scratch().openAnother();
            ASSERT_TRUE(other->exec("UPDATE asparamete SET cconsliqui = ?", {QString::fromLatin1(c.meanwhile)}));
        }
        dialogs.clear();
        EXPECT_EQ(save(*s), c.saved) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(text("cconsliqui"), c.result);
        EXPECT_EQ(text("cmuesdispo"), c.saved ? "S" : "N");
        if (!c.saved)
            EXPECT_TRUE(dialogs.last().text.startsWith("Otra estación registró una liquidación")) << dialogs.last().text.toStdString();
    }
}

// The extension goes with the row: a general-parameters row the update does not find fails
// the save, which writes nothing and leaves the words as they were; a committed save sets
// them.
TEST_P(ParamsTest, ExtensionAndWordsFollowTheCommit) {
    auto s = open();
    ASSERT_TRUE(started);
    ASSERT_TRUE(modify(*s));
    w<optiongroupqx>(*s, "opgcesasociad")->setValue(2);
    w<optiongroupqx>(*s, "opgcescentrab")->setValue(2);
    w<txttexcarc>(*s, "cextencion")->setValue("txt");
    ASSERT_TRUE(conn().exec("DELETE FROM geparamgen"));
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(save(*s));
    EXPECT_EQ(dialogs.last().text, "No existe el registro de Parámetros Generales: la extensión de los archivos de estados de "
                                   "cuenta no se pudo guardar.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(globals().vpbc_asociado, " Asociado ") << "the session's word, with its blanks";
    EXPECT_EQ(globals().vpbc_ctrabajo, "Centro de Trabajo");
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);

    ASSERT_TRUE(conn().exec("INSERT INTO geparamgen (cextencion) VALUES ('PDF')"));
    dialogs.clear();
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(conn().scalar("SELECT cextencion FROM geparamgen").toString(), "TXT");
    EXPECT_EQ(text("cesasociad"), "N");
    EXPECT_EQ(text("cescentrab"), "N");
    EXPECT_EQ(globals().vpbc_asociado, " Cliente ");
    EXPECT_EQ(globals().vpbc_asociados, " Clientes ");
    EXPECT_EQ(globals().vpbc_ctrabajo, "Unidad Programática ");
    EXPECT_EQ(globals().vpbc_ctrabajos, "Unidades Programáticas ");
    // The next opening names the division by the new word.
    auto again = open();
    EXPECT_EQ(again->form().label("txtdivisi")->text(), "Unidad Programática:");
}

// Values the fields hold for the row and write back: the benefit entry type left empty is
// stored as no value, the e-mail format left empty as "PRGESTCTA5", the comment cut by the
// format, the printing-house path without its file's extension, a liquidated labour
// condition that is never shown written back as it was.
TEST_P(ParamsTest, StoredValuesOfASave) {
    set("ccodcondls = '02', ctipasiben = 'BEN', cRepCorreo = 'prgestcta6', crepestcta = 23");
    auto s = open();
    ASSERT_TRUE(started);
    ASSERT_TRUE(modify(*s));
    EXPECT_EQ(list(*s, "CmbFormatoReporte")->currentText(), "Resumido 6");
    list(*s, "Cmbctipasiben")->setCurrentIndex(-1);
    list(*s, "cmbFormatoCorreo")->setCurrentIndex(-1);
    auto* comment = w<QPlainTextEdit>(*s, "txtDescrip");
    comment->setPlainText(QString(300, u'x'));
    EXPECT_EQ(comment->toPlainText(), QString(300, u'X')) << "upper case, 500 while format 23 is chosen";
    w<txttexcarc>(*s, "txtcrutaenvmo")->setValue("C:\\salidas.2024\\moore\\envio.txt");
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(stored("ctipasiben").isNull());
    EXPECT_EQ(text("cRepCorreo"), "PRGESTCTA5");
    EXPECT_EQ(text("ccomentari"), QString(250, u'X'));
    EXPECT_EQ(text("ccomentar2"), QString(50, u'X'));
    EXPECT_EQ(text("crutaenvmo"), "C:\\salidas.2024\\moore\\envio");
    EXPECT_EQ(text("ccodcondls"), "02");

    // Another format: the comment keeps its first 250 characters.
    ASSERT_TRUE(modify(*s));
    list(*s, "CmbFormatoReporte")->setValue(1);
    ASSERT_TRUE(save(*s));
    EXPECT_EQ(text("ccomentari"), QString(250, u'X'));
    EXPECT_EQ(text("ccomentar2"), "");
}

// A save refusal that names a box of another page brings that page to the front with
// the focus in the box (page 3's account of the second cheque, refused from page 1).
TEST_P(ParamsTest, ASaveRefusalShowsTheBoxsPage) {
    auto s = open(Installation::fixed("0143"));
    ASSERT_TRUE(started);
    if (!activated) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(modify(*s));
    auto* cheques = tick(*s, "chkdoscheq");
    ASSERT_TRUE(cheques->isEnabled());
    s->pages()->setCurrentIndex(2);
    QTest::mouseClick(cheques, Qt::LeftButton, {}, QPoint(6, cheques->height() / 2));
    ASSERT_TRUE(cheques->isChecked());
    w<txtcuecont>(*s, "ccuentacon")->clear();
    ASSERT_TRUE(w<txtcuecont>(*s, "ccuentacon")->isEnabled());
    s->pages()->setCurrentIndex(0);
    QApplication::processEvents();
    dialogs.clear();
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::Save), Qt::LeftButton);
    ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.last().text.startsWith("Es necesario que escoja un cuenta contable")) << dialogs.last().text.toStdString();
    EXPECT_EQ(s->pages()->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w<txtcuecont>(*s, "ccuentacon"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

VELNOR_DB_TEST_SUITE(ParamsTest);

}  // namespace
