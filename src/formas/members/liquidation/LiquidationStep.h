#pragma once
// What every step of the liquidation screen that reads or writes works with: the
// connection, the screen's context, the questions it may put, the installation and the
// working date. The loaders derive from it.
#include "LiquidationContext.h"
#include "LiquidationQuestions.h"

#include "services/Installation.h"

#include <QDate>

class Connection;

namespace members::liquidation {

class LiquidationStep {
protected:
    LiquidationStep(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate)
        : m_conn(c), m_ctx(ctx), m_questions(std::move(questions)), m_in(std::move(in)), m_today(workingDate) {}

    // The member being liquidated, without blanks.
    QString member() const { return m_ctx.values.vpbc_cidasociad.trimmed(); }

    Connection& m_conn;
    LiquidationContext& m_ctx;
    LiquidationQuestions m_questions;
    Installation m_in;
    QDate m_today;
};

}  // namespace members::liquidation
