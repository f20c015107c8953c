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

DayRate DayExchangeRate::met_tipocambio(const QString& currency) {
    DayRate answer;
    if (!m_local) {
        Local l;
        Cursor r;
        l.ok = m_c.execTolerant(QStringLiteral("SELECT p.cmonelocal, m.cdescmoned FROM coparametr p"
                                               " LEFT JOIN comoneda m ON m.ccodmoneda = p.cmonelocal"),
                                {}, &r) &&
               !r.isEmpty();
        if (l.ok) {
            l.code = r.value(0, 0).toString().trimmed();
            l.description = r.value(0, 1).toString().trimmed();
        }
        m_local = l;
    }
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
        const QDate day = m_day.isValid() ? m_day : globals().vpbdfechahoy;
        std::optional<Rates> rates;
        Cursor r;
        // A failed read counts as a day without a rate; rates are stored at the start of
        // their day, the bounds take the whole day.
        if (day.isValid() &&
            m_c.execTolerant(QStringLiteral("SELECT ntipocamco, ntipocamve FROM cotipocambio WHERE ccodmoneda = ?"
                                            " AND dfechatipo >= ? AND dfechatipo < ? ORDER BY dfechatipo DESC LIMIT 1"),
                             {code, day, day.addDays(1)}, &r) &&
            !r.isEmpty()) {
            const Value buy = r.value(0, 0), sell = r.value(0, 1);
            rates = Rates{buy.isNull() ? Decimal(1) : buy.toDecimal(), sell.isNull() ? Decimal(1) : sell.toDecimal()};
        }
        cached = m_rates.insert(code, rates);
    }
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
