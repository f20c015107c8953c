// The family and beneficiaries report: the age rule, the statement's joins, the lines of
// one member's relatives (headings, widths, two equal beneficiaries kept apart, the date
// that stands for none, relatives without a match), the screen from the menu with real
// keys and its layout read back, the right refusal with its audit row, and client 0285's
// special workbook read back with openpyxl.
#include "formas/members/MembersTestSupport.h"
#include "PdfRecorder.h"
#include "Screenshots.h"
#include "XlsxReader.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "formas/members/family/FamilyListing.h"
#include "formas/members/family/asfrfamibe.h"
#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace familylisting;

QString s(const char* t) { return QString::fromUtf8(t); }

TEST(FamilyReport, AgeRule) {
    const QDate today(2019, 4, 15);
    const struct {
        QDate birth;
        const char* listing;
        const char* special;
        int value;   // -1: none
    } cases[] = {
        {{2018, 12, 1}, " 4 Meses", " 4 Meses", 0},
        {{2017, 4, 1}, " 2 Años 0 Meses", " 2 Años 0 Meses", 2},
        {{2010, 6, 20}, " 8 Años 10 Meses", " 8 Años 10 Meses", 8},
        {{2018, 1, 10}, " 1 Años 3 Meses", " 1 Año 3 Meses", 1},
        {{2018, 4, 20}, " 1 Años 0 Meses", " 1 Año 0 Meses", 1},   // the days do not count
        {{2005, 5, 1}, " 13 Años 11 Meses", " 13 Años 11 Meses", 13},
        {kNoBirthDate, " ", "Fecha de nacimiento no definida", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(listingAgeText(Value(c.birth), today), s(c.listing));
        EXPECT_EQ(listingAgeText(Value(QDateTime(c.birth, QTime(0, 0))), today), s(c.listing));
        const SpecialAge a = specialAge(Value(c.birth), today, Value(99));
        EXPECT_EQ(a.text, s(c.special));
        if (c.value < 0) EXPECT_TRUE(a.value.isNull());
        else EXPECT_EQ(a.value.toInt(), c.value);
    }
    EXPECT_EQ(listingAgeText(Value(), today), " ");
    const SpecialAge none = specialAge(Value(), today, Value(7));
    EXPECT_EQ(none.text, " ");
    EXPECT_EQ(none.value.toInt(), 7);
}

// The joins follow the ticked boxes, each table once, as outer joins; the member is the
// one bound condition; the relative's id is always selected last.
TEST(FamilyReport, StatementJoins) {
    const ListingSpec l = spec("A1", "Asociado", QDate(2024, 6, 3));
    std::vector<bool> ticked(12, false);
    ticked[0] = ticked[1] = ticked[8] = true;
    EXPECT_EQ(listing::statement(l, ticked),
              "SELECT DISTINCT asfamibene.cidasociad, asmaestras.cnombreaso, asfamibene.nporcbenef, asfamibene.cidfamiben"
              " FROM asfamibene LEFT JOIN asmaestras ON asmaestras.cidasociad = asfamibene.cidasociad"
              " WHERE asfamibene.cidasociad = ? ORDER BY 1, 2, 3, 4");
    ticked[1] = false;
    ticked[4] = ticked[7] = true;
    const QString sql = listing::statement(l, ticked);
    EXPECT_FALSE(sql.contains("asmaestras"));
    EXPECT_EQ(sql.count("LEFT JOIN asnacional ON"), 1);
    EXPECT_EQ(sql.count("LEFT JOIN asparentes ON"), 1);
    EXPECT_EQ(l.whereParams.size(), 1u);
}

class FamilyReportTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = QDate(2019, 4, 15);
        globalsForUpdate().vpbc_nomempresa = QStringLiteral("Asociación Solidaria");
        insert("asmaestras", {{"cidasociad", "A1"}, {"cnombreaso", "MORA        SOLIS       ANA"}, {"ccedulasoc", "1"}});
        insert("asmaestras", {{"cidasociad", "B2"}, {"cnombreaso", "ARAYA       VEGA        LUIS"}, {"ccedulasoc", "2"}});
        insert("asnacional", {{"cnacionaso", "CR"}, {"cnombnacio", "Costarricense"}});
        insert("asparentes", {{"ccodparent", "01"}, {"cdescparen", "Hijo"}});
        insert("asparentes", {{"ccodparent", "02"}, {"cdescparen", "Conyuge"}});
        relative("A1", "F1", "CASTRO      MORA        LUIS", "CR", "S", QDate(2005, 5, 1), "01", 50);
        relative("A1", "F2", "CASTRO      MORA        EVA", "CR", "S", QDate(2005, 4, 15), "01", 50);
        relative("A1", "F3", "SOLIS       RUIZ        PEDRO", "XX", "N", kNoBirthDate, "09", 0);
        relative("A1", "F4", "CASTRO      MORA        JUAN", "CR", "S", QDate(2018, 12, 1), "02", 0);
        relative("B2", "F9", "OTRO        MIEMBRO     FAMILIAR", "CR", "S", QDate(2010, 1, 1), "01", 100);
    }
    void relative(const char* member, const char* id, const char* name, const char* nationality, const char* beneficiary,
                  const QDate& birth, const char* kinship, int percentage) {
        insert("asfamibene", {{"cidasociad", member}, {"cidfamiben", id}, {"cnombrfabe", name}, {"cnacionaso", nationality},
                              {"cindibenef", beneficiary}, {"dfecnacfam", birth}, {"ccodparent", kinship},
                              {"nporcbenef", Decimal(percentage)}, {"cteledomic", "2222-3333"}, {"cdirecfabe", "San Jose"}});
    }
    static void setMember(const QString& id) {
        PublicVariables::declare(QStringLiteral("vpbc_codiaso"));
        PublicVariables::set(QStringLiteral("vpbc_codiaso"), id);
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        PublicVariables::release(QStringLiteral("vpbc_codiaso"));
        MembersTest::TearDown();
    }
    static void press(QWidget* w, const char* name) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void tick(checkboxqx* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
};
VELNOR_DB_TEST_SUITE(FamilyReportTest);

// The locked boxes give one line per relative (the two of equal percentage stay two), the
// heading with a gap of one; every box gives the ages, the blank of the date that stands
// for none, and the relatives whose nationality or kinship has no match.
TEST_P(FamilyReportTest, Lines) {
    const ListingSpec l = spec("A1", "Asociado", globals().vpbdfechahoy);
    std::vector<bool> ticked(12, false);
    ticked[0] = ticked[1] = ticked[8] = true;
    ListingOutput out = listing::run(conn(), l, ticked);
    ASSERT_TRUE(out.ran) << out.error.toStdString();
    EXPECT_EQ(out.heading, s("CÓD.ASOC.") + QString(7, ' ') + "ASOCIADO" + QString(23, ' ') + "PORC." + QString(2, ' '));
    const QString name = "MORA SOLIS ANA" + QString(16, ' ');
    const QString a1 = "A1" + QString(13, ' ');
    EXPECT_EQ(out.texts, (QStringList{a1 + " " + name + "  0.00 ", a1 + " " + name + "  0.00 ", a1 + " " + name + "  50.00",
                                      a1 + " " + name + "  50.00"}));

    std::fill(ticked.begin(), ticked.end(), true);
    out = listing::run(conn(), l, ticked);
    ASSERT_TRUE(out.ran) << out.error.toStdString();
    ASSERT_EQ(out.texts.size(), 4);
    const QString all = out.texts.join('\n');
    for (const char* shown : {"F1              CASTRO MORA LUIS", " Costarricense", "  S    ", " 13 Años 11 Meses", "Hijo",
                              " 14 Años 0 Meses", " 4 Meses", "Conyuge", "2222-3333", "San Jose"})
        EXPECT_TRUE(all.contains(s(shown))) << shown << "\n" << all.toStdString();
    const QString f3 = out.texts.filter(QStringLiteral("F3")).value(0);
    // No nationality nor kinship matched; the age of the date that stands for none is blank.
    EXPECT_TRUE(f3.contains(QStringLiteral("SOLIS RUIZ PEDRO") + QString(14 + 1 + 16 + 1, ' ') + "  N    " +
                            QString(1 + 20 + 1 + 15 + 1, ' ') + " 0.00 "))
        << f3.toStdString();
    EXPECT_FALSE(all.contains("B2"));
}

// From the menu without a member it says so and does not open.
TEST_P(FamilyReportTest, WithoutAMemberItRefuses) {
    Screen sc = open("asfrfamibe");
    EXPECT_FALSE(sc.started);
    EXPECT_EQ(dialogs.last().text, asfrfamibe::kNoMember);
}

// The buttons and the boxes with keys; printed and read back; "Desmarcar" ticks the three
// again; a failed statement shows the error and leaves the boxes as they were.
TEST_P(FamilyReportTest, ScreenPrintsTheTickedColumns) {
    setMember("A1");
    Screen sc = open("asfrfamibe");
    ASSERT_TRUE(sc.started) << dialogs.texts().join('|').toStdString();
    auto* f = sc.as<asfrfamibe>();
    EXPECT_EQ(f->windowTitle(), s("Familiares o Beneficiarios del ") + globals().vpbc_asociado.trimmed());
    EXPECT_EQ(f->lineWidth(), 32);
    EXPECT_FALSE(f->box(1)->isEnabled());
    EXPECT_FALSE(f->box(9)->isEnabled());
    EXPECT_TRUE(f->box(2)->isChecked());
    EXPECT_FALSE(f->specialReport()->isVisible());
    saveScreenshot(f, "asfrfamibe");
    tick(f->box(7));
    tick(f->box(8));
    EXPECT_EQ(f->lineWidth(), 48);
    tick(f->box(2));
    EXPECT_EQ(f->lineWidth(), 28);
    {
        PdfRecorder reports;
        press(f, "cmdimprime");
        ASSERT_EQ(reports.layouts, QStringList{"asrefamibe"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
        const QString text = reports.lastText();
        for (const char* shown : {"Familiares o Beneficiarios", "CÓD.ASOC. EDAD PARENTESCO PORC.", "A1 13 Años 11 Meses Hijo 50.00",
                                  "A1 4 Meses Conyuge 0.00", "Líneas: 4"})
            EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("MORA SOLIS ANA"));
    }
    press(f, "Command2");
    EXPECT_EQ(f->lineWidth(), 30);
    EXPECT_EQ(f->tickedBoxes(), (std::vector<bool>{true, true, false, false, false, false, false, false, true, false, false, false}));
    press(f, "Command1");
    EXPECT_EQ(f->lineWidth(), 191);

    ASSERT_TRUE(conn().exec("DROP TABLE asnacional"));
    PdfRecorder reports;
    press(f, "cmdimprime");
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(dialogs.last().title, "Error");
    EXPECT_EQ(f->lineWidth(), 191);
    EXPECT_TRUE(f->box(5)->isChecked());
}

// It names members: without the print right nothing prints and the refusal is audited.
TEST_P(FamilyReportTest, WithoutPrintRightTheRefusalIsAudited) {
    setMember("A1");
    Screen sc = open("asfrfamibe", {1, 2, 3, 4});
    ASSERT_TRUE(sc.started);
    PdfRecorder reports;
    press(sc.widget.get(), "cmdimprime");
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'")).toInt(), 1);
}

// Client 0285: the types at opening, the controls shown with the box; the beneficiaries of
// the type aged 0 to 13 (13 years and 11 months in, 14 out) written and read back.
TEST_P(FamilyReportTest, SpecialWorkbookOfClient0285) {
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0285");
    setMember("A1");
    QTemporaryDir folder;
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET crutaimpre = ?", {folder.path() + QLatin1Char('/')}));
    if (conn().rowsAffected() == 0)
        ASSERT_TRUE(conn().exec("INSERT INTO geparamgen (crutaimpre) VALUES (?)", {folder.path() + QLatin1Char('/')}));
    Screen sc = open("asfrfamibe");
    ASSERT_TRUE(sc.started) << dialogs.texts().join('|').toStdString();
    auto* f = sc.as<asfrfamibe>();
    EXPECT_TRUE(f->specialReport()->isVisible());
    EXPECT_FALSE(f->types()->isVisible());
    EXPECT_EQ(f->types()->currentText(), "Conyuge");
    tick(f->specialReport());
    EXPECT_TRUE(f->types()->isVisible());
    EXPECT_EQ(f->highestAge()->value(), 13);
    saveScreenshot(f, "asfrfamibe_0285");

    f->types()->setValue(QStringLiteral("01"));
    PdfRecorder reports;
    press(f, "cmdimprime");
    EXPECT_TRUE(reports.layouts.isEmpty());
    const QString path = folder.path() + "/Reporte_especial.xlsx";
    EXPECT_EQ(dialogs.last().text, "El archivo fue guardado en " + folder.path() + "/Reporte_especial exitosamente.");
    EXPECT_EQ(dialogs.last().title, " Mensaje del sistema");
    const auto sheet = xlsxread::read(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A1").value, s("Asociación Solidaria"));
    EXPECT_EQ(sheet.cell("A1").size, 20);
    EXPECT_EQ(sheet.cell("A3").value, "Reporte especial de beneficiarios");
    EXPECT_EQ(sheet.cell("D5").value, "Fecha de nacimiento");
    EXPECT_TRUE(sheet.cell("D5").bold);
    EXPECT_EQ(sheet.cell("D5").border, "thin");
    EXPECT_FALSE(sheet.cell("D5").fill.isEmpty());
    EXPECT_EQ(sheet.cell("D5").align, "center");
    EXPECT_EQ(sheet.cell("C6").value, "CASTRO MORA LUIS");
    EXPECT_EQ(sheet.cell("D6").value, "01/05/2005");
    EXPECT_EQ(sheet.cell("E6").value, s(" 13 Años 11 Meses"));
    EXPECT_EQ(sheet.cell("E6").format, "@");
    EXPECT_EQ(sheet.cell("F6").value, "Hijo");
    EXPECT_EQ(sheet.cell("A7").value, "Total de beneficiarios");   // the one of 14 years left out
    EXPECT_EQ(sheet.cell("B7").value, "1");
    EXPECT_EQ(sheet.cell("B7").format, "###0");
    EXPECT_NEAR(sheet.widths.value("B"), 35, 1);
    EXPECT_NEAR(sheet.widths.value("A"), 20, 1);

    // No beneficiary in the range.
    f->lowestAge()->setValue(5);
    f->highestAge()->setValue(4);
    press(f, "cmdimprime");
    EXPECT_EQ(dialogs.last().text, "No existen datos para emitir el reporte.");
}

// Client 0285 without the beneficiary types: the screen says so and does not open; for
// another client the procedures are not needed.
TEST_P(FamilyReportTest, TypesUnreadableAtOpening) {
    setMember("A1");
    ServerCatalog::instance().remove(QStringLiteral("USP_SEL_TiposBeneficiarios"));
    {
        Screen other = open("asfrfamibe");
        EXPECT_TRUE(other.started);
    }
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0285");
    Screen sc = open("asfrfamibe");
    schema::registerFamilyRoutines(ServerCatalog::instance());
    EXPECT_FALSE(sc.started);
    EXPECT_EQ(dialogs.last().text, "No se pudieron obtener los beneficiarios");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

}  // namespace
