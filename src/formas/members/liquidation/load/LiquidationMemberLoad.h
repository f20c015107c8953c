#pragma once
// What the liquidation screen's member box does when it validates its value, without a
// widget, over the screen's context: the per-client refusals (0307's status, 0044's
// notes), the member and his parameters (MemberParameters), client 0354's employer-
// contribution record, the payroll type's days, the products, charges and credits in
// order, 0040's frozen lines and member check, and 0362's credits with accrued interest.
// The outcome says what the screen shows: whether the value is accepted, the state of the
// projection button and of the pay-out choices, and whether the screen is cleared.
#include "formas/members/liquidation/LiquidationStep.h"
#include "formas/members/liquidation/checks/LiquidationChecks.h"

#include "services/Installation.h"

#include <QDate>
#include <functional>
#include <optional>

class Connection;

namespace members::liquidation {

struct MemberLoadOutcome {
    enum class Verdict {
        Accepted,   // the focus may leave the box
        Refused,    // the focus stays, after a message
    };
    Verdict verdict = Verdict::Accepted;
    std::optional<bool> projectionEnabled;   // nothing: the button keeps its state
    bool listsEmptied = false;       // an empty box: products and credits emptied
    bool memberFound = false;        // the member and his parameters were read (name and conditions shown)
    bool loaded = false;             // products (and charges and credits) were loaded
    bool payoutDisabled = false;     // the pay-out choices disabled and unticked
    bool transitAccountHidden = false;   // the transit-account box and its search hidden
    bool screenCleared = false;      // client 0040's member check refused: grids unbound, boxes empty
};

class LiquidationMemberLoad : LiquidationStep {
public:
    LiquidationMemberLoad(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                          QDate workingDate, QString memberWord, QString userCode);

    // The credits loader: 1 when the credits were loaded. LiquidationCredits unless a
    // caller gives its own.
    std::function<int()> credits;

    // The box's validation with its value as typed.
    MemberLoadOutcome validate(const QString& boxValue);

private:
    bool refuse(const QString& text, const QString& title, Dialogs::Icon icon);
    std::optional<bool> statusOf0307(const QString& id);
    std::optional<bool> notesOf0044(const QString& id);
    bool writeEmployerContribution(const QString& id);
    bool frozenLinesQuestion(const QString& id);
    void accruedInterestCredits(const QString& id);
    void deductedInstalments(const QString& id);

    QString m_memberWord;
    QString m_user;
};

}  // namespace members::liquidation
