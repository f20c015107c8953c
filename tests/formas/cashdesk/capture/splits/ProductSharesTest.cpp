// Client 0178's deposit to product "0002" shared between the member's products "0002",
// "0027" and "0028" by their percentages: exact shares, the admission fee on the "0002"
// line only, the lines each share carries, a failed read, and a modified split deposit
// replacing its old share lines.
#include "SplitsFixture.h"

#include "formas/cashdesk/capture/DeskLineServices.h"
#include "formas/cashdesk/capture/splits/ProductShares.h"

using namespace cashdesk::capture::splits;

namespace {

QString described(const std::vector<TransactionLine>& lines) {
    QStringList out;
    for (const TransactionLine& l : lines)
        out << QStringLiteral("%1/%2=%3").arg(l.cproductos, l.cdocumento, l.nmontotran.toString(2));
    return out.join(QLatin1Char(' '));
}

}  // namespace

class ProductSharesTest : public SplitsFixture {
protected:
    void SetUp() override {
        SplitsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* p : {"0002", "0027", "0028", "0005"})
            exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES (?, ?)", {p, QStringLiteral("Ahorro %1").arg(p)});
    }
    void instance(const char* product, const char* number, const char* percentage, const char* member = "100") {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoporcen, nmtoprinci, nmtointere)"
             " VALUES (?, ?, ?, ?, 500, 7)",
             {member, product, number, dec(percentage)});
    }
    SharedDeposit deposit(const char* amount, const char* admission = "0", const char* chosen = "001") const {
        SharedDeposit d;
        d.memberId = QStringLiteral("100");
        d.amount = dec(amount);
        d.movementCode = QStringLiteral("D01");
        d.movementName = QStringLiteral("Depósito");
        d.ctipotrans = QStringLiteral("PR");
        d.minimumQuota = 3;
        d.creaplani = true;
        d.arrangement = true;
        d.payer = QStringLiteral("300");
        d.capturedAt = QDateTime(QDate(2024, 3, 20), QTime(9, 30, 12));
        d.nombrecurs = QStringLiteral("");
        d.chosenInstance = QString::fromLatin1(chosen);
        d.admission = dec(admission);
        return d;
    }
};

// The shares by percentage add up to the deposit; instances without percentage, of other
// products or of other members take no share; the admission fee travels with the chosen
// "0002" instance's line alone and the rest of the deposit is shared.
TEST_P(ProductSharesTest, SharesAddUpToTheDeposit) {
    struct Case {
        const char* label;
        const char* amount;
        const char* admission;
        const char* chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"2, 1 and 1", "100", "0", "001", "0002/001=50.00 0027/001=25.00 0028/001=25.00"},
        {"thirds, the last takes the remainder", "100", "0", "001", ""},
        {"fee on the chosen 0002", "100", "10", "001", "0002/001=55.00 0027/001=22.50 0028/001=22.50"},
        {"a cent", "0.01", "0", "001", "0002/001=0.01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        exec("DELETE FROM dededucaso");
        const bool thirds = QLatin1String(k.label).startsWith(QLatin1String("thirds"));
        instance("0002", "001", thirds ? "1" : "2");
        instance("0027", "001", "1");
        instance("0028", "001", "1");
        instance("0027", "002", "0");
        instance("0005", "001", "5");
        instance("0002", "009", "4", "200");
        const ProductShares s = met_distrentreproductos(conn(), deposit(k.amount, k.admission, k.chosen));
        ASSERT_TRUE(s.ok);
        const QString expected = thirds ? QStringLiteral("0002/001=33.33 0027/001=33.33 0028/001=33.34")
                                        : QString::fromLatin1(k.expected);
        EXPECT_EQ(described(s.lines), expected);
        Decimal total;
        for (const TransactionLine& l : s.lines) {
            total += l.nmontotran;
            EXPECT_EQ(l.amortizaci + l.admision.value_or(Decimal(1000)), l.nmontotran);
        }
        EXPECT_EQ(total, dec(k.amount));
    }
    EXPECT_TRUE(dialogs.empty());
}

// Two "0002" instances: the fee goes with the chosen one only; the line carries what the
// panel and the instance say.
TEST_P(ProductSharesTest, FeeOnTheChosenInstanceAndTheLinesColumns) {
    instance("0002", "001", "1");
    instance("0002", "002", "1");
    const ProductShares s = met_distrentreproductos(conn(), deposit("30", "10", "002"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(described(s.lines), QStringLiteral("0002/001=10.00 0002/002=20.00"));
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].admision, Decimal(0));
    EXPECT_EQ(s.lines[1].admision, dec("10"));
    EXPECT_EQ(s.lines[1].amortizaci, dec("10"));

    const TransactionLine& l = s.lines[0];
    EXPECT_EQ(l.corigenmov, QStringLiteral("A"));
    EXPECT_EQ(l.ccodconcep, QStringLiteral("D01"));
    EXPECT_EQ(l.cdesconcep, QStringLiteral("Depósito"));
    EXPECT_EQ(l.cdesproduc, QStringLiteral("Ahorro 0002"));
    EXPECT_TRUE(l.ccodtipabo.isEmpty());
    EXPECT_TRUE(l.cdesmovimi.isEmpty());
    EXPECT_EQ(l.ctipotrans, QStringLiteral("PR"));
    EXPECT_EQ(l.nnumcuotas, 3);
    EXPECT_EQ(l.nsaldoactu, dec("500"));
    EXPECT_EQ(l.nsaldinter, dec("7"));
    EXPECT_TRUE(l.ccreaplani);
    EXPECT_EQ(l.carregload, QStringLiteral("S"));
    EXPECT_EQ(l.cidfiadore, QStringLiteral("300"));
    EXPECT_EQ(l.dfetransac, QDateTime(QDate(2024, 3, 20), QTime(9, 30, 12)));
    EXPECT_EQ(l.origen, QStringLiteral("CA"));
    for (const Decimal& zero : {l.intereses, l.moratorios, l.poliza, l.cargos, l.intcorrmor, l.sobrante})
        EXPECT_TRUE(zero.isZero());
}

// A member without such instances gets no line and no message; a failed read shows its
// message, goes to the error log and gives no line.
TEST_P(ProductSharesTest, NoInstanceAndFailedRead) {
    instance("0005", "001", "5");
    const ProductShares none = met_distrentreproductos(conn(), deposit("100"));
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(dialogs.empty());

    instance("0002", "001", "1");
    const ProductShares failed = met_distrentreproductos(failingOn("dededucaso"), deposit("100"));
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.lines.empty());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Problemas al consultar la base de datos"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
}

// The switch: client codes beginning with 0178, product lines of "0002" only.
TEST(ProductSharesRules, WhichDepositsAreShared) {
    struct Case {
        const char* client;
        const char* kind;
        const char* product;
        bool shared;
    };
    const Case cases[] = {
        {"017801", "Productos", "0002", true},  {"0178", "Productos", "0002 ", true},
        {"017901", "Productos", "0002", false}, {"017801", "Créditos", "0002", false},
        {"017801", "Productos", "0027", false}, {"", "Productos", "0002", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(isSharedDeposit(Installation::fixed(QString::fromLatin1(k.client)), QString::fromUtf8(k.kind),
                                  QString::fromLatin1(k.product)),
                  k.shared)
            << k.client << " " << k.kind << " " << k.product;
}

// Small amounts over many equal weights never give a share more than what is left.
TEST(ProductSharesRules, ProportionalSharesNeverOvershoot) {
    const auto text = [](const std::vector<Decimal>& parts) {
        QStringList out;
        for (const Decimal& p : parts) out << p.toString(2);
        return out.join(QLatin1Char(' '));
    };
    const Decimal one(1);
    EXPECT_EQ(text(proportionalShares(Decimal::fromString(u"0.02"), {one, one, one, one})), QStringLiteral("0.01 0.01 0.00 0.00"));
    EXPECT_EQ(text(proportionalShares(Decimal(100), {Decimal(2), one, one})), QStringLiteral("50.00 25.00 25.00"));
    EXPECT_EQ(text(proportionalShares(Decimal::fromString(u"10.01"), {one, one})), QStringLiteral("5.01 5.00"));
}

// A new split deposit is appended; modifying any line of a split deposit replaces all its
// share lines by the new ones where the first stood; modifying an unsplit line replaces it.
TEST(ProductSharesRules, ModifyingASplitDepositReplacesItsShareLines) {
    const QDateTime first(QDate(2024, 3, 20), QTime(9, 0)), later(QDate(2024, 3, 20), QTime(9, 5));
    const auto share = [](const char* product, const char* amount, const QDateTime& at, const char* movement = "D01") {
        TransactionLine l;
        l.cproductos = QString::fromLatin1(product);
        l.cdocumento = QStringLiteral("001");
        l.ccodconcep = QString::fromLatin1(movement);
        l.ctipotrans = QStringLiteral("PR");
        l.origen = QStringLiteral("CA");
        l.dfetransac = at;
        l.nmontotran = Decimal::fromString(QString::fromLatin1(amount));
        return l;
    };
    TransactionLine loan;
    loan.cnumoperac = QStringLiteral("OP-1");
    loan.cproductos = QStringLiteral("L1");
    loan.nmontotran = Decimal(40);
    const std::vector<TransactionLine> capture = {
        loan, share("0002", "50", first), share("0027", "25", first), share("0028", "25", first),
        share("0002", "10", later),   // another deposit, captured later
        share("0027", "5", first, "D02"),   // another movement type
    };
    const std::vector<TransactionLine> fresh = {share("0002", "60", later.addSecs(60)), share("0027", "30", later.addSecs(60))};
    const auto rows = [](const std::vector<TransactionLine>& lines) {
        QStringList out;
        for (const TransactionLine& l : lines) out << l.cproductos + QLatin1Char('=') + l.nmontotran.toString(0);
        return out.join(QLatin1Char(' '));
    };

    std::vector<TransactionLine> appended = capture;
    writeShares(appended, fresh, std::nullopt);
    EXPECT_EQ(rows(appended), QStringLiteral("L1=40 0002=50 0027=25 0028=25 0002=10 0027=5 0002=60 0027=30"));

    for (size_t modified : {size_t(1), size_t(2), size_t(3)}) {
        std::vector<TransactionLine> lines = capture;
        writeShares(lines, fresh, modified);
        EXPECT_EQ(rows(lines), QStringLiteral("L1=40 0002=60 0027=30 0002=10 0027=5")) << modified;
    }
    std::vector<TransactionLine> lone = capture;
    writeShares(lone, fresh, size_t(4));
    EXPECT_EQ(rows(lone), QStringLiteral("L1=40 0002=50 0027=25 0028=25 0002=60 0027=30 0027=5"));
}

VELNOR_DB_TEST_SUITE(ProductSharesTest);

// The line panel at an open desk splits the typed line through these shares: the line's
// amount, fee and chosen instance go in, the share lines come out.
TEST_P(ProductSharesTest, TheDesksLinePanelSplitsThroughThem) {
    instance("0002", "001", "60");
    instance("0027", "001", "40");
    cashdesk::window::OpenDesk desk;
    cashdesk::capture::DeskMember member;
    member.memberId = QStringLiteral("100");
    cashdesk::capture::DeskLineServices services(conn(), desk, member);
    TransactionLine typed;
    typed.ctipotrans = QStringLiteral("PR");
    typed.cproductos = QStringLiteral("0002");
    typed.cdocumento = QStringLiteral("001");
    typed.ccodconcep = QStringLiteral("D01");
    typed.nmontotran = dec("110");
    typed.admision = dec("10");
    const auto shares = services.services().met_distrentreproductos(typed);
    ASSERT_TRUE(shares.has_value());
    EXPECT_EQ(described(*shares), QStringLiteral("0002/001=70.00 0027/001=40.00"));
}
