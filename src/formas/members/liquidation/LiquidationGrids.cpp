/*
 * Builds the column layouts of the liquidation grids as plain data and classifies their pictures.
 * Each builder returns a fresh GridSpec by value, which LiquidationGridView reads to choose its
 * model, column kinds, editors and widths. The picture strings therefore do more than format: a
 * decimal point makes a column an amount, and the two date forms make it a date. Fields are
 * positional, so the order inside the braces must follow GridField.
 */
#include "LiquidationGrids.h"

#include <QByteArray>

namespace members::liquidation {

namespace {
// Captions hold accented letters, which need decoding as UTF-8; the Latin-1 conversion used for
// field names would garble them.
QString u8(const char* t) { return QString::fromUtf8(t); }
const char* const kAmount = "999,999,999.99";
const char* const kDay = "99/99/9999";
const char* const kOperation = "9999999999";
}  // namespace

// A point anywhere is enough: "99.99" counts as an amount, while "9999999999" and "" do not.
bool isAmountPicture(const char* picture) { return QByteArray(picture).contains('.'); }
bool isDatePicture(const char* picture) {
    const QByteArray p(picture);
    // QByteArray compares the characters, not the pointers, so an equal literal written elsewhere
    // also matches.
    return p == kDay || p == "date";
}

// naplica must stay first: the view looks for a mark in the first field alone. The two false
// values leave the horizontal scroll bar off, so the columns, 776 pixels together, have to fit the
// width the grid is given.
GridSpec productsGrid() {
    return {"grdproductos", "curdededucaso01", u8("SOLO SE MOSTRARAN PRODUCTOS NO BLOQUEADOS EN TRANSACCIONES"), false, false,
            {{"naplica", u8("Apli"), "", "", 34, true},
             {"dfechainic02", u8("Fecha_ini"), kDay, "", 78},
             {"cdesdeducc", u8("Detalle"), "", "", 170},
             {"ccoddeducc", u8("Código"), "9999", "", 48},
             {"nmtoprinci", u8("Saldo"), kAmount, "", 100},
             {"nmtointere", u8("Interes"), kAmount, "", 90},
             {"nmtocuotas", u8("Cuota"), kAmount, "", 90},
             {"cnumepagos", u8("Pago"), "999", "", 44},
             {"dfecultcap02", u8("Ult_Pago"), kDay, "", 78},
             {"cnumdeducc", u8("Ope."), "99999", "", 44}}};
}

// The editable total is the last column and the first is read-only, so the view uses the ordinary
// model and the total is typed in an amount box.
GridSpec chargesGrid() {
    return {"grdcarxpro", "curdecodcargo01", {}, false, false,
            {{"ccodcargos", u8("Código"), "9999999999", "", 80},
             {"cdescripci", u8("Descripcíon"), "", "", 170},
             {"cahorro", u8("Producto"), "", "", 150},
             {"nmtoporcen", u8("Porcentaje"), kAmount, "", 90},
             {"nmontomtos", u8("Monto"), kAmount, "", 90},
             {"nmontocargo", u8("Total"), kAmount, kAmount, 100, true}}};
}

// The first column is editable, but its amount picture keeps it from being taken for a mark. The
// interest caption comes from the caller because it varies; setCaption can still change it later
// by the name ninteres.
GridSpec creditsGrid(const QString& interestCaption) {
    return {"grdcreditos", "curcrprestamo01", {}, true, false,
            {{"nmtocancel", u8("Cancela"), kAmount, kAmount, 100, true},
             {"ntransito", u8("Amort.Trans."), kAmount, "", 95},
             {"ninteres", interestCaption, kAmount, "", 90},
             {"cnumoperac", u8("Operación"), kOperation, "", 85},
             {"cdetalleli", u8("Detalle"), "", "", 170},
             {"nprincapro", u8("Principal"), kAmount, "", 100},
             {"nsaldocred", u8("Saldo"), kAmount, "", 100},
             {"ncuotapres", u8("Cuota"), kAmount, "", 90},
             {"ntasainter", u8("Tasa"), "99.99", "", 50},
             {"ncargotran", u8("Cargos"), "9,999,999.99", "", 85},
             {"nnumcuotas", u8("Plazo"), "", "999", 45},
             {"dfechaform02", u8("Fecha_Ini"), kDay, "", 78},
             {"dfeculabon02", u8("Ult_Pago"), kDay, "", 78}}};
}

// In nnumfiador the closing "false, true" means not editable but whole, which makes the column
// Integer; its picture alone would leave it Auto.
GridSpec guarantorGrid() {
    return {"grdlistacredi", "curcrfiador01", {}, true, false,
            {{"cidasociad", u8("Código"), kOperation, "", 90},
             {"cnombreaso", u8("Deudor"), "", "", 220},
             {"cnumoperac", u8("Operación"), kOperation, "", 85},
             {"cdetalleli", u8("Detalle"), "", "", 170},
             {"nnumfiador", u8("# Fiadores"), "99", "", 70, false, true},
             {"nsaldocred", u8("Saldo"), kAmount, "", 100}}};
}

// No field is editable, so the grid is for display alone. The two true values give it both scroll
// bars and centred headers. The start date uses the "date" form, which isDatePicture accepts
// beside the day mask.
GridSpec projectionGrid() {
    return {"grdliquidacion", "curliquidacion", {}, true, true,
            {{"ctipo", u8("Tipo"), "", "", 40},
             {"cnumoperac", u8("Operación"), kOperation, "", 85},
             {"cdetalle", u8("Detalle"), "", "", 170},
             {"dfechainic", u8("Inicio"), "date", "", 78},
             {"cformapago", u8("Pago_en"), "", "", 55},
             {"nfrecupago", u8("Frecu."), "", "", 50},
             {"nnumepagos", u8("#Cuotas"), "9999", "", 55, false, true},
             {"nmtocuotas", u8("Cuota"), "999,999.99", "", 80},
             {"nmtoprinci", u8("Principal"), kAmount, "", 100},
             {"nmtointere", u8("Interes"), "999,999.99", "", 80},
             {"nmtocargos", u8("Cargos"), "999,999.99", "", 80},
             {"nmtopoliza", u8("Poliza"), "999,999.99", "", 80},
             {"nmtomorato", u8("Mora"), "999,999.99", "", 80},
             {"nsaldocred", u8("Saldo"), kAmount, "", 100},
             {"ndisponible", u8("Disponible"), kAmount, "", 100}}};
}

}  // namespace members::liquidation
