#pragma once
// The member being liquidated and his settlement parameters, over the screen's context:
// met_traeasociado reads the member with his descriptions into curasmaestras and fills
// the settlement values every later step reads (the liquidation account and its currency,
// entry type, concept, movement type and number, the surplus product, the custody
// movement types and products, whether credits accrue interest). A member neither
// resigned nor liquidated (client 0087: not resigned) is refused, and so is a set-up that
// lacks the employer's account or the custody movement types.
#include "formas/members/liquidation/LiquidationContext.h"
#include "formas/members/liquidation/LiquidationQuestions.h"

#include "services/Installation.h"

class Connection;

namespace members::liquidation {

class MemberParameters {
public:
    MemberParameters(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QString memberWord);

    // True when the member and his parameters were loaded; false after its refusal (the
    // first group of settlement values is then empty, the others keep the last member's).
    bool met_traeasociado();

private:
    void clearFirstGroup();
    bool refuse(const QString& text, const QString& title, Dialogs::Icon icon = Dialogs::Icon::Stop);
    QString memberText(const char* column) const;
    bool takeLiquidationAccount();
    bool takeCustody();

    Connection& m_conn;
    LiquidationContext& m_ctx;
    LiquidationQuestions m_questions;
    Installation m_in;
    QString m_memberWord;
};

}  // namespace members::liquidation
