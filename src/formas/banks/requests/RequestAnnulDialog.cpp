#include "RequestAnnulDialog.h"

#include "clases/controls/MemoFilter.h"
#include "clases/controls/botoncancel.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/grabar.h"
#include "clases/controls/lbtetiquet.h"
#include "core/Text.h"
#include "db/Connection.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kConceptLimit = 500;
const QString kScreen = QStringLiteral("bafpordene");
}  // namespace

RequestAnnulDialog::RequestAnnulDialog(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmanula"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Anulación de Ordenes"));

    auto* label = lbtetiquet::create(this, "lblConcepto", "Concepto de la Anulación ");
    edtdetalle = new clseditbox(this);
    edtdetalle->setObjectName(QStringLiteral("edtdetalle"));
    edtdetalle->setTabChangesFocus(true);
    edtdetalle->setMinimumSize(460, 110);
    keepMemoText(edtdetalle, [](const QString& t) { return text::leftCharacters(t, kConceptLimit); });
    lblproceso = new QLabel(this);
    lblproceso->setObjectName(QStringLiteral("lblproceso"));
    lblproceso->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    lblproceso->hide();
    Grabar1 = new grabar(this);
    Grabar1->setObjectName(QStringLiteral("Grabar1"));
    Grabar1->setToolTip(QStringLiteral("Anular la solicitud de pago"));
    Botoncancel1 = new botoncancel(this);
    Botoncancel1->setObjectName(QStringLiteral("Botoncancel1"));
    Botoncancel1->setToolTip(QStringLiteral("Regresar sin anular"));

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

    connect(Grabar1, &QPushButton::clicked, this, [this] { process(); });
    connect(Botoncancel1, &QPushButton::clicked, this, &RequestAnnulDialog::leave);
}

void RequestAnnulDialog::prepare(const QString& account, qint64 number, const QString& chosenMasterKind,
                                 std::function<void()> reload) {
    m_account = account.trimmed();
    m_number = number;
    m_masterKind = chosenMasterKind;
    m_reload = std::move(reload);
    m_result = {};
    edtdetalle->setValor(QString());
    lblproceso->hide();
}

bool RequestAnnulDialog::process() {
    Dialogs& dialogs = Dialogs::current();
    const QString reason = edtdetalle->valor().trimmed();
    if (reason.isEmpty()) {
        dialogs.message(QStringLiteral("Debe Digitar algún Concepto al Anular un Documento"), QStringLiteral("Mensaje de validación"),
                        Dialogs::Icon::Information);
        edtdetalle->setFocus();
        return false;
    }
    lblproceso->setText(QStringLiteral("Proceso de Anulación en Ejecución"));
    lblproceso->show();
    lblproceso->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    requests::RequestAnnulmentInput in;
    in.cctabancar = m_account;
    in.nnumdocume = m_number;
    in.reason = reason;
    in.user = globals().vpbc_codusuario;
    in.chosenMasterKind = m_masterKind;
    const QString key = bankdocs::documentKey(m_account, QStringLiteral("ORD"), m_number);
    m_result = requests::RequestAnnulment(db(), Installation::current())
                   .annul(in, [&](const requests::RequestAnnulmentResult& done, QString* error) {
                       if (pro_bitacora(key, QStringLiteral("ORA %1: %2").arg(done.nnumdocume).arg(reason), audit::kDelete, kScreen))
                           return true;
                       *error = QStringLiteral("No fue posible registrar la anulación en la bitácora.\n") + sqlErrorMessage(db());
                       return false;
                   });
    lblproceso->hide();
    if (!m_result.ok) {
        dialogs.message(QStringLiteral("El proceso no se realizó. ") + u'\n' + m_result.message.text,
                        QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        return false;
    }
    dialogs.message(QStringLiteral("Proceso de anulación realizado satisfactoriamente"), QStringLiteral("Mensaje"),
                    Dialogs::Icon::Information);
    hide();
    if (m_reload) m_reload();
    return true;
}

void RequestAnnulDialog::reject() { leave(); }

void RequestAnnulDialog::leave() {
    lblproceso->hide();
    hide();
}
