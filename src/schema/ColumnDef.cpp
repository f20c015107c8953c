/*
 * Turns ColumnDef descriptions into DDL text and into the typed values bound for a row. The
 * builders set a kind, its sizes and, where it differs from the kind's own, a default kept as an
 * SQL literal. Both columnDdl and neutralValue read that literal, so a value supplied by the
 * program agrees with the one the database would fill in; a change to either has to be matched in
 * the other.
 */
#include "ColumnDef.h"

namespace schema {

ColumnDef text(const QString& name, int width, const QString& defaultText) {
    ColumnDef c{name, ColumnKind::Text, width};
    // Quotes inside the default are doubled to keep the literal closed: O'Neil is stored as
    // 'O''Neil', which neutralValue undoes. An empty default leaves defaultSql empty, and
    // neutralSql then supplies ''.
    if (!defaultText.isEmpty()) c.defaultSql = QStringLiteral("'%1'").arg(QString(defaultText).replace(u'\'', QLatin1String("''")));
    return c;
}

ColumnDef flag(const QString& name, QChar defaultFlag) {
    ColumnDef c{name, ColumnKind::Flag, 1};
    // A null QChar asks for an empty flag. It is written out as '' because an empty defaultSql
    // would become 'N' in neutralSql.
    c.defaultSql = defaultFlag.isNull() ? QStringLiteral("''") : QStringLiteral("'%1'").arg(defaultFlag);
    return c;
}

ColumnDef amount(const QString& name, int precision, int scale) { return ColumnDef{name, ColumnKind::Numeric, precision, scale}; }

ColumnDef whole(const QString& name, qint64 defaultNumber) {
    ColumnDef c{name, ColumnKind::Whole};
    if (defaultNumber != 0) c.defaultSql = QString::number(defaultNumber);
    return c;
}

ColumnDef bigWhole(const QString& name) { return ColumnDef{name, ColumnKind::BigWhole}; }
ColumnDef date(const QString& name) { return ColumnDef{name, ColumnKind::Date, 0, 0, true}; }
ColumnDef timestamp(const QString& name) { return ColumnDef{name, ColumnKind::Timestamp, 0, 0, true}; }
ColumnDef memo(const QString& name) { return ColumnDef{name, ColumnKind::Memo}; }

ColumnDef nullable(ColumnDef c) {
    c.nullable = true;
    return c;
}

static QString typeSql(const ColumnDef& c) {
    switch (c.kind) {
    // A width left at 0 still gives valid DDL: VARCHAR(1) here, 18 digits for NUMERIC below.
    case ColumnKind::Text: return QStringLiteral("VARCHAR(%1)").arg(c.width > 0 ? c.width : 1);
    case ColumnKind::Flag: return QStringLiteral("VARCHAR(1)");
    case ColumnKind::Whole: return QStringLiteral("INTEGER");
    case ColumnKind::BigWhole: return QStringLiteral("BIGINT");
    case ColumnKind::Numeric: return QStringLiteral("NUMERIC(%1,%2)").arg(c.width > 0 ? c.width : 18).arg(c.scale);
    case ColumnKind::Date: return QStringLiteral("DATE");
    case ColumnKind::Timestamp: return QStringLiteral("TIMESTAMP");
    case ColumnKind::Memo: return QStringLiteral("TEXT");
    }
    return {};
}

static QString neutralSql(const ColumnDef& c) {
    if (!c.defaultSql.isEmpty()) return c.defaultSql;
    if (c.isDate()) return {};
    if (c.isNumber()) return QStringLiteral("0");
    if (c.kind == ColumnKind::Flag) return QStringLiteral("'N'");
    return QStringLiteral("''");
}

QString columnDdl(const ColumnDef& c) {
    QString s = c.name + u' ' + typeSql(c);
    const bool mayBeNull = c.nullable || c.isDate();
    if (!mayBeNull) s += QStringLiteral(" NOT NULL");
    const QString def = neutralSql(c);
    // A nullable column without a default of its own gets no DEFAULT clause, so an insert that
    // omits it stores null: nullable(text("c", 4)) gives c VARCHAR(4), but nullable(whole("n", 5))
    // gives n INTEGER DEFAULT 5.
    if (!def.isEmpty() && !(mayBeNull && c.defaultSql.isEmpty())) s += QStringLiteral(" DEFAULT ") + def;
    return s;
}

QString createTableDdl(const QString& table, const std::vector<ColumnDef>& columns, const QStringList& key) {
    QStringList parts;
    for (const ColumnDef& c : columns) parts << columnDdl(c);
    if (!key.isEmpty()) parts << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    // Both arguments go in at one pass, so a %1 inside a column's default is not taken for a
    // placeholder.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, parts.join(QStringLiteral(", ")));
}

Value neutralValue(const ColumnDef& c) {
    if (c.isDate() || (c.nullable && c.defaultSql.isEmpty())) return {};
    if (c.isNumber()) {
        const qint64 n = c.defaultSql.toLongLong();
        if (c.kind == ColumnKind::Numeric) return Value(Decimal::fromString(c.defaultSql.isEmpty() ? QStringLiteral("0") : c.defaultSql));
        return Value(n);
    }
    if (!c.defaultSql.isEmpty()) {
        QString t = c.defaultSql;
        // Back from SQL literal to plain text: the outer quotes go and doubled ones become single.
        if (t.startsWith(u'\'') && t.endsWith(u'\'') && t.size() >= 2) t = t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        return Value(t);
    }
    return Value(c.kind == ColumnKind::Flag ? QStringLiteral("N") : QString());
}

Value toColumn(const ColumnDef& c, const Value& v) {
    if (v.isNull()) return (c.nullable || c.isDate()) ? Value() : neutralValue(c);
    switch (c.kind) {
    case ColumnKind::Text:
    case ColumnKind::Flag:
    case ColumnKind::Memo: return Value(v.toString());
    case ColumnKind::Whole:
    case ColumnKind::BigWhole: return Value(v.toInt());
    case ColumnKind::Numeric: return Value(v.toDecimal().rounded(c.scale));
    case ColumnKind::Date: {
        const QDate d = v.toDate();
        // An invalid date becomes null, which the DDL of a date column always accepts.
        return d.isValid() ? Value(d) : Value();
    }
    case ColumnKind::Timestamp: {
        const QDateTime t = v.toDateTime();
        return t.isValid() ? Value(t) : Value();
    }
    }
    return v;
}

const ColumnDef* findColumn(const std::vector<ColumnDef>& columns, const QString& name) {
    // The pointer returned points into the caller's vector and lasts only while that vector lives
    // unchanged.
    for (const ColumnDef& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList columnNames(const std::vector<ColumnDef>& columns) {
    QStringList names;
    for (const ColumnDef& c : columns) names << c.name;
    return names;
}

}  // namespace schema
