#pragma once
// Runs an action when a control loses the focus (the filters of the member listing close
// and check themselves that way).
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace members::listing {

class FocusOutAction : public QObject {
public:
    FocusOutAction(QWidget* w, std::function<void()> left) : QObject(w), m_left(std::move(left)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) m_left();
        return false;
    }

private:
    std::function<void()> m_left;
};

}  // namespace members::listing
