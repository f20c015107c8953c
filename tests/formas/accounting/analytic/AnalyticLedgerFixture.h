#pragma once
// A ledger for the analytic ledger's runs: the mask "9-999-99-99", a calendar fiscal year
// 2024 (closing month "12") opened in January, accounts of debit and credit nature and
// one in dollars, entry types "001" and "002", the print right of the ledger's option for
// the user "CONTA". Entries are written through JournalEntryWriter, posted by PostingRun
// and months closed by MonthlyClosingRun, on the server's own clock: every month of 2024
// is closed long after it has ended, as accountants close months days after their end;
// request() gives the print's values as the
// screen would hold them after its start-up.
#include "AnalyticRequests.h"
#include "ScriptedDialogs.h"
#include "XlsxReader.h"
#include "TestDb.h"

#include "formas/accounting/analytic/AnalyticLedgerRequest.h"
#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "formas/accounting/analytic/AnalyticLedgerSpreadsheet.h"
#include "formas/accounting/closings/MonthlyClosingRun.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/posting/PostingRun.h"
#include "services/AccountCode.h"
#include "services/AccountingPeriod.h"
#include "services/GlobalState.h"
#include "office/WorkbookOpener.h"

#include <QFile>

namespace analytictest {

inline Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

inline const QString kCash = QStringLiteral("1-101-01-01");
inline const QString kDollars = QStringLiteral("1-101-01-02");      // in dollars ("002")
inline const QString kInvestments = QStringLiteral("1-101-02-01");
inline const QString kSavings = QStringLiteral("2-201-01-01");
inline const QString kCapital = QStringLiteral("3-301-01-01");
inline const QString kInterest = QStringLiteral("4-401-01-01");
inline const QString kExpenses = QStringLiteral("5-501-01-01");
inline const Decimal kRate = dec("520.00");

struct Line {
    QString account;
    const char* kind;
    const char* amount;
    bool dollars = false;
};

class AnalyticLedgerFixture : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn(QStringLiteral("CONTA"));
        grantRights(QStringLiteral("CONTA"), QStringLiteral("0010304"), {5});
        globalsForUpdate().velnor.ntipoperio = 1;
        globalsForUpdate().vpbdfechahoy = QDate(2024, 1, 2);
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmascaraco = '9-999-99-99', ntipoperio = 1, ciniperiod = '2024',"
                                " cfinperiod = '2024', cmescierre = '12', cmesconact = '01', cciepremes = 'N',"
                                " cbanmescie = 'N', dultcierre = ?",
                                {QDateTime(QDate(2023, 12, 31), QTime(0, 0))}))
            << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólares', '$')"
                                " ON CONFLICT (ccodmoneda) DO NOTHING"));
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES"
                                " ('001', 'Diario', 1, 'S'), ('002', 'Apertura', 1, 'S')"));
        for (const auto& [code, range] : {std::pair{kCash, "A1"}, {kDollars, "A1"}, {kInvestments, "A1"}, {kSavings, "P1"},
                                          {kCapital, "C1"}, {kInterest, "I1"}, {kExpenses, "G1"}})
            account(code, range, code == kDollars ? "002" : "001");
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        DbTest::TearDown();
    }

    void account(const QString& code, const char* range, const char* currency = "001") {
        QStringList codes = accountcode::ancestors(code);
        codes << code;
        for (const QString& c : codes)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, nnivelcont, ccodmoneda)"
                                    " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (ccuentacon) DO NOTHING",
                                    {c, "Cuenta " + c, c == code ? "S" : "N", range, accountcode::level(c), currency}))
                << conn().lastError().toStdString();
    }

    EntryKey write(const char* type, const QDate& day, const std::vector<Line>& lines, const char* detail = "Movimiento") {
        NewEntry e;
        e.ctipasient = QString::fromLatin1(type);
        e.description = QString::fromUtf8(detail);
        e.dfechaasie = e.dfechacrea = QDateTime(day, QTime(10, 0));
        e.cusuariosi = QStringLiteral("CONTA");
        for (const Line& l : lines) {
            EntryLine el;
            el.ccuentacon = l.account;
            el.ctipomovim = QString::fromLatin1(l.kind);
            el.nmontomovi = dec(l.amount);
            if (l.dollars) el.ntipocambi = kRate;
            e.lines.push_back(el);
        }
        Transaction tx(conn());
        const auto r = JournalEntryWriter(conn()).write(e);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(tx.commit());
        return {e.ctipasient, r.number};
    }

    // A history entry with its lines and header written as a closing leaves them.
    void history(const char* number, const QDate& day, const std::vector<Line>& lines) {
        ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, ctipasient, dfechaasie, cstatusasi, cdescrip01)"
                                " VALUES (?, '001', ?, 'H', 'Histórico')",
                                {number, QDateTime(day, QTime(9, 0))}));
        for (const Line& l : lines)
            ASSERT_TRUE(conn().exec("INSERT INTO codesghist (cnumasient, ctipasient, ccuentacon, ctipomovim, nmontomovi)"
                                    " VALUES (?, '001', ?, ?, ?)",
                                    {number, l.account, l.kind, dec(l.amount)}));
    }

    void post() {
        AccountingPeriod period;
        ASSERT_EQ(period.load(conn()), AccountingPeriod::Load::Ok);
        PostingRun::Input in;
        in.mode = PostingRun::Mode::Firm;
        in.period = PostingRun::currentMonth(period);
        in.user = QStringLiteral("CONTA");
        in.postingDate = PostingRun::postingDate(period);
        const auto r = PostingRun(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }

    void close(const QDate& lastDay) {
        MonthlyClosingRun run(conn());
        // No result account in this chart: the closing moves the lines and keeps the snapshot.
        run.setResultAccountStep([](Connection&, QString*) { return true; });
        MonthlyClosingRun::Input in;
        in.periodKind = 1;
        in.closing = QDateTime(lastDay, QTime(0, 0));
        in.periodo = QStringLiteral("%1").arg(lastDay.month(), 2, 10, QLatin1Char('0'));
        const auto r = run.run(in);
        ASSERT_TRUE(r.ok) << r.text().toStdString() << r.stepMessage.toStdString();
    }

    // The print's values after the screen's start-up, over the whole chart, "Todos".
    analyticledger::Request request(const QDate& start, const QDate& end) { return wholeChartRequest(conn(), start, end); }

    // The run of `start` to `end` with format 2 exported to a workbook in `folder`, read
    // back and removed; the run into *run. A run or an export that fails gives the sheet
    // the reason as its error.
    xlsxread::Sheet format2Sheet(const QDate& start, const QDate& end, const QString& folder,
                                 analyticledger::AnalyticLedgerRun::Result* run) {
        analyticledger::Request r = request(start, end);
        r.exportToSheet = true;
        r.sheetFile = analyticledger::exportPath(folder);
        *run = analyticledger::AnalyticLedgerRun(conn()).run(r);
        xlsxread::Sheet failed;
        if (!run->ok()) {
            failed.error = QStringLiteral("the run failed: ") + dialogs.last().text;
            return failed;
        }
        QString written;
        office::setWorkbookOpener([&](const QString& path) {
            written = path;
            return true;
        });
        const bool exported = analyticledger::AnalyticLedgerSpreadsheet(conn(), run->request, *run).exportSheet(2, run->curmovactu);
        office::setWorkbookOpener({});
        if (!exported) {
            failed.error = QStringLiteral("the export failed: ") + dialogs.last().text;
            return failed;
        }
        xlsxread::Sheet sheet = xlsxread::read(written);
        QFile::remove(written);
        return sheet;
    }
};

}  // namespace analytictest
