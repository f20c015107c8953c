// A new installation's first run: every table analysed while empty (autovacuum off for
// them), then 3,000 members loaded, each with an instance and its movements and a loan
// and its transactions. Each read of a block of 300 of them (the headers, the product and
// loan sections in balance, movement and summarised mode, the period and credit figures)
// ends within the statement timeout, and on PostgreSQL reads of the big tables the
// block's own rows alone: none reads the rows of the other 2,700 members and keeps the
// block's afterwards.
#include "../StatementsTestSupport.h"

#include "FreshStatistics.h"

#include "formas/statements/gathering/HeaderReads.h"
#include "formas/statements/gathering/PeriodFigures.h"
#include "formas/statements/sections/LoanSections.h"
#include "formas/statements/sections/ProductSections.h"
#include "formas/statements/selection/StatementRates.h"

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Every member gets the same 12 movements and 12 transactions, so the two big tables hold 36,000
// rows each, of which the block owns 3,600. A plan that scans a whole table therefore reads ten
// times the block's share, far past the limits checked below.
constexpr int kMembers = 3000, kBlock = 300, kMovements = 12;

class BlockReadsByKeyTest : public StatementsTest {
protected:
    // Ids of the first kBlock members in load order, B00000 to B00299. SetUp fills it, and the
    // test passes the same list to each read under test.
    QStringList block;

    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Every table of the installation, as the first run meets them.
        QStringList tables;
        // On the other engine the list stays empty, and no table is named to the statistics step.
        if (conn().isPostgres()) {
            Cursor all;
            ASSERT_TRUE(conn().exec(s("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"), {}, &all));
            for (int r = 0; r < all.rowCount(); ++r) tables << all.value(r, 0).toString();
        }
        QString error;
        // This has to come before the first insert: once rows are in, the statistics would no
        // longer describe empty tables, and the planner would not be put in the position the test
        // is about.
        ASSERT_TRUE(freshstats::takeOnEmpty(conn(), tables, 1, &error)) << error.toStdString();
        // One row for each code that the members, instances, movements and loans below carry, such
        // as E1, 0001, DEP, AB and L1. A code changed here has to change in the loops below as
        // well.
        for (const char* sql :
             {"INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'MINISTERIO')",
              "INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('V1', 'CENTRAL')",
              "INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('01', 'ZONA')",
              "INSERT INTO astipoplan (ctipoplani, cnombtipop, ndiasxano) VALUES ('Q1', 'QUINCENAL', 365)",
              "INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('C1', 'NORMAL')",
              "INSERT INTO degrupdedu (ccodigrupo, cdescripci, cprioridad) VALUES ('G1', 'AHORROS', '1')",
              "INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cgrupdeduc, cprioridad, cmanestatu, ccodmoneda, cmuesdeduc,"
              " cacumcuota, cactivoaso, cobligaded) VALUES ('0001', 'AHORRO VISTA', 'G1', '01', 'A', '001', 'S', 'S', 'S', 'S')",
              "INSERT INTO detipmovim (ccodmovimi, coperadora, cdescripci) VALUES ('DEP', '+', 'DEPOSITO')",
              "INSERT INTO catipoabon (ccodtipabo, cdetatipab, ccodoperad) VALUES ('AB', 'ABONO', '+')",
              "INSERT INTO crclasilin (ccodiclasi, cdetaclasi) VALUES ('001', 'CONSUMO')",
              "INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodiclasi, ccodmoneda, cmodcalcin)"
              " VALUES ('L1', 'CONSUMO', '001', '001', 'CN')",
              "INSERT INTO plcodpresu (cinstuasoc, ccodigolin, ccodpresup) VALUES ('E1', 'L1', 'PRE1')"})
            ASSERT_TRUE(conn().exec(s(sql))) << sql << ": " << conn().lastError().toStdString();
        // Rows are gathered first and inserted a table at a time. The values of each row stand in
        // the order of the column names given to insertRows further down, so the two must be
        // edited together.
        std::vector<Params> members, instances, movements, loans, transactions;
        for (int n = 0; n < kMembers; ++n) {
            // Padding to five digits gives ids of one width, so member 7 is B00007 and text order
            // agrees with load order.
            const QString id = QStringLiteral("B%1").arg(n, 5, 10, QChar(u'0'));
            if (n < kBlock) block << id;
            members.push_back({id, QStringLiteral("SOCIO %1").arg(n), s("E1"), s("V1"), s("01"), s("Q1"), s("C1")});
            instances.push_back({id, s("0001"), s("001"), Decimal(1000 + n), Decimal(25), Decimal(3)});
            loans.push_back({QStringLiteral("OP") + id, id, s("L1"), Decimal(6000), Decimal(5000), Decimal(12)});
            // k gives both the day and the sequence number: movements fall on even days from 2 to
            // 24 March. The last two, on the 22nd and 24th, lie after the working date of 20 March
            // but inside the movement window. More than 15 movements would ask for a day past the
            // 31st, which is not a valid date.
            for (int k = 1; k <= kMovements; ++k) {
                movements.push_back({id, s("0001"), s("001"), s("DEP"), at(2026, 3, 2 * k), Decimal(100), Decimal(0), s("12"), k});
                transactions.push_back({id, QStringLiteral("OP") + id, s("AB"), s("12"), at(2026, 3, 2 * k), Decimal(60), Decimal(50),
                                        Decimal(10), k});
            }
        }
        // The chain stops at the first insert that fails, so the message printed belongs to that
        // table.
        ASSERT_TRUE(conn().insertRows(s("asmaestras"),
                                      {s("cidasociad"), s("cnombreaso"), s("cinstuasoc"), s("cidivision"), s("cinstdepto"),
                                       s("ctipoplani"), s("ccondasoci")},
                                      members, &error) &&
                    conn().insertRows(s("dededucaso"),
                                      {s("cidasociad"), s("ccoddeducc"), s("cnumdeducc"), s("nmtoprinci"), s("nmtocuotas"),
                                       s("nmtointere")},
                                      instances, &error) &&
                    conn().insertRows(s("dehistosoc"),
                                      {s("cidasociad"), s("ccoddeducc"), s("cnumdeducc"), s("ctipomovim"), s("dfechamovi"),
                                       s("nmontomovi"), s("nintermovi"), s("corigmovim"), s("nnumconsec")},
                                      movements, &error) &&
                    conn().insertRows(s("crprestamo"),
                                      {s("cnumoperac"), s("cidasociad"), s("ccodigolin"), s("nmontoapro"), s("nsaldocred"),
                                       s("ntasainter")},
                                      loans, &error) &&
                    conn().insertRows(s("crregitran"),
                                      {s("cidasociad"), s("cnumoperac"), s("ccodtipabo"), s("corigmovim"), s("dfetransac"),
                                       s("nmontotran"), s("namorprinc"), s("ninterescor"), s("nnumconsec")},
                                      transactions, &error))
            << error.toStdString();
    }

    // Balance mode leaves the option and the movement dates at their defaults. Movement mode opens
    // the whole of March, so each of a member's 12 movements is inside the window.
    RunOptions options(int format, bool movementMode) const {
        RunOptions o;
        o.installation = Installation::fixed(QString());
        o.format = format;
        // Both dates are fixed, so what is derived from them does not shift with the day the test
        // runs.
        o.workingDate = o.serverDate = QDate(2026, 3, 20);
        o.memberWord = s("Asociado");
        if (movementMode) {
            o.sections.vpbc_opcion = 1;
            o.sections.movementsFrom = QDate(2026, 3, 1);
            o.sections.movementsTo = QDate(2026, 3, 31);
        }
        return o;
    }
};

TEST_P(BlockReadsByKeyTest, EachReadOfABlockFindsItsMembersRowsByKey) {
    using Read = std::pair<QString, Params>;
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 20)};
    // Flattens the section statements into text and parameters. A statement with a per-line query
    // yields two entries, and each is later run and measured by itself.
    const auto sections = [](const std::vector<SectionStatement>& statements) {
        std::vector<Read> out;
        for (const SectionStatement& st : statements) {
            out.push_back({st.sql, st.params});
            if (!st.perLineSql.isEmpty()) out.push_back({st.perLineSql, st.perLineParams});
        }
        return out;
    };
    // The figures' reads are built from lines already loaded, so both sections are loaded into one
    // map first. The map must hold 300 members, and this is checked before the lookup of the first
    // one, because operator[] would add a missing entry.
    const auto figures = [&](const RunOptions& o) {
        std::map<QString, std::vector<StatementLine>> lines;
        QString error;
        // EXPECT is needed here, since the ASSERT macros return without a value and cannot be used
        // in a lambda that returns one.
        EXPECT_TRUE(loadProductSections(conn(), o, block, lines, &error) && loadLoanSections(conn(), o, block, lines, &error))
            << error.toStdString();
        EXPECT_EQ(lines.size(), size_t(kBlock));
        EXPECT_EQ(lines[block.front()].size(), 2u) << "the member's instance and loan";
        StatementRates rates(conn(), RateColumn::Buying);
        PeriodFigures f(conn(), o, rates, [](const QString&, const QString&) {});
        return f.blockReads(block, lines);
    };
    const qint64 blockRows = kBlock, blockMovements = qint64(kBlock) * kMovements;
    struct Case {
        const char* read;
        std::vector<Read> statements;
        // The most rows of each table a statement may read: the block's own, once (the
        // credit figures read the loans' transactions twice: their life interest, then
        // those of the window).
        std::map<QString, qint64> most;
    };
    // Building this array already runs the section loads inside figures(), before any case is
    // checked. A limit applies to each statement of its case separately, not to their sum, and
    // tables left out of the map are not measured. For the credit figures the limit on crregitran
    // is 2 x 3,600 = 7,200 rows, still well under the 36,000 of a full scan.
    const Case cases[] = {
        {"headers", {HeaderReads(conn(), options(1, false)).aheadReads(block).front()}, {{s("asmaestras"), blockRows}}},
        {"product lines, balance mode", sections(productStatements(conn(), options(1, false), block)),
         {{s("dededucaso"), blockRows}}},
        {"product lines, movement mode", sections(productStatements(conn(), options(1, true), block)),
         {{s("dededucaso"), blockRows}, {s("dehistosoc"), blockMovements}}},
        {"product lines, summarised", sections(productStatements(conn(), options(24, false), block, &march)),
         {{s("dededucaso"), blockRows}, {s("dehistosoc"), blockMovements}}},
        {"loan lines, balance mode", sections(loanStatements(conn(), options(1, false), block)), {{s("crprestamo"), blockRows}}},
        {"loan lines, movement mode", sections(loanStatements(conn(), options(1, true), block)),
         {{s("crprestamo"), blockRows}, {s("crregitran"), blockMovements}}},
        {"period and credit figures", figures(options(1, false)),
         {{s("dehistosoc"), blockMovements}, {s("crprestamo"), blockRows}, {s("crregitran"), 2 * blockMovements}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        // Without this, a case that produced no statements would pass with nothing checked.
        ASSERT_FALSE(c.statements.empty());
        for (const auto& [sql, params] : c.statements) {
            SCOPED_TRACE(sql.left(120).toStdString());
            Cursor rows;
            // Runs on both engines, and is where a read that outlasts the statement timeout fails.
            // The row counts that follow are taken on PostgreSQL alone.
            ASSERT_TRUE(conn().exec(sql, params, &rows)) << conn().lastError().toStdString();
            if (!conn().isPostgres()) continue;
            for (const auto& [table, most] : c.most) {
                QString error;
                const qint64 read = freshstats::rowsRead(conn(), sql, params, table, &error);
                // A negative count means the measurement failed. It would satisfy the upper limit
                // below, so it has to be caught here.
                EXPECT_GE(read, 0) << error.toStdString();
                EXPECT_LE(read, most) << table.toStdString();
            }
        }
    }
}

VELNOR_DB_TEST_SUITE(BlockReadsByKeyTest);

}  // namespace
