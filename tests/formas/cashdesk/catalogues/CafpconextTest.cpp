// The extraordinary concepts screen cafpconext: a concept typed from the menu, the
// operator and payable rules on the screen, the numbering fixed at creation with the
// shared counter mapped by name only, the delete kept by receipt lines, client 0462's
// lists and the printed listing.
#include "CataloguesFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include <QRadioButton>
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/cashdesk/catalogues/cafpconext.h"
#include "services/Helpers.h"

namespace {

class CafpconextTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501008", "cafpconext", "Conceptos Extraordinarios");
        exec("UPDATE coparametr SET cmodctacon = 'S'");
        exec("UPDATE deparamgen SET nconsecu01 = 41");
        addPostingAccount("1-01", "Caja general");
        addPostingAccount("2-09", "Impuestos por pagar");
        exec("INSERT INTO cpprovedor (ccodprovee, ccompania, cactivopro) VALUES ('P01', 'Proveedora S.A.', 'S')");
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce, ccodoperad, ccuentacon, cgeneracxp, ccodprovee, creintegro,"
             " cfactoreos, cligasocio, cusaimpues, nconsecnom) VALUES ('0001', 'Recaudo proveedor', 'D', '', 'S', 'P01', '1',"
             " 'F', 'S', 'N', 5)");
    }
    static checkboxqx* check(cafpconext& s, const char* name) { return get<checkboxqx>(s, name); }
    static optiongroupqx* options(cafpconext& s, const char* name) { return get<optiongroupqx>(s, name); }
    QString conceptRow(const QString& code) {
        return row("SELECT ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cnumeconse, ccodoperad, cusaimpues,"
                   " nimpuestos, ccuentaimp, cmodicuent, cgeneracxp, ccodprovee, cesungasto, creintegro, cfactoreos,"
                   " cligasocio, ccodcentro, ccodformpa, ccodsisext FROM caconcextr WHERE ccodconcep = ?",
                   {code});
    }
};

// A cashier's supervisor opens the screen from the menu and types a new concept with
// the keyboard; the code is proposed, the account looked up among posting accounts.
TEST_P(CafpconextTest, NewConceptTypedFromTheMenu) {
    cafpconext* s = openFromMenu<cafpconext>("cafpconext");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "cafpconext");
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::New), Qt::LeftButton);
    auto* code = get<txttexcarc>(*s, "txtccodconcep");
    EXPECT_EQ(code->text(), "0002");
    type(code, "7");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0007");
    QTest::keyClicks(get<QWidget>(*s, "txtcdetaconce"), "Ingresos varios");
    auto* account = get<txtcuecont>(*s, "txtccuentacon");
    ASSERT_TRUE(account->isEnabled());
    type(account, "1-01");
    type(get<txtdetalle>(*s, "txtnimpuestos"), "150");
    QTest::keyClick(get<txtdetalle>(*s, "txtnimpuestos"), Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"El impuesto debe estar entre 0 y 100 %"});
    EXPECT_EQ(get<txtdetalle>(*s, "txtnimpuestos")->value(), Decimal(100));
    type(get<txtdetalle>(*s, "txtnimpuestos"), "13");
    type(get<txtcuecont>(*s, "txtccuentaimp"), "2-09");
    QTest::keyClick(get<QWidget>(*s, "txtcdetaconce"), Qt::Key_Return);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(conceptRow("0007"), "0007|Ingresos varios|S|0|1-01||D|S|13|2-09|N|N||N|0|N|N|||");
}

// A new concept after a payable, refund and factoring deposit carries none of them.
TEST_P(CafpconextTest, NewConceptStartsClean) {
    exec("UPDATE coparametr SET cmodctacon = 'N'");   // the accounts are set on their own screen
    auto s = openScreen<cafpconext>();
    EXPECT_TRUE(check(*s, "chkcreintegro")->isChecked()) << "creintegro '1' reads as a refund";
    EXPECT_EQ(options(*s, "opgtipofactoreo")->value(), 1);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    for (const char* box : {"chkcgeneracxp", "chkcreintegro", "chkcfactoreos", "chkcligasocio", "chkcesungasto"})
        EXPECT_FALSE(check(*s, box)->isChecked()) << box;
    get<txttexcarc>(*s, "txtcdetaconce")->setText("Otro");
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(conceptRow("0002"), "0002|Otro|S|0|||D|S|0||N|N||N|0|N|N|||") << dialogs.texts().join('|').toStdString();
}

// The operator decides what the concept may carry: changing the payable deposit to a
// withdrawal removes the payable, supplier, refund, member relation and factoring.
TEST_P(CafpconextTest, ChangingTheOperatorClearsItsMarks) {
    auto s = openScreen<cafpconext>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(get<QWidget>(*s, "txtccuentacon")->isEnabled()) << "a payable posts to its supplier's account";
    EXPECT_TRUE(check(*s, "chkcgeneracxp")->isEnabled());
    EXPECT_FALSE(check(*s, "chkcesungasto")->isEnabled());
    QTest::mouseClick(options(*s, "opgccodoperad")->option(2), Qt::LeftButton);
    for (const char* box : {"chkcgeneracxp", "chkcreintegro", "chkcfactoreos", "chkcligasocio"}) {
        EXPECT_FALSE(check(*s, box)->isChecked()) << box;
        EXPECT_FALSE(check(*s, box)->isEnabled()) << box;
    }
    EXPECT_TRUE(check(*s, "chkcesungasto")->isEnabled());
    EXPECT_TRUE(get<QWidget>(*s, "txtccuentacon")->isEnabled());
    get<txtcuecont>(*s, "txtccuentacon")->setText("1-01");
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(conceptRow("0001"), "0001|Recaudo proveedor|S|5|1-01||R|N|0||N|N||N|0|N|N|||")
        << dialogs.texts().join('|').toStdString();

    // Back to a deposit: ticking the payable empties the account and opens the supplier.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    QTest::mouseClick(options(*s, "opgccodoperad")->option(1), Qt::LeftButton);
    QTest::mouseClick(check(*s, "chkcgeneracxp"), Qt::LeftButton);
    EXPECT_TRUE(get<txtcuecont>(*s, "txtccuentacon")->value().isEmpty());
    EXPECT_TRUE(get<cmbingrsql>(*s, "cmbccodprovee")->isEnabled());
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe incluir el proveedor"});
}

// A global concept names the shared counter by its own name, and its receipt lines take
// that counter's numbers; a normal one its own. A stored name outside the list gives no
// number and is never written back by the screen.
TEST_P(CafpconextTest, NumberingIsFixedAtCreationAndMappedByName) {
    exec("UPDATE coparametr SET cmodctacon = 'N'");
    auto s = openScreen<cafpconext>();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    auto* counters = get<cmbingrsql>(*s, "cmbcnumeconse");
    ASSERT_EQ(counters->count(), 1);
    EXPECT_EQ(counters->itemText(0).simplified(), "nConsecu01 41");
    get<txttexcarc>(*s, "txtcdetaconce")->setText("Global");
    QTest::mouseClick(options(*s, "opgcnormaglob")->option(2), Qt::LeftButton);
    EXPECT_FALSE(get<QWidget>(*s, "txtnconsecnom")->isEnabled());
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe seleccionar el consecutivo global"});
    counters->setCurrentIndex(0);
    s->grp()->runButton(MaintenanceGroup::Save);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(text("SELECT cnormaglob || '/' || cnumeconse || '/' || nconsecnom FROM caconcextr WHERE ccodconcep = '0002'"),
              "N/nConsecu01/0");
    EXPECT_EQ(fnc_getconsec("0002", consec::kCashConcept), 41);
    EXPECT_EQ(number("SELECT nconsecu01 FROM deparamgen"), 42);
    EXPECT_EQ(fnc_getconsec("0001", consec::kCashConcept), 5) << "the concept's own counter";
    EXPECT_EQ(number("SELECT nconsecnom FROM caconcextr WHERE ccodconcep = '0001'"), 6);

    // Modify locks the kind and its numbers; a foreign stored name shows no counter and
    // stays as it was stored.
    exec("UPDATE caconcextr SET cnumeconse = 'nnumrecibo' WHERE ccodconcep = '0002'");
    EXPECT_EQ(fnc_getconsec("0002", consec::kCashConcept), -1);
    ASSERT_TRUE(s->grp()->met_actbusqueda({QStringLiteral("0002")}));
    EXPECT_EQ(counters->currentIndex(), -1);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    for (const char* box : {"opgcnormaglob", "txtnconsecnom", "cmbcnumeconse"})
        EXPECT_FALSE(get<QWidget>(*s, box)->isEnabled()) << box;
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(text("SELECT cnumeconse FROM caconcextr WHERE ccodconcep = '0002'"), "nnumrecibo");
}

// A concept on an extraordinary receipt line, current or in history, stays.
TEST_P(CafpconextTest, DeleteKeptByExtraordinaryLines) {
    const struct {
        const char* table;
        const char* kind;
        bool kept;
    } cases[] = {{"catransacc", "EX", true}, {"cahtransac", "EX", true}, {"catransacc", "PR", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.kind);
        exec("INSERT INTO caconcextr (ccodconcep, cdetaconce) VALUES ('0009', 'Borrable') ON CONFLICT (ccodconcep) DO NOTHING");
        exec("DELETE FROM catransacc");
        exec("DELETE FROM cahtransac");
        exec(QStringLiteral("INSERT INTO %1 (cnumrecibo, ccodconcep, ctipotrans) VALUES ('0000000001', '0009', ?)")
                 .arg(QLatin1String(c.table)),
             {QString::fromLatin1(c.kind)});
        auto s = openScreen<cafpconext>();
        ASSERT_TRUE(s->grp()->met_actbusqueda({QStringLiteral("0009")}));
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        s->grp()->runButton(MaintenanceGroup::Delete);
        EXPECT_EQ(number("SELECT COUNT(*) FROM caconcextr WHERE ccodconcep = '0009'"), c.kept ? 1 : 0);
        EXPECT_EQ(dialogs.texts().contains("No se puede borrar el registro"), c.kept) << dialogs.texts().join('|').toStdString();
    }
}

// Client 0462 sees and must fill the form of payment and the external system; others
// never see them and store them empty.
TEST_P(CafpconextTest, FormOfPaymentAndExternalSystemOfOneClient) {
    exec("INSERT INTO casistexte (ccodsisext, cnomsisext) VALUES ('ERP', 'Sistema ERP')");
    exec("UPDATE coparametr SET cmodctacon = 'N'");
    for (const bool client : {true, false}) {
        SCOPED_TRACE(client);
        setClient(client ? "0462" : "0001");
        auto s = openScreen<cafpconext>();
        EXPECT_EQ(get<QWidget>(*s, "cmbccodformpa")->isVisibleTo(s.get()), client);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        get<txttexcarc>(*s, "txtcdetaconce")->setText("Cliente");
        dialogs.clear();
        s->grp()->runButton(MaintenanceGroup::Save);
        if (client) {
            EXPECT_EQ(dialogs.texts(), QStringList{"Debe establecer una forma de pago"});
            get<cmbingrsql>(*s, "cmbccodformpa")->setValue(QStringLiteral("01"));
            get<cmbingrsql>(*s, "cmbccodsisext")->setValue(QStringLiteral("ERP"));
            s->grp()->runButton(MaintenanceGroup::Save);
            EXPECT_EQ(text("SELECT ccodformpa || '/' || ccodsisext FROM caconcextr WHERE ccodconcep = '0002'"), "01/ERP");
            exec("DELETE FROM caconcextr WHERE ccodconcep = '0002'");
        } else {
            EXPECT_EQ(text("SELECT ccodformpa || '/' || ccodsisext FROM caconcextr WHERE ccodconcep = '0002'"), "/");
        }
    }
}

TEST_P(CafpconextTest, PrintsTheConcepts) {
    PdfRecorder reports;
    auto s = openScreen<cafpconext>();
    s->grp()->runButton(MaintenanceGroup::Print);
    ASSERT_EQ(reports.layouts, QStringList{"careconext"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("Recaudo proveedor")) << reports.lastText().toStdString();
    exec("DELETE FROM caconcextr");
    s->grp()->runButton(MaintenanceGroup::Print);
    EXPECT_EQ(dialogs.last().text, "Los datos no coinciden, Favor Verificar");
}

VELNOR_DB_TEST_SUITE(CafpconextTest);

}  // namespace
