#pragma once
// After the member listing's statement: the columns it leaves blank or that come from
// elsewhere (place names, zone texts, card numbers, the additional information, the
// beneficiaries and spouses), each read once for the whole result and matched in
// memory; then the printed heading, title and one text line per row.
#include "MemberListingQuery.h"

#include <functional>

namespace members::listing {

// Fills the result's blank columns. `notice` shows each step's wait message. A read
// that fails leaves its column blank and the run goes on.
void completeRows(Connection& c, const ListingContext& ctx, const ListingChoices& ch, ListingResult& result,
                  const std::function<void(const QString&)>& notice = {});

struct ListingLines {
    QString title;      // wkencabezado
    QString heading;    // etiqueta
    bool signature = false;   // wklinea
    QStringList lines;  // CurRepo0502
};
ListingLines buildLines(const ListingResult& result, const ListingChoices& ch);

// How a column name prints in the heading line: in capitals, each blank, point,
// underscore or sign that cannot stand in a name as a blank, each W as a point.
QString printedName(const QString& name);
// A number in the mask "999,999,999.99" (or "999,999,999" without decimals).
QString masked(const Value& v, int decimals);

// asremaestr up to a width of 99 (and always for client 0478), asremaest2 above.
QString layoutFor(const Installation& in, int lineWidth);

}  // namespace members::listing
