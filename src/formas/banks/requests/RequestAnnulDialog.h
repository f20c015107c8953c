#pragma once
// The annulment dialog of the payment-request screen, "Anulación de Ordenes": the concept
// ("Concepto de la Anulación ", up to 500 characters), the process button and the exit
// button. A hidden member of the screen's form group: shown, it locks the request form
// until it is hidden again. The screen hands it the request shown and a reload:
//
//   d->open(account, number, chosenMasterKind, [this] { met_ingredatbus(); });
//
// Process refuses an empty concept, then runs RequestAnnulment with its audit line; after
// a commit it tells so, hides and reloads; a failure tells "El proceso no se realizó. "
// with the step's message on a second line and the dialog stays open.
#include "RequestAnnulment.h"

#include "formas/banks/annulment/AnnulReasonDialog.h"

#include <functional>

class RequestAnnulDialog : public AnnulReasonDialog {
    Q_OBJECT
public:
    explicit RequestAnnulDialog(QWidget* parent = nullptr);

    // Empties the concept and keeps what the annulment needs; the screen shows the dialog.
    void prepare(const QString& account, qint64 number, const QString& chosenMasterKind, std::function<void()> reload);
    // The process button: true when the request was annulled.
    bool process();

    const requests::RequestAnnulmentResult& lastResult() const { return m_result; }

private:
    void runProcess() override { process(); }

    QString m_account, m_masterKind;
    qint64 m_number = 0;
    std::function<void()> m_reload;
    requests::RequestAnnulmentResult m_result;
};
