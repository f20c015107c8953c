/*
 * Answers with the counter as read or with a number claimed through JournalEntryWriter, depending
 * on payout kind and amount. Both paths use the trimmed type and share one answer for an unknown
 * type. Database failures come back as text in the answer.
 */
#include "EntryNumber.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

QString entryNumberText(qint64 number) { return JournalEntryWriter::padNumber(number); }

namespace {

EntryNumberAnswer noSuchType(const LiquidationQuestions& questions) {
    questions.refuse(QStringLiteral("No se encontro el tipo de asiento"), QStringLiteral("Mensaje del sistema"),
                     Dialogs::Icon::Stop);
    EntryNumberAnswer a;
    // Zero keeps an unknown type apart from the default -1; problem stays empty because the
    // message has gone through refuse.
    a.number = 0;
    return a;
}

}  // namespace

EntryNumberAnswer met_creanumasiento(Connection& c, const LiquidationQuestions& questions, const QString& entryType,
                                     int payoutKind, const Decimal& available) {
    EntryNumberAnswer a;
    const QString type = entryType.trimmed();
    // Kind 1 with 0.00 available goes on to the claim, while a negative amount is not zero and
    // only reads.
    if (payoutKind == 1 && !available.isZero()) {
        // The counter's number as it stands, not claimed.
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {type}, &r)) {
            errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
            a.problem = sqlErrorMessage(c);
            return a;
        }
        if (r.isEmpty()) return noSuchType(questions);
        a.number = r.value(0, 0).toInt();
        return a;
    }
    // The claim itself tells a type without a counter row.
    const JournalEntryWriter::Drawn d = JournalEntryWriter(c).claimNumber(type);
    // Tested before ok so that a missing type answers 0, not -1.
    if (d.noSuchType) return noSuchType(questions);
    if (!d.ok) {
        a.problem = d.message;
        return a;
    }
    a.number = d.number.toLongLong();
    a.claimed = true;
    return a;
}

}  // namespace members::liquidation
