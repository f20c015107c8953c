// One text file per cheque: the page's lines by client, the file written into a named
// folder and read back byte by byte (with and without the folder's last separator), and
// the four refusals of the folder.
#include "formas/banks/cheques/ChequeTextFile.h"

#include "clases/print/cDOSPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace cheques;

// Builds one cheque with up to ten detail lines and checks the page at three levels: the list of
// lines, the bytes of the written file, and the folder's validation. The page is first compared by
// row index, so a shifted row or column fails at its own position. The file test then takes those
// same lines, passes them through a character printer of its own and expects identical bytes on
// disk. The folder checks stand apart and need only a temporary directory.
ChequeData cheque() {
    ChequeData c;
    c.nnumdocume = 4512;
    c.date = QDate(2026, 3, 16);
    c.cbenefbanc = QStringLiteral("juan  perez");
    c.nmontomovi = Decimal::fromString(QStringLiteral("1234.50"));
    c.cdescripc1 = QString(70, u'x');
    c.cnumasient = QStringLiteral("0000000040");
    return c;
}

// An empty client gives the general formats; a four-digit client selects that installation's own
// date or figure.
FieldSettings settings(const char* client = "") {
    FieldSettings s;
    s.installation = Installation::fixed(QString::fromLatin1(client));
    s.user = QStringLiteral("ANA");
    return s;
}

std::vector<DetailLine> lines(int count) {
    std::vector<DetailLine> out;
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("5-501-0%1").arg(i), QStringLiteral("Gasto %1").arg(i), i == 0, Decimal(1000 + i)});
    return out;
}

QString sp(int n) { return QString(n, u' '); }

TEST(ChequeTextFileTest, PageLines) {
    const QStringList page = textFileLines(cheque(), lines(10), settings(), QString());
    // Rows are counted from 0, so 28 lines end at page[27], the user's row.
    ASSERT_EQ(page.size(), 28);
    EXPECT_EQ(page[1], sp(40) + QStringLiteral("16 de Marzo del 2026"));
    // The name was given in lower case with two spaces, and prints in capitals with one. 5 + 10 +
    // 37 characters precede the figure, which is filled with asterisks on the left to 14: six of
    // them before the eight of 1,234.50.
    EXPECT_EQ(page[3], sp(5) + QStringLiteral("JUAN PEREZ") + sp(37) + QStringLiteral("******1,234.50"));
    EXPECT_EQ(page[3].indexOf(u'*'), 52) << "the figure begins at character 53";
    EXPECT_EQ(page[14], sp(45) + QStringLiteral("Cheque: 4512"));
    // The description and the entry form one text of 70 + 20 = 90 characters, cut at 64 without
    // regard to words. Row 15 takes 64 x's; row 16 takes the other 6 and the whole entry.
    const QString block = QString(70, u'x') + QStringLiteral(" ,ASIENTO:0000000040");
    EXPECT_EQ(page[15], sp(7) + QStringLiteral("$CON$") + block.left(64));
    EXPECT_EQ(page[16], sp(7) + QStringLiteral("$CON$") + block.mid(64));
    EXPECT_EQ(page[17], QString());
    // The first amount column is 18 wide (10 spaces and 8 characters of figure), then a gap of 4
    // and the second column's 18 blanks. The blanks are kept at the end of the line, so the
    // comparison includes them.
    EXPECT_EQ(page[18], sp(2) + QStringLiteral("5-501-00") + sp(8) + sp(2) + QStringLiteral("Gasto 0") + sp(23) + sp(2) + sp(10) +
                            QStringLiteral("1,000.00") + sp(4) + sp(18));
    EXPECT_EQ(page[19].right(8), QStringLiteral("1,001.00"));
    EXPECT_TRUE(page[25].startsWith(QStringLiteral("  5-501-07")) && page[25].endsWith(QStringLiteral("1,007.00")))
        << "eight lines at most: " << page[25].toStdString();
    EXPECT_EQ(page[26], QString());
    EXPECT_EQ(page[27], sp(15) + QStringLiteral("ANA"));
    // The date and figure by client.
    EXPECT_EQ(textFileLines(cheque(), {}, settings("0340"), QString())[1], sp(40) + QStringLiteral("Choluteca, 16 de Marzo del 2026"));
    EXPECT_EQ(textFileLines(cheque(), {}, settings("0498"), QString())[1], sp(40) + QStringLiteral("Guatemala, 16 de Marzo del 2026"));
    EXPECT_EQ(textFileLines(cheque(), {}, settings("0309"), QString())[1], sp(40) + QStringLiteral("16 de Marzo") + sp(25) + "2026");
    // This client's asterisks follow the figure, 18 of them, while 0435 puts 8 before it instead
    // of the general 6.
    EXPECT_TRUE(textFileLines(cheque(), {}, settings("0015"), QString())[3].endsWith(QStringLiteral("1,234.50******************")));
    EXPECT_TRUE(textFileLines(cheque(), {}, settings("0435"), QString())[3].endsWith(QStringLiteral(" ********1,234.50")));
    // The run's entry comes before the document's.
    EXPECT_TRUE(textFileLines(cheque(), {}, settings(), QStringLiteral("77"))[16].endsWith(QStringLiteral(",ASIENTO:77")));
}

// The file lands inside the folder whether or not its text ends with the separator, and
// holds the page as the character printer writes it.
TEST(ChequeTextFileTest, WrittenIntoTheFolderAndReadBack) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/cheques");
    ASSERT_TRUE(QDir().mkpath(folder));
    cDOSPrint expected;
    expected.paperlenght = kTextFileLines;
    // The literal is split because a hexadecimal escape takes every hex digit after it: written
    // together, the C would become part of the escape's number.
    expected.startconfstring = QByteArray("\x1b" "C!");
    expected.clear();
    for (const QString& l : textFileLines(cheque(), lines(2), settings(), QString())) expected.writeln(l);
    expected.eject();
    for (const QString& text : {folder, folder + u'/'}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(folderProblem(text).isEmpty()) << folderProblem(text).toStdString();
        QString error;
        ASSERT_TRUE(imprimir_archivo(cheque(), lines(2), settings(), QString(), text, &error)) << error.toStdString();
        QFile f(folder + QStringLiteral("/4512.TXT"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), expected.bytes());
        // Without this the second pass could read the first pass's file and succeed even if
        // nothing had been written.
        f.remove();
    }
    // This is the name that results when folder and number are joined without a separator; it
    // would land beside the folder, not in it.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/cheques4512.TXT")));
    EXPECT_EQ(chequeFileName(QStringLiteral("/srv/cheques"), 4512), "/srv/cheques/4512.TXT");
    EXPECT_EQ(chequeFileName(QStringLiteral("/srv/cheques/"), 4512), "/srv/cheques/4512.TXT");
}

TEST(ChequeTextFileTest, FolderRefusals) {
    QTemporaryDir dir;
    // The cases follow the checks from the outside in: blank text, a relative path, a first
    // directory that does not exist, and an existing root with a missing last folder. An empty
    // message means the folder is accepted.
    const struct { QString folder; const char* message; } cases[] = {
        {QString(), "La Ruta y el Nombre del Documento no pueden estar Vacíos ni ser Nulos"},
        {QStringLiteral("   "), "La Ruta y el Nombre del Documento no pueden estar Vacíos ni ser Nulos"},
        {QStringLiteral("cheques/marzo"), "No especificó el Drive"},
        {QStringLiteral("/no-existe-velnor/cheques"), "El Drive especificado no es Válido"},
        {dir.path() + QStringLiteral("/falta"), "El Directorio especificado no es Válido"},
        {dir.path(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(folderProblem(c.folder), QString::fromUtf8(c.message));
    }
    // A blank proposal falls back to the home directory; any other is only trimmed, and need not
    // exist.
    EXPECT_EQ(proposedFolder(QStringLiteral("  ")), QDir::homePath());
    EXPECT_EQ(proposedFolder(QStringLiteral(" /srv/cheques ")), "/srv/cheques");
}

}  // namespace
