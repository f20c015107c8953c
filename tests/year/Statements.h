#pragma once
// The members' account statements of a month, issued as the statement screen's issue
// button issues them: the selection by a list of ids, the run of format 1 on the
// "Archivo PDF" printer, which writes one file "EC_" and the member's id in the print
// folder.
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace year {

class Statements {
public:
    explicit Statements(Connection& c) : m_c(c) {}

    // The statements of `members` on `day` into `folder` (the print folder while they
    // run). Empty when issued, else what the run said.
    QString issue(const QDate& day, const QStringList& members, const QString& folder);

private:
    Connection& m_c;
};

}  // namespace year
