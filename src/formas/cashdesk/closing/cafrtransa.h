#pragma once
// cafrtransa: the day's transactions of a desk in one currency, opened by the cashier
// window's "Reporte de Transacciones" with the desk code, the desk name, the currency and
// the window; it opens on a closed desk too (today's closing is then read). The grid
// grdTransacciones lists each receipt's lines and forms of payment, the annulled receipts
// apart; lblTotales tells the totals and whether the receipts' cash movement equals the
// desk's. "Imprimir" (cmdImprimir) sends the report through the print dialog (preview,
// printer or PDF); "Salir" (cmdSalir) closes.
#include "DeskDay.h"

#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"
#include "reports/ReportVariables.h"

class CursorGrid;
class QLabel;
class QPushButton;

namespace cashdesk::closing {

class cafrtransa : public frmformsimple {
    Q_OBJECT
public:
    explicit cafrtransa(QWidget* parent = nullptr);

    bool imprimir();
    const Cursor& rows() const { return m_rows; }
    const ReportVariables& totals() const { return m_totals; }

    static QString noPeriodMessage();

protected:
    bool load() override;

private:
    QString m_desk, m_name, m_currency;
    Cursor m_rows;
    ReportVariables m_totals;
    CursorGrid* m_grid = nullptr;
    QLabel* m_head = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton *m_print = nullptr, *m_exit = nullptr;
};

}  // namespace cashdesk::closing

using cashdesk::closing::cafrtransa;
