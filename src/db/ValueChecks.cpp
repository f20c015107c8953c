#include "ValueChecks.h"

#include <QRegularExpression>

namespace valuechecks {

namespace {
// Below 10^13 the spacing of doubles is at most 2^-9: a bound amount, and the sum of two,
// stay within a third of a cent of the true value and read back exact.
const QString kLimitLiteral = QStringLiteral("10000000000000");
}

Decimal sqliteAmountLimit() {
    static const Decimal limit = Decimal::fromString(u"9999999999999.99");
    return limit;
}

QString sqliteAmountLimitText() { return sqliteAmountLimit().toGroupedString(2); }

QString nulMessage() {
    return QStringLiteral("Un texto contiene el carácter nulo (código 0), que la base de datos no admite; "
                          "no se guardó.");
}

QString overflowMessage() {
    return QStringLiteral("Un monto calculado excede el rango de cálculo (desbordamiento); no se guardó.");
}

QString sqliteAmountMessage(const Decimal& amount) {
    return QStringLiteral("El monto %1 excede el máximo que la base de datos SQLite guarda con exactitud (%2).")
        .arg(amount.toGroupedString(Decimal::kScale), sqliteAmountLimitText());
}

QString sqliteSumMessage() {
    return QStringLiteral("La suma excede el máximo que la base de datos SQLite suma con exactitud (%1).")
        .arg(sqliteAmountLimitText());
}

QString sqliteColumnAmountMessage(const QString& column) {
    return QStringLiteral("El monto de %1 excede el máximo que la base de datos SQLite guarda con exactitud (%2).")
        .arg(column, sqliteAmountLimitText());
}

QString refusal(const Params& params, bool sqlite) {
    static const Decimal limit = sqliteAmountLimit();
    for (const Value& v : params) {
        switch (v.type()) {
        case Value::Type::Text:
            if (v.textView().contains(QChar(0))) return nulMessage();
            break;
        case Value::Type::Decimal: {
            const Decimal d = v.toDecimal();
            if (d.isOverflow()) return overflowMessage();
            if (sqlite && d.abs() > limit) return sqliteAmountMessage(d);
            break;
        }
        default:
            break;
        }
    }
    return QString();
}

QString sqliteAmountCheck(const QString& column) {
    return QStringLiteral("CHECK (abs(%1) < %2)").arg(column, kLimitLiteral);
}

QString columnOfFailedAmountCheck(const QString& engineMessage) {
    static const QRegularExpression re(QStringLiteral("CHECK constraint failed: abs\\(\"?([A-Za-z_][A-Za-z0-9_]*)\"?\\) < ") +
                                       kLimitLiteral);
    const auto m = re.match(engineMessage);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace valuechecks
