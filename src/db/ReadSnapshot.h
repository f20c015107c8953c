#pragma once
// One state of the database for a group of reads: while a ReadSnapshot lives, every read
// on the connection sees the rows as they stood at its first read. PostgreSQL runs them
// in a REPEATABLE READ READ ONLY transaction; SQLite in one transaction (a reader there
// sees one state of the file until the transaction ends). The transaction is rolled
// back when the snapshot ends: nothing is written through it.
//
// Inside a caller's transaction the reads already share that transaction's state and the
// snapshot opens nothing.
class Connection;

class ReadSnapshot {
public:
    explicit ReadSnapshot(Connection& c);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // False when the transaction could not be opened (the connection's last error says why).
    bool ok() const { return m_ok; }

private:
    Connection& m_c;
    bool m_opened = false;
    bool m_ok = false;
};
