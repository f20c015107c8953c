#pragma once
// The Dialogs of tests: records every message box and file dialog a screen or process
// asks for, and answers from scripts instead of waiting for a user.
//
//   ScriptedDialogs dialogs;
//   DialogsInstaller installed(dialogs);  // current() until the end of the scope
//   dialogs.answer(Dialogs::Cancel);      // the next box is answered Cancel
//   ... press a button ...
//   EXPECT_EQ(dialogs.last().title, "Mensaje de error");
#include "services/Dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <vector>

class ScriptedDialogs : public Dialogs {
public:
    // A message box as it was shown, and the button that answered it.
    struct Shown {
        Message message;
        int answer = 0;
    };
    // A file or folder dialog as it was asked for, and the path that answered it.
    struct FileRequest {
        enum class Kind { Open, Save, Folder } kind;
        QString title;
        QString start;    // the folder, or the suggested file name
        QString filter;
        QString answer;
        FileLabels labels;   // the prompt and accept caption asked for, if any
    };

    // Scripts. Boxes take the queued answers in order and, once the queue is empty, their
    // default button; file dialogs take the queued paths, then an empty path (cancelled).
    void answer(int button) { m_answers.push_back(button); }
    void answerFile(const QString& path) { m_paths.push_back(path); }
    // The printer choice takes the queued names, then an empty one (cancelled).
    void answerPrinter(const QString& name) { m_printers.push_back(name); }
    QStringList printerRequests() const { return m_printerTitles; }
    // The printer each choice was opened on, in order (empty: the workstation's own).
    QStringList printerProposals() const { return m_printerProposals; }
    int pendingAnswers() const { return int(m_answers.size()); }
    int pendingFiles() const { return int(m_paths.size()); }

    // What was shown.
    const std::vector<Shown>& shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    bool empty() const { return m_shown.empty(); }
    const Message& last() const;   // the last message (a blank one when none was shown)
    QStringList texts() const;     // every message's text, in order
    QStringList titles() const;
    // True when some message's text contains `part`.
    bool anyContains(const QString& part) const;
    const std::vector<FileRequest>& fileRequests() const { return m_files; }
    // Forgets what was shown and the scripts not yet used.
    void clear();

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

private:
    QString nextPath(FileRequest::Kind kind, const QString& title, const QString& start, const QString& filter);

    std::deque<int> m_answers;
    std::deque<QString> m_paths;
    std::deque<QString> m_printers;
    QStringList m_printerTitles;
    QStringList m_printerProposals;
    std::vector<Shown> m_shown;
    std::vector<FileRequest> m_files;
};

// Scripted dialogs that also record, with each message, whether a transaction was still
// open on the shared connection when it showed: a failed save rolls back before it
// tells the user.
class WatchingDialogs : public ScriptedDialogs {
public:
    QList<bool> openTransaction;
    int show(const Message& m) override;
};

// Installs a Dialogs for the scope and puts back the one installed before.
class DialogsInstaller {
public:
    explicit DialogsInstaller(Dialogs& d) : m_previous(&Dialogs::current()) { Dialogs::install(&d); }
    ~DialogsInstaller() { Dialogs::install(m_previous); }
    DialogsInstaller(const DialogsInstaller&) = delete;
    DialogsInstaller& operator=(const DialogsInstaller&) = delete;

private:
    Dialogs* m_previous;
};
