/*
 * Keeps the option switches of a report screen consistent with each other. The setters stand for
 * the user's clicks and ignore a switch that is disabled or hidden; check changes the value and
 * runs that switch's effects, which may in turn change other switches through check. Comparison,
 * validation and Excel output thus settle which options remain on offer.
 */
#include "SentReportModes.h"

namespace payroll::sentreport {

SentReportModes::SentReportModes() {
    // The comparison becomes available only through marksChanged.
    compare.enabled = false;
    details.visible = false;
    shortFormat.visible = false;
}

// Sets a switch and, when its value changed, runs its effects.
void SentReportModes::check(Switch& s, bool on, void (SentReportModes::*changed)(bool)) {
    // Stopping when the value is unchanged keeps the effects from running twice and ends the chain
    // between switches.
    if (s.checked == on) return;
    s.checked = on;
    if (changed) (this->*changed)(on);
}

void SentReportModes::setCompare(bool on) {
    if (compare.enabled && compare.visible) check(compare, on, &SentReportModes::compareChanged);
}
void SentReportModes::setValidate(bool on) {
    if (validate.enabled && validate.visible) check(validate, on, &SentReportModes::validateChanged);
}
void SentReportModes::setDetails(bool on) {
    if (details.enabled && details.visible) check(details, on, nullptr);
}
void SentReportModes::setExcel(bool on) {
    if (excel.enabled && excel.visible) check(excel, on, &SentReportModes::excelChanged);
}
void SentReportModes::setShort(bool on) {
    if (shortFormat.enabled && shortFormat.visible) check(shortFormat, on, nullptr);
}

void SentReportModes::compareChanged(bool on) {
    if (on) {
        grouping = 0;
        groupingEnabled = false;
        // check ignores enabled and visible, so effects can also untick a switch the user cannot
        // reach.
        check(validate, false, &SentReportModes::validateChanged);
        validate.enabled = false;
        check(details, false, nullptr);
        details.visible = false;
        check(shortFormat, false, nullptr);
        shortFormat.visible = false;
        return;
    }
    groupingEnabled = true;
    validate.enabled = !excel.checked;
    if (excel.checked) check(validate, false, &SentReportModes::validateChanged);
    details.visible = validate.checked;
    // No test of the grouping is needed: the comparison set it to 0, and chooseGrouping is ignored
    // while it is on.
    shortFormat.visible = excel.checked;
}

void SentReportModes::validateChanged(bool on) {
    if (on) {
        details.visible = true;
        check(shortFormat, false, nullptr);
        shortFormat.enabled = false;
        return;
    }
    details.visible = false;
    check(details, false, nullptr);
    shortFormat.enabled = true;
}

void SentReportModes::excelChanged(bool on) {
    fileBoxVisible = on;
    if (on) {
        check(shortFormat, false, nullptr);
        // The short format is offered only for an ungrouped export without comparison.
        shortFormat.visible = !compare.checked && grouping == 0;
        check(validate, false, &SentReportModes::validateChanged);
        validate.enabled = false;
        return;
    }
    shortFormat.visible = false;
    check(shortFormat, false, nullptr);
    validate.enabled = !compare.checked;
}

void SentReportModes::chooseGrouping(int g) {
    if (!groupingEnabled) return;
    grouping = g;
    check(shortFormat, false, nullptr);
    shortFormat.visible = grouping == 0 && excel.checked;
}

void SentReportModes::marksChanged(int productsMarked, int linesMarked) {
    // Unticking first gives the grouping back before the switch is enabled or disabled. Two
    // products and no lines enable the comparison; two products and one line disable it.
    check(compare, false, &SentReportModes::compareChanged);
    compare.enabled = productsMarked > 0 && linesMarked == 0;
}

}  // namespace payroll::sentreport
