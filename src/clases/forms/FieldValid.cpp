#include "FieldValid.h"

#include "FillScope.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

bool isLocked(QWidget* w) {
    if (!w->isEnabled()) return true;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->isReadOnly();
    return false;
}

// Whether `o` belongs to `field`: the field itself, a child, or a window of its own (its
// context menu) parented to it.
bool ownedBy(const QObject* o, const QWidget* field) {
    for (; o; o = o->parent())
        if (o == field) return true;
    return false;
}

class ValidFilter;
ValidFilter* filterOf(QWidget* field);

const char* const kDiscardsEdit = "velnorDiscardsEdit";

bool discardsEdit(const QWidget* w) { return w && w->property(kDiscardsEdit).toBool(); }

// The application-wide half of the leave checks: it holds back what a refused field's
// check stops. Qt gives the focus to the widget clicked before it delivers the press, so
// the field's FocusOut runs its check first and, on a refusal, asks the guard to drop the
// press on its way (and the rest of that click). Clicks on buttons that take no focus,
// menu actions and shortcuts leave the focus where it is; the guard runs the focused
// field's check before they are delivered.
class LeaveGuard : public QObject {
public:
    static LeaveGuard& instance() {
        static LeaveGuard* guard = [] {
            auto* g = new LeaveGuard(qApp);
            qApp->installEventFilter(g);
            return g;
        }();
        return *guard;
    }

    // The press being delivered took the focus from `field`, whose check refused.
    void holdPress(QWidget* field) {
        m_state = State::Armed;
        m_refused = field;
        // A focus change by the mouse that no press follows (the wheel) holds nothing.
        QTimer::singleShot(0, this, [this] {
            if (m_state == State::Armed) m_state = State::Idle;
        });
    }
    // `field`'s check has just accepted; leaving it in the same event asks no second time.
    void acceptedNow(QWidget* field) {
        m_accepted = field;
        QTimer::singleShot(0, this, [this] { m_accepted = nullptr; });
    }
    bool justAccepted(const QWidget* field) const { return field && m_accepted == field; }

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class State { Idle, Armed, Eating };
    explicit LeaveGuard(QObject* parent) : QObject(parent) {}

    bool onPress(QObject* o, QEvent* e);
    bool onMenuChoice(QMenu* menu, QAction* a);
    bool refusedBy(QWidget* field);
    void backTo(QWidget* field) {
        if (field) field->setFocus(Qt::OtherFocusReason);
    }

    State m_state = State::Idle;
    QPointer<QWidget> m_refused;
    QPointer<QWidget> m_accepted;
};

class ValidFilter : public QObject {
public:
    ValidFilter(QWidget* field, std::function<bool()> check)
        : QObject(field), m_field(field), m_check(std::move(check)) {
        LeaveGuard::instance();
    }

    bool run() {
        if (m_running || !m_check) return true;
        m_running = true;
        bool ok;
        {
            FillScope fill;
            ok = m_check();
        }
        m_running = false;
        return ok;
    }

    // The check as the user's leaving runs it: a locked field, or one whose check is
    // running already (its own message took the focus), lets the user go.
    bool leaving() {
        if (m_running || !m_field || isLocked(m_field)) return true;
        const bool ok = run();
        if (ok) LeaveGuard::instance().acceptedNow(m_field);
        return ok;
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusOut) return false;
        // Only the user leaves a field: by Tab, Backtab, the mouse or a shortcut. Focus
        // moved by code, or taken by another window (a message box of the check itself,
        // another screen) or a popup, runs no check.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
            && reason != Qt::ShortcutFocusReason)
            return false;
        if (m_running || !m_field || isLocked(m_field)) return false;
        if (LeaveGuard::instance().justAccepted(m_field)) return false;
        // Qt has made the widget clicked the focus widget before telling the field.
        if (reason == Qt::MouseFocusReason && discardsEdit(QApplication::focusWidget())) return false;
        if (!run()) {
            if (reason == Qt::MouseFocusReason) LeaveGuard::instance().holdPress(m_field);
            QPointer<QWidget> f = m_field;
            QTimer::singleShot(0, f, [f] { if (f) f->setFocus(Qt::OtherFocusReason); });
        }
        return false;
    }

private:
    QPointer<QWidget> m_field;
    std::function<bool()> m_check;
    bool m_running = false;
};

ValidFilter* filterOf(QWidget* field) {
    if (!field) return nullptr;
    for (QObject* o : field->children())
        if (auto* f = dynamic_cast<ValidFilter*>(o)) return f;
    return nullptr;
}

// The field that has the focus in the active window, even while a menu of it is open.
QWidget* focusedField() {
    if (QApplication::activePopupWidget()) {
        QWidget* active = QApplication::activeWindow();
        return active ? active->focusWidget() : nullptr;
    }
    return QApplication::focusWidget();
}

bool LeaveGuard::refusedBy(QWidget* field) {
    ValidFilter* f = filterOf(field);
    return f && !f->leaving();
}

bool LeaveGuard::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return onPress(o, e);
    case QEvent::MouseMove:
        return m_state == State::Eating;
    case QEvent::MouseButtonRelease: {
        if (m_state == State::Eating) {
            m_state = State::Idle;
            return true;
        }
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu || !e->spontaneous()) return false;
        return onMenuChoice(menu, menu->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
    }
    case QEvent::KeyPress: {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
        return onMenuChoice(menu, menu->activeAction());
    }
    case QEvent::Shortcut: {
        QWidget* field = focusedField();
        if (!filterOf(field) || ownedBy(o, field)) return false;
        if (!refusedBy(field)) return false;
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        backTo(field);
        return true;
    }
    default:
        return false;
    }
}

bool LeaveGuard::onPress(QObject* o, QEvent* e) {
    if (m_state == State::Armed) {
        // The press that took the focus from a refused field: neither it nor its release
        // reaches the widget clicked, and the focus goes back now.
        m_state = State::Eating;
        backTo(m_refused);
        return true;
    }
    m_state = State::Idle;
    auto* target = qobject_cast<QWidget*>(o);
    if (!target || !e->spontaneous() || QApplication::activePopupWidget()) return false;
    QWidget* field = QApplication::focusWidget();
    if (!filterOf(field) || ownedBy(target, field) || target->window() != field->window()) return false;
    // A button that takes no focus (a tool-bar button) would run its action with the
    // field still focused.
    QAbstractButton* button = nullptr;
    for (QWidget* w = target; w && !button; w = w->isWindow() ? nullptr : w->parentWidget())
        button = qobject_cast<QAbstractButton*>(w);
    if (!button || !button->isEnabled() || discardsEdit(button)) return false;
    if (!refusedBy(field)) return false;
    m_state = State::Eating;
    backTo(field);
    return true;
}

bool LeaveGuard::onMenuChoice(QMenu* menu, QAction* a) {
    if (!a || !a->isEnabled() || a->menu() || a->isSeparator()) return false;
    QWidget* field = focusedField();
    if (!filterOf(field) || ownedBy(menu, field) || isLocked(field)) return false;
    // The menu closes before the check shows its message, so no key meant for the
    // message reaches the menu.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (refusedBy(field)) {
        backTo(field);
        return true;
    }
    // Accepted: the choice goes ahead as the menu would have made it.
    a->activate(QAction::Trigger);
    return true;
}

}  // namespace

void markDiscardsEdit(QWidget* button) {
    if (button) button->setProperty(kDiscardsEdit, true);
}

void installValid(QWidget* field, std::function<bool()> check) {
    if (!field) return;
    if (ValidFilter* old = filterOf(field)) delete old;
    field->installEventFilter(new ValidFilter(field, std::move(check)));
}

bool runValid(QWidget* field) {
    ValidFilter* f = filterOf(field);
    return f ? f->run() : true;
}

bool runLeaveCheck(QWidget* field) {
    return !field || isLocked(field) || runValid(field);
}

QString fieldCaption(const QWidget* field) {
    if (!field) return {};
    for (const QLabel* l : field->window()->findChildren<QLabel*>()) {
        if (l->buddy() != field) continue;
        QString caption = l->text();
        caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        caption = caption.trimmed();
        while (caption.endsWith(u':')) caption.chop(1);
        return caption.trimmed();
    }
    return {};
}

QString withFieldCaption(const QString& text, const QWidget* field) {
    const QString caption = fieldCaption(field);
    return caption.isEmpty() ? text : text + u'\n' + caption;
}
