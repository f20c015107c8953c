/*
 * Lays out one panel inside a given frame from a specification, and supplies the specifications
 * for products and credits. The constructor creates the widgets once; after that the screen
 * registers its reload, reads the filter state, loads its cursor and hands back rows and totals. A
 * user change of the filter or the switch runs that reload, which is expected to do the loading.
 * The order of the totals in a specification is also the index used to fill them.
 */
#include "InquiryPanel.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cuadrozoom.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/ColourCodes.h"
#include "clases/grid/CursorGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace inquiry {

namespace {

using Column = CursorTableModel::Column;
using Kind = CursorTableModel::Kind;

// "Local" beside the switch: a click toggles it, as a click on the switch's own text.
class SwitchLabel : public QLabel {
public:
    SwitchLabel(const QString& text, checkboxqx* box, QWidget* parent) : QLabel(text, parent), m_box(box) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The label has its own enabled state, so the switch is checked here; otherwise a click on
        // the text could reach a disabled switch.
        if (e->button() == Qt::LeftButton && m_box->isEnabled()) m_box->click();
        QLabel::mousePressEvent(e);
    }

private:
    // Not owned: the constructor below gives the label and the switch the same frame as parent.
    checkboxqx* m_box;
};

// The four helpers differ in the kind they set, which tells the grid model how to treat the value.
// Headers are read as UTF-8 because they hold accents, such as "Código"; field names are plain
// ASCII.
Column text(const char* field, const char* header, int width) {
    return {QString::fromLatin1(field), QString::fromUtf8(header), width, Kind::Text};
}
// The default width serves the usual amount; a wider or narrower one is given at the call, such as
// 120 for "Principal" and 60 for "Tasa".
Column amount(const char* field, const char* header, int width = 100) {
    return {QString::fromLatin1(field), QString::fromUtf8(header), width, Kind::Amount};
}
Column whole(const char* field, const char* header, int width = 50) {
    return {QString::fromLatin1(field), QString::fromUtf8(header), width, Kind::Integer};
}
Column day(const char* field, const char* header) {
    return {QString::fromLatin1(field), QString::fromUtf8(header), 80, Kind::Date};
}

}  // namespace

// The widgets are created with the frame as parent, so the frame owns them and this object keeps
// bare pointers that must not be used once the frame is gone. The specification is read only here;
// a later change to it has no effect on the panel.
InquiryPanel::InquiryPanel(cuadrozoom* frame, const PanelSpec& spec) : m_frame(frame) {
    auto* layout = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout;
    auto* title = new lbtetiquet(spec.title, frame);
    title->setObjectName(QStringLiteral("Lbtetiquet1"));
    top->addWidget(title);
    top->addStretch(1);
    m_notice = new QLabel(frame);
    m_notice->setObjectName(QStringLiteral("lblespera"));
    m_notice->setStyleSheet(QStringLiteral("color: blue;"));
    // Hidden until a filter change shows it; the stretch before it keeps it on the right beside
    // the filter.
    m_notice->hide();
    top->addWidget(m_notice);
    m_filter = new optiongroupqx(frame, Qt::Horizontal);
    m_filter->setObjectName(QStringLiteral("Optiongroup1"));
    m_filter->addOption(QStringLiteral("Con saldos"))->setToolTip(spec.balanceTip);
    m_filter->addOption(QStringLiteral("Todos"))->setToolTip(spec.allTip);
    m_filter->setValue(1);
    top->addWidget(m_filter);
    m_currency = new checkboxqx(QStringLiteral("Moneda"), frame);
    m_currency->setObjectName(spec.currencyName);
    m_currency->setChecked(true);
    top->addWidget(m_currency);
    auto* local = new SwitchLabel(QStringLiteral("Local"), m_currency, frame);
    local->setObjectName(spec.localLabel);
    top->addWidget(local);
    m_detail = new QPushButton(frame);
    m_detail->setObjectName(QStringLiteral("Command1"));
    m_detail->setIcon(frame->style()->standardIcon(QStyle::SP_ArrowRight));
    m_detail->setToolTip(spec.detailTip);
    m_detail->setAccessibleName(spec.detailTip);
    top->addWidget(m_detail);
    layout->addLayout(top);

    m_grid = new CursorGrid(frame);
    m_grid->setObjectName(spec.grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->rows()->setColumns(spec.columns);
    // The colour code is read by name from the row's cursor and is not one of the displayed
    // columns, so a cursor handed to show() needs a ccolorgest field for its rows to be coloured.
    m_grid->rows()->setRowColour([](const Cursor& rows, int r) {
        return colourcodes::colourOf(rows.value(r, QStringLiteral("ccolorgest")).toString());
    });
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* legend = new QLabel(spec.legend, frame);
    legend->setObjectName(QStringLiteral("Lbtetiquet6"));
    bottom->addWidget(legend);
    bottom->addStretch(1);
    // Each box is stored in the order of the specification, so the pair at position 0 becomes
    // total(0). The boxes are read-only and take no focus, which keeps them out of the tab order.
    for (const auto& [name, caption] : spec.totals) {
        bottom->addWidget(new QLabel(caption, frame));
        auto* box = new txtmontost(frame);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMinimumWidth(110);
        bottom->addWidget(box);
        m_totals.push_back(box);
    }
    layout->addLayout(bottom);
}

// Anything but 2 counts as "with balances", so a filter with no valid choice falls back to the
// narrower list. The second value is true while the local currency is checked.
PanelFilter InquiryPanel::current() const { return {m_filter->value() != 2, m_currency->isChecked()}; }

// Touches the filter alone; the currency switch stays as the user left it from one member to the
// next.
void InquiryPanel::resetFilter() { m_filter->setValue(1); }

// Both connections share one copy of the callable, so any state it carries is common to the filter
// and the switch. The frame is the context object, so the connections end with it, but the
// filter's handler also uses this panel, which must therefore live as long as the frame can send
// signals. Call it once per panel: a second call adds connections, and each change would then
// reload twice.
void InquiryPanel::onChange(const QString& waitText, std::function<void()> reload) {
    auto shared = std::make_shared<std::function<void()>>(std::move(reload));
    QObject::connect(m_filter, &optiongroupqx::userChanged, m_frame, [this, waitText, shared] {
        m_notice->setText(waitText);
        m_notice->show();
        // The reload runs before control returns to the event loop, so without an immediate
        // repaint the notice could be hidden again before it was ever drawn.
        m_notice->repaint();
        (*shared)();
        m_notice->hide();
    });
    // The switch reloads without the wait notice.
    QObject::connect(m_currency, &checkboxqx::userChanged, m_frame, [shared] { (*shared)(); });
}

// The source is set before the refresh so that the grid redraws from the new rows. It also serves
// when the same cursor has been refilled.
void InquiryPanel::show(Cursor* rows) {
    m_grid->setSource(rows);
    m_grid->refresh();
}

// The index is not checked: it must be 0 to 3 for products and 0 to 2 for credits. When the amount
// is not to be shown the box is left blank instead of zero, so a sum that cannot be given is not
// mistaken for a balance of nothing.
void InquiryPanel::setTotal(int n, const Decimal& amount, bool shown) {
    txtmontost* box = m_totals[size_t(n)];
    if (shown) box->setValue(amount);
    else box->setText(QString());
}

PanelSpec productsPanelSpec() {
    PanelSpec s;
    s.title = QStringLiteral("Productos");
    s.grid = QStringLiteral("grdproductos");
    s.balanceTip = QStringLiteral("Muestra productos solo con saldos");
    s.allTip = QStringLiteral("Muestra todos los productos");
    s.currencyName = QStringLiteral("chkmonedaPRod");
    s.localLabel = QStringLiteral("Lbtetiquet7");
    s.detailTip = QStringLiteral("Muestra el detalle de productos");
    s.legend = QStringLiteral("(*) Producto Bloqueado en proyección.");
    // The field names must match those of the products cursor, and the list order is the order on
    // screen. The first column is 20 wide because it only carries the mark the legend explains.
    s.columns = {text("cprodconge", "*", 20),       text("codigo", "Código", 80),
                 text("cdesdeducc", "Detalle", 160), amount("nmtocuotas", "Cuota/Porc."),
                 amount("nmtoprinci", "Saldo"),      amount("nmtointere", "Interés"),
                 amount("total", "Total"),           text("cnumepagos", "Pagos", 50),
                 amount("totcalcint", "Saldo Calc. Intereses", 150),
                 day("dfechainic02", "Inicio"),      day("dfecactman", "Ult.Pago"),
                 day("dfecactpla02", "Ult.Proyecc."), day("dfecultcap", "Ult.Capital."),
                 day("dfechafina", "Fin Periodo"),   whole("nplazodedu", "Plazo", 60),
                 day("dfechconge", "Congelamiento"), day("dfechdesco", "Descongelam."),
                 text("cnombusuar", "Usuario Incluye", 110), text("cdescripci", "Comentarios", 200),
                 text("ccodigoges", "Código", 50),   text("cdetagesti", "Gestión", 160)};
    // These positions are the indexes for setTotal: 0 is the instalment, 1 the balance, 2 the
    // interest and 3 the total.
    s.totals = {{QStringLiteral("txtnmtocuotas"), QStringLiteral("Cuota:")},
                {QStringLiteral("txtnmtoprinci"), QStringLiteral("Saldo:")},
                {QStringLiteral("txtnmtointere"), QStringLiteral("Interés:")},
                {QStringLiteral("txtnmtototal"), QStringLiteral("Total:")}};
    return s;
}

PanelSpec creditsPanelSpec(const Installation& in) {
    PanelSpec s;
    s.title = QStringLiteral("Créditos");
    s.grid = QStringLiteral("grdcreditos");
    s.balanceTip = QStringLiteral("Muestra créditos solo con saldos");
    s.allTip = QStringLiteral("Muestra todos los créditos");
    s.currencyName = QStringLiteral("chkmonedaCred");
    s.localLabel = QStringLiteral("Lbtetiquet5");
    s.detailTip = QStringLiteral("Muestra detalle de créditos");
    s.legend = QStringLiteral("(*) Credito Bloqueado.");
    // Only the last header depends on the installation; its field is cnumdocume in both cases, so
    // the cursor needs no variant. Columns without a width take the helper's default, as "Plazo"
    // does with 50 here against 60 in the products panel.
    s.columns = {text("cbloqplani", "*", 20),          text("cnumoperac", "Operación", 90),
                 text("ccodigolin", "Línea", 60),       text("cdetalleli", "Descripción", 150),
                 amount("ncuotapres", "Cuota+Cargos"),  amount("nmontoapro", "Principal", 120),
                 amount("nsaldocred", "Saldo", 120),    amount("nmtointere", "Int.Actual"),
                 amount("ntasainter", "Tasa", 60),      whole("nnumcuotas", "Plazo"),
                 whole("npagosefec", "Pagos"),          amount("nfrecupago", "Frecuencia", 70),
                 day("dfepagreal", "Pago Real"),        day("dfechaform02", "Inicio"),
                 day("dfeprimabo", "Primer Abono"),     day("dfeculabon02", "Ult_Pago"),
                 day("dfeproxabo", "Prox_Pago"),        day("dfechavenc", "Vencimiento"),
                 day("dfechconge", "Congela"),          day("dfechdesco", "Descongela"),
                 text("ccodigousu", "Usuario Aprob.", 100), text("ccomentari", "Comentarios", 200),
                 text("ccodigoges", "Cod.Gestión", 80), text("cdetagesti", "Gestión", 150),
                 text("ccodifuent", "Fuente Rec.", 80), text("cdetafuent", "Detalle Fuente Rec.", 150),
                 text("carregload", "Arreglo", 50),     text("csolicrefu", "Solicitud Refunde", 110),
                 text("coperarefu", "Operación Refunde", 110), amount("nmontrefun", "Monto Refunde"),
                 text("cstaturefu", "Estado Refunde", 100),
                 text("cnumdocume", in.isClient({"0233"}) ? "Certificados" : "Factura", 150)};
    // Three totals here, not four, so index 1 is the principal and index 2 the balance, while
    // index 1 in the products panel is the balance.
    s.totals = {{QStringLiteral("txtncuotapres"), QStringLiteral("Cuota:")},
                {QStringLiteral("txtnPrincipal"), QStringLiteral("Principal:")},
                {QStringLiteral("txtnsaldocred"), QStringLiteral("Saldo:")}};
    return s;
}

}  // namespace inquiry
