#pragma once
// What the change of product for one member asks of the server beyond its tables: the
// switches of the fiscal plan and of term savings, the charges of the money that leaves
// the origin and the term-savings procedures. This system holds none of that logic, so
// the plain server answers "off" and "not a term-savings product" and has no procedure;
// an installation (or a test) that has them installs its own answers.
//
// A procedure is called only when the installation's probe finds it AND an answer is
// installed here; a missing answer counts as a procedure that does not exist.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>
#include <functional>

namespace savings::productchange {

// The server procedures by the names the probes look for.
inline constexpr const char* kCalcCharges = "USP_Sel_Productos_CalcCargosProdu_Filter";
inline constexpr const char* kMemberCharges = "Usp_Gen_Asociados_CalcCargosProdu_Filter";
inline constexpr const char* kDetailCharges = "USP_Gen_Cobros_DetallarCargoPr_Filter";
inline constexpr const char* kProductCharges = "USP_Sel_Productos_GridCargosProdu_Filter";
inline constexpr const char* kTermSavingsRow = "USP_SEL_Productos_dedeahopla_FILTER";
inline constexpr const char* kTermSavingsConsult = "Usp_Sel_Productos_ConsuAhorrPlazo_Filter";
inline constexpr const char* kValidateChange = "Usp_Sel_Productos_ValCamAnuAhoPLa_Filter";
inline constexpr const char* kTermSavingsStatus = "USP_UPD_Productos_ahorrpla_status_liquidacion";

// The values the charges procedure is called with.
struct ChargesRequest {
    QString member;
    QString product;
    QString number;
    QString interest;    // "S" when the interest box is ticked
    QString kind;        // the transaction kind: "-"
    QString incomeTax;   // "S" when the income-tax box is ticked
    Decimal amount;      // two decimals
};

// A procedure's answer: its rows, or the server's error text of a failed call.
struct Answer {
    bool ok = false;
    QString error;
    Cursor rows;
};

struct Server {
    std::function<bool()> fiscalPlanOn;                       // func_activa_logicplanfiscal
    std::function<bool(const QString& product)> isTermSavings;  // fnc_esahorroaplazo
    // USP_Gen_Cobros_DetallarCargoPr_Filter: rows nmtocargos, ccobrariva, cmodifichk,
    // civachkdef, capliinter, ccuentaint, ccuentacon, cvariaxaho, cdescripci.
    std::function<Answer(const ChargesRequest&)> charges;
    // USP_Sel_Productos_GridCargosProdu_Filter (product code): the product's charges,
    // rows with cvariaxaho and, on newer servers, cmodificar.
    std::function<Answer(const QString& product)> productCharges;
    // USP_SEL_Productos_dedeahopla_FILTER (product, number, member): cstatusaho, nmontoahop.
    std::function<Answer(const QString&, const QString&, const QString&)> termSavingsRow;
    // Usp_Sel_Productos_ConsuAhorrPlazo_Filter (product, number, member): nmtoprinci, nmtointere.
    std::function<Answer(const QString&, const QString&, const QString&)> termSavingsConsult;
    // Usp_Sel_Productos_ValCamAnuAhoPLa_Filter (origin product and number, destination
    // product and number, member, "C"): cprodujoin, cmensajeus, cPregConUs.
    std::function<Answer(const QString&, const QString&, const QString&, const QString&, const QString&,
                         const QString&)>
        validateChange;
    // USP_UPD_Productos_ahorrpla_status_liquidacion (product, number, member, status): the
    // server's error text, empty on success.
    std::function<QString(const QString&, const QString&, const QString&, const QString&)> updateTermStatus;

    // The system's own answers: fiscal plan off, no term-savings product, no procedure.
    static Server plain();
};

}  // namespace savings::productchange
