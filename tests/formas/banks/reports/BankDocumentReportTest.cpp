// The selection of the report of bank documents as a table of conditions over a few
// documents: the day bounds (a stamp with a fraction of a second on the last day), the
// date kinds, types, statuses (annulled under "Todos"), the kinds of request, the number
// ranges, two users of one name, client 0015's permitted dates, and the documents whose
// creator is no user or whose line's account is missing; the layouts' variables.
#include "../documents/BankDocumentFixture.h"

#include "formas/banks/reports/BankDocumentReport.h"

#include <set>

namespace {

using bankreport::Selection;

// Adds users, documents and their accounting lines to the bank document fixture, then checks which
// documents each selection returns. The conditions are run as a table: each case starts from the
// same selection by creation date, changes a few fields and compares the list that documents()
// builds from the report's rows. The second test needs only selections and client codes, and
// checks the values handed to the printed layouts and the refusal of dates outside a permitted
// range. The cases lean on small details of the inserted data, so changing a document can alter
// several expected lists.
class BankDocumentReportTest : public BankDocumentTest {
protected:
    void SetUp() override {
        BankDocumentTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be tested here before any insert is tried.
        if (IsSkipped() || HasFatalFailure()) return;
        // ANA and ANA2 share one name, which makes a search by name match two codes. PEPE, who
        // creates DEP 1 below, is left out of this list.
        ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('ANA', 'Ana Mora'), ('ANA2', 'Ana Mora'),"
                                " ('LUIS', 'Luis Soto')"));
        struct Doc { const char* account; const char* type; int number; const char* status; QDateTime created; const char* user;
                     const char* request; const char* line; };
        // Three stamps probe the range from 1 to 5 March: CKS 1 at the first midnight, CKS 2 half
        // a second before the range ends and DEP 1 at the midnight just after it. An end bound of
        // 23:59:59 would lose CKS 2, and one including the next midnight would let DEP 1 in. CKS 5
        // lies within the dates but on another account, so it must not appear.
        const Doc docs[] = {
            {"CTA-01", "CKS", 1, "A", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), "ANA", "", "5-   -"},
            {"CTA-01", "CKS", 2, "U", QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 500)), "LUIS", "", "5-501-01"},
            {"CTA-01", "DEP", 1, "C", QDateTime(QDate(2026, 3, 6), QTime(0, 0)), "PEPE", "", "9-999-99"},
            {"CTA-01", "ORD", 3, "O", QDateTime(QDate(2026, 3, 3), QTime(10, 0)), "ANA", "C", "5-501-01"},
            {"CTA-01", "ORD", 4, "O", QDateTime(QDate(2026, 3, 3), QTime(11, 0)), "LUIS", "T", "5-501-01"},
            {"CTA-01", "NDB", 7, "A", QDateTime(QDate(2026, 2, 27), QTime(8, 0)), "ANA2", "", "5-501-01"},
            {"CTA-02", "CKS", 5, "A", QDateTime(QDate(2026, 3, 2), QTime(8, 0)), "ANA", "", "5-501-01"},
        };
        for (const Doc& d : docs) {
            // The application date is three days after creation, so the two date kinds select
            // different documents: NDB 7, created on 27 February, is applied on 2 March.
            ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cstatusmov, dfechacrea, cusuariosi,"
                                    " ctiposolic, nmontomovi, cdescripc1, dfechaapli) VALUES (?, ?, ?, ?, ?, ?, ?, 50, 'Pago', ?)",
                                    {d.account, d.type, d.number, d.status, d.created, d.user, d.request, d.created.addDays(3)}))
                << conn().lastError().toStdString();
            // Each document gets a credit and a debit line of equal amount. The credit account is
            // the same throughout; the debit one varies, and for DEP 1 it is an account that does
            // not exist.
            ASSERT_TRUE(conn().exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi)"
                                    " VALUES (?, ?, ?, '1-101-01', 'CR', 50), (?, ?, ?, ?, 'DB', 50)",
                                    {d.account, d.type, d.number, d.account, d.type, d.number, d.line}));
        }
    }
    static Selection byDates(const QDate& from, const QDate& to) {
        Selection s;
        s.account = QStringLiteral("CTA-01");
        s.from = from;
        s.to = to;
        return s;
    }
    // The documents read, as "TYPE number", in the report's order.
    QStringList documents(const Selection& s) {
        Cursor rows;
        QString error;
        EXPECT_TRUE(bankreport::read(conn(), s, &rows, &error)) << error.toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString d = rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed() + u' '
                              + QString::number(rows.value(r, QStringLiteral("nnumdocume")).toInt());
            // The report returns a row per accounting line, so a document arrives twice; only its
            // first appearance is kept, which preserves the report's order.
            if (!out.contains(d)) out << d;
        }
        return out;
    }
};

TEST_P(BankDocumentReportTest, SelectionAsATableOfConditions) {
    const QDate m1(2026, 3, 1), m5(2026, 3, 5), m6(2026, 3, 6);
    struct Case { const char* what; std::function<void(Selection&)> set; QStringList expected; };
    // Without dates the range left in the selection is ignored, so NDB 7 of February and DEP 1 of
    // 6 March appear; permitted dates bring the limit back and remove both. Status 4 finds A and
    // status 5 finds C, while the U of CKS 2 shows only with no status chosen. The request flags
    // matter for kind 10 alone: the first case lists ORD 3 and ORD 4 with neither flag set.
    const Case cases[] = {
        {"creation days, both bounds whole, annulled under Todos", [&](Selection&) {},
         {"CKS 1", "CKS 2", "ORD 3", "ORD 4"}},
        {"a creator who is no user, a line without its account", [&](Selection& s) { s.from = m6; s.to = m6; }, {"DEP 1"}},
        {"application date", [&](Selection& s) { s.dateKind = 3; s.from = QDate(2026, 3, 2); s.to = QDate(2026, 3, 2); }, {"NDB 7"}},
        {"cheques", [&](Selection& s) { s.kind = QStringLiteral("01"); }, {"CKS 1", "CKS 2"}},
        {"applied", [&](Selection& s) { s.status = QStringLiteral("4"); s.from = QDate(2026, 2, 1); }, {"CKS 1", "NDB 7"}},
        {"annulled only through Todos: reconciled", [&](Selection& s) { s.status = QStringLiteral("5"); s.to = m6; }, {"DEP 1"}},
        {"requests by cheque", [&](Selection& s) { s.kind = QStringLiteral("10"); s.requestCheques = true; }, {"ORD 3"}},
        {"requests by transfer", [&](Selection& s) { s.kind = QStringLiteral("10"); s.requestTransfers = true; }, {"ORD 4"}},
        {"requests of both kinds", [&](Selection& s) { s.kind = QStringLiteral("10"); s.requestCheques = s.requestTransfers = true; },
         {"ORD 3", "ORD 4"}},
        {"request kind ignored for other types", [&](Selection& s) { s.kind = QStringLiteral("01"); s.requestTransfers = true; },
         {"CKS 1", "CKS 2"}},
        {"numbers open on both sides", [&](Selection& s) { s.byDates = false; }, {"CKS 1", "CKS 2", "DEP 1", "NDB 7", "ORD 3", "ORD 4"}},
        {"numbers from 2", [&](Selection& s) { s.byDates = false; s.fromNumber = 2; }, {"CKS 2", "NDB 7", "ORD 3", "ORD 4"}},
        {"numbers 2 to 3", [&](Selection& s) { s.byDates = false; s.fromNumber = 2; s.toNumber = 3; }, {"CKS 2", "ORD 3"}},
        {"two users of one name", [&](Selection& s) { s.userName = QStringLiteral("Ana Mora"); s.from = QDate(2026, 2, 1); },
         {"CKS 1", "NDB 7", "ORD 3"}},
        {"numbers within the permitted dates", [&](Selection& s) { s.byDates = false; s.permitted = std::pair{m1, m5}; },
         {"CKS 1", "CKS 2", "ORD 3", "ORD 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh selection for each case keeps the changes of one from leaking into the next.
        Selection s = byDates(m1, m5);
        c.set(s);
        EXPECT_EQ(documents(s), c.expected);
    }

    // Kind 10 with neither flag set would select nothing, so the query is refused with a message
    // instead of giving an empty report.
    Selection none = byDates(m1, m5);
    none.kind = QStringLiteral("10");
    EXPECT_EQ(bankreport::buildQuery(none).refusal, "Debe marcar los tipos de solicitud que desea emitir");

    // The rows carry the chosen date under its own name, empty names and descriptions.
    Selection dep = byDates(m6, m6);
    dep.dateKind = 3;
    // DEP 1 was created on 6 March, so its application date is the 9th; the creation day would
    // find nothing under date kind 3.
    dep.from = QDate(2026, 3, 9);
    dep.to = QDate(2026, 3, 9);
    Cursor rows;
    QString error;
    ASSERT_TRUE(bankreport::read(conn(), dep, &rows, &error)) << error.toStdString();
    // Both lines must survive although the creator is no user and one line's account is missing. A
    // join that required either would drop rows and leave the printed document incomplete.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_TRUE(rows.hasColumn(QStringLiteral("dfechaapli")));
    EXPECT_EQ(rows.value(0, QStringLiteral("cnomusuari")).toString(), "");
    EXPECT_EQ(rows.value(0, QStringLiteral("cnombbanca")).toString().trimmed(), "Banco Nacional");
}

TEST_P(BankDocumentReportTest, LayoutVariables) {
    struct Case { const char* client; int width; };
    // The width of the padded account depends on the client code: the six characters of CTA-01
    // gain 9 blanks for a width of 15, 11 for 17 and 13 for 19.
    for (const Case& c : {Case{"", 15}, Case{"E00201", 17}, Case{"012901", 19}}) {
        SCOPED_TRACE(c.client);
        Selection s = byDates(QDate(2026, 3, 1), QDate(2026, 3, 5));
        // The codes chosen here are translated for the layout: kind 05 becomes the type CKA with
        // its description, status 6 becomes Z, and date kind 2 becomes the word for modification.
        s.kind = QStringLiteral("05");
        s.status = QStringLiteral("6");
        s.dateKind = 2;
        const ReportVariables v = bankreport::variables(s, Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_EQ(bankreport::paddedAccount(QStringLiteral("CTA-01"), Installation::fixed(QString::fromLatin1(c.client))),
                  QStringLiteral("CTA-01").leftJustified(c.width, u' '));
        EXPECT_EQ(v.value(QStringLiteral("vpbccuenta_0111")).toString().trimmed(), "CTA-01");
        EXPECT_EQ(v.value(QStringLiteral("vpbctipo_0111")).toString(), "CKA");
        EXPECT_EQ(v.value(QStringLiteral("vpbcdescri_0111")).toString(), "Anulación Cheques");
        EXPECT_EQ(v.value(QStringLiteral("vpbcstatus_0111")).toString(), "Z");
        EXPECT_EQ(v.value(QStringLiteral("vpbcmodifica_0111")).toString(), "Modificación");
        EXPECT_EQ(v.value(QStringLiteral("vpbcfechaini_0111")).toDate(), QDate(2026, 3, 1));
    }
    // A selection by number has no dates, and the layout must then receive an empty text for the
    // start instead of an invalid date.
    Selection numbers = byDates({}, {});
    numbers.byDates = false;
    const ReportVariables v = bankreport::variables(numbers, Installation::fixed({}));
    EXPECT_EQ(v.value(QStringLiteral("vpbcfechaini_0111")).toString(), "");
    EXPECT_EQ(v.value(QStringLiteral("vpbcfecha_0111")).toInt(), 1);

    const std::pair<QDate, QDate> permitted{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // The permitted range includes both of its end days, so a selection equal to it passes and
    // gives an empty text.
    EXPECT_TRUE(bankreport::outsidePermitted(QStringLiteral("ANA"), QDate(2026, 3, 1), QDate(2026, 3, 31), permitted).isEmpty());
    // One day too early at the start is enough for a refusal, even with the end inside the range.
    // The message carries the user's code and both permitted dates, and its line breaks are part
    // of the expected text.
    EXPECT_EQ(bankreport::outsidePermitted(QStringLiteral("ANA"), QDate(2026, 2, 28), QDate(2026, 3, 31), permitted),
              "Estimado usuario ANA: \nEl rango de fechas que ha seleccionado no se encuentra dentro del rango de fechas permitido. \n"
              "Por favor intente con un rango igual o superior a la fecha 01/03/2026 e igual o inferior a 31/03/2026.");
    // The end is checked on its own as well: 1 April is one day past the limit while the start is
    // still allowed.
    EXPECT_FALSE(bankreport::outsidePermitted(QStringLiteral("ANA"), QDate(2026, 3, 1), QDate(2026, 4, 1), permitted).isEmpty());
}

VELNOR_DB_TEST_SUITE(BankDocumentReportTest);

}  // namespace
