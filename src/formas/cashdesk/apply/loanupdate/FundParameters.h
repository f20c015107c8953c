#pragma once
// Client 0233's solidarity fund: the fund settings of the loan line being posted
// (met_paramfondo, kept across the window's lines as its properties are), the split of
// a loan's interest between the loan and the fund (USP_Sel_Creditos_CalculaIntFondo_Filter,
// shared by the loan's journal lines and the loan transaction's fund step), and the fund
// step of a loan transaction from a draft or from the desk, which records the split
// (USP_Ins_Creditos_SalvaCrregifond_Filter).
//
// The two settings procedures are only asked where the database has them: without them
// the settings stay as they are, so the fund is not in use.
#include "LoanJournalLines.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class Connection;

namespace cashdesk::apply::loanupdate {

inline const QString kFundParametersProcedure = QStringLiteral("USP_Sel_Creditos_CargaParamfondo_All");
inline const QString kFundLineProcedure = QStringLiteral("USP_Sel_Creditos_CargaCredBitaco_Filter");
inline const QString kFundRecordProcedure = QStringLiteral("USP_Ins_Creditos_SalvaCrregifond_Filter");

// The window's fund properties, with their values when the window opens.
struct FundParameters {
    QString prp_usatasafon = QStringLiteral("N");
    std::optional<QDate> prp_dfecinifon;
    QString prp_cctacfondo;
    Decimal prp_ntasafondo;

    FundSettings settings() const { return {prp_usatasafon == u"S", prp_cctacfondo}; }
};

QString fundNotInUseMessage();

// met_paramfondo for the line's operation, credit line and member; false with the
// message in `mensaje` (the engine's text of a failed parameters call, ours for the rest).
bool met_paramfondo(Connection& c, const Installation& in, const QString& operation, const QString& lineCode,
                    const QString& member, FundParameters* fund, QString* mensaje);

// met_paramfondo as the loan's journal lines take it (LoanJournalContext::met_paramfondo),
// over the given fund properties.
std::function<std::optional<FundSettings>(QString* mensaje)> fundSettingsLoader(
    Connection& c, const Installation& in, const QString& operation, const QString& lineCode, const QString& member,
    std::shared_ptr<FundParameters> fund);

// The loan's and the fund's shares of an interest; no value when the answer had no row
// (then `mensaje` is empty) or the call failed (the catalogue's or engine's text).
std::optional<FundShares> calculaIntFondo(Connection& c, const QString& member, const QString& operation,
                                          const QString& lineCode, const Decimal& interest, QString* mensaje);

// What the loan transaction's fund step records.
struct FundStepLine {
    QString operation, lineCode, conceptCode, paymentType, receiptNumber;
    QString splitMember;    // the member the split is asked for
    QString recordMember;   // the member the fund record names
    QDateTime fecha_hora;
    Decimal interest;       // intcorrmor + intereses of the line
    QString origin = QStringLiteral("01");    // the fund record's origin: "01" the desk, "04" a liquidation
    QString annulled = QStringLiteral("N");   // the fund record's annulled-movement flag
};

// The fund step of 0233's loan transaction: the settings loaded, and with the fund in use
// and interest on the line, the split recorded. False with the reason in `mensaje`.
bool solidarityFundStep(Connection& c, const Installation& in, const FundStepLine& line, const QString& member,
                        FundParameters* fund, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
