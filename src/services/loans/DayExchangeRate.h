#pragma once
// met_tipocambio: the day's buying and selling rate of a currency for the screens that
// show amounts in the local currency (products, credits, the printed plan).
//
// The answer is typed: the result text (the local currency's trimmed description, or
// "-1" when the accounting parameters cannot be read or a foreign currency has no rate
// for the working date), both rates (1 for the local currency and when no rate was
// found; a null rate reads as 1) and the local flag. A foreign currency without a rate
// shows "Tipo de cambio a la fecha no está registrado" on every call, as each row of a
// grid asks. The local currency and each currency's rates are read once per load:
// startLoad() drops what was read.
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace loans {

struct DayRate {
    QString result;
    Decimal buying{1};    // vpbn_compra67
    Decimal selling{1};   // vpbn_venta
    bool local = true;    // vpbb_monenacional
    bool failed() const { return result == QLatin1String("-1"); }
};

class DayExchangeRate {
public:
    // `day`: the working date (vpbdfechahoy when null).
    explicit DayExchangeRate(Connection& c, const QDate& day = {});
    // A new load of a screen's grid: the next calls read again.
    void startLoad();
    DayRate met_tipocambio(const QString& currency);
    // The local currency's code, once a call has read it (empty before or on failure).
    QString localCode() const { return m_local ? m_local->code : QString(); }

    // For a caller that sends its own reads together (Connection::readTogether): whether
    // the local currency is still to be read, the read of it, and what it answered.
    bool needsLocal() const { return !m_local; }
    static Connection::Statement localRead(Cursor* out);
    void takeLocal(const Connection::Statement& read);
    // The day's rates of the foreign ones among `currencies` not read yet, read together in
    // one round trip, so that the calls for them find them; the calls still say what is
    // missing. Reads the local currency first when needed.
    void preload(const QStringList& currencies);

private:
    struct Local { bool ok = false; QString code, description; };
    struct Rates { Decimal buying, selling; };
    void readLocal();
    QDate rateDay() const;
    static const QString& ratesSql();
    static std::optional<Rates> ratesOf(const Cursor& r);
    Connection& m_c;
    QDate m_day;
    std::optional<Local> m_local;
    QHash<QString, std::optional<Rates>> m_rates;   // none: no row for the day
};

}  // namespace loans
