#pragma once
// The save and the delete of the bank-statement lines of one account (baestabanc), as
// the statement-lines screen hands them over: the account, the month and year shown,
// the mode, the grid's lines in its order and, in modify mode, the snapshot taken when
// modify began.
//
// Before any statement every line to be written is checked: a new line left untouched
// (number 0, amount 0, no description, no date the user typed) is dropped without a word;
// any other line
// with an empty type, a number of 0 or an amount of 0 or less refuses the whole save,
// naming its position in the grid. Then one transaction: the account's row locked first
// (so two workstations saving one type and number for the account take turns and the
// second sees the first's line), the duplicate probe of each line while "Validar
// Documentos" is ticked (include: any line of the account with that type and number, in
// any month, year or status; modify: a line of the snapshot at another position with the
// same type and number), the inserts or updates of the lines to write, and the checked
// commit. A failure rolls everything back; the failing statement goes to the error log.
#include "ReconciliationRules.h"

#include "core/Decimal.h"
#include "formas/banks/documents/BankDocument.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

class Connection;

namespace reconciliation {

// One line of the grid.
struct StatementLine {
    qint64 nconseregi = 0;   // 0 for a line not yet saved
    QDate date;              // the document date (null when empty)
    QString type;            // CKS, DEP, NCR, NDB
    qint64 number = 0;
    Decimal amount;
    QString description;
    bool changed = false;    // modificado "S"
    // The line's position in the grid when modify began (its snapshot entry); -1: its
    // index in the input.
    int position = -1;
    // A new line nobody typed in: no number, amount or description, and no date or only
    // the one the screen proposed (the line not marked changed).
    bool isUntouched() const;
};

// cur_concili: a line's number, type and position when modify began.
struct SnapshotLine {
    qint64 number = 0;
    QString type;
    int position = 0;        // the line's position in the grid (0 first)
};

enum class Mode { Include, Modify };

struct SaveInput {
    QString account;
    Month shown;                     // the month and year shown
    Mode mode = Mode::Include;
    std::vector<StatementLine> lines;
    std::vector<SnapshotLine> snapshot;   // modify mode
    bool validateDocuments = true;        // "Validar Documentos"
    QDate workingDate;                    // vpbdfechahoy
    QTime timeOfDay = QTime::currentTime();   // hora
    QString screen = QStringLiteral("bafpconcim");   // for the error log
};

struct SaveResult {
    enum class Outcome {
        Saved,
        EmptyType,   // a line without type: nothing written
        BadLine,     // a line without number or amount: nothing written
        Duplicate,   // a line duplicates another: rolled back
        Failed,      // a statement (or the transaction) failed: rolled back
    };
    Outcome outcome = Outcome::Failed;
    // What the screen shows, in order (the duplicate's own message, then the save's).
    std::vector<bankdocs::Message> messages;
    int line = -1;                    // the position of the refused or duplicated line
    // Per line of the input: its registration number after the save (0 for a line
    // dropped as untouched); the lines left out of the grid after the save.
    std::vector<qint64> registrations;
    std::vector<int> dropped;
    bool ok() const { return outcome == Outcome::Saved; }
};

struct DeleteResult {
    bool ok = false;
    bankdocs::Message message;
};

class StatementLinesSave {
public:
    explicit StatementLinesSave(Connection& c) : m_c(c) {}

    // The checks made before anything is written (the screen runs them before its
    // question too): an empty type, then a line without number or amount.
    static SaveResult checkLines(const SaveInput& in);
    SaveResult save(const SaveInput& in);
    // Deletes the account's line of that registration number in its own transaction (a
    // line never saved has 0, which matches none and succeeds).
    DeleteResult remove(const QString& account, qint64 nconseregi, const QString& screen = QStringLiteral("bafpconcim"));

    static const QString kSaved;
    static const QString kNotSaved;

private:
    Connection& m_c;
};

}  // namespace reconciliation
