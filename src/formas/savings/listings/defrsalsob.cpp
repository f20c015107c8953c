/*
 * Prints the overdraft balances of one product at a date, for overdrawn instances, the others or
 * both. The constructor keeps at least one of the two filter boxes ticked, load() declares three
 * public names, and print() publishes the chosen values before it starts the run. One of those
 * names, the filter text, is emptied again after the run, so the steps at the end of print() have
 * to stay in their order.
 */
#include "defrsalsob.h"

#include "ListingControls.h"
#include "ProductListings.h"
#include "ProductPicker.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "formas/savings/ReportControls.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

defrsalsob::defrsalsob(QWidget* parent)
    : DueReportScreen(QStringLiteral("defrsalsob"), s("Saldos de Sobregiros"), parent), m_picker(new ProductPicker(this)),
      m_date(listingcontrols::dateBox(this, "txtfecha", {}, printButton())),
      m_overdrawn(savingscontrols::box(this, "chksobregirados", "Incluir los Sobregirados",
                                       "Incluir en el Reporte los Asociados Autorizados a sobregirarse y que tienen Sobregiro")),
      m_notOverdrawn(savingscontrols::box(
          this, "chknosobregirados", "Incluir los no Sobregirados",
          "Incluir en el Reporte los Asociados Autorizados a sobregirarse pero que no tienen Sobregiro")) {
    // Both boxes start ticked, which already meets the rule enforced by the handler below.
    m_overdrawn->setChecked(true);
    m_notOverdrawn->setChecked(true);
    auto* grid = new QGridLayout;
    int row = 0;
    m_picker->addTo(grid, row++);
    grid->addWidget(new lbtetiquet(s("Fecha:"), this), row, 0);
    grid->addWidget(m_date, row++, 1, Qt::AlignLeft);
    grid->addWidget(m_overdrawn, row++, 1, 1, 2);
    grid->addWidget(m_notOverdrawn, row++, 1, 1, 2);
    layOut(grid);
    askPrintRight(QStringLiteral("0403009"));

    // At least one of the two boxes stays ticked.
    for (auto [box, other] : {std::pair{m_overdrawn, m_notOverdrawn}, std::pair{m_notOverdrawn, m_overdrawn}})
        connect(box, &checkboxqx::userChanged, this, [box, other] {
            // Clearing the last ticked box ticks the other one: with only the overdrawn box on,
            // unticking it turns the non-overdrawn box on, so the request always asks for
            // something.
            if (!box->isChecked() && !other->isChecked()) other->setChecked(true);
        });
    connect(m_picker, &ProductPicker::accepted, this, [this] { m_date->setFocus(); });
    setFocusTo(m_picker->box());
}

bool defrsalsob::load() {
    declarePublic(s("vpbc_nombre0167"));
    declarePublic(s("vpbc_fecha0167"));
    declarePublic(s("vpbcfiltro"));
    m_date->inicializafecha();
    return true;
}

bool defrsalsob::print() {
    productlistings::OverdraftRequest r;
    r.product = m_picker->typedCode();
    r.date = m_date->date();
    r.overdrawn = m_overdrawn->isChecked();
    r.notOverdrawn = m_notOverdrawn->isChecked();
    // Publishing comes before the run, so the public names take the new values even when the
    // request is refused.
    publish(s("vpbc_nombre0167"), r.product);
    publish(s("vpbc_fecha0167"), r.date.toString(QStringLiteral("dd/MM/yyyy")));
    publish(s("vpbcfiltro"), productlistings::filterText(r));
    PrintStep step;
    step.wait = s("Generando el Reporte...");
    step.refusal = productlistings::refusal(r);
    step.refusalTitle = s("Validando...");
    step.rowsCursor = s("CurSaldTran0167");
    step.layout = s("DERESalSob");
    step.empty = s("No existen Registros con los Parámetros Seleccionados, Favor Verificar");
    step.emptyTitle = s("Validando...");
    // The result is kept in a variable because the focus and the filter text still have to be
    // dealt with before returning.
    const bool printed =
        runPrint(step, [&](Connection& c, Cursor* rows) { return productlistings::overdrafts(c, r, rows); });
    // Only a refused request sends the user back to the product box; a run that fails or finds no
    // rows leaves the focus alone.
    if (!step.refusal.isEmpty()) m_picker->box()->setFocus();
    publish(s("vpbcfiltro"), QString());   // the filter text lives for the print only
    return printed;
}
