#include "ExchangeRateWriter.h"

#include "db/Connection.h"

#include <QDateTime>
#include <QTime>

namespace {
constexpr int kRateDecimals = 2;
}

std::optional<bool> ExchangeRateWriter::hasRate(const QString& currency, const QDate& day) {
    // Day bounds as dates: midnight of the day up to before midnight of the next, on both
    // engines, whatever time a row carries.
    Cursor found;
    if (!m_c.execTolerant(QStringLiteral("SELECT ccodmoneda FROM cotipocambio"
                                         " WHERE ccodmoneda = ? AND dfechatipo >= ? AND dfechatipo < ? LIMIT 1"),
                          {currency.trimmed(), day, day.addDays(1)}, &found))
        return std::nullopt;
    return !found.isEmpty();
}

ExchangeRateWriter::Result ExchangeRateWriter::store(const ExchangeRate& rate) {
    const QString currency = rate.currency.trimmed();
    if (currency.isEmpty() || !rate.day.isValid()) {
        m_c.setLastError(QStringLiteral("No se indicó la moneda o la fecha del tipo de cambio."));
        return {Outcome::Failed, m_c.lastError()};
    }

    const std::optional<bool> before = hasRate(currency, rate.day);
    if (!before) return {Outcome::Failed, m_c.lastError()};
    if (*before) return {Outcome::Duplicate, {}};

    // One statement: no transaction of its own. Inside a caller's transaction it runs
    // under a savepoint, so the look-up after a failure still works on PostgreSQL.
    if (m_c.execTolerant(QStringLiteral("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco)"
                                        " VALUES (?, ?, ?, ?)"),
                         {currency, QDateTime(rate.day, QTime(0, 0)), rate.selling.rounded(kRateDecimals),
                          rate.buying.rounded(kRateDecimals)}))
        return {Outcome::Stored, {}};

    const QString error = m_c.lastError();
    const std::optional<bool> after = hasRate(currency, rate.day);
    if (after && *after) return {Outcome::Duplicate, {}};
    m_c.setLastError(error);
    return {Outcome::Failed, error};
}
