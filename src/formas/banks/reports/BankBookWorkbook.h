#pragma once
// The bank book as a workbook (the export of bafrlibros): a heading block, one group of
// lines per type and description with its count and a total that is a SUM formula over
// the group's own rows, then the sums by type, the movement balance and the balances at
// the start and at the end of the range. It reads the rows the book's statement gave
// (the account row, of empty type, names no group).
#include "BankBookReport.h"

#include <QDate>
#include <QString>

class Cursor;

namespace bankbook {

struct WorkbookHeading {
    QString company;
    QString user;
    QDate workingDay;
    QString account, bankName;
    int dateKind = 1;
    QDate from, to;
};

// The folder and name without extension of what the path box holds: the box's folder
// joined with its name, the extension dropped.
QString workbookBase(const QString& typed);
// The file written for that base: the same name with ".xlsx".
QString workbookFile(const QString& base);

// Writes the book to `file`; false with the library's reason when it could not be written.
bool writeWorkbook(const QString& file, const Cursor& rows, const WorkbookHeading& h, QString* error);

}  // namespace bankbook
