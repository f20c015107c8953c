#pragma once
// met_seleccionadatos: the run over the members a statement selection chose. It asks
// for confirmation and for the printer, then walks the member list: for each member the
// header data and its five companion sets, the statement lines, and the hand-off to the
// output (formats 24 and 25 gather every member's lines and print them once at the end).
// Members are read in blocks, one statement per block for the headers and one per
// companion, so the statements of a run grow with its blocks, never with its members.
// The run only reads; every member's statement is built afresh, and a failed read ends
// the run with the engine's text under our line (members already emitted stay so).
#include "MemberStatement.h"
#include "RunOptions.h"

#include "db/Cursor.h"

#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class Connection;
class StepTimer;

namespace statements {

class StatementSupplements;

// The questions a run asks the user, and where it says what it does.
class StatementRunQuestions {
public:
    virtual ~StatementRunQuestions() = default;
    // "¿Desea imprimir los estados de cuenta?" (OK and Cancel, title "Imprimiendo ").
    virtual bool confirmPrint() = 0;
    // Whether the workstation has a printer defined.
    virtual bool printersExist() = 0;
    enum class PrinterDialog { CurrentPrinter, PageSetup, NamedPrinter };
    // The printer or page-setup dialog; the chosen printer's name (empty when cancelled).
    virtual QString choosePrinter(PrinterDialog dialog) = 0;
    // A notice that does not wait ("No printer chosen" or the printer's name).
    virtual void notice(const QString& text) = 0;
    // "Desea abortar la impresión?" (Yes and No, title "Estado de Cuentas"): true for Yes.
    virtual bool confirmAbort() = 0;
    // A message box: text, title.
    virtual void message(const QString& text, const QString& title) = 0;
};

// What a loader sends to the server before it fills a block's lines, for the server to
// make while they are filled: the reads the run makes after this block's fill (`after`),
// and the next block's sections (of `next`, its members; none for the last block), those
// it does not leave in `later` for the run to send once this block's figures' reads are
// sent (null: it sends them all). `forLoans`, when set, is told the operations of the
// block's loans as its sections read them (before any line is made, whether or not reads
// go ahead) and answers the reads that go with `after`. With `productLinesLast` the
// lines may come with movement mode's product lines put last (mergeAndOrderProductsLast),
// as the run's adjustments place them.
struct BlockAhead {
    QStringList next;
    std::vector<std::pair<QString, Params>> after;
    std::vector<std::pair<QString, Params>>* later = nullptr;
    std::function<std::vector<std::pair<QString, Params>>(const QStringList& operations)> forLoans;
    bool productLinesLast = false;
};

// The lines of the members of a block, by member id; false with the message to show when
// a read failed. The statement-line sections fill it (sectionLoader), sending `ahead`'s
// reads; without one a member has no lines.
using LineLoader = std::function<bool(const QStringList& ids, const BlockAhead& ahead,
                                      std::map<QString, std::vector<StatementLine>>& lines, QString* error)>;
// The adjustments and period figures of one member's lines; false stops the run.
using LineAdjuster = std::function<bool(MemberStatement& member)>;
// Called with a block's member ids before its members are adjusted, for the reads the
// adjustments make for the whole block; false stops the run.
using BlockStart = std::function<bool(const QStringList& ids)>;

struct RunProgress {
    int position = 0;
    QString name;
    double percent = 0;
};

struct RunOutcome {
    enum class End { Finished, Cancelled, NoPrinters, Aborted, Failed, Stopped };
    End end = End::Finished;
    int emitted = 0;              // members handed to the output
    QString cprinter;             // the printer chosen for the character formats
    Cursor cur_esta24;            // formats 24 and 25: every member's lines
    QString lastMember;           // vpbc_codigo: the last member the run reached (empty: none)
};

class StatementRun {
public:
    StatementRun(Connection& c, RunOptions options, StatementRunQuestions& questions, StatementOutput& output);

    void setLineLoader(LineLoader loader) { m_lines = std::move(loader); }
    // Without these two hooks the run adjusts each member's lines (LineAdjustments) and
    // then computes its period figures (PeriodFigures); either hook replaces both.
    void setAdjuster(LineAdjuster adjuster) { m_adjust = std::move(adjuster); }
    void setBlockStart(BlockStart start) { m_blockStart = std::move(start); }
    // The screen's supplements the adjustments call (not owned); none adds nothing.
    void setSupplements(StatementSupplements* supplements) { m_supplements = supplements; }
    // Stands in for the loans' interest of the adjustments (tests and benchmarks).
    void setInterest(std::function<Decimal(const QString&, const QDate&)> interest) { m_interest = std::move(interest); }
    // Called before each member with its position, name and percentage.
    void setProgress(std::function<void(const RunProgress&)> progress) { m_progress = std::move(progress); }
    // Polled before each member: true when the user pressed Esc.
    void setCancelRequested(std::function<bool()> requested) { m_cancel = std::move(requested); }
    // Where the run's time goes, step by step (the benchmark); not owned.
    void setTimer(StepTimer* timer) { m_timer = timer; }

    RunOutcome run(Cursor cur0158);

    // The heading of a member list (steps 2 and 3): null date texts made blank dates, the
    // signature column, etiqueta and the widths.
    static RunHeading heading(Cursor cur0158, bool signature);

private:
    Connection& m_conn;
    RunOptions m_opt;
    StatementRunQuestions& m_ask;
    StatementOutput& m_out;
    LineLoader m_lines;
    LineAdjuster m_adjust;
    BlockStart m_blockStart;
    StatementSupplements* m_supplements = nullptr;
    std::function<Decimal(const QString&, const QDate&)> m_interest;
    std::function<void(const RunProgress&)> m_progress;
    std::function<bool()> m_cancel;
    StepTimer* m_timer = nullptr;
};

}  // namespace statements
