/*
 * Asks for the reason of an annulment and carries it out for the request that prepare was given.
 * prepare has to come before the dialog is shown, because process takes the account, the number
 * and the master kind from the members it sets. The result stays in m_result for lastResult until
 * the next run or the next prepare.
 */
#include "RequestAnnulDialog.h"

#include "db/Connection.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

namespace {
const QString kScreen = QStringLiteral("bafpordene");
}  // namespace

RequestAnnulDialog::RequestAnnulDialog(QWidget* parent)
    : AnnulReasonDialog(parent, QStringLiteral("Anular la solicitud de pago"), QStringLiteral("Regresar sin anular")) {
    setObjectName(QStringLiteral("frmanula"));
    setWindowTitle(QStringLiteral("Anulación de Ordenes"));
}

void RequestAnnulDialog::prepare(const QString& account, qint64 number, const QString& chosenMasterKind,
                                 std::function<void()> reload) {
    // m_result is emptied too, so lastResult does not answer for the request handled before.
    m_account = account.trimmed();
    m_number = number;
    m_masterKind = chosenMasterKind;
    m_reload = std::move(reload);
    m_result = {};
    clearReason();
    hideRunning();
}

bool RequestAnnulDialog::process() {
    Dialogs& dialogs = Dialogs::current();
    const QString reason = reasonOrRefuse(QStringLiteral("Debe Digitar algún Concepto al Anular un Documento"),
                                          QStringLiteral("Mensaje de validación"));
    // The base class has already refused the empty concept; m_result is left untouched on this
    // path.
    if (reason.isEmpty()) return false;
    showRunning();

    requests::RequestAnnulmentInput in;
    in.cctabancar = m_account;
    in.nnumdocume = m_number;
    in.reason = reason;
    in.user = globals().vpbc_codusuario;
    in.chosenMasterKind = m_masterKind;
    // The audit key names the annulled request ("ORD"), while the audit text carries the number of
    // the new "ORA" document, as in "ORA 7: duplicado".
    const QString key = bankdocs::documentKey(m_account, QStringLiteral("ORD"), m_number);
    // The hook runs inside annul, before its commit: answering false makes the annulment fail at
    // that point, so no annulment is confirmed when its audit line could not be written. It
    // captures local variables by reference, which holds because annul calls it before returning.
    m_result = requests::RequestAnnulment(db(), Installation::current())
                   .annul(in, [&](const requests::RequestAnnulmentResult& done, QString* error) {
                       if (pro_bitacora(key, QStringLiteral("ORA %1: %2").arg(done.nnumdocume).arg(reason), audit::kDelete, kScreen))
                           return true;
                       *error = QStringLiteral("No fue posible registrar la anulación en la bitácora.\n") + sqlErrorMessage(db());
                       return false;
                   });
    hideRunning();
    if (!m_result.ok) {
        dialogs.message(QStringLiteral("El proceso no se realizó. ") + u'\n' + m_result.message.text,
                        QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        return false;
    }
    dialogs.message(QStringLiteral("Proceso de anulación realizado satisfactoriamente"), QStringLiteral("Mensaje"),
                    Dialogs::Icon::Information);
    // Hidden before the reload, because the request form stays locked while this dialog is shown.
    hide();
    if (m_reload) m_reload();
    return true;
}
