/*
 * Converts, compares and advances account codes as text, and works out account balances from the
 * range's nature. Masking, unmasking and finding the parent are passed to the helpers
 * fun_actmascara, fun_elimascara and fun_actcueaplic, and the other code functions build on those
 * three. Nothing is stored between calls, so the caller must pass the same mask each time.
 */
#include "AccountCode.h"

#include "Helpers.h"
#include "core/Text.h"

#include <algorithm>

namespace accountcode {

namespace {

// A separator of a masked code: anything that is neither a letter, a digit nor a blank
// (as fun_elimascara reads it).
bool isSeparator(QChar ch) { return ch != u' ' && !ch.isLetterOrNumber(); }

// Text comparison of the range test: a text that begins with the other counts as equal;
// otherwise the shorter is padded with blanks and the characters are compared in order.
int compareAsRangeBound(const QString& code, const QString& bound) {
    // The test is one-sided: code "5-999" equals the bound "5" and so stays inside a range ending
    // at "5", but code "5" against the bound "5-999" goes on to the padded comparison and comes
    // out lower. An empty bound equals any non-empty code and therefore sets no limit.
    if (code.startsWith(bound)) return 0;
    const qsizetype n = std::max(code.size(), bound.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar a = i < code.size() ? code[i] : QChar(u' ');
        const QChar b = i < bound.size() ? bound[i] : QChar(u' ');
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

}  // namespace

bool isValidMask(const QString& mask) {
    if (mask.isEmpty() || mask.startsWith(u'-') || !mask.contains(u'-')) return false;
    for (QChar ch : mask)
        if (ch != u'9' && ch != u'-') return false;
    return true;
}

QString masked(const QString& unmaskedCode, const QString& mask) { return fun_actmascara(unmaskedCode, mask); }

QString unmasked(const QString& code) { return fun_elimascara(code); }

bool isCode(const QString& code) {
    for (QChar ch : code)
        if (ch.isDigit()) return true;
    return false;
}

// Pads but never cuts: a code longer than the mask keeps its length.
QString withBlanks(const QString& code, const QString& mask) {
    return text::rtrim(code).leftJustified(mask.size(), u' ');
}

int level(const QString& code) {
    const QString c = text::rtrim(code);
    if (!isCode(c)) return 0;
    int n = 1;
    // Stops one short of the end because a final separator has no segment after it. In "1-101-05-"
    // the first two separators are followed by digits, which gives level 3.
    for (qsizetype i = 0; i + 1 < c.size(); ++i)
        if (isSeparator(c[i]) && c[i + 1] != u' ') ++n;
    return n;
}

QString parent(const QString& code) { return fun_actcueaplic(code); }

QStringList ancestors(const QString& code) {
    QStringList out;
    // Ends because each step blanks one more filled segment, until a level-1 code gives an empty
    // parent.
    for (QString p = parent(code); !p.isEmpty(); p = parent(p)) out << p;
    return out;
}

bool isLeadingPart(const QString& ancestor, const QString& code) {
    const QString a = unmasked(ancestor);
    // The empty case is refused first, since every text begins with the empty one.
    return !a.isEmpty() && unmasked(code).startsWith(a);
}

QString prefixBelow(const QString& parentCode) {
    const QString p = text::rtrim(parentCode);
    const qsizetype blank = p.indexOf(u' ');
    return blank < 0 ? p : p.left(blank);
}

bool inRange(const QString& code, const QString& first, const QString& last) {
    const QString c = code.trimmed();
    return compareAsRangeBound(c, first.trimmed()) >= 0 && compareAsRangeBound(c, last.trimmed()) <= 0;
}

QString rangeStartFor(const QString& code, const QString& first) {
    const QString c = code.trimmed(), f = first.trimmed();
    if (compareAsRangeBound(c, f) >= 0) return QString();
    const qsizetype blank = c.indexOf(u' ');
    const QString filled = blank < 0 ? c : c.left(blank);
    // The shortened start is offered only if the old bound begins with it. A code under "0-"
    // before "1-000-00-00" gets nothing, because it belongs elsewhere and not merely above the
    // range.
    return !filled.isEmpty() && f.startsWith(filled) && filled != f ? filled : QString();
}

bool lastSegmentComplete(const QString& code, const QString& mask) {
    if (!isCode(code)) return false;
    const QString full = withBlanks(code, mask);
    qsizetype start = 0;
    const QString p = parent(code);
    if (!p.isEmpty()) {
        const QString parentFull = withBlanks(p, mask);
        start = parentFull.indexOf(u' ');
        if (start < 0) start = parentFull.size();
    }
    // For "1-101-05-1" under "9-999-99-99" the parent's first blank is at position 9; that
    // position holds "1" but position 10 is blank, so the code is incomplete. Reading full[i] is
    // within bounds because withBlanks pads to at least the mask's length.
    for (qsizetype i = start; i < mask.size(); ++i) {
        if (mask[i] != u'9') break;
        if (full[i] == u' ') return false;
    }
    return true;
}

QString incompleteMessage(const QString& mask) {
    return QStringLiteral("Debe completar la cuenta ingresada según la máscara contable ") + text::rtrim(mask);
}

QString nextCode(const QString& code, const QString& mask) {
    QString digits = unmasked(code);
    if (digits.isEmpty()) return QString();
    for (QChar ch : digits)
        if (!ch.isDigit()) return QString();
    // Plus one, carried from the last digit leftwards.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        // Working on characters keeps the leading zeros and has no integer limit. In "11010599"
        // the two nines become 0 and the 5 becomes 6, giving "11010600".
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return masked(digits, mask);
        }
        digits[i] = u'0';
    }
    return QString();  // every digit was 9: no code of this length follows
}

// Only the first letter counts, in either case. A blank range code is not of debit nature, so
// balance() takes credits minus debits for it.
bool isDebitNature(const QString& rangeCode) {
    const QString r = rangeCode.trimmed();
    if (r.isEmpty()) return false;
    return QLatin1String(kDebitNatureLetters).contains(r[0].toUpper());
}

Decimal balance(const QString& rangeCode, const Decimal& debits, const Decimal& credits) {
    return isDebitNature(rangeCode) ? debits - credits : credits - debits;
}

Balances balances(const QString& rangeCode, const Decimal& ndebmesant, const Decimal& ncremesant,
                  const Decimal& nmtodebito, const Decimal& nmtocredit) {
    Balances b;
    b.previousDebits = ndebmesant;
    b.previousCredits = ncremesant;
    b.previousBalance = balance(rangeCode, ndebmesant, ncremesant);
    b.monthDebits = nmtodebito;
    b.monthCredits = nmtocredit;
    b.monthBalance = balance(rangeCode, nmtodebito, nmtocredit);
    b.totalDebits = ndebmesant + nmtodebito;
    b.totalCredits = ncremesant + nmtocredit;
    // Taken from the totals, it equals the previous balance plus the month's, as all three use the
    // same nature. For range "A" with 100 and 40 before and 20 and 30 in the month, the balances
    // are 60, -10 and 50.
    b.currentBalance = balance(rangeCode, b.totalDebits, b.totalCredits);
    return b;
}

}  // namespace accountcode
