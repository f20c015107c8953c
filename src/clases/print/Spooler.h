#pragma once
// The system's print spooler (lp), which every print job for a queue is handed to: the
// character printer's raw jobs and the reports' PDF jobs.
#include <QString>
#include <QStringList>

namespace spooler {

// Whether a queue name can be handed to the spooler: letters, digits, '-', '_' and '.',
// not starting with '-'.
bool isValidQueueName(const QString& name);

// Hands the file to the queue, `lp -d <queue> <options> <file>`, and waits for the
// spooler to take it. False with the reason in *error when the name is not valid, the
// spooler cannot be run, refuses the job or does not answer within a minute.
bool submit(const QString& queue, const QStringList& options, const QString& file, QString* error);

// The spooler program submit() runs ("lp"); tests put a stand-in here, empty for lp.
void setProgram(const QString& program);

}  // namespace spooler
