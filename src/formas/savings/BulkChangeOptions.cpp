/*
 * Keeps the option boxes consistent after each user event. The setters store the new choice, and
 * those that change the filter, the instances or the quota payment then call refresh(), which
 * derives what is enabled, shown or forced. The remaining setters touch only their own boxes and,
 * when ticked, clear payQuota.
 */
#include "BulkChangeOptions.h"

namespace savings::bulkchange {

void BulkChangeOptions::refresh() {
    const bool ranges = m_s.filter != Filter::None;
    m_s.startsShown = ranges;
    m_s.endsShown = m_s.filter == Filter::Amount;
    m_s.percentMask = m_s.filter == Filter::Percentage;
    m_s.interestEnabled = ranges;
    if (m_s.sameInstance) {
        m_s.capitalise = true;
        m_s.capitaliseEnabled = false;
        m_s.principalEnabled = false;
    } else {
        m_s.capitalise = false;
        m_s.capitaliseEnabled = true;
        m_s.principalEnabled = ranges;
    }
    if (!ranges) {
        m_s.principal = m_s.interest = false;
    } else {
        m_s.payQuota = false;
    }
}

void BulkChangeOptions::setFilter(Filter f) {
    m_s.filter = f;
    refresh();
}

void BulkChangeOptions::setInstances(const QString& origin, const QString& destination) {
    // Two empty choices do not count as the same instance: "0005-001" twice gives true, "" twice
    // gives false.
    m_s.sameInstance = !origin.isEmpty() && origin == destination;
    refresh();
}

void BulkChangeOptions::setPrincipal(bool on) {
    // A tick on a disabled box is stored as false, and passing that stored value on means the
    // ignored tick does not clear payQuota either.
    m_s.principal = on && m_s.principalEnabled;
    dropPayQuota(m_s.principal);
}

void BulkChangeOptions::setInterest(bool on) {
    m_s.interest = on && m_s.interestEnabled;
    if (!m_s.sameInstance) m_s.capitalise = false;
    dropPayQuota(m_s.interest);
}

void BulkChangeOptions::setCapitalise(bool on) {
    if (!m_s.capitaliseEnabled) return;
    m_s.capitalise = on;
    dropPayQuota(on);
}

void BulkChangeOptions::setAccumulateQuota(bool on) {
    m_s.accumulateQuota = on;
    dropPayQuota(on);
}
void BulkChangeOptions::setCreateInstance(bool on) {
    m_s.createInstance = on;
    dropPayQuota(on);
}
void BulkChangeOptions::setReportMissing(bool on) {
    m_s.reportMissing = on;
    dropPayQuota(on);
}
void BulkChangeOptions::setIndividualVoucher(bool on) {
    m_s.individualVoucher = on;
    dropPayQuota(on);
}

void BulkChangeOptions::setPayQuota(bool on) {
    if (!m_s.payQuotaShown) return;
    m_s.payQuota = on;
    if (on) {
        m_s.accumulateQuota = m_s.createInstance = m_s.reportMissing = false;
        m_s.principal = m_s.interest = m_s.individualVoucher = false;
        // When the instances are equal this box is locked on, so it keeps its tick.
        if (m_s.capitaliseEnabled) m_s.capitalise = false;
    }
    m_s.filter = Filter::None;
    refresh();
    m_s.payQuota = on;
}

}  // namespace savings::bulkchange
