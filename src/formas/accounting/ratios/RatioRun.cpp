#include "RatioRun.h"

#include "AnalysisSettings.h"
#include "core/Text.h"
#include "db/Connection.h"
#include "services/SqlErrors.h"

namespace finanalysis {

QString termCheckRefusal(Connection& c, const RatioTerm& t, const QString& code) {
    AccountRow a;
    const AccountRead read = readAccount(c, code, &a);
    return ratiocalc::termRefusal(read, a, t);
}

RatioRun::Outcome RatioRun::run(const Input& in) {
    using Kind = Outcome::Kind;
    for (const Ratio& r : ratios()) {
        if (!in.ticked[size_t(r.number)]) continue;
        std::vector<Decimal> balances;
        QStringList codes;
        for (int i = 0; i < r.termCount(); ++i) {
            const RatioTerm& t = term(r.terms[size_t(i)]);
            if (!in.check(t)) return {Kind::Refused, r.number, t.number, {}};
            const QString code = in.code(t);
            AccountRow a;
            const AccountRead read = readAccount(m_c, code, &a);
            if (read == AccountRead::Failed)
                return {Kind::Failed, r.number, t.number,
                        QStringLiteral("No se pudo leer la cuenta de la razón financiera.\n\n") + sqlErrorMessage(m_c)};
            if (read == AccountRead::Missing)   // left the chart since the check
                return {Kind::Failed, r.number, t.number, t.missingMessage()};
            const Decimal b = ratiocalc::termBalance(a, t);
            m_held.balance[size_t(t.number)] = b;
            m_held.description[size_t(t.number)] = a.description;
            balances.push_back(b);
            codes << code.trimmed();
        }
        m_held.total[size_t(r.number)] = ratiocalc::total(r, balances);
        m_held.computed[size_t(r.number)] = true;
        if (in.computed) in.computed(r);
        if (!storeSettings(m_c, {{ratioColumns(r), codes}}))
            return {Kind::Failed, r.number, 0,
                    QStringLiteral("No se pudieron guardar las cuentas de la razón financiera.\n\n") +
                        sqlErrorMessage(m_c)};
    }
    return {};
}

}  // namespace finanalysis
