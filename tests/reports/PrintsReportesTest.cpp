// The report object, the print dialog, the preview of a named layout and the digital
// archive, with a recording destination in place of windows and printers.
#include "ReportTestSupport.h"

#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/print/DigitalArchive.h"
#include "clases/print/PreviewLayout.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/print/WidgetReportDestination.h"
#include "clases/print/param_impresion.h"

#include "reports/ReportEngine.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

using namespace reporttest;

namespace {

// Records what reached it; a preview renders the report to PDF so its text can be read.
class RecordingDestination : public ReportDestination {
public:
    std::optional<Choice> answer;  // what choose() answers (nullopt: cancelled)
    int chooseCalls = 0;
    struct Printed { QString layout; QString printer; int copies; int rows; };
    std::vector<Printed> printed;
    QStringList previewTexts;
    bool callerVisibleInPreview = true;
    QWidget* caller = nullptr;
    QString previewPdf;

    std::optional<Choice> choose(const QString&, QWidget*) override {
        ++chooseCalls;
        return answer;
    }
    bool preview(const Job& job, QWidget*, QString* error) override {
        if (caller) callerVisibleInPreview = caller->isVisible();
        if (!renderToPdf(job.layout, job.cursor, job.variables, previewPdf, error)) return false;
        previewTexts.append(pdfText(previewPdf));
        return true;
    }
    bool print(const Job& job, const QString& printer, int copies, QString*) override {
        printed.push_back({job.layout.name, printer, copies, job.cursor.rowCount()});
        return true;
    }
};

class DestinationInstaller {
public:
    explicit DestinationInstaller(ReportDestination& d) { ReportDestination::install(&d); }
    ~DestinationInstaller() { ReportDestination::install(nullptr); }
};

ReportDestination::Choice choice(ReportDestination::Kind kind, const QString& printer = {}, int copies = 1) {
    ReportDestination::Choice c;
    c.kind = kind;
    c.printerName = printer;
    c.copies = copies;
    return c;
}

Cursor sample() {
    Cursor c({"grupo", "codigo", "descripcion", "fecha", "monto"});
    c.append({"A", "A01", "Cuota", QDate(2026, 3, 5), Decimal::fromString(u"0.10")});
    c.append({"A", "A02", "Aporte", QDate(2026, 3, 6), Decimal::fromString(u"0.20")});
    c.first();
    return c;
}

class PrintsReportesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_destination.previewPdf = m_dir.filePath("preview.pdf");
    }
    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    DialogsInstaller m_dialogsInstalled{m_dialogs};
    RecordingDestination m_destination;
    DestinationInstaller m_destinationInstalled{m_destination};
};

}  // namespace

// The session of the tests has no display: without a destination installed, nothing may
// open a window and wait.
TEST(ReportDestinationDefault, RefusesWithoutADisplay) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    auto report = Prints_Reportes::create("listado", "cofpprueba", "S", sample());
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->show());
    QWidget screen;
    screen.show();
    EXPECT_FALSE(previewLayout("listado", sample(), {}, &screen));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(dialogs.anyContains("no tiene pantalla"));
}

TEST_F(PrintsReportesTest, EachChoiceReachesItsDestination) {
    auto report = Prints_Reportes::create("listado", "cofpprueba", "S", sample(), {{"titulo", "PRUEBA"}});
    ASSERT_TRUE(report);

    m_destination.answer = choice(ReportDestination::Kind::Printer, "cola1", 3);
    EXPECT_TRUE(report->show());
    ASSERT_EQ(m_destination.printed.size(), 1u);
    EXPECT_EQ(m_destination.printed[0].layout, "listado");
    EXPECT_EQ(m_destination.printed[0].printer, "cola1");
    EXPECT_EQ(m_destination.printed[0].copies, 3);
    EXPECT_EQ(m_destination.printed[0].rows, 2);

    m_destination.answer = choice(ReportDestination::Kind::Preview);
    report->variables().set("titulo", "PUESTO ANTES DE MOSTRAR");
    EXPECT_TRUE(report->show());
    ASSERT_EQ(m_destination.previewTexts.size(), 1);
    EXPECT_TRUE(m_destination.previewTexts[0].contains("PUESTO ANTES DE MOSTRAR"));

    // PDF: the file comes from the save-file choice; ".pdf" is added when missing.
    m_destination.answer = choice(ReportDestination::Kind::Pdf);
    m_dialogs.answerFile(m_dir.filePath("salida"));
    EXPECT_TRUE(report->show());
    ASSERT_EQ(m_dialogs.fileRequests().size(), 1u);
    // Proposed in the user's own folder, never the working folder (often the database's).
    const QString proposed = m_dialogs.fileRequests()[0].start;
    EXPECT_EQ(QFileInfo(proposed).fileName(), "listado.pdf");
    EXPECT_TRUE(QFileInfo(proposed).isAbsolute()) << proposed.toStdString();
    EXPECT_NE(QFileInfo(proposed).absolutePath(), QDir::currentPath()) << proposed.toStdString();
    EXPECT_TRUE(normalizedLines(pdfText(m_dir.filePath("salida.pdf"))).contains("Total del grupo 2 filas 0.30"));

    // Cancelled save-file choice, cancelled dialog: nothing goes out, nothing is said.
    EXPECT_FALSE(report->show());
    m_destination.answer.reset();
    EXPECT_FALSE(report->show());
    EXPECT_EQ(m_destination.printed.size(), 1u);
    EXPECT_TRUE(m_dialogs.empty());
}

// A name typed with a wildcard is refused and the name asked again in the same folder;
// the report is written once, under the name finally given. Cancelling after a refusal
// writes nothing.
TEST_F(PrintsReportesTest, AFileNameWithWildcardsIsAskedAgain) {
    auto report = Prints_Reportes::create("listado", "cofpprueba", "S", sample());
    ASSERT_TRUE(report);
    m_destination.answer = choice(ReportDestination::Kind::Pdf);
    for (const char* typed : {"*", "*.pdf", "inf?rme"}) m_dialogs.answerFile(m_dir.filePath(typed));
    m_dialogs.answerFile(m_dir.filePath("informe"));
    EXPECT_TRUE(report->show());
    ASSERT_EQ(m_dialogs.fileRequests().size(), 4u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(m_dialogs.fileRequests()[i].start, m_dir.filePath("listado.pdf")) << i;
    EXPECT_EQ(m_dialogs.texts().size(), 3);
    EXPECT_TRUE(m_dialogs.last().text.startsWith("El nombre del archivo no puede llevar los caracteres * ni ?."))
        << m_dialogs.last().text.toStdString();
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"informe.pdf"});

    m_dialogs.clear();
    m_dialogs.answerFile(m_dir.filePath("otro*"));
    EXPECT_FALSE(report->show());
    EXPECT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"informe.pdf"});
}

// A report that cannot be made is not created, and the user is told why.
TEST_F(PrintsReportesTest, MissingLayoutOrColumnIsNotCreated) {
    EXPECT_FALSE(Prints_Reportes::create("asrenoexiste", "asfpprueba", "S", sample()));
    EXPECT_EQ(m_dialogs.last().text, "No existe el formato de reporte \"asrenoexiste\"");
    EXPECT_EQ(m_dialogs.last().icon, Dialogs::Icon::Stop);

    Cursor other({"codigo"});
    other.append({"A01"});
    EXPECT_FALSE(param_impresion::open("listado", "asfpprueba", "S", other));
    EXPECT_TRUE(m_dialogs.last().text.contains("usa la columna \"grupo\""));
    EXPECT_EQ(m_destination.chooseCalls, 0);
}

// The statement formats pass (false, true): printed at once on the run's printer, no dialog.
TEST_F(PrintsReportesTest, SecondLogicalPrintsAtOnce) {
    // flag1 false, printAtOnce true, as the statement formats pass them.
    Prints_Reportes::Options options;
    options.printAtOnce = true;
    options.printerName = "estados";
    auto report = Prints_Reportes::create("listado", "defrestcue", "S", sample(), {}, options);
    ASSERT_TRUE(report);
    ASSERT_EQ(m_destination.printed.size(), 1u);
    EXPECT_EQ(m_destination.printed[0].printer, "estados");
    EXPECT_EQ(m_destination.printed[0].copies, 1);
    EXPECT_EQ(m_destination.chooseCalls, 0);
}

// The preview of a named layout hides the calling screen while it is open and gives it
// back on every way out.
TEST_F(PrintsReportesTest, PreviewHidesTheCallingScreenAndAlwaysRestoresIt) {
    QWidget screen;
    screen.show();
    m_destination.caller = &screen;

    EXPECT_TRUE(previewLayout("listado", sample(), {{"titulo", "VISTA"}}, &screen));
    EXPECT_FALSE(m_destination.callerVisibleInPreview);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(m_destination.previewTexts.value(0).contains("VISTA"));
    EXPECT_TRUE(m_dialogs.empty());

    EXPECT_FALSE(previewLayout("noexiste", sample(), {}, &screen));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(m_dialogs.last().text, "No existe el formato de reporte \"noexiste\"");

    EXPECT_FALSE(previewLayout("listado", Cursor({"codigo"}), {}, &screen));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(m_dialogs.last().text.contains("usa la columna"));

    // Rendering that fails inside the preview (here: the PDF cannot be written).
    m_destination.previewPdf = m_dir.filePath("no/existe/preview.pdf");
    EXPECT_FALSE(previewLayout("listado", sample(), {}, &screen));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(m_dialogs.count(), 3);

    // A screen that was hidden already stays hidden.
    QWidget hidden;
    m_destination.previewPdf = m_dir.filePath("preview.pdf");
    EXPECT_TRUE(previewLayout("listado", sample(), {}, &hidden));
    EXPECT_FALSE(hidden.isVisible());
}

// The preview window as the user meets it: a window the page is read in, zoomed to the
// page's width, and the print job (and a PDF printed from it) under the document's name.
TEST(WidgetPreview, OpensReadableUnderTheDocumentsName) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    WidgetReportDestination widgets;
    DestinationInstaller destination(widgets);
    Prints_Reportes::Options options;
    options.documentName = QStringLiteral("Recibo 0000000041");
    auto report = Prints_Reportes::create("listado", "cafpcajero", "S", sample(), {}, options);
    ASSERT_TRUE(report);
    QSize size;
    QString docName, title;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    // The preview is modal: it is looked at and closed from its own event loop.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QPrintPreviewDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) dialog = d;
        if (!dialog) return;
        look.stop();
        size = dialog->size();
        title = dialog->windowTitle();
        docName = dialog->printer()->docName();
        if (auto* page = dialog->findChild<QPrintPreviewWidget*>()) zoom = page->zoomMode();
        dialog->reject();
    });
    look.start();
    EXPECT_TRUE(report->preview());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(size.height(), screen.height() * 3 / 4) << size.width() << "x" << size.height();
    EXPECT_GE(size.width(), screen.width() / 2) << size.width() << "x" << size.height();
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    EXPECT_EQ(docName, "Recibo 0000000041");
    EXPECT_EQ(title, "Vista previa - Recibo 0000000041");
}

// The PDF chosen in the print dialog is proposed under the document's name.
TEST_F(PrintsReportesTest, ThePdfIsProposedUnderTheDocumentsName) {
    Prints_Reportes::Options options;
    options.documentName = QStringLiteral("Recibo 0000000041");
    auto report = Prints_Reportes::create("listado", "cafpcajero", "S", sample(), {}, options);
    ASSERT_TRUE(report);
    m_destination.answer = choice(ReportDestination::Kind::Pdf);
    EXPECT_FALSE(report->show()) << "the file dialog is cancelled";
    ASSERT_EQ(m_dialogs.fileRequests().size(), 1);
    EXPECT_EQ(QFileInfo(m_dialogs.fileRequests()[0].start).fileName(), "Recibo 0000000041.pdf");
}

TEST(param_impresion, ControlsGiveTheChoice) {
    param_impresion dialog("listado");
    auto* preview = dialog.findChild<QRadioButton*>("optvistaprevia");
    auto* printer = dialog.findChild<QRadioButton*>("optimpresora");
    auto* pdf = dialog.findChild<QRadioButton*>("optarchivopdf");
    auto* copies = dialog.findChild<QSpinBox*>("spncopias");
    auto* printers = dialog.findChild<QComboBox*>("cmbimpresora");
    ASSERT_TRUE(preview && printer && pdf && copies && printers);

    EXPECT_TRUE(preview->isChecked());
    EXPECT_EQ(dialog.choice().kind, ReportDestination::Kind::Preview);
    EXPECT_FALSE(copies->isEnabled());

    printer->setChecked(true);
    EXPECT_TRUE(copies->isEnabled());
    copies->setValue(2);
    EXPECT_EQ(dialog.choice().kind, ReportDestination::Kind::Printer);
    EXPECT_EQ(dialog.choice().copies, 2);
    EXPECT_EQ(dialog.choice().printerName, printers->currentText());

    pdf->setChecked(true);
    EXPECT_EQ(dialog.choice().kind, ReportDestination::Kind::Pdf);
    EXPECT_EQ(dialog.choice().copies, 1);
}

// The digital archive: with gecompania.carchidigi "S" and the archive arguments, one PDF
// copy under the member and audit action "12"; otherwise neither.
class DigitalArchiveTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn("CAJERO");
        m_destination.answer = choice(ReportDestination::Kind::Printer, "cola1");
        ReportDestination::install(&m_destination);
        Dialogs::install(&m_dialogs);
        DigitalArchive::setFolder(m_dir.filePath("copias"));
    }
    void TearDown() override {
        DigitalArchive::setFolder({});
        Dialogs::install(nullptr);
        ReportDestination::install(nullptr);
        DbTest::TearDown();
    }
    void setArchiveSwitch(const char* value) {
        ASSERT_TRUE(conn().exec("UPDATE gecompania SET carchidigi = ?", {value})) << conn().lastError().toStdString();
    }
    QStringList copiesOf(const QString& member) {
        QDir d(m_dir.filePath("copias/" + member));
        return d.entryList({"*.pdf"}, QDir::Files);
    }
    Cursor auditRows() {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT ccodusuari, cdetallesi, cidasociad, caccioneje, cformasist FROM gebitacora"
                                " WHERE caccioneje = ?", {"12"}, &c));
        return c;
    }
    static Prints_Reportes::Options archiveOptions(const QString& member) {
        // Four false logicals, the member, the option code and true.
        Prints_Reportes::Options o;
        o.memberId = member;
        o.optionCode = "0010302    ";
        o.archive = true;
        return o;
    }

    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    RecordingDestination m_destination;
};

TEST_P(DigitalArchiveTest, FilesOneCopyUnderTheMemberAndAudits) {
    setArchiveSwitch("S");
    // Callers name layouts in any case, some with the ending ".frx".
    auto report = Prints_Reportes::create("LISTADO.frx", "ASFPRENUNC", "S", sample(), {{"titulo", "RENUNCIA"}},
                                          archiveOptions("000123"));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->show());
    EXPECT_TRUE(report->show());  // shown twice, filed once

    const QStringList copies = copiesOf("000123");
    ASSERT_EQ(copies.size(), 1) << copies.join(", ").toStdString();
    EXPECT_TRUE(copies[0].startsWith("listado_"));
    EXPECT_EQ(report->archivedCopy(), m_dir.filePath("copias/000123/" + copies[0]));
    EXPECT_TRUE(normalizedLines(pdfText(report->archivedCopy())).contains("RENUNCIA"));

    Cursor audit = auditRows();
    ASSERT_EQ(audit.rowCount(), 1);
    EXPECT_EQ(audit.value(0, "ccodusuari").toString(), "CAJERO");
    EXPECT_EQ(audit.value(0, "cidasociad").toString(), "000123");
    EXPECT_EQ(audit.value(0, "cformasist").toString(), "ASFPRENUNC");
    EXPECT_TRUE(audit.value(0, "cdetallesi").toString().contains(copies[0]));
    EXPECT_TRUE(audit.value(0, "cdetallesi").toString().contains("0010302"));
    EXPECT_EQ(m_destination.printed.size(), 2u);
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_P(DigitalArchiveTest, NothingIsFiledWithoutTheSwitchOrTheArguments) {
    setArchiveSwitch("N");
    auto report = Prints_Reportes::create("listado", "asfpliqaso", "S", sample(), {}, archiveOptions("000123"));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->show());

    setArchiveSwitch("S");
    auto plain = Prints_Reportes::create("listado", "asfpliqaso", "S", sample());
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->show());

    EXPECT_TRUE(copiesOf("000123").isEmpty());
    EXPECT_EQ(auditRows().rowCount(), 0);
    EXPECT_EQ(m_destination.printed.size(), 2u);
}

// A member id is a folder name only once made safe; "sistema" is a folder of its own.
// A copy that cannot be filed is reported; the report itself still goes out.
TEST_P(DigitalArchiveTest, AFailedCopyIsReportedAndTheReportStillPrints) {
    setArchiveSwitch("S");
    QFile blocker(m_dir.filePath("archivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DigitalArchive::setFolder(m_dir.filePath("archivo"));  // a file, not a folder
    auto report = Prints_Reportes::create("listado", "asfpliqaso", "S", sample(), {}, archiveOptions("000123"));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->show());
    EXPECT_TRUE(report->archivedCopy().isEmpty());
    ASSERT_EQ(m_dialogs.count(), 1);
    EXPECT_TRUE(m_dialogs.last().text.startsWith("No se pudo guardar la copia digital del reporte"));
    EXPECT_EQ(m_dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(m_destination.printed.size(), 1u);
    EXPECT_EQ(auditRows().rowCount(), 0);
}

TEST_P(DigitalArchiveTest, MemberFolderNamesAreSafe) {
    setArchiveSwitch("S");
    for (const QString& member : {QStringLiteral("../../fuera"), QStringLiteral("sistema")}) {
        auto report = Prints_Reportes::create("listado", "asfpliqaso", "S", sample(), {}, archiveOptions(member));
        ASSERT_TRUE(report);
        EXPECT_TRUE(report->show());
    }
    EXPECT_EQ(copiesOf("______fuera").size(), 1);
    EXPECT_EQ(copiesOf("sistema").size(), 1);
    EXPECT_FALSE(QDir(m_dir.filePath("fuera")).exists());
    EXPECT_EQ(auditRows().rowCount(), 2);
}

VELNOR_DB_TEST_SUITE(DigitalArchiveTest);
