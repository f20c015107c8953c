#pragma once
// The reconciliation of a bank account (bafpconcil), opened with tipo_proceso 1 (close)
// or 0 (review): the picker, the account's month ("Mes de conciliación" and MesActivo)
// and year, the reconciled book and bank balances and their difference (dark blue at
// 0.00, red otherwise), the note, the copies box in close mode, and the progress strip.
// The calculation (ReconciliationCalculation) runs at opening and on each choice of bank
// or account; its public values are declared with the screen and released with it. The
// process button, enabled after a complete calculation, runs the review of the month
// (ReconciliationReview, printing barediferen on request) or its firm close
// (ReconciliationClose, printing bareconcil per copy after the commit on request).
//
// Controls (objectName): bancos_cuentas, nmesconcil, MesActivo, txtanoconci, txtnconclib,
// txtnconcban, txtnconctot, clscomentario, spncopias, Grabar, xpprogressbar, lblporcentaje.
#include "ReconciliationClose.h"

#include "clases/forms/frmsimplenor.h"

class QLabel;
class QPushButton;
class QSpinBox;
class bancos_cuentas;
class txtdetalle;
class txttexcarc;
class xpprogressbar;

class bafpconcil : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafpconcil(int tipoProceso = 0, QWidget* parent = nullptr);

    // False when no account is chosen; otherwise the calculation was run.
    bool met_calcular();
    const reconciliation::ReconciliationResult& lastResult() const { return m_last; }
    int proceso() const { return m_proceso; }
    // The process button's click: the review or the close, by the screen's mode.
    void met_procesar();

protected:
    bool load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accountChosen();
    void showBalances(const Decimal& books, const Decimal& bank, const Decimal& difference);
    void publish(const reconciliation::ReportVariables& v);
    reconciliation::CloseInput processInput() const;
    void review(const reconciliation::CloseInput& in);
    void closeMonth(const reconciliation::CloseInput& in);

    int m_proceso;
    bancos_cuentas* m_picker;
    txttexcarc *nmesconcil, *MesActivo, *txtanoconci;
    txtdetalle *txtnconclib, *txtnconcban, *txtnconctot;
    QSpinBox* spncopias;
    QPushButton* Grabar;
    xpprogressbar* m_progress;
    QLabel *m_status, *m_percentage;
    int m_accountYear = 0;
    reconciliation::ReconciliationResult m_last;
};
