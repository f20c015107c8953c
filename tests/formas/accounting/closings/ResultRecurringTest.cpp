// Two steps of the monthly closing, each inside the caller's transaction: the result
// account rewritten from the level-1 income, expense and cost accounts (every level-1
// account of a letter summed) up the result account's line of parents as far as the
// results range allows; and the recurring entries copied into new unposted entries with
// new numbers and dates, their counters and periods moved on. A failure leaves the
// caller's rollback to undo everything.
#include "TestDb.h"

#include "formas/accounting/closings/RecurringEntries.h"
#include "formas/accounting/closings/ResultAccount.h"

#include <set>
#include <tuple>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Level-1 accounts of the result letters, and one level-2 account whose figures must not
// count (its level-1 account already holds them). Two income classes: the income is their
// sum. Income is credits minus debits, expenses and costs debits minus credits.
//   income  4: before 1100 - 100 = 1000, month 300 - 0 = 300
//   income  7: before  200 -   0 =  200, month   0 - 50 = -50   -> Io 1200, Im 250
//   expense 5: before  700 - 100 =  600, month 400 - 0 = 400
//   cost    6: before  150 -   0 =  150, month   0 - 20 = -20   -> Go + Ko 750, Gm + Km 380
struct Account { const char* code; const char* range; int level; const char* db0; const char* cr0; const char* db; const char* cr; };
const Account kChart[] = {
    {"4-   -  -", "I1", 1, "100", "1100", "0", "300"},
    {"4-101-  -", "I1", 2, "100", "1100", "0", "300"},
    {"7-   -  -", "I2", 1, "0", "200", "50", "0"},
    {"5-   -  -", "G1", 1, "700", "100", "400", "0"},
    {"6-   -  -", "K1", 1, "150", "0", "0", "20"},
    // The result account and its parents, holding figures the rewrite must replace.
    {"3-   -  -", "U1", 1, "9", "9", "9", "9"},
    {"3-101-  -", "U1", 2, "9", "9", "9", "9"},
    {"3-101-01-", "U1", 3, "9", "9", "9", "9"},
    {"3-101-01-01", "U1", 4, "9", "9", "9", "9"},
};
const char* const kResultLine[] = {"3-101-01-01", "3-101-01-", "3-101-  -", "3-   -  -"};

class ResultRecurringTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        for (const Account& a : kChart)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, crangocont, nnivelcont, cauxiliarc,"
                                    " ndebmesant, ncremesant, nmtodebito, nmtocredit) VALUES (?, ?, ?, 'N', ?, ?, ?, ?)",
                                    {a.code, a.range, a.level, dec(a.db0), dec(a.cr0), dec(a.db), dec(a.cr)}))
                << conn().lastError().toStdString();
    }
    void setResultsRange(const char* first) {
        ASSERT_TRUE(conn().exec("DELETE FROM corangos"));
        if (first) {
            ASSERT_TRUE(conn().exec("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango)"
                                    " VALUES ('U1', 'Resultados', ?, '3-999-99-99', '01')",
                                    {first}));
        }
    }
    ResultAccount::Result rewrite(const QString& account) {
        Transaction tx(conn());
        auto r = ResultAccount(conn()).rewrite(account);
        if (r.ok) {
            EXPECT_TRUE(tx.commit());
        }
        return r;
    }
    std::tuple<Decimal, Decimal, Decimal, Decimal> figures(const char* code) {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT ndebmesant, ncremesant, nmtodebito, nmtocredit FROM cocatalogo WHERE ccuentacon = ?",
                                {code}, &c));
        return {c.value(0, 0).toDecimal(), c.value(0, 1).toDecimal(), c.value(0, 2).toDecimal(), c.value(0, 3).toDecimal()};
    }
};

// The sides of each figure: income below zero and expenses plus costs above zero are a
// loss (debit), the other way round a profit (credit).
TEST(ResultRecurringAmounts, SidesOfTheFigures) {
    struct Case { const char *io, *im, *go, *gm, *ko, *km; const char *od, *oc, *md, *mc; };
    const Case cases[] = {
        {"1200", "250", "600", "400", "150", "-20", "750.00", "1200.00", "380.00", "250.00"},
        // Income with a debit opening balance goes to the debit side with the costs.
        {"-30", "0", "50", "0", "0", "0", "80.00", "0.00", "0.00", "0.00"},
        // Expenses and costs below zero go to the credit side.
        {"0", "-10", "-40", "-5", "10", "-1", "0.00", "30.00", "10.00", "6.00"},
        {"0.005", "0", "0", "0", "0", "0", "0.00", "0.01", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const auto a = ResultAccount::amountsOf({dec(c.io), dec(c.im), dec(c.go), dec(c.gm), dec(c.ko), dec(c.km)});
        EXPECT_EQ(a, (ResultAccount::Amounts{dec(c.od), dec(c.oc), dec(c.md), dec(c.mc)})) << c.io << " " << c.go;
    }
}

// Every level-1 account of a letter is summed (two income classes here, where taking one
// of them would give 1000 or 200), level-2 accounts are not; the walk up the result
// account's parents stops at the first account whose code begins with the first account
// of the results range.
TEST_P(ResultRecurringTest, ResultAccountSumsTheLevelOneAccountsAndWalksUp) {
    struct Case { const char* name; const char* first; int written; };
    const Case cases[] = {
        {"result account is the first of the range", "3-101-01-01", 1},
        {"first of the range is a shorter code it begins with", "3-101", 1},
        {"first of the range is the top of the line", "3-   -  -", 4},
        {"first of the range is off the line of parents", "8-   -  -", 4},
        // No results range: the first account is empty, which every code begins with.
        {"no results range", nullptr, 1},
    };
    const auto expected = std::make_tuple(dec("750.00"), dec("1200.00"), dec("380.00"), dec("250.00"));
    const auto untouched = std::make_tuple(dec("9"), dec("9"), dec("9"), dec("9"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ndebmesant = 9, ncremesant = 9, nmtodebito = 9, nmtocredit = 9"
                                " WHERE ccuentacon LIKE '3-%'"));
        setResultsRange(c.first);
        const auto r = rewrite("3-101-01-01");
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.written, c.written);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(figures(kResultLine[i]), i < c.written ? expected : untouched) << kResultLine[i];
        EXPECT_EQ(figures("4-   -  -"), std::make_tuple(dec("100"), dec("1100"), dec("0"), dec("300")));
    }
}

// An empty result account writes nothing; one the chart does not hold fails with the
// step's message and the caller's rollback leaves everything as it was.
TEST_P(ResultRecurringTest, ResultAccountEmptyOrMissing) {
    setResultsRange("3-101");
    QString before = testdb::snapshot(conn());
    auto r = rewrite("");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    r = rewrite("3-101-01-99");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Se produjo una inconsistencia al actualizar la cuenta de perdidas y ganancias");
    EXPECT_EQ(ResultAccount::title(), "Mensaje del sistema");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// ---- Recurring entries ----

struct ModelLine { const char* account; const char* kind; const char* amount; const char* doc; const char* detail;
                   const char* rate; const char* member; const char* centre; };

class ResultRecurringEntriesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // Type 001 numbers from 5; type 002 has an empty counter.
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec)"
                                " VALUES ('001', 'Diario', 5, 'S'), ('002', 'Ajustes', 0, 'S')"));
    }
    // A model entry of the given status with its lines in that status's table.
    void model(const char* type, const char* number, const char* status, const std::vector<ModelLine>& lines,
               const char* user = "CONTA", const char* foreign = "N", const char* marked = "S") {
        ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi,"
                                " cmarcadoas, cusuariosi, ctipasient, cusumodifi, cusuaplica, dfechacrea, ccodsucurs,"
                                " casieforan, cautomodif) VALUES (?, 'Modelo', '', ?, ?, ?, ?, ?, '', '', ?, '', ?, 'N')",
                                {number, QDateTime(QDate(2024, 1, 10), QTime(8, 0)), status, marked, user, type,
                                 QDateTime(QDate(2024, 1, 10), QTime(8, 0)), foreign}))
            << conn().lastError().toStdString();
        const QString table = status == std::string("N") ? "codesgnoapli" : status == std::string("A") ? "codesgaplic" : "codesghist";
        for (const ModelLine& l : lines)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                                                   " cdetalleli, ctipasient, ntipocambi, cidasociad, ccodcentro)"
                                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
                                    {number, l.account, l.kind, dec(l.amount), l.doc, l.detail, type, dec(l.rate),
                                     l.member, l.centre}))
                << conn().lastError().toStdString();
    }
    void recurring(const char* type, const char* number, const char* description, int months, const char* period,
                   const char* last) {
        ASSERT_TRUE(conn().exec("INSERT INTO coasifijos (ctipasient, cnumasient, cdescripci, nperiodici, cperioapli,"
                                " cultperiod) VALUES (?, ?, ?, ?, ?, ?)",
                                {type, number, description, months, period, last}));
    }
    RecurringEntries::Result apply(const QDate& closing, int kind = 1) {
        Transaction tx(conn());
        auto r = RecurringEntries(conn()).apply({closing, kind});
        if (r.ok) {
            EXPECT_TRUE(tx.commit());
        }
        return r;
    }
    // The lines of an entry as text, in any order.
    std::multiset<QString> lines(const char* table, const QString& type, const QString& number) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                                               " ntipocambi, cidasociad, ccodcentro FROM %1"
                                               " WHERE ctipasient = ? AND cnumasient = ?").arg(table),
                                {type, number}, &c));
        std::multiset<QString> out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) cells << c.value(r, k).toString();
            out.insert(cells.join(u'|'));
        }
        return out;
    }
    QString periodOf(const char* type, const char* number) {
        return conn().scalar("SELECT cperioapli FROM coasifijos WHERE ctipasient = ? AND cnumasient = ?", {type, number})
            .toString();
    }
    qint64 counter(const char* type) {
        return conn().scalar("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?", {type}).toInt();
    }
};

const std::vector<ModelLine> kRent = {
    {"5-101-01-01", "DB", "1500.00", "CONTRATO-7", "Alquiler de oficinas", "1", "", "0001"},
    {"1-101-01-01", "CR", "1500.00", "", "", "1", "", ""},
};
const std::vector<ModelLine> kInsurance = {
    {"5-102-01-01", "DB", "300.50", "", "Seguro trimestral", "1", "", ""},
    {"2-101-01-01", "CR", "300.50", "", "", "1", "", ""},
};
const std::vector<ModelLine> kFee = {
    {"1-102-01-01", "DB", "20.00", "", "Cuota", "535.20", "0000123", ""},
    {"4-101-01-01", "CR", "20.00", "", "", "1", "0000123", ""},
};

// The closing of April applies every recurring entry of May: each becomes a new unposted
// entry of its type, numbered from the type's counter (two of one type get consecutive
// numbers; an empty counter gives 1), dated May 1st, with the recurring description and
// the model's lines copied from the table of the model's status. The periods move on by
// each entry's months unless the last period is reached.
TEST_P(ResultRecurringEntriesTest, CopiesEachDueEntryWithNewNumbersAndDates) {
    model("001", "0000000001", "A", kRent, "CONTA", "S");
    model("001", "0000000002", "H", kInsurance, "JEFE", "N", "N");
    model("002", "0000000003", "N", kFee);
    recurring("001", "0000000001", "Alquiler mensual", 1, "052024", "122024");
    recurring("001", "0000000002", "Seguro trimestral", 3, "052024", "122024");
    recurring("002", "0000000003", "Cuota de afiliación", 1, "052024", "052024");
    recurring("001", "0000000002", "Seguro de junio", 1, "062024", "122024");

    const QDateTime started = conn().serverNow();
    const auto r = apply(QDate(2024, 4, 30));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.written, QStringList({"001 0000000005", "001 0000000006", "002 0000000001"}));
    EXPECT_EQ(counter("001"), 7);
    EXPECT_EQ(counter("002"), 2);

    struct Copy { const char* type; const char* number; const char* description; const char* user; const char* foreign;
                  const char* marked; const char* modelTable; const char* model; };
    const Copy copies[] = {
        {"001", "0000000005", "Alquiler mensual", "CONTA", "S", "S", "codesgaplic", "0000000001"},
        {"001", "0000000006", "Seguro trimestral", "JEFE", "N", "N", "codesghist", "0000000002"},
        {"002", "0000000001", "Cuota de afiliación", "CONTA", "N", "S", "codesgnoapli", "0000000003"},
    };
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.number);
        Cursor h;
        ASSERT_TRUE(conn().exec("SELECT * FROM coasientos WHERE ctipasient = ? AND cnumasient = ?", {c.type, c.number}, &h));
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.value("cdescrip01").toString(), QString::fromUtf8(c.description));
        EXPECT_EQ(h.value("cdescrip02").toString(), "");
        EXPECT_EQ(h.value("dfechaasie").toDateTime().date(), QDate(2024, 5, 1));
        EXPECT_EQ(h.value("cstatusasi").toString(), "N");
        EXPECT_EQ(h.value("cmarcadoas").toString(), c.marked);
        EXPECT_EQ(h.value("cusuariosi").toString(), c.user);
        EXPECT_EQ(h.value("casieforan").toString(), c.foreign);
        EXPECT_EQ(h.value("cautomodif").toString(), "N");
        EXPECT_TRUE(h.value("dfechaapli").isNull());
        EXPECT_TRUE(h.value("dfechamodi").isNull());
        EXPECT_GE(h.value("dfechacrea").toDateTime(), started.addSecs(-1));
        EXPECT_EQ(lines("codesgnoapli", c.type, c.number), lines(c.modelTable, c.type, c.model));
        EXPECT_EQ(lines("codesgnoapli", c.type, c.number).size(), 2u);
    }
    // The models stay as they were.
    EXPECT_EQ(lines("codesgaplic", "001", "0000000001").size(), 2u);
    EXPECT_EQ(lines("codesgnoapli", "002", "0000000003").size(), 2u);

    Cursor f;
    ASSERT_TRUE(conn().exec("SELECT cnumasient, cdescripci, cperioapli, cultmesapl, cultanoapl FROM coasifijos"
                            " ORDER BY cnumasient, cdescripci", {}, &f));
    ASSERT_EQ(f.rowCount(), 4);
    const char* const expected[][5] = {
        {"0000000001", "Alquiler mensual", "062024", "05", "2024"},
        {"0000000002", "Seguro de junio", "062024", "", ""},       // not due in May
        {"0000000002", "Seguro trimestral", "082024", "05", "2024"},  // three months on
        {"0000000003", "Cuota de afiliación", "052024", "05", "2024"},  // last period reached
    };
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 5; ++k) EXPECT_EQ(f.value(i, k).toString(), QString::fromUtf8(expected[i][k])) << i << " " << k;
}

// A monthly entry due from November to March of the next year: applied at each closing
// from October to February, moving on each time; after March's application its period
// stays at March and later closings leave it alone.
TEST_P(ResultRecurringEntriesTest, MonthlyEntryRunsUpToItsLastPeriod) {
    model("001", "0000000001", "A", kRent);
    recurring("001", "0000000001", "Alquiler", 1, "112024", "032025");
    const QDate closings[] = {{2024, 10, 31}, {2024, 11, 30}, {2024, 12, 31}, {2025, 1, 31}, {2025, 2, 28}};
    const char* const after[] = {"122024", "012025", "022025", "032025", "032025"};
    for (int i = 0; i < 5; ++i) {
        const auto r = apply(closings[i]);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.written.size(), 1) << i;
        EXPECT_EQ(periodOf("001", "0000000001"), after[i]) << i;
    }
    const auto r = apply(QDate(2025, 3, 31));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.written.isEmpty());
    EXPECT_EQ(counter("001"), 10);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM coasientos WHERE cdescrip01 = 'Alquiler'").toInt(), 5);
}

TEST(ResultRecurringPeriods, OrderAndForm) {
    EXPECT_EQ(RecurringEntries::periodOf(QDate(2024, 3, 1)), "032024");
    EXPECT_TRUE(RecurringEntries::periodBefore("122024", "012025"));
    EXPECT_FALSE(RecurringEntries::periodBefore("032025", "032025"));
    EXPECT_FALSE(RecurringEntries::periodBefore("022026", "122025"));
    EXPECT_TRUE(RecurringEntries::periodBefore("", "012000"));
}

// A recurring entry whose type has no counter row fails after two others were already
// copied; the caller's rollback takes the copies, counters and periods back.
TEST_P(ResultRecurringEntriesTest, FailureLeavesEverythingToTheRollback) {
    model("001", "0000000001", "A", kRent);
    model("002", "0000000003", "N", kFee);
    model("009", "0000000004", "A", kInsurance);
    recurring("001", "0000000001", "Alquiler", 1, "052024", "122024");
    recurring("002", "0000000003", "Cuota", 1, "052024", "122024");
    recurring("009", "0000000004", "Sin tipo", 1, "052024", "122024");
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        const auto r = RecurringEntries(conn()).apply({QDate(2024, 4, 30), 1});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.written.size(), 2);
        EXPECT_EQ(r.message, "Se produjo una inconsistencia al seleccionar el número de asiento");
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace

VELNOR_DB_TEST_SUITE(ResultRecurringTest);
VELNOR_DB_TEST_SUITE(ResultRecurringEntriesTest);
