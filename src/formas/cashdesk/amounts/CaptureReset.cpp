/*
 * Resets a credit capture and works out a term from an instalment: clear() wipes a CreditAmounts
 * in place, while limpiar_datos returns a fresh ClearedCapture for the caller to use.
 */
#include "CaptureReset.h"

#include "CreditAmounts.h"
#include "services/Probes.h"
#include "services/loans/Instalment.h"

namespace cashdesk {

ClearedCapture limpiar_datos(const QString& currencyInUse, const QString& localCurrency) {
    ClearedCapture c;
    // Client 0295 keeps the currency in use; the others return to the local one.
    c.currency = fnc_eselcliente(QStringLiteral("0295")) ? currencyInUse : localCurrency;
    return c;
}

std::optional<long long> termForInstalment(const QString& mode, const Decimal& financed, const Decimal& annualRate,
                                           const Decimal& instalment, int memberYearDays, int frequency, int grace) {
    // A 360-day year gives 1; any other value, such as 365, gives 2.
    const int lineCode = memberYearDays == 360 ? 1 : 2;
    return loans::fnc_calculaperiodo(mode, financed, annualRate, instalment, lineCode, frequency, grace);
}

void CreditAmounts::clear() {
    amounts.reset();
    prp_interes_calculado = Decimal(0);
    credit.reset();
    cur_cargos.clear();
    cur_plenvitran_nuevo.clear();
    amountBox = Decimal(0);
    amountLocked = false;
    spinner = 0;
    m_calendar.reset();
}

}  // namespace cashdesk
