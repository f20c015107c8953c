/*
 * Fills the screen in one pass and hands back the exit button; the function itself connects no
 * signals, so `run` has to come with its own.
 */
#include "RunScreenLayout.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/forms/FieldPanel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace run_screen {

QPushButton* layOut(QWidget* screen, QWidget* top, const FieldPanel& panel, QAbstractButton* run) {
    auto* exit = new cmdsalirforma(screen);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    auto* layout = new QVBoxLayout(screen);
    layout->addWidget(top);
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    // The stretch ahead of the buttons takes the spare width and pushes them right.
    bottom->addStretch(1);
    bottom->addWidget(run);
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    panel.chainTabOrder(run);
    QWidget::setTabOrder(run, exit);
    return exit;
}

}  // namespace run_screen
