// The receipt's last claims sent together: counters the usual statement serves (their own)
// and those it does not (a concept on a shared counter, an entry number an entry already
// holds) give the same numbers as a draw of each alone, and the counters stand just past
// them.
#include "ApplyFixture.h"

#include "FreshStatistics.h"

#include "formas/cashdesk/apply/ReceiptNumbers.h"

namespace {

class LastClaims : public ApplyTest {};

TEST_P(LastClaims, OwnAndSharedCountersAndAHeldEntryNumber) {
    struct Case {
        const char* name;
        bool sharedConcept;
        bool entryHeld;
        QStringList consecutives;
        QString entry;
        QString counters;   // the concept's own counter, the shared one, the entry type's
    };
    const Case cases[] = {
        {"own counters", false, false, {"7", "8"}, "0000000123", "9/500/124"},
        {"concept on a shared counter", true, false, {"500", "501"}, "0000000123", "7/502/124"},
        {"entry number held", false, true, {"7", "8"}, "0000000124", "9/500/125"},
        {"both", true, true, {"500", "501"}, "0000000124", "7/502/125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReceipts();
        exec("UPDATE cotipasien SET nconsecuti = 123 WHERE ctipasient = 'CAJ'");
        exec("UPDATE deparamgen SET nconsecu02 = 500");
        exec("UPDATE caconcextr SET nconsecnom = 7, cnormaglob = ?, cnumeconse = 'nConsecu02' WHERE ccodconcep = 'C001'",
             {QString::fromLatin1(c.sharedConcept ? "N" : "S")});
        if (c.entryHeld)
            exec("INSERT INTO coasientos (cnumasient, ctipasient, dfechaasie, cstatusasi, cdescrip01)"
                 " VALUES ('0000000123', 'CAJ', ?, 'H', 'Asiento manual')",
                 {today});
        deposit({conceptLine("C001", "10.00"), conceptLine("C001", "5.00")}, {form("01", "15.00", "15.00")});
        const auto r = run(desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(rows("SELECT nnumconsec FROM catransacc WHERE ctipotrans = 'EX' ORDER BY nnumconsec"), c.consecutives);
        EXPECT_EQ(text("SELECT cnumasient FROM caenctrans"), c.entry);
        EXPECT_EQ(r.asiento, c.entry);
        EXPECT_NE(text("SELECT COUNT(*) FROM codesgnoapli WHERE ctipasient = 'CAJ' AND cnumasient = ?", {c.entry}), "0");
        EXPECT_EQ(text("SELECT CAST(x.nconsecnom AS VARCHAR(20)) || '/' || CAST(p.nconsecu02 AS VARCHAR(20)) || '/'"
                       " || CAST(t.nconsecuti AS VARCHAR(20)) FROM caconcextr x, deparamgen p, cotipasien t"
                       " WHERE x.ccodconcep = 'C001' AND t.ctipasient = 'CAJ'"),
                  c.counters);
        if (c.entryHeld) exec("DELETE FROM coasientos WHERE cdescrip01 = 'Asiento manual'");
    }
}

// A new installation's first month: the entries and entry types analysed while empty, then
// 3,000 entries of the desks' type. The check that no entry holds the number the type's
// counter gives still answers as the entries stand (an entry holds it here), and on
// PostgreSQL it reads that number's entry alone, not every entry of the type under the
// counter's claimed row.
TEST_P(LastClaims, TheEntryNumbersCheckFindsItsEntryByKeyOnTheEmptyTablesStatistics) {
    QString error;
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {QStringLiteral("coasientos"), QStringLiteral("cotipasien")}, 1, &error))
        << error.toStdString();
    std::vector<Params> entries;
    for (int n = 1; n <= 3000; ++n)
        entries.push_back({QStringLiteral("%1").arg(n, 10, 10, QChar(u'0')), QStringLiteral("CAJ"), QDateTime(today, QTime(9, 0)),
                           QStringLiteral("H"), QStringLiteral("Asiento")});
    ASSERT_TRUE(conn().insertRows(QStringLiteral("coasientos"),
                                  {QStringLiteral("cnumasient"), QStringLiteral("ctipasient"), QStringLiteral("dfechaasie"),
                                   QStringLiteral("cstatusasi"), QStringLiteral("cdescrip01")},
                                  entries, &error))
        << error.toStdString();
    apply::DrawnNumber drawn;
    const apply::LastClaims::Claim claim = apply::entryClaim(conn(), QStringLiteral("CAJ"), &drawn);
    if (!isPg()) {
        EXPECT_TRUE(claim.statements.empty()) << "claimed on its own";
        return;
    }
    ASSERT_EQ(claim.statements.size(), 2u);
    const auto& check = claim.statements[1];
    EXPECT_EQ(text(check.sql, check.params), "1") << "the counter's last number, 0000000122, is held";
    const qint64 rowsRead = freshstats::rowsRead(conn(), check.sql, check.params, QStringLiteral("coasientos"), &error);
    EXPECT_GE(rowsRead, 0) << error.toStdString();
    EXPECT_LE(rowsRead, 1) << "the one entry of that number";
}

}  // namespace

VELNOR_DB_TEST_SUITE(LastClaims);
