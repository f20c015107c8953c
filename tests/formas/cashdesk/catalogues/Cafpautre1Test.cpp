// The authorised persons screen cafpautre1 and the report cafrautret: the member check,
// a person added by the keyboard, a duplicate refused, the signature path, the delete
// kept by receipts and authorisations, the rights of the buttons, and the report with
// its filters.
#include "CataloguesFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/catalogues/AuthorisedPersonStore.h"
#include "formas/cashdesk/catalogues/cafpautre1.h"
#include "formas/cashdesk/catalogues/cafrautret.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Seeds the members, relationships and persons both suites rely on. Several tests count whole
// tables, so an extra seed row here changes their expected numbers; ButtonsAskTheirRights, for
// one, expects exactly two rows in caretiross.
class Cafpautre1Test : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        // A skip or fatal assertion in the base SetUp returns only from that function, so without
        // this check the seeding below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1501013", "cafpautre1", "Autorizados para Retiros");
        // The working date is fixed and differs from the seeded creation dates of 1 May 2025; the
        // test that adds a person compares dfechacrea with it.
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 2);
        exec("INSERT INTO astipoplan (ctipoplani, cnombtipop) VALUES ('01', 'Mensual')");
        // Member 100's name has a double space inside and spaces at the end, to show which of them
        // the screen keeps. Member 300 points to payroll type 09, which has no row in astipoplan.
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom, cnombreaso, ctipoplani) VALUES"
             " ('100', 'MORA  SOTO ANA   ', 'ANA', '01'), ('200', 'LUIS', 'LUIS', '01'), ('300', 'SIN TIPO', 'X', '09')");
        exec("INSERT INTO asparentes (ccodparent, cdescparen) VALUES ('01', 'Hijo'), ('02', 'Esposa')");
        // Person 222 has relationship 99, absent from asparentes, so member 100 has two stored
        // persons but only one that the list shows.
        exec("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut, ccodparent, dfechacrea) VALUES"
             " ('100', '111', 'PEDRO MORA', '01', ?), ('100', '222', 'SIN PARENTESCO', '99', ?)",
             {QDateTime(QDate(2025, 5, 1), QTime()), QDateTime(QDate(2025, 5, 1), QTime())});
    }
    static txttexcarc* box(QWidget& s, const char* name) { return get<txttexcarc>(s, name); }
    static QPushButton* button(QWidget& s, const char* name) { return get<QPushButton>(s, name); }
    // Runs the field's validation directly, so it needs no window focus, and returns the result of
    // that validation.
    static bool chooseMember(cafpautre1& s, const QString& id) {
        box(s, "txtcidasociad")->setText(id);
        return box(s, "txtcidasociad")->interactiveValid();
    }
};

// The member check: a member whose payroll type has no row is not defined; the list
// leaves out a person whose relationship has no row.
TEST_P(Cafpautre1Test, MemberCheck) {
    auto s = openScreen<cafpautre1>();
    // 999 has no member row at all, while 300 has one whose payroll type is missing; both must
    // give the same message and empty the box.
    for (const char* id : {"999", "300"}) {
        // The expected list holds exactly one message, so the one from the previous pass must go
        // first.
        dialogs.clear();
        EXPECT_FALSE(chooseMember(*s, id)) << id;
        EXPECT_EQ(dialogs.texts(), QStringList{"El usuario no está definido"}) << id;
        EXPECT_TRUE(box(*s, "txtcidasociad")->text().isEmpty());
    }
    ASSERT_TRUE(chooseMember(*s, "100"));
    // The spaces at the end are gone, but the double space inside the name stays.
    EXPECT_EQ(get<QLineEdit>(*s, "txtcnombreaso")->text(), "MORA  SOTO ANA");
    EXPECT_EQ(get<CursorGrid>(*s, "gridAutorizados")->model()->rowCount(), 1);
    EXPECT_EQ(box(*s, "txtcnombreaut")->text(), "PEDRO MORA");
    EXPECT_TRUE(get<QTabWidget>(*s, "pageAutorizados")->isTabEnabled(1));
}

// A person typed with the keyboard from the menu; the same identity number again for the
// same member is refused, for another member it is accepted.
TEST_P(Cafpautre1Test, PersonAddedFromTheMenuAndDuplicateRefused) {
    cafpautre1* s = openFromMenu<cafpautre1>("cafpautre1");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    type(box(*s, "txtcidasociad"), "100");
    QTest::keyClick(box(*s, "txtcidasociad"), Qt::Key_Tab);
    saveScreenshot(s, "cafpautre1");
    // The same button opens the entry and, on the next click, saves it; modificando() tells the
    // two states apart.
    QTest::mouseClick(button(*s, "cmdAgregar"), Qt::LeftButton);
    ASSERT_TRUE(s->modificando());
    EXPECT_TRUE(box(*s, "txtccedulaaut")->isEnabled());
    QTest::keyClicks(box(*s, "txtccedulaaut"), "333");
    QTest::keyClicks(box(*s, "txtcnombreaut"), "MARTA ROJAS");
    auto* relation = get<cmbingrsql>(*s, "cmbccodparent");
    relation->setFocus();
    // One step down picks the first relationship, which the saved row shows as 01.
    QTest::keyClick(relation, Qt::Key_Down);
    // The answer is scripted before the click because the file is asked for while the click is
    // being handled. The path has 300 characters and the row read back below holds 250.
    dialogs.answerFile(QString(300, 'f'));
    QTest::mouseClick(button(*s, "cmdBuscaFirma"), Qt::LeftButton);
    QTest::mouseClick(button(*s, "cmdAgregar"), Qt::LeftButton);
    EXPECT_FALSE(s->modificando()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(row("SELECT cnombreaut, ccodparent, LENGTH(crutafirma) FROM caretiross WHERE ccedulaaut = '333'"),
              "MARTA ROJAS|01|250");
    EXPECT_EQ(conn().scalar("SELECT dfechacrea FROM caretiross WHERE ccedulaaut = '333'").toDate(), globals().vpbdfechahoy)
        << "created on the working date";
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1' AND cformasist = 'cafpautre1'"), 1);

    // From here on the fields are set by code, without the keyboard. Person 333 already exists for
    // member 100, so this save must fail.
    button(*s, "cmdAgregar")->click();
    box(*s, "txtccedulaaut")->setText("333");
    box(*s, "txtcnombreaut")->setText("OTRA");
    dialogs.clear();
    button(*s, "cmdAgregar")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Ya existe un autorizado con la cédula 333"});
    // The refusal leaves the entry open with its data, so it has to be cancelled before another
    // member is chosen.
    EXPECT_TRUE(s->modificando());
    button(*s, "cmdEditar")->click();   // cancel
    ASSERT_TRUE(chooseMember(*s, "200"));
    button(*s, "cmdAgregar")->click();
    box(*s, "txtccedulaaut")->setText("333");
    box(*s, "txtcnombreaut")->setText("MARTA ROJAS");
    get<cmbingrsql>(*s, "cmbccodparent")->setValue(QStringLiteral("02"));
    button(*s, "cmdAgregar")->click();
    // One row belongs to member 100 and one to member 200: the identity number is unique only
    // within a member.
    EXPECT_EQ(number("SELECT COUNT(*) FROM caretiross WHERE ccedulaaut = '333'"), 2);
}

// The delete: kept while a receipt (current or in history) names the person or while the
// person holds authorisations; otherwise deleted with its audit line.
TEST_P(Cafpautre1Test, DeleteRules) {
    const struct {
        const char* what;
        const char* setup;
        bool kept;
        const char* message;
    } cases[] = {
        {"current receipt", "INSERT INTO caenctrans (cnumrecibo, ccodigocaj, cidasociad, ccedulaaut) VALUES ('1', '001', '100', '111')",
         true, "No se puede eliminar el autorizado debido a que posee transacciones"},
        {"receipt in history", "INSERT INTO cahenctran (cnumrecibo, ccodigocaj, cidasociad, ccedulaaut) VALUES ('1', '001', '100', '111')",
         true, "No se puede eliminar el autorizado debido a que posee transacciones"},
        {"authorisation", "INSERT INTO caautoreti (cidasociad, ccedulaaut, ccoddeducc) VALUES ('100', '111', '0001')", true,
         "La persona autorizada no puede ser eliminada ya que posee autorizaciones de retiro"},
        {"another member's receipt", "INSERT INTO caenctrans (cnumrecibo, ccodigocaj, cidasociad, ccedulaaut) VALUES ('1', '001', '200', '111')",
         false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A receipt or authorisation left by the previous case would keep the person for the wrong
        // reason.
        for (const char* t : {"caenctrans", "cahenctran", "caautoreti"}) exec(QStringLiteral("DELETE FROM %1").arg(t));
        // Puts the person back if an earlier case deleted it; when the row is still there, the
        // conflict on member and identity number makes this do nothing.
        exec("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut, ccodparent) VALUES ('100', '111', 'PEDRO MORA', '01')"
             " ON CONFLICT (cidasociad, ccedulaaut) DO NOTHING");
        exec(QString::fromLatin1(c.setup));
        auto s = openScreen<cafpautre1>();
        ASSERT_TRUE(chooseMember(*s, "100"));
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        button(*s, "cmdEliminar")->click();
        // The count needs no member filter, since 111 is a person of member 100 only; member 200
        // has that number just on a receipt.
        EXPECT_EQ(number("SELECT COUNT(*) FROM caretiross WHERE ccedulaaut = '111'"), c.kept ? 1 : 0);
        if (c.message) EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
    }
    // Counted after all four cases: only the last one deletes, so the three refused deletes must
    // have left no such audit line.
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '3' AND cformasist = 'cafpautre1'"), 1);
}

// Without the rights, add, edit and delete are refused, logged, and change nothing.
TEST_P(Cafpautre1Test, ButtonsAskTheirRights) {
    grantRights("ANA", "1501013", {4});
    auto s = openScreen<cafpautre1>();
    ASSERT_TRUE(chooseMember(*s, "100"));
    for (const char* name : {"cmdAgregar", "cmdEditar", "cmdEliminar"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        // With Yes ready, a delete that asked its question first would go on and show up as a
        // wrong dialog count or a missing person.
        dialogs.answer(Dialogs::Yes);
        button(*s, name)->click();
        ASSERT_EQ(dialogs.shown().size(), 1u) << "no question before the right";
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        EXPECT_FALSE(s->modificando());
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 3);
    EXPECT_EQ(number("SELECT COUNT(*) FROM caretiross"), 2);
}

// Adds products and authorisations to the inherited seed, so the report also sees members 100, 200
// and 300 and their persons.
class CafrautretTest : public Cafpautre1Test {
protected:
    void SetUp() override {
        Cafpautre1Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1509001", "cafrautret", "Reporte de Autorizados para Retiros");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('0001', 'Ahorro a la vista'), ('0002', 'Navideño')");
        // Product 0001 has two instances, 001 of member 100 and 002 of member 200; product 0002
        // has none here.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc) VALUES ('100', '0001', '001'), ('200', '0001', '002')");
        exec("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut, ccodparent) VALUES ('200', '444', 'ROSA', '02')");
        // The third authorisation names an instance with no row in dededucaso, yet the unfiltered
        // report still counts it, giving three rows.
        exec("INSERT INTO caautoreti (cidasociad, ccedulaaut, ccoddeducc, cnumdeducc, nmontomaxi) VALUES"
             " ('100', '111', '0001', '001', 5000), ('200', '444', '0001', '002', 700), ('100', '111', '0002', '001', 10)");
    }
};

// The filters: none lists every authorisation; product and instance without a member list
// that instance of every member; the checks of the print button come first.
TEST_P(CafrautretTest, ReportFilters) {
    PdfRecorder reports;
    cafrautret* s = openFromMenu<cafrautret>("cafrautret");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    saveScreenshot(s, "cafrautret");
    s->print();
    ASSERT_EQ(reports.layouts, QStringList{"careautret"}) << reports.error.toStdString();
    EXPECT_EQ(reports.rows.rowCount(), 3);
    EXPECT_TRUE(reports.lastText().contains("PEDRO MORA")) << reports.lastText().toStdString();

    // The member filter is ticked with no member entered, so print() must stop at the message. The
    // recorder's list of layouts grows with each report, and its size of 2 further down proves
    // this attempt printed nothing.
    get<QCheckBox>(*s, "chkasociado")->setChecked(true);
    s->print();
    EXPECT_EQ(dialogs.last().text, "Debe seleccionar un asociado");
    get<QCheckBox>(*s, "chkasociado")->setChecked(false);

    get<QCheckBox>(*s, "chkproducto")->setChecked(true);
    auto* instances = get<cmbingrsql>(*s, "cmbnumerador");
    EXPECT_EQ(instances->count(), 2);
    // Instance 002 of product 0001 belongs to member 200 alone, so of the three authorisations
    // only ROSA's remains.
    instances->setValue(QStringLiteral("002"));
    s->print();
    ASSERT_EQ(reports.layouts.size(), 2);
    EXPECT_EQ(reports.rows.rowCount(), 1);
    EXPECT_TRUE(reports.lastText().contains("ROSA")) << reports.lastText().toStdString();

    box(*s, "txtcidasociad")->setText("999");
    get<QCheckBox>(*s, "chkasociado")->setChecked(true);
    dialogs.clear();
    // Unlike the member check of cafpautre1, an unknown member here gives the message but the
    // validation still returns true.
    EXPECT_TRUE(box(*s, "txtcidasociad")->interactiveValid());
    EXPECT_EQ(dialogs.texts(), QStringList{"El asociado seleccionado no existe"});
}

VELNOR_DB_TEST_SUITE(Cafpautre1Test);
VELNOR_DB_TEST_SUITE(CafrautretTest);

}  // namespace
