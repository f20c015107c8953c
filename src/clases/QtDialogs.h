#pragma once
// The widget implementation of Dialogs: message boxes with the asked icon, buttons and
// default button, and the file dialogs. The application installs one at start-up
// (Dialogs::install); each box opens over the active window.
#include "services/Dialogs.h"

class QtDialogs : public Dialogs {
public:
    int show(const Message& m) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggested, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    QString openFileLabelled(const QString& title, const QString& folder, const QString& filter,
                             const FileLabels& labels) override;
    QString chooseFolderLabelled(const QString& title, const QString& folder, const FileLabels& labels) override;
    QString saveFileLabelled(const QString& title, const QString& suggested, const QString& filter,
                             const FileLabels& labels) override;
    QString choosePrinter(const QString& title, const QString& proposed = {}) override;
};
