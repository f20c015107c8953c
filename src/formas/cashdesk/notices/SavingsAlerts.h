#pragma once
// The savings-movement alert of client 0272 (met_emailalertusp), in two parts: inside the
// receipt's transaction, once the product lines are posted, it is decided (the member's
// address unless the member is in asnocorreo, the product's name and currency sign, the
// threshold crparametr.nmontalert, the texts); a failed read rolls the receipt back with
// its message. After the commit the decided alerts go to the server's procedure, each
// outcome shown and recorded.
#include "NoticeOutcomes.h"

#include "formas/cashdesk/apply/ApplyTypes.h"

#include <QString>
#include <optional>

class Connection;

namespace cashdesk::notices {

inline constexpr const char* kAlertProcedure = "Usp_Gen_Planillas_EnvNotificacionMov_Filter";

// What the procedure is given.
struct PreparedAlert {
    QString company, subject, member, detail, conceptText;
    QString email;   // the member's address, for the outcome's row
};

// Steps 1 to 6's decision: an alert to send, none (no address, opted out, not above the
// threshold), or false with the reason in *why. `conceptText` is the window's description.
bool decideAlert(Connection& c, const Installation& in, const apply::MovementAlert& movement, const QString& company,
                 const QString& conceptText, std::optional<PreparedAlert>* alert, QString* why);

// After the commit: the alert sent; answers the warning, empty when it went.
QString sendAlert(Connection& c, const PreparedAlert& alert, const SentAfter& after);

QString alertFailedMessage();

}  // namespace cashdesk::notices
