#pragma once
// The cashier's keys on the desk's screens: a button of the window in front pressed with
// Space, and the steps taken on the cash count once its modal form is up.
#include "Keys.h"
#include "formas/cashdesk/payments/frmdesgmoneda.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace deskkeys {

// The cashier tabs to a button of the window in front and presses Space.
inline void pressWithKeys(QPushButton* b) {
    activateWindow(b->window());
    b->setFocus();
    QCoreApplication::processEvents();
    pressOnFocus(Qt::Key_Space);
    QCoreApplication::processEvents();
}

// Runs `step` on the cash count once it is up as the modal window: the key press that
// opens it may let a first round of timers pass before the button's release. Given up
// after five seconds (the modal window then rejected), so a wrong step fails the test
// instead of hanging it.
inline void whenCountOpens(std::function<void(frmdesgmoneda*)> step) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, step] {
        auto* count = qobject_cast<frmdesgmoneda*>(QApplication::activeModalWidget());
        if (!count && ++*tries < 250) return;
        timer->stop();
        timer->deleteLater();
        if (!count) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
            return;
        }
        if (!activateWindow(count)) return count->reject();
        step(count);
    });
    timer->start();
}

}  // namespace deskkeys
