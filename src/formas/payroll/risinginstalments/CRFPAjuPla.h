#pragma once
// CRFPAjuPla ("Ajuste de Cuotas Crecientes"): the loan items of rising-instalment lines of
// one payroll, opened modally by the payroll run with false, the employer code, the
// payroll type and the cut-off as dd/MM/yyyy. grdCuotas lists them by member and
// operation; the instalment (ncuotareal) is typed in a numeric box that takes no sign.
// "Guardar" (cmdGuardar) writes the changed items in one transaction; "Salir" (cmdSalir)
// closes. Nothing is handed back to the run.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"

#include <QDate>
#include <vector>

class EditingGrid;
class QLabel;
class QPushButton;

namespace payroll {

class CRFPAjuPla : public frmformsimple {
    Q_OBJECT
public:
    explicit CRFPAjuPla(QWidget* parent = nullptr);
    const Cursor& items() const { return m_items; }

protected:
    bool load() override;

private:
    void save();
    void remember();

    Cursor m_items;
    std::vector<Decimal> m_before;   // the instalments as last read or saved
    QString m_employer;
    QString m_type;
    QDate m_cutOff;
    QLabel* m_head = nullptr;
    EditingGrid* m_grid = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace payroll
