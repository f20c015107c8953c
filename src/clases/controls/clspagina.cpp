/*
 * Asks for a starting number in a spin box and leaves the answer in prp_nnumpagina. The
 * constructor presets the lowest number, accept() stores the box's value and reject() goes back to
 * the lowest, so callers can read the field whichever way the dialog ends.
 */
#include "clspagina.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

clspagina::clspagina(int highest, int lowest, const QString& word, const QString& /*flag*/, QWidget* parent)
    : QDialog(parent), prp_nnumpagina(lowest), m_lowest(lowest) {
    setObjectName(QStringLiteral("clspagina"));
    setWindowTitle(QStringLiteral("Página inicial"));
    auto* layout = new QVBoxLayout(this);
    // The word names what is numbered ("pagina"); the caption says which one to start at.
    const QString what = word.trimmed().isEmpty() ? QStringLiteral("página") : word.trimmed();
    layout->addWidget(new QLabel(QStringLiteral("Iniciar en la %1 (%2 a %3):").arg(what).arg(lowest).arg(highest), this));
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("txtpagina"));
    // A highest below the lowest is raised to it: lowest 1 and highest 0 give the range 1 to 1.
    m_number->setRange(lowest, std::max(lowest, highest));
    m_number->setValue(lowest);
    layout->addWidget(m_number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &clspagina::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &clspagina::reject);
    layout->addWidget(buttons);
    m_number->setFocus();
}

void clspagina::accept() {
    // Takes over a number that is still being typed, before value() is read.
    m_number->interpretText();
    prp_nnumpagina = m_number->value();
    QDialog::accept();
}

void clspagina::reject() {
    prp_nnumpagina = m_lowest;
    QDialog::reject();
}
