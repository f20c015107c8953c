#pragma once
// The balances view of the budget maintenance, "Montos que Componen el Saldo de la
// Cuenta": the twelve months of the row shown (cursaldos), read from the database.
#include "clases/forms/frmformsimple.h"

#include <optional>

class CursorGrid;
class QLabel;
class QPushButton;

class frmsaldocue : public frmformsimple {
    Q_OBJECT
public:
    explicit frmsaldocue(QWidget* parent = nullptr);
    // Reads the row's months; false (the message shown) when they cannot be read.
    bool fill(const QString& account, const QString& description, const std::optional<QString>& centre);
    CursorGrid* grid() const { return Gridqx1; }

private:
    QLabel* lbtcuenta;
    CursorGrid* Gridqx1;
    QPushButton* cmdsalir;
};
