#pragma once
// A database of its own for one case of a table of cases (a case that drops a table or a
// column, or needs rows no other case may see): the schema, the rows `prepare` adds and
// the user's rights on the option, installed as the shared connection while it lives.
#include "TestDb.h"

#include "services/GlobalState.h"

#include <functional>
#include <memory>

class CaseDatabase {
public:
    CaseDatabase(testdb::Engine engine, const std::function<void(Connection&)>& prepare, const QString& user,
                 const QString& option)
        : m_db(testdb::make(engine)), m_previous(globals().vpbn_conexionqx) {
        globalsForUpdate().vpbn_conexionqx = m_db->conn.get();
        prepare(conn());
        for (int level = 1; level <= 5; ++level)
            EXPECT_TRUE(conn().exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)"),
                                    {user, option, level}));
    }
    ~CaseDatabase() { globalsForUpdate().vpbn_conexionqx = m_previous; }
    CaseDatabase(const CaseDatabase&) = delete;
    CaseDatabase& operator=(const CaseDatabase&) = delete;

    Connection& conn() { return *m_db->conn; }

private:
    std::unique_ptr<testdb::Scratch> m_db;
    Connection* m_previous;
};
