// The members' vehicles: the search over members with vehicles and its pick, the member
// search with its right, the year rule, the order of entry, a modify that keeps member and
// plate, the table's key, and the print of the member's vehicles in member mode.
#include "MemberRowsFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "formas/members/records/asfpvehias.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QSpinBox>

namespace {

using namespace memberrowstest;

class VehiclesTest : public RowsTest {
protected:
    std::unique_ptr<asfpvehias> open(const QStringList& args = {}, std::initializer_list<int> rights = {1, 2, 3, 4, 5}) {
        Screen s = make(QStringLiteral("asfpvehias"), rights);
        return start(std::unique_ptr<asfpvehias>(dynamic_cast<asfpvehias*>(s.widget.release())), args);
    }
    void vehicle(const char* member, const char* plate, const char* brand, const char* year) {
        insert("asvehiasoc", {{"cidasociad", member}, {"cnumeplaca", plate}, {"cmarcavehi", brand}, {"cmodeloveh", year}});
    }
    static QSpinBox* year(const asfpvehias& s) { return s.findChild<QSpinBox*>("spncmodeloveh"); }
    static void newVehicle(asfpvehias& s, const char* member, const char* plate, const char* brand) {
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        if (!s.memberMode()) s.memberBox()->setValue(member);
        s.findChild<txttexcarc*>("txtcnumeplaca")->setValue(plate);
        s.findChild<txttexcarc*>("txtcmarcavehi")->setValue(brand);
    }
    static bool save(asfpvehias& s) { return s.grp()->runButton(MaintenanceGroup::Save); }
};

// The search lists members with vehicles only and shows the chosen member's first vehicle.
TEST_P(VehiclesTest, SearchAndPick) {
    vehicle("A2", "PLB-2", "Toyota", "2010");
    vehicle("A2", "PLA-1", "Nissan", "2005");
    vehicle("A3", "XYZ-9", "Kia", "2019");
    auto s = open();
    ASSERT_TRUE(started) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(s->staysOnTop());
    EXPECT_EQ(s->memberBox()->text(), "A2");
    EXPECT_EQ(w<txttexcarc>(*s, "txtcnumeplaca")->text(), "PLA-1") << "the first in key order";
    EXPECT_EQ(year(*s)->value(), 2005);
    SearchSeen seen;
    script.onModal<BUSQUEDAS>([&seen](BUSQUEDAS* b) {
        seen.title = b->windowTitle();
        const Cursor& r = b->rows();
        for (int i = 0; i < r.rowCount(); ++i) seen.headers << r.value(i, 0).toString();
        auto* grid = b->findChild<QTableView*>("grdbusqueda");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        b->aceptar();
    });
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Search));
    EXPECT_EQ(seen.title, "Búsqueda de Asociados o Clientes");
    // Members with a vehicle only, by name (the parameters' criterion is "N").
    EXPECT_EQ(seen.headers, (QStringList{"A3", "A2"}));
    EXPECT_EQ(s->memberBox()->text(), "A3");
    EXPECT_EQ(w<txttexcarc>(*s, "txtcnumeplaca")->text(), "XYZ-9");
    EXPECT_EQ(w<txttexcarc>(*s, "txtapellido1")->text(), "PEREZ");
}

// Model year up to next year, and no message when beyond; a new vehicle starts at the year
// shown before; a modify keeps member and plate; the key refuses a second vehicle of that
// plate for the member.
TEST_P(VehiclesTest, YearModifyAndKey) {
    auto s = open();
    ASSERT_TRUE(started);
    EXPECT_EQ(year(*s)->value(), 1990) << "nothing shown yet";
    EXPECT_EQ(year(*s)->minimum(), 1850);
    EXPECT_EQ(year(*s)->maximum(), 3000);
    newVehicle(*s, "A1", "AAA-1", "Mazda");
    EXPECT_EQ(year(*s)->value(), 1990);
    year(*s)->setValue(2026);
    dialogs.clear();
    EXPECT_FALSE(save(*s));
    EXPECT_TRUE(dialogs.empty()) << "refused without a message";
    year(*s)->setValue(2025);
    w<QPlainTextEdit>(*s, "edtccaracvehi")->setPlainText(QString(130, u'c'));
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(rows("asvehiasoc", "cidasociad, cnumeplaca, cmarcavehi, cmodeloveh"), "A1/AAA-1/Mazda/2025");
    EXPECT_EQ(conn().scalar("SELECT ccaracvehi FROM asvehiasoc").toString().size(), 120);

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(s->memberBox()->isEnabled());
    EXPECT_FALSE(w(*s, "txtcnumeplaca")->isEnabled());
    EXPECT_TRUE(w(*s, "txtcmarcavehi")->isEnabled());
    w<txttexcarc>(*s, "txtcmarcavehi")->setValue("Mazda 3");
    ASSERT_TRUE(save(*s));
    EXPECT_EQ(rows("asvehiasoc", "cidasociad, cnumeplaca, cmarcavehi"), "A1/AAA-1/Mazda 3");

    newVehicle(*s, "A1", "AAA-1", "Otro");
    EXPECT_EQ(year(*s)->value(), 2025) << "the year shown before";
    EXPECT_FALSE(save(*s));
    EXPECT_TRUE(dialogs.anyContains("ya existe") || dialogs.anyContains("duplic") || !dialogs.empty());
    EXPECT_EQ(rows("asvehiasoc", "cmarcavehi"), "Mazda 3");
}

// The save checks, the first that fails alone.
TEST_P(VehiclesTest, SaveChecks) {
    const struct Case {
        const char* member;
        const char* plate;
        const char* brand;
        const char* text;
    } cases[] = {
        {"", "", "", "El código no puede quedar vacío o la información es incorrecta. Favor verificar"},
        {"A1", "", "", "El número de placa no puede quedar vacía o la información es incorrecta. Favor verificar"},
        {"A1", "P-1", "", "La marca del vehículo no puede quedar vacío o la información es incorrecta.  Favor verificar"},
    };
    auto s = open();
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        newVehicle(*s, c.member, c.plate, c.brand);
        dialogs.clear();
        EXPECT_FALSE(save(*s));
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(dialogs.last().title, "Validando");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Cancel));
    }
}

// The order of entry, with the keyboard: no plate before the member, no brand before the
// plate.
TEST_P(VehiclesTest, OrderOfEntry) {
    auto s = open();
    ASSERT_TRUE(started);
    if (!activated) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    auto* plate = w<txttexcarc>(*s, "txtcnumeplaca");
    auto* brand = w<txttexcarc>(*s, "txtcmarcavehi");
    w(*s, "botoninfoaso1")->setFocus();
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s->memberBox());
    EXPECT_EQ(dialogs.last().text, "La Codigo del Asociado no puede quedar vacío");
    EXPECT_EQ(dialogs.last().title, "Error de Validación");
    typeOnFocus("A1");
    pressOnFocus(Qt::Key_Tab);   // to the search button, the information button, the plate
    pressOnFocus(Qt::Key_Tab);
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), plate);
    EXPECT_EQ(w<txttexcarc>(*s, "txtapellido2")->text(), "MORA");
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), plate);
    EXPECT_EQ(dialogs.last().text, "El número de Placa no puede quedar vacía");
    typeOnFocus("P-7");
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), brand);
}

// The member box: an id no member has is emptied and the search opens; the search asks
// right 4 and logs a refusal.
TEST_P(VehiclesTest, MemberBox) {
    auto s = open();
    ASSERT_TRUE(started);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    s->memberBox()->setValue("ZZ");
    EXPECT_FALSE(s->memberBox()->interactiveValid());
    EXPECT_EQ(seen.title, "Buscar Asociados");
    EXPECT_EQ(seen.headers, (QStringList{"Código del Asociado", "Cédula del Asociado", "Nombre del Asociado"}));
    EXPECT_EQ(seen.widths, (QList<int>{120, 115, 260}));
    EXPECT_EQ(s->memberBox()->text(), "A2");

    grantRights("ANA", "0301017", {1, 2, 3, 5});
    dialogs.clear();
    s->memberSearchButton()->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"No posee derecho de Busqueda"});
    EXPECT_TRUE(rows("gebitacora WHERE caccioneje = '20'", "cdetallesi").startsWith("SIN DERECHO A DATOS"));
}

// Member mode: the member's vehicles only, a new one takes the member, and the print lists
// the member's vehicles only.
TEST_P(VehiclesTest, MemberModeAndPrint) {
    vehicle("A1", "AAA-1", "Mazda", "2020");
    vehicle("A2", "BBB-2", "Kia", "2012");
    PdfRecorder reports;
    auto s = open({"A2"});
    ASSERT_TRUE(started);
    EXPECT_EQ(w<txttexcarc>(*s, "txtcnumeplaca")->text(), "BBB-2");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Next));
    EXPECT_EQ(s->memberBox()->text(), "A2");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(reports.layouts, QStringList{"asrevehias"});
    EXPECT_EQ(reports.rows.rowCount(), 1);
    EXPECT_TRUE(reports.texts[0].contains("BBB-2"));
    EXPECT_FALSE(reports.texts[0].contains("AAA-1"));
    EXPECT_TRUE(s->staysOnTop());
    newVehicle(*s, "", "CCC-3", "Ford");
    EXPECT_EQ(s->memberBox()->text(), "A2");
    EXPECT_FALSE(s->memberBox()->isEnabled());
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(rows("asvehiasoc", "cidasociad, cnumeplaca"), "A1/AAA-1 A2/BBB-2 A2/CCC-3");

    // From the menu, every member's; with no vehicle, the message.
    auto all = open();
    ASSERT_TRUE(all->grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(reports.rows.rowCount(), 3);
    ASSERT_TRUE(conn().exec("DELETE FROM asvehiasoc"));
    dialogs.clear();
    ASSERT_TRUE(all->grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Alguno de los datos para generar el reporte son \nincorrecto o nohay información.  Favor verificar"});
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
}

TEST_P(VehiclesTest, Screenshot) {
    if (isPg()) GTEST_SKIP() << "one picture";
    vehicle("A1", "AAA-1", "Mazda", "2020");
    auto s = open();
    ASSERT_TRUE(started);
    saveScreenshot(s.get(), "asfpvehias");
}

VELNOR_DB_TEST_SUITE(VehiclesTest);

}  // namespace
