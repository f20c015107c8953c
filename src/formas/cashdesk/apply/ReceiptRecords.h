#pragma once
// The rows of one receipt as the apply writes them: the header (caenctrans), a line
// (catransacc) of each kind, a form of payment (capagotran), the observations' cleaning
// and the change of the desk's balances. Pure functions of the capture: the writing is the
// apply's (CashTransactionApply), one batch per table.
#include "ApplyTypes.h"

#include "db/Value.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include <QStringList>

namespace cashdesk::apply {

// The numbers the rows carry.
struct ReceiptKeys {
    QString numerorecibo, asiento, tipo_asiento;
    QDateTime fecha_hora;
    QString applyKey;
};

// met_elimchar: carriage returns, line feeds, "{" and "@" become blanks, quotes are
// removed, "}" becomes a blank.
QString met_elimchar(const QString& text);

// caenctrans: the twenty columns (dfechatran only where the database has it) and the
// apply key.
QStringList headerColumns(bool withTransactionDate);
Params headerRow(const ApplyDesk& desk, const ReceiptHeader& header, window::MovementKind kind, const Decimal& total,
                 const ReceiptKeys& keys, bool withTransactionDate);

// catransacc: the thirty-five columns; kind 1 loan, 2 product, 3 concept, 4 certificate.
// A loan line's balance and principal may be given (client 0044's policy adjustment,
// loanupdate::receiptLineFigures); otherwise the line's own.
struct LoanLineFigures {
    Decimal nsaldoactu, namorprinc;
};
const QStringList& lineColumns();
Params lineRow(const ApplyDesk& desk, const window::TransactionLine& line, int kind, const ReceiptKeys& keys,
               qint64 consecutive, const std::optional<LoanLineFigures>& loanFigures = std::nullopt);
QString lineKindCode(int kind);

// capagotran: the fourteen columns in table order.
const QStringList& paymentColumns();
Params paymentRow(const ApplyDesk& desk, const ReceiptHeader& header, const window::PaymentLine& form,
                  const QString& numerorecibo);

// The change of the desk's cash (C) and documents (D) balances.
struct BalanceChange {
    Decimal cash, documents;
};
BalanceChange balanceChange(window::MovementKind kind, const std::vector<window::PaymentLine>& forms, const Decimal& total);

}  // namespace cashdesk::apply
