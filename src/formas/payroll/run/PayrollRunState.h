#pragma once
// The working values one payroll run shares among its phases, under the system's names:
// the success flag and error text, the employer, payroll type and cut-off being run, the
// interest period, the credit switches, the window's switches that the run reads, and the
// result sets of one run or one employer. A phase that fails calls fail(); the run then
// rolls the employer back and runs no later one.
#include "db/Cursor.h"
#include "services/PayrollCutOffRules.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class StepTimer;

namespace payroll::run {

class ItemBatch;
class MemberReads;

struct PayrollRunState {
    // The run's outcome so far.
    bool vlolaplicaok = true;
    QString vlocerrordescrip = QStringLiteral(" ");

    // The employer and payroll type being run.
    QString vlocinsti;          // the employer's code
    QString vlonnombi;          // its name
    QString vloccodplanilla;    // the payroll type
    int vlondias_calculo = 0;   // nnumerdias of the type
    QString vlocccalcperio;     // ccalcperio of the type
    QString cTranTraPe;         // the employer's switch: items in transit become pending
    QString cenviddcon;         // the employer's control of the sending of deductions
    int slot = 0;               // the employer's slot of the type, 1 to 4 (0: none)

    // Cut-off and interest period.
    QDate vlodfecha_corte;      // the cut-off of this employer's run
    QDate vlcd_fechainicio;     // the stored date before the run (start of the period)
    QDate vlodfechafinal;       // end of the interest period
    bool advance = true;        // plparametr.cfcorteade "S": the slot holds the next cut-off

    // Credit switches (crparametr.cgenerarpr and cgenerarid; empty when unreadable).
    QString vlcc_interede, vlcc_interedi;
    bool payrollPaidOnly() const { return vlcc_interede == QLatin1String("S") && vlcc_interedi == QLatin1String("N"); }

    // The window's switches.
    QString clientCode;                  // velnor.pcodigocliente
    QDate today;                         // vpbdfechahoy
    QString user;                        // vpbc_codusuario, the writer of the items
    QString ctipofecha = QStringLiteral("S");
    bool prp_cambfec = false;
    bool prp_regpoliza = false;          // client 0044; stays false here
    bool prp_tienerevo = false;
    QString prp_cdiashabil = QStringLiteral("N");
    QString prp_exreinfutu = QStringLiteral("N");
    QString prp_cinstuasoc, prp_ctipoplani;
    QString prp_ccodconcep, prp_ccodmovimi;
    bool prp_lcambiarestatusplanillasanteriores = false;
    bool chkEnviaP = true;               // send the pending items too
    QString historicClosing;             // dPerCierre chosen (first 10 characters), or empty

    // Result sets.
    Cursor PL_Parametros;                // the payroll parameter row
    std::optional<cutoff::CutOffChange> cur_paramcambfec;
    Cursor curPlanillasAnteriores;       // earlier cut-offs in transit, newest first
    Cursor curupdprod;                   // product items written: cidasociad, ccoddeducc, cnumdeducc, dfecultenv, nmtotransi
    Cursor cur_cuotxadel;                // advanced instalments (client E012)

    // The employer's change of cut-off day (dfeincamfe), when prp_cambfec and it is stored.
    QDate changeDate;
    // The user cancelled: the employer in course rolls back and no later one runs.
    bool cancelled = false;

    // The summary found nothing to send and the user has not been asked yet; the answer
    // (Yes: go on without a summary), asked after the employer was rolled back.
    bool summaryUnanswered = false;
    // The run has this one employer; loan items of rising instalments were written.
    bool singleEmployer = false;
    bool risingInstalments = false;
    std::optional<bool> goOnWithoutSummary;

    // prp_vlolskip: the window's switch that kept client 0011's earlier items of the cut-off
    // (the clearing left them), so the item steps write none of them again.
    bool prp_vlolskip = false;

    // This employer's answer to "keep the interest already calculated".
    bool retainCalculated = false;
    // What a repeated cut-off keeps: operations and product instances ("product-number")
    // of the members whose earlier items of the cut-off were touched (paid in part,
    // pending or applied). The item steps write nothing new for them.
    QSet<QString> keptOperations;
    QSet<QString> keptInstances;

    // The item steps' rows kept for batches and their grouped reads, while the members of
    // one employer are visited (none outside that loop: a step called alone makes its own).
    std::shared_ptr<ItemBatch> itemBatch;
    std::shared_ptr<MemberReads> memberReads;
    // Where the run's time goes, when a caller (the benchmark) asks.
    StepTimer* timer = nullptr;
    void lap(const QString& step) const;

    QString parameter(const QString& column) const { return PL_Parametros.value(0, column).toString().trimmed(); }
    cutoff::Rules cutOffRules() const;
    bool isClient(const QString& code) const;

    // A phase failed: the flag goes down and, when given, the error text is kept.
    void fail(const QString& description = {}) {
        vlolaplicaok = false;
        if (!description.trimmed().isEmpty()) vlocerrordescrip = description;
    }
    // Emptied at each employer.
    void startEmployer();
};

// The product items list (curupdprod) as the run creates it.
QStringList productItemColumns();

}  // namespace payroll::run
