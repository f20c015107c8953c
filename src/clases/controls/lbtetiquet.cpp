/*
 * Builds captioned labels and, when the pointer enters one, looks up its help text by key and
 * writes it to the tip label.
 */
#include "lbtetiquet.h"

#include "services/Helpers.h"

lbtetiquet::lbtetiquet(const QString& text, QWidget* parent) : QLabel(text, parent) {}

lbtetiquet* lbtetiquet::create(QWidget* parent, const char* name, const char* caption) {
    auto* l = new lbtetiquet(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void lbtetiquet::setTip(QLabel* tipLabel, const QString& key) {
    m_tipLabel = tipLabel;
    m_tipKey = key;
}

void lbtetiquet::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // The QPointer reads null once the tip label is destroyed.
    if (m_tipLabel && !m_tipKey.isEmpty()) m_tipLabel->setText(fun_contip(m_tipKey));
}
