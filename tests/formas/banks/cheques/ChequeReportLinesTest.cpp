// The detail lines of the cheque's report layouts: the rules by client and layout as a
// table, the fixed count with its closing line and fillers, blank lines and the copy mark.
#include "formas/banks/cheques/ChequeReportLines.h"

#include <gtest/gtest.h>

namespace {

using namespace cheques;

std::vector<ReportLine> lines(int n) {
    std::vector<ReportLine> out;
    for (int i = 0; i < n; ++i) {
        ReportLine l;
        l.nnumdocume = 4512;
        l.ccuentacon = QStringLiteral("5-501-%1").arg(i);
        l.nmontomovi = Decimal(10 + i);
        l.ntipocambi = Decimal::fromString(QStringLiteral("7.8456"));
        out.push_back(l);
    }
    return out;
}

TEST(ChequeReportLinesTest, RulesByClientAndLayout) {
    const struct { const char* client; const char* layout; int lines; int blanks; } cases[] = {
        {"0186", "BARECKBN02", 9, 0}, {"0479", "", 8, 5},           {"0135", "", 5, 7},
        {"0114", "BARECKSCOB", 6, 0}, {"0114", "BARECKBN02", -1, 0}, {"0509", "bareckindu", 6, 0},
        {"0509", "BARECKBN04", -1, 0}, {"0001", "", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.layout);
        const auto rule = lineCountRule(Installation::fixed(QString::fromLatin1(c.client)), QString::fromLatin1(c.layout));
        ASSERT_EQ(rule.has_value(), c.lines >= 0);
        if (!rule) continue;
        EXPECT_EQ(rule->lines, c.lines);
        EXPECT_EQ(rule->blankLines, c.blanks);
    }
    EXPECT_TRUE(keepsDetailForReports(Installation::fixed(QStringLiteral("0325"))));
    EXPECT_FALSE(keepsDetailForReports(Installation::fixed(QStringLiteral("0001"))));
}

TEST(ChequeReportLinesTest, FixedCountOfLines) {
    const Installation plain = Installation::fixed(QStringLiteral("0186"));
    // Three lines of client 0186 become ten: the three, the closing line, six fillers.
    std::vector<ReportLine> out = met_actualizalineascursor(lines(3), 9, plain);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[2].ccuentacon, "5-501-2");
    EXPECT_EQ(out[2].ntipocambi, Decimal::fromString(QStringLiteral("7.85")));
    EXPECT_EQ(out[3].ccuentacon, "***Ultima Línea***");
    for (size_t i = 4; i < 10; ++i) {
        EXPECT_EQ(out[i].ccuentacon, ".");
        EXPECT_EQ(out[i].nnumdocume, 0);
        EXPECT_EQ(out[i].ntipocambi, Decimal(1));
    }
    // More lines than the count: cut after the closing line.
    out = met_actualizalineascursor(lines(12), 9, plain);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[8].ccuentacon, "5-501-8");
    EXPECT_EQ(out[9].ccuentacon, "***Ultima Línea***");
    // Client 0444's fillers are empty; 0479's five blank lines follow.
    out = met_actualizalineascursor(lines(1), 3, Installation::fixed(QStringLiteral("0444")));
    EXPECT_EQ(out.back().ccuentacon, "");
    const Installation c0479 = Installation::fixed(QStringLiteral("0479"));
    EXPECT_EQ(reportLines(lines(2), *lineCountRule(c0479, {}), c0479, false).size(), 14u);
    // Client 0046's copy carries "COPIA" in line 40; the first print five blanks.
    const Installation c0046 = Installation::fixed(QStringLiteral("0046"));
    const LineCountRule rule = *lineCountRule(c0046, {});
    EXPECT_EQ(reportLines(lines(2), rule, c0046, true)[39].cescopia, "COPIA");
    EXPECT_EQ(reportLines(lines(2), rule, c0046, false)[39].cescopia, "     ");
}

}  // namespace
