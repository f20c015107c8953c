#pragma once
// The member listing's files: the spreadsheet of the result (title rows, one heading per
// column, the rows, the count line, the signature column), the indebtedness percentage
// it may carry, the raffle file and client 0191's flat-text file. Each file is written
// beside its target and renamed over it, so a failed export leaves the earlier file whole.
#include "MemberListingQuery.h"

namespace members::listing {

struct ExportOutcome {
    bool written = false;
    QString path;       // the file written
    QString error;      // why not
    QString warning;    // written, but with something the user must know
};

struct SheetTitles {
    QString company;       // vpbc_nomempresa
    QString memberPlural;  // vpbc_asociados
};

// The path box's check: the typed text split into a folder and a name; an empty or
// missing folder becomes `defaultFolder` (`missing` tells the second), an empty name
// "maestro" and the plural member word; the extension ".txt" for the flat text,
// otherwise ".xls".
QString checkedPath(const QString& typed, const QString& defaultFolder, const QString& memberPlural, bool flatText,
                    bool* missing = nullptr);
// The default folder of the exports: the general parameters' temporary folder, or the
// user's documents folder (printfolder::userDocuments) when it names none.
QString defaultExportFolder(Connection& c);

// ".xls" becomes ".xlsx": the file is always written in that format.
QString sheetPath(const QString& typed);

ExportOutcome exportSheet(const ListingContext& ctx, const ListingResult& r, const ListingChoices& ch,
                          const SheetTitles& titles);

// Adds `nporcenend` to every row from one call for all the listed members; false when
// the call failed: the column is left empty on every row and `error` says why.
bool addIndebtedness(Connection& c, ListingResult& r, QString* error);

// The raffle file: id, name, mobile, identity card, e-mail of the current member record
// and the draw column 0. `progress` gets k / n × 100 before the k-th row.
ExportOutcome exportRaffle(Connection& c, const ListingResult& r, const QString& path,
                           const std::function<void(int)>& progress = {});

// Client 0191: per row the id, eighteen zeros and "100" when the member's labour
// condition is "01" (else "000"), CRLF. A member whose id leaves no room for the whole
// mark within the 30 characters is left out and named in `warning`.
ExportOutcome exportFlatText(Connection& c, const ListingResult& r, const QString& path);
QString flatLine(const QString& id, bool conditionOne);

}  // namespace members::listing
