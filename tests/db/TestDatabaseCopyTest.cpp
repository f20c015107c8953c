// The databases the tests run on: a copy of the model holds exactly what laying the
// schema gives a new database, in its catalogue, its rows and its connection's set-up;
// each copy is its own and goes with its owner; the PostgreSQL template is laid once
// however many processes ask for it at once, and copied by many at once.
#include "DbListing.h"
#include "TestDb.h"
#include "TestDbTemplates.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUuid>
#include <map>
#include <thread>
#include <vector>

namespace {

using Catalogue = std::map<QString, QStringList>;

// What a database holds besides its rows, by kind: every object of the schema with its
// definition, and what the connection was set up with.
Catalogue catalogue(Connection& c) {
    Catalogue out;
    // Each engine fills its own set of kinds, so two maps can be compared only when both come from
    // the same engine.
    if (c.isSqlite()) {
        // The sql column holds each object's CREATE text, so a table defined in other words shows
        // as a difference. The ordering keeps the order of creation out of the comparison.
        out["objects"] = listing(c, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
        out["columns"] = listing(c, "SELECT m.name, p.cid, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk"
                                    " FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table'"
                                    " ORDER BY m.name, p.cid");
        out["foreign keys"] = listing(c, "SELECT m.name, f.* FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f"
                                         " WHERE m.type = 'table' ORDER BY m.name, f.id, f.seq");
        // The indexes SQLite makes by itself for PRIMARY KEY and UNIQUE have no text in
        // sqlite_master. Their columns, with sort direction and collation, show only here.
        out["index columns"] = listing(c, "SELECT m.name, x.* FROM sqlite_master m JOIN pragma_index_xinfo(m.name) x"
                                          " WHERE m.type = 'index' ORDER BY m.name, x.seqno");
        // There only once a table with an AUTOINCREMENT key exists.
        out["sequences"] = c.tableExists("sqlite_sequence") ? listing(c, "SELECT name, seq FROM sqlite_sequence ORDER BY name")
                                                           : QStringList{"none"};
        // foreign_keys, synchronous and cache_size belong to the connection and are not stored in
        // the file. A copied file does not bring them along, so they match only if both
        // connections were set up alike.
        for (const char* pragma : {"journal_mode", "foreign_keys", "synchronous", "cache_size", "user_version",
                                   "application_id", "encoding", "auto_vacuum", "page_size"})
            out["set-up"] << QString::fromLatin1(pragma) + u'=' + c.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).toString();
        // The program's exact sum replaces SQLite's floating one.
        out["set-up"] << c.scalar("SELECT sum(column1) FROM (VALUES ('0.1'), ('0.2'))").toString();
        return out;
    }
    out["tables"] = listing(c, "SELECT table_name, table_type FROM information_schema.tables"
                               " WHERE table_schema = current_schema() ORDER BY 1");
    out["columns"] = listing(c, "SELECT table_name, ordinal_position, column_name, data_type, character_maximum_length,"
                                " numeric_precision, numeric_scale, is_nullable, column_default, is_identity,"
                                " identity_generation, collation_name"
                                " FROM information_schema.columns WHERE table_schema = current_schema() ORDER BY 1, 2");
    // The cast to regclass and then to text gives the table's name. Comparing the bare oid would
    // fail, since the same table can have another oid in a database laid separately.
    out["constraints"] = listing(c, "SELECT conrelid::regclass::text, conname, contype, pg_get_constraintdef(oid)"
                                    " FROM pg_constraint WHERE connamespace = current_schema()::regnamespace ORDER BY 1, 2");
    out["indexes"] = listing(c, "SELECT tablename, indexname, indexdef FROM pg_indexes"
                                " WHERE schemaname = current_schema() ORDER BY 1, 2");
    out["views"] = listing(c, "SELECT viewname, definition FROM pg_views WHERE schemaname = current_schema() ORDER BY 1");
    // PostgreSQL makes internal triggers for foreign keys and puts oids in their names.
    // tgisinternal keeps them out, and the constraints listing covers the keys themselves.
    out["triggers"] = listing(c, "SELECT t.tgrelid::regclass::text, t.tgname, pg_get_triggerdef(t.oid) FROM pg_trigger t"
                                 " JOIN pg_class r ON r.oid = t.tgrelid"
                                 " WHERE NOT t.tgisinternal AND r.relnamespace = current_schema()::regnamespace ORDER BY 1, 2");
    // Sorting by name and then by arguments gives overloads a fixed order. The md5 shows a changed
    // body without putting its whole text in the listing.
    out["routines"] = listing(c, "SELECT proname, prokind, pg_get_function_identity_arguments(oid), md5(prosrc) FROM pg_proc"
                                 " WHERE pronamespace = current_schema()::regnamespace ORDER BY 1, 3");
    // last_value is null until a sequence is first used, so this also compares how far laying the
    // schema and its seed rows moved each one.
    out["sequences"] = listing(c, "SELECT sequencename, data_type, start_value, increment_by, last_value FROM pg_sequences"
                                  " WHERE schemaname = current_schema() ORDER BY 1");
    // The backslash makes the underscore literal. Without it the pattern would also drop a schema
    // such as "pgx1", because a bare underscore matches any character.
    out["schemas"] = listing(c, "SELECT nspname, pg_get_userbyid(nspowner), nspacl FROM pg_namespace"
                                " WHERE nspname NOT LIKE 'pg\\_%' AND nspname <> 'information_schema' ORDER BY 1");
    out["extensions"] = listing(c, "SELECT extname, extversion FROM pg_extension ORDER BY 1");
    // The name is left out because the two databases cannot share it. The subquery counts settings
    // attached to the database itself, which CREATE DATABASE does not take over from a template.
    out["database"] = listing(c, "SELECT pg_encoding_to_char(d.encoding), d.datcollate, d.datctype, d.datallowconn,"
                                 " d.datistemplate, (SELECT count(*) FROM pg_db_role_setting s WHERE s.setdatabase = d.oid)"
                                 " FROM pg_database d WHERE d.datname = current_database()");
    out["set-up"] = listing(c, "SELECT name, setting FROM pg_settings WHERE name IN ('DateStyle', 'client_min_messages',"
                               " 'search_path', 'TimeZone', 'client_encoding', 'default_transaction_isolation') ORDER BY 1");
    return out;
}

// Walking the kinds of `laid` is enough, because catalogue() fills the same kinds for every
// database of one engine. The ASSERT leaves only this function, so the calling test goes on to its
// next check.
void expectSame(const Catalogue& copy, const Catalogue& laid) {
    for (const auto& [kind, lines] : laid) {
        const auto it = copy.find(kind);
        ASSERT_NE(it, copy.end()) << kind.toStdString();
        EXPECT_EQ(it->second.join(u'\n'), lines.join(u'\n')) << kind.toStdString();
    }
}

// The question goes through a separate connection, as a dropped database can no longer answer it.
// A failed connection also returns false, which a caller expecting absence would accept, so the
// EXPECT_TRUE is what makes that case fail.
bool pgDatabaseExists(const QString& name) {
    QString error;
    auto admin = Connection::open(qEnvironmentVariable("VELNOR_TEST_PG"), &error);
    EXPECT_TRUE(admin) << error.toStdString();
    return admin && admin->scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}).toInt() > 0;
}

class TestDatabaseCopy : public ::testing::TestWithParam<testdb::Engine> {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies need not ask whether the
    // engine is there.
    void SetUp() override {
        if (!testdb::available(GetParam())) GTEST_SKIP() << "VELNOR_TEST_PG is not set";
    }
};

TEST_P(TestDatabaseCopy, HoldsWhatLayingTheSchemaGives) {
    auto copy = testdb::make(GetParam());
    // This one starts without the schema, so the test can look at it empty and then lay the schema
    // itself.
    auto laid = testdb::make(GetParam(), /*withSchema=*/false);
    ASSERT_TRUE(copy->conn && laid->conn);
    const Catalogue empty = catalogue(*laid->conn);
    // "objects" exists only for SQLite and the other kinds only for PostgreSQL. count() passes
    // over the absent ones, for which at() would throw.
    for (const char* kind : {"objects", "tables", "views", "routines", "triggers", "indexes"})
        if (empty.count(kind)) EXPECT_TRUE(empty.at(kind).isEmpty()) << kind << ": an empty database holds nothing";
    EXPECT_EQ(testdb::snapshot(*laid->conn), QString());

    QString error;
    ASSERT_TRUE(schema::ensure(*laid->conn, &error)) << error.toStdString();
    const Catalogue fromCopy = catalogue(*copy->conn), fromLaying = catalogue(*laid->conn);
    // Two listings that are both empty would compare as equal. The lower bound rules that out
    // before expectSame() is trusted with the rest.
    ASSERT_GT(fromLaying.at("columns").size(), 1000) << "the whole schema is laid";
    expectSame(fromCopy, fromLaying);
    // The text looked for also fixes the snapshot's form: the table's name in brackets, then its
    // rows, with accounting as the first row of geversion.
    const QString rows = testdb::snapshot(*laid->conn);
    EXPECT_TRUE(rows.contains(QLatin1String("[geversion]\naccounting|"))) << "the seed rows are there";
    EXPECT_EQ(testdb::snapshot(*copy->conn), rows);
}

// A change to one copy reaches its second connection and no other copy; the database goes
// with its owner, even while another session is still connected to it.
TEST_P(TestDatabaseCopy, IsItsOwnAndGoesWithItsOwner) {
    auto first = testdb::make(GetParam());
    ASSERT_TRUE(first->conn);
    ASSERT_TRUE(first->conn->exec("UPDATE geversion SET nversion = 999 WHERE carea = 'general'"));
    // The second copy is made after the update, so a change that had reached the model, and not
    // just the first copy, would show here as 999.
    auto second = testdb::make(GetParam());
    ASSERT_TRUE(second->conn);
    EXPECT_NE(second->conn->scalar("SELECT nversion FROM geversion WHERE carea = 'general'").toInt(), 999);
    auto other = first->openAnother();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->scalar("SELECT nversion FROM geversion WHERE carea = 'general'").toInt(), 999);

    // Both texts are copied out because `first` is gone after the reset, while the checks below
    // still need them.
    const QString spec = first->spec, database = first->database;
    first.reset();
    // On PostgreSQL `other` is still connected at this point, which is the case the drop has to
    // manage. On SQLite it is closed first, because in WAL mode it is the last connection to close
    // that removes the -wal and -shm files.
    if (GetParam() == testdb::Engine::Postgres) {
        EXPECT_FALSE(pgDatabaseExists(database)) << database.toStdString();
    } else {
        other.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(spec + QLatin1String(suffix))) << suffix;
    }
}

VELNOR_DB_TEST_SUITE(TestDatabaseCopy);

// Processes starting at once each ask for a template that is not there yet: one lays it,
// the others wait and find it; then they copy it at the same moment.
TEST(PostgresTemplate, LaidOnceAndCopiedByManyAtOnce) {
    const QString server = qEnvironmentVariable("VELNOR_TEST_PG");
    if (server.isEmpty()) GTEST_SKIP() << "VELNOR_TEST_PG is not set";
    // The random part gives a name no earlier run has used, so the template is sure to be missing
    // when the threads ask for it.
    const QString name = QString::fromLatin1(testdb::kPgTemplatePrefix) + QStringLiteral("once_") +
                         QUuid::createUuid().toString(QUuid::Id128).left(12);
    constexpr int kAsking = 4;
    // The vector has its full size before the threads start. Each one writes only its own element
    // and nothing is reallocated under them; the results are read after the joins.
    std::vector<testdb::ModelReady> ready(kAsking);
    {
        std::vector<std::thread> asking;
        for (int i = 0; i < kAsking; ++i) asking.emplace_back([&, i] { ready[i] = testdb::pgTemplate(server, name); });
        for (auto& t : asking) t.join();
    }
    // The sum must be exactly 1: 0 would mean that nobody reports having laid the template, 2 that
    // it was laid twice.
    int made = 0;
    for (const auto& r : ready) {
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.name, name);
        made += r.made ? 1 : 0;
    }
    EXPECT_EQ(made, 1);

    // Each thread fills either its copy's name or its error, and the checks wait until all have
    // been joined.
    std::vector<QString> copies(kAsking), errors(kAsking);
    {
        std::vector<std::thread> copying;
        for (int i = 0; i < kAsking; ++i)
            copying.emplace_back([&, i] {
                QString error;
                // One PostgreSQL session runs one statement at a time, so the copies can overlap
                // only if each thread has its own connection.
                auto admin = Connection::open(server, &error);
                if (!admin) { errors[i] = error; return; }
                const QString copy = QString::fromLatin1(testdb::kPgTestPrefix) + QUuid::createUuid().toString(QUuid::Id128).left(20);
                if (admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copy, name))) copies[i] = copy;
                else errors[i] = admin->lastError();
            });
        for (auto& t : copying) t.join();
    }
    QString error;
    auto admin = Connection::open(server, &error);
    ASSERT_TRUE(admin) << error.toStdString();
    for (int i = 0; i < kAsking; ++i) {
        EXPECT_TRUE(errors[i].isEmpty()) << errors[i].toStdString();
        // The failure is already reported by the line above, and there is no database to open or
        // drop.
        if (copies[i].isEmpty()) continue;
        auto c = Connection::open(testdb::pgDatabaseUri(server, copies[i]), &error);
        ASSERT_TRUE(c) << error.toStdString();
        EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM geversion").toInt(), int(schema::areas().size()));
        // The connection is closed before its database is dropped. FORCE ends a session the server
        // may not have finished closing yet.
        c.reset();
        EXPECT_TRUE(admin->exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(copies[i]))) << admin->lastError().toStdString();
    }
    // PostgreSQL refuses to drop a database marked as a template, so the mark has to come off
    // first.
    EXPECT_TRUE(admin->exec(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(name)));
    EXPECT_TRUE(admin->exec(QStringLiteral("DROP DATABASE %1").arg(name))) << admin->lastError().toStdString();
}

}  // namespace
