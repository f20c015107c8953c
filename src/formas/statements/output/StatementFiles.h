#pragma once
// The files a statement run writes: each member's PDF named "EC_" + id + "." + extension,
// the id reduced to letters, digits, "-" and "_" (so no id can name another folder or
// file); the run's own folder inside the mail settings' attachment folder, readable by
// its owner only; the copy kept with "Guardar el Archivo en Disco"; and the
// printing-house file of a run (folder and beginning of the name, then a suffix).
#include <QString>

namespace statements {

// "EC_" + the id reduced + "." + the extension (trimmed); empty when nothing of the id
// is left.
QString statementFileName(const QString& memberId, const QString& extension);

// The run's private folder: "ec_" + `key` under `attachmentFolder`, made when missing
// with owner-only rights. Empty with the reason when it cannot be made.
class RunFolder {
public:
    static RunFolder open(const QString& attachmentFolder, const QString& key, QString* why);
    bool valid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // The folder's name inside the attachment folder (what MailSender is given).
    QString name() const { return m_name; }
    QString filePath(const QString& file) const;
    // Removes the folder and what it holds (the run ended with every member done).
    void remove() const;

private:
    QString m_path;
    QString m_name;
};

// A copy of `file` into `folder` under the same name, replacing one there once the copy
// is whole; false with the reason.
bool keepCopy(const QString& file, const QString& folder, QString* why);

}  // namespace statements
