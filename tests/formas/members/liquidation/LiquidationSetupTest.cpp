// The switches of the liquidation screen as cases over client codes and probe answers:
// each case names the switches it turns on, and every other switch must keep its value
// at opening; the caption, notice and refusal the switches decide come with them.
#include "formas/members/liquidation/LiquidationSetup.h"

#include <gtest/gtest.h>

using namespace members::liquidation;

namespace {

// Every switch as "name=value", in the order of the table.
QStringList rendered(const LiquidationSwitches& w) {
    // Flags are written as words so that they share one text form with the switches that hold a
    // letter, and a case can state either kind as "name=value".
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // The comparison sees only what is listed here. A switch added to the structure needs its own
    // line, or a change in it would go unnoticed in all the cases.
    return {QStringLiteral("prp_cuticueusu=") + w.prp_cuticueusu,
            QStringLiteral("prp_cusamaspcu=") + w.prp_cusamaspcu,
            QStringLiteral("prp_liquidcuentrans=") + b(w.prp_liquidcuentrans),
            QStringLiteral("prp_actudvgusp=") + w.prp_actudvgusp,
            QStringLiteral("prp_acfechausp=") + w.prp_acfechausp,
            QStringLiteral("prp_cexuspcarg=") + w.prp_cexuspcarg,
            QStringLiteral("prp_creingcust=") + w.prp_creingcust,
            QStringLiteral("prp_actufepare=") + w.prp_actufepare,
            QStringLiteral("prp_ajustaplazo=") + b(w.prp_ajustaplazo),
            QStringLiteral("prp_cusafecliq=") + b(w.prp_cusafecliq),
            QStringLiteral("prp_noliquidainter=") + b(w.prp_noliquidainter),
            QStringLiteral("prp_eplazorenu=") + w.prp_eplazorenu,
            QStringLiteral("prp_ccuoperdev=") + w.prp_ccuoperdev,
            QStringLiteral("prp_ccuodevdes=") + w.prp_ccuodevdes,
            QStringLiteral("prp_cajusplazo=") + w.prp_cajusplazo,
            QStringLiteral("prp_uspdevengo=") + w.prp_uspdevengo,
            QStringLiteral("prp_cmensajliq=") + w.prp_cmensajliq,
            QStringLiteral("prp_cmantplazo=") + w.prp_cmantplazo,
            QStringLiteral("prp_ccargliqas=") + b(w.prp_ccargliqas),
            QStringLiteral("prp_creimpliqu=") + w.prp_creimpliqu,
            QStringLiteral("prp_cactu13404=") + w.prp_cactu13404,
            QStringLiteral("prp_cintcorliq=") + w.prp_cintcorliq,
            QStringLiteral("prp_nuevascuentasbancarias=") + b(w.prp_nuevascuentasbancarias),
            QStringLiteral("prp_registrarcargos=") + b(w.prp_registrarcargos)};
}

// The rendering with the given switches changed from their values at opening.
QStringList expected(const QStringList& changed) {
    // Starts from a default-constructed set, so a case states only what differs and need not be
    // touched when an unrelated switch is added.
    QStringList out = rendered(LiquidationSwitches{});
    for (const QString& c : changed) {
        // The equals sign stays in the key so that a name cannot match a longer one that begins
        // with it. For "prp_cusamaspcu=S" the key is "prp_cusamaspcu=", and the line with that
        // beginning is replaced as a whole.
        const QString name = c.section(u'=', 0, 0) + u'=';
        for (QString& line : out)
            if (line.startsWith(name)) line = c;
    }
    // A name that matches no line changes nothing, so a misspelt switch leaves the expectation at
    // its opening value and the case fails once the real switch turns on.
    return out;
}

// The function stands last on purpose: mid(0, 3) in the table drops exactly that one and leaves
// the three procedures.
const QStringList kMultiCustody = {QStringLiteral("Usp_Gen_Asociados_GetProductosCus_Filter"),
                                   QStringLiteral("USP_Ins_Asociados_BitLiquidaciones_Filter"),
                                   QStringLiteral("USP_Del_Asociados_BitLiquidaciones_Filter"),
                                   QStringLiteral("Fun_Asociados_AlertCreditoSaldo")};
// The order is used by the cases: entries 0 and 2 are supplied to leave out entry 1, which the
// outcome must then name. The switch itself still turns on in that case.
const QStringList kReturned = {QStringLiteral("Usp_Sel_General_GetInteDeveCred_Filter"),
                               QStringLiteral("Usp_Gen_General_LiqIntDevCreAso_Filter"),
                               QStringLiteral("Usp_Sel_General_GetCreIntDevAso_Filter")};
// Kept apart from the update procedure so that a case can provide this one alone and expect the
// other to be named in the notice.
const QString kAccruedInsert = QStringLiteral("Usp_Gen_Credito_IngresaTransDvg_Filter");
const QString kAccruedUpdate = QStringLiteral("Usp_Gen_Credito_ActualiTransDvg_Filter");
// Columns are given as "table.column", the form in which the installation is asked for them.
const QStringList k13404Columns = {QStringLiteral("asparamete.cManTraLiq"), QStringLiteral("asparamete.cIntCorLiq")};
const QStringList k13404Procedures = {QStringLiteral("USP_Sel_Asociados_GetParaLiq13404_Filter"),
                                      QStringLiteral("Usp_Sel_Asociados_GetFecCalcInLiq_Filter")};

// One row of the table: what the installation has (client code, columns, procedures), what the
// reads answered, and what must come out of the two.
struct Case {
    const char* name;
    const char* client;
    QStringList columns, procedures;
    // Left empty when the answers keep their defaults, so the case depends on the probes alone.
    std::function<void(SetupReads&)> reads;
    // An empty list is a claim too: no switch may move. The near misses use it, with one condition
    // taken away from a case that turns a switch on.
    QStringList on;                  // the switches that change, "name=value"
    // For results that are not switches, such as a notice, a caption or a missing procedure. The
    // default lets the other cases leave it out.
    std::function<void(const SetupOutcome&)> more = {};
};

}  // namespace

TEST(LiquidationSetupTest, SwitchTable) {
    // Most switches need several conditions at once, so a case that turns one on is often followed
    // by cases lacking a single condition. Multi-custody needs the parameter S and four routines;
    // with three routines, or with N, it stays as it was.
    const std::vector<Case> cases = {
        {"nothing probed, nothing read", "", {}, {}, {}, {}},
        {"accounts restricted to users", "", {}, {}, [](SetupReads& r) { r.accountsRestricted = true; }, {"prp_cuticueusu=S"}},
        {"multi-custody: the parameter and all four routines", "", {}, kMultiCustody,
         [](SetupReads& r) { r.memberParams.insert("cusamaspcu", "S"); }, {"prp_cusamaspcu=S"}},
        {"multi-custody without its function", "", {}, kMultiCustody.mid(0, 3),
         [](SetupReads& r) { r.memberParams.insert("cusamaspcu", "S"); }, {}},
        {"multi-custody routines but the parameter N", "", {}, kMultiCustody,
         [](SetupReads& r) { r.memberParams.insert("cusamaspcu", "N"); }, {}},
        {"transit account", "", {}, {}, [](SetupReads& r) { r.cliqcuentr = "S"; }, {"prp_liquidcuentrans=true"}},
        {"accrued interest: column, both procedures, flexible dates", "", {"crtransdvg.ninteretot"},
         {kAccruedInsert, kAccruedUpdate}, [](SetupReads& r) { r.cfechaflex = "S"; }, {"prp_actudvgusp=S"},
         [](const SetupOutcome& o) { EXPECT_TRUE(o.accruedNotice.isEmpty()); }},
        {"accrued interest: the update procedure missing is named", "", {"crtransdvg.ninteretot"}, {kAccruedInsert},
         [](SetupReads& r) { r.cfechaflex = "S"; }, {},
         [](const SetupOutcome& o) {
             // Looks for the numbered entry inside the notice, not for the whole text. The insert
             // procedure is present, so the missing update procedure is number 1.
             EXPECT_TRUE(o.accruedNotice.contains("1. Usp_Gen_Credito_ActualiTransDvg_Filter.sql")) << o.accruedNotice.toStdString();
         }},
        {"accrued interest: without ninteretot nothing is said", "", {}, {kAccruedInsert, kAccruedUpdate},
         [](SetupReads& r) { r.cfechaflex = "S"; }, {}, [](const SetupOutcome& o) { EXPECT_TRUE(o.accruedNotice.isEmpty()); }},
        {"accrued interest: dates not flexible", "", {"crtransdvg.ninteretot"}, {kAccruedInsert, kAccruedUpdate},
         [](SetupReads& r) { r.cfechaflex = "N"; }, {}},
        {"procedures probed alone", "", {},
         {"Usp_Upd_Asociados_ActFechasCreDesc_Filter", "Usp_Gen_General_ActFecPagRealCr_Filter",
          "Usp_Sel_General_CalcInteDevengo_Filter", "USP_Sel_Asociados_GetMensaLiquAso_Filter",
          "Usp_Sel_Asociados_GetDatoPlaniAso_Filter"},
         {},
         {"prp_acfechausp=S", "prp_actufepare=S", "prp_uspdevengo=S", "prp_cmensajliq=S", "prp_cmantplazo=S"}},
        {"server product charges need the fiscal-plan logic", "", {},
         {"USP_Sel_Productos_CalcCargosProdu_Filter", "Usp_Gen_Asociados_CalcCargosProdu_Filter"}, {}, {}},
        {"server product charges", "", {}, {"USP_Sel_Productos_CalcCargosProdu_Filter", "Usp_Gen_Asociados_CalcCargosProdu_Filter"},
         [](SetupReads& r) { r.fiscalPlanLogic = true; }, {"prp_cexuspcarg=S"}},
        {"custody re-entry", "", {"asparamete.creingcust"}, {"Usp_Sel_Asociados_ValidarRenuAsoc_Filter"}, {}, {"prp_creingcust=S"}},
        {"client 999 keeps the instalment", "999", {}, {}, [](SetupReads& r) { r.cajuplazca = "S"; }, {"prp_ajustaplazo=true"}},
        {"another client ignores cajuplazca", "0044", {}, {}, [](SetupReads& r) { r.cajuplazca = "S"; }, {}},
        {"client 0233 with the employer column active", "0233", {}, {}, [](SetupReads& r) { r.cusafecliqActive = true; },
         {"prp_cusafecliq=true"}, [](const SetupOutcome& o) { EXPECT_TRUE(o.interestExceptionShown); }},
        {"products that pay no interest at liquidation", "", {"decdeducci.cpagainliq"}, {}, {}, {"prp_noliquidainter=true"}},
        {"renewal terms: the function answers S", "", {}, {"Fun_Gen_Getcplazorenu"}, [](SetupReads& r) { r.cplazorenu = "S"; },
         {"prp_eplazorenu=S"}},
        {"renewal terms: an answer without the function", "", {}, {}, [](SetupReads& r) { r.cplazorenu = "S"; }, {}},
        {"client 0362: returned instalments with its three procedures, and deducted ones", "0362", {"crcodlinea.ccuodevdes"}, kReturned,
         [](SetupReads& r) {
             // Two separate options in one case: the first goes with the returned instalments, the
             // second with the deducted ones, which also have their column crcodlinea.ccuodevdes.
             r.ccuoperdev = "S";
             r.autcuodesetaLQA = "S";
         },
         {"prp_ccuoperdev=S", "prp_ccuodevdes=S"},
         [](const SetupOutcome& o) { EXPECT_TRUE(o.missingReturnedProcedure.isEmpty()); }},
        {"client 0362: the second procedure missing is named", "0362", {}, {kReturned[0], kReturned[2]},
         [](SetupReads& r) { r.ccuoperdev = "S"; }, {"prp_ccuoperdev=S"},
         [](const SetupOutcome& o) { EXPECT_EQ(o.missingReturnedProcedure, kReturned[1]); }},
        {"another client with the options on", "0044", {"crcodlinea.ccuodevdes"}, {},
         [](SetupReads& r) {
             // The same answers and the same column as for client 0362, but under another client
             // code no switch moves.
             r.ccuoperdev = "S";
             r.autcuodesetaLQA = "S";
         },
         {}},
        {"client 0087 term adjustment", "0087", {"asparamete.cajusplazo"}, {}, [](SetupReads& r) { r.cajusplazo = "S"; },
         {"prp_cajusplazo=S"}},
        {"client 0087 without the column", "0087", {}, {}, [](SetupReads& r) { r.cajusplazo = "S"; }, {}},
        {"client 0044 product charges", "0044", {"decdeducci.ctotproliq", "decdeducci.ccargoliqu"},
         {"USP_Sel_Productos_GetCargosManPro_Filter", "Usp_Gen_Asociados_CalcCargoLiqAso_Filter"}, {}, {"prp_ccargliqas=true"}},
        {"liquidation records: procedures, tables and the option", "",
         {"asliquiaso.cidasociad", "crdetaliqu.cidasociad"},
         {"Usp_Gen_Asociados_IngDatosEncaLiq_Filter", "Usp_Gen_Asociados_IngreDetaLiqAso_Filter"},
         [](SetupReads& r) { r.optionRegistered = true; }, {"prp_creimpliqu=S"}},
        {"liquidation records: no option row", "", {"asliquiaso.cidasociad", "crdetaliqu.cidasociad"},
         {"Usp_Gen_Asociados_IngDatosEncaLiq_Filter", "Usp_Gen_Asociados_IngreDetaLiqAso_Filter"}, {}, {}},
        {"client 036200 with cIntCorLiq S: current interest and the notice", "036200", k13404Columns, k13404Procedures,
         [](SetupReads& r) { r.memberParams.insert("cintcorliq", "S"); }, {"prp_cactu13404=S", "prp_cintcorliq=S"},
         [](const SetupOutcome& o) {
             // The notice needs the client code as well as the S; the two cases that follow change
             // one of them each and lose it.
             EXPECT_TRUE(o.interestNoticeShown);
             EXPECT_EQ(o.interestCaption, QStringLiteral("*Intereses"));
         }},
        {"client 036200 with cIntCorLiq N: no notice, plain caption", "036200", k13404Columns, k13404Procedures,
         [](SetupReads& r) { r.memberParams.insert("cintcorliq", "N"); }, {"prp_cactu13404=S"},
         [](const SetupOutcome& o) {
             // With N the switch prp_cactu13404 still turns on, since columns, procedures and
             // client are in place, but prp_cintcorliq keeps its opening value and the caption has
             // no star.
             EXPECT_FALSE(o.interestNoticeShown);
             EXPECT_EQ(o.interestCaption, QStringLiteral("Intereses"));
         }},
        {"client 0362 (not 036200) with cIntCorLiq S: the starred caption only", "036201", k13404Columns, k13404Procedures,
         [](SetupReads& r) { r.memberParams.insert("cintcorliq", "S"); }, {},
         [](const SetupOutcome& o) {
             // The code used is 036201. The star follows from the parameter S alone: the caption
             // changes although both switches keep their opening values and the notice stays
             // hidden.
             EXPECT_FALSE(o.interestNoticeShown);
             EXPECT_EQ(o.interestCaption, QStringLiteral("*Intereses"));
         }},
        {"client 0020 bank accounts", "0020", {},
         {"Usp_Sel_Asoc_TraerCuentasBancariasDefinXDefecto_Filter", "Usp_Sel_Asoc_ValidCuentasBancaSelecDefin_Filter"}, {},
         {"prp_nuevascuentasbancarias=true"}},
        {"charges for electronic invoicing", "", {"decargosdec.cgenerfact"}, {"USP_PROD_INS_RegistrarCargosCobradosFactur"}, {},
         {"prp_registrarcargos=true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, so an answer given in one cannot carry over into the next.
        SetupReads reads;
        if (c.reads) c.reads(reads);
        // The installation is built from fixed lists and the answers are handed in, so the whole
        // table runs without a database.
        const SetupOutcome out =
            liquidationSetup(Installation::fixed(QString::fromLatin1(c.client), c.columns, c.procedures), reads);
        // Compares all the lines, not just those the case names, so a switch turned on by mistake
        // fails the case as surely as one left off.
        EXPECT_EQ(rendered(out.switches), expected(c.on));
        // Runs after the switches are compared; that check is not fatal, so a case with a wrong
        // switch still reports on its notice and caption.
        if (c.more) c.more(out);
    }
}

TEST(LiquidationSetupTest, TheMissingProcedureRefusal) {
    // The procedure's name is placed in the sentence as given and followed by a full stop and an
    // empty line before the closing request.
    EXPECT_EQ(missingProcedureMessage(QStringLiteral("Usp_Sel_General_GetInteDeveCred_Filter")),
              QStringLiteral("Para poder utilizar este proceso debe actualizar el procedimiento almacenado "
                             "Usp_Sel_General_GetInteDeveCred_Filter.\n\nPor favor verifique."));
}
