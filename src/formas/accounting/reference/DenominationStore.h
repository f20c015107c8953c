#pragma once
// The notes and coins of a currency (gemonedas), with no widget: reading them into a
// work list, the checks of a list and replacing the stored list by it.
//
// The work list has the columns of the table: cdenominac (description), ncifradeno
// (face value, two decimals) and ccodmoneda. Within one currency no two denominations
// share a face value, and each has a description and a face value above 0.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

class Connection;

class DenominationStore {
public:
    static QStringList columns();

    // The currency's stored denominations, highest face value first, replace the rows
    // of `list` (which takes the columns). False when the read failed (the engine's
    // text is in the connection's lastError()); the list is then left empty.
    static bool load(Connection& c, const QString& currency, Cursor& list);

    // True when two rows have the same face value (compared with two decimals).
    static bool hasRepeatedValues(const Cursor& list);
    // True when a row has an empty description or a face value not above 0.
    static bool hasIncompleteRow(const Cursor& list);

    struct SaveResult {
        bool ok = false;
        QString error;       // the engine's text of the failed statement
        QString statement;   // the statement that failed
    };
    // Replaces the stored denominations of the currency by the rows of the list, in one
    // transaction: every stored row of the currency is deleted and each row of the list
    // inserted. On failure everything is rolled back and the stored rows stay as they
    // were. Rows deleted from the list are thereby deleted from the table.
    static SaveResult save(Connection& c, const QString& currency, const Cursor& list);
};
