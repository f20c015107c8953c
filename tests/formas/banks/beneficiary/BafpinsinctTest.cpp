// The bank data of an unlinked beneficiary, typed with keys: every field required, the
// member bank of the document's bank proposed, the banks for transfer files where those
// are used, and Cancel leaving no row.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "formas/banks/beneficiary/bafpinsinct.h"

#include <QPushButton>

namespace {

// Fills the lookup tables behind the dialog's lists. Member banks and transfer banks sit in
// separate tables, so a test can tell from the entries which one was read.
class BafpinsinctTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The bank code and the institution code differ, so a proposal of M2 for institution 02
        // proves a lookup and not a copied value.
        exec("INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('M1', 'Nacional', '01'), ('M2', 'Central', '02')");
        exec("INSERT INTO astipoctas (ctipoctaba, cdesctipob) VALUES ('01', 'Ahorros'), ('02', 'Corriente')");
        exec("INSERT INTO babancostr (ccodigoban, cdescripba) VALUES ('151', 'Banco de Transferencias')");
    }
};

TEST_P(BafpinsinctTest, TypedDataBecomeTheRow) {
    // The second argument is matched with ccodinstit, and the third chooses between member banks
    // (false) and transfer banks (true).
    bafpinsinct d("1", "02", false);
    auto* bank = get<cmbingrsql>(d, "cmbccodbanca");
    EXPECT_EQ(bank->value().toString(), "M2") << "the member bank of the document's bank";
    auto* accept = get<QPushButton>(d, "cmdAceptar");
    // Typed keys need an active window; where activation fails, only the proposed bank is checked.
    if (activate(&d)) {
        type(get<txttexcarc>(d, "txtcidentific"), "1-0234-0567");
        // The account number is still missing, so accepting must show the message and add no row.
        QTest::mouseClick(accept, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts().value(0), "Los Datos puestos en N° Cuenta no son validos o falta Información");
        EXPECT_TRUE(d.cur_infocuenta().isEmpty());
        type(get<txttexcarc>(d, "txtcctabancar"), "CR0500");
        auto* types = get<cmbingrsql>(d, "cmbctipocuenta");
        types->setFocus();
        // End moves to the last entry, Corriente, which gives the type 02 expected below.
        QTest::keyClick(types, Qt::Key_End);
        saveScreenshot(&d, QStringLiteral("bafpinsinct"));
        QTest::mouseClick(accept, Qt::LeftButton);
        const std::optional<bankdocs::UnlinkedBeneficiary> b = d.beneficiary();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->cidentific, "1-0234-0567");
        EXPECT_EQ(b->cctabancar, "CR0500");
        EXPECT_EQ(b->ctipocuenta, "02");
        EXPECT_EQ(b->bank, "M2");
        // The flag and the column name both follow the constructor's false; with true the column
        // is ccodbancas.
        EXPECT_FALSE(b->bankInCcodbancas);
        EXPECT_EQ(d.cur_infocuenta().columns().value(3), "ccodbanca");
    }
}

TEST_P(BafpinsinctTest, CancelLeavesNoRowAndTransferBanks) {
    bafpinsinct d("1", "01", true);
    auto* bank = get<cmbingrsql>(d, "cmbccodbanca");
    // One entry, although two member banks exist, shows that the list comes from babancostr.
    ASSERT_EQ(bank->count(), 1);
    EXPECT_EQ(bank->itemText(0), "Banco de Transferencias");
    // Gives Cancel something to discard.
    get<txttexcarc>(d, "txtcidentific")->setValue("9");
    press(d, "cmdCancelar");
    EXPECT_FALSE(d.beneficiary());
    // The columns are defined even when no row was accepted, so the name can be read after Cancel.
    EXPECT_EQ(d.cur_infocuenta().columns().value(3), "ccodbancas");
}

VELNOR_DB_TEST_SUITE(BafpinsinctTest);

}  // namespace
