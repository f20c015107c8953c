#pragma once
// The new items and charge rows of one employer's members, kept in their final state and
// written by batches instead of one statement each: the item steps add to it while they
// decide, and flush it when the members are done or before a read that must see what the
// run wrote (a share looked for, an item of the operation counted). Items keep the order
// in which they were added, and so do the charge rows.
//
// A row is kept as its own values only, in groups of up to kRowsPerInsert rows of one
// kind that hold the values the run's rows share once (ItemRows.h: RowKind). On SQLite a
// group is one INSERT that binds those shared values once, not once a row; on PostgreSQL
// the groups' rows are made whole and copied (Connection::insertRows).
#include "ItemRows.h"

#include <functional>
#include <vector>

class Connection;

namespace payroll::run {

class ItemBatch {
public:
    // Rows a statement writes on SQLite.
    static constexpr int kRowsPerInsert = 64;

    // Checks the amounts' bound and keeps the row; false with its text in *error.
    bool addItem(const PayrollRunState& s, const NewItem& item, QString* error);
    bool addCharge(const PayrollRunState& s, const QString& member, const QString& kind, const QString& generic,
                   const QString& operation, const QString& code, const Decimal& amount, QString* error);
    // Writes what is kept (items, then charges) and empties the batch; false with the
    // engine's text in *error (the caller rolls the employer back).
    bool flush(Connection& c, QString* error);
    bool isEmpty() const { return m_rows == 0; }
    size_t size() const { return m_rows; }

private:
    // What the shared values of a group were taken from.
    struct Shared {
        QString employer, type, user;
        QDate cutOff, today;
        bool operator==(const Shared&) const = default;
    };
    struct Group {
        RowKind kind;
        Shared from;
        int rows = 0;
        Params values;  // the shared values, then each row's own
    };
    // The group the next row of `kind` goes into: the last one when it is of that kind,
    // shares the state's values and has room, else a new one.
    Group& groupFor(std::vector<Group>& groups, const PayrollRunState& s, RowKind kind);
    bool write(Connection& c, std::vector<Group>& groups, QString* error);
    std::vector<Group> m_items, m_charges;
    size_t m_rows = 0;
};

// Runs a member's visit with the employer's batch and reads in the state, or, for a step
// called alone, with its own for that member, written when the visit succeeded. False
// when the visit failed or (with the engine's text in *error) the write did.
bool visitWithBatch(Connection& c, PayrollRunState& s, const QString& member, const std::function<bool()>& visit,
                    QString* error);

}  // namespace payroll::run
