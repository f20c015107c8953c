/*
 * Keeps the option boxes consistent by recomputing dependent state after each event. Filter,
 * instance and pay-quota changes go through refresh, which derives visibility, locks and forced
 * ticks, and ends in refreshIncomeTax when charges are on and an origin is chosen. The remaining
 * setters change their own box and, when ticked, drop the pay-quota choice.
 */
#include "BulkChangeOptions.h"

namespace savings::bulkchange {

void BulkChangeOptions::refresh() {
    const bool ranges = m_s.filter != Filter::None;
    m_s.startsShown = ranges;
    m_s.endsShown = m_s.filter == Filter::Amount;
    m_s.percentMask = m_s.filter == Filter::Percentage;
    m_s.interestEnabled = ranges;
    // Capitalise is set again on every pass, so with different instances a filter change also
    // clears a tick the user made.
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
    m_s.incomeTax = m_s.incomeTaxShown = false;
    if (!m_charges.on || m_origin.isEmpty()) return;
    // With the same instance and an origin interest of 0, the box ends unticked yet still locked.
    if (m_s.sameInstance && m_s.capitalise && !(m_originInterest > Decimal(0))) m_s.capitalise = false;
    refreshIncomeTax();
}

// Clears its three fields itself because setCapitalise calls it without refresh, and every early
// return must leave the box hidden.
void BulkChangeOptions::refreshIncomeTax() {
    m_s.incomeTax = m_s.incomeTaxShown = m_s.incomeTaxEnabled = false;
    if (!m_charges.on || m_origin.isEmpty() || !m_charges.productCharges) return;
    // The code is the first four characters of the list key: "0005-001" gives "0005".
    const QString product = m_origin.left(4);
    const std::optional<Cursor> rows = m_charges.productCharges(product);
    if (!rows) return;   // the charges could not be read: the box stays hidden
    // Both default to "N", so no rows, a blank cvariaxaho or an absent cmodificar column never
    // shows or frees the box.
    QString varies = QStringLiteral("N"), changeable = QStringLiteral("N");
    if (!rows->isEmpty() && !rows->value(0, QStringLiteral("cvariaxaho")).toString().trimmed().isEmpty()) {
        varies = rows->value(0, QStringLiteral("cvariaxaho")).toString().trimmed();
        if (rows->hasColumn(QStringLiteral("cmodificar")))
            changeable = rows->value(0, QStringLiteral("cmodificar")).toString().trimmed();
    }
    if (varies != QLatin1String("S")) return;
    m_s.incomeTaxShown = true;
    // The empty checks keep an unset surplus code from matching.
    const bool surplus = (!m_charges.surplusProduct.isEmpty() && product == m_charges.surplusProduct) ||
                         (!m_charges.capitalisedSurplusProduct.isEmpty() && product == m_charges.capitalisedSurplusProduct);
    if (surplus) {
        const bool free = changeable == QLatin1String("S");
        m_s.incomeTax = !free;
        m_s.incomeTaxEnabled = free;
    } else {
        // With origin interest 25.00 the box follows capitalise; with 0 it stays unticked either
        // way.
        m_s.incomeTax = m_s.capitalise && m_originInterest > Decimal(0);
        m_s.incomeTaxEnabled = false;
    }
}

void BulkChangeOptions::setIncomeTax(bool on) {
    if (m_s.incomeTaxShown && m_s.incomeTaxEnabled) m_s.incomeTax = on;
}

void BulkChangeOptions::setFilter(Filter f) {
    m_s.filter = f;
    refresh();
}

// The origin and its interest are stored before refresh, which reads both. Two empty keys do not
// count as the same instance.
void BulkChangeOptions::setInstances(const QString& origin, const QString& destination, const Decimal& originInterest) {
    m_origin = origin;
    m_originInterest = originInterest;
    m_s.sameInstance = !origin.isEmpty() && origin == destination;
    refresh();
}

// Pay quota drops on the resulting value, not the request: a tick refused because the box is
// disabled leaves it alone.
void BulkChangeOptions::setPrincipal(bool on) {
    m_s.principal = on && m_s.principalEnabled;
    dropPayQuota(m_s.principal);
}

void BulkChangeOptions::setInterest(bool on) {
    m_s.interest = on && m_s.interestEnabled;
    if (!m_s.sameInstance) m_s.capitalise = false;
    dropPayQuota(m_s.interest);
}

// Calls refreshIncomeTax, not refresh, since refresh would reset the tick just made.
void BulkChangeOptions::setCapitalise(bool on) {
    if (!m_s.capitaliseEnabled) return;
    m_s.capitalise = on;
    dropPayQuota(on);
    refreshIncomeTax();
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

// Either value moves the filter to None. That must come before refresh, which clears pay quota
// under a range filter.
void BulkChangeOptions::setPayQuota(bool on) {
    if (!m_s.payQuotaShown) return;
    m_s.payQuota = on;
    if (on) {
        m_s.accumulateQuota = m_s.createInstance = m_s.reportMissing = false;
        m_s.principal = m_s.interest = m_s.individualVoucher = false;
        if (m_s.capitaliseEnabled) m_s.capitalise = false;
    }
    m_s.filter = Filter::None;
    refresh();
    m_s.payQuota = on;
}

}  // namespace savings::bulkchange
