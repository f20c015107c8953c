#pragma once
// Screens whose controls are tied by rules: a rule that sets a control either only
// changes its value (set silently) or, for a control the screen hooked, also runs that
// control's own rule right away, as if the user had changed it, before the first rule
// goes on (set and fire). Setting a control to the value it already holds runs nothing,
// so two rules that set each other's controls come to rest.
//
//   m_hooks.hook(chkobservasi, [this] { observationsRule(); });
//   m_hooks.setChecked(chkobservasi, false);   // runs observationsRule() when it was ticked
//   m_hooks.setChecked(chknombre, false);      // not hooked: the tick alone
//
// The controls' user signals (userChanged, clicked) stay the screen's to connect.
#include <QHash>
#include <functional>

class QAbstractButton;
class QComboBox;
class QObject;
class optiongroupqx;

class RuleHooks {
public:
    void hook(QObject* control, std::function<void()> rule);
    bool isHooked(QObject* control) const { return m_rules.contains(control); }

    void setChecked(QAbstractButton* box, bool checked) const;
    void setCurrentIndex(QComboBox* list, int index) const;   // -1: no entry chosen
    void setCurrentText(QComboBox* list, const QString& text) const;
    void setValue(optiongroupqx* group, int option) const;

private:
    void fire(QObject* control) const;
    QHash<QObject*, std::function<void()>> m_rules;
};
