#pragma once
// A fresh database per test on each engine: SQLite always (a file in the temporary
// folder), and PostgreSQL (a database of its own on the server named by VELNOR_TEST_PG)
// when that variable is set. A database with the schema is a copy of a model laid once
// (TestDbTemplates.h).
#include "Printers.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <initializer_list>
#include <memory>
#include <vector>

namespace testdb {

enum class Engine { Sqlite, Postgres };

// Engines database tests are instantiated for; PostgreSQL runs only when configured.
std::vector<Engine> engines();
bool available(Engine e);
const char* engineName(Engine e);
// How GoogleTest prints a parameter in test names and failures.
inline void PrintTo(Engine e, std::ostream* os) { *os << engineName(e); }

// A test's database, removed with its owner: the SQLite file, or the PostgreSQL
// database (dropped even while other sessions are still connected to it).
struct Scratch {
    std::unique_ptr<Connection> conn;
    QString spec;         // what a second connection opens: the file, or the database's URI
    QString database;     // PostgreSQL: the database's name
    Engine engine;
    ~Scratch();
    // A second connection to the same database.
    std::unique_ptr<Connection> openAnother() const;
    std::unique_ptr<Connection> admin;   // PostgreSQL: the connection that drops it
};

// An empty scratch database; with `withSchema` the application's schema and seed rows.
std::unique_ptr<Scratch> make(Engine e, bool withSchema = true);

// Every table's rows, sorted, as text: to prove a refused or failed process left the
// database exactly as it was.
QString snapshot(Connection& c);

// Drops `table` for a test that needs it gone or made afresh; on PostgreSQL the views over
// it go too (SQLite keeps a view over a dropped table and checks it only when it is read).
bool dropTable(Connection& c, const QString& table);

}  // namespace testdb

// Base fixture of database tests: parameterised by engine, a fresh database with the
// schema, installed as the shared connection of the global state.
class DbTest : public ::testing::TestWithParam<testdb::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    Connection& conn() { return *m_db->conn; }
    testdb::Scratch& scratch() { return *m_db; }
    bool isPg() const { return GetParam() == testdb::Engine::Postgres; }
    bool dropTable(const QString& table) { return testdb::dropTable(conn(), table); }
    // Signs a user in for the global state (code, name) with every right on `option`.
    void signIn(const QString& user = QStringLiteral("ADMIN"));
    // The user's rights on the option become exactly these levels.
    void grantRights(const QString& user, const QString& option, std::initializer_list<int> levels);
    // The installation's local currency becomes `code` (its parameters row made if none).
    void setLocalCurrency(const QString& code = QStringLiteral("001"));
    std::unique_ptr<testdb::Scratch> m_db;
};

#define VELNOR_DB_TEST_SUITE(Suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testdb::engines()),     \
                             [](const auto& info) { return std::string(testdb::engineName(info.param)); })
