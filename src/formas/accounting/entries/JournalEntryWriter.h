#pragma once
// The one writer of journal entries that every process and the entry editor use: the
// number drawn from the entry type's counter, the sixteen header columns, the lines in the
// table of the entry's status, the replacement of the lines and the deletion of an entry.
//
// Every write runs inside the caller's transaction, which the writer never commits: a
// result that is not ok means the caller must roll back (some steps may already have run).
// The writer refuses to run outside a transaction, so a failed write can never leave a
// counter raised without its entry or a header without its lines.
//
// Every text is checked against its column's width before anything is written, so an
// over-wide detail is refused with the field's name on both engines alike (PostgreSQL
// would refuse it, SQLite would keep it whole).
//
// Numbering: the counter row is claimed and raised by one statement, so two workstations
// never draw the same number (the second waits for the first's row lock). A drawn number
// that an entry already holds (an entry typed by hand earlier) is skipped: the header is
// inserted with ON CONFLICT DO NOTHING, which does not abort the transaction on PostgreSQL,
// and the next number is drawn, up to kMaxNumberRetries times. A process that needs the
// number before it writes the entry (its movements carry it) claims one first
// (claimNumber) and writes the entry under it later in the same transaction (writeUnder).
//
// Changes (modify, replace the lines, delete) touch only an entry still in status "N":
// the header row is claimed by an UPDATE or DELETE that names that status, so an entry
// that another workstation posted meanwhile is refused instead of changed.
#include "JournalEntry.h"

#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;
struct AheadCheck;

class JournalEntryWriter {
public:
    static constexpr int kMaxNumberRetries = 50;
    static constexpr int kNumberWidth = 10;
    static constexpr int kDescriptionPart = 250;

    // The step that failed, so that a screen can choose its own message for it.
    enum class Step { None, Input, Counter, Header, Lines, State, Delete };
    struct Result {
        bool ok = false;
        Step step = Step::None;
        QString message;   // the failing step's message (the engine's text where it failed)
        QString number;    // the entry's ten-digit number on success
    };
    // A number claimed from a type's counter.
    struct Drawn {
        bool ok = false;
        QString number;         // the counter's value before the raise, ten digits
        bool automatic = false; // cmanconsec "S": the type numbers its entries itself
        bool noSuchType = false;  // the type has no counter row
        QString message;
    };

    explicit JournalEntryWriter(Connection& c) : m_c(c) {}

    // Claims the type's next number and raises the counter by one.
    Drawn drawNumber(const QString& ctipasient);
    // Claims a number for an entry written later in the same transaction (writeUnder):
    // the counter raised past every number an entry already holds, up to
    // kMaxNumberRetries of them, whatever the type's cmanconsec.
    Drawn claimNumber(const QString& ctipasient);
    // Writes a new entry under a number claimed earlier in this transaction: the header
    // with status "N" and the lines, the counter left as the claim raised it. Refused with
    // existsMessage() when an entry holds the number by now.
    Result writeUnder(const NewEntry& entry, const QString& number);
    // The same as writeUnder, its header and lines sent ahead (Connection::sendAhead): an
    // entry holding the number by then, or a refused line, fails the transaction with the
    // message writeUnder would give (the connection's aheadFailure()).
    Result sendUnder(const NewEntry& entry, const QString& number);
    // How sendUnder's lines go: multi-row inserts of a fixed size, or one batch
    // (Connection::insertRowsAhead: one statement where the engine writes them so, at once
    // otherwise).
    enum class AheadLines { Groups, OneBatch };
    // sendUnder with the lines as `how` says; `refused`, where given, is called with the
    // message of the first of the entry's writes that fails (when its answer comes, or at
    // once where the engine answers at once).
    Result sendUnder(const NewEntry& entry, const QString& number, AheadLines how,
                     const std::function<void(const QString& message)>& refused);
    // The same as writeUnder, for a run that writes many entries: the entry is checked
    // now and kept; flushUnder() writes every kept header with one batch and every kept
    // line with another (one COPY each on PostgreSQL). A number another writer took
    // meanwhile fails the flush with the engine's text instead of existsMessage().
    Result bufferUnder(const NewEntry& entry, const QString& number);
    Result flushUnder();
    size_t bufferedEntries() const { return m_headers.size(); }
    // The checks bufferUnder() makes, alone: for a run that writes its entries itself by
    // set-based statements, with the header's two descriptions as they would be written.
    Result check(const NewEntry& entry) const { return checkNew(entry); }
    static std::pair<QString, QString> descriptions(const NewEntry& entry) { return descriptionsOf(entry); }
    // Writes a new entry: the number (from the counter for a type numbered automatically,
    // the typed one otherwise; the counter is raised in both cases), the header with status
    // "N" and the lines into codesgnoapli.
    Result write(const NewEntry& entry);
    // Rewrites the header's description, mark, entry date, modifying user and time, and
    // replaces all lines.
    Result modify(const EntryKey& key, const EntryChange& change, const std::vector<EntryLine>& lines);
    // Deletes every line of the entry from codesgnoapli and inserts the new ones.
    Result replaceLines(const EntryKey& key, const std::vector<EntryLine>& lines);
    // Deletes the header and every line of the entry. The counter is not lowered.
    Result remove(const EntryKey& key);

    // Sum of the "DB" amounts minus sum of the "CR" amounts, each at two decimals.
    static Decimal balance(const std::vector<EntryLine>& lines);
    // Exactly 0.00.
    static bool isBalanced(const std::vector<EntryLine>& lines) { return balance(lines).isZero(); }
    // "N" gives codesgnoapli, "A" codesgaplic, any other status codesghist.
    static QString lineTable(const QString& cstatusasi);
    // An entry number: digits left-padded with "0" to ten characters.
    static QString padNumber(qint64 number);
    static QString padNumber(const QString& typed);
    // cdescrip01 and cdescrip02: the first 250 characters and the next 250, each without
    // blanks at either end. Characters are whole: a character outside the BMP (two UTF-16
    // units) counts once and is never cut in half.
    static std::pair<QString, QString> splitDescription(const QString& description);

    // The message of a refused change.
    static QString notPendingMessage(const EntryKey& key);
    // "El asiento contable ya existe".
    static QString existsMessage();

private:
    enum class Header { Written, Taken, Failed };
    Result fail(Step step, const QString& message) const;
    Result checkLines(const std::vector<EntryLine>& lines) const;
    // The checks of a new entry before anything is written.
    Result checkNew(const NewEntry& entry) const;
    Header insertHeader(const NewEntry& entry, const QString& number);
    static const QStringList& headerColumns();
    static const QStringList& lineColumns();
    static Params headerValues(const NewEntry& entry, const QString& number);
    static void appendLineValues(const EntryKey& key, const EntryLine& line, Params* params);
    static std::pair<QString, QString> descriptionsOf(const NewEntry& entry);
    static std::vector<Params> lineRows(const EntryKey& key, const std::vector<EntryLine>& lines);
    bool insertLines(const EntryKey& key, const std::vector<EntryLine>& lines, QString* error);
    // The lines sent ahead (sendUnder), in multi-row inserts of kLinesPerInsert rows.
    bool sendLines(const EntryKey& key, const std::vector<EntryLine>& lines, const AheadCheck& check);
    bool claimPending(const EntryKey& key);

    Connection& m_c;
    std::vector<Params> m_headers, m_lines;   // kept by bufferUnder
};
