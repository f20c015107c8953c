#pragma once
// The charges collected under a collection action (crcargesco), edited as two lists in
// memory, the charges available and the action's, and written back as a whole: the
// action's rows deleted and one row inserted per line of its list, in one unit of work.
// Each line holds the charge's code, description and sign (ccodigocar, cdetacargo,
// ctipoperad); an assignment whose charge no longer exists is not listed, and so goes
// with the next replacement.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>

class ActionCharges {
public:
    static const QStringList& columns();

    // What the opening read: both lists, the action's list only (the list of every charge
    // failed), or nothing (the action's list failed).
    enum class Loaded { Both, ActionOnly, Nothing };
    Loaded load(Connection& c, const QString& action);
    const QString& action() const { return m_action; }
    Cursor& available() { return m_available; }
    Cursor& assigned() { return m_assigned; }

    // Moves the line `row` of one list to the end of the other (a row that is not there,
    // or has no code, moves nothing); both lists go back to their first line.
    void add(int row);
    void remove(int row);
    // Every line that has a code, from one list to the end of the other.
    void addAll();
    void removeAll();

    // The action's rows replaced by its list, in list order; a failure leaves the rows the
    // action had (false, with the engine's text).
    bool replace(Connection& c, QString* error) const;
    void clear();

private:
    static void move(Cursor& from, Cursor& to, int row);
    static void moveAll(Cursor& from, Cursor& to);

    QString m_action;
    Cursor m_available{columns()};
    Cursor m_assigned{columns()};
};
