#pragma once
// What the journal-entry editor writes: the entry lines of the lines on screen (each
// line with a cost-centre distribution replaced by its parts), a new or modified entry
// and the deletion of an entry through JournalEntryWriter, inside the transaction the
// maintenance group holds, and the posting of the entry shown through fun_aplicarasie in
// a transaction of its own. No widget here: the screen gathers the values and shows the
// messages.
#include "JournalEntry.h"
#include "JournalEntryWriter.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;
class Cursor;
class DataSession;

// The text cleaning of the editor (met_elimichar): carriage return, line feed, "{", the
// at sign and "}" become blanks; single and double quotes are removed.
QString met_elimichar(const QString& text);

class cofpediasiSave {
public:
    // The header fields of the screen.
    struct Header {
        QString ctipasient;
        QString cnumasient;      // the number box (a type numbered by hand uses it)
        QString description;     // at most 500 characters
        QDate date;              // the date box
        QString cmarcadoas;
        QString user;            // the signed-in user
        QDate workingDate;       // vpbdfechahoy
    };
    struct Outcome {
        bool ok = false;
        EntryKey key;            // the entry written, with its ten-digit number
        JournalEntryWriter::Step step = JournalEntryWriter::Step::None;
        QString message;
    };

    cofpediasiSave(Connection& c, const QString& mask) : m_c(c), m_mask(mask) {}

    // The entry lines of the lines on screen (curdetasie_0004), in their order: the
    // account with the mask's separators, "DB" with the debit or "CR" with the credit,
    // the document and the cleaned detail, the rate and the cost centre. A line with a
    // distribution (its list in `session`) gives one line per part instead. False, with
    // the message, when a distribution does not add up.
    bool entryLines(const Cursor& lines, DataSession& session, std::vector<EntryLine>* out, QString* message) const;

    // Inside the caller's transaction.
    Outcome insert(const Header& header, const std::vector<EntryLine>& lines);
    Outcome update(const EntryKey& key, const Header& header, const std::vector<EntryLine>& lines);
    Outcome remove(const EntryKey& key);

    // Posts the entry of `header` (a result set of coasientos with its key) in a
    // transaction of its own: committed when fun_aplicarasie answers true, rolled back
    // otherwise.
    Outcome post(const Cursor& header);

    // The description as written: cleaned, at most 500 characters.
    static QString descriptionOf(const QString& typed);

private:
    QString shownError(const QString& message) const;
    Connection& m_c;
    QString m_mask;
};
