#pragma once
// A small payroll for the run's tests: a monthly payroll type "01" (calendar cut-offs,
// 365-day years), three employers with their concept, movement and budget items, whose
// slot of type "01" holds 31/01/2010, each with two members, one CN loan and one product
// instance per member. Item steps that write one product item per member instance and one
// loan item per loan stand in for the later item steps.
#include "formas/payroll/run/PayrollItemSteps.h"
#include "formas/payroll/run/PayrollRun.h"
#include "formas/payroll/run/PayrollRunQuestions.h"

#include "support/PayrollBuilders.h"
#include "support/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDate>
#include <optional>

namespace runtest {

inline const QDate kCut(2010, 1, 31);
inline const QStringList kEmployers{QStringLiteral("0000000001"), QStringLiteral("0000000002"), QStringLiteral("0000000003")};

// Questions answered by the scripted Dialogs; the first cut-off and the preview scripted.
class Questions : public payroll::run::DialogsRunQuestions {
public:
    std::optional<QDate> firstCutOffAnswer;
    int previews = 0;
    std::optional<QDate> firstCutOff(const cutoff::Rules&, const QDate&, const QString&) override { return firstCutOffAnswer; }
    void showCalculated(const Cursor&) override { ++previews; }
};

// Writes, for each member, an item per product instance (into curupdprod too) and per loan.
class ItemSteps : public payroll::run::PayrollItemSteps {
public:
    bool calculeproductos(Connection& c, payroll::run::PayrollRunState& s, const Cursor& members) override;
    bool calculecreditos(Connection& c, payroll::run::PayrollRunState& s, const Cursor& members) override;
    QString failAtMember;   // a member whose loan items fail
};

class RunTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    Questions questions;
    ItemSteps steps;

    void SetUp() override;
    // The inputs for the given employers (codes).
    payroll::run::PayrollRunInputs inputs(const QStringList& codes) const;
    // Runs with the answers: Yes to the start, Yes to sending the pending items, then `more`.
    payroll::run::PayrollRunResult run(const QStringList& codes, std::initializer_list<int> more = {},
                                       payroll::run::PayrollRun* with = nullptr);
    QDate storedDate(const QString& employer);
    QString rows(const QString& sql);   // the rows of a query, one line each
    // An employer's tables: its loans, instances, items, charges, headers and slots.
    QString employerState(const QString& employer);
};

}  // namespace runtest
