#pragma once
// The financial indicators as constant tables, from which the indicators screen builds
// its three pages: the 42 account boxes (the one kind each accepts and its refusal) and
// the 22 indicator lines (their term boxes, their rule over the three columns and the
// texts the report prints).
#include "Formula.h"

#include <QString>
#include <array>
#include <span>

namespace finanalysis {

inline constexpr int kIndicatorBoxes = 42;
inline constexpr int kIndicatorLines = 22;
inline constexpr int kIndicatorAmounts = 88;   // txtmontos / vpbn_monto numbering, 4 per line

struct IndicatorBox {
    int number;           // 1..42
    int page;             // 0..2
    const char* group;    // the heading it stands under
    const char* label;
    char kind;            // the first letter of crangocont it accepts
    const char* refusal;

    QString boxName() const { return QStringLiteral("txtcuenta%1").arg(number); }
    // cmdbuscar<N>; box 39's button is Command1.
    QString searchName() const;
};

struct IndicatorLine {
    int number;               // 1..22, report order
    int page;
    std::array<int, 3> boxes; // term boxes in the rule's order, 0 past the last
    Formula formula;
    const char* title;        // the report group it opens (vpbc_titulo<n>), or null
    int titleNumber;
    // The report's line text: [margin prefix] caption (code) [joiner caption (code)].
    std::array<const char*, 2> captions;
    std::array<int, 2> shownBoxes;   // the boxes whose codes the text shows, 0 for none
    bool margin;

    int termCount() const { return formula.termCount(); }
    int lastBox() const { return boxes[size_t(termCount() - 1)]; }
    // Lines 1 to 5 show amounts (txtmontost), the others text.
    bool showsAmounts() const { return !formula.isQuotient(); }
    // The first of its three result numbers (4k-3); the others follow.
    int firstAmount() const { return 4 * number - 3; }
    // vpbc_cuenta<first shown box>.
    QString labelVariable() const { return QStringLiteral("vpbc_cuenta%1").arg(shownBoxes[0]); }
    // The message when a term is missing or of another kind on computing the line.
    QString refusedTerms() const;
};

std::span<const IndicatorBox> indicatorBoxes();     // indicatorBoxes()[n - 1] is box n
std::span<const IndicatorLine> indicatorLines();    // by line number
const IndicatorBox& indicatorBox(int number);
// The line box `number` belongs to.
const IndicatorLine& lineOfBox(int number);
extern const std::array<const char*, 3> kIndicatorPageCaptions;

}  // namespace finanalysis
