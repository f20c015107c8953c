#include "CollectionColours.h"

#include "optiongroupqx.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace collection {

const std::vector<Colour>& colours() {
    static const std::vector<Colour> c = {
        {QStringLiteral("1"), QStringLiteral("Rojo"), QColor(255, 0, 0)},
        {QStringLiteral("2"), QStringLiteral("Verde"), QColor(0, 128, 0)},
        {QStringLiteral("3"), QStringLiteral("Azul"), QColor(0, 0, 255)},
        {QStringLiteral("4"), QStringLiteral("Gris"), QColor(128, 128, 128)},
        {QStringLiteral("5"), QStringLiteral("Fucsia"), QColor(223, 0, 223)},
        {QStringLiteral("6"), QStringLiteral("Naranja"), QColor(255, 128, 0)},
    };
    return c;
}

QColor colourOf(const QString& code) {
    for (const Colour& c : colours())
        if (c.code == code.trimmed()) return c.rgb;
    return QColor(0, 0, 0);
}

}  // namespace collection

CollectionColourChoice::CollectionColourChoice(const Names& names, QWidget* parent) : QWidget(parent) {
    m_button = new QPushButton(QStringLiteral("Color para la gestión"), this);
    m_button->setObjectName(names.button);
    m_button->setToolTip(names.buttonTip);
    m_button->setAutoDefault(false);
    m_swatch = new QFrame(this);
    m_swatch->setObjectName(names.swatch);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setFixedSize(40, 20);
    m_swatch->setAutoFillBackground(true);
    m_options = new optiongroupqx(this, Qt::Horizontal);
    m_options->setObjectName(names.options);
    for (const collection::Colour& c : collection::colours()) m_options->addOption(c.caption);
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
    hideChoice();
    connect(m_button, &QPushButton::clicked, this, [this] { showChoice(); });
    connect(m_close, &QPushButton::clicked, this, [this] { hideChoice(); });
    connect(m_options, &optiongroupqx::userChanged, this, [this] {
        paint(code());
        emit chosen(code());
    });
}

QString CollectionColourChoice::code() const {
    const int n = m_options->value();
    return n >= 1 ? collection::colours()[size_t(n - 1)].code : QStringLiteral("0");
}

void CollectionColourChoice::setCode(const QString& code) {
    int chosen = 0;
    for (size_t i = 0; i < collection::colours().size(); ++i)
        if (collection::colours()[i].code == code.trimmed()) chosen = int(i) + 1;
    m_options->setValue(chosen);
    paint(code);
}

void CollectionColourChoice::paint(const QString& code) {
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, collection::colourOf(code));
    m_swatch->setPalette(p);
}

void CollectionColourChoice::setButtonEnabled(bool enabled) { m_button->setEnabled(enabled); }

void CollectionColourChoice::hideChoice() {
    m_options->hide();
    m_close->hide();
}

void CollectionColourChoice::showChoice() {
    m_options->show();
    m_close->show();
}
