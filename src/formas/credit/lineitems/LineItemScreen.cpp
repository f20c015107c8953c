/*
 * Turns the general two-list screen of frmderechos into one for the items attached to a credit
 * line, driven by a LineItemSettings. The constructor passes the tables, columns and captions to
 * the base class and its maintenance group, with crcodlinea as the master record. Search moves the
 * group to another line. Print runs the statement from the settings, bound to the current line or
 * not according to the scope, and opens either the print dialog or the report itself.
 */
#include "LineItemScreen.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using credit::lineitems::LineItemSettings;
using credit::lineitems::PrintScope;

namespace {
// Shown when the print scope is not the current line, for a failed read as well as for an empty
// one.
const QString kWrongData =
    QStringLiteral("Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");
}  // namespace

LineItemScreen::LineItemScreen(const LineItemSettings& settings, QWidget* parent)
    : frmderechos(parent), m_settings(settings) {
    setObjectName(settings.screen);
    setWindowTitle(settings.title);
    prp_tablaorigen = settings.origin;
    prp_campoorigen = {settings.code, settings.description};
    prp_ordenorigen = settings.code;
    prp_rel_origendetalle = settings.item;
    cmgmantedetalle* g = group();
    g->propnombretabla = QStringLiteral("crcodlinea");
    g->propcampostabla = {QStringLiteral("ccodigolin"), QStringLiteral("cdetalleli")};
    g->prop_ordentabla = {QStringLiteral("crcodlinea.ccodigolin")};
    g->propdescritabla = settings.rowDescription;
    g->propgenerotabla = settings.gender;
    g->prp_nomtabladet = settings.detail;
    g->prp_camptabldet = {settings.item, settings.line};
    g->prp_curdetalles = settings.cursor;
    // A new row would create a credit line and a delete would remove one: the line
    // record is kept on its own screen.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        g->setButtonVisible(b, false);
        g->setButtonEnabled(b, false);
    }
    lblcodigo->setText(QStringLiteral("Código de la Línea de Crédito"));
    lbldetalle->setText(QStringLiteral("Descripción de la Línea de Crédito"));
    lbldisponibles->setText(settings.availableCaption);
    lblderecho->setText(settings.assignedCaption);
    // Read-only fields, unlike disabled ones, still let the user select and copy the text.
    txtcodigo->setReadOnly(true);
    txtdetalle->setReadOnly(true);
}

// Without a current row the code is empty, and a print for the current line then binds that empty
// code.
QString LineItemScreen::lineCode() const {
    const Cursor& r = group()->row();
    return r.eof() ? QString() : r.value(QStringLiteral("ccodigolin")).toString().trimmed();
}

// The row is found by the code stored under Qt::UserRole in column 0, which does not depend on the
// order shown. The text is empty when the code is not assigned.
QString LineItemScreen::assignedDescription(const QString& code) const {
    // By description the description stands in the first column, by code in the second.
    const int column = optorden() == 2 ? 0 : 1;
    for (int i = 0; i < lstderecho->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstderecho->topLevelItem(i);
        if (it->data(0, Qt::UserRole).toString().trimmed() == code.trimmed()) return it->text(column).trimmed();
    }
    return QString();
}

void LineItemScreen::onSearch() {
    BusquedaSpec s;
    s.prp_nombtabla = QStringLiteral("crcodlinea");
    // The column, heading and width lists run in parallel: two entries each, matching
    // prp_columnas.
    s.prp_tiposbusq = QStringLiteral("ccodigolin,cdetalleli");
    s.prp_encabezados = QStringLiteral("Código Línea de Crédito,Descripción de la Línea de Crédito");
    s.prp_anchos = QStringLiteral("195,300");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccodigolin");
    s.prp_titbusqueda = QStringLiteral("Buscar Línea de Crédito");
    // When the search returns no key, the current line stays as it is.
    if (const auto key = BUSQUEDAS::pick(this, s)) met_ingredatbus({*key});
}

void LineItemScreen::onPrint() {
    Cursor& rows = session().cursor(m_settings.printCursor);
    Params params;
    // The settings' statement must match its scope: one question mark for the current line, none
    // otherwise.
    if (m_settings.scope == PrintScope::CurrentLine) params.push_back(Value(lineCode()));
    const int r = sqlqry(m_settings.printSql, params, &rows);
    // For the current line, a result of 0 shows the database's error text. In another scope the
    // same result goes on to the next test and gets the general message.
    if (m_settings.scope == PrintScope::CurrentLine && r == 0) {
        Dialogs::current().message(sqlErrorMessage(db()), m_settings.emptyTitle, Dialogs::Icon::Information);
        return;
    }
    if (r != 1 || rows.isEmpty()) {
        const QString text = m_settings.scope == PrintScope::CurrentLine
                                 ? QStringLiteral("No existen datos seleccionados, Favor Verificar")
                                 : kWrongData;
        Dialogs::current().message(text, m_settings.emptyTitle, Dialogs::Icon::Information);
        return;
    }
    // The report receives the cursor placed on its first row.
    rows.first();
    if (m_settings.printDialog) {
        param_impresion::open(m_settings.layout, m_settings.screen, QStringLiteral("S"), rows, {}, this);
        return;
    }
    // When create() gives back no report, nothing is shown.
    if (auto report = Prints_Reportes::create(m_settings.layout, m_settings.screen, QStringLiteral("S"), rows))
        report->show(this);
}
