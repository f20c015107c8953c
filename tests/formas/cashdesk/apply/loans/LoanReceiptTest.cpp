// A receipt's loan line applied through the whole apply, on both engines: the loan
// transaction, the instalment settled, the loan's update by the case it takes, its journal
// lines in the receipt's entry, the receipt line carrying the loan's consecutive; the
// term question put before the transaction with scripted answers; a failure inside the
// loan's posting leaving the database exactly as it was.
#include "LoanReceiptFixture.h"

namespace {

// The update by the case the line takes, through the whole apply: the loan row after each,
// the receipt line with the loan transaction's consecutive, the entry's loan lines, and
// the cash invariants over all of it.
TEST_P(LoanReceiptTest, EachUpdateCaseThroughTheWholeApply) {
    if (number("SELECT COUNT(*) FROM crparametr") == 0) exec("INSERT INTO crparametr (ccodtipacc) VALUES ('A1')");
    exec("UPDATE crparametr SET ccodtipacc = 'A1'");
    struct Case {
        const char* name;
        std::function<void(window::TransactionLine&, apply::ApplyDesk&)> arrange;
        bool termAnswer;
        const char* loanAfter;     // nsaldocred npagosefec nnumcuotas ncuotapres ninteacumu
        bool asksTerm;
    };
    const std::function<void(window::TransactionLine&, apply::ApplyDesk&)> none = [](window::TransactionLine&,
                                                                                      apply::ApplyDesk&) {};
    const auto type = [](const char* t) {
        return [t](window::TransactionLine& l, apply::ApplyDesk&) { l.ccodtipabo = QString::fromLatin1(t); };
    };
    const auto client = [](const char* code, const char* t) {
        return [code, t](window::TransactionLine& l, apply::ApplyDesk& d) {
            d.installation = Installation::fixed(QString::fromLatin1(code));
            l.ccodtipabo = QString::fromLatin1(t);
        };
    };
    const Case cases[] = {
        {"ordinary payment", none, true, "920/4/12/100/70", false},
        // Case 1: a new instalment chosen at capture, whatever the type.
        {"new instalment", [](window::TransactionLine& l, apply::ApplyDesk&) { l.ncuotapres = Decimal(90); }, true,
         "920/4/12/90/70", false},
        // The employer does not count instalments in transit: a cancellation leaves nothing owed.
        {"new instalment on a cancellation",
         [](window::TransactionLine& l, apply::ApplyDesk&) {
             l.ccodtipabo = QStringLiteral("0006");
             l.ncuotapres = Decimal(90);
         },
         true, "0/4/12/90/70", false},
        // Case 2: a term recalculated at capture is kept and the payments start again.
        {"term recalculated at capture",
         [](window::TransactionLine& l, apply::ApplyDesk&) {
             l.ncuotapres = Decimal(100);
             l.nplazopres = 9;
         },
         true, "920/0/9/100/70", false},
        {"cancellation", type("0006"), true, "0/4/12/100/70", false},
        // Case 3: an extraordinary payment asks the term question before the transaction.
        {"term question, yes", type("0002"), true, "920/0/10/100/70", true},
        {"term question, no", type("0002"), false, "920/4/12/100/70", true},
        {"0220 is never asked", client("022000", "0002"), true, "920/4/12/100/70", false},
        {"0020 with a rising instalment and no right",
         [this](window::TransactionLine& l, apply::ApplyDesk& d) {
             d.installation = Installation::fixed(QStringLiteral("002000"));
             l.ccodtipabo = QStringLiteral("0002");
             exec("UPDATE crcodlinea SET ccuotacrec = 'S'");
         },
         true, "920/4/12/100/70", false},
        {"0020 with a rising instalment and the right",
         [this](window::TransactionLine& l, apply::ApplyDesk& d) {
             d.installation = Installation::fixed(QStringLiteral("002000"));
             d.vpbc_cautmodicp = QStringLiteral("S");
             l.ccodtipabo = QStringLiteral("0002");
             exec("UPDATE crcodlinea SET ccuotacrec = 'S'");
         },
         true, "920/4/10/100/70", true},
        // Case 4: an interest collection changes only the loan's dates.
        {"interest collection", [](window::TransactionLine& l, apply::ApplyDesk&) {
             l.ccodtipabo = QStringLiteral("0004");
             l.amortizaci = Decimal(0);
             l.nmontotran = Decimal(20);
         }, true, "1000/3/12/100/50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        exec("UPDATE crcodlinea SET ccuotacrec = 'N'");
        window::TransactionLine line = loanLine("0001");
        apply::ApplyDesk d = desk();
        c.arrange(line, d);
        const apply::ApplyResult r = applyLine(line, d, c.termAnswer);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(loan().toStdString(), c.loanAfter);
        EXPECT_EQ(asked.filter(kTermQuestion).size(), c.asksTerm ? 1 : 0) << asked.join(u'|').toStdString();
        // The loan transaction's consecutive is the receipt line's, and the entry balances
        // on the loan's own accounts.
        EXPECT_EQ(rows("SELECT l.nnumconsec, t.nnumconsec, t.cnumrecibo FROM catransacc l JOIN crregitran t"
                       " ON t.cnumoperac = l.cnumoperac WHERE l.ctipotrans = 'CR'"),
                  QStringList{"5/5/" + r.numerorecibo});
        QStringList loanLines = entryLines(r.asiento);
        ASSERT_FALSE(loanLines.isEmpty());
        const QString cash = loanLines.takeFirst();
        EXPECT_EQ(cash, QStringLiteral("DB/1-01/%1/1/Efectivo recibido.  Asociado  1-0101-0101 Caja 001")
                            .arg(line.nmontotran.toPlainString()));
        QStringList expected;
        if (!line.amortizaci.isZero()) expected << QStringLiteral("CR/1-60/80/1/Amortiz op(OP1) pp: 10/03/2026");
        expected << QStringLiteral("CR/4-50/20/1/Intereses Corrientes Crédito OP1");
        EXPECT_EQ(loanLines.join(u'|').toStdString(), expected.join(u'|').toStdString());
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// The instalment the line settles is applied, backed up under the receipt, and the loan's
// dates follow it.
TEST_P(LoanReceiptTest, TheLineSettlesItsInstalmentUnderTheReceipt) {
    const apply::ApplyResult r = applyLine(loanLine("0001"), desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT cstatuspla, nsaldoactu, cnumrecibo FROM plenvitran"), QStringList{"A/0/" + r.numerorecibo});
    EXPECT_EQ(rows("SELECT cstatuspla, nsaldoactu FROM casaldopla WHERE cllavereci = ?", {r.numerorecibo}),
              QStringList{"P/100"});
    EXPECT_EQ(rows("SELECT nsaldoefec FROM casaldocaj WHERE ccodmoneda = '001'"), QStringList{"1100"});
}

// The loan's journal lines take every account of its credit line from the loan as the
// claim read it: each part of the line on its own account, the principal on the receivable
// or the debtor account by the loan's document type.
TEST_P(LoanReceiptTest, EachPartOfTheLoanLinePostsOnItsOwnAccountOfTheCreditLine) {
    exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES ('1-61', 'A', 'Cuenta 1-61')");
    exec("UPDATE crcodlinea SET ccuentacxc = '1-61'");
    struct Case {
        const char* document;
        const char* principalAccount;
    } cases[] = {{"C", "1-61"}, {"D", "1-60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        reset();
        exec("UPDATE crprestamo SET ctipodocum = ?", {QString::fromLatin1(c.document)});
        window::TransactionLine line = loanLine("0001");
        line.nintnocobr = Decimal(7);
        line.poliza = Decimal(3);
        line.moratorios = Decimal(5);
        line.nmontotran += Decimal(15);
        const apply::ApplyResult r = applyLine(line, desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const QStringList lines = entryLines(r.asiento).mid(1);
        QStringList accounts;
        for (const QString& l : lines) accounts << l.section(u'/', 1, 1) + u'/' + l.section(u'/', 4);
        QStringList expected{QString::fromLatin1(c.principalAccount) + QStringLiteral("/Amortiz op(OP1) pp: 10/03/2026"),
                             QStringLiteral("4-50/Intereses Corrientes Crédito OP1"),
                             QStringLiteral("1-50/Intereses x cobrar Crédito OP1"), QStringLiteral("2-50/Póliza Crédito OP1"),
                             QStringLiteral("4-51/Intereses Moratorios Crédito OP1")};
        accounts.sort();
        expected.sort();
        EXPECT_EQ(accounts.join(u'|').toStdString(), expected.join(u'|').toStdString());
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// The loan's payroll dates through the whole apply: the loan takes them with its update;
// where no instalment is left pending, the receipt's loan transaction of the loan takes
// them too, and where one is left it keeps the dates it was written with.
TEST_P(LoanReceiptTest, TheLoanTransactionsTakeThePayrollDatesWhereNoInstalmentIsLeftPending) {
    // An instalment applied before, cut on 31 January: the pending one's partial payment
    // leaves the loan's dates on it.
    exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin,"
         " corigdeduc, cstatuspla, ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere,"
         " nmtoamorti, nintdeveng, cnumrecibo, cenviaplan)"
         " VALUES (?, 'E1', '01', 'L01', ?, ?, 'L01', 'CR', 'A', 100, 100, 0, 0, 0, 0, 0, 0, 0, '', 'S')",
         {kMemberId, at(QDate(2026, 1, 31)), kOp});
    struct Case {
        const char* name;
        const char* interest;
        const char* principal;
        const char* loanDates;          // dfepagreal/dfeproxabo after
        const char* transactionDates;   // of the receipt's loan transaction
    };
    const Case cases[] = {
        {"the pending instalment settled", "20", "80", "28/02/2026 00:00:00/28/03/2026 00:00:00",
         "28/02/2026 00:00:00/28/03/2026 00:00:00"},
        // The transaction keeps the loan's dates as the line found them.
        {"part of it paid", "20", "30", "31/01/2026 00:00:00/28/02/2026 00:00:00", "15/01/2026 00:00:00/15/02/2026 00:00:00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        exec("UPDATE plenvitran SET cstatuspla = 'A', nsaldoactu = 0, nmtointere = 0, nmtoamorti = 0 WHERE dfechacort = ?",
             {at(QDate(2026, 1, 31))});
        exec("UPDATE crprestamo SET dfepagreal = ?, dfeproxabo = ?", {at(QDate(2026, 1, 15)), at(QDate(2026, 2, 15))});
        const apply::ApplyResult r = applyLine(loanLine("0001", k.interest, k.principal), desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(rows("SELECT dfepagreal, dfeproxabo FROM crprestamo WHERE cnumoperac = ?", {kOp}),
                  QStringList{QString::fromLatin1(k.loanDates)});
        EXPECT_EQ(rows("SELECT dfepagreal, dfeproxabo FROM crregitran WHERE cnumoperac = ?", {kOp}),
                  QStringList{QString::fromLatin1(k.transactionDates)});
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// A line passed from a draft in transit: the draft's prepared lines join the receipt's
// entry as they are (whatever the line's own amounts), the loan is updated and the draft
// moves to history; the steps of other installations (notices, the fund) are not asked.
TEST_P(LoanReceiptTest, ADraftLineCopiesItsPreparedLinesAndMovesTheDraftToHistory) {
    captureDraft7(std::nullopt);
    const apply::ApplyResult r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(loan(), QStringLiteral("920/4/12/100/70"));
    EXPECT_EQ(entryLines(r.asiento).mid(1),
              (QStringList{"CR/1-60/80/1/Giro 7 principal", "CR/4-50/20/1/Giro 7 intereses"}));
    EXPECT_EQ(rows("SELECT cdocurefer FROM codesgnoapli WHERE ctipomovim = 'CR'"),
              (QStringList{r.numerorecibo, r.numerorecibo}));
    EXPECT_EQ(rows("SELECT nconstrans, cstatustra FROM cahgirotra"), QStringList{"7/A"});
    EXPECT_EQ(rows("SELECT nconstrans, nnumconsec FROM catransacc"), QStringList{"7/5"});
}

// The in-transit mark the drafts list read for the marked draft reaches the loan's
// posting: "S" is kept on the loan transaction and has the loan's payroll recalculated
// on the server (client 0325); "N", or a database without the column, does neither.
TEST_P(LoanReceiptTest, ADraftMarkedInTransitHasTheLoansPayrollRecalculated) {
    QStringList calls;
    struct Unregister {
        ~Unregister() { ServerCatalog::instance().remove(QStringLiteral("usp_Recalculo_Planillas")); }
    } unregister;
    ServerCatalog::instance().addProcedure(QStringLiteral("usp_Recalculo_Planillas"), [&calls](const ServerCall& call) {
        calls << QStringLiteral("%1 %2").arg(call.args.at(0).toString(), call.args.at(1).toString());
        return call.conn.exec(QStringLiteral("SELECT 1 AS ok"), {}, call.out);
    });
    struct Case {
        const char* name;
        std::optional<QString> mark;
        const char* kept;
        bool recalculated;
    } cases[] = {
        {"in transit", QStringLiteral("S"), "S", true},
        {"not in transit", QStringLiteral("N"), "N", false},
        {"no column", std::nullopt, "N", false},
    };
    apply::ApplyDesk d = desk();
    d.installation = Installation::fixed(QStringLiteral("032500"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        exec("DELETE FROM cagirotran");
        exec("DELETE FROM cahgirotra");
        exec("DELETE FROM caasientos WHERE cnumasient = 'AS-7'");
        exec("DELETE FROM cadetasien WHERE cnumasient = 'AS-7'");
        calls.clear();
        captureDraft7(c.mark);
        const apply::ApplyResult r = run(d);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(rows("SELECT cconplatra FROM crregitran WHERE cnumoperac = ?", {kOp}), QStringList{c.kept});
        if (c.recalculated) {
            EXPECT_FALSE(calls.isEmpty());
            for (const QString& call : calls) EXPECT_EQ(call, kMemberId + u' ' + kOp);
        } else {
            EXPECT_EQ(calls, QStringList());
        }
    }
}

// A withdrawal's loan line changes no balance, count or interest of the loan: the
// operation's withdrawal transactions get the receipt's number.
TEST_P(LoanReceiptTest, AWithdrawalStampsTheReceiptOnTheLoansWithdrawalTransactions) {
    window::TransactionLine line = loanLine("0018", "0", "0");
    line.nmontotran = Decimal(50);
    capture.movement = window::MovementKind::Withdrawal;
    capture.cur_catransacc = {line};
    header.cidasociad = kMemberId;
    header.cnombre = QStringLiteral("Luis Mora");
    header.cashShown = Decimal(1000);
    const apply::ApplyResult r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(loan(), QStringLiteral("1000/3/12/100/50"));
    EXPECT_EQ(rows("SELECT ccodtipabo, cnumrecibo FROM crregitran"), QStringList{"0018/" + r.numerorecibo});
    EXPECT_EQ(rows("SELECT nsaldoefec FROM casaldocaj WHERE ccodmoneda = '001'"), QStringList{"950"});
}

// A line of the descending-instalment mode whose earliest instalment's interest exceeds
// the line is spared the question; the mode is asked of the server for the line's own
// credit line.
TEST_P(LoanReceiptTest, AnAccruedInterestLineIsSparedTheQuestionByItsEarliestInstalment) {
    exec("UPDATE crcodlinea SET ccuodevdes = 'S'");
    apply::ApplyDesk d = desk();
    d.switches.prp_ccuodevdes = QStringLiteral("S");
    // The line pays 15 of interest only: less than the instalment's 20.
    window::TransactionLine line = loanLine("0002", "15", "0");
    const apply::ApplyResult r = applyLine(line, d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(asked.filter(kTermQuestion).isEmpty()) << asked.join(u'|').toStdString();
    EXPECT_EQ(loan(), QStringLiteral("1000/3/12/100/65")) << "no instalment settled: the count stays";
    // The same line with the interest of its instalment is asked.
    reset();
    line = loanLine("0002", "20", "0");
    const apply::ApplyResult asks = applyLine(line, d, false);
    ASSERT_TRUE(asks.ok) << asks.message.toStdString();
    EXPECT_EQ(asked.filter(kTermQuestion).size(), 1);
}

// The descending-instalment mode is each line's own credit line's: of two loans on two
// lines, only the one whose line has the mode lowers its accrued interest (a receipt
// whose lines all took the mode of one of them would lower both, or neither).
TEST_P(LoanReceiptTest, EachLoanLineTakesTheInstalmentModeOfItsOwnCreditLine) {
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, cmodcalcin, nddiasbase, ccuotaprog, ccuotacrec,"
         " ccrerevolu, cenfovivie, ccuentinte, cinterxcob, ccuentmora, ccuentadxc, ccuodevdes)"
         " SELECT 'L02', cdetalleli, ccodmoneda, cmodcalcin, nddiasbase, ccuotaprog, ccuotacrec, ccrerevolu, cenfovivie,"
         " ccuentinte, cinterxcob, ccuentmora, ccuentadxc, 'N' FROM crcodlinea WHERE ccodigolin = 'L01'");
    exec("UPDATE crcodlinea SET ccuodevdes = 'S' WHERE ccodigolin = 'L01'");
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres,"
         " ntasainter, nfrecupago, npergracia, ninteacumu, nintacudev, ninterevol, dfeculabon, dfepagreal, dfeproxabo,"
         " ctipasient, cnumasient, ccrerevolu, carregload)"
         " SELECT 'OP2', cidasociad, 'L02', nsaldocred, npagosefec, nnumcuotas, ncuotapres, ntasainter, nfrecupago,"
         " npergracia, ninteacumu, nintacudev, ninterevol, dfeculabon, dfepagreal, dfeproxabo, ctipasient, '0000000002',"
         " ccrerevolu, carregload FROM crprestamo WHERE cnumoperac = 'OP1'");
    exec("UPDATE crprestamo SET nintacudev = 20");
    exec("DELETE FROM plenvitran");
    apply::ApplyDesk d = desk();
    d.switches.prp_ccuodevdes = QStringLiteral("S");
    // Each line pays 5 of overdue interest and 15 of current interest, nothing else.
    const auto interestOnly = [this](const char* op, const char* line) {
        window::TransactionLine l = loanLine("0001", "15", "0");
        l.cdocumento = QString::fromLatin1(op);
        l.cproductos = QString::fromLatin1(line);
        l.intcorrmor = Decimal(5);
        l.nmontotran = Decimal(20);
        l.nnumcuotas = 0;
        return l;
    };
    capture = {};
    capture.header.cinstuasoc = QStringLiteral("E1");
    capture.header.ctipoplani = QStringLiteral("01");
    deposit({interestOnly("OP2", "L02"), interestOnly("OP1", "L01")}, {form("01", "40.00", "40.00")});
    dialogs.answer(Dialogs::Yes);
    applied = true;
    apply::CashTransactionApply a(conn(), d);
    ASSERT_TRUE(a.prepare(capture, header)) << dialogs.texts().join(u'|').toStdString();
    const apply::ApplyResult r = a.run(capture, header);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT cnumoperac, nintacudev, ninteacumu FROM crprestamo ORDER BY cnumoperac"),
              (QStringList{"OP1/15/70", "OP2/20/70"}));
}

// The instalment mode that cannot be asked of the server refuses the receipt before
// anything is written (a line is not posted in a mode it may not have).
TEST_P(LoanReceiptTest, AnInstalmentModeThatCannotBeReadRefusesBeforeTheTransaction) {
    exec("ALTER TABLE crcodlinea DROP COLUMN ccuodevdes");
    apply::ApplyDesk d = desk();
    d.switches.prp_ccuodevdes = QStringLiteral("S");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    const apply::ApplyResult r = applyLine(loanLine("0001"), d);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    applied = false;
}

// A failure inside the loan's posting, after its transaction, instalments and update were
// written, rolls the whole receipt back: counters, desk balance, loan and instalments.
TEST_P(LoanReceiptTest, AFailureInTheLoansPostingRollsTheWholeReceiptBack) {
    exec("DELETE FROM cocatalogo WHERE ccuentacon = '1-60'");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    const apply::ApplyResult r = applyLine(loanLine("0001"), desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("No está definida la cuenta del principal de la línea de crédito L01"));
    EXPECT_EQ(dialogs.last().text, r.message) << "shown once, as the apply shows its failures";
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(capture.cur_catransacc.size(), 1u) << "the capture stays for a retry";
}

// Of two loan lines the second fails: nothing of the first remains, and its message is
// the second's.
TEST_P(LoanReceiptTest, TheSecondLoanLineFailingLeavesNothingOfTheFirst) {
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres,"
         " ntasainter, nfrecupago, dfeculabon, dfepagreal, dfeproxabo, ctipasient, cnumasient, ccrerevolu)"
         " VALUES ('OP2', ?, 'L02', 500, 0, 10, 50, 12, 30, ?, ?, ?, 'DES', '0000000002', 'N')",
         {kMemberId, at(QDate(2026, 1, 31)), at(QDate(2026, 1, 31)), at(QDate(2026, 2, 28))});
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, ccrerevolu, cenfovivie, ccuentinte, cinterxcob,"
         " ccuentmora, ccuentadxc) VALUES ('L02', 'Sin cuentas', '001', 'N', 'N', '4-50', '', '4-51', '1-60')");
    window::TransactionLine second = loanLine("0001", "0", "50");
    second.cdocumento = QStringLiteral("OP2");
    second.cproductos = QStringLiteral("L02");
    second.nnumcuotas = 0;
    const QString before = testdb::snapshot(conn());
    deposit({loanLine("0001"), second}, {form("01", "150.00", "150.00")});
    capture.header.cinstuasoc = QStringLiteral("E1");
    capture.header.ctipoplani = QStringLiteral("01");
    const apply::ApplyResult r = run(desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("No está definida la cuenta de intereses x cobrar de la línea de crédito L02"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The settlement stages each line's instalments in a temporary table made once a
// receipt: a receipt rolled back after its loan line settled takes the table with it,
// and the next receipt makes it again; its second loan line stages its own instalment
// alone, with nothing left of the first line's.
TEST_P(LoanReceiptTest, TwoLoanLinesSettleTheirOwnInstalmentsAfterARolledBackReceipt) {
    copyLoan();
    // Refused at its journal lines, after the instalment was staged and settled.
    exec("DELETE FROM cocatalogo WHERE ccuentacon = '1-60'");
    const apply::ApplyResult refused = applyLine(loanLine("0001"), desk());
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("No está definida la cuenta del principal de la línea de crédito L01"));
    exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES ('1-60', 'A', 'Cuenta 1-60')");

    window::TransactionLine second = loanLine("0001");
    second.cdocumento = QStringLiteral("OP2");
    capture = {};
    capture.header.cinstuasoc = QStringLiteral("E1");
    capture.header.ctipoplani = QStringLiteral("01");
    deposit({loanLine("0001"), second}, {form("01", "200.00", "200.00")});
    const apply::ApplyResult r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT cnumoperac, cstatuspla, nsaldoactu, cnumrecibo FROM plenvitran ORDER BY cnumoperac"),
              (QStringList{"OP1/A/0/" + r.numerorecibo, "OP2/A/0/" + r.numerorecibo}));
    EXPECT_EQ(rows("SELECT cnumoperac, cstatuspla, nsaldoactu FROM casaldopla WHERE cllavereci = ? ORDER BY cnumoperac",
                   {r.numerorecibo}),
              (QStringList{"OP1/P/100", "OP2/P/100"}));
    EXPECT_EQ(rows("SELECT cnumoperac, nsaldocred FROM crprestamo ORDER BY cnumoperac"), (QStringList{"OP1/920", "OP2/920"}));
}

// Client 0233: a cancellation of a loan formalised after August 2013, on a line that
// charges it, posts the charge after the loan's own lines.
TEST_P(LoanReceiptTest, AnEarlyCancellationPostsItsChargeAfterTheLoansLines) {
    exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES ('4-90', 'I', 'Comisiones')");
    exec("UPDATE crcodlinea SET ccocoporad = 'S', nporccobro = 2.5, cctaconcob = '4-90'");
    exec("UPDATE crprestamo SET dfechaform = ?", {at(QDate(2020, 1, 1))});
    window::TransactionLine line = loanLine("0006");
    line.nmontotran += Decimal(2);
    apply::ApplyDesk d = desk();
    d.installation = Installation::fixed(QStringLiteral("023300"));
    const apply::ApplyResult r = applyLine(line, d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QStringList lines = entryLines(r.asiento);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("CR/4-90/2/1/COBRO POR PAGO ANTICIPAGO OPERACION(OP1)"));
    EXPECT_CASH_INVARIANTS(conn());
}

// Client 0044: the receipt line of a loan tied to a policy writes one unit less of
// balance and one more of principal than the line.
TEST_P(LoanReceiptTest, APolicyTiedLoansReceiptLineCountsOneUnit) {
    exec("CREATE TABLE crregipoli (cnumoperac VARCHAR(20), cidasociad VARCHAR(20), cconsecpol INTEGER)");
    exec("INSERT INTO crregipoli VALUES (?, ?, 1)", {kOp, kMemberId});
    const QStringList procedures = {QStringLiteral("Usp_Sel_Cobros_TraeCargoCreditoPoliza"),
                                    QStringLiteral("Usp_Sel_Cobros_ValidaCreditoLigadoPoliza"),
                                    QStringLiteral("Usp_Sel_Cobros_CobrarCargoPolizaAbonos")};
    ServerCatalog::instance().addProcedure(procedures[1], [](const ServerCall& call) {
        return call.conn.exec(QStringLiteral("SELECT 'N' AS ligado"), {}, call.out);
    });
    ServerCatalog::instance().addProcedure(QStringLiteral("Usp_UPD_Cobros_ActualizarPagoCargoGiro"),
                                           [](const ServerCall&) { return true; });
    apply::ApplyDesk d = desk();
    d.installation = Installation::fixed(QStringLiteral("004400"), {QStringLiteral("crbipagcar.cnumoperac")}, procedures);
    window::TransactionLine line = loanLine("0001");
    line.nsaldoactu = Decimal(920);
    const apply::ApplyResult r = applyLine(line, d);
    ServerCatalog::instance().remove(procedures[1]);
    ServerCatalog::instance().remove(QStringLiteral("Usp_UPD_Cobros_ActualizarPagoCargoGiro"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT nsaldoactu, namorprinc FROM catransacc WHERE ctipotrans = 'CR'"), QStringList{"919/81"});
}

// The e-mailed voucher of a loan whose line sends one is the receipt's last step: the
// server's refusal rolls the whole receipt back with its message and "No se aplicó la
// transacción."; accepted, its remark waits for the outbox, after the success message.
TEST_P(LoanReceiptTest, TheVoucherIsTheReceiptsLastStepAndItsRefusalRollsItBack) {
    exec("INSERT INTO caparlinot (ccodigolin) VALUES ('L01')");
    QStringList calls;
    QString answer;
    const QString voucher = QString::fromLatin1(cashdesk::notices::kVoucherProcedure);
    ServerCatalog::instance().addProcedure(voucher, [&](const ServerCall& call) {
        calls << call.args.at(0).toString() + u'/' + call.args.at(2).toString();
        Cursor out({QStringLiteral("cprodujoin"), QStringLiteral("cmensajeus")});
        out.append({answer.startsWith(u"Correo") ? QStringLiteral("S") : QStringLiteral("N"), answer});
        if (call.out) *call.out = out;
        return true;
    });
    auto d = desk();
    d.switches.prp_cenvcorreo = QStringLiteral("S");
    answer = QStringLiteral("Correo del asociado no válido");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    apply::ApplyResult r = applyLine(loanLine("0001"), d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Correo del asociado no válido\nNo se aplicó la transacción."));
    EXPECT_EQ(dialogs.texts(), QStringList{r.message}) << "nothing shown inside the transaction";
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(r.outbox.empty());
    EXPECT_EQ(calls, QStringList{QStringLiteral("0000000041/1-0101-0101")});

    answer = QStringLiteral("Comprobante registrado");
    capture = {};
    deposit({loanLine("0001")}, {form("01", "100.00", "100.00")});
    capture.header.cinstuasoc = QStringLiteral("E1");
    capture.header.ctipoplani = QStringLiteral("01");
    dialogs.clear();
    apply::CashTransactionApply a(conn(), d);
    r = a.run(capture, header);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(dialogs.empty());
    a.afterCommit(r);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Transacción aplicada correctamente"), answer}));
    ServerCatalog::instance().remove(voucher);
}

VELNOR_DB_TEST_SUITE(LoanReceiptTest);

}  // namespace
