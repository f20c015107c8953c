// The printers every print sees: the PDF file destination "Archivo PDF" listed on a
// workstation without a print queue while the print folder can be written, and nothing
// to print when it cannot; a character job read back as its pages' text; a report and a
// character job written as PDF files named by the document, never over an earlier one.
#include "PdfRecorder.h"
#include "Screenshots.h"
#include "SpoolerStandIn.h"
#include "TestDb.h"

#include "clases/QtDialogs.h"

#include "clases/print/Printers.h"
#include "clases/print/cDOSPrint.h"
#include "services/PrintFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <thread>
#include <vector>

namespace {

// A layout of one detail field 80 mm wide, read from a column or a variable.
ReportLayout oneFieldLayout(const QString& name, ReportField::Source source, const QString& field) {
    ReportLayout layout;
    layout.name = name;
    layout.detail.height = 6;
    ReportField f;
    f.source = source;
    f.name = field;
    f.width = 80;
    layout.detail.fields.push_back(f);
    return layout;
}

// What a character job reads as on paper: the margins as blanks, the bold and condensed
// marks and other printer codes left out, a page per eject or full page.
TEST(CharacterPages, ReadAsPrinted) {
    const struct {
        const char* name;
        int paper, left, top;
        std::function<void(cDOSPrint&)> write;
        QList<QStringList> pages;
    } cases[] = {
        {"marks and codes dropped", 0, 0, 0,
         [](cDOSPrint& p) {
             p.writeln(QStringLiteral("$BON$Total$BOFF$ $CON$100.00$COFF$"));
             p.writeln(QStringLiteral("\x1B(s3Bcopia"));
         },
         {{QStringLiteral("Total 100.00"), QStringLiteral("(s3Bcopia")}}},
        {"margins", 0, 2, 1, [](cDOSPrint& p) { p.writeln(QStringLiteral("uno")); },
         {{QString(), QStringLiteral("  uno")}}},
        {"an open line ends its page", 0, 0, 0,
         [](cDOSPrint& p) {
             p.write(QStringLiteral("uno"));
             p.eject();
             p.writeln(QStringLiteral("dos"));
         },
         {{QStringLiteral("uno")}, {QStringLiteral("dos")}}},
        {"a full page ends by itself, the eject after it adds none", 2, 0, 0,
         [](cDOSPrint& p) {
             p.writeln(QStringLiteral("a"));
             p.writeln(QStringLiteral("b"));
             p.eject();
         },
         {{QStringLiteral("a"), QStringLiteral("b")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDOSPrint p;
        p.paperlenght = c.paper;
        p.leftmargin = c.left;
        p.topmargin = c.top;
        p.clear();
        c.write(p);
        EXPECT_EQ(p.textPages(), c.pages);
    }
}

class PrintersTest : public DbTest {
protected:
    void setFolder(const QString& folder) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geparamgen SET crutaimpre = ?"), {folder}));
    }
    QTemporaryDir folder;
};

// The PDF file destination follows the print folder: the setting's folder, the user's
// documents folder while it is empty, and not offered when the folder cannot be written.
TEST_P(PrintersTest, PdfFileDestinationFollowsThePrintFolder) {
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    setFolder(folder.path());
    EXPECT_EQ(printers::pdfFolder(), folder.path());
    EXPECT_EQ(printers::available(), queues + QStringList{printers::pdfFile()});
    EXPECT_FALSE(printers::preferred().isEmpty());
    setFolder(QStringLiteral("  "));
    EXPECT_EQ(printers::pdfFolder(), printfolder::userDocuments());
    setFolder(folder.filePath(QStringLiteral("falta")));
    EXPECT_EQ(printers::available(), queues) << "nothing to print but the queues";
    if (queues.isEmpty()) {
        EXPECT_TRUE(printers::preferred().isEmpty());
    }
}

// A report and a character job to "Archivo PDF": files named by the document in the
// folder, the second of a name beside the first, the pages as printed; a folder that
// cannot be written refuses, naming the setting; any other printer name goes to the
// installed destination.
TEST_P(PrintersTest, DocumentsWrittenAsPdfFiles) {
    setFolder(folder.path());
    PdfRecorder recorder;
    recorder.recordPrints = true;
    const ReportLayout layout = oneFieldLayout(QStringLiteral("prueba"), ReportField::Source::Column, QStringLiteral("texto"));
    Cursor rows(QStringList{QStringLiteral("texto")});
    rows.append({Value(QStringLiteral("Linea del reporte"))});
    const ReportVariables vars;
    QString error;
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(printers::printReport({layout, rows, vars, QStringLiteral("Recibo 7")}, printers::pdfFile(), 1, &error))
            << error.toStdString();
    EXPECT_TRUE(recorder.layouts.isEmpty()) << "the file destination is not a queue";
    const QDir dir(folder.path());
    EXPECT_EQ(dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Recibo 7 (2).pdf"), QStringLiteral("Recibo 7.pdf")}));
    EXPECT_EQ(printers::lastPdfFile(), dir.filePath(QStringLiteral("Recibo 7 (2).pdf")));
    EXPECT_TRUE(reporttest::pdfText(dir.filePath(QStringLiteral("Recibo 7.pdf"))).contains(QStringLiteral("Linea del reporte")));

    cDOSPrint job;
    job.paperlenght = 10;
    job.clear();
    job.writeln(QStringLiteral("$BON$Primera pagina$BOFF$"));
    job.eject();
    job.writeln(QStringLiteral("Segunda pagina ") + QString(90, u'x') + QStringLiteral(" fin"));
    job.eject();
    ASSERT_TRUE(printers::printCharacters(job, printers::pdfFile(), QStringLiteral("Cheque 12/3"), &error)) << error.toStdString();
    const QString text = reporttest::pdfText(dir.filePath(QStringLiteral("Cheque 12_3.pdf")));
    EXPECT_EQ(text.count(u'\f'), 2) << "two pages: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Primera pagina")));
    EXPECT_TRUE(text.contains(QStringLiteral(" fin"))) << "a wide line is printed whole";
    EXPECT_FALSE(text.contains(QStringLiteral("$BON$")));

    ASSERT_TRUE(printers::printReport({layout, rows, vars, QStringLiteral("Recibo 8")}, QStringLiteral("cola"), 1, &error));
    EXPECT_EQ(recorder.printers, QStringList{QStringLiteral("cola")});

    setFolder(folder.filePath(QStringLiteral("falta")));
    EXPECT_FALSE(printers::printCharacters(job, printers::pdfFile(), QStringLiteral("Cheque 13"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("geparamgen.crutaimpre"))) << error.toStdString();
}

// The widget printer choice lists the PDF file destination with the folder it writes into
// and takes Enter on the proposed printer; with nothing to print it says so.
TEST_P(PrintersTest, ThePrinterChoiceOffersThePdfFileOrSaysThereIsNothing) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "the workstation has print queues";
    setFolder(folder.path());
    QtDialogs dialogs;
    QStringList items;
    QString label;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        items = d->comboBoxItems();
        label = d->labelText();
        saveScreenshot(d, QStringLiteral("choosePrinter"));
        auto* list = d->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.choosePrinter(QStringLiteral("Imprimir cheques")), printers::pdfFile());
    EXPECT_EQ(items, QStringList{printers::pdfFile()});
    EXPECT_TRUE(label.contains(QDir::toNativeSeparators(folder.path()))) << label.toStdString();

    setFolder(folder.filePath(QStringLiteral("falta")));
    QString told;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(dialogs.choosePrinter(QStringLiteral("Imprimir cheques")), QString());
    EXPECT_EQ(told, QStringLiteral("No hay Impresoras Definidas en el Sistema"));
}

// The widget printer choice opens on the printer asked for while the workstation offers
// it, else on its default queue; the arrow keys pick another one, which Enter gives back.
TEST_P(PrintersTest, ThePrinterChoiceOpensOnTheProposedPrinter) {
    setFolder(folder.path());
    SpoolerStandIn spooler(QStringList{QStringLiteral("cheques"), QStringLiteral("oficina")});
    ASSERT_EQ(printers::available(), (QStringList{QStringLiteral("cheques"), QStringLiteral("oficina"), printers::pdfFile()}));
    const struct {
        QString proposed;
        QString opened;      // the printer the list shows when the dialog opens
        Qt::Key key;         // the user's key before Enter
        QString chosen;
    } cases[] = {
        {printers::pdfFile(), printers::pdfFile(), Qt::Key_Up, QStringLiteral("oficina")},
        {QStringLiteral("oficina"), QStringLiteral("oficina"), Qt::Key_Down, printers::pdfFile()},
        {QStringLiteral("retirada"), QStringLiteral("cheques"), Qt::Key_Down, QStringLiteral("oficina")},
        {QString(), QStringLiteral("cheques"), Qt::Key_Up, QStringLiteral("cheques")},
    };
    QtDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed.toStdString());
        QString opened;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* list = d->findChild<QComboBox*>();
            ASSERT_NE(list, nullptr);
            opened = list->currentText();
            if (c.proposed == printers::pdfFile()) saveScreenshot(d, QStringLiteral("choosePrinterProposed"));
            list->setFocus();
            QTest::keyClick(list, c.key);
            QTest::keyClick(list, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.choosePrinter(QStringLiteral("Imprimir cheques"), c.proposed), c.chosen);
        EXPECT_EQ(opened, c.opened);
    }
}

VELNOR_DB_TEST_SUITE(PrintersTest);

// Workstations on one print folder printing the same documents at the same moment (the
// same cheque numbers from two accounts): every PDF drawn keeps a file of its own, under
// the document's name or the next " (n)", and the earlier file of a name stays as it was.
TEST(PrintFolderNames, WritersPrintingOneNameAtOnceKeepEveryFile) {
    QTemporaryDir folder;
    const ReportLayout layout = oneFieldLayout(QStringLiteral("cheque"), ReportField::Source::Variable, QStringLiteral("quien"));
    Cursor rows(QStringList{QStringLiteral("linea")});
    rows.append({Value(QStringLiteral("x"))});
    const QString earlier = QDir(folder.path()).filePath(QStringLiteral("Cheque 1.pdf"));
    {
        QFile e(earlier);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write("anterior");
    }
    constexpr int kWriters = 12, kCheques = 8;
    std::vector<QStringList> written(kWriters);
    std::vector<QString> failures(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int n = 1; n <= kCheques; ++n) {
                QString path, why;
                const ReportVariables v{{QStringLiteral("quien"), QStringLiteral("puesto %1").arg(w)}};
                if (printers::writeNewPdf(folder.path(), layout, rows, v, QStringLiteral("Cheque %1").arg(n), &path, &why))
                    written[w] << path;
                else
                    failures[w] += why;
            }
        });
    for (std::thread& t : writers) t.join();
    QSet<QString> all;
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(failures[w].toStdString(), "") << "writer " << w;
        for (const QString& p : written[w]) all.insert(p);
    }
    EXPECT_EQ(all.size(), kWriters * kCheques) << "two writers took one name";
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), kWriters * kCheques + 1) << files.join(QStringLiteral(", ")).toStdString();
    for (int n = 1; n <= kCheques; ++n)
        for (int k = 1; k <= kWriters + (n == 1 ? 1 : 0); ++k)
            EXPECT_TRUE(files.contains(QFileInfo(printfolder::nameAt(folder.path(), QStringLiteral("Cheque %1").arg(n), QStringLiteral("pdf"), k)).fileName()))
                << n << " " << k;
    QFile e(earlier);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    EXPECT_EQ(e.readAll(), QByteArray("anterior"));
}

}  // namespace
