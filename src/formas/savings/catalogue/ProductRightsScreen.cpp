/*
 * Turns frmderechos into a screen that assigns items to products, driven by a ProductRightsSpec.
 * The constructor sets the captions and tells the maintenance group which master and detail tables
 * to work on. The same product filter is applied to navigation and to the search, so both reach
 * the same products. Printing leaves that path: it runs its own query over all assignments and
 * passes the rows on through the session.
 */
#include "ProductRightsScreen.h"

#include "clases/forms/CatalogueScreen.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Runners.h"

#include <QLabel>
#include <QLineEdit>

// The spec is moved into m_rights, so the body has to read m_rights and no longer the parameter.
ProductRightsScreen::ProductRightsScreen(ProductRightsSpec spec, QWidget* parent)
    : frmderechos(parent), m_rights(std::move(spec)) {
    setObjectName(m_rights.screen);
    setWindowTitle(m_rights.caption);
    // value() gives an empty text when the list is too short, so a missing caption leaves a blank
    // label.
    lblcodigo->setText(m_rights.captions.value(0));
    lbldetalle->setText(m_rights.captions.value(1));
    lbldisponibles->setText(m_rights.captions.value(2));
    lblderecho->setText(m_rights.captions.value(3));
    txtcodigo->setMaxLength(4);
    txtdetalle->setMaxLength(30);

    cmgmantedetalle* g = group();
    g->setObjectName(QStringLiteral("Cmgmantedetalle1"));
    g->propnombretabla = QStringLiteral("decdeducci");
    g->propcampostabla = m_rights.masterColumns;
    g->prop_ordentabla = {QStringLiteral("decdeducci.ccoddeducc")};
    g->propdescritabla = m_rights.descritabla;
    g->prp_nomtabladet = m_rights.detailTable;
    // A detail row is an item code paired with a product code.
    g->prp_camptabldet = {m_rights.itemColumn, QStringLiteral("ccoddeducc")};
    g->prp_curdetalles = QStringLiteral("cur") + m_rights.detailTable;
    prp_rel_origendetalle = m_rights.itemColumn;
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        g->setButtonVisible(b, false);
        g->setButtonEnabled(b, false);
    }
}

// The filter is set after the base method has run, so that nothing done there can replace it;
// met_inibarmante keeps the same order.
void ProductRightsScreen::met_iniciabarra() {
    frmderechos::met_iniciabarra();
    group()->vpbc_filtrdatos = m_rights.products;
}

void ProductRightsScreen::met_inibarmante() {
    frmderechos::met_inibarmante();
    group()->vpbc_filtrdatos = m_rights.products;
}

void ProductRightsScreen::onSearch() {
    BusquedaSpec s{QStringLiteral("decdeducci"), QStringLiteral("ccoddeducc,cdesdeducc"),
                   QStringLiteral("Código Deducción,Descripción del Producto"), QStringLiteral("150,345"), 2,
                   QStringLiteral("ccoddeducc"), QStringLiteral("Buscar Producto"), m_rights.products.sql,
                   m_rights.products.params};
    // Leaving the search without a choice gives no key, and the product shown stays as it is.
    if (const std::optional<Value> key = BUSQUEDAS::pick(this, s)) met_ingredatbus({*key});
}

void ProductRightsScreen::met_imprimedats() {
    // The assignments of every product, whichever is shown.
    Cursor rows;
    // %1 is used on both sides of the last join, so the item table must name its code column as
    // the detail table does. The joins are inner: a product without assignments is not listed.
    const QString sql =
        QStringLiteral("SELECT d.ccoddeducc, d.cdesdeducc, r.%1, i.%2 AS cdesitem FROM decdeducci d"
                       " JOIN %3 r ON r.ccoddeducc = d.ccoddeducc JOIN %4 i ON i.%1 = r.%1"
                       " ORDER BY d.ccoddeducc, r.%1")
            .arg(m_rights.itemColumn, m_rights.printItemDescription, m_rights.detailTable, m_rights.printItems);
    const int r = sqlqry(sql, {}, &rows);
    if (r == 0) {
        prc_menerrorsql();
        return;
    }
    if (rows.isEmpty()) {
        Dialogs::current().message(catalogue::printFailureA(), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Information);
        return;
    }
    // The rows are stored under the layout's name and made current before the print dialog opens.
    session().cursor(m_rights.printLayout) = rows;
    session().setCurrent(m_rights.printLayout);
    param_impresion::open(m_rights.printLayout, m_rights.screen, QStringLiteral("S"), rows, {}, this);
}
