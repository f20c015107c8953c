#pragma once
// The member listing's statement: one SELECT over the member table of the run
// (asmaestras, or the history copy ashmaestra) built from the ticked boxes and the
// filters that hold a value, and its rows made into the result Cur0502.
//
// The shape of the statement (columns, joins, conditions, order) depends only on which
// boxes are ticked and which filters hold a value; every value the user chose or typed
// travels as a bound parameter. A catalogue a column shows is joined with a LEFT JOIN (a
// member without its row is still listed); a catalogue whose filter holds a value with
// an inner one. List filters keep exactly the codes chosen. Two boxes giving columns of
// one name keep both: the later one takes a suffix ("FecWSalida_2").
#include "MemberListingChoices.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace members::listing {

struct ListingStatement {
    QString sql;
    Params params;
    QString table;                        // the member table of the run
    std::vector<ListingColumn> columns;   // the result's columns, in order, names unique
};

struct ListingResult {
    bool ran = false;
    QString error;                        // our line and the engine's
    ListingStatement statement;
    Cursor rows;                          // Cur0502
    QStringList members;                  // the member id of each row (for what is filled after)
    QStringList zones;                    // the member's zone code of each row
};

class MemberListingQuery {
public:
    explicit MemberListingQuery(ListingContext context);

    // "ashmaestra" while the history box is ticked, otherwise "asmaestras".
    static QString memberTable(const ListingChoices& ch);
    ListingStatement build(const ListingChoices& ch) const;
    // Runs the statement and makes each row's values (cut, dates as text, ages...).
    ListingResult run(Connection& c, const ListingChoices& ch) const;

    const ListingContext& context() const { return m_ctx; }

private:
    ListingContext m_ctx;
};

// Client 0362: the boxes the run unticks before it reads them. A chosen entry or exit date
// (its box ticked and its from date set) stands in for the combined dates box; a combined
// box still ticked takes the place of both.
QStringList untickedFor0362(const ListingChoices& ch);

// The sort column of a combo item, checked against the fixed list; empty when unknown.
QString orderColumn(const QString& column);

}  // namespace members::listing
