#pragma once
// The loan-cancellation notices of client 0090 (met_enviar_notificacion), after the
// committed receipt, its print and its success message: one call of the server's
// procedure per credit line of the receipt (CUR_OPERACNOTIFI, so two lines of one loan
// give two notices), each answer shown and recorded; the first failure ends the notices
// and the committed receipt stays.
#include "NoticeOutcomes.h"

#include "formas/cashdesk/capture/CaptureRecords.h"
#include "services/Installation.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk::notices {

inline constexpr const char* kCancellationProcedure = "Usp_Sel_Creditos_NotificacionCancelacionCredito_Filter";

// A row of CUR_OPERACNOTIFI.
struct OperationToNotify {
    QString cnumoperac, cidasociad;
};

// The rows the posting collects: one per credit line, when the notices are enabled and a
// member is chosen.
std::vector<OperationToNotify> operationsToNotify(bool enabled, const QString& member,
                                                  const std::vector<window::TransactionLine>& lines);

// True, or false after a failure it has shown.
bool met_enviar_notificacion(Connection& c, const Installation& in, const std::vector<OperationToNotify>& rows,
                             const SentAfter& after);

QString cancellationFailedMessage();
QString cancellationSentMessage();

}  // namespace cashdesk::notices
