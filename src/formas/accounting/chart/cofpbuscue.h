#pragma once
// The account look-up window "Búsqueda de Cuentas Contables": a small top-level window
// over the posting accounts of the chart (cauxiliarc "S"), by number or by description,
// reloaded while the user types (the first 14 accounts from the typed value on), in the
// shared set of result sets.
//
// Accept puts the account into the public variable vpbc_valorllave, sets vpbc_eviabuscar
// to true, asks the chart-of-accounts screen to show it when that screen is open (the
// widget named "frmcatalogo", through its invokable buscacuenta()) and closes. Leave
// closes without touching either value.
//
// Controls (objectName): CmbConsultInd (order, tip "Orden de Búsqueda"), Label1 (the
// order's caption), Text1 (search box), GrdConsultSql ("N° Cuenta" 120, "Descripción de
// la Cuenta" 250), Commandgroup1 (1 accept, 2 leave).
#include "clases/search/frmbuscuen.h"

class cofpbuscue : public frmbuscuen {
    Q_OBJECT
public:
    // The object name under which the chart-of-accounts screen receives the account.
    static constexpr const char* kChartScreen = "frmcatalogo";

    explicit cofpbuscue(QWidget* parent = nullptr);

    // Opening: the chart's account mask for the search box (read from the accounting
    // parameters when no screen has set it yet), posting accounts only, number order,
    // the first accounts. False (with a message) when the chart cannot be read.
    bool init() override;

private:
    void handOver(const Value& account);
};
