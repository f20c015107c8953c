#pragma once
// The work lists in which the liquidation screen keeps one member's whole settlement,
// as typed rows with their column metadata (records::Column): the products, loans and
// product charges the screen loads and edits, the loans the member guarantees, the
// payroll instalments, instalment charges and accrued interest the settlement cancels,
// and the settlement lines. Every list is created empty when the screen opens and goes
// with it. Each struct lists its columns in the list's order (a grid shows the first
// ones); a member's initialiser is the column's default.
#include "core/Decimal.h"
#include "services/RecordColumns.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace members::liquidation {

// curdededucaso01: 39 columns
// One product instance of the member that the settlement may include.
struct LiquidationProduct {
    qint64 naplica = 0;
    QDate dfechainic02;
    QString cdesdeducc;
    QString ccoddeducc;
    Decimal nmtoprinci;
    Decimal nmtointere;
    Decimal nmtocuotas;
    QString cnumepagos;
    QDate dfecultcap02;
    QString cnumdeducc;
    Decimal nmtoporcen;
    Decimal nmtopendie;
    Decimal nmtotransi;
    Decimal ncuotatran;
    Decimal ncargoactu;
    Decimal ncargopend;
    Decimal nplazodedu;
    QString cnombusuar;
    QDateTime dfechainic;
    std::optional<QDateTime> dfechafina;
    std::optional<QDateTime> dfecactman;
    std::optional<QDateTime> dfecactpla;
    std::optional<QDateTime> dfecultenv;
    QString cnombalias;
    QDateTime dfecultcap;
    QString cprodconge;
    std::optional<QDateTime> dfechconge;
    std::optional<QDateTime> dfechdesco;
    QString cdescripci;
    std::optional<QString> cpagocuota;
    std::optional<QString> ccodigoges;
    QString cidasociad;
    QString cnombtipop;
    QString cutilcajas;
    QString ccuentacon;
    QString ccuentacoi;
    QString ccodmoneda;
    QString ccustodia;
    QString ccalcinter;
    // Beside the list's columns: the product's "no interest at liquidation" switch
    // (decdeducci.cnoliqinte, trimmed) as the products' load read it; unset in a row made
    // otherwise.
    std::optional<QString> noInterestAtLiquidation;
};

// curcrprestamo01: 101 columns
// One loan of the member with a balance; columns 4 to 101 copied from the loan and its credit line.
struct LiquidationLoan {
    Decimal nmtocancel;
    Decimal ntransito;
    Decimal ninteres;
    QString cnumoperac;
    QString cdetalleli;
    Decimal nprincapro;
    Decimal nsaldocred;
    Decimal ncuotapres;
    Decimal ntasainter;
    Decimal ncargotran;
    Decimal nnumcuotas;
    std::optional<QDate> dfechaform02;
    std::optional<QDate> dfeculabon02;
    std::optional<QDateTime> dfechaform;
    std::optional<QDateTime> dfeculabon;
    QString cnombtipop;
    qint64 nddiasbase = 0;
    QString cnumsolici;
    QString ccodifuent;
    QString cstatuscre;
    QString cidasociad;
    QString ccodigolin;
    Decimal nmontoapro;
    Decimal nfrecupago;
    QString cformapago;
    Decimal nmontocarg;
    QString ctipocredi;
    QString ccomentari;
    QString ctienegara;
    Decimal npagosefec;
    std::optional<QDateTime> dfeproxabo;
    std::optional<QDateTime> dfeprimabo;
    Decimal nnumdesemb;
    Decimal nnumpendes;
    Decimal nmondespro;
    Decimal nsaldespro;
    std::optional<QDateTime> dfeculdese;
    Decimal ninteacumu;
    std::optional<QDateTime> dfecalcint;
    QString carregload;
    Decimal npergracia;
    Decimal namortiact;
    Decimal nintereact;
    Decimal namortitra;
    Decimal ninteretra;
    Decimal namortimor;
    Decimal ninteremor;
    Decimal nintermora;
    Decimal nintmoracu;
    QString cctabancar;
    QString ctipotrans;
    QString cnumdocume;
    QString cformadese;
    QString ccodigocat;
    QString ccodigousu;
    QString cibloquear;
    std::optional<QDateTime> dfecharevi;
    QString ccoditaint;
    QString ccodactivi;
    QString cbloqplani;
    Decimal nprincance;
    QString cfrecupago;
    QString ccodigoges;
    Decimal nintefinan;
    std::optional<QDateTime> dfepagreal;
    Decimal npolizamor;
    Decimal nintmortra;
    QString csolicrefu;
    QString coperarefu;
    Decimal nmontrefun;
    QString cstaturefu;
    std::optional<QDateTime> dfechavenc;
    Decimal nprincrefu;
    Decimal ninterefun;
    Decimal ncargrefun;
    QString ccodigorga;
    Decimal nfrecudese;
    Decimal nprimdesem;
    Decimal ncargoacum;
    Decimal nmonpoliza;
    Decimal ncargoactu;
    QString ctipodocum;
    Decimal npolizactu;
    Decimal npoliztran;
    QString ctipodesem;
    Decimal ndocudesem;
    QString coperaanul;
    QString cusarparam;
    QString ccuentacon;
    QString ccodmoneda;
    QString cpermliqui;
    QString ctasarefer;
    QString ctipasient;
    QString cmodcalcin;
    QString clineliqui;
    Decimal nincreliqu;
    QString ccuenuelin;
    QString cajustarev;
    QString ccuentacoi;
    qint64 nprioridad = 0;
    QString ccuentmora;
    // Not a column of the list: whether this credit's payroll movements in transit are
    // projected (so its part in transit is not cancelled again), kept per credit by the
    // credits loader.
    bool lcplatraref = false;
};

// curdecodcargo01: 11 columns
// One product charge to collect.
struct ProductCharge {
    QString ccodcargos;
    QString cdescripci;
    QString cahorro;
    Decimal nmtoporcen;
    Decimal nmontomtos;
    Decimal nmontocargo;
    QString cidasociad;
    QString ccoddeducc;
    QString cnumdeducc;
    QString ccuentacon;
    QString codigo;
};

// curcrfiador01: 6 columns
// One loan that the member guarantees.
struct GuaranteedLoan {
    QString cidasociad;
    QString cnombreaso;
    QString cnumoperac;
    QString cdetalleli;
    qint64 nnumfiador = 0;
    Decimal nsaldocred;
};

// curdecargotra: 4 columns
// A charge of a product movement (no step fills the list yet).
struct ChargeMovement {
    QString ctipomovim;
    Decimal nnumconsec;
    QString ccodigocar;
    Decimal nmontocar;
};

// curdehistosoc: 23 columns
// A product movement in the columns of dehistosoc (no step fills the list yet).
struct ProductMovement {
    QString cidasociad;
    QString ccoddeducc;
    QString cnumdeducc;
    Decimal nmontomovi;
    Decimal nintermovi;
    Decimal nmtocargos;
    Decimal ncuoadmisi;
    Decimal nnumconsec;
    QDateTime dfechamovi;
    QString ctipomovim;
    QString cstatusmov;
    QString casientafe;
    QDateTime dfechaasie;
    QString cusuarmovi;
    QString cnumpagos;
    Decimal nsaldprinc;
    Decimal nsaldinter;
    QString corigmovim;
    Decimal ncomisinte;
    QString cmovianula;
    QString ctipasient;
    QString cnumasient;
    QString cnumrecibo;
};

// curplenvitran01 and cur_aplicdeven: 39 columns
// A payroll instalment the settlement cancels, or one the payroll cancellation read for a
// credit; only in the latter may the application date be missing.
struct CancelledInstalment {
    QString cidasociad;
    QString cinstuasoc;
    QString ctipoplani;
    QString ccodigener;
    QDateTime dfechacort;
    QString ccoddeducc;
    QString cnumdeducc;
    QString cnumoperac;
    QString ccodigolin;
    QDateTime dfechamovi;
    std::optional<QDateTime> dfechaapli;
    Decimal ncuotareal;
    Decimal ncuotapaga;
    Decimal npagosacum;
    Decimal nsaldoactu;
    QString ctipomovim;
    std::optional<QString> casientoco;
    std::optional<QString> ctipasient;
    QString corigaplic;
    QString corigdeduc;
    QString cstatuspla;
    QString cidusuario;
    QString ccodigoges;
    Decimal nmtocargos;
    Decimal nmtomorato;
    Decimal nmtointere;
    Decimal nmtopoliza;
    Decimal nmtoamorti;
    QString cnombalias;
    QString caplicareg;
    QString ciddeudorf;
    QString cnumrecibo;
    QString ccodtipabo;
    QString carregload;
    Decimal nmtoarregl;
    QString cenviaplan;
    Decimal ninteres;
    Decimal nintdeveng;
    Decimal nmtointeto;
};

// cur_planideveng: 8 columns
// Accrued interest of one credit and cut-off date of instalments in transit or pending.
struct AccruedInstalmentInterest {
    QString cnumoperac;
    QDateTime dfechacort;
    Decimal nmtointere;
    QString cinterxcob;
    Decimal nintdeveng;
    Decimal ntipocambi;
    Decimal nmtointeto;
    QString cnumrecibo;
};

// curplcargospc01: 12 columns
// An instalment charge the settlement settles.
struct SettledInstalmentCharge {
    QString cidasociad;
    QString cinstuasoc;
    QString ctipoplani;
    QString ccodigener;
    QDateTime dfechacort;
    QString ccodigocar;
    QString corigdeduc;
    Decimal nmtocargos;
    Decimal nsaldocarg;
    Decimal nultimpago;
    QString ccuentacar;
    QString cnumoperac;
};

// curliquidacion: 42 columns
// One settlement line: a product, a charge, a credit or the surplus product.
struct SettlementLine {
    QString ctipo;
    QString cnumoperac;
    QString cdetalle;
    QDate dfechainic;
    QString cformapago;
    QString nfrecupago;
    Decimal nnumepagos;
    Decimal nmtocuotas;
    Decimal nmtoprinci;
    Decimal nmtointere;
    Decimal nmtocargos;
    Decimal nmtopoliza;
    Decimal nmtomorato;
    Decimal nsaldocred;
    Decimal ndisponible;
    QString ccuentacon;
    QString ccuentacoi;
    QString ctipomovim;
    Decimal ntipocamco;
    Decimal ntipocamve;
    QString ccodmoneda;
    QString ccodigolin;
    QString cpermliqui;
    QString ctasarefer;
    QString ctipodocum;
    Decimal ntasainter;
    QString ctipasient;
    Decimal ncuotapres;
    Decimal nddiasbase;
    QString cmodcalcin;
    QString clineliqui;
    QString ccancelado;
    Decimal npagosefec;
    QString ccustodia;
    Decimal nprincapro;
    QDate dfeculabon;
    Decimal nincreliqu;
    QString ccuenuelin;
    Decimal nintnocanc;
    QString ccuentmora;
    QString cval = QStringLiteral("N");
    Decimal nmontoaprobado;
};

// cur_fechahis: 1 columns
// The principal of one product instance, for the product history step.
struct HistoryPrincipal {
    Decimal nmtoprinci;
};

// cur_cargosnoplani: 8 columns
// A period charge of a credit that is not in the payroll (client 0020).
struct UnplannedCharge {
    QString cidasociad;
    QString cinstuasoc;
    QString ctipoplani;
    QString dfechacort;
    QString ccodigocar;
    QString cdetallecar;
    Decimal nmontocarg;
    QString cnumoperac;
};

template <class Row>
using Columns = std::vector<records::Column<Row>>;

const Columns<LiquidationProduct>& productColumns();   // curdededucaso01
const Columns<LiquidationLoan>& loanColumns();   // curcrprestamo01
const Columns<ProductCharge>& productChargeColumns();   // curdecodcargo01
const Columns<GuaranteedLoan>& guaranteedLoanColumns();   // curcrfiador01
const Columns<ChargeMovement>& chargeMovementColumns();   // curdecargotra
const Columns<ProductMovement>& productMovementColumns();   // curdehistosoc
const Columns<CancelledInstalment>& cancelledInstalmentColumns();   // curplenvitran01
const Columns<CancelledInstalment>& appliedInstalmentColumns();   // cur_aplicdeven: dfechaapli may be null
const Columns<AccruedInstalmentInterest>& accruedInterestColumns();   // cur_planideveng
const Columns<SettledInstalmentCharge>& settledChargeColumns();   // curplcargospc01
const Columns<SettlementLine>& settlementLineColumns();   // curliquidacion
const Columns<HistoryPrincipal>& historyPrincipalColumns();   // cur_fechahis
const Columns<UnplannedCharge>& unplannedChargeColumns();   // cur_cargosnoplani

}  // namespace members::liquidation
