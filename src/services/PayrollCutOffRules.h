#pragma once
// Payroll cut-off dates as pure functions, no database: the current cut-off of an
// employer's payroll type from today, the next cut-off after a date by the standard rules
// (getfechacorte kind 2) or the variant rules (getfechacorte2), the choice between the
// two for the run and the interest, and the previous cut-off (getfechaant).
//
//   cutoff::Rules r{"N", 15, "0101", "0000000001"};
//   cutoff::nextStandard(r, QDate(2010, 1, 31));   // 15/02/2010
//
// A date that no rule can form (a cut-off day of 29 to 31 in a shorter month) comes back
// as the null QDate.
#include <QDate>
#include <QString>
#include <optional>

struct Installation;

namespace cutoff {

// The employer's change of cut-off day as the run loads it (cur_paramcambfec, through
// met_paramcambfec): whether its ccambiofec is "S", and the new cut-off day, the day of
// the month of its dfeincamfe (none when that date is null).
struct CutOffChange {
    bool changes = false;
    std::optional<int> day;
};

struct Rules {
    QString calendarSwitch;  // astipoplan.ccalcperio: "N" the 15th and month ends
    int periodDays = 0;      // the whole part of astipoplan.nnumerdias
    QString clientCode;      // the installation's client code
    QString employer;        // the employer processed
    bool changeSwitch = false;               // prp_cambfec
    std::optional<CutOffChange> change;      // cur_paramcambfec, when the run loaded it
};

// The employer's change of cut-off day applies: switch on, change loaded, its ccambiofec
// "S", a 30-day period.
bool changeApplies(const Rules& r);
// The run and the interest take the next cut-off by the variant rules: client 0017 with
// employer "0000000003", or the employer's change of cut-off day applies.
bool usesVariantRules(const Rules& r);

// The current cut-off from today by the standard rules (getfechacorte kind 1, before its
// dialog). With calendar switch "N", a 15-day period and today's day 15 or earlier it is
// the last day of the month before today's: the fortnight's cut-off just passed, as a day
// of 16 or later gives the 15th.
QDate currentCutOff(const Rules& r, const QDate& today);
// The next cut-off after `d`: standard rules, variant rules, and the one the rule-set
// choice takes.
QDate nextStandard(const Rules& r, const QDate& d);
QDate nextVariant(const Rules& r, const QDate& d);
QDate nextCutOff(const Rules& r, const QDate& d);
// The previous cut-off before `d` for a period of `periodDays` (whole days).
QDate previousCutOff(const QDate& d, int periodDays);

// prp_cambfec: client 0190 whose employer table has both ccambiofec and dfeincamfe.
bool cutOffChangeSwitch(const Installation& in);

// The title of the first cut-off's dialog.
inline const QString kFirstCutOffTitle = QStringLiteral("POR FAVOR INDIQUE LA FECHA DE CORTE ACTUAL");

}  // namespace cutoff
