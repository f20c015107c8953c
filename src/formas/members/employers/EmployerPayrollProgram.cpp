/*
 * Reads and writes the plformatos row with an employer's payroll program, and sets the default
 * employer in asparamete. The functions use the connection they are given and neither begin nor
 * end a transaction, so the caller decides whether the writes stay.
 */
#include "EmployerPayrollProgram.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

namespace employers {

QString payrollProgram(Connection& c, const QString& company, const QString& employer) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT cprograma FROM plformatos WHERE ccompania = ? AND cinstasoc = ?"),
                        {company.trimmed(), employer.trimmed()}, &r) ||
        r.isEmpty())
        return {};
    return r.value(0, 0).toString().trimmed().toUpper();
}

bool companyRowReadable(Connection& c) {
    Cursor r;
    // An empty table answers false, just like a failed read.
    return c.execTolerant(QStringLiteral("SELECT 1 FROM gecompania LIMIT 1"), {}, &r) && !r.isEmpty();
}

bool writePayrollProgram(Connection& c, const QString& company, const QString& employer, const QString& program,
                         QString* message) {
    // Trimmed as in payrollProgram(), so both address the same row.
    const Params key{company.trimmed(), employer.trimmed()};
    // Deleting a row that does not exist is no failure. The insert relies on a unique key over
    // ccompania and cinstasoc, which ON CONFLICT requires.
    const bool ok = program.isEmpty()
                        ? c.exec(QStringLiteral("DELETE FROM plformatos WHERE ccompania = ? AND cinstasoc = ?"), key)
                        : c.exec(QStringLiteral("INSERT INTO plformatos (ccompania, cinstasoc, cprograma) VALUES (?, ?, ?)"
                                                " ON CONFLICT (ccompania, cinstasoc) DO UPDATE SET cprograma = excluded.cprograma"),
                                 {key[0], key[1], program});
    if (!ok && message)
        *message = QStringLiteral("No se pudo guardar el programa de planillas de la institución.\n") +
                   sqlErrorMessage(c.lastError());
    return ok;
}

bool setDefaultEmployer(Connection& c, const QString& employer, QString* message) {
    // There is no WHERE: every row of asparamete takes the employer.
    const bool ok = c.exec(QStringLiteral("UPDATE asparamete SET cinstidefa = ?"), {employer.trimmed()});
    if (!ok && message)
        *message = QStringLiteral("No se pudo definir la institución por defecto en los parámetros de asociados.\n") +
                   sqlErrorMessage(c.lastError());
    return ok;
}

}  // namespace employers
