/*
 * Keeps the page rules in a list and runs those that match an event. attach installs changed as
 * the view's hook, so values set through LineView run the matching change rules in the order they
 * were added; a rule's own force goes back through the view and may run further rules before it
 * returns. Leave rules run only when leave is called, and stop at the first outcome other than
 * Accept.
 */
#include "LineRules.h"

#include "schema/credit/LineColumns.h"

using schema::credit::LineEncoding;

namespace line {

bool LineRuleEnv::isClient(const char* code) const {
    return list && list->installation().isClient(QStringList{QString::fromLatin1(code)});
}

// The empty value comes from the column's encoding, so a field outside the column list is emptied
// as text.
void LineRuleRun::clear(const QString& field) {
    const QString key = field.toLower();
    for (const auto& c : schema::credit::lineColumns()) {
        if (c.lower() != key) continue;
        switch (c.encoding) {
        case LineEncoding::YesNo:
        case LineEncoding::ChoiceNumber: force(key, qint64(0)); return;
        case LineEncoding::Whole:
        case LineEncoding::Number:
        case LineEncoding::Date: force(key, Value()); return;
        default: force(key, QString()); return;
        }
    }
    force(key, QString());
}

void LineRuleRun::message(const QString& text, const QString& title, Dialogs::Icon icon) {
    Dialogs::current().message(text, title, icon);
}

bool LineRuleRun::ask(const QString& question, const QString& title, int byDefault) {
    return Dialogs::current().question(question, title, Dialogs::YesNo, byDefault);
}

void LineRuleRun::reset(const Value& v) {
    m_outcome = LeaveOutcome::Reset;
    // Runs the driver's onProgram change rules with the value put back.
    force(m_driver, v);
}

void LineRules::add(LineRule rule) {
    rule.driver = rule.driver.toLower();
    m_rules.push_back(std::move(rule));
}

void LineRules::attach(LineView& view, const LineRuleEnv& env) const {
    // The hook refers to this rule set and to env, so both must outlive its use.
    view.setChangeHook([this, &env](LineView& v, const QString& field, bool byProgram) { changed(v, field, byProgram, env); });
}

void LineRules::changed(LineView& view, const QString& field, bool byProgram, const LineRuleEnv& env) const {
    for (const LineRule& r : m_rules) {
        // field arrives in lower case from LineView::set, matching the driver that add lowered.
        if (r.event != LineEvent::Change || r.driver != field || (byProgram && !r.onProgram)) continue;
        LineRuleRun run(view, env, field, byProgram);
        r.apply(run);
    }
}

LeaveOutcome LineRules::leave(LineView& view, const QString& field, const LineRuleEnv& env) const {
    const QString key = field.toLower();
    for (const LineRule& r : m_rules) {
        if (r.event != LineEvent::Leave || r.driver != key) continue;
        LineRuleRun run(view, env, key, false);
        r.apply(run);
        if (run.outcome() != LeaveOutcome::Accept) return run.outcome();
    }
    return LeaveOutcome::Accept;
}

bool LineRules::drives(const QString& field, LineEvent event) const {
    const QString key = field.toLower();
    for (const LineRule& r : m_rules)
        if (r.event == event && r.driver == key) return true;
    return false;
}

}  // namespace line
