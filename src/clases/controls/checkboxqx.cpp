/*
 * Turns Qt's clicked signal, which setChecked() does not raise, into userChanged().
 */
#include "checkboxqx.h"

checkboxqx::checkboxqx(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { emit userChanged(); });
}
