#pragma once
// The TAB-separated records of one member's statement for the printing house (client
// 0186): a header record and the detail records, each a line without its CR LF.
//
// Layout 1 (format 23, "ORTAMUVELA") writes a detail record per product line by the
// product's group (AOAP, REVA, AOPE, FDES) and per credit line (CRED); the header sums
// the member's savings, contributions, funds and credits. Layout 2 (format 45,
// "Ortamuvela Especial") writes them by statement group prefix (AOAP, APPA, REVA, AOPE,
// FDES, DEDF, CRED) with a total per prefix in the header.
//
// A product line is written once per instance (product and instance number): a further
// line of the same instance with the same description and previous balance right after
// it (the movement lines of one instance) is passed over, and the header counts each
// instance once. Two instances of one product are two records.
#include "db/Cursor.h"

#include <QDate>
#include <QStringList>

namespace statements {

struct MemberRecords {
    QStringList header;
    QStringList detail;
};

// datos_0158 (its first row) and the member's lines as the format left them;
// `statementDate` gives the header's period (month/year).
MemberRecords ortamuvelaRecords(const Cursor& datos, const Cursor& lines, const QDate& statementDate);

// Layout 2; `reportDate` is the statement's date (the working date, or the chosen closing).
MemberRecords specialRecords(const Cursor& datos, const Cursor& lines, const QDate& reportDate);

}  // namespace statements
