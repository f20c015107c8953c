#pragma once
// Account-code, period, text and counter helpers.
#include <QString>

// The account with the mask's separators (the form stored in cocatalogo.ccuentacon):
// digits fill the mask's "9"s, separators are kept, unfilled positions are blanks, and
// trailing blanks are dropped.
QString fun_actmascara(const QString& unmasked, const QString& mask);
// The account without separators (and without trailing blanks).
QString fun_elimascara(const QString& masked);
// The account one level up, the last filled segment blanked; empty at the top level.
QString fun_actcueaplic(const QString& masked);

// The current accounting month as text (coparametr.cmesconact), empty when unknown.
QString mescontable();
// The Spanish name of month 1..12 ("Enero"); empty otherwise.
QString fun_mesgener(int month);
// The time of day with a leading blank (" HH:mm:ss").
QString hora();
// The help text for a tip key (screen name + three digits, or "00000"); empty if none.
QString fun_contip(const QString& key);

// Kinds of fnc_getconsec.
namespace consec {
constexpr int kProductMovement = 1, kLoanTransaction = 2, kCashConcept = 3, kCertificate = 4;
}
// The next consecutive of the code and kind, claimed with one statement inside the
// caller's transaction; -1 when none could be obtained.
qint64 fnc_getconsec(const QString& code, int kind);

// The day's exchange rate of the currency (its selling rate; the ledger account is
// accepted for the callers' sake and does not change the rate);
// 1 for the local currency; -1 when it cannot be read, -2 when none is defined for the day.
double fun_tipocambio(const QString& currency, const QString& account = {});
