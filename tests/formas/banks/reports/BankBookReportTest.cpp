// The reads of the bank books: the opening balance's upper bound by installation as a
// table, the opening balance under each bound with documents after the range, the book
// with its account row first, requests only when asked, transfer batches replacing their
// documents (one row per batch and transfer number), the matching date kind, an account
// without documents, and the date checks in their order.
#include "BankBookFixture.h"

#include "services/Installation.h"

namespace {

using bankbook::UpperBound;

// Runs the bank book's reads against the fixture's March documents and compares what comes back as
// short text lines. Two plain tests need no database: they check which upper bound a client code
// and flag give, and which date refusal comes first. The database tests then take the opening
// balance under each bound, and read the book with that balance passed in by the caller, so the
// two halves are checked apart. Selections start from march() and are changed step by step within
// a test, so later checks depend on the settings left by earlier ones.
class BankBookReportTest : public BankBookFixture {
protected:
    // "type number amount description" per row.
    static QStringList summary(const Cursor& rows) {
        // The account row has neither type nor description, so the pattern leaves a blank at both
        // ends; the outer trim turns " 0 0.00 " into "0 0.00". The inner trims remove any column
        // padding, which would otherwise break the comparisons.
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed())
                       .arg(rows.value(r, QStringLiteral("nnumdocume")).toInt())
                       .arg(rows.value(r, QStringLiteral("nmontomovi")).toDecimal().toString(2),
                            rows.value(r, QStringLiteral("cdestipdoc")).toString().trimmed())
                       .trimmed();
        return out;
    }
};

TEST(BankBookBound, ByInstallation) {
    struct Case { const char* client; bool hasFlag; const char* flag; UpperBound bound; };
    // The client code can outweigh the flag: with the same "N", 022601, 018001 and 099901 give
    // three different bounds. For 099901 the flag decides, and its value counts only when it is
    // present: "N" gives LatestDocument, but an absent flag gives ServerNow even with "N" passed
    // along.
    const Case cases[] = {
        {"022601", true, "N", UpperBound::EndOfRange},   {"018001", true, "N", UpperBound::ServerNow},
        {"001701", false, "", UpperBound::LatestDocument}, {"099901", true, "N", UpperBound::LatestDocument},
        {"099901", true, "S", UpperBound::ServerNow},     {"099901", false, "N", UpperBound::ServerNow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bankbook::upperBound(Installation::fixed(QString::fromLatin1(c.client)), c.hasFlag, QString::fromLatin1(c.flag)), c.bound)
            << c.client << " " << c.flag;
}

TEST(BankBookDates, ChecksInTheirOrder) {
    const QDate today(2025, 4, 1);
    // This range breaks two rules at once, since it starts after today and also ends before it
    // starts. The message about the start date must win, which pins that check ahead of the
    // comparison of the two dates.
    EXPECT_EQ(bankbook::dateRefusal(QDate(2025, 4, 2), QDate(2025, 3, 1), today), "La fecha inicial debe ser menor o igual a la fecha actual");
    EXPECT_EQ(bankbook::dateRefusal(QDate(2025, 3, 1), QDate(2025, 4, 2), today), "La fecha final debe ser menor o igual a la fecha actual");
    EXPECT_EQ(bankbook::dateRefusal(QDate(2025, 3, 2), QDate(2025, 3, 1), today), "La fecha final debe ser mayor o igual a la fecha inicial");
    // Both limits are inclusive: a single-day range on today passes, and an empty text means no
    // refusal.
    EXPECT_EQ(bankbook::dateRefusal(today, today, today), "");
}

TEST_P(BankBookReportTest, OpeningBalanceByBound) {
    // The balance of 1000 is walked back. March moved it by -100 +300 -50 +50 -140 = 60, and later
    // documents by 200 + 10 + 1 = 211, so undoing all of them gives 729. Leaving out the 1 dated
    // in 2099 gives 730, and undoing March alone gives 940.
    const std::pair<UpperBound, const char*> cases[] = {
        {UpperBound::LatestDocument, "729.00"},   // every later document undone
        {UpperBound::ServerNow, "730.00"},        // not the one dated in the future
        {UpperBound::EndOfRange, "940.00"},       // only March's
    };
    for (const auto& [bound, expected] : cases) {
        const auto opening = bankbook::openingBalance(conn(), march(), bound);
        ASSERT_TRUE(opening.has_value());
        EXPECT_EQ(opening->toString(2), expected) << int(bound);
    }
    // Requests count nothing; an account without documents opens at its balance.
    EXPECT_EQ(bankbook::openingBalance(conn(), march(QStringLiteral("100-2")), UpperBound::LatestDocument)->toString(2), "500.00");
}

TEST_P(BankBookReportTest, BookLinesRequestsAndBatches) {
    bankbook::Selection s = march();
    // Rows follow the account row by type and then number, so the checks below can use fixed
    // indexes: 2 is CKS 1 and 3 is CKS 3. CKS 0 of February and the April documents are outside
    // the range.
    const QStringList documents = {"0 0.00", "CKA 7 50.00 CHEQUE ANULADO", "CKS 1 100.00 CHEQUES", "CKS 3 50.00 CHEQUES",
                                   "DEP 2 300.00 DEPOSITO", "NDB 10 40.00 NOTA DE DEBITO", "NDB 11 60.00 NOTA DE DEBITO",
                                   "NDB 12 25.00 NOTA DE DEBITO", "NDB 13 15.00 NOTA DE DEBITO"};
    const Cursor plain = book(s);
    EXPECT_EQ(summary(plain), documents);
    // The account row carries the balances; every row the opening balance.
    EXPECT_EQ(plain.value(0, QStringLiteral("cbenefbanc")).toString(), "");
    EXPECT_EQ(plain.value(0, QStringLiteral("nsaldante")).toDecimal().toString(2), "900.00");
    EXPECT_EQ(plain.value(0, QStringLiteral("nsaldtran")).toDecimal().toString(2), "20.00");
    EXPECT_EQ(plain.value(0, QStringLiteral("cnombbanca")).toString().trimmed(), "Banco Norte");
    EXPECT_TRUE(plain.value(0, QStringLiteral("dfechacrea")).toDateTime().isValid());
    // The 729 is the opening balance handed to book(), repeated on each row for the report's use;
    // it is not worked out again here.
    for (int r = 0; r < plain.rowCount(); ++r) EXPECT_EQ(plain.value(r, QStringLiteral("nsaldomovi")).toDecimal().toString(2), "729.00");
    EXPECT_EQ(plain.value(3, QStringLiteral("cstatusmov")).toString(), "U");
    EXPECT_EQ(plain.value(3, QStringLiteral("nnumdocanu")).toInt(), 7);
    // Columns are also checked by position, because the one at index 7 changes its name with the
    // date kind.
    EXPECT_EQ(plain.columns().value(7), "dfechacrea");
    EXPECT_EQ(plain.columns().value(8), "cusuariosi");
    EXPECT_EQ(plain.columns().value(19), "cdestipdoc");

    // The request joins the listing, although its 999 had no part in the opening balance.
    s.requests = true;
    QStringList withRequests = documents;
    withRequests << "ORD 20 999.00 SOLICITUD";
    EXPECT_EQ(summary(book(s)), withRequests);

    s.requests = false;
    // NDB 10 and 11 share T-1 and become one row of 40 + 60 = 100; NDB 12 stands alone under T-2
    // with 25. Both rows carry the batch number 5 as document number, so they sort before NDB 13,
    // and the debit notes still add up to 140.
    s.batches = true;
    const Cursor batched = book(s);
    EXPECT_EQ(summary(batched), (QStringList{"0 0.00", "CKA 7 50.00 CHEQUE ANULADO", "CKS 1 100.00 CHEQUES", "CKS 3 50.00 CHEQUES",
                                             "DEP 2 300.00 DEPOSITO", "NDB 5 100.00 Lote de Transferencia",
                                             "NDB 5 25.00 Lote de Transferencia", "NDB 13 15.00 NOTA DE DEBITO"}));
    EXPECT_EQ(batched.value(5, QStringLiteral("cnumtranfe")).toString().trimmed(), "T-1");
    EXPECT_EQ(batched.value(5, QStringLiteral("cbenefbanc")).toString(), "Lote de Transferencia");
    EXPECT_EQ(batched.value(5, QStringLiteral("cdescripc1")).toString(), "Planilla de marzo");
    // The user is the batch's creator, not ANA, who created the documents in it.
    EXPECT_EQ(batched.value(5, QStringLiteral("cusuariosi")).toString().trimmed(), "LUIS");
    EXPECT_EQ(batched.value(6, QStringLiteral("cnumtranfe")).toString().trimmed(), "T-2");

    // A batch whose documents were created outside the range has no row, and its
    // documents stay out whatever the date kind.
    s.from = s.to = QDate(2025, 3, 22);
    s.dateKind = 1;
    EXPECT_EQ(summary(book(s)), (QStringList{"0 0.00", "NDB 13 15.00 NOTA DE DEBITO"}));
    // Now all four debit notes have an application date inside the range, so date kind 3 alone
    // would let 10, 11 and 12 in. Only their belonging to a batch keeps them out.
    run("UPDATE baencadocu SET dfechaapli = ? WHERE ctipodocum = 'NDB'", {QDateTime(QDate(2025, 3, 22), QTime(8, 0))});
    s.dateKind = 3;
    EXPECT_EQ(summary(book(s)), (QStringList{"0 0.00", "NDB 13 15.00 NOTA DE DEBITO"}));
}

TEST_P(BankBookReportTest, DateKindsAndAnAccountWithoutDocuments) {
    // The last second of the day shows that the end date covers the whole day; a bound at its
    // midnight would lose this deposit.
    run("UPDATE baencadocu SET dfeciguala = ? WHERE ctipodocum = 'DEP' AND nnumdocume = 2", {QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))});
    bankbook::Selection s = march();
    s.dateKind = 5;
    s.from = s.to = QDate(2025, 3, 31);
    const Cursor matched = book(s);
    EXPECT_EQ(summary(matched), (QStringList{"0 0.00", "DEP 2 300.00 DEPOSITO"}));
    EXPECT_EQ(matched.columns().value(7), "dfeciguala");
    EXPECT_EQ(matched.value(1, QStringLiteral("cusuariosi")).toString().trimmed(), "ANA");

    // The account row must come back even with no document to join to, so the book is never empty
    // for an existing account.
    const Cursor alone = book(march(QStringLiteral("100-2")), Decimal(500));
    ASSERT_EQ(alone.rowCount(), 1);
    EXPECT_EQ(alone.value(0, QStringLiteral("cctabancar")).toString().trimmed(), "100-2");
    EXPECT_EQ(alone.value(0, QStringLiteral("nsaldomovi")).toDecimal().toString(2), "500.00");
}

VELNOR_DB_TEST_SUITE(BankBookReportTest);

}  // namespace
