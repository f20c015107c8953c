#pragma once
// The credit parameters screen's switches and its column list, as pure functions of the
// installation (client code and feature probes). The screen probes once when it opens
// (Installation::current() and fnc_activocampotabla) or takes given switches; tests
// build them for any client and database.
//
// The list is every column of the record (schema/credit/CreditParamColumns.h) that every
// installation has, then each client-only or switched column whose condition holds, in
// the record's order. It is the same at start and before every button press.
#include "schema/credit/CreditParamColumns.h"
#include "services/Installation.h"

#include <QString>
#include <QStringList>
#include <functional>

class Cursor;

namespace creditparam {

inline const QString kInterestToDateProcedure = QStringLiteral("USP_SEL_Creditos_InteresesFecha_Filter");
inline const QString kInterestFunction = QStringLiteral("Fun_InteresPrestamo");
inline const QString kLineChangeProcedure = QStringLiteral("Usp_Gen_Asociados_CambioLineaRein_Filter");
inline const QString kAccrualProcedure = QStringLiteral("Usp_Sel_Creditos_GetParamDevengo_Filter");
inline const QString kAccrualFunction = QStringLiteral("Fun_Gen_cusaDeveng");
inline const QString kLineAccrualProcedure = QStringLiteral("Usp_Gen_Creditos_ActParaAdiLinea_Filter");
inline const QString kRateProcedure = QStringLiteral("USP_SEL_Parametros_LineasCreditoNOActuaTasa");

// Whether an optional feature is switched on (fnc_activocampotabla).
using ActiveProbe = std::function<bool(const QString& table, const QString& column)>;

}  // namespace creditparam

struct CreditParamSwitches {
    bool prp_interfech = false;                        // cconcreddi, the procedure and the function
    QString prp_ccamliauto = QStringLiteral("N");      // ndiascamli active and the line-change procedure
    bool prp_ccomentariocr = false;                    // 0044 with ccomenapro
    bool prp_ccorreoadicio = false;                    // 0044 with ccorreoadi
    bool prp_mensrefuauto = false;                     // 0200 with cmenrefaut
    QString prp_comitdeven = QStringLiteral("N");      // page 5 hides the days to change the payment day
    QString prp_cuotae = QStringLiteral("N");          // 0462/0090 with cencocuota
    QString prp_fonlin = QStringLiteral("N");          // 0233 with dfecinifon
    // The accrual feature: cstapladev active and its procedure present. The five accrual
    // columns are read then; the procedure is asked at start.
    bool accrualProbe = false;
    bool recDevPla = false;                            // crparametr.crecdevpla exists
    // From the accrual procedure's answer at start.
    QString prp_cactdeveng = QStringLiteral("N");      // "S": the accrual columns are shown and written
    QString prp_cbloqupara = QStringLiteral("N");      // "S" keeps the instalment status locked
    QString arrearsDaysSwitch = QStringLiteral("N");   // cdiaslinea: "N" shows the arrears-days option

    // A switch of the column metadata by name (cuotae, fonlin, interfech, ccamliauto,
    // comentariocr, correoadicio, mensrefuauto, accrual, recdevpla).
    bool on(const QString& name) const;

    static CreditParamSwitches probe(const Installation& in, const creditparam::ActiveProbe& active);

    // The accrual procedure's answer (null: the call failed). Sets prp_cactdeveng,
    // prp_cbloqupara and the arrears-days switch; answers the refusal text when the
    // answer says an accrual is being registered (cprodujoin "S"), with *refused true.
    QString takeAccrualAnswer(const Cursor* answer, bool* refused);
};

class CreditParamColumnList {
public:
    static CreditParamColumnList build(const Installation& in, const CreditParamSwitches& sw);

    const QStringList& columns() const { return m_columns; }
    bool has(const QString& column) const { return m_columns.contains(column, Qt::CaseInsensitive); }
    const CreditParamSwitches& switches() const { return m_switches; }
    const Installation& installation() const { return m_installation; }
    bool isClient(std::initializer_list<const char*> codes) const { return m_installation.isClient(codes); }
    // Whether the update writes the column (listed, and not read-only; the accrual columns
    // only with prp_cactdeveng "S").
    bool writes(const QString& column) const;

private:
    Installation m_installation;
    CreditParamSwitches m_switches;
    QStringList m_columns;
};
