/*
 * Replaces user interaction with queues: a call takes the front entry of its script, or falls back
 * to the default button or an empty string, and records what was asked. The file and folder
 * dialogs share one path queue through nextPath(), so paths must be queued in the order the
 * dialogs open, whatever their kind. Message boxes and printer choices have queues of their own.
 */
#include "ScriptedDialogs.h"

#include "services/GlobalState.h"

// The reference points into m_shown, so a later show() or clear() can invalidate it; copy the
// message to keep it longer.
const Dialogs::Message& ScriptedDialogs::last() const {
    static const Message blank{};
    return m_shown.empty() ? blank : m_shown.back().message;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Shown& s : m_shown) out << s.message.text;
    return out;
}

QStringList ScriptedDialogs::titles() const {
    QStringList out;
    for (const Shown& s : m_shown) out << s.message.title;
    return out;
}

bool ScriptedDialogs::anyContains(const QString& part) const {
    for (const Shown& s : m_shown)
        if (s.message.text.contains(part)) return true;
    return false;
}

void ScriptedDialogs::clear() {
    m_answers.clear();
    m_paths.clear();
    m_shown.clear();
    m_files.clear();
    m_printers.clear();
    m_printerTitles.clear();
    m_printerProposals.clear();
}

int ScriptedDialogs::show(const Message& m) {
    int a = m.defaultButton;
    if (!m_answers.empty()) {
        a = m_answers.front();
        m_answers.pop_front();
    }
    // The message is recorded with the button actually returned, scripted or default.
    m_shown.push_back({m, a});
    return a;
}

QString ScriptedDialogs::nextPath(FileRequest::Kind kind, const QString& title, const QString& start,
                                  const QString& filter) {
    QString path;
    if (!m_paths.empty()) {
        path = m_paths.front();
        m_paths.pop_front();
    }
    // Cancelled requests are recorded too, with an empty answer. The labels start empty and are
    // filled in by the labelled variants.
    m_files.push_back({kind, title, start, filter, path, {}});
    return path;
}

QString ScriptedDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
    return nextPath(FileRequest::Kind::Open, title, folder, filter);
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& suggested, const QString& filter) {
    return nextPath(FileRequest::Kind::Save, title, suggested, filter);
}

QString ScriptedDialogs::chooseFolder(const QString& title, const QString& folder) {
    return nextPath(FileRequest::Kind::Folder, title, folder, QString());
}

QString ScriptedDialogs::openFileLabelled(const QString& title, const QString& folder, const QString& filter,
                                          const FileLabels& labels) {
    const QString path = openFile(title, folder, filter);
    // back() is the request openFile() has just recorded, so the labels must be set after that
    // call.
    m_files.back().labels = labels;
    return path;
}

QString ScriptedDialogs::chooseFolderLabelled(const QString& title, const QString& folder, const FileLabels& labels) {
    const QString path = chooseFolder(title, folder);
    m_files.back().labels = labels;
    return path;
}

QString ScriptedDialogs::saveFileLabelled(const QString& title, const QString& suggested, const QString& filter,
                                          const FileLabels& labels) {
    const QString path = saveFile(title, suggested, filter);
    m_files.back().labels = labels;
    return path;
}

int WatchingDialogs::show(const Message& m) {
    // Sampled before the message is recorded; without a connection it counts as false.
    openTransaction << (dbOrNull() && dbOrNull()->inTransaction());
    return ScriptedDialogs::show(m);
}

QString ScriptedDialogs::choosePrinter(const QString& title, const QString& proposed) {
    // Title and proposal are noted before the queue is checked, so a cancelled choice is recorded
    // as well.
    m_printerTitles << title;
    m_printerProposals << proposed;
    if (m_printers.empty()) return {};
    const QString name = m_printers.front();
    m_printers.pop_front();
    return name;
}
