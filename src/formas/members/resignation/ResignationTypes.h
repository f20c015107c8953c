#pragma once
// What the resignation of a member is given and answers, without widgets: the member as
// the resignation screen loaded him, the user's choices on that screen, the installation's
// switches, and the questions the process asks the user.
#include "services/Dialogs.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>


namespace members::resignation {

// The member row curasmaestras as accepted by the id box, with the names shown for it.
struct ResignationMember {
    QString cidasociad;
    QString cnombreaso;
    QString ccondlabor;        // labour condition before the resignation
    QString cinstuasoc;        // employer
    QDate dfechainga;          // entry into the association (null stays null)
    QDate dfechaingc;          // entry into the employer
    QDate dfechasali;          // exit date before this process clears it
    QString labourConditionName;   // "Condición actual:"
    QString memberConditionName;   // "Estado actual:"
    QString employerName;          // "Institución a la que Pertenece"
    QString workPlaceName;         // "Centro de Trabajo"
};

// The choices of the general page (and the observations page of client 0272).
struct ResignationChoice {
    QDate resignationDate;             // "Renuncia:"
    QString ccondlabor;                // "Cond. Liquidación:"; empty when the list shows no text
    QString labourConditionName;
    QString ccondasoci;                // the member condition that condition carries
    QString memberConditionName;       // "Esta. Liquidación:"
    QString cformapago;                // the payment form that condition carries
    QString ccodigomot;                // "Motivo:"
    QString reasonText;
    std::optional<QDate> paymentDate;  // "Fecha de pago de liquidación:" when typed
    bool hasObservationPage = false;   // the screen keeps the page (client 0272)
    bool observationEnabled = false;   // the chosen reason allows an observation
    QString observation;
};

struct ResignationSwitches {
    bool prp_fechpagoliquidacion = false;   // the liquidation payment date is captured
    QString prp_esupapreco = QStringLiteral("N");
};

// The values the voucher shows, read after the commit.
struct VoucherData {
    ResignationMember member;
    ResignationChoice choice;
    QString consecutive;
};

// The user's side of the process. Each member has a default: questions go through
// Dialogs, the observations page is not shown, the voucher is printed through the report
// object. The screen and the tests replace what they need.
struct ResignationQuestions {
    // A Yes/No question; true on Yes.
    std::function<bool(const Dialogs::Message&)> confirm;
    // Yes to the observation question: the screen shows its observations page.
    std::function<void()> showObservations = [] {};
    std::function<void(const VoucherData&)> printVoucher;
    ResignationQuestions();
};

struct ResignationResult {
    bool done = false;        // committed
    bool written = false;     // the transaction was opened (false: stopped by a check or a No)
    QString consecutive;      // the new "RE" number, as text
    QString message;          // the last message shown
};

}  // namespace members::resignation
