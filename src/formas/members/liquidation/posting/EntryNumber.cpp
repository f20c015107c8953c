#include "EntryNumber.h"

#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

QString entryNumberText(qint64 number) { return JournalEntryWriter::padNumber(number); }

EntryNumberAnswer met_creanumasiento(Connection& c, const LiquidationQuestions& questions, const QString& entryType,
                                     int payoutKind, const Decimal& available) {
    EntryNumberAnswer a;
    const QString type = entryType.trimmed();
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {type}, &r)) {
        errorlog::recordLast(QStringLiteral("asfpliqaso"), c);
        a.problem = c.lastError();
        return a;
    }
    if (r.isEmpty()) {
        questions.refuse(QStringLiteral("No se encontro el tipo de asiento"), QStringLiteral("Mensaje del sistema"),
                         Dialogs::Icon::Stop);
        a.number = 0;
        return a;
    }
    if (payoutKind == 1 && !available.isZero()) {
        a.number = r.value(0, 0).toInt();
        return a;
    }
    const JournalEntryWriter::Drawn d = JournalEntryWriter(c).claimNumber(type);
    if (!d.ok) {
        a.problem = d.message;
        return a;
    }
    a.number = d.number.toLongLong();
    a.claimed = true;
    return a;
}

}  // namespace members::liquidation
