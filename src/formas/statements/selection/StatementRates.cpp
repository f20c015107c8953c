/*
 * Reads exchange rates, either one at a time for converting an amount or all of a day's rates as a
 * cursor. A conversion goes from met_tipocambio through rateOn, which shows the messages, to
 * readRate, which asks the database and remembers the answer. The rate column is fixed when the
 * object is built, so both kinds of read use the same one.
 */
#include "StatementRates.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace statements {

namespace {

const char* const kTitle = "prgenersqx::tipocambio";

QString columnName(RateColumn c) {
    return c == RateColumn::Selling ? QStringLiteral("ntipocamve") : QStringLiteral("ntipocamco");
}

// The date as the message names it: year, month and day run together, a blank and
// midnight.
QString dateText(const QDate& d) {
    // 5 March 2024 gives "20240305 00:00:00".
    return d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" 00:00:00");
}

void stop(const QString& text) {
    Dialogs::current().message(text, QString::fromLatin1(kTitle), Dialogs::Icon::Stop);
}

}  // namespace

RateColumn rateColumnFor(const Installation& in, bool localCurrencyReport, int format) {
    return in.isClient({"0220"}) && localCurrencyReport && format == 32 ? RateColumn::Selling : RateColumn::Buying;
}

StatementRates::StatementRates(Connection& c, RateColumn column, QString screen)
    : m_conn(c), m_column(column), m_screen(std::move(screen)) {}

StatementRates::Read StatementRates::readRate(const QString& currency, const QDate& date) {
    // The rate column is not part of the key because it cannot change during the object's life.
    const QString key = currency + QLatin1Char('|') + date.toString(Qt::ISODate);
    const auto kept = m_read.constFind(key);
    // A remembered answer may be "no rate": ok is then true and the rate empty, so rateOn repeats
    // its message without another query.
    if (kept != m_read.constEnd()) return {true, *kept};
    Cursor rows;
    const QString sql = QStringLiteral("SELECT t.") + columnName(m_column) +
                        QStringLiteral(" FROM cotipocambio t INNER JOIN comoneda m ON m.ccodmoneda = t.ccodmoneda"
                                       " WHERE m.cdescmoned = ? AND t.dfechatipo = ?");
    // A failed read is not remembered, so the next call for the same currency and day tries again.
    if (!m_conn.exec(sql, {currency, QDateTime(date, QTime(0, 0))}, &rows)) return {};
    Read r{true, std::nullopt};
    // A null rate is treated like a missing row.
    if (!rows.isEmpty() && !rows.value(0, 0).isNull()) r.rate = rows.value(0, 0).toDecimal();
    m_read.insert(key, r.rate);
    return r;
}

std::optional<Decimal> StatementRates::rateOn(const QDate& date, const QString& currency, bool toLocal) {
    const Read r = readRate(currency, date);
    if (!r.ok) {
        errorlog::recordLast(m_screen, m_conn);
        stop(QStringLiteral("No se pudo consultar la tabla de tipos de cambio\n") + sqlErrorMessage(m_conn));
        return std::nullopt;
    }
    // A rate of 0 is refused only where it would be the divisor; towards the local currency it
    // passes and the amount becomes 0.
    if (!r.rate || (!toLocal && r.rate->isZero())) {
        stop(QStringLiteral("No está definido el tipo de cambio para la moneda ") + currency + QStringLiteral(" del día \n") +
             dateText(date) +
             QStringLiteral(". Esto debido a que quiere enviar créditos/productos con monedas no locales.\n"
                            "Defínalo para continuar."));
        return std::nullopt;
    }
    return r.rate;
}

std::optional<Decimal> StatementRates::met_tipocambio(const Decimal& amount, const QDate& date, const QString& currency,
                                                      int /*kind*/, bool toLocal) {
    const std::optional<Decimal> rate = rateOn(date, currency, toLocal);
    if (!rate) return std::nullopt;
    // Only the result is rounded, never the rate: at 36.625, 10 converts to 366.25 local, and 100
    // local converts to 2.73.
    return (toLocal ? amount * *rate : amount / *rate).rounded(2);
}

// Neither uses nor fills the remembered rates, so each call queries again. It shows no message on
// failure; that is left to the caller.
std::optional<Cursor> StatementRates::dayRates(const QDate& day) {
    Cursor rates;
    // The subquery is compared as a single value, so coparametr must hold no more than one row. If
    // it gives null, the comparison is true for no currency and the cursor comes back empty.
    const QString sql = QStringLiteral("SELECT t.") + columnName(m_column) +
                        QStringLiteral(" AS ctipocambio, m.cdescmoned FROM cotipocambio t"
                                       " INNER JOIN comoneda m ON m.ccodmoneda = t.ccodmoneda"
                                       " WHERE t.dfechatipo = ? AND t.ccodmoneda <> (SELECT p.cmonelocal FROM coparametr p)"
                                       " ORDER BY t.ccodmoneda");
    if (!m_conn.exec(sql, {QDateTime(day, QTime(0, 0))}, &rates)) {
        errorlog::recordLast(m_screen, m_conn);
        return std::nullopt;
    }
    return rates;
}

}  // namespace statements
