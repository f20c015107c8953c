/*
 * Prints interest-rate tiers for one product or all of them. A ProductChoice supplies the option
 * group, the product list and the chosen code, and its two signals both move the focus to the
 * print button. load() declares the public name that print() publishes into and then fills the
 * list, and print() refuses an incomplete choice.
 */
#include "defrtiptas.h"

#include "DueReports.h"
#include "ProductChoice.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/forms/PublicVariables.h"
#include "services/GlobalState.h"

#include <QGridLayout>

namespace {
const QString kScreen = QStringLiteral("defrtiptas");
const QString kNoMatch = QStringLiteral("Los datos no coinciden, favor verificar");
}  // namespace

defrtiptas::defrtiptas(QWidget* parent)
    : DueReportScreen(kScreen, QStringLiteral("Reporte de Tipos de Tasas"), parent),
      m_products(new ProductChoice(this, QStringLiteral("Todos los Productos"), QStringLiteral("Solo un Producto"))) {
    auto* grid = new QGridLayout;
    grid->addWidget(m_products->group(), 0, 0, 1, 2);
    grid->addWidget(new lbtetiquet(QStringLiteral("Cód. Producto:"), this), 1, 0);
    grid->addWidget(m_products->list(), 1, 1);
    m_products->list()->setMinimumWidth(280);
    layOut(grid);
    auto toPrint = [this] { printButton()->setFocus(); };
    connect(m_products, &ProductChoice::allChosen, this, toPrint);
    connect(m_products, &ProductChoice::productChosen, this, toPrint);
}

bool defrtiptas::load() {
    declarePublic(QStringLiteral("vpbn_deducc_0169"));
    // The result of loading the products is the result of the whole load; nothing else here can
    // fail it.
    return m_products->load(db(), QStringLiteral("Error"));
}

bool defrtiptas::print() {
    publish(QStringLiteral("vpbn_deducc_0169"), m_products->value());
    PrintStep step;
    step.wait = QStringLiteral("Generando el Reporte...");
    // Value 1 needs no code. Value 0 is refused, and so is value 2 while no product is selected.
    if (m_products->value() == 0 || (m_products->value() == 2 && m_products->product().isEmpty()))
        step.refusal = duereports::kMissing;
    step.refusalTitle = QStringLiteral("Error");
    step.rowsCursor = QStringLiteral("CurFinDeducc_0169");
    step.layout = QStringLiteral("deretiptas");
    step.empty = kNoMatch;
    step.emptyTitle = QStringLiteral("Error");
    // Held in a local because the lambda refers to it while runPrint() is working.
    const QString product = m_products->product();
    return runPrint(step, [&](Connection& c, Cursor* rows) { return duereports::rateTiers(c, product, rows); });
}
