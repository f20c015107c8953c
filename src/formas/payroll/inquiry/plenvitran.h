#pragma once
// The historic payroll inquiry (plenvitran): the items of one employer, payroll type and
// processed cut-off date, for all members or one picked with plfpunasoc. Reads only; the
// lists are locked after the first inquiry that finds items. F12 on a member id opens the
// member information form.
#include "clases/forms/frmformsimple.h"

#include <functional>

class PayrollItemsModel;
class QTableView;
class clsinfosocio;
class cmbingrsql;

class plenvitran : public frmformsimple {
    Q_OBJECT
public:
    explicit plenvitran(QWidget* parent = nullptr);

    void consufechas();
    void reskin();
    bool genereplanilla();
    // The inquiry, when the user chooses a date.
    void inquire();
    // The member picker; tests replace it.
    std::function<QString()> pickMember;

    PayrollItemsModel* items() const { return m_model; }
    clsinfosocio* infoSocio() const { return frmInfoSocio; }

protected:
    bool init() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPayrollTypes();

    cmbingrsql *CmbInstitucion, *CmbTipoPlanilla, *CmbFechaMovi;
    QTableView* Grid1;
    PayrollItemsModel* m_model;
    clsinfosocio* frmInfoSocio;
    Cursor CurNewPlani;
};
