#pragma once
// met_tipocambio: an amount converted with the exchange rate of a currency on a day, for
// the statement run. The rate column is the selling rate for client 0220 when "Informe
// moneda local" is checked and the format is 32, else the buying rate. A currency is
// found by its description, the rate by its date at midnight; each currency and day is
// read once within a run. Messages go through Dialogs under "prgenersqx::tipocambio"; a
// failed read goes to the error log.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

class Connection;

namespace statements {

enum class RateColumn { Buying, Selling };   // ntipocamco, ntipocamve

RateColumn rateColumnFor(const Installation& in, bool localCurrencyReport, int format);

class StatementRates {
public:
    StatementRates(Connection& c, RateColumn column, QString screen = QStringLiteral("defrestcue"));

    // The amount multiplied by the rate (toLocal) or divided by it, rounded to two
    // decimals; none after a message when the rate cannot be read or is not defined for
    // the day. A rate of 0 cannot convert from the local currency and is told as a rate
    // not defined. `kind` is what every caller passes (1); it does not change the result.
    std::optional<Decimal> met_tipocambio(const Decimal& amount, const QDate& date, const QString& currency, int kind,
                                          bool toLocal);

    // The rate itself, unrounded, with the same messages when it cannot be had.
    std::optional<Decimal> rateOn(const QDate& date, const QString& currency, bool toLocal = true);

    // cur_tipocambio of a day: the rate (ctipocambio) and the description (cdescmoned) of
    // every currency other than the local one; none when the read failed (recorded in
    // the error log).
    std::optional<Cursor> dayRates(const QDate& day);

private:
    // The rate, none when there is no row, or a failed read.
    struct Read {
        bool ok = false;
        std::optional<Decimal> rate;
    };
    Read readRate(const QString& currency, const QDate& date);

    Connection& m_conn;
    RateColumn m_column;
    QString m_screen;
    QHash<QString, std::optional<Decimal>> m_read;   // by currency and day
};

}  // namespace statements
