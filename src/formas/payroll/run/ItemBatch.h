#pragma once
// The new items and charge rows of one employer's members, kept in their final state and
// written by batches (Connection::insertRows) instead of one statement each: the item
// steps add to it while they decide, and flush it when the members are done or before a
// read that must see what the run wrote (a share looked for, an item of the operation
// counted). Items keep the order in which they were added.
#include "ItemRows.h"

#include <functional>
#include <vector>

class Connection;

namespace payroll::run {

class ItemBatch {
public:
    // Checks the amounts' bound and keeps the row; false with its text in *error.
    bool addItem(const PayrollRunState& s, const NewItem& item, QString* error);
    bool addCharge(const PayrollRunState& s, const QString& member, const QString& kind, const QString& generic,
                   const QString& operation, const QString& code, const Decimal& amount, QString* error);
    // Writes what is kept (items, then charges) and empties the batch; false with the
    // engine's text in *error (the caller rolls the employer back).
    bool flush(Connection& c, QString* error);
    bool isEmpty() const { return m_items.empty() && m_charges.empty(); }
    size_t size() const { return m_items.size() + m_charges.size(); }

private:
    struct Item {
        bool arrangement;
        Params row;
    };
    std::vector<Item> m_items;
    std::vector<Params> m_charges;
};

// Runs a member's visit with the employer's batch and reads in the state, or, for a step
// called alone, with its own for that member, written when the visit succeeded. False
// when the visit failed or (with the engine's text in *error) the write did.
bool visitWithBatch(Connection& c, PayrollRunState& s, const QString& member, const std::function<bool()>& visit,
                    QString* error);

}  // namespace payroll::run
