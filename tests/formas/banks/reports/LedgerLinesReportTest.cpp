// The read of the ledger lines that bank documents touched: the account range by the
// masked codes (equal and reversed ends), each date kind over whole days (an empty
// reconciliation date never reported), each order, annulments reported and requests,
// other accounts and lines without a chart account left out; the columns named by the
// date kind and the layout's padded values.
#include "support/TestDb.h"

#include "formas/banks/reports/LedgerLinesReport.h"

namespace {

using ledgerlines::Order;
using ledgerlines::Selection;

// Seeds bank account 100-1 and a second one, 200-1, then compares each read as a list of short
// texts. Each seeded document has a trait that one filter or order depends on, so changing a date,
// an entry number or a ledger account here shifts the expected lists below.
class LedgerLinesReportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked again here before the inserts run.
        if (IsSkipped() || HasFatalFailure()) return;
        run("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban, cctabancar) VALUES ('0001', 'Banco Norte', 'S', '100-1')");
        run("INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda) VALUES ('0001', '100-1', 'CRC'), ('0001', '200-1', 'CRC')");
        run("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-01-02', 'Bancos', 'S'),"
            " ('2-01-01', 'Proveedores', 'S'), ('5-01-01', 'Ingresos', 'S')");
        // Dates are all in March 2025, so a day number is enough; an empty `{}` in the table below
        // is an invalid QDateTime, meaning no such date.
        const auto at = [](int day, int h, int m = 0, int s = 0) { return QDateTime(QDate(2025, 3, day), QTime(h, m, s)); };
        struct Doc { const char* account; const char* type; int number; QDateTime created, applied, reconciled; const char* entry; const char* entryNo; };
        // CKS 1 exists under both bank accounts, so a match on type and number alone would mix in
        // the other account's line. CKS 3 and CKA 3 share a number, and DEP 2 is stamped in the
        // last second of its day. The entry numbers run against the dates: CKS 3 has CD 0001 but
        // was created after CKS 1 with CD 0002, which keeps the order by entry distinct from the
        // order by date.
        const Doc docs[] = {
            {"100-1", "CKS", 1, at(1, 9), at(2, 10), {}, "CD", "0002"},
            {"100-1", "DEP", 2, at(3, 23, 59, 59), at(3, 23, 59, 59), at(10, 8), "DP", "0001"},
            {"100-1", "CKS", 3, at(4, 8), {}, {}, "CD", "0001"},
            {"100-1", "CKA", 3, at(5, 8), {}, {}, "", ""},
            {"100-1", "ORD", 4, at(2, 8), {}, {}, "CD", "0003"},
            {"200-1", "CKS", 1, at(2, 8), {}, {}, "CD", "0004"},
        };
        for (const Doc& d : docs)
            run("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, dfechacrea, dfechaapli, dfechaconc, ctipasient, cnumasient,"
                " cstatusmov, cusuariosi, cusuaconci, cbenefbanc, nmontomovi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'A', 'ANA', 'LUIS', 'PROVEEDOR', 1)",
                {d.account, d.type, d.number, d.created, d.applied, d.reconciled, d.entry, d.entryNo});
        // Only CKS 3 gets a modification date, so a selection by modification on day 20 finds its
        // two lines and no others. Being annulled as well, it shows that status U does not remove
        // a document.
        run("UPDATE baencadocu SET cstatusmov = 'U', dfechamodi = ? WHERE ctipodocum = 'CKS' AND nnumdocume = 3", {at(20, 9)});
        struct Line { const char* account; const char* type; int number; const char* ledger; const char* side; int amount; };
        // ORD 4 and the 200-1 cheque post to 2-01-01, inside the ranges asked for below, so the
        // ledger range alone would not keep them out.
        const Line lines[] = {
            {"100-1", "CKS", 1, "2-01-01", "DB", 100}, {"100-1", "CKS", 1, "1-01-02", "CR", 100},
            {"100-1", "CKS", 1, "9-99-99", "DB", 1},   // not in the chart
            {"100-1", "DEP", 2, "1-01-02", "DB", 50},  {"100-1", "DEP", 2, "5-01-01", "CR", 50},
            {"100-1", "CKS", 3, "2-01-01", "DB", 30},  {"100-1", "CKS", 3, "1-01-02", "CR", 30},
            {"100-1", "CKA", 3, "1-01-02", "DB", 30},  {"100-1", "CKA", 3, "2-01-01", "CR", 30},
            {"100-1", "ORD", 4, "2-01-01", "DB", 10},  {"200-1", "CKS", 1, "2-01-01", "DB", 77},
        };
        for (const Line& l : lines)
            run("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, ccodcentro)"
                " VALUES (?, ?, ?, ?, ?, ?, '01')",
                {l.account, l.type, l.number, l.ledger, l.side, l.amount});
    }
    // The assertion ends only this helper, not its caller; SetUp goes on to the next statement,
    // with the failure already recorded.
    void run(const char* sql, const Params& params = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), params)) << conn().lastError().toStdString();
    }
    // "ledger side type+number" per row.
    QStringList lines(const Selection& s, Cursor* rows = nullptr) {
        // Fills the caller's cursor when one is given, so a test can go on to inspect the columns;
        // otherwise the rows live only as long as this call.
        Cursor local;
        Cursor& out = rows ? *rows : local;
        QString error;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ledgerlines::read(conn(), s, &out, &error)) << error.toStdString();
        QStringList list;
        // Codes are trimmed so that padding from the database does not enter the comparison. The
        // credit of 100 of cheque 1 becomes "1-01-02 CR CKS1".
        for (int r = 0; r < out.rowCount(); ++r)
            list << QStringLiteral("%1 %2 %3%4")
                        .arg(out.value(r, QStringLiteral("ccuentacon")).toString().trimmed(),
                             out.value(r, QStringLiteral("ctipomovim")).toString().trimmed(),
                             out.value(r, QStringLiteral("ctipodocum")).toString().trimmed())
                        .arg(out.value(r, QStringLiteral("nnumdocume")).toInt());
        return list;
    }
};

// Account, year and month are fixed, so a case states only its ledger ends, date kind, days and
// order.
Selection selection(const char* fromLedger, const char* toLedger, const char* kind, int fromDay, int toDay, Order order = Order::TypeAndNumber) {
    Selection s;
    s.account = QStringLiteral("100-1");
    s.fromLedger = QString::fromLatin1(fromLedger);
    s.toLedger = QString::fromLatin1(toLedger);
    s.dateKind = QString::fromLatin1(kind);
    s.from = QDate(2025, 3, fromDay);
    s.to = QDate(2025, 3, toDay);
    s.order = order;
    return s;
}

TEST_P(LedgerLinesReportTest, RangesDateKindsAndOrders) {
    struct Case {
        const char* what;
        Selection s;
        QStringList expected;
    };
    // The default order is ledger account, then side, then document number: under 1-01-02 the
    // debit of DEP 2 precedes that of CKA 3, which sorting by document type would reverse. By
    // date, the same four lines follow creation days 1, 3, 4 and 5. By entry they go from none
    // (CKA 3) through CD 0001 and CD 0002 to DP 0001. Reversed ends are no error: the read
    // succeeds with no rows.
    const Case cases[] = {
        {"ranged, by side and number; annulments in, requests, other accounts and unknown ledgers out",
         selection("1-01-02", "2-01-01", "1", 1, 5),
         {"1-01-02 CR CKS1", "1-01-02 CR CKS3", "1-01-02 DB DEP2", "1-01-02 DB CKA3", "2-01-01 CR CKA3", "2-01-01 DB CKS1",
          "2-01-01 DB CKS3"}},
        {"equal ends", selection("5-01-01", "5-01-01", "1", 1, 31), {"5-01-01 CR DEP2"}},
        {"reversed ends", selection("2-01-01", "1-01-02", "1", 1, 31), {}},
        {"a whole last day, to 23:59:59", selection("0", "9", "1", 3, 3), {"1-01-02 DB DEP2", "5-01-01 CR DEP2"}},
        {"modification", selection("0", "9", "2", 20, 20), {"1-01-02 CR CKS3", "2-01-01 DB CKS3"}},
        {"application", selection("0", "9", "3", 2, 2), {"1-01-02 CR CKS1", "2-01-01 DB CKS1"}},
        {"reconciliation: empty dates never", selection("0", "9", "4", 1, 31), {"1-01-02 DB DEP2", "5-01-01 CR DEP2"}},
        {"by date", selection("1-01-02", "1-01-02", "1", 1, 31, Order::Date),
         {"1-01-02 CR CKS1", "1-01-02 DB DEP2", "1-01-02 CR CKS3", "1-01-02 DB CKA3"}},
        {"by journal entry, none first", selection("1-01-02", "1-01-02", "1", 1, 31, Order::Entry),
         {"1-01-02 DB CKA3", "1-01-02 CR CKS3", "1-01-02 CR CKS1", "1-01-02 DB DEP2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.s), c.expected) << c.what;
}

TEST_P(LedgerLinesReportTest, ColumnsFollowTheDateKind) {
    Cursor rows;
    // Only DEP 2 posts to 5-01-01, and it was reconciled on day 10, so exactly one row is left to
    // inspect.
    lines(selection("5-01-01", "5-01-01", "4", 1, 31), &rows);
    ASSERT_EQ(rows.rowCount(), 1);
    const QStringList first14 = {"ccuentacon", "ctipomovim", "nmontomovi", "cctabancar", "cbenefbanc", "ctipodocum", "nnumdocume",
                                 "dfechaconc", "cusuaconci", "cdescripci", "cnombbanca", "ctipasient", "cnumasient", "ccodcentro"};
    // Names are compared by position, so a column moved within the first fourteen fails too.
    // `value(i)` gives an empty name past the end instead of going out of range.
    for (int i = 0; i < first14.size(); ++i) EXPECT_EQ(rows.columns().value(i), first14[i]) << i;
    EXPECT_EQ(rows.value(0, QStringLiteral("cusuaconci")).toString().trimmed(), "LUIS");
    EXPECT_EQ(rows.value(0, QStringLiteral("cdescripci")).toString().trimmed(), "Ingresos");
    // The amount is also split by side: this credit of 50 fills nmontocr, while nmontodb holds a
    // zero, not an empty value.
    EXPECT_EQ(rows.value(0, QStringLiteral("nmontocr")).toDecimal().toString(2), "50.00");
    EXPECT_EQ(rows.value(0, QStringLiteral("nmontodb")).toDecimal().toString(2), "0.00");
    // A document without a journal entry reads empty texts.
    lines(selection("1-01-02", "1-01-02", "1", 5, 5), &rows);
    ASSERT_EQ(rows.rowCount(), 1);
    // A null would also convert to an empty text, so the next check asks isNull to tell the two
    // apart.
    EXPECT_EQ(rows.value(0, QStringLiteral("ctipasient")).toString(), "");
    EXPECT_FALSE(rows.value(0, QStringLiteral("cnumasient")).isNull());

    // The account is padded to 15 characters and the ledger end to 35: "100-1" gets ten spaces and
    // "2-01-01" gets 28. The date kind goes in as the text "4" and is read back as a number.
    const ReportVariables v = ledgerlines::variables(selection("1-01-02", "2-01-01", "4", 1, 31));
    EXPECT_EQ(v.value(QStringLiteral("vpbccuenta")).textView().toString(), QStringLiteral("100-1").leftJustified(15, u' '));
    EXPECT_EQ(v.value(QStringLiteral("vpbc_cta2")).textView().toString(), QStringLiteral("2-01-01").leftJustified(35, u' '));
    EXPECT_EQ(v.value(QStringLiteral("vloc_selec1")).toString(), "dfechaconc");
    EXPECT_EQ(v.value(QStringLiteral("vpbcfecha")).toInt(), 4);
    EXPECT_EQ(v.value(QStringLiteral("vpbcfechaini")).toDate(), QDate(2025, 3, 1));
}

VELNOR_DB_TEST_SUITE(LedgerLinesReportTest);

}  // namespace
