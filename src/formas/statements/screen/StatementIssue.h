#pragma once
// The issue button's run: the right, the run's values settled once (prepare), then the
// member selection and its hand-off. Every question and refusal of the preparation comes
// before the first member is read, through IssueQuestions; nothing is written by it.
//
//   StatementIssue issue(conn, DialogsIssueQuestions());
//   if (auto run = issue.prepare(options, context)) ...   // run->issue holds the values
#include "formas/statements/gathering/PayrollCutOffs.h"
#include "formas/statements/gathering/RunOptions.h"
#include "formas/statements/screen/StatementOptions.h"
#include "formas/statements/selection/SelectionFilters.h"

#include "services/Dialogs.h"

#include <functional>
#include <memory>

#include <optional>

class Connection;

namespace statements {

class StatementGathering;

// The questions and refusals of a run's preparation.
class IssueQuestions {
public:
    virtual ~IssueQuestions() = default;
    virtual void tell(const QString& text, const QString& title, Dialogs::Icon icon) = 0;
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    virtual void note(const QString& /*text*/) {}          // the passing note
    virtual void focusRangeStart() {}                      // the movement range's first date
};

// The questions through Dialogs; the focus goes where the screen says (nowhere without).
class DialogsIssueQuestions : public IssueQuestions {
public:
    explicit DialogsIssueQuestions(std::function<void()> focusRangeStart = {});
    void tell(const QString& text, const QString& title, Dialogs::Icon icon) override;
    bool askYesNo(const QString& text, const QString& title) override;
    void focusRangeStart() override;

private:
    std::function<void()> m_focusRangeStart;
};

// What the screen holds besides its controls: the member of the previous run
// (vpbc_codigo, empty before any) and the identification range's first id.
struct IssueContext {
    QString lastMember;
    QString identificationStart;
    QString user;                                   // vpbc_codusuario
    QString option = QStringLiteral("0403001");     // the menu option of the screen
    QString screen = QStringLiteral("defrestcue");
};

class StatementIssue {
public:
    StatementIssue(Connection& c, IssueQuestions& q);

    // The run's values settled into the options' RunOptions; none when a step stopped
    // the run (its message shown).
    std::optional<RunOptions> prepare(const StatementOptions& o, const IssueContext& ctx);

    // The whole button: the print right (a refusal audited "20" stops the run), prepare,
    // the audit line "12" of the run, then the member selection and its hand-off. With
    // `run`, the hand-off's gathering is `run`'s for the call (IssueGathering, made from
    // the prepared options); without, the one installed. True when the selection was
    // handed over.
    using GatheringFor = std::function<std::unique_ptr<StatementGathering>(const RunOptions&)>;
    bool issue(const SelectionFilters& f, const StatementOptions& o, const IssueContext& ctx,
               const GatheringFor& run = {});

private:
    bool logo(const RunOptions& r, const IssueContext& ctx, IssueValues& v);
    bool localCurrency(RunOptions& r);
    bool rates(const StatementOptions& o, RunOptions& r);
    struct RateRead {
        bool ok = false;      // the read went through
        bool found = false;   // a row on that day
        Decimal rate;         // its rate (an empty rate counts as 0)
        QDate date;           // its date
    };
    RateRead rateOf(const QString& column, const QString& currency, const QDate& day);
    // The foreign currencies the line names (held products' with rates) and those to
    // check: the same, or with `credits` every held product's and loan line's.
    bool currenciesInUse(const RunOptions& r, bool credits, QStringList* lined, QStringList* all);

    Connection& m_c;
    IssueQuestions& m_q;
};

}  // namespace statements
