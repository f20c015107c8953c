/*
 * Lays out the concept box and buttons shared by the annulment dialogs and leaves the process
 * itself to the derived class through runProcess. A derived dialog reads the concept with
 * reasonOrRefuse, calls showRunning before its long work and hideRunning after it. Leaving only
 * hides the window, so the typed text stays until clearReason is called.
 */
#include "AnnulReasonDialog.h"

#include "clases/controls/MemoFilter.h"
#include "clases/controls/botoncancel.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/grabar.h"
#include "clases/controls/lbtetiquet.h"
#include "core/Text.h"
#include "services/Dialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kReasonLimit = 500;
}  // namespace

AnnulReasonDialog::AnnulReasonDialog(QWidget* parent, const QString& processTip, const QString& exitTip)
    : frmformsimple(parent) {
    setKeepsOwnCaption(true);

    auto* label = lbtetiquet::create(this, "lblConcepto", "Concepto de la Anulación ");
    edtdetalle = new clseditbox(this);
    edtdetalle->setObjectName(QStringLiteral("edtdetalle"));
    // Tab has to leave the memo instead of typing a tab, or the keyboard order set below could not
    // be followed.
    edtdetalle->setTabChangesFocus(true);
    edtdetalle->setMinimumSize(460, 110);
    keepMemoText(edtdetalle, [](const QString& t) { return text::leftCharacters(t, kReasonLimit); });
    lblproceso = new QLabel(this);
    lblproceso->setObjectName(QStringLiteral("lblproceso"));
    lblproceso->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    lblproceso->hide();
    Grabar1 = new grabar(this);
    Grabar1->setObjectName(QStringLiteral("Grabar1"));
    Grabar1->setToolTip(processTip);
    Botoncancel1 = new botoncancel(this);
    Botoncancel1->setObjectName(QStringLiteral("Botoncancel1"));
    Botoncancel1->setToolTip(exitTip);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblproceso);
    buttons->addStretch(1);
    buttons->addWidget(Grabar1);
    buttons->addWidget(Botoncancel1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edtdetalle, 1);
    layout->addLayout(buttons);
    setTabOrder(edtdetalle, Grabar1);
    setTabOrder(Grabar1, Botoncancel1);

    // The virtual call happens at the click, when the derived object is complete.
    connect(Grabar1, &QPushButton::clicked, this, [this] { runProcess(); });
    connect(Botoncancel1, &QPushButton::clicked, this, &AnnulReasonDialog::leave);
}

void AnnulReasonDialog::addOption(QWidget* option) {
    // The cast relies on the constructor having installed a QVBoxLayout. Index 2 counts the label
    // as 0 and the box as 1.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // After the label and the concept box, before the buttons' row.
    layout->insertWidget(2, option);
    setTabOrder(edtdetalle, option);
    setTabOrder(option, Grabar1);
}

QString AnnulReasonDialog::reasonOrRefuse(const QString& emptyText, const QString& emptyTitle) {
    const QString reason = edtdetalle->valor().trimmed();
    // The caller must still test for an empty result and stop; this only informs the user.
    if (reason.isEmpty()) {
        Dialogs::current().message(emptyText, emptyTitle, Dialogs::Icon::Information);
        edtdetalle->setFocus();
    }
    return reason;
}

void AnnulReasonDialog::showRunning() {
    lblproceso->setText(QStringLiteral("Proceso de Anulación en Ejecución"));
    lblproceso->show();
    lblproceso->repaint();
    // Lets the notice paint while holding back clicks and keys, so a second click cannot start the
    // process again from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AnnulReasonDialog::hideRunning() { lblproceso->hide(); }

void AnnulReasonDialog::clearReason() { edtdetalle->setValor(QString()); }

void AnnulReasonDialog::reject() { leave(); }

void AnnulReasonDialog::leave() {
    lblproceso->hide();
    hide();
}
