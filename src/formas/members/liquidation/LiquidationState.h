#pragma once
// The state of the liquidation screen besides its work lists, as members of its
// LiquidationContext (none of them a global): the switches its opening derives from the
// client code and the probes, the screen's other properties, and the values the screen
// keeps for every step that runs while it is open (the voucher's layout included). Each
// member starts with its value at opening; a value declared without one starts empty
// (an empty text, zero, an invalid date). Who sets and who reads each value is said
// beside it.
#include "core/Decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace members::liquidation {

// Switches set once while the screen opens (LiquidationSetup). "S"/"N" switches hold
// the text; logical ones true or false.
struct LiquidationSwitches {
    QString prp_cuticueusu = QStringLiteral("N");    // bank accounts restricted to users (bactasusua has rows)
    QString prp_cusamaspcu = QStringLiteral("N");    // multi-custody: four origin/destination pairs
    bool prp_liquidcuentrans = false;                // pay-out against a transit account
    QString prp_actudvgusp = QStringLiteral("N");    // accrued interest recorded through its procedure
    QString prp_acfechausp = QStringLiteral("N");    // back up and update the credits' next payment dates
    QString prp_cexuspcarg = QStringLiteral("N");    // product charges computed by the server
    QString prp_creingcust = QStringLiteral("N");    // custody re-entry
    QString prp_actufepare = QStringLiteral("N");    // the posting updates the real payment date
    bool prp_ajustaplazo = false;                    // client 999: a moved credit keeps its instalment
    bool prp_cusafecliq = false;                     // client 0233: liquidation-date log after a firm run
    bool prp_noliquidainter = false;                 // products that pay no interest at liquidation lose it
    QString prp_eplazorenu = QStringLiteral("N");    // renewal term of credit lines
    QString prp_ccuoperdev = QStringLiteral("N");    // client 0362: returned instalments per operation
    QString prp_ccuodevdes = QStringLiteral("N");    // client 0362: deducted and returned instalments
    QString prp_cajusplazo = QStringLiteral("N");    // client 0087: term adjustment on a line change
    QString prp_uspdevengo = QStringLiteral("N");    // accrued interest of a credit by its procedure
    QString prp_cmensajliq = QStringLiteral("N");    // the voucher's additional message with line breaks
    QString prp_cmantplazo = QStringLiteral("N");    // payroll data of the credits through their procedure
    bool prp_ccargliqas = false;                     // client 0044: product charges from their procedure
    QString prp_creimpliqu = QStringLiteral("N");    // liquidation header and detail recorded by procedure
    QString prp_cactu13404 = QStringLiteral("N");    // client 036200: interest up to the liquidation date
    QString prp_cintcorliq = QStringLiteral("N");    // current interest charged at liquidation
    bool prp_nuevascuentasbancarias = false;         // client 0020: the member's accounts by procedure
    bool prp_registrarcargos = false;                // charges registered for electronic invoicing

    bool multiCustody() const { return prp_cusamaspcu == u"S"; }
};

// The screen's other properties with their values at opening.
struct LiquidationProperties {
    QString prp_numliquidacion;                           // "L-" + the consecutive (generation, entry)
    QString prp_cval = QStringLiteral("N");               // per-credit mark copied into the settlement line
    int prp_variablecerrojo = 0;                          // 1 once the surplus calculation ran
    int prp_validacajaescolar = 0;                        // 1 once the school-savings surplus was applied
    bool prp_marca = false;                               // client 0414: resignation charges recomputed
    QString prp_ctiposolic = QStringLiteral(" ");         // payment request: "C" cheque, "T" transfer, " " none
    QString prp_usatasafon = QStringLiteral("N");         // the credit uses the solidarity-fund rate
    QString prp_cctacfondo;                               // the fund's interest ledger account
    QString prp_ccuentacoi;                               // interest account of the credit being entered
    bool prp_ajustaplazo_grelvimunta = true;              // client 0100: recompute the instalment after a move
    bool prp_liqenfirme = false;                          // a firm run has begun
    std::optional<QString> prp_crecaintcr;                // false until the firm run sets "N" or the parameter
    bool prp_credidescubierto = false;                    // per credit: uncovered
    QString prp_aso, prp_deducsobrante, prp_numsobrante;  // the surplus product made in the firm run
    QString prp_incocargos = QStringLiteral("N");         // an instalment with charges but no charge rows
    bool prp_validplazopomeli = false;                    // line-change mark
    bool prp_ccplatraref = false;                         // per credit: in-transit movements considered
    bool prp_cplatraref = false;                          // the credits loading's in-transit mark
    Decimal prp_nmontoapro;                               // approved amount of the credit being posted
    bool prp_cambiacuota = false;                         // line-change mark
    bool prp_tiene_planilla_tran = false;                 // the credit has an instalment in transit
    QString prp_fecha_planilla_tran;                      // and its cut-off date, dd/MM/yyyy
    bool prp_generacambiolinea = false;                   // the credit was moved to another line
    QString prp_ccuocredes = QStringLiteral("N");         // the member has deducted or returned instalments
    QString prp_cmantraliq = QStringLiteral("N");         // per credit: in-transit payroll stays
    bool prp_amormaysald = false;                         // per credit: amortisation in transit above the balance
    bool prp_saldmenoram = false;                         // per credit: balance below the amortisation in transit
    QString prp_ctasociado;                               // the member's bank-account text
    QString prp_caplfecren;                               // "N": interest up to the working date
    Decimal prp_nintnocanc;                               // interest of the credit not cancelled
    QString prp_mensaje;                                  // the line-change procedure's message
};

// The values the screen declares when it opens and releases when it closes.
struct LiquidationValues {
    QString vpb_ccondlabor;     // the member's labour condition (voucher)
    QString vpbc_cidasociad;    // the member id typed in the member box
    QString vpbc_cmonelocal;    // the local currency (opening)
    int vpbn_proyeccion = 0;    // 1 while working on a projection, 0 during a firm run
    int vpbn_sqlerror = 0;      // 1 once a step of the run failed
    int vpbn_genera = 0;        // pay-out kind: 1 request, 3 product, 4 ledger account, 5 transit account
    // Per credit: charges, arrears interest, interest, policy, principal, instalments settled.
    std::array<Decimal, 6> vpbm_montos{};

    // The member's liquidation settings (member loading).
    QString vpbc_cmoviliqui, vpbc_cconcepliq, vpbc_ctipasient, vpbc_cconsectut;
    QString vpbc_cmovicusor, vpbc_cmovicusde;
    QString vpbc_cprocusori, vpbc_cprocusdes;
    std::array<QString, 4> vpbc_cprocusor{}, vpbc_cprocusde{};   // vpbc_cprocusor1..4, vpbc_cprocusde1..4
    QString vpbc_ccustofirme;
    QString vpbc_ccambliqut, vpbc_ccuentaliq, vpbc_monedaliq;
    QString vpbc_ccodcon1, vpbc_ccodcondls;
    QString vpbc_cprosalsob, vpbc_cnumsalsob;
    QString vpbc_cperdesliq;
    QString vpbc_devengo;
    QString vpbc_ccomenliq1, vpbc_ccomenliq2;

    // The member (member loading).
    QString vpbc_cnombinsti, vpbc_cnombdepto, vpbc_cnombconda, vpbc_cnombcondl;
    QString vpbc_ccondasoci, vpbc_cidivision, vpbc_cnombdivis;
    QString vpbn_cinstuasoc;   // the employer code (a text)
    QDate vpbd_dfechainga, vpbd_dfechaingc, vpbd_dfecharenu;

    // The voucher's values.
    QString vpbd_dfechasali;
    QString vpbc_cnombreaso, vpbc_sobrante, vpbc_motivo, vpbc_notapie;
    bool vpbc_emiteleyenda = false;
    QString vpbc_nombanco, vpbc_accionpers;
    QString vpbc_tipoproyec;                                // "En Firme." or "preliminar"
    QString vpbc_capliplani = QStringLiteral(" ");          // whether in-transit movements were considered

    // The pay-out bank document.
    QString vpbc_tipodocum;
    QString vpbc_numdocume = QStringLiteral("0");
    QString vpbc_ctabancar;
    QString vpbc_destinoplata;

    // Totals and the remainder.
    Decimal vpbn_totalproducto, vpbn_totalcreditos, vpbn_cargototal;
    Decimal vlcn_montocred, vlcn_montoso;
    Decimal vpbn_montodisponible;

    // Custody amounts and names.
    Decimal vpbn_nmtocusdesp, vpbn_nmtocusorip;
    std::array<Decimal, 4> vpbn_nmtocusdes{};                // vpbn_nmtocusdes1..4
    QString vpbc_nomcusori, vpbc_nomcusdes;
    std::array<QString, 4> vpbc_nomcusor{}, vpbc_nomcusde{};  // vpbc_nomcusor1..4, vpbc_nomcusde1..4

    QString vpbc_codtmpded = QStringLiteral("0012");         // school-savings product of client 0004
};

}  // namespace members::liquidation
