/*
 * Works out which optional features of the inquiry apply, from the client code, from the columns
 * and procedures the database has, and from a few stored settings. The switches are built in two
 * stages: first those the installation alone can answer, then those that need a query over the
 * connection. The payroll column list depends on two of the resulting settings, while the client
 * controls depend on the client code alone.
 */
#include "InquirySwitches.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "schema/ServerCatalog.h"

namespace inquiry {

namespace {
const QString kSpecialCharges = QStringLiteral("USP_Sel_General_ActivaCargosEsp_Filter");

// Several switches are kept as the text "S" or "N" instead of a bool, and are compared as text
// later on.
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
}  // namespace

QString activeFutureIncome(const Installation& in) {
    return sn(in.hasColumn(QStringLiteral("crcodlinea"), QStringLiteral("ccreinfutu")));
}

// Needs no connection. A switch whose client does not match keeps the default of its declaration,
// so only the exceptions are written here.
InquirySwitches InquirySwitches::forInstallation(const Installation& in) {
    InquirySwitches s;
    // The column and all three procedures must exist; one missing procedure turns the dates off,
    // so that the feature is not offered half installed.
    s.prp_mostrarfechasmovi = in.hasColumn(QStringLiteral("cadefcajas"), QStringLiteral("cusefechas"))
                              && in.hasProcedure(QStringLiteral("USP_SEL_CR_ValidaFechaTrasacCajas_FILTER"))
                              && in.hasProcedure(QStringLiteral("USP_INS_CR_RegistrarMovimiFechaInferior"))
                              && in.hasProcedure(QStringLiteral("USP_SEL_CR_ConsultaFechaTrasacCajas_FILTER"));
    s.prp_cuadrapago = sn(in.hasProcedure(QStringLiteral("Usp_Sel_Cobros_CuadraGridPagos_Filter")));
    s.prp_cambfec = in.isClient({"0190"})
                    && in.hasColumns(QStringLiteral("asinttrab"), {QStringLiteral("ccambiofec"), QStringLiteral("dfeincamfe")});
    if (in.isClient({"0020"})) s.prp_exreinfutu = activeFutureIncome(in);
    // Both the client and all seven columns are required, so a client 0220 whose table lacks one
    // of them goes without the feature.
    s.prp_penalizacobro =
        in.isClient({"0220"})
        && in.hasColumns(QStringLiteral("crcodline2"),
                         {QStringLiteral("nmontotope"), QStringLiteral("caplicast2"), QStringLiteral("nporcasti2"),
                          QStringLiteral("nplazocas2"), QStringLiteral("ccuentapor"), QStringLiteral("ccabonextr"),
                          QStringLiteral("cccobrotot")});
    s.generatesChargesByAge =
        in.isClient({"0233"})
        && in.hasProcedure(QStringLiteral("USP_Sel_Creditos_ValidacionCargosxEdadInstitucion_Filter"));
    if (in.isClient({"0370"})) s.vpbn_venta = 1;
    return s;
}

// Starts from the installation's switches and changes only the three that depend on stored data. A
// failed or empty query is not reported: the switch concerned keeps the value it had.
InquirySwitches InquirySwitches::read(Connection& c, const Installation& in) {
    InquirySwitches s = forInstallation(in);
    // Client 0362 counts accrued, uncollected interest when the first row of cretapades
    // says so and the statement procedure exists.
    if (in.isClient({"0362"}) && in.hasColumn(QStringLiteral("cretapades"), QStringLiteral("ccuaetacob"))
        && in.hasProcedure(QStringLiteral("Usp_Sel_Cobros_GetEstCtaCredit_Filter"))) {
        Cursor r;
        if (c.execTolerant(QStringLiteral("SELECT ccuaetacob FROM cretapades LIMIT 1"), {}, &r) && !r.isEmpty()
            && r.value(0, 0).toString().trimmed() == QLatin1String("S"))
            s.prp_ccuaetacob = QStringLiteral("S");
    }
    // The procedure is looked up before the call, so a database without it skips the call and
    // leaves both settings at their defaults.
    if (in.hasProcedure(kSpecialCharges)) {
        Cursor r;
        if (ServerCatalog::instance().call(c, kSpecialCharges, {QStringLiteral("S")}, &r) && !r.isEmpty()) {
            const QString special = r.value(0, QStringLiteral("cusacaresp")).toString().trimmed();
            const QString accrual = r.value(0, QStringLiteral("cfechaflex")).toString().trimmed();
            // Anything other than "S", a blank or null included, becomes "N", so later comparisons
            // meet just two values once the row has been read.
            s.prp_cusacarges = special == QLatin1String("S") ? special : QStringLiteral("N");
            s.accrualSwitch = accrual == QLatin1String("S") ? accrual : QStringLiteral("N");
        }
    }
    return s;
}

QStringList payrollHistoryColumns(const QString& specialCharges, const QString& accrual) {
    QStringList columns = {QStringLiteral("cidasociad"), QStringLiteral("cinstuasoc"), QStringLiteral("ctipoplani"),
                           QStringLiteral("cnumoperac"), QStringLiteral("dfechacort"), QStringLiteral("cstatuspla"),
                           QStringLiteral("nmtoamorti"), QStringLiteral("nmtointere"), QStringLiteral("nmtocargos"),
                           QStringLiteral("ciddeudorf")};
    const bool special = specialCharges == QLatin1String("S");
    // The accrued interest column is left out in one case only: accrual "N" together with special
    // charges "S". Ten columns are fixed, so special "S" with accrual "N" gives 11, special "N"
    // gives 11 whatever the accrual, and "S" with "S" gives 12.
    if (!(accrual == QLatin1String("N") && special)) columns << QStringLiteral("nintdeveng");
    if (special) columns << QStringLiteral("nmtocarges");
    return columns;
}

ClientControls ClientControls::forInstallation(const Installation& in) {
    ClientControls c;
    c.cards = in.isClient({"0094"});
    // Copied from the line above, so the cards must be decided first; nps follows guarantorsOption
    // in the same way. The codes for cards, guarantors, analysis and deposits also stand in the
    // option table and must agree with it.
    c.technologyContract = c.cards;
    c.guarantorsOption = in.isClient({"0233"});
    c.nps = c.guarantorsOption;
    c.creditAnalysis = in.isClient({"0302"});
    c.deposits = in.isClient({"0031"});
    c.admissionForm = in.isClient({"0191"});
    c.signedContract = in.isClient({"0011"});
    c.liquidity = in.isClient({"0163"});
    return c;
}

}  // namespace inquiry
