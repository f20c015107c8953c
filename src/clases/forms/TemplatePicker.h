#pragma once
// The choice of a word-processor letter template (".DOT") for a field that stores it.
// Templates live in the installation's folder of letter templates; a screen stores a
// template by its name inside that folder and a reader opens it only through resolve(),
// so a stored text can never lead a later reader to a file elsewhere (a path typed into
// the database, "..", a link pointing out of the folder).
//
//   const auto c = TemplatePicker::choose(TemplatePicker::installationFolder());
//   if (c.kind == TemplatePicker::Choice::Accepted) box->setValue(c.name);
//   else if (c.kind == TemplatePicker::Choice::Cancelled) box->clear();
//
// The rule itself is FolderFiles' (services/FolderFiles.h), which every other picker of a
// stored file uses too.
#include "services/FolderFiles.h"

#include <QString>

class TemplatePicker {
public:
    using Choice = FolderFiles::Choice;

    // The installation's folder of letter templates: the company row's crutaplant, or the
    // folder "plantillas" in the application's data folder when it holds none.
    static QString installationFolder();

    // Opens the file choice in `folder` (titled and prompted with `caption`, on files of
    // `filter`). A file inside the folder is accepted by its name there; one outside is
    // refused with outsideMessage() (shown under "Mensaje del sistema").
    static Choice choose(const QString& folder, const QString& caption = QStringLiteral("Ruta del Documento:"),
                         const QString& filter = QStringLiteral("Plantillas de documento (*.dot *.DOT)"));

    // The name of `path` inside `folder` (links followed), empty when it lies outside or
    // does not exist.
    static QString insideName(const QString& folder, const QString& path);
    // The file a stored name stands for, inside `folder`; empty when it would lie outside
    // or does not exist. An absolute path inside the folder is accepted too.
    static QString resolve(const QString& folder, const QString& stored);

    static QString outsideMessage(const QString& folder);
};
