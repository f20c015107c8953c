/*
 * Modal window that runs MemberKeyProcess in the direction given at construction and shows its
 * progress and outcome. The run button leads to met_procesa, which reports the result and, on
 * success only, sets prp_estadoproc on the calling screen and closes the window. After a failure
 * the window stays open and the caller's property is left as it was.
 */
#include "asfpencrip.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/xpprogressbar.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Mensaje del sistema");
}

asfpencrip::asfpencrip(QWidget* caller, int direction) : frmformsimple(caller), m_caller(caller), m_direction(direction) {
    setObjectName(QStringLiteral("asfpencrip"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Encriptación de Claves de Asociados"));
    setModal(true);
    setCaller(caller);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbtmensaje"));
    m_text->setWordWrap(true);
    // The text depends on the direction alone: Protect announces the run, any other value says
    // that encrypted keys cannot be turned back.
    m_text->setText(direction == MemberKeyProcess::Protect
                        ? QStringLiteral("Las claves de los asociados que aún se guardan sin encriptar se guardarán "
                                         "encriptadas de forma irreversible. Las claves ya encriptadas no cambian.")
                        : QStringLiteral("Las claves encriptadas no pueden volver a su forma original."));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar1"));
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("botonprocesa"));
    auto* leave = new cmdsalirforma(this);
    leave->setObjectName(QStringLiteral("cmdsalirforma"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(m_text);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    // The height is taken from the size hint, so this comes after the layout has been filled.
    resize(460, sizeHint().height());
    // Connected to allowedClick, not to the plain click, so met_procesa itself makes no right
    // check; a direct call to it skips that step.
    connect(m_run, &botonprocesa::allowedClick, this, [this] { met_procesa(); });
}

bool asfpencrip::met_procesa() {
    MemberKeyProcess process(db());
    process.onProgress([this](int p) { m_progress->setCurval(p); });
    // Without a hasher set from outside, the process keeps its own.
    if (m_hasher) process.setHasher(m_hasher);
    const MemberKeyResult r = process.run(m_direction, globals().vpbcnomfor);
    // Messages only once the transaction has ended.
    Dialogs::current().message(r.message, kTitle, r.ok ? Dialogs::Icon::Information : Dialogs::Icon::Stop);
    if (!r.ok) return false;
    // m_caller is a QPointer and becomes null if the calling screen is destroyed, hence the test.
    // The property is set before accept() so that the caller finds it true once the window has
    // closed.
    if (m_caller) m_caller->setProperty("prp_estadoproc", true);
    accept();
    return true;
}
