/*
 * Lays out one button per caption and turns each click into press() with the button's number.
 */
#include "CommandGroup.h"

#include <QHBoxLayout>
#include <QPushButton>

CommandGroup::CommandGroup(const QStringList& captions, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions.at(i), this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setAutoDefault(false);
        layout->addWidget(b);
        m_buttons << b;
        connect(b, &QPushButton::clicked, this, [this, n = i + 1] { press(n); });
    }
}

// A number outside the row gives a null pointer.
QPushButton* CommandGroup::button(int n) const { return m_buttons.value(n - 1); }

// The value is set before the signal, so slots can already read it.
void CommandGroup::press(int n) {
    value = n;
    emit pressed(n);
}
