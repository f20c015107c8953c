/*
 * Drives one annulment from the key of a document to the result kept in m_result. open() reads the
 * document's state into members, and showEvent() and apply() work from that copy, so a successful
 * open() has to come before either. The database work is left to BankDocumentAnnulment, which gets
 * the audit line as a callback. After a failed annulment the dialog stays up; after a good one it
 * hides before the caller's reload runs.
 */
#include "frmanula.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/clseditbox.h"
#include "db/Connection.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "services/AccountScope.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

namespace {
const QString kScreen = QStringLiteral("frmanula");
const QString kSystem = QStringLiteral("Mensaje del sistema");
}  // namespace

frmanula::frmanula(QWidget* parent)
    : AnnulReasonDialog(parent, QStringLiteral("Anular el documento"), QStringLiteral("Regresar al documento sin anularlo")) {
    setObjectName(kScreen);
    setModal(true);
    setWindowTitle(QStringLiteral("  Anulación de Documentos"));
    Checkboxqx1 = new checkboxqx(QStringLiteral("Reversar contra cuenta de ingresos (se ignora cuentas de detalle)."), this);
    Checkboxqx1->setObjectName(QStringLiteral("Checkboxqx1"));
    addOption(Checkboxqx1);
}

// A key that matches no row fails just like an SQL error, so a true return means both members hold
// values of an existing row. isEmpty() is reached only when exec() succeeded.
bool frmanula::readDocument() {
    Cursor r;
    if (!db().exec(QStringLiteral("SELECT cstatusmov, cmovextern FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                  " AND nnumdocume = ?"),
                   {m_document.cctabancar, m_document.ctipodocum, m_document.nnumdocume}, &r)
        || r.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No fue posible leer el documento bancario.\n") + sqlErrorMessage(db()), kSystem,
                                   Dialogs::Icon::Stop);
        return false;
    }
    // Trimmed because later tests compare with exactly "A" and "S"; a blank-padded "A  " would
    // otherwise leave the revenue option disabled.
    m_status = r.value(0, 0).toString().trimmed();
    m_external = r.value(0, 1).toString().trimmed();
    return true;
}

bool frmanula::open(const QString& documentKey, const QString& optionCode, std::function<void()> reload) {
    Dialogs& dialogs = Dialogs::current();
    m_document = bankdocs::DocumentRef::fromKey(documentKey);
    m_reload = std::move(reload);
    // Cleared ahead of the checks, so after a refused open() lastResult() does not still show the
    // previous document's annulment.
    m_result = {};
    // A malformed key returns false silently, while readDocument() shows its own message.
    if (!m_document.isValid() || !readDocument()) return false;
    const QString user = globals().vpbc_codusuario;

    // The annulment is the delete of the bank documents.
    if (!mayUseOption(dialogs, user, optionCode, rights::kDelete, [&] {
            // simplified() collapses runs of blanks inside the key, so the logged text can differ
            // from the key that was passed in.
            logRightDenied(kScreen, QStringLiteral("ANULAR ") + documentKey.simplified());
            dialogs.message(QStringLiteral("No posee derechos de Borrar Movimientos Bancarios"),
                            QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        }))
        return false;
    if (m_external == u"S") {
        dialogs.message(QStringLiteral("El documento no fue generado en el núcleo de bancos.  Debe anularlo en el núcleo que lo originó."),
                        QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    if (!dialogs.question(QStringLiteral("¿Desea realmente anular el movimiento bancario?"), kSystem, Dialogs::OkCancel, Dialogs::Ok))
        return false;

    // Only installation 0087 limits annulment by account, and only when the user's scope loads and
    // is on; otherwise this block is skipped.
    if (Installation::current().isClient({"0087"})) {
        const auto scope = AccountScope::load(db(), user);
        if (scope && scope->isOn()) {
            const Value allowed = db().scalar(QStringLiteral("SELECT COUNT(*) FROM bactasbanc b JOIN baautctaus a ON a.cctabancar = b.cctabancar"
                                                             " WHERE b.cctabancar = ? AND a.ccodigousu = ?"),
                                              {m_document.cctabancar, user});
            // COUNT(*) yields 0, not null, when nothing matches, so null is taken as a failed
            // query and refuses with a different message from a user without permission.
            if (allowed.isNull()) {
                dialogs.message(QStringLiteral("Se produjo una inconsistencia al seleccionar las derechos de anulación de movimientos bancarios"),
                                kSystem, Dialogs::Icon::Stop);
                return false;
            }
            if (allowed.toInt() == 0) {
                dialogs.message(QStringLiteral("Estimado usuario, no cuenta con permisos para realizar una anulación en esta cuenta."),
                                kSystem, Dialogs::Icon::Stop);
                return false;
            }
        }
    }

    // The previous use's text and running state are reset before the dialog appears. The document
    // must already be read by then, since show() triggers showEvent(), which sets the option from
    // it.
    edtdetalle->setEnabled(true);
    clearReason();
    hideRunning();
    // Modal: the bank-movements screen takes no input until the dialog is closed.
    show();
    raise();
    activateWindow();
    edtdetalle->setFocus();
    return true;
}

void frmanula::showEvent(QShowEvent* e) {
    frmformsimple::showEvent(e);
    // Every time the dialog comes up: the option cleared, open only for an applied cheque
    // or debit note.
    Checkboxqx1->setChecked(false);
    // An applied "CKS" enables the option; a "DEP", or a "CKS" in another status, leaves it
    // disabled and unchecked.
    Checkboxqx1->setEnabled(m_status == u"A" && (m_document.ctipodocum == u"CKS" || m_document.ctipodocum == u"NDB"));
}

bool frmanula::apply() {
    Dialogs& dialogs = Dialogs::current();
    const QString reason =
        reasonOrRefuse(QStringLiteral("Debe digitar algún concepto al anular un documento"), QStringLiteral("Validando..."));
    if (reason.isEmpty()) return false;
    if (!dialogs.question(QStringLiteral("¿Realmente desea ejecutar el proceso de anulación?"), QStringLiteral("Mensaje de Validación"),
                          Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Information))
        return false;

    showRunning();

    bankdocs::AnnulmentInput in;
    in.document = m_document;
    // A disabled option counts as not chosen, whatever its check mark.
    in.againstRevenue = Checkboxqx1->isEnabled() && Checkboxqx1->isChecked();
    in.reason = reason;
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    const QString key = bankdocs::documentKey(m_document.cctabancar, m_document.ctipodocum, m_document.nnumdocume);
    // The callback runs before the commit, so a failed audit line undoes the annulment too. It
    // captures key and reason by reference, which holds because it is called before annul()
    // returns.
    m_result = bankdocs::BankDocumentAnnulment(db(), Installation::current())
                   .annul(in, [&](const bankdocs::AnnulmentResult& done, QString* error) {
                       // The reason is substituted last, so a "%1" typed by the user stays as
                       // written.
                       if (pro_bitacora(key, QStringLiteral("%1 %2: %3").arg(done.ctipodocum).arg(done.nnumdocume).arg(reason), audit::kDelete,
                                        kScreen))
                           return true;
                       *error = QStringLiteral("No fue posible registrar la anulación en la bitácora.\n") + sqlErrorMessage(db());
                       return false;
                   });
    if (!m_result.ok) {
        // The failing step's message, when it has one, comes before the general one.
        if (!m_result.message.isEmpty()) dialogs.message(m_result.message.text, m_result.message.title, m_result.message.icon);
        dialogs.message(QStringLiteral("No se pudo realizar el proceso de anulación"), QStringLiteral("Mensaje de Inconsistencia"),
                        Dialogs::Icon::Exclamation);
        return false;
    }
    dialogs.message(QStringLiteral("Proceso realizado satisfactoriamente"), QStringLiteral("Mensaje"), Dialogs::Icon::Information);
    hideRunning();
    hide();
    if (m_reload) m_reload();
    // Why no reversing entry was written, without stopping the user.
    QWidget* anchor = caller() ? caller() : parentWidget();
    // The notice hangs on the caller, or else the parent, because this dialog is already hidden.
    // With neither, the notices remain readable through lastResult().
    if (anchor && !m_result.notices.isEmpty()) TransientNotice::show(anchor, m_result.notices.join(u'\n'));
    return true;
}
