// The detail rights screens: the payment types of each credit concept (cafpaboxco) with
// its print, and the four screens per cash-desk user: what each offers, the user's name
// beside the code, saving the right list as the master's rows, and the searches.
#include "formas/cashdesk/CashdeskFixture.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/cashdesk/setup/CashierRightsScreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class DetailRightsTest : public CashdeskTest {
protected:
    void SetUp() override {
        CashdeskTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addPaymentType("0001", "Abono regular");
        addPaymentType("0004", "Ajuste interno", "I");
        addPaymentType("0010", "Abono de planilla");
        addCreditConcept("0001", "Crédito ordinario");
        addCreditConcept("0002", "Crédito rápido");
        addExtraConcept("0100", "Timbres");
        addMovementType("0001", "Depósito");
        addUser("CAJ01", "Carla Jiménez");
        addCashier("CAJ01", "C");
    }
    static void press(QWidget& s, const char* button) { QTest::mouseClick(child<QPushButton>(&s, button), Qt::LeftButton); }
};
VELNOR_DB_TEST_SUITE(DetailRightsTest);

// Every payment type is offered per concept (also those not usable at the desk), and the
// save replaces the concept's rows only; the concept is never created or deleted here.
TEST_P(DetailRightsTest, PaymentTypesOfAConcept) {
    useOption("1501003", "cafpaboxco", "Abonos por concepto de crédito");
    exec("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('0002', '0001')");
    cafpaboxco s;
    ASSERT_TRUE(s.start());
    EXPECT_EQ(child<QLineEdit>(&s, "txtcodigo")->text(), "0001");
    EXPECT_EQ(child<QLineEdit>(&s, "txtdetalle")->text(), "Crédito ordinario");
    EXPECT_EQ(s.availableCodes(), QStringList({"0001", "0004", "0010"}));
    EXPECT_TRUE(s.assignedCodes().isEmpty());
    EXPECT_EQ(child<QLabel>(&s, "lbldisponibles")->text(), "Tipos de abonos a seleccionar");
    EXPECT_FALSE(s.group()->buttonAllowed(MaintenanceGroup::New));
    EXPECT_FALSE(s.group()->buttonAllowed(MaintenanceGroup::Delete));
    saveScreenshot(&s, QStringLiteral("cafpaboxco"));

    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Modify));
    auto* left = child<QTreeWidget>(&s, "lstdisponibles");
    left->setCurrentItem(left->topLevelItem(2));
    press(s, "cmdpasauno");
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT ccodconcep, ccodtipabo FROM caaboxconc ORDER BY 1, 2"), QStringList({"0001/0010", "0002/0001"}));
    EXPECT_EQ(rows("SELECT ccodconcep FROM crconcepto ORDER BY 1"), QStringList({"0001", "0002"}));
    EXPECT_EQ(auditLines("cafpaboxco", "2"), 1);

    searchAndPick(s.group(), 1, "Buscar Conceptos", {"Código Concepto", "Descripción del Concepto"}, {195, 300});
    EXPECT_EQ(child<QLineEdit>(&s, "txtcodigo")->text(), "0002");
    EXPECT_EQ(s.assignedCodes(), QStringList{"0001"});
}

// The print of the concept shown: its payment types, or an empty report; the dialog opens
// either way.
TEST_P(DetailRightsTest, PrintOfAConcept) {
    useOption("1501003", "cafpaboxco", "Abonos por concepto de crédito");
    exec("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('0001', '0001'), ('0001', '0010')");
    PdfRecorder reports;
    cafpaboxco s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(reports.layouts, QStringList{"crreaboxco"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("Tipos de Abono por Concepto de Crédito"));
    EXPECT_TRUE(reports.lastText().contains("0001 Crédito ordinario"));
    EXPECT_TRUE(reports.lastText().contains("0010 Abono de planilla"));
    s.group()->runButton(MaintenanceGroup::Next);
    ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(reports.layouts.size(), 2) << "a concept without payment types prints an empty report";
    EXPECT_FALSE(reports.lastText().contains("Abono regular"));
}

// The four user screens: each origin with its condition, the user's name (never the type
// letter) beside the code, and the save of the right list under the user's code.
TEST_P(DetailRightsTest, TheFourScreensOfACashier) {
    const struct {
        cashdesk::RightsSettings settings;
        const char* option;
        QStringList offered;
        const char* table;
        const char* item;
    } cases[] = {
        {cashdesk::paymentTypesOfCashier(), "1501004", {"0001", "0010"}, "cadeusuabo", "ccodtipabo"},
        {cashdesk::creditConceptsOfCashier(), "1501005", {"0001", "0002"}, "caderconce", "ccodconcep"},
        {cashdesk::extraordinaryConceptsOfCashier(), "1501006", {"0100"}, "caderconex", "ccodconcep"},
        {cashdesk::movementTypesOfCashier(), "1501007", {"0001"}, "cadertipmo", "ccodmovimi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.screen.toStdString());
        useOption(c.option, c.settings.screen, c.settings.title);
        cashdesk::CashierRightsScreen s(c.settings);
        ASSERT_TRUE(s.start());
        EXPECT_EQ(child<QLineEdit>(&s, "txtcodigo")->text(), "CAJ01");
        EXPECT_EQ(child<QLineEdit>(&s, "txtcdescripcion")->text(), "Carla Jiménez");
        EXPECT_TRUE(child<QLineEdit>(&s, "txtdetalle")->isHidden());
        EXPECT_EQ(child<QLabel>(&s, "lblcodigo")->text(), "Código del cajero");
        EXPECT_EQ(s.availableCodes(), c.offered);
        EXPECT_FALSE(s.group()->buttonAllowed(MaintenanceGroup::Print));
        ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Modify));
        press(s, "cmdpasatodos");
        ASSERT_TRUE(s.group()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT %1, ccodusuaca FROM %2 ORDER BY 1").arg(c.item, c.table)).size(),
                  c.offered.size());
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ccodusuaca <> 'CAJ01'").arg(c.table)), 0);
        if (c.option == std::string("1501004")) saveScreenshot(&s, c.settings.screen);
    }
    EXPECT_EQ(text("SELECT ctipousuar FROM causuarios"), "C") << "the cashier row is never written";
}

// The search of the user screens shows every cash-desk user, active or not.
TEST_P(DetailRightsTest, TheUserSearchReachesInactiveCashiers) {
    addUser("CAJ02", "Mario Soto", "I");
    addCashier("CAJ02");
    const cashdesk::RightsSettings settings = cashdesk::creditConceptsOfCashier();
    useOption("1501005", settings.screen, settings.title);
    cashdesk::CashierRightsScreen s(settings);
    ASSERT_TRUE(s.start());
    searchAndPick(s.group(), 1, "Buscar Usuarios", {"Código del Usuario", "Nombre del Usuario"}, {195, 300});
    EXPECT_EQ(child<QLineEdit>(&s, "txtcodigo")->text(), "CAJ02");
    EXPECT_EQ(child<QLineEdit>(&s, "txtcdescripcion")->text(), "Mario Soto");
}

}  // namespace
