/*
 * Holds radio buttons in a button group whose ids are the option numbers, so choosing, reading and
 * enabling an option all look it up by id.
 */
#include "optiongroupqx.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

optiongroupqx::optiongroupqx(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), m_group(new QButtonGroup(this)),
      m_layout(new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(4, 4, 4, 4);
    // setChecked() does not trigger buttonClicked, so setValue() stays silent.
    connect(m_group, &QButtonGroup::buttonClicked, this, [this] { emit userChanged(); });
}

QRadioButton* optiongroupqx::addOption(const QString& caption) {
    auto* b = new QRadioButton(caption, this);
    // Counted before the button is added: the first gets 1, which leaves 0 free for no choice.
    const int n = count() + 1;
    b->setObjectName(QStringLiteral("Option%1").arg(n));
    m_group->addButton(b, n);
    m_layout->addWidget(b);
    return b;
}

int optiongroupqx::count() const { return int(m_group->buttons().size()); }

QRadioButton* optiongroupqx::option(int n) const { return qobject_cast<QRadioButton*>(m_group->button(n)); }

// checkedId() is -1 when nothing is checked; max turns that into 0.
int optiongroupqx::value() const { return std::max(m_group->checkedId(), 0); }

void optiongroupqx::setValue(int n) {
    if (QAbstractButton* b = m_group->button(n)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last checked button by itself.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) b->setChecked(false);
    // Without this, later clicks could leave two options checked.
    m_group->setExclusive(true);
}

void optiongroupqx::setOptionEnabled(int n, bool enabled) {
    if (QAbstractButton* b = m_group->button(n)) b->setEnabled(enabled);
}

bool optiongroupqx::isOptionEnabled(int n) const {
    QAbstractButton* b = m_group->button(n);
    return b && b->isEnabled();
}
