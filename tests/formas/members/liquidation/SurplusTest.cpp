// Client 0004's surplus and school-savings surplus at liquidation on both engines: the
// factor typed and its questions as cases, the period already calculated, the latches,
// the amounts shown on the product rows with nothing written by the load, and the write
// the firm run makes inside its transaction.
#include "MemberLoadFixture.h"

#include "formas/members/liquidation/load/LiquidationSurplus.h"

#include "TestDb.h"

using namespace members::liquidation;

// Gives member 100 two closings of 0001, the product that takes part in the surplus, and an empty
// instance of 0051, the product that receives it.
class SurplusTest : public MemberLoadTest {
protected:
    void SetUp() override {
        MemberLoadTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp. Without this
        // line the statements below would run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        product("0051", "Excedentes", "N");
        product("0012", "Ahorro escolar", "N");
        execAll("UPDATE deparamgen SET ccodexcede = '0051'; UPDATE decdeducci SET caplicexce = 'S' WHERE ccoddeducc = '0001';"
                "UPDATE coparametr SET ciniperiod = '2025', cfinperiod = '2026', cmescierre = '10', cmesconact = '11';"
                "UPDATE asmaestras SET ccondasoci = 'A', dfechainga = '2010-03-01'");
        insert(QStringLiteral("ascondasoc"), {{"ccondasoci", "A"}, {"cnombconda", "Activo"}});
        instance("100", "0051", "001", 0);
        // The two closings average 200,000, the capital behind the 10,000 expected in the tests.
        closing("0001", QDate(2024, 9, 30), 100000);
        closing("0001", QDate(2025, 9, 30), 300000);
    }
    // The closing is stamped with the last second of its day, for member 100 and instance 001.
    void closing(const char* product, const QDate& day, int principal) {
        insert(QStringLiteral("dehdeducas"), {{"dpercierre", QDateTime(day, QTime(23, 59, 59))}, {"cidasociad", "100"},
                                              {"ccoddeducc", product}, {"cnumdeducc", "001"}, {"nmtoprinci", principal}});
    }
    // The member id is put into the context by hand, because these tests call the calculation
    // without a member load before it.
    LiquidationSurplus surplus() {
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        return LiquidationSurplus(conn(), ctx, questions(), today);
    }
    // Reads the computed balance as principal/interest. A dash means that this side was not
    // computed, which is different from 0.00, and none means that there is no entry at all.
    QString computed(const char* product) const {
        for (const ComputedBalance& b : ctx.computedBalances)
            if (b.product == QLatin1String(product))
                return (b.principal ? b.principal->toString() : QStringLiteral("-")) + u'/' +
                       (b.interest ? b.interest->toString() : QStringLiteral("-"));
        return QStringLiteral("none");
    }
};

// A zero factor needs a confirmation. A No leads to the offer to type it again, and a second No
// gives up without a result.
TEST_P(SurplusTest, TheFactorAndItsQuestions) {
    const QString zero = QStringLiteral("El factor para el cálculo es cero. ¿Continuar?");
    const QString again = QStringLiteral("¿Desea digitar nuevamente el factor?.");
    struct Case {
        const char* name;
        // The texts typed at successive prompts; an empty optional is a cancelled prompt.
        QList<std::optional<QString>> typed;
        QList<bool> answers;
        QString result;
        QStringList asked;
        QStringList shown;
    };
    // Cancelling or typing something that is not a number counts as zero and brings the same
    // question. A confirmed zero is stored as 0.00, while giving up stores nothing. The negative
    // factor also gets the question and is then refused with a message.
    const std::vector<Case> cases = {
        {"0.05 of 200,000.00", {QStringLiteral("0.05")}, {}, QStringLiteral("10000.00/-"), {}, {}},
        {"the proposed 0.00 and Yes", {QStringLiteral("0.00")}, {true}, QStringLiteral("0.00/-"), {zero}, {}},
        {"cancelled, No and No", {std::nullopt}, {false, false}, QStringLiteral("none"), {zero, again}, {}},
        {"not a number, No, Yes and 0.05", {QStringLiteral("abc"), QStringLiteral("0.05")}, {false, true},
         QStringLiteral("10000.00/-"), {zero, again}, {}},
        {"a negative factor and Yes", {QStringLiteral("-1")}, {true}, QStringLiteral("none"), {zero},
         {QStringLiteral("Informando|El capital base no puede ser menor a cero")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.computedBalances.clear();
        // The latch from the previous case is opened again, otherwise only the first case would be
        // asked for a factor.
        ctx.properties.prp_variablecerrojo = 0;
        typed = c.typed;
        answers = c.answers;
        asked.clear();
        shown.clear();
        prompts.clear();
        surplus().met_calculaexedentes();
        EXPECT_EQ(computed("0051"), c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(shown, c.shown);
        // The first prompt is checked because a case that types the factor again has two.
        EXPECT_EQ(prompts.first(), QStringLiteral("Factor Exedentes|Digite el porcentaje del Factor que desea utilizar para el "
                                                  "Cálculo de Exedentes:|0.00"));
        // The latch closes whatever the outcome, even after a cancelled prompt.
        EXPECT_EQ(ctx.properties.prp_variablecerrojo, 1);
    }
    // Once per opening: a second member gets no question.
    prompts.clear();
    EXPECT_FALSE(surplus().met_calculaexedentes());
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_P(SurplusTest, TheAverageCapitalAndThePeriodAlreadyCalculated) {
    struct Case {
        const char* name;
        const char* arrange;
        // Empty when the surplus was already calculated, and zero when no product takes part.
        std::optional<Decimal> capital;
        QString shown;
    };
    // The changes to the tables add up from one case to the next, so the order matters. With the
    // older closing gone, the remaining 300,000 is still divided by two, giving 150,000.
    const std::vector<Case> cases = {
        {"both closings", "", Decimal(200000), {}},
        {"only the latest", "DELETE FROM dehdeducas WHERE dpercierre < '2025-01-01'", Decimal(150000), {}},
        {"no product takes part", "UPDATE decdeducci SET caplicexce = 'N'", Decimal(), {}},
        {"already calculated", "INSERT INTO deexcedrep (cidasociad, ccodcalcEx) VALUES ('100', '202510')", std::nullopt,
         QStringLiteral("Informando...|Ya se realizó el cálculo de excedentes a este Asociado..No se llevará a cabo en la liquidación")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.arrange) execAll(c.arrange);
        shown.clear();
        LiquidationSurplus s = surplus();
        // The cursors are read first; the capital is worked out from them.
        ASSERT_TRUE(s.met_cursoresexedente());
        EXPECT_EQ(s.met_obtcapital(), c.capital);
        EXPECT_EQ(shown, c.shown.isEmpty() ? QStringList{} : QStringList{c.shown});
    }
    execAll("DELETE FROM dehdeducas");
    shown.clear();
    EXPECT_FALSE(surplus().met_cursoresexedente());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje|No hay Fechas de Cierre Registradas.")});
}

// The result travels in the context: the load computes it and shows it on the product's row, and
// the write takes it from there later.
TEST_P(SurplusTest, TheLoadShowsTheSurplusAndWritesNothingTheFirmRunWritesIt) {
    instance("100", "0001", "001", 1000);
    typed = {QStringLiteral("0.05")};
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(loader(conn(), "0004").validate(QStringLiteral("100")).loaded) << shown.join(u'\n').toStdString();
    // The stored balance of 0051 is 0 while its row shows 10000, which is 0.05 of the average
    // capital of 200,000.
    EXPECT_EQ(listed(), (QStringList{"0001-001:1000.00/0.00/0/", "0051-001:10000.00/0.00/0/"}));
    EXPECT_EQ(testdb::snapshot(conn()), before);

    {
        Transaction tx(conn());
        // Uses the same context the load filled, inside a transaction that the caller commits.
        ASSERT_TRUE(writeComputedBalances(conn(), ctx));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows(QStringLiteral("dededucaso WHERE ccoddeducc = '0051'"), QStringLiteral("nmtoprinci")), QStringLiteral("10000"));
}

TEST_P(SurplusTest, SchoolSavingsFromTheFirstAndLastClosingsAfterAReversal) {
    today = QDate(2026, 9, 15);
    instance("100", "0012", "001", 500);
    closing("0012", QDate(2026, 1, 31), 1000);
    closing("0012", QDate(2026, 5, 31), 2000);
    closing("0012", QDate(2026, 8, 31), 3000);
    typed = {QStringLiteral("0.1")};
    surplus().met_calcexeahoescolar();
    // The first and last closings, 1000 and 3000, average 2000, and a factor of 0.1 gives 200. The
    // closing of May lies between them and is not counted. The result goes to the interest, so the
    // principal side is a dash.
    EXPECT_EQ(computed("0012"), QStringLiteral("-/200.00"));
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Factor Exedente Escolar|Digite el porcentaje del Factor que desea utilizar para "
                                                  "el Exedente Escolar:|0.00")});
    EXPECT_EQ(ctx.properties.prp_validacajaescolar, 1);

    // A liquidation reversed on 15 May moves the start: the January closing drops out and the
    // average of 2000 and 3000 is 2500.
    insert(QStringLiteral("ascopaliqu"), {{"cidasociad", "100"}, {"cconsectut", 1}, {"cstaliquid", "LF"}, {"creversada", "S"},
                                          {"dfechareve", QDateTime(QDate(2026, 5, 15), QTime(9, 0))}});
    EXPECT_EQ(surplus().met_obtahoescolar(QDate(2026, 1, 31), QDate(2026, 9, 30)), Decimal(2500));

    // Asked once per opening; the messages of a member without school savings.
    prompts.clear();
    surplus().met_calcexeahoescolar();
    EXPECT_TRUE(prompts.isEmpty());
    // With no balance left the amount is zero and a message says so.
    execAll("UPDATE dededucaso SET nmtoprinci = 0 WHERE ccoddeducc = '0012'");
    shown.clear();
    EXPECT_TRUE(surplus().met_obtahoescolar(QDate(2026, 1, 31), QDate(2026, 9, 30)).isZero());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Informando...|El saldo del ahorro escolar es igual a 0")});
}

// Runs the cases above on the database engines.
VELNOR_DB_TEST_SUITE(SurplusTest);
