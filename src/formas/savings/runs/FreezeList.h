#pragma once
// The instances the freezing screen lists: one product's instances, with the member's
// three-piece name, that are not frozen (freeze mode) or frozen (release mode), within
// the screen's employer, work-centre and member filters, the term rule and the user's
// product restriction. Ordered by member, product and instance number.
//
// The term rule is worked out in C++ on the rows read (an instance's start date plus its
// term in 30-day months against the server's clock), so no date arithmetic is sent to
// either engine.
#include "db/Cursor.h"
#include "db/SqlFilter.h"

#include <QDateTime>
#include <QString>

class Connection;

namespace savings::freezing {

enum class Mode { Freeze, Release };

struct ListFilter {
    QString product;            // the chosen product; empty: no rows
    Mode mode = Mode::Freeze;
    QString employer;           // empty: any (the employer filter off or nothing chosen)
    QString workCentre;         // empty: any
    bool memberFilter = false;  // with no member id, no row
    QString memberId;
    bool anyEndDatePasses = false;  // client 0444: an instance with an end date is listed
    QDateTime now;              // the server's clock
    SqlFilter restriction;      // the user's products, over alias "p"
};

// The term rule of one instance: a product without term passes; one with term passes
// while the instance's end date (or, without one, its start plus `months` × 30 days) is
// not before `now`.
bool termAllows(const QString& cutilplazo, const QDateTime& start, const QDateTime& end, qint64 months,
                const QDateTime& now, bool anyEndDatePasses);

// The list into `out` (cidasociad, cnombreaso, ccoddeducc, cdesdeducc, cnumdeducc and the
// mark lmarcadoas "N"). False when the read failed (the engine's text in *error).
bool load(Connection& c, const ListFilter& filter, Cursor* out, QString* error);

}  // namespace savings::freezing
