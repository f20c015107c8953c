// The movement-type screen defptipmov: a new type typed with the keyboard (the sign asked
// for, the numbering kind and its counters, the observations cleaned), a modify that
// never rewrites what is fixed at creation, the save checks, the one disbursement
// default across workstations, the delete refusals, the accounting switch and the print.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbuscuen.h"
#include "formas/savings/catalogue/ProductListings.h"
#include "formas/savings/catalogue/defptipmov.h"
#include "services/Helpers.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

const QString kOption = QStringLiteral("0401001");

class MovementTypesTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        openOption(kOption, "defptipmov", "Tipos de Movimientos");
    }
    std::unique_ptr<defptipmov> open() {
        auto s = std::make_unique<defptipmov>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
    QString type(const QString& code, const QString& columns) {
        return rows(QString("SELECT %1 FROM detipmovim WHERE ccodmovimi = ?").arg(columns), {code}).value(0);
    }
};
VELNOR_DB_TEST_SUITE(MovementTypesTest);

template <class T>
T* box(defptipmov& s, const char* name) {
    return child<T>(&s, name);
}

// A new type typed with the keyboard over a "-" type shown: the sign starts cleared and
// the save asks for it; "Global" locks the own number at 0 and offers the shared counters
// with their values; the observations lose line breaks and quotes; the row is written
// with the working date and time and the signed-in user's name.
TEST_P(MovementTypesTest, NewTypeTypedWithTheKeyboard) {
    addMovementType("0001", "RETIRO", "-");
    ASSERT_TRUE(conn().exec("UPDATE deparamgen SET nconsecu01 = 42"));
    auto s = open();
    if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_TRUE(s->staysOnTop());
    auto* sign = box<optiongroupqx>(*s, "opgcoperadora");
    EXPECT_EQ(sign->value(), 2) << "the type shown is a \"-\" type";
    EXPECT_EQ(sign->option(1)->toolTip(), "Sumar Movimientos");
    EXPECT_EQ(sign->option(2)->toolTip(), "Restar Movimientos");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    EXPECT_EQ(sign->value(), 0) << "a new type keeps no sign of the one shown before";
    auto* code = box<txttexcarc>(*s, "txtccodmovimi");
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClicks(code, "12");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0012");
    auto* name = box<txttexcarc>(*s, "txtcnombretip");
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "DEPOSITO");
    QTest::keyClick(name, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Deposito en caja");
    EXPECT_EQ(box<txtfechas>(*s, "txtdfechacrea")->date(), QDate(2024, 5, 20));
    EXPECT_EQ(box<txttexcarc>(*s, "txtcnombusuar")->text(), "Ana Mora");
    EXPECT_FALSE(box<txttexcarc>(*s, "txtcnombusuar")->isEnabled());
    EXPECT_FALSE(box<checkboxqx>(*s, "chkccancelapr")->isEnabled());

    auto* own = box<txtdetalle>(*s, "txtnnumconsec");
    EXPECT_EQ(own->value(), Decimal(1)) << "the own counter is proposed at its first number";
    s->grp()->runButton(MaintenanceGroup::Save);
    // Only the missing sign is said: the proposed own number is one the save accepts.
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"}));
    EXPECT_EQ(dialogs.titles(), QStringList({"Falta Información"}));
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);

    QTest::mouseClick(sign->option(2), Qt::LeftButton);
    EXPECT_TRUE(box<checkboxqx>(*s, "chkccancelapr")->isEnabled()) << "a \"-\" type may cancel the product";
    QTest::mouseClick(sign->option(1), Qt::LeftButton);
    EXPECT_FALSE(box<checkboxqx>(*s, "chkccancelapr")->isEnabled());

    auto* kind = box<optiongroupqx>(*s, "opgcutilconse");
    EXPECT_EQ(kind->value(), 1) << "new types start at Normal";
    auto* shared = box<cmbingrsql>(*s, "cmbcnumeconse");
    EXPECT_FALSE(shared->isEnabled());
    QTest::mouseClick(kind->option(2), Qt::LeftButton);
    EXPECT_EQ(own->value(), Decimal());
    QTest::mouseClick(kind->option(1), Qt::LeftButton);
    EXPECT_EQ(own->value(), Decimal(1)) << "back to Normal proposes 1 again";
    EXPECT_TRUE(own->isEnabled());
    QTest::mouseClick(kind->option(2), Qt::LeftButton);
    EXPECT_FALSE(own->isEnabled());
    EXPECT_EQ(own->value(), Decimal());
    EXPECT_TRUE(shared->isEnabled());
    EXPECT_EQ(shared->value().toString(), "nConsecu01");
    EXPECT_EQ(shared->columnValue("cvalor").toString().trimmed(), "42");
    EXPECT_EQ(shared->count(), 10);

    auto* notes = box<QPlainTextEdit>(*s, "edtcobservaci");
    notes->setFocus();
    QTest::keyClicks(notes, "Uso \"exclusivo\"");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "de l'oficina");
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_EQ(notes->toPlainText(), "Uso exclusivo de loficina");

    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(type("0012", "cnombretip, cdescripci, coperadora, cutilconse, nnumconsec, cnombusuar, cnumeconse,"
                           " ccuentacon, cactivamov, ccancelapr, cobservaci, cmodicuent, cutidefdes"),
              "DEPOSITO/Deposito en caja/+/N/0/Ana Mora/nConsecu01//N/N/Uso exclusivo de loficina/N/N");
    Cursor stamps;
    conn().exec("SELECT dfechacrea, dfechamodi FROM detipmovim WHERE ccodmovimi = '0012'", {}, &stamps);
    EXPECT_EQ(stamps.value(0, 0).toDateTime().date(), QDate(2024, 5, 20));
    EXPECT_EQ(stamps.value(0, 0).toDateTime(), stamps.value(0, 1).toDateTime());
    EXPECT_EQ(fnc_getconsec("0012", consec::kProductMovement), 42) << "the type draws from its shared counter";
    saveScreenshot(s.get(), "defptipmov_new");
}

// The checks that stop a save: a code left blank (stored as "0000" otherwise), an own
// number below 1 for a "Normal" type, an account that is not a posting account.
TEST_P(MovementTypesTest, SaveChecks) {
    setAccountSwitch(true);
    addAccount("1-101-", "Activo", false);
    auto s = open();
    const struct {
        const char* code;
        const char* own;
        const char* account;
        const char* message;
    } cases[] = {
        {"", "1", "", "Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"},
        {"0000", "1", "", "Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"},
        {"7", "0", "", "El número de consecutivo debe ser mayor o igual a 1."},
        {"7", "1", "1-101-", "Existe alguna Cuenta Contable Incorrecta"},
        {"7", "1", "9-999-", "Existe alguna Cuenta Contable Incorrecta"},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        box<txttexcarc>(*s, "txtccodmovimi")->setText(c.code);
        box<txttexcarc>(*s, "txtcnombretip")->setText("AHORRO");
        box<txttexcarc>(*s, "txtcdescripci")->setText("Ahorro");
        box<optiongroupqx>(*s, "opgcoperadora")->setValue(1);
        box<txtdetalle>(*s, "txtnnumconsec")->setText(c.own);
        box<txtcuecont>(*s, "txtccuentacon")->setText(c.account);
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save)) << c.code << c.own << c.account;
        EXPECT_TRUE(dialogs.texts().contains(QString::fromUtf8(c.message))) << dialogs.texts().join(" / ").toStdString();
        s->grp()->runButton(MaintenanceGroup::Cancel);
    }
    EXPECT_TRUE(rows("SELECT ccodmovimi FROM detipmovim").isEmpty());
}

// A modify writes the names, the flags and the change stamp only: the sign, the kind, the
// counters, the creator and the creation date stay, even when a movement writer advanced
// the own counter after the screen read the row.
TEST_P(MovementTypesTest, ModifyNeverRewritesWhatIsFixed) {
    addMovementType("0003", "DEPOSITO", "+", "S", 7);
    ASSERT_TRUE(conn().exec("UPDATE detipmovim SET cnombusuar = 'Luis', dfechacrea = ?, dfechamodi = ?",
                            {QDateTime(QDate(2020, 1, 2), QTime(8, 0)), QDateTime(QDate(2020, 1, 2), QTime(8, 0))}));
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    {
        Transaction tx(*other);
        ASSERT_EQ(fnc_getconsec(*other, "0003", consec::kProductMovement), 7);
        ASSERT_TRUE(tx.commit());
    }
    box<txttexcarc>(*s, "txtcnombretip")->setText("DEPOSITO CAJA");
    box<checkboxqx>(*s, "chkcmodicuent")->setChecked(true);
    EXPECT_FALSE(box<optiongroupqx>(*s, "opgcoperadora")->isEnabled());
    EXPECT_FALSE(box<optiongroupqx>(*s, "opgcutilconse")->isEnabled());
    EXPECT_FALSE(box<txtdetalle>(*s, "txtnnumconsec")->isEnabled());
    EXPECT_FALSE(box<checkboxqx>(*s, "chkccancelapr")->isEnabled()) << "only a \"-\" type cancels";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(type("0003", "cnombretip, coperadora, cutilconse, nnumconsec, cnumeconse, cnombusuar, cmodicuent"),
              "DEPOSITO CAJA/+/S/8//Luis/S");
    Cursor stamps;
    conn().exec("SELECT dfechacrea, dfechamodi FROM detipmovim", {}, &stamps);
    EXPECT_EQ(stamps.value(0, 0).toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(8, 0)));
    EXPECT_EQ(stamps.value(0, 1).toDateTime().date(), QDate(2024, 5, 20));
}

// One type at the most is the default of disbursements to third parties: a second is
// refused, the holder itself saves again, another workstation that saved a default
// between the check and the save is seen inside the transaction, and the database
// refuses two defaults whoever writes them.
TEST_P(MovementTypesTest, OneDisbursementDefaultAcrossWorkstations) {
    addMovementType("0001", "RETIRO", "-");
    addMovementType("0002", "DEPOSITO", "+");
    ASSERT_TRUE(conn().exec("UPDATE detipmovim SET cutidefdes = 'S' WHERE ccodmovimi = '0001'"));
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << "the holder saves again";
    s->grp()->runButton(MaintenanceGroup::Next);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    box<checkboxqx>(*s, "chkcutidefdes")->setChecked(true);
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "Solo debe existir un Tipo de Movimiento para desembolso a Terceros");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    s->grp()->runButton(MaintenanceGroup::Cancel);

    // Another workstation marks a default after this one checked.
    ASSERT_TRUE(conn().exec("UPDATE detipmovim SET cutidefdes = 'N'"));
    struct Racing : defptipmov {
        Connection* other = nullptr;
        bool met_validsalvar() override {
            const bool ok = defptipmov::met_validsalvar();
            other->exec("UPDATE detipmovim SET cutidefdes = 'S' WHERE ccodmovimi = '0001'");
            return ok;
        }
    };
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    Racing r;
    r.other = other.get();
    ASSERT_TRUE(r.start());
    r.grp()->runButton(MaintenanceGroup::Last);
    ASSERT_TRUE(r.grp()->runButton(MaintenanceGroup::Modify));
    box<checkboxqx>(r, "chkcutidefdes")->setChecked(true);
    dialogs.clear();
    EXPECT_FALSE(r.grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "Solo debe existir un Tipo de Movimiento para desembolso a Terceros");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_EQ(rows("SELECT ccodmovimi FROM detipmovim WHERE cutidefdes = 'S'"), QStringList{"0001"});

    EXPECT_FALSE(other->exec("UPDATE detipmovim SET cutidefdes = 'S' WHERE ccodmovimi = '0002'"))
        << "the database keeps one default";
}

// A type that a product allows, or that movements name, stays; one that neither names goes.
TEST_P(MovementTypesTest, DeleteRefusedWhileAllowedOrUsed) {
    addMovementType("0001", "RETIRO", "-");
    addMovementType("0002", "DEPOSITO", "+");
    addMovementType("0003", "AJUSTE", "+");
    addProduct("0001", "AHORRO");
    ASSERT_TRUE(conn().exec("INSERT INTO dederemovi (ccodmovimi, ccoddeducc) VALUES ('0001', '0001')"));
    ASSERT_TRUE(conn().exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim)"
                            " VALUES ('A-1', '0001', '001', 1, '0002')"));
    auto s = open();
    for (int i = 0; i < 2; ++i) {
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Delete));
        EXPECT_EQ(dialogs.last().text, "El Tipo de Movimiento no puede ser borrado");
        EXPECT_EQ(dialogs.last().title, "Error al Borrar");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        s->grp()->runButton(MaintenanceGroup::Next);
    }
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(s->grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(rows("SELECT ccodmovimi FROM detipmovim ORDER BY 1"), QStringList({"0001", "0002"}));
}

// With the accounting switch off no account is typed or searched, new or modified; on, a
// typed account that is no posting account opens the account search.
TEST_P(MovementTypesTest, AccountFollowsTheAccountingSwitch) {
    addMovementType("0001", "RETIRO", "-");
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    EXPECT_FALSE(box<txtcuecont>(*s, "txtccuentacon")->isEnabled());
    EXPECT_FALSE(box<QPushButton>(*s, "cmdccuentacon")->isEnabled());
    s->grp()->runButton(MaintenanceGroup::Cancel);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(box<txtcuecont>(*s, "txtccuentacon")->isEnabled());
    s->grp()->runButton(MaintenanceGroup::Cancel);

    setAccountSwitch(true);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto* account = box<txtcuecont>(*s, "txtccuentacon");
    EXPECT_TRUE(account->isEnabled());
    if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ModalScript script;
    bool searched = false;
    script.onModal<frmbuscuen>([&searched](frmbuscuen* w) {
        searched = true;
        w->reject();
    });
    account->setFocus();
    QTest::keyClicks(account, "9-999");
    QTest::keyClick(account, Qt::Key_Tab);
    EXPECT_TRUE(searched) << "an account that is no posting account opens the search";
}

// The search window's settings; print opens the listing beside the screen.
TEST_P(MovementTypesTest, SearchAndPrint) {
    addMovementType("0001", "RETIRO", "-");
    addMovementType("0002", "DEPOSITO", "+");
    auto s = open();
    searchAndPick(s->grp(), 1, "Buscar Tipos de Movimientos",
                  QStringList({"Cód. Tipo de Movimiento", "Descripción"}), QList<int>({195, 300}));
    EXPECT_EQ(box<txttexcarc>(*s, "txtccodmovimi")->text(), "0002");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    auto* listing = qobject_cast<defrtipmov*>(s->listing());
    ASSERT_NE(listing, nullptr);
    EXPECT_TRUE(listing->isVisible());
    EXPECT_FALSE(listing->isModal());
    EXPECT_EQ(listing->windowTitle(), "Listado de Tipos de Movimientos");
}

}  // namespace
