/*
 * Turns the voucher rows of a bulk change into two tables. The rows lie in result.voucher as
 * consecutive pairs, the origin at an even index and its destination right after it, and both
 * builders walk them two at a time, so anything that breaks this pairing mixes up members. The
 * summary is made from memory alone. The individual voucher also queries the connection: for
 * account names in a summarised run, and for the entry's lines otherwise, so those must already be
 * written.
 */
#include "BulkChangeVoucher.h"

#include "db/Connection.h"

#include <algorithm>

namespace savings::bulkchange {

QString voucherReadMessage() { return QStringLiteral("Se produjo una inconsistencia al seleccionar datos del asiento"); }

Cursor summaryVoucher(const Result& result, bool withCharges) {
    QStringList columns{QStringLiteral("codigo"),     QStringLiteral("descrip"),    QStringLiteral("movimiento"),
                        QStringLiteral("princi"),     QStringLiteral("interes"),    QStringLiteral("saldop"),
                        QStringLiteral("saldoi"),     QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"),
                        QStringLiteral("ccedulasoc"), QStringLiteral("tipoasie"),   QStringLiteral("numeasie"),
                        QStringLiteral("ctipprod")};
    if (withCharges) columns << QStringLiteral("nmontocarg");
    Cursor c;
    c.reset(columns);
    // Members' pairs kept together, in order of name.
    std::vector<size_t> pairs;
    // Writing the test as i + 1 < size avoids an unsigned underflow on an empty vector and ignores
    // a last row without a partner: five rows give pairs 0 and 2.
    for (size_t i = 0; i + 1 < result.voucher.size(); i += 2) pairs.push_back(i);
    // Sorting the pair starts instead of the rows keeps each destination directly under its
    // origin. Members with equal names stay in the order of the run.
    std::stable_sort(pairs.begin(), pairs.end(), [&](size_t a, size_t b) {
        return result.voucher[a].cnombreaso < result.voucher[b].cnombreaso;
    });
    for (size_t p : pairs) {
        for (size_t k = p; k < p + 2; ++k) {
            const VoucherRow& v = result.voucher[k];
            // Values are matched to columns by position, so this order must follow the list above.
            // Interest can carry five decimals and is shown with two, 12.34567 as 12.35.
            Cursor::Row row{v.codigo, v.descrip, v.movimiento, v.princi.rounded(2), v.interes.rounded(2), v.saldop.rounded(2),
                            v.saldoi.rounded(2), v.cidasociad, v.cnombreaso, v.ccedulasoc, v.tipoasie, v.numeasie,
                            v.ctipprod};
            if (withCharges) row.push_back(v.nmontocarg.rounded(2));
            c.append(row);
        }
    }
    return c;
}

bool met_formatindiv(Connection& c, const Result& result, const Input& in, Cursor* out, QString* error) {
    QStringList columns{QStringLiteral("cidasociad"), QStringLiteral("cnombrecom"), QStringLiteral("ccedulasoc"),
                        QStringLiteral("ccoddeduc1"), QStringLiteral("dfechamovi"), QStringLiteral("ctipasient"),
                        QStringLiteral("cnumasient"), QStringLiteral("cobsevaci"),  QStringLiteral("capitaliza"),
                        QStringLiteral("nsaldopri1"), QStringLiteral("nsaldoint1"), QStringLiteral("nmtoprinc1"),
                        QStringLiteral("nmtointer1"), QStringLiteral("cdesdeduc1"), QStringLiteral("ccoddeduc2"),
                        QStringLiteral("nsaldopri2"), QStringLiteral("nsaldoint2"), QStringLiteral("nmtoprinc2"),
                        QStringLiteral("nmtointer2"), QStringLiteral("cdesdeduc2")};
    // The optional column stands between the member's data and the five line columns. The head row
    // adds its value at the same point and under the same flag; otherwise the later values would
    // shift by one column.
    if (in.chargesOn) columns << QStringLiteral("nmontocarg");
    columns << QStringLiteral("ccuentacon") << QStringLiteral("cdescripci") << QStringLiteral("nmontomovi")
            << QStringLiteral("cdetalleli") << QStringLiteral("ctipomovim");
    out->reset(columns);
    for (size_t i = 0; i + 1 < result.voucher.size(); i += 2) {
        const VoucherRow& o = result.voucher[i];
        const VoucherRow& d = result.voucher[i + 1];
        if (o.kind != QLatin1String("EX") || o.numeasie.isEmpty()) continue;   // no entry: no block
        // This part is repeated on each line of the member's entry. The number is padded to ten
        // digits, 123 becoming 0000000123, and the comment is trimmed before the cut so that
        // leading blanks do not use up its 100 characters.
        Cursor::Row head{o.cidasociad, o.cnombrecom, o.ccedulasoc, o.codigo, in.workingDate, o.tipoasie,
                         o.numeasie.rightJustified(10, u'0'), in.comment.trimmed().left(100),
                         in.capitalise ? QStringLiteral("S") : QStringLiteral("N"), o.saldop.rounded(2), o.saldoi.rounded(2),
                         o.princi.rounded(2), o.interes.rounded(2), o.descrip, d.codigo, d.saldop.rounded(2),
                         d.saldoi.rounded(2), d.princi.rounded(2), d.interes.rounded(2), d.descrip};
        if (in.chargesOn) head.push_back(o.nmontocarg.rounded(2));
        // The member's lines: its own entry, or its share of the summarised one.
        std::vector<std::tuple<QString, QString, Decimal, QString, QString>> lines;   // account, name, amount, detail, side
        // Gives false only when the query fails. An account that is not in the catalogue gets an
        // empty name and its line is still printed.
        auto nameOf = [&](const QString& account, QString* name) {
            Cursor n;
            if (!c.exec(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {account}, &n)) return false;
            *name = n.isEmpty() ? QString() : n.value(0, 0).toString().trimmed();
            return true;
        };
        if (in.summarise) {
            const auto it = result.memberLines.find(o.cidasociad);
            if (it == result.memberLines.end()) continue;
            for (const EntryLine& l : it->second) {
                QString name;
                if (!nameOf(l.ccuentacon, &name)) {
                    if (error) *error = c.lastError();
                    return false;
                }
                lines.emplace_back(l.ccuentacon, name, l.nmontomovi.rounded(2), l.cdetalleli, l.ctipomovim);
            }
        } else {
            Cursor r;
            // The LEFT JOIN keeps lines whose account has no catalogue row, since dropping them
            // would leave the printed entry incomplete.
            if (!c.exec(QStringLiteral("SELECT l.ccuentacon, k.cdescripci, l.nmontomovi, l.cdetalleli, l.ctipomovim"
                                       " FROM codesgnoapli l LEFT JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
                                       " WHERE l.ctipasient = ? AND l.cnumasient = ? ORDER BY k.cdescripci, l.ccuentacon"),
                        {o.tipoasie, o.numeasie.rightJustified(10, u'0')}, &r)) {
                if (error) *error = c.lastError();
                return false;
            }
            for (int k = 0; k < r.rowCount(); ++k)
                lines.emplace_back(r.value(k, 0).toString().trimmed(), r.value(k, 1).toString().trimmed(),
                                   r.value(k, 2).toDecimal(), r.value(k, 3).toString().trimmed(),
                                   r.value(k, 4).toString().trimmed());
        }
        // Lines from memory arrive in posting order, so this sort is what puts them in order of
        // name. For lines read from the database it applies the same string comparison, and being
        // stable it keeps lines with equal names in the order they came.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
        for (const auto& [account, name, amount, detail, side] : lines) {
            Cursor::Row row = head;
            row.insert(row.end(), {account, name, amount, detail, side});
            out->append(row);
        }
    }
    return true;
}

}  // namespace savings::bulkchange
