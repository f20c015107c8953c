#pragma once
// Where a printing-house file goes: the path prefix of the member parameters
// (asparamete.crutaenvmo) is a folder and the beginning of the file names. The folder
// must exist; the name part and the suffix (a fixed one, or a division's name) are
// reduced to letters, digits, blanks, '-', '_' and '.', every other character becoming
// '_', so neither can leave the folder; the path is built with QDir. Any writer of these
// files takes its path from here.
//
//   QString refusal;
//   const auto path = printingHousePath(prefix, QStringLiteral("_Detallado5"), &refusal);
//   if (!path) { show refusal; stop; }
#include <QString>
#include <optional>

namespace statements {

// The name part reduced to the safe set, trimmed.
QString safeNamePart(const QString& text);

// prefix (trimmed; '\' and '/' both separate folders) + suffix + ".txt" inside the
// prefix's folder; none, with the reason in `refusal`, when the prefix is empty or its
// folder does not exist.
std::optional<QString> printingHousePath(const QString& prefix, const QString& suffix, QString* refusal = nullptr);

}  // namespace statements
