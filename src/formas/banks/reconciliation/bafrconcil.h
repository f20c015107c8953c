#pragma once
// The preliminary reconciliation report (bafrconcil): the picker listing only the
// accounts that have statement lines (Cuentas_0191, within the chosen bank), the
// account's month and year, the reconciled balances and their difference, recalculated
// on each choice with the report's options (unrounded amounts; one installation's zero
// difference when the balances agree to the cent; another's line descriptions on bank
// items); the print button (right 5) prints bareconcil with the outstanding items (a
// marker row when there are none) and, on request, the amount differences. It changes
// no status, amount or balance: only the preliminary match marks.
//
// Controls (objectName): bancos_cuentas, nmesconcil, MesActivo, txtanoconci, txtnconclib,
// txtnconcban, txtnconctot, botonimpresora, botoncomentar, cmdsalirforma.
#include "ReconciliationCalculation.h"

#include "clases/forms/frmsimplenor.h"

class bancos_cuentas;
class botonimpresora;
class txtdetalle;
class txttexcarc;

class bafrconcil : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafrconcil(QWidget* parent = nullptr);

    // The calculation of the shown amounts; false when no account is chosen.
    bool met_calcular();
    // The print button's action after its right.
    void met_imprimir();
    const Cursor& cuentas_0191() const { return m_accounts; }
    const reconciliation::ReconciliationResult& lastResult() const { return m_last; }

protected:
    bool load() override;
    bool init() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountChosen();
    reconciliation::CalculationInput calculationInput(bool printing) const;
    void showResult(const reconciliation::ReconciliationResult& r);
    void showZero();

    bancos_cuentas* m_picker;
    txttexcarc *nmesconcil, *MesActivo, *txtanoconci;
    txtdetalle *txtnconclib, *txtnconcban, *txtnconctot;
    botonimpresora* m_print;
    Cursor m_accounts;            // Cuentas_0191
    QString m_listedBank;         // the bank whose accounts the list shows
    int m_accountYear = 0;
    bool m_closing = false;       // month 0: the screen closes without calculating
    reconciliation::ReconciliationResult m_last;
};
