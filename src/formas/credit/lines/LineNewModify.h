#pragma once
// What new and modify open on the credit-line screen, on the view-model.
//
// Both begin with the same blanket step (every field of the six pages open), then the
// rules of one table lock, open, clear or set fields again. The table is data: per field
// a rule for modify and a rule for a new line, and the step of each at which it runs, so
// the rules run in the order of the steps of a new line and of modify and, where two
// touch one field, the later wins.
//
// A new line also takes its starting values, the values inherited from the credit
// parameters and the lists with no choice (nothing is carried over from the line shown
// before). Modify reads once whether the line has loans or requests (the days base stays
// locked when it has, and when that read fails).
#include "LineRules.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace line {

inline const QString kScreenCaption = QStringLiteral("Líneas de Crédito");
inline const QString kRevolvingNoProgrammed = QStringLiteral("Los préstamos revolutivos no pueden utilizar este parámetro.");
inline const QString kDaysBaseTip =
    QStringLiteral("No se pueden realizar cambios, ya que tiene Créditos o Solicitud de crédito ya registrados");

// What the rules of the table look at besides the view.
struct OpenFacts {
    const LineView& view;
    const LineRuleEnv& env;
    bool accountsPerLine = true;            // coparametr.cmodctacon is not "N"
    std::optional<bool> loansOrRequests;    // modify: the line's loans and requests; empty: the read failed
};
using OpenCondition = std::function<bool(const OpenFacts&)>;

// One rule of the table for one mode.
struct OpenRule {
    enum class Kind {
        Untouched,   // this mode has no rule for the field
        Open,        // unlocked
        Locked,      // locked
        OpenIf,      // unlocked while `when` holds, else locked
        ShowIf,      // shown and unlocked while `when` holds, else hidden and locked
        Hidden,      // hidden
        SetIf,       // `value` set while `when` holds; the lock left as it stands
        Custom,      // `apply`
    };
    Kind kind = Kind::Untouched;
    OpenCondition when;
    std::optional<Value> value;   // OpenIf/ShowIf: set while locked; Locked/Open: set always
    std::function<void(LineRuleRun&, const OpenFacts&)> apply;
    int step = 0;                 // the step of new or modify at which the rule runs
};

struct OpenRow {
    QStringList fields;
    OpenRule modify;
    OpenRule fresh;   // a new line
};

// The table, in the order its rows run within a step.
const std::vector<OpenRow>& openTable();

// What the screen does besides the view: the tooltips of the controls (the days base
// options on modify).
struct OpenEffects {
    QHash<QString, QString> tips;   // control key (a column or a control's name) -> tooltip
};

// A new line: the twelve steps.
void openForNew(LineView& view, const LineRuleEnv& env);
// Modify: the five steps.
OpenEffects openForModify(LineView& view, const LineRuleEnv& env);
// The fields opened again as the table opens them in the current mode (a field the table
// has no rule for is open); used when an option that locked them is cleared.
void reopen(LineView& view, const LineRuleEnv& env, const QStringList& fields);

// Whether the line has loans or requests (one existence read); empty when the read failed.
std::optional<bool> lineHasLoansOrRequests(Connection& c, const QString& code);

}  // namespace line
