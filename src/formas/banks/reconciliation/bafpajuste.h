#pragma once
// The entry of reconciliation adjustments (bafpajuste): for the account chosen in the
// picker, the pairs of an applied document and an open statement line of one type and
// number whose amounts differ (AdjustmentEntry), in the grid DIFERENCIAS where only
// "Aplicar" can be ticked; "Ajustar los movimientos " marks or unmarks every pair; the
// process button asks right 6 on the option and writes one adjustment per marked pair.
//
// Controls (objectName): bancos_cuentas, txtnmesconcil, txtcmesconcil, txtnanoconcil,
// DIFERENCIAS, chkajustar, cmdprocesar, cmdsalirforma, botoncomentar.
#include "Adjustments.h"

#include "clases/forms/frmsimplenor.h"

class MarkColumnModel;
class QTableView;
class RightCheckedButton;
class bancos_cuentas;
class checkboxqx;
class txttexcarc;

class bafpajuste : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafpajuste(QWidget* parent = nullptr);
    // Lists the chosen account's pairs.
    void listPairs();
    bool process();
    const Cursor& pairs() const { return m_rows; }

protected:
    bool load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markAll(bool marked);

    bancos_cuentas* m_picker;
    txttexcarc *txtnmesconcil, *txtcmesconcil, *txtnanoconcil;
    QTableView* DIFERENCIAS;
    MarkColumnModel* m_model;
    checkboxqx* chkajustar;
    RightCheckedButton* cmdprocesar;
    Cursor m_rows;
    int m_month = 0, m_accountYear = 0;
};
