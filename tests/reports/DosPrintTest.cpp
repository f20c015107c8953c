// The character printer: the bytes it produces and the way it reaches the print queue.
#include "clases/print/Spooler.h"
#include "clases/print/cDOSPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// The marks become the Epson codes, the start string opens the job, margins and line
// ends are in place, and Spanish letters go out in code page 850.
TEST(cDOSPrint, MarksBecomePrinterCodes) {
    cDOSPrint p;
    p.startconfstring = QByteArray("\x1B" "C" "\x21");
    p.leftmargin = 2;
    p.clear();
    p.write("$BON$Señor$BOFF$ ");
    p.writeln("$CON$Pág.$COFF$");
    p.writeln();
    p.eject();
    const QByteArray expected = QByteArray("\x1B" "C" "\x21") + "  " + "\x1B" "E" "Se\xA4or" "\x1B" "F" " " +
                                "\x0F" "P\xA0g." "\x12" "\r\n" + "  \r\n" + "\x0C";
    EXPECT_EQ(p.bytes(), expected);

    QTemporaryDir dir;
    const QString file = dir.filePath("job.prn");
    ASSERT_TRUE(p.printtofile(file)) << p.lastError().toStdString();
    EXPECT_EQ(readAll(file), expected);
}

// A full page ends by itself with a form feed; the line counter starts again at 1; an
// eject right after adds no blank page, while an eject after more text does end it.
TEST(cDOSPrint, FullPageEjectsByItself) {
    cDOSPrint p;
    p.paperlenght = 3;
    p.clear();
    EXPECT_EQ(p.npl(), 1);
    p.writeln("uno");
    p.writeln("dos");
    EXPECT_EQ(p.npl(), 3);
    p.writeln("tres");
    EXPECT_EQ(p.npl(), 1);
    EXPECT_EQ(p.bytes(), QByteArray("uno\r\ndos\r\ntres\r\n\x0C"));
    p.eject();
    EXPECT_EQ(p.bytes().count('\x0C'), 1);
    p.write("cuatro");
    p.eject();
    EXPECT_EQ(p.bytes(), QByteArray("uno\r\ndos\r\ntres\r\n\x0C" "cuatro\r\x0C"));
    // Two ejects in a row on purpose give a blank page.
    p.eject();
    EXPECT_EQ(p.bytes().count('\x0C'), 3);
}

TEST(cDOSPrint, MarginsCountInThePage) {
    cDOSPrint p;
    p.paperlenght = 5;
    p.topmargin = 1;
    p.bottommargin = 2;
    p.clear();
    p.writeln("a");   // line 2: after the top margin
    EXPECT_EQ(p.npl(), 3);
    p.writeln("b");   // line 3, the last above the bottom margin
    EXPECT_EQ(p.npl(), 1);
    p.writeln("c");
    EXPECT_EQ(p.bytes(), QByteArray("\r\na\r\nb\r\n\x0C\r\nc\r\n"));
}

TEST(cDOSPrint, QueueNamesAreChecked) {
    for (const char* ok : {"EPSON_FX890", "caja-1", "cola.2", "HP_LaserJet-2.1"})
        EXPECT_TRUE(spooler::isValidQueueName(ok)) << ok;
    for (const char* bad : {"x; rm -rf /", "", "-o", "a b", "$(id)", "a|b", "a&b", "../cola", "cola\n", "ñandú"})
        EXPECT_FALSE(spooler::isValidQueueName(QString::fromUtf8(bad))) << bad;
}

// print() runs the spooler with an argument list (no shell) and sends the job's bytes;
// a refused queue name runs nothing.
TEST(cDOSPrint, PrintHandsTheJobToTheSpooler) {
    QTemporaryDir dir;
    const QString script = dir.filePath("lp");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "d=$(dirname \"$0\")\n"
                "printf '%s\\n' \"$@\" > \"$d/args.txt\"\n"
                "cp \"$5\" \"$d/job.bin\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    spooler::setProgram(script);
    cDOSPrint p;
    p.clear();
    p.writeln("$BON$Cheque$BOFF$");

    EXPECT_FALSE(p.print("x; rm -rf /"));
    EXPECT_TRUE(p.lastError().contains("no es válido"));
    EXPECT_FALSE(QFile::exists(dir.filePath("args.txt")));

    ASSERT_TRUE(p.print("cola_cheques")) << p.lastError().toStdString();
    const QList<QByteArray> args = readAll(dir.filePath("args.txt")).split('\n');
    ASSERT_GE(args.size(), 5);
    EXPECT_EQ(args[0], "-d");
    EXPECT_EQ(args[1], "cola_cheques");
    EXPECT_EQ(args[2], "-o");
    EXPECT_EQ(args[3], "raw");
    EXPECT_EQ(readAll(dir.filePath("job.bin")), p.bytes());

    // A spooler that fails is reported, not taken for success.
    spooler::setProgram("/bin/false");
    EXPECT_FALSE(p.print("cola_cheques"));
    spooler::setProgram({});
}
