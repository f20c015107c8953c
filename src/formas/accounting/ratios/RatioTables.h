#pragma once
// The thirteen financial ratios and their 27 terms as constant tables, from which the
// ratios screen builds its pages and boxes and the process and the print work.
//
// Terms are numbered 1..27 in the order of calculation (from the last page, "Liquidez",
// to the first); the corazonfin columns crazones01..27 that keep their accounts are
// numbered in page and box order. A term's side is debit for the terms that accept only
// assets, expenses and costs, credit for the others.
#include "AccountBalance.h"
#include "Formula.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>

namespace finanalysis {

inline constexpr int kRatioPages = 5;
// The page captions, first page first.
extern const std::array<const char*, kRatioPages> kRatioPageCaptions;

struct RatioTerm {
    int number;            // 1..27, calculation order
    int column;            // n of crazones<nn>
    int page;              // 0 "Apalancamientos" .. 4 "Liquidez"
    const char* box;       // the account box
    const char* label;     // its caption, which names the term in the term check's messages
    const char* kinds;     // accepted first letters of crangocont
    Side side;
    const char* search;    // its search button (named per page)
    const char* refusal;   // the entry check's message for a kind not accepted
    const char* lead = nullptr;  // a label read before the caption, on a line of its own

    QString columnName() const;
    bool accepts(QChar kind) const;
    // The term check's messages: the caption less its last character (the colon).
    QString missingMessage() const;
    QString invalidMessage() const;
};

struct Ratio {
    int number;               // 1..13, the order of the process and of the report
    int page;
    const char* check;        // its check box and caption
    const char* checkCaption;
    const char* title;        // the title on the page; `title2` a second line, if any
    const char* title2;
    std::array<int, 3> terms; // term numbers, 0 past the last
    Formula formula;
    const char* resultBox;
    const char* titulo1;      // the report's texts
    const char* titulo;

    int termCount() const { return formula.termCount(); }
    // The held value of its result: vpbctotal, vpbctotal2 .. vpbctotal13.
    QString heldName() const;
    // " Veces" for a plain quotient, " %" for a percentage.
    QString unit() const;
    // The report's operator text between the terms.
    QString operador() const;
};

std::span<const RatioTerm> ratioTerms();   // by term number: ratioTerms()[n - 1]
std::span<const Ratio> ratios();           // by ratio number
const RatioTerm& term(int number);
// The held balance of a term: vpbcresultado1 .. vpbcresultado27.
QString heldBalanceName(int term);
// The ratio's columns, in the order of its terms.
QStringList ratioColumns(const Ratio& r);

}  // namespace finanalysis
