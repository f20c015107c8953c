// The rows of the chart-of-accounts listing: the zero test of each kind of balance and the
// balance's sign, the range and the filters, the removal of inactive accounts and of the
// parents left without an active sub-account (counted over the hidden rows too), the
// alternative code of the server function, and the probes that switch it on.
#include "TestDb.h"

#include "formas/accounting/listings/ChartListing.h"
#include "schema/ServerCatalog.h"

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

struct Account {
    const char* code;
    const char* aux = "S";
    int level = 4;
    const char* active = "S";
    // before the month: debits, credits; the month: debits, credits
    const char* figures[4] = {"0", "0", "0", "0"};
    const char* range = "A1";
    const char* costCentre = "N";
};

class ChartListingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("CONTA");
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03'"));
    }

    void chart(const std::vector<Account>& accounts) {
        ASSERT_TRUE(conn().exec("DELETE FROM cocatalogo"));
        for (const Account& a : accounts)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, nnivelcont, cctaactiva,"
                                    " ndebmesant, ncremesant, nmtodebito, nmtocredit, crangocont, ccentrocos)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {a.code, QStringLiteral("Cuenta ") + a.code, a.aux, a.level, a.active,
                                     dec(a.figures[0]), dec(a.figures[1]), dec(a.figures[2]), dec(a.figures[3]), a.range,
                                     a.costCentre}))
                << conn().lastError().toStdString();
    }

    ChartListing::Result run(const ChartListing::Input& in) { return ChartListing(conn()).run(in); }

    static QStringList codes(const Cursor& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, "ccuentacon").toString();
        return out;
    }
    // "code=balance" for every row, the balance empty for kind 4.
    static QStringList balances(const Cursor& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Value b = rows.value(r, ChartListing::kBalanceColumn);
            out << rows.value(r, "ccuentacon").toString() + u'=' + (b.isNull() ? QString() : b.toDecimal().toString(2));
        }
        return out;
    }
};

// Each kind tests its own figures for zero, and the balance printed takes the sign of the
// account's nature (the liability "2-..." is of credit nature).
TEST_P(ChartListingTest, ZeroTestAndSignFollowTheKind) {
    chart({{.code = "1-101-01-01", .figures = {"100", "0", "50", "50"}},
           {.code = "1-101-01-02", .figures = {"0", "0", "30", "0"}},
           {.code = "1-101-01-03", .figures = {"40", "0", "0", "40"}},
           {.code = "2-201-01-01", .range = "P1"},
           {.code = "2-201-01-02", .figures = {"0", "70", "0", "5"}, .range = "P1"}});
    struct Case {
        int kind;
        bool showZero;
        QStringList expected;
    };
    const Case cases[] = {
        {1, false, {"1-101-01-01=100.00", "1-101-01-03=40.00", "2-201-01-02=70.00"}},
        {2, false, {"1-101-01-02=30.00", "1-101-01-03=-40.00", "2-201-01-02=5.00"}},
        {3, false, {"1-101-01-01=100.00", "1-101-01-02=30.00", "2-201-01-02=75.00"}},
        {3, true, {"1-101-01-01=100.00", "1-101-01-02=30.00", "1-101-01-03=0.00", "2-201-01-01=0.00", "2-201-01-02=75.00"}},
        {4, false, {"1-101-01-01=", "1-101-01-02=", "1-101-01-03=", "2-201-01-01=", "2-201-01-02="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.showZero ? " with zeros" : ""));
        ChartListing::Input in;
        in.kind = c.kind;
        in.showZero = c.showZero;
        const auto r = run(in);
        ASSERT_EQ(r.outcome, ChartListing::Outcome::Ready) << r.error.toStdString();
        EXPECT_EQ(balances(r.rows), c.expected);
    }
    // Every zero of the kind: nothing to print.
    ChartListing::Input in;
    in.kind = 1;
    in.showZero = false;
    in.from = in.to = QStringLiteral("1-101-01-02");
    EXPECT_EQ(run(in).outcome, ChartListing::Outcome::Empty);
    EXPECT_EQ(ChartListing::layoutFor(4), "corecatacn");
    EXPECT_EQ(ChartListing::layoutFor(2), "corecatacc");
}

// The range applies only with both ends; the active and cost-centre filters alone or
// inside a range. Every row carries every chart column.
TEST_P(ChartListingTest, RangeAndFilters) {
    chart({{.code = "1-101-01-01", .costCentre = "S"},
           {.code = "1-101-01-02"},
           {.code = "1-101-01-03", .active = "N", .costCentre = "S"},
           {.code = "2-201-01-01", .costCentre = "S"}});
    struct Case {
        const char *from, *to;
        bool active, centres;
        QStringList expected;
    };
    const Case cases[] = {
        {"1-101-01-02", "", false, false, {"1-101-01-01", "1-101-01-02", "1-101-01-03", "2-201-01-01"}},
        {"", "1-101-01-02", false, false, {"1-101-01-01", "1-101-01-02", "1-101-01-03", "2-201-01-01"}},
        {"1-101-01-02", "2-201-01-01", false, false, {"1-101-01-02", "1-101-01-03", "2-201-01-01"}},
        {"", "", true, true, {"1-101-01-01", "2-201-01-01"}},
        {"1-101-01-01", "1-101-01-03", true, true, {"1-101-01-01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " .. " << c.to << (c.active ? " active" : "") << (c.centres ? " centres" : ""));
        ChartListing::Input in;
        in.from = QString::fromLatin1(c.from);
        in.to = QString::fromLatin1(c.to);
        in.activeOnly = c.active;
        in.costCentresOnly = c.centres;
        const auto r = run(in);
        ASSERT_EQ(r.outcome, ChartListing::Outcome::Ready) << r.error.toStdString();
        EXPECT_EQ(codes(r.rows), c.expected);
        for (const char* column : {"cctaconref", "ndebmesant", "ccentrocos", "ccodmoneda", "nsaldo"})
            EXPECT_TRUE(r.rows.hasColumn(column)) << column;
    }
}

// "Active parents only": the inactive rows leave, and a parent leaves when every account
// under its prefix is inactive; the rows hidden by the zero test are counted too. When
// nothing is left, there is nothing to print (the listing is judged after the removal).
TEST_P(ChartListingTest, InactiveAccountsAndTheirParentsLeave) {
    struct Case {
        const char* name;
        std::vector<Account> accounts;
        bool showZero;
        QStringList expected;
    };
    const Case cases[] = {
        {"three inactive sub-accounts",
         {{.code = "1-101-  -", .aux = "N", .level = 2}, {.code = "1-101-01-", .aux = "N", .level = 3},
          {.code = "1-101-01-01", .active = "N"}, {.code = "1-101-01-02", .active = "N"}, {.code = "1-101-01-03", .active = "N"}},
         true,
         {"1-101-  -"}},
        {"one active and one inactive sub-account",
         {{.code = "1-101-02-", .aux = "N", .level = 3}, {.code = "1-101-02-01"}, {.code = "1-101-02-02", .active = "N"}},
         true,
         {"1-101-02-", "1-101-02-01"}},
        {"parents without sub-accounts",
         {{.code = "1-101-03-", .aux = "N", .level = 3}, {.code = "1-101-04-", .aux = "N", .level = 3, .active = "N"}},
         true,
         {"1-101-03-"}},
        {"an active sub-account hidden by the zero test still counts",
         {{.code = "2-201-01-", .aux = "N", .level = 3, .figures = {"10", "0", "0", "0"}},
          {.code = "2-201-01-01", .active = "N", .figures = {"10", "0", "0", "0"}}, {.code = "2-201-01-02"}},
         false,
         {"2-201-01-"}},
        {"every row removed",
         {{.code = "1-101-05-", .aux = "N", .level = 3}, {.code = "1-101-05-01", .active = "N"}},
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart(c.accounts);
        ChartListing::Input in;
        in.kind = ChartListing::kAccumulated;
        in.showZero = c.showZero;
        in.activeParents = true;
        const auto r = run(in);
        EXPECT_EQ(r.outcome, c.expected.isEmpty() ? ChartListing::Outcome::Empty : ChartListing::Outcome::Ready);
        EXPECT_EQ(codes(r.rows), c.expected);
    }
}

// The alternative code: asked of the function once per row that prints, written into the
// rows only; a failing call stops the listing. The probes answer both ways.
TEST_P(ChartListingTest, AlternativeCodeFromTheServerFunction) {
    chart({{.code = "1-101-01-01", .figures = {"5", "0", "0", "0"}}, {.code = "1-101-01-02"},
           {.code = "1-101-01-03", .figures = {"7", "0", "0", "0"}}});
    EXPECT_FALSE(ChartListing::alternativeCodeAsked());
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET caltercuen = 'S'"));
    EXPECT_TRUE(ChartListing::alternativeCodeAsked());
    EXPECT_FALSE(ChartListing::alternativeCodeOffered()) << "the function is not part of this server";

    QStringList asked;
    int failAt = -1;
    ServerCatalog::instance().addFunction(ChartListing::kFunction, [&](const ServerCall& call) {
        asked << call.args.at(0).toString();
        if (asked.size() == failAt) {
            if (call.message) *call.message = QStringLiteral("sin código alterno");
            return false;
        }
        if (call.out) {
            call.out->reset({QStringLiteral("Cuenta")});
            call.out->append({QStringLiteral("X") + call.args.at(0).toString().remove(u'-').remove(u' ')});
        }
        return true;
    });
    struct Restore {
        ~Restore() { ServerCatalog::instance().remove(ChartListing::kFunction); }
    } restore;
    EXPECT_TRUE(ChartListing::alternativeCodeOffered());

    ChartListing::Input in;
    in.showZero = false;
    in.alternativeCode = true;
    auto r = run(in);
    ASSERT_EQ(r.outcome, ChartListing::Outcome::Ready) << r.error.toStdString();
    EXPECT_EQ(codes(r.rows), QStringList({"X11010101", "X11010103"}));
    EXPECT_EQ(asked, QStringList({"1-101-01-01", "1-101-01-03"}));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cocatalogo WHERE ccuentacon LIKE 'X%'").toInt(), 0);

    asked.clear();
    failAt = 2;
    r = run(in);
    EXPECT_EQ(r.outcome, ChartListing::Outcome::CodeFailed);
    EXPECT_EQ(r.error, "sin código alterno");

    in.alternativeCode = false;
    EXPECT_EQ(codes(run(in).rows), QStringList({"1-101-01-01", "1-101-01-03"}));
}

// A failed read of the chart is told apart from an empty listing.
TEST_P(ChartListingTest, FailedReadOfTheChart) {
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatalogo RENAME TO cocatalogo_aparte"));
    const auto r = run({});
    EXPECT_EQ(r.outcome, ChartListing::Outcome::ReadFailed);
    EXPECT_FALSE(r.error.isEmpty());
    ASSERT_TRUE(conn().exec("ALTER TABLE cocatalogo_aparte RENAME TO cocatalogo"));
}

}  // namespace

VELNOR_DB_TEST_SUITE(ChartListingTest);
