/*
 * Gives database tests one bank with two accounts, plus helpers for both sides of a
 * reconciliation. storedLine() and document() insert rows directly, so a test can set up a state
 * without going through the code it exercises, while newLine() and input() only build values in
 * memory for a save. A derived fixture runs this SetUp() first and checks for a skip or fatal
 * failure before adding its own rows. The error log points into a temporary folder while the test
 * runs.
 */
#pragma once
// One bank account in its March 2025 reconciliation, with an opening book balance of
// 1,000.00 and an opening bank balance of 900.00; statement lines and bank documents
// written straight into their tables; the lines of a save as the screen hands them over.
#include "TestDb.h"

#include "formas/banks/reconciliation/StatementLinesSave.h"
#include "services/ErrorLog.h"

#include <QTemporaryDir>

#include <QDate>

class ReconciliationTest : public DbTest {
protected:
    static constexpr const char* kAccount = "CTA-01";

    // The folder is deleted with the fixture object, after TearDown(), so the log path is reset
    // while the folder still exists.
    QTemporaryDir logFolder;

    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it must
        // be checked here before conn() is used.
        if (IsSkipped() || HasFatalFailure()) return;
        errorlog::setPath(logFolder.filePath(QStringLiteral("errores.log")));
        for (const char* sql : {
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco Nacional', 'S')",
                 "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, nmesconcil, nanoconcil, nsaldlibro, nsaldante)"
                 " VALUES ('01', 'CTA-01', '001', 'Asociación', 3, 2025, 1000, 900)",
                 "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, nmesconcil, nanoconcil)"
                 " VALUES ('01', 'CTA-02', '001', 'Asociación', 3, 2025)",
             })
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql << ": " << conn().lastError().toStdString();
    }

    void TearDown() override {
        errorlog::setPath({});
        DbTest::TearDown();
    }

    // A statement line as stored; its registration number.
    qint64 storedLine(const char* type, qint64 number, const char* amount, int month = 3, int year = 2025,
                      const char* status = "N", const char* account = kAccount) {
        // month and year set both the date, on the 10th, and the reconciliation month: 11 and 2024
        // give 10 November 2024 in month 11/2024.
        Cursor r;
        EXPECT_TRUE(conn().exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov,"
                                " nmesconcil, nanoconcil, cdescripci) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'guardada') RETURNING nconseregi",
                                {account, type, number, Decimal::fromString(QString::fromLatin1(amount)), QDate(year, month, 10), status,
                                 month, year},
                                &r))
            << conn().lastError().toStdString();
        return r.isEmpty() ? 0 : r.value(0, 0).toInt();
    }
    // A bank document of the account.
    void document(const char* type, qint64 number, const char* amount, const QDateTime& created, const char* status = "A",
                  qint64 annulledBy = 0) {
        // annulledBy only fills nnumdocanu; the annulling document is a row of its own and needs a
        // second call.
        EXPECT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nnumdocanu)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {kAccount, type, number, Decimal::fromString(QString::fromLatin1(amount)), created, status, annulledBy}))
            << conn().lastError().toStdString();
    }

    static reconciliation::StatementLine newLine(const char* type, qint64 number, const char* amount, QDate date = {2025, 3, 14},
                                                 const char* description = "Cheque pagado") {
        // nconseregi keeps its default. For a line already stored the caller sets it, and sets
        // changed when a modify should write the line.
        reconciliation::StatementLine l;
        l.type = QString::fromLatin1(type);
        l.number = number;
        l.amount = Decimal::fromString(QString::fromLatin1(amount));
        l.date = date;
        l.description = QString::fromUtf8(description);
        return l;
    }
    static reconciliation::SaveInput input(reconciliation::Mode mode, std::vector<reconciliation::StatementLine> lines) {
        // The working date falls in April, after the March shown, so an entry stamp cannot be
        // mistaken for a document date.
        reconciliation::SaveInput in;
        in.account = QString::fromLatin1(kAccount);
        in.shown = {3, 2025};
        in.mode = mode;
        in.lines = std::move(lines);
        in.workingDate = QDate(2025, 4, 2);
        in.timeOfDay = QTime(9, 30, 15);
        return in;
    }
    qint64 count(const QString& sql, const Params& p = {}) { return conn().scalar(sql, p).toInt(); }
};
