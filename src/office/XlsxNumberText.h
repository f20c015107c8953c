#pragma once
// The numbers of a written .xlsx file as their shortest text. libxlsxwriter prints every
// number cell with 16 significant digits, so the double nearest to 73536.74 is stored as
// "73536.74000000001", which a reader that takes the cell's text shows as such. Rewriting
// each number cell's value (a cell without a type, or of type "n") with the shortest text
// that reads back as the same double stores the amount written, 73536.74, and changes no
// value. The zip is read and written again whole; entries other than the worksheets are
// copied as they were.
#include <QByteArray>
#include <QString>

namespace office::xlsxtext {

// A worksheet's XML with each number cell's value in its shortest text.
QByteArray shortestNumbers(const QByteArray& sheetXml);

// Rewrites the worksheets of the .xlsx file at `path` in place. A zip laid out otherwise
// than this writer knows (zip64 sizes, data descriptors, encryption), or a worksheet
// that does not inflate, is left as it was: its values are right, only their text is
// long. False with the reason when the file could not be read or written.
bool rewriteFile(const QString& path, QString* error);

}  // namespace office::xlsxtext
