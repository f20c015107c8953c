// The budget chart: the two data lines exact, and each kind drawn offscreen from them
// (columns, bars, pie), a text of another shape drawing nothing.
#include "formas/accounting/budget/BudgetFigures.h"

#include "support/Screenshots.h"
#include "clases/controls/BudgetChart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

namespace {

std::array<Decimal, 13> twelve() {
    std::array<Decimal, 13> a{};
    // The amounts straddle the half: 1000.49 goes down to 1000, while 1000.50 and -250.50 move
    // away from zero to 1001 and -251.
    const char* v[] = {"1000.49", "1000.50", "-250.50", "0", "300", "450.99", "500", "600", "700", "800", "900", "1200"};
    // Slot 0 stays at its default so that a month number indexes the array directly, while v
    // counts from 0.
    for (int m = 1; m <= 12; ++m) a[size_t(m)] = Decimal::fromString(QString::fromLatin1(v[m - 1]));
    return a;
}

TEST(BudgetChart, DataLinesAreExact) {
    EXPECT_EQ(budget::chartData(twelve()),
              "\tEne\tFeb\tMar\tAbr\tMay\tJun\tJul\tAgo\tSet\tOct\tNov\tDic\r\n"
              "\t1000\t1001\t-251\t0\t300\t451\t500\t600\t700\t800\t900\t1200\r\n");
    EXPECT_EQ(budget::chartAbbreviation(9), "Set");
    EXPECT_TRUE(budget::chartAbbreviation(13).isEmpty());
}

// The colours a drawing holds besides the background.
int colours(const QImage& image) {
    // Samples every second pixel both ways; the background's colour enters the set too, so a
    // one-colour image counts 1.
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

TEST(BudgetChart, EachKindDrawsTheTwelveMonths) {
    BudgetChart chart;
    chart.resize(520, 320);
    chart.setData(budget::chartData(twelve()));
    ASSERT_EQ(chart.labels().size(), 12);
    ASSERT_EQ(chart.values().size(), size_t(12));
    // Values count from 0, so index 2 is March, already rounded because the chart reads the text
    // and not the Decimals.
    EXPECT_EQ(chart.values()[2], -251.0);
    QList<QImage> drawn;
    for (const auto& [kind, name] : {std::pair{BudgetChart::Kind::Columns, "columns"}, {BudgetChart::Kind::Bars, "bars"},
                                     {BudgetChart::Kind::Pie, "pie"}}) {
        chart.setKind(kind);
        const QImage image = chart.grab().toImage();
        EXPECT_GT(colours(image), 12) << name;
        // Compares with the kinds drawn earlier, so a setKind that left the picture unchanged
        // would fail here.
        for (const QImage& other : drawn) EXPECT_NE(image, other) << name;
        drawn << image;
        saveScreenshot(&chart, QStringLiteral("budgetchart_") + QLatin1String(name));
    }
    // One line without the month header must also clear the twelve values loaded before; the kind
    // is still Pie from the last pass.
    chart.setData(QStringLiteral("Ene\t100"));
    EXPECT_TRUE(chart.values().empty());
    EXPECT_LE(colours(chart.grab().toImage()), 2);
}

}  // namespace
