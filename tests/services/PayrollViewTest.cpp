// The payroll's view of an employer: plain names only, looked up in the engine's catalogue
// and handed back quoted, so a name typed into an employer can never change a statement.
#include "support/TestDb.h"

#include "db/Connection.h"
#include "services/PayrollView.h"

namespace {

// Creates a view and a table with the same column, asks payrollViewName for each pair of schema
// and view, and selects through the names it hands back. A refused pair must come with a reason.
class PayrollViewTest : public DbTest {};

TEST_P(PayrollViewTest, OnlyAnExistingViewWithPlainNames) {
    ASSERT_TRUE(conn().exec("CREATE VIEW v_deducciones AS SELECT 1 AS nmonto"));
    ASSERT_TRUE(conn().exec("CREATE TABLE t_deducciones (nmonto INTEGER)"));
    // The expected schema differs by engine: SQLite's is "main", PostgreSQL's is whatever the
    // connection currently uses.
    const QString own = isPg() ? conn().scalar("SELECT current_schema()").toString() : QStringLiteral("main");
    const struct {
        const char* name;
        QString schema, view;
        bool found;
    } cases[] = {
        {"the view in its schema", own, "v_deducciones", true},
        {"the connection's own schema", "", "V_Deducciones", true},
        {"a table is not a view", own, "t_deducciones", false},
        {"no such view", own, "v_otra", false},
        {"no such schema", "sin_esquema", "v_deducciones", false},
        {"a statement for a view", own, "v_deducciones; DROP TABLE asmaestras", false},
        {"a quoted name", "", "v\"x", false},
        {"a dotted schema", "a.b", "v_deducciones", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const std::optional<QString> name = payrollViewName(conn(), c.schema, c.view, &why);
        EXPECT_EQ(name.has_value(), c.found) << why.toStdString();
        if (!name) {
            EXPECT_FALSE(why.isEmpty());
            continue;
        }
        // The answer carries the catalogue's spelling, not the caller's: an empty schema with
        // "V_Deducciones" gives "main"."v_deducciones" on SQLite.
        EXPECT_EQ(*name, '"' + own + "\".\"v_deducciones\"");
        // The quoted name must also work inside a statement; the view's single row holds 1.
        EXPECT_EQ(conn().scalar("SELECT nmonto FROM " + *name).toInt(), 1);
    }
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM asmaestras").toInt(), 0);
}

VELNOR_DB_TEST_SUITE(PayrollViewTest);

}  // namespace
