/*
 * Shows the day's figures, runs the closing on confirmation and prints the same rows the grid
 * shows. load() fills m_rows from a read that writes nothing, and cerrar() replaces them with the
 * figures DeskClosing returned once the closing is committed. m_closed is the state that links the
 * methods: it blocks a second closing from this window and decides how imprimir() labels the
 * report.
 */
#include "cafpcierre.h"

#include "DayReports.h"

#include "clases/grid/CursorGrid.h"
#include "clases/print/param_impresion.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk::closing {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("cafpcierre");
const QString kSystem = QStringLiteral("Mensaje del sistema");

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(s(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

cafpcierre::cafpcierre(ClosingRequest request, QWidget* parent) : frmformsimple(parent), m_request(std::move(request)) {
    setObjectName(kScreen);
    // Opened from the cashier window: its own caption, not the menu option's.
    setKeepsOwnCaption(true);
    setWindowTitle(s("Cierre de Caja"));
    auto* desk = new QLabel(s("Caja: ") + m_request.codcaja + s(" - ") + m_request.caja, this);
    desk->setObjectName(QStringLiteral("lblCaja"));
    m_state = new QLabel(s("Cifras del día, antes del cierre"), this);
    m_state->setObjectName(QStringLiteral("lblEstado"));
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(QStringLiteral("grdCierre"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumns({s("cmoneda"), s("cconcepto"), s("nmonto")}, {s("Moneda"), s("Concepto"), s("Monto")},
                       {130, 300, 150});
    m_grid->rows()->setKind(s("nmonto"), CursorTableModel::Kind::Amount);
    // The grid is given the address of m_rows, so new figures are assigned into that member and
    // the grid is then refreshed.
    m_grid->setSource(&m_rows);
    m_close = button(this, "cmdCerrar", "&Cerrar Caja");
    m_close->setToolTip(s("Realiza el cierre de la caja"));
    m_print = button(this, "cmdImprimir", "&Imprimir");
    m_print->setToolTip(s("Imprime el reporte del cierre"));
    m_exit = button(this, "cmdSalir", "&Salir");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(desk);
    layout->addWidget(m_state);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_close, m_print, m_exit}) buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(640, 460);
    setTabOrder(m_grid, m_close);
    setTabOrder(m_close, m_print);
    setTabOrder(m_print, m_exit);

    connect(m_close, &QPushButton::clicked, this, [this] { cerrar(); });
    connect(m_print, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

QString cafpcierre::confirmation() { return s("¿Desea realizar el cierre de la caja? Después del cierre no se podrán aplicar más transacciones hoy."); }

// These figures are a preview: DeskClosing::close() reads the day again, so the amounts closed can
// differ if a balance moved meanwhile.
bool cafpcierre::load() {
    std::vector<DeskDay> days;
    QString error;
    if (!DeskClosing(db(), m_request).figures(&days, &error)) {
        Dialogs::current().message(error, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    showFigures(days);
    m_close->setFocus();
    return true;
}

void cafpcierre::showFigures(const std::vector<DeskDay>& days) {
    m_rows = closingRows(days);
    m_grid->refresh();
}

bool cafpcierre::cerrar() {
    if (m_closed) return false;
    // "No" is the default answer, so a hasty Enter does not close the desk.
    if (!Dialogs::current().question(confirmation(), kSystem, Dialogs::YesNo, Dialogs::No)) return false;
    // The request is the one the window was opened with, so the receipt total, the captured lines
    // and the cash count are those of that moment.
    const ClosingResult r = DeskClosing(db(), m_request).close();
    if (r.outcome != ClosingOutcome::Closed) {
        // A refusal is a condition the user can read and act on, so it gets the milder icon; a
        // failure gets the stop icon.
        Dialogs::current().message(r.message, kSystem,
                                   r.outcome == ClosingOutcome::Refused ? Dialogs::Icon::Exclamation : Dialogs::Icon::Stop);
        return false;
    }
    // Must be set before imprimir() runs below, or the report of the finished closing would be
    // labelled as figures of an open desk.
    m_closed = true;
    // r.closed holds the currencies this run has closed, with count and difference as written. A
    // currency closed earlier today, shown by load(), drops out of the grid here.
    showFigures(r.closed);
    m_state->setText(s("Caja cerrada"));
    m_close->setEnabled(false);
    Dialogs::current().message(r.message, kSystem, Dialogs::Icon::Information);
    // The report follows the commit; whatever becomes of it, the desk stays closed.
    imprimir();
    return true;
}

// Prints m_rows as they stand, without another read, so paper and screen agree. cerrar() ignores
// the result, because a cancelled or failed print does not undo the closing.
bool cafpcierre::imprimir() {
    ReportVariables v;
    v.set(s("ccaja"), m_request.codcaja + s(" - ") + m_request.caja);
    // Printed before the closing, the figures say so.
    v.set(s("cestado"), m_closed ? s("Caja cerrada") : s("Cifras antes del cierre, caja abierta"));
    // Puts the cursor on its first row before it is handed to the report.
    m_rows.first();
    Prints_Reportes::Options options;
    options.documentName = documentName(s("Cierre de caja"), m_request.codcaja, m_request.today);
    return param_impresion::open(QString::fromLatin1(kClosingLayout), kScreen, QStringLiteral("S"), m_rows, v, options,
                                 this);
}

}  // namespace cashdesk::closing
