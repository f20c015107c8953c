#pragma once
// The monthly budget of a source of funds, the sub-form of crfpfuerec: twelve calendar
// months ("Enero" .. "Diciembre") with their assigned amount (nmontomeNN), used amount
// (nsaldomeNN) and balance (assigned minus used, shown and never stored). Only the assigned
// amounts can ever be edited, and only when the sub-form is opened for an update.
//
// Controls (objectName): txtnmontome01..12, txtnsaldome01..12, txtnsaldomes01..12 (the
// balances), lblmes01..12, optasigna ("Montos" / "Porcentajes") with lblasigna
// ("Asigna valores por:"), cmdinicializa ("Inicializar montos"), cmdaceptar and cmdsalir
// (pictures, no caption).
#include "clases/forms/frmformsimple.h"
#include "core/Decimal.h"

#include <array>

class Cursor;
class QLabel;
class QPushButton;
class optiongroupqx;
class txtdetalle;

class frmAsigmon : public frmformsimple {
    Q_OBJECT
public:
    enum class Use { Consulta, Actualizacion };

    explicit frmAsigmon(QWidget* parent = nullptr);

    // The months of a source as stored (zero when the row has none).
    void showMonths(const Cursor& row);
    // Every amount of the three columns to zero.
    void zeroAll();
    // Sets the boxes up for showing or for editing the assigned amounts.
    void prepare(Use use);

    Decimal assigned(int month) const;   // 1..12
    Decimal used(int month) const;
    Decimal balance(int month) const;
    txtdetalle* assignedBox(int month) const { return m_assigned[size_t(month - 1)]; }

    // "Inicializar montos": after the user's yes every amount becomes zero.
    void initialize();

signals:
    void acceptPressed();

private:
    void refreshBalance(int month);
    bool leaveAssigned(int month);

    std::array<txtdetalle*, 12> m_assigned{};
    std::array<txtdetalle*, 12> m_used{};
    std::array<txtdetalle*, 12> m_balance{};
    QLabel* lblasigna = nullptr;
    optiongroupqx* optasigna = nullptr;
    QPushButton* cmdinicializa = nullptr;
    QPushButton* cmdaceptar = nullptr;
    QPushButton* cmdsalir = nullptr;
};
