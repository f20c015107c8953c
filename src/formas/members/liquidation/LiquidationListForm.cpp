/*
 * Shows one list in a top-level form that owns both the rows and the grid reading them. The grid
 * keeps a pointer to m_rows, so new rows are assigned into that same cursor and the grid is then
 * refreshed.
 */
#include "LiquidationListForm.h"

#include "LiquidationGridView.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace members::liquidation {

LiquidationListForm::LiquidationListForm(const QString& name, const QString& caption, GridSpec spec, Cursor empty, QSize size)
    : frmsimplenor(nullptr), m_rows(std::move(empty)) {
    setObjectName(name);
    setKeepsOwnCaption(true);
    setWindowTitle(caption);
    m_grid = new LiquidationGridView(std::move(spec), &m_rows, this);
    cmdregresar = new QPushButton(QStringLiteral("Regresar"), this);
    cmdregresar->setObjectName(QStringLiteral("cmdregresar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(cmdregresar, 0, Qt::AlignRight);
    // The lambda calls the virtual goBack, so a derived form's override is what the button runs.
    connect(cmdregresar, &QPushButton::clicked, this, [this] { goBack(); });
    resize(size);
}

void LiquidationListForm::goBack() { hide(); }

// If a cell is being edited, the grid just repaints and does not rebuild its rows.
void LiquidationListForm::setRows(Cursor rows) {
    m_rows = std::move(rows);
    m_grid->refresh();
}

}  // namespace members::liquidation
