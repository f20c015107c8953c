/*
 * Writes an amount in Spanish words by splitting it into ever smaller parts. The amount is rounded
 * and turned into text, which is cut into whole part and cents; the whole part is divided into
 * millions and the rest, and thousands() divides each of these into groups of up to three digits
 * for group(). The flag `before` travels down that path to shorten a final "UNO".
 */
#include "AmountInWords.h"

#include <QStringList>

namespace {

const char* const kUnits[30] = {
    "CERO", "UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE",
    "DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE", "DIECISÉIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE",
    "VEINTE", "VEINTIUNO", "VEINTIDÓS", "VEINTITRÉS", "VEINTICUATRO", "VEINTICINCO", "VEINTISÉIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
const char* const kTens[10] = {"", "", "", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kHundreds[10] = {"", "CIENTO", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS", "QUINIENTOS",
                                   "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// 1..999; `before` shortens a final "UNO" to "UN" ("VEINTIÚN") ahead of MIL or MILLÓN.
QString group(int n, bool before) {
    QStringList w;
    // Only the exact hundred is "CIEN"; 101 goes on to kHundreds and gives "CIENTO UNO".
    if (n == 100) return QStringLiteral("CIEN");
    if (n >= 100) w << QString::fromUtf8(kHundreds[n / 100]);
    const int rest = n % 100;
    QString last;
    if (rest >= 30) {
        w << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10) w << QStringLiteral("Y") << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        w << QString::fromUtf8(kUnits[rest]);
    }
    // 11 ends in 1 but reads "ONCE", with no "UNO" to shorten. 31 becomes "TREINTA Y UN" by losing
    // its last letter, while 21 also needs an accent.
    if (before && rest % 10 == 1 && rest != 11) {
        QString& end = w.last();
        end = end == u"VEINTIUNO" ? QStringLiteral("VEINTIÚN") : end.left(end.size() - 1);
    }
    return w.join(u' ');
}

// 0..999,999.
QString thousands(qint64 n, bool before) {
    const int hi = int(n / 1000), lo = int(n % 1000);
    QStringList w;
    // A single thousand takes no numeral: 1000 is "MIL", and 1000 millions become "MIL MILLONES".
    if (hi == 1) w << QStringLiteral("MIL");
    else if (hi > 1) w << group(hi, true) + QStringLiteral(" MIL");
    if (lo > 0) w << group(lo, before);
    return w.join(u' ');
}

}  // namespace

QString fnccar_curtolet(const Decimal& amount) {
    if (amount.isOverflow()) return {};
    const QString fixed = amount.abs().rounded(2).toString(2);   // "1234.50"
    const qint64 whole = fixed.left(fixed.size() - 3).toLongLong();
    const QString cents = fixed.right(2);
    if (whole > 999999999999LL) return {};
    // 2001021 splits into 2 and 1021, giving "DOS MILLONES MIL VEINTIUNO".
    const qint64 millions = whole / 1000000, rest = whole % 1000000;
    QStringList w;
    if (millions == 1) w << QStringLiteral("UN MILLÓN");
    else if (millions > 1) w << thousands(millions, true) + QStringLiteral(" MILLONES");
    if (rest > 0) w << thousands(rest, false);
    QString words = w.isEmpty() ? QStringLiteral("CERO") : w.join(u' ');
    // The rounded value is tested so that -0.004 reads "CERO CON 00/100" without "MENOS".
    if (amount.isNegative() && !amount.rounded(2).isZero()) words.prepend(QStringLiteral("MENOS "));
    return words + QStringLiteral(" CON ") + cents + QStringLiteral("/100");
}
