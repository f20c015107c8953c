// The mail-merge data file, read back byte for byte.
#include "office/MailMergeData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Compares the output of MailMergeData as raw bytes, first from memory through bytes(), then from
// disk through write(). A file that cannot be opened reads as empty here, which makes the
// comparison fail.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(MailMergeData, QuotesEveryValueDoublesEmbeddedQuotesAndEndsLinesWithCrLf) {
    MailMergeData data({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("vpbc_depa")});
    data.addRow({QStringLiteral("100  "), QStringLiteral("Ana \"la jefa\" Mora"), QStringLiteral("Recursos, Humanos")});
    data.addRow({QStringLiteral("200"), QStringLiteral("José Peña"), QString()});
    // The null value still gets its pair of quotes, so the row keeps three fields. The accented
    // letters are expected as single bytes, E9 and F1, not as UTF-8 pairs; the literal is split
    // after F1 because the letter a would be read as another hex digit.
    const QByteArray expected = "\"CIDASOCIAD\",\"CNOMBREASO\",\"VPBC_DEPA\"\r\n"
                                "\"100\",\"Ana \"\"la jefa\"\" Mora\",\"Recursos, Humanos\"\r\n"
                                "\"200\",\"Jos\xE9 Pe\xF1" "a\",\"\"\r\n";
    EXPECT_EQ(data.bytes(), expected);
}

TEST(MailMergeData, AWriteReplacesTheFileAndLeavesNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datos.txt"));
    {
        // Longer than the new content, so that bytes left over from it would show; the block
        // closes the file before the write.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("a much longer earlier content that must not survive\r\n");
    }
    MailMergeData data({QStringLiteral("a")});
    data.addRow({QStringLiteral("1")});
    QString error;
    ASSERT_TRUE(data.write(path, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("\"A\"\r\n\"1\"\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("datos.txt")});

    // The missing folder is not created: the write fails and says why.
    EXPECT_FALSE(data.write(dir.filePath(QStringLiteral("missing/datos.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
}
