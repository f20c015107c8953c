// The split of distributed lines when a receipt is applied: the share lines add up to the
// line, carry the share's account and what the line keeps of itself; a distribution that
// does not add up stops the apply; nothing is split while credits or products are shown.
#include "formas/cashdesk/capture/splits/LineSplits.h"

#include <gtest/gtest.h>

using namespace cashdesk::capture::splits;

namespace {

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// An extraordinary line of `amount` on concept "0101", distributed by `cursor` ("" none).
TransactionLine line(const char* amount, const char* cursor, const char* code = "0101") {
    TransactionLine l;
    l.corigenmov = QStringLiteral("A");
    l.ccodconcep = QString::fromLatin1(code);
    l.cdesconcep = QStringLiteral("Cuota de ingreso");
    l.nmontotran = dec(amount);
    l.ctipotrans = QStringLiteral("EX");
    l.ccuentacon = QStringLiteral("4-01-01");
    l.cdocumento = QStringLiteral("F-88");
    l.ccodcentro = QStringLiteral("CC1");
    l.cfactoreos = QStringLiteral("S");
    l.cidfiadore = QStringLiteral("300");
    l.carregload = QStringLiteral("S");
    l.nnumcuotas = 2;
    l.origen = QStringLiteral("CA");
    l.dfetransac = QDateTime(QDate(2024, 3, 20), QTime(10, 15, 3));
    l.cnombrcurs = QString::fromLatin1(cursor);
    return l;
}

std::vector<DistributionShare> shares(int kind, std::initializer_list<const char*> values) {
    std::vector<DistributionShare> out;
    int n = 0;
    for (const char* v : values) out.push_back({QStringLiteral("5-0%1").arg(++n), QStringLiteral("Centro %1").arg(n), dec(v), kind});
    return out;
}

QString amounts(const std::vector<TransactionLine>& lines) {
    QStringList out;
    for (const TransactionLine& l : lines) out << l.ccuentacon + QLatin1Char('=') + l.nmontotran.toString(2);
    return out.join(QLatin1Char(' '));
}

}  // namespace

// What a distribution makes of one line: the parts add up exactly to the line, a share of
// 0 (or a part that rounds to nothing) writes no line, a distribution that does not add up
// is refused and nothing comes back.
TEST(LineSplitsTest, SharesAddUpToTheLine) {
    struct Case {
        const char* label;
        const char* amount;
        int kind;
        std::initializer_list<const char*> shares;
        const char* expected;   // "" refused
    };
    const Case cases[] = {
        {"percentages", "100", 1, {"50", "30", "20"}, "5-01=50.00 5-02=30.00 5-03=20.00"},
        {"thirds", "100", 1, {"33.33", "33.33", "33.34"}, "5-01=33.33 5-02=33.33 5-03=33.34"},
        {"the last share takes the rounding", "10.01", 1, {"50", "50"}, "5-01=5.01 5-02=5.00"},
        {"thirds of a cent", "0.10", 1, {"33.33", "33.33", "33.34"}, "5-01=0.03 5-02=0.03 5-03=0.04"},
        {"a part rounding to nothing", "0.01", 1, {"50", "50"}, "5-01=0.01"},
        {"a share of 0", "100", 1, {"60", "0", "40"}, "5-01=60.00 5-03=40.00"},
        {"amounts", "100", 2, {"60", "40"}, "5-01=60.00 5-02=40.00"},
        {"percentages short of 100", "100", 1, {"50", "40"}, ""},
        {"amounts other than the line", "120", 2, {"60", "40"}, ""},
        {"only zero shares", "100", 1, {"0"}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const std::vector<TransactionLine> captured = {line(k.amount, "CUR1")};
        const SplitLines split = met_actudetall(captured, {{QStringLiteral("CUR1"), shares(k.kind, k.shares)}});
        EXPECT_EQ(split.ok, *k.expected != 0);
        EXPECT_EQ(amounts(split.lines), QString::fromLatin1(k.expected));
        if (!split.ok) {
            EXPECT_TRUE(split.message.startsWith(QStringLiteral("No se pudo distribuir la línea del concepto Cuota de ingreso")))
                << split.message.toStdString();
        }
        // The capture keeps its line as captured, distribution name included.
        EXPECT_EQ(captured[0].cnombrcurs, QStringLiteral("CUR1"));
    }
}

// A receipt of three lines, the first and the last distributed: the plain line stays first,
// the shares follow in the order of their lines; each share keeps what the line says of
// itself and takes the defaults for the rest.
TEST(LineSplitsTest, ReceiptLinesInOrderWithWhatEachShareKeeps) {
    const std::vector<TransactionLine> captured = {line("100", "A1", "0101"), line("35", "", "0102"),
                                                   line("60", "B2", "0103")};
    const SplitLines split =
        met_actudetall(captured, {{QStringLiteral("A1"), shares(1, {"70", "30"})}, {QStringLiteral("B2"), shares(2, {"60"})}});
    ASSERT_TRUE(split.ok) << split.message.toStdString();
    ASSERT_EQ(split.lines.size(), 4u);
    QStringList concepts;
    for (const TransactionLine& l : split.lines) concepts << l.ccodconcep + QLatin1Char(':') + l.nmontotran.toString(2);
    EXPECT_EQ(concepts.join(QLatin1Char(' ')), QStringLiteral("0102:35.00 0101:70.00 0101:30.00 0103:60.00"));

    const TransactionLine& plain = split.lines[0];
    EXPECT_EQ(plain.ccuentacon, QStringLiteral("4-01-01"));
    EXPECT_EQ(plain.ccodcentro, QStringLiteral("CC1"));

    const TransactionLine& share = split.lines[1];
    EXPECT_EQ(share.corigenmov, QStringLiteral("A"));
    EXPECT_EQ(share.ccuentacon, QStringLiteral("5-01"));
    EXPECT_EQ(share.cdocumento, QStringLiteral("F-88"));
    EXPECT_EQ(share.cdesconcep, QStringLiteral("Cuota de ingreso"));
    EXPECT_EQ(share.ctipotrans, QStringLiteral("EX"));
    EXPECT_EQ(share.cidfiadore, QStringLiteral("300"));
    EXPECT_EQ(share.carregload, QStringLiteral("S"));
    EXPECT_EQ(share.nnumcuotas, 2);
    EXPECT_EQ(share.origen, QStringLiteral("CA"));
    EXPECT_EQ(share.dfetransac, captured[0].dfetransac);
    // No distribution, no cost centre, no expense type, invoice mode "N".
    EXPECT_TRUE(share.cnombrcurs.isEmpty());
    EXPECT_TRUE(share.ccodcentro.isEmpty());
    EXPECT_TRUE(share.cconcgasto.isEmpty());
    EXPECT_EQ(share.cfactoreos, QStringLiteral("N"));
}

// A line naming a distribution the capture no longer holds is refused rather than applied
// whole; while the panel shows credits or products nothing is split.
TEST(LineSplitsTest, MissingDistributionAndPanelKinds) {
    const std::vector<TransactionLine> captured = {line("100", "GONE")};
    const SplitLines missing = met_actudetall(captured, {});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.endsWith(QStringLiteral("La distribución no existe."))) << missing.message.toStdString();
    EXPECT_TRUE(missing.lines.empty());

    const Distributions d = {{QStringLiteral("GONE"), shares(1, {"100"})}};
    for (const char* kind : {"Productos", "Créditos"}) {
        const SplitLines shown = met_actudetall(captured, d, QString::fromUtf8(kind));
        ASSERT_TRUE(shown.ok);
        ASSERT_EQ(shown.lines.size(), 1u);
        EXPECT_EQ(shown.lines[0].cnombrcurs, QStringLiteral("GONE"));
    }
    EXPECT_EQ(amounts(met_actudetall(captured, d, QStringLiteral("Extraordinarios")).lines), QStringLiteral("5-01=100.00"));
}
