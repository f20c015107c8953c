#pragma once
// The applying's inputs made from the receipt the capture hands over: the signed-in desk
// and the receipt's header fields.
#include "ApplyTypes.h"

#include "formas/cashdesk/payments/CapturedReceipt.h"

namespace cashdesk::apply {

// `user`, `today` and `memberWord` are the signed-in session's (vpbc_codusuario,
// vpbdfechahoy, vpbc_asociado).
ApplyDesk deskOf(const payments::CapturedReceipt& r, const QString& user, const QDate& today, const QString& memberWord,
                 const Installation& in);
ReceiptHeader headerOf(const payments::CapturedReceipt& r, const std::optional<QDate>& transactionDate = std::nullopt);

}  // namespace cashdesk::apply
