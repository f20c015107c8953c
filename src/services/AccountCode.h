#pragma once
// Account codes of the chart of accounts under the installation's code mask
// (coparametr.cmascaraco), and the balances of an account by the nature of its range.
//
// A mask is made of "9" (one digit) and "-" (a separator), with at least one "-" and not
// beginning with "-"; a segment is a run of "9"s. A code has two forms:
//  - masked, the form cocatalogo.ccuentacon holds: digits in the filled segments, the
//    separators, blanks in the unfilled segments, trailing blanks dropped. With the mask
//    "9-999-99-99" one branch reads "1-   -  -", "1-101-  -", "1-101-05-", "1-101-05-11";
//  - unmasked, the digits alone ("11010511"). A code whose unmasked form is empty is no
//    code at all.
// Codes are compared with trailing blanks ignored. The masked, unmasked and parent forms
// are those of fun_actmascara, fun_elimascara and fun_actcueaplic (services/Helpers.h).
#include "core/Decimal.h"

#include <QString>
#include <QStringList>

namespace accountcode {

// True for a usable code mask: only "9" and "-", at least one "-", not beginning with "-".
bool isValidMask(const QString& mask);

// The masked form of an account typed without separators (fun_actmascara).
QString masked(const QString& unmasked, const QString& mask);
// The unmasked form: the digits alone (fun_elimascara).
QString unmasked(const QString& code);
// True when the code holds at least one digit.
bool isCode(const QString& code);
// The masked code padded with blanks to the length of the mask, so that every unfilled
// segment shows as blanks: "1-101-05-" -> "1-101-05-  ".
QString withBlanks(const QString& code, const QString& mask);

// The level: the number of filled segments, that is 1 plus the number of separators
// immediately followed by something other than a blank; 0 for no code.
int level(const QString& code);
// The parent: the code with its last filled segment blanked, in masked form
// ("1-101-05-11" -> "1-101-05-"); empty for a level-1 code (fun_actcueaplic).
QString parent(const QString& code);
// Every account above the code, nearest first, in masked form: "1-101-05-11" ->
// "1-101-05-", "1-101-  -", "1-   -  -". Empty for a level-1 code. These are the
// accounts whose unmasked form is a leading part of the code's.
QStringList ancestors(const QString& code);
// True when `ancestor`'s unmasked form is a leading part of `code`'s (the account itself
// included): the rule by which posting adds a line to an account and all above it.
bool isLeadingPart(const QString& ancestor, const QString& code);
// The parent's masked code up to, not including, its first blank: the text every account
// below the parent begins with ("1-101-05-" -> "1-101-05-", "1-   -  -" -> "1-").
QString prefixBelow(const QString& parentCode);

// Range membership of a new code: the code (without surrounding blanks), compared
// character by character, is neither below `first` nor above `last` (both without
// surrounding blanks). A code that begins with a bound counts as equal to it; a shorter
// text is compared as if padded with blanks, and a blank sorts before "-" and the digits.
bool inRange(const QString& code, const QString& first, const QString& last);
// The first bound a range needs to take `code` when the code lies before `first` only
// because its unfilled positions (blanks) sort before the bound's digits: the code up to
// its first blank ("1-   -  -" before "1-000-00-00" gives "1-"); empty otherwise.
QString rangeStartFor(const QString& code, const QString& first);

// Completeness of the last filled segment: from the first blank of the parent's code
// (the start of the code for a level-1 code) up to the next separator, or the end of the
// mask, every digit position of the mask holds something other than a blank. A code with
// a gap between filled segments fails, because its parent's first blank falls in the gap.
bool lastSegmentComplete(const QString& code, const QString& mask);
// The refusal of an incomplete code: "Debe completar la cuenta ingresada según la
// máscara contable " followed by the mask.
QString incompleteMessage(const QString& mask);

// The code proposed after `code` for the next account under the same parent: its digits
// read as one whole number plus one, laid into the mask; the carry runs into the segment
// before ("1-101-05-99" -> "1-101-06-00", "1-101-05-" -> "1-101-06-"). The number keeps
// the code's count of digits (leading zeros included). Empty when the code is no code,
// holds a blank between its digits, or is the last one of its length ("9-999-").
QString nextCode(const QString& code, const QString& mask);

// The nature of an account by the first letter of its range code (crangocont): A, G, K
// and D are of debit nature, every other letter of credit nature.
inline constexpr const char* kDebitNatureLetters = "AGKD";
bool isDebitNature(const QString& rangeCode);
// Debits minus credits for a debit-nature range, credits minus debits otherwise.
Decimal balance(const QString& rangeCode, const Decimal& debits, const Decimal& credits);

// The nine figures of one account row.
struct Balances {
    Decimal previousDebits, previousCredits, previousBalance;  // ndebmesant, ncremesant
    Decimal monthDebits, monthCredits, monthBalance;           // nmtodebito, nmtocredit
    Decimal totalDebits, totalCredits, currentBalance;         // both pairs added
    friend bool operator==(const Balances&, const Balances&) = default;
};
Balances balances(const QString& rangeCode, const Decimal& ndebmesant, const Decimal& ncremesant,
                  const Decimal& nmtodebito, const Decimal& nmtocredit);

}  // namespace accountcode
