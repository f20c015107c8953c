/*
 * Gathers a product scope, an interest filter and a data source, and prints the matching rows
 * through the print run it inherits. load() declares two public names and fills the list of
 * closings; print() later publishes into those names. print() copies the controls into one
 * request, and that same request yields both the refusal text and the query, so the two cannot
 * disagree about what was asked.
 */
#include "defrdeducc.h"

#include "ListingControls.h"
#include "ProductListings.h"
#include "ProductPicker.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

using listingcontrols::options;

namespace {
const QString kTitle = QStringLiteral("Validando...");
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

defrdeducc::defrdeducc(QWidget* parent)
    : DueReportScreen(QStringLiteral("defrdeducc"), s("Intereses por Producto"), parent),
      m_products(options(this, "opgdeducc", Qt::Horizontal, {"Todas las Productos", "Solo un Producto"})),
      m_picker(new ProductPicker(this)),
      m_interest(options(this, "opginteres", Qt::Horizontal, {"Interes Mayor a Cero", "Todos los Intereses"})),
      m_source(options(this, "optiongroupqx1", Qt::Horizontal, {"Actual", "Histórico"})), m_closing(new cmbingrsql(this)) {
    m_closing->setObjectName(QStringLiteral("cmbcierre"));
    // Starts disabled because a closing counts only for source option 2; the userChanged handler
    // below switches the list on and off.
    m_closing->setEnabled(false);
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(m_products, row++, 0, 1, 3);
    m_picker->addTo(grid, row++);
    grid->addWidget(m_interest, row++, 0, 1, 3);
    grid->addWidget(m_source, row++, 0, 1, 3);
    grid->addWidget(new lbtetiquet(s("Cierre:"), this), row, 0);
    grid->addWidget(m_closing, row++, 1);
    layOut(grid);

    m_picker->follow(m_products, true);
    connect(m_products, &optiongroupqx::userChanged, this, [this] {
        // The interest option shown is the one in force.
        m_interest->setValue(1);
        // With every product chosen there is no code to type, so the focus moves on to the
        // interest group. For a single product this handler leaves the focus alone.
        if (m_products->value() == 1) m_interest->option(1)->setFocus();
    });
    connect(m_picker, &ProductPicker::accepted, this, [this] { printButton()->setFocus(); });
    connect(m_source, &optiongroupqx::userChanged, this, [this] { m_closing->setEnabled(m_source->value() == 2); });
    setFocusTo(m_products);
}

bool defrdeducc::load() {
    declarePublic(s("vpbc_opcdeduc0162"));
    declarePublic(s("vpbc_opcinter0162"));
    Cursor rows;
    if (!productlistings::closings(db(), &rows)) {
        Dialogs::current().message(sqlErrorMessage(db()), kTitle, Dialogs::Icon::Stop);
        return false;
    }
    // Cleared only once the query has succeeded, so a failed load leaves the former entries in
    // place.
    m_closing->clearItems();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate day = rows.value(r, 0).toDateTime().date();
        // The text is for display and the bound value is the date itself, which print() reads
        // back. A closing stamped 2024-03-31 23:59 shows as 31/03/2024 and is bound without its
        // time.
        m_closing->addBoundItem(day.toString(QStringLiteral("dd/MM/yyyy")), Value(day));
    }
    if (m_closing->count() > 0) m_closing->setCurrentIndex(0);
    return true;
}

bool defrdeducc::print() {
    productlistings::InterestRequest r;
    r.products = m_products->value();
    // A code left in the picker from an earlier choice is dropped unless option 2 is in force.
    r.product = r.products == 2 ? m_picker->typedCode() : QString();
    r.interest = m_interest->value();
    r.source = m_source->value();
    // Stays a null date for source 1, and also for source 2 when no closing is selected; the
    // refusal check below receives it that way.
    if (r.source == 2 && m_closing->currentIndex() >= 0) r.closing = m_closing->value().toDate();
    publish(s("vpbc_opcdeduc0162"), r.products);
    publish(s("vpbc_opcinter0162"), r.interest);
    PrintStep step;
    step.wait = s("Generando el Reporte...");
    step.refusal = productlistings::refusal(r);
    step.refusalTitle = kTitle;
    step.rowsCursor = s("CurTotDeduc_0162");
    step.layout = s("derededucc");
    step.empty = s("Los datos no coinciden, favor verificar");
    step.emptyTitle = kTitle;
    // The lambda holds r by reference, so it must run before print() returns.
    return runPrint(step, [&](Connection& c, Cursor* rows) { return productlistings::interestPerProduct(c, r, rows); });
}
