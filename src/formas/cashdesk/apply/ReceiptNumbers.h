#pragma once
// The numbers and rates of one receipt, drawn inside the apply's transaction: the entry
// number from the desk's entry type, the receipt number from the desk's own counter or
// the global one (each claimed and raised by one statement, so two desks never draw the
// same number), the exchange rate of an account (tipo_cambio, the day's rate row read
// once) and the chart check of the receipt's accounts (valida_cuenta, all of them read
// with one statement).
#include "LastClaims.h"

#include "core/Decimal.h"
#include "services/Installation.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class Connection;

namespace cashdesk::apply {

// The accounts of one receipt, read from the chart at once.
class AccountBook {
public:
    // Reads every account of `codes` (blanks and repeats ignored); false when the read
    // failed, with the engine's text in *error.
    bool load(Connection& c, const QSet<QString>& codes, QString* error);
    // Reads those of `codes` the book does not hold yet and keeps them with the others.
    bool add(Connection& c, const QSet<QString>& codes, QString* error);
    bool exists(const QString& code) const { return m_range.contains(code); }
    // The first letter of the account's range (crangocont), upper case; empty when absent.
    QString classLetter(const QString& code) const;
    // valida_cuenta: true when the chart holds the account; otherwise *mensaje = message.
    bool valida_cuenta(const QString& code, const QString& message, QString* mensaje) const;

private:
    QHash<QString, QString> m_range;
};

// tipo_cambio: 1 for the local currency; -1 when the rate cannot be obtained (the account
// is not in the chart, or a read failed, with its text in *mensaje), -2 when the currency
// has no rate for the working date. Clients 0082 and 0044 take the buying rate for
// accounts of classes "A" and "G" and the selling rate for the others; every other
// installation the buying rate.
class RateBook {
public:
    RateBook(Connection& c, const Installation& in, const QDate& today) : m_c(c), m_in(in), m_today(today) {}
    // The local currency when the caller read it already (coparametr.cmonelocal).
    void knowLocalCurrency(const QString& code) { m_local = code.trimmed(); }
    Decimal tipo_cambio(const QString& currency, const QString& account, const AccountBook& accounts, QString* mensaje);
    // The callers' texts for -1 and -2.
    static QString noRateMessage();
    static QString noRateTodayMessage();
    // The rate as a caller fails on: the rate, or nullopt with *mensaje set.
    std::optional<Decimal> rateOrMessage(const QString& currency, const QString& account, const AccountBook& accounts,
                                         QString* mensaje);

private:
    struct DayRate {
        bool read = false, found = false;
        Decimal buying, selling;
    };
    Connection& m_c;
    Installation m_in;
    QDate m_today;
    std::optional<QString> m_local;
    QHash<QString, DayRate> m_rates;
};

// get_numeroasiento and get_numerorecibo.
struct DrawnNumber {
    bool ok = false;
    QString number;       // ten digits
    QString type;         // the entry type, for the entry number
    QString message;
    QString title;        // a message with a box of its own ("Control")
};
DrawnNumber get_numeroasiento(Connection& c, const QString& desk);
// The entry number of the desk's entry type read by the caller (cadefcajas joined to
// cotipasien); empty when the desk names no valid type.
DrawnNumber entryNumberOfType(Connection& c, const QString& type);
DrawnNumber get_numerorecibo(Connection& c, const QString& desk);
// The entry number of `type` claimed among the receipt's last claims; *drawn takes it. On
// PostgreSQL the raise of the type's counter and the check that no entry holds the number
// travel in the one trip (the check, a statement of its own after the raise, sees every
// entry committed before the raise got the row); a number an entry holds, or a type the
// raise does not find, is then drawn on its own (entryNumberOfType), which skips held
// numbers or refuses as it does alone. On SQLite, whose claim is one statement, it is
// claimed on its own.
LastClaims::Claim entryClaim(Connection& c, const QString& type, DrawnNumber* drawn);
QString tenDigits(qint64 number);
QString invalidEntryTypeMessage();

}  // namespace cashdesk::apply
