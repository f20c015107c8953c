#pragma once
// What an employer's save writes besides its row, inside the save's transaction (the
// screen's met_procpossalv): the payroll program of this company and employer
// (plformatos) and, for client 0094, the default employer of the member parameters. A
// failure rolls the employer back with it. Rows of other companies are never touched.
#include <QString>

class Connection;

namespace employers {

// The program of this company and employer, trimmed and in upper case; empty when none
// (or when the read failed).
QString payrollProgram(Connection& c, const QString& company, const QString& employer);

// The company row (gecompania) can be read and has a row: only then are the program and
// the default employer written.
bool companyRowReadable(Connection& c);

// `program` empty: the row of this company and employer is deleted; otherwise it is
// written (inserted or updated). False with `message` (ours, then the engine's text)
// when the statement failed.
bool writePayrollProgram(Connection& c, const QString& company, const QString& employer, const QString& program,
                         QString* message);

// asparamete.cinstidefa becomes `employer`. False with `message` when it failed.
bool setDefaultEmployer(Connection& c, const QString& employer, QString* message);

}  // namespace employers
