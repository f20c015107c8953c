#pragma once
// The printouts of the journal-entry editor: the questions that choose the format, the
// print rows of the entry shown (cursalida: its header, its lines from the table of its
// status, the type, the accounts, the currency signs and the users' names), their
// summaries and the report object with the chosen layout.
//
// Layouts: with the detail of each line coreaside1 (half page coreasdmp1), without it
// coreaside2 (coreasdmp2), summarised in foreign currency coreaside4; for client "0047"
// coreaside7, coreaside8 and coreaside9 in their places, and the rows also carry the
// cost centre's description. Besides the columns of the entry and its lines, the rows carry
// nmontodebe and nmontohabe (the line's amount on its side, the other one empty) and nmontoextr (the amount
// in the account's currency) for the layouts' columns and totals.
#include "JournalEntry.h"

#include "db/Cursor.h"

#include <QString>

class Connection;
class QWidget;

class cofpediasiPrint {
public:
    // The print rows of an entry, ordered debits first and then by account. False with
    // the engine's message when the read failed.
    static bool printRows(Connection& c, const EntryKey& key, const QString& status, bool withCentre, Cursor* out,
                          QString* error);
    // One row per account and side (and rate, when `byRate`), the amounts summed, the
    // other columns from the group's first line, debits first and then by account.
    static Cursor summarised(const Cursor& rows, bool byRate);
    // The layout for the answers.
    static QString layoutFor(bool detail, bool halfPage, bool foreignSummary, bool client0047);

    // The whole printout (met_imprimedats; met_repmorvelti for client "0047"): the
    // questions, the rows, the report object shown over `screen`. The answer to the
    // first question goes into the public value vpbn_mensajegen0004 (6 Yes, 7 No).
    static void imprimir(QWidget* screen, const EntryKey& key, const QString& status, bool halfPage);
};
