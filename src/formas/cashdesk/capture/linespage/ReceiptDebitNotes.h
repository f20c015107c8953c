#pragma once
// The debit notes registered under the receipt being captured (senotasdeb), deleted when
// one of its lines is deleted, in a transaction of their own. The notes are those of this
// desk and receipt number: another desk numbers its receipts apart and keeps its notes.
// The rows are counted and the delete must remove exactly those, so notes that another
// workstation changed meanwhile are not taken for these. A failure rolls back and answers
// its message (our sentence, then the engine's text) for the window to show.
#include <QString>

class Connection;

namespace cashdesk::capture::linespage {

struct NotesDeleted {
    bool ok = false;
    qint64 rows = 0;
    QString message;
};

NotesDeleted deleteReceiptDebitNotes(Connection& c, const QString& desk, const QString& receipt);

}  // namespace cashdesk::capture::linespage
