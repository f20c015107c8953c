/*
 * Runs a control's stored rule when code changes its value through these setters; setting the
 * value it already has runs nothing.
 */
#include "RuleHooks.h"

#include "clases/controls/optiongroupqx.h"

#include <QAbstractButton>
#include <QComboBox>

// A second rule for the same control replaces the first.
void RuleHooks::hook(QObject* control, std::function<void()> rule) { m_rules.insert(control, std::move(rule)); }

void RuleHooks::fire(QObject* control) const {
    const auto it = m_rules.constFind(control);
    if (it != m_rules.constEnd()) (*it)();
}

void RuleHooks::setChecked(QAbstractButton* box, bool checked) const {
    if (box->isChecked() == checked) return;
    box->setChecked(checked);
    fire(box);
}

void RuleHooks::setCurrentIndex(QComboBox* list, int index) const {
    if (list->currentIndex() == index) return;
    list->setCurrentIndex(index);
    fire(list);
}

void RuleHooks::setCurrentText(QComboBox* list, const QString& text) const {
    // A text not in the list gives index -1, which clears the selection and fires the rule if
    // something was selected.
    setCurrentIndex(list, list->findText(text));
}

void RuleHooks::setValue(optiongroupqx* group, int option) const {
    if (group->value() == option) return;
    group->setValue(option);
    fire(group);
}
