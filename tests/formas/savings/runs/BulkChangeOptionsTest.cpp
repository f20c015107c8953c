// The option rules of the bulk change's screen as scripts of events.
#include "formas/savings/runs/BulkChangeOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace savings::bulkchange;

namespace {

// Ticks options, then pay-quota, and expects the later event to win. The capitalisation and the
// created instance are not ticked beforehand, so for those two the check shows only that pay-quota
// does not switch them on.
TEST(BulkChangeOptions, PayQuotaExcludesTheOtherOptions) {
    // Built with true the object offers the pay-quota box. The one built with false at the end of
    // the test ignores the same setPayQuota(true) call.
    BulkChangeOptions o(true);
    o.setInstances("0005-001", "0006-001");
    o.setFilter(Filter::Amount);
    o.setPrincipal(true);
    o.setInterest(true);
    o.setAccumulateQuota(true);
    o.setReportMissing(true);
    o.setIndividualVoucher(true);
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
    // Each event gets a fresh object with pay-quota ticked, so an earlier event cannot have
    // unticked it already and hidden one that has no effect.
    for (const auto& [what, event] : undo) {
        BulkChangeOptions x(true);
        // The instances differ so that the capitalisation box is free. With equal ones it would be
        // locked, and setCapitalise(true) would not be a change by the user.
        x.setInstances("0005-001", "0006-001");
        x.setPayQuota(true);
        event(x);
        EXPECT_FALSE(x.state().payQuota) << what;
    }
    BulkChangeOptions other(false);
    other.setPayQuota(true);
    EXPECT_FALSE(other.state().payQuota) << "shown for client 0252 only";
}

// Equal instances tick the capitalisation and lock it. Picking a different destination undoes
// both, and from then on the tick belongs to the user until the filter changes.
TEST(BulkChangeOptions, SameInstanceLocksCapitalisation) {
    BulkChangeOptions o;
    o.setFilter(Filter::Percentage);
    o.setInstances("0005-001", "0005-001");
    EXPECT_TRUE(o.state().capitalise);
    EXPECT_FALSE(o.state().capitaliseEnabled);
    // The percentage filter alone would enable the principal box, as the next test shows. Equal
    // instances take precedence over it.
    EXPECT_FALSE(o.state().principalEnabled);
    o.setCapitalise(false);
    EXPECT_TRUE(o.state().capitalise) << "locked";
    o.setInstances("0005-001", "0006-001");
    EXPECT_FALSE(o.state().capitalise);
    EXPECT_TRUE(o.state().capitaliseEnabled);
    o.setCapitalise(true);
    o.setFilter(Filter::Amount);
    EXPECT_FALSE(o.state().capitalise) << "a filter change unticks it for different instances";
}

// Each case starts under the amount filter with both boxes ticked and then applies its own filter,
// so it checks what a filter shows and also what it does to ticks already set.
TEST(BulkChangeOptions, FilterShowsTheRangesAndFreesTheBoxes) {
    const struct {
        Filter f;
        bool starts, ends, percent, enabled;
    } cases[] = {{Filter::Amount, true, true, false, true},
                 {Filter::Percentage, true, false, true, true},
                 {Filter::None, false, false, false, false}};
    for (const auto& c : cases) {
        BulkChangeOptions o;
        o.setInstances("0005-001", "0006-001");
        // The amount filter has to come before the two ticks, because the boxes are disabled while
        // there is no filter.
        o.setFilter(Filter::Amount);
        o.setPrincipal(true);
        o.setInterest(true);
        o.setFilter(c.f);
        EXPECT_EQ(o.state().startsShown, c.starts);
        EXPECT_EQ(o.state().endsShown, c.ends);
        EXPECT_EQ(o.state().percentMask, c.percent);
        EXPECT_EQ(o.state().principalEnabled, c.enabled);
        // The expected tick equals the expected enabled flag: going from amount to percentage
        // keeps the tick, and going to no filter clears it along with disabling the box.
        EXPECT_EQ(o.state().principal, c.enabled);
    }
}

// The income-tax box as the origin product's charges, the surplus products and the
// capitalisation decide it. Every case ends on the state after the events; the charges
// procedure is asked with the origin's product code.
TEST(BulkChangeOptions, IncomeTaxFollowsTheOriginsCharges) {
    // Builds the procedure's answer. A null first argument gives nullopt for a failed call, an
    // empty one gives a cursor without rows, and a null second argument leaves out the cmodificar
    // column, which is the answer of an older server.
    auto rows = [](const char* varies, const char* changeable) -> std::optional<Cursor> {
        if (!varies) return std::nullopt;   // the call failed
        Cursor c(changeable ? QStringList{"cvariaxaho", "cmodificar"} : QStringList{"cvariaxaho"});
        if (*varies) {
            if (changeable) c.append({QString::fromLatin1(varies), QString::fromLatin1(changeable)});
            else c.append({QString::fromLatin1(varies)});
        }
        return c;
    };
    // The last four flags are the expected state. In the first four cases the tax box stays hidden
    // while the capitalisation keeps the user's tick, so a missing answer must not disturb the
    // other options.
    const struct {
        const char* what;
        bool on;
        std::optional<Cursor> answer;
        QString origin, destination;
        const char* interest;
        bool tickCapitalise;
        bool shown, ticked, enabled, capitalise;
    } cases[] = {
        {"charges logic off", false, rows("S", nullptr), "0005-001", "0006-001", "10", true, false, false, false, true},
        {"failed call", true, rows(nullptr, nullptr), "0005-001", "0006-001", "10", true, false, false, false, true},
        {"no charges", true, rows("", nullptr), "0005-001", "0006-001", "10", true, false, false, false, true},
        {"charges not by saving", true, rows("N", "S"), "0005-001", "0006-001", "10", true, false, false, false, true},
        {"surplus, older server", true, rows("S", nullptr), "0008-001", "0006-001", "10", false, true, true, false, false},
        {"surplus, changeable", true, rows("S", "S"), "0008-001", "0006-001", "10", false, true, false, true, false},
        {"capitalised surplus", true, rows("S", "N"), "0009-001", "0006-001", "0", false, true, true, false, false},
        {"other product, capitalised interest", true, rows("S", "S"), "0005-001", "0006-001", "10", true, true, true, false,
         true},
        {"other product, not capitalised", true, rows("S", "N"), "0005-001", "0006-001", "10", false, true, false, false,
         false},
        {"same instance with interest", true, rows("S", "N"), "0005-001", "0005-001", "10", false, true, true, false, true},
        {"same instance without interest", true, rows("S", "N"), "0005-001", "0005-001", "0", false, true, false, false,
         false},
    };
    for (const auto& c : cases) {
        QStringList asked;
        BulkChangeOptions o;
        // The charges are set before the instances because choosing the instances is what asks for
        // them. The lambda refers to asked, which is declared before o and so outlives it.
        o.setCharges({c.on, "0008", "0009", [&](const QString& product) {
                          asked << product;
                          return c.answer;
                      }});
        o.setFilter(Filter::Percentage);
        // The third value is the origin's interest. For equal instances it decides the
        // capitalisation: with 10 the box is ticked and the tax box follows it, with 0 both stay
        // unticked.
        o.setInstances(c.origin, c.destination, Decimal::fromString(QString::fromLatin1(c.interest)));
        if (c.tickCapitalise) o.setCapitalise(true);
        const OptionState& s = o.state();
        EXPECT_EQ(s.incomeTaxShown, c.shown) << c.what;
        EXPECT_EQ(s.incomeTax, c.ticked) << c.what;
        EXPECT_EQ(s.incomeTaxEnabled, c.enabled) << c.what;
        EXPECT_EQ(s.capitalise, c.capitalise) << c.what;
        // value(0) yields an empty string when nothing was asked, so a missing call fails the
        // comparison instead of reading past the list. The product is the first four characters,
        // "0008" out of "0008-001".
        if (c.on) EXPECT_EQ(asked.value(0), c.origin.left(4)) << c.what;
        else EXPECT_TRUE(asked.isEmpty()) << c.what;
    }
}

// The user's own changes: the free box takes the tick, a locked one does not; a filter
// change hides it and asks again; unticking the capitalisation unticks the box again.
TEST(BulkChangeOptions, IncomeTaxAfterTheUsersChanges) {
    int calls = 0;
    auto charges = [&calls](const char* changeable) {
        // The parameter changeable is captured by value because the lambda is called after this
        // function has returned. The counter is captured by reference so that both objects below
        // add to the same total.
        return ChargesContext{true, "0008", {}, [&calls, changeable](const QString&) -> std::optional<Cursor> {
                                  ++calls;
                                  Cursor c({"cvariaxaho", "cmodificar"});
                                  c.append({QStringLiteral("S"), QString::fromLatin1(changeable)});
                                  return c;
                              }};
    };
    BulkChangeOptions surplus;
    surplus.setCharges(charges("S"));
    surplus.setInstances("0008-001", "0006-001", Decimal(5));
    // For the surplus product with "S" in cmodificar the box starts unticked and free, so the tick
    // here is the user's own. The filter change afterwards has to drop it.
    surplus.setIncomeTax(true);
    EXPECT_TRUE(surplus.state().incomeTax);
    surplus.setFilter(Filter::Amount);
    EXPECT_TRUE(surplus.state().incomeTaxShown);
    EXPECT_FALSE(surplus.state().incomeTax) << "hidden, unticked and shown again";

    BulkChangeOptions other;
    // With "N" the box is locked and follows the capitalisation alone: the direct tick is ignored,
    // while ticking and unticking the capitalisation moves it both ways.
    other.setCharges(charges("N"));
    other.setInstances("0005-001", "0006-001", Decimal(5));
    other.setIncomeTax(true);
    EXPECT_FALSE(other.state().incomeTax) << "locked";
    other.setCapitalise(true);
    EXPECT_TRUE(other.state().incomeTax);
    other.setCapitalise(false);
    EXPECT_FALSE(other.state().incomeTax);
    // The first object asks twice, for its instances and its filter. The second asks three times,
    // for its instances and the two capitalisation changes. The setIncomeTax calls add nothing to
    // the five.
    EXPECT_EQ(calls, 5) << "each change asks for the charges again";
}

}  // namespace
