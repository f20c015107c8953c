#pragma once
// A file the system produces, written whole or not at all. What is written goes to a file
// of its own in the target's folder (unnamed while it is written where the file system
// allows it, so a process killed mid-way leaves nothing behind), and takes the target's
// place only in commit(), once every byte is written and on the disk. Until then, and
// after any failure, the file already at the target stays exactly as it was.
//
// The new file takes the earlier file's mode, its group and, where the user may give it,
// its owner, so that a folder shared by a group stays shared. A target that is a symbolic
// link stays a link: the file it leads to gets the new content (a link another user left
// in a folder for all, the temporary folder, is not followed, as the system follows none
// there: refused with that cause). Where the folder's sticky
// bit keeps another user's file to its owner (the system's temporary folder, a shared
// folder for all) the file is refused with that cause before anything is written: no
// other road keeps the earlier file whole through a failure.
//
//   WholeFile file(path);
//   if (!file.open() || file.write(bytes) != bytes.size() || !file.commit()) show(file.refusal());
//   // or, for bytes already whole: WholeFile::save(path, bytes, &why)
//
// A library that opens its output by name (libxlsxwriter) writes through writingPath(), a
// name of the same file, and the caller commits once the library has closed it.
//
// A refusal is a Spanish line of ours naming the file and the cause as the system reports
// it (no permission, the folder missing, the disk full), then the library's or the
// system's own text.
#include <QIODevice>
#include <QString>

#include <functional>

class WholeFile : public QIODevice {
public:
    explicit WholeFile(const QString& target);
    ~WholeFile() override;   // not committed: what was written is dropped
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Starts the file being written. False with refusal() when the target cannot be
    // replaced: an existing file that may not be written, a folder that is missing, not a
    // folder or may not be written, a target that is itself a folder. Only WriteOnly.
    bool open(OpenMode mode = WriteOnly) override;
    bool isSequential() const override { return true; }

    QString target() const { return m_target; }
    // A name under which a library may open the file being written (and truncate it);
    // empty before open().
    QString writingPath() const;

    // Puts the file at the target. False with refusal() when any write failed or the
    // file could not be flushed or moved; what was written is dropped then.
    bool commit();
    // Puts the file at the first of the names nameFor(1), nameFor(2) ... (in the target's
    // folder) that no file holds, never over one: of two writers after one name, one takes
    // it and the other the next. target() is then the name taken. False with refusal() as
    // commit().
    bool commitNew(const std::function<QString(int n)>& nameFor);
    // Drops what was written; the target stays as it was.
    void discard();
    // A library that wrote through writingPath() failed with its own text: the refusal
    // names the file, the cause the system gave (`systemError`, an errno; 0 when unknown)
    // and that text, and what was written is dropped.
    void failWith(const QString& libraryText, int systemError = 0);

    QString refusal() const { return m_refusal; }

    // What a refusal names besides the system's error.
    enum class Cause { System, ReadOnly, OthersInStickyFolder, OthersLinkInStickyFolder };

    // The whole of `bytes` at `target`; false with the refusal in *error.
    static bool save(const QString& target, const QByteArray& bytes, QString* error = nullptr);
    // A copy of the file at `source` at `target`, the same way.
    static bool copy(const QString& source, const QString& target, QString* error = nullptr);
    // A copy at the first free name of nameFor, as commitNew(); the name taken in *placed.
    static bool copyNew(const QString& source, const std::function<QString(int n)>& nameFor, QString* placed,
                        QString* error = nullptr);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    void refuse(int systemError, const QString& libraryText = {}, Cause why = Cause::System);
    bool readyToPlace();
    bool linkUnnamed(const QString& name);
    void placed();
    void closeDescriptor();

    QString m_target;
    QString m_place;   // the file replaced: the target, or the file a link at it leads to
    QString m_named;   // the temporary's name, when the file system gave no unnamed file
    int m_fd = -1;
    bool m_failed = false;
    QString m_refusal;
};
