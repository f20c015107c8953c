// Failed statements as the user reads them: our Spanish line for the kind of failure,
// then the engine's own text. The kinds of the world around the database (a full disk,
// a disk that refused a write, a read-only or damaged file, a lost connection) are told
// from the engines' real texts and, where a caller has it, from PostgreSQL's SQLSTATE.
#include "FullDisk.h"
#include "TestDb.h"

#include "db/SqliteConnection.h"
#include "services/SqlErrors.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const char* const kFull = "El disco de la base de datos está lleno; libere espacio en él e intente de nuevo.";
const char* const kDiskIo = "El disco no aceptó la lectura o escritura de la base de datos; puede estar lleno o dañado.";
const char* const kReadOnly =
    "La base de datos es de solo lectura: no admite cambios (revise los permisos del archivo o del servidor).";
const char* const kCorrupt = "El archivo de la base de datos está dañado; no siga trabajando en él y avise al administrador.";
const char* const kLost = "Se perdió la conexión con la base de datos; intente de nuevo cuando el servidor responda.";
const char* const kGeneral = "La base de datos no aceptó la operación.";

QString line(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The engines' texts of each kind, as SQLite, the PostgreSQL server and libpq write them.
TEST(SqlErrors, TextsOfEachKind) {
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"database or disk is full", kFull},
        {"ERROR:  could not extend file \"base/16384/16397\": No space left on device\nHINT:  Check free disk space.", kFull},
        {"ERROR:  could not write to file \"pg_wal/xlogtemp.123\": No space left on device", kFull},
        {"disk I/O error", kDiskIo},
        {"ERROR:  could not read block 7 in file \"base/16384/16397\": read only 0 of 8192 bytes", kDiskIo},
        {"attempt to write a readonly database", kReadOnly},
        {"ERROR:  cannot execute INSERT in a read-only transaction", kReadOnly},
        {"database disk image is malformed", kCorrupt},
        {"file is not a database", kCorrupt},
        {"ERROR:  invalid page in block 3 of relation base/16384/16397", kCorrupt},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n"
         "\tbefore or while processing the request.",
         kLost},
        {"no connection to the server", kLost},
        {"FATAL:  terminating connection due to administrator command", kLost},
        {"SSL connection has been closed unexpectedly", kLost},
        {"FATAL:  the database system is shutting down", kLost},
        {"connection to server at \"db\" (10.0.0.5), port 5432 failed: Connection refused", kLost},
        {"Se perdió la conexión con la base de datos al enviar la sentencia.", kLost},
        {"UNIQUE constraint failed: comoneda.ccodmoneda", "Ya existe un registro con ese código."},
        {"ERROR:  syntax error at or near \"SELEC\"", kGeneral},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(sqlErrorLine(text), line(c.line)) << c.text;
        EXPECT_EQ(sqlErrorMessage(text), line(c.line) + QStringLiteral("\n\n") + text) << c.text;
    }
}

// A SQLSTATE decides before the text: an exact code first, then its class; a text in
// another language (a server with Spanish messages) is still told by its code.
TEST(SqlErrors, SqlStatesDecideBeforeTheText) {
    struct Case {
        const char* state;
        const char* text;
        const char* line;
    } cases[] = {
        {"53100", "ERROR:  no se pudo extender el archivo «base/16384/16397»: No queda espacio en el dispositivo", kFull},
        {"58030", "ERROR:  error de E/S", kDiskIo},
        {"25006", "ERROR:  no se puede ejecutar INSERT en una transacción de sólo lectura", kReadOnly},
        {"XX001", "ERROR:  página no válida en el bloque 3", kCorrupt},
        {"XX002", "ERROR:  índice dañado", kCorrupt},
        {"08006", "", kLost},
        {"08003", "", kLost},
        {"57P01", "FATAL:  terminando la conexión debido a una orden del administrador", kLost},
        {"57P03", "FATAL:  el sistema de base de datos está iniciándose", kLost},
        {"23505", "ERROR:  llave duplicada viola restricción de unicidad", "Ya existe un registro con ese código."},
        // A class of no kind of ours leaves the text to decide.
        {"42601", "database or disk is full", kFull},
        {"57014", "ERROR:  cancelando la sentencia debido a una petición del usuario", kGeneral},
        {"", "no connection to the server", kLost},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sqlErrorLine(QString::fromUtf8(c.text), QByteArray(c.state)), line(c.line)) << c.state << " " << c.text;
        // The code as the connection hands it on, on the last line of the engine's text.
        if (*c.state)
            EXPECT_EQ(sqlErrorLine(QString::fromUtf8(c.text) + QStringLiteral("\nSQLSTATE ") + QString::fromLatin1(c.state)),
                      line(c.line))
                << c.state << " " << c.text;
    }
}

// Our own messages are shown as they stand; an engine's text gets our line first.
TEST(SqlErrors, OurMessagesStandAsTheyAre) {
    EXPECT_EQ(sqlErrorMessage(QStringLiteral("No hay saldo suficiente."), true), QStringLiteral("No hay saldo suficiente."));
    EXPECT_EQ(sqlErrorMessage(QStringLiteral("disk I/O error"), false), line(kDiskIo) + QStringLiteral("\n\ndisk I/O error"));
    EXPECT_EQ(sqlErrorMessage(QString(), true), QStringLiteral("Error desconocido al ejecutar la sentencia."));
}

class SqlErrorsTest : public DbTest {};

// Real failures of each kind on each engine, as a process meets them, are told by our line.
TEST_P(SqlErrorsTest, RealFailuresOfTheWorldAroundTheDatabase) {
    Connection& c = conn();
    // A database that takes no changes.
    {
        ASSERT_TRUE(c.exec(isPg() ? QStringLiteral("SET default_transaction_read_only = on")
                                  : QStringLiteral("PRAGMA query_only = ON")));
        EXPECT_FALSE(c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = cmesconact")));
        EXPECT_EQ(sqlErrorLine(c.lastError()), line(kReadOnly)) << c.lastError().toStdString();
        ASSERT_TRUE(c.exec(isPg() ? QStringLiteral("SET default_transaction_read_only = off")
                                  : QStringLiteral("PRAGMA query_only = OFF")));
    }
    if (!isPg()) {
        // A database at its largest size: SQLite's own full-disk answer.
        auto other = scratch().openAnother();
        ASSERT_TRUE(other->exec(QStringLiteral("CREATE TABLE crece (t TEXT)")));
        const qint64 pages = other->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        ASSERT_TRUE(other->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        EXPECT_FALSE(other->exec(QStringLiteral("INSERT INTO crece SELECT hex(randomblob(2000)) FROM"
                                                " (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                                " WHERE i < 50) SELECT i FROM n)")));
        EXPECT_EQ(sqlErrorLine(other->lastError()), line(kFull)) << other->lastError().toStdString();

        // A damaged file: its pages overwritten past the header.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("danada.db"));
        {
            QString error;
            auto lite = SqliteConnection::open(path, &error);
            ASSERT_TRUE(lite) << error.toStdString();
            ASSERT_TRUE(lite->exec(QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY, s TEXT)")));
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(lite->exec(QStringLiteral("INSERT INTO t (s) VALUES (?)"), {QString(200, u'x')}));
            ASSERT_TRUE(lite->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 3 * 4096);
        f.seek(4096 + 8);
        f.write(QByteArray(2 * 4096, '\x7f'));
        f.close();
        QString error;
        auto damaged = SqliteConnection::open(path, &error);
        const QString failure = damaged ? (damaged->exec(QStringLiteral("SELECT COUNT(*), MAX(s) FROM t")) ? QString()
                                                                                                       : damaged->lastError())
                                        : error;
        EXPECT_EQ(sqlErrorLine(failure), line(kCorrupt)) << failure.toStdString();
        return;
    }
    // A session the server ended (an administrator, a restart) inside a transaction.
    {
        ASSERT_TRUE(c.begin());
        const qint64 pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        auto other = scratch().openAnother();
        ASSERT_TRUE(other->exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        EXPECT_FALSE(c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = cmesconact")));
        EXPECT_EQ(sqlErrorLine(c.lastError()), line(kLost)) << c.lastError().toStdString();
        c.rollback();
    }
    // A server whose messages are in Spanish (lc_messages): the failure's code, which the
    // connection hands on with the text, tells its kind.
    {
        EXPECT_FALSE(c.exec(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'no se pudo extender el archivo «base/16384/16397»:"
                                           " No queda espacio en el dispositivo' USING ERRCODE = 'disk_full',"
                                           " HINT = 'Verifique el espacio libre en disco.'; END $$")));
        EXPECT_TRUE(c.lastError().endsWith(QStringLiteral("SQLSTATE 53100"))) << c.lastError().toStdString();
        EXPECT_EQ(sqlErrorLine(c.lastError()), line(kFull)) << c.lastError().toStdString();
        EXPECT_FALSE(c.exec(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'terminando la conexión debido a una orden del"
                                           " administrador' USING ERRCODE = 'admin_shutdown'; END $$")));
        EXPECT_EQ(sqlErrorLine(c.lastError()), line(kLost)) << c.lastError().toStdString();
    }
    // A full disk under a tablespace, where one can be made.
    {
        auto other = scratch().openAnother();
        fulldisk::FullTablespace disk(*other, {});
        if (!disk.ready().isEmpty()) GTEST_SKIP() << disk.ready().toStdString();
        EXPECT_EQ(sqlErrorLine(disk.fillError()), line(kFull)) << disk.fillError().toStdString();
    }
}

VELNOR_DB_TEST_SUITE(SqlErrorsTest);
