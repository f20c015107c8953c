#pragma once
// Payroll types: the periodicities by which employers deduct from their members' pay
// (astipoplan), each with the days of one period and the base days per year of the
// loans' interest; a secondary screen (frmformsimple) with a private set of cursors.
//
// Controls (objectName: what it holds):
//   txtctipoplani   ctipoplani, 2 characters, padded with "0" on leaving
//   txtcnombtipop   cnombtipop, 30 characters
//   cmbnnumerdias   nnumerdias: "1,7,7.5,14,15,30" or a typed value of up to three digits
//                   and one decimal; chosen when the type is created, locked afterwards
//   optndiasxano    ndiasxano: 360, 364 or 365 (any other stored value shows, and is
//                   saved, as 365)
//   txtccomentari   ccomentari, 150 characters
//   lbtmetododia, lbtavisocale, lbtcuotas365
//                   the red warnings of the 365-day base, by what the credit parameters
//                   (crparametr.cDiasHabil, cCuotas365) hold; refreshed at every base change
#include "clases/forms/CatalogueScreen.h"
#include "core/Decimal.h"

class cmbingrsql;
class lbtetiquet;
class optiongroupqx;

namespace members {

// The credit parameters as the payroll types read them: whether the table has each
// column, and what its row holds there (empty when there is no row or no column).
struct DayBaseParameters {
    bool hasDiasHabil = false;
    bool hasCuotas365 = false;
    QString diasHabil;
    QString cuotas365;
};

// What the three warning labels show for a period of `days` on a base of `base` days.
struct PayrollWarnings {
    QString method;        // "Basado en días efectivos" / "Basado en días calendario", or empty
    QString methodTip;
    bool calendarWarning = false;   // "El método 365 calendario no es recomendable ..."
    bool quotas365 = false;         // "Aplica en la generación de tabla de pagos ..."
};
PayrollWarnings payrollWarnings(const DayBaseParameters& p, const Decimal& days, int base);

}  // namespace members

class asfptipopl : public CatalogueDialog {
    Q_OBJECT
public:
    explicit asfptipopl(QWidget* parent = nullptr);

    // The two switches taken at start: "S" when crparametr has the column.
    QString prp_cdiashabil() const { return m_parameters.hasDiasHabil ? QStringLiteral("S") : QStringLiteral("N"); }
    QString prp_ccuotas365() const { return m_parameters.hasCuotas365 ? QStringLiteral("S") : QStringLiteral("N"); }

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;

protected:
    bool moreSaveChecks() override;
    Value fieldValue(const QString& column) const override;

private:
    std::optional<Decimal> days() const;
    int base() const;
    void setBase(int days);
    void refreshWarnings();

    cmbingrsql* m_days = nullptr;
    optiongroupqx* m_base = nullptr;
    lbtetiquet* m_method = nullptr;
    lbtetiquet* m_calendar = nullptr;
    lbtetiquet* m_quotas = nullptr;
    members::DayBaseParameters m_parameters;
};
