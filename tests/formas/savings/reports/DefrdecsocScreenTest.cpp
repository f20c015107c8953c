// The products-per-member report screen from the menu: the control interlocks, the rate
// check of the currency, a closed period's report printed and read back, the raw
// workbook written and read back.
#include "PdfRecorder.h"
#include "ScreenDriver.h"
#include "Screenshots.h"
#include "XlsxReader.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/forms/PublicVariables.h"
#include "formas/savings/SavingsScreens.h"
#include "formas/savings/reports/defrdecsoc.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Works on a small fixed book that the printed totals are traced from. Member M1 holds P1 and P2,
// member M2 only P1, so the current book has three rows: principal 500 + 500 + 900 = 1,900,
// interest 5 + 5 + 9 = 19, quotas 25 + 25 + 50 = 100. The period closed on 31/05/2024 has only the
// two P1 rows, with 400 and 4 each. A change to any of these amounts has to be carried into the
// expected texts of the tests.
class DefrdecsocScreenTest : public ScreenDriver {
protected:
    DefrdecsocScreenTest() : ScreenDriver(registerSavingsScreens) {}

    void SetUp() override {
        ScreenDriver::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the inserts run.
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency(QStringLiteral("001"));
        // Both codes are cleared first, so the insert cannot collide with currencies already in
        // the table.
        exec("DELETE FROM comoneda WHERE ccodmoneda IN ('001', '002')");
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('001', 'COLONES'), ('002', 'DOLARES')");
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cutilcuota) VALUES"
             " ('P1', 'AHORRO NAVIDENO', '001', 'S'), ('P2', 'VIVIENDA', '001', 'S')");
        exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci) VALUES ('G1', 'VOLUNTARIOS')");
        exec("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'ACTIVO')");
        exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'PATRONO UNO')");
        exec("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('D1', 'CENTRAL')");
        exec("INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('V1', 'DIVISION')");
        // The surnames are padded with blanks to twelve characters, while the tests expect "MORA
        // SOLIS ANA M1" with single blanks. The padding is what puts that collapsing to the test.
        for (const char* m : {"M1", "M2"})
            exec("INSERT INTO asmaestras (cidasociad, cnombreaso, ccedulasoc, ccondasoci, cinstuasoc, cinstdepto, cidivision)"
                 " VALUES (?, ?, ?, '01', 'E1', 'D1', 'V1')",
                 {QString(m), QStringLiteral("MORA        SOLIS       ANA ") + m, QStringLiteral("C") + m});
        // The current book and a closed period of May with other balances.
        const QString insert = QStringLiteral(
            "INSERT INTO %1 (%2cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, nmtoporcen, nmtocuotas,"
            " dfechainic, dfecactman) VALUES (%3?, ?, '1', ?, ?, 0, ?, ?, ?)");
        const QDateTime updated(QDate(2024, 5, 20), QTime(9, 0));
        for (const char* m : {"M1", "M2"}) {
            // For the current book the extra column and its placeholder are empty, which leaves
            // seven bound values; the instance number '1' and the percentage 0 are literals in the
            // template.
            exec(insert.arg("dededucaso", "", ""), {QString(m), QStringLiteral("P1"), Decimal(500), Decimal(5), Decimal(25),
                                                   QDate(2023, 1, 2), updated});
            // The closed period puts its closing date in front, so eight values are bound. Its 400
            // differs from the current 500 so that a printed amount tells which table it was read
            // from.
            exec(insert.arg("dehdeducas", "dpercierre, ", "?, "),
                 {QDate(2024, 5, 31), QString(m), QStringLiteral("P1"), Decimal(400), Decimal(4), Decimal(25),
                  QDate(2023, 1, 2), updated});
        }
        // P2 is held by M1 alone and has no closed row, so the products differ in their number of
        // members: 2 for P1 and 1 for P2.
        exec(insert.arg("dededucaso", "", ""), {QStringLiteral("M1"), QStringLiteral("P2"), Decimal(900), Decimal(9),
                                               Decimal(50), QDate(2023, 1, 2), updated});
    }

    defrdecsoc* open() {
        auto* s = openFromMenu<defrdecsoc>(QStringLiteral("defrdecsoc"));
        // This expectation does not stop the test, so the callers assert the pointer again before
        // they use it.
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        return s;
    }
    // The user goes down the list with the arrow keys to the item that starts so.
    static void pick(QWidget& s, const char* list, const QString& text) {
        auto* c = get<cmbingrsql>(s, list);
        c->setFocus();
        // Home makes the search start at the first item whatever was chosen before. The loop takes
        // at most count() steps, and when no item matches it ends without an error, so the caller
        // has to check what was selected.
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < c->count() && !c->currentText().startsWith(text); ++i) QTest::keyClick(c, Qt::Key_Down);
    }
    static void space(QWidget& s, const char* box) {
        auto* b = get<checkboxqx>(s, box);
        b->setFocus();
        // The key toggles the box, so the result depends on its present state: a second call on
        // the same box undoes the first.
        QTest::keyClick(b, Qt::Key_Space);
    }
};

TEST_P(DefrdecsocScreenTest, OpensOnEveryListsAllEntryAndLocksTheControlsThatGoTogether) {
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(activate(s));
    saveScreenshot(s, QStringLiteral("defrdecsoc"));
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbccoddeducc")->currentText(), "TODOS LOS PRODUCTOS");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbestatus")->currentText(), "TODOS LOS ESTATUS");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbgroupby")->currentText(), "PRODUCTO");
    EXPECT_EQ(get<QLineEdit>(*s, "txtntipocambi")->text(), "1.00");

    // A product locks the product groups; back on "all" they are free again.
    pick(*s, "cmbccoddeducc", QStringLiteral("AHORRO"));
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbccoddeducc")->value().toString(), "P1");
    EXPECT_FALSE(get<cmbingrsql>(*s, "cmbccodigrupo")->isEnabled());
    pick(*s, "cmbccoddeducc", QStringLiteral("TODOS"));
    EXPECT_TRUE(get<cmbingrsql>(*s, "cmbccodigrupo")->isEnabled());

    // One member: the member filters and "Históricos" are locked, the sub-departments are not.
    space(*s, "chkcidasociad");
    for (const char* locked : {"cmbinstituciones", "cmbestatus", "chklHistorico", "chkIngresoInst", "chkBloqueado"})
        EXPECT_FALSE(get<QWidget>(*s, locked)->isEnabled()) << locked;
    EXPECT_TRUE(get<QWidget>(*s, "cmbsubdepto")->isEnabled());
    type(get<QLineEdit>(*s, "txtcidasociad"), QStringLiteral("M1"));
    // Leaving the field with Tab comes before the name is checked; typing the code alone is not
    // taken as enough.
    QTest::keyClick(get<QLineEdit>(*s, "txtcidasociad"), Qt::Key_Tab);
    EXPECT_EQ(get<QLineEdit>(*s, "txtcnombre")->text(), "MORA SOLIS ANA M1");
    type(get<QLineEdit>(*s, "txtcidasociad"), QStringLiteral("NADIE"));
    QTest::keyClick(get<QLineEdit>(*s, "txtcidasociad"), Qt::Key_Tab);
    // With no message shown the index would be -1, for which value() gives an empty string, so the
    // check fails instead of reading outside the list.
    EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), "El usuario no está definido");
    EXPECT_TRUE(get<QLineEdit>(*s, "txtcidasociad")->text().isEmpty());
    space(*s, "chkcidasociad");
    EXPECT_TRUE(get<QWidget>(*s, "chklHistorico")->isEnabled());

    // "Monto + interés" frees its operator and locks "Monto" and "Intereses".
    space(*s, "chktodo");
    EXPECT_FALSE(get<QWidget>(*s, "chkMonto")->isEnabled());
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbcopermoint")->currentText(), ">");
    // Ignoring quotas locks the two zero filters, which start locked.
    EXPECT_FALSE(get<QWidget>(*s, "chkCuota")->isEnabled());
    // One toggle is expected to free the filters, so this box has to start ticked.
    space(*s, "chkignora");
    EXPECT_TRUE(get<QWidget>(*s, "chkCuota")->isEnabled());
}

TEST_P(DefrdecsocScreenTest, AForeignCurrencyWithoutARateGoesBackToTheLocalOne) {
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(activate(s));
    pick(*s, "cboMonedas", QStringLiteral("DOL"));
    // The program's own date is used both in the expected message and in the rate stored below, so
    // the two agree even if the system clock differs.
    const QDate today = globals().vpbdfechahoy;
    EXPECT_TRUE(dialogs.texts().contains("No se ha ingresado el tipo de cambio de DOLARES para el " +
                                         today.toString("dd/MM/yyyy") + "."))
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<cmbingrsql>(*s, "cboMonedas")->value().toString().trimmed(), "001");

    // With the rate of the day the currency stays and its rate is shown.
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 530.25, 525)",
         {QDateTime(today, QTime(0, 0))});
    pick(*s, "cboMonedas", QStringLiteral("DOL"));
    EXPECT_EQ(get<cmbingrsql>(*s, "cboMonedas")->value().toString().trimmed(), "002");
    // The stored rates are 530.25 in ntipocamve and 525 in ntipocamco; the different values show
    // that the first is the one displayed.
    EXPECT_EQ(get<QLineEdit>(*s, "txtntipocambi")->text(), "530.25");
    EXPECT_EQ(s->findChild<QLabel*>("lblctipocambi")->text(), "Tipo cambio a hoy");

    // "Todas las Monedas" with a currency lacking the rate of the closing: unchecked again.
    space(*s, "chklHistorico");
    space(*s, "chkTodoLocal");
    EXPECT_FALSE(get<checkboxqx>(*s, "chkTodoLocal")->isChecked());
    EXPECT_TRUE(get<QWidget>(*s, "cboMonedas")->isEnabled());
}

TEST_P(DefrdecsocScreenTest, AClosedPeriodOfOneProductPrintsItsRowsWithTheirTotals) {
    PdfRecorder reports;
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(activate(s));
    pick(*s, "cmbccoddeducc", QStringLiteral("AHORRO"));
    space(*s, "chklHistorico");
    EXPECT_EQ(get<cmbingrsql>(*s, "dPerCierre")->currentText(), "31/05/2024");
    EXPECT_EQ(s->findChild<QLabel*>("lblctipocambi")->text(), "Tipo cambio ");
    // The answer is queued before the button is pressed, since the question comes up while the
    // press is being handled.
    dialogs.answer(Dialogs::No);   // "¿Lo desea Resumido?": the detail
    press(*s, "Botonimpresora1");
    // Fatal, because the text read next needs a printed document.
    ASSERT_EQ(reports.layouts, QStringList{"deredecso4"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(reports.documents, QStringList{"Cartera de Productos por Asociado"}) << "named by the report, not its layout";
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains("Cierre al: 31/05/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("MORA SOLIS ANA M1")) << text.toStdString();
    EXPECT_TRUE(text.contains("400.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("800.00")) << text.toStdString();   // the product's total of the period
    EXPECT_FALSE(text.contains("500.00")) << text.toStdString();  // not the current balance
    EXPECT_FALSE(text.contains("VIVIENDA")) << text.toStdString();

    // The screen's public values while it is open; all but the local currency go with it.
    EXPECT_EQ(PublicVariables::value("vlcc_dfecharep").toString(), "Cierre al: 31/05/2024");
    EXPECT_EQ(PublicVariables::value("cpbc_monelocal").toString(), "001");
    EXPECT_EQ(PublicVariables::value("cpbn_tipcamhoy").toDouble(), 1.0);
    EXPECT_TRUE(PublicVariables::isDeclared("vpbc_descrirep"));
    // The values are read before closing, as closing the screen is what removes them.
    s->close();
    for (const char* name : {"vlcc_dfecharep", "vpbc_descrirep", "cpbc_moneextra", "cpbn_tipcamhoy"})
        EXPECT_FALSE(PublicVariables::isDeclared(name)) << name;
    EXPECT_TRUE(PublicVariables::isDeclared("cpbc_monelocal"));
}

TEST_P(DefrdecsocScreenTest, TheRawExportWritesEveryRowToTheChosenFolder) {
    PdfRecorder reports;
    QTemporaryDir dir;
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(activate(s));
    space(*s, "chkExportarExcel");
    dialogs.answerFile(dir.path());
    press(*s, "cmdBuscarDirectorio");
    EXPECT_EQ(get<QLineEdit>(*s, "txtArchivo")->text(), dir.path());
    // The path is typed without an extension, and the workbook is then looked for as cartera.xlsx.
    type(get<QLineEdit>(*s, "txtArchivo"), dir.filePath(QStringLiteral("cartera")));
    // The two answers are used in the order the questions appear, so they cannot be told apart by
    // value here, only by position.
    dialogs.answer(Dialogs::No);   // the detail
    dialogs.answer(Dialogs::No);   // no print after the export
    press(*s, "Botonimpresora1");
    EXPECT_TRUE(reports.layouts.isEmpty());
    const auto sheet = xlsxread::read(dir.filePath(QStringLiteral("cartera.xlsx")));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(sheet.maxRow, 4);   // the titles and the three current instances
    EXPECT_EQ(sheet.cell("A1").value, "ccoddeducc");
    QString principal;   // the column titled nmtoprinci
    // The column is found by its title, so the export may reorder its columns, but only A to Z are
    // searched.
    for (char col = 'A'; col <= 'Z' && principal.isEmpty(); ++col)
        if (sheet.cell(QString(QChar(col)) + "1").value == "nmtoprinci") principal = QString(QChar(col));
    QStringList principals;
    for (int r = 2; r <= sheet.maxRow; ++r) principals << sheet.cell(principal + QString::number(r)).value;
    // Sorting leaves the order of the rows out of the check.
    principals.sort();
    EXPECT_EQ(principals, (QStringList{"500", "500", "900"}));
}

TEST_P(DefrdecsocScreenTest, TheMemberListAndTheSummaryPrintTheirOwnLayouts) {
    struct Case {
        const char* what;
        int grouping;   // the item of "Agrupar datos por:"
        // Queued in the order asked; an empty list stands for a grouping that prints without
        // asking.
        std::vector<int> answers;   // the questions of detail or summary and of the quotas
        const char* layout;
        QStringList shown;
    };
    // The expected lines come from the current book. P1 has 2 members, 500 + 500 = 1,000.00 and 5
    // + 5 = 10.00, with quotas 25 + 25 = 50.00. The listings by member and by department put the
    // quotas first in their totals, 100.00 1,900.00 19.00, while the summary with quotas puts them
    // last.
    const std::vector<Case> cases{
        {"by member", 0, {}, "deredecsoc", {"MORA SOLIS ANA M2", "VIVIENDA", "Total moneda: 100.00 1,900.00 19.00"}},
        {"summary by product", 1, {Dialogs::Yes, Dialogs::No}, "deredecso2",
         {"AHORRO NAVIDENO 2 1,000.00 10.00", "VIVIENDA 1 900.00 9.00", "Total moneda: 1,900.00 19.00"}},
        {"summary with the quotas", 1, {Dialogs::Yes, Dialogs::Yes}, "deredecso9",
         {"AHORRO NAVIDENO 2 1,000.00 10.00 50.00", "Total moneda: 1,900.00 19.00 100.00"}},
        {"summary by employer", 2, {Dialogs::Yes}, "deredecso3",
         {"PATRONO UNO AHORRO NAVIDENO 2 1,000.00 10.00", "Total moneda: 1,900.00 19.00"}},
        {"by department", 3, {}, "deredecso5",
         {"Departamento: CENTRAL", "MORA SOLIS ANA M2", "Total departamento: 100.00 1,900.00 19.00"}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the layouts of earlier cases out of the comparison.
        PdfRecorder reports;
        auto* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(activate(s));
        pick(*s, "cmbgroupby", get<cmbingrsql>(*s, "cmbgroupby")->itemText(c.grouping));
        for (int a : c.answers) dialogs.answer(a);
        press(*s, "Botonimpresora1");
        // A wrong layout ends the whole test, leaving the later cases unrun; a missing text below
        // is reported and the loop goes on.
        ASSERT_EQ(reports.layouts, QStringList{c.layout}) << c.what << reports.error.toStdString() << dialogs.texts().join(u'|').toStdString();
        for (const QString& text : c.shown) EXPECT_TRUE(reports.lastText().contains(text)) << c.what << ": " << text.toStdString()
                                                                                        << "\n" << reports.lastText().toStdString();
        s->close();
        // Deletions left pending by the close are carried out now, without waiting for an event
        // loop, so the next case does not open beside the old screen. The pointer must not be used
        // after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

VELNOR_DB_TEST_SUITE(DefrdecsocScreenTest);

}  // namespace
