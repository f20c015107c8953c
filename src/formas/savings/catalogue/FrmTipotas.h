#pragma once
// The tiers window of the rate-tier screen (defptiptas): hidden until asked for, it lists
// read-only the tiers of the product chosen on the main form.
//
// Controls: lblDeducci (the product), GrdDeducci (a read-only grid over CurTipTasa_0010:
// "Código", "Descripción", "Aplica", "Monto incial", "Monto final", "Tasa") and the exit
// button CmdSalirOp, which hides the window.
#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QLabel;
class QPushButton;

class FrmTipotas : public frmformsimple {
    Q_OBJECT
public:
    FrmTipotas();

    // Reads the product's tiers into CurTipTasa_0010 (emptied first), ordered by code,
    // with "Aplica" the word of the product's kind (caplicacuo).
    bool met_actdatosgrd(const QString& product, const QString& description, const QString& kind);
    CursorGrid* grid() const { return GrdDeducci; }
    QLabel* productLabel() const { return lblDeducci; }

signals:
    void hidden();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    QLabel* lblDeducci = nullptr;
    CursorGrid* GrdDeducci = nullptr;
    QPushButton* CmdSalirOp = nullptr;
};
