// The entry of bank-statement lines driven with real keys from the menu: the account
// proposed within the user's accounts with its month, balances and totals; include with
// the proposals of new lines and each typing check with its message; save; modify and
// cancel; a line set to 0 refused at saving; delete of a saved and of an unsaved line;
// both searches; the rights asked by include, modify and delete.
#include "formas/banks/BanksFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "formas/banks/reconciliation/bafpconcim.h"
#include "formas/banks/reconciliation/frmbuscador.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

using namespace reconciliation;

class BafpconcimTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1303001", "bafpconcim", "Movimientos del Estado de Cuenta Bancario");
        globalsForUpdate().vpbdfechahoy = QDate(2025, 4, 2);
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Popular");
        addAccount("01", "CTA-01", "Asociación Solidaria");
        addAccount("01", "CTA-02");
        addAccount("02", "CTA-20");
        exec("UPDATE bactasbanc SET nmesconcil = 3, nanoconcil = 2025, nsaldlibro = 1000, nsaldante = 900 WHERE cctabancar = 'CTA-01'");
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov)"
             " VALUES ('CTA-01', 'CKS', 40, 300, ?, 'A')", {QDateTime(QDate(2025, 3, 3), QTime(8, 0))});
        exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nmesconcil, nanoconcil,"
             " cdescripci) VALUES ('CTA-01', 'DEP', 5, 10, ?, 'N', 3, 2025, 'Depósito')", {QDate(2025, 3, 10)});
    }
    template <class W>
    W* at(QWidget& s, const char* name) { return get<W>(s, name); }
    bafpconcim* open() {
        auto* s = openFromMenu<bafpconcim>("bafpconcim");
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        return s;
    }
    void key(Qt::Key k) { pressOnFocus(k); }
    // The user's answer Yes to the next question, and what was shown since the last check.
    QStringList shownSince() {
        const QStringList t = dialogs.texts();
        dialogs.clear();
        return t;
    }
    QString stored() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT ctipodocum, nnumdocume, nmontomovi, dfechacrea, cdescripci FROM baestabanc WHERE cctabancar = 'CTA-01'"
                                " ORDER BY nconseregi", {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.value(i, 0).toString(), QString::number(r.value(i, 1).toInt()),
                                                        r.value(i, 2).toDecimal().toString(2),
                                                        r.value(i, 3).toDateTime().date().toString(Qt::ISODate), r.value(i, 4).toString());
        return out.join(u'|');
    }
    QString cell(bafpconcim& s, int row, const QString& field) {
        return s.grid()->rows()->displayText(row, s.grid()->rows()->columnOf(field));
    }
    QString currentField(bafpconcim& s) { return s.grid()->fieldAt(s.grid()->currentIndex().column()); }
};

// Opening proposes the default bank's account with its month, balances and totals;
// include with its proposals and typing checks; the save writes the typed lines.
TEST_P(BafpconcimTest, IncludeTypedWithItsChecksAndSaved) {
    bafpconcim* s = open();
    ASSERT_TRUE(s);
    auto* picker = at<bancos_cuentas>(*s, "bancos_cuentas");
    EXPECT_EQ(picker->bankCode(), "01");
    EXPECT_EQ(picker->account(), "CTA-01");
    EXPECT_EQ(picker->txttexcarc1->value(), "CTA-01");
    EXPECT_EQ(picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt(), 3);
    EXPECT_EQ(at<txttexcarc>(*s, "txtnmesconcil")->value(), "3");
    EXPECT_EQ(at<txttexcarc>(*s, "txtcmesconcil")->value(), "Marzo");
    EXPECT_EQ(at<txttexcarc>(*s, "txtnanoconcil")->value(), "2025");
    EXPECT_EQ(at<txtdetalle>(*s, "txtsaldolibro")->value(), Decimal(700));
    EXPECT_EQ(at<txtdetalle>(*s, "txtsaldobanco")->value(), Decimal(910));
    EXPECT_EQ(at<txtdetalle>(*s, "txtvalordeb")->value(), Decimal(10));
    EXPECT_EQ(at<txtdetalle>(*s, "txtcantideb")->value(), Decimal(1));
    EXPECT_TRUE(at<QGroupBox>(*s, "cnttotales")->isVisibleTo(s));
    EXPECT_FALSE(at<QPushButton>(*s, "cmdsalvar")->isVisibleTo(s));
    EXPECT_FALSE(at<QPushButton>(*s, "cmdborrar")->isEnabled());
    ASSERT_EQ(s->grid()->count(), 1);
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";

    press(*s, "cmdincluir");
    ASSERT_EQ(s->mode(), ScreenMode::Include);
    EXPECT_FALSE(picker->instbacaria->isEnabled());
    EXPECT_FALSE(at<QPushButton>(*s, "cmdbuscar")->isEnabled());
    EXPECT_FALSE(at<QGroupBox>(*s, "cnttotales")->isVisibleTo(s));
    EXPECT_EQ(at<QPushButton>(*s, "cmdmodificar")->toolTip(), "Cancelar Operación");
    ASSERT_EQ(s->grid()->count(), 2);
    EXPECT_EQ(s->grid()->currentRow(), 1);
    EXPECT_EQ(currentField(*s), StatementGrid::kDate);
    EXPECT_EQ(cell(*s, 1, StatementGrid::kType), "CKS") << "the last type proposed";

    // The date: the month, then the year, are checked on leaving; the focus stays.
    dialogs.clear();
    typeOnFocus("15/04/2025");
    key(Qt::Key_Tab);
    EXPECT_EQ(shownSince(), QStringList{"La fecha que digitó no corresponde con el mes de conciliación"});
    EXPECT_EQ(currentField(*s), StatementGrid::kDate);
    typeOnFocus("15/03/2024");
    key(Qt::Key_Tab);
    EXPECT_EQ(shownSince(), QStringList{"La fecha que digitó no corresponde con el año"});
    typeOnFocus("15/03/2025");
    key(Qt::Key_Tab);
    EXPECT_TRUE(shownSince().isEmpty());
    ASSERT_EQ(currentField(*s), StatementGrid::kNumber);
    EXPECT_EQ(cell(*s, 1, StatementGrid::kNumber), "1") << "the last number plus one";
    typeOnFocus("0");
    key(Qt::Key_Tab);
    EXPECT_EQ(shownSince(), QStringList{"El número de documento debe ser mayor a 0"});
    typeOnFocus("101");
    key(Qt::Key_Tab);
    typeOnFocus("250.50");
    key(Qt::Key_Tab);
    typeOnFocus("Cheque pagado");
    key(Qt::Key_Tab);
    ASSERT_EQ(currentField(*s), StatementGrid::kType);
    key(Qt::Key_Tab);   // past the last cell: a new line, with the last date and type
    ASSERT_EQ(s->grid()->count(), 3);
    EXPECT_EQ(s->grid()->currentRow(), 2);
    EXPECT_EQ(cell(*s, 2, StatementGrid::kDate), "15/03/2025");
    EXPECT_EQ(cell(*s, 2, StatementGrid::kType), "CKS");
    key(Qt::Key_Tab);
    EXPECT_EQ(cell(*s, 2, StatementGrid::kNumber), "102");
    typeOnFocus("101");
    key(Qt::Key_Tab);
    EXPECT_EQ(shownSince(), QStringList{"El número de documento ya existe, favor verificar"});
    typeOnFocus("102");
    key(Qt::Key_Tab);
    typeOnFocus("75");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    typeOnFocus("D");   // the type list opened by its first key
    EXPECT_TRUE(shownSince().isEmpty());
    saveScreenshot(s, QStringLiteral("bafpconcim"));

    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdsalvar");
    EXPECT_EQ(shownSince(), (QStringList{"¿Esta seguro(a) de salvar los datos?", "Los datos han sido guardados satisfactoriamente"}));
    EXPECT_EQ(stored(), "DEP 5 10.00 2025-03-10 Depósito|CKS 101 250.50 2025-03-15 Cheque pagado|DEP 102 75.00 2025-03-15 ");
    EXPECT_EQ(s->mode(), ScreenMode::Browse);
    EXPECT_EQ(s->grid()->count(), 3);
    EXPECT_NE(s->grid()->lineAt(2).nconseregi, 0) << "shown with its registration number";
    EXPECT_EQ(at<txtdetalle>(*s, "txtvalordeb")->value(), Decimal(85));
    EXPECT_EQ(at<txtdetalle>(*s, "txtvalorcre")->value(), Decimal::fromString(u"250.50"));
    EXPECT_TRUE(picker->instbacaria->isEnabled());
    EXPECT_FALSE(at<QPushButton>(*s, "cmdsalvar")->isVisibleTo(s));
    saveScreenshot(s, QStringLiteral("bafpconcim_saved"));
}

// The totals boxes show their largest figures whole: twelve million of debits reads
// "12,000,000.00", not a cut ",000,000.00".
TEST_P(BafpconcimTest, TotalsShowLargeFiguresWhole) {
    exec("UPDATE baestabanc SET nmontomovi = 12000000 WHERE cctabancar = 'CTA-01'");
    auto* s = open();
    ASSERT_NE(s, nullptr);
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    auto* debits = at<txtdetalle>(*s, "txtvalordeb");
    ASSERT_EQ(debits->value(), Decimal(12000000));
    const QString shown = debits->text().trimmed();
    EXPECT_EQ(shown, "12,000,000.00");
    for (const char* name : {"txtvalordeb", "txtvalorcre", "txtsaldolibro", "txtsaldobanco"}) {
        auto* box = at<txtdetalle>(*s, name);
        const int room = box->contentsRect().width() - 8;   // the frame and the text margins
        EXPECT_GE(room, box->fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999.99"))) << name;
    }
    saveScreenshot(s, QStringLiteral("bafpconcim_large_totals"));
}

// The type is checked on leaving its list; Down past the last line adds one; the order
// list sorts the lines and include puts them back in entry order.
TEST_P(BafpconcimTest, TypeCheckOrderAndDownPastTheLastLine) {
    exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nmesconcil, nanoconcil)"
         " VALUES ('CTA-01', 'CKS', 3, 7, ?, 'N', 3, 2025)", {QDate(2025, 3, 12)});
    bafpconcim* s = open();
    ASSERT_TRUE(s);
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    auto* order = at<cmbingrsql>(*s, "cmborden");
    order->setFocus();
    QTest::keyClick(order, Qt::Key_Down);   // "# Documento"
    EXPECT_EQ(order->currentText(), "# Documento");
    EXPECT_EQ(cell(*s, 0, StatementGrid::kNumber), "3");
    EXPECT_EQ(s->grid()->currentRow(), 0);

    press(*s, "cmdincluir");
    EXPECT_EQ(order->currentText(), "Ninguno");
    EXPECT_EQ(cell(*s, 0, StatementGrid::kNumber), "5") << "entry order again";
    ASSERT_EQ(s->grid()->count(), 3);
    typeOnFocus("20/03/2025");
    key(Qt::Key_Tab);
    typeOnFocus("50");
    key(Qt::Key_Tab);
    typeOnFocus("8");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    typeOnFocus("D");
    key(Qt::Key_Tab);   // a new line: deposit proposed
    ASSERT_EQ(s->grid()->count(), 4);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);   // number 51 proposed and kept
    typeOnFocus("9");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    typeOnFocus("C");   // a cheque
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(currentField(*s), StatementGrid::kNumber);
    typeOnFocus("50");   // cheque 50 beside deposit 50
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(currentField(*s), StatementGrid::kType);
    dialogs.clear();
    typeOnFocus("D");
    key(Qt::Key_Tab);   // now a second deposit 50: refused, no line added
    EXPECT_EQ(shownSince(), QStringList{"El número de documento ya existe, favor verificar"});
    EXPECT_EQ(s->grid()->count(), 4);
    EXPECT_EQ(currentField(*s), StatementGrid::kType);
    typeOnFocus("N");
    key(Qt::Key_Return);   // the list closed on its choice
    key(Qt::Key_Down);
    EXPECT_TRUE(shownSince().isEmpty());
    ASSERT_EQ(s->grid()->count(), 5);
    EXPECT_EQ(s->grid()->currentRow(), 4);
    EXPECT_EQ(cell(*s, 4, StatementGrid::kType), "NCR") << "the last type chosen";
    EXPECT_EQ(cell(*s, 4, StatementGrid::kDate), "20/03/2025");

    // Saved: the last line, untouched, is dropped without a word.
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdsalvar");
    EXPECT_EQ(shownSince(), (QStringList{"¿Esta seguro(a) de salvar los datos?", "Los datos han sido guardados satisfactoriamente"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM baestabanc"), 4);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baestabanc WHERE ctipodocum = 'NCR' AND nnumdocume = 50"), 1);
}

// Modify with keys and cancel (nothing written, the stored values shown again); a line
// set to 0 refused at saving by its position; saved; a saved line and an unsaved one
// deleted.
TEST_P(BafpconcimTest, ModifyCancelSaveAndDelete) {
    bafpconcim* s = open();
    ASSERT_TRUE(s);
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    const QString before = stored();
    press(*s, "cmdmodificar");
    ASSERT_EQ(s->mode(), ScreenMode::Modify);
    EXPECT_EQ(currentField(*s), StatementGrid::kDate);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    typeOnFocus("12");
    key(Qt::Key_Tab);
    EXPECT_TRUE(s->grid()->lineAt(0).changed);
    press(*s, "cmdmodificar");   // cancel
    EXPECT_EQ(s->mode(), ScreenMode::Browse);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(cell(*s, 0, StatementGrid::kAmount), "10.00");

    press(*s, "cmdmodificar");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    typeOnFocus("0");
    key(Qt::Key_Tab);
    dialogs.clear();
    press(*s, "cmdsalvar");
    EXPECT_EQ(shownSince(), QStringList{"La línea 1 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar."});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(s->mode(), ScreenMode::Modify) << "the edit goes on";
    EXPECT_EQ(currentField(*s), StatementGrid::kAmount);
    typeOnFocus("12.00");
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdsalvar");
    EXPECT_EQ(stored(), "DEP 5 12.00 2025-03-10 Depósito");
    EXPECT_EQ(s->mode(), ScreenMode::Browse);

    // An unsaved line deleted: it leaves the grid, nothing else changes.
    press(*s, "cmdincluir");
    ASSERT_EQ(s->grid()->count(), 2);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdborrar");
    EXPECT_EQ(shownSince(), (QStringList{"Esta completamente seguro de borrar este registro", "El registro ha sido eliminado permanentemente."}));
    EXPECT_EQ(s->grid()->count(), 1);
    EXPECT_EQ(stored(), "DEP 5 12.00 2025-03-10 Depósito");
    press(*s, "cmdmodificar");   // cancel the include

    // A saved line deleted in modify mode; No first leaves it.
    press(*s, "cmdmodificar");
    dialogs.answer(Dialogs::No);
    press(*s, "cmdborrar");
    EXPECT_EQ(s->grid()->count(), 1);
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdborrar");
    EXPECT_EQ(s->grid()->count(), 0);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(at<txtdetalle>(*s, "txtvalordeb")->value(), Decimal(0));
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje IN ('1', '2', '3', '20')"), 0) << "no audit line";
}

// Both searches from the search form: found lines become current and the form hides; a
// miss says so and the form stays.
TEST_P(BafpconcimTest, SearchByTypeAndNumberAndByDateAndAmount) {
    exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nmesconcil, nanoconcil)"
         " VALUES ('CTA-01', 'CKS', 33, 45.5, ?, 'C', 3, 2025)", {QDate(2025, 3, 20)});
    bafpconcim* s = open();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->grid()->count(), 2) << "a reconciled line is shown too";
    EXPECT_EQ(at<txtdetalle>(*s, "txtvalorcre")->value(), Decimal(0)) << "but not counted";
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    s->grid()->setCurrentRow(1);
    press(*s, "cmdbuscar");
    frmbuscador* f = s->searchForm();
    ASSERT_TRUE(f->isVisible());
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(at<txttexcarc>(*f, "txtbanco")->value(), "01 Banco Nacional");
    EXPECT_EQ(at<txttexcarc>(*f, "txtcuenta")->value(), "CTA-01 Asociación Solidaria");
    EXPECT_EQ(at<txttexcarc>(*f, "txtmes")->value(), "3 Marzo");
    if (!activate(f)) GTEST_SKIP() << "no window focus on this platform";
    auto* types = at<cmbingrsql>(*f, "cmbtipodoc");
    EXPECT_EQ(types->value().toString(), "CKS");
    EXPECT_FALSE(at<QWidget>(*f, "txtfecha")->isEnabled());
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->value().toString(), "DEP");
    type(at<txtdetalle>(*f, "txtnumdoc"), "6");
    dialogs.clear();
    press(*f, "cmdaceptar");
    EXPECT_EQ(shownSince(), QStringList{"No fue encontrado el DEP con el número 6"});
    EXPECT_TRUE(f->isVisible());
    type(at<txtdetalle>(*f, "txtnumdoc"), "5");
    press(*f, "cmdaceptar");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->grid()->currentRow(), 0);

    press(*s, "cmdbuscar");
    ASSERT_TRUE(activate(f));
    EXPECT_EQ(at<txtdetalle>(*f, "txtnumdoc")->value(), Decimal(0)) << "reset when shown";
    QTest::mouseClick(at<optiongroupqx>(*f, "opgforma")->option(2), Qt::LeftButton);
    EXPECT_FALSE(types->isEnabled());
    type(at<QWidget>(*f, "txtfecha"), "20/03/2025");
    type(at<txtdetalle>(*f, "txtmonto"), "45.51");
    press(*f, "cmdaceptar");
    EXPECT_EQ(shownSince(), QStringList{"No fue encontrado el documento registrado el 20/03/2025 con el monto 45.51"});
    type(at<txtdetalle>(*f, "txtmonto"), "45.50");
    press(*f, "cmdaceptar");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(s->grid()->currentRow(), 1);
    EXPECT_EQ(currentField(*s), StatementGrid::kDate);
}

// With the per-user restriction on, only the user's accounts and their banks.
TEST_P(BafpconcimTest, OnlyTheUsersAccounts) {
    exec("INSERT INTO bactasusua (cctabancar, ccodigousu) VALUES ('CTA-20', ?)", {globals().vpbc_codusuario});
    bafpconcim* s = open();
    ASSERT_TRUE(s);
    auto* picker = at<bancos_cuentas>(*s, "bancos_cuentas");
    EXPECT_EQ(picker->prp_cuticueusu(), "S");
    EXPECT_EQ(picker->instbacaria->count(), 1);
    EXPECT_EQ(picker->bankCode(), "02");
    EXPECT_EQ(picker->cuentasbacar->count(), 1);
    EXPECT_EQ(picker->account(), "CTA-20");
    EXPECT_EQ(s->grid()->count(), 0);
    EXPECT_FALSE(at<QPushButton>(*s, "cmdmodificar")->isEnabled()) << "no lines in the month";
}

// Include, modify and delete ask their rights; a refusal is shown and logged with action
// "20", and nothing else is written.
TEST_P(BafpconcimTest, RightsOfIncludeModifyAndDelete) {
    bafpconcim* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(at<bancos_cuentas>(*s, "bancos_cuentas")->instbacaria->count(), 2);
    grantRights(globals().vpbc_codusuario, QStringLiteral("1303001"), {4, 5, 6});
    dialogs.clear();
    press(*s, "cmdincluir");
    press(*s, "cmdmodificar");
    EXPECT_EQ(shownSince(), (QStringList{"No posee derecho de incluir", "No posee derecho de modificar"}));
    EXPECT_EQ(s->mode(), ScreenMode::Browse);
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 2);
    grantRights(globals().vpbc_codusuario, QStringLiteral("1303001"), {1, 3});
    press(*s, "cmdmodificar");
    ASSERT_EQ(s->mode(), ScreenMode::Modify);
    press(*s, "cmdborrar");
    EXPECT_EQ(shownSince(), QStringList{"No posee derecho de borrar"});
    EXPECT_EQ(s->grid()->count(), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baestabanc"), 1);
}

VELNOR_DB_TEST_SUITE(BafpconcimTest);

}  // namespace
