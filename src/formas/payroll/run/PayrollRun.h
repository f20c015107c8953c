#pragma once
// The payroll run of the generation window, as a plain class: for one payroll type and the
// employers chosen (in the list's order), each at its own cut-off, the loans' interest of
// the period, the items of every member (through PayrollItemSteps), the products in
// transit, the earlier cut-offs' statuses, the cut-off header and the employer's next
// stored cut-off date.
//
// Every question and check runs before an employer's transaction; then one transaction
// per employer does all of its writes, opened by claiming the employer's row (another
// workstation running it, or a cut-off date moved since it was read, refuses the employer
// with nothing written). A failing step rolls that employer back entirely, runs no later
// employer and shows the step's text over the reversal line; employers run before stay
// committed. The audit line "17" and the messages follow the commit or the rollback.
//
//   payroll::run::PayrollRun run(conn, questions);
//   run.onProgress = [&](Phase p, int done, int total) { ... };
//   const auto result = run.run(inputs);
#include "PayrollItemSteps.h"
#include "PayrollRunState.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Connection;

namespace payroll::run {

class PayrollRunQuestions;

// What the window sets up once when it opens (its properties).
struct RunSwitches {
    QString ctipofecha = QStringLiteral("S");    // plparametr.cFCorteAde
    bool prp_cambfec = false;
    bool prp_tienerevo = false;
    QString prp_crecaintcr;
    QString prp_cdiashabil = QStringLiteral("N");
    // Reads them; false with the engine's text when the payroll parameters cannot be read.
    static bool probe(Connection& c, const QString& clientCode, RunSwitches* out, QString* error);
};

struct RunEmployer {
    QString code, name;
};

struct PayrollRunInputs {
    QString payrollType;         // ctipoplani of the chosen type; empty: none chosen
    int periodDays = 0;          // its nnumerdias
    QString calendarSwitch;      // its ccalcperio
    std::vector<RunEmployer> employers;
    bool chkEnviaP = true;
    QString historicClosing;     // dPerCierre chosen, or empty
    QDate today;                 // vpbdfechahoy
    QString clientCode;          // velnor.pcodigocliente
    QString user;                // vpbc_codusuario
    QString option = QStringLiteral("1002001");
    RunSwitches switches;
    StepTimer* timer = nullptr;  // where the run's time goes, for the benchmark
};

enum class Phase { Interest, Items, Summary };

struct EmployerResult {
    enum class Outcome { NotRun, Run, Skipped, Failed, Stopped };
    QString code, name;
    Outcome outcome = Outcome::NotRun;
    QString message;             // why it was skipped, failed or stopped
    QDate cutOff;                // the cut-off run (or attempted)
};

struct PayrollRunResult {
    bool started = false;        // false: a check before the loop refused
    std::vector<EmployerResult> employers;
};

class PayrollRun {
public:
    PayrollRun(Connection& c, PayrollRunQuestions& q, PayrollItemSteps* steps = nullptr);

    // Progress of the three bars; the notices of the steps.
    std::function<void(Phase, int done, int total)> onProgress;
    std::function<void(const QString&)> onNotice;
    std::function<void(const RunEmployer&)> onEmployer;
    // Asked at every progress report: true rolls the employer in course back.
    std::function<bool()> isCancelled;
    // Client 0020's annulment of the employer's drafts in transit, run first inside the
    // employer's transaction: payroll::annulPendingDrafts unless a test puts another step
    // here. False fails the employer.
    std::function<bool(Connection&, PayrollRunState&)> annulDrafts;
    // After the commit of a run of one employer that wrote loan items of lines with rising
    // instalments: the employer, the payroll type and the cut-off, to adjust them.
    std::function<void(const QString&, const QString&, const QDate&)> onRisingInstalments;
    // prp_vlolskip of the window: the last answer to "keep the interest already
    // calculated", kept between runs.
    bool vlolskip = false;

    PayrollRunResult run(const PayrollRunInputs& in);

    // The reversal line shown under the failing step's text.
    static QString reversalLine();
    // Our refusal of an employer claimed elsewhere or whose cut-off moved.
    static QString claimRefusal(const QString& employerName);

private:
    bool checksBeforeLoop(const PayrollRunInputs& in);
    EmployerResult runEmployer(const PayrollRunInputs& in, const RunEmployer& e, bool single, bool* stopRun);
    bool inTransaction(const PayrollRunInputs& in, bool single, bool firstStored, PayrollRunQuestions& q);
    bool progress(Phase p, int done, int total);

    Connection& m_c;
    PayrollRunQuestions& m_q;
    PayrollItemSteps m_noSteps;
    PayrollItemSteps* m_steps;
    PayrollRunState m_s;
};

}  // namespace payroll::run
