// Charges of the period of a loan's line: one computation for an instalment, for the
// period's rows and for the snapshot of a closing.
#include "LoanFixture.h"

#include "services/loans/LoanCharges.h"

using namespace loans;

TEST(LoanCharges, AmountByBase) {
    // The bases are given by position, in the order in which the letters P, S, D and C pick them
    // below; four different values make a swapped pair show up in the result.
    const ChargeBases bases{Decimal(100000), Decimal::fromString(u"45000.50"), Decimal(90000), Decimal::fromString(u"3210.99")};
    struct Case { const char* applicable; const char* over; const char* expected; };
    // At 0.125 %, S gives 45000.50 × 0.125 ÷ 100 = 56.250625, rounded to 56.25, and C gives 4.01
    // from 3210.99. An F, or a first letter of M, gives the fixed 7.50 whatever the bases hold,
    // and the unknown X gives 0.
    const Case cases[] = {
        {"P", "P", "125.00"}, {"P", "S", "56.25"}, {"P", "D", "112.50"}, {"P", "C", "4.01"},
        {"P", "F", "7.50"},   {"M", "S", "7.50"},  {"P", "X", "0"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(periodChargeAmount(k.applicable, k.over, Decimal::fromString(u"0.125"), Decimal::fromString(u"7.5"), bases),
                  Decimal::fromString(QString::fromLatin1(k.expected)))
            << k.applicable << k.over;
}

class LoanChargesDb : public LoanFixture {
protected:
    void SetUp() override {
        LoanFixture::SetUp();
        // C3 has A in caplisobre where the other two have P. It is linked to L1 like them, so its
        // absence from the results is a real check.
        ASSERT_TRUE(conn().exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                                " ccuotsobre, ctipoperad) VALUES ('C1', 'Seguro', 'P', 'P', 0.1, 0, 'S', '+'),"
                                " ('C2', 'Administración', 'P', 'M', 0, 5, 'F', '+'),"
                                " ('C3', 'Formalización', 'A', 'P', 2, 0, '', '-')"));
        ASSERT_TRUE(conn().exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', 'C1'), ('L1', 'C2'), ('L1', 'C3')"));
        // The balance differs from the 100000 that addLoan writes as approved: C1 on the wrong
        // base would give 100 instead of 80.
        addLoan("OP1", d("31/01/2024"), "80000.00");
    }
};

TEST_P(LoanChargesDb, OneComputationForTheInstalmentAndThePeriod) {
    // 0.1 % of the balance and a fixed 5: the charge applied once (C3) is not per period.
    EXPECT_EQ(fun_calccargcuota(conn(), "L1", dec("100000"), dec("80000"), dec("5000"), "100"), dec("85.00"));
    // A line that finds no charges adds up to zero; the last argument can be left out.
    EXPECT_EQ(fun_calccargcuota(conn(), "NOLINE", dec("100000"), dec("80000"), dec("5000")), Decimal(0));
    Cursor period;
    // An empty string is success; a failure returns its message.
    EXPECT_EQ(fun_cargosperiodo(conn(), "OP1", period), QString());
    ASSERT_EQ(period.rowCount(), 2);
    EXPECT_EQ(period.value(0, "ccodigolin").toString(), "L1");
    EXPECT_EQ(period.value(0, "ccodigocar").toString(), "C1");
    EXPECT_EQ(period.value(0, "nmtocargos").toDecimal(), dec("80.00"));
    EXPECT_EQ(period.value(1, "nmtocargos").toDecimal(), dec("5.00"));
    EXPECT_EQ(period.value(1, "cdetacargo").toString(), QString::fromUtf8("Administración"));
    EXPECT_EQ(period.value(0, "cexcepcion").toString(), "N");
    EXPECT_EQ(period.value(0, "dfechainic").toDate(), d("31/01/2024"));
    EXPECT_EQ(period.sum("nmtocargos"), fun_calccargcuota(conn(), "L1", dec("100000"), dec("80000"), dec("5000")));
}

TEST_P(LoanChargesDb, ClosingSnapshotAndFailures) {
    // The closing is stored at 23:59 and asked for as a plain date, so the lookup has to match the
    // day, not the exact time.
    ASSERT_TRUE(conn().exec("INSERT INTO crhprestam (cnumoperac, cidasociad, ccodigolin, nsaldocred, dpercierre)"
                            " VALUES ('OP1', '100', 'L1', 20000, ?)", {QDateTime(d("31/12/2023"), QTime(23, 59))}));
    Cursor period;
    EXPECT_EQ(fun_cargosperiodo(conn(), "OP1", period, false, false, "31/12/2023"), QString());
    ASSERT_EQ(period.rowCount(), 2);
    // 20000 × 0.1 ÷ 100 = 20; the live balance of 80000 would give 80.
    EXPECT_EQ(period.value(0, "nmtocargos").toDecimal(), dec("20.00")) << "the balance of the closing";
    // The cursor still holds the two rows of the closing, and a failure has to empty it so that a
    // caller cannot take them for the new answer.
    const QString missing = fun_cargosperiodo(conn(), "NOEXISTE", period);
    EXPECT_EQ(missing, QString::fromUtf8("No fue posible calcular los cargos del período de la operación NOEXISTE."));
    EXPECT_EQ(period.rowCount(), 0);
    EXPECT_FALSE(fun_cargosperiodo(conn(), "OP1", period, false, false, "30/11/2023").isEmpty()) << "no snapshot that day";
}

TEST_P(LoanChargesDb, ManyLoansGiveEachLoansOwnRows) {
    addLoan("OP2", d("15/02/2024"), "1000.00");
    ASSERT_TRUE(conn().exec("INSERT INTO crhprestam (cnumoperac, cidasociad, ccodigolin, nsaldocred, dpercierre)"
                            " VALUES ('OP1', '100', 'L1', 20000, ?)", {QDateTime(d("31/12/2023"), QTime(23, 59))}));
    // Joins the cells by position, so two cursors are equal only with the same rows and columns in
    // the same order.
    auto text = [](const Cursor& c) {
        QStringList rows;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) cells << c.value(r, k).toString();
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    };
    // The empty date reads the live loans, where both exist; on 31/12/2023 only OP1 has a
    // snapshot, so OP2 has to be absent from the result.
    for (const char* closing : {"", "31/12/2023"}) {
        SCOPED_TRACE(closing);
        QHash<QString, Cursor> many;
        // "OP2 " carries a trailing blank but is looked up below as "OP2". An unknown loan gets no
        // entry and does not fail the batch.
        ASSERT_TRUE(fun_cargosperiodoMany(conn(), {"OP1", "OP2 ", "NOEXISTE"}, &many, closing));
        for (const char* op : {"OP1", "OP2"}) {
            Cursor one;
            const bool found = fun_cargosperiodo(conn(), op, one, false, false, closing).isEmpty();
            EXPECT_EQ(many.contains(op), found) << op;
            if (found) EXPECT_EQ(text(many.value(op)), text(one)) << op;
        }
        EXPECT_FALSE(many.contains("NOEXISTE"));
    }
    QHash<QString, Cursor> none;
    EXPECT_FALSE(fun_cargosperiodoMany(conn(), {"OP1"}, &none, "no es fecha"));
    // The loans read already (every column of the table, OP1 twice): the same rows as the
    // loan's own read, without reading the loans again.
    Cursor loans;
    ASSERT_TRUE(conn().exec("SELECT * FROM crprestamo WHERE cnumoperac IN ('OP1', 'OP2') UNION ALL"
                            " SELECT * FROM crprestamo WHERE cnumoperac = 'OP1' ORDER BY 1",
                            {}, &loans));
    ASSERT_EQ(loans.rowCount(), 3);
    QHash<QString, Cursor> read;
    // The count is taken right around the one call, because the comparisons further down run
    // statements of their own.
    const qint64 before = conn().statementCount();
    ASSERT_TRUE(fun_cargosperiodoOfLoans(conn(), loans, &read));
    EXPECT_EQ(conn().statementCount() - before, 1) << "one read of the line's charges, none of the loans";
    // Three rows were passed in, but the repeated OP1 shares one entry.
    ASSERT_EQ(read.size(), 2);
    for (const char* op : {"OP1", "OP2"}) {
        Cursor one;
        ASSERT_EQ(fun_cargosperiodo(conn(), op, one), QString()) << op;
        EXPECT_EQ(text(read.value(op)), text(one)) << op;
    }
}

TEST_P(LoanChargesDb, ChargesDueAtADate) {
    // nmtocargos is fixed at 80 while nsaldocarg varies, which tells apart a sum of what is still
    // owed from a sum of the original charges.
    const char* insert = "INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                         " nmtocargos, nsaldocarg, cnumoperac) VALUES ('100', 'E1', '01', ?, 'C1', 'CR', 80, ?, 'OP1')";
    ASSERT_TRUE(conn().exec(insert, {d("29/02/2024"), dec("80")}));
    ASSERT_TRUE(conn().exec(insert, {d("31/03/2024"), dec("30")}));
    ASSERT_TRUE(conn().exec(insert, {d("30/04/2024"), dec("80")}));
    ASSERT_TRUE(conn().exec(insert, {d("15/03/2024"), dec("0")}));
    // The cutoff day itself counts: 80 of February plus the 30 left of 31/03 make 110. April falls
    // after it and the item of 15/03 has nothing pending.
    EXPECT_EQ(fnc_cargosfuturos(conn(), "OP1", "100", "0", "31/03/2024"), dec("110"));
    EXPECT_EQ(fnc_cargosfuturos(conn(), "OP1", "100", "0", "28/02/2024"), Decimal(0));
    // An unreadable date gives zero, the same answer as having nothing due.
    EXPECT_EQ(fnc_cargosfuturos(conn(), "OP1", "100", "0", "no es fecha"), Decimal(0));
}

VELNOR_DB_TEST_SUITE(LoanChargesDb);
