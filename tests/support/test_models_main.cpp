// Before a test run: finds, or lays, the models that this build's test databases are
// copied from (TestDbTemplates.h), the SQLite file and, when VELNOR_TEST_PG names a
// server, the PostgreSQL template; one line each for the run's log, saying whether it was
// made or reused. With --clean it also drops the server's templates of other stamps or
// days and the test databases a killed run left (only while no test runs).
#include "TestDbTemplates.h"

#include "core/Dates.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    dates::pinLocalTimeZone();   // as the tests do: the seed rows read the day
    QCoreApplication app(argc, argv);
    const bool clean = app.arguments().contains(QStringLiteral("--clean"));
    auto say = [](const QString& line) { std::printf("%s\n", qPrintable(line)); };
    int rc = 0;
    const testdb::ModelReady sqlite = testdb::sqliteModel();
    say(sqlite.logLine("SQLite"));
    if (!sqlite.ok()) rc = 1;
    const QString server = qEnvironmentVariable("VELNOR_TEST_PG");
    if (!server.isEmpty()) {
        const testdb::ModelReady pg = testdb::pgTemplate(server);
        say(pg.logLine("PostgreSQL"));
        if (!pg.ok()) rc = 1;
        QStringList dropped;
        QString error;
        if (pg.ok() && clean && !testdb::pgDropLeftovers(server, pg.name, &dropped, &error)) {
            say(QStringLiteral("PostgreSQL leftovers not dropped: ") + error);
            rc = 1;
        }
        if (!dropped.isEmpty()) say(QStringLiteral("PostgreSQL leftovers dropped: ") + dropped.join(QStringLiteral(", ")));
    }
    return rc;
}
