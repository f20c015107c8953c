#pragma once
// Page 2 "Parámetros Varios" of the credit-line screen: terms, numbering, guarantors,
// refinancing thresholds, invoices, channels and lists (LinePage2Rules.cpp), the
// early-payment penalty and commission blocks (LinePage2Penalty.cpp), its controls
// (LinePage2Fields.cpp), and the look-ups and searches of its two account boxes
// (LinePage2Accounts.cpp, members of the screen).
#include "LinePages.h"

#include "core/Decimal.h"
#include "services/Dialogs.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace line::various {

// One check run when the user leaves a box of the page: when `refused` holds for the
// box's value, the message is shown, then the focus stays in the box or, with `resetTo`,
// the value is put back to it and the focus moves on. Rows of one box run in order; the
// first refusal ends the leave.
struct LeaveCheckRow {
    const char* box;                                            // the column, lower case
    bool (*refused)(const LineView& view, const Decimal& value);
    const char* message;
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
    const char* title = "Mensaje del Sistema";
    std::optional<Decimal> resetTo;                             // none: the focus stays
};
// The page's leave checks (terms, numbering, thresholds, invoices, guarantors, client
// boxes), and those of the penalty and commission blocks.
const std::vector<LeaveCheckRow>& leaveChecks();
const std::vector<LeaveCheckRow>& penaltyLeaveChecks();
// Adds the rules of a table of leave checks.
void addLeaveChecks(LineRules& rules, const std::vector<LeaveCheckRow>& table);
// A number held by the view: a text that is no number, or nothing, counts as zero.
Decimal numberIn(const LineView& view, const QString& field);

// What a cancellation threshold shows for its basis: "P" and "S" a percentage, any other
// code days; an empty basis (none set yet) the captions the page starts with.
struct ThresholdLook {
    QString caption;
    QString mask;
    QString tip;
};
enum class Threshold { Refinancing, NewCredits };
bool daysBasis(const QString& basis);
ThresholdLook thresholdLook(Threshold which, const QString& basis);
// The threshold and basis columns of each.
QString thresholdColumn(Threshold which);
QString basisColumn(Threshold which);
// The key of the view that holds the caption a threshold reads.
QString captionKey(Threshold which);

// The controls shown only to some installations (empty: never shown).
struct ClientControl {
    const char* field;
    QStringList clients;
};
const std::vector<ClientControl>& clientControls();

// The penalty block's installations; the controls the penalty box shows while ticked
// (the liquidations box and the date only where the installation lists them).
inline const QStringList kPenaltyClients = {QStringLiteral("0010"), QStringLiteral("0035"), QStringLiteral("0027")};
// The search buttons of the two account boxes (keys of the view).
inline const QString kPenaltySearch = QStringLiteral("cmdccuentapor");
inline const QString kCommissionSearch = QStringLiteral("cmdcctaconcob");

void addRules(LineRules& rules);
void addPenaltyRules(LineRules& rules);
// The penalty and commission blocks follow their boxes as they stand (the screen's
// set-up), without changing values or locks.
void followBlocks(LineView& view, const LineRuleEnv& env);

// The controls of the page, in its order.
std::vector<Field> fields();
// The words after a control on its row ("meses."), each a label of its own.
struct TrailingText {
    const char* after;   // the column whose control it follows
    const char* name;    // the label's objectName
    const char* text;
};
const std::vector<TrailingText>& trailingTexts();
// The captions, masks and tooltips that follow the view (the thresholds' bases).
void mirror(const LineView& view, FieldForm& form);

}  // namespace line::various
