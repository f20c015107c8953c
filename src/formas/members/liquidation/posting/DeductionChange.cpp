/*
 * Works as a chain of early exits: a failed read, no loan with a balance or a declined question
 * ends it before the projection form is touched. After a Yes, control passes to the screen between
 * the two visibility calls. The default screen just shows a message.
 */
#include "DeductionChange.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

QString DeductionChangeScreen::notAvailableMessage() {
    return QString::fromUtf8("El cambio de institución o tipo de deducción no está disponible en esta instalación.");
}

void DeductionChangeScreen::open(const QString&, bool) {
    Dialogs::current().message(notAvailableMessage(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
}

QString deductionChangeQuestion() { return QString::fromUtf8("¿Desea cambiar de institución o tipo de deducción?"); }

void met_cambioinsti(Connection& c, const QString& member, const LiquidationQuestions& questions,
                     DeductionChangeScreen& screen, const std::function<void(bool)>& showProjection) {
    Cursor loans;
    if (!c.exec(QStringLiteral("SELECT cnumoperac FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"),
                {member.trimmed()}, &loans)) {
        // The failure is only logged; the caller gets no sign of it.
        errorlog::recordLast(QStringLiteral("asfpliqaso.met_cambioinsti"), c);
        return;
    }
    if (loans.isEmpty()) return;
    if (!questions.confirm(deductionChangeQuestion(), QStringLiteral("Mensaje del sistema"))) return;
    if (showProjection) showProjection(false);
    screen.open(member.trimmed(), true);
    // Runs as soon as open returns, so the form is hidden only for the length of that call.
    if (showProjection) showProjection(true);
}

}  // namespace members::liquidation
