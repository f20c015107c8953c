/*
 * Puts a rights check between a button's click and the screen's action. Each click runs
 * mayProceed(), and only a true answer is passed on as allowedClick(). The plain clicked() signal
 * is emitted on a refusal too, so an action connected to it would skip the check.
 */
#include "RightCheckedButton.h"

#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace {

QString refusalText(int level) {
    switch (level) {
    case rights::kInclude: return QStringLiteral("No posee derecho de incluir");
    case rights::kDelete: return QStringLiteral("No posee derecho de borrar");
    case rights::kModify: return QStringLiteral("No posee derecho de modificar");
    case rights::kSearch: return QStringLiteral("No posee derecho de Busqueda");
    case rights::kPrint: return QStringLiteral("No posee derecho de imprimir");
    // Any level without a text of its own is reported as processing.
    default: return QStringLiteral("No posee derecho de procesar");
    }
}

}  // namespace

RightCheckedButton::RightCheckedButton(const QString& text, int rightLevel, QWidget* parent)
    : QPushButton(text, parent), m_level(rightLevel) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (mayProceed()) emit allowedClick();
    });
}

bool RightCheckedButton::mayProceed() {
    // Negative levels ask no right either, just like 0.
    if (m_level <= 0) return true;
    const GlobalState& g = globals();
    // The open option is read at each click, so one button follows whichever option is current.
    const QString option = m_option.isEmpty() ? g.vpbc_codiopcion : m_option;
    return mayUseOption(Dialogs::current(), g.vpbc_codusuario, option, m_level, [&] {
        logRightDenied(g.vpbcnomfor, m_level);
        Dialogs::current().message(refusalText(m_level), QStringLiteral("Mensaje de Derechos de Usuario"),
                                   Dialogs::Icon::Stop);
    });
}
