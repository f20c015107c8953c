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

#include "db/Connection.h"
#include "services/Installation.h"

#include <array>
#include <optional>

namespace members::liquidation {

class MemberParameters {
public:
    MemberParameters(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QString memberWord);

    // True when the member and his parameters were loaded; false after its refusal (the
    // first group of settlement values is then empty, the others keep the last member's).
    bool met_traeasociado();

    // The reads met_traeasociado makes that need nothing but the member and the
    // parameters already loaded: the member's row, the liquidation account's currency
    // (where the parameters name the account rather than the employer's) and the credit
    // parameters, added to a caller's `reads` to be sent with them (readTogether: one
    // round trip on PostgreSQL), each wanted only when the read `needs` found rows.
    // takeAnswers() keeps their outcomes for met_traeasociado, which then reads none of
    // them again; each failure is logged and refused as its own read's would be.
    void askWith(std::vector<Connection::Statement>& reads, int needs);
    void takeAnswers(const std::vector<Connection::Statement>& reads);
    // The same reads and the payroll type's days as one statement into `out` (the member's
    // row found whatever his status, each other read one row at most), and its answer
    // taken: the days' rows into `days` (none when the member or his type is missing),
    // the others kept for met_traeasociado as takeAnswers keeps them. A caller whose
    // statement failed sends the reads one by one instead, each telling its own failure.
    Connection::Statement firstReads(Cursor* out) const;
    void takeFirstReads(const Connection::Statement& read, Cursor& days);

private:
    enum Read { MemberRow, Chart, Credit, ReadCount };
    struct Asked {
        size_t at = 0;       // its place in the caller's reads
        Params params;       // what it was asked with
        std::optional<Connection::Statement> answer;
    };
    // The read's rows into `out`: its answer from the caller's reads when it was asked
    // with these values, else read now. False when it failed (logged).
    bool read(Read r, const QString& sql, const Params& params, Cursor& out);
    Params memberRowParams() const;
    // The liquidation account's currency goes with the first reads: the parameters name the account.
    bool chartWithFirstReads() const;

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
    std::array<std::optional<Asked>, ReadCount> m_asked;
    std::array<Cursor, ReadCount> m_answers;
};

}  // namespace members::liquidation
