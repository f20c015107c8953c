#pragma once
// The foreign-currency amount dialog of a journal-entry line on an account held in a
// foreign currency: the user types the amount in the account's currency and its side;
// the dialog hands back the amount in local currency (the foreign amount times the rate,
// two decimals) with the rate used.
//
// Opened with the caller, the account (with the mask's separators), the current
// accounting month and the fiscal closing month, the second and first years of the fiscal
// period, the switch coparametr.cactivartc, the line's rate, a foreign amount and the
// side being typed ("D" or "C"). The rate starts as the line's when it is above 1, else
// as the account currency's selling rate of the working day; with cactivartc "S", or when
// the day has no rate, the user may type it. The months and years are kept for the
// caller's sake; the dialog does not use them.
//
// After exec() the caller reads prp_tipomovimi ("D" debit, "C" credit), prp_nmontocolo
// (local amount) and prp_ntipocambi (rate). Cancelled, they describe the line as it came.
//
// Controls: lbtcuenta, lbtmoneda, txtmontoext (foreign amount), txttipocambio (rate),
// opttipomovimi ("Débito" 1, "Crédito" 2), txtmontocolo (local amount, read-only),
// cmdaceptar, cmdcancelar.
#include "clases/forms/frmformsimple.h"
#include "core/Decimal.h"

class QLabel;
class optiongroupqx;
class txtdetalle;

class cofpmonext : public frmformsimple {
    Q_OBJECT
public:
    cofpmonext(QWidget* caller, const QString& account, int nmesconact, int nmescierre, int nfinperiod,
               int niniperiod, const QString& cactivartc, const Decimal& rate, const Decimal& foreignAmount,
               const QString& side);

    QString prp_tipomovimi;
    Decimal prp_nmontocolo;
    Decimal prp_ntipocambi;

    // The values the caller handed over, kept as its properties.
    int prp_nmesconact, prp_nmescierre, prp_nfinperiod, prp_niniperiod;
    QString prp_cactivartc;

    // Accepts what the controls hold.
    void aceptar();

private:
    void buildControls(const QString& account, const QString& currency);
    void recompute();

    txtdetalle* txtmontoext = nullptr;
    txtdetalle* txttipocambio = nullptr;
    txtdetalle* txtmontocolo = nullptr;
    optiongroupqx* opttipomovimi = nullptr;
};
