// The reconciliation calculation on both engines: the matching rule with each condition
// broken alone, the items with their origin codes, order keys and the difference text,
// the eight sums and the balances against a small fixture, an adjustment removing the
// difference, month 0 and no account, a failed read leaving the result incomplete, a
// failed unmarking, and two workstations calculating one account at once. The
// invariants hold after every calculation.
#include "ReconciliationFixture.h"
#include "ReconciliationInvariants.h"

#include "ForwardingConnection.h"
#include "formas/banks/reconciliation/ReconciliationCalculation.h"

#include <thread>

namespace {

using namespace reconciliation;
using Outcome = ReconciliationResult::Outcome;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QDateTime at(int y, int m, int d, int h = 10, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

class ReconciliationCalculationTest : public ReconciliationTest {
protected:
    static CalculationInput input(Month m = {3, 2025}) {
        CalculationInput in;
        in.bank = QStringLiteral("01");
        in.account = QString::fromLatin1(kAccount);
        in.month = m;
        in.title = QStringLiteral("Conciliación Bancaria");
        in.workingDate = QDate(2025, 4, 2);
        return in;
    }
    ReconciliationResult calculate(Connection& c, const CalculationInput& in = input()) {
        ReconciliationResult r = ReconciliationCalculation(c).calculate(in);
        if (r.outcome == Outcome::Done) {
            reconciliationinvariants::Calculated k{in.account, in.month.month, in.month.year, &r.cuent_0191, r.vars.vpbc_libros,
                                                   r.vars.vpbc_saldo, r.reconciledBooks, r.reconciledBank};
            EXPECT_RECONCILIATION_INVARIANTS(c, k);
        }
        return r;
    }
    ReconciliationResult calculate() { return calculate(conn()); }
    // The items as "origin type number amount order", in their order.
    static QString items(const ReconciliationResult& r) {
        QStringList out;
        for (int i = 0; i < r.cuent_0191.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.cuent_0191.value(i, QStringLiteral("origen")).toString())
                       .arg(r.cuent_0191.value(i, QStringLiteral("nnumdocume")).toInt())
                       .arg(r.cuent_0191.value(i, QStringLiteral("nmontomovi")).toDecimal().toString(2))
                       .arg(r.cuent_0191.value(i, QStringLiteral("orden")).toInt());
        return out.join(u'|');
    }
    QString mark(const char* type, qint64 number) {
        return conn().scalar("SELECT cconcprevi FROM baencadocu WHERE cctabancar = 'CTA-01' AND ctipodocum = ? AND nnumdocume = ?",
                             {type, number}).toString();
    }
    void line(const char* type, qint64 number, const char* amount, int month = 3, const char* status = "N", qint64 equalised = 0) {
        const qint64 reg = storedLine(type, number, amount, month, 2025, status);
        if (equalised) ASSERT_TRUE(conn().exec("UPDATE baestabanc SET nigualadoc = ? WHERE nconseregi = ?", {equalised, reg}));
    }
    void clearAll() {
        ASSERT_TRUE(conn().exec("DELETE FROM baestabanc"));
        ASSERT_TRUE(conn().exec("DELETE FROM baencadocu"));
        ASSERT_TRUE(conn().exec("DELETE FROM baajustban"));
    }
};

// Each condition of the matching rule broken alone; the invariants after each.
TEST_P(ReconciliationCalculationTest, MatchingRuleConditionByCondition) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* items;
        const char* markOfCheque1;
    };
    auto cheque = [&](const char* amount, QDateTime when, const char* status = "A") { document("CKS", 1, amount, when, status); };
    const Case cases[] = {
        {"matched", [&] { cheque("100.00", at(2025, 3, 10)); line("CKS", 1, "100.00"); }, "", "S"},
        {"amounts equal once rounded", [&] { cheque("100.00", at(2025, 3, 10)); line("CKS", 1, "100.004"); }, "", "S"},
        {"another amount", [&] { cheque("100.00", at(2025, 3, 10)); line("CKS", 1, "90.00"); },
         "EMECKS 1 100.00 4|BMECKS 1 90.00 5|FDIF 1 10.00 0", ""},
        // The bank paid the cheque 0.40 above its amount: no match to the cent, so both stay
        // outstanding and the difference is listed.
        {"forty cents apart", [&] { cheque("100.00", at(2025, 3, 10)); line("CKS", 1, "100.40"); },
         "EMECKS 1 100.00 4|BMECKS 1 100.40 5|FDIF 1 -0.40 0", ""},
        {"line reconciled", [&] { cheque("100.00", at(2025, 3, 10)); line("CKS", 1, "100.00", 3, "C"); }, "EMECKS 1 100.00 4", ""},
        {"line equalised", [&] { cheque("100.00", at(2025, 3, 10)); line("CKS", 1, "100.00", 3, "N", 9); }, "", ""},
        {"document reconciled", [&] { cheque("100.00", at(2025, 3, 10), "C"); line("CKS", 1, "100.00"); }, "BMECKS 1 100.00 5", ""},
        {"annulment types", [&] {
             document("CKA", 1, "100.00", at(2025, 3, 10));
             line("CKA", 1, "100.00");
         }, "", ""},
        {"document after the last instant", [&] { cheque("100.00", at(2025, 4, 1, 0, 0, 0)); line("CKS", 1, "100.00"); },
         "BMECKS 1 100.00 5", ""},
        {"document at the last instant", [&] { cheque("100.00", at(2025, 3, 31, 23, 59, 59)); line("CKS", 1, "100.00"); }, "", "S"},
        {"two lines on one document", [&] {
             cheque("100.00", at(2025, 3, 10));
             line("CKS", 1, "100.00");
             line("CKS", 1, "100.00", 2);
         }, "", "S"},
        {"an earlier month's open line", [&] { line("DEP", 7, "55.00", 1); }, "BMADEP 7 55.00 8", ""},
        {"annulled after the month", [&] {
             document("CKS", 1, "100.00", at(2025, 3, 10), "U", 70);
             document("CKA", 70, "100.00", at(2025, 4, 5));
         }, "EMECKS 1 100.00 4", ""},
        {"annulled within the month", [&] {
             document("CKS", 1, "100.00", at(2025, 3, 10), "U", 70);
             document("CKA", 70, "100.00", at(2025, 3, 25));
         }, "", ""},
        {"an investment note", [&] { document("NCI", 3, "20.00", at(2025, 3, 10)); }, "ENCI 3 20.00 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        c.setUp();
        const ReconciliationResult r = calculate();
        ASSERT_EQ(r.outcome, Outcome::Done) << r.message.text.toStdString();
        EXPECT_EQ(items(r), c.items);
        if (count("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 1") > 0) EXPECT_EQ(mark("CKS", 1), c.markOfCheque1);
    }
}

// A small fixture: the items in order with their texts, the eight sums, the month-end and
// reconciled balances; an adjustment removes the difference row and leaves both items.
TEST_P(ReconciliationCalculationTest, ItemsSumsAndBalances) {
    document("CKS", 1, "100.00", at(2025, 3, 2));            // matched
    line("CKS", 1, "100.00");
    document("CKS", 2, "250.00", at(2025, 3, 3));            // outstanding cheque
    document("DEP", 3, "400.00", at(2025, 3, 4));            // deposit in transit
    document("NDB", 4, "30.00", at(2025, 3, 5));             // differs from its line
    line("NDB", 4, "35.00");
    line("NCR", 5, "12.50");                                 // the bank's credit note
    line("CKS", 6, "80.00", 3, "C");                         // reconciled: only in the bank balance
    const ReconciliationResult r = calculate();
    ASSERT_EQ(r.outcome, Outcome::Done);
    EXPECT_EQ(items(r), "EMECKS 2 250.00 4|EMADEP 3 400.00 1|EMENDB 4 30.00 4|BMENDB 4 35.00 5|BMANCR 5 12.50 8|FDIF 4 -5.00 0");
    EXPECT_EQ(r.cuent_0191.value(5, QStringLiteral("cbenefbanc")).toString(), "Error en NDB-4 por el monto -5.00");
    EXPECT_EQ(r.cuent_0191.value(3, QStringLiteral("cbenefbanc")).toString(), "") << "a bank item has no beneficiary";
    const ReportVariables& v = r.vars;
    EXPECT_EQ(v.cks_no_bancos, dec("250"));
    EXPECT_EQ(v.dep_no_bancos, dec("400"));
    EXPECT_EQ(v.ndb_empres, dec("30"));
    EXPECT_EQ(v.ncr_empres, dec("0"));
    EXPECT_EQ(v.ndb_banco, dec("35"));
    EXPECT_EQ(v.ncr_banco, dec("12.50"));
    EXPECT_EQ(v.cks_bancos, dec("0"));
    EXPECT_EQ(v.dep_no_empres, dec("0"));
    EXPECT_EQ(v.diferencias, dec("-5"));
    EXPECT_EQ(v.vpbn_meses, "3");
    EXPECT_EQ(v.vpbn_nommes, "Marzo");
    EXPECT_EQ(v.vpbc_nomano, "2025");
    EXPECT_EQ(v.vpbc_fecha, "02/04/2025");
    EXPECT_EQ(v.vpbc_moneda, "Moneda local");
    EXPECT_EQ(v.vpbc_signo, "$");
    // Books: 1000 - 100 - 250 + 400 - 30 = 1020; bank: 900 - 100 - 35 + 12.50 - 80 = 697.50.
    EXPECT_EQ(v.vpbc_libros, dec("1020"));
    EXPECT_EQ(v.vpbc_saldo, dec("697.50"));
    EXPECT_EQ(r.reconciledBooks, dec("997.50"));     // 1020 + 12.50 - 35
    EXPECT_EQ(r.reconciledBank, dec("817.50"));      // 697.50 + 400 - 250 - 30
    EXPECT_EQ(r.difference, dec("180.00"));

    ASSERT_TRUE(conn().exec("INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc, ctipodestin,"
                            " cmesconcil) VALUES ('CTA-01', 'NDB', 4, 30, 35, 5, 'NCR', '3')"));
    const ReconciliationResult adjusted = calculate();
    EXPECT_EQ(items(adjusted), "EMECKS 2 250.00 4|EMADEP 3 400.00 1|EMENDB 4 30.00 4|BMENDB 4 35.00 5|BMANCR 5 12.50 8");
    EXPECT_TRUE(adjusted.vars.diferencias.isZero());

    // The printout's variant: bank items carry the line's description.
    CalculationInput described = input();
    described.describeBankItems = true;
    const ReconciliationResult printed = calculate(conn(), described);
    EXPECT_EQ(printed.cuent_0191.value(3, QStringLiteral("cbenefbanc")).toString(), "guardada");
}

// Month 0 computes and writes nothing; no account chosen says so; a year of 0 reads
// "No Definido"; the account's row missing leaves the result incomplete at 0.00.
TEST_P(ReconciliationCalculationTest, NothingToCalculateAndIncompleteResults) {
    document("CKS", 1, "100.00", at(2025, 3, 2));
    ASSERT_TRUE(conn().exec("UPDATE baencadocu SET cconcprevi = 'S'"));
    const ReconciliationResult none = calculate(conn(), input({0, 2025}));
    EXPECT_EQ(none.outcome, Outcome::NotSetUp);
    EXPECT_TRUE(none.message.isEmpty());
    EXPECT_EQ(mark("CKS", 1), "S") << "nothing written";
    CalculationInput noAccount = input();
    noAccount.account.clear();
    const ReconciliationResult unchosen = calculate(conn(), noAccount);
    EXPECT_EQ(unchosen.outcome, Outcome::NoAccount);
    EXPECT_EQ(unchosen.message.text, "Debe seleccionar una Cuenta Bancaria");
    EXPECT_EQ(unchosen.message.title, "Control");

    CalculationInput otherBank = input();
    otherBank.bank = QStringLiteral("99");
    const ReconciliationResult incomplete = calculate(conn(), otherBank);
    EXPECT_EQ(incomplete.outcome, Outcome::Incomplete);
    EXPECT_FALSE(incomplete.complete());
    EXPECT_EQ(incomplete.message.text, "La operación no se puede ejectutar");
    EXPECT_EQ(incomplete.message.title, "ERROR DE OPERACION");
    EXPECT_TRUE(incomplete.reconciledBooks.isZero());
    EXPECT_TRUE(incomplete.difference.isZero());
    EXPECT_EQ(mark("CKS", 1), "") << "the marks were emptied and set again";
}

// A failed unmarking stops before anything else and leaves no transaction; a failed item
// read rolls the unmarking back.
TEST_P(ReconciliationCalculationTest, FailedStatements) {
    document("CKS", 1, "100.00", at(2025, 3, 2));
    line("CKS", 1, "100.00");
    ASSERT_TRUE(conn().exec("UPDATE baencadocu SET cconcprevi = 'S'"));
    ForwardingConnection failing(conn());
    const struct { const char* pattern; Outcome outcome; const char* text; } cases[] = {
        {"SET cconcprevi = ''", Outcome::MarksFailed,
         "Ocurrió un error al intentar desmarcar los registros conciliados en forma preliminar, el proceso será cancelado."},
        {"FROM baestabanc l WHERE l.cctabancar", Outcome::ReadFailed, "La operación no se puede ejectutar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        failing.failing.setPattern(QRegularExpression::escape(QString::fromLatin1(c.pattern)));
        const ReconciliationResult r = ReconciliationCalculation(failing).calculate(input());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message.text, QString::fromUtf8(c.text));
        EXPECT_FALSE(failing.inTransaction());
        EXPECT_EQ(mark("CKS", 1), "S") << "the marks as they were";
        EXPECT_EQ(r.cuent_0191.rowCount(), 0);
    }
}

// Inside a caller's transaction the calculation runs in it: its marks go with the
// caller's commit or rollback.
TEST_P(ReconciliationCalculationTest, InsideTheCallersTransaction) {
    document("CKS", 1, "100.00", at(2025, 3, 2));
    line("CKS", 1, "100.00");
    ASSERT_TRUE(conn().begin());
    const ReconciliationResult r = calculate();
    EXPECT_EQ(r.outcome, Outcome::Done);
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(mark("CKS", 1), "S");
    ASSERT_TRUE(conn().rollback());
    EXPECT_EQ(mark("CKS", 1), "");
}

// Two workstations calculating one account at once: the second waits for the first's
// marks; each result is the one it would have had alone and the marks stand.
TEST_P(ReconciliationCalculationTest, TwoWorkstationsCalculateOneAccount) {
    if (!isPg()) GTEST_SKIP() << "two connections need the server";
    document("CKS", 1, "100.00", at(2025, 3, 2));
    line("CKS", 1, "100.00");
    document("CKS", 2, "60.00", at(2025, 3, 3));
    line("DEP", 9, "15.00");
    const QString alone = items(calculate());
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ForwardingConnection first(conn());
    ReconciliationResult second;
    std::thread secondWorkstation;
    first.afterStatement = [&](const QString& sql) {
        if (!sql.contains(QLatin1String("SET cconcprevi = ''")) || secondWorkstation.joinable()) return;
        secondWorkstation = std::thread([&] { second = ReconciliationCalculation(*other).calculate(input()); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    };
    const ReconciliationResult r = calculate(first);
    ASSERT_TRUE(secondWorkstation.joinable());
    secondWorkstation.join();
    EXPECT_EQ(items(r), alone);
    EXPECT_EQ(items(second), alone);
    EXPECT_EQ(mark("CKS", 1), "S");
    EXPECT_EQ(mark("CKS", 2), "");
}

VELNOR_DB_TEST_SUITE(ReconciliationCalculationTest);

}  // namespace
