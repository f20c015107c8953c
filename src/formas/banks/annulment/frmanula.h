#pragma once
// The annulment dialog of the bank-movements screen: the reason (up to 500 characters)
// and the option to reverse against the revenue account, Apply and Cancel. The screen
// hands it the key of the document it shows and a reload to run after an annulment:
//
//   auto* d = new frmanula(this);
//   d->open(key, optionCode, [this] { reloadDocument(); });
//
// open() runs the opening checks (the delete right of the option, a document of another
// module, the question, the per-account annulment permission of one installation) and
// shows the dialog modal; Apply checks the reason, asks, and runs BankDocumentAnnulment
// with its audit line; the dialog closes and the reload runs only after a commit.
#include "BankDocumentAnnulment.h"
#include "AnnulReasonDialog.h"

#include <functional>

class checkboxqx;

class frmanula : public AnnulReasonDialog {
    Q_OBJECT
public:
    explicit frmanula(QWidget* parent = nullptr);

    // The opening checks; true when the dialog is shown. `optionCode` is the option the
    // annulment's right is asked on (the bank-movements screen's).
    bool open(const QString& documentKey, const QString& optionCode, std::function<void()> reload);

    // Apply: true when the document was annulled.
    bool apply();
    void cancel() { leave(); }

    // The last annulment done (empty when none).
    const bankdocs::AnnulmentResult& lastResult() const { return m_result; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void runProcess() override { apply(); }
    bool readDocument();

    checkboxqx* Checkboxqx1;

    bankdocs::DocumentRef m_document;
    QString m_status, m_external;
    std::function<void()> m_reload;
    bankdocs::AnnulmentResult m_result;
};
