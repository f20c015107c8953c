// Account-code masks, month names, tip texts, the accounting month and the exchange rate.
#include "support/TestDb.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

namespace {

// Tests the general helpers in two groups. The mask and period functions are pure and run from
// tables of cases; the others read the database, so their fixture prepares parameter rows, help
// texts and exchange rates first. The mask functions work together: one puts a bare account code
// into its masked form, one strips it again, and one steps from a masked code to its parent. The
// exchange rate also depends on the working day held in the global state, which its test moves by
// hand.
const QString kMask = QStringLiteral("9-999-99-99");

}  // namespace

TEST(Masks, ActmascaraFillsTheNinesAndDropsTrailingBlanks) {
    struct Case { const char* unmasked; const char* mask; const char* expected; };
    // Digits fill the nines from the left, unfilled nines turn into blanks, separators stay, and
    // blanks at the end are cut. So 1101 becomes "1-101-  -": the third group stays as two blanks
    // because a separator follows it, while the blanks of the fourth group go. An empty code gives
    // an empty result, not a row of separators.
    const Case cases[] = {
        {"11010511", "9-999-99-99", "1-101-05-11"},
        {"110105", "9-999-99-99", "1-101-05-"},
        {"1101", "9-999-99-99", "1-101-  -"},
        {"1", "9-999-99-99", "1-   -  -"},
        {"", "9-999-99-99", ""},
        {"1-101-05-11", "9-999-99-99", "1-101-05-11"},   // already masked: unchanged
        {"110105119", "9-999-99-99", "1-101-05-11"},     // beyond the mask: dropped
        {"1234567", "99.99.999", "12.34.567"},
        {"1234", "99.99.999", "12.34."},
        {"11010511", "", "11010511"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(fun_actmascara(QString::fromUtf8(k.unmasked), QString::fromUtf8(k.mask)), QString::fromUtf8(k.expected))
            << "'" << k.unmasked << "' with '" << k.mask << "'";
}

TEST(Masks, ElimascaraAndActcueaplic) {
    struct Case { const char* masked; const char* unmasked; const char* parent; };
    // The parent is found by blanking the last group that has digits and cutting the trailing
    // blanks: "1-101-05-" loses its 05 and becomes "1-101-  -". When the first group is the one to
    // go, the result is empty.
    const Case cases[] = {
        {"1-101-05-11", "11010511", "1-101-05-"},
        {"1-101-05-", "110105", "1-101-  -"},
        {"1-101-  -", "1101", "1-   -  -"},
        {"1-   -  -", "1", ""},                  // the top level has no parent
        {"1-101-05-11   ", "11010511", "1-101-05-"},
        {"12.34.567", "1234567", "12.34."},
        {"1", "1", ""},
        {"", "", ""},
    };
    for (const Case& k : cases) {
        const QString masked = QString::fromUtf8(k.masked);
        EXPECT_EQ(fun_elimascara(masked), QString::fromUtf8(k.unmasked)) << k.masked;
        EXPECT_EQ(fun_actcueaplic(masked), QString::fromUtf8(k.parent)) << k.masked;
    }
}

// Callers walk up the chart until the parent is empty; each step is the masked form of
// a shorter code, so the walk meets the rows stored by fun_actmascara.
TEST(Masks, WalkingUpMeetsTheStoredFormOfEachAncestor) {
    QStringList walk;
    for (QString a = fun_actmascara(QStringLiteral("11010511"), kMask); !a.isEmpty(); a = fun_actcueaplic(a)) {
        walk << a;
        // Stops the test if a parent never becomes empty, which would otherwise loop for ever.
        ASSERT_LT(walk.size(), 10) << "the walk must end";
    }
    // The groups hold 1, 3, 2 and 2 digits, so the ancestors of an eight-digit code have 6, 4 and
    // 1 digits. Comparing with fun_actmascara checks the blanks too, on which an exact match with
    // stored rows depends.
    const QStringList expected = {fun_actmascara(QStringLiteral("11010511"), kMask), fun_actmascara(QStringLiteral("110105"), kMask),
                                  fun_actmascara(QStringLiteral("1101"), kMask), fun_actmascara(QStringLiteral("1"), kMask)};
    EXPECT_EQ(walk, expected);
}

TEST(Periods, MonthNamesAndHora) {
    EXPECT_EQ(fun_mesgener(1), QStringLiteral("Enero"));
    EXPECT_EQ(fun_mesgener(9), QStringLiteral("Setiembre"));
    EXPECT_EQ(fun_mesgener(12), QStringLiteral("Diciembre"));
    EXPECT_EQ(fun_mesgener(0), QString());
    EXPECT_EQ(fun_mesgener(13), QString());
    const QString h = hora();
    // The text is one leading blank and eight characters of time; the size is asserted first
    // because the index and mid() below rely on it.
    ASSERT_EQ(h.size(), 9);
    EXPECT_EQ(h[0], u' ');
    EXPECT_TRUE(QTime::fromString(h.mid(1), QStringLiteral("HH:mm:ss")).isValid()) << h.toStdString();
}

class HelpersTest : public DbTest {
protected:
    // Puts a value into the parameter row's column, creating the table or the column when
    // this database does not have them yet.
    void setParameter(const QString& column, const QString& value) {
        if (!conn().tableExists(QStringLiteral("coparametr"))) {
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE coparametr (cmesconact VARCHAR(2), cmonelocal VARCHAR(3))")));
        }
        if (!conn().columnExists(QStringLiteral("coparametr"), column)) {
            ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE coparametr ADD COLUMN %1 VARCHAR(3)").arg(column)));
        }
        // The update has no condition because the table is treated as a single parameter row. It
        // comes before the insert so that a second parameter lands in the existing row and does
        // not add another.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET %1 = ?").arg(column), {value}));
        if (conn().rowsAffected() == 0) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO coparametr (%1) VALUES (?)").arg(column), {value}))
                << conn().lastError().toStdString();
        }
    }
    void addRate(const QString& currency, const QDate& day, const char* selling) {
        // The other rate column gets a fixed 1, so a lookup that read the wrong column would
        // return 1 and not the expected rate.
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco)"
                                               " VALUES (?, ?, ?, ?)"),
                                {currency, QDateTime(day, QTime(0, 0)), Decimal::fromString(QString::fromLatin1(selling)),
                                 Decimal(1)}))
            << conn().lastError().toStdString();
    }
};
VELNOR_DB_TEST_SUITE(HelpersTest);

TEST_P(HelpersTest, MescontableReadsTheParameterRowWhenItExists) {
    // The empty answer can be checked only while the column is absent, and setParameter below
    // creates it, so this has to come first.
    if (!conn().columnExists(QStringLiteral("coparametr"), QStringLiteral("cmesconact"))) {
        EXPECT_EQ(mescontable(), QString()) << "no parameter table yet";
    }
    setParameter(QStringLiteral("cmesconact"), QStringLiteral("07"));
    EXPECT_EQ(mescontable(), QStringLiteral("07"));
}

TEST_P(HelpersTest, ContipReadsTheHelpText) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES (?, ?)"),
                            {QStringLiteral("cofpmoneda001"), QStringLiteral("Digite el código de la moneda")}));
    EXPECT_EQ(fun_contip(QStringLiteral("cofpmoneda001")), QStringLiteral("Digite el código de la moneda"));
    // A key without a row and a null key both give an empty text, not an error.
    EXPECT_EQ(fun_contip(QStringLiteral("cofpmoneda002")), QString());
    EXPECT_EQ(fun_contip(QString()), QString());
}

TEST_P(HelpersTest, TipocambioTakesTheWorkingDaysSellingRate) {
    const QDate today(2026, 3, 15);
    // The helper takes its day from this global and not from the system clock, so the test can fix
    // the date.
    globalsForUpdate().vpbdfechahoy = today;
    addRate(QStringLiteral("002"), today.addDays(-1), "530.10");
    addRate(QStringLiteral("002"), today, "540.25");
    // A later rate is stored as well, so a lookup that simply took the newest row would give
    // 550.00 here and fail.
    addRate(QStringLiteral("002"), today.addDays(1), "550.00");
    addRate(QStringLiteral("003"), today.addDays(-1), "600.00");

    EXPECT_DOUBLE_EQ(fun_tipocambio(QStringLiteral("002"), QStringLiteral("1-101-05-11")), 540.25);
    // -2 means that the currency has no rate for the working day. Callers must test for negative
    // results before multiplying by the rate.
    EXPECT_EQ(fun_tipocambio(QStringLiteral("003")), -2) << "yesterday's rate is not today's";
    EXPECT_EQ(fun_tipocambio(QStringLiteral("009")), -2);
    globalsForUpdate().vpbdfechahoy = today.addDays(1);
    EXPECT_DOUBLE_EQ(fun_tipocambio(QStringLiteral("002")), 550.00);
    globalsForUpdate().vpbdfechahoy = today.addDays(2);
    EXPECT_EQ(fun_tipocambio(QStringLiteral("002")), -2);

    setParameter(QStringLiteral("cmonelocal"), QStringLiteral("001"));
    EXPECT_EQ(fun_tipocambio(QStringLiteral("001")), 1) << "the local currency has no rate rows";

    // With the table gone the query itself fails and gives -1, distinct from the -2 of a missing
    // rate. The local currency still answers 1, so its result does not depend on that table.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE cotipocambio")));
    EXPECT_EQ(fun_tipocambio(QStringLiteral("002")), -1);
    EXPECT_EQ(fun_tipocambio(QStringLiteral("001")), 1);
}
