/*
 * Works out from a request what a run of the analytic ledger needs to know: the movement kind,
 * whether the dates hold, the description and the span of days to gather. Nothing is kept between
 * calls; results come back as new values, except that dropExcludedAccounts replaces the caller's
 * cursor. gatheredFrom is where the start moves to the 1st of its month, and startText builds on
 * it, so the printed start and the gathered span agree. Only lastBoundOf reads the database.
 */
#include "AnalyticLedgerRequest.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/AccountCode.h"

#include <QSet>

namespace analyticledger {

namespace {
const QString kSystemTitle = QStringLiteral("Mensaje del sistema");

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString withoutTrailingBlanks(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}
}  // namespace

periodfacts::Movement movementOf(const QString& kind) {
    using periodfacts::Movement;
    if (kind == QLatin1String(kKindApplied)) return Movement::Applied;
    if (kind == QLatin1String(kKindHistory)) return Movement::History;
    if (kind == QLatin1String(kKindTransit)) return Movement::Transit;
    return Movement::All;
}

std::optional<Refusal> orderRefusal(const Request& r) {
    // A missing date passes here and is caught by rangeRefusal; a start equal to its end passes
    // both checks.
    if (r.start.isValid() && r.end.isValid() && r.start > r.end)
        return Refusal{QStringLiteral("La fecha final deber ser mayor ó igual a la fecha final"), kSystemTitle};
    return std::nullopt;
}

std::optional<Refusal> rangeRefusal(const Request& r) {
    if (!r.start.isValid() || !r.end.isValid() || r.end < r.start)
        return Refusal{QStringLiteral("El rango de fechas es incorrecto"), kSystemTitle};
    return std::nullopt;
}

QString description(const Request& r) {
    QString s;
    if (r.start.isValid()) s += QStringLiteral("Del ") + dayText(r.start) + u' ';
    if (r.end.isValid()) {
        s += QStringLiteral("hasta el ") + dayText(r.end) + u' ';
        if (r.start.isValid()) s += QStringLiteral(", ");
    }
    const QString first = r.firstAccount.trimmed(), last = r.lastAccount.trimmed();
    if (!first.isEmpty()) s += QStringLiteral("Desde la cuenta ") + first;
    if (!last.isEmpty()) s += QStringLiteral("hasta la cuenta ") + last;
    if (!first.isEmpty() || !last.isEmpty()) s += QStringLiteral(", ");
    if (!r.movement.isEmpty()) s += QStringLiteral("Movimientos: ") + r.movement + QStringLiteral(", ");
    if (r.byEntryType) s += QStringLiteral("Tipo de asiento: ") + r.entryTypeText.trimmed() + QStringLiteral(", ");
    if (r.excludeEntryType)
        s += QStringLiteral("Excepto el tipo de asiento: ") + r.excludedTypeText.trimmed() + QStringLiteral(", ");
    s.chop(2);
    return s;
}

QString exportPath(const QString& printFolder) {
    const QString folder = printFolder.trimmed();
    if (folder.isEmpty()) return {};
    // "C:\out" becomes "C:\out/1", and "C:\out\" becomes "C:\out\1".
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + u'1' : folder + QStringLiteral("/1");
}

QString reportKind(SpecialForm form) {
    switch (form) {
    case SpecialForm::Detailed: return QStringLiteral("D");
    case SpecialForm::Summarised: return QStringLiteral("R");
    case SpecialForm::None: break;
    }
    return {};
}

QString specialDescription(const Request& r) {
    QString s;
    if (r.start.isValid()) s += dayText(r.start) + u' ';
    if (r.end.isValid())
        s += (r.special == SpecialForm::Summarised ? QStringLiteral("hasta el ") : QStringLiteral("al ")) + dayText(r.end) + u' ';
    return s;
}

Request asSpecialFormat(Request r, SpecialForm form) {
    r.special = form;
    // With cvalsalini off, gatheredFrom keeps the start's own day; with the exclusion off,
    // dropExcludedAccounts returns at once. r is a copy, so the caller's request stays as it was.
    r.cvalsalini = false;
    r.exclucuentas = false;
    r.cuentasel.clear();
    r.cmostcolad = false;
    return r;
}

QDateTime gatheredFrom(const Request& r) {
    if (!r.start.isValid()) return {};
    // A start of 15/03/2024 gives 01/03/2024 with cvalsalini and stays 15/03/2024 without it.
    const QDate from = r.cvalsalini ? QDate(r.start.year(), r.start.month(), 1) : r.start;
    return QDateTime(from, QTime(0, 0));
}

QDateTime gatheredUntil(const Request& r) {
    if (!r.end.isValid()) return {};
    return QDateTime(r.end, QTime(23, 59, 59));
}

QString startText(const Request& r) {
    const QDateTime from = gatheredFrom(r);
    // The date has to stay in front and ten characters long, because AnalyticLedgerRun takes
    // left(10) of this text as its cfechainic.
    return from.isValid() ? dayText(from.date()) + QStringLiteral(" 00:00:00") : QString();
}

QString endText(const Request& r) { return r.end.isValid() ? dayText(r.end) : QString(); }

void dropExcludedAccounts(const Request& r, Cursor& rows) {
    if (!r.exclucuentas || r.cuentasel.isEmpty() || rows.isEmpty()) return;
    QSet<QString> excluded;
    // Both sides lose their trailing blanks before the comparison; a leading blank still makes two
    // codes differ.
    for (const QString& code : r.cuentasel) excluded.insert(withoutTrailingBlanks(code));
    rows = rows.filtered([&](const Cursor& c, int row) {
        return !excluded.contains(withoutTrailingBlanks(c.value(row, QStringLiteral("ccuentacon")).toString()));
    });
}

std::optional<QString> lastBoundOf(Connection& c, const QString& code, bool header) {
    if (!header) return code;
    // Every code of the branch begins with the header's code up to its first blank; the
    // codes hold digits and separators only, so the prefix is no pattern of its own.
    Cursor last;
    if (!c.execTolerant(QStringLiteral("SELECT MAX(ccuentacon) FROM cocatalogo WHERE ccuentacon LIKE ?"),
                        {accountcode::prefixBelow(code) + u'%'}, &last))
        return std::nullopt;
    // MAX over no matching code still returns one row, holding null, so the row count alone does
    // not show an empty branch; the text is tested too.
    const QString found = last.rowCount() ? last.value(0, 0).toString().trimmed() : QString();
    return found.isEmpty() ? code : found;
}

}  // namespace analyticledger
