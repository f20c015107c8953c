#pragma once
// Charges of a credit line (crcarapxli over crcodcargo). Besides the shared two-list
// screen: the charges offered depend on the line (LineItemCharges::offeredCharges); a
// charge that payroll already holds for a loan of the line cannot be taken off, and one
// blocked charge keeps all of a "move all" in place; at most one attached charge may
// compute on other charges; for client 0462 a charge of the period-and-loans table
// cannot be taken off. Controls besides the shared ones: the note lblnota.
#include "LineItemScreen.h"

#include <QStringList>

class crfpcarxli : public LineItemScreen {
    Q_OBJECT
public:
    explicit crfpcarxli(QWidget* parent = nullptr);

    // "S" when the installation follows the future-income logic on its lines.
    const QString& prp_ccreinfutu() const { return m_futureIncome; }

    void met_iniciabarra() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_actudetalle() override;
    bool met_validsalvar() override;

protected:
    bool canRemove(const QStringList& codes) override;

private:
    bool variableChargesStay();

    QString m_futureIncome = QStringLiteral("N");
    QStringList m_stored;   // the charges attached when the line was shown
};
