#pragma once
// Changes the comment of one loan (Frmcomentario, client 0244), opened by the credit
// detail with the loan's operation number and present comment. Its run button asks,
// saves (LoanComment) and says how it went; after a save, and at its exit, the form
// hides and `back` takes the user to the credit detail (with `true` after a save, so
// the detail reloads the loan).
#include "clases/forms/frmformsimple.h"

#include <functional>

class QLineEdit;

class Frmcomentario : public frmformsimple {
    Q_OBJECT
public:
    explicit Frmcomentario(QWidget* parent = nullptr);
    QLineEdit* comment() const { return m_comment; }
    const QString& operation() const { return m_operation; }
    // Shows the form for the loan with its comment.
    void edit(const QString& operation, const QString& comment);
    void run();
    std::function<void(bool saved)> back;

private:
    QLineEdit* m_comment;
    QString m_operation;
};
