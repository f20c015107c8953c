#include "CredentialsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* makeEdit(const CredentialsDialog::Field& f, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(f.objectName);
    if (f.masked) {
        e->setEchoMode(QLineEdit::Password);
        // Masked entries stay out of the clipboard and of input-method history.
        e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        e->setContextMenuPolicy(Qt::NoContextMenu);
    }
    e->setMinimumWidth(220);
    return e;
}

}  // namespace

CredentialsDialog::CredentialsDialog(const QString& title, const QString& intro, const Field& first,
                                     const Field& second, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    if (!intro.isEmpty()) {
        auto* text = new QLabel(intro, this);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    auto* form = new QFormLayout();
    m_first = makeEdit(first, this);
    m_second = makeEdit(second, this);
    form->addRow(first.label, m_first);
    form->addRow(second.label, m_second);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString CredentialsDialog::first() const { return m_first->text(); }
QString CredentialsDialog::second() const { return m_second->text(); }

void CredentialsDialog::setFirst(const QString& text) {
    m_first->setText(text);
    m_second->setFocus();
}
