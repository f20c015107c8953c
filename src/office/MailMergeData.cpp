#include "MailMergeData.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace {
// Appends the value quoted, without its trailing blanks, a quote inside it doubled.
void appendQuoted(QString& out, QStringView value) {
    qsizetype n = value.size();
    while (n > 0 && value.at(n - 1).isSpace()) --n;
    value = value.left(n);
    out += QLatin1Char('"');
    if (!value.contains(QLatin1Char('"'))) {
        out += value;
    } else {
        for (QChar ch : value) {
            if (ch == QLatin1Char('"')) out += QLatin1Char('"');
            out += ch;
        }
    }
    out += QLatin1Char('"');
}
}  // namespace

QString MailMergeData::quoted(const QString& value) {
    QString out;
    appendQuoted(out, value);
    return out;
}

QByteArray MailMergeData::bytes() const {
    QString text;
    auto line = [&](const QStringList& values, bool upper) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0) text += QLatin1Char(',');
            appendQuoted(text, upper ? values[i].toUpper() : values[i]);
        }
        text += QLatin1String("\r\n");
    };
    line(m_fields, true);
    if (!m_rows.empty()) text.reserve(text.size() * qsizetype(m_rows.size() + 1) * 2);
    for (const QStringList& row : m_rows) line(row, false);
    QStringEncoder latin1(QStringConverter::Latin1);
    return latin1.encode(text);
}

bool MailMergeData::write(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    const QByteArray data = bytes();
    if (file.write(data) != data.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}
