#pragma once
// The header of each member's statement (datos_0158) and its five companion sets, read
// for a block of members at once and split by member here: one statement for the
// headers with the default account (the companion cuentas), one for both salary sets and
// one for the notes, whatever the block's size. The member ids travel as
// one bound list.
#include "RunOptions.h"

#include "db/Cursor.h"

#include <QDate>
#include <QStringList>
#include <map>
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

struct BlockHeaders {
    std::map<QString, Cursor> datos;        // datos_0158 by member; a member without one has no row
    std::map<QString, QString> photo;       // the stored photo path by member
    std::map<QString, Cursor> sala1, sala2, cuentas, embargo, sobregiro;
    std::map<QString, QString> mensajes;    // each member's notes joined, one a line
    std::map<QString, QDate> statementDate; // vlcc_dfechaesta by member (format 3: its latest applied cut-off)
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
