// The audit log and the rights check.
#include "support/BrokenDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

// Runs the audit writers and the rights checks against a scratch database and reads back what they
// left in gebitacora. The functions under test are handed no connection or signed-in user: they
// work from global state, so the tests that expect a user in the line call signIn first. Rights
// are set up as rows of gederechos through grant, and the results are read with auditLines and
// auditRows. The later tests also cover the caller's side: transactions, refusals, and a
// connection that fails while the rights are read.
class AuditTest : public DbTest {
protected:
    // Counts on the test's own connection, so lines of a transaction still open there are
    // included.
    int auditLines() { return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora")).toInt()); }
    // The tests address these columns by position: 0 user, 1 previous value, 2 detail, 3 time, 4
    // record id, 5 action code, 6 screen. Changing the order of the SELECT list shifts their
    // checks. Sorting by nidbitaco keeps the row order fixed.
    Cursor auditRows() {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccodusuari, cvaloranter, cdetallesi, dfechaapli, cidasociad, caccioneje,"
                                               " cformasist FROM gebitacora ORDER BY nidbitaco"),
                                {}, &c));
        return c;
    }
    // One row per level: a right is held because its row exists. A failed ASSERT here leaves this
    // helper but not the test that called it.
    void grant(const QString& user, const QString& option, std::initializer_list<int> levels) {
        for (int level : levels)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)"),
                                    {user, option, level}))
                << conn().lastError().toStdString();
    }
};
VELNOR_DB_TEST_SUITE(AuditTest);

TEST_P(AuditTest, BitacoraWritesOneLineWithUserServerTimeAndValues) {
    signIn(QStringLiteral("ANA"));
    // The quote and the semicolon must come back unchanged, which fails if the values are pasted
    // into the SQL text.
    ASSERT_TRUE(pro_bitacora(QStringLiteral("antes 'x'"), QStringLiteral("después; ok"), audit::kUpdate,
                             QStringLiteral("cofpmoneda"), QStringLiteral("000123")));
    const Cursor c = auditRows();
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(c.value(0, 1).toString(), QStringLiteral("antes 'x'"));
    EXPECT_EQ(c.value(0, 2).toString(), QStringLiteral("después; ok"));
    EXPECT_EQ(c.value(0, 4).toString(), QStringLiteral("000123"));
    EXPECT_EQ(c.value(0, 5).toString(), QStringLiteral("2"));
    EXPECT_EQ(c.value(0, 6).toString(), QStringLiteral("cofpmoneda"));
    const QDateTime written = c.value(0, 3).toDateTime();
    ASSERT_TRUE(written.isValid());
    // The difference is taken without its sign, so a line up to a minute before or after the
    // server's present time passes.
    EXPECT_LE(std::abs(written.secsTo(conn().serverNow())), 60) << "the server's clock";
}

// A screen name longer than the column must not fail the line (PostgreSQL enforces the
// width, SQLite would not).
TEST_P(AuditTest, LongScreenNameIsCutNotRefused) {
    signIn(QStringLiteral("ANA"));
    ASSERT_TRUE(pro_bitacora(QString(), QString(), audit::kPrint, QString(80, u'p')));
    const Cursor c = auditRows();
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 6).toString(), QString(60, u'p'));
}

TEST_P(AuditTest, BitacoraInsideARolledBackTransactionLeavesNothing) {
    signIn(QStringLiteral("ANA"));
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(pro_bitacora(QString(), QStringLiteral("proceso"), audit::kProcessRun, QStringLiteral("plfpgenera")));
        // The line has to exist before the rollback, otherwise the zero below would also pass if
        // nothing had been written.
        EXPECT_EQ(auditLines(), 1) << "visible inside the transaction";
        tx.rollback();
    }
    EXPECT_EQ(auditLines(), 0);
    {
        // The same call, now committed, keeps its line: what removed the first one was the
        // rollback.
        Transaction tx(conn());
        ASSERT_TRUE(pro_bitacora(QString(), QStringLiteral("proceso"), audit::kProcessRun, QStringLiteral("plfpgenera")));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(auditLines(), 1);
}

// A failed audit line must leave the caller's transaction as usable on PostgreSQL as on
// SQLite.
TEST_P(AuditTest, FailedBitacoraDoesNotSpoilTheCallersTransaction) {
    // Dropped before the transaction opens, so the failing audit insert is the first thing to go
    // wrong inside it.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE gebitacora")));
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    EXPECT_FALSE(pro_bitacora(QString(), QStringLiteral("x"), audit::kInsert, QStringLiteral("cofpmoneda")));
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. This insert succeeds only if the failed audit line was
    // contained.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES (?, ?)"),
                            {QStringLiteral("099"), QStringLiteral("Moneda de prueba")}))
        << conn().lastError().toStdString();
    ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    // The row is counted after the commit because PostgreSQL answers a COMMIT of a failed
    // transaction by rolling it back.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM comoneda WHERE ccodmoneda = ?"), {QStringLiteral("099")}).toInt(), 1);
}

TEST_P(AuditTest, ValidaopcnAnswersPerUserOptionAndLevel) {
    grant(QStringLiteral("ANA"), QStringLiteral("0101001"), {rights::kInclude, rights::kModify, rights::kSearch});
    grant(QStringLiteral("LUIS"), QStringLiteral("0101002"), {rights::kDelete});
    struct Case { const char* user; const char* option; int level; bool expected; };
    // Trailing blanks of the option do not count: "0101001" followed by four blanks finds the row
    // granted as "0101001". User, option and level must all match one row, so ANA gets no delete
    // right from LUIS's row. Levels 0 and 7 have no row and answer false.
    const Case cases[] = {
        {"ANA", "0101001    ", rights::kInclude, true},   // the 11-character option code
        {"ANA", "0101001", rights::kModify, true},
        {"ANA", "0101001", rights::kSearch, true},
        {"ANA", "0101001", rights::kDelete, false},
        {"ANA", "0101001", rights::kPrint, false},
        {"ANA", "0101001", rights::kProcess, false},
        {"ANA", "0101002", rights::kDelete, false},       // LUIS's right on another option
        {"LUIS", "0101002    ", rights::kDelete, true},
        {"LUIS", "0101001", rights::kInclude, false},
        {"ana", "0101001", rights::kInclude, false},      // codes are compared exactly
        {"", "0101001", rights::kInclude, false},
        {"ANA", "", rights::kInclude, false},
        {"ANA", "0101001", 0, false},
        {"ANA", "0101001", 7, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(fun_validaopcn(QString::fromUtf8(k.user), QString::fromUtf8(k.option), k.level), k.expected)
            << k.user << " / '" << k.option << "' / " << k.level;
    EXPECT_EQ(auditLines(), 0) << "the check writes nothing";
}

// A refusal writes exactly one "20" line naming the screen and the refused action of
// each level, whatever statement the screen (or the rights check) sent before it.
TEST_P(AuditTest, RightRefusalNamesTheScreensActionNotTheLastStatement) {
    signIn(QStringLiteral("ANA"));
    // This global supplies the previous value of the refusal line, checked below in column 1.
    globalsForUpdate().vpbcvaloan = QStringLiteral("001");
    grant(QStringLiteral("ANA"), QStringLiteral("0101001"), {rights::kSearch});
    const std::pair<int, const char*> cases[] = {
        {rights::kInclude, "Incluir"},  {rights::kDelete, "Borrar"},  {rights::kModify, "Modificar"},
        {rights::kSearch, "Buscar"},    {rights::kPrint, "Imprimir"}, {rights::kProcess, "Procesar"},
    };
    for (const auto& [level, action] : cases) {
        // Emptied on each round, so the count of one below belongs to this level alone.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gebitacora")));
        // An unrelated statement runs first: a detail built from the last SQL sent would show this
        // SELECT instead of the screen and action.
        ASSERT_EQ(sqlqry(QStringLiteral("SELECT ccodmoneda FROM comoneda WHERE ccodmoneda = ?"), {QStringLiteral("ZZZ")}), 2);
        // Called for the statement it sends; its answer is ignored. ANA does hold the search
        // right, yet logRightDenied still writes a line for that level, as it records the refusal
        // it is told of.
        fun_validaopcn(QStringLiteral("ANA"), QStringLiteral("0101001    "), level);
        ASSERT_TRUE(logRightDenied(QStringLiteral("cofpmoneda"), level));
        const Cursor c = auditRows();
        ASSERT_EQ(c.rowCount(), 1) << action;
        EXPECT_EQ(c.value(0, 5).toString(), audit::kRightDenied);
        EXPECT_EQ(c.value(0, 2).toString(), QStringLiteral("SIN DERECHO A DATOS cofpmoneda ") + QString::fromUtf8(action));
        EXPECT_EQ(c.value(0, 0).toString(), QStringLiteral("ANA"));
        EXPECT_EQ(c.value(0, 1).toString(), QStringLiteral("001"));
        EXPECT_EQ(c.value(0, 6).toString(), QStringLiteral("cofpmoneda"));
    }
}

TEST_P(AuditTest, RightRefusalWithTheCallersStatement) {
    signIn(QStringLiteral("ANA"));
    // The overload taking a text appends it whole to the fixed prefix. The screen name appears
    // once in the detail because the caller's text already holds it, and no action word is added.
    ASSERT_TRUE(logRightDenied(QStringLiteral("cbfptransf"), QStringLiteral("cbfptransf Incluir 0101")));
    const Cursor c = auditRows();
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 2).toString(), QStringLiteral("SIN DERECHO A DATOS cbfptransf Incluir 0101"));
    EXPECT_EQ(c.value(0, 5).toString(), QStringLiteral("20"));
}

// A read of the rights that fails (a damaged file, a server gone) says nothing of the
// user's rights: the check answers the failure with its cause, the screen shows that
// failure instead of "No posee derechos ...", and no refused right is written.
TEST_P(AuditTest, AFailedRightsReadIsToldAsTheFailureNotARefusal) {
    signIn(QStringLiteral("ANA"));
    // The right is granted before the connection is swapped, so held being false below comes from
    // the failed read and not from a missing row.
    grant(QStringLiteral("ANA"), QStringLiteral("0101001"), {rights::kSearch});
    auto broken = brokendb::make(scratch());
    ASSERT_TRUE(broken->problem.isEmpty()) << broken->problem.toStdString();
    // The check reads through this global pointer. conn() itself stays usable, which the later
    // steps rely on.
    globalsForUpdate().vpbn_conexionqx = broken->conn.get();
    const RightCheck right = checkRight(QStringLiteral("ANA"), QStringLiteral("0101001"), rights::kSearch);
    EXPECT_FALSE(right.held);
    const QString cause = isPg() ? QStringLiteral("Se perdió la conexión con la base de datos")
                                 : QStringLiteral("El archivo de la base de datos está dañado");
    // Only the beginning is compared: the fixed sentence, a line break, then the cause for this
    // engine. Whatever follows may vary.
    EXPECT_TRUE(right.failure.startsWith(QStringLiteral("No se pudieron leer los derechos del usuario.\n") + cause))
        << right.failure.toStdString();

    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    bool refused = false;
    // This reads the rights again by itself. The callback is the refusal path, so the flag shows
    // whether the failure was mistaken for a missing right.
    EXPECT_FALSE(mayUseOption(dialogs, QStringLiteral("ANA"), QStringLiteral("0101001"), rights::kSearch, [&] { refused = true; }));
    EXPECT_FALSE(refused) << "a failed read is no refusal";
    ASSERT_EQ(dialogs.count(), 1);
    // Our two lines (what failed, its cause); the engine's text may differ from one read to the next.
    EXPECT_EQ(dialogs.texts().first().section(u'\n', 0, 1), right.failure.section(u'\n', 0, 1));
    EXPECT_FALSE(dialogs.texts().first().contains(QStringLiteral("No posee"))) << "no refusal is told";

    // With the database answering again, the same check answers the right held.
    globalsForUpdate().vpbn_conexionqx = &conn();
    EXPECT_TRUE(mayUseOption(dialogs, QStringLiteral("ANA"), QStringLiteral("0101001"), rights::kSearch, [&] { refused = true; }));
    // Neither the failed read nor the right that was held may leave a line in the log.
    EXPECT_EQ(auditLines(), 0);
}
