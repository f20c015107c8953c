#pragma once
// The page rules of the credit-line screen, free of widgets. A rule is an event of one
// driver field with its effects on the view-model (LineView): lock, unlock, clear, force a
// value, show, hide, a message or a question through Dialogs.
//
//   - A change rule runs when the user changes its field. When it says `onProgram` it also
//     runs when the program sets the field (a row shown, a new line's starting values,
//     another rule's effect), even to the value the field already holds: rules that must
//     hold whatever set the field say so. Program sets go through LineView::setByProgram,
//     so these rules run although the maintenance group silences the controls' handlers
//     (FillScope) while it fills them.
//   - A leave rule runs when the user leaves the field's box; it accepts, keeps the focus
//     in the box, or resets the value after its message and lets the focus go.
//
// The screen mirrors the view-model into its controls after every event; tests drive the
// same rules on a bare view as scripts of ticks, choices and leaves.
#include "LineColumnList.h"
#include "LineRecord.h"

#include "db/Connection.h"
#include "services/Dialogs.h"

#include <QString>
#include <functional>
#include <vector>

namespace line {

enum class LineEvent { Change, Leave };
enum class LeaveOutcome { Accept, KeepFocus, Reset };
// What the screen is doing with the line shown.
enum class LineMode { Browse, New, Modify };

// What rules read besides the view.
struct LineRuleEnv {
    const LineColumnList* list = nullptr;   // the installation and the probe answers
    Connection* db = nullptr;               // reads of rules that look at other tables
    LineMode mode = LineMode::Browse;
    const LineView* stored = nullptr;       // the line as read, while one is shown

    bool isClient(const char* code) const;
    bool has(const QString& column) const { return list && list->has(column); }
};

class LineRuleRun {
public:
    LineRuleRun(LineView& view, const LineRuleEnv& env, QString driver, bool byProgram)
        : m_view(view), m_env(env), m_driver(std::move(driver)), m_byProgram(byProgram) {}

    LineView& view() { return m_view; }
    const LineRuleEnv& env() const { return m_env; }
    const QString& driver() const { return m_driver; }
    // The program set the driver (a change rule with onProgram).
    bool byProgram() const { return m_byProgram; }

    Value value(const QString& field) const { return m_view.value(field); }
    bool ticked(const QString& field) const { return m_view.ticked(field); }
    QString text(const QString& field) const { return m_view.text(field); }
    // The driver's own value.
    Value value() const { return m_view.value(m_driver); }
    bool ticked() const { return m_view.ticked(m_driver); }
    QString text() const { return m_view.text(m_driver); }

    void lock(const QString& field) { m_view.setLocked(field, true); }
    void unlock(const QString& field) { m_view.setLocked(field, false); }
    void setLocked(const QString& field, bool locked) { m_view.setLocked(field, locked); }
    void show(const QString& field) { m_view.setShown(field, true); }
    void hide(const QString& field) { m_view.setShown(field, false); }
    void setShown(const QString& field, bool shown) { m_view.setShown(field, shown); }
    // Sets the field as the program does (its own program rules run).
    void force(const QString& field, const Value& v) { m_view.setByProgram(field, v); }
    // Empties the field as its kind holds "none": a tick cleared, no choice, an empty
    // text, no number, no date.
    void clear(const QString& field);
    void tick(const QString& field, bool on = true) { force(field, qint64(on ? 1 : 0)); }
    // Moves the focus to the field once the screen has shown the rule's effects.
    void focus(const QString& field) { m_view.requestFocus(field); }

    void message(const QString& text, const QString& title, Dialogs::Icon icon);
    bool ask(const QString& question, const QString& title, int byDefault = Dialogs::Yes);

    // Leave rules: the outcome; the first rule that refuses ends the leave.
    void keepFocus() { m_outcome = LeaveOutcome::KeepFocus; }
    // Puts `v` back into the driver and lets the focus go.
    void reset(const Value& v);
    LeaveOutcome outcome() const { return m_outcome; }

private:
    LineView& m_view;
    const LineRuleEnv& m_env;
    QString m_driver;
    bool m_byProgram;
    LeaveOutcome m_outcome = LeaveOutcome::Accept;
};

struct LineRule {
    QString driver;                       // the field's name, lower case
    LineEvent event = LineEvent::Change;
    bool onProgram = false;               // Change: also when the program sets the field
    std::function<void(LineRuleRun&)> apply;
};

class LineRules {
public:
    void add(LineRule rule);
    void onChange(const char* driver, std::function<void(LineRuleRun&)> apply) {
        add({QString::fromLatin1(driver), LineEvent::Change, false, std::move(apply)});
    }
    void onSet(const char* driver, std::function<void(LineRuleRun&)> apply) {
        add({QString::fromLatin1(driver), LineEvent::Change, true, std::move(apply)});
    }
    void onLeave(const char* driver, std::function<void(LineRuleRun&)> apply) {
        add({QString::fromLatin1(driver), LineEvent::Leave, false, std::move(apply)});
    }

    // Installs the change rules as the view's hook; `env` must outlive the view's use.
    void attach(LineView& view, const LineRuleEnv& env) const;
    // The leave rules of `field`, in the order they were added.
    LeaveOutcome leave(LineView& view, const QString& field, const LineRuleEnv& env) const;
    // Whether any rule of the event drives `field`.
    bool drives(const QString& field, LineEvent event) const;

private:
    void changed(LineView& view, const QString& field, bool byProgram, const LineRuleEnv& env) const;
    std::vector<LineRule> m_rules;
};

// The rules of every page of the screen (each page's file adds its own).
const LineRules& screenRules();

}  // namespace line
