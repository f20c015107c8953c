// The breakdown of a projection's charges: over an instalment's pending charge detail in
// passes, over the work set by the period's amounts, the refusals, and one installation's
// missing detail written once, whole or not at all.
#include "LoanFixture.h"
#include "ScriptedDialogs.h"

#include "services/loans/ProjectionCharges.h"

using namespace loans;

class ProjectionChargesTest : public LoanFixture {
protected:
    void SetUp() override {
        LoanFixture::SetUp();
        ASSERT_TRUE(conn().exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                                " ctipoperad, ccuotsobre) VALUES ('0001', 'Seguro', 'P', 'M', 0, 10, '+', 'F'),"
                                " ('0002', 'Timbres', 'P', 'M', 0, 15, '+', 'F')"));
        instalments = {{"100", "E1", "01", d("01/05/2024"), d("15/05/2024"), "P", dec("25"), {}, {}, {}}};
        ctx = {"OP1", "L1", &instalments, 0};
    }
    void addDetail(const char* code, const char* pending, const QDate& cutoff, const char* operation = "OP1",
                   const char* generator = "") {
        ASSERT_TRUE(conn().exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                                " nmtocargos, nsaldocarg, nultimpago, cnumoperac, ccodigener)"
                                " VALUES ('100', 'E1', '01', ?, ?, 'CR', ?, ?, 0, ?, ?)",
                                {cutoff, code, dec(pending), dec(pending), operation, generator}));
    }
    static std::vector<QString> shares(const std::vector<ProjectionCharge>& charges) {
        std::vector<QString> out;
        for (const ProjectionCharge& ch : charges) out.push_back(ch.ccodigocar + "=" + ch.monto_aplica.toString(2));
        return out;
    }
    int detailRows() { return int(conn().scalar("SELECT COUNT(*) FROM plcargospc").toInt()); }
    std::vector<PayrollInstalment> instalments;
    DistributionContext ctx;
    ScriptedDialogs dialogs;
};

// The payroll form: row by row in the order read, then further passes; a charge the
// work set lacks comes from the catalogue with the loan's line.
TEST_P(ProjectionChargesTest, PayrollFormInPasses) {
    DialogsInstaller installed(dialogs);
    addDetail("0001", "10", d("15/05/2024"));
    addDetail("0002", "15", d("15/05/2024"), "OTHER", "OP1");   // the operation as generator
    addDetail("0002", "99", d("16/05/2024"));                     // another cut-off
    addDetail("0001", "99", d("15/05/2024"), "OTHER");            // another loan
    struct Case { const char* amount; std::vector<QString> shares; };
    const Case cases[] = {
        {"30", {"0001=15.00", "0002=15.00"}},
        {"8", {"0001=8.00"}},
        {"25", {"0001=10.00", "0002=15.00"}},
        {"0", {}},
    };
    for (const Case& k : cases) {
        std::vector<ProjectionCharge> charges;
        EXPECT_TRUE(met_distribuir_cargos_proy(conn(), dec(k.amount), DistributionForm::Payroll, ctx, charges)) << k.amount;
        EXPECT_EQ(shares(charges), k.shares) << k.amount;
    }
    std::vector<ProjectionCharge> charges;
    ASSERT_TRUE(met_distribuir_cargos_proy(conn(), dec("30"), DistributionForm::Payroll, ctx, charges));
    EXPECT_EQ(charges[1].cdetacargo, "Timbres");
    EXPECT_EQ(charges[1].ccodigolin, "L1");
    EXPECT_EQ(charges[1].monto_cargo, Decimal(0));
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(ProjectionChargesTest, PayrollFormRefusals) {
    DialogsInstaller installed(dialogs);
    std::vector<ProjectionCharge> charges;
    EXPECT_FALSE(met_distribuir_cargos_proy(conn(), dec("5"), DistributionForm::Payroll, ctx, charges));
    EXPECT_EQ(dialogs.last().text, "No existen los cargos de las proyecciones de movimientos");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);

    // Fully paid detail is no detail.
    addDetail("0001", "0", d("15/05/2024"));
    EXPECT_FALSE(met_distribuir_cargos_proy(conn(), dec("5"), DistributionForm::Payroll, ctx, charges));

    const std::vector<PayrollInstalment> none;
    DistributionContext empty{"OP1", "L1", &none, 0};
    EXPECT_FALSE(met_distribuir_cargos_proy(conn(), dec("5"), DistributionForm::Payroll, empty, charges));
    EXPECT_EQ(dialogs.last().text, "El asociado no tiene proyecciones");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");

    ASSERT_TRUE(conn().exec("DROP TABLE plcargospc"));
    dialogs.clear();
    EXPECT_FALSE(met_distribuir_cargos_proy(conn(), dec("5"), DistributionForm::Payroll, ctx, charges));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.endsWith("\nNo fue posible calcular los cargos"));
    EXPECT_TRUE(charges.empty());
}

// The work-set form: by the charges' amounts of the period, in passes; one row takes the
// whole amount; rows of 0 take nothing.
TEST_P(ProjectionChargesTest, WorkSetForm) {
    struct Case { std::vector<const char*> periodAmounts; const char* amount; std::vector<QString> shares; };
    const Case cases[] = {
        {{"0"}, "12.50", {"A=12.50"}},
        {{"5", "7.50"}, "12.50", {"A=5.00", "B=7.50"}},
        {{"5", "7.50"}, "20", {"A=10.00", "B=10.00"}},
        {{"5", "0", "7.50"}, "4", {"A=4.00", "B=0.00", "C=0.00"}},
        {{"0", "0"}, "9", {"A=0.00", "B=0.00"}},
        {{}, "9", {}},
    };
    for (const Case& k : cases) {
        std::vector<ProjectionCharge> charges;
        char code = 'A';
        for (const char* a : k.periodAmounts) {
            ProjectionCharge ch;
            ch.ccodigocar = QString(QChar(code++));
            ch.monto_cargo = dec(a);
            charges.push_back(ch);
        }
        EXPECT_TRUE(met_distribuir_cargos_proy(conn(), dec(k.amount), DistributionForm::WorkSet, ctx, charges));
        EXPECT_EQ(shares(charges), k.shares) << k.amount;
        std::vector<ProjectionCharge> twin = charges;
        for (ProjectionCharge& ch : twin) ch.monto_aplica = Decimal(0);
        EXPECT_TRUE(met_distibuir_cargos(conn(), dec(k.amount), DistributionForm::WorkSet, ctx, twin));
        EXPECT_EQ(shares(twin), k.shares) << "the same for client 0306";
    }
}

// Client 0306: the missing detail of the loan's items (every status, with charges) is
// written once, code "0001"; a second projection finds it and writes nothing.
TEST_P(ProjectionChargesTest, MissingDetailWrittenOnce) {
    DialogsInstaller installed(dialogs);
    addItem("OP1", "P", d("15/05/2024"), "100");
    addItem("OP1", "T", d("31/05/2024"), "100");
    addItem("OP1", "A", d("30/04/2024"), "100");
    addItem("OP2", "P", d("15/05/2024"), "100");   // another loan
    ASSERT_TRUE(conn().exec("UPDATE plenvitran SET nmtocargos = 0 WHERE dfechacort = ?", {QDateTime(d("30/04/2024"), QTime())}));
    std::vector<ProjectionCharge> charges;
    ASSERT_TRUE(met_distibuir_cargos(conn(), dec("3"), DistributionForm::Payroll, ctx, charges));
    EXPECT_EQ(shares(charges), (std::vector<QString>{"0001=3.00"}));
    EXPECT_EQ(detailRows(), 2);
    Cursor rows;
    ASSERT_TRUE(conn().exec("SELECT ccodigocar, corigdeduc, nmtocargos, nsaldocarg, nultimpago, cnumoperac, ccodigener"
                            " FROM plcargospc ORDER BY dfechacort",
                            {}, &rows));
    EXPECT_EQ(rows.value(0, 0).toString(), "0001");
    EXPECT_EQ(rows.value(0, 1).toString(), "CR");
    EXPECT_EQ(rows.value(0, 3).toDecimal(), dec("2"));
    EXPECT_EQ(rows.value(1, 6).toString(), "OP1");

    charges.clear();
    ASSERT_TRUE(met_distibuir_cargos(conn(), dec("3"), DistributionForm::Payroll, ctx, charges));
    EXPECT_EQ(detailRows(), 2) << "nothing written twice";

    // Paid detail is not written again: the projection stops.
    ASSERT_TRUE(conn().exec("UPDATE plcargospc SET nsaldocarg = 0"));
    EXPECT_FALSE(met_distibuir_cargos(conn(), dec("3"), DistributionForm::Payroll, ctx, charges));
    EXPECT_EQ(dialogs.last().text, "No existen los cargos de las proyecciones de movimientos");
    EXPECT_EQ(detailRows(), 2);
}

// A failure part way through the insert leaves no row of it, on both engines.
TEST_P(ProjectionChargesTest, MissingDetailWholeOrAbsent) {
    DialogsInstaller installed(dialogs);
    addItem("OP1", "P", d("15/05/2024"), "100");
    addItem("OP1", "T", d("31/05/2024"), "100");
    // Two rows of one operation and code collide on this index: the second one fails.
    ASSERT_TRUE(conn().exec("CREATE UNIQUE INDEX plcargospc_test_one ON plcargospc (cnumoperac, ccodigocar)"));
    std::vector<ProjectionCharge> charges;
    EXPECT_FALSE(met_distibuir_cargos(conn(), dec("3"), DistributionForm::Payroll, ctx, charges));
    EXPECT_TRUE(dialogs.last().text.endsWith("\nNo fue posible incluir los cargos"));
    EXPECT_EQ(detailRows(), 0);
    EXPECT_TRUE(charges.empty());
}

VELNOR_DB_TEST_SUITE(ProjectionChargesTest);
