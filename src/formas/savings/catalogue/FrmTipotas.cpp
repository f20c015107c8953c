/*
 * Shows the rate tiers of one product in a window that is hidden, not closed, so the same object
 * serves one product after another. The constructor builds the controls, and met_actdatosgrd
 * refills the session's cursor and binds the grid to it; it does not show the window, which is
 * left to the caller. Hiding the window, by the exit button or otherwise, ends in the hidden
 * signal.
 */
#include "FrmTipotas.h"

#include "clases/grid/CursorGrid.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The name under which the session keeps the rows that the grid displays.
const QString kCursor = QStringLiteral("CurTipTasa_0010");
}

FrmTipotas::FrmTipotas() {
    setObjectName(QStringLiteral("FrmTipotas"));
    setWindowTitle(QStringLiteral("Tipos de Tasas"));
    setKeepsOwnCaption(true);
    lblDeducci = new QLabel(this);
    lblDeducci->setObjectName(QStringLiteral("lblDeducci"));
    GrdDeducci = new CursorGrid(this);
    GrdDeducci->setObjectName(QStringLiteral("GrdDeducci"));
    GrdDeducci->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CmdSalirOp = new QPushButton(QStringLiteral("Salir"), this);
    CmdSalirOp->setObjectName(QStringLiteral("CmdSalirOp"));
    CmdSalirOp->setAutoDefault(false);
    // Hiding leads to hideEvent, which tells the listeners.
    connect(CmdSalirOp, &QPushButton::clicked, this, &QWidget::hide);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CmdSalirOp);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblDeducci);
    main->addWidget(GrdDeducci, 1);
    main->addLayout(bottom);
    resize(720, 320);
}

bool FrmTipotas::met_actdatosgrd(const QString& product, const QString& description, const QString& kind) {
    lblDeducci->setText(QStringLiteral("   Deducción: ") + description + QStringLiteral("   "));
    Cursor& rows = session().cursor(kCursor);
    // Six columns are laid out here although the query returns five: ccuotprinc is filled by this
    // method, so the query's result is read into a cursor of its own first.
    rows.reset({QStringLiteral("ccoditasas"), QStringLiteral("cdestiptas"), QStringLiteral("ccuotprinc"),
                QStringLiteral("nrangoinic"), QStringLiteral("nrangofina"), QStringLiteral("nporcetasa")});
    Cursor read;
    const bool ok = sqlejec(nullptr,
                            QStringLiteral("SELECT ccoditasas, cdestiptas, nrangoinic, nrangofina, nporcetasa FROM detipotasa"
                                           " WHERE ccoddeducc = ? ORDER BY ccoditasas"),
                            {product}, &read)
                    == 1;
    // The kind belongs to the product, so one word serves all its tiers. "C" gives CUOTA, "P"
    // gives PRINCIPAL, and any other kind, an empty one included, gives TIEMPO.
    const QString word = kind == QLatin1String("C")   ? QStringLiteral("CUOTA")
                         : kind == QLatin1String("P") ? QStringLiteral("PRINCIPAL")
                                                      : QStringLiteral("TIEMPO");
    // The inserted word shifts what follows: column 2 of the query, nrangoinic, lands in column 3
    // of the grid's cursor. After a failed query nothing is appended.
    for (int r = 0; ok && r < read.rowCount(); ++r)
        rows.append({read.value(r, 0), read.value(r, 1), Value(word), read.value(r, 2), read.value(r, 3), read.value(r, 4)});
    rows.first();
    GrdDeducci->setSource(&rows);
    GrdDeducci->setColumns(rows.columns(),
                           {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Aplica"),
                            QStringLiteral("Monto incial"), QStringLiteral("Monto final"), QStringLiteral("Tasa")},
                           {60, 200, 90, 120, 120, 70});
    GrdDeducci->rows()->setKind(QStringLiteral("nrangoinic"), CursorTableModel::Kind::Amount);
    GrdDeducci->rows()->setKind(QStringLiteral("nrangofina"), CursorTableModel::Kind::Amount);
    GrdDeducci->rows()->setKind(QStringLiteral("nporcetasa"), CursorTableModel::Kind::Amount);
    GrdDeducci->refresh();
    // The error is reported only after the grid has been bound again, so a failure leaves an empty
    // list instead of the previous product's tiers.
    if (!ok) prc_menerrorsql();
    return ok;
}

void FrmTipotas::hideEvent(QHideEvent* e) {
    frmformsimple::hideEvent(e);
    emit hidden();
}
