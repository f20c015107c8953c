#pragma once
// The switches the cashier window sets once when it opens, as one pure function of the
// installation (client code, columns and procedures present) and of the parameter rows
// the opening read. The capture and the applying of a receipt read them for as long as
// the window is open.
#include "services/Installation.h"

#include <QString>
#include <QStringList>

namespace cashdesk::window {

// What the opening read that a switch depends on. A value read only behind a probe is
// left empty when the probe fails.
struct SwitchInputs {
    // separametr
    QString cusadescue;
    // caparametr
    QString cretirinte, ccoddeduc1, ccodmovimi, cutictadif;
    // crparametr
    QString cfechaflex, cgenerarpr;
    // cadefcajas of the desk
    QString ctipotrans, carqueacaj, ccajaseca, cpermovext, cautocanje, cusefechas, cusefechpr;
    // Values behind probes: Fun_Cobros_GetcValAboPar's cValAboPar, the notice parameter
    // of met_cusanotica, crnotirang.cactinotif and caparnotas.cenvcorreo of the first
    // rows, fnc_getaboexamort's answer and asparamete.crecaintcr.
    QString cValAboPar, cusanotica, cactinotif, cenvcorreo, aboexamort, crecaintcr;
};

struct DeskSwitches {
    bool prp_usadescuento = false;
    QString prp_actufepare = QStringLiteral("N");
    QString prp_cargpercap = QStringLiteral("N");
    QString prp_cvalabopar = QStringLiteral("N");
    QString prp_cusanotica = QStringLiteral("N");
    bool prp_ldfechatran = false;
    QString vpbc_devengo = QStringLiteral("N");
    QString cretirinte, ccoddeducc, ccodmovimi;
    bool cutictadif = false;
    bool sendChangeToProduct = false;   // "Enviar vuelto a producto" shown
    QString prp_tipotrans;
    bool prp_carqueacaj = false;
    bool cajaseca = false;
    bool extraordinaryAllowed = true;   // the option "Extraordinarios"
    bool exchangeShown = false;         // the option "Canje de documento"
    QString prp_actudvgusp = QStringLiteral("N");
    QString prp_cactcobrin = QStringLiteral("N");
    QString prp_cvalidcarg = QStringLiteral("N");
    QString prp_cplaniresp = QStringLiteral("N");
    bool prp_aplicareferenciabanco = false;
    bool prp_notificacionhabilitada = false;
    QString prp_cenvcorreo = QStringLiteral("N");
    bool prp_penalizacobro = false;
    QString prp_ccuodevdes = QStringLiteral("N");
    bool prp_existecamposfechas = false;
    bool prp_usar_fecha_inferior = false;
    bool prp_usar_fecha_inferior_producto = false;
    QString prp_existebitaasoc = QStringLiteral("N");
    QString prp_crecaintcr = QStringLiteral("N");
    bool ownCurrencyOnly = false;       // client 0082: the lists hold the desk's own currency

    // The messages the probes of the accrued-interest procedures ask to be shown (stop
    // icon, "Mensaje del sistema"); empty when none.
    QStringList notices;
};

// Which values behind probes the opening must read for this installation.
bool readsValAboPar(const Installation& in);
bool readsNoticeParameter(const Installation& in);
bool readsNotificationRange(const Installation& in);
bool readsVoucherMail(const Installation& in);
bool readsEarlierDates(const Installation& in);
bool readsEarlierProductDates(const Installation& in);
bool readsRecalculatedInterest(const Installation& in);

DeskSwitches deskSwitches(const Installation& in, const SwitchInputs& v, const QString& cutilmoned = {});

// The message of met_validousp_crtransdvg for the procedures missing (empty for none).
QString accruedProceduresMessage(const QStringList& missing);

}  // namespace cashdesk::window
