/*
 * Turns the ticked columns of a listing into one SELECT and its rows into fixed-width text.
 * statement() selects the sources in box order with the key last, and run() relies on that: the
 * k-th ticked box is result column k, and the key sits at index boxes.size(). run() then orders
 * the raw rows, cuts the values, drops repeats, builds the heading, translates codes and pads the
 * lines. That order matters, because sorting sees uncut values and repeats are judged before
 * translation.
 */
#include "ColumnListing.h"

#include "services/SqlErrors.h"

#include <QSet>
#include <algorithm>
#include <numeric>

namespace listing {

namespace {

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// A value as the listing shows it: its text cut to the column's width.
QString cut(const Value& v, const ListingColumn& col) {
    // The column's own text function comes first, even for a null; decimals apply only to numeric
    // values. The cut comes last, so with width 5 the text ABCDEFG becomes ABCDE.
    QString t;
    if (col.text) t = col.text(v);
    else if (v.isNull()) t = QString();
    else if (col.decimals >= 0 && v.isNumeric()) t = v.toDecimal().toString(col.decimals);
    else t = v.toString();
    return t.left(col.width);
}

// A longer text passes whole. That can happen with a translation, which is put in after the cut
// and then widens its line.
QString padded(const QString& s, int width) { return s.size() >= width ? s : s + QString(width - s.size(), u' '); }

}  // namespace

QString headingText(const QString& heading) {
    // Capitals come first, so a small w also ends as a point: "cod_cliw " becomes "COD CLI.".
    QString t = rtrim(heading).toUpper();
    for (QChar& ch : t) {
        if (ch == u' ' || ch == u'.' || ch == u'_') ch = u' ';
        else if (ch == u'W') ch = u'.';
    }
    return t;
}

QStringList tablesOf(const QString& from) {
    QStringList tables;
    for (const QString& entry : from.split(u',', Qt::SkipEmptyParts)) {
        // The first word drops an alias: "Clientes c, zonas" gives clientes and zonas.
        const QString name = entry.trimmed().section(u' ', 0, 0).toLower();
        if (!name.isEmpty()) tables << name;
    }
    return tables;
}

QString statement(const ListingSpec& spec, const std::vector<bool>& ticked) {
    QString from = spec.from;
    QStringList tables = tablesOf(from);
    QStringList sources, conditions;
    QString outerJoins;
    if (!spec.where.isEmpty()) conditions << spec.where;
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        // A list of ticks shorter than the columns leaves the remaining boxes unticked.
        if (i >= ticked.size() || !ticked[i]) continue;
        const ListingColumn& col = spec.columns[i];
        sources << col.source;
        if (col.join.isEmpty()) continue;
        const qsizetype dot = col.source.indexOf(u'.');
        const QString table = dot > 0 ? col.source.left(dot).trimmed() : QString();
        // A source without a table prefix counts as known: no table is added for it, though an
        // inner join's condition still is.
        const bool known = table.isEmpty() || tables.contains(table.toLower());
        if (col.outer) {
            // Outer joins are collected apart so that they follow the whole comma list. Their
            // condition stays in ON, since in WHERE it would drop the unmatched rows.
            if (!known) outerJoins += QStringLiteral(" LEFT JOIN ") + table + QStringLiteral(" ON ") + col.join;
        } else {
            if (!known) from += QStringLiteral(", ") + table;
            if (!conditions.contains(col.join, Qt::CaseInsensitive)) conditions << col.join;
        }
        if (!known) tables << table.toLower();
    }
    if (!spec.key.isEmpty()) sources << spec.key;
    QStringList positions;
    for (int i = 1; i <= sources.size(); ++i) positions << QString::number(i);
    QString sql = QStringLiteral("SELECT DISTINCT ") + sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  outerJoins;
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + positions.join(QStringLiteral(", "));
}

ListingOutput run(Connection& c, const ListingSpec& spec, const std::vector<bool>& ticked) {
    ListingOutput out;
    std::vector<int> boxes;   // the ticked boxes (0-based), in order
    for (size_t i = 0; i < spec.columns.size(); ++i)
        if (i < ticked.size() && ticked[i]) boxes.push_back(int(i));
    out.lines.reset({QStringLiteral("clinea")});
    // Nothing ticked: ran stays false and error stays empty, which is how a caller can tell this
    // from a failed statement.
    if (boxes.empty()) return out;
    out.sql = statement(spec, ticked);
    Cursor raw;
    if (!c.exec(out.sql, spec.whereParams, &raw)) {
        out.error = sqlErrorMessage(c);
        return out;
    }
    out.ran = true;

    // The order of the rows.
    std::vector<int> order(size_t(raw.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    const auto orderBox = std::find(boxes.begin(), boxes.end(), spec.orderByColumn - 1);
    if (spec.orderByColumn > 0 && orderBox != boxes.end()) {
        // The position among the ticked boxes, not the box number: with boxes 1, 3 and 4 ticked
        // and orderByColumn 3, k is 1.
        const int k = int(orderBox - boxes.begin());
        // Being stable, the sort leaves rows with equal values in the order the statement returned
        // them.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return Cursor::compare(raw.value(a, k), raw.value(b, k)) < 0;
        });
    }

    // The values cut to their widths; rows that then agree print once.
    QStringList headings;
    for (int b : boxes) headings << spec.columns[size_t(b)].heading;
    out.query.reset(headings);
    std::vector<QStringList> rows;
    QSet<QString> seen;
    for (int r : order) {
        QStringList values;
        for (int k = 0; k < int(boxes.size()); ++k) values << cut(raw.value(r, k), spec.columns[size_t(boxes[size_t(k)])]);
        // The separator keeps the pair "AB", "C" apart from "A", "BC", which would otherwise join
        // to the same text.
        QString identity = values.join(QChar(0x1f));
        if (!spec.key.isEmpty()) identity += QChar(0x1e) + raw.value(r, int(boxes.size())).toString();
        if (seen.contains(identity)) continue;
        seen.insert(identity);
        rows.push_back(values);
    }

    // The heading line.
    for (int b : boxes) {
        const ListingColumn& col = spec.columns[size_t(b)];
        const QString h = headingText(col.heading);
        const int length = int(rtrim(col.heading).size());
        // Pads the heading to the column's width plus the gap: NOMBRE in a column of 10 with gap 3
        // gets 4 + 3 blanks. A heading longer than its column gets only the gap and shifts the
        // following ones to the right.
        out.heading += h + QString((col.width >= length ? col.width - length : 0) + spec.headingGap, u' ');
    }

    // Translations, then the lines.
    for (QStringList& values : rows) {
        for (const ListingTranslation& t : spec.translations) {
            const auto at = std::find(boxes.begin(), boxes.end(), t.column - 1);
            if (at == boxes.end()) continue;
            QString& v = values[int(at - boxes.begin())];
            // Translations apply in list order, so a later one for the same column can match the
            // text an earlier one put in.
            if (rtrim(v) == t.code) v = t.text;
        }
        Cursor::Row queryRow;
        QStringList cells;
        for (int k = 0; k < int(boxes.size()); ++k) {
            const int width = spec.columns[size_t(boxes[size_t(k)])].width;
            queryRow.push_back(Value(values[k]));
            cells << padded(values[k], width);
        }
        out.query.append(std::move(queryRow));
        out.texts << cells.join(QString(spec.lineGap, u' '));
    }
    // Sorts only the texts, before they are copied into out.lines; out.query keeps the order in
    // which the rows were read.
    if (spec.orderByLine && !(spec.orderByColumn > 0 && orderBox != boxes.end())) out.texts.sort();
    for (const QString& line : out.texts) out.lines.append({Value(line)});
    out.query.first();
    out.lines.first();
    return out;
}

}  // namespace listing
