/*
 * Edits one loan comment in a form that is reused from loan to loan. edit stores the operation
 * number and fills the box, run confirms and saves under that number, and back tells the opener
 * whether anything was saved. The opener should therefore call edit before each use, since run
 * takes the loan from the stored number.
 */
#include "Frmcomentario.h"

#include "FormParts.h"

#include "LoanComment.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Frmcomentario::Frmcomentario(QWidget* parent) : frmformsimple(parent), m_comment(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Frmcomentario"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Actualizar Comentario"));
    m_comment->setObjectName(QStringLiteral("ccomentari"));
    // The box takes its limit from the saving code, so the user cannot type more than that code's
    // own maximum.
    m_comment->setMaxLength(loancomment::kMaxLength);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Comentario"), this);
    label->setBuddy(m_comment);
    layout->addWidget(label);
    layout->addWidget(m_comment);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* runButton = new QPushButton(QStringLiteral("Ejecutar"), this);
    runButton->setObjectName(QStringLiteral("cmdejecutar"));
    runButton->setToolTip(QStringLiteral("Ejecutar Proceso"));
    buttons->addWidget(runButton);
    // back is looked up on the click, so it may be assigned after construction; leaving it empty
    // just hides the form.
    buttons->addWidget(formparts::exitButton(this, [this] {
        if (back) back(false);
    }));
    layout->addLayout(buttons);
    connect(runButton, &QPushButton::clicked, this, &Frmcomentario::run);
    resize(640, 120);
}

void Frmcomentario::edit(const QString& operation, const QString& comment) {
    m_operation = operation.trimmed();
    m_comment->setText(comment.trimmed());
    show();
    raise();
    m_comment->setFocus();
}

void Frmcomentario::run() {
    const QString title = QStringLiteral("Mensaje del Sistema");
    // Answering no returns with the form still open and the typed text in place.
    if (!Dialogs::current().question(QStringLiteral("Realmente desea realizar el proceso"), QStringLiteral("Mensaje del sistema"),
                                     Dialogs::YesNo, Dialogs::No))
        return;
    // Only a save closes the form. After a missing right or a failed save the text stays in the
    // box, so the user can try again or leave.
    switch (loancomment::save(db(), m_operation, m_comment->text(), QStringLiteral("asfpconaso"))) {
    case loancomment::Outcome::NoRight:
        Dialogs::current().message(QStringLiteral("No posee derecho de Modificar"), QStringLiteral("Mensaje de Derechos de Usuario"),
                                   Dialogs::Icon::Stop);
        return;
    case loancomment::Outcome::NotSaved:
        Dialogs::current().message(QStringLiteral("No se Guardaron Correctamente los Datos"), title, Dialogs::Icon::Stop);
        return;
    case loancomment::Outcome::Saved:
        Dialogs::current().message(QStringLiteral("Los Datos se Guardaron Correctamente"), title, Dialogs::Icon::Information);
        // Hidden before back runs, so this form is out of the way when the opener takes over.
        hide();
        if (back) back(true);
        return;
    }
}
