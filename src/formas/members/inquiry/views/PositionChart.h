#pragma once
// Two bars side by side, the member's savings (the products' principal) and debts (the
// credits' balance), scaled to the larger, each with its amount under it; a figure that
// is not known (the panels add up more than one currency) draws no bar and reads "No
// disponible".
#include "core/Decimal.h"

#include <QWidget>
#include <optional>

namespace inquiry::views {

class PositionChart : public QWidget {
public:
    explicit PositionChart(QWidget* parent = nullptr);
    void setFigures(std::optional<Decimal> savings, std::optional<Decimal> debts);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<Decimal> m_savings, m_debts;
};

}  // namespace inquiry::views
