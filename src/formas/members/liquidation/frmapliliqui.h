#pragma once
// "Proyeción de la Liquidación del Asociado": the settlement lines of a projection,
// shown in place of the main form (hidden until the summary goes back); the firm run
// starts from here.
#include "LiquidationListForm.h"

#include <array>

class QLabel;
class QPushButton;
class botonprocesa;

namespace members::liquidation {

struct LiquidationContext;
struct ProjectionHeader;

class frmapliliqui : public LiquidationListForm {
    Q_OBJECT
public:
    frmapliliqui();
    // Lays the grid out again over the context's settlement lines (curliquidacion).
    void showLines(const LiquidationContext& ctx);
    // The seven value labels the projection's posting filled.
    void showHeader(const ProjectionHeader& header);
    QString labelText(int i) const;

    botonprocesa* firmRunButton() const { return Botonprocesa1; }
    QPushButton* printButton() const { return Command2; }

signals:
    // The return button was pressed: the main form reloads before it is shown again.
    void returning();
    // "Aplica la proyección de la liquidación", once the right to run a process was granted.
    void firmRunRequested();
    // The preliminary voucher of the projection.
    void printRequested();

protected:
    void goBack() override;

private:
    std::array<QLabel*, 7> m_values{};
    botonprocesa* Botonprocesa1 = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace members::liquidation
