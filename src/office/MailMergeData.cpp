#include "MailMergeData.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace {
QString withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}
}  // namespace

QString MailMergeData::quoted(const QString& value) {
    QString v = withoutTrailingBlanks(value);
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QByteArray MailMergeData::bytes() const {
    QString text;
    auto line = [&](const QStringList& values, bool upper) {
        QStringList parts;
        for (const QString& v : values) parts << quoted(upper ? v.toUpper() : v);
        text += parts.join(QLatin1Char(',')) + QLatin1String("\r\n");
    };
    line(m_fields, true);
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
