#pragma once
// The interest a credit is charged when its member is liquidated (met_calcinterliqui), as
// one pure function over what the reads and the server procedures answered: the end date
// (working date or resignation date), client 036200's server date, amount and frequency,
// client 0362's returned and descending instalments, the revolving line, the days from the
// last cut-off or the real payment date over the member's day base, the seven-day rule,
// the base less the amortisation in transit, the accrued-interest mode and the rounding to
// cents or, with credoninte "S", to whole units (half away from zero). It also gives the
// marks the postings read right after (prp_ccplatraref, prp_cmantraliq, prp_cintcorliq,
// prp_amormaysald) and the messages to show.
#include "core/Decimal.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace members::liquidation {

// One payroll instalment of the credit (plenvitran).
struct PayrollInstalment {
    QString status;   // "T" in transit, "P" pending, "A" applied
    QDate cutOff;
    Decimal interest, arrears, amortisation;
};

// Client 036200's answer (Usp_Sel_Asociados_GetFecCalcInLiq_Filter); a missing column is nothing.
struct ServerInterestDate {
    std::optional<QString> cIntCorLiq, cCalPlTran, cManTraLiq, cprodujoin, cmensajein;
    std::optional<QDate> dfechainte;
    std::optional<Decimal> nmtointere, nfrecupago;
    std::optional<QDateTime> dFechaCort;
};

// Client 0362's answer on returned or descending instalments.
struct ServerReturnedInterest {
    QString flag;   // its ccuoperdev / ccuodevdes
    Decimal nmtointere;
    QString cprodujoin, cmensajein;
};

struct InterestInputs {
    Installation in;
    QDate today;                    // vpbdfechahoy
    QDate resignation;              // vpbd_dfecharenu
    QString caplfecren;             // prp_caplfecren: "N" up to the working date
    bool transitProjected = false;  // chkccaplatran
    bool credoninte = false;        // interest rounded to whole units
    bool accruedMode = false;       // vpbc_devengo "S"
    Decimal accrued;                // met_calcular_interesdvg, for the accrued mode

    bool serverDate = false;        // prp_cactu13404 "S"
    std::optional<ServerInterestDate> serverDateAnswer;
    bool returnedAsked = false;     // prp_ccuoperdev "S" and the line's ccuoperdev "S"
    std::optional<ServerReturnedInterest> returned;
    bool descendingAsked = false;   // prp_ccuodevdes "S" and the line's ccuodevdes "S"
    std::optional<ServerReturnedInterest> descending;

    std::vector<PayrollInstalment> instalments;
    bool revolving = false;         // the line's ccrerevolu "S"
    std::optional<Decimal> ninterevol;
    bool loanRead = true;           // the loan's real payment date, rate and balance were read
    QDate realPayment;              // dfepagreal's date; empty: the working date
    Decimal rate, balance;
    int dayBase = 360;              // fun_diasbaseasoc
    Decimal pending0090, pendingOverdue0090;   // met_validarinteresescredito and ...2 (client 0090)
    std::optional<bool> saldmenoram0090;       // what met_validarinteresescredito leaves in prp_saldmenoram
};

struct InterestMessage {
    QString text, title;
    Dialogs::Icon icon;
};

struct InterestResult {
    Decimal interest;
    bool failed = false;                   // the loan could not be read: the liquidation cannot charge its interest
    bool ccplatraref = false;              // prp_ccplatraref
    QString cmantraliq = QStringLiteral("N");
    QString cintcorliq = QStringLiteral("N");
    std::optional<bool> amormaysald;       // client 0090 only; nothing leaves it as it was
    std::optional<bool> saldmenoram;       // client 0090 only, when its pending interest was asked
    std::vector<InterestMessage> messages;
};

InterestResult met_calcinterliqui(const InterestInputs& inputs);

// Client 0090's pending interest of a credit (met_validarinteresescredito, or with
// `pendingOnly` met_validarinteresescredito2): while the loan bears a rate and its overdue
// instalments (pending or in transit; pending alone for the second) carry interest, their
// interest and arrears; 0 otherwise. The first, answering 0, also says whether the balance
// is below the amortisation of the pending and in-transit instalments still to come
// (prp_saldmenoram).
struct PendingInterest {
    Decimal pending;
    std::optional<bool> saldmenoram;
};
PendingInterest met_validarinteresescredito(const std::vector<PayrollInstalment>& instalments, const QDate& today,
                                            const Decimal& rate, const Decimal& balance, bool pendingOnly = false);

// Whether a credit is charged interest at all (met_notasainterescredito): "N" when it bears
// no rate and its overdue instalments (pending or in transit; pending alone while the
// transit is projected) carry no interest, or when the postings pass the arrears flag.
QString met_notasainterescredito(const std::vector<PayrollInstalment>& instalments, const QDate& today, bool transitProjected,
                                 const Decimal& rate, bool arrearsFlag = false);

}  // namespace members::liquidation
