// The projection as the main form's button runs it, on both engines: its refusals as a
// table (text, title, icon), the pay-out kind without an option, the comparison at cents,
// the accounts check, the certificate notice, and no summary after a failed posting.
#include "LoanRecordsFixture.h"

#include "formas/members/liquidation/posting/LiquidationProjection.h"

using namespace members::liquidation;

class LiquidationProjectionTest : public LoanRecordsTest {};

TEST_P(LiquidationProjectionTest, RefusalsAndRunsAsCases) {
    // Each row compares the products, less the charges of 10, with the credits: 300 leaves 290
    // against 100, a surplus of 190, while 100 leaves 90 and falls short.
    struct Case {
        const char* name;
        const char* products;   // vpbn_totalproducto (charges 10 apart)
        const char* credits;
        bool ticked;
        bool boxesZero;
        int accountsAnswer;
        bool postingFails;
        const char* refusal;    // empty: the posting ran
        bool summary;
        int genera;             // vpbn_genera after the press (5 before)
    };
    // The rows also pin the order of the checks. With nothing to process the kind stays 5 although
    // no option is ticked, so that refusal comes before the kind is set; the surplus without a
    // pay-out is refused with the kind already at 1. For 110.004 the net is 100.004, which at
    // cents equals the credits of 100.00, so there is no surplus to pay out.
    const Case cases[] = {
        {"nothing to process", "0", "0", false, true, 0, false,
         "No existen datos para ser procesados el proceso no será realizado.", false, 5},
        {"products below the credits", "100", "100", true, false, 0, false,
         "El total de productos es inferior a monto de créditos que desea cancelar", false, 5},
        {"a surplus without a pay-out", "300", "100", false, false, 0, false,
         "Debe definir alguna forma de desembolso para el sobrante de dinero", false, 1},
        {"equal at cents: no pay-out needed, kind 1", "110.004", "100", false, false, 0, false, "", true, 1},
        {"a surplus with a pay-out ticked", "300", "100", true, false, 0, false, "", true, 5},
        {"an account missing from the chart", "300", "100", true, false, 1, false, "Falta la cuenta 1190", false, 5},
        {"a failed step keeps the main form", "300", "100", true, false, 0, true, "", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.values.vpbn_genera = 5;
        ctx.values.vpbn_proyeccion = 0;
        // Starts as if an earlier run had failed: the rows that post well still expect the
        // summary, so a stale error must not suppress it.
        ctx.values.vpbn_sqlerror = 1;
        ctx.values.vpbn_totalproducto = Decimal::fromString(QString::fromLatin1(c.products));
        ctx.values.vpbn_cargototal = Decimal(10);
        ctx.values.vpbn_totalcreditos = Decimal::fromString(QString::fromLatin1(c.credits));
        int posted = 0;
        LiquidationProjection p(conn(), ctx, Installation::fixed(QString()), today);
        p.verifyAccounts = [&c](CheckRefusal* r) {
            if (c.accountsAnswer == 1) r->text = QStringLiteral("Falta la cuenta 1190");
            return c.accountsAnswer;
        };
        // Counts its calls and checks that the projection flag, reset to 0 for each row, is
        // already 1 by the time the posting starts.
        p.post = [&] {
            ++posted;
            EXPECT_EQ(ctx.values.vpbn_proyeccion, 1);
            if (c.postingFails) ctx.values.vpbn_sqlerror = 1;
            return !c.postingFails;
        };
        ProjectionRequest r;
        r.anyOptionTicked = c.ticked;
        r.requestType = QStringLiteral("C");
        if (!c.boxesZero) r.productsBox = Decimal(1);
        const ProjectionOutcome out = p.project(r);
        // Checked ahead of the refusal branch because the request type reaches the properties even
        // when the projection is refused.
        EXPECT_EQ(ctx.properties.prp_ctiposolic, QStringLiteral("C"));
        EXPECT_FALSE(out.certificateNotice);
        if (*c.refusal) {
            // Ends the test when there is no refusal, since the lines below dereference it.
            ASSERT_TRUE(out.refusal);
            EXPECT_EQ(out.refusal->text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(out.refusal->title, QStringLiteral("Mensaje del sistema"));
            EXPECT_EQ(out.refusal->icon, Dialogs::Icon::Stop);
        } else {
            EXPECT_FALSE(out.refusal);
        }
        // A failed posting counts as one call too: it raises no refusal and shows only in the
        // absent summary.
        EXPECT_EQ(posted, *c.refusal ? 0 : 1);
        EXPECT_EQ(out.showSummary, c.summary);
        EXPECT_EQ(ctx.values.vpbn_genera, c.genera);
    }
}

TEST_P(LiquidationProjectionTest, TheCertificateNoticeNeverStopsTheProjection) {
    // State P is what makes this certificate of member 100 raise the notice; the same row is moved
    // to C further down.
    insert(QStringLiteral("ivcerdeppl"), {{"ccuepuesto", "C1"}, {"ccodmoneda", "CRC"}, {"cnuminvers", "1"}, {"cestinvers", "P"},
                                          {"dfechinver", QDateTime(today, QTime(0, 0))}, {"cidasociad", "100"}});
    ctx.values.vpbn_totalproducto = Decimal(100);
    ctx.values.vpbn_totalcreditos = Decimal(100);
    LiquidationProjection p(conn(), ctx, Installation::fixed(QString()), today);
    p.verifyAccounts = [](CheckRefusal*) { return 0; };
    p.post = [] { return true; };
    ProjectionRequest r;
    r.productsBox = Decimal(100);
    const ProjectionOutcome out = p.project(r);
    ASSERT_TRUE(out.certificateNotice);
    EXPECT_EQ(out.certificateNotice->text, QStringLiteral("Existen certificados de deposito a plazo activos\npara este Cliente/Asociado."));
    EXPECT_EQ(out.certificateNotice->title, QStringLiteral("Informando"));
    EXPECT_EQ(out.certificateNotice->icon, Dialogs::Icon::Information);
    EXPECT_TRUE(out.showSummary);
    // Another member's certificate, or one no longer live, gives no notice.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE ivcerdeppl SET cestinvers = 'C'")));
    // Asked again on the same object after the update, so the answer has to follow the table's
    // present state and not the earlier run.
    EXPECT_FALSE(p.certificates());
}

VELNOR_DB_TEST_SUITE(LiquidationProjectionTest);
