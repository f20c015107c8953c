#pragma once
// The raw export of report rows: one header row of titles, then every column of every
// row as it stands (numbers as numbers, dates as dates, the rest as text). Written in
// constant memory, so a large report costs no more than a small one.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

namespace savingsreports {

// False, with where and why in *error, when the file cannot be written.
bool writeRawWorkbook(const QString& path, const QStringList& headers, const Cursor& rows, QString* error = nullptr);

}  // namespace savingsreports
