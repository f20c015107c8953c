// The statement runners: their return conventions and values that travel only as
// parameters.
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

// Runs the statement runners against a test database and checks what each call answers, what it
// leaves in the cursor and what it leaves in the tables. Rows go in through sqlejec with bound
// values and come back through sqlqry, fun_traevalor or fun_contip. A failing statement is read
// from lastSqlError, which the message functions then turn into the user's text. That error is
// shared state, so a test reads it right after the call that failed. The fun_exitosql test needs
// no database and is a plain TEST.
class RunnersTest : public DbTest {
protected:
    // ASSERT_EQ needs a void function and leaves only this helper: when the insert fails the test
    // is marked failed, but the calling test goes on with its next line.
    void addUser(const QString& code, int nnumregcon = 0) {
        ASSERT_EQ(sqlejec(&conn(), QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari, nnumregcon) VALUES (?, ?, ?)"),
                          {code, QStringLiteral("Usuario ") + code, nnumregcon}),
                  1)
            << lastSqlError().toStdString();
    }
    // A table name cannot be a bound parameter, so it is joined to the text; pass only literal
    // names here.
    int count(const QString& table) { return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt()); }
};
VELNOR_DB_TEST_SUITE(RunnersTest);

// Quotes, semicolons and SQL words in a value must never reach the statement text.
TEST_P(RunnersTest, HostileTextIsStoredAndReadBackUnchanged) {
    // The samples also hold what a driver might take for placeholders (? and $1), LIKE wildcards,
    // a backslash, non-ASCII letters and leading blanks, which must come back untrimmed.
    const QStringList samples = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'; DROP TABLE geadminusu; --"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("\"dobles\"; DELETE FROM gebitacora WHERE 1=1"),
        QStringLiteral("¿Año? ñandú, Ñ y acentos: áéíóú"),
        QStringLiteral("signos ? $1 %_ \\ y ''"),
        QStringLiteral("   blancos al inicio"),
    };
    // The null connection is deliberate: the row must land where the runners without a connection
    // argument read it below. All samples go in before the first read, so each key has to pick its
    // own row among several.
    for (int i = 0; i < samples.size(); ++i)
        ASSERT_EQ(sqlejec(nullptr, QStringLiteral("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES (?, ?)"),
                          {QStringLiteral("T%1").arg(i), samples[i]}),
                  1)
            << lastSqlError().toStdString();

    for (int i = 0; i < samples.size(); ++i) {
        const QString key = QStringLiteral("T%1").arg(i);
        SCOPED_TRACE(samples[i].toStdString());
        Cursor c;
        ASSERT_EQ(sqlqry(QStringLiteral("SELECT ctextoayu FROM getextayud WHERE ccodtexto = ?"), {key}, &c), 1);
        EXPECT_EQ(c.value(QStringLiteral("ctextoayu")).toString(), samples[i]);
        EXPECT_EQ(fun_traevalor(QStringLiteral("getextayud"), QStringLiteral("ccodtexto = ?"), QStringLiteral("ctextoayu"), {key})
                      .toString(),
                  samples[i]);
        EXPECT_EQ(fun_contip(key), samples[i]);
        // ... and the hostile text works as a search value too.
        EXPECT_EQ(fun_traevalor(QStringLiteral("getextayud"), QStringLiteral("ctextoayu = ?"), QStringLiteral("ccodtexto"),
                                {samples[i]})
                      .toString(),
                  key);
    }
    EXPECT_EQ(count(QStringLiteral("getextayud")), samples.size());
    // One sample carries a DROP of this very table, so its presence shows that the text stayed a
    // value.
    EXPECT_TRUE(conn().tableExists(QStringLiteral("geadminusu")));
}

// The answers are 1 for rows, 2 for a query that found none and 0 for a failure. The same cursor
// serves the first two queries, so ANA's row from the first would still be there if the second did
// not replace it.
TEST_P(RunnersTest, SqlqryAnswersRowsNoRowsOrFailure) {
    addUser(QStringLiteral("ANA"));
    Cursor c;
    EXPECT_EQ(sqlqry(QStringLiteral("SELECT ccodigousu FROM geadminusu WHERE ccodigousu = ?"), {QStringLiteral("ANA")}, &c), 1);
    EXPECT_EQ(c.rowCount(), 1);
    EXPECT_EQ(sqlqry(QStringLiteral("SELECT ccodigousu FROM geadminusu WHERE ccodigousu = ?"), {QStringLiteral("NADIE")}, &c), 2);
    EXPECT_TRUE(c.isEmpty()) << "the cursor is replaced by the empty result";
    // Without a cursor the answer is the same.
    EXPECT_EQ(sqlqry(QStringLiteral("SELECT ccodigousu FROM geadminusu WHERE ccodigousu = ?"), {QStringLiteral("NADIE")}), 2);
    EXPECT_EQ(sqlqry(QStringLiteral("SELECT ccodigousu FROM geadminusu WHERE ccodigousu = ?"), {QStringLiteral("ANA")}), 1);
    // A statement without a result set answers 1, even when it touched no row.
    EXPECT_EQ(sqlqry(QStringLiteral("UPDATE geadminusu SET cnomusuari = ? WHERE ccodigousu = ?"),
                     {QStringLiteral("x"), QStringLiteral("NADIE")}),
              1);
    // An unknown column is a failure, so the answer must be 0 and not the 2 of an empty result.
    EXPECT_EQ(sqlqry(QStringLiteral("SELECT cnoexiste FROM geadminusu")), 0);
    EXPECT_FALSE(lastSqlError().isEmpty());
}

// Success is exactly 1, while failures are only checked to be below 1; callers should test for
// that and not for one particular failure value.
TEST_P(RunnersTest, SqlejecLoadsTheCursorAndReportsFailureBelowOne) {
    addUser(QStringLiteral("ANA"));
    addUser(QStringLiteral("LUIS"));
    Cursor c;
    ASSERT_EQ(sqlejec(&conn(), QStringLiteral("SELECT ccodigousu FROM geadminusu ORDER BY ccodigousu"), {}, &c), 1);
    ASSERT_EQ(c.rowCount(), 2);
    EXPECT_EQ(c.value(QStringLiteral("ccodigousu")).toString(), QStringLiteral("ANA")) << "first row is current";
    // The cursor still holds the two users at this point, which makes the emptiness check below
    // meaningful.
    EXPECT_LT(sqlejec(&conn(), QStringLiteral("SELECT * FROM tablainexistente"), {}, &c), 1);
    EXPECT_TRUE(c.isEmpty()) << "a failed query leaves no stale rows";
    EXPECT_FALSE(lastSqlError().isEmpty());
    EXPECT_LT(sqlejec(&conn(), QStringLiteral("INSERT INTO geadminusu (ccodigousu) VALUES (?)"), {QStringLiteral("ANA")}), 1)
        << "duplicate key";
}

// The system's own transaction texts go through sqlejec.
TEST_P(RunnersTest, TransactionTextsBeginCommitAndRollBack) {
    ASSERT_EQ(sqlejec(&conn(), QStringLiteral("BEGIN TRANSACTION")), 1);
    addUser(QStringLiteral("ANA"));
    ASSERT_EQ(sqlejec(&conn(), QStringLiteral("ROLLBACK TRANSACTION")), 1);
    EXPECT_EQ(count(QStringLiteral("geadminusu")), 0);
    // The different capitals are part of the test: the text must be recognised in either case.
    // After the rollback removed ANA, only LUIS remains, hence the count of 1.
    ASSERT_EQ(sqlejec(&conn(), QStringLiteral("Begin Transaction")), 1);
    addUser(QStringLiteral("LUIS"));
    ASSERT_EQ(sqlejec(&conn(), QStringLiteral("COMMIT TRANSACTION")), 1);
    EXPECT_EQ(count(QStringLiteral("geadminusu")), 1);
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
}

TEST(Runners, FunExitosqlNeedsSuccessAndARow) {
    Cursor withRow(QStringList{QStringLiteral("c")});
    withRow.append({Value(1)});
    const Cursor empty(QStringList{QStringLiteral("c")});
    struct Case { int result; const Cursor* cursor; int expected; };
    // Both conditions are needed: result 1 with an empty cursor gives 0, and so does result 2 or
    // -1 with a row present.
    const Case cases[] = {
        {1, &withRow, 1}, {1, &empty, 0}, {2, &empty, 0}, {2, &withRow, 0}, {0, &withRow, 0}, {-1, &withRow, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(fun_exitosql(k.result, *k.cursor), k.expected) << "result " << k.result << ", rows " << k.cursor->rowCount();
}

TEST_P(RunnersTest, PrcMenerrorsqlShowsTheLastFailureOnce) {
    ScriptedDialogs dialogs;
    // Installed before the failing statement, so a dialog shown by the runner itself would be
    // recorded and fail the check that none appeared.
    DialogsInstaller installed(dialogs);
    ASSERT_LT(sqlejec(&conn(), QStringLiteral("SELECT * FROM tablainexistente")), 1);
    EXPECT_TRUE(dialogs.empty()) << "runners show nothing";
    // Copied before prc_menerrorsql runs, so the comparison does not depend on what that call does
    // to the stored error.
    const QString error = lastSqlError();
    ASSERT_FALSE(error.isEmpty());
    prc_menerrorsql();
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("La base de datos no aceptó la operación.\n\n") + error);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje de error"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

// The engine's own refusals, on each engine, get our sentence first and keep the
// engine's text below it.
TEST_P(RunnersTest, FailedStatementsGetOurSentenceFirst) {
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tstregla (n INTEGER CHECK (n > 0))")));
    // The first insert counts on currency 001 already being in the test database; the second
    // leaves out a required column; the third breaks the CHECK of the table just created, as 0 is
    // not above 0.
    struct Case {
        const char* sql;
        const char* line;
    } cases[] = {
        {"INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('001', 'Otra', 'O')",
         "Ya existe un registro con ese código."},
        {"INSERT INTO gemonedas (cdenominac, ncifradeno) VALUES ('Billete', 1)", "Falta un dato obligatorio del registro."},
        {"INSERT INTO tstregla (n) VALUES (0)", "Un dato del registro no cumple las reglas de la base de datos."},
        {"SELECT * FROM tablainexistente", "La base de datos no aceptó la operación."},
    };
    for (const Case& c : cases) {
        ASSERT_LT(sqlejec(&conn(), QString::fromLatin1(c.sql)), 1) << c.sql;
        const QString engine = lastSqlError();
        EXPECT_EQ(sqlErrorMessage(engine), QString::fromUtf8(c.line) + QStringLiteral("\n\n") + engine) << c.sql;
    }
    EXPECT_EQ(sqlErrorLine(QStringLiteral("server closed the connection unexpectedly")),
              "Se perdió la conexión con la base de datos; intente de nuevo cuando el servidor responda.");
    EXPECT_EQ(sqlErrorMessage(QString()), "Error desconocido al ejecutar la sentencia.");
}

TEST_P(RunnersTest, TraevalorIsTypedAndNullWithoutARow) {
    addUser(QStringLiteral("ANA"), 7);
    addUser(QStringLiteral("LUIS"), 9);
    const Value n = fun_traevalor(QStringLiteral("geadminusu"), QStringLiteral("ccodigousu = ?"), QStringLiteral("nnumregcon"),
                                  {QStringLiteral("ANA")});
    EXPECT_EQ(n.type(), Value::Type::Integer);
    EXPECT_EQ(n.toInt(), 7);
    EXPECT_TRUE(fun_traevalor(QStringLiteral("geadminusu"), QStringLiteral("ccodigousu = ?"), QStringLiteral("nnumregcon"),
                              {QStringLiteral("NADIE")})
                    .isNull());
    // An empty condition means no filter, and the column may be an expression such as an
    // aggregate.
    EXPECT_EQ(fun_traevalor(QStringLiteral("geadminusu"), QString(), QStringLiteral("COUNT(*)")).toInt(), 2);
    // Both users pass the filter (7 and 9 are above 0), and MAX compares the codes as text, so
    // LUIS comes after ANA.
    EXPECT_EQ(fun_traevalor(QStringLiteral("geadminusu"), QStringLiteral("nnumregcon > ?"), QStringLiteral("MAX(ccodigousu)"), {0})
                  .toString(),
              QStringLiteral("LUIS"));
}

// A read that fails answers "no value" and must not spoil the caller's transaction
// (PostgreSQL would abort it; the read runs under a savepoint).
TEST_P(RunnersTest, FailedTraevalorLeavesTheTransactionUsable) {
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    EXPECT_TRUE(fun_traevalor(QStringLiteral("tablainexistente"), QString(), QStringLiteral("x")).isNull());
    // This insert is the probe: in an aborted PostgreSQL transaction it would be refused, and the
    // commit could not keep the row.
    addUser(QStringLiteral("ANA"));
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    EXPECT_EQ(count(QStringLiteral("geadminusu")), 1);
}

// Table names that are not plain identifiers are refused before any SQL is sent.
TEST_P(RunnersTest, TraevalorRefusesATableNameThatIsNotAnIdentifier) {
    // With a row in the table, a null answer below cannot simply come from finding nothing.
    addUser(QStringLiteral("ANA"));
    for (const QString& table : {QStringLiteral("geadminusu; DROP TABLE geadminusu"), QStringLiteral("geadminusu g, gebitacora"),
                                 QStringLiteral(""), QStringLiteral("a.b.c")})
        EXPECT_TRUE(fun_traevalor(table, QString(), QStringLiteral("ccodigousu")).isNull()) << table.toStdString();
    // Here the table name is valid and the column text carries the second statement; the count of
    // 1 afterwards shows that the DELETE did not run.
    EXPECT_TRUE(fun_traevalor(QStringLiteral("geadminusu"), QString(), QStringLiteral("1; DELETE FROM geadminusu")).isNull());
    EXPECT_EQ(count(QStringLiteral("geadminusu")), 1);
}
