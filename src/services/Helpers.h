#pragma once
// Account-code, period, text and counter helpers.
#include <QString>

class Connection;

// The account with the mask's separators (the form stored in cocatalogo.ccuentacon):
// digits fill the mask's "9"s, separators are kept, unfilled positions are blanks, and
// trailing blanks are dropped. With "9-999-99-99": "11010511" -> "1-101-05-11",
// "110105" -> "1-101-05-", "1" -> "1-   -  -". Separators already in the input are
// ignored; digits beyond the mask's length are dropped; an empty mask keeps the input;
// an empty account stays empty.
QString fun_actmascara(const QString& unmasked, const QString& mask);
// The account without separators (and without trailing blanks): "1-101-05-11" ->
// "11010511". A separator is any character but a letter, a digit or a blank.
QString fun_elimascara(const QString& masked);
// The account one level up, the last filled segment blanked; empty at the top level:
// "1-101-05-11" -> "1-101-05-" -> "1-101-  -" -> "1-   -  -" -> "".
QString fun_actcueaplic(const QString& masked);

// The current accounting month as text (coparametr.cmesconact), empty when that table or
// column is missing or cannot be read.
QString mescontable();
// The Spanish name of month 1..12 ("Enero" ... "Setiembre" ... "Diciembre"); empty
// otherwise.
QString fun_mesgener(int month);
// The time of day with a leading blank (" HH:mm:ss").
QString hora();
// The help text for a tip key (screen name + three digits, or "00000"); empty if none.
QString fun_contip(const QString& key);

// Kinds of fnc_getconsec.
namespace consec {
constexpr int kProductMovement = 1, kLoanTransaction = 2, kCashConcept = 3, kCertificate = 4;
}
// The next consecutive of the code (at most four characters) and kind (1..4), claimed
// with one statement inside the caller's transaction; -1 when none could be obtained.
// Kind 1, a product movement, draws from the movement type's own or shared counter
// (MovementCounters.h); kind 3, an extraordinary cash line, from its concept's own or
// shared counter (ConceptCounters.h), kind 2, a loan transaction, from its credit
// concept's (the same header); kind 4 from geconsecut, created at 1 on first use.
qint64 fnc_getconsec(const QString& code, int kind);
// The same on a given connection (a worker thread's own).
qint64 fnc_getconsec(Connection& conn, const QString& code, int kind);

// The exchange rate of the currency on the working date vpbdfechahoy (the selling rate
// ntipocamve of cotipocambio; the ledger account is accepted for the callers' sake and
// does not change the rate); 1 for the local currency (coparametr.cmonelocal);
// -1 when it cannot be read, -2 when none is defined for the day.
double fun_tipocambio(const QString& currency, const QString& account = {});
