/*
 * Configures the two-list rights form frmderechos for the cashier's assignments and, in
 * cafpaboxco, for the payment types of a credit concept. The four settings functions return plain
 * data, and the CashierRightsScreen constructor copies it into the base form and its maintenance
 * group, so these screens differ by their settings alone. Each screen supplies its own search,
 * whose picked key goes to met_ingredatbus. Master records are not created or deleted here: those
 * buttons are switched off.
 */
#include "CashierRightsScreen.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace cashdesk {

namespace {

// Titles and captions carry accents, hence UTF-8.
QString s(const char* text) { return QString::fromUtf8(text); }

// All parameters are neighbouring strings, so the compiler will not notice two of them exchanged;
// the order is screen, title, master description, detail table, item column, origin table, its
// description column, the two captions and the cursor name.
RightsSettings cashierSettings(const char* screen, const char* title, const char* description, const char* detail,
                               const char* item, const char* origin, const char* originDescription,
                               const char* available, const char* assigned, const char* cursor) {
    RightsSettings r;
    r.screen = s(screen);
    r.title = s(title);
    r.masterDescription = s(description);
    r.detail = s(detail);
    r.item = s(item);
    r.origin = s(origin);
    // The origin's code column is taken to have the same name as the item column of the detail
    // table. A table where they differ must set originCode after this call.
    r.originCode = r.item;
    r.originDescription = s(originDescription);
    r.availableCaption = s(available);
    r.assignedCaption = s(assigned);
    r.cursor = s(cursor);
    return r;
}

}  // namespace

// The one settings function that adds to the common ones: the value "C" is kept apart from the
// condition's text and bound to its placeholder.
RightsSettings paymentTypesOfCashier() {
    RightsSettings r = cashierSettings("cafpusuabo", "Tipos de Abono por Cajero", "Usuario de la caja", "cadeusuabo",
                                       "ccodtipabo", "catipoabon", "cdetatipab", "Conceptos de abonos a seleccionar",
                                       "Conceptos de abonos seleccionados", "cur_catipoabo");
    // Only the payment types usable at the desk.
    r.originCondition = {s("catipoabon.cquienutil = ?"), {s("C")}};
    return r;
}

// Shares the cursor name cur_caconcep with the extraordinary concepts; the detail and origin
// tables are different.
RightsSettings creditConceptsOfCashier() {
    return cashierSettings("cafpdercon", "Conceptos de Crédito por Cajero", "Conceptos de Crédito X Cajero", "caderconce",
                           "ccodconcep", "crconcepto", "cdetaconce", "Conceptos de créditos a seleccionar",
                           "Conceptos de créditos seleccionados", "cur_caconcep");
}

RightsSettings extraordinaryConceptsOfCashier() {
    return cashierSettings("cafpdecone", "Conceptos Extraordinarios por Cajero", "Usuario de la caja", "caderconex",
                           "ccodconcep", "caconcextr", "cdetaconce", "Conceptos Extraordinarios a Seleccionar",
                           "Conceptos Extraordinarios Seleccionados", "cur_caconcep");
}

// The name shown for a movement type comes from the column cnombretip of detipmovim.
RightsSettings movementTypesOfCashier() {
    return cashierSettings("cafpdermov", "Movimientos de Productos por Cajero", "Usuario de la caja", "cadertipmo",
                           "ccodmovimi", "detipmovim", "cnombretip", "Conceptos de movimientos a seleccionar",
                           "Conceptos de movimientos seleccionados", "cur_movimi");
}

// The settings are copied into the base form's properties and are not kept, so changing the
// RightsSettings object afterwards has no effect on the screen.
CashierRightsScreen::CashierRightsScreen(const RightsSettings& settings, QWidget* parent) : frmderechos(parent) {
    setObjectName(settings.screen);
    setWindowTitle(settings.title);
    prp_tablaorigen = settings.origin;
    prp_campoorigen = {settings.originCode, settings.originDescription};
    // Table and column joined by a dot, for instance "catipoabon.ccodtipabo".
    prp_ordenorigen = settings.origin + u'.' + settings.originCode;
    prp_condicionorigen = settings.originCondition;
    // The column that links an origin row to its detail row; it must also be among the detail
    // fields set below.
    prp_rel_origendetalle = settings.item;
    cmgmantedetalle* g = group();
    g->setObjectName(QStringLiteral("Cmgmantedetalle1"));
    // The master is causuarios for each of these screens. It holds the user's code and type but
    // not the name, which met_actudetalle fetches.
    g->propnombretabla = QStringLiteral("causuarios");
    g->propcampostabla = {QStringLiteral("ccodusuaca"), QStringLiteral("ctipousuar")};
    g->prop_ordentabla = {QStringLiteral("causuarios.ccodusuaca")};
    g->propdescritabla = settings.masterDescription;
    g->prp_nomtabladet = settings.detail;
    // A detail row is the pair of item and cashier; ccodusuaca is the column it shares with the
    // master.
    g->prp_camptabldet = {settings.item, QStringLiteral("ccodusuaca")};
    g->prp_curdetalles = settings.cursor;
    // Hidden and disabled both, so the group's state agrees with what is seen. Printing is off as
    // well, since this class has no print handler.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete, MaintenanceGroup::Print}) {
        g->setButtonVisible(b, false);
        g->setButtonEnabled(b, false);
    }
    lblcodigo->setText(QStringLiteral("Código del cajero"));
    lbldisponibles->setText(settings.availableCaption);
    lblderecho->setText(settings.assignedCaption);
    txtcodigo->setReadOnly(true);
    // The user's name stands where the class shows the master's description (the type).
    txtdetalle->hide();
    // Read-only and out of the tab order, because the name belongs to geadminusu and is just shown
    // here.
    txtcdescripcion = new QLineEdit(this);
    txtcdescripcion->setObjectName(QStringLiteral("txtcdescripcion"));
    txtcdescripcion->setReadOnly(true);
    txtcdescripcion->setFocusPolicy(Qt::NoFocus);
    // Relies on the base form's layout: the first item of the parent's layout must be the grid
    // with the head fields, and the name goes in row 1, column 1. If that item is no grid, the
    // cast gives null and the field is left without a place in the layout.
    if (auto* head = qobject_cast<QGridLayout*>(txtdetalle->parentWidget()->layout()->itemAt(0)->layout()))
        head->addWidget(txtcdescripcion, 1, 1);
    lbldetalle->setText(QStringLiteral("Nombre del cajero"));
}

// The base refresh goes first; the name is then looked up for the row the group has current.
void CashierRightsScreen::met_actudetalle() {
    frmderechos::met_actudetalle();
    const Cursor& r = group()->row();
    QString name;
    if (!r.eof()) {
        const Value v = db().scalar(QStringLiteral("SELECT cnomusuari FROM geadminusu WHERE ccodigousu = ?"),
                                    {r.value(QStringLiteral("ccodusuaca")).toString().trimmed()});
        name = v.toString().trimmed();
    }
    // Runs without a current row too, so the name of the previous cashier does not stay on screen.
    txtcdescripcion->setText(name);
}

void CashierRightsScreen::onSearch() {
    BusquedaSpec b;
    // The inner join offers just those application users who are also cash-desk users. A picked
    // ccodigousu equals the master's ccodusuaca, so it serves as the key.
    b.prp_nombtabla = QStringLiteral("geadminusu INNER JOIN causuarios ON causuarios.ccodusuaca = geadminusu.ccodigousu");
    // Search fields, headings and widths are parallel comma lists: the entries must match in
    // number and order, and agree with prp_columnas, here 2.
    b.prp_tiposbusq = QStringLiteral("geadminusu.ccodigousu,cnomusuari");
    b.prp_encabezados = QStringLiteral("Código del Usuario,Nombre del Usuario");
    b.prp_anchos = QStringLiteral("195,300");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccodigousu");
    b.prp_titbusqueda = QStringLiteral("Buscar Usuarios");
    // A search closed without a choice gives no key, and the record shown stays.
    if (const auto key = BUSQUEDAS::pick(this, b)) met_ingredatbus({*key});
}

}  // namespace cashdesk

// The reverse view: the master is a credit concept and the items are payment types, stored as
// pairs in caaboxconc. No origin condition is set, so unlike the cashier's screen this one does
// not filter by cquienutil.
cafpaboxco::cafpaboxco(QWidget* parent) : frmderechos(parent) {
    setObjectName(QStringLiteral("cafpaboxco"));
    setWindowTitle(QStringLiteral("Abonos por concepto de crédito"));
    prp_tablaorigen = QStringLiteral("catipoabon");
    prp_campoorigen = {QStringLiteral("ccodtipabo"), QStringLiteral("cdetatipab")};
    prp_ordenorigen = QStringLiteral("catipoabon.ccodtipabo");
    prp_rel_origendetalle = QStringLiteral("ccodtipabo");
    cmgmantedetalle* g = group();
    g->setObjectName(QStringLiteral("Cmgmantedetalle1"));
    g->propnombretabla = QStringLiteral("crconcepto");
    g->propcampostabla = {QStringLiteral("ccodconcep"), QStringLiteral("cdetaconce")};
    g->prop_ordentabla = {QStringLiteral("crconcepto.ccodconcep")};
    g->propdescritabla = QStringLiteral("Concepto de crédito");
    g->prp_nomtabladet = QStringLiteral("caaboxconc");
    g->prp_camptabldet = {QStringLiteral("ccodtipabo"), QStringLiteral("ccodconcep")};
    g->prp_curdetalles = QStringLiteral("cur_caaboxconc");
    // Print is left out of this list because onPrint below serves it.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        g->setButtonVisible(b, false);
        g->setButtonEnabled(b, false);
    }
    lblcodigo->setText(QStringLiteral("Código del Concepto"));
    lbldetalle->setText(QStringLiteral("Descripción del Concepto"));
    lbldisponibles->setText(QStringLiteral("Tipos de abonos a seleccionar"));
    lblderecho->setText(QStringLiteral("Tipos de abonos seleccionados"));
    txtcodigo->setReadOnly(true);
    // The description shown is the concept's own; this screen edits the pairs, not the concept.
    txtdetalle->setReadOnly(true);
}

// Searches the master table itself, so the picked ccodconcep is directly the key of the record to
// show.
void cafpaboxco::onSearch() {
    BusquedaSpec b;
    b.prp_nombtabla = QStringLiteral("crconcepto");
    b.prp_tiposbusq = QStringLiteral("ccodconcep,cdetaconce");
    b.prp_encabezados = QStringLiteral("Código Concepto,Descripción del Concepto");
    b.prp_anchos = QStringLiteral("195,300");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccodconcep");
    b.prp_titbusqueda = QStringLiteral("Buscar Conceptos");
    if (const auto key = BUSQUEDAS::pick(this, b)) met_ingredatbus({*key});
}

// Prints the stored pairs of the concept shown, not the lists on screen. Without a current row the
// code is empty, and the query runs with that empty code.
void cafpaboxco::onPrint() {
    const Cursor& r = group()->row();
    const QString conceptCode = r.eof() ? QString() : r.value(QStringLiteral("ccodconcep")).toString().trimmed();
    Cursor& rows = session().cursor(QStringLiteral("curcaaboxconc"));
    // Inner joins: a pair whose type or concept has no row in its own table is not printed. Lines
    // come in order of payment type.
    const int done = sqlqry(QStringLiteral("SELECT a.ccodtipabo, a.ccodconcep, t.cdetatipab, c.cdetaconce FROM caaboxconc a"
                                           " JOIN catipoabon t ON t.ccodtipabo = a.ccodtipabo"
                                           " JOIN crconcepto c ON c.ccodconcep = a.ccodconcep"
                                           " WHERE a.ccodconcep = ? ORDER BY a.ccodtipabo"),
                            {conceptCode}, &rows);
    // 0 is the answer taken as a failed query; the print dialog is then not opened.
    if (done == 0) {
        Dialogs::current().message(QStringLiteral("Error en la consulta SQL"), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Stop);
        return;
    }
    param_impresion::open(QStringLiteral("crreaboxco"), QStringLiteral("cafpaboxco"), QStringLiteral("S"), rows, {}, this);
    // The cursor belongs to the session under its name, and rows is a reference to it, so it is
    // closed after open has returned and rows must not be used from here on.
    session().close(QStringLiteral("curcaaboxconc"));
}
