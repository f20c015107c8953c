#include "PostgresConnection.h"
#include "ReadsAhead.h"

#include "AheadReader.h"
#include "PipelineAnswers.h"
#include "RecentCells.h"
#include "ServerWait.h"
#include "TextForms.h"

#include <libpq-fe.h>

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unordered_map>
#include <utility>
#include <functional>
#include <vector>

namespace {

// The parameters a session was opened with (its password among them, never kept nor shown
// here), to open another session exactly like it.
class SessionParameters {
public:
    explicit SessionParameters(PGconn* session) : m_info(PQconninfo(session)) {
        for (PQconninfoOption* o = m_info; o && o->keyword; ++o)
            if (o->val && *o->val) {
                m_keys.push_back(o->keyword);
                m_values.push_back(o->val);
            }
        m_keys.push_back(nullptr);
        m_values.push_back(nullptr);
    }
    ~SessionParameters() { PQconninfoFree(m_info); }
    SessionParameters(const SessionParameters&) = delete;
    SessionParameters& operator=(const SessionParameters&) = delete;
    PGconn* connect() const { return PQconnectdbParams(m_keys.data(), m_values.data(), 0); }

private:
    PQconninfoOption* m_info;
    std::vector<const char*> m_keys, m_values;
};

// Type OIDs of the built-in types we bind and read.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
              kNumeric = 1700;

// Cells from which converting an answer takes long enough (about a millisecond) to be
// worth a thread reading the pipeline's later answers meanwhile.
constexpr long kCellsWorthReadingAhead = 20000;

bool worthReadingAhead(PGresult* r) {
    return PQresultStatus(r) == PGRES_TUPLES_OK && long(PQntuples(r)) * PQnfields(r) >= kCellsWorthReadingAhead;
}

// The server's code for an error result, empty for any other.
QByteArray sqlState(PGresult* r) {
    const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return code ? QByteArray(code) : QByteArray();
}

// The engine's text of a failure, with the server's code on a line of its own where the
// result has one: the code says what failed in any language the server speaks
// (lc_messages), where the text may be in Spanish or another tongue.
QString pgError(PGconn* pg, PGresult* r = nullptr) {
    const char* msg = r ? PQresultErrorMessage(r) : PQerrorMessage(pg);
    QString text = QString::fromUtf8(msg).trimmed();
    if (const QByteArray code = sqlState(r); !code.isEmpty()) text += QStringLiteral("\nSQLSTATE ") + QString::fromLatin1(code);
    return text;
}

// Our lines before the engine's text when the connection, not the data, failed a statement.
QString lostLine() {
    return QStringLiteral("Se perdió la conexión con la base de datos: la operación no se completó. La conexión se abrirá"
                          " de nuevo en la próxima operación.");
}
QString noAnswerLine(int limitMs) {
    return QStringLiteral("El servidor de base de datos no responde: la operación se canceló después de esperar %1"
                          " segundos. Intente de nuevo más tarde o avise al administrador del servidor.")
        .arg((limitMs + 999) / 1000);
}
QString gaveUpLine() {
    return QStringLiteral("Se canceló la operación a pedido del usuario mientras esperaba la respuesta del servidor de"
                          " base de datos.");
}

// A libpq parameter added to a URI that does not name it.
void addParameter(QString* spec, const char* name, const QString& value) {
    if (spec->contains(QLatin1String(name) + u'=')) return;
    *spec += (spec->contains(u'?') ? u'&' : u'?') + QLatin1String(name) + u'=' + value;
}

// Takes the layer's own "name=value" out of a URI's query (libpq refuses names it does not
// know); empty when the URI does not name it.
QString takeParameter(QString* spec, const QString& name) {
    const qsizetype query = spec->indexOf(u'?');
    if (query < 0) return {};
    QStringList items = spec->mid(query + 1).split(u'&');
    QString value;
    for (qsizetype i = 0; i < items.size();) {
        if (items[i].startsWith(name + u'=')) {
            value = items[i].mid(name.size() + 1);
            items.removeAt(i);
        } else {
            ++i;
        }
    }
    *spec = spec->left(query) + (items.isEmpty() ? QString() : u'?' + items.join(u'&'));
    return value;
}

QDateTime parseTimestamp(const char* s) {
    QString t = QString::fromLatin1(s);
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) return QDateTime();
    QTime tm(0, 0);
    if (t.size() >= 19) {
        tm = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (t.size() > 20 && t[19] == u'.') {
            int ms = t.mid(20, 3).leftJustified(3, u'0').toInt();
            tm = tm.addMSecs(ms);
        }
    }
    return QDateTime(d, tm);
}

// One cell of a result as libpq holds it: its text (empty for a null) and length.
struct CellText {
    const char* s = nullptr;
    int length = 0;
    bool null = true;

    CellText() = default;
    // A null is an empty text to libpq: only an empty cell is asked whether it is one.
    CellText(PGresult* r, int row, int col)
        : s(PQgetvalue(r, row, col)), length(PQgetlength(r, row, col)), null(length == 0 && PQgetisnull(r, row, col) != 0) {}

    // The same bytes (or both null).
    bool operator==(const CellText& o) const {
        if (null || o.null) return null && o.null;
        return length == o.length && std::memcmp(s, o.s, size_t(length)) == 0;
    }
};

Value readValue(const CellText& cell, Oid type, textforms::IsoStampReader& stamps) {
    if (cell.null) return Value();
    const char* s = cell.s;
    switch (type) {
    case kInt2: case kInt4: case kInt8: case kOid:
        return Value(qint64(std::strtoll(s, nullptr, 10)));
    case kNumeric:
        return Value(textforms::readDecimal(s, cell.length));
    case kFloat4: case kFloat8:
        return Value(QByteArray(s).toDouble());
    case kDate: {
        const QDate d = textforms::readIsoDate(s, cell.length);
        return Value(d.isValid() ? d : QDate::fromString(QString::fromLatin1(s), Qt::ISODate));
    }
    case kTimestamp: case kTimestampTz: {
        const QDateTime dt = stamps.read(s, cell.length);
        return Value(dt.isValid() ? dt : parseTimestamp(s));
    }
    case kBool:
        return Value(QString::fromLatin1(s[0] == 't' ? "S" : "N"));
    case kBpchar: {
        // Without the blanks that pad it to its width.
        int n = cell.length;
        while (n > 0 && s[n - 1] == ' ') --n;
        return Value(textforms::readText(s, n));
    }
    default:
        return Value(textforms::readText(s, cell.length));
    }
}

// The parameters' texts as libpq takes them, NUL-terminated one after another in one
// buffer (a firm liquidation binds some ten thousand values: an allocation each cost more
// than writing them). Amounts, days and time stamps through the text forms' writers, the
// same values as the library's texts (the shortest exact amount, a stamp without the zero
// time or milliseconds it does not have; the library's locale formats cost thousands of
// instructions a value); the library's texts only where the writers cannot (an overflowed
// amount, a year outside 1..9999). Moving it keeps `values` valid; it is never copied.
struct BoundParams {
    std::vector<char> text;
    std::vector<const char*> values;
    std::vector<Oid> types;
    explicit BoundParams(ParamView params) {
        constexpr size_t kNull = size_t(-1);
        std::vector<size_t> at;
        at.reserve(params.size());
        types.reserve(params.size());
        size_t used = 0;
        // Room for `n` more bytes; what was written stays where it is counted from.
        const auto room = [&](size_t n) {
            if (text.size() < used + n) text.resize(std::max(used + n, text.size() * 2 + 256));
            return text.data() + used;
        };
        const auto ended = [&](const char* end) { used = size_t(end - text.data()) + 1; };
        const auto put = [&](const QByteArray& b) {
            char* p = room(size_t(b.size()) + 1);
            std::memcpy(p, b.constData(), size_t(b.size()));
            p[b.size()] = '\0';
            ended(p + b.size());
        };
        // A writer's text of at most `size` bytes; the library's `fallback` where it wrote none.
        const auto written = [&](int size, const auto& write, const auto& fallback) {
            char* p = room(size_t(size) + 1);
            const int n = write(p);
            if (n == 0) return put(fallback());
            p[n] = '\0';
            ended(p + n);
        };
        for (const Value& v : params) {
            Oid t = 0;
            at.push_back(used);
            switch (v.type()) {
            case Value::Type::Null: at.back() = kNull; break;
            case Value::Type::Integer: t = kInt8; put(QByteArray::number(v.toInt())); break;
            case Value::Type::Decimal: {
                t = kNumeric;
                const Decimal d = v.toDecimal();
                if (d.isOverflow()) put(d.toPlainString().toLatin1());
                else written(textforms::kDecimalSize, [&d](char* p) { return textforms::putDecimal(p, d); }, [] { return QByteArray(); });
                break;
            }
            case Value::Type::Double: t = kFloat8; put(QByteArray::number(v.toDouble(), 'g', 17)); break;
            case Value::Type::Text: {
                // The text as the value gives it (trailing blanks dropped), lone surrogates as
                // U+FFFD: the form SQLite and the COPY rows store, where QString::toUtf8
                // would write "?".
                const QString s = v.toString();
                char* p = room(size_t(s.size()) * 3 + 1);
                char* end = textforms::putUtf8(p, s);
                *end = '\0';
                ended(end);
                break;
            }
            case Value::Type::Date: {
                t = kDate;
                const QDate d = v.toDate();
                written(textforms::kDateSize, [&d](char* p) { return textforms::putIsoDate(p, d); },
                        [&d] { return d.toString(Qt::ISODate).toLatin1(); });
                break;
            }
            case Value::Type::DateTime: {
                t = kTimestamp;
                const QDateTime dt = v.toDateTime();
                written(textforms::kStampSize, [&dt](char* p) { return textforms::putIsoStamp(p, dt); },
                        [&dt] { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1(); });
                break;
            }
            }
            types.push_back(t);
        }
        values.reserve(at.size());
        for (const size_t a : at) values.push_back(a == kNull ? nullptr : text.data() + a);
    }
    BoundParams(BoundParams&&) = default;
    BoundParams& operator=(BoundParams&&) = default;
    BoundParams(const BoundParams&) = delete;
    BoundParams& operator=(const BoundParams&) = delete;
};

// One row of COPY text format written straight into the batch's buffer.
class CopyRowWriter {
public:
    explicit CopyRowWriter(std::vector<char>& buf, size_t& used) : m_buf(buf), m_used(used) {}

    void field(const Value& v) {
        switch (v.type()) {
        case Value::Type::Null: put("\\N", 2); break;
        case Value::Type::Integer: {
            char* p = room(24);
            m_used += size_t(std::to_chars(p, p + 24, qint64(v.toInt())).ptr - p);
            break;
        }
        case Value::Type::Decimal: {
            char* p = room(textforms::kDecimalSize);
            m_used += size_t(textforms::putDecimal(p, v.toDecimal()));
            break;
        }
        case Value::Type::Double: {
            const QByteArray b = QByteArray::number(v.toDouble(), 'g', 17);
            put(b.constData(), size_t(b.size()));
            break;
        }
        case Value::Type::Date: {
            char* p = room(textforms::kDateSize);
            const int n = textforms::putIsoDate(p, v.toDate());
            if (n == 0) m_bad = true;
            m_used += size_t(n);
            break;
        }
        case Value::Type::DateTime: {
            char* p = room(textforms::kStampSize);
            const int n = textforms::putIsoStamp(p, v.toDateTime());
            if (n == 0) m_bad = true;
            m_used += size_t(n);
            break;
        }
        case Value::Type::Text: text(v.toString()); break;
        }
    }
    void separator(char c) { *room(1) = c; ++m_used; }
    // A date the text form cannot carry was met.
    bool bad() const { return m_bad; }

private:
    char* room(size_t n) {
        if (m_used + n > m_buf.size()) m_buf.resize(std::max(m_used + n, m_buf.size() * 2));
        return m_buf.data() + m_used;
    }
    void put(const char* s, size_t n) {
        std::memcpy(room(n), s, n);
        m_used += n;
    }
    // UTF-8 with the text format's escapes for backslash, tab, newline and carriage return.
    void text(const QString& s) {
        char* const start = room(size_t(s.size()) * 3);
        char* p = start;
        const char16_t* u = QStringView(s).utf16();
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            const char16_t c = u[i];
            if (c >= 0x80) {
                // A run of non-ASCII characters: no escapes needed.
                qsizetype j = i + 1;
                while (j < n && u[j] >= 0x80) ++j;
                p = textforms::putUtf8(p, QStringView(u + i, j - i));
                i = j;
                continue;
            }
            switch (c) {
            case u'\\': *p++ = '\\'; *p++ = '\\'; break;
            case u'\t': *p++ = '\\'; *p++ = 't'; break;
            case u'\n': *p++ = '\\'; *p++ = 'n'; break;
            case u'\r': *p++ = '\\'; *p++ = 'r'; break;
            default: *p++ = char(c);
            }
            ++i;
        }
        m_used += size_t(p - start);
    }

    std::vector<char>& m_buf;
    size_t& m_used;
    bool m_bad = false;
};

class PgCopyBatch final : public BatchInsert {
public:
    PgCopyBatch(PGconn* pg, int ncols, const QString& error, std::function<void()> wait = {},
                std::function<void(QString*)> explain = {})
        : BatchInsert(false), m_pg(pg), m_ncols(ncols), m_wait(std::move(wait)), m_explain(std::move(explain)) {
        m_error = error;
        // Grown as rows come (a receipt's batches hold a few rows): a buffer of the flush
        // size, zeroed for every batch, cost more than the rows themselves.
        m_buf.resize(kStartSize);
    }
    bool addRow(const Params& row) override {
        if (!m_error.isEmpty()) return false;
        if (int(row.size()) != m_ncols) {
            m_error = QStringLiteral("row has %1 values, %2 expected").arg(row.size()).arg(m_ncols);
            return false;
        }
        const size_t rowStart = m_used;
        CopyRowWriter w(m_buf, m_used);
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) w.separator('\t');
            w.field(row[i]);
        }
        w.separator('\n');
        if (w.bad()) {
            m_used = rowStart;
            m_error = QStringLiteral("a date outside the years 1 to 9999");
            return false;
        }
        if (m_used > kFlushSize) return flush();
        return true;
    }
    void countEndIn(qint64* roundTrips) { m_roundTrips = roundTrips; }
    bool finish() override {
        if (m_finished) return m_error.isEmpty();
        m_finished = true;
        if (m_roundTrips) ++*m_roundTrips;
        if (!m_error.isEmpty()) {
            PQputCopyEnd(m_pg, "aborted");
            drain();
            return false;
        }
        if (!flush()) { PQputCopyEnd(m_pg, "aborted"); drain(); return false; }
        if (PQputCopyEnd(m_pg, nullptr) != 1) m_error = pgError(m_pg);
        drain();
        if (!m_error.isEmpty() && m_explain) m_explain(&m_error);
        return m_error.isEmpty();
    }
    // A batch dropped without finish() ends its COPY as failed, so no partial rows reach the
    // table and the connection leaves the COPY state (the transaction then rolls back).
    ~PgCopyBatch() override {
        if (m_finished) return;
        if (m_error.isEmpty()) m_error = QStringLiteral("abandoned");
        finish();
    }
private:
    static constexpr size_t kFlushSize = 1 << 20;
    static constexpr size_t kStartSize = 8192;
    bool flush() {
        if (m_used == 0) return true;
        if (PQputCopyData(m_pg, m_buf.data(), int(m_used)) != 1) {
            m_error = pgError(m_pg);
            return false;
        }
        m_used = 0;
        return true;
    }
    void drain() {
        for (;;) {
            if (m_wait) m_wait();
            PGresult* r = PQgetResult(m_pg);
            if (!r) break;
            if (PQresultStatus(r) != PGRES_COMMAND_OK && m_error.isEmpty()) m_error = pgError(m_pg, r);
            PQclear(r);
        }
    }
    PGconn* m_pg;
    int m_ncols;
    std::function<void()> m_wait;
    std::function<void(QString*)> m_explain;
    std::vector<char> m_buf;
    size_t m_used = 0;
    bool m_finished = false;
    qint64* m_roundTrips = nullptr;
};

}  // namespace

struct PostgresConnection::AheadRead {
    QString sql;
    Params params;
    Plan plan;
    std::vector<PGresult*> answers;  // its plan's answers, as they came
    bool taken = false;
};

struct PostgresConnection::Ahead {
    std::vector<AheadRead> reads;
    std::unique_ptr<PipelineAnswers> answers;  // while the pipeline is open
    size_t arrived = 0;                        // reads whose sync came
    ~Ahead() {
        answers.reset();
        for (AheadRead& read : reads)
            for (PGresult* r : read.answers) PQclear(r);
    }
    // Once every answer came: the reads taken forgotten.
    void dropTaken() {
        for (AheadRead& read : reads)
            if (read.taken)
                for (PGresult* r : std::exchange(read.answers, {})) PQclear(r);
        reads.erase(std::remove_if(reads.begin(), reads.end(), [](const AheadRead& read) { return read.taken; }), reads.end());
        arrived = reads.size();
    }
};

PostgresConnection::PostgresConnection(PGconn* pg) : m_pg(pg) {}

std::unique_ptr<Connection> PostgresConnection::open(const QString& uri, QString* error) {
    QString spec = uri;
    const QString wait = takeParameter(&spec, QStringLiteral("statement_wait"));
    bool numeric = false;
    const int seconds = wait.toInt(&numeric);
    if (!wait.isEmpty() && (!numeric || seconds < 0)) {
        if (error) *error = QStringLiteral("statement_wait debe ser un número de segundos (0: sin límite).");
        return nullptr;
    }
    addParameter(&spec, "connect_timeout", QStringLiteral("5"));
    // A server that went away without a word (a host switched off, a network cut) is found
    // within about a minute: probes after 20 s of silence, three of them 10 s apart, and
    // data the server has not acknowledged for 50 s ends the connection.
    addParameter(&spec, "keepalives", QStringLiteral("1"));
    addParameter(&spec, "keepalives_idle", QStringLiteral("20"));
    addParameter(&spec, "keepalives_interval", QStringLiteral("10"));
    addParameter(&spec, "keepalives_count", QStringLiteral("3"));
    addParameter(&spec, "tcp_user_timeout", QStringLiteral("50000"));
    return settle(PQconnectdb(spec.toUtf8().constData()), error,
                  wait.isEmpty() ? serverwait::kDefaultLimitMs : seconds * 1000);
}

std::unique_ptr<PostgresConnection> PostgresConnection::settle(PGconn* pg, QString* error, int waitLimitMs) {
    if (!pg || PQstatus(pg) != CONNECTION_OK) {
        if (error) *error = pg ? pgError(pg) : QStringLiteral("out of memory");
        PQfinish(pg);
        return nullptr;
    }
    PQsetClientEncoding(pg, "UTF8");
    std::unique_ptr<PostgresConnection> c(new PostgresConnection(pg));
    c->m_waitLimitMs = waitLimitMs;
    c->run(QStringLiteral("SET datestyle = 'ISO, DMY'"), {}, nullptr);
    c->run(QStringLiteral("SET client_min_messages = warning"), {}, nullptr);
    // No JIT compilation: the statements here are short, and an existence test run per row
    // (keytest::perRow) is costed at a full index probe for every outer row, which puts a
    // month's statement over the server's JIT thresholds; compiling it then took some
    // 300 ms for a few milliseconds of work.
    c->run(QStringLiteral("SET jit = off"), {}, nullptr);
    return c;
}

bool PostgresConnection::run(const QString& sql, ParamView params, Cursor* out) {
    // The server ended the transaction with the session: nothing is left to roll back.
    if (PQstatus(m_pg) == CONNECTION_BAD && m_depth > 0 && sql == QLatin1String("ROLLBACK")) {
        dropAhead();
        m_beginPending = false;
        return true;
    }
    startOutcome();
    if (!reopenIfLost()) {
        m_rowsAffected = 0;
        if (out) out->clear();
        return false;
    }
    const bool ok = runStatement(sql, params, out);
    if (!ok) explainLastFailure();
    else if (m_depth == 0) noteSessionSet(sql);
    return ok;
}

void PostgresConnection::startOutcome() {
    m_waitEnd = int(serverwait::End::Answered);
    m_lost = m_answerLost = false;
    m_badBeforeSend = PQstatus(m_pg) == CONNECTION_BAD;
}

void PostgresConnection::explainFailure(QString* text, bool* ours) {
    const auto end = serverwait::End(m_waitEnd);
    const bool bad = PQstatus(m_pg) == CONNECTION_BAD;
    if (end == serverwait::End::Answered && !bad) return;
    m_lost = true;
    m_answerLost = m_answerLost || !m_badBeforeSend;
    if (*ours) return;
    const QString line = end == serverwait::End::Expired   ? noAnswerLine(m_waitLimitMs)
                         : end == serverwait::End::GivenUp ? gaveUpLine()
                                                           : lostLine();
    const QString engine = text->trimmed();
    *text = engine.isEmpty() ? line : line + QStringLiteral("\n\n") + engine;
    *ours = true;
}

void PostgresConnection::awaitAnswer() {
    const serverwait::End end = serverwait::awaitAnswer(m_pg, m_waitLimitMs);
    if (end != serverwait::End::Answered) m_waitEnd = int(end);
}

PGresult* PostgresConnection::execBounded(const std::function<int()>& send) {
    if (send() != 1) return nullptr;
    PGresult* last = nullptr;
    for (;;) {
        awaitAnswer();
        PGresult* r = PQgetResult(m_pg);
        if (!r) break;
        PQclear(last);
        last = r;
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH || PQstatus(m_pg) == CONNECTION_BAD)
            break;
    }
    return last;
}

void PostgresConnection::noteSessionSet(const QString& sql) {
    if (!sql.startsWith(QLatin1String("SET "), Qt::CaseInsensitive)) return;
    const QStringList words = sql.simplified().split(u' ');
    if (words.size() < 2) return;
    const QString what = words[1].toUpper();
    if (what == QLatin1String("LOCAL") || what == QLatin1String("TRANSACTION")) return;
    // The latest value of a setting replaces the earlier one.
    const QString name = words[1].section(u'=', 0, 0).toLower();
    m_sessionSets.removeIf([&](const QString& earlier) {
        return earlier.simplified().section(u' ', 1, 1).section(u'=', 0, 0).toLower() == name;
    });
    m_sessionSets << sql;
}

bool PostgresConnection::reopenIfLost(bool tell) {
    // An idle session the server ended (a restart, a terminated backend) has told so on
    // its socket: read before anything is sent, so the statement goes on a new session
    // instead of failing. One poll, answered at once.
    if (PQstatus(m_pg) == CONNECTION_OK && m_depth == 0 && !anyHeld() && PQpipelineStatus(m_pg) == PQ_PIPELINE_OFF
        && !PQisBusy(m_pg) && PQtransactionStatus(m_pg) == PQTRANS_IDLE && PQsocket(m_pg) >= 0) {
        // The server's last message first, then the end of the connection.
        for (int read = 0; read < 4 && PQstatus(m_pg) == CONNECTION_OK; ++read) {
            pollfd p{PQsocket(m_pg), POLLIN, 0};
            if (poll(&p, 1, 0) <= 0 || !PQconsumeInput(m_pg)) break;
        }
    }
    if (PQstatus(m_pg) != CONNECTION_BAD) return true;
    if (m_depth > 0 || m_isReader) {
        if (tell) {
            m_lastError = lostLine();
            m_lastErrorOurs = true;
            m_lost = true;
        }
        return false;
    }
    // What belonged to the old session goes with it.
    m_reader.reset();
    m_ahead.reset();
    m_held.clear();
    m_beginPending = false;
    PGconn* fresh = SessionParameters(m_pg).connect();
    if (!fresh || PQstatus(fresh) != CONNECTION_OK) {
        if (tell) {
            const QString why = fresh ? pgError(fresh) : QString();
            m_lastError = why.isEmpty() ? lostLine() : lostLine() + QStringLiteral("\n\n") + why;
            m_lastErrorOurs = true;
            m_lost = true;
        }
        PQfinish(fresh);
        return false;
    }
    PQfinish(m_pg);
    m_pg = fresh;
    PQsetClientEncoding(m_pg, "UTF8");
    for (KnownText& k : m_known) k.prepared.clear();
    m_preparedCount = 0;
    m_deallocatePending = false;
    m_ddlInTransaction = false;
    m_noReader = false;
    m_readerSession.clear();
    m_readerRefused.clear();
    m_badBeforeSend = false;
    const QStringList sets = m_sessionSets;
    for (const QString& set : sets) runStatement(set, {}, nullptr);
    m_lastError.clear();
    m_lastErrorOurs = false;
    if (PQstatus(m_pg) != CONNECTION_BAD) return true;
    // Lost again at once: the next statement tries once more.
    if (tell) {
        m_lastError = lostLine();
        m_lastErrorOurs = true;
        m_lost = true;
    }
    return false;
}

PostgresConnection::~PostgresConnection() {
    m_reader.reset();
    endAhead(false);
    PQfinish(m_pg);
}

QByteArray PostgresConnection::toDollarPlaceholders(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Copy a quoted literal or identifier whole (doubled quotes included).
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0) j = sql.size() - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

namespace {

// The statements worth preparing: the ones a process sends again and again.
bool isPreparable(const QByteArray& text) {
    const QByteArray head = text.left(8).trimmed().toUpper();
    return head.startsWith("SELECT") || head.startsWith("INSERT") || head.startsWith("UPDATE")
           || head.startsWith("DELETE") || head.startsWith("WITH");
}

// True when the text's result columns follow a table's columns (`*`, `t.*`, `RETURNING *`):
// a prepared statement fixes its result's columns, and another connection's ALTER TABLE
// makes it fail (inside a transaction, with the transaction unless under a savepoint).
bool hasStarColumns(const QByteArray& text) {
    const qsizetype n = text.size();
    char quote = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c != '*') continue;
        qsizetype j = i - 1;
        while (j >= 0 && (text[j] == ' ' || text[j] == '\n' || text[j] == '\t' || text[j] == '\r')) --j;
        if (j < 0 || text[j] == '.' || text[j] == ',') return true;
        qsizetype start = j;
        while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
        const QByteArray word = text.mid(start, j - start + 1).toUpper();
        if (word == "SELECT" || word == "DISTINCT" || word == "ALL" || word == "RETURNING") return true;
    }
    return false;
}

// True when a statement may change what a prepared statement answers (its result's
// columns) or drop prepared statements: DDL other than creating a new object, and the
// server's own DEALLOCATE and DISCARD.
bool mayStalePrepared(const QByteArray& text) {
    const QByteArray words = text.left(40).simplified().toUpper();
    if (words.startsWith("CREATE ")) return words.startsWith("CREATE OR REPLACE");
    return words.startsWith("ALTER") || words.startsWith("DROP") || words.startsWith("DEALLOCATE")
           || words.startsWith("DISCARD") || words.startsWith("RESET") || words.startsWith("SET SEARCH_PATH")
           || words.startsWith("SET SESSION");
}

bool commandOk(PGresult* r) { return r && PQresultStatus(r) == PGRES_COMMAND_OK; }

}  // namespace

PostgresConnection::Plan PostgresConnection::planFor(const QString& sql, const std::vector<Oid>& types, bool retriable) {
    auto it = m_known.find(sql);
    if (it == m_known.end()) {
        if (m_known.size() >= kMaxKnownTexts) {
            // Texts sent once and never again (values written into them) are forgotten;
            // the ones with prepared statements stay.
            for (auto k = m_known.begin(); k != m_known.end();)
                k = k->prepared.empty() ? m_known.erase(k) : std::next(k);
        }
        KnownText known;
        known.text = toDollarPlaceholders(sql);
        known.preparable = isPreparable(known.text) && !m_plannedEachRun.contains(sql);
        known.starColumns = hasStarColumns(known.text);
        it = m_known.insert(sql, std::move(known));
    }
    Plan plan;
    KnownText& known = *it;
    plan.known = &known;
    plan.text = known.text;
    ++known.sent;
    // A text whose columns follow a table's is kept only where a stale statement can be
    // sent again: outside a transaction, or under a savepoint.
    if (!known.preparable || (known.starColumns && !retriable)) return plan;
    plan.types = QByteArray(reinterpret_cast<const char*>(types.data()), qsizetype(types.size() * sizeof(Oid)));
    for (Prepared& p : known.prepared) {
        if (p.types == plan.types) {
            p.lastUse = ++m_useSerial;
            plan.name = p.name;
            return plan;
        }
    }
    // Prepared on the second sending, and never inside a transaction a failure has
    // aborted (the statement fails there as it is).
    if (known.sent < 2 || PQtransactionStatus(m_pg) == PQTRANS_INERROR) return plan;
    plan.prepare = true;
    plan.name = "vp_" + QByteArray::number(++m_preparedSerial);
    if (m_deallocatePending) {
        // Once per pipeline: a second one in it would drop what the first's prepare made.
        plan.evict = "DEALLOCATE ALL";
        m_deallocatePending = false;
    } else if (m_preparedCount >= kMaxPrepared) {
        KnownText* oldestText = nullptr;
        size_t oldest = 0;
        for (KnownText& k : m_known)
            for (size_t i = 0; i < k.prepared.size(); ++i)
                if (!oldestText || k.prepared[i].lastUse < oldestText->prepared[oldest].lastUse) {
                    oldestText = &k;
                    oldest = i;
                }
        if (oldestText) {
            plan.evict = "DEALLOCATE " + oldestText->prepared[oldest].name;
            oldestText->prepared.erase(oldestText->prepared.begin() + qsizetype(oldest));
            --m_preparedCount;
        }
    }
    return plan;
}

bool PostgresConnection::sendPlanned(const Plan& plan, int count, const Oid* types, const char* const* values) {
    if (!plan.evict.isEmpty()
        && PQsendQueryParams(m_pg, plan.evict.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
        return false;
    if (plan.name.isEmpty())
        return PQsendQueryParams(m_pg, plan.text.constData(), count, types, values, nullptr, nullptr, 0) == 1;
    if (plan.prepare && PQsendPrepare(m_pg, plan.name.constData(), plan.text.constData(), count, types) != 1)
        return false;
    return PQsendQueryPrepared(m_pg, plan.name.constData(), count, values, nullptr, nullptr, 0) == 1;
}

bool PostgresConnection::notePrepared(const QString& sql, const Plan& plan, PGresult* evicted, PGresult* prepared) {
    // The deallocation is the layer's own, like the prepare: neither is counted. A
    // statement the server could not deallocate is left to it (its name is never used
    // again); the prepare after it failed with it.
    if (plan.evict == "DEALLOCATE ALL" && !commandOk(evicted)) m_deallocatePending = true;
    if (!commandOk(prepared)) {
        m_lastError = prepared ? pgError(m_pg, prepared) : pgError(m_pg);
        return false;
    }
    auto it = m_known.find(sql);
    if (it == m_known.end()) return true;
    it->prepared.push_back({plan.types, plan.name, ++m_useSerial});
    ++m_preparedCount;
    return true;
}

bool PostgresConnection::forgetIfStale(const QString& sql, const Plan& plan, PGresult* r) {
    if (plan.name.isEmpty()) return false;
    const QByteArray state = sqlState(r);
    if (state != "0A000" && state != "26000") return false;
    auto it = m_known.find(sql);
    if (it == m_known.end()) return false;
    auto& prepared = it->prepared;
    for (auto p = prepared.begin(); p != prepared.end(); ++p) {
        if (p->name == plan.name) {
            prepared.erase(p);
            --m_preparedCount;
            return true;
        }
    }
    return false;
}

void PostgresConnection::dropPrepared() {
    for (KnownText& k : m_known) k.prepared.clear();
    m_preparedCount = 0;
    m_deallocatePending = true;
}

void PostgresConnection::followDdl(const QByteArray& text, PGresult* r) {
    const bool inTransaction = PQtransactionStatus(m_pg) != PQTRANS_IDLE;
    const bool stales = mayStalePrepared(text);
    if (stales) dropPrepared();
    if (stales || text.left(7).toUpper() == "CREATE ") {
        if (inTransaction) m_ddlInTransaction = true;
        return;
    }
    if (!m_ddlInTransaction) return;
    // DDL rolled back (to a savepoint, or with its transaction) leaves the tables as they
    // were before it, and what was prepared after it stale.
    if (text.left(8).toUpper() == "ROLLBACK" || (!inTransaction && std::strcmp(PQcmdStatus(r), "COMMIT") != 0))
        dropPrepared();
    if (!inTransaction) m_ddlInTransaction = false;
}

struct PostgresConnection::HeldOut {
    QString sql;
    BoundParams bp;
    Plan plan;
    AheadCheck check;
};

void PostgresConnection::queueAhead(const QString& sql, const Params& params, AheadCheck check) {
    ++m_statementCount;
    m_held.push_back({sql, params, std::move(check)});
}

void PostgresConnection::planForAnyValues() {
    // The setting ends with the transaction; it changes no prepared statement's answer.
    if (inTransaction() && PQserverVersion(m_pg) >= 120000)
        queueAhead(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"), {}, {});
}

void PostgresConnection::planForEachRun(const QString& sql) {
    if (m_plannedEachRun.contains(sql)) return;
    m_plannedEachRun.insert(sql);
    // A text already sent stops using what it prepared (deallocated with the others).
    const auto known = m_known.find(sql);
    if (known != m_known.end()) known->preparable = false;
}

bool PostgresConnection::insertsByStatement(size_t rows, size_t columns) const {
    // One INSERT answers in one round trip where a COPY takes two; past a few thousand
    // values COPY's text stream is the cheaper one.
    return rows * columns <= 2000;
}

std::vector<PostgresConnection::HeldOut> PostgresConnection::planHeld() {
    std::vector<HeldOut> out;
    out.reserve(m_held.size());
    for (Held& h : m_held) {
        BoundParams bp(h.params);
        const std::vector<Oid> types = bp.types;
        out.push_back({std::move(h.sql), std::move(bp), Plan(), std::move(h.check)});
        out.back().plan = planFor(out.back().sql, types, false);
    }
    m_held.clear();
    return out;
}

bool PostgresConnection::sendHeld(bool begin, const std::vector<HeldOut>& held) {
    if (begin && PQsendQueryParams(m_pg, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) return false;
    for (const HeldOut& h : held) {
        if (!sendPlanned(h.plan, int(h.bp.values.size()), h.bp.types.empty() ? nullptr : h.bp.types.data(),
                         h.bp.values.empty() ? nullptr : h.bp.values.data()))
            return false;
    }
    return true;
}

int PostgresConnection::heldAnswers(bool begin, const std::vector<HeldOut>& held) {
    int n = begin ? 1 : 0;
    for (const HeldOut& h : held) n += answers(h.plan);
    return n;
}

bool PostgresConnection::judgeHeld(bool begin, std::vector<HeldOut>& held, std::vector<PGresult*>& results,
                                   size_t* next) {
    size_t at = 0;
    bool ok = true;
    // An answer missing because the connection was lost is no refusal of the write: what
    // the server did with it (a commit sent with it included) is unknown.
    const auto lost = [&](PGresult* r) {
        if (PQstatus(m_pg) != CONNECTION_BAD) return false;
        if (r && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)) return false;
        m_lastError = r ? pgError(m_pg, r) : pgError(m_pg);
        m_lastErrorOurs = false;
        return true;
    };
    if (begin) {
        PGresult* r = results[at++];
        if (lost(r)) {
            ok = false;
        } else if (!commandOk(r)) {
            m_lastError = r ? pgError(m_pg, r) : pgError(m_pg);
            ok = judgeAhead(false, QStringLiteral("BEGIN"), {});
        }
        PQclear(r);
    }
    for (HeldOut& h : held) {
        const PlanAnswers got = answersOf(h.plan, results, at);
        at += size_t(answers(h.plan));
        if (ok && lost(got.ran)) {
            ok = false;
        } else if (ok && h.plan.prepare && !notePrepared(h.sql, h.plan, got.evicted, got.prepared)) {
            ok = judgeAhead(false, h.sql, h.check);
        } else if (ok) {
            const ExecStatusType st = got.ran ? PQresultStatus(got.ran) : PGRES_FATAL_ERROR;
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
                const char* n = PQcmdTuples(got.ran);
                m_rowsAffected = (n && *n) ? std::atoi(n) : 0;
                ok = judgeAhead(true, h.sql, h.check);
            } else {
                m_lastError = got.ran ? pgError(m_pg, got.ran) : pgError(m_pg);
                m_lastErrorOurs = false;
                m_rowsAffected = 0;
                forgetIfStale(h.sql, h.plan, got.ran);
                ok = judgeAhead(false, h.sql, h.check);
            }
        }
        PQclear(got.evicted);
        PQclear(got.prepared);
        PQclear(got.ran);
    }
    *next = at;
    if (ok) {
        m_lastError.clear();
        m_lastErrorOurs = false;
        m_rowsAffected = 0;
    }
    return ok;
}

bool PostgresConnection::flushHeld() {
    const bool begin = m_beginPending;
    m_beginPending = false;
    std::vector<HeldOut> held = planHeld();
    std::vector<PGresult*> results;
    inPipeline([&] { return sendHeld(begin, held); }, heldAnswers(begin, held), &results);
    size_t next = 0;
    return judgeHeld(begin, held, results, &next);
}

bool PostgresConnection::runAfterHeld(const QString& sql, ParamView params, Cursor* out) {
    const bool begin = m_beginPending;
    m_beginPending = false;
    std::vector<HeldOut> held = planHeld();
    BoundParams bp(params);
    const int count = int(params.size());
    const Oid* types = bp.types.empty() ? nullptr : bp.types.data();
    const char* const* values = bp.values.empty() ? nullptr : bp.values.data();
    // Planned last: nothing planned after it may move its text's entry.
    const Plan plan = planFor(sql, bp.types, false);
    std::vector<PGresult*> results;
    const bool answered = inPipeline([&] { return sendHeld(begin, held) && sendPlanned(plan, count, types, values); },
                                     heldAnswers(begin, held) + answers(plan), &results);
    const QString connectionError = m_lastError;
    size_t next = 0;
    const bool heldOk = judgeHeld(begin, held, results, &next);
    const PlanAnswers got = answersOf(plan, results, next);
    const bool kept = !answered || !plan.prepare || notePrepared(sql, plan, got.evicted, got.prepared);
    PQclear(got.evicted);
    PQclear(got.prepared);
    if (!heldOk || !answered || !kept || !got.ran) {
        if (!heldOk) {
            if (!m_aheadFailure.isEmpty()) setLastError(m_aheadFailure, true);
        } else if (!answered) {
            m_lastError = connectionError;
        } else if (kept) {
            m_lastError = pgError(m_pg);
        }
        PQclear(got.ran);
        m_rowsAffected = 0;
        if (out) out->clear();
        return false;
    }
    if (plan.name.isEmpty()) followDdl(plan.text, got.ran);
    forgetIfStale(sql, plan, got.ran);
    return takeResult(got.ran, out, plan.known);
}

bool PostgresConnection::runStatement(const QString& sql, ParamView params, Cursor* out) {
    if (m_reader) {
        // A read the reader made ahead is taken outside a transaction (where this session
        // reads what it did); any statement but a read may change what those not taken
        // would answer, so they go first.
        const bool read = sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        if (read && m_depth == 0 && !anyHeld() && PQtransactionStatus(m_pg) == PQTRANS_IDLE
            && m_reader->take(sql, params, out)) {
            ++m_statementCount;
            return true;
        }
        if (!read) m_reader->drop();
    }
    if (m_ahead) {
        bool taken = false;
        const bool ok = takeAhead(sql, params, out, &taken);
        if (taken) return ok;
        // A read waits for the answers sent ahead and leaves them to be taken; anything
        // else may change what they would answer.
        endAhead(sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive));
    }
    if (params.empty() && m_held.empty()) {
        // A transaction's BEGIN goes out with its first statement; one that ends before any
        // sends nothing.
        if (!m_beginPending && m_depth == 0 && sql == QLatin1String("BEGIN")
            && PQtransactionStatus(m_pg) == PQTRANS_IDLE) {
            ++m_statementCount;
            m_beginPending = true;
            return true;
        }
        if (m_beginPending && (sql == QLatin1String("COMMIT") || sql == QLatin1String("ROLLBACK"))) {
            ++m_statementCount;
            m_beginPending = false;
            m_rowsAffected = 0;
            return true;
        }
    }
    if (anyHeld()) {
        // The commit may not ride with writes whose changed rows are still to be judged: it
        // would land before their answers are read.
        bool judgedFirst = false;
        if (sql == QLatin1String("COMMIT"))
            for (const Held& h : m_held) judgedFirst = judgedFirst || h.check.rows >= 0;
        if (!judgedFirst) {
            ++m_statementCount;
            return runAfterHeld(sql, params, out);
        }
        if (!flushHeld()) {
            if (!m_aheadFailure.isEmpty()) setLastError(m_aheadFailure, true);
            return false;
        }
    }
    ++m_statementCount;
    BoundParams bp(params);
    const int count = int(params.size());
    const Oid* types = bp.types.empty() ? nullptr : bp.types.data();
    const char* const* values = bp.values.empty() ? nullptr : bp.values.data();
    for (int attempt = 0;; ++attempt) {
        const Plan plan = planFor(sql, bp.types, PQtransactionStatus(m_pg) == PQTRANS_IDLE);
        PGresult* r = nullptr;
        if (plan.prepare) {
            // The prepare and the first run go out together, in one round trip.
            std::vector<PGresult*> results;
            if (!inPipeline([&] { return sendPlanned(plan, count, types, values); }, answers(plan), &results)) {
                for (PGresult* each : results) PQclear(each);
                if (out) out->clear();
                return false;
            }
            const PlanAnswers got = answersOf(plan, results, 0);
            r = got.ran;
            const bool kept = notePrepared(sql, plan, got.evicted, got.prepared);
            PQclear(got.evicted);
            PQclear(got.prepared);
            if (!kept) {
                PQclear(r);
                if (out) out->clear();
                return false;
            }
        } else if (plan.name.isEmpty()) {
            ++m_roundTrips;
            r = execBounded([&] {
                return PQsendQueryParams(m_pg, plan.known->text.constData(), count, types, values, nullptr, nullptr, 0);
            });
            if (r) followDdl(plan.known->text, r);
        } else {
            ++m_roundTrips;
            r = execBounded([&] { return PQsendQueryPrepared(m_pg, plan.name.constData(), count, values, nullptr, nullptr, 0); });
        }
        if (!r) {
            m_lastError = pgError(m_pg);
            if (out) out->clear();
            return false;
        }
        // Prepared again at once when no transaction was lost with the stale one.
        if (forgetIfStale(sql, plan, r) && attempt == 0 && PQtransactionStatus(m_pg) == PQTRANS_IDLE) {
            PQclear(r);
            continue;
        }
        return takeResult(r, out, plan.known);
    }
}

bool PostgresConnection::inPipeline(const std::function<bool()>& send, int queries, std::vector<PGresult*>* results,
                                    const std::function<void(size_t)>& arrived) {
    results->assign(size_t(queries), nullptr);
    ++m_roundTrips;
    if (PQpipelineStatus(m_pg) != PQ_PIPELINE_OFF || !PQenterPipelineMode(m_pg)) {
        m_lastError = pgError(m_pg);
        return false;
    }
    if (!send() || PQpipelineSync(m_pg) != 1) {
        // The connection failed under the pipeline: nothing more will be answered.
        m_lastError = pgError(m_pg);
        PQexitPipelineMode(m_pg);
        return false;
    }
    // Each query's answer is followed by a null, then comes the sync; after a failure the
    // later queries answer "aborted".
    PipelineAnswers answers(m_pg, 1, [this] { awaitAnswer(); });
    try {
        int query = 0;
        for (PGresult* r = nullptr; answers.next(&r);) {
            if (!r) {
                ++query;
                continue;
            }
            if (query >= queries || (*results)[size_t(query)]) {
                PQclear(r);
                continue;
            }
            (*results)[size_t(query)] = r;
            if (!arrived) continue;
            // While the caller converts a large answer, a thread takes the later ones off
            // the socket, so the server goes on making them instead of waiting.
            if (query + 1 < queries && worthReadingAhead(r)) answers.readAheadOnThread();
            arrived(size_t(query));
        }
    } catch (...) {
        answers.finish();
        for (PGresult*& r : *results) {
            PQclear(r);
            r = nullptr;
        }
        PQexitPipelineMode(m_pg);
        throw;
    }
    PQexitPipelineMode(m_pg);
    return true;
}

bool PostgresConnection::readInOneTrip(std::vector<Statement>& reads) {
    startOutcome();
    if (!reopenIfLost()) return false;
    const bool sent = readInOneTripOnce(reads);
    if (sent) explainFailures(reads);
    return sent;
}

void PostgresConnection::explainFailures(std::vector<Statement>& statements) {
    for (Statement& st : statements)
        if (!st.ok && !st.skipped && !st.error.isEmpty()) explainFailure(&st.error, &st.errorIsOurs);
}

bool PostgresConnection::readInOneTripOnce(std::vector<Statement>& reads) {
    endAhead(true);
    if (anyHeld() || PQtransactionStatus(m_pg) != PQTRANS_IDLE || PQpipelineStatus(m_pg) != PQ_PIPELINE_OFF)
        return false;
    struct Out {
        size_t read;
        BoundParams bp;
        Plan plan;
    };
    std::vector<Out> outs;
    outs.reserve(reads.size());
    for (size_t i = 0; i < reads.size(); ++i) {
        Statement& read = reads[i];
        if (!admitRead(read)) continue;
        ++m_statementCount;
        BoundParams bp(read.params);
        const std::vector<Oid> types = bp.types;
        outs.push_back({i, std::move(bp), Plan()});
        outs.back().plan = planFor(read.sql, types, true);
    }
    if (outs.empty()) return true;
    // A later plan may have moved or dropped an earlier text's entry.
    for (Out& o : outs) {
        auto it = m_known.find(reads[o.read].sql);
        o.plan.known = it == m_known.end() ? nullptr : &*it;
    }
    std::vector<std::vector<PGresult*>> answered(outs.size());
    std::vector<char> settled(outs.size(), 0);
    std::vector<size_t> stale;
    bool sent = false;
    // Read k's answer turned into its cursor (its prepare noted first); a kept statement
    // gone stale is only marked, to be sent again alone once the pipeline is left.
    const auto settle = [&](size_t k, const QString& connectionError) {
        Out& o = outs[k];
        Statement& read = reads[o.read];
        std::vector<PGresult*>& results = answered[k];
        results.resize(size_t(std::max<int>(answers(o.plan), int(results.size()))), nullptr);
        const PlanAnswers got = answersOf(o.plan, results, 0);
        for (size_t extra = size_t(answers(o.plan)); extra < results.size(); ++extra) PQclear(results[extra]);
        results.clear();
        const bool kept = !sent || !o.plan.prepare || notePrepared(read.sql, o.plan, got.evicted, got.prepared);
        PQclear(got.evicted);
        PQclear(got.prepared);
        settled[k] = 1;
        if (!sent || !kept || !got.ran) {
            PQclear(got.ran);
            read.error = !sent ? connectionError : kept ? pgError(m_pg) : m_lastError;
            if (read.out) read.out->clear();
            return;
        }
        if (o.plan.name.isEmpty()) followDdl(o.plan.text, got.ran);
        if (forgetIfStale(read.sql, o.plan, got.ran)) {
            PQclear(got.ran);
            stale.push_back(k);
            return;
        }
        read.ok = takeResult(got.ran, read.out, o.plan.known);
        if (!read.ok) read.error = m_lastError;
    };
    // The reads go out with one sync at their end: one implicit transaction and one flush
    // each way for all of them, where a sync after each made the server end a transaction,
    // answer that it was ready and flush, and the client wake, once a read. Under READ
    // COMMITTED each read still takes its own snapshot. A failure there would leave the
    // reads after it unmade ("aborted") and roll back the ones before it: then every read
    // is sent again with a sync after each (below), so each gets the outcome it has alone,
    // as if the first trip had not been. Returns false when one failed (every answer of the
    // trip cleared and its prepares noted; nothing settled kept).
    // Every read into a pipeline of their own, with a sync after each or one at the end.
    const auto sendAll = [&](bool syncEach) {
        ++m_roundTrips;
        sent = PQenterPipelineMode(m_pg) == 1;
        for (size_t k = 0; k < outs.size() && sent; ++k) {
            const Out& o = outs[k];
            sent = sendPlanned(o.plan, int(o.bp.values.size()), o.bp.types.empty() ? nullptr : o.bp.types.data(),
                               o.bp.values.empty() ? nullptr : o.bp.values.data())
                   && (!syncEach || PQpipelineSync(m_pg) == 1);
        }
        sent = sent && (syncEach || PQpipelineSync(m_pg) == 1);
    };
    const auto oneSync = [&] {
        sendAll(false);
        bool failed = !sent;
        if (sent) {
            // Each query's answer is followed by a null; a read's answers end with its
            // plan's last query. A kept statement's answer is turned into rows as soon as
            // it is whole, while the server makes the reads after it; the others wait for
            // the pipeline's end (what follows DDL reads the connection's transaction state).
            size_t k = 0;
            int ended = 0;
            for (int nulls = 0; nulls < 2;) {
                awaitAnswer();
                PGresult* r = PQgetResult(m_pg);
                if (!r) {
                    if (++nulls == 2) break;
                    if (k < outs.size() && ++ended == answers(outs[k].plan)) {
                        if (!failed && !outs[k].plan.name.isEmpty()) settle(k, QString());
                        ++k;
                        ended = 0;
                    }
                    continue;
                }
                nulls = 0;
                const ExecStatusType status = PQresultStatus(r);
                if (status == PGRES_PIPELINE_SYNC) {
                    PQclear(r);
                    break;
                }
                if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) failed = true;
                if (k < outs.size()) answered[k].push_back(r);
                else PQclear(r);
            }
            failed = failed || k < outs.size();
        }
        const QString connectionError = sent ? QString() : pgError(m_pg);
        PQexitPipelineMode(m_pg);
        // Where the connection failed under them, each read tells it, as before.
        if (!failed || !sent) {
            for (size_t k = 0; k < outs.size(); ++k)
                if (!settled[k]) settle(k, connectionError);
            return true;
        }
        // What the server prepared before the failure stays prepared (a prepared statement
        // outlives the transaction it was made in); the rest is dropped.
        for (size_t k = 0; k < outs.size(); ++k) {
            Statement& read = reads[outs[k].read];
            std::vector<PGresult*>& results = answered[k];
            if (!settled[k] && sent && outs[k].plan.prepare && results.size() >= size_t(answers(outs[k].plan))) {
                const PlanAnswers got = answersOf(outs[k].plan, results, 0);
                notePrepared(read.sql, outs[k].plan, got.evicted, got.prepared);
            }
            for (PGresult* r : std::exchange(results, {})) PQclear(r);
            settled[k] = 0;
            read.ok = false;
            read.error.clear();
            if (read.out) read.out->clear();
        }
        stale.clear();
        return false;
    };
    // A stale kept statement answers with an error: it is sent again below.
    if (oneSync()) return true;
    // Planned again: what the first trip prepared is used, what it left unprepared is not.
    for (Out& o : outs) o.plan = planFor(reads[o.read].sql, o.bp.types, true);
    for (Out& o : outs) {
        auto it = m_known.find(reads[o.read].sql);
        o.plan.known = it == m_known.end() ? nullptr : &*it;
    }
    // A sync after each read: each runs in its own implicit transaction, as when sent
    // alone, so a failure of one aborts none of the others.
    sendAll(true);
    if (sent) {
        size_t group = 0;
        for (int nulls = 0; group < outs.size() && nulls < 2;) {
            awaitAnswer();
            PGresult* r = PQgetResult(m_pg);
            if (!r) {
                ++nulls;
                continue;
            }
            nulls = 0;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                // As above: a kept statement's answer at once, the others at the end.
                if (!outs[group].plan.name.isEmpty()) settle(group, QString());
                ++group;
                continue;
            }
            answered[group].push_back(r);
        }
    }
    const QString connectionError = sent ? QString() : pgError(m_pg);
    PQexitPipelineMode(m_pg);
    for (size_t k = 0; k < outs.size(); ++k)
        if (!settled[k]) settle(k, connectionError);
    // Another connection's DDL left a kept statement stale: prepared afresh, alone, as
    // run() does with it.
    for (size_t k : stale) {
        Statement& read = reads[outs[k].read];
        read.ok = run(read.sql, read.params, read.out);
        if (!read.ok) read.error = m_lastError;
    }
    return true;
}

void PostgresConnection::sendReadsAhead(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier) {
    // A lost connection is opened again first (the reads go on the new one); while it
    // cannot be, the reads go one by one later and fail there as the connection does.
    if (!reopenIfLost(false)) return;
    // The earlier reads' answers all come first (the server made them in their order).
    endAhead(keepEarlier);
    if (!keepEarlier && m_reader) m_reader->drop();
    if (reads.empty() || anyHeld() || PQtransactionStatus(m_pg) != PQTRANS_IDLE
        || PQpipelineStatus(m_pg) != PQ_PIPELINE_OFF)
        return;
    // On the reader they run beside this session's own statements, on a server process of
    // their own.
    if (readerReadsAlike()) return m_reader->send(reads, keepEarlier);
    // What the reader holds was read as this session no longer reads.
    if (m_reader) m_reader->drop();
    // The new reads follow the earlier ones not taken: their answers come after those.
    std::unique_ptr<Ahead> ahead = m_ahead ? std::move(m_ahead) : std::make_unique<Ahead>();
    ahead->dropTaken();
    const size_t first = ahead->reads.size();
    const auto keepOnly = [&] {
        ahead->reads.resize(first);
        if (first > 0) m_ahead = std::move(ahead);
    };
    std::vector<BoundParams> bound;
    bound.reserve(reads.size());
    for (const auto& [sql, params] : reads) {
        bound.emplace_back(params);
        ahead->reads.push_back({sql, params, planFor(sql, bound.back().types, true), {}, false});
    }
    if (PQenterPipelineMode(m_pg) != 1) return keepOnly();
    ++m_roundTrips;
    // A sync after each read: each runs in its own implicit transaction, as when sent
    // alone, so a failure of one costs the others nothing.
    int syncs = 0;
    bool sent = true;
    for (size_t k = 0; k < reads.size() && sent; ++k) {
        const BoundParams& bp = bound[k];
        sent = sendPlanned(ahead->reads[first + k].plan, int(bp.values.size()), bp.types.empty() ? nullptr : bp.types.data(),
                           bp.values.empty() ? nullptr : bp.values.data())
               && PQpipelineSync(m_pg) == 1;
        if (sent) ++syncs;
    }
    if (!sent) {
        // The connection failed under them: what was answered is read and dropped, and the
        // reads go again (and fail) when exec() sends them.
        if (syncs > 0) PipelineAnswers(m_pg, syncs, [this] { awaitAnswer(); }).finish();
        PQexitPipelineMode(m_pg);
        return keepOnly();
    }
    ahead->answers = std::make_unique<PipelineAnswers>(m_pg, syncs, [this] { awaitAnswer(); });
    ahead->answers->readAheadOnThread();
    m_ahead = std::move(ahead);
}

namespace {

// This session as another connection must share it to read alike: whether it holds a
// temporary object (a table, view, sequence, function or type in its own temporary
// schema), then its current and session users and every setting changed in the session,
// one "name=value" a line.
constexpr const char* kSessionQuery =
    "SELECT (EXISTS (SELECT 1 FROM pg_class WHERE relnamespace = pg_my_temp_schema())"
    " OR EXISTS (SELECT 1 FROM pg_proc WHERE pronamespace = pg_my_temp_schema())"
    " OR EXISTS (SELECT 1 FROM pg_type WHERE typnamespace = pg_my_temp_schema())),"
    " current_user || chr(10) || session_user || chr(10)"
    " || coalesce((SELECT string_agg(name || '=' || setting, chr(10) ORDER BY name) FROM pg_settings"
    " WHERE source = 'session'), '')";

QByteArray sessionOf(Connection& c) {
    Cursor rows;
    if (!c.exec(QString::fromLatin1(kSessionQuery), {}, &rows) || rows.rowCount() != 1) return {};
    return rows.value(0, 1).toString().toUtf8();
}

// Gives `reader` the session settings of `session` (sessionOf) it lacks; true when it then
// shares the session (its users too, which no setting here changes).
bool setUpLike(Connection& reader, const QByteArray& session) {
    const QByteArray own = sessionOf(reader);
    if (own == session) return true;
    const QList<QByteArray> had = own.split('\n');
    const QList<QByteArray> lines = session.split('\n');
    for (qsizetype k = 2; k < lines.size(); ++k) {
        const qsizetype eq = lines[k].indexOf('=');
        if (eq <= 0 || had.contains(lines[k])) continue;
        const Params setting{QString::fromUtf8(lines[k].left(eq)), QString::fromUtf8(lines[k].mid(eq + 1))};
        if (!reader.exec(QStringLiteral("SELECT set_config(?, ?, false)"), setting)) return false;
    }
    return sessionOf(reader) == session;
}

}  // namespace

bool PostgresConnection::readerReadsAlike() {
    if (m_noReader) return false;
    ++m_roundTrips;
    PGresult* r = execBounded([this] { return PQsendQuery(m_pg, kSessionQuery); });
    bool temporary = true;
    QByteArray session;
    if (r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQnfields(r) == 2) {
        temporary = PQgetvalue(r, 0, 0)[0] != 'f';
        session = QByteArray(PQgetvalue(r, 0, 1), PQgetlength(r, 0, 1));
    }
    PQclear(r);
    if (temporary || session.isEmpty()) return false;
    if (m_reader && session == m_readerSession) return true;
    if (session == m_readerRefused) return false;
    if (!m_reader) {
        // Opened from this connection's own parameters (its password among them, never
        // kept nor shown here); a failure to open leaves the reads to this connection.
        const SessionParameters parameters(m_pg);
        std::vector<AheadReader::Reader> readers;
        for (int k = 0; k < kReaders; ++k) {
            std::unique_ptr<PostgresConnection> reader =
                settle(parameters.connect(), nullptr, m_waitLimitMs);
            if (!reader) break;
            reader->m_noReader = true;
            reader->m_isReader = true;
            // The cancel request ends a read being dropped; it may be sent from any thread.
            std::shared_ptr<PGcancel> cancel(PQgetCancel(reader->handle()), PQfreeCancel);
            readers.push_back({std::move(reader), [cancel] {
                                   char why[256];
                                   if (cancel) PQcancel(cancel.get(), why, int(sizeof why));
                               }});
        }
        if (readers.empty()) {
            m_noReader = true;
            return false;
        }
        m_reader = std::make_unique<AheadReader>(std::move(readers));
        m_readerSession.clear();
    }
    const bool alike = m_reader->withIdleReaders([&](Connection& reader) { return setUpLike(reader, session); });
    (alike ? m_readerSession : m_readerRefused) = session;
    return alike;
}

void PostgresConnection::dropReadsAhead() {
    endAhead(false);
    if (m_reader) m_reader->drop();
}

void PostgresConnection::awaitAhead(size_t read) {
    Ahead& a = *m_ahead;
    while (a.answers && a.arrived <= read && a.arrived < a.reads.size()) {
        PGresult* r = nullptr;
        if (!a.answers->next(&r)) {
            // The last sync came (or the connection has nothing more to give).
            a.arrived = a.reads.size();
            break;
        }
        if (!r) continue;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            ++a.arrived;
            continue;
        }
        a.reads[a.arrived].answers.push_back(r);
    }
}

void PostgresConnection::endAhead(bool keep) {
    if (!m_ahead) return;
    if (m_ahead->answers) {
        awaitAhead(m_ahead->reads.size());
        m_ahead->answers.reset();
        PQexitPipelineMode(m_pg);
    }
    if (keep) return;
    // What the server prepared for a read not taken is kept all the same.
    for (AheadRead& read : m_ahead->reads) {
        if (read.taken || !read.plan.prepare || read.answers.size() != size_t(answers(read.plan))) continue;
        const PlanAnswers got = answersOf(read.plan, read.answers, 0);
        if (got.prepared) notePrepared(read.sql, read.plan, got.evicted, got.prepared);
    }
    m_ahead.reset();
}

bool PostgresConnection::takeAhead(const QString& sql, ParamView params, Cursor* out, bool* taken) {
    *taken = false;
    size_t k = 0;
    std::vector<AheadRead>& reads = m_ahead->reads;
    while (k < reads.size() && (reads[k].taken || reads[k].sql != sql || !sameParams(reads[k].params, params))) ++k;
    if (k == reads.size()) return false;
    awaitAhead(k);
    AheadRead& read = reads[k];
    read.taken = true;
    const bool whole = read.answers.size() == size_t(answers(read.plan))
                       && std::none_of(read.answers.begin(), read.answers.end(), [](PGresult* r) { return !r; });
    const PlanAnswers got = whole ? answersOf(read.plan, read.answers, 0) : PlanAnswers{};
    if (!whole) {
        // A lost answer: sent again, alone, it fails as the connection does.
        endAhead(true);
        return false;
    }
    read.answers.clear();
    const bool kept = !read.plan.prepare || notePrepared(sql, read.plan, got.evicted, got.prepared);
    PQclear(got.evicted);
    PQclear(got.prepared);
    if (kept && forgetIfStale(sql, read.plan, got.ran)) {
        // Another connection's DDL left the kept statement stale: prepared afresh, alone.
        PQclear(got.ran);
        endAhead(true);
        return false;
    }
    *taken = true;
    ++m_statementCount;
    if (!kept) {
        PQclear(got.ran);
        if (out) out->clear();
        return false;
    }
    const auto known = m_known.find(sql);
    return takeResult(got.ran, out, known == m_known.end() ? nullptr : &*known);
}

bool PostgresConnection::execInOneTrip(std::vector<Statement>& statements) {
    startOutcome();
    const bool sent = execInOneTripOnce(statements);
    if (sent) explainFailures(statements);
    return sent;
}

bool PostgresConnection::execInOneTripOnce(std::vector<Statement>& statements) {
    dropReadsAhead();
    if (m_depth == 0 || PQpipelineStatus(m_pg) != PQ_PIPELINE_OFF) return false;
    for (Statement& st : statements) {
        st.ok = st.skipped = st.errorIsOurs = false;
        st.error.clear();
        st.rows = 0;
    }
    // Admitted in order up to the first refusal: it fails there, unsent, and what follows
    // it is not run.
    size_t admitted = 0;
    while (admitted < statements.size() && admitRead(statements[admitted])) ++admitted;
    for (size_t i = admitted + 1; i < statements.size(); ++i) {
        statements[i].skipped = true;
        if (statements[i].out) statements[i].out->clear();
    }
    if (admitted == 0) return true;
    const bool begin = m_beginPending;
    m_beginPending = false;
    std::vector<HeldOut> held = planHeld();
    struct Out {
        BoundParams bp;
        Plan plan;
    };
    std::vector<Out> outs;
    outs.reserve(admitted);
    for (size_t i = 0; i < admitted; ++i) {
        ++m_statementCount;
        BoundParams bp(statements[i].params);
        const std::vector<Oid> types = bp.types;
        outs.push_back({std::move(bp), Plan()});
        outs.back().plan = planFor(statements[i].sql, types, false);
    }
    // A later plan may have moved or dropped an earlier text's entry.
    for (size_t i = 0; i < admitted; ++i) {
        auto it = m_known.find(statements[i].sql);
        outs[i].plan.known = it == m_known.end() ? nullptr : &*it;
    }
    int count = heldAnswers(begin, held);
    for (const Out& o : outs) count += answers(o.plan);
    // Where each statement's own answer (the last of its plan's) stands among the results.
    std::unordered_map<size_t, size_t> ranAt;
    for (size_t i = 0, at = size_t(heldAnswers(begin, held)); i < admitted; ++i) {
        at += size_t(answers(outs[i].plan));
        ranAt.emplace(at - 1, i);
    }
    // The server answers one statement after another: a statement's rows are taken as soon
    // as they are complete, while the server makes the next one's. Only rows are taken
    // early (taking them touches nothing but the cursor and the text's shape); everything
    // else is judged in order once the pipeline is over.
    std::vector<char> taken(admitted, 0);
    std::vector<PGresult*> results;
    const auto arrived = [&](size_t at) {
        const auto it = ranAt.find(at);
        if (it == ranAt.end() || PQresultStatus(results[at]) != PGRES_TUPLES_OK) return;
        Statement& st = statements[it->second];
        const bool ok = takeResult(results[at], st.out, outs[it->second].plan.known);
        taken[it->second] = ok ? 1 : 2;
        st.rows = m_rowsAffected;
        if (!ok) st.error = m_lastError;
        results[at] = nullptr;
    };
    const bool answered = inPipeline(
        [&] {
            if (!sendHeld(begin, held)) return false;
            for (const Out& o : outs)
                if (!sendPlanned(o.plan, int(o.bp.values.size()), o.bp.types.empty() ? nullptr : o.bp.types.data(),
                                 o.bp.values.empty() ? nullptr : o.bp.values.data()))
                    return false;
            return true;
        },
        count, &results, arrived);
    const QString connectionError = m_lastError;
    size_t next = 0;
    const bool heldOk = judgeHeld(begin, held, results, &next);
    bool failed = false;
    for (size_t i = 0; i < admitted; ++i) {
        Statement& st = statements[i];
        const Plan& plan = outs[i].plan;
        const PlanAnswers got = answersOf(plan, results, next);
        next += size_t(answers(plan));
        if (failed) {
            // After the first failure the server answered "aborted": not run.
            st.skipped = true;
            if (st.out) st.out->clear();
            PQclear(got.evicted);
            PQclear(got.prepared);
            PQclear(got.ran);
            continue;
        }
        failed = true;
        if (!heldOk) {
            st.error = m_aheadFailure.isEmpty() ? m_lastError : m_aheadFailure;
            st.errorIsOurs = !m_aheadFailure.isEmpty();
        } else if (!answered) {
            st.error = connectionError;
        } else if (plan.prepare && !notePrepared(st.sql, plan, got.evicted, got.prepared)) {
            st.error = m_lastError;
        } else if (taken[i]) {
            // Taken as it arrived (rows: no DDL to follow, nothing stale).
            st.ok = taken[i] == 1;
            failed = !st.ok;
            PQclear(got.evicted);
            PQclear(got.prepared);
            continue;
        } else if (!got.ran) {
            st.error = pgError(m_pg);
        } else {
            if (plan.name.isEmpty()) followDdl(plan.text, got.ran);
            forgetIfStale(st.sql, plan, got.ran);
            st.ok = takeResult(got.ran, st.out, plan.known);
            st.rows = m_rowsAffected;
            if (!st.ok) st.error = m_lastError;
            failed = !st.ok;
            PQclear(got.evicted);
            PQclear(got.prepared);
            continue;
        }
        PQclear(got.evicted);
        PQclear(got.prepared);
        PQclear(got.ran);
        st.rows = 0;
        if (st.out) st.out->clear();
    }
    // A refused statement after a failure was not reached.
    if (failed && admitted < statements.size()) {
        Statement& refused = statements[admitted];
        refused.skipped = true;
        refused.error.clear();
        refused.errorIsOurs = false;
    }
    return true;
}

namespace {

// True when the result's column names are `names` (each followed by a zero byte).
bool sameFieldNames(PGresult* r, int ncol, const QByteArray& names) {
    const char* p = names.constData();
    const char* const end = p + names.size();
    for (int i = 0; i < ncol; ++i) {
        const char* name = PQfname(r, i);
        const size_t n = std::strlen(name) + 1;
        if (size_t(end - p) < n || std::memcmp(p, name, n) != 0) return false;
        p += n;
    }
    return p == end;
}

}  // namespace

bool PostgresConnection::takeResult(PGresult* r, Cursor* out, KnownText* known) {
    ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        m_lastError = pgError(m_pg, r);
        PQclear(r);
        if (out) out->clear();
        return false;
    }
    if (st == PGRES_TUPLES_OK) {
        m_rowsAffected = 0;
        if (out) {
            const int ncol = PQnfields(r), nrow = PQntuples(r);
            std::vector<Oid> types;
            types.reserve(size_t(ncol));
            for (int i = 0; i < ncol; ++i) types.push_back(PQftype(r, i));
            if (known && sameFieldNames(r, ncol, known->fieldNames)) {
                // A copy of an empty cursor shares its names and their index.
                *out = known->shape;
            } else {
                QStringList cols;
                QByteArray names;
                for (int i = 0; i < ncol; ++i) {
                    const char* name = PQfname(r, i);
                    cols << QString::fromUtf8(name);
                    names.append(name, qsizetype(std::strlen(name) + 1));
                }
                out->reset(cols);
                if (known) {
                    known->fieldNames = names;
                    known->shape = *out;
                }
            }
            textforms::IsoStampReader stamps;
            out->reserve(nrow);
            // A cell the same as one of the last few of its column shares that value
            // instead of being read and converted again (RecentCells). The answer's texts
            // stay where libpq keeps them until it is cleared, so the recent cells are
            // compared where they lie.
            RecentCells<CellText> recent(static_cast<size_t>(ncol));
            for (int row = 0; row < nrow; ++row) {
                Cursor::Row values;
                values.reserve(size_t(ncol));
                for (int i = 0; i < ncol; ++i) {
                    const size_t at = size_t(i);
                    const CellText cell(r, row, i);
                    if (const Value* same = recent.find(at, [&](const CellText& kept) { return kept == cell; })) {
                        values.push_back(*same);
                        continue;
                    }
                    values.push_back(readValue(cell, types[at], stamps));
                    recent.keep(at, values.back()) = cell;
                }
                out->append(std::move(values));
            }
            out->first();
        }
        // INSERT/UPDATE ... RETURNING report the rows they changed; a query changes none
        // (PostgreSQL would count the rows it returned, SQLite does not).
        const char* n = PQcmdTuples(r);
        if (n && *n && std::strncmp(PQcmdStatus(r), "SELECT", 6) != 0) m_rowsAffected = std::atoi(n);
    } else {
        const char* n = PQcmdTuples(r);
        m_rowsAffected = (n && *n && std::strncmp(PQcmdStatus(r), "SELECT", 6) != 0) ? std::atoi(n) : 0;
    }
    PQclear(r);
    return true;
}

bool PostgresConnection::runUnderSavepoint(const QString& savepoint, const QString& sql, ParamView params,
                                           Cursor* out, bool* savepointFailed) {
    startOutcome();
    if (!reopenIfLost()) {
        *savepointFailed = true;
        if (out) out->clear();
        return false;
    }
    const bool ok = runUnderSavepointOnce(savepoint, sql, params, out, savepointFailed);
    if (!ok) explainLastFailure();
    return ok;
}

bool PostgresConnection::runUnderSavepointOnce(const QString& savepoint, const QString& sql, ParamView params,
                                               Cursor* out, bool* savepointFailed) {
    dropReadsAhead();
    // The savepoint, the statement and the release go out together and their answers come
    // back together: one round trip instead of three. Inside the caller's transaction the
    // pipeline's closing sync commits nothing. A kept statement the server finds stale
    // (another connection changed its table's columns) fails under the savepoint alone:
    // rolled back to it, the text goes again, prepared afresh.
    const QByteArray release = (QStringLiteral("RELEASE SAVEPOINT ") + savepoint).toUtf8();
    BoundParams bp(params);
    const int count = int(params.size());
    for (int attempt = 0;; ++attempt) {
        const QByteArray open =
            ((attempt == 0 ? QStringLiteral("SAVEPOINT ") : QStringLiteral("ROLLBACK TO SAVEPOINT ")) + savepoint).toUtf8();
        // What is held goes first, in the same round trip (only on the first attempt).
        const bool begin = m_beginPending;
        m_beginPending = false;
        std::vector<HeldOut> held = planHeld();
        const Plan plan = planFor(sql, bp.types, true);
        m_statementCount += 3;
        const int statementAnswers = answers(plan);
        const int heldCount = heldAnswers(begin, held);
        std::vector<PGresult*> results;
        const bool answered = inPipeline([&] {
            return sendHeld(begin, held)
                   && PQsendQueryParams(m_pg, open.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
                   && sendPlanned(plan, count, bp.types.empty() ? nullptr : bp.types.data(),
                                  bp.values.empty() ? nullptr : bp.values.data())
                   && PQsendQueryParams(m_pg, release.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        }, heldCount + statementAnswers + 2, &results);
        size_t first = 0;
        if (heldCount > 0) {
            const QString connectionError = m_lastError;
            if (!judgeHeld(begin, held, results, &first)) {
                // A held write failed: the savepoint never opened.
                const PlanAnswers got = answersOf(plan, results, first + 1);
                if (plan.prepare) notePrepared(sql, plan, got.evicted, got.prepared);
                for (size_t i = first; i < results.size(); ++i) PQclear(results[i]);
                *savepointFailed = true;
                if (!m_aheadFailure.isEmpty()) setLastError(m_aheadFailure, true);
                m_rowsAffected = 0;
                if (out) out->clear();
                return false;
            }
            if (!answered) m_lastError = connectionError;
        }
        PGresult* const opened = results[first];
        const PlanAnswers got = answersOf(plan, results, first + 1);
        PGresult* const ran = got.ran;
        PGresult* const evicted = got.evicted;
        PGresult* const prepared = got.prepared;
        PQclear(results.back());
        const bool opens = answered && commandOk(opened);
        // The prepare is kept when it worked; when it failed, its error is the statement's.
        bool prepareFailed = false;
        if (opens && plan.prepare) {
            prepareFailed = !notePrepared(sql, plan, evicted, prepared);
        }
        PQclear(evicted);
        PQclear(prepared);
        if (!opens) {
            *savepointFailed = true;
            if (answered) m_lastError = pgError(m_pg, opened);
            PQclear(opened);
            PQclear(ran);
            if (out) out->clear();
            return false;
        }
        PQclear(opened);
        if (prepareFailed || !ran) {
            if (!prepareFailed) m_lastError = pgError(m_pg);
            PQclear(ran);
            if (out) out->clear();
            return false;
        }
        if (plan.name.isEmpty()) followDdl(plan.known->text, ran);
        if (forgetIfStale(sql, plan, ran) && attempt == 0) {
            PQclear(ran);
            continue;
        }
        return takeResult(ran, out, plan.known);
    }
}

int PostgresConnection::serverOpenTransactions() {
    endAhead(false);
    if (anyHeld()) flushHeld();
    switch (PQtransactionStatus(m_pg)) {
    case PQTRANS_IDLE: return 0;
    case PQTRANS_INTRANS: case PQTRANS_INERROR: case PQTRANS_ACTIVE: return 1;
    default: return -1;
    }
}

QDateTime PostgresConnection::serverNow() {
    Cursor c;
    if (!run(QStringLiteral("SELECT LOCALTIMESTAMP(0)"), {}, &c) || c.isEmpty()) return QDateTime();
    return c.value(0, 0).toDateTime();
}

QStringList PostgresConnection::tableColumns(const QString& table) { return keptColumns(table); }

bool PostgresConnection::readColumnWidths(const QString& table, ColumnWidths* widths) {
    QStringList columns;
    if (!readTableShape(table, &columns, widths)) return false;
    keepColumns(table, columns);
    return true;
}

bool PostgresConnection::readTableShape(const QString& table, QStringList* columns, ColumnWidths* widths) {
    QString schema, name = table.toLower();
    if (int dot = name.indexOf(u'.'); dot > 0) {
        schema = name.left(dot);
        name = name.mid(dot + 1);
    }
    Cursor c;
    // Every column in order, with the widths of varchar(n) and char(n) columns and the
    // precision and scale of numeric(p,s) ones decoded from the catalogue's type modifier
    // as information_schema does (without its views, which check privileges row by row and
    // slow down with every schema the server holds).
    const QString sql = QStringLiteral("SELECT a.attname::text,"
                                       " CASE WHEN a.atttypmod > 0 AND a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype)"
                                       " THEN a.atttypmod - 4 END,"
                                       " CASE WHEN a.atttypmod > 0 AND a.atttypid = 'numeric'::regtype"
                                       " THEN ((a.atttypmod - 4) >> 16) & 65535 END,"
                                       " CASE WHEN a.atttypmod > 0 AND a.atttypid = 'numeric'::regtype"
                                       " THEN (a.atttypmod - 4) & 65535 END"
                                       " FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid"
                                       " JOIN pg_namespace n ON n.oid = t.relnamespace"
                                       " WHERE n.nspname = %1 AND t.relname = ? AND a.attnum > 0 AND NOT a.attisdropped"
                                       " ORDER BY a.attnum")
                            .arg(schema.isEmpty() ? QStringLiteral("current_schema()") : QStringLiteral("?"));
    const bool ok = schema.isEmpty() ? run(sql, Params{name}, &c) : run(sql, Params{schema, name}, &c);
    if (!ok) return false;
    for (int r = 0; r < c.rowCount(); ++r) {
        const QString column = c.value(r, 0).toString().toLower();
        *columns << column;
        if (!c.value(r, 1).isNull())
            widths->text.insert(column, int(c.value(r, 1).toInt()));
        else if (!c.value(r, 2).isNull())
            widths->numeric.insert(column, {int(c.value(r, 2).toInt()), int(c.value(r, 3).toInt())});
    }
    return true;
}

std::unique_ptr<BatchInsert> PostgresConnection::batchInsert(const QString& table, const QStringList& columns) {
    if (!reopenIfLost()) return std::make_unique<PgCopyBatch>(m_pg, int(columns.size()), m_lastError);
    dropReadsAhead();
    bool safe = isSafeIdentifier(table);
    for (const auto& c : columns) safe = safe && isSafeIdentifier(c);
    if (!safe) return std::make_unique<PgCopyBatch>(m_pg, int(columns.size()), QStringLiteral("invalid batch target"));
    QString sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(u','));
    // A COPY cannot travel in a pipeline: what is held goes first, on its own.
    if (anyHeld() && !flushHeld())
        return std::make_unique<PgCopyBatch>(m_pg, int(columns.size()), m_aheadFailure.isEmpty() ? m_lastError : m_aheadFailure);
    if (heldByAheadFailure()) return std::make_unique<PgCopyBatch>(m_pg, int(columns.size()), m_aheadFailure);
    ++m_statementCount;
    ++m_roundTrips;
    startOutcome();
    const QByteArray text = sql.toUtf8();
    PGresult* r = execBounded([&] { return PQsendQuery(m_pg, text.constData()); });
    QString err;
    if (!r || PQresultStatus(r) != PGRES_COPY_IN) {
        err = pgError(m_pg, r);
        bool ours = false;
        explainFailure(&err, &ours);
    }
    PQclear(r);
    auto batch = std::make_unique<PgCopyBatch>(
        m_pg, int(columns.size()), err, [this] { awaitAnswer(); },
        [this](QString* error) {
            bool ours = false;
            explainFailure(error, &ours);
        });
    // The COPY's end waits for the server's answer: a second round trip.
    if (err.isEmpty()) batch->countEndIn(&m_roundTrips);
    return batch;
}
