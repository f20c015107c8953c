#pragma once
// The item steps of the payroll run: each member's product items (ProductItems), then
// its loan items (LoanItems); the summary sent (PayrollSummary); the adjustments of a
// run of one employer (SingleEmployerAdjustments). The window runs with them; tests may put their own.
#include "PayrollItemSteps.h"

namespace payroll::run {

class PayrollItems : public PayrollItemSteps {
public:
    // Kept rows (items and charges) at which a member's end writes them.
    static constexpr size_t kRowsPerWrite = 8192;
    explicit PayrollItems(size_t rowsPerWrite = kRowsPerWrite) : m_rowsPerWrite(rowsPerWrite) {}

    // The employer's batch of new rows and its grouped reads.
    bool beginMembers(Connection& c, PayrollRunState& s, const Cursor& members) override;
    bool calculeproductos(Connection& c, PayrollRunState& s, const Cursor& members) override;
    bool calculecreditos(Connection& c, PayrollRunState& s, const Cursor& members) override;
    // After the last member: the batch written, then client 0009's even instalments in a
    // run of one employer.
    bool finishMembers(Connection& c, PayrollRunState& s) override;
    bool genera_plenviados(Connection& c, PayrollRunState& s, const QString& cutOffDigits) override;
    bool adjustSingleEmployer(Connection& c, PayrollRunState& s, PayrollRunQuestions& q) override;

private:
    // Writes the batch; false, logged, with the engine's message when it failed.
    static bool writeKept(Connection& c, PayrollRunState& s);
    size_t m_rowsPerWrite;
};

}  // namespace payroll::run
