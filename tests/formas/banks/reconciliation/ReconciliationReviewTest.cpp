// The review of a reconciliation month on both engines: the four kinds of rows of
// Cur_Documento with their amounts, a document annulled after the month's end (also
// across the year) against one annulled within it, the messages with and without
// differences, and an account with nothing to review. It writes nothing.
#include "ReconciliationFixture.h"

#include "formas/banks/reconciliation/ReconciliationReview.h"
#include "services/GlobalState.h"

#include <deque>

namespace {

using namespace reconciliation;

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(9, 0)); }

class Answers final : public CloseQuestions {
public:
    std::deque<bool> answers;
    QStringList texts;
    bool ask(const Dialogs::Message& m) override {
        texts << m.text;
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void tell(const Dialogs::Message& m) override { texts << m.text; }
};

class ReconciliationReviewTest : public ReconciliationTest {
protected:
    void SetUp() override {
        ReconciliationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn(QStringLiteral("ANA"));
        globalsForUpdate().vpbc_codiopcion = QStringLiteral("1303003    ");
        grantRights(QStringLiteral("ANA"), QStringLiteral("1303003"), {6});
    }
    CloseInput input(Month m = {3, 2025}) {
        CloseInput in;
        in.bank = QStringLiteral("01");
        in.account = QString::fromLatin1(kAccount);
        in.month = m;
        in.user = QStringLiteral("ANA");
        in.option = globals().vpbc_codiopcion;
        return in;
    }
    static QString rows(const Cursor& c) {
        QStringList out;
        for (int i = 0; i < c.rowCount(); ++i)
            out << QStringLiteral("%1 %2%3 %4%5 %6")
                       .arg(c.value(i, QStringLiteral("tipo")).toString(), c.value(i, QStringLiteral("tipoempre")).toString().trimmed())
                       .arg(c.value(i, QStringLiteral("numempre")).isNull() ? QString() : QString::number(c.value(i, QStringLiteral("numempre")).toInt()))
                       .arg(c.value(i, QStringLiteral("tipobanc")).toString().trimmed())
                       .arg(c.value(i, QStringLiteral("numbanc")).isNull() ? QString() : QString::number(c.value(i, QStringLiteral("numbanc")).toInt()))
                       .arg(c.value(i, QStringLiteral("mtodif")).toDecimal().toString(2));
        return out.join(u'|');
    }
};

TEST_P(ReconciliationReviewTest, TheFourKindsOfRowsAndTheMessages) {
    document("NDB", 4, "30.00", at(2025, 3, 5));
    storedLine("NDB", 4, "35.00");                              // DIF -5
    document("CKS", 2, "250.00", at(2025, 3, 3));               // EMP: no line at all
    document("CKS", 1, "100.00", at(2025, 3, 2));
    storedLine("CKS", 1, "100.00", 3, 2025, "C");               // a line in any status: not EMP
    storedLine("NCR", 5, "12.50");                              // BAN
    document("CKS", 6, "70.00", at(2025, 3, 20), "U", 71);      // annulled in April: EMP
    document("CKA", 71, "70.00", at(2025, 4, 3));
    document("CKS", 7, "40.00", at(2025, 3, 21), "U", 72);      // annulled in March: left out
    document("CKA", 72, "40.00", at(2025, 3, 25));
    document("ORD", 8, "9.00", at(2025, 3, 9));                 // requests are left out
    Answers a;
    const ReviewResult r = ReconciliationReview(conn(), a).run(input());
    ASSERT_TRUE(r.read);
    EXPECT_EQ(rows(r.Cur_Documento), "BAN  NCR5 -12.50|DIF NDB4 NDB4 -5.00|EMP CKS2  250.00|EMP CKS6  70.00");
    EXPECT_EQ(rows(r.Cur_Documentos), "DIF NDB4 NDB4 -5.00");
    EXPECT_EQ(a.texts, (QStringList{"Realmente desea realizar el proceso ?", "Datos Procesados correctamente\n\n  Desea ver las  inconsistencias "}));
    EXPECT_TRUE(r.printRequested);
    EXPECT_FALSE(r.closeScreen);
    Answers no;
    no.answers = {true, false};
    const ReviewResult declined = ReconciliationReview(conn(), no).run(input());
    EXPECT_FALSE(declined.printRequested);
    EXPECT_TRUE(declined.closeScreen);
}

// A December document annulled in January is outstanding in December's review; without
// differences the review tells so and closes; with nothing at all it shows nothing more.
TEST_P(ReconciliationReviewTest, AcrossTheYearAndWithoutDifferences) {
    Answers nothing;
    const ReviewResult empty = ReconciliationReview(conn(), nothing).run(input({12, 2024}));
    EXPECT_TRUE(empty.read);
    EXPECT_TRUE(empty.Cur_Documento.isEmpty());
    EXPECT_EQ(nothing.texts, QStringList{"Realmente desea realizar el proceso ?"});
    EXPECT_FALSE(empty.closeScreen);

    document("DEP", 1, "80.00", at(2024, 12, 20), "U", 2);
    document("DPA", 2, "80.00", at(2025, 1, 4));
    Answers a;
    const ReviewResult r = ReconciliationReview(conn(), a).run(input({12, 2024}));
    EXPECT_EQ(rows(r.Cur_Documento), "EMP DEP1  80.00");
    EXPECT_TRUE(r.Cur_Documentos.isEmpty());
    EXPECT_EQ(a.texts.last(), "Datos Procesados correctamente\n No existen inconsistencias ");
    EXPECT_TRUE(r.closeScreen);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baencadocu WHERE cstatusmov <> 'U' AND ctipodocum = 'DEP'"), 0) << "nothing written";
}

VELNOR_DB_TEST_SUITE(ReconciliationReviewTest);

}  // namespace
