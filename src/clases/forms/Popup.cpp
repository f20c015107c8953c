/*
 * Disables a caller while pop-ups are up, using a shared count per caller and a watcher object on
 * each pop-up. Taking a hold raises the count; the watcher gives it back once, on hide or
 * destruction, and the caller is enabled at zero.
 */
#include "Popup.h"

#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

// How many pop-ups hold each caller.
QHash<QWidget*, int>& holds() {
    static QHash<QWidget*, int> h;
    return h;
}

// The raw key still finds the entry after the caller is destroyed, when the QPointer is null; it
// is only compared, never dereferenced.
void release(const QPointer<QWidget>& caller, QWidget* key) {
    auto& h = holds();
    auto it = h.find(key);
    if (it == h.end()) return;
    if (--it.value() > 0) return;
    h.erase(it);
    if (caller) {
        caller->setEnabled(true);
        caller->activateWindow();
    }
}

// Lives on the pop-up; lets the caller go once, on hide or on destruction.
class PopupWatch : public QObject {
public:
    PopupWatch(QWidget* caller, QWidget* popup) : QObject(popup), m_caller(caller), m_key(caller) {
        popup->installEventFilter(this);
    }
    ~PopupWatch() override { done(); }

    // A finished watcher awaiting deletion does not count, so a pop-up shown again straight away
    // takes a new hold.
    bool holds(const QWidget* caller) const { return !m_done && m_key == caller; }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            done();
            // Deferred because the watcher is still running its own filter; its destructor then
            // finds m_done set.
            deleteLater();
        }
        return false;
    }

private:
    void done() {
        if (m_done) return;
        m_done = true;
        release(m_caller, m_key);
    }
    QPointer<QWidget> m_caller;
    QWidget* m_key;
    bool m_done = false;
};

}  // namespace

void holdCallerWhileShown(QWidget* caller, QWidget* popup) {
    if (!caller || !popup || caller == popup) return;
    // Shown again while up: the caller is already held for it.
    for (QObject* o : popup->children())
        if (auto* w = dynamic_cast<PopupWatch*>(o); w && w->holds(caller)) return;
    ++holds()[caller];
    caller->setEnabled(false);
    new PopupWatch(caller, popup);
}

void showPopup(QWidget* caller, QWidget* popup) {
    if (!popup) return;
    holdCallerWhileShown(caller, popup);
    popup->show();
    popup->raise();
    popup->activateWindow();
}

int execPopup(QWidget* caller, QDialog* popup) {
    if (!popup) return QDialog::Rejected;
    holdCallerWhileShown(caller, popup);
    return popup->exec();
}
