// The firm run's last steps on both engines, after a projection of member 100 (product
// 0001-001 of 100 paid out): the journal entry with the run's document number on the
// run's own movements only, the product payroll items deleted, the surplus to a product
// with its line, entry and movement, the missing surplus movement type, the warning of
// the uncovered loans' real payment dates, the multi-custody firm run's entry and another
// liquidation movement of the day still without its document; each run rolled back clean.
#include "../PostingFixture.h"

#include "TestDb.h"

#include <functional>

using namespace members::liquidation;

// Seeds one member with a paid-out product, an empty product for the surplus, a desk movement and
// three payroll items, so that each case can show which rows the posting touches and which it
// leaves alone.
class PostingTailTest : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        product("0009", "Sobrante", "N");
        productAccounts();
        instance("100", "0001", "001", 100);
        // The surplus product starts at zero; only the kind 3 cases direct money to it.
        instance("100", "0009", "001", 0);
        // A movement a desk wrote that morning, still without its document number.
        insert(QStringLiteral("dehistosoc"), {{"cidasociad", "100"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"},
                                              {"nmontomovi", Decimal(40)}, {"nnumconsec", 3}, {"ctipomovim", "D001"},
                                              {"dfechamovi", QDateTime(today, QTime(8, 30))}, {"corigmovim", "01"},
                                              {"nnumdocume", 0}});
        // One item per status, told apart by ccodigener too. The A item survives in every case, P
        // is deleted, and T depends on chkccaplatran.
        for (const char* status : {"T", "P", "A"})
            insert(QStringLiteral("plenvitran"), {{"cidasociad", "100"}, {"cinstuasoc", "I1"}, {"ctipoplani", "01"},
                                                  {"ccodigener", status}, {"dfechacort", QDateTime(today, QTime(0, 0))},
                                                  {"ccoddeducc", "0001"}, {"cnumdeducc", "001"}, {"corigdeduc", "PR"},
                                                  {"cstatuspla", status}});
    }
};

TEST_P(PostingTailTest, TheFirmTailAsCases) {
    // What one firm run is given and what it must leave. An empty problem means post() must
    // succeed; shown may still hold a message then, as with the payment dates. The setup is a
    // std::function because the last case captures the fixture to insert a row.
    struct Case {
        const char* name;
        std::function<void(PostingInputs&, LiquidationContext&)> setup;
        QString problem;
        QString entryLines, movements, items, shown;
    };
    // Movements read product/instance/type/origin/document. This one has origin 01 and must keep
    // document 0, while the run's own rows have origin 03 and end with document 5.
    const QString deskMovement = QStringLiteral("0001/001/D001/01/0");
    for (const Case& c : {
             Case{"kind 4: the entry, the run's movement numbered, the desk's kept",
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      ctx.values.vpbn_genera = 4;
                      in.txtccuenconta = QStringLiteral("2200");
                  },
                  "", "20001/DB/100 2200/CR/100", deskMovement + QStringLiteral(" 0001/001/R001/03/5"), "A", ""},
             Case{"the in-transit box ticked deletes the pending items only",
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      ctx.values.vpbn_genera = 4;
                      in.txtccuenconta = QStringLiteral("2200");
                      // With the box ticked the T item stays, giving "A T"; unticked, both P and T
                      // go and only "A" is left.
                      ctx.chkccaplatran = true;
                  },
                  "", "20001/DB/100 2200/CR/100", deskMovement + QStringLiteral(" 0001/001/R001/03/5"), "A T", ""},
             Case{"kind 3: the surplus to the product",
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      // The 100 is credited to 20009, the surplus product's account, instead of
                      // 2200. Here the surplus movement D002 carries document 5 and the paid-out
                      // product's R001 stays at 0.
                      ctx.values.vpbn_genera = 3;
                      ctx.values.vpbc_cprosalsob = QStringLiteral("0009");
                      ctx.values.vpbc_cnumsalsob = QStringLiteral("001");
                      in.chkproducto = true;
                      in.cbomoviliqu = QStringLiteral("D002");
                  },
                  "", "20001/DB/100 20009/CR/100",
                  deskMovement + QStringLiteral(" 0001/001/R001/03/0 0009/001/D002/03/5"), "A", ""},
             Case{"kind 3 without the surplus movement type",
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      // Same as the case before but with cbomoviliqu left unset, so post() returns
                      // false and the same text appears both in problem() and, behind its title,
                      // among the shown messages.
                      ctx.values.vpbn_genera = 3;
                      ctx.values.vpbc_cprosalsob = QStringLiteral("0009");
                      ctx.values.vpbc_cnumsalsob = QStringLiteral("001");
                      in.chkproducto = true;
                  },
                  "Estimado usuario, debe seleccionar el tipo de movimiento para el sobrante, por lo tanto el proceso de"
                  " liquidación será revertido.",
                  "", "", "", "Mensaje del sistema|Estimado usuario, debe seleccionar el tipo de movimiento para el sobrante,"
                              " por lo tanto el proceso de liquidación será revertido."},
             Case{"the real payment dates warn and the run goes on",
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      ctx.values.vpbn_genera = 4;
                      in.txtccuenconta = QStringLiteral("2200");
                      ctx.switches.prp_actufepare = QStringLiteral("S");
                      ctx.properties.prp_crecaintcr = QStringLiteral("N");
                  },
                  "", "20001/DB/100 2200/CR/100", deskMovement + QStringLiteral(" 0001/001/R001/03/5"), "A",
                  "Mensaje del sistema|Se produjo una inconsistencia al actualizar la fecha de pago real de los créditos al"
                  " descubierto."},
             Case{"a multi-custody firm run posts its entry",
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      ctx.values.vpbn_genera = 4;
                      in.txtccuenconta = QStringLiteral("2200");
                      ctx.switches.prp_cusamaspcu = QStringLiteral("S");
                  },
                  "", "20001/DB/100 2200/CR/100", deskMovement + QStringLiteral(" 0001/001/R001/03/5"), "A", ""},
             // Last: the row stays for the cases after it.
             Case{"kind 4: a liquidation movement of the day still without its document takes the run's number",
                  [this](PostingInputs& in, LiquidationContext& ctx) {
                      ctx.values.vpbn_genera = 4;
                      in.txtccuenconta = QStringLiteral("2200");
                      // Inserted outside the run's transaction and before the snapshot, so the
                      // rollback does not remove it. It shares the day and document 0 with the
                      // desk's row but has origin 03, and so goes from 0 to 5. D003 sorts ahead of
                      // R001 within that origin.
                      insert(QStringLiteral("dehistosoc"), {{"cidasociad", "100"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"},
                                                            {"nmontomovi", Decimal(10)}, {"nnumconsec", 4}, {"ctipomovim", "D003"},
                                                            {"dfechamovi", QDateTime(today, QTime(9, 0))}, {"corigmovim", "03"},
                                                            {"nnumdocume", 0}});
                  },
                  "", "20001/DB/100 2200/CR/100", deskMovement + QStringLiteral(" 0001/001/D003/03/5 0001/001/R001/03/5"), "A", ""},
         }) {
        SCOPED_TRACE(c.name);
        // The setups write into the fixture's inputs, so they are put back at the end of each
        // pass; otherwise one case's account or surplus choice would reach the next.
        const PostingInputs keptInputs = inputs;
        // Starts each case from an empty context. The values below must be set after this
        // assignment, which would wipe them.
        ctx = LiquidationContext();
        reloadParameters();
        ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
        tick("0001", "001");
        ctx.chkccaplatran = false;
        // Runs after the load, the tick and the unticked default, so what the case sets is what
        // the posting sees.
        c.setup(inputs, ctx);
        // Remembers the case's choice, because the switch is turned off for the projection and
        // turned back on only for the firm run.
        const bool multi = ctx.switches.prp_cusamaspcu == u"S";
        // The firm run prepares the surplus instance before its posting; the reload keeps it.
        if (inputs.chkproducto) ctx.setPreparedSurplus(SurplusInstance{QStringLiteral("100"), QStringLiteral("0009"), QStringLiteral("001")});
        ctx.switches.prp_cusamaspcu = QStringLiteral("N");
        // 1 makes the posting a projection; it is set to 0 below for the firm run, which works on
        // the same context.
        ctx.values.vpbn_proyeccion = 1;
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        if (multi) ctx.switches.prp_cusamaspcu = QStringLiteral("S");
        // Drops the messages of the load and the projection, leaving only the firm run's to
        // compare.
        shown.clear();
        // Taken after the setup and the projection, so the final comparison measures the firm run
        // alone.
        const QString before = testdb::snapshot(conn());
        {
            Transaction tx(conn());
            ctx.values.vpbn_proyeccion = 0;
            LiquidationPosting p = posting(conn(), "", &tx);
            EXPECT_EQ(p.post(), c.problem.isEmpty());
            EXPECT_EQ(p.problem(), c.problem);
            EXPECT_EQ(shown.join(u'\n'), c.shown);
            if (c.problem.isEmpty()) {
                // Accounts come back in text order, so 20001 stands before 2200. Debit and credit
                // are both 100.
                EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("ccuentacon, ctipomovim, nmontomovi"),
                               QStringLiteral("ccuentacon")),
                          c.entryLines);
                EXPECT_EQ(rows(QStringLiteral("dehistosoc"), QStringLiteral("ccoddeducc, cnumdeducc, ctipomovim, corigmovim, nnumdocume"),
                               QStringLiteral("ccoddeducc, corigmovim, ctipomovim")),
                          c.movements);
                // The filter travels inside the table argument, ahead of the ordering that rows()
                // is given separately.
                EXPECT_EQ(rows(QStringLiteral("plenvitran WHERE corigdeduc = 'PR'"), QStringLiteral("cstatuspla"),
                               QStringLiteral("cstatuspla")),
                          c.items);
                // Checked before the rollback, while the run's rows can still be read.
                EXPECT_CASH_INVARIANTS(conn());
            }
            tx.rollback();
        }
        // Holds for the refused case too: whatever was written before the refusal must be gone.
        EXPECT_EQ(testdb::snapshot(conn()), before);
        inputs = keptInputs;
    }
}

VELNOR_DB_TEST_SUITE(PostingTailTest);
