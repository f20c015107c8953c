// The adjustments of a bank account on both engines: "Doc.Aplica" as a table, the pairs
// listed without month limit and without the documents already adjusted, the rows an
// adjustment writes (the sign of nmontodoc, the month text), a run with nothing marked,
// a run refused whole when one insert fails (another workstation adjusted the document
// meanwhile); the liquidation's lists, the adjustments of the month text, the delete of
// the marked ones, one already gone, and a failed delete leaving every row.
#include "ReconciliationFixture.h"

#include "ForwardingConnection.h"
#include "formas/banks/reconciliation/Adjustments.h"

namespace {

using namespace reconciliation;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
// The hour is fixed at 10:00 so that documents carry a time of day as well as a date.
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }

// The helpers turn rows and pairs into one line of text, so that a whole result is compared at
// once and a failure shows its full content.
class AdjustmentsTest : public ReconciliationTest {
protected:
    // The rows are sorted by type and number, so the text does not depend on insertion order.
    // Amounts are written with two decimals to look the same on both engines. A null type or date
    // gives an empty field, which shows up as extra blanks in the expected text.
    QString adjustments() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc, ctipodestin, cmesconcil, dfechacrea"
                                " FROM baajustban ORDER BY ctipodocum, nnumdocume", {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(r.value(i, 0).toString()).arg(r.value(i, 1).toInt())
                       .arg(r.value(i, 2).toDecimal().toString(2), r.value(i, 3).toDecimal().toString(2), r.value(i, 4).toDecimal().toString(2),
                            r.value(i, 5).toString(), r.value(i, 6).toString(), r.value(i, 7).toDateTime().date().toString(Qt::ISODate));
        return out.join(u'|');
    }
    // Writes an adjustment directly, without AdjustmentEntry, to stand for one made earlier or
    // elsewhere. The fixed amounts 1, 2 and 1 and the missing ctipodestin and dfechacrea make such
    // a row easy to tell from one written by apply.
    void adjustment(const char* type, qint64 number, const char* month, const char* account = kAccount) {
        ASSERT_TRUE(conn().exec("INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc, cmesconcil)"
                                " VALUES (?, ?, ?, 1, 2, 1, ?)", {account, type, number, month}));
    }
    // The difference keeps its sign here, unlike nmontodoc in the table, so the two texts show
    // where the sign is dropped.
    static QString listed(const std::vector<AdjustmentPair>& pairs) {
        QStringList out;
        for (const auto& p : pairs)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(p.type).arg(p.number).arg(p.books.toString(2), p.bank.toString(2),
                                                                               p.difference.toString(2), p.settlingType);
        return out.join(u'|');
    }
};

// For CKS and DEP the sign of the difference decides: positive gives NCR, negative NDB. For NDB
// and NCR the sign has no effect and the settling type is the opposite note.
TEST(Adjustments, SettlingType) {
    const struct { const char* type; const char* difference; const char* settling; } cases[] = {
        {"CKS", "0.50", "NCR"}, {"CKS", "-0.50", "NDB"}, {"DEP", "3", "NCR"}, {"DEP", "-3", "NDB"},
        {"NDB", "5", "NCR"},    {"NDB", "-5", "NCR"},    {"NCR", "5", "NDB"}, {"NCR", "-5", "NDB"},
    };
    for (const auto& c : cases) EXPECT_EQ(settlingType(c.type, dec(c.difference)), c.settling) << c.type << " " << c.difference;
}

// Of the eight numbers written, two qualify. A pair needs a document that is not annulled, an open
// bank line of the same type and number, different amounts, and no adjustment yet. The others fail
// one of these conditions each.
TEST_P(AdjustmentsTest, PairsListedAndAdjusted) {
    document("CKS", 1, "1000.00", at(2025, 1, 5));
    storedLine("CKS", 1, "1000.50", 1);                         // an earlier month's open line
    document("NDB", 2, "10.00", at(2025, 3, 5));
    storedLine("NDB", 2, "15.00");                              // book below bank: still NCR
    document("DEP", 3, "20.00", at(2025, 3, 5));
    storedLine("DEP", 3, "20.00");                              // equal: not listed
    document("DEP", 4, "20.00", at(2025, 3, 5));                // no line
    storedLine("NCR", 5, "20.00");                              // no document
    document("CKS", 6, "70.00", at(2025, 3, 5));
    storedLine("CKS", 6, "75.00", 3, 2025, "C");                // reconciled line
    document("CKS", 7, "70.00", at(2025, 3, 5), "U");
    storedLine("CKS", 7, "75.00");                              // annulled document
    document("CKS", 8, "70.00", at(2025, 3, 5));
    storedLine("CKS", 8, "75.00");
    adjustment("CKS", 8, "1");                                  // adjusted already
    AdjustmentEntry entry(conn());
    auto pairs = entry.pairs(QString::fromLatin1(kAccount));
    ASSERT_TRUE(pairs);
    // The difference is books minus bank: 1000.00 - 1000.50 = -0.50, a cheque below the bank,
    // hence NDB. The debit note gives 10.00 - 15.00 = -5.00 and settles as NCR whatever the sign.
    EXPECT_EQ(listed(*pairs), "CKS 1 1000.00 1000.50 -0.50 NDB|NDB 2 10.00 15.00 -5.00 NCR");

    // The pairs come back unmarked, so applying them as they are must be refused with a message
    // instead of ending as an empty success.
    const RunResult none = entry.apply(QString::fromLatin1(kAccount), 5, QDate(2025, 4, 2), *pairs);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message.text, "Debe marcar algún documento que desea ajustar antes de realizar el proceso");
    EXPECT_EQ(none.message.title, "Validando...");

    for (auto& p : *pairs) p.marked = true;
    const RunResult done = entry.apply(QString::fromLatin1(kAccount), 5, QDate(2025, 4, 2), *pairs);
    ASSERT_TRUE(done.ok) << done.message.text.toStdString();
    EXPECT_EQ(done.message.text, "Proceso ha finalizado satisfactoriamente ");
    // nmontodoc is stored without sign: -0.50 becomes 0.50 and -5.00 becomes 5.00, the direction
    // being left to the settling type. The month is the run's 5, not the month of the documents,
    // and has no leading zero. The middle row is the one the helper inserted, untouched by the
    // run.
    EXPECT_EQ(adjustments(), "CKS 1 1000.00 1000.50 0.50 NDB 5 2025-04-02|CKS 8 1.00 2.00 1.00  1 |NDB 2 10.00 15.00 5.00 NCR 5 2025-04-02");
    EXPECT_EQ(listed(*entry.pairs(QString::fromLatin1(kAccount))), "") << "the adjusted documents are not offered again";

    // Month 12 writes "12".
    document("DEP", 9, "30.00", at(2025, 3, 5));
    storedLine("DEP", 9, "31.00");
    auto december = entry.pairs(QString::fromLatin1(kAccount));
    // The documents adjusted before are no longer offered, so DEP 9 stands alone and front() is
    // the right pair to mark.
    ASSERT_EQ(december->size(), 1u);
    december->front().marked = true;
    ASSERT_TRUE(entry.apply(QString::fromLatin1(kAccount), 12, QDate(2025, 4, 2), *december).ok);
    EXPECT_EQ(conn().scalar("SELECT cmesconcil FROM baajustban WHERE nnumdocume = 9").toString(), "12");
}

// One insert of the run fails (the document was adjusted on another workstation after
// the list was read): the run is refused whole and nothing is written.
TEST_P(AdjustmentsTest, OneFailedInsertLeavesNone) {
    document("CKS", 1, "100.00", at(2025, 3, 5));
    storedLine("CKS", 1, "90.00");
    document("CKS", 2, "100.00", at(2025, 3, 5));
    storedLine("CKS", 2, "80.00");
    AdjustmentEntry entry(conn());
    auto pairs = entry.pairs(QString::fromLatin1(kAccount));
    ASSERT_EQ(pairs->size(), 2u);
    for (auto& p : *pairs) p.marked = true;
    // Inserted after the list was read, so the run still holds CKS 2 as a pair to adjust and meets
    // the existing row only when it writes its own.
    adjustment("CKS", 2, "3");   // meanwhile
    // Taken after the conflicting insert, so that row belongs to the expected state. What must not
    // appear is an adjustment for CKS 1, which would have succeeded by itself.
    const QString before = testdb::snapshot(conn());
    const RunResult r = entry.apply(QString::fromLatin1(kAccount), 3, QDate(2025, 4, 2), *pairs);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.text, "El proceso no se termino al 100 %. La operación se aborto ");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Undoing the rows is not enough: a transaction left open would swallow whatever the
    // connection does next.
    EXPECT_FALSE(conn().inTransaction());
}

TEST_P(AdjustmentsTest, LiquidationListsAndDeletes) {
    ASSERT_TRUE(conn().exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('02', 'Banco Zeta', 'N'),"
                            " ('03', 'Banco Sin Líneas', 'N')"));
    // Bank 02 gets a bank line below and bank 03 just an adjustment. That tells apart an offer
    // based on lines from one based on adjustments, and leaves two banks, 01 and 02.
    ASSERT_TRUE(conn().exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, nmesconcil, nanoconcil) VALUES ('02', 'CTA-Z', 3, 2025),"
                            " ('03', 'CTA-S', 3, 2025)"));
    storedLine("CKS", 1, "1.00");
    storedLine("CKS", 1, "1.00", 3, 2025, "N", "CTA-Z");
    adjustment("CKS", 1, "3", "CTA-S");   // an account without lines is not offered
    AdjustmentLiquidation liq(conn());
    Cursor banks;
    ASSERT_TRUE(liq.banks(&banks));
    ASSERT_EQ(banks.rowCount(), 2);
    EXPECT_EQ(banks.value(AdjustmentLiquidation::defaultBankRow(banks), QStringLiteral("ccodibanca")).toString(), "01");
    // Of several banks marked default (older data), the last by name; none: the first.
    Cursor marked({QStringLiteral("ccodibanca"), QStringLiteral("cescogeban")});
    marked.append({QStringLiteral("A"), QStringLiteral("S")});
    marked.append({QStringLiteral("B"), QStringLiteral("N")});
    marked.append({QStringLiteral("C"), QStringLiteral("S")});
    // Rows 0 and 2 are both marked and the later one wins, so the search may not stop at the first
    // mark.
    EXPECT_EQ(AdjustmentLiquidation::defaultBankRow(marked), 2);
    marked.replace(2, QStringLiteral("cescogeban"), QStringLiteral("N"));
    marked.replace(0, QStringLiteral("cescogeban"), QStringLiteral("N"));
    // Without a mark the answer is row 0, whereas MovementReads::defaultBankRow gives -1 in that
    // case.
    EXPECT_EQ(AdjustmentLiquidation::defaultBankRow(marked), 0);
    Cursor accounts;
    ASSERT_TRUE(liq.accounts("01", &accounts));
    ASSERT_EQ(accounts.rowCount(), 1) << "only the account with lines";
    EXPECT_EQ(accounts.value(0, 0).toString(), kAccount);
    EXPECT_EQ(liquidationTypes()[3], (std::pair<QString, QString>{"TRASFERENCIA", "NDB"}));

    // The month is stored as text, so month 3 has to match "3" and neither "03" nor "12". The
    // deposit carries the right month to check the type condition. That leaves 10 and 11.
    adjustment("CKS", 10, "3");
    adjustment("CKS", 11, "3");
    adjustment("CKS", 12, "03");
    adjustment("CKS", 13, "12");
    adjustment("DEP", 14, "3");
    Cursor rows;
    ASSERT_TRUE(liq.adjustments(QString::fromLatin1(kAccount), "CKS", 3, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, 0).toInt(), 10);
    EXPECT_EQ(rows.value(1, 0).toInt(), 11);
    // The mark column arrives as 0, so nothing is selected for deletion until the user marks it.
    EXPECT_EQ(rows.value(0, QStringLiteral("lmarcadoas")).toInt(), 0);

    // A failed delete leaves every row; then both go, one already removed elsewhere.
    ForwardingConnection failing(conn());
    // Only deletes on baajustban are made to fail, and passFirst lets one through. Adjustment 10
    // is thus already deleted when 11 fails, which makes the unchanged snapshot a proof of
    // rollback and not of an early stop.
    failing.failing.setPattern(QStringLiteral("^DELETE FROM baajustban"));
    failing.passFirst = 1;
    const QString before = testdb::snapshot(conn());
    const RunResult refused = AdjustmentLiquidation(failing).remove(QString::fromLatin1(kAccount), "CKS", {10, 11});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.text.startsWith(QStringLiteral("No se eliminaron los ajustes."))) << refused.message.text.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Number 11 disappears before the second run. A delete that finds no row counts as done, so
    // the run still succeeds and the progress still reaches 2/2.
    ASSERT_TRUE(conn().exec("DELETE FROM baajustban WHERE nnumdocume = 11"));
    QStringList steps;
    // The type is passed with blanks around it and must still match the stored "CKS".
    const RunResult done = liq.remove(QString::fromLatin1(kAccount), " CKS ", {10, 11},
                                      [&](int n, int total) { steps << QStringLiteral("%1/%2").arg(n).arg(total); });
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(steps, (QStringList{"1/2", "2/2"}));
    EXPECT_EQ(done.message.text, "Proceso realizado satisfactoriamente");
    EXPECT_EQ(count("SELECT COUNT(*) FROM baajustban WHERE cctabancar = 'CTA-01' AND ctipodocum = 'CKS'"), 2) << "03 and 12 stay";
    // An empty list is answered with a message of its own, not with the success text.
    EXPECT_EQ(liq.remove(QString::fromLatin1(kAccount), "CKS", {}).message.text, "No existen datos marcados para realizar la aplicación");
}

// SettlingType is a plain TEST in the suite Adjustments and runs without this line. The separate
// suite name is needed because GoogleTest does not accept TEST and TEST_P under one suite name.
VELNOR_DB_TEST_SUITE(AdjustmentsTest);

}  // namespace
