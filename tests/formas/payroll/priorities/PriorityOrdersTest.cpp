// The orders of priority of an employer and of a member: what the lists hold after a load
// (candidates filtered for the member, stored items described or blank), how a save
// numbers and stores them (a repeated code skipped with its position unused, the default
// guarantee kinds added once) and that a failed save leaves the stored order as it was.
#include "formas/payroll/priorities/PriorityOrders.h"

#include "formas/payroll/RowsText.h"
#include "support/PayrollBuilders.h"
#include "support/TestDb.h"

namespace {

using payroll::PriorityItem;
using payroll::PriorityOrders;

const QString kEmployer = QStringLiteral("0000000001");
const QDate kToday(2026, 6, 15);

QString listed(const std::vector<PriorityItem>& items) {
    QStringList out;
    for (const PriorityItem& i : items) out << i.kind + u':' + i.code + u':' + i.description;
    return out.join(u'|');
}

class PriorityOrdersTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.payrollType("01", "Mensual", 30) && b.employer(kEmployer, "Ministerio", {{"01", QDate(2026, 6, 30)}}) &&
                    b.member("A1", kEmployer, "01") && b.line("0000000015", "Vivienda") &&
                    b.line("0000000016", "Consumo de una línea muy larga") && b.line("0000000017", "Salud") &&
                    b.product("0001", "Ahorro ordinario") && b.product("0002", "Navideño") && b.product("0003", "A plazo") &&
                    b.product("0004", "Escolar"))
            << b.error().toStdString();
    }
    QString rows(const char* sql) { return rowsText(conn(), QString::fromLatin1(sql)); }
    void exec(const char* sql, const Params& params = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), params)) << sql << conn().lastError().toStdString();
    }
};
VELNOR_DB_TEST_SUITE(PriorityOrdersTest);

// The employer sees every line and product; its stored order keeps a line that is gone,
// with a blank description.
TEST_P(PriorityOrdersTest, TheEmployersListsAfterALoad) {
    exec("INSERT INTO plpriorida (cinstuasoc, cordenprio, ccodigoori, cidentiori) VALUES"
         " ('0000000001', '002', '0000000016', 'CR'), ('0000000001', '001', '0002', 'PR'),"
         " ('0000000001', '003', '0000000099', 'CR'), ('0000000002', '001', '0001', 'PR')");
    const PriorityOrders::Lists l = PriorityOrders(conn()).loadEmployer(kEmployer);
    ASSERT_TRUE(l.ok) << l.message.toStdString();
    EXPECT_EQ(listed(l.order).toStdString(),
              "PR:0002:Navideño|CR:0000000016:Consumo de una línea muy larga|CR:0000000099:");
    EXPECT_EQ(listed(l.candidates).toStdString(),
              "CR:0000000015:Vivienda|CR:0000000017:Salud|PR:0001:Ahorro ordinario|PR:0003:A plazo|PR:0004:Escolar");
    // A failed read says which and shows nothing.
    exec("DROP TABLE plpriorida");
    const PriorityOrders::Lists failed = PriorityOrders(conn()).loadEmployer(kEmployer);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.startsWith("No fue posible consultar la tabla de prioridades.")) << failed.message.toStdString();
    EXPECT_TRUE(failed.order.empty() && failed.candidates.empty());
}

// The member's candidates: lines with a loan of a balance, products with an instance in
// term; the stored order is never filtered.
TEST_P(PriorityOrdersTest, TheMembersCandidatesAreWhatTheMemberHolds) {
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.loan({.operation = "VIVI000001", .member = "A1", .line = "0000000015", .balance = 10}) &&
                b.loan({.operation = "CONS000001", .member = "A1", .line = "0000000016", .balance = 0}))
        << b.error().toStdString();
    exec("UPDATE decdeducci SET cutilplazo = 'S' WHERE ccoddeducc IN ('0002', '0003', '0004')");
    // 0001 without a term; 0002 past its term by payments and dates; 0003 with payments
    // still due ("3 " read as 3 of 12); 0004 within its dates though its payments are done.
    const struct { const char* product; const char* start; const char* end; const char* payments; int term; } instances[] = {
        {"0001", "2020-01-01", "2020-12-31", "", 0},
        {"0002", "2025-01-01", "2025-12-31", "12", 12},
        {"0003", "2020-01-01", "2020-12-31", "3 ", 12},
        {"0004", "2026-01-01", "2026-06-15", "12", 12},
    };
    for (const auto& i : instances)
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfechainic, dfechafina, cnumepagos, nplazodedu)"
             " VALUES ('A1', ?, '001', ?, ?, ?, ?)",
             {QString::fromLatin1(i.product), QDate::fromString(i.start, Qt::ISODate), QDate::fromString(i.end, Qt::ISODate),
              QString::fromLatin1(i.payments), i.term});
    exec("INSERT INTO plprioraso (cidasociad, cordenprio, ccodigoori, cidentiori) VALUES ('A1', '001', '0000000017', 'CR')");
    const PriorityOrders::MemberLists l = PriorityOrders(conn()).loadMember(QStringLiteral("A1"), kToday);
    ASSERT_TRUE(l.ok && l.exists) << l.message.toStdString();
    EXPECT_EQ(l.name, "Asociado A1");
    EXPECT_EQ(listed(l.order).toStdString(), "CR:0000000017:Salud");
    EXPECT_EQ(listed(l.candidates).toStdString(),
              "CR:0000000015:Vivienda|PR:0001:Ahorro ordinario|PR:0003:A plazo|PR:0004:Escolar");
    // The day after the dates of 0004 it drops out.
    EXPECT_EQ(listed(PriorityOrders(conn()).loadMember(QStringLiteral("A1"), kToday.addDays(1)).candidates).toStdString(),
              "CR:0000000015:Vivienda|PR:0001:Ahorro ordinario|PR:0003:A plazo");

    // Nothing held, nothing stored: two empty lists.
    exec("UPDATE crprestamo SET nsaldocred = 0");
    exec("DELETE FROM dededucaso WHERE ccoddeducc IN ('0001', '0003', '0004')");
    exec("DELETE FROM plprioraso");
    const PriorityOrders::MemberLists none = PriorityOrders(conn()).loadMember(QStringLiteral("A1"), kToday);
    EXPECT_TRUE(none.ok && none.candidates.empty() && none.order.empty());
    EXPECT_FALSE(PriorityOrders(conn()).loadMember(QStringLiteral("ZZ"), kToday).exists);
}

// Positions from "001", a repeated code skipped with its position unused, the default
// guarantee kinds for a line entering the order once, kinds already there kept.
TEST_P(PriorityOrdersTest, TheEmployersSave) {
    exec("INSERT INTO plpriorgar (nprioridad, cinstuasoc, ccodigolin, ctipogaran) VALUES (1, '0000000001', '0000000016', 'HIP')");
    exec("INSERT INTO plpriorida (cinstuasoc, cordenprio, ccodigoori, cidentiori) VALUES ('0000000001', '001', '0003', 'PR')");
    const std::vector<PriorityItem> order = {
        {"CR", "Vivienda", "0000000015"}, {"PR", "Ahorro", "0001"}, {"CR", "Vivienda", "0000000015"},
        {"CR", "Consumo", "0000000016"},
    };
    PriorityOrders p(conn());
    const PriorityOrders::Result r = p.saveEmployer(kEmployer, order, QStringLiteral("plpriorida"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT cordenprio, ccodigoori, cidentiori FROM plpriorida ORDER BY cordenprio").toStdString(),
              "001/0000000015/CR 002/0001/PR 004/0000000016/CR");
    const char* guarantees = "SELECT ccodigolin, nprioridad, ctipogaran FROM plpriorgar ORDER BY 1, 2";
    EXPECT_EQ(rows(guarantees).toStdString(),
              "0000000015/1/PRE 0000000015/2/FID 0000000015/3/HIP 0000000015/4/OTR 0000000016/1/HIP");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE cformasist = 'plpriorida'").toInt(), 1);
    // Saved again, the line keeps its four kinds and gets no more.
    ASSERT_TRUE(p.saveEmployer(kEmployer, order, QStringLiteral("plpriorida")).ok);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plpriorgar").toInt(), 5);

    // The print: positions without zeros, codes and descriptions trimmed to 30.
    const Cursor print = PriorityOrders::printCursor(
        {{"CR", "Consumo de una línea con un nombre bien largo", "0000000016"}, {"PR", "Ahorro ordinario", "0001"}});
    ASSERT_EQ(print.rowCount(), 2);
    EXPECT_EQ(print.value(0, "prioridad").toString(), "1");
    EXPECT_EQ(print.value(0, "descripci").toString(), "Consumo de una línea con un no");
    EXPECT_EQ(print.value(1, "codigo").toString(), "0001");
}

// The member's order is stored as it stands; a failing insert half-way, or an order
// beyond three digits of positions, leaves the stored order as it was.
TEST_P(PriorityOrdersTest, AFailedSaveKeepsTheStoredOrder) {
    exec("INSERT INTO plprioraso (cidasociad, cordenprio, ccodigoori, cidentiori) VALUES ('A1', '001', '0001', 'PR')");
    PriorityOrders p(conn());
    ASSERT_TRUE(p.saveMember(QStringLiteral("A1"), {{"PR", "x", "0002"}, {"PR", "x", "0002"}, {"CR", "x", "0000000015"}},
                             QStringLiteral("plprioraso"))
                    .ok);
    EXPECT_EQ(rows("SELECT cidasociad, cordenprio, ccodigoori, cidentiori FROM plprioraso ORDER BY 2").toStdString(),
              "A1/001/0002/PR A1/003/0000000015/CR");
    // The engine refuses the second row: nothing of the save stays.
    exec(isPg() ? "ALTER TABLE plprioraso ADD CONSTRAINT sin_cero CHECK (ccodigoori <> '0000000017')"
                : "CREATE TRIGGER sin_cero BEFORE INSERT ON plprioraso WHEN NEW.ccodigoori = '0000000017'"
                  " BEGIN SELECT RAISE(ABORT, 'sin_cero'); END");
    const QString before = testdb::snapshot(conn());
    const PriorityOrders::Result r =
        p.saveMember(QStringLiteral("A1"), {{"PR", "x", "0004"}, {"CR", "x", "0000000017"}}, QStringLiteral("plprioraso"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("No fue posible actualizar las prioridades.")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("sin_cero")) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    std::vector<PriorityItem> many;
    for (int n = 0; n < 1000; ++n) many.push_back({"PR", "x", QStringLiteral("P%1").arg(n)});
    EXPECT_EQ(p.saveEmployer(kEmployer, many, QStringLiteral("plpriorida")).message,
              "El orden de prioridades admite a lo sumo 999 elementos.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace
