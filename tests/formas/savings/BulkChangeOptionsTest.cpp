// The option rules of the bulk change's screen as scripts of events.
#include "formas/savings/BulkChangeOptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace savings::bulkchange;

namespace {

TEST(BulkChangeOptions, PayQuotaExcludesTheOtherOptions) {
    // True makes the pay-quota option available. The instances are set to different ones because
    // equal ones would lock the capitalise box.
    BulkChangeOptions o(true);
    o.setInstances("0005-001", "0006-001");
    o.setFilter(Filter::Amount);
    o.setPrincipal(true);
    o.setInterest(true);
    o.setAccumulateQuota(true);
    o.setReportMissing(true);
    o.setIndividualVoucher(true);
    // Ticked last, so the options set above have to be cleared by this one event. Capitalise and
    // createInstance were not ticked before and must simply stay off.
    o.setPayQuota(true);
    const OptionState& s = o.state();
    EXPECT_TRUE(s.payQuota);
    EXPECT_EQ(s.filter, Filter::None);
    for (bool b : {s.principal, s.interest, s.capitalise, s.accumulateQuota, s.createInstance, s.reportMissing,
                   s.individualVoucher})
        EXPECT_FALSE(b);
    // Each of the seven, or a range filter, unticks it again.
    const std::vector<std::pair<const char*, std::function<void(BulkChangeOptions&)>>> undo = {
        {"Acumular la Cuota", [](BulkChangeOptions& x) { x.setAccumulateQuota(true); }},
        {"Crear numerador", [](BulkChangeOptions& x) { x.setCreateInstance(true); }},
        {"Emitir Asociados", [](BulkChangeOptions& x) { x.setReportMissing(true); }},
        {"comprobante individual", [](BulkChangeOptions& x) { x.setIndividualVoucher(true); }},
        {"Aplicar intereses a principal", [](BulkChangeOptions& x) { x.setCapitalise(true); }},
        {"Monto", [](BulkChangeOptions& x) { x.setFilter(Filter::Amount); }},
        {"Porcentaje", [](BulkChangeOptions& x) { x.setFilter(Filter::Percentage); }},
    };
    // A new object for each event, so every entry has to untick the option by itself.
    for (const auto& [what, event] : undo) {
        BulkChangeOptions x(true);
        x.setInstances("0005-001", "0006-001");
        x.setPayQuota(true);
        event(x);
        EXPECT_FALSE(x.state().payQuota) << what;
    }
    // Built with false, the object ignores the request instead of ticking the option.
    BulkChangeOptions other(false);
    other.setPayQuota(true);
    EXPECT_FALSE(other.state().payQuota) << "shown for client 0252 only";
}

TEST(BulkChangeOptions, SameInstanceLocksCapitalisation) {
    BulkChangeOptions o;
    o.setFilter(Filter::Percentage);
    // Equal instances tick capitalise by themselves and disable it together with the principal
    // box, even though a filter is already set.
    o.setInstances("0005-001", "0005-001");
    EXPECT_TRUE(o.state().capitalise);
    EXPECT_FALSE(o.state().capitaliseEnabled);
    EXPECT_FALSE(o.state().principalEnabled);
    o.setCapitalise(false);
    EXPECT_TRUE(o.state().capitalise) << "locked";
    // Different instances release the lock and also remove the tick it had forced, so capitalise
    // has to be chosen again.
    o.setInstances("0005-001", "0006-001");
    EXPECT_FALSE(o.state().capitalise);
    EXPECT_TRUE(o.state().capitaliseEnabled);
    o.setCapitalise(true);
    o.setFilter(Filter::Amount);
    EXPECT_FALSE(o.state().capitalise) << "a filter change unticks it for different instances";
}

TEST(BulkChangeOptions, FilterShowsTheRangesAndFreesTheBoxes) {
    const struct {
        Filter f;
        bool starts, ends, percent, enabled;
    } cases[] = {{Filter::Amount, true, true, false, true},
                 {Filter::Percentage, true, false, true, true},
                 {Filter::None, false, false, false, false}};
    // Each case starts from Amount with both boxes ticked. Setting Amount again or Percentage
    // keeps the principal ticked; None unticks and disables it, so one expected value serves both
    // checks.
    for (const auto& c : cases) {
        BulkChangeOptions o;
        o.setInstances("0005-001", "0006-001");
        // Set before the ticks because without a filter the principal box is disabled.
        o.setFilter(Filter::Amount);
        o.setPrincipal(true);
        o.setInterest(true);
        o.setFilter(c.f);
        EXPECT_EQ(o.state().startsShown, c.starts);
        EXPECT_EQ(o.state().endsShown, c.ends);
        EXPECT_EQ(o.state().percentMask, c.percent);
        EXPECT_EQ(o.state().principalEnabled, c.enabled);
        EXPECT_EQ(o.state().principal, c.enabled);
    }
}

}  // namespace
