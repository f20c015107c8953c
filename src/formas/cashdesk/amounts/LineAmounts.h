#pragma once
// The amounts of the transaction line being captured at the cash desk: what each
// computation of a credit payment (distribution, advance, cancellation) or of a product
// movement leaves for the line capture to copy into the line, and the payroll-in-transit
// switch every credit computation reads.
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class Connection;

namespace cashdesk {

// The amount properties, all 0 (and the date empty) until a computation fills them.
struct LineAmounts {
    Decimal amortizacion;         // principal                        -> amortizaci
    Decimal intcorrientes;        // current interest                 -> intereses
    Decimal moratorios;           // arrears interest                 -> moratorios
    Decimal intcorrientes_mora;   // unpaid interest of past items    -> intcorrmor
    Decimal cargos;               // charges                          -> cargos
    Decimal poliza;               // policy of the new period         -> poliza
    Decimal sobrante;             // what the loan cannot take        -> sobrante
    Decimal sobregiro;            // overdraft of a product withdrawal (added to amortizaci)
    Decimal admision;             // admission quota of a deposit     -> admision
    Decimal saldo_actual;         // principal balance after the line -> nsaldoactu
    Decimal saldo_interes;        // interest balance after the line  -> nsaldinter
    int cuotas_canceladas = 0;    // instalments settled              -> nnumcuotas
    QDate ultima_fecha;           // paid up to, after the line       -> dfepagreal
    Decimal intnocobr;            // interest not charged             -> nintnocobr
    Decimal ninterevol;           // revolving interest covered       -> ninterevol
    bool creaplani = false;       // a new payroll instalment is made -> ccreaplani
    int nmaxadelan = 0;           // the most instalments that can be advanced

    // Every computation starts from here, also when it runs again for the same line.
    void reset() { *this = LineAmounts(); }

    // What a credit line's amount is made of: charges, arrears, interest (current and
    // unpaid), policy, principal and the interest not charged. The revolving interest is
    // part of the current interest, the surplus is refused, so neither adds.
    Decimal creditParts() const {
        return cargos + moratorios + intcorrientes_mora + intcorrientes + poliza + amortizacion + intnocobr;
    }
};

// Where the current line of the capture came from, as far as the switch reads it.
struct CurrentLine {
    bool exists = false;
    QString origen;       // "OT" a line passed from a draft in transit
    QString ctipotrans;   // "Créditos", "Certificados", ...
    bool cplanitran = true;   // the draft's own payroll-in-transit mark
};

// considera_planitran: the member's payroll instalments in transit are left to the
// payroll. The employer's asinttrab.cconsitran "S" (no row, or no member: false; a failed
// read: true), unless the current line is a credit or certificate line from a draft,
// whose own mark answers.
bool considera_planitran(Connection& c, const QString& employer, const CurrentLine& line = {});
// Whether the current line's own mark answers considera_planitran (a credit or
// certificate line from a draft), whatever the employer says.
bool lineDecidesTransit(const CurrentLine& line);

}  // namespace cashdesk
