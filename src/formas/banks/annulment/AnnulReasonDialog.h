#pragma once
// The frame both annulment dialogs of the banks area share: the concept label and box
// ("Concepto de la Anulación ", at most 500 characters), an optional option below it, the
// running notice, the process button (Grabar1) and the exit button (Botoncancel1), in that
// keyboard order. Esc and the exit button hide the dialog. A dialog built on it adds its
// own option, tooltips and what its process button runs.
#include "clases/forms/frmformsimple.h"

class QLabel;
class botoncancel;
class clseditbox;
class grabar;

class AnnulReasonDialog : public frmformsimple {
    Q_OBJECT
public:
    // The exit button (and Esc, and the window frame).
    void leave();
    void reject() override;

protected:
    // The tips of the process and exit buttons.
    AnnulReasonDialog(QWidget* parent, const QString& processTip, const QString& exitTip);
    // An option of the dialog's own, under the concept box and before the buttons in the
    // keyboard order.
    void addOption(QWidget* option);

    // The concept typed, trimmed; when empty, tells `emptyText` under `emptyTitle`, puts
    // the focus back in the box and gives an empty text.
    QString reasonOrRefuse(const QString& emptyText, const QString& emptyTitle);
    // "Proceso de Anulación en Ejecución" shown and painted before a long process.
    void showRunning();
    void hideRunning();
    // Empties the concept box.
    void clearReason();

    clseditbox* edtdetalle;
    grabar* Grabar1;
    botoncancel* Botoncancel1;
    QLabel* lblproceso;

private:
    // What the process button runs.
    virtual void runProcess() = 0;
};
