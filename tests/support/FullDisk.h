#pragma once
// A disk that takes no more, as a process meets it, on each engine:
//
//   SQLite: `work` runs in a child process whose files may not grow past a size
//   (RLIMIT_FSIZE, SIGXFSZ ignored so that the write answers EFBIG, which SQLite reports
//   as a disk I/O error); the child opens its own connection, the parent's stays the
//   parent's.
//   PostgreSQL: a tablespace on a small tmpfs filled to the last byte, the tables named
//   moved into it, so that the server's next page of them fails with "could not extend
//   file ... No space left on device" (SQLSTATE 53100). Mounting needs root; elsewhere
//   the case says why it cannot run.
#include "TestDb.h"
#include "db/Connection.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fulldisk {

// Runs `work` in a child process under a file size limit of `limit` bytes and answers
// the text it returned; empty with *problem set when the child did not end as asked.
inline QString inChildUnderSizeLimit(rlim_t limit, const std::function<QString()>& work, QString* problem) {
    int ends[2];
    if (::pipe(ends) != 0) {
        *problem = QStringLiteral("no pipe");
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        *problem = QStringLiteral("no fork");
        return {};
    }
    if (child == 0) {
        ::close(ends[0]);
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(3);
        const QByteArray answer = work().toUtf8();
        const char* p = answer.constData();
        qsizetype left = answer.size();
        while (left > 0) {
            const ssize_t n = ::write(ends[1], p, size_t(left));
            if (n <= 0) ::_exit(4);
            p += n;
            left -= n;
        }
        ::close(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray answer;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, n);
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *problem = QStringLiteral("the child ended with status %1").arg(status);
        return {};
    }
    return QString::fromUtf8(answer);
}

// A tablespace on a tmpfs of 512 KB, full, holding `tables` of the connection's database
// while it lives; on its end the tables go back and the tablespace and the mount go.
// ready() is empty when the disk is full as asked, else why it could not be made.
class FullTablespace {
public:
    FullTablespace(Connection& c, const QStringList& tables) : m_c(c), m_tables(tables) {
        m_name = QStringLiteral("lleno_%1").arg(::getpid());
        m_problem = make();
    }
    ~FullTablespace() {
        if (m_mounted) {
            for (const QString& t : m_moved) m_c.exec(QStringLiteral("ALTER TABLE %1 SET TABLESPACE pg_default").arg(t));
            m_c.exec(QStringLiteral("DROP TABLE IF EXISTS relleno_disco"));
            m_c.exec(QStringLiteral("DROP TABLESPACE IF EXISTS %1").arg(m_name));
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        }
    }
    const QString& ready() const { return m_problem; }
    // The engine's text of the write that found the disk full while filling it.
    const QString& fillError() const { return m_fillError; }

private:
    QString make() {
        if (::geteuid() != 0) return QStringLiteral("mounting a small file system needs root");
        const QByteArray dir = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=512k") != 0)
            return QStringLiteral("tmpfs could not be mounted here");
        m_mounted = true;
        // The server runs as the owner of its data folder: postgres where the tests run as root.
        if (const passwd* pw = ::getpwnam("postgres")) {
            if (::chown(dir.constData(), pw->pw_uid, pw->pw_gid) != 0) return QStringLiteral("chown failed");
        }
        if (!m_c.exec(QStringLiteral("CREATE TABLESPACE %1 LOCATION '%2'").arg(m_name, m_dir.path())))
            return QStringLiteral("no tablespace: ") + m_c.lastError();
        for (const QString& t : m_tables) {
            if (!m_c.exec(QStringLiteral("ALTER TABLE %1 SET TABLESPACE %2").arg(t, m_name)))
                return QStringLiteral("table not moved: ") + m_c.lastError();
            m_moved << t;
        }
        if (!m_c.exec(QStringLiteral("CREATE TABLE relleno_disco (t TEXT) TABLESPACE %1").arg(m_name)))
            return m_c.lastError();
        // Rows of 1 KB stored as they stand (no compression, no TOAST), in ever smaller
        // batches until not one more fits.
        if (!m_c.exec(QStringLiteral("ALTER TABLE relleno_disco ALTER COLUMN t SET STORAGE PLAIN"))) return m_c.lastError();
        int written = 0;
        for (int rows = 64; rows >= 1; rows /= 2) {
            while (m_c.exec(QStringLiteral("INSERT INTO relleno_disco SELECT repeat(md5(g::text), 32)"
                                           " FROM generate_series(1, %1) g").arg(rows))) {
                written += rows;
                // 512 KB hold about 450 such rows: many more means the size was not kept.
                if (written > 4000) return QStringLiteral("the small file system never filled");
            }
            m_fillError = m_c.lastError();
        }
        return {};
    }

    Connection& m_c;
    QStringList m_tables, m_moved;
    QString m_name, m_problem, m_fillError;
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Runs `work` with the disk full for the scratch's engine and answers its text: on SQLite
// in a child under a 16 KB size limit, on a connection of its own installed as the shared
// one (the WAL emptied first, so that the first pages the work writes meet the limit); on
// PostgreSQL on `main` with `pgTables` in a full tablespace. Empty with *problem set when
// the disk could not be made full (a reason to skip) or the child failed.
inline QString underFullDisk(testdb::Scratch& scratch, Connection& main, const QStringList& pgTables,
                             const std::function<QString(Connection&)>& work, QString* problem) {
    if (scratch.engine == testdb::Engine::Postgres) {
        const std::unique_ptr<Connection> admin = scratch.openAnother();
        FullTablespace disk(*admin, pgTables);
        if (!disk.ready().isEmpty()) {
            *problem = disk.ready();
            return {};
        }
        return work(main);
    }
    if (!main.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
        *problem = main.lastError();
        return {};
    }
    return inChildUnderSizeLimit(16 * 1024, [&] {
        const std::unique_ptr<Connection> c = scratch.openAnother();
        if (!c) return QStringLiteral("no connection in the child");
        globalsForUpdate().vpbn_conexionqx = c.get();
        return work(*c);
    }, problem);
}

// Empty when `message` names the disk in our words and then gives the engine's text;
// else what it lacks.
inline QString namesTheDisk(const QString& message) {
    for (const char* engine : {"database or disk is full", "disk I/O error", "No space left on device"}) {
        const qsizetype at = message.indexOf(QString::fromLatin1(engine));
        if (at < 0) continue;
        const QString ours = sqlErrorLine(QString::fromLatin1(engine));
        const qsizetype oursAt = message.indexOf(ours);
        if (oursAt < 0 || oursAt > at) return QStringLiteral("our line \"%1\" is not before the engine's text").arg(ours);
        return {};
    }
    return QStringLiteral("no engine text of a full disk");
}

}  // namespace fulldisk
