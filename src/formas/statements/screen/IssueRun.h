#pragma once
// The issue button's run once the members are chosen: the gathering the hand-off calls
// runs StatementRun with the prepared options and the screen's supplements, over an
// output whose start picks the starting member (clients 0094 and 0114), whose statements
// go to the format dispatch (or an emitter given instead), and whose finish is the run's
// closing, naming the members whose statement failed.
#include "formas/statements/gathering/MemberStatement.h"
#include "formas/statements/formats/FormatRules.h"
#include "formas/statements/gathering/StatementRun.h"
#include "formas/statements/output/CharacterStatements.h"
#include "formas/statements/output/SenderCheck.h"
#include "formas/statements/screen/StatementOptions.h"
#include "formas/statements/selection/StatementHandOff.h"
#include "formas/statements/supplements/OutputHelpers.h"
#include "formas/statements/supplements/RunClosing.h"

#include <functional>
#include <map>
#include <memory>

class Connection;

namespace statements {

class StatementRoutes;

// One member's statement to its format; false stops the run. The formats install theirs;
// without one the output says the format cannot be issued and stops.
using MemberEmitter = std::function<bool(const MemberStatement& member)>;

class IssueOutput : public StatementOutput {
public:
    IssueOutput(const RunOptions& run, ClosingChoices closing, PagePicker pick, MemberEmitter emitter);
    int start(const RunHeading& heading) override;
    bool emitStatement(const MemberStatement& member) override;
    bool emitCharacter(const MemberStatement& member) override;
    void finish(const Cursor& cur_esta24) override;
    void setPrintingHouse(PrintingHouseFiles* files) { m_files = files; }
    // Before the first member (met_archivomoore); false stops the run there.
    void setStartFiles(std::function<bool(const RunHeading&)> start) { m_startFiles = std::move(start); }
    void printerChosen(const QString& printer) override;
    // Told the run's printer; asked at the closing for the members whose statement failed.
    void setPrinterSink(std::function<void(const QString&)> sink) { m_printer = std::move(sink); }
    void setFailedMembers(std::function<QStringList()> failed) { m_failed = std::move(failed); }
    // vpbc_asocnoenv as the e-mail left it, read at the closing.
    void setNotSent(std::function<QString()> notSent) { m_notSent = std::move(notSent); }

private:
    bool emitted(const MemberStatement& member);
    Installation m_in;
    ClosingChoices m_closing;
    PagePicker m_pick;
    MemberEmitter m_emit;
    PrintingHouseFiles* m_files = nullptr;
    std::function<bool(const RunHeading&)> m_startFiles;
    // Client 0257's format 45: the run's shared character job and the members on it.
    std::unique_ptr<SharedCharacterJob> m_job;
    QStringList m_jobMembers;
    std::function<void(const QString&)> m_printer;
    std::function<QStringList()> m_failed;
    std::function<QString()> m_notSent;
};

// The run's progress counted in members finished: told each member the run starts (with
// the members still being drawn) and each member done with, it shows the last finished.
class FinishedProgress {
public:
    FinishedProgress(const Cursor& members, std::function<void(const RunProgress&)> show);
    void started(const RunProgress& p, int pending);
    void finished(const QString& member);

private:
    std::function<void(const RunProgress&)> m_show;
    int m_count;
    std::map<QString, int> m_position;   // member id: its place in the run, from 1
    std::map<int, QString> m_names;      // the started members' names, by place
};

// What the format dispatch reads of the run and the screen.
// The message of a run stopped for all its members: `why` (empty when told already) and
// the members not issued, one a line.
QString stoppedRunMessage(const QString& why, const QStringList& notIssued);
DispatchInputs dispatchInputsOf(const RunOptions& run, const StatementOptions& o);

// What the closing reads of the screen's choices.
ClosingChoices closingChoicesOf(const RunOptions& run, const StatementOptions& o);

// Whether a run sends its statements by e-mail (client 0016 also writes them with
// "Guardar el Archivo en Disco").
bool mailsStatements(const RunOptions& run, const StatementOptions& o);

// The gathering of a run, and the formats the statement classes produce over the whole
// member list ("Detallado 5" and "Detallado 6"), both with the run's options.
class IssueGathering : public StatementGathering, public StatementPrinters {
public:
    IssueGathering(Connection& c, RunOptions run, const StatementOptions& o, StatementRunQuestions& questions);
    // The screen's progress window and Esc on each run; the page picker; an emitter in
    // place of the format dispatch; the dispatch's routes in place of the run's.
    void setConfigure(std::function<void(StatementRun&)> configure) { m_configure = std::move(configure); }
    void setPagePicker(PagePicker pick) { m_pick = std::move(pick); }
    void setEmitter(MemberEmitter emitter) { m_emit = std::move(emitter); }
    void setRoutes(StatementRoutes* routes) { m_routes = routes; }
    // Told how each run ended.
    void setFinished(std::function<void(const RunOutcome&)> finished) { m_finished = std::move(finished); }
    // Where the mail settings come from (correo.ini by default).
    void setSenderCheck(SenderCheck check) { m_check = std::move(check); }
    // Told after each member's PDF of an e-mail run is made (the probes count them).
    void setMadeHook(std::function<void(const QString&)> made) { m_made = std::move(made); }
    // The run's progress, counted in members finished (replaces the one the configure
    // step gives the run).
    void setProgress(std::function<void(const RunProgress&)> progress) { m_progress = std::move(progress); }
    // Told what an e-mail or detailed run is doing now, for the status window.
    void setStatusHook(std::function<void(const QString&)> status) { m_status = std::move(status); }

    void met_seleccionadatos(const Cursor& cur0158, const Cursor& rates) override;
    bool met_estctadet5(int variant, const Cursor& cur0158) override;
    bool met_estctadet6(const Cursor& cur0158) override;

private:
    Connection& m_c;
    RunOptions m_run;
    StatementOptions m_options;
    StatementRunQuestions& m_questions;
    std::function<void(StatementRun&)> m_configure;
    PagePicker m_pick = defaultPagePicker();
    MemberEmitter m_emit;
    StatementRoutes* m_routes = nullptr;
    std::function<void(const RunOutcome&)> m_finished;
    SenderCheck m_check;
    std::function<void(const QString&)> m_made;
    std::function<void(const QString&)> m_status;
    std::function<void(const RunProgress&)> m_progress;
};

}  // namespace statements
