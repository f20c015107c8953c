#pragma once
// Files a user picks for a setting (a letter template, a flag picture, an attachment) are
// kept inside the folder the installation gives for them. A picker accepts a file only
// when its real path (links resolved) lies inside that folder and stores it by its path
// there; every reader of a stored path goes through resolve(), so a stored text can never
// lead a later reader to a file elsewhere: "..", an absolute path outside, a link that
// points out of the folder, a dangling link and a sibling folder whose name merely begins
// with the folder's are all refused.
//
//   const auto c = FolderFiles::choose(folder, {title, filter, labels, refusal});
//   if (c.kind == FolderFiles::Choice::Accepted) box->setValue(c.name);
//   ...
//   const QString file = FolderFiles::resolve(folder, storedName);   // empty: refused
#include "services/Dialogs.h"

#include <QString>

class FolderFiles {
public:
    struct Choice {
        enum Kind { Cancelled, Accepted, Refused } kind = Cancelled;
        QString name;   // Accepted: the file's path inside the folder, with "/"
    };

    // What the picker shows: the dialog's title, file filter and captions, and the text
    // shown (under "Mensaje del sistema") when the file lies outside the folder; an empty
    // refusal shows outsideMessage(folder).
    struct Picker {
        QString title;
        QString filter;
        Dialogs::FileLabels labels;
        QString refusal;
    };

    // Opens the file choice in `folder`. A file inside it is accepted by its name there;
    // one elsewhere is refused with the picker's message.
    static Choice choose(const QString& folder, const Picker& picker);

    // The name of `path` inside `folder` (links followed), empty when the path holds a
    // ".." component, lies outside, is not a file or does not exist. A relative path is
    // taken inside the folder.
    static QString insideName(const QString& folder, const QString& path);
    // The real file a stored name stands for, inside `folder`; empty when insideName()
    // refuses it. An absolute path inside the folder (as older rows hold) is accepted too.
    static QString resolve(const QString& folder, const QString& stored);

    static QString outsideMessage(const QString& folder);
};
