#pragma once
// Exchange rates: a plain window where the day's selling and buying rates of each
// foreign currency are entered, with the history of the chosen currency. Rates are only
// added (ExchangeRateWriter); a stored day cannot be changed or deleted here.
//
// Controls (objectName: what it holds):
//   lbtmoneda2, cmbmoneda2  "Tipo de Monedas": the currencies other than the local one
//                           (name, code, sign), bound to the code
//   lbtfecha, txtfecha      "Fecha:": the day of the rate, preset to the working date
//   lbtventa, txtventa      "Venta": the selling rate, mask "9,999.99"
//   lbtcompra, txtcompra    "Compra": the buying rate, mask "9,999.99"
//   grabar1                 stores the rates
//   lbttipocambio, grdtipocambio  "Historico de Movimientos": the currency's rates,
//                           newest day first, read only
//   cmdsalirforma1          closes the screen (the window has no close box)
//   lbtmensaje              the tip label
//
// The screen asks no rights of its own (the menu decides who opens it) and writes no
// audit line. Keyboard: Tab follows the layout; Enter stores the rates (on a button it
// presses that button).
#include "clases/forms/frmsimplenor.h"

class CursorGrid;
class QLabel;
class cmbingrsql;
class cmdsalirforma;
class grabar;
class lbtetiquet;
class shacuadro3;
class txtdetalle;
class txtfechas;

class cofpticamb : public frmsimplenor {
    Q_OBJECT
public:
    explicit cofpticamb(QWidget* parent = nullptr);

    // The apply button's click: checks the entry and stores the rates. True when stored.
    bool grabarTipoCambio();
    // Reads the chosen currency's rates into the history. False when the read failed
    // (the error has been shown).
    bool mostrarHistorico();

protected:
    bool load() override;
    void unload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    bool loadCurrencies();
    bool validDate();
    void focusDate();

    cmbingrsql* cmbmoneda2 = nullptr;
    txtfechas* txtfecha = nullptr;
    txtdetalle* txtventa = nullptr;
    txtdetalle* txtcompra = nullptr;
    grabar* grabar1 = nullptr;
    CursorGrid* grdtipocambio = nullptr;
    cmdsalirforma* cmdsalirforma1 = nullptr;
    QLabel* lbtmensaje = nullptr;
};
