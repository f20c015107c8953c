// The charges of the period with the early-cancellation penalty, and the cancellation
// amount of a credit, on both engines.
#include "AmountsFixture.h"

#include "formas/cashdesk/amounts/CaptureReset.h"
#include "services/loans/Instalment.h"
#include "services/loans/ProjectionCharges.h"

using namespace cashdesk;

// Computes what a credit owes at the desk through CreditAmounts: the charges of the period, the
// penalty that may replace one of them, and the full amount that cancels the loan. cargar_datos_cr
// fills the credit, calcular_cargos fills cur_cargos and returns their total, negative on failure,
// and cancelar_credito combines both with the unpaid instalments into amountBox. The tests change
// the fixture's loan and line before building each object, and read messages back from the shared
// dialogs record. Two further tests, which need no database, cover the emptied capture and the
// term worked out from an instalment.
class DeskChargesTest : public AmountsFixture {};

TEST_P(DeskChargesTest, PeriodChargesAsThePostingReadsThem) {
    CreditAmounts a(conn(), desk());
    // With no charges set up the result is zero, not the negative value that marks a failure.
    EXPECT_EQ(a.calcular_cargos("OP1", "100"), Decimal(0));
    EXPECT_TRUE(a.cur_cargos.empty());
    addPeriodCharge("C1", "4.00");
    addPeriodCharge("C2", "3.00", true);
    EXPECT_EQ(a.calcular_cargos("OP1", "100"), dec("7.00"));
    // The cursor's column names and their order are compared exactly, so adding, renaming or
    // moving a column breaks this test.
    const Cursor rows = loans::projectionChargesCursor(a.cur_cargos);
    EXPECT_EQ(rows.columns(), (QStringList{"ccodigolin", "ccodigocar", "cdetacargo", "caplisobre", "ctipoperad", "caplicable",
                                               "nvalorporc", "ccuentacon", "ccapitaliz", "nmontocarg", "ccuotsobre", "monto_cargo",
                                               "monto_aplica", "monto_dist"}));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(1, "ccodigocar").toString(), "C2");
    EXPECT_EQ(rows.value(1, "monto_cargo").toDecimal(), dec("3.00"));
    // Both distribution columns start at zero, because reading the charges attributes no payment
    // to them.
    EXPECT_EQ(rows.value(1, "monto_aplica").toDecimal(), Decimal(0));
    EXPECT_EQ(rows.value(1, "monto_dist").toDecimal(), Decimal(0));
    EXPECT_TRUE(dialogs.empty()) << "no penalty outside a cancellation";
}

// Balance 10,000.00, penalty 5 % within 3 months; only the second charge carries it.
TEST_P(DeskChargesTest, EarlyCancellationPenalty) {
    addPeriodCharge("C1", "4.00");
    addPeriodCharge("C2", "3.00", true);
    setLoan("nsaldocred", dec("10000"));
    setLine("nporcastig", dec("5"));
    setLine("nplazocast", Decimal(3));
    struct Case { const char* applies; const char* formalised; const char* paymentType; const char* lineType; bool captureList;
                  const char* total; bool penalty; };
    // The penalty is 5 % of 10,000.00, or 500.00, and it replaces the 3.00 of the second charge
    // instead of adding to it: 4.00 + 500.00 = 504.00. Without it the total stays 4.00 + 3.00 =
    // 7.00. The term is compared in months of 30 days up to 20/03/2024, so 90 days give exactly 3
    // and still count.
    const Case cases[] = {
        {"S", "20/01/2024", "0006", "", true, "504.00", true},      // two months
        {"S", "21/12/2023", "0006", "", true, "504.00", true},      // 90 days: exactly the term
        {"S", "16/12/2023", "0006", "", true, "7.00", false},       // 95 days: 3.17 months
        {"N", "20/01/2024", "0006", "", true, "7.00", false},
        {"S", "20/01/2024", "0001", "0006", true, "504.00", true},  // the current line cancels
        {"S", "20/01/2024", "0006", "", false, "7.00", false},      // no capture list
        {"S", "20/01/2024", "0001", "", true, "7.00", false},
    };
    for (const Case& k : cases) {
        setLine("caplicasti", k.applies);
        setLoan("dfechaform", at(d(k.formalised)));
        DeskCredit in = desk(k.paymentType);
        // Either the payment type or the type of the current line can make the payment a
        // cancellation, so the two are varied separately.
        in.currentLineType = QString::fromLatin1(k.lineType);
        in.captureList = k.captureList;
        CreditAmounts a(conn(), in);
        a.cargar_datos_cr("OP1");
        // The dialogs pile up over the cases, so each case is measured against the count before
        // its own call.
        const int before = dialogs.count();
        EXPECT_EQ(a.calcular_cargos("OP1", "100"), dec(k.total)) << k.formalised << " " << k.paymentType << k.lineType;
        ASSERT_EQ(a.cur_cargos.size(), 2u);
        EXPECT_EQ(a.cur_cargos[0].monto_cargo, dec("4.00")) << "the first charge keeps its amount";
        // The rate is kept as a fraction, 0.05 for the 5 % set on the line.
        EXPECT_EQ(a.cur_cargos[1].nvalorporc, k.penalty ? dec("0.05") : Decimal(0));
        EXPECT_EQ(dialogs.count(), before + (k.penalty ? 1 : 0));
        if (k.penalty)
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Se procederá a calcular el cargo por cancelación anticipada"));
    }
}

// Two different reads fail here. The first object is cancelling on a line with a penalty, so it
// needs the loan's data, and member 999 does not own the loan. The second has no cancellation and
// fails on the charges themselves. Both report it by a negative total and a dialog.
TEST_P(DeskChargesTest, ChargeFailures) {
    setLine("caplicasti", "S");
    setLine("nplazocast", Decimal(3));
    addPeriodCharge("C1", "4.00", true);
    DeskCredit in = desk("0001");
    in.currentLineType = QStringLiteral("0006");
    in.memberId = QStringLiteral("999");
    CreditAmounts a(conn(), in);
    EXPECT_TRUE(a.calcular_cargos("OP1", "999").isNegative());
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("No fue posible obtener los datos del crédito"));
    CreditAmounts b(conn(), desk("0001"));
    EXPECT_TRUE(b.calcular_cargos("NOSUCH", "100").isNegative()) << "the period's charges of an unknown loan";
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Error..."));
}

// Balance 10,000.00; one pending instalment (charges 5, arrears 12, interest 80,
// amortisation 150); interest 40.00 of the period (120 days at 12 % on 10,000 over 360 days
// gives 400: so 12 days) and charges 7.00.
TEST_P(DeskChargesTest, CancellationAmount) {
    setLoan("nsaldocred", dec("10000"));
    setLoan("dfepagreal", at(d("08/03/2024")));
    addPeriodCharge("C1", "7.00");
    addItem({"P", d("29/02/2024"), dec("5"), dec("12"), dec("80"), dec("150")});
    struct Case { bool transitItem; bool transitToPayroll; const char* amount; };
    // The full amount is balance 10,000.00 + period interest 40.00 + charges 12.00 + arrears 12.00
    // + overdue interest 80.00 = 10,144.00. The pending amortisation of 150 is already part of the
    // balance and is not added. When the payroll is left to collect the item in transit, its
    // amortisation of 150 comes off, which gives 9,994.00.
    const Case cases[] = {{false, false, "10144.00"}, {true, true, "9994.00"}, {true, false, "10144.00"}};
    for (const Case& k : cases) {
        // Removes the item in transit of the previous case, while the pending instalment stays for
        // all of them.
        exec("DELETE FROM plenvitran WHERE cstatuspla = 'T'");
        // In transit up to the real payment date: the interest still counts from it.
        if (k.transitItem) addItem({"T", d("08/03/2024"), {}, {}, {}, dec("150")});
        setTransitToPayroll(k.transitToPayroll);
        CreditAmounts a(conn(), desk("0006"));
        ASSERT_TRUE(a.cancelar_credito("OP1"));
        EXPECT_EQ(a.amountBox, dec(k.amount)) << k.transitItem << k.transitToPayroll;
        EXPECT_TRUE(a.amountLocked);
        EXPECT_EQ(a.amounts.intcorrientes, dec("40.00"));
        // The 5.00 of the pending instalment plus the 7.00 of the period; the credit's own field,
        // checked below, holds only the 7.00.
        EXPECT_EQ(a.amounts.cargos, dec("12.00"));
        EXPECT_EQ(a.amounts.moratorios, dec("12.00"));
        EXPECT_EQ(a.amounts.intcorrientes_mora, dec("80.00"));
        // The parts must add up to the box exactly, or the posting would split a different amount
        // from the one shown.
        EXPECT_EQ(a.amounts.creditParts(), a.amountBox);
        EXPECT_EQ(a.amounts.ultima_fecha, today);
        EXPECT_EQ(a.credit->cargos, dec("7.00"));
        EXPECT_EQ(a.credit->nintereact, dec("40.00"));
    }
}

TEST_P(DeskChargesTest, CancellationWithoutInterestOrLoan) {
    addPeriodCharge("C1", "7.00");
    // Paid up to today leaves zero days of interest, so the 7.00 set up above must stay out and
    // only the balance of 1,000.00 is due.
    setLoan("dfepagreal", at(today));
    CreditAmounts a(conn(), desk("0006"));
    ASSERT_TRUE(a.cancelar_credito("OP1"));
    EXPECT_EQ(a.amounts.cargos, Decimal(0)) << "no interest due: no charges of the period";
    EXPECT_EQ(a.amountBox, dec("1000.00"));
    CreditAmounts b(conn(), desk("0006"));
    EXPECT_FALSE(b.cancelar_credito("NOSUCH"));
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("No fue posible obtener los datos del crédito"));
}

TEST_P(DeskChargesTest, CancellationInstalmentsUpToTheTransactionDate) {
    exec("UPDATE crcodlinea SET nintermora = 36");
    addItem({"P", d("29/02/2024"), {}, {}, {}, dec("100")});
    DeskCredit in = desk("0006");
    // Arrears then run to the transaction date and not to today. At 0.1 % a day, ten days on
    // 100.00 give 1.00, whereas counting up to 20/03 would give 2.00.
    in.earlierDates = true;
    in.transactionDate = d("10/03/2024");
    CreditAmounts a(conn(), in);
    ASSERT_TRUE(a.cancelar_credito("OP1"));
    // Ten days late at 36 % a year on 100.00.
    EXPECT_EQ(a.amounts.moratorios, dec("1.00"));
}

TEST_P(DeskChargesTest, LoadingTheCredit) {
    CreditAmounts a(conn(), desk());
    ASSERT_TRUE(a.cargar_datos_cr("OP1"));
    EXPECT_EQ(a.credit->cmodcalcin, "CN");
    EXPECT_EQ(a.credit->nsaldocred, dec("1000"));
    ASSERT_TRUE(a.credit->dias_atraso.has_value());
    // From 31/01 to 20/03 there are 49 days, and one period of 30 is taken off, which leaves 19
    // days late.
    EXPECT_EQ(*a.credit->dias_atraso, 49 - 30);
    // Loading leaves the charges at zero; calcular_cargos is a separate step.
    EXPECT_EQ(a.credit->cargos, Decimal(0));
    // The same object has just loaded OP1, so this also proves that a failed load drops the
    // earlier credit and does not leave its figures behind.
    EXPECT_FALSE(a.cargar_datos_cr("NOSUCH")) << "no loan matched";
    EXPECT_FALSE(a.credit.has_value());
    DeskCredit other = desk();
    other.memberId = QStringLiteral("999");
    CreditAmounts b(conn(), other);
    EXPECT_FALSE(b.cargar_datos_cr("OP1")) << "another member's loan";
}

namespace {

// Every field of a loaded credit, for comparing two loads.
QString describe(const std::optional<CreditRow>& r) {
    if (!r) return QStringLiteral("none");
    // A field added to CreditRow has to be added here too, otherwise a difference in it between
    // two loads goes unnoticed.
    QStringList f{r->cnumoperac, r->cidasociad, r->ccodigolin, r->cdetalleli, r->cautoricaj, r->cmodcalcin, r->cnombalias,
                  r->cintevenci, r->ccrerevolu, r->ccodmoneda, r->cusacortei, r->ccuotaprog, r->caplicasti, r->cajustarev,
                  r->ccuotacrec, r->ccuentinte, r->ccuentmora, r->ccuentacxc, r->ccuentadxc, r->ccuentapol};
    for (const Decimal& n : {r->nsaldocred, r->nmontoapro, r->ncuotapres, r->ntasainter, r->nmonpoliza, r->ninterevol,
                             r->nintereact, r->nintermora, r->nporcastig, r->nplazocast})
        f << n.toString(2);
    f << QString::number(r->nfrecupago) << QString::number(r->nddiasbase) << r->dfechaform.toString(Qt::ISODate)
      << r->dfeproxabo.toString(Qt::ISODate) << r->dfepagreal.toString(Qt::ISODate)
      << (r->dias_atraso ? QString::number(*r->dias_atraso) : QStringLiteral("-"));
    return f.join(u'|');
}

}  // namespace

// Inside the apply the credit object takes the loan from the claim's read (the loan joined
// to its line, heldCreditColumns) and keeps each line's charges for the receipt: it loads
// what its own reads load, reads nothing for a second loan of the same line, and reads for
// itself a loan the row is not, or another line's charges.
TEST_P(DeskChargesTest, AHeldLoanStandsForTheLoansReads) {
    // The line and the loan get distinctive values so that a column left out of the held row shows
    // up as a difference in describe().
    addPeriodCharge("C1", "4.00");
    setLine("cdetalleli", "Personal");
    setLine("ccodmoneda", "002");
    setLine("ccuentinte", "4-50");
    setLine("nporcastig", dec("5"));
    setLine("nddiasbase", 365);
    setLoan("nmonpoliza", dec("2.50"));
    setLoan("ninterevol", dec("1.25"));
    // OP2 shares the line of OP1 but has its own balance and instalment, so it can reuse the
    // line's charges but not the loan's data.
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, nprincapro, ntasainter,"
         " nfrecupago, ncuotapres, dfepagreal, dfechaform, dfeproxabo)"
         " SELECT 'OP2', cidasociad, ccodigolin, 500, 600, 0, ntasainter, nfrecupago, 50, dfepagreal, dfechaform, dfeproxabo"
         " FROM crprestamo WHERE cnumoperac = 'OP1'");
    // A second line with a charge of its own, and a loan on it without dates, so that empty dates
    // are compared as well.
    exec("INSERT INTO crcodlinea (ccodigolin, cmodcalcin) VALUES ('L2', 'ST')");
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg, ccuotsobre)"
         " VALUES ('C9', 'Otro', 'P', 'M', 0, 9, 'F')");
    exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L2', 'C9')");
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, ncuotapres)"
         " VALUES ('OP3', '100', 'L2', 300, 300, 30)");
    // Reads a loan the way the apply would hold it. The left join keeps the row when the line does
    // not exist, leaving l_line null, which the last case relies on. The text of
    // heldCreditColumns() follows l_line directly, so it must bring its own leading comma.
    const auto heldRow = [&](const char* operation) {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT p.cidasociad, p.nsaldocred, p.ntasainter, p.dfepagreal, p.dfeproxabo,"
                                               " l.ccodigolin AS l_line") +
                                    heldCreditColumns() +
                                    QStringLiteral(" FROM crprestamo p LEFT JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                                   " WHERE p.cnumoperac = ?"),
                                {operation}, &r))
            << conn().lastError().toStdString();
        return r;
    };
    const auto chargeRows = [](const CreditAmounts& a) {
        QStringList out;
        for (const auto& ch : a.cur_cargos) out << ch.ccodigocar + u'/' + ch.monto_cargo.toString(2);
        return out;
    };
    // Shared by the objects below, which keep only its address and that of the held row, so both
    // have to outlive them.
    QHash<QString, Cursor> lineCharges;
    for (const char* op : {"OP1", "OP2", "OP3"}) {
        // This object has no held row, so its own reads give the expected values. It runs before
        // the statement count is taken, as does heldRow, so neither affects the count.
        CreditAmounts own(conn(), desk());
        ASSERT_TRUE(own.cargar_datos_cr(op));
        ASSERT_FALSE(own.calcular_cargos(op, "100").isNegative());
        const Cursor held = heldRow(op);
        CreditAmounts a(conn(), desk());
        a.held = {&held, &lineCharges};
        const qint64 start = conn().statementCount();
        ASSERT_TRUE(a.cargar_datos_cr(op)) << op;
        EXPECT_EQ(describe(a.credit), describe(own.credit)) << op;
        ASSERT_FALSE(a.calcular_cargos(op, "100").isNegative());
        EXPECT_EQ(chargeRows(a), chargeRows(own)) << op;
        // OP1 reads line L1's charges, OP2 (of L1 too) nothing, OP3 those of L2.
        EXPECT_EQ(conn().statementCount() - start, QString::fromLatin1(op) == u"OP2" ? 0 : 1) << op;
    }
    // Three loans leave two entries, one for each line.
    EXPECT_EQ(lineCharges.keys().size(), 2);

    // A held row of another loan or member is not taken: the reads answer.
    const Cursor held = heldRow("OP1");
    DeskCredit other = desk();
    other.memberId = QStringLiteral("999");
    CreditAmounts b(conn(), other);
    b.held = {&held, &lineCharges};
    EXPECT_FALSE(b.cargar_datos_cr("OP1")) << "another member's loan";
    // The held row is OP1, so loading OP2 must give its own balance of 500 and not the 1,000 of
    // the held loan. Asking next for OP3 must give the 9.00 of line L2, although the loaded loan
    // belongs to L1 with its 4.00.
    CreditAmounts c(conn(), desk());
    c.held = {&held, &lineCharges};
    ASSERT_TRUE(c.cargar_datos_cr("OP2"));
    EXPECT_EQ(c.credit->nsaldocred, dec("500"));
    EXPECT_EQ(c.calcular_cargos("OP3", "100"), dec("9.00"));

    // A held loan whose line is missing loads nothing, as the read finds no line.
    exec("UPDATE crprestamo SET ccodigolin = 'L9' WHERE cnumoperac = 'OP1'");
    // Read again because the cursor taken earlier still holds the row with its old line.
    const Cursor lineless = heldRow("OP1");
    CreditAmounts d(conn(), desk());
    // A held row may come without a store for the lines' charges.
    d.held = {&lineless, nullptr};
    EXPECT_FALSE(d.cargar_datos_cr("OP1"));
}

VELNOR_DB_TEST_SUITE(DeskChargesTest);

TEST(CaptureReset, EmptyStateAndCurrency) {
    struct Case { const char* client; const char* currency; };
    // The client code picks between the two currencies passed in: 0295, also when followed by more
    // digits as in 029501, takes the first, while an empty code or 0017 takes the second.
    const Case cases[] = {{"", "001"}, {"0295", "002"}, {"029501", "002"}, {"0017", "001"}};
    for (const Case& k : cases) {
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(k.client);
        const ClearedCapture c = limpiar_datos("002", "001");
        EXPECT_EQ(c.currency, k.currency) << k.client;
        EXPECT_EQ(c.movementKind, 1);
        EXPECT_EQ(c.transactionKind, QString::fromUtf8("Productos y Créditos"));
        EXPECT_TRUE(c.memberId.isEmpty());
        EXPECT_EQ(c.total, Decimal(0));
    }
    // The client code is global state, so it is emptied again for the tests that follow.
    globalsForUpdate().velnor.pcodigocliente.clear();
}

TEST(CaptureReset, TermTakesTheMembersBaseInDays) {
    // 1,000.00 at 12 % every 30 days with 100.00: eleven instalments on 360 days.
    const auto onBase = [](int days) {
        // The base arrives in days and must reach the loan formula as its code, 1 for 360 and 2
        // for 365, which the two comparisons below check.
        return termForInstalment("CN", Decimal(1000), Decimal(12), Decimal(100), days, 30, 0);
    };
    EXPECT_EQ(onBase(360), loans::fnc_calculaperiodo("CN", Decimal(1000), Decimal(12), Decimal(100), 1, 30, 0));
    EXPECT_EQ(onBase(365), loans::fnc_calculaperiodo("CN", Decimal(1000), Decimal(12), Decimal(100), 2, 30, 0));
    // Each 30 days cost 1 % on the balance, so about 10.6 payments of 100.00 repay 1,000.00,
    // rounded up to 11. An absent result would become 0 and fail.
    EXPECT_EQ(onBase(360).value_or(0), 11);
}
