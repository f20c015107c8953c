#pragma once
// The print folder: where reports and exports are written (the analytic ledger's
// workbook, the PDF files of the printer list's "Archivo PDF"). It is the general
// parameters' `geparamgen.crutaimpre`, which no screen keeps; while that setting is empty
// (as on a new database) each workstation uses its user's documents folder, else the
// home folder.
#include <QString>

#include <optional>

class Connection;

namespace printfolder {

// The user's documents folder when it exists, else the home folder.
QString userDocuments();
// The folder the setting names, trimmed; the user's documents folder while it is empty.
QString orDefault(const QString& setting);
// The print folder as above; nullopt when the general parameters cannot be read.
std::optional<QString> read(Connection& c);
// The n-th name in `folder` of the document named `documentName` (the characters no file
// name can hold become "_") with the extension `suffix` (no dot): n = 1 the name itself,
// then " (2)", " (3)" ...
QString nameAt(const QString& folder, const QString& documentName, const QString& suffix, int n);
// A writer takes the first of these names no file holds when its file is whole, with
// WholeFile::commitNew over nameAt, which never replaces a file: two workstations on one
// print folder never take one name, and an earlier document keeps its own.
// The setting as the README and the refusals name it.
inline constexpr const char* kSetting = "geparamgen.crutaimpre";

}  // namespace printfolder
