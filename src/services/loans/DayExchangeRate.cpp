/*
 * Answers the day's exchange rates from a cache filled on demand. The local currency is read
 * first, because its code decides whether a currency needs rates at all; m_local and m_rates then
 * serve later calls until startLoad empties both. preload fills the same cache in one batch, and
 * met_tipocambio reads by itself what is still absent. Failures and days without a rate are cached
 * too, so they are not read again within a load.
 */
#include "DayExchangeRate.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace loans {

DayExchangeRate::DayExchangeRate(Connection& c, const QDate& day) : m_c(c), m_day(day) {}

void DayExchangeRate::startLoad() {
    m_local.reset();
    m_rates.clear();
}

// When a currency has several rates on the day, the descending order with LIMIT 1 takes the
// latest.
const QString& DayExchangeRate::ratesSql() {
    // Rates are stored at the start of their day; the bounds take the whole day.
    static const QString sql = QStringLiteral("SELECT ntipocamco, ntipocamve FROM cotipocambio WHERE ccodmoneda = ?"
                                              " AND dfechatipo >= ? AND dfechatipo < ? ORDER BY dfechatipo DESC LIMIT 1");
    return sql;
}

Connection::Statement DayExchangeRate::localRead(Cursor* out) {
    Connection::Statement read;
    read.sql = QStringLiteral("SELECT p.cmonelocal, m.cdescmoned FROM coparametr p LEFT JOIN comoneda m ON m.ccodmoneda = p.cmonelocal");
    read.out = out;
    return read;
}

// m_local is set even after a failed read, so needsLocal turns false and the failure lasts until
// startLoad. The LEFT JOIN lets a local currency without a catalogue row through, with an empty
// description.
void DayExchangeRate::takeLocal(const Connection::Statement& read) {
    Local l;
    l.ok = read.ok && read.out && !read.out->isEmpty();
    if (l.ok) {
        l.code = read.out->value(0, 0).toString().trimmed();
        l.description = read.out->value(0, 1).toString().trimmed();
    }
    m_local = l;
}

void DayExchangeRate::readLocal() {
    Cursor r;
    std::vector<Connection::Statement> reads{localRead(&r)};
    m_c.readTogether(reads);
    takeLocal(reads.front());
}

QDate DayExchangeRate::rateDay() const { return m_day.isValid() ? m_day : globals().vpbdfechahoy; }

std::optional<DayExchangeRate::Rates> DayExchangeRate::ratesOf(const Cursor& r) {
    if (r.isEmpty()) return std::nullopt;
    const Value buy = r.value(0, 0), sell = r.value(0, 1);
    return Rates{buy.isNull() ? Decimal(1) : buy.toDecimal(), sell.isNull() ? Decimal(1) : sell.toDecimal()};
}

void DayExchangeRate::preload(const QStringList& currencies) {
    if (!m_local) readLocal();
    if (!m_local->ok) return;
    const QDate day = rateDay();
    QStringList wanted;
    for (const QString& currency : currencies) {
        const QString code = currency.trimmed();
        if (code != m_local->code && !m_rates.contains(code) && !wanted.contains(code)) wanted << code;
    }
    if (wanted.isEmpty() || !day.isValid()) return;
    // Sized once, before the reads take pointers into it; growing it afterwards could move the
    // cursors and leave those pointers dangling.
    std::vector<Cursor> answers(size_t(wanted.size()));
    std::vector<Connection::Statement> reads;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        reads.push_back({ratesSql(), {wanted[i], day, day.addDays(1)}, &answers[size_t(i)]});
    m_c.readTogether(reads);
    // A failed read counts as a day without a rate.
    for (qsizetype i = 0; i < wanted.size(); ++i)
        m_rates.insert(wanted[i], reads[size_t(i)].ok ? ratesOf(answers[size_t(i)]) : std::nullopt);
}

DayRate DayExchangeRate::met_tipocambio(const QString& currency) {
    DayRate answer;
    if (!m_local) readLocal();
    // With no local currency known the answer keeps its defaults, the local flag included, so only
    // the result text tells the failure.
    if (!m_local->ok) {
        answer.result = QStringLiteral("-1");
        return answer;
    }
    answer.result = m_local->description;
    const QString code = currency.trimmed();
    if (code == m_local->code) return answer;
    answer.local = false;
    auto cached = m_rates.find(code);
    if (cached == m_rates.end()) {
        const QDate day = rateDay();
        std::optional<Rates> rates;
        Cursor r;
        // A failed read counts as a day without a rate.
        if (day.isValid() && m_c.execTolerant(ratesSql(), {code, day, day.addDays(1)}, &r)) rates = ratesOf(r);
        cached = m_rates.insert(code, rates);
    }
    // Reported from the cache as well. The local flag is already false and both rates are still 1,
    // so a caller has to check failed() before using them.
    if (!*cached) {
        Dialogs::current().message(QString::fromUtf8("Tipo de cambio a la fecha no está registrado"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        answer.result = QStringLiteral("-1");
        return answer;
    }
    answer.buying = (*cached)->buying;
    answer.selling = (*cached)->selling;
    return answer;
}

}  // namespace loans
