// The member's applications and his resignations, liquidations and re-entries on both
// engines: status texts and days, conditions before and after (kept when a catalogue
// misses them), the order per client, one failing list leaving the others loaded, and
// the printed report ordered by kind.
#include "AvailabilityFixture.h"

#include "clases/grid/CursorGrid.h"
#include "formas/members/inquiry/availability/HistoryForms.h"
#include "formas/members/inquiry/availability/InquiryMemberForms.h"
#include "formas/members/inquiry/availability/MemberHistory.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace history;

namespace {

// Sets up the catalogues that turn codes into texts, while each test adds its own applications or
// records. The reads are checked directly first, and then through the two forms, where the same
// rows pass from the database to the grids and on to the printed report.
class MemberHistoryTest : public AvailabilityTest {
protected:
    void SetUp() override {
        AvailabilityTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed start has
        // to be checked before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        line("L1", "N");
        labour("01", "Propiedad", "01");
        labour("02", "Pensionado", "02");
        insert(QStringLiteral("ascondasoc"), {{QStringLiteral("ccondasoci"), QStringLiteral("02")}, {QStringLiteral("cnombconda"), QStringLiteral("Inactivo")}});
        insert(QStringLiteral("asmotivliq"), {{QStringLiteral("ccodigomot"), QStringLiteral("M1")}, {QStringLiteral("cdescripli"), QStringLiteral("Jubilación")}});
        // The re-entry list shows the member's condition as it is now, taken from his own row, so
        // this update is what makes it read "Pensionado".
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccondlabor = '02' WHERE cidasociad = 'A1'")));
    }
    // Each labour condition also points to a member condition, so one code in a record can give
    // two texts: 02 is "Pensionado" as labour condition and "Inactivo" as member condition.
    void labour(const char* code, const char* name, const char* memberCondition) {
        insert(QStringLiteral("ascondlabo"), {{QStringLiteral("ccondlabor"), QString::fromLatin1(code)},
                                              {QStringLiteral("cnombcondl"), QString::fromLatin1(name)},
                                              {QStringLiteral("ccondasoci"), QString::fromLatin1(memberCondition)}});
    }
    // The application is made at 10:00 while the formalisation is a plain date. Days are counted
    // between dates and not by elapsed hours: 5 January at 10:00 to 20 January must give 15,
    // although fewer than 15 full days have passed.
    void applicationRow(const char* number, int status, QDate made, QDate formalised) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cnumsolici"), QString::fromLatin1(number)},
                                                    {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                                    {QStringLiteral("ccodigolin"), QStringLiteral("L1")},
                                                    {QStringLiteral("nstatusoli"), status},
                                                    {QStringLiteral("nmontoapro"), dec("1000")},
                                                    {QStringLiteral("dfesolicre"), QDateTime(made, QTime(10, 0))},
                                                    {QStringLiteral("ccodigousu"), QStringLiteral("ANA")}};
        // An invalid QDate means never formalised. The column is then left out of the insert and
        // stays null, which the list has to show as a null date and 0 days.
        if (formalised.isValid()) v.push_back({QStringLiteral("dfechaform"), formalised});
        insert(QStringLiteral("crsolicred"), v);
    }
    // One table holds the resignations (RE) and the liquidations (LF), told apart by the kind.
    // Before and after are labour condition codes. A reversal date is written only when one is
    // given, and the reversed mark is a separate argument, so a caller has to pass both for a
    // reversed liquidation.
    void record(int number, const char* kind, QDate created, const char* before, const char* after, const char* motive,
                const char* amount, const char* reversed = "N", QDate reversal = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                                    {QStringLiteral("cconsectut"), number},
                                                    {QStringLiteral("dfechacrea"), QDateTime(created, QTime(8, 0))},
                                                    {QStringLiteral("cstaliquid"), QString::fromLatin1(kind)},
                                                    {QStringLiteral("ccodcon1"), QString::fromLatin1(before)},
                                                    {QStringLiteral("ccodcon2"), QString::fromLatin1(after)},
                                                    {QStringLiteral("ccodigomot"), QString::fromLatin1(motive)},
                                                    {QStringLiteral("nmontoliq"), dec(amount)},
                                                    {QStringLiteral("creversada"), QString::fromLatin1(reversed)}};
        if (reversal.isValid()) v.push_back({QStringLiteral("dfechareve"), QDateTime(reversal, QTime(9, 0))});
        insert(QStringLiteral("ascopaliqu"), v);
    }
    // Two records of each kind with number and date rising together, so the order of a list can be
    // read from its numbers or amounts. Only record 3 is reversed, which makes it the single
    // source of a re-entry while it also remains among the liquidations.
    void records() {
        record(1, "RE", QDate(2024, 1, 10), "01", "02", "M1", "0");
        record(2, "RE", QDate(2025, 2, 10), "01", "99", "", "0");   // a condition the catalogue lacks, no motive
        record(3, "LF", QDate(2024, 3, 5), "01", "02", "", "1500.5", "S", QDate(2024, 9, 1));
        record(4, "LF", QDate(2025, 4, 5), "01", "02", "", "200");
    }
    MemberHistory reads() { return MemberHistory(conn(), Installation::current()); }
    // Turns one column into a string with a bar between rows, so order and content are compared
    // together. Dates lose their time and numbers get two decimals, so record number 2 reads
    // "2.00". An empty value still takes its place: "|Jubilación" is an empty first row and a
    // filled second one.
    std::string column(const Cursor& c, int k) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            const Value v = c.value(r, k);
            out << (v.isDate() ? v.toDate().toString(QStringLiteral("yyyy-MM-dd")) : v.isNumeric() ? v.toDecimal().toString(2) : v.toString());
        }
        return out.join(u'|').toStdString();
    }
};

// The rows are inserted in another order than the one expected, so the sorting must come from the
// read: by the date the application was made, newest first.
TEST_P(MemberHistoryTest, ApplicationsNewestFirstWithStatusTextsAndDays) {
    applicationRow("S1", 1, QDate(2026, 1, 5), QDate(2026, 1, 20));
    applicationRow("S2", 3, QDate(2026, 3, 1), {});      // never formalised
    applicationRow("S3", 9, QDate(2025, 2, 1), QDate(2026, 1, 1));   // a code without text
    applicationRow("S4", 7, QDate(2022, 1, 1), QDate(2025, 1, 1));   // 1096 days: more than three digits
    Cursor& list = session.cursor(kApplications);
    ASSERT_TRUE(reads().met_traesoliestudio(QStringLiteral("A1"), list));
    EXPECT_EQ(column(list, 0), "S2|S1|S3|S4");
    // S2 has no formalisation date and gives 0. S3 runs from 1 February 2025 to 1 January 2026,
    // 334 days, and S4 over three years with one leap day, 365 + 365 + 366 = 1096.
    EXPECT_EQ(column(list, 4), "0.00|15.00|334.00|1096.00");
    // Status 9 has no text, and its row must stay with an empty one, as the third position shows.
    EXPECT_EQ(column(list, 8), "Denegada|En estudio||Anulada/Aprobada");
    EXPECT_TRUE(list.value(0, QStringLiteral("dfechaform02")).isNull());
    EXPECT_EQ(list.value(1, QStringLiteral("cdetalleli")).toString(), QString::fromUtf8("Línea L1"));
}

// Reads the three lists into local cursors and then combines them for printing. The order of the
// calls matters: the resignations are read again after the client changes, while the liquidations
// keep the rows read before, and the report below shows both orders.
TEST_P(MemberHistoryTest, ResignationsLiquidationsAndReentriesPerClient) {
    records();
    Cursor re, lf, ri;
    ASSERT_TRUE(reads().resignations(QStringLiteral("A1"), re));
    ASSERT_TRUE(reads().liquidations(QStringLiteral("A1"), lf));
    ASSERT_TRUE(reads().reentries(QStringLiteral("A1"), ri));
    EXPECT_EQ(re.columnCount(), 13);
    EXPECT_EQ(column(re, 0), "2.00|1.00");                 // newest first
    EXPECT_EQ(column(re, 2), "|Jubilación");
    EXPECT_EQ(column(re, 3), "Propiedad|Propiedad");
    EXPECT_EQ(column(re, 5), "|Pensionado");                // record 2's condition after is missing: kept, empty
    EXPECT_EQ(column(re, 6), "|Inactivo");
    EXPECT_EQ(column(lf, 2), "200.00|1500.50");
    EXPECT_EQ(column(lf, 7), "N|S");
    // The reversed liquidation once, with the member's present labour condition.
    EXPECT_EQ(column(ri, 0), "2024-09-01");
    EXPECT_EQ(column(ri, 1), "Pensionado");
    // This client lists the oldest first, so the same two resignations come back as 1 and 2.
    client("0336");
    ASSERT_TRUE(reads().resignations(QStringLiteral("A1"), re));
    EXPECT_EQ(column(re, 0), "1.00|2.00");

    // The print set: liquidations, resignations, then re-entries only when asked.
    Cursor report;
    // A null pointer leaves that kind out of the report. Rows keep the order of their source
    // cursor, and the output is rebuilt on each call: the last one gives two rows, not those of
    // the earlier calls plus two more.
    MemberHistory::reportRows(&re, &lf, nullptr, report);
    EXPECT_EQ(column(report, 6), "LI|LI|RE|RE");
    // One column serves both kinds: the amount for a liquidation, the motive for a resignation.
    // The resignations start with "Jubilación" because they were last read oldest first.
    EXPECT_EQ(column(report, 5), "200.00|1500.50|Jubilación|");
    MemberHistory::reportRows(&re, &lf, &ri, report);
    EXPECT_EQ(column(report, 6), "LI|LI|RE|RE|RI");
    MemberHistory::reportRows(nullptr, &lf, nullptr, report);
    EXPECT_EQ(column(report, 6), "LI|LI");
}

// The form pointer is kept across closing and reopening, so the test relies on the group keeping
// the same form object and filling it again each time its option is clicked.
TEST_P(MemberHistoryTest, OptionsShowTheFormsOneFailingListLeavesTheOthersAndThePrint) {
    records();
    applicationRow("S1", 2, QDate(2026, 1, 5), QDate(2026, 1, 20));
    auto inquiry = inquiryOnAna();
    ASSERT_TRUE(inquiry->isVisible()) << dialogs.texts().join(u'|').toStdString();
    dialogs.clear();
    QWidget* options = inquiry->findChild<QWidget*>(QStringLiteral("cmgOpciones"));

    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    auto* applications = inquiry::groupMember<frmsolienestu>(inquiry->group(), QStringLiteral("frmsolienestu"));
    ASSERT_TRUE(applications && applications->isVisible());
    EXPECT_EQ(applications->windowTitle(), "Solicitudes");
    EXPECT_EQ(applications->grid()->rows()->displayText(0, 8), "Apro. Desembol.");
    // The grid shows whole days, where the column helper would give "15.00".
    EXPECT_EQ(applications->grid()->rows()->displayText(0, 4), "15");
    saveScreenshot(applications, QStringLiteral("frmsolienestu"));
    QTest::mouseClick(applications->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_TRUE(inquiry->isEnabled());
    EXPECT_FALSE(inquiry->group()->session().has(kApplications));   // the list lives while shown

    // The liquidations cannot be read this time: their message, the others loaded.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE asmotivliq RENAME TO asmotivliq_aparte")));
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command11")), Qt::LeftButton);
    auto* form = inquiry::groupMember<FrmRenuncias>(inquiry->group(), QStringLiteral("FrmRenuncias"));
    ASSERT_TRUE(form && form->isVisible());
    // Comparing the whole list of messages, cleared after the inquiry opened, proves that exactly
    // one was shown.
    EXPECT_EQ(dialogs.texts(), QStringList{"No se pueden cargar los datos de renuncias"});
    EXPECT_FALSE(form->grid("Grd_Renuncias")->isEnabled());
    EXPECT_EQ(form->grid("Grd_Liquidaciones")->rows()->rowCount(), 2);
    EXPECT_EQ(form->grid("Grd_Reingresos")->rows()->rowCount(), 1);
    EXPECT_EQ(form->member()->text(), "SOLIS VEGA ANA (A1)");
    // The table has to be back before the option is clicked again, since the lists are read when
    // the form opens. The resignations grid must then be enabled again, not left as the failure
    // set it.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE asmotivliq_aparte RENAME TO asmotivliq")));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command11")), Qt::LeftButton);
    EXPECT_TRUE(form->grid("Grd_Renuncias")->isEnabled());
    // "Liquidaciones" chosen with the keys shows its grid instead.
    form->liquidationsButton()->setFocus();
    // The choice only switches which grid is visible. The print that follows still contains the
    // resignations, though their grid is hidden at that point.
    QTest::keyClick(form->liquidationsButton(), Qt::Key_Space);
    EXPECT_TRUE(form->grid("Grd_Liquidaciones")->isVisible());
    EXPECT_FALSE(form->grid("Grd_Renuncias")->isVisible());
    saveScreenshot(form, QStringLiteral("FrmRenuncias"));

    PdfRecorder reports;
    form->withReentries()->setChecked(true);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdimprimir")), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList{"asrereliri"}) << reports.error.toStdString();
    const QString printed = reports.lastText();
    EXPECT_TRUE(printed.contains("Asociado: SOLIS VEGA ANA (A1)")) << printed.toStdString();
    // Each text stands for one kind: the amount is found only in a liquidation, the motive only in
    // a resignation, and RI marks the re-entry. Their positions in the page therefore show the
    // order of the three groups.
    EXPECT_LT(printed.indexOf("1500.50"), printed.indexOf(QString::fromUtf8("Jubilación"))) << printed.toStdString();
    EXPECT_LT(printed.indexOf(QString::fromUtf8("Jubilación")), printed.indexOf(" RI")) << printed.toStdString();

    // Nothing to print: refused.
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM ascopaliqu")));
    // Closing and reopening makes the form read the emptied table. The refusal then leaves the
    // recorder at the one report printed earlier.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command11")), Qt::LeftButton);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdimprimir")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "No existen datos para imprimir");
    EXPECT_EQ(reports.layouts.size(), 1);
}

VELNOR_DB_TEST_SUITE(MemberHistoryTest);

}  // namespace
