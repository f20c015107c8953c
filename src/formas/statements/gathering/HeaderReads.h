#pragma once
// The header of each member's statement (datos_0158) and its five companion sets, read
// for a block of members at once and split by member here: one statement for the
// headers with the default account (the companion cuentas), one for both salary sets and
// one for the notes, whatever the block's size. The member ids travel as
// one bound list.
#include "RunOptions.h"

#include "db/Cursor.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class Connection;

namespace statements {

// The seniority of a member who entered on `entry`, on `today`: complete years, then
// complete months after them, then the days after those (0, 0, 0 before the entry or
// without a date).
struct Seniority {
    int anios = 0, meses = 0, dias = 0;
};
Seniority seniority(const QDate& entry, const QDate& today);

// datos_0158's columns in order, as the run's options make them.
QStringList headerColumns(const RunOptions& options);

// One member's header, companions and statement date.
struct MemberHeaders {
    Cursor datos;                          // datos_0158; no row: the member has no header (no statement)
    QString photo;                         // the stored photo path
    std::optional<Cursor> sala1, sala2, cuentas, embargo, sobregiro;   // none: the member has no such set
    QString mensajes;                      // the notes joined, one a line
    QDate statementDate;                   // vlcc_dfechaesta (format 3: the latest applied cut-off)
};

// The headers of a block's members, one entry a member however often the block names it,
// found by the member's position in the block or by its id.
class BlockHeaders {
public:
    // The entries of `ids`, empty (read() fills them).
    void reset(const QStringList& ids);
    const MemberHeaders& at(int position) const { return m_members[size_t(m_entryAt[size_t(position)])]; }
    // Null when the block does not hold the member.
    const MemberHeaders* find(const QString& id) const;
    MemberHeaders* find(const QString& id) { return const_cast<MemberHeaders*>(std::as_const(*this).find(id)); }
    std::vector<MemberHeaders>& members() { return m_members; }
    // Each position's entry (read()'s statement dates).
    const std::vector<int>& entries() const { return m_entryAt; }

private:
    std::vector<MemberHeaders> m_members;
    std::vector<int> m_entryAt;       // by position in the block
    QHash<QString, int> m_entryOf;    // by member id
};

class HeaderReads {
public:
    HeaderReads(Connection& c, const RunOptions& options);

    // The settings read once per run: the delegate parameter and the note kinds of
    // garnishments and overdrafts. False with the message when they cannot be read.
    bool prepare(QString* message);
    // The block's headers and companions, and each member's statement date. False with the message and its title when a
    // read failed (recorded in the error log).
    bool read(const QStringList& ids, BlockHeaders& out, QString* message, QString* title);
    // The first of read()'s reads, none needing another's answer, in its order: the headers,
    // the salaries and the notes (after prepare()).
    std::vector<std::pair<QString, Params>> aheadReads(const QStringList& ids) const;

private:
    std::pair<QString, Params> headerRead(const QStringList& ids) const;
    std::pair<QString, Params> salaryRead(const QStringList& ids) const;
    std::pair<QString, Params> notesRead(const QStringList& ids) const;
    bool readHeaders(const QStringList& ids, BlockHeaders& out);
    bool readSalaries(const QStringList& ids, BlockHeaders& out);
    bool readNotes(const QStringList& ids, BlockHeaders& out);
    bool readStatementDates(const QStringList& ids, BlockHeaders& out);

    Connection& m_conn;
    const RunOptions& m_opt;
    bool m_delegate = false;
    QString m_garnishments, m_overdrafts;
};

}  // namespace statements
