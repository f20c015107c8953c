#pragma once
// What the user can change on a screen, taken when an edit begins: the text of every box,
// the choice of every list, the mark of every check box and option, the cells of every
// grid. changed() tells whether any of them holds something else now, so that a key that
// would discard the edit asks first when there is typed work to lose.
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

class EditSnapshot {
public:
    // Takes the state of the controls inside `scope`.
    void take(QWidget* scope);
    void clear() { m_states.clear(); }
    // Whether a control holds another value than when taken (a control created or
    // destroyed since counts as no change).
    bool changed() const;

private:
    struct State {
        QPointer<QWidget> control;
        QString value;
    };
    std::vector<State> m_states;
};
