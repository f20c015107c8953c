#pragma once
// The option rules of the bulk change of products' screen, without widgets: what each
// box holds and whether it is enabled or shown, as a function of the options. The screen
// calls one method per user event and copies the state to its controls, so the rules
// are tested as scripts of events.
//   - "Pagar Cuota" excludes seven options and sets the filter to "Ninguno"; ticking any
//     of the seven, or choosing "Monto" or "Porcentaje", unticks it;
//   - the same instance as origin and destination ticks and locks "Aplicar intereses a
//     principal" and locks "Aplica a principal"; other instances untick it;
//   - under "Ninguno" the principal and interest boxes are unticked and disabled and the
//     range boxes hidden; "Monto" shows the four ranges, "Porcentaje" the two first;
//   - with the charges logic on, "Cobro de impuesto de renta" is hidden and unticked at
//     every filter, destination or capitalisation change, then shown again when the
//     origin product's charges vary by saving (cvariaxaho): ticked and locked for the two
//     surplus products (free and unticked when their charges say cmodificar), otherwise
//     ticked only while interest is capitalised and the origin holds interest.
#include "BulkProductChange.h"
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>
#include <functional>
#include <optional>

namespace savings::bulkchange {

struct OptionState {
    Filter filter = Filter::None;
    bool principal = false, principalEnabled = false;
    bool interest = false, interestEnabled = false;
    bool capitalise = false, capitaliseEnabled = true;
    bool accumulateQuota = false, createInstance = true, reportMissing = false, individualVoucher = false;
    bool payQuota = false;
    bool payQuotaShown = false;   // client 0252 only
    bool startsShown = false, endsShown = false;   // Txtnmontoinic/Txtnmonintini, Txtnmontofina/Txtnmonintfin
    bool percentMask = false;     // "999.99" on the first two range boxes
    bool sameInstance = false;
    bool incomeTax = false, incomeTaxShown = false, incomeTaxEnabled = false;   // chkccobrariva
};

// The charges logic as the income-tax box needs it.
struct ChargesContext {
    bool on = false;
    QString surplusProduct, capitalisedSurplusProduct;
    // The product's charges (rows with cvariaxaho and, on newer servers, cmodificar);
    // none when the call failed.
    std::function<std::optional<Cursor>(const QString& product)> productCharges;
};

class BulkChangeOptions {
public:
    explicit BulkChangeOptions(bool client0252 = false) { m_s.payQuotaShown = client0252; }
    const OptionState& state() const { return m_s; }

    void setCharges(ChargesContext charges) { m_charges = std::move(charges); }

    void setFilter(Filter f);
    // The origin and destination as chosen in the lists ("0005-001"), with the origin
    // row's total interest.
    void setInstances(const QString& origin, const QString& destination, const Decimal& originInterest = Decimal(0));
    void setPrincipal(bool on);
    void setInterest(bool on);
    void setCapitalise(bool on);
    void setAccumulateQuota(bool on);
    void setCreateInstance(bool on);
    void setReportMissing(bool on);
    void setIndividualVoucher(bool on);
    void setPayQuota(bool on);
    void setIncomeTax(bool on);

private:
    void refresh();
    void refreshIncomeTax();
    void dropPayQuota(bool ticked) {
        if (ticked) m_s.payQuota = false;
    }
    OptionState m_s;
    ChargesContext m_charges;
    QString m_origin;
    Decimal m_originInterest;
};

}  // namespace savings::bulkchange
