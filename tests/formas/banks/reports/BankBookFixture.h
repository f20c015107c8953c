#pragma once
// One account's March 2025 for the bank books: cheques (one annulled, with its
// annulment), a deposit, debit notes of which three belong to a transfer batch under two
// transfer numbers, a payment request, documents before and after the month and one
// dated in the future; a second account without documents.
//
// The balance at the end of March is 1000 - 200 - 10 - 1 = 789 (the later deposit and
// credit notes undone); March moved it by +60, so it opened at 729.
#include "support/TestDb.h"

#include "formas/banks/reports/BankBookReport.h"

class BankBookFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        run("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, cctabancar) VALUES ('0001', 'Banco Norte', 'S', '100-1')");
        run("INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, nsaldactu, nsaldante, nsaldtran) VALUES"
            " ('0001', '100-1', 'CRC', 1000, 900, 20), ('0001', '100-2', 'CRC', 500, 0, 0)");
        struct Doc { const char* type; int number; int amount; QDate created; const char* status; int annulledBy; const char* transfer; };
        const Doc docs[] = {
            {"CKS", 0, 5, {2025, 2, 20}, "A", 0, ""},
            {"CKS", 1, 100, {2025, 3, 5}, "A", 0, ""},
            {"DEP", 2, 300, {2025, 3, 10}, "A", 0, ""},
            {"CKS", 3, 50, {2025, 3, 12}, "U", 7, ""},
            {"CKA", 7, 50, {2025, 3, 15}, "A", 0, ""},
            {"NDB", 10, 40, {2025, 3, 20}, "A", 0, "T-1"},
            {"NDB", 11, 60, {2025, 3, 20}, "A", 0, "T-1"},
            {"NDB", 12, 25, {2025, 3, 21}, "A", 0, "T-2"},
            {"NDB", 13, 15, {2025, 3, 22}, "A", 0, ""},
            {"ORD", 20, 999, {2025, 3, 25}, "O", 0, ""},
            {"DEP", 30, 200, {2025, 4, 5}, "A", 0, ""},
            {"NCR", 31, 10, {2025, 4, 10}, "A", 0, ""},
            {"NCR", 32, 1, {2099, 1, 1}, "A", 0, ""},
        };
        for (const Doc& d : docs)
            run("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nnumdocanu, cnumtranfe,"
                " cbenefbanc, cdescripc1, cdescripc2, cusuariosi, ctiposolic) VALUES ('100-1', ?, ?, ?, ?, ?, ?, ?, 'JUAN PEREZ', 'Pago ', 'marzo',"
                " 'ANA', 'C')",
                {d.type, d.number, d.amount, QDateTime(d.created, QTime(10, 0)), d.status, d.annulledBy, d.transfer});
        run("INSERT INTO baencatran (cctabancar, nnumlotetr, dfechacrea, cciduscrea, cdetalletr, cestadolot) VALUES"
            " ('100-1', 5, ?, 'LUIS', 'Planilla de marzo', 'A')",
            {QDateTime(QDate(2025, 3, 20), QTime(9, 0))});
        run("INSERT INTO batransfer (cctabancar, ctipodocum, nnumdocume, nnumlotetr) VALUES"
            " ('100-1', 'NDB', 10, 5), ('100-1', 'NDB', 11, 5), ('100-1', 'NDB', 12, 5)");
    }
    void run(const char* sql, const Params& params = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), params)) << conn().lastError().toStdString();
    }
    static bankbook::Selection march(const QString& account = QStringLiteral("100-1")) {
        bankbook::Selection s;
        s.account = account;
        s.from = QDate(2025, 3, 1);
        s.to = QDate(2025, 3, 31);
        return s;
    }
    Cursor book(const bankbook::Selection& s, const Decimal& opening = Decimal(729)) {
        Cursor rows;
        QString error;
        EXPECT_TRUE(bankbook::read(conn(), s, opening, &rows, &error)) << error.toStdString();
        return rows;
    }
};
