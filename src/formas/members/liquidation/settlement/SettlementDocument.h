#pragma once
// The settlement document ("finiquito") a liquidation voucher offers to client 0004: one
// row (curFiniquito) with the member's name and id, the issue date with the month in
// words, and the company's name, address and legal identity number spelled digit by digit,
// cut to the layout's lines; printed on the layout asreliqfin. Also the helpers it uses:
// the month's word, the digits in words and the reduction of blank runs.
#include "formas/members/liquidation/LiquidationStep.h"

#include "db/Cursor.h"

#include <functional>

class Prints_Reportes;

namespace members::liquidation {

// "enero" .. "diciembre"; empty outside 1 to 12.
QString met_mes(int month);
// The word of a digit; any other character is "cero".
QString met_traenumero(QChar c);
// The text trimmed and spelled character by character: a "-" as it is, every other
// character as a blank and its digit's word.
QString met_numeroletra(const QString& text);
// The text trimmed, every run of blanks reduced to one (other white space kept).
QString met_quitaespacios(const QString& text);

class SettlementDocument : LiquidationStep {
public:
    SettlementDocument(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate)
        : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate) {}

    // How the report is shown; by default Prints_Reportes::show.
    std::function<bool(Prints_Reportes&)> showReport;

    // Shows the document for the member; false when one of its two reads failed (its
    // message shown), true otherwise.
    bool met_finiquito(const QString& member);

    // The one row of the document (13 columns); false with the message shown when a read
    // failed or the member does not exist.
    bool curFiniquito(const QString& member, Cursor* out);

private:
    bool failed(const QString& text);
};

}  // namespace members::liquidation
