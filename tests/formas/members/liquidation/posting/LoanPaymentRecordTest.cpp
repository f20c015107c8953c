// A settled loan's payment record on both engines: its amounts by client, the receipt and
// entry reference, client 0233's solidarity fund, client 0362's accrued interest settled
// on the server and the receipt carried into the accrued-interest list.
#include "LoanRecordsFixture.h"

#include "formas/cashdesk/apply/loans/LoanMovements.h"
#include "formas/cashdesk/apply/loanupdate/FundParameters.h"
#include "formas/members/liquidation/posting/LoanPaymentRecord.h"

using namespace members::liquidation;

namespace {

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// These amounts come from a static calculation, so the test needs neither a connection nor a run
// on each engine.
TEST(LoanPaymentRecordAmounts, TotalPrincipalAndInterestByClient) {
    struct Case {
        const char* name;
        const char* client;
        SettledAmounts settled;   // charges, arrears, interest, policy, principal, instalments
        bool notasainteresN;
        const char* total;
        const char* principal;
        const char* interest;
    };
    // In the first row the 3 of arrears is already inside the interest of 20: the total is 5 + 20
    // + 2 + 100 + 50 = 177 and the interest kept apart is 20 - 3 = 17. With interest 0 the arrears
    // are added on their own, 5 + 3 + 2 + 150 = 160. Client 0220 adds both, 177 + 3 = 180. Client
    // 0090 answering N leaves them out, 157, and takes them from the principal, 150 - 3 = 147.
    const Case cases[] = {
        {"interest: the arrears are part of it", "", {d("5"), d("3"), d("20"), d("2"), d("100"), d("50")}, false, "177", "150", "17"},
        {"arrears only: added once, interest 0", "", {d("5"), d("3"), d("0"), d("2"), d("100"), d("50")}, false, "160", "150", "0"},
        {"0220: all five always, the whole interest", "0220", {d("5"), d("3"), d("20"), d("2"), d("100"), d("50")}, false, "180", "150", "20"},
        {"0090 answering N: no arrears added, principal less them", "0090", {d("5"), d("3"), d("0"), d("2"), d("100"), d("50")}, true, "157", "147", "0"},
        {"0090 answering S: as any other", "0090", {d("5"), d("3"), d("0"), d("2"), d("100"), d("50")}, false, "160", "150", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordAmounts a = LoanPaymentRecord::amounts(Installation::fixed(QString::fromLatin1(c.client)), c.settled,
                                                           c.notasainteresN);
        EXPECT_EQ(a.total, d(c.total));
        EXPECT_EQ(a.principal, d(c.principal));
        EXPECT_EQ(a.interest, d(c.interest));
    }
}

// The name and the member number arrive padded and must be trimmed in the text. The reference is a
// pair of number and type: the liquidation number with an empty type when the flag is true, the
// accounting entry and its type when it is false.
TEST(LoanPaymentRecordAmounts, ObservationAndEntryReference) {
    EXPECT_EQ(LoanPaymentRecord::observation(QStringLiteral(" Asociado "), QStringLiteral("100 ")),
              QStringLiteral("Por concepto de liquidacion del Asociado :100"));
    EXPECT_EQ(LoanPaymentRecord::entryReference(true, QStringLiteral("L-7"), QStringLiteral("0000000012"), QStringLiteral("LIQ")),
              std::make_pair(QStringLiteral("L-7"), QString()));
    EXPECT_EQ(LoanPaymentRecord::entryReference(false, QStringLiteral("L-7"), QStringLiteral("0000000012"), QStringLiteral("LIQ")),
              std::make_pair(QStringLiteral("0000000012"), QStringLiteral("LIQ")));
}

}  // namespace

class LoanPaymentRecordTest : public LoanRecordsTest {
protected:
    // The amounts agree with the first row of the table above: 150 + 17 + 3 + 5 + 2 = 177. Tests
    // that change one part leave the total as it is, since the record is not asked to add it up
    // again.
    LoanPayment payment() const {
        LoanPayment p;
        p.member = QStringLiteral("100");
        p.user = QStringLiteral("ANA");
        p.operation = QStringLiteral("OP1");
        p.transactionTime = QDateTime(today, QTime(10, 15, 0));
        p.conceptCode = QStringLiteral("LQ");
        p.total = d("177");
        p.principal = d("150");
        p.interest = d("17");
        p.arrears = d("3");
        p.charges = d("5");
        p.policy = d("2");
        p.lineCode = QStringLiteral("L1");
        p.balanceAfter = d("650");
        p.entryNumber = QStringLiteral("0000000012");
        p.entryType = QStringLiteral("LIQ");
        p.observation = LoanPaymentRecord::observation(QStringLiteral(" Asociado "), p.member);
        p.instalment = 4;
        p.instalmentsCancelled = 2;
        p.realPaymentDate = QDate(2027, 1, 30);
        // Three decimals on purpose: the record stores the rate as 12.35.
        p.rate = d("12.345");
        return p;
    }
    // The procedures listed here are those the installation is declared to have. The defaults give
    // a client without special rules and with no procedures.
    LoanPaymentRecord record(const char* client = "", const QStringList& procedures = {}) {
        return LoanPaymentRecord(conn(), ctx, Installation::fixed(QString::fromLatin1(client), {}, procedures), today,
                                 QStringLiteral("ANA"));
    }
    // The written columns in one string, in the order of the list, so that a test compares the
    // whole record at once; a new column here means a new part in the expected text.
    QString written() {
        return rows(QStringLiteral("crregitran"),
                    QStringLiteral("cnumrecibo, ccodconcep, nmontotran, namorprinc, ninterescor, ninteresmo, nmonpoliza,"
                                   " corigmovim, ccodigolin, ccodtipabo, nsaldoactu, cmovianula, nintcormor, nnumconsec,"
                                   " ccodigousu, cidasociad, cnumasient, ctipasient, cobserva01, nmontotros, nnumecuota,"
                                   " ncuotcance, ntasainter"));
    }
};

TEST_P(LoanPaymentRecordTest, TheRecordItsReceiptAndReference) {
    ASSERT_TRUE(conn().begin());
    QString receipt;
    const LoanStepAnswer a = record().met_actualizacrregitran(payment(), &receipt);
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    // The concept code followed by the consecutive in six digits; the record keeps the bare number
    // 41 as well.
    EXPECT_EQ(receipt, QStringLiteral("LQ000041"));
    EXPECT_EQ(written(), QStringLiteral("LQ000041/LQ/177/150/17/3/2/04/L1/0014/650/N/0/41/ANA/100/0000000012/LIQ/"
                                        "Por concepto de liquidacion del Asociado :100/5/4/2/12.35"));
    // Read on its own because the time of day matters here: 10:15 must survive, while the real
    // payment date below is compared as a date.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfetransac FROM crregitran")).toDateTime(), QDateTime(today, QTime(10, 15)));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfepagreal FROM crregitran")).toDate(), QDate(2027, 1, 30));

    // "Solicitud": the liquidation number and no entry type; the next consecutive.
    LoanPayment request = payment();
    // Replaces number and type together, since they are only meaningful as a pair.
    std::tie(request.entryNumber, request.entryType) =
        LoanPaymentRecord::entryReference(true, QStringLiteral("L-7"), QStringLiteral("0000000012"), QStringLiteral("LIQ"));
    // The second record in the same transaction already sees the first draw, so it gets 42 before
    // anything is committed.
    ASSERT_TRUE(record().met_actualizacrregitran(request, &receipt).ok);
    EXPECT_EQ(receipt, QStringLiteral("LQ000042"));
    EXPECT_EQ(rows(QStringLiteral("crregitran WHERE cnumrecibo = 'LQ000042'"), QStringLiteral("cnumasient, ctipasient")),
              QStringLiteral("L-7/"));
    ASSERT_TRUE(conn().commit());
}

TEST_P(LoanPaymentRecordTest, AConsecutiveThatCannotBeDrawnWritesNothing) {
    const QString before = testdb::snapshot(conn());
    LoanPayment p = payment();
    // A concept with no consecutive to draw from, so the step has to fail before there is a
    // receipt number.
    p.conceptCode = QStringLiteral("ZZ");
    ASSERT_TRUE(conn().begin());
    const LoanStepAnswer a = record().met_actualizacrregitran(p);
    EXPECT_FALSE(a.ok);
    // The text comes from the cash desk's own function, which keeps both places answering alike
    // for the same failure.
    EXPECT_EQ(a.message, cashdesk::apply::loans::noLoanConsecutiveMessage(QStringLiteral("ZZ")));
    ASSERT_TRUE(conn().rollback());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(LoanPaymentRecordTest, TheSolidarityFundOf0233) {
    using namespace cashdesk::apply::loanupdate;
    const QStringList procedures = {kFundParametersProcedure, kFundLineProcedure};
    // Each row installs its own server routines and then expects four things: the answer, the
    // property that tells whether the fund's rate applies, and how many times the split and the
    // fund record were called.
    struct Case {
        const char* name;
        std::function<void(QStringList* splits, QStringList* records)> routines;
        const char* interest;
        bool ok;
        const char* message;
        const char* usatasafon;
        int splitCalls, recordCalls;
    };
    const QString split = QStringLiteral("USP_Sel_Creditos_CalculaIntFondo_Filter");
    auto params = [this] { provide(kFundParametersProcedure, {{"cusafonlin", "S"}}); };
    // A row returned for the line is what puts it in the fund; the second case provides the same
    // routine without rows and gets "N".
    auto inFund = [this] { provide(kFundLineProcedure, {{"ccuentacon", "2105"}}); };
    // The property follows the line lookup and not the split: it is "S" with interest 0 and also
    // when the split answers no row, but stays "N" when the lookup itself fails. A missing split
    // stops the step before the fund record is written, so it ends with one split call and no
    // record call.
    const Case cases[] = {
        {"in use: the split recorded with the liquidation's origin",
         [&](QStringList* s, QStringList* r) {
             params();
             inFund();
             provideRecording(split, s, {{"nmtointere", d("15")}, {"nmtointfon", d("3")}});
             provideRecording(kFundRecordProcedure, r);
         },
         "17", true, "", "S", 1, 1},
        {"the line takes no part: no split, the property N",
         [&](QStringList* s, QStringList* r) {
             params();
             provide(kFundLineProcedure);
             provideRecording(split, s);
             provideRecording(kFundRecordProcedure, r);
         },
         "17", true, "", "N", 0, 0},
        {"interest 0.00: no split even in the fund",
         [&](QStringList* s, QStringList* r) {
             params();
             inFund();
             provideRecording(split, s);
             provideRecording(kFundRecordProcedure, r);
         },
         "0", true, "", "S", 0, 0},
        {"the split answers no row",
         [&](QStringList* s, QStringList* r) {
             params();
             inFund();
             provideRecording(split, s);
             provideRecording(kFundRecordProcedure, r);
         },
         "17", false, "Se produjo una inconsistencia al calcular el monto de interés del fondo solidario.", "S", 1, 0},
        {"the fund's line log fails",
         [&](QStringList* s, QStringList* r) {
             params();
             provideFailing(kFundLineProcedure);
             provideRecording(split, s);
             provideRecording(kFundRecordProcedure, r);
         },
         "17", false, "Se produjo una inconsistencia al consultar la bitácora de créditos con fondo solidario", "N", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList splits, records;
        c.routines(&splits, &records);
        // Reset for each row, because the property lives in the context and a rollback does not
        // bring it back; an "S" below was therefore set by this row.
        ctx.properties.prp_usatasafon = QStringLiteral("N");
        const QString before = testdb::snapshot(conn());
        LoanPayment p = payment();
        p.interest = d(c.interest);
        ASSERT_TRUE(conn().begin());
        const LoanStepAnswer a = record("0233", procedures).met_actualizacrregitran(p);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.message, QString::fromUtf8(c.message));
        EXPECT_EQ(ctx.properties.prp_usatasafon, QString::fromLatin1(c.usatasafon));
        EXPECT_EQ(splits.size(), c.splitCalls);
        EXPECT_EQ(records.size(), c.recordCalls);
        // The fund record receives the whole interest of 17 and then the two parts answered by the
        // split, 15 and 3, along with the receipt just drawn.
        if (c.recordCalls)
            EXPECT_EQ(records.first(), QStringLiteral("OP1|L1|100|%1|LQ000041|LQ|17|15|3|04|0014|N")
                                           .arg(Value(p.transactionTime).toString()));
        ASSERT_TRUE(conn().rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before) << "nothing of a rolled-back run stays";
        // The catalogue is shared beyond this row, and the recording routines hold pointers to the
        // two local lists. They have to be removed before those lists go out of scope, and before
        // the next row installs its own set.
        for (const QString& r : registered) ServerCatalog::instance().remove(r);
        registered.clear();
    }
}

TEST_P(LoanPaymentRecordTest, AccruedInterestSettledOnTheServerFor0362) {
    const QString procedure = QStringLiteral("Usp_Gen_General_LiqIntDevCreAso_Filter");
    ctx.switches.prp_ccuoperdev = QStringLiteral("S");
    struct Case {
        const char* name;
        std::function<void(QStringList*)> routine;
        bool ok;
        const char* message;
    };
    // An answer of "S" refuses the settlement, with the server's text if it has one and otherwise
    // with a message naming the procedure. A missing procedure, or one whose statement the engine
    // refuses, does not stop the payment.
    const Case cases[] = {
        {"refused with its text", [&](QStringList* calls) {
             provideRecording(procedure, calls, {{"cprodujoin", "S"}, {"cmensajeus", "Intereses pendientes"}});
         }, false, "Intereses pendientes"},
        {"refused without a text", [&](QStringList* calls) {
             provideRecording(procedure, calls, {{"cprodujoin", "S"}, {"cmensajeus", ""}});
         }, false, "Se produjo una inconsistencia en el procedimiento: Usp_Gen_General_LiqIntDevCreAso_Filter"},
        {"accepted", [&](QStringList* calls) { provideRecording(procedure, calls, {{"cprodujoin", "N"}}); }, true, ""},
        {"not in the database: passed over", [&](QStringList*) {}, true, ""},
        {"a statement the engine refuses: passed over", [&](QStringList* calls) {
             ServerCatalog::instance().addProcedure(procedure, [calls](const ServerCall& call) {
                 calls->append(QStringLiteral("ran"));
                 // The table does not exist, so this is a real error from the engine; on
                 // PostgreSQL it would leave the whole transaction unusable unless the step
                 // isolates it.
                 return call.conn.exec(QStringLiteral("INSERT INTO tabla_que_no_existe (x) VALUES (1)"));
             });
             registered << procedure;
         }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList calls;
        c.routine(&calls);
        ctx.values.vpbn_sqlerror = 0;
        ASSERT_TRUE(conn().begin());
        // The code 036200 is served by the rule for 0362, so the comparison cannot be on the full
        // text of the client code.
        const LoanStepAnswer a = record("036200").met_actualizacrregitran(payment());
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.message, QString::fromUtf8(c.message));
        // A refusal also raises the shared error flag, which this loop resets before each row; the
        // failures that are passed over must leave it at 0.
        EXPECT_EQ(ctx.values.vpbn_sqlerror, c.ok ? 0 : 1);
        if (c.ok) {
            // The run's transaction is still usable: a later write and the commit keep it all.
            EXPECT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 650 WHERE cnumoperac = 'OP1'")));
            ASSERT_TRUE(conn().commit());
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crregitran")).toInt(), 1);
            // The accepted rows commit for real, so their record is deleted to let the next one
            // count exactly 1 again.
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crregitran")));
        } else {
            ASSERT_TRUE(conn().rollback());
        }
        // The receipt is LQ000041 because the two refused rows before it were rolled back and gave
        // their number back. This row has to stay ahead of the others that commit, or the expected
        // number changes.
        if (QString::fromLatin1(c.name) == u"accepted")
            EXPECT_EQ(calls, QStringList{QStringLiteral("100|OP1|17|150|LIQ|0000000012|LQ000041|") +
                                         Value(payment().transactionTime).toString()});
        // The row for a procedure that is not in the database depends on this, since the row
        // before it has just registered that same procedure.
        for (const QString& r : registered) ServerCatalog::instance().remove(r);
        registered.clear();
    }

    // Nothing to settle (no principal, no interest): no call.
    QStringList calls;
    provideRecording(procedure, &calls, {{"cprodujoin", "S"}});
    LoanPayment p = payment();
    p.principal = Decimal(0);
    p.interest = Decimal(0);
    ASSERT_TRUE(conn().begin());
    EXPECT_TRUE(record().met_actualizacrregitran(p).ok);
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(conn().rollback());
}

TEST_P(LoanPaymentRecordTest, TheReceiptGoesToTheLoansAccruedInterestRows) {
    ctx.values.vpbc_devengo = QStringLiteral("S");
    // OP1 appears twice with another loan in between, which shows that the receipt goes to all the
    // rows of the paid loan and not just to the first one found.
    for (const char* op : {"OP1", "OP2", "OP1"}) {
        AccruedInstalmentInterest r;
        r.cnumoperac = QString::fromLatin1(op);
        ctx.cur_planideveng.append(r);
    }
    ASSERT_TRUE(conn().begin());
    ASSERT_TRUE(record().met_actualizacrregitran(payment()).ok);
    ASSERT_TRUE(conn().commit());
    QStringList receipts;
    for (const AccruedInstalmentInterest& r : ctx.cur_planideveng.allRows()) receipts << r.cnumrecibo;
    // The row of OP2 keeps its empty receipt, as the payment is for OP1.
    EXPECT_EQ(receipts, (QStringList{"LQ000041", "", "LQ000041"}));
    // The record alone was written: the settlement then gives the loan the balance it leaves.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = ? WHERE cnumoperac = 'OP1'"),
                            {payment().balanceAfter}));
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(LoanPaymentRecordTest);
