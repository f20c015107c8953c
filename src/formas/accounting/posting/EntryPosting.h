#pragma once
// Firm posting of a given list of journal entries (the posting service fun_aplicarasie),
// inside the caller's transaction, which it never commits:
//  - each entry goes from status "N" to "A" with the posting user and the server's clock;
//    the UPDATE names status "N" and must touch every listed entry, so an entry already
//    posted (by another workstation, say) fails the whole posting;
//  - the lines move from codesgnoapli to codesgaplic with their ten columns;
//  - each account's debits and credits are added to its month figures in cocatalogo and
//    to those of every account above it (accountcode::ancestors). An account of a line
//    that the chart does not hold fails the posting, since its amounts would be lost.
// Posted entries are balanced: an unbalanced entry in the list fails the posting. The
// callers (the entry editor, the posting screen) check or unmark unbalanced entries first;
// the check here keeps the ledger sound whichever process calls.
//
// The work is batched by entries of one type (one statement per batch and step, a few
// batches sent together in one round trip) and the amounts are summed per account in
// memory, so that each chart row is updated once per run.
// A result that is not ok means the caller must roll back.
#include "formas/accounting/entries/JournalEntry.h"

#include <QString>
#include <functional>
#include <vector>

class Connection;
class Cursor;

class EntryPosting {
public:
    using Progress = std::function<void(int percent)>;
    static constexpr int kEntriesPerBatch = 100;

    struct Result {
        bool ok = false;
        QString message;   // the failing step's message
        int posted = 0;    // entries posted
    };

    explicit EntryPosting(Connection& c) : m_c(c) {}

    // Posts the entries (duplicates in the list count once) as `user` (cusuaplica).
    // Progress runs from 0 to 100: the entries up to 90, the chart's accounts the rest.
    Result post(const std::vector<EntryKey>& entries, const QString& user, const Progress& progress = {});

private:
    Connection& m_c;
};

// The system's posting service: posts the entries that `entries` lists by ctipasient and
// cnumasient, on the shared connection, inside its open transaction, as the signed-in user.
// True on success; otherwise the reason is in *message.
bool fun_aplicarasie(const Cursor& entries, const EntryPosting::Progress& progress = {}, QString* message = nullptr);
