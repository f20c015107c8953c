// The loan's journal lines of a receipt's credit line: per amount on the line's accounts
// (checked first, in order), the fund split of 0233 with fakes, the provider pairs of
// 0374, a draft's prepared lines as they are; in local and foreign currency.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "formas/cashdesk/apply/loanupdate/LoanJournalLines.h"

#include <gtest/gtest.h>

namespace {

using namespace cashdesk::apply;
using namespace cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

class LoanJournalLinesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency();
        for (const char* account : {"4-10", "1-20", "4-20", "1-30", "1-31", "2-40", "2-50", "1-50", "2-60"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, 'A', 'x')", {q(account)});
        exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 3.333, 3.50)",
             {today});
        exec("INSERT INTO crcodlinea (ccodigolin, ccuentinte, cinterxcob, ccuentmora, ccuentacxc, ccuentadxc, ccuentapol,"
             " cvalidreca, ccuentprov, ccuentacxp) VALUES ('L1', '4-10', '1-20', '4-20', '1-30', '1-31', '2-40', 'N', '2-50', '1-50')");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, ctipodocum) VALUES ('OP1', '100', 'L1', 'C')");
        line.member = q("100");
        line.operation = q("OP1");
        line.lineCode = q("L1");
        line.currency = q("001");
        line.receiptNumber = q("R-7");
        line.fecha_hora = QDateTime(today, QTime(9, 30));
        line.intereses = Decimal(15);
        line.intcorrmor = Decimal(5);
        line.nintnocobr = Decimal(3);
        line.amortizaci = Decimal(80);
        line.moratorios = Decimal(2);
        line.dfepagreal = QDate(2026, 4, 30);
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    // "movement account amount rate detail receipt" per line.
    QStringList run(const Installation& in = Installation::fixed(q("000100"))) {
        RateBook rates(conn(), in, today);
        LoanJournalContext ctx{in, rates, fundSettings, fundSplit, charges};
        std::vector<EntryLine> out;
        mensaje.clear();
        ok = lineas_asiento_prestamo(conn(), ctx, line, out, &mensaje);
        QStringList got;
        for (const EntryLine& e : out)
            got << QStringList{e.ctipomovim, e.ccuentacon, e.nmontomovi.toString(2), e.ntipocambi.toString(2), e.cdetalleli,
                               e.cdocurefer}
                       .join(u'|');
        return got;
    }
    const QDate today = QDate(2026, 3, 10);
    LoanJournalLine line;
    std::function<std::optional<FundSettings>(QString*)> fundSettings;
    std::function<std::optional<FundShares>(const LoanJournalLine&, const Decimal&, QString*)> fundSplit;
    std::function<bool(std::vector<EntryLine>&, QString*)> charges;
    QString mensaje;
    bool ok = false;
};

TEST_P(LoanJournalLinesTest, OneCreditLinePerAmountOnTheLinesAccounts) {
    EXPECT_EQ(run(), (QStringList{
                         "CR|4-10|20.00|1.00|Intereses Corrientes Crédito OP1|R-7",
                         "CR|1-20|3.00|1.00|Intereses x cobrar Crédito OP1|R-7",
                         "CR|1-30|80.00|1.00|Amortiz op(OP1) pp: 30/04/2026|R-7",
                         "CR|4-20|2.00|1.00|Intereses Moratorios Crédito OP1|R-7",
                     }));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    // Only interest, a document kind other than "C", no paid-up-to date, the policy part,
    // in foreign currency (the rate and the amount with two decimals: 3.33).
    exec("UPDATE crprestamo SET ctipodocum = 'D'");
    line.currency = q("002");
    line.nintnocobr = line.moratorios = Decimal();
    line.intcorrmor = Decimal();
    line.dfepagreal.reset();
    line.poliza = Decimal(10);
    EXPECT_EQ(run(), (QStringList{
                         "CR|4-10|49.95|3.33|Intereses Corrientes Crédito OP1|R-7",
                         "CR|1-31|266.40|3.33|Amortiz op(OP1) pp: 10/03/2026|R-7",
                         "CR|2-40|33.30|3.33|Póliza Crédito OP1|R-7",
                     }));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    // The charge lines follow.
    charges = [](std::vector<EntryLine>& out, QString*) {
        EntryLine e;
        e.ccuentacon = q("4-99");
        e.ctipomovim = q("CR");
        out.push_back(e);
        return true;
    };
    line.currency = q("001");
    line.poliza = Decimal();
    const QStringList got = run();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(got.last().startsWith(q("CR|4-99"))) << got.join(u'\n').toStdString();
}

// The four accounts are checked in order, whatever the amounts; then the blank ones.
TEST_P(LoanJournalLinesTest, MissingAccountsAreNamedInOrder) {
    line.intereses = line.intcorrmor = line.nintnocobr = line.amortizaci = line.moratorios = Decimal();
    struct Case {
        const char* column;
        const char* kept;
        const char* message;
    } cases[] = {
        {"ccuentinte", "4-10", "No está definida la cuenta de intereses de la línea de crédito L1"},
        {"cinterxcob", "1-20", "No está definida la cuenta de intereses x cobrar de la línea de crédito L1"},
        {"ccuentmora", "4-20", "No está definida la cuenta de mora de la línea de crédito L1"},
        {"ccuentacxc", "1-30", "No está definida la cuenta del principal de la línea de crédito L1"},
    };
    for (const Case& c : cases) {
        exec(q("UPDATE crcodlinea SET %1 = '9-99'").arg(q(c.column)));
        EXPECT_TRUE(run().isEmpty());
        EXPECT_FALSE(ok);
        EXPECT_EQ(mensaje, q(c.message)) << c.column;
        exec(q("UPDATE crcodlinea SET %1 = ?").arg(q(c.column)), {q(c.kept)});
    }
    // Two missing: the first in order is named.
    exec("UPDATE crcodlinea SET ccuentmora = '9-99', ccuentacxc = '9-98'");
    run();
    EXPECT_EQ(mensaje, q("No está definida la cuenta de mora de la línea de crédito L1"));
    // A rate that cannot be had stops the posting.
    exec("UPDATE crcodlinea SET ccuentmora = '4-20', ccuentacxc = '1-30'");
    line.currency = q("003");
    line.amortizaci = Decimal(1);
    EXPECT_TRUE(run().isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(mensaje == RateBook::noRateMessage() || mensaje == RateBook::noRateTodayMessage()) << mensaje.toStdString();
}

// Client 0233 with the fund rate: the loan's share on its interest account, the fund's
// on the fund account, both without the receipt number.
TEST_P(LoanJournalLinesTest, TheFundSplitsTheInterestOf0233) {
    line.nintnocobr = line.amortizaci = line.moratorios = Decimal();
    Decimal asked;
    fundSettings = [](QString*) { return std::optional<FundSettings>(FundSettings{true, q("2-60")}); };
    fundSplit = [&](const LoanJournalLine&, const Decimal& interest, QString*) {
        asked = interest;
        return std::optional<FundShares>(FundShares{Decimal(14), Decimal(6)});
    };
    EXPECT_EQ(run(Installation::fixed(q("023300"))), (QStringList{
                                                          "CR|4-10|14.00|1.00|Intereses Corrientes Crédito(OP1)|",
                                                          "CR|2-60|6.00|1.00|Intereses corrientes fondo de ayuda|",
                                                      }));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    EXPECT_EQ(asked, Decimal(20));
    // Without the fund rate, one ordinary line.
    fundSettings = [](QString*) { return std::optional<FundSettings>(FundSettings{false, q("2-60")}); };
    EXPECT_EQ(run(Installation::fixed(q("023300"))),
              QStringList{q("CR|4-10|20.00|1.00|Intereses Corrientes Crédito OP1|R-7")});
    // No answer row, or a fund account outside the chart, fails.
    fundSettings = [](QString*) { return std::optional<FundSettings>(FundSettings{true, q("2-60")}); };
    fundSplit = [](const LoanJournalLine&, const Decimal&, QString*) { return std::optional<FundShares>(); };
    run(Installation::fixed(q("023300")));
    EXPECT_FALSE(ok);
    EXPECT_EQ(mensaje, q("Se produjo una inconsistencia al calcular el monto de interés del fondo solidario."));
    fundSettings = [](QString*) { return std::optional<FundSettings>(FundSettings{true, q("9-99")}); };
    fundSplit = [](const LoanJournalLine&, const Decimal&, QString*) {
        return std::optional<FundShares>(FundShares{Decimal(14), Decimal(6)});
    };
    run(Installation::fixed(q("023300")));
    EXPECT_FALSE(ok);
    EXPECT_EQ(mensaje, q("La cuenta contable del fondo de ayuda es incorrecta"));
}

// A draft's prepared lines are copied as they are; on 0374 with a collecting line each
// copied line and the desk's principal yield the provider pair.
TEST_P(LoanJournalLinesTest, DraftLinesAsPreparedAndTheProviderPairsOf0374) {
    exec("INSERT INTO caasientos (cnumasient, nconstrans) VALUES ('A1', 55), ('A2', 56)");
    exec("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdetalleli, ntipocambi, cidasociad) VALUES"
         " ('A1', '1-30', 'CR', 70, 'Amortiz', 3.5, '100'), ('A1', '4-10', 'CR', 12.5, 'Intereses', 3.5, '100'),"
         " ('A1', '1-01', 'DB', 82.5, 'Giro', 3.5, '100'), ('A2', '9-99', 'CR', 1, 'Otro', 1, '100')");
    line.nconstrans = 55;
    line.currency = q("002");
    EXPECT_EQ(run(), (QStringList{"CR|1-30|70.00|3.50|Amortiz|R-7", "CR|4-10|12.50|3.50|Intereses|R-7",
                                  "DB|1-01|82.50|3.50|Giro|R-7"}));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    exec("UPDATE crcodlinea SET cvalidreca = 'S'");
    const QStringList draft = run(Installation::fixed(q("037400")));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    EXPECT_EQ(draft.size(), 9);
    EXPECT_EQ(draft.mid(1, 2), (QStringList{"CR|2-50|70.00|3.50|Pago a Proveedores|R-7", "DB|1-50|70.00|3.50|Pago a Proveedores|R-7"}));
    // At the desk the pair follows the principal, even when it is 0.
    line.nconstrans = 0;
    line.currency = q("001");
    line.amortizaci = Decimal();
    const QStringList desk = run(Installation::fixed(q("037400")));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    EXPECT_EQ(desk.mid(desk.size() - 2),
              (QStringList{"CR|2-50|0.00|1.00|Pago a Proveedores|R-7", "DB|1-50|0.00|1.00|Pago a Proveedores|R-7"}));
}

VELNOR_DB_TEST_SUITE(LoanJournalLinesTest);

}  // namespace
