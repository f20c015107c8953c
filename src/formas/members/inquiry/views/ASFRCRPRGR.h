#pragma once
// ASFRCRPRGR ("Posición financiera"): the member's savings against the member's debts,
// opened by the inquiry's "Posición financiera" with the member id, the products'
// total principal, the credits' total balance (either empty when its panel adds up more
// than one currency) and the member's name. A chart (PositionChart) and the net position
// (lblPosicion: savings less debts); "Salir" (cmdSalir) closes. Nothing is handed back.
#include "core/Decimal.h"

#include "clases/forms/frmformsimple.h"

#include <optional>

class QLabel;
class QPushButton;

namespace inquiry::views {

class PositionChart;

class ASFRCRPRGR : public frmformsimple {
    Q_OBJECT
public:
    explicit ASFRCRPRGR(QWidget* parent = nullptr);
    std::optional<Decimal> savings() const { return m_savings; }
    std::optional<Decimal> debts() const { return m_debts; }

protected:
    bool load() override;

private:
    std::optional<Decimal> m_savings, m_debts;
    QLabel* m_head = nullptr;
    PositionChart* m_chart = nullptr;
    QLabel* m_net = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
