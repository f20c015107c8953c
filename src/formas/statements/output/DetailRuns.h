#pragma once
// The formats the statement classes produce for the whole member list: met_estctadet5
// ("Detallado 5", format 7, with estctadet5; formats 19 and 40 with estctadet5mp),
// printed or e-mailed per member, with the not-sent list curNoEnviados and format 7's
// printing-house file; and met_estctadet6 ("Detallado 6", format 11, estctadet6), always
// printed, stopping at the first failure. The members' data come from the gathering
// (StatementRun); the classes lay them out. E-mail goes through StatementMail.
#include "SenderCheck.h"
#include "StatementClasses.h"
#include "StatementMail.h"

#include "formas/statements/gathering/StatementRun.h"
#include "formas/statements/screen/StatementOptions.h"

#include "db/Cursor.h"

#include <functional>
#include <optional>

class Connection;

namespace statements {

// What the e-mail of a run reads of its options and the screen.
MailRunChoices mailChoicesOf(const RunOptions& run, const StatementOptions& o);

class DetailRuns {
public:
    DetailRuns(Connection& c, RunOptions run, StatementOptions options, StatementRunQuestions& questions);
    void setSenderCheck(SenderCheck check) { m_check = std::move(check); }
    // The progress window and Esc of each run.
    void setConfigure(std::function<void(StatementRun&)> configure) { m_configure = std::move(configure); }
    // Told after each member's PDF of an e-mail run is made (the probes count them).
    void setMadeHook(std::function<void(const QString&)> made) { m_made = std::move(made); }
    // Told what the run is doing now, for the status window.
    void setStatusHook(std::function<void(const QString&)> status) { m_status = std::move(status); }

    bool met_estctadet5(int variant, const Cursor& cur0158);
    bool met_estctadet6(const Cursor& cur0158);

    // The members whose statement the last "Detallado 5" run could not deliver.
    const Cursor& curNoEnviados() const { return m_notSent; }
    // How the last run over the members ended.
    const RunOutcome& outcome() const { return m_outcome; }

    FullParams fullParams(const Cursor& cur0158, int format, const QString& printer) const;
    Detail6Params detail6Params(const Cursor& cur0158, const QString& printer) const;

private:
    bool rangeRefused();
    bool notSentRow(const QString& member);
    RunOutcome runMembers(const Cursor& cur0158, const QString& printer,
                          const std::function<bool(const MemberStatement&, bool last)>& emitOne);

    Connection& m_c;
    RunOptions m_run;
    StatementOptions m_o;
    StatementRunQuestions& m_questions;
    SenderCheck m_check;
    std::function<void(StatementRun&)> m_configure;
    std::function<void(const QString&)> m_made;
    std::function<void(const QString&)> m_status;
    Cursor m_notSent;
    RunOutcome m_outcome;
};

}  // namespace statements
