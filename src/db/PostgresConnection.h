#pragma once
#include "Connection.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;
class AheadReader;

class PostgresConnection final : public Connection {
public:
    // The other sessions that make the reads sent ahead, each on a thread of its own.
    static constexpr int kReaders = 2;
    static std::unique_ptr<Connection> open(const QString& uri, QString* error);
    ~PostgresConnection() override;

    Engine engine() const override { return Engine::Postgres; }
    int serverOpenTransactions() override;
    QDateTime serverNow() override;
    QStringList tableColumns(const QString& table) override;
    std::unique_ptr<BatchInsert> batchInsert(const QString& table, const QStringList& columns) override;

    PGconn* handle() const { return m_pg; }
    bool connectionLost() const override { return m_lost; }
    // The longest wait for one answer of the server, in milliseconds (0: none): the
    // connection's "statement_wait" (seconds) when its URI names one, else
    // serverwait::kDefaultLimitMs. The readers of reads sent ahead take it too.
    int waitLimitMs() const { return m_waitLimitMs; }
    void setWaitLimitMs(int ms) { m_waitLimitMs = ms; }
    // readAhead()'s reads (db/ReadsAhead.h): SELECTs whose values the layer admits; after
    // the reads sent ahead before, whose answers not taken stay (`keepEarlier`), or instead
    // of them. Made by other connections of the same database, each on a thread of its own
    // (AheadReader), while this session's reads would answer alike there
    // (readerReadsAlike); else sent on this connection in one pipeline.
    void sendReadsAhead(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier = false);
    // "?" placeholders outside quotes and comments become $1, $2, ...
    static QByteArray toDollarPlaceholders(const QString& sql);

protected:
    // Every statement: the connection opened again first when it was lost outside a
    // transaction, and a failure of the connection told in our words (explainFailure).
    bool run(const QString& sql, ParamView params, Cursor* out) override;
    bool answerLost() const override { return m_answerLost; }
    QString beginStatement() const override { return QStringLiteral("BEGIN"); }
    bool readColumnWidths(const QString& table, ColumnWidths* widths) override;
    bool readTableShape(const QString& table, QStringList* columns, ColumnWidths* widths) override;
    bool runUnderSavepoint(const QString& savepoint, const QString& sql, ParamView params, Cursor* out,
                           bool* savepointFailed) override;
    bool holdsAhead() const override { return m_depth > 0; }
    void queueAhead(const QString& sql, const Params& params, AheadCheck check) override;
    void dropAhead() override { m_held.clear(); }
    bool insertsByStatement(size_t rows, size_t columns) const override;
    bool readInOneTrip(std::vector<Statement>& reads) override;
    bool execInOneTrip(std::vector<Statement>& statements) override;

public:
    void planForAnyValues() override;
    // planForEachRun (db/PlansForEachRun.h): `sql` sent unprepared from now on.
    void planForEachRun(const QString& sql);

protected:

private:
    explicit PostgresConnection(PGconn* pg);
    bool runStatement(const QString& sql, ParamView params, Cursor* out);
    bool readInOneTripOnce(std::vector<Statement>& reads);
    bool execInOneTripOnce(std::vector<Statement>& statements);
    // explainFailure() for each statement that failed.
    void explainFailures(std::vector<Statement>& statements);
    bool runUnderSavepointOnce(const QString& savepoint, const QString& sql, ParamView params, Cursor* out,
                               bool* savepointFailed);

    // A lost connection comes back: outside a transaction, the next statement opens a new
    // one with the same parameters, gives it this session's settings again (the layer's
    // and every SET the callers ran), and starts afresh what belonged to the old session
    // (its prepared statements, the reads sent ahead and their readers). False, with the
    // reason in m_lastError, while the server cannot be reached, inside a transaction
    // (which ends as failed, never resumed on another session) and on a reader.
    // `tell`: a failure to open it again is the statement's (m_lastError); else nothing of
    // the last outcome changes.
    bool reopenIfLost(bool tell = true);
    // Before each statement: what the last one's failure said of the connection forgotten.
    void startOutcome();
    // After a failure: when the connection failed under it (lost, or the wait for the
    // answer ended), our line before the engine's text, and the failure marked as the
    // connection's. Texts already ours (a refused write's message) are left.
    void explainFailure(QString* text, bool* ours);
    void explainLastFailure() { explainFailure(&m_lastError, &m_lastErrorOurs); }
    // The bounded wait for the server's next answer (ServerWait.h); how it ended is kept
    // for explainFailure.
    void awaitAnswer();
    // The statement `send` sends, answered as PQexec answers it (its last result; none
    // when it could not be sent), every answer waited for with awaitAnswer().
    pg_result* execBounded(const std::function<int()>& send);
    // A SET of the session (not LOCAL, not of the transaction) that ran: given again to a
    // connection opened again.
    void noteSessionSet(const QString& sql);
    QStringList m_sessionSets;
    int m_waitLimitMs = 0;
    int m_waitEnd = 0;             // serverwait::End of the last wait that ended early
    bool m_lost = false;           // the last failure was the connection's
    bool m_answerLost = false;     // ... after the statement had been sent
    bool m_badBeforeSend = false;  // the connection had failed before the statement
    bool m_isReader = false;       // a reader of reads sent ahead (never opened again)
    // The session settings every connection starts with, on a connection just made.
    static std::unique_ptr<PostgresConnection> settle(PGconn* pg, QString* error, int waitLimitMs);
    struct KnownText;
    // Reads one statement's answer: its rows into `out`, rowsAffected, or the error; the
    // columns as the text's last answer had them when they are the same (`known`, if any).
    // Clears the result.
    bool takeResult(pg_result* r, Cursor* out, KnownText* known = nullptr);
    // Sends `queries` statements (`send`) and a sync in one round trip: their answers in
    // order (null where none came), for the caller to clear. False, with the reason in
    // m_lastError, when the connection failed under them.
    // `arrived`, when given, is told each answer's place as it comes in (the answer stored
    // in `results` at that place), while the later answers are still being made; after a
    // large answer the later ones are read on a thread of their own (PipelineAnswers)
    // while `arrived` runs, so it must not touch the connection, only the answer. Should
    // `arrived` throw, the rest is read and dropped and every answer cleared before the
    // exception goes on: the connection is out of the pipeline and usable.
    bool inPipeline(const std::function<bool()>& send, int queries, std::vector<pg_result*>* results,
                    const std::function<void(size_t)>& arrived = {});

    // A text as sent before: its $n form, and the server-side statements prepared from it,
    // one per list of bound types (a type the server inferred once is fixed in its
    // statement).
    struct Prepared {
        QByteArray types;
        QByteArray name;
        quint64 lastUse = 0;
    };
    struct KnownText {
        QByteArray text;
        bool preparable = false;
        bool starColumns = false;
        int sent = 0;
        std::vector<Prepared> prepared;
        // The columns of the text's last answer: their names as the server sent them
        // (each followed by a zero byte), and a cursor with them and no rows.
        QByteArray fieldNames;
        Cursor shape;
    };
    // How one statement goes out: its $n text, and the prepared statement to run (`name`),
    // to create first (`prepare`, after `evict`, a DEALLOCATE, in the same round trip), or
    // none (an unnamed statement).
    struct Plan {
        KnownText* known = nullptr;
        QByteArray text;  // the $n text (the KnownText may move when another text is planned)
        QByteArray types;
        QByteArray name;
        QByteArray evict;
        bool prepare = false;
    };
    // `retriable`: a stale statement's failure would cost no transaction (none is open, or
    // a savepoint holds it).
    Plan planFor(const QString& sql, const std::vector<unsigned int>& types, bool retriable);
    // Sends the plan's messages for one statement (after anything already queued in a
    // pipeline); in a pipeline, the answers it adds are `answers(plan)`.
    bool sendPlanned(const Plan& plan, int count, const unsigned int* types, const char* const* values);
    static int answers(const Plan& plan) { return (plan.evict.isEmpty() ? 0 : 1) + (plan.prepare ? 2 : 1); }
    // Those answers among a pipeline's results, from `first` on: the eviction's and the
    // prepare's (null where the plan has none), then the statement's.
    struct PlanAnswers {
        pg_result* evicted = nullptr;
        pg_result* prepared = nullptr;
        pg_result* ran = nullptr;
    };
    static PlanAnswers answersOf(const Plan& plan, const std::vector<pg_result*>& results, size_t first) {
        PlanAnswers a;
        if (!plan.evict.isEmpty()) a.evicted = results[first++];
        if (plan.prepare) a.prepared = results[first++];
        a.ran = results[first];
        return a;
    }
    // What the server answered to a plan's prepare (and its eviction): the statement is
    // kept when it was prepared. False, with the reason in m_lastError, when it was not.
    bool notePrepared(const QString& sql, const Plan& plan, pg_result* evicted, pg_result* prepared);
    // After an answer naming a prepared statement the server no longer has, or whose
    // result columns changed under it (another connection's DDL): prepared afresh next time.
    // True when it was forgotten.
    bool forgetIfStale(const QString& sql, const Plan& plan, pg_result* r);
    void dropPrepared();
    // After an unprepared statement: drops what was prepared when DDL (or a session change)
    // may have made it stale, or when a transaction that ran DDL rolled back.
    void followDdl(const QByteArray& text, pg_result* r);

    // Writes sent ahead, held until the next statement; a transaction's BEGIN waits for
    // its first statement the same way.
    struct Held {
        QString sql;
        Params params;
        AheadCheck check;
    };
    std::vector<Held> m_held;
    bool m_beginPending = false;
    bool anyHeld() const { return m_beginPending || !m_held.empty(); }
    // The held writes planned for sending, in order (planned before whatever goes out
    // after them, whose plan must stay valid).
    struct HeldOut;
    std::vector<HeldOut> planHeld();
    // Sends the pending BEGIN and the held writes (inside a pipeline); their answers.
    bool sendHeld(bool begin, const std::vector<HeldOut>& held);
    static int heldAnswers(bool begin, const std::vector<HeldOut>& held);
    // Reads the answers of the pending BEGIN and the held writes from `results` (from the
    // start), clearing them, and judges each write; *next is the first answer after them.
    // False, with m_aheadFailure set, at the first one that failed.
    bool judgeHeld(bool begin, std::vector<HeldOut>& held, std::vector<pg_result*>& results, size_t* next);
    // Sends what is held, alone, in one round trip.
    bool flushHeld();
    // One statement sent after what is held, in the same round trip.
    bool runAfterHeld(const QString& sql, ParamView params, Cursor* out);

    // The reads sent ahead (readAhead) and their answers as they came; while a thread takes
    // them off the socket nothing else may touch the connection.
    struct AheadRead;
    struct Ahead;
    std::unique_ptr<Ahead> m_ahead;
    // Takes the answers of the reads sent ahead up to the `read`th one (all: every answer).
    void awaitAhead(size_t read);
    // Ends the reads sent ahead: every answer read, the thread ended, the pipeline left;
    // the answers not taken kept for exec() (`keep`) or dropped.
    void endAhead(bool keep);
    // exec()'s statement, when it is a read sent ahead: its answer taken into `out` (*taken),
    // the outcome as run() gives it. Not taken when it is none, or when its answer cannot
    // be used as it came (a stale prepared statement, a lost answer): run() sends it then.
    bool takeAhead(const QString& sql, ParamView params, Cursor* out, bool* taken);

    // The connections that make the reads sent ahead (kReaders of them, two server
    // processes beside this one's), opened once when first wanted (from this connection's
    // own parameters, as open() opens any) and closed with this one.
    std::unique_ptr<AheadReader> m_reader;
    // None: none could be opened, or this connection is one (the reads go in a pipeline
    // here).
    bool m_noReader = false;
    // This session as the readers were set up like it (its users and the settings changed
    // in it), and one they could not be set up like.
    QByteArray m_readerSession;
    QByteArray m_readerRefused;
    // Whether the readers see what this session sees, asked of the server in one round
    // trip: no transaction here, no temporary object of this session (a name it shadows
    // would read another table there), the same users and session settings (the readers
    // take this session's settings when they changed). Opens them when first asked.
    bool readerReadsAlike();
    // The reads sent ahead, of both kinds, ended and dropped.
    void dropReadsAhead();

    PGconn* m_pg = nullptr;
    // Statements sent again and again run prepared on the server, parsed and planned once
    // per connection: a text is prepared the second time it is sent, at most kMaxPrepared
    // at a time (the least recently used deallocated to make room); all are dropped
    // (DEALLOCATE ALL with the next prepare) when DDL or a session change of this
    // connection's may have changed what they answer.
    static constexpr int kMaxPrepared = 256;
    static constexpr int kMaxKnownTexts = 2048;
    QHash<QString, KnownText> m_known;
    // The texts planned for each run's values (planForEachRun): never prepared.
    QSet<QString> m_plannedEachRun;
    int m_preparedCount = 0;
    quint64 m_preparedSerial = 0;
    quint64 m_useSerial = 0;
    bool m_deallocatePending = false;
    bool m_ddlInTransaction = false;
};
