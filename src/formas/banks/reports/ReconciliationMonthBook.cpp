/*
 * Lists an account's documents of one month beside what the bank statement shows for them. One
 * joined query brings documents and statement lines together, repeated rows of a document are
 * dropped, and the remaining row's amounts are turned into a comparison text.
 */
#include "ReconciliationMonthBook.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Value.h"

namespace monthbook {

const QStringList& bookColumns() {
    static const QStringList columns{QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"), QStringLiteral("cbenefbanc"),
                                     QStringLiteral("dfechaapli"), QStringLiteral("nmontomovi"), QStringLiteral("detalle")};
    return columns;
}

// The order of the tests decides the text. A missing or zero bank amount comes first, then a match
// made by hand, which wins even when the amounts differ, and then the amounts themselves. Books
// 1500.00 against bank 1400.00 gives the error text, cut to 50 characters; its fixed words take 31
// of them.
QString detail(const Decimal& bookAmount, const Value& bankAmount, qint64 equalisedWith, const QString& lineType) {
    if (bankAmount.isNull() || bankAmount.toDecimal().isZero()) return QStringLiteral("No presente en el banco");
    if (equalisedWith != 0) return QStringLiteral("Doc.Igualado con ") + lineType.trimmed() + u' ' + QString::number(equalisedWith);
    const Decimal bank = bankAmount.toDecimal();
    if (bank == bookAmount) return QStringLiteral("Conciliado");
    return (QStringLiteral(" Error de montos Libros ") + bookAmount.toString(2) + QStringLiteral(" Banco ") + bank.toString(2)).left(50);
}

bool read(Connection& c, const QString& account, const reconciliation::Month& month, Cursor* out, QString* error) {
    const QDateTime from = reconciliation::firstInstant(month);
    const QDateTime until = reconciliation::lastInstant(month);
    // The lines of the month joined on the left on account, type and number; a document
    // with several lines keeps the first one entered.
    Cursor rows;
    // The month limits on the statement line stand in the join condition: in the WHERE clause they
    // would drop the documents that have no line. This is why the two instants are bound twice.
    if (!c.exec(QStringLiteral("SELECT h.ctipodocum, h.nnumdocume, h.cbenefbanc, h.dfechaapli, h.nmontomovi,"
                               " l.nmontomovi AS nmontoban, l.nigualadoc, l.ctipodocum AS ctipolinea"
                               " FROM baencadocu h"
                               " LEFT JOIN baestabanc l ON l.cctabancar = h.cctabancar AND l.ctipodocum = h.ctipodocum"
                               " AND l.nnumdocume = h.nnumdocume AND l.dfechacrea >= ? AND l.dfechacrea <= ?"
                               " WHERE h.cctabancar = ? AND h.dfechacrea >= ? AND h.dfechacrea <= ?"
                               " AND SUBSTR(h.ctipodocum, 3, 1) <> ? AND h.ctipodocum <> ?"
                               " ORDER BY h.ctipodocum, h.nnumdocume, l.nconseregi"),
                {from, until, account.trimmed(), from, until, QStringLiteral("A"), QStringLiteral("ORD")}, &rows)) {
        *error = c.lastError();
        return false;
    }
    // Reached only after a good read, so a failure leaves *out as it was. The values appended
    // below must follow the order of bookColumns().
    out->reset(bookColumns());
    QString last;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString type = rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed();
        const Value number = rows.value(r, QStringLiteral("nnumdocume"));
        const QString key = type + u'/' + number.toString();
        // Comparing with the previous key is enough because the query sorts by type and number,
        // which puts a document's rows next to each other.
        if (key == last) continue;   // a later line of the same document
        last = key;
        const Decimal book = rows.value(r, QStringLiteral("nmontomovi")).toDecimal();
        out->append({type, number, rows.value(r, QStringLiteral("cbenefbanc")), rows.value(r, QStringLiteral("dfechaapli")), book,
                     detail(book, rows.value(r, QStringLiteral("nmontoban")), rows.value(r, QStringLiteral("nigualadoc")).toInt(),
                            rows.value(r, QStringLiteral("ctipolinea")).toString())});
    }
    return true;
}

}  // namespace monthbook
