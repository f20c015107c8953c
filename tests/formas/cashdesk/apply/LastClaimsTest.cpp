// The receipt's last claims sent together: counters the usual statement serves (their own)
// and those it does not (a concept on a shared counter, an entry number an entry already
// holds) give the same numbers as a draw of each alone, and the counters stand just past
// them.
#include "ApplyFixture.h"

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

}  // namespace

VELNOR_DB_TEST_SUITE(LastClaims);
