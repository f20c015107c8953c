#pragma once
// What the member inquiry asks of the installation once, when it opens: the client's
// variants of its set-up and the answers of the feature probes, kept as typed values the
// screen holds as its properties (prp_...). Pure functions of an Installation and of the
// few rows they read, so every client and database version runs as a test case.
#include "services/Installation.h"

#include <QString>
#include <QStringList>

class Connection;
class Cursor;

namespace inquiry {

// The probes and switches of the opening.
struct InquirySwitches {
    bool prp_mostrarfechasmovi = false;   // the cash desk keeps movement dates of their own
    QString prp_cuadrapago = QStringLiteral("N");
    bool prp_cambfec = false;             // client 0190: the employers' cut-off dates may change
    QString prp_ccuaetacob = QStringLiteral("N");
    bool prp_penalizacobro = false;       // client 0220: early-cancellation penalty
    QString prp_exreinfutu = QStringLiteral("N");
    QString prp_cusacarges = QStringLiteral("N");
    QString accrualSwitch = QStringLiteral("N");   // cfechaflex of the special-charges procedure
    bool generatesChargesByAge = false;   // client 0233: cur_generNuevoCargo is created
    double vpbn_venta = 0;                // 1 for client 0370

    // Everything but the two rows read from the database (cretapades and the
    // special-charges procedure), which `read` adds.
    static InquirySwitches forInstallation(const Installation& in);
    // forInstallation, then the rows.
    static InquirySwitches read(Connection& c, const Installation& in);
};

// met_activa_ccreinfutu: "S" when the credit lines carry the future-income column.
QString activeFutureIncome(const Installation& in);

// The columns of curplenvitran01 for the two switches: the common columns, then
// nintdeveng unless accrual is "N" and special charges "S", then nmtocarges exactly
// when special charges are "S".
QStringList payrollHistoryColumns(const QString& specialCharges, const QString& accrual);

// What a client shows of the main form and its header at the set-up; the option
// buttons of the group are the dispatcher's.
struct ClientControls {
    bool cards = false;           // "Tarjetas del asociado" and "Recargas" (0094)
    bool guarantorsOption = false;// "Consulta de fiadores" (0233)
    bool nps = false;             // the NPS label and box (0233)
    bool creditAnalysis = false;  // "Análisis de crédito" (0302)
    bool deposits = false;        // "Depósitos realizados" (0031)
    bool admissionForm = false;   // the admission-form labels (0191)
    bool signedContract = false;  // Lblcfirmletra (0011)
    bool technologyContract = false;   // 0094
    bool liquidity = false;       // 0163
    static ClientControls forInstallation(const Installation& in);
};

}  // namespace inquiry
