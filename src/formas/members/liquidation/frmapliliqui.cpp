/*
 * Shows the projected liquidation as a grid of settlement lines under seven header values, and
 * passes the user's choices on as signals. The constructor adds the labels and buttons to the
 * layout that the base form built; showLines and showHeader then fill them from data the caller
 * supplies. Applying and printing are left to whoever connects to the signals.
 */
#include "frmapliliqui.h"

#include "LiquidationContext.h"
#include "posting/LiquidationPosting.h"

#include "clases/controls/botonprocesa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace members::liquidation {

namespace {
// The order is shared with showHeader's values: position i here captions position i there, so both
// lists must change together.
const char* const kCaptions[] = {"Tiene Productos Custodia:", "Producto Custodia Origen:", "Producto Custodia Destino:",
                                 "Total de Productos:", "Total de Cargos:", "Total Disponible:", "Total de Créditos:"};
}  // namespace

frmapliliqui::frmapliliqui()
    : LiquidationListForm(QStringLiteral("frmapliliqui"), QStringLiteral("Proyeción de la Liquidación del Asociado"),
                          projectionGrid(), records::toCursor(settlementLineColumns(), {}), QSize(980, 460)) {
    auto* labels = new QGridLayout;
    // Four captions go down the first pair of columns and three down the second: i = 5 lands in
    // row 1, caption in column 2, value in column 3.
    for (int i = 0; i < 7; ++i) {
        labels->addWidget(new QLabel(QString::fromUtf8(kCaptions[i]), this), i % 4, (i / 4) * 2);
        m_values[size_t(i)] = new QLabel(this);
        m_values[size_t(i)]->setObjectName(QStringLiteral("lbtvalor%1").arg(i + 1));
        labels->addWidget(m_values[size_t(i)], i % 4, (i / 4) * 2 + 1);
    }
    Botonprocesa1 = new botonprocesa(this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    Botonprocesa1->setToolTip(QStringLiteral("Aplica la proyección de la liquidación"));
    Command2 = new QPushButton(QStringLiteral("Imprimir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Botonprocesa1);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
        v->insertLayout(0, labels);
        // Inserting at count - 1 keeps the layout's last item below the buttons.
        v->insertLayout(v->count() - 1, buttons);
    }
    connect(Botonprocesa1, &botonprocesa::allowedClick, this, &frmapliliqui::firmRunRequested);
    connect(Command2, &QPushButton::clicked, this, &frmapliliqui::printRequested);
    if (auto* back = findChild<QPushButton*>(QStringLiteral("cmdregresar")))
        back->setToolTip(QStringLiteral("Regresa ala ventana principal"));
}

void frmapliliqui::showLines(const LiquidationContext& ctx) { setRows(ctx.curliquidacion.allCursor()); }

void frmapliliqui::showHeader(const ProjectionHeader& h) {
    const QString values[] = {h.lbtcustodiasi,    h.lbtcustodiaor,  h.lbtcustodiade,     h.lbttotalprodutos,
                              h.lbttotalcargos,   h.lbttotaldisponible, h.lbttotalcreditos};
    for (int i = 0; i < 7; ++i) m_values[size_t(i)]->setText(values[i]);
}

// The signal goes out before the window hides, so directly connected slots run while it is still
// visible.
void frmapliliqui::goBack() {
    emit returning();
    hide();
}

// Counts from 0 to 6 without a range check, while object names count from 1: index 0 reads
// lbtvalor1.
QString frmapliliqui::labelText(int i) const { return m_values[size_t(i)]->text(); }

}  // namespace members::liquidation
