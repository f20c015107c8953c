/*
 * Turns dates into day-first text and back, and works out month bounds. Both readers share
 * parseParts, so a text refused by one is refused by the other, and the failure comes back as an
 * invalid value. Between calls only the compiled pattern is kept; pinLocalTimeZone alone changes
 * the process environment.
 */
#include "Dates.h"

#include <QRegularExpression>

namespace dates {

QString toDmy(const QDate& d) {
    if (!d.isValid()) return QString();
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    // Four-digit years written digit by digit: the format's parser costs some thousands of
    // instructions a date. Others as the format writes them.
    if (year < 1 || year > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    // Keeps only the last digit of v, so the caller divides first: for 2026, 2026 / 100 is 20 and
    // gives '0'.
    const auto digit = [](int v) { return QChar(u'0' + v % 10); };
    const QChar text[10] = {digit(day / 10),    digit(day),        u'/',             digit(month / 10), digit(month),
                            u'/',               digit(year / 1000), digit(year / 100), digit(year / 10),  digit(year)};
    return QString(text, 10);
}

QString toDmyHms(const QDateTime& dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// Writes both outputs only once date and time have passed, so a false return leaves them
// untouched.
static bool parseParts(QStringView text, QDate* date, QTime* time) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    auto m = re.match(text.toString());
    if (!m.hasMatch()) return false;
    // The pattern checks only digit counts; this is what refuses 31/02/2026.
    QDate d(m.capturedView(3).toInt(), m.capturedView(2).toInt(), m.capturedView(1).toInt());
    if (!d.isValid()) return false;
    // A text without a time reads as midnight.
    QTime t(0, 0);
    if (m.capturedLength(4) > 0) {
        // The fraction is padded on the right to milliseconds: ".5" becomes "500", not 5.
        t = QTime(m.capturedView(4).toInt(), m.capturedView(5).toInt(),
                  m.capturedLength(6) ? m.capturedView(6).toInt() : 0,
                  m.capturedLength(7) ? m.captured(7).leftJustified(3, u'0').toInt() : 0);
        if (!t.isValid()) return false;
    }
    *date = d;
    *time = t;
    return true;
}

QDate fromDmy(QStringView text) {
    QDate d;
    QTime t;
    return parseParts(text, &d, &t) ? d : QDate();
}

QDateTime fromDmyHms(QStringView text) {
    QDate d;
    QTime t;
    return parseParts(text, &d, &t) ? QDateTime(d, t) : QDateTime();
}

QString hora(const QTime& t) {
    return u' ' + t.toString(QStringLiteral("HH:mm:ss"));
}

bool isEmptyDate(const QDate& d) { return !d.isValid() || d.year() == 1900; }
bool isEmptyDate(const QDateTime& dt) { return !dt.isValid() || dt.date().year() == 1900; }
QDate emptyDate() { return QDate(1900, 1, 1); }

QDate firstOfNextMonth(const QDate& d) {
    // Starting from day 1 keeps addMonths from clamping a short month: 31/01 gives 01/02, and
    // December rolls into the next year.
    return QDate(d.year(), d.month(), 1).addMonths(1);
}

void pinLocalTimeZone() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
#endif
}

QDateTime monthFirstInstant(int month, int year) {
    if (month < 1 || month > 12 || year < 1) return {};
    return QDateTime(QDate(year, month, 1), QTime(0, 0, 0));
}

QDateTime monthLastInstant(int month, int year) {
    if (month < 1 || month > 12 || year < 1) return {};
    const QDate first(year, month, 1);
    return QDateTime(QDate(year, month, first.daysInMonth()), QTime(23, 59, 59));
}

}  // namespace dates
