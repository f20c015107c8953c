/*
 * Gathers an all/one product choice and a range of opening dates, publishes them for the layout
 * and prints the rows of accountsPerProduct through runPrint. The refusal, the message for no rows
 * and the query all take the same request, so they speak of the same product and dates. The picker
 * keeps its text when all products are chosen, so print goes by the option and not by whether the
 * box is empty.
 */
#include "defrctaded.h"

#include "ListingControls.h"
#include "ProductListings.h"
#include "ProductPicker.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "services/GlobalState.h"

#include <QGridLayout>

using listingcontrols::dateBox;
using listingcontrols::options;

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
// An invalid date gives an empty string, so a published date can be empty.
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

defrctaded::defrctaded(QWidget* parent)
    : DueReportScreen(QStringLiteral("defrctaded"), s("Cuentas por Producto"), parent),
      m_products(options(this, "opgdeducc", Qt::Horizontal, {"Todas los Productos", "Sólo un Producto"})),
      m_picker(new ProductPicker(this)), m_from(dateBox(this, "txtfecini", {}, printButton())),
      m_to(dateBox(this, "txtfecfin", {}, printButton())) {
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(m_products, row++, 0, 1, 3);
    m_picker->addTo(grid, row++);
    grid->addWidget(new lbtetiquet(s("Desde:"), this), row, 0);
    grid->addWidget(m_from, row++, 1, Qt::AlignLeft);
    grid->addWidget(new lbtetiquet(s("Hasta:"), this), row, 0);
    grid->addWidget(m_to, row++, 1, Qt::AlignLeft);
    layOut(grid);

    // False keeps the typed product while the picker is disabled; going to all products and back
    // finds it unchanged.
    m_picker->follow(m_products, false);
    // The focus passes over the first date, which load has already filled; choosing one product is
    // left to follow, which focuses the picker's box.
    connect(m_products, &optiongroupqx::userChanged, this, [this] {
        if (m_products->value() == 1) m_to->setFocus();
    });
    connect(m_picker, &ProductPicker::accepted, this, [this] { m_to->setFocus(); });
    setFocusTo(m_products);
}

bool defrctaded::load() {
    // The same four names print publishes; the two lists have to change together.
    for (const char* name : {"vpbc_opcdeduc0164", "vpbc_nombre0164", "vpbc_fechaini0164", "vpbc_fecha0164"})
        declarePublic(QString::fromLatin1(name));
    const QDate today = globals().vpbdfechahoy;
    // The range starts as the month so far: with a working date of 17 May it runs from 1 May to 17
    // May, and on the first of a month both dates are the same day.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    return true;
}


bool defrctaded::print() {
    productlistings::AccountsRequest r;
    r.products = m_products->value();
    // The box keeps its text in the all-products mode; it is not read then.
    r.product = r.products == 2 ? m_picker->typedCode() : QString();
    r.from = m_from->date();
    r.to = m_to->date();
    // Published before the refusal is worked out, so the variables take the new values for a
    // refused request too.
    publish(s("vpbc_opcdeduc0164"), r.products);
    publish(s("vpbc_nombre0164"), r.product);
    publish(s("vpbc_fechaini0164"), dmy(r.from));
    publish(s("vpbc_fecha0164"), dmy(r.to));
    PrintStep step;
    step.wait = s("Generando el Reporte...");
    step.refusal = productlistings::refusal(r);
    step.refusalTitle = s("Validando...");
    step.rowsCursor = s("CurGeneral0164");
    step.layout = s("derectaded");
    // Built before the query runs, because the text carries the dates of this request.
    step.empty = productlistings::noAccountsMessage(r);
    step.emptyTitle = s("Validando...");
    // The callable receives its connection and cursor from runPrint; its false return reports a
    // failed query, which is different from a query without rows.
    return runPrint(step, [&](Connection& c, Cursor* rows) { return productlistings::accountsPerProduct(c, r, rows); });
}
