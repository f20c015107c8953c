/*
 * Builds one row of controls and ties them together: the main button shows the options, the close
 * button hides them, and a choice by the user repaints the sample and emits chosen(). The option
 * group holds the current choice; code() and setCode() translate between its value and a colour
 * code through colourcodes. Choosing a colour does not hide the options.
 */
#include "CollectionColours.h"

#include "optiongroupqx.h"

#include "clases/forms/ColourCodes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

CollectionColourChoice::CollectionColourChoice(const Names& names, QWidget* parent) : QWidget(parent) {
    m_button = new QPushButton(QStringLiteral("Color para la gestión"), this);
    m_button->setObjectName(names.button);
    m_button->setToolTip(names.buttonTip);
    // Inside a dialog a push button is auto-default, and Enter could press it.
    m_button->setAutoDefault(false);
    m_swatch = new QFrame(this);
    m_swatch->setObjectName(names.swatch);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setFixedSize(40, 20);
    m_swatch->setAutoFillBackground(true);
    m_options = new optiongroupqx(this, Qt::Horizontal);
    m_options->setObjectName(names.options);
    for (const colourcodes::Colour& c : colourcodes::colours()) m_options->addOption(c.name);
    m_close = new QPushButton(QStringLiteral("Cerrar"), this);
    m_close->setObjectName(names.close);
    m_close->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    row->addWidget(m_swatch);
    row->addWidget(m_options);
    row->addWidget(m_close);
    row->addStretch(1);
    // Child widgets appear with their parent unless hidden explicitly, so this must run before the
    // first show.
    hideChoice();
    connect(m_button, &QPushButton::clicked, this, [this] { showChoice(); });
    connect(m_close, &QPushButton::clicked, this, [this] { hideChoice(); });
    connect(m_options, &optiongroupqx::userChanged, this, [this] {
        // Painted before the signal, so a slot that looks at the sample finds the new colour.
        paint(code());
        emit chosen(code());
    });
}

QString CollectionColourChoice::code() const {
    return colourcodes::codeOfOption(m_options->value());
}

void CollectionColourChoice::setCode(const QString& code) {
    m_options->setValue(colourcodes::optionOf(code));
    // Paints from the code received, not from code(), so a value without an option reaches
    // paintSwatch() unchanged.
    paint(code);
}

void CollectionColourChoice::paint(const QString& code) { colourcodes::paintSwatch(m_swatch, code); }

void CollectionColourChoice::setButtonEnabled(bool enabled) { m_button->setEnabled(enabled); }

void CollectionColourChoice::hideChoice() {
    m_options->hide();
    m_close->hide();
}

void CollectionColourChoice::showChoice() {
    m_options->show();
    m_close->show();
}
