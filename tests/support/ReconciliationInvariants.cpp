/*
 * Recomputes with SQL of its own what a reconciliation or a month's close should have produced,
 * and turns each disagreement found into a line of text. problems() sets the calculation's item
 * cursor against the statement lines and the documents, then rebuilds the balances and the
 * differences from it. closeProblems() compares sorted key lists from the history tables with the
 * close's items and the open lines, then checks the stored balances and period. Both only read the
 * database, and both dereference the items cursor, so the caller must set it and keep it alive
 * during the call.
 */
#include "ReconciliationInvariants.h"

#include "db/Connection.h"

#include <QDate>
#include <QDateTime>

namespace reconciliationinvariants {

namespace {

// The sign rule for the balances: these two types add their amount, and any other type is
// subtracted.
bool raises(const QString& type) { return type == u"DEP" || type == u"NCR"; }

// Counts the items of one side, 'B' or 'E' as first letter of the origin, that carry this type and
// number. The amount is not compared, so callers learn only whether the key is listed.
int itemsLike(const Cursor& items, char side, const QString& type, qint64 number) {
    int n = 0;
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString origin = items.value(r, QStringLiteral("origen")).toString();
        if (origin.startsWith(QLatin1Char(side)) && origin != u"FDIF" && items.value(r, QStringLiteral("ctipodocum")).toString() == type &&
            items.value(r, QStringLiteral("nnumdocume")).toInt() == number)
            ++n;
    }
    return n;
}

}  // namespace

// If the first read fails, its error is the whole result; a later failed read is added to the
// problems already found and ends the check there.
QStringList problems(Connection& c, const Calculated& r) {
    QStringList out;
    const Cursor& items = *r.items;
    // First instant of the following month, used as an exclusive bound so that the whole last day
    // counts. Month 12 of 2024 gives 2025-01-01 00:00; adding 1 to the month there would give
    // month 13, an invalid date.
    const QDateTime after = r.month == 12 ? QDateTime(QDate(r.year + 1, 1, 1), QTime(0, 0)) : QDateTime(QDate(r.year, r.month + 1, 1), QTime(0, 0));

    // Each open line: matched, or a bank item, never both nor neither.
    Cursor lines;
    // The third column counts the applied documents that match the line. The cut-off is bound
    // before the account because its placeholder stands first in the text, inside the subquery.
    // Amounts are rounded to cents on both sides, so digits beyond them do not prevent a match.
    if (!c.exec(QStringLiteral("SELECT l.ctipodocum, l.nnumdocume, (SELECT COUNT(*) FROM baencadocu d WHERE d.cctabancar = l.cctabancar"
                               " AND d.ctipodocum = l.ctipodocum AND d.nnumdocume = l.nnumdocume AND ROUND(d.nmontomovi, 2) = ROUND(l.nmontomovi, 2)"
                               " AND d.cstatusmov = 'A' AND d.dfechacrea < ?) FROM baestabanc l WHERE l.cctabancar = ? AND l.cstatusmov = 'N'"
                               " AND l.nigualadoc = 0 AND l.ctipodocum IN ('CKS', 'DEP', 'NCR', 'NDB')"),
                {after, r.account}, &lines))
        return {QStringLiteral("the lines could not be read: ") + c.lastError()};
    for (int i = 0; i < lines.rowCount(); ++i) {
        const QString type = lines.value(i, 0).toString();
        const qint64 number = lines.value(i, 1).toInt();
        const bool matched = lines.value(i, 2).toInt() > 0;
        const bool listed = itemsLike(items, 'B', type, number) > 0;
        // Equal flags cover both broken cases: true and true means the line was matched yet still
        // listed, false and false means it was lost from both.
        if (matched == listed)
            out << QStringLiteral("line %1 %2: %3").arg(type).arg(number).arg(matched ? "matched and a bank item" : "neither matched nor a bank item");
    }
    // No document both marked matched and a book item.
    Cursor marked;
    // The marks are taken for the whole account, without a limit on date or status.
    if (!c.exec(QStringLiteral("SELECT ctipodocum, nnumdocume FROM baencadocu WHERE cctabancar = ? AND cconcprevi = 'S'"), {r.account}, &marked))
        return out << QStringLiteral("the marks could not be read");
    for (int i = 0; i < marked.rowCount(); ++i)
        if (itemsLike(items, 'E', marked.value(i, 0).toString(), marked.value(i, 1).toInt()) > 0)
            out << QStringLiteral("document %1 %2 matched and a book item").arg(marked.value(i, 0).toString()).arg(marked.value(i, 1).toInt());
    // A NULL mark would slip past the query above, since NULL = 'S' is not true in SQL. This count
    // spans every account, not just the one calculated.
    Cursor nullMarks;
    if (c.exec(QStringLiteral("SELECT COUNT(*) FROM baencadocu WHERE cconcprevi IS NULL"), {}, &nullMarks) && nullMarks.value(0, 0).toInt() > 0)
        out << QStringLiteral("a NULL match mark");

    // The reconciled balances from the items.
    Decimal books = r.books, bank = r.bank;
    // Each side is corrected by the other's items: bank items move the books, the remaining ones
    // move the bank. With books of 1000.00, a 'B' item DEP of 50.00 and a 'B' item CKS of 20.00
    // give 1030.00.
    for (int i = 0; i < items.rowCount(); ++i) {
        const QString origin = items.value(i, QStringLiteral("origen")).toString();
        const QString type = items.value(i, QStringLiteral("ctipodocum")).toString();
        const Decimal amount = items.value(i, QStringLiteral("nmontomovi")).toDecimal();
        // Only origins of exactly six characters enter the balances; the FDIF rows are compared
        // separately below.
        if (origin.size() != 6 || origin == u"FDIF") continue;
        if (origin.startsWith(u'B')) books += raises(type) ? amount : -amount;
        else bank += raises(type) ? amount : -amount;
    }
    // Only the recomputed total is rounded; the calculated figure is compared as it was given.
    if (books.rounded(2) != r.reconciledBooks)
        out << QStringLiteral("reconciled books %1, items give %2").arg(r.reconciledBooks.toString(2), books.toString(2));
    if (bank.rounded(2) != r.reconciledBank)
        out << QStringLiteral("reconciled bank %1, items give %2").arg(r.reconciledBank.toString(2), bank.toString(2));

    // The differences: the differing pairs without an adjustment.
    Cursor pairs;
    // The difference is document minus line: a document of 100.00 against a line of 90.00 adds
    // 10.00. Pairs are chosen by rounded amounts but summed unrounded. The join counts pairs, so a
    // line with two differing documents counts twice.
    if (!c.exec(QStringLiteral("SELECT COUNT(*), SUM(d.nmontomovi - l.nmontomovi) FROM baestabanc l JOIN baencadocu d ON d.cctabancar = l.cctabancar"
                               " AND d.ctipodocum = l.ctipodocum AND d.nnumdocume = l.nnumdocume WHERE l.cctabancar = ? AND l.cstatusmov = 'N'"
                               " AND d.cstatusmov = 'A' AND ROUND(d.nmontomovi, 2) <> ROUND(l.nmontomovi, 2) AND d.ctipodocum IN ('CKS', 'DEP', 'NCR', 'NDB')"
                               " AND NOT EXISTS (SELECT 1 FROM baajustban j WHERE j.cctabancar = d.cctabancar AND j.ctipodocum = d.ctipodocum"
                               " AND j.nnumdocume = d.nnumdocume)"),
                {r.account}, &pairs))
        return out << QStringLiteral("the differences could not be read");
    int fdif = 0;
    Decimal fdifSum;
    for (int i = 0; i < items.rowCount(); ++i)
        if (items.value(i, QStringLiteral("origen")).toString() == u"FDIF") {
            ++fdif;
            fdifSum += items.value(i, QStringLiteral("nmontomovi")).toDecimal();
        }
    // Count and sum are both compared, because differences of 10.00 and -10.00 would cancel out in
    // the sum alone.
    if (fdif != pairs.value(0, 0).toInt() || fdifSum != pairs.value(0, 1).toDecimal())
        out << QStringLiteral("FDIF rows %1 (%2), pairs %3 (%4)")
                   .arg(fdif).arg(fdifSum.toString(2)).arg(pairs.value(0, 0).toInt()).arg(pairs.value(0, 1).toDecimal().toString(2));
    return out;
}

namespace {

// Builds keys such as "DEP 123" from the first two columns. A failed read returns its error as the
// only key, so that it appears in the caller's comparison. Sorting makes row order irrelevant,
// while duplicates stay and still count.
QStringList keysOf(Connection& c, const QString& sql, const Params& p) {
    Cursor rows;
    if (!c.exec(sql, p, &rows)) return {QStringLiteral("(read failed: ") + c.lastError() + u')'};
    QStringList keys;
    for (int i = 0; i < rows.rowCount(); ++i)
        keys << rows.value(i, 0).toString().trimmed() + u' ' + QString::number(rows.value(i, 1).toInt());
    keys.sort();
    return keys;
}

}  // namespace

QStringList closeProblems(Connection& c, const Closed& k) {
    QStringList out;
    const QDateTime after = k.month == 12 ? QDateTime(QDate(k.year + 1, 1, 1), QTime(0, 0)) : QDateTime(QDate(k.year, k.month + 1, 1), QTime(0, 0));
    QStringList bookItems;
    // These keys must have the same form as those of keysOf(), type, space and number, because the
    // lists are compared as text.
    for (int i = 0; i < k.items->rowCount(); ++i)
        if (k.items->value(i, QStringLiteral("origen")).toString().startsWith(u'E'))
            bookItems << k.items->value(i, QStringLiteral("ctipodocum")).toString() + u' ' +
                             QString::number(k.items->value(i, QStringLiteral("nnumdocume")).toInt());
    bookItems.sort();
    const QStringList archived = keysOf(c, QStringLiteral("SELECT ctipodocum, nnumdocume FROM bahencdocu WHERE cctabancar = ? AND nmesconcil = ?"
                                                         " AND nanoconcil = ?"),
                                        {k.account, k.month, k.year});
    if (archived != bookItems)
        out << QStringLiteral("bahencdocu holds [%1], the book items are [%2]").arg(archived.join(u','), bookItems.join(u','));

    // Lines with no applied document of the same key and rounded amount before the cut-off. Types
    // whose third letter is 'A' are left out. Here the account is bound first, since its
    // placeholder precedes the date's.
    const QStringList open = keysOf(c, QStringLiteral("SELECT l.ctipodocum, l.nnumdocume FROM baestabanc l WHERE l.cctabancar = ? AND"
                                                     " l.cstatusmov = 'N' AND l.nigualadoc = 0 AND SUBSTR(l.ctipodocum, 3, 1) <> 'A' AND NOT EXISTS"
                                                     " (SELECT 1 FROM baencadocu d WHERE d.cctabancar = l.cctabancar AND d.ctipodocum = l.ctipodocum"
                                                     " AND d.nnumdocume = l.nnumdocume AND ROUND(d.nmontomovi, 2) = ROUND(l.nmontomovi, 2)"
                                                     " AND d.cstatusmov = 'A' AND d.dfechacrea < ?)"),
                                    {k.account, after});
    const QStringList lines = keysOf(c, QStringLiteral("SELECT ctipodocum, nnumdocume FROM baesthisba WHERE cctabancar = ? AND nmesconcil = ?"
                                                      " AND nanoconcil = ?"),
                                     {k.account, k.month, k.year});
    if (open != lines) out << QStringLiteral("baesthisba holds [%1], the open lines are [%2]").arg(lines.join(u','), open.join(u','));

    Cursor history, account;
    if (!c.exec(QStringLiteral("SELECT nsaldbanco, nsaldlibro FROM bahctasban WHERE cctabancar = ? AND nmescierre = ? AND nanocierre = ?"),
                {k.account, k.month, k.year}, &history) ||
        !c.exec(QStringLiteral("SELECT nsaldante, nbancosbak, nsaldlibro, nlibrosbak, nmesconcil, nanoconcil FROM bactasbanc WHERE cctabancar = ?"),
                {k.account}, &account) || account.isEmpty())
        return out << QStringLiteral("the balances could not be read");
    // Stops here because the comparisons below read row 0, which must exist and be the only one
    // for the month.
    if (history.rowCount() != 1) return out << QStringLiteral("bahctasban holds %1 rows for the month").arg(history.rowCount());
    if (history.value(0, 0).toDecimal() != k.closingBank || history.value(0, 1).toDecimal() != k.closingBooks)
        out << QStringLiteral("bahctasban bank %1 books %2").arg(history.value(0, 0).toDecimal().toString(2), history.value(0, 1).toDecimal().toString(2));
    // Columns 0 and 1 are the bank balance and its backup, 2 and 3 the same for the books, so the
    // column order of the SELECT matters.
    for (int col : {0, 1})
        if (account.value(0, col).toDecimal() != k.closingBank) out << QStringLiteral("the account's bank balance or backup differs");
    for (int col : {2, 3})
        if (account.value(0, col).toDecimal() != k.closingBooks) out << QStringLiteral("the account's book balance or backup differs");
    // After closing 12/2024 the account must stand at 1/2025; after 5/2024, at 6/2024.
    const int nextMonth = k.month == 12 ? 1 : k.month + 1, nextYear = k.month == 12 ? k.year + 1 : k.year;
    if (account.value(0, 4).toInt() != nextMonth || account.value(0, 5).toInt() != nextYear)
        out << QStringLiteral("the account stands at %1/%2").arg(account.value(0, 4).toInt()).arg(account.value(0, 5).toInt());
    return out;
}

}  // namespace reconciliationinvariants
