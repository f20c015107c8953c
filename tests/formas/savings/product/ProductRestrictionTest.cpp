// Client 041700: the SINPE daily restriction of product "0019" is recorded inside the
// save's transaction after the row, so the row and the restriction are stored together
// or not at all; other products and deletes never record one.
#include "ProductHarness.h"

#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

namespace sp = schema::product;

class ProductRestrictionTest : public ProductTest {
protected:
    // Counts calls of the failing procedure only, since the real one does not touch it.
    int calls = 0;

    // The failing procedure captures this fixture, and the catalog outlives it. Putting the real
    // routines back here, which also happens after a failed assertion, keeps a later test from
    // calling into a destroyed object.
    void TearDown() override {
        schema::registerProductRoutines(ServerCatalog::instance());   // the real procedure again
        ProductTest::TearDown();
    }

    static ProductColumnList list041700() { return listFor("041700"); }
    // The procedure fails after counting the call.
    void failingProcedure() {
        ServerCatalog::instance().addProcedure(sp::kRestrictionProcedure, [this](const ServerCall& call) {
            ++calls;
            // This text must reach the user: the dialog shows it on a second line, below the
            // message that names the product.
            if (call.message) *call.message = QStringLiteral("límite rechazado");
            return false;
        });
    }
    // One code/service/amount group per stored restriction, in code order and separated by blanks,
    // or an empty text when there is none. Rounding to two decimals gives one spelling on both
    // engines, so 1500.5 reads as 1500.50.
    QString restrictions() {
        Cursor c;
        conn().exec("SELECT cCodDeducc, cCodServic, nMontTran FROM geRestrSIN ORDER BY cCodDeducc", {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString() + '/' + c.value(r, 1).toString() + '/' + c.value(r, 2).toDecimal().rounded(2).toString();
        return out.join(' ');
    }
    // Leaves the group in New mode with the values typed but not saved, so each test presses Save
    // itself and checks the outcome.
    void newProduct(ProductHarness& h, int code, const QString& prefix, bool restricted, const Decimal& amount) {
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::New));
        h.controls.set("txtcoddedu", code);
        h.controls.set("txtcoddescr", "Ahorro SINPE");
        h.controls.set("txtcprefijopr", prefix);
        h.controls.tick("check1", restricted);
        h.controls.set("txfmtorest", amount);
    }
};

TEST_P(ProductRestrictionTest, RecordedWithTheRow) {
    ProductHarness h(list041700());
    ASSERT_TRUE(h.start());
    newProduct(h, 19, "SNP1", true, Decimal::fromString(u"1500.5"));
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(restrictions(), "0019/005/1500.50");
    EXPECT_TRUE(h.view.controls.ticked("check1"));
    EXPECT_EQ(h.view.controls.value("txfmtorest").toDecimal(), Decimal::fromString(u"1500.50"));

    // Unticked, the restriction is replaced by 0, and shows ticked with 0.
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Modify));
    h.controls.tick("check1", false);
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(restrictions(), "0019/005/0.00");
    EXPECT_TRUE(h.view.controls.ticked("check1"));

    // Another product, whatever its amount box holds, records nothing.
    newProduct(h, 20, "SNP2", true, Decimal(99));
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(restrictions(), "0019/005/0.00");
    // The second product was saved, so the unchanged restriction above is not the result of a
    // failed save.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM decdeducci").toInt(), 2);
}

TEST_P(ProductRestrictionTest, FailingProcedureLeavesEverything) {
    ProductHarness h(list041700());
    ASSERT_TRUE(h.start());
    failingProcedure();
    // Taken after start and before typing, so the comparison below covers whatever the save does
    // to the database.
    const QString before = testdb::snapshot(conn());
    newProduct(h, 19, "SNP1", true, Decimal(10));
    EXPECT_FALSE(h.grp->runButton(MaintenanceGroup::Save));
    // The single call shows that the save got as far as the procedure, so the equal snapshot means
    // the row was undone with it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(dialogs.anyContains("No se pudo registrar la restricción diaria SINPE del producto 0019.\nlímite rechazado"));
    EXPECT_EQ(h.grp->mode(), MaintenanceGroup::Mode::New) << "the values typed stay";
}

TEST_P(ProductRestrictionTest, FailingRowWriteRecordsNoRestriction) {
    // Non-empty prefixes are unique, so this row makes the insert of 0019 with SNP1 fail. The real
    // procedure stays registered, and a restriction recorded despite the failure would show up.
    ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cprefijopr) VALUES ('0001', 'SNP1')"));
    ProductHarness h(list041700());
    ASSERT_TRUE(h.start());
    const QString before = testdb::snapshot(conn());
    newProduct(h, 19, "SNP1", true, Decimal(10));   // the prefix is taken: the insert fails
    EXPECT_FALSE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(restrictions(), "");
}

TEST_P(ProductRestrictionTest, DeleteRecordsNothing) {
    ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc) VALUES ('0019')"));
    ASSERT_TRUE(conn().exec("INSERT INTO geRestrSIN (cCodDeducc, cCodServic, nMontTran) VALUES ('0019', '005', 40)"));
    ProductHarness h(list041700());
    ASSERT_TRUE(h.start());
    // Were the delete to call the procedure, it would both fail and be counted.
    failingProcedure();
    // The answer to the confirmation is queued before the button runs.
    dialogs.answer(Dialogs::Yes);
    EXPECT_TRUE(h.grp->runButton(MaintenanceGroup::Delete)) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM decdeducci").toInt(), 0);
}

// Other installations never record one, even for product "0019".
TEST_P(ProductRestrictionTest, OnlyClient041700) {
    // This code shares its first four digits with 041700, so it shows that the restriction depends
    // on all six. The save succeeds although the procedure would fail, because it is not called.
    ProductHarness h(listFor("041701"));
    ASSERT_TRUE(h.start());
    failingProcedure();
    newProduct(h, 19, "SNP1", true, Decimal(10));
    EXPECT_TRUE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(calls, 0);
}

VELNOR_DB_TEST_SUITE(ProductRestrictionTest);
