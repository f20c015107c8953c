#pragma once
// The frame the member inquiry's products and credits panels share: the title, the grid
// over the panel's work cursor with its rows in their collection colour, the filter
// "Con saldos"/"Todos", the "Moneda" switch with its "Local" label, the detail button,
// the totals and the wait notice. The screen fills it; the panel holds no data.
#include "MemberInquiryLoad.h"
#include "clases/grid/CursorTableModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class CursorGrid;
class QLabel;
class QPushButton;
class checkboxqx;
class cuadrozoom;
class optiongroupqx;
class txtmontost;

namespace inquiry {

struct PanelSpec {
    QString title;                 // "Productos" / "Créditos"
    QString grid;                  // grdproductos / grdcreditos
    QString balanceTip, allTip;    // the filter's tips
    QString currencyName;          // chkmonedaPRod / chkmonedaCred
    QString localLabel;            // the "Local" label's name
    QString detailTip;
    QString legend;
    QList<CursorTableModel::Column> columns;
    // The totals: box name and caption, in order.
    std::vector<std::pair<QString, QString>> totals;
};

class InquiryPanel {
public:
    InquiryPanel(cuadrozoom* frame, const PanelSpec& spec);

    cuadrozoom* frame() const { return m_frame; }
    CursorGrid* grid() const { return m_grid; }
    optiongroupqx* filter() const { return m_filter; }
    checkboxqx* currency() const { return m_currency; }
    QPushButton* detail() const { return m_detail; }
    txtmontost* total(int n) const { return m_totals[size_t(n)]; }

    // The filter and switch as the user left them.
    PanelFilter current() const;
    // Back to "Con saldos" (each new member).
    void resetFilter();
    // Runs `reload` when the user changes the filter (with the wait notice) or the switch.
    void onChange(const QString& waitText, std::function<void()> reload);
    // The grid over its cursor, after a load.
    void show(Cursor* rows);
    // A total's box; empty when the amounts are in more than one currency.
    void setTotal(int n, const Decimal& amount, bool shown);
    // The wait notice ("Cargando productos..."), shown while a reload runs.
    QLabel* notice() const { return m_notice; }

private:
    cuadrozoom* m_frame;
    CursorGrid* m_grid;
    optiongroupqx* m_filter;
    checkboxqx* m_currency;
    QPushButton* m_detail;
    QLabel* m_notice;
    std::vector<txtmontost*> m_totals;
};

// The specs of the two panels; the credits' last column is "Certificados" for client
// 0233 and "Factura" otherwise.
PanelSpec productsPanelSpec();
PanelSpec creditsPanelSpec(const Installation& in);

}  // namespace inquiry
