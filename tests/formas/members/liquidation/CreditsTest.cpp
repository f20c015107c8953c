// The credits of a liquidation on both engines: the loans listed in order with their
// columns, interest and accounts, the foreign-currency notice, a credit wholly in transit
// dropped, the amounts to cancel kept in a firm run, a failed refresh leaving every loan
// as it was, and the statements of a load following the loans, not their instalments.
#include "MemberLoadFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/credits/LiquidationCredits.h"

using namespace members::liquidation;

class CreditsTest : public MemberLoadTest {
protected:
    void SetUp() override {
        MemberLoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        line("L1", 1, "CRC");
        line("L2", 2, "CRC");
        line("L3", 1, "USD");
        line("LX", 1, "CRC", "S");
        line("L9", 1, "CRC");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET clineliqui = 'L9'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ccuentacxc = 'CXC9', ccuentadxc = 'DXC9' WHERE ccodigolin = 'L9'")));
        loan("OP-A", "L1", 5000, 24, 0, "D");
        loan("OP-B", "L1", 3000, 12, 2);
        loan("OP-C", "L2", 1000, 12, 0);
        loan("OP-D", "L3", 800, 12, 0);    // another currency
        loan("OP-E", "LX", 800, 12, 0);    // its line is left out of liquidations
        loan("OP-F", "L1", 0, 12, 0);      // paid off
        instalment("OP-A", "T", QDate(2026, 12, 25), 20, 500);
        instalment("OP-C", "T", QDate(2026, 12, 25), 0, 1000);
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ctx.values.vpbn_proyeccion = 1;
        ctx.properties.prp_caplfecren = QStringLiteral("N");
    }
    void line(const char* code, int priority, const char* currency, const char* leftOut = "N") {
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", code}, {"cdetalleli", QStringLiteral("Línea %1").arg(code)},
                                              {"nprioridad", priority}, {"ccodmoneda", currency}, {"comiteliqu", leftOut},
                                              {"ccuentacxc", "CXC"}, {"ccuentadxc", "DXC"}, {"ccuentinte", "INT"}});
    }
    void loan(const char* operation, const char* line, int balance, int term, int paid, const char* document = "") {
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", operation}, {"cidasociad", "100"}, {"ccodigolin", line},
                                              {"nsaldocred", balance}, {"cfrecupago", "01"}, {"ntasainter", 12},
                                              {"dfepagreal", QDateTime(QDate(2026, 12, 20), QTime(0, 0))},
                                              {"dfechaform", QDateTime(QDate(2024, 1, 15), QTime(0, 0))}, {"nnumcuotas", term},
                                              {"npagosefec", paid}, {"nfrecupago", 30}, {"ctipodocum", document}});
    }
    void instalment(const char* operation, const char* status, const QDate& cut, int interest, int amortisation) {
        insert(QStringLiteral("plenvitran"), {{"cnumoperac", operation}, {"cidasociad", "100"}, {"cstatuspla", status},
                                              {"dfechacort", QDateTime(cut, QTime(0, 0))}, {"nmtointere", interest},
                                              {"nmtoamorti", amortisation}, {"caplicareg", "S"}});
    }
    LiquidationCredits credits(Connection& c) {
        return LiquidationCredits(c, ctx, questions(), Installation::fixed({}), today);
    }
    QStringList list() const {
        QStringList out;
        for (const LiquidationLoan& l : ctx.curcrprestamo01.allRows())
            out << QStringLiteral("%1:%2/%3/%4/%5/%6").arg(l.cnumoperac, l.ntransito.toString(), l.ninteres.toString(), l.ccuentacon,
                                                           l.ccuenuelin, l.cdetalleli);
        return out;
    }
};

TEST_P(CreditsTest, TheLoansALiquidationSettlesInOrder) {
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1) << shown.join(u'\n').toStdString();
    // OP-B: 3,000 × 12% × 10 / 360 = 10.00. OP-A: 20 overdue + (5,000 − 500) × 12% × 5 / 360 = 27.50.
    // OP-C: 5 days on 1,000 − 1,000 = 0.00, not projected so still listed; its remaining term
    // is exactly 360 days (12 × 30), so the liquidation line's long-term account. OP-B has 300.
    EXPECT_EQ(list(), (QStringList{"OP-B:0.00/10.00/CXC/CXC9/Línea L1", "OP-A:500.00/27.50/DXC/DXC9/Línea L1",
                                   "OP-C:1000.00/0.00/CXC/DXC9/Línea L2"}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("met_traecreditos|Existen créditos de éste asociado en otras monedas que no pueden ser "
                                                "liquidados mediante ésta opción.")});
    EXPECT_TRUE(ctx.values.vpbn_totalcreditos.isZero()) << "nothing ticked to spread";
    EXPECT_EQ(ctx.curcrprestamo01.at(0).dfechaform02, std::optional<QDate>(QDate(2024, 1, 15)));

    // With the transit projected, OP-C is wholly in transit and not settled here.
    ctx.chkccaplatran = true;
    shown.clear();
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1);
    ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
    EXPECT_TRUE(ctx.curcrprestamo01.at(1).lcplatraref);
}

TEST_P(CreditsTest, TheForeignCurrencyNoticeWithAndWithoutLocalCredits) {
    const QString notice = QStringLiteral("met_traecreditos|Existen créditos de éste asociado en otras monedas que no pueden ser "
                                          "liquidados mediante ésta opción.");
    struct Case {
        const char* name;
        const char* paidOff;  // the loans brought to a zero balance first
        QStringList listed;
        bool noticed;
    };
    const Case cases[] = {
        {"foreign only: nothing listed, still told", "'OP-A', 'OP-B', 'OP-C'", {}, true},
        {"local only", "'OP-D'", {"OP-B", "OP-A", "OP-C"}, false},
        {"neither", "'OP-A', 'OP-B', 'OP-C', 'OP-D'", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 800 WHERE cnumoperac IN ('OP-D', 'OP-E')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 5000 WHERE cnumoperac = 'OP-A'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 3000 WHERE cnumoperac = 'OP-B'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 1000 WHERE cnumoperac = 'OP-C'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 0 WHERE cnumoperac IN (%1)").arg(QString::fromLatin1(c.paidOff))));
        shown.clear();
        ASSERT_EQ(credits(conn()).met_traecreditos(), 1) << shown.join(u'\n').toStdString();
        QStringList listed;
        for (const LiquidationLoan& l : ctx.curcrprestamo01.allRows()) listed << l.cnumoperac;
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(shown, c.noticed ? QStringList{notice} : QStringList{});
    }
}

TEST_P(CreditsTest, AFirmRunKeepsTheAmountsToCancel) {
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1);
    ctx.curcrprestamo01.edit(0, [](LiquidationLoan& l) { l.nmtocancel = Decimal(700); });
    ctx.curcrprestamo01.leaveRow();
    ctx.values.vpbn_proyeccion = 0;
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1);
    EXPECT_EQ(ctx.curcrprestamo01.at(0).nmtocancel, Decimal(700));
    EXPECT_TRUE(ctx.curcrprestamo01.at(1).nmtocancel.isZero());
    EXPECT_EQ(ctx.values.vpbn_totalcreditos, Decimal(700));
}

TEST_P(CreditsTest, TheRefreshGivesEachLoanItsArrearsBeyondTheGraceDays) {
    // The grace days (2 of the 5 days the in-transit items are late) and the member's year
    // days (300, not the 360 of a payroll type without): as the member's load read them
    // with his payroll type, or read by the credits once where the context holds no such
    // row of this member. Member 200's payroll type counts other days.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET ndias_mora = 2")) &&
                conn().exec(QStringLiteral("UPDATE astipoplan SET ndiasxano = 300")) &&
                conn().exec(QStringLiteral("UPDATE crcodlinea SET nintermora = 24")));
    insert(QStringLiteral("astipoplan"), {{"ctipoplani", "02"}, {"cnombtipop", "Quincenal"}, {"nnumerdias", 15}, {"ndiasxano", 100}});
    member("200", "R", "Luis Vega");
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ctipoplani = '02' WHERE cidasociad = '200'")));
    auto loaded = [this](const char* id) {
        ASSERT_EQ(load(id).verdict, MemberLoadOutcome::Verdict::Accepted) << shown.join(u'\n').toStdString();
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int daysRead;   // reads of the grace or year days by this load of the credits
    };
    const Case cases[] = {
        {"no payroll type loaded", [this] { ctx.curDatosAso = Cursor(); }, 2},
        {"the member's own load", [&] { loaded("100"); }, 0},
        {"another member's load", [&] { loaded("200"); }, 2},
        {"a payroll type read without the days",
         [this] {
             ASSERT_TRUE(conn().exec(QStringLiteral("SELECT nnumerdias, cidasociad FROM asmaestras m JOIN astipoplan t"
                                                    " ON t.ctipoplani = m.ctipoplani WHERE cidasociad = '100'"),
                                     {}, &ctx.curDatosAso));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nintermora = 99 WHERE cnumoperac IN ('OP-A', 'OP-B', 'OP-C')")));
        c.arrange();
        ForwardingConnection fc(conn());
        int daysRead = 0;
        fc.afterStatement = [&](const QString& sql) {
            if (sql.contains(QStringLiteral("ndias_mora")) || sql.contains(QStringLiteral("ndiasxano"))) ++daysRead;
        };
        ASSERT_EQ(credits(fc).met_traecreditos(), 1) << shown.join(u'\n').toStdString();
        // 500 and 1000 at 24 % a year for 3 days of 300: 1.20 and 2.40; OP-B has no items;
        // the loans not listed are not touched.
        EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, nintermora"), QStringLiteral("cnumoperac")),
                  QStringLiteral("OP-A/1.2 OP-B/0 OP-C/2.4 OP-D/0 OP-E/0 OP-F/0"));
        EXPECT_EQ(daysRead, c.daysRead);
    }
}

TEST_P(CreditsTest, AFailedRefreshLeavesEveryLoanAsItWas) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nintermora = 99")));
    ctx.curcrprestamo01.append({});
    // The member's loans are refreshed by one statement after one read of their items: a
    // failure of either leaves every loan as it was. Outside a transaction the refresh
    // takes its own; inside the firm run's, the run's rollback undoes it.
    for (bool inTransaction : {false, true})
        for (const char* failing : {"UPDATE crprestamo SET nintermora", "FROM plenvitran i"}) {
            SCOPED_TRACE(std::string(failing) + (inTransaction ? " (in a transaction)" : ""));
            shown.clear();
            ForwardingConnection fc(conn());
            fc.failing = QRegularExpression(QString::fromLatin1(failing));
            {
                std::optional<Transaction> tx;
                if (inTransaction) tx.emplace(fc);
                EXPECT_EQ(credits(fc).met_traecreditos(), -1);
            }
            ASSERT_EQ(shown.size(), 2);
            EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Mensaje del sistema|No se pudieron actualizar los saldos de los créditos")));
            EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("nintermora")), QStringLiteral("99 99 99 99 99 99"));
            EXPECT_EQ(ctx.curcrprestamo01.size(), 1) << "the list keeps its rows";
            EXPECT_FALSE(conn().inTransaction());
        }
}

TEST_P(CreditsTest, AFailedReadOfTheListOrItsInstalmentsIsToldInAndOutOfATransaction) {
    // The list and the instalments are read together, once, before the loans' refresh;
    // either failing stops the load with the engine's text, before any notice.
    struct Case {
        const char* name;
        const char* failing;
        int passFirst;
    };
    const Case cases[] = {
        {"the list", "ORDER BY l.nprioridad", 0},
        {"the instalments", "caplicareg = \\?", 0},
    };
    for (bool inTransaction : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? " (in a transaction)" : ""));
            shown.clear();
            ForwardingConnection fc(conn());
            fc.failing = QRegularExpression(QString::fromLatin1(c.failing));
            fc.passFirst = c.passFirst;
            std::optional<Transaction> tx;
            if (inTransaction) tx.emplace(fc);
            EXPECT_EQ(credits(fc).met_traecreditos(), -1);
            EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|La base de datos no aceptó la operación.\n\nno such table: simulated")});
        }
}

TEST_P(CreditsTest, TheListIsReadOnceAndTakesTheArrearsAsTheyAreStored) {
    // 3 days beyond the grace at 24 % a year of 365 days: 500 -> 0.986..., 1000 -> 1.972...,
    // kept as 0.99 and 1.97. The list shows what its loans keep, without reading them again,
    // in the screen's load and inside the firm run's transaction.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET ndias_mora = 2")) &&
                conn().exec(QStringLiteral("UPDATE astipoplan SET ndiasxano = 365")) &&
                conn().exec(QStringLiteral("UPDATE crcodlinea SET nintermora = 24")));
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nintermora = 7")));
        ForwardingConnection fc(conn());
        int listReads = 0;
        fc.afterStatement = [&](const QString& sql) { listReads += sql.contains(QStringLiteral("ORDER BY l.nprioridad")); };
        {
            std::optional<Transaction> tx;
            if (inTransaction) tx.emplace(fc);
            ASSERT_EQ(credits(fc).met_traecreditos(), 1) << shown.join(u'\n').toStdString();
            if (tx) ASSERT_TRUE(tx->commit());
        }
        QStringList listed;
        for (const LiquidationLoan& l : ctx.curcrprestamo01.allRows()) listed << l.cnumoperac + u'/' + l.nintermora.toString();
        EXPECT_EQ(listed, (QStringList{"OP-B/0.00", "OP-A/0.99", "OP-C/1.97"}));
        EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, nintermora"), QStringLiteral("cnumoperac")),
                  QStringLiteral("OP-A/0.99 OP-B/0 OP-C/1.97 OP-D/7 OP-E/7 OP-F/7"));
        EXPECT_EQ(listReads, 1);
    }
}

TEST_P(CreditsTest, TheStatementsOfALoadFollowTheLoansNotTheirInstalments) {
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1);
    qint64 before = conn().statementCount();
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1);
    const qint64 few = conn().statementCount() - before;
    for (int month = 1; month <= 9; ++month) instalment("OP-B", "A", QDate(2026, month, 25), 5, 100);
    before = conn().statementCount();
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1);
    EXPECT_EQ(conn().statementCount() - before, few);
}

TEST_P(CreditsTest, TheAccruedModeAndTheServersAnswers) {
    // Accrued mode: the daily interest of the in-transit cut-off less what it already took.
    ctx.values.vpbc_devengo = QStringLiteral("S");
    insert(QStringLiteral("crinterdia"), {{"cnumoperac", "OP-A"}, {"dfechacort", QDateTime(QDate(2026, 12, 25), QTime(0, 0))},
                                          {"nmtointere", 45}});
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET nintdeveng = 5 WHERE cnumoperac = 'OP-A'")));
    ASSERT_EQ(credits(conn()).met_traecreditos(), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(ctx.curcrprestamo01.at(1).cnumoperac, QStringLiteral("OP-A"));
    EXPECT_EQ(ctx.curcrprestamo01.at(1).ninteres, Decimal(40));
    EXPECT_TRUE(ctx.curcrprestamo01.at(0).ninteres.isZero()) << "OP-B accrued nothing";

    // Client 0362: a line of returned instalments takes the server's interest.
    ctx.values.vpbc_devengo = QStringLiteral("N");
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ccuoperdev = 'S' WHERE ccodigolin = 'L1'")));
    provide(QStringLiteral("Usp_Sel_General_GetInteDeveCred_Filter"), {{"ccuoperdev", "S"}, {"nmtointere", Decimal(12)}});
    ctx.switches.prp_ccuoperdev = QStringLiteral("S");
    ASSERT_EQ(LiquidationCredits(conn(), ctx, questions(), Installation::fixed(QStringLiteral("0362"), {"crcodlinea.ccuoperdev"}),
                                 today)
                  .met_traecreditos(),
              1);
    EXPECT_EQ(ctx.curcrprestamo01.at(0).ninteres, Decimal(12));
    EXPECT_EQ(ctx.curcrprestamo01.at(1).ninteres, Decimal(12));
    EXPECT_EQ(ctx.curcrprestamo01.at(2).ninteres, Decimal()) << "OP-C's line is not one of returned instalments";
}

TEST_P(CreditsTest, TheResignationChargesOf0414InTheGridsCopy) {
    line("0000000001", 1, "CRC");
    loan("OP-R", "0000000001", 2000, 12, 2);
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C2"}, {"caplisobre", "M"}, {"capliqrenu", "S"},
                                          {"nvalorporc", Decimal::fromString(u"2.5")}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "0000000001"}, {"ccodigocar", "C2"}});
    for (const char* condition : {"01", "03"}) {
        SCOPED_TRACE(condition);
        ctx.curasmaestras = Cursor(QStringList{QStringLiteral("ccondlabor")});
        ctx.curasmaestras.append({QString::fromLatin1(condition)});
        ctx.properties.prp_marca = false;
        ASSERT_EQ(LiquidationCredits(conn(), ctx, questions(), Installation::fixed(QStringLiteral("0414")), today).met_traecreditos(), 1);
        EXPECT_TRUE(ctx.properties.prp_marca);
        ASSERT_EQ(ctx.cur_credits.size(), ctx.curcrprestamo01.size());
        Decimal charges;
        for (const LiquidationLoan& l : ctx.cur_credits.allRows()) charges += l.ncargotran;
        // 2,000 × 2.5 / 100 on the one line that bears it, 2 payments of 12 made.
        EXPECT_EQ(charges, QLatin1String(condition) == QLatin1String("03") ? Decimal(50) : Decimal());
    }
}

// Client 0020: the charges of the period stand in for the charges in transit of a loan
// that has none (1% of the balance plus a fixed 15.00 on line L1); those charged by
// percentage go to cur_cargosnoplani with the employer's next cut-off when the
// registering procedure exists. The line's charges are read once per line, not per credit.
TEST_P(CreditsTest, TheChargesOfThePeriodOf0020) {
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C1"}, {"cdetacargo", "Comisión"}, {"caplisobre", "P"}, {"caplicable", "P"},
                                          {"ccuotsobre", "S"}, {"nvalorporc", 1}});
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C2"}, {"cdetacargo", "Papelería"}, {"caplisobre", "P"}, {"caplicable", "M"},
                                          {"nmontocarg", 15}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "L1"}, {"ccodigocar", "C1"}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "L1"}, {"ccodigocar", "C2"}});
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET ncargotran = 7 WHERE cnumoperac = 'OP-B'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET ccodplani1 = '01', dfeccorte1 = ?"),
                            {QDateTime(QDate(2027, 1, 15), QTime(0, 0))}));
    ctx.cur_cargosnoplani.emplace(unplannedChargeColumns());
    const QString registering = QStringLiteral("Usp_Ins_RegistroCargosAplicados_Filter");
    auto of0020 = [&](Connection& c) {
        return LiquidationCredits(c, ctx, questions(), Installation::fixed(QStringLiteral("0020"), {}, {registering}), today);
    };
    ASSERT_EQ(of0020(conn()).met_traecreditos(), 1) << shown.join(u'\n').toStdString();
    QStringList charges;
    for (const LiquidationLoan& l : ctx.curcrprestamo01.allRows()) charges << l.cnumoperac + u':' + l.ncargotran.toString();
    // OP-B keeps its own 7.00; OP-A: 5,000 × 1% + 15 = 65.00; OP-C's line has no charge.
    EXPECT_EQ(charges, (QStringList{"OP-B:7.00", "OP-A:65.00", "OP-C:0.00"}));
    QStringList unplanned;
    for (const UnplannedCharge& u : ctx.cur_cargosnoplani->allRows())
        unplanned << QStringList{u.cidasociad, u.cinstuasoc, u.ctipoplani, u.dfechacort, u.ccodigocar.trimmed(),
                                 u.nmontocarg.toString(), u.cnumoperac}
                         .join(u'/');
    EXPECT_EQ(unplanned, (QStringList{"100/I1/01/15/01/2027/C1/30.00/OP-B", "100/I1/01/15/01/2027/C1/50.00/OP-A"}));

    // One more credit on L1 costs the charges no statement of their own.
    auto extra = [&] {
        const qint64 before = conn().statementCount();
        EXPECT_EQ(of0020(conn()).met_traecreditos(), 1);
        const qint64 charged = conn().statementCount() - before;
        const qint64 plain = conn().statementCount();
        EXPECT_EQ(credits(conn()).met_traecreditos(), 1);
        return charged - (conn().statementCount() - plain);
    };
    const qint64 withTwo = extra();
    loan("OP-G", "L1", 2000, 12, 0);
    EXPECT_EQ(extra(), withTwo);
}

// Client 0414's resignation charges of the credits are read in one statement per load.
TEST_P(CreditsTest, TheResignationChargesOf0414AreReadOncePerLoad) {
    line("0000000001", 1, "CRC");
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C2"}, {"caplisobre", "M"}, {"capliqrenu", "S"}, {"nvalorporc", 2}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "0000000001"}, {"ccodigocar", "C2"}});
    auto statements = [&](const char* condition) {
        ctx.curasmaestras = Cursor(QStringList{QStringLiteral("ccondlabor")});
        ctx.curasmaestras.append({QString::fromLatin1(condition)});
        const qint64 before = conn().statementCount();
        EXPECT_EQ(LiquidationCredits(conn(), ctx, questions(), Installation::fixed(QStringLiteral("0414")), today).met_traecreditos(), 1);
        return conn().statementCount() - before;
    };
    loan("OP-R", "0000000001", 2000, 12, 2);
    statements("01");   // the connection's first load also reads the loans' column widths, once
    EXPECT_EQ(statements("03") - statements("01"), 1);
    loan("OP-S", "0000000001", 1000, 12, 2);
    loan("OP-T", "L1", 1000, 12, 2);
    EXPECT_EQ(statements("03") - statements("01"), 1);
    Decimal sum;
    for (const LiquidationLoan& l : ctx.cur_credits.allRows()) sum += l.ncargotran;
    EXPECT_EQ(sum, Decimal()) << "condition 01 charges nothing";
    statements("03");
    sum = Decimal();
    for (const LiquidationLoan& l : ctx.cur_credits.allRows()) sum += l.ncargotran;
    EXPECT_EQ(sum, Decimal(60)) << "2% of 2,000 and of 1,000";
}

VELNOR_DB_TEST_SUITE(CreditsTest);
