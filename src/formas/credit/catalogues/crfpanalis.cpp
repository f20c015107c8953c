/*
 * Sets up the two-list screen of frmderechos for groups of analysts: the constructor names the
 * table of users, the table of groups and the table that links them, and the base class works from
 * those names. Searching hands the chosen group code to met_ingredatbus. Printing does not depend
 * on the group on screen: it fills a session cursor with the assignments of all groups and passes
 * it to the report.
 */
#include "crfpanalis.h"

#include "CreditCatalogue.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Runners.h"

#include <QLabel>

crfpanalis::crfpanalis(QWidget* parent) : frmderechos(parent) {
    setObjectName(QStringLiteral("crfpanalis"));
    setWindowTitle(QStringLiteral("Analistas por Grupo"));
    prp_tablaorigen = QStringLiteral("geadminusu");
    prp_campoorigen = {QStringLiteral("ccodigousu"), QStringLiteral("cnomusuari")};
    prp_ordenorigen = QStringLiteral("ccodigousu");
    // Persons only, whatever their status.
    prp_condicionorigen = {QStringLiteral("cesungrupo = ?"), {QStringLiteral("N")}};
    // geadminusu and cranalista both carry ccodigousu, the column that relates a user to an
    // assignment.
    prp_rel_origendetalle = QStringLiteral("ccodigousu");
    cmgmantedetalle* g = group();
    g->propnombretabla = QStringLiteral("crcodorgan");
    g->propcampostabla = {QStringLiteral("ccodigorga"), QStringLiteral("cdetaorgan")};
    g->prop_ordentabla = {QStringLiteral("crcodorgan.ccodigorga")};
    g->propdescritabla = QStringLiteral("Grupos de Analistas");
    g->prp_nomtabladet = QStringLiteral("cranalista");
    g->prp_camptabldet = {QStringLiteral("ccodigorga"), QStringLiteral("ccodigousu")};
    g->prp_curdetalles = QStringLiteral("curcranalista0616");
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        g->setButtonVisible(b, false);
        g->setButtonEnabled(b, false);
    }
    lblcodigo->setText(QStringLiteral("Código del Grupo de Analistas"));
    lbldetalle->setText(QStringLiteral("Descripción del Grupo de Analistas"));
    lbldisponibles->setText(QStringLiteral("Analistas a seleccionar"));
    lblderecho->setText(QStringLiteral("Analistas seleccionados"));
}

void crfpanalis::onSearch() {
    BusquedaSpec s;
    s.prp_nombtabla = QStringLiteral("crcodorgan");
    s.prp_tiposbusq = QStringLiteral("ccodigorga,cdetaorgan");
    s.prp_encabezados = QStringLiteral("Código ,Descripción del grupo de analistas");
    // Columns, headings and widths are parallel lists: ccodigorga takes 195 and cdetaorgan 300,
    // and prp_columnas must agree with their count.
    s.prp_anchos = QStringLiteral("195,300");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccodigorga");
    s.prp_titbusqueda = QStringLiteral("Buscar Grupo de Analistas");
    // Without a picked key the screen stays as it is.
    if (const auto key = BUSQUEDAS::pick(this, s)) met_ingredatbus({*key});
}

void crfpanalis::onPrint() {
    // The cursor belongs to the session and is only referenced here, so its rows outlive this
    // method.
    Cursor& rows = session().cursor(QStringLiteral("CurAnalista_0616"));
    // Narrower than the list on screen, which takes persons of any status: a person whose
    // cstatususu is not "A" can be assigned to a group and still be absent from the report. The
    // inner joins also leave out an assignment whose group or user row is missing.
    const int r = sqlqry(QStringLiteral("SELECT a.ccodigorga, a.ccodigousu, o.cdetaorgan, u.cnomusuari"
                                        " FROM cranalista a"
                                        " JOIN crcodorgan o ON o.ccodigorga = a.ccodigorga"
                                        " JOIN geadminusu u ON u.ccodigousu = a.ccodigousu"
                                        " WHERE u.cesungrupo = ? AND u.cstatususu = ?"
                                        " ORDER BY a.ccodigorga, a.ccodigousu"),
                         {QStringLiteral("N"), QStringLiteral("A")}, &rows);
    // A failed read and an empty result end in the same message, and no report is created.
    if (r != 1 || rows.isEmpty()) {
        Dialogs::current().message(credit::kWrongReportData, QStringLiteral("Error al Generar Reporte"),
                                   Dialogs::Icon::Information);
        return;
    }
    rows.first();
    if (auto report = Prints_Reportes::create(QStringLiteral("crreanalis"), QStringLiteral("crfpanalis"),
                                              QStringLiteral("S"), rows))
        report->show(this);
}
