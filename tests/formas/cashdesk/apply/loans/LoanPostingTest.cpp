// The posting of a receipt's loan line: the loan transaction from a draft and from the
// desk, per payment type; the driver's claim and checks; the steps of other processes in
// their order (fakes here); the charge journal lines; two desks paying one loan.
#include "LoanPostingFixture.h"
#include "formas/cashdesk/apply/loans/LoanMark.h"

#include <chrono>
#include <thread>

using namespace loanpostingtest;

namespace {

// At the desk: the line's parts, the loan's payments so far, balance and rate, its dates
// with their time, the concept's consecutive, the manager; then the other processes'
// steps in their order and the loan's transit totals.
TEST_P(LoanPostingTest, DeskLineRecordsTheLineAndTheLoanBeforeThePayment) {
    exec("UPDATE crprestamo SET namortitra = 9 WHERE cnumoperac = ?", {kOp});
    ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
    EXPECT_EQ(transactions(), QStringList{"0000000041 0001 150 120 20 5 3 3 2 880 5 1-0101-0101 0001 1 12.5 N G1 0 "
                                          "0000000123 CAJ ANA 2026-02-10 09:30 2026-02-28 08:00 2026-03-31 08:00"});
    EXPECT_EQ(d->consecutivo, 5);
    EXPECT_EQ(number("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'"), 6);
    EXPECT_EQ(d->called, (QStringList{"planillas", "nuevas", "prestamo", "arreglo"}));
    EXPECT_EQ(number("SELECT namortitra FROM crprestamo WHERE cnumoperac = ?", {kOp}), 0) << "transit totals recomputed";
    EXPECT_EQ(number("SELECT COUNT(*) FROM crcargotra"), 0);
    EXPECT_TRUE(d->lines.empty());
}

// The loan transaction's days in arrears: from the loan's oldest pending instalment to
// the server's date, less the payroll's grace days; the same after a cancellation's
// server backup, when the line reads the loan again for itself.
TEST_P(LoanPostingTest, DaysInArrearsCountFromTheOldestPendingInstalment) {
    if (number("SELECT COUNT(*) FROM plparametr") == 0) exec("INSERT INTO plparametr (ndias_mora) VALUES (3)");
    exec("UPDATE plparametr SET ndias_mora = 3");
    serve(QStringLiteral("USP_Gen_Cajas_RespPlanillasTP_Filter"), QStringLiteral("SELECT 1 AS ok"));
    const QDate serverDay = QDate::currentDate();
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> instalments;   // status, days before the server's date
        const char* type;
        const char* backup;                                     // prp_cplaniresp
        qint64 days;
    } cases[] = {
        {"none pending", {{"T", 40}, {"A", 70}}, "0001", "N", 0},
        {"the oldest pending counts", {{"P", 4}, {"P", 10}, {"T", 40}}, "0001", "N", 7},
        {"after the server's backup", {{"P", 4}, {"P", 10}}, "0006", "S", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM crregitran");
        exec("DELETE FROM plenvitran");
        for (const auto& [status, ago] : c.instalments)
            exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, cnumoperac, ccodigolin, cstatuspla, dfechacort)"
                 " VALUES (?, 'E1', '01', ?, 'L01', ?, ?)",
                 {kMemberId, kOp, QString::fromLatin1(status), QDateTime(serverDay.addDays(-ago), QTime(0, 0))});
        d->desk.switches.prp_cplaniresp = QString::fromLatin1(c.backup);
        ASSERT_TRUE(d->post(deskLoanLine(QString::fromLatin1(c.type)))) << d->mensaje.toStdString();
        EXPECT_EQ(number("SELECT ndiasatras FROM crregitran"), c.days);
        EXPECT_EQ(rows("SELECT ccodgestor FROM crregitran"), QStringList{"G1"});
    }
}

// Who pays and what the row leaves owed, at the desk.
TEST_P(LoanPostingTest, DeskPayerAndBalanceAfter) {
    const struct {
        const char* name;
        bool guarantorsListed;
        const char* guarantor;
        const char* type;
        bool considera;
        const char* payer;
        int balance;
    } cases[] = {
        {"a guarantor typed on a credit without guarantors", false, "2-0202-0202", "0001", true, "1-0101-0101", 880},
        {"a guarantor chosen from the list", true, "2-0202-0202", "0001", true, "2-0202-0202", 880},
        {"the member chosen from the list", true, "", "0001", true, "1-0101-0101", 880},
        {"a cancellation counting instalments in transit", false, "", "0006", true, "1-0101-0101", 880},
        {"a cancellation not counting them", false, "", "0006", false, "1-0101-0101", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM crregitran");
        exec("UPDATE crprestamo SET nsaldocred = 1000 WHERE cnumoperac = ?", {kOp});
        d->guarantorsListed = c.guarantorsListed;
        d->considera = c.considera;
        TransactionLine l = deskLoanLine(QString::fromLatin1(c.type));
        l.cidfiadore = QString::fromLatin1(c.guarantor);
        ASSERT_TRUE(d->post(l)) << d->mensaje.toStdString();
        EXPECT_EQ(d->payer, QString::fromLatin1(c.payer));
        EXPECT_EQ(number("SELECT COUNT(*) FROM crregitran WHERE cidasociad = ? AND nsaldoactu = ?",
                         {QString::fromLatin1(c.payer), c.balance}),
                  1);
    }
}

// A loan without a last-payment date writes NULL there, at the desk as from a draft.
TEST_P(LoanPostingTest, NoLastPaymentDateIsWrittenAsNull) {
    exec("UPDATE crprestamo SET dfeculabon = NULL");
    exec("UPDATE cagirotran SET nsaldoactu = 760");   // what the draft leaves after the desk's payment
    ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
    TransactionLine later = draftLoanLine();
    later.dfetransac = QDateTime(today, QTime(10, 16));
    ASSERT_TRUE(d->post(later)) << d->mensaje.toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM crregitran WHERE dfecultabo IS NULL"), 2);
}

// From a draft, by payment type: the row (or none), the charges, the loan, the entry's
// lines, the steps run and the draft moved to history.
TEST_P(LoanPostingTest, DraftRowsByPaymentType) {
    const struct {
        const char* type;
        QStringList rows;
        int charges;
        const char* loan;
        int entryLines;
        QStringList called;
    } cases[] = {
        {"0001",
         {"0000000041 0001 150 120 20 5 3 5 0 880 5 1-0101-0101 0001 1 12.5 S G1 0 0000000123 CAJ ANA "
          "2026-02-10 00:00 2026-03-15 00:00 2026-03-31 00:00"},
         2, "880/50/DES/0000000001", 0, {"planillas", "nuevas", "prestamo", "arreglo"}},
        // The balance raised by the amount and the line's instalment; the draft's own
        // entry lines; no other step.
        {"0012",
         {"0000000041 0001 150 120 20 5 3 5 0 1150 5 1-0101-0101 0012 1 12.5 S G1 0 0000000123 CAJ ANA "
          "2026-02-10 00:00 2026-03-15 00:00 2026-03-31 00:00"},
         0, "1150/60/DES/0000000001", 2, {}},
        // A disbursement: no row, the receipt's entry into the loan, even without a
        // disbursement entry before.
        {"0010", {}, 0, "1000/50/CAJ/0000000123", 0, {"planillas", "nuevas", "prestamo", "arreglo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Transaction each(conn());   // rolled back: the next case starts from the fixture's rows
        if (QLatin1String(c.type) == QLatin1String("0010")) exec("UPDATE crprestamo SET cnumasient = '' WHERE cnumoperac = ?", {kOp});
        ASSERT_TRUE(d->post(draftLoanLine(QString::fromLatin1(c.type)))) << d->mensaje.toStdString();
        EXPECT_EQ(transactions(), c.rows);
        EXPECT_EQ(rows("SELECT corigmovim, cnumoperac, cnumrecibo, ccodigocar, nmontocarg FROM crcargotra ORDER BY ccodigocar"),
                  c.charges ? QStringList({"01/OP1/0000000041/C1/3", "01/OP1/0000000041/C2/2"}) : QStringList());
        EXPECT_EQ(loanRow(), QString::fromLatin1(c.loan));
        ASSERT_EQ(int(d->lines.size()), c.entryLines);
        if (c.entryLines) {
            EXPECT_EQ(d->lines[0].ccuentacon + d->lines[0].ctipomovim + d->lines[0].nmontomovi.toString(2), "1-01DB150.00");
            EXPECT_EQ(d->lines[1].cdocurefer, kReceipt) << "the receipt is the reference of the copied lines";
        }
        EXPECT_EQ(d->called, c.called);
        EXPECT_EQ(number("SELECT COUNT(*) FROM cahgirotra WHERE nconstrans = 7 AND cstatustra = 'A'"), 1);
        EXPECT_EQ(number("SELECT COUNT(*) FROM cagirotran"), 0);
    }
}

// The draft's marks: the guarantor of a line taken from a draft pays; the same line
// modified at the desk is the member's; the last marked draft of the loan gives the mark
// and the real payment date, and a NULL date leaves the loan's.
TEST_P(LoanPostingTest, DraftPayerMarkAndRealPaymentDate) {
    const struct {
        const char* name;
        const char* origin;
        std::vector<ListedDraft> marked;
        const char* payer;
        const char* mark;
        const char* paidUpTo;
    } cases[] = {
        {"a guarantor's line from the draft", "OT", {{true, 7, "OP1", "L01", QStringLiteral("S"), std::nullopt}},
         "2-0202-0202", "S", "2026-02-28"},
        {"the same line modified at the desk", "CA", {{true, 7, "OP1", "L01", QStringLiteral("N"),
                                                       QDateTime(QDate(2026, 3, 15), QTime(7, 0))}},
         "1-0101-0101", "N", "2026-03-15"},
        {"two marked drafts: the later wins", "OT",
         {{true, 7, "OP1", "L01", QStringLiteral("S"), QDateTime(QDate(2026, 3, 15), QTime(7, 0))},
          {false, 8, "OP1", "L01", QStringLiteral("S"), QDateTime(QDate(2026, 3, 25), QTime(7, 0))},
          {true, 9, "OP1", "L01", QStringLiteral("X"), QDateTime(QDate(2026, 3, 20), QTime(7, 0))}},
         "2-0202-0202", "N", "2026-03-20"},
        {"no marked draft of the loan", "OT", {{true, 9, "OP9", "L01", QStringLiteral("S"), std::nullopt}},
         "2-0202-0202", "N", "2026-02-28"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransactionLine l = draftLoanLine();
        l.origen = QString::fromLatin1(c.origin);
        l.cidfiadore = kGuarantor;
        d->marked = c.marked;
        Transaction tx(conn());
        apply::ReceiptKeys keys{kReceipt, kEntry, QStringLiteral("CAJ"), QDateTime(today, QTime(10, 15, 30)), {}};
        LoanPostingContext ctx{.c = conn(), .desk = d->desk, .line = l, .keys = keys, .member = kMemberId,
                               .credit = d->credit, .entryLines = d->lines, .rates = d->rates};
        ctx.cur_girotran = c.marked;
        ASSERT_TRUE(actualizar_movprestamo_congiro(ctx, d->steps)) << ctx.mensaje.toStdString();
        EXPECT_EQ(ctx.vlcc_quienpaga, QString::fromLatin1(c.payer));
        EXPECT_EQ(rows("SELECT cidasociad, cconplatra FROM crregitran"), QStringList{QString::fromLatin1(c.payer) + u'/'
                                                                                      + QString::fromLatin1(c.mark)});
        EXPECT_EQ(conn().scalar("SELECT dfepagreal FROM crregitran").toDate(), QDate::fromString(c.paidUpTo, Qt::ISODate));
        EXPECT_EQ(ctx.prp_cnumrecibom, kReceipt);
        // rolled back by the guard
    }
    applied = false;
}

// The draft path refuses a loan without its payment dates, in this order, and a draft the
// server no longer takes; each leaves nothing.
TEST_P(LoanPostingTest, DraftRefusals) {
    QStringList calls;
    const struct {
        const char* name;
        const char* setup;
        const char* answer;   // the server's re-validation, registered when given
        const char* message;
        bool reload;
    } cases[] = {
        {"no next-payment date", "UPDATE crprestamo SET dfeproxabo = NULL, dfepagreal = NULL", nullptr,
         "La fecha de próximo pago es incorrecta.", false},
        {"no real payment date", "UPDATE crprestamo SET dfepagreal = NULL", nullptr,
         "La fecha de pago real (ultima cuota cancelada) es incorrecta.", false},
        {"the server refuses and asks for a reload", "", "SELECT 'S' AS cprodujoin, 'Giro vencido' AS cmensajeus,"
         " 'S' AS climpiadat", "Giro vencido", true},
        {"the server refuses", "", "SELECT 'S' AS cprodujoin, 'Giro anulado' AS cmensajeus, 'N' AS climpiadat",
         "Giro anulado", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction each(conn());
        if (c.setup[0]) exec(QString::fromUtf8(c.setup));
        d->desk.installation = Installation::fixed(QString());
        if (c.answer) {
            serve(QStringLiteral("Usp_Sel_Cobros_ValGiroTransito_Filter"), QString::fromUtf8(c.answer), &calls);
            d->desk.installation = Installation::fixed(QString(), {}, {QStringLiteral("Usp_Sel_Cobros_ValGiroTransito_Filter")});
        }
        const TransactionLine line = draftLoanLine();
        const QString before = testdb::snapshot(conn());
        EXPECT_FALSE(d->post(line));
        EXPECT_EQ(d->mensaje, QString::fromUtf8(c.message));
        EXPECT_EQ(d->after.emptyPayments, c.answer != nullptr);
        EXPECT_EQ(d->after.reloadAndClear, c.reload);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    EXPECT_EQ(calls, (QStringList{"7", "7"})) << "the server is asked with the draft's number";
}

// The driver's checks before anything is written, and the payment types they spare.
TEST_P(LoanPostingTest, DriverRefusesAMissingUndisbursedOrChangedLoan) {
    // The line computed with the loan's mark read before the newer transaction or after it
    // (judged on the mark alone, not on the stamps), or without one.
    enum Mark { NoMark, MarkBefore, MarkAfter };
    const struct {
        const char* name;
        const char* setup;
        const char* type;
        QString message;
        const char* newerBy;   // a transaction paid by this id at 10:05, after the line's 10:00
        Mark mark = NoMark;
    } cases[] = {
        {"no such loan", "UPDATE crprestamo SET cnumoperac = 'OP2'", "0001", noLoanMessage(kOp), nullptr},
        {"not disbursed", "UPDATE crprestamo SET cnumasient = ''", "0001", notDisbursedMessage(kOp), nullptr},
        {"not disbursed but revolving", "UPDATE crprestamo SET cnumasient = '', ccrerevolu = 'S'", "0001", QString(), nullptr},
        {"not disbursed but a housing line", "UPDATE crprestamo SET cnumasient = ''; UPDATE crcodlinea SET cenfovivie = 'S'",
         "0001", QString(), nullptr},
        {"changed after the line was computed", "", "0001", changedSinceMessage(kOp, "PEDRO"), "1-0101-0101"},
        {"changed, for a draft adding to the balance", "", "0012", QString(), "1-0101-0101"},
        {"changed, for a disbursement", "", "0010", QString(), "1-0101-0101"},
        // Written under the guarantor's id, it changed the member's loan all the same.
        {"a guarantor's payment after the line was computed", "", "0001", changedSinceMessage(kOp, "PEDRO"), "2-0202-0202"},
        {"a mark older than the loan's last transaction", "", "0001", changedSinceMessage(kOp, "PEDRO"), "1-0101-0101",
         MarkBefore},
        {"the mark as the loan stands, though its stamp is newer", "", "0001", QString(), "1-0101-0101", MarkAfter},
        {"an old mark, for a draft adding to the balance", "", "0012", QString(), "1-0101-0101", MarkBefore},
        {"an old mark, for a disbursement", "", "0010", QString(), "1-0101-0101", MarkBefore},
        {"no newer transaction, with the mark", "", "0001", QString(), nullptr, MarkBefore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction each(conn());
        for (const QString& sql : QString::fromUtf8(c.setup).split(QStringLiteral("; "), Qt::SkipEmptyParts)) exec(sql);
        TransactionLine line = draftLoanLine(QString::fromLatin1(c.type));
        if (c.mark == MarkBefore) line.loanMark = readLoanMark(conn(), kOp);
        if (c.newerBy)
            exec("INSERT INTO crregitran (cnumoperac, cidasociad, dfetransac, ccodigousu, nsaldoactu, cmovianula, corigmovim)"
                 " VALUES ('OP1', ?, ?, 'PEDRO', 1000, 'N', '02')",
                 {QString::fromLatin1(c.newerBy), QDateTime(today, QTime(10, 5))});
        if (c.mark == MarkAfter) line.loanMark = readLoanMark(conn(), kOp);
        if (c.mark != NoMark) ASSERT_TRUE(line.loanMark.has_value());
        const QString before = testdb::snapshot(conn());
        const bool ok = d->post(line);
        EXPECT_EQ(ok, c.message.isEmpty()) << d->mensaje.toStdString();
        EXPECT_EQ(d->mensaje, c.message);
        // A refusal leaves nothing: a refused claim sent ahead leaves the transaction able
        // only to roll back.
        if (!ok && conn().aheadFailure().isEmpty()) EXPECT_EQ(testdb::snapshot(conn()), before) << "a refusal leaves nothing";
        else if (!ok) EXPECT_FALSE(conn().exec(QStringLiteral("SELECT 1")));
    }
}

// The liquidation switch: a registration of this loan's liquidation in the working
// month turns it on, another month or none turns it off; a failed read leaves it.
TEST_P(LoanPostingTest, LiquidationSwitchFollowsTheMonthOfTheRegistration) {
    const struct {
        const char* name;
        const char* before;
        const char* crecaintcr;
        std::optional<QDate> liquidated;
        const char* after;
    } cases[] = {
        {"registered this month", "N", "S", QDate(2026, 3, 2), "S"},
        {"the same month of another year", "N", "S", QDate(2025, 3, 2), "S"},
        {"registered last month", "S", "N", QDate(2026, 2, 27), "N"},
        {"no registration", "S", "N", std::nullopt, "N"},
        {"not asked without the switch", "N", "N", QDate(2026, 3, 2), "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction each(conn());
        if (c.liquidated)
            exec("INSERT INTO crrecaxliq (cidasociad, cnumoperac, dfechaliqu) VALUES (?, ?, ?)", {kMemberId, kOp, *c.liquidated});
        d->desk.switches.prp_crecaintcr = QString::fromLatin1(c.crecaintcr);
        d->existebitaasoc = QString::fromLatin1(c.before);
        ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
        EXPECT_EQ(d->existebitaasoc, QString::fromLatin1(c.after));
    }
    // A read that fails is said and the line goes on with the switch as it was.
    exec("DROP TABLE crrecaxliq");
    d->existebitaasoc = QStringLiteral("S");
    ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
    EXPECT_EQ(d->existebitaasoc, "S");
    EXPECT_EQ(dialogs.count(), 1);
}

// The payroll recalculated on the server after a draft that counted instalments in
// transit: for the clients that do it, for 0020 only on a line that is not revolving.
TEST_P(LoanPostingTest, PayrollRecalculationAfterADraftCountingInstalmentsInTransit) {
    QStringList calls;
    serve(QStringLiteral("usp_Recalculo_Planillas"), QStringLiteral("SELECT 1 AS ok"), &calls);
    const struct {
        const char* client;
        const char* revolving;
        const char* mark;
        bool asked;
    } cases[] = {
        {"022001", "N", "S", true}, {"0325", "S", "S", true}, {"003200", "N", "N", false},
        {"002000", "N", "S", true}, {"002000", "S", "S", false}, {"011100", "N", "S", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.client, c.revolving, c.mark).toStdString());
        Transaction each(conn());
        calls.clear();
        exec("UPDATE crcodlinea SET ccrerevolu = ?", {QString::fromLatin1(c.revolving)});
        d->desk.installation = Installation::fixed(QString::fromLatin1(c.client));
        TransactionLine l = draftLoanLine();
        d->marked.front().cconplatra = QString::fromLatin1(c.mark);
        ASSERT_TRUE(d->post(l)) << d->mensaje.toStdString();
        EXPECT_EQ(calls, c.asked ? QStringList{kMemberId} : QStringList());
    }
}

// At the desk the loan must be the member's: another member's operation is refused.
TEST_P(LoanPostingTest, DeskRefusesALoanOfAnotherMember) {
    exec("UPDATE crprestamo SET cidasociad = '9-9999-9999'");
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(d->post(deskLoanLine()));
    EXPECT_EQ(d->mensaje, "No fue posible obtener los datos de los créditos.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A step not joined refuses the line and the rollback leaves nothing of it.
TEST_P(LoanPostingTest, DefaultStepsRefuseTheLine) {
    d->steps = LoanPostingSteps();
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(d->post(deskLoanLine()));
    EXPECT_EQ(d->mensaje, LoanPostingSteps::notJoinedMessage("actualizar_planillas_cr"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The cancellation's payroll backup on the server, the back-dated movement's record and,
// for client 0044, the policy charges: each where its switch says, with its arguments.
TEST_P(LoanPostingTest, SwitchedStepsRunWithTheirArguments) {
    QStringList backups, backdated;
    serve(QStringLiteral("USP_Gen_Cajas_RespPlanillasTP_Filter"), QStringLiteral("SELECT 1 AS ok"), &backups);
    serve(QStringLiteral("USP_INS_CR_RegistrarMovimiFechaInferior"), QStringLiteral("SELECT 1 AS ok"), &backdated);
    d->desk.switches.prp_cplaniresp = QStringLiteral("S");
    d->desk.switches.prp_usar_fecha_inferior = true;
    d->desk.installation = Installation::fixed(QStringLiteral("004400"), {QStringLiteral("crbipagcar.cnumoperac")});
    ASSERT_TRUE(d->post(deskLoanLine(QStringLiteral("0006")), QDate(2026, 3, 9))) << d->mensaje.toStdString();
    EXPECT_EQ(backups, QStringList{kOp});
    EXPECT_EQ(backdated, QStringList{kMemberId});
    EXPECT_EQ(d->called, (QStringList{"planillas", "nuevas", "prestamo", "arreglo", "poliza"}));
    // A failing procedure fails the line with its text.
    exec("DELETE FROM crregitran");
    ServerCatalog::instance().remove(QStringLiteral("USP_INS_CR_RegistrarMovimiFechaInferior"));
    serve(QStringLiteral("USP_INS_CR_RegistrarMovimiFechaInferior"), QString());
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(d->post(deskLoanLine(QStringLiteral("0006")), QDate(2026, 3, 9)));
    EXPECT_EQ(d->mensaje, "El procedimiento falló.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// An interest collection through a draft: refused while an instalment is pending or in
// transit, posted by the server once all are applied, refused by the server's answer.
TEST_P(LoanPostingTest, InterestCollectionChecksTheInstalmentsAndAsksTheServer) {
    d->desk.switches.prp_cactcobrin = QStringLiteral("S");
    QStringList calls;
    serve(QStringLiteral("Usp_Gen_Cajas_AbonoCobroIntCr_Filter"), QStringLiteral("SELECT 'S' AS cprocesado"), &calls);
    exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, cnumoperac, ccodigolin, corigdeduc, cstatuspla,"
         " dfechacort) VALUES (?, 'E1', 'M', ?, 'L01', 'CR', 'T', ?)",
         {kMemberId, kOp, QDate(2026, 3, 31)});
    const TransactionLine line = draftLoanLine(QStringLiteral("0004"));
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(d->post(line));
    EXPECT_EQ(d->mensaje, "Estimado usuario: \n\nNo es permitido el abono por concepto de cobro de intereses si el asociado"
                          " tiene planillas pendientes o en tránsito. \n\n");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(calls.isEmpty());

    exec("UPDATE plenvitran SET cstatuspla = 'A'");
    ASSERT_TRUE(d->post(line)) << d->mensaje.toStdString();
    EXPECT_EQ(calls, QStringList{"7"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM crregitran WHERE ccodtipabo = '0004'"), 1);
}

// The charges a desk line paid, as credit lines of the receipt's entry at the loan's rate.
TEST_P(LoanPostingTest, ChargeLinesOfTheCharges) {
    const auto charge = [](const char* code, const char* account, int period, int paid) {
        ::loans::ProjectionCharge ch;
        ch.ccodigocar = QString::fromLatin1(code);
        ch.cdetacargo = QStringLiteral("Cargo ") + ch.ccodigocar;
        ch.ccuentacon = QString::fromLatin1(account);
        ch.monto_cargo = Decimal(period);
        ch.monto_aplica = Decimal(paid);
        return ch;
    };
    const struct {
        const char* name;
        const char* type;
        const char* currency;
        std::vector<::loans::ProjectionCharge> charges;
        bool ok;
        QStringList lines;   // account side amount rate detail
        QString message;
    } cases[] = {
        {"what was applied", "0001", "001", {charge("C1", "4-01", 10, 4), charge("C2", "4-09", 5, 0)}, true,
         {"4-01 CR 4.00 1.00 Cargo C1"}, {}},
        {"a cancellation takes the period's charge where nothing was applied", "0006", "001",
         {charge("C1", "4-01", 10, 4), charge("C2", "4-09", 5, 0)}, true,
         {"4-01 CR 4.00 1.00 Cargo C1", "4-09 CR 5.00 1.00 Cargo C2"}, {}},
        {"a foreign loan at the day's rate, rounded", "0001", "002", {charge("C1", "4-01", 10, 4)}, true,
         {"4-01 CR 13.32 3.33 Cargo C1"}, {}},
        {"nothing applied and no period charge: no line, no check", "0006", "001", {charge("C9", "9-99", 0, 0)}, true, {}, {}},
        {"an account the chart lacks", "0001", "001", {charge("C1", "4-01", 10, 4), charge("C3", "9-99", 1, 1)}, false,
         {"4-01 CR 4.00 1.00 Cargo C1"},
         QStringLiteral("No está de finida la cuenta contable del cargo C3")},
        {"a currency without a rate today", "0001", "003", {charge("C1", "4-01", 10, 4)}, false, {},
         apply::RateBook::noRateTodayMessage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d->credit.cur_cargos = c.charges;
        std::vector<EntryLine> lines;
        TransactionLine l = deskLoanLine(QString::fromLatin1(c.type));
        apply::RateBook rates(conn(), d->desk.installation, today);
        apply::ReceiptKeys keys{kReceipt, kEntry, QStringLiteral("CAJ"), QDateTime(today, QTime(10, 15, 30)), {}};
        LoanPostingContext ctx{.c = conn(), .desk = d->desk, .line = l, .keys = keys, .member = kMemberId,
                               .credit = d->credit, .entryLines = lines, .rates = rates};
        exec("UPDATE crcodlinea SET ccodmoneda = ?", {QString::fromLatin1(c.currency)});
        EXPECT_EQ(lineas_asiento_cargos(ctx), c.ok);
        EXPECT_EQ(ctx.mensaje, c.message);
        QStringList shown;
        for (const EntryLine& e : lines) {
            shown << QStringList{e.ccuentacon, e.ctipomovim, e.nmontomovi.toString(2), e.ntipocambi.toString(2), e.cdetalleli}
                         .join(u' ');
            EXPECT_EQ(e.cdocurefer, kReceipt);
            EXPECT_EQ(e.cidasociad, kMemberId);
        }
        EXPECT_EQ(shown, c.lines) << "(a failure's lines go with the receipt's rollback)";
    }
    // Client 0186: the pending balance of the instalment's charge rows, at the window's rate.
    exec("UPDATE crcodlinea SET ccodmoneda = '002'");
    d->desk.installation = Installation::fixed(QStringLiteral("018600"));
    d->desk.currency = QStringLiteral("001");
    d->credit.cur_cargos = {charge("C1", "4-01", 10, 4)};
    std::vector<EntryLine> lines;
    const TransactionLine l = deskLoanLine();
    apply::ReceiptKeys keys{kReceipt, kEntry, QStringLiteral("CAJ"), QDateTime(today, QTime(10, 15, 30)), {}};
    LoanPostingContext ctx{.c = conn(), .desk = d->desk, .line = l, .keys = keys, .member = kMemberId,
                           .credit = d->credit, .entryLines = lines, .rates = d->rates};
    ASSERT_TRUE(conn().exec("SELECT 7.5 AS nsaldocarg", {}, &ctx.cur_plcargospc));
    ASSERT_TRUE(lineas_asiento_cargos(ctx)) << ctx.mensaje.toStdString();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nmontomovi.toString(2) + u' ' + lines[0].ntipocambi.toString(2), "7.50 1.00");
    applied = false;
}

// The loan rules of the cash invariants find a balance its transactions did not leave.
TEST_P(LoanPostingTest, InvariantsFindABalanceItsTransactionsDidNotLeave) {
    ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
    EXPECT_TRUE(cashinvariants::problems(conn()).isEmpty());
    exec("UPDATE crprestamo SET nsaldocred = 870");
    exec("INSERT INTO crregitran (cnumoperac, cidasociad, dfetransac, nnumconsec, namorprinc, nsaldoactu, cmovianula,"
         " corigmovim, ccodtipabo) VALUES ('OP1', '1-0101-0101', ?, 6, 10, 875, 'N', '01', '0001')",
         {QDateTime(today, QTime(11, 0))});
    const QStringList found = cashinvariants::problems(conn());
    ASSERT_EQ(found.size(), 2) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("saldo del préstamo distinto de su última transacción: OP1")));
    EXPECT_TRUE(found[1].startsWith(QStringLiteral("transacción que no deja el saldo de la anterior: OP1")));
    applied = false;
}

// Two desks pay one loan with lines computed at 10:00: the second waits for the first's
// claim on the loan, then finds the first's transaction and is refused with the check's
// message, leaving nothing of its own.
TEST_P(LoanPostingTest, TwoDesksPayingOneLoanOneIsRefused) {
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    LoanDesk first(*a, desk()), second(*b, desk());
    second.desk.user = QStringLiteral("LUIS");
    const TransactionLine line = deskLoanLine();

    Transaction tx(*a);
    apply::ReceiptKeys keys{kReceipt, kEntry, QStringLiteral("CAJ"), QDateTime(today, QTime(10, 15, 30)), {}};
    LoanPostingContext ctx{.c = *a, .desk = first.desk, .line = line, .keys = keys, .member = kMemberId,
                           .credit = first.credit, .entryLines = first.lines, .rates = first.rates};
    ASSERT_TRUE(aplicar_creditos(ctx, first.steps)) << ctx.mensaje.toStdString();

    bool secondPosted = true;
    std::thread other([&] { secondPosted = second.post(line); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(tx.commit());
    other.join();

    EXPECT_FALSE(secondPosted);
    EXPECT_EQ(second.mensaje, changedSinceMessage(kOp, "ANA"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM crregitran"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM crregitran WHERE ccodigousu = 'LUIS'"), 0);
    EXPECT_EQ(number("SELECT nconsecnom FROM crconcepto WHERE ccodconcep = '0001'"), 6) << "no number taken by the refused desk";
    EXPECT_EQ(number("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = ?", {kOp}), 880);
}

VELNOR_DB_TEST_SUITE(LoanPostingTest);

}  // namespace
