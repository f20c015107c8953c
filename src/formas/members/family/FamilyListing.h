#pragma once
// The family and beneficiaries listing of one member (asfrfamibe): its twelve column
// boxes over asfamibene with the outer joins of the member, nationality and kinship, the
// member as the one bound condition and the relative's id keeping two relatives apart
// though their printed values agree; the age texts counted in calendar years and months.
#include "clases/print/ColumnListing.h"

#include <QDate>
#include <QString>

namespace familylisting {

// The listing of `member`; `memberWord` ends the captions of boxes 1 and 2; the ages are
// counted to `today`.
ListingSpec spec(const QString& member, const QString& memberWord, const QDate& today);

struct Age {
    int years = 0;
    int months = 0;
};
// Years and months from `birth` to `today`; days are ignored.
Age age(const QDate& birth, const QDate& today);
// The birth date that stands for a date not given.
inline const QDate kNoBirthDate{1900, 1, 1};
// The listing's age text: " 4 Meses", " 2 Años 0 Meses" (also for one year); one blank
// without a birth date or with the date that stands for none.
QString listingAgeText(const Value& birth, const QDate& today);

// The special report's age text and value.
struct SpecialAge {
    QString text;
    Value value;   // null: the age is not known and lies in no range
};
// " 4 Meses" (0), " 1 Año 3 Meses" (1), " 8 Años 10 Meses" (8); the date that stands for
// none: "Fecha de nacimiento no definida" with no value; no date: one blank and the value
// the procedure returned.
SpecialAge specialAge(const Value& birth, const QDate& today, const Value& returned);

}  // namespace familylisting
