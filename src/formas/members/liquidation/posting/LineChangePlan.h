#pragma once
// What the change of a loan's credit line at liquidation works out before it writes: the
// new rate, term and instalment and the new ledger account, from the loan, its two lines,
// the installation's switches and the answers of the server's routines. A pure function
// of those: the routines come in as calls, so every case can be driven without a server.
#include "LoanStepAnswer.h"

#include "core/Decimal.h"
#include "db/Value.h"
#include "services/Installation.h"

#include <QDate>
#include <functional>
#include <optional>

class Cursor;

namespace members::liquidation {

// The loan as the settlement hands it over (the 24 arguments of the change; the identity
// number, the second document type, day base and frequency are the same values again).
struct LineChangeLoan {
    QString originLine;        // the loan's line
    QString destinationLine;   // the loan list's clineliqui
    QString operation;
    Decimal balance;           // after the liquidation's payment
    QString member;
    QString rateReference;     // ctasarefer: "P" rates the balance, otherwise the term in days
    QString documentType;      // ctipodocum: "C" takes the line's ccuentacxc, otherwise ccuentadxc
    Decimal rate;              // before the change
    QString entryType;         // the liquidation's entry type
    Decimal instalment;        // ncuotapres before the change
    int term = 0;              // the term at the destination, on entry the loan's term
    int originTerm = 0;        // nnumcuotas before the change
    int frequency = 0;         // days between instalments
    int dayBase = 360;         // the member's day base in days
    QString mode;              // cmodcalcin
    QString originAccount;     // the loan's ledger account before the change
    int paymentsMade = 0;      // npagosefec
    QString adjustKind;        // the loan list's cajustarev
    Decimal principal;         // nprincapro
    int grace = 0;             // npergracia
};

// The columns of a credit line the change compares and reads.
struct ChangeLine {
    QString code, cmodcalcin, ccuodevdes, cdesemprog, ccuotacrec, cdesactlin;
    QString ccuentacxc, ccuentadxc, cajustarev;
    Decimal nincreliqu;
};

// The installation's switches and the member's values the change reads.
struct LineChangeSettings {
    Installation in;
    QString prp_ccuodevdes = QStringLiteral("N"), prp_cmantplazo = QStringLiteral("N"),
            prp_cajusplazo = QStringLiteral("N"), prp_eplazorenu = QStringLiteral("N"),
            prp_ccuocredes = QStringLiteral("N");
    bool prp_ajustaplazo = false;               // client 999
    bool prp_ajustaplazo_grelvimunta = true;    // client 0100: recompute the instalment
    QString cutidatcre;                         // the member parameter
    QString ccodcondls;                         // the member's labour condition
    QString ctipoplani;                         // the member's payroll type
    QString consecutive;                        // vpbc_cconsectut
    QString user;
    QDate today;
};

// What the change read of the loan and its lines.
struct LineChangeFacts {
    std::optional<ChangeLine> origin;        // none: the origin line cannot be read
    ChangeLine destination;
    std::optional<Decimal> ruleIncrement;    // the rate-increment rule's nincremtas, when one applies
    Decimal approved;                        // nmontoapro
    QString rateCode;                        // ccoditaint, empty for none
    int pendingItems = 0;                    // N1 + N2: the loan's "T" and "P" rows of the work lists
};

// The server's routines as the change calls them. `call` and `tolerated` answer whether
// the routine ran; a tolerated failure lets the change go on.
struct LineChangeServer {
    std::function<bool(const QString& name)> has;
    std::function<bool(const QString& name, const Params& args, Cursor* out)> call;
    std::function<bool(const QString& name, const Params& args, Cursor* out)> tolerated;
    std::function<std::optional<Decimal>(const QString& line, const Decimal& value)> cambtasa;
    std::function<int(const QString& line)> renewalTerm;
};

struct LineChangePlan {
    LoanStepAnswer answer;
    bool untickSelectAll = false;   // client 0360's refusal unticks chktodos
    QString destination;
    Decimal principal, rate, instalment;
    Decimal writtenInstalment;      // what the loan keeps as its instalment
    int term = 0, frequency = 0;
    QString mode;
    QString newAccount, adjustKind;
    bool deducted = false;          // the term came from the server: the posting goes on with the destination
    bool zeroPayments = false;      // the loan's npagosefec becomes 0
    bool cambiacuota = false, validplazopomeli = false, generacambiolinea = false;
    QString mensaje;                // the server's text of a refused change
};

// The first of the loan's rate-increment rules in force today, when there is one.
struct IncrementRule {
    QString clineadest;
    Decimal nincremtas;
};

// Steps 3 to 12 of the change, with the destination already checked.
LineChangePlan planLineChange(const LineChangeLoan& loan, const QString& destination, const LineChangeSettings& s,
                              const LineChangeFacts& facts, const LineChangeServer& server);

namespace linechange {
inline const QString kNewTerm = QStringLiteral("Usp_Sel_General_GetNuevoPlazoCr_Filter");
inline const QString kTermFunction = QStringLiteral("Fun_ObtenerNuevoPlazoCredito");
inline const QString kPendingItems = QStringLiteral("USP_Sel_Cobros_ConsUsuCredCero_Filter");
inline const QString kAmortisationPlan = QStringLiteral("Usp_Sel_Creditos_GetAmortizaPlan_Filter");
inline const QString kRenewalTerm = QStringLiteral("Usp_Gen_Creditos_ActcplazorenuCR_Filter");
inline const QString kChangeTerms0044 = QStringLiteral("USP_Sel_Asociados_GetCamLinLiqAso_Filter");
inline const QString kBackup = QStringLiteral("Usp_Ins_Asociados_RespaldaDatosCreditos");
inline const QString kAccruedBetweenLines = QStringLiteral("USP_sel_interesDevengoLineas_filter");
inline const QString kAccruedEntry = QStringLiteral("Usp_Gen_Credito_IngresaAsiCamLi_Filter");

QString notEqualMessage();
QString newTermFailedMessage();
QString smallBalances0360Message();
QString pendingItemsFailedMessage();
QString noInstalmentMessage(const QString& operation, const QString& line);
QString noTermMessage(const QString& operation, const QString& line);
}  // namespace linechange

}  // namespace members::liquidation
