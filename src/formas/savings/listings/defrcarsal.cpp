/*
 * Gathers the product choice, the detail or summary choice and the date into one request,
 * publishes them for the layout and hands runPrint a PrintStep with the callable that fills the
 * rows. The detail runs one query; the summary runs the detail as well, keeps it in the session
 * and publishes four totals. The picker follows the all/one group, and print reads the code from
 * its box.
 */
#include "defrcarsal.h"

#include "ListingControls.h"
#include "ProductBalances.h"
#include "ProductPicker.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "services/GlobalState.h"

#include <QGridLayout>

using listingcontrols::options;

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

defrcarsal::defrcarsal(QWidget* parent)
    : DueReportScreen(QStringLiteral("defrcarsal"), s("Saldos de Productos a una Fecha"), parent),
      m_products(options(this, "opgdeducc", Qt::Horizontal, {"Todas los Productos", "Sólo un Producto"})),
      m_picker(new ProductPicker(this)), m_kind(options(this, "opgtipo", Qt::Horizontal, {"Detallado", "Resumido"})),
      m_date(listingcontrols::dateBox(this, "txtfecha", {}, printButton())) {
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(m_products, row++, 0, 1, 3);
    m_picker->addTo(grid, row++);
    grid->addWidget(m_kind, row++, 0, 1, 3);
    grid->addWidget(new lbtetiquet(s("Movimientos Hasta:"), this), row, 0);
    grid->addWidget(m_date, row++, 1, Qt::AlignLeft);
    layOut(grid);

    // True empties the picker when all products are chosen, so a later return to one product
    // starts with an empty box.
    m_picker->follow(m_products, true);
    // Covers only the change to all products; for one product, follow puts the focus in the
    // picker's box, and accepting a product then moves it to the date.
    connect(m_products, &optiongroupqx::userChanged, this, [this] {
        if (m_products->value() == 1) m_date->setFocus();
    });
    connect(m_picker, &ProductPicker::accepted, this, [this] { m_date->setFocus(); });
    setFocusTo(m_date);
}

bool defrcarsal::load() {
    // These are the eight names print publishes, the last four only for the summary; a name added
    // there belongs here too.
    for (const char* name : {"vpbc_fecha0163", "vpbc_opcdeduc0163", "vpbc_nombre0163", "vpbc_opcdetalla0163",
                             "vpbc_actisuma0163", "vpbc_actirest0163", "vpbc_inacsuma0163", "vpbc_inacrest0163"})
        declarePublic(QString::fromLatin1(name));
    m_date->setDate(globals().vpbdfechahoy);
    return true;
}

bool defrcarsal::print() {
    productbalances::Request r;
    r.products = m_products->value();
    // Taken from the box text and not from the accepted product, so a code typed but not yet
    // looked up counts as well.
    r.product = r.products == 2 ? m_picker->typedCode() : QString();
    r.kind = m_kind->value();
    r.date = m_date->date();
    publish(s("vpbc_fecha0163"), r.date.toString(QStringLiteral("dd/MM/yyyy")));
    publish(s("vpbc_opcdeduc0163"), r.products);
    publish(s("vpbc_nombre0163"), r.product);
    publish(s("vpbc_opcdetalla0163"), r.kind);
    PrintStep step;
    step.wait = s("Preparando información...!");
    step.refusal = productbalances::refusal(r);
    step.refusalTitle = s("Validando...");
    // Cursor name, layout and the branch in the callable below must agree on the kind: with 2 the
    // rows are the summary for derecarsar, with 1 the detail for derecarsal.
    step.rowsCursor = r.kind == 2 ? s("CurResumen_0163") : s("CurCartAho_0163");
    step.layout = r.kind == 2 ? s("derecarsar") : s("derecarsal");
    step.empty = s("Los datos no coinciden, favor verificar");
    step.emptyTitle = s("Error");
    return runPrint(step, [&](Connection& c, Cursor* rows) {
        if (r.kind == 1) return productbalances::detail(c, r, rows);
        // The summary: the detail is built as well and stays open beside it.
        Cursor detail;
        productbalances::Totals totals;
        // The detail runs first and a failure there skips the summary. Either failure returns
        // before the session cursor or the totals are touched.
        if (!productbalances::detail(c, r, &detail) || !productbalances::summary(c, r, rows, &totals)) return false;
        // In the summary the rows cursor holds the summed rows, so the detail goes into the
        // session under the name that the detail report uses for its own rows.
        session().cursor(s("CurCartAho_0163")) = detail;
        publish(s("vpbc_actisuma0163"), totals.actisuma.toString(2));
        publish(s("vpbc_actirest0163"), totals.actirest.toString(2));
        publish(s("vpbc_inacsuma0163"), totals.inacsuma.toString(2));
        publish(s("vpbc_inacrest0163"), totals.inacrest.toString(2));
        return true;
    });
}
