// The product screen's own buttons: search, print, the three pop-ups and the
// authorised users.
#include "dcfpdeducc.h"

#include "AuthorisedUsers.h"
#include "ProductPopups.h"
#include "dcfpautous.h"

#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QPushButton>

// The search specification is positional: the two columns, their headings and their widths must
// agree in number and order.
void dcfpdeducc::onSearch() {
    const BusquedaSpec spec{QStringLiteral("decdeducci"),
                            QStringLiteral("ccoddeducc,cdesdeducc"),
                            QStringLiteral("Código del Producto, Descripción"),
                            QStringLiteral("150,345"),
                            2,
                            QStringLiteral("ccoddeducc"),
                            QStringLiteral("Busqueda de los Productos")};
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // A cancelled search leaves the product shown untouched.
    if (!key) return;
    const QString code = key->toString().trimmed();
    m_surface->set(QStringLiteral("txtcoddedu"), code);
    // The chosen code goes both into the group's current key and into the search call, so the two
    // must be given the same value.
    m_grp->vpbc_valorllave = {code};
    m_grp->met_actbusqueda({code});
}

// Prints the whole table in code order, whatever product is on screen.
void dcfpdeducc::onPrint() {
    Cursor& rows = session().cursor(QStringLiteral("CurRepor0503"));
    const int read = sqlqry(QStringLiteral("SELECT * FROM decdeducci ORDER BY ccoddeducc"), {}, &rows);
    // The question comes before the result of the read is judged, so it is asked even when there
    // is nothing to print. The default answer, No, gives the full report.
    const bool summary = Dialogs::current().question(QStringLiteral("Desea Imprimir el Reporte Resumido"),
                                                     QStringLiteral("Mensaje"), Dialogs::YesNo, Dialogs::No);
    if (read != 1 || rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Los datos no coinciden, Favor Verificar"), QStringLiteral("Error"),
                                   Dialogs::Icon::Information);
        return;
    }
    rows.first();
    param_impresion::open(summary ? QStringLiteral("decdeducc2") : QStringLiteral("decdeducci"), objectName(),
                          QStringLiteral("S"), rows, {}, this);
}

void dcfpdeducc::openPopup(product_popups::Kind kind) {
    // The tick is taken from the screen, so during an edit an unsaved change to it already counts.
    if (kind == product_popups::Kind::Charges && !m_surface->ticked(QStringLiteral("chkrecargos"))) {
        Dialogs::current().message(QStringLiteral("ESTE CODIGO NO PERMITE CARGOS"), QStringLiteral("Atención:"),
                                   Dialogs::Icon::Information);
        return;
    }
    ProductPopup* p = popup(kind);
    // The pop-up survives from one opening to the next, so it must be reloaded or it would show
    // the earlier product's data.
    p->reload();
    m_group->showMember(p);
    setFocusTo(p->returnButton());
    p->returnButton()->setFocus();
}

void dcfpdeducc::met_autorizarusuarios() {
    auto* dialog = new dcfpautous(productCode().trimmed(), globals().vpbc_codiopcion.trimmed(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!dialog->start()) {
        // A dialog that did not start is never shown or closed, so WA_DeleteOnClose would not free
        // it.
        dialog->deleteLater();
        return;
    }
    dialog->exec();
}
