#pragma once
// Columns that other processes move while a screen shows their row (the counters of a
// bank account, which every bank document advances; a reconciliation period that the
// monthly close moves). A screen that edits such a row writes a guarded column only
// when the user changed it, and only while the row still holds the value shown, so a
// save never puts back a value that was current when the edit began.
//
//   met_actuobjsmod:  m_guard.remember(m_grp->row(), shown);          // shown: column -> control value
//   met_actusentsql:  s.vpbc_updattabla = ... + m_guard.changed(shown);
//   met_procpresalv:  QStringList moved;
//                     if (!m_guard.stillAsShown(db(), "bactasbanc", s, &moved)) refuse
#include "MaintenanceCallbacks.h"

#include "db/Connection.h"

#include <QHash>
#include <QStringList>
#include <functional>

class GuardedColumns {
public:
    using Reader = std::function<Value(const QString& column)>;

    explicit GuardedColumns(const QStringList& columns = {});
    void setColumns(const QStringList& columns);
    const QStringList& columns() const { return m_columns; }
    bool isGuarded(const QString& column) const;

    // When the edit begins: the row as read (what the database held) and the values the
    // controls show.
    void remember(const Cursor& row, const Reader& shown);
    // The assignments of the guarded columns whose control the user changed, in the
    // order of the columns.
    ColumnValues changed(const Reader& current) const;

    // Inside the save's transaction: claims the row under `condition` (an update that
    // changes nothing, so no other writer moves it until the commit) and checks that
    // each column of `changed` still holds the value read when the edit began. False
    // when one moved (its names in *moved), when the row is gone or a statement failed
    // (*moved empty; the connection's lastError() says why).
    bool stillAsShown(Connection& c, const QString& table, const ColumnValues& condition, const ColumnValues& changed,
                      QStringList* moved) const;
    // The same for an update's statement: the guarded columns it assigns, under its condition.
    bool stillAsShown(Connection& c, const QString& table, const SaveStatement& s, QStringList* moved) const;
    // The same for the one row of a parameter table that has no key (the update of
    // cmgmantsim without a condition): the whole table is claimed.
    bool stillAsShownInOnlyRow(Connection& c, const QString& table, const ColumnValues& changed,
                               QStringList* moved) const;

    // Two values alike as stored: numbers by value, texts without trailing blanks, null
    // as an empty text or zero.
    static bool same(const Value& a, const Value& b);

private:
    bool compare(Connection& c, const QString& table, const QString& where, const Params& params,
                 const ColumnValues& changed, QStringList* moved) const;

    QStringList m_columns;
    QHash<QString, Value> m_stored;
    QHash<QString, Value> m_shown;
};
