#pragma once
// Stores one day's exchange rates of a foreign currency: one cotipocambio row at 00:00 of
// the day, with the selling and buying rates at two decimals. Rates are only ever
// inserted; a stored day is never changed.
//
// A currency has at most one rate per calendar day. A day that already has a row for the
// currency (at any time of that day) is answered Duplicate without writing; so is an
// insert refused because another workstation stored the same day in between (the day is
// looked up again after a failed insert). Any other failure is answered Failed with the
// engine's text, so the user is not told "already registered" when it is not so.
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

struct ExchangeRate {
    QString currency;   // comoneda.ccodmoneda, not the local currency
    QDate day;
    Decimal selling;    // ntipocamve
    Decimal buying;     // ntipocamco
};

class ExchangeRateWriter {
public:
    enum class Outcome { Stored, Duplicate, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error;   // the engine's text when Failed
    };

    explicit ExchangeRateWriter(Connection& c) : m_c(c) {}

    Result store(const ExchangeRate& rate);
    // Whether the currency has a rate on the day; nullopt when the read failed (the
    // engine's text is then in the connection's lastError()).
    std::optional<bool> hasRate(const QString& currency, const QDate& day);

private:
    Connection& m_c;
};
