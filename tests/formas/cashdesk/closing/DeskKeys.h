#pragma once
// The cashier's keys on the desk's screens: a button of the window in front pressed with
// Space, the steps taken on the cash count once its modal form is up and the count typed
// in it; the open screen of a kind, and the events a running loop would have handled.
#include "Keys.h"
#include "clases/ScreenHost.h"
#include "formas/cashdesk/payments/frmdesgmoneda.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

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

// How many of each of the count's notes and coins, in the order listed, typed into the
// count's cells with keys (the first key opens a cell's editor), then "Registrar".
inline void countWithKeys(frmdesgmoneda* count, const std::vector<int>& howMany) {
    count->grdDenominaciones->setFocus();
    for (int row = 0; row < int(howMany.size()); ++row) {
        count->grdDenominaciones->setCurrentCell(row, 1);
        typeOnFocus(QString::number(howMany[size_t(row)]));
        pressOnFocus(Qt::Key_Return);
    }
    pressWithKeys(count->cmdRegistrar);
}

// The open screen of type S, or null.
template <class S>
S* openScreen() {
    for (QWidget* w : ScreenHost::instance().openScreens())
        if (auto* s = qobject_cast<S*>(w)) return s;
    return nullptr;
}

// The posted events and the deferred deletes of screens closed, handled.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace deskkeys
