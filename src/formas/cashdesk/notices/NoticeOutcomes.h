#pragma once
// What every notice that follows a receipt's commit leaves behind: one row of canotienvi
// with the notice's kind, the member, where it went and whether it went ("E" sent, "F"
// failed, with the reason), under the receipt and desk it followed. Each row is its own
// statement: the receipt is committed, and nothing here can undo or repeat it.
#include <QDateTime>
#include <QString>

class Connection;

namespace cashdesk::notices {

// The kinds of notice, as canotienvi.ctiponotif holds them.
inline constexpr const char* kReceiptMail = "CORREO";        // 0186: the electronic receipt by e-mail
inline constexpr const char* kReceiptSms = "SMS";            // 0186: the SMS of a draft's payment
inline constexpr const char* kVoucher = "COMPROBANTE";       // the e-mailed payment voucher
inline constexpr const char* kSavingsAlert = "ALERTA";       // 0272: a savings movement
inline constexpr const char* kCancellation = "CANCELACION";  // 0090: a loan's cancellation

// The receipt a notice follows.
struct SentAfter {
    QString numerorecibo, codcaja, user;
};

struct Outcome {
    QString kind, member, recipient;
    bool sent = false;
    QString reason;   // why it failed
};

// Writes the outcome's row (the time is now); a failed one is also logged. A row that
// cannot be written is logged and otherwise ignored: the notice itself went or failed
// already.
void recordOutcome(Connection& c, const SentAfter& after, const Outcome& outcome);

}  // namespace cashdesk::notices
