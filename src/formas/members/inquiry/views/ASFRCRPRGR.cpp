/*
 * Shows two totals received as text, as a chart and as their difference. load() turns the
 * arguments into optional figures, so that an unknown total stays distinct from zero, and hands
 * the same pair to the chart and to the net label.
 */
#include "ASFRCRPRGR.h"

#include "PositionChart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// An amount as the inquiry hands it ("1234.50"); empty or unreadable: not known.
std::optional<Decimal> figure(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    return Decimal::parse(t);
}
}  // namespace

ASFRCRPRGR::ASFRCRPRGR(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("ASFRCRPRGR"));
    setKeepsOwnCaption(true);   // opened by another screen: not the menu option's caption
    setWindowTitle(s("Posición financiera"));
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    m_chart = new PositionChart(this);
    m_chart->setObjectName(QStringLiteral("grfPosicion"));
    m_net = new QLabel(this);
    m_net->setObjectName(QStringLiteral("lblPosicion"));
    m_exit = new QPushButton(s("&Salir"), this);
    m_exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_net);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    resize(460, 360);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

// Arguments come by position: id, savings, debts, name. QStringList::value gives an empty string
// for a missing one, so a short list leaves a figure unknown instead of failing.
bool ASFRCRPRGR::load() {
    const QStringList& a = arguments();
    m_savings = figure(a.value(1));
    m_debts = figure(a.value(2));
    const QString id = a.value(0).trimmed(), name = a.value(3).trimmed();
    m_head->setText(name.isEmpty() ? id : id + s(" - ") + name);
    m_chart->setFigures(m_savings, m_debts);
    // Tests whether both figures are known, not whether they differ from zero: savings 0.00 and
    // debts 200.00 still give -200.00.
    m_net->setText(m_savings && m_debts ? s("Posición neta (ahorros menos créditos): ") + (*m_savings - *m_debts).toGroupedString(2)
                                        : s("Posición neta: no disponible (los totales suman más de una moneda)"));
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
