// The mode switches of the report of the payroll sent as event scripts: each script is
// what the user does, one event after another, and the state the switches end in.
#include "formas/payroll/report/SentReportModes.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using payroll::sentreport::SentReportModes;
using payroll::sentreport::Switch;

// A switch as "checked/enabled/visible" letters: C or c, E or e, V or v.
std::string show(const Switch& s) {
    // Capitals mean true, so "cEv" is an unticked switch that is enabled yet hidden. Enabled and
    // visible are printed apart because the scripts expect them to differ.
    return std::string(s.checked ? "C" : "c") + (s.enabled ? "E" : "e") + (s.visible ? "V" : "v");
}
// compare validate details excel short | grouping, groupingEnabled, fileBox
std::string state(const SentReportModes& m) {
    // In "ceV CEV CEV cEV cev | 0E f" the validation and its details are ticked, the short format
    // is both disabled and hidden, grouping 0 is still open to choice and the file box is hidden.
    // A field added here changes the expected text of every script.
    return show(m.compare) + " " + show(m.validate) + " " + show(m.details) + " " + show(m.excel) + " " +
           show(m.shortFormat) + " | " + std::to_string(m.grouping) + (m.groupingEnabled ? "E" : "e") +
           (m.fileBoxVisible ? " F" : " f");
}

using Event = std::function<void(SentReportModes&)>;
// The value is captured by copy because the event runs long after this call has returned; a
// captured reference would dangle.
Event compare(bool on) { return [on](SentReportModes& m) { m.setCompare(on); }; }
Event validate(bool on) { return [on](SentReportModes& m) { m.setValidate(on); }; }
Event details(bool on) { return [on](SentReportModes& m) { m.setDetails(on); }; }
Event excel(bool on) { return [on](SentReportModes& m) { m.setExcel(on); }; }
Event shortFormat(bool on) { return [on](SentReportModes& m) { m.setShort(on); }; }
Event group(int g) { return [g](SentReportModes& m) { m.chooseGrouping(g); }; }
// Both arguments are counts of what is marked, not changes to them: marks(3, 0) offers the
// comparison, while marks(3, 5) and marks(0, 0) withdraw it.
Event marks(int products, int lines) { return [=](SentReportModes& m) { m.marksChanged(products, lines); }; }

TEST(SentReportModesTest, EventScripts) {
    struct Script {
        const char* name;
        std::vector<Event> events;
        // The state after the last event only. To pin a state in the middle, add a script that
        // stops there.
        std::string expected;
    };
    // Order matters within a script. The validation has two separate locks, the export and the
    // comparison: with both on, clearing either one leaves it at "ceV", as the last two scripts
    // show. Ticking the comparison also resets the grouping, so group(3) followed by compare(true)
    // ends in "0e", and unticking brings back "0E", not 3.
    const std::vector<Script> scripts = {
        {"at opening", {}, "ceV cEV cEv cEV cEv | 0E f"},
        {"the comparison is offered only with products and no line marked",
         {marks(3, 0)}, "cEV cEV cEv cEV cEv | 0E f"},
        {"every line marked disables it", {marks(3, 0), marks(3, 5)}, "ceV cEV cEv cEV cEv | 0E f"},
        {"unmarking every product disables it", {marks(3, 0), marks(0, 0)}, "ceV cEV cEv cEV cEv | 0E f"},
        {"a disabled comparison cannot be ticked", {compare(true)}, "ceV cEV cEv cEV cEv | 0E f"},
        {"the comparison locks the grouping and the validation",
         {marks(2, 0), group(3), validate(true), details(true), compare(true)}, "CEV ceV cEv cEV cEv | 0e f"},
        {"clearing it gives them back, the grouping stays Sin Agrupar",
         {marks(2, 0), group(3), compare(true), compare(false)}, "cEV cEV cEv cEV cEv | 0E f"},
        {"a change of a mark clears the comparison",
         {marks(2, 0), compare(true), marks(2, 0)}, "cEV cEV cEv cEV cEv | 0E f"},
        {"the validation shows the details and locks the short format",
         {validate(true), details(true)}, "ceV CEV CEV cEV cev | 0E f"},
        {"clearing the validation hides and clears the details",
         {validate(true), details(true), validate(false)}, "ceV cEV cEv cEV cEv | 0E f"},
        {"the export shows the file box and the short format, and clears the validation",
         {validate(true), excel(true)}, "ceV ceV cEv CEV cEV | 0E F"},
        {"the short format is offered only without grouping",
         {excel(true), shortFormat(true), group(2)}, "ceV ceV cEv CEV cEv | 2E F"},
        {"and again when the grouping is Sin Agrupar", {excel(true), group(2), group(0)}, "ceV ceV cEv CEV cEV | 0E F"},
        {"clearing the export hides and clears the short format",
         {excel(true), shortFormat(true), excel(false)}, "ceV cEV cEv cEV cEv | 0E f"},
        {"the comparison with the export hides the short format",
         {marks(1, 0), excel(true), shortFormat(true), compare(true)}, "CEV ceV cEv CEV cEv | 0e F"},
        {"clearing it with the export on keeps the validation off",
         {marks(1, 0), excel(true), compare(true), compare(false)}, "cEV ceV cEv CEV cEV | 0E F"},
        {"clearing the export while comparing keeps the validation disabled",
         {marks(1, 0), excel(true), compare(true), excel(false)}, "CEV ceV cEv cEV cEv | 0e f"},
    };
    for (const Script& s : scripts) {
        // A new object for each script, so no switch carries over and the scripts can be reordered
        // freely.
        SentReportModes m;
        for (const Event& e : s.events) e(m);
        // EXPECT lets the remaining scripts run after a mismatch, and the name tells which one
        // failed.
        EXPECT_EQ(state(m), s.expected) << s.name;
        // Never both the export and the validation.
        EXPECT_FALSE(m.excel.checked && m.validate.checked) << s.name;
    }
}

}  // namespace
