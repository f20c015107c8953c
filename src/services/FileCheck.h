#pragma once
// Whether a file can be written at a path, before a process starts writing (a transfer
// folder, a spreadsheet about to be exported).
#include <QString>

// Empty when a file can be created at `path`, else the reason to show. With
// `spreadsheet` the path is a folder and file name without extension and the workbook
// (".xlsx") is what must be creatable; otherwise a path that names an existing folder
// asks for a file inside it, and any other path for that file itself (its folder must
// exist). Nothing is left behind: a file created for the check is removed, an existing
// file is not changed. A path that is itself a symbolic link (dangling or not) is refused:
// the check never follows one, so it can create nothing outside the folder named.
QString validararchivo(const QString& path, bool spreadsheet);

// True when an export must not go on because of `file` (with its extension): it exists
// and cannot be replaced (a folder, a link, a file that cannot be written); the reason is
// then in `message`. A file that does not exist, or one that can be replaced, answers
// false. `flag` is the "S" every caller passes.
bool fnc_existearchivo(const QString& file, const QString& flag, QString& message);
