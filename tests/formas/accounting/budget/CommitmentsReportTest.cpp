// The budget commitments report on both engines: the period's first and last day both
// printed, the account filter, commitments of accounts the chart lacks left out, the
// installation 0047's centre (with "A" for all), the range refused, an empty date and a
// failed read told apart from an empty result; and the screen from the menu, its print
// right and prrecompro read back from its PDF.
#include "formas/accounting/AccountingScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/accounting/budget/BudgetScreens.h"
#include "formas/accounting/budget/CommitmentsReport.h"
#include "formas/accounting/budget/prfpcompro.h"

#include "support/BudgetInvariants.h"
#include "support/ForwardingConnection.h"
#include "support/MenuLaunch.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtfechas.h"
#include "services/GlobalState.h"

#include <QPushButton>
#include <QTest>

using namespace budget;

namespace {

// Fixture for the commitments report. It seeds two chart accounts and six commitments placed on
// and just outside the edges of January 2027. The tests either call `gatherCommitments` directly
// or drive the screen, with dialogs scripted and printed reports captured so that both can be
// inspected.
class CommitmentsReportTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    // Holds a reference to `dialogs`, so it must be declared after it: members are destroyed in
    // reverse order, and the installer goes first.
    DialogsInstaller installed{dialogs};
    PdfRecorder reports;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // The screen test grants its rights to this same user.
        signIn("ANA");
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, crangocont) VALUES"
                                " ('5-101-01-01', 'Gastos de oficina', 'G1'), ('5-102-01-01', 'Viáticos', 'G1')"));
        // Document numbers deliberately do not follow the dates: 12 is dated the 1st and 11 the
        // 15th, so the order of the result tells sorting by document from sorting by date.
        const struct { int y, m, d; const char *account, *doc, *amount, *centre; } rows[] = {
            {2026, 12, 31, "5-101-01-01", "10", "50", ""},     // the day before the period
            {2027, 1, 1, "5-101-01-01", "12", "100", "C1"},    // its first day
            {2027, 1, 15, "5-101-01-01", "11", "200", ""},
            {2027, 1, 31, "5-102-01-01", "13", "300", "C2"},   // its last day
            {2027, 2, 1, "5-102-01-01", "14", "400", "C1"},    // the day after
            {2027, 1, 15, "9-999-99-99", "15", "500", ""},     // an account the chart lacks
        };
        for (const auto& r : rows)
            ASSERT_TRUE(conn().exec("INSERT INTO cocompromi (dfechamovi, nmontocomp, cdetalleco, cnumdocume, ccuentacon, ccodcentro)"
                                    " VALUES (?, ?, ?, ?, ?, ?)",
                                    {QDate(r.y, r.m, r.d), Decimal::fromString(QString::fromLatin1(r.amount)),
                                     QStringLiteral("Orden ") + r.doc, r.doc, r.account, r.centre}))
                << conn().lastError().toStdString();
    }
    void TearDown() override {
        // Screens are closed before the base class tears the test down, and the client code is
        // cleared because it is global and would otherwise stay at "0047" for later tests.
        closeAllScreens();
        globalsForUpdate().velnor.pcodigocliente.clear();
        DbTest::TearDown();
    }
    // Only the dates are given. The account and centre fields keep their defaults, and the tests
    // set them on a copy.
    static CommitmentsRequest january() { return {QDate(2027, 1, 1), QDate(2027, 1, 31)}; }
    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // selection.
    static QStringList docs(const CommitmentsResult& r) {
        QStringList out;
        for (int i = 0; i < r.rows.rowCount(); ++i) out << r.rows.value(i, "cnumdocume").toString();
        return out;
    }
};
VELNOR_DB_TEST_SUITE(CommitmentsReportTest);

TEST_P(CommitmentsReportTest, PeriodAccountAndCentre) {
    CommitmentsResult r = gatherCommitments(conn(), january());
    ASSERT_EQ(r.kind, CommitmentsResult::Kind::Rows) << conn().lastError().toStdString();
    // Both edge days are in (12 on the 1st, 13 on the 31st), while 10 and 14, one day outside, and
    // 15, whose account is not in the chart, are out. By date the list would have been 12, 11, 13.
    EXPECT_EQ(docs(r), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(r.rows.value(0, "cdescripci").toString(), "Gastos de oficina");
    EXPECT_TRUE(r.rows.hasColumn("nmontocomp") && r.rows.hasColumn("ccodcentro"));
    EXPECT_EQ(BudgetInvariants::reportSumsCommitments(conn(), r.rows, QDate(2027, 1, 1), QDate(2027, 1, 31)).toStdString(), "");
    CommitmentsRequest oneAccount = january();
    oneAccount.byAccount = true;
    oneAccount.account = QStringLiteral("5-101-01-01");
    EXPECT_EQ(BudgetInvariants::reportSumsCommitments(conn(), gatherCommitments(conn(), oneAccount).rows, QDate(2027, 1, 1),
                                                      QDate(2027, 1, 31), oneAccount.account)
                  .toStdString(),
              "");

    // The trailing blanks in "5-102-01-01 " and "C1 " must not prevent a match. With "A", document
    // 11, which has no centre, is still listed. C1 has documents 12 and 14, but 14 is dated in
    // February, so only 12 remains. With `filter` off the centre is ignored, even when one is
    // given.
    const struct { const char* name; bool byAccount; const char* account; bool filter; const char* centre; QStringList expected; } cases[] = {
        {"one account", true, "5-102-01-01 ", false, "A", {"13"}},
        {"0047, every centre", false, "", true, "A", {"11", "12", "13"}},
        {"0047, one centre", false, "", true, "C1 ", {"12"}},
        {"another installation never filters", false, "", false, "C1", {"11", "12", "13"}},
    };
    for (const auto& c : cases) {
        CommitmentsRequest q = january();
        q.byAccount = c.byAccount;
        q.account = QString::fromLatin1(c.account);
        q.centreFilter = c.filter;
        q.centre = QString::fromLatin1(c.centre);
        EXPECT_EQ(docs(gatherCommitments(conn(), q)), c.expected) << c.name;
    }
    // A range whose first and last day are the same is valid and covers that whole day.
    CommitmentsRequest oneDay{QDate(2027, 1, 31), QDate(2027, 1, 31)};
    EXPECT_EQ(docs(gatherCommitments(conn(), oneDay)), QStringList{"13"});
}

TEST_P(CommitmentsReportTest, RefusalsAndEmptiness) {
    // An empty date counts as a failed read, not as a bad range. Filtering by account with the
    // account left blank finds nothing; it does not fall back to every account.
    const struct { const char* name; CommitmentsRequest q; CommitmentsResult::Kind kind; const char* message; } cases[] = {
        {"last day before the first", {QDate(2027, 1, 1), QDate(2026, 12, 31)}, CommitmentsResult::Kind::BadRange,
         "El rango de fechas es incorrecto."},
        {"an empty date", {QDate(2027, 1, 1), QDate()}, CommitmentsResult::Kind::ReadFailed,
         "No existen datos para el rango espesifcado"},
        {"ticked with no account", {QDate(2027, 1, 1), QDate(2027, 1, 31), true, ""}, CommitmentsResult::Kind::Empty,
         "No existen datos para la consulta"},
    };
    for (const auto& c : cases) {
        const CommitmentsResult r = gatherCommitments(conn(), c.q);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    ForwardingConnection fwd(conn());
    // Makes the read of the commitments fail. The result must be `ReadFailed`, so that a database
    // error is not shown as a period without commitments.
    fwd.failing.setPattern("FROM cocompromi");
    const CommitmentsResult failed = gatherCommitments(fwd, january());
    EXPECT_EQ(failed.kind, CommitmentsResult::Kind::ReadFailed);
    EXPECT_EQ(failed.message, "No existen datos para el rango espesifcado");
}

// The screen from the menu: 0047's centre list, the refused print (one audit line) and
// the report read back.
TEST_P(CommitmentsReportTest, ScreenPrintsTheCommitments) {
    // Set before the screen is launched, because the centre list depends on the installation.
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0047");
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Centro uno'), ('C2', 'Centro dos')"));
    // The two centres differ in `cmodifpres`. The list is expected to hold two entries, the one
    // for all centres and one more, so only one of the two is offered.
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifpres) VALUES ('C1', 'S'), ('C2', 'N')"));
    const ScreenInfo* info = menulaunch::option("prfpcompro", registerAccountingScreens);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, "0010512");
    EXPECT_EQ(info->parentCode, QString::fromLatin1(kMenuReportes));
    // Level 1 is enough to open the screen but not to print, which sets up the refusal below.
    grantRights("ANA", info->optionCode, {1});
    auto* s = menulaunch::launch<prfpcompro>(*info);
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    auto* centres = s->findChild<cmbingrsql*>("cmb_CentroCosto");
    ASSERT_EQ(centres->count(), 2);
    EXPECT_EQ(centres->itemText(0), "TODOS LOS CENTROS DE COSTO");
    // The entry for all centres comes first and is the initial choice. Its value is the "A" that
    // the request takes as no restriction.
    EXPECT_EQ(centres->value().toString(), "A");
    EXPECT_FALSE(centres->isHidden());
    s->findChild<txtfechas*>("Txtfechas1")->setDate(QDate(2027, 1, 1));
    s->findChild<txtfechas*>("Txtfechas2")->setDate(QDate(2027, 1, 31));
    saveScreenshot(s, QStringLiteral("prfpcompro"));

    auto* print = s->findChild<QPushButton*>("Botonimpresora1");
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de imprimir");
    // The refused click leaves exactly one audit row and produces no report.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
    EXPECT_TRUE(reports.layouts.isEmpty());

    // With level 5 granted, the same button on the screen already open prints, without launching
    // it again.
    grantRights("ANA", info->optionCode, {5});
    QTest::mouseClick(print, Qt::LeftButton);
    // Comparing the whole list also proves that the report was printed once, and that the refused
    // attempt added nothing.
    ASSERT_EQ(reports.layouts, QStringList{"prrecompro"}) << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    const QString text = reports.lastText();
    // The first account adds up to 200 + 100 = 300 and the second has 300, which makes the general
    // total 600. The 500 of the account missing from the chart must not be in it. Each part is
    // searched for separately, so their order on the page is not checked here.
    for (const char* part : {"5-101-01-01 Gastos de oficina", "15/01/2027 11 Orden 11 200.00", "01/01/2027 12 Orden 12 100.00",
                             "Total de la cuenta: 300.00", "31/01/2027 13 Orden 13 300.00", "Total general: 600.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("9-999-99-99"));
}

}  // namespace
