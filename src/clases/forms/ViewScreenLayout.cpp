/*
 * Stacks heading, body and button row on the screen and ties the exit button to it.
 */
#include "ViewScreenLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace view_screen {

QPushButton* layOut(QWidget* screen, QWidget* heading, QWidget* body) {
    auto* exit = new QPushButton(QStringLiteral("&Salir"), screen);
    exit->setObjectName(QStringLiteral("cmdSalir"));
    auto* layout = new QVBoxLayout(screen);
    if (heading) layout->addWidget(heading);
    layout->addWidget(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    QWidget::setTabOrder(body, exit);
    // close() sends the screen a close event, so a closeEvent() of its own can still refuse.
    QObject::connect(exit, &QPushButton::clicked, screen, &QWidget::close);
    return exit;
}

}  // namespace view_screen
