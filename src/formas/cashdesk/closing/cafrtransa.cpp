/*
 * Fills a read-only grid and a totals line with one desk's transactions in one currency, and sends
 * the same rows and totals to the print dialog. Control starts in load(), which takes its
 * arguments by position, reads the day through DeskDayReader and turns the result into m_rows and
 * m_totals. Those two members are the shared state: the grid is bound to m_rows, the summary label
 * is composed from m_totals, and imprimir() passes both on without reading the database again. A
 * print therefore shows what was loaded, even if the desk has moved since.
 */
#include "cafrtransa.h"

#include "DayReports.h"

#include "clases/grid/CursorGrid.h"
#include "clases/print/param_impresion.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk::closing {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("cafrtransa");
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The name must be a key that transactionTotals() sets. The figure comes out grouped and with two
// decimals.
QString amount(const ReportVariables& v, const char* name) { return v.value(s(name)).toDecimal().toGroupedString(2); }

}  // namespace

cafrtransa::cafrtransa(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    // Opened from the cashier window: its own caption, not the menu option's.
    setKeepsOwnCaption(true);
    setWindowTitle(s("Reporte de Transacciones"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblCaja"));
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTransacciones"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The three lists run in parallel: ten fields, ten headings and ten widths, matched by
    // position. A column added to one has to be added to the others at the same place.
    m_grid->setColumns({s("cgrupo"), s("cnumrecibo"), s("cnombre"), s("ctipo"), s("chora"), s("nmontotota"), s("cclase"),
                        s("cdetalle"), s("nmonto"), s("caplicado")},
                       {s("Grupo"), s("# Recibo"), s("Nombre"), s("Tipo"), s("Hora"), s("Monto Recibo"), s("Clase"),
                        s("Detalle"), s("Monto"), s("Aplicado")},
                       {125, 90, 150, 70, 45, 100, 45, 210, 90, 90});
    for (const char* c : {"nmontotota", "nmonto"}) m_grid->rows()->setKind(s(c), CursorTableModel::Kind::Amount);
    // The grid is bound to the member itself, so load() can assign new rows to m_rows and then
    // only has to call refresh().
    m_grid->setSource(&m_rows);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblTotales"));
    m_summary->setWordWrap(true);
    m_print = new QPushButton(s("&Imprimir"), this);
    m_print->setObjectName(QStringLiteral("cmdImprimir"));
    m_exit = new QPushButton(s("&Salir"), this);
    m_exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    resize(1080, 520);
    setTabOrder(m_grid, m_print);
    setTabOrder(m_print, m_exit);
    connect(m_print, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

QString cafrtransa::noPeriodMessage() {
    return s("La caja no tiene saldos abiertos ni un cierre de hoy en esta moneda: no hay transacciones que reportar.");
}

// Returns false when there is nothing to show: too few arguments, a failed read, or no period for
// the currency. The last two are told to the user first; too few arguments end it silently.
bool cafrtransa::load() {
    const QStringList& a = arguments();
    if (a.size() < 3) return false;
    m_desk = a[0].trimmed();
    m_name = a[1].trimmed();
    m_currency = a[2].trimmed();
    // The application's working date wins over the computer's clock, which serves only when no
    // valid date is set. imprimir() picks its date by the same rule.
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    DeskDayReader reader(db(), m_desk, today);
    std::vector<std::pair<QString, QString>> currencies;
    std::optional<DeskPeriod> period;
    DeskDay day;
    // The order of the tests matters: receipts are read only once a period was found, and the
    // first failing read stops the rest, so the error logged and shown belongs to that read.
    if (!reader.currencies(&currencies) || !reader.period(m_currency, &period) ||
        (period && !reader.receipts(*period, &day.receipts))) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // A missing period is a normal answer, not an error, so it gets an information message and
    // nothing in the error log.
    if (!period) {
        Dialogs::current().message(noPeriodMessage(), kSystem, Dialogs::Icon::Information);
        return false;
    }
    day.period = *period;
    // The currency code stands in as the description until the loop finds a non-empty one, so the
    // heading and the report are never left without a currency.
    day.period.description = m_currency;
    for (const auto& [code, description] : currencies)
        if (code == m_currency && !description.isEmpty()) day.period.description = description;
    m_rows = transactionRows(day);
    m_totals = transactionTotals(day, m_desk + s(" - ") + m_name);
    m_grid->refresh();
    // All values go into one arg() call, which replaces the markers in a single pass. With chained
    // calls, a desk name containing something like "%3" would be taken for a marker.
    m_head->setText(s("Caja %1 - %2, moneda %3, desde el %4%5")
                        .arg(m_desk, m_name, day.period.description, day.period.start.date().toString(s("dd/MM/yyyy")),
                             day.period.closed ? s(" (caja cerrada)") : QString()));
    m_summary->setText(s("Recibos: %1 (anulados aparte: %2). Efectivo recibido %3, vuelto %4, documentos %5."
                         " Movimiento de efectivo de los recibos %6; movimiento del saldo de la caja %7.")
                           .arg(m_totals.value(s("nrecibos")).toString(), m_totals.value(s("nanulados")).toString(),
                                amount(m_totals, "nefectivo"), amount(m_totals, "nvuelto"), amount(m_totals, "ndocument"),
                                amount(m_totals, "nmovrecib"), amount(m_totals, "nmovcaja")));
    m_print->setFocus();
    return true;
}

// Works on what load() left in m_rows, m_totals and m_desk, so it needs a successful load() before
// it.
bool cafrtransa::imprimir() {
    // The grid shares this cursor and may have left it on another row, so it is put back on the
    // first one before the report receives it.
    m_rows.first();
    Prints_Reportes::Options options;
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    options.documentName = documentName(s("Transacciones de caja"), m_desk, today);
    return param_impresion::open(QString::fromLatin1(kTransactionsLayout), kScreen, QStringLiteral("S"), m_rows, m_totals,
                                 options, this);
}

}  // namespace cashdesk::closing
