#pragma once
// The data file of a word-processor mail merge: comma-separated, every value in double
// quotes (a quote inside a value doubled), the first line the merge-field names in upper
// case, each line ended by CR LF, in the installation's code page (Latin-1). Values lose
// their trailing blanks. The file is written beside its final name and renamed over it,
// so a reader never sees half a file and an earlier file is replaced, never appended to.
//
//   MailMergeData data({"cidasociad", "cnombreaso"});
//   data.addRow({"100", "Ana \"la jefa\" Mora"});
//   if (!data.write(folder + "/datos.txt", &error)) ...
#include <QString>
#include <QStringList>
#include <vector>

class MailMergeData {
public:
    // How a writer that needs another form writes: the names as given, the values with
    // their blanks, each line break inside a value as a blank (so it cannot end a
    // record), and the bytes in the Windows-1252 code page.
    struct Options {
        bool upperNames = true;
        bool trimValues = true;
        bool flattenLines = false;
        bool windows1252 = false;
    };
    explicit MailMergeData(QStringList fields) : m_fields(std::move(fields)) {}
    MailMergeData(QStringList fields, Options options) : m_fields(std::move(fields)), m_options(options) {}
    void addRow(const QStringList& values) { m_rows.push_back(values); }
    int rowCount() const { return int(m_rows.size()); }

    // The whole file as bytes.
    QByteArray bytes() const;
    // False with the reason when it could not be written (nothing is left at `path` then
    // but the file that was there before).
    bool write(const QString& path, QString* error) const;

    static QString quoted(const QString& value);

private:
    QStringList m_fields;
    Options m_options;
    std::vector<QStringList> m_rows;
};
