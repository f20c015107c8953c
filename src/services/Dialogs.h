#pragma once
// Every message box, question and file choice of every screen goes through Dialogs.
// The widget implementation lives with the form framework; tests install a scripted one
// that records each message and gives the answers. No widget header here.
#include <QString>
#include <QStringList>

class Dialogs {
public:
    enum class Icon { None, Information, Question, Exclamation, Stop };
    // Buttons shown, as a set.
    enum Buttons { Ok = 1, Cancel = 2, Yes = 4, No = 8, OkCancel = Ok | Cancel, YesNo = Yes | No,
                   YesNoCancel = Yes | No | Cancel, TryAgain = 16, Continue = 32,
                   CancelTryContinue = Cancel | TryAgain | Continue };
    // The answer is the one button pressed (Cancel when the box was closed).
    struct Message {
        QString text;
        QString title;
        Icon icon = Icon::None;
        int buttons = Ok;
        int defaultButton = Ok;
    };

    virtual ~Dialogs() = default;
    virtual int show(const Message& m) = 0;
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // What a file or folder dialog shows besides its title: the prompt beside the name
    // box and the accept button's caption (empty: the dialog's own).
    struct FileLabels {
        QString prompt;
        QString accept;
    };
    virtual QString openFileLabelled(const QString& title, const QString& folder, const QString& filter,
                                     const FileLabels& labels) {
        return openFile(title, folder, filter);
    }
    virtual QString chooseFolderLabelled(const QString& title, const QString& folder, const FileLabels& labels) {
        return chooseFolder(title, folder);
    }
    virtual QString saveFileLabelled(const QString& title, const QString& suggested, const QString& filter,
                                     const FileLabels& labels) {
        return saveFile(title, suggested, filter);
    }

    // The system's printer choice: the name of the print queue the user picks among the
    // workstation's printers; empty when cancelled (or when there is none to pick). The
    // choice opens on `proposed` when the workstation still offers it, else on its own
    // preferred printer.
    virtual QString choosePrinter(const QString& /*title*/, const QString& /*proposed*/ = {}) { return {}; }
    // Shorthands.
    void message(const QString& text, const QString& title, Icon icon = Icon::None) {
        show({text, title, icon, Ok, Ok});
    }
    // True when the user answered OK or Yes.
    bool question(const QString& text, const QString& title, int buttons = OkCancel,
                  int defaultButton = Ok, Icon icon = Icon::Question) {
        int a = show({text, title, icon, buttons, defaultButton});
        return a == Ok || a == Yes;
    }

    // The installed implementation (a silent one that answers Cancel until the
    // application or a test installs its own).
    static Dialogs& current();
    // Not owned; null puts the silent one back.
    static void install(Dialogs* d);
};
