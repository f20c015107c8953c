#pragma once
// Enter and Esc on the window of a maintenance group, installed by the group when it
// starts. It sees the keys the window's controls leave unused (a line box, a spinner, a
// list box, a grid without an open cell editor pass Enter and Esc on):
//  - Enter on a focused button of the screen presses that button, in any mode.
//  - While editing, Enter accepts (saves) and Esc cancels; Enter in a multi-line box or
//    in a grid's open cell editor is left to that control. The focused box's check on
//    leaving runs before the accept, and a refusal stops it. Enter saves only from a
//    box: on a list (open or closed) it does nothing, unless the list has a box to type in.
//  - Esc with typed changes (Actions::changed) first asks kDiscardQuestion (Yes and No,
//    No preselected); No keeps the edit.
//  - Esc and Enter that reach an open list, or that closed it, are the list's only: they
//    neither cancel nor save, whichever widget Qt hands the key to once the list is shut.
//  - While browsing, Esc does nothing: the exit button is the way out of the screen.
// Only keys met while the focus is within `scope` (the group's screen) are handled, so
// two screens in one window do not answer each other's keys.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<bool()> editing;
        std::function<void()> accept;
        std::function<void()> cancel;
        // Whether the edit holds typed changes that a cancel would lose; empty: none.
        std::function<bool()> changed;
    };
    static const QString kDiscardQuestion;
    static const QString kDiscardTitle;

    explicit EditKeyFilter(Actions actions, QObject* parent = nullptr);
    void setActions(Actions actions) { m_actions = std::move(actions); }
    // Watches `window`, answering the keys met within `scope` (a widget of the window).
    void watch(QWidget* window, QWidget* scope);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inScope(QWidget* focus, QObject* watched) const;
    bool cancelAsked();

    QPointer<QWidget> m_scope;
    QPointer<QWidget> m_window;
    Actions m_actions;
};
