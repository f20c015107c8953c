#pragma once
// The liquidation of reconciliation adjustments (bafpliajus): the banks with an account
// that has statement lines (cmbtipbanc), their accounts (cmbcuebanc), the document type
// (cmbtipodoc), and in grdaplicar the account's adjustments of that type recorded in its
// reconciliation month; "Marcar" marks every row; the process button asks right 6 on the
// option and deletes the marked adjustments in one transaction (AdjustmentLiquidation).
//
// Controls (objectName): cmbtipbanc, cmbcuebanc, cmbtipodoc, grdaplicar, chkmarcar,
// xpprogressbar, lblprogreso, cmdprocesar, cmdsalirforma, botoncomentar.
#include "Adjustments.h"

#include "clases/forms/frmsimplenor.h"

class MarkColumnModel;
class QLabel;
class QTableView;
class RightCheckedButton;
class checkboxqx;
class cmbingrsql;
class xpprogressbar;

class bafpliajus : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafpliajus(QWidget* parent = nullptr);
    void chooseBank();
    // Loading the adjustments; `fromType`: the type list made the choice.
    void loadAdjustments(bool fromType = false);
    void met_actuainform(const Cursor& read);
    bool met_actuadocume();
    const Cursor& adjustments() const { return m_rows; }

protected:
    bool load() override;

private:
    void setProgress(double percent);

    cmbingrsql *cmbtipbanc, *cmbcuebanc, *cmbtipodoc;
    QTableView* grdaplicar;
    MarkColumnModel* m_model;
    checkboxqx* chkmarcar;
    xpprogressbar* m_progress;
    QLabel* lblprogreso;
    RightCheckedButton* cmdprocesar;
    Cursor m_rows;
};
