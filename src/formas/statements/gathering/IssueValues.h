#pragma once
// The values the issue button settles once for a whole statement run, before any member
// is chosen, and that the gathering, the supplements and the outputs read. Data only:
// StatementIssue::prepare fills them; a new run overwrites them.
#include "core/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace statements {

// Format 44's credit rule in the current month: a credit is kept when its balance is
// positive, or when it is paid off and its last payment falls from the member's latest
// applied payroll cut-off up to the working date. The cut-off is the member's own (read
// for each member, see StatementIssue::memberCutOff); without one every paid-off credit
// is left out.
struct PaidOffCreditRule {
    QDate workingDate;
    bool keeps(const Decimal& balance, const QDate& lastPayment, const std::optional<QDate>& cutOff) const;
};

struct IssueValues {
    bool sellingRate = false;      // campocambio: ntipocamve, else ntipocamco
    QString picturePath;           // lc_crutaimagen, trimmed
    QString logo;                  // vlcc_logo: the logo (or, 0100 format 38, the photo) path; empty when no file
    QString cambio;                // vlcc_cambio: the exchange-rate line
    bool basicAvailability = false;   // vlcb_dispbasico (false at the start)
    QString clientCode;            // vlcc_codclie
    QDate rateDate;                // the date of the rates the line prints and the amounts convert at
    QDate periodDate;              // vlcc_dfechaperiodo: the working date or the chosen closing
    bool history = false;          // the closed period
    QString creditTable = QStringLiteral("crprestamo");   // vlcc_ctablacred
    QString productTable = QStringLiteral("dededucaso");  // vlcc_ctablaprod
    QDate statementDate;           // vlcc_dfechaesta (null: empty); format 3 per member
    QString title = QStringLiteral("Estado de Cuenta");   // vlcc_detallest
    QString fechai, fechaf;        // current month: its first day 00:00:00 and the working date 23:59:59
    QString fechati, fechatf;      // closed period with a closing: the same for the closing's month
    QString cfechacort;            // the chosen closing, day/month/year; empty for the current month
    bool emifia = false;           // vlcl_emifia: "Fiadores por operación"
    bool memberRate = false;       // prp_tasa: the member's product rate (else the product's)
    bool lastPayrollDate = false;  // format 3 (but 0032): each member's date is its latest applied cut-off
    std::optional<PaidOffCreditRule> creditRule;   // vlcc_condcredit of format 44
    QString ctelece = QStringLiteral(" ");         // vlcc_ctelece
    bool lote = false;             // vlcc_lote
    QString notSent;               // vpbc_asocnoenv: emptied at the start; the e-mail output appends
};

}  // namespace statements
