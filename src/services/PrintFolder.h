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
// The first of those names no file holds now. A writer that another may race to the name
// (two workstations on one print folder) takes it with WholeFile::commitNew over nameAt,
// which never replaces a file: an earlier document of the same name is never replaced,
// the new one takes " (2)", " (3)" ...
QString freePath(const QString& folder, const QString& documentName, const QString& suffix);
// The setting as the README and the refusals name it.
inline constexpr const char* kSetting = "geparamgen.crutaimpre";

}  // namespace printfolder
