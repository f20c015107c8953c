#pragma once
// The e-mailed payment voucher (met_enviar_comprobante), where the cash notice settings
// ask for it (prp_cenvcorreo "S") and a credit line of the receipt pays a loan of a line
// listed in caparlinot. The server's procedure registers the voucher for the member's
// address inside the receipt's transaction, as its last step before the commit: a
// refusal ("S") or a failed call rolls the receipt back with its message, a line break
// and "No se aplicó la transacción.". The server's other remarks ("N" with a message) are
// shown, and the outcome recorded, only after the commit.
#include "NoticeOutcomes.h"

#include "core/Decimal.h"
#include "formas/cashdesk/capture/CaptureRecords.h"

#include "services/Installation.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::notices {

inline constexpr const char* kVoucherProcedure = "Usp_Gen_Cobros_GenComprPagoAso_Filter";

// Whether a credit line of the receipt pays a loan whose credit line is in caparlinot;
// false with *failed set when the look-up failed (logged).
bool paysListedLoan(Connection& c, const std::vector<window::TransactionLine>& lines, bool* failed);

// What the voucher is given (step 2).
struct VoucherInput {
    QString numerorecibo, member, user, email;
    Decimal totalPaid, totalReceived, totalChange;
    QString asiento, tipo_asiento;
    QString payerText;   // "(" id ") " name of the chosen payer, when the payer list is in use
    QString codcaja;
};

// The answer of the voucher's call: refused (with the message that rolls back), or a
// remark to show after the commit (possibly empty).
struct VoucherAnswer {
    bool ok = false;
    QString message;   // refused: the text shown after the rollback
    QString remark;    // accepted: the server's remark, shown as information after the commit
};

VoucherAnswer met_enviar_comprobante(Connection& c, const VoucherInput& in);

// After the commit: the remark shown (information, "Mensaje del sistema") and the
// voucher's outcome recorded.
void voucherAfterCommit(Connection& c, const VoucherInput& in, const VoucherAnswer& answer, const SentAfter& after);

// Client 0031, before the transaction, when vouchers are sent and a credit line pays a
// loan of a listed line: the voucher's address. *address comes in as the one chosen so far
// (prp_cemailasoc); without one the member's is taken. With none, "¿Desea ingresar un
// correo válido?" on Yes ends the click (the window's e-mail button sets one); with one,
// "¿Desea enviar...?" on No ends it and on Yes keeps it. False ends the click.
bool askVoucherAddress(Connection& c, const Installation& in, const std::vector<window::TransactionLine>& lines,
                       const QString& member, const std::function<bool(const QString&)>& confirm, QString* address);

// The two questions of the receipt's and the voucher's address.
QString noAddressQuestion();
QString sendToQuestion(const QString& address);

QString voucherFailedMessage();
QString notAppliedSuffix();

}  // namespace cashdesk::notices
