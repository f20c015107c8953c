/*
 * Builds a small window with a read-only grid and an exit button; a separate call then hands the
 * grid its cursor, columns and final caption. The exit only hides the window, so the same object
 * and its grid remain and can be bound again for another log.
 */
#include "FRMBITACOR.h"

#include "clases/grid/CursorGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FRMBITACOR::FRMBITACOR(QWidget* parent) : frmformsimple(parent), m_grid(new CursorGrid(this)) {
    setObjectName(QStringLiteral("FRMBITACOR"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Ultimas consultas al estado de Cuenta"));
    setStaysOnTop(true);
    m_grid->setObjectName(QStringLiteral("grdbitacora"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* exit = new QPushButton(QStringLiteral("Salir"), this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    exit->setToolTip(QStringLiteral("Salir"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    resize(620, 260);
}

void FRMBITACOR::bind(Cursor* log) {
    m_grid->setSource(log);
    // The widths add up to 580 (90 + 340 + 150) and so fit the 620 the constructor gives the
    // window; the horizontal scroll bar is off, so wider columns could be cut.
    m_grid->setColumns({QStringLiteral("usuario"), QStringLiteral("detalle"), QStringLiteral("fecha")},
                       {QStringLiteral("USUARIO"), QStringLiteral("DETALLE"), QStringLiteral("FECHA")}, {90, 340, 150});
    m_grid->refresh();
    setWindowTitle(QStringLiteral("Bitácora de Consultas"));
}
