/*
 * Closes the top-level window that holds the button, found when it is clicked.
 */
#include "cmdsalirforma.h"

cmdsalirforma::cmdsalirforma(QWidget* parent) : QPushButton(QStringLiteral("Salir"), parent) {
    setToolTip(QStringLiteral("Salir"));
    connect(this, &QAbstractButton::clicked, this, [this] { window()->close(); });
}
