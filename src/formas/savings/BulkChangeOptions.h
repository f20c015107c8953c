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
//     range boxes hidden; "Monto" shows the four ranges, "Porcentaje" the two first.
#include "BulkProductChange.h"

#include <QString>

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
};

class BulkChangeOptions {
public:
    explicit BulkChangeOptions(bool client0252 = false) { m_s.payQuotaShown = client0252; }
    const OptionState& state() const { return m_s; }

    void setFilter(Filter f);
    // The origin and destination as chosen in the lists ("0005-001").
    void setInstances(const QString& origin, const QString& destination);
    void setPrincipal(bool on);
    void setInterest(bool on);
    void setCapitalise(bool on);
    void setAccumulateQuota(bool on);
    void setCreateInstance(bool on);
    void setReportMissing(bool on);
    void setIndividualVoucher(bool on);
    void setPayQuota(bool on);

private:
    void refresh();
    void dropPayQuota(bool ticked) {
        if (ticked) m_s.payQuota = false;
    }
    OptionState m_s;
};

}  // namespace savings::bulkchange
