#pragma once
// The save rules of the credit-line screen as a pure function of the view-model and the
// parameter reads: the verdict and the messages to show, in order, each with its icon,
// title, and the page and field that take the focus.
//
// The rules run in four stages, and every failing rule of every stage is kept: a refused
// save shows one box with each refusal on a line of its own, in the order the rules ran,
// and "Existen inconsistencias en los datos" last when a rule of stage 1 (the rules that
// record) failed; the box takes the title and icon of the first rule of stages 2 and 4
// (the rules that stop) that failed, else the system's exclamation, and brings the page
// and field of the first refusal that names one to the front. The alert of the transit
// movements parameter shows at once, before that box, and the accrual reminder after it;
// the reminder never refuses.
//
// Besides the prefix rules here, the prefix is checked again inside the save's transaction
// against the reserved words, the other lines and the savings products (LinePrefix.h).
#include "LineRules.h"

#include <QString>
#include <optional>
#include <vector>

namespace line {

struct SaveMessage {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
    int page = 0;          // the page to show (1..6); 0 stays
    QString focus;         // the field that takes the focus; empty: none
};

struct SaveVerdict {
    bool allowed = true;
    // The focus that a collected rule moves before any box shows (page and field).
    int focusPage = 0;
    QString focus;
    std::vector<SaveMessage> messages;
};

// What the rules read besides the controls.
struct SaveParams {
    // crparametr.cutisolest; unset when the parameter row cannot be read.
    std::optional<QString> cutisolest;
    // crparametr.cregistrad when the column exists and its row can be read.
    std::optional<QString> cregistrad;
    // coparametr.cmodctacon "S": the line's ledger accounts are edited here and required.
    bool accountsRequired = false;
    // The screen's switches of the accrued-interest instalment options.
    bool ccuoperdev = false;
    bool ccuodevdes = false;
};

inline const QString kInconsistent = QStringLiteral("Existen inconsistencias en los datos");
inline const QString kNoCurrency = QStringLiteral("Debe indicar el tipo de moneda de la línea.");
inline const QString kNoInterestMode = QStringLiteral("Debe indicar la modalidad para cálculo de interés de la línea.");

SaveVerdict validateSave(const LineView& view, const LineRuleEnv& env, const SaveParams& params);

// The parameter reads of the rules (a failed read leaves its value unset).
SaveParams readSaveParams(Connection& c, bool ccuoperdev, bool ccuodevdes);

}  // namespace line
