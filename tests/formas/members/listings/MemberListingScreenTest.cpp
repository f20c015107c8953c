// The member listing and the meeting-call letters opened from the menu and driven with
// keys: the opening's refusals, the line width, a filter list, both layouts printed and
// read back, the width and right refusals, the spreadsheet written and read back; the
// letter kept, printed and merged.
#include "MemberListingFixture.h"
#include "ScreenTestHelpers.h"

#include "MenuLaunch.h"
#include "ModalScript.h"
#include "PdfRecorder.h"
#include "Screenshots.h"
#include "XlsxReader.h"

#include "clases/ScreenHost.h"
#include "clases/controls/FilterChooser.h"
#include "clases/controls/checkboxqx.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/listings/asfrcarta1.h"
#include "formas/members/listings/asfrmaest.h"
#include "formas/members/resignation/DocumentMerge.h"
#include "clases/forms/TemplatePicker.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace members::listing;

namespace {

class MemberListingScreenTest : public MemberListingTest {
protected:
    void TearDown() override {
        closeAllScreens();
        MemberListingTest::TearDown();
    }
    template <class Screen>
    Screen* launch(const char* name, std::initializer_list<int> rights = {1, 2, 3, 4, 5}) {
        const ScreenInfo* info = menulaunch::option(QString::fromLatin1(name), registerMembersScreens);
        if (!info) return nullptr;
        grantRights(QStringLiteral("ANA"), info->optionCode, rights);
        Screen* s = menulaunch::launch<Screen>(*info);
        if (s) {
            QApplication::setActiveWindow(s);
            EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        }
        return s;
    }
    // A box or button pressed with the space bar, as the user does.
    static void press(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    }
    static void press(QWidget* screen, const char* name) { press(screen->findChild<QAbstractButton*>(QString::fromLatin1(name))); }
};
VELNOR_DB_TEST_SUITE(MemberListingScreenTest);

// A combo whose table cannot be read keeps the screen from opening, with its message.
TEST_P(MemberListingScreenTest, OpeningRefusedPerCombo) {
    struct Case {
        const char* table;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"asturnospr", "IMPOSIBLE ACCESAR LA TABLA ASTURNOSPR", "Mensaje del sistema"},
        {"aslineapro", "IMPOSIBLE ACCESAR LA TABLA ASLINEAPRO", "Mensaje del sistema"},
        {"asviazonas", "IMPOSIBLE ACCESAR LA TABLA ASVIAZONAS", "Mensaje del sistema"},
        {"crtipaccge", "IMPOSIBLE ACCESAR LA TABLA crtipaccge", "Mensaje del sistema"},
        {"ashmaestra", "IMPOSIBLE ACCESAR LA TABLA ashmaestra", "Mensaje del sistema"},
        {"astipcontr", "IMPOSIBLE ACCESAR LA TABLA ASTIPCONTR", "Mensaje del sistema"},
        {"asinstbanc", nullptr, "Inconsistencia en Validación"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(c.table)));
        dialogs.clear();
        EXPECT_EQ(launch<asfrmaest>("asfrmaest"), nullptr);
        ASSERT_FALSE(dialogs.texts().isEmpty());
        if (c.message) EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        else EXPECT_FALSE(dialogs.last().text.isEmpty());
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(c.table)));
    }
}

// The line width from opening, a filter list chosen with keys, both layouts printed and
// read back, the width refusal.
TEST_P(MemberListingScreenTest, BoxesFiltersAndBothLayouts) {
    auto* s = launch<asfrmaest>("asfrmaest");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "asfrmaest");
    EXPECT_EQ(s->lineWidth(), 52);
    press(s, "Check3");
    EXPECT_EQ(s->lineWidth(), 70);
    press(s, "Check3");
    EXPECT_EQ(s->lineWidth(), 60);

    // Payroll types 01 and 05 from the list, with keys: only those two are listed.
    FilterChooser* payroll = s->chooser("List12");
    ASSERT_NE(payroll, nullptr);
    press(payroll->button());
    ASSERT_TRUE(payroll->list()->isVisible());
    QTest::keyClick(payroll->list(), Qt::Key_Home);
    QTest::keyClick(payroll->list(), Qt::Key_Space);
    for (int i = 0; i < 4; ++i) QTest::keyClick(payroll->list(), Qt::Key_Down);
    QTest::keyClick(payroll->list(), Qt::Key_Space);
    press(s, "Check4");
    EXPECT_FALSE(payroll->list()->isVisible());
    EXPECT_EQ(payroll->chosenCodes(), (QStringList{"01", "05"}));
    EXPECT_TRUE(s->box("Check12")->isChecked());
    EXPECT_TRUE(payroll->buttonIsRed());
    EXPECT_EQ(s->lineWidth(), 72);
    {
        PdfRecorder reports;
        press(s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"asremaestr"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
        const QString text = reports.lastText();
        for (const char* shown : {"REPORTE DE: IDENTIFICACIÓN NOMBRE DEL ASOCIADO", "CÉDULA . DEDUCCIÓN", "A1 Ana Mora", "1-A1",
                                  "Planilla 01", "C3 Carla Vega", "Planilla 05"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("Bruno")) << text.toStdString();
    }
    // Above 99 the wide layout.
    for (const char* box : {"Check5", "Check31"}) press(s, box);
    EXPECT_EQ(s->lineWidth(), 157);
    {
        PdfRecorder reports;
        press(s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"asremaest2"}) << reports.error.toStdString();
        EXPECT_TRUE(reports.lastText().contains("Empresa Uno")) << reports.lastText().toStdString();
    }
    // 240 or more is refused unless exporting.
    for (const char* box : {"Check11", "Check13", "Check14", "Check16", "Check28", "Check30", "check36", "check37"}) press(s, box);
    EXPECT_GE(s->lineWidth(), 240);
    PdfRecorder none;
    dialogs.clear();
    press(s, "Botonimpresora1");
    EXPECT_EQ(dialogs.last().text, "DEMASIADAS COLUMNAS A IMPRIMIR");
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Longitud Máx.(240)"));
    EXPECT_TRUE(none.layouts.isEmpty());
}

// The division chosen through its search moves the width by its step at once and filters;
// a date range that fails its test leaves the box as it was.
TEST_P(MemberListingScreenTest, DivisionSearchAndDateRange) {
    insert("asdivision", {{"cidivision", "D1"}, {"cnombdivis", "Planta Central"}});
    insert("asdivision", {{"cidivision", "D2"}, {"cnombdivis", "Sucursal"}});
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET cidivision = 'D2' WHERE cidasociad = 'B2'"));
    auto* s = launch<asfrmaest>("asfrmaest");
    ASSERT_NE(s, nullptr);
    press(s, "Check3");
    EXPECT_EQ(s->lineWidth(), 70);
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    press(s, "Cmdo6");
    EXPECT_EQ(seen.title, "Busqueda de " + globals().vpbc_ctrabajos);
    EXPECT_EQ(s->findChild<QLineEdit*>("Txtcentro")->text(), "D2");
    EXPECT_TRUE(s->box("Check6")->isChecked());
    EXPECT_EQ(s->lineWidth(), 80);   // the step, not the box's 25, until the next recompute
    {
        PdfRecorder reports;
        press(s, "Botonimpresora1");
        ASSERT_EQ(reports.layouts, QStringList{"asremaestr"}) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(reports.lastText().contains("B2 Bruno Solis")) << reports.lastText().toStdString();
        EXPECT_TRUE(reports.lastText().contains("Sucursal")) << reports.lastText().toStdString();
        EXPECT_FALSE(reports.lastText().contains("Ana Mora")) << reports.lastText().toStdString();
    }
    press(s, "Check6");
    EXPECT_FALSE(s->box("Check6")->isChecked());
    EXPECT_TRUE(s->findChild<QLineEdit*>("Txtcentro")->text().isEmpty());
    EXPECT_EQ(s->lineWidth(), 70);

    // Entry to the employer from a day after the load date: refused silently.
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    press(s, "Cmdo8");
    auto* from = s->findChild<QLineEdit*>("TxtfecA8");
    auto* to = s->findChild<QLineEdit*>("TxtfecB8");
    ASSERT_TRUE(from->isVisible());
    const QString later = s->context().loadDate.addDays(3).toString("dd/MM/yyyy");
    from->setFocus();
    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(from, later);
    QTest::keyClick(from, Qt::Key_Tab);
    to->setFocus();
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(to, later);
    QTest::keyClick(to, Qt::Key_Tab);
    EXPECT_FALSE(from->isVisible()) << from->text().toStdString() << "|" << to->text().toStdString() << "|"
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
                                    << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(s->box("Check8")->isChecked());
    EXPECT_EQ(s->findChild<QPushButton*>("Cmdo8")->styleSheet(), "color: black;");
}

// The output options' couplings, and the sub-department that opens its search at once.
TEST_P(MemberListingScreenTest, OutputOptionsAndSubDepartment) {
    auto* s = launch<asfrmaest>("asfrmaest");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->context().switches.additionalInfo);
    EXPECT_FALSE(s->box("CheckRedes")->isEnabled());
    press(s, "Check49");
    press(s, "chkExportar");
    EXPECT_FALSE(s->box("chktombola")->isEnabled());
    EXPECT_TRUE(s->box("CheckRedes")->isEnabled());
    EXPECT_FALSE(s->box("Check49")->isEnabled());
    EXPECT_FALSE(s->box("Check49")->isChecked());
    press(s, "CheckRedes");
    press(s, "chkExportar");
    EXPECT_TRUE(s->box("chktombola")->isEnabled());
    EXPECT_FALSE(s->box("CheckRedes")->isEnabled());
    EXPECT_FALSE(s->box("CheckRedes")->isChecked());
    EXPECT_TRUE(s->box("Check49")->isEnabled());

    SearchSeen seen;
    pickInSearch(script, seen, -1);
    press(s, "chkSubdeparta");
    EXPECT_EQ(seen.title, "Sub Departamento");
    EXPECT_FALSE(s->box("chkSubdeparta")->isChecked());
    EXPECT_EQ(s->lineWidth(), 60);
}

// Without the print right: the refusal, its audit line, nothing printed.
TEST_P(MemberListingScreenTest, PrintRightRefused) {
    auto* s = launch<asfrmaest>("asfrmaest", {1, 2, 3, 4});
    ASSERT_NE(s, nullptr);
    PdfRecorder reports;
    press(s, "Botonimpresora1");
    EXPECT_EQ(dialogs.last().text, "No posee derecho de imprimir");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_TRUE(reports.layouts.isEmpty());
    // The line names the refused print, not whatever the screen had read before it.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '20'").toString(),
              "SIN DERECHO A DATOS asfrmaest Imprimir");
}

// The spreadsheet export: typed path, the file written beside as .xlsx and read back.
TEST_P(MemberListingScreenTest, SpreadsheetExportReadBack) {
    auto* s = launch<asfrmaest>("asfrmaest");
    ASSERT_NE(s, nullptr);
    QTemporaryDir dir;
    press(s, "chkExportar");
    auto* path = s->findChild<QLineEdit*>("txtRuta");
    path->setFocus();
    QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(path, dir.filePath("socios.xls"));
    QTest::keyClick(path, Qt::Key_Tab);
    EXPECT_EQ(path->text(), dir.filePath("socios.xls"));
    press(s, "Check26");
    press(s, "ChkFirma");
    dialogs.clear();
    PdfRecorder reports;
    press(s, "Botonimpresora1");
    EXPECT_TRUE(dialogs.texts().contains("Se ha generado el archivo " + dir.filePath("socios.xlsx"))) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.layouts.isEmpty());   // "No" to printing as well
    const auto sheet = xlsxread::read(dir.filePath("socios.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A6").value, "Id");
    EXPECT_EQ(sheet.cell("B6").value, "Nombre");
    EXPECT_EQ(sheet.cell("C6").value, "Salario Bruto");
    EXPECT_EQ(sheet.cell("D6").value, "Firma");
    EXPECT_EQ(sheet.cell("A7").value, "A1");
    EXPECT_EQ(sheet.cell("C7").value, "1000.4");
    EXPECT_EQ(sheet.cell("C7").format, "#,##0.00");
    EXPECT_EQ(sheet.cell("D7").value, QString(21, '_'));
    EXPECT_TRUE(sheet.cell("A13").value.endsWith(" 4")) << sheet.cell("A13").value.toStdString();
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).join(' ').contains(".part"));
}

// The letter: mode 2 to an inserted row through the merge (the stand-in opener given the
// template and the data file), then mode 1 on reopening, printed and updated; one row,
// the resignation columns as they were.
TEST_P(MemberListingScreenTest, LettersKeptMergedAndPrinted) {
    QTemporaryDir templates;
    ASSERT_TRUE(conn().exec("UPDATE gecompania SET crutaplant = ?", {templates.path()}));
    QStringList opened;
    members::resignation::setDocumentOpener([&](const QString& t, const QString& d) {
        opened << t << d;
        return true;
    });
    insert("asmaestras", {{"cidasociad", "Z9"}, {"cnombreaso", "ROJAS       VEGA        LUIS"}});
    auto* s = launch<asfrcarta1>("asfrcarta1");
    ASSERT_NE(s, nullptr);
    saveScreenshot(s, "asfrcarta1");
    EXPECT_EQ(s->mode(), 2);
    const auto type = [&](const char* name, const QString& text) {
        auto* e = s->findChild<QLineEdit*>(name);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    // A name that matches nobody opens the member search; cancelled, the text stays.
    SearchSeen seen;
    pickInSearch(script, seen, -1);
    type("txtpara", "Don Nadie");
    EXPECT_EQ(seen.title, "Buscar" + globals().vpbc_asociados);
    EXPECT_EQ(s->findChild<QLineEdit*>("txtpara")->text(), "Don Nadie");
    // The search accepted: the member's display name.
    pickInSearch(script, seen, 4);   // the fifth member by id and by name
    press(s, "cmdbusqueda");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtpara")->text(), "ROJAS VEGA LUIS");
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    type("txtpara", "ROJAS VEGA LUIS");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtpara")->text(), "ROJAS VEGA LUIS");
    type("txtde", "Junta \"Directiva\"");
    type("txtasunto", "Asamblea");
    press(s, "Command1");
    members::resignation::setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QDir(templates.path()).filePath("planCarta1.dot"));
    EXPECT_EQ(opened[1], QDir(templates.path()).filePath("Datos.txt"));
    QFile data(opened[1]);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    EXPECT_TRUE(bytes.startsWith("\"VpbC_Para_0125\",\"VpbC_De_0125\""));
    EXPECT_TRUE(bytes.contains("\"VpbC_a\xf1o_0125\"")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n\"ROJAS VEGA LUIS\",\"Junta \"\"Directiva\"\"\",\"Asamblea\"")) << bytes.toStdString();
    EXPECT_EQ(s->mode(), 1);
    EXPECT_EQ(rows("aspacartas", "cnombpara,cnombrede,crenunode"), "ROJAS VEGA LUIS/Junta \"Directiva\"/");

    // The resignation letters' sender is set in the row; a new print keeps it.
    ASSERT_TRUE(conn().exec("UPDATE aspacartas SET crenunode = 'Gerencia'"));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* again = launch<asfrcarta1>("asfrcarta1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mode(), 1);
    EXPECT_EQ(again->findChild<QLineEdit*>("txtasunto")->text(), "Asamblea");
    s = again;
    type("txtasunto", "Asamblea ordinaria");
    PdfRecorder reports;
    press(again, "Grabar1");
    ASSERT_EQ(reports.layouts, QStringList{"asrecarta1"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("CONVOCATORIA OFICIAL")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("Asunto: Asamblea ordinaria")) << reports.lastText().toStdString();
    EXPECT_EQ(rows("aspacartas", "cnombasun,crenunode"), "Asamblea ordinaria/Gerencia");
}

}  // namespace
