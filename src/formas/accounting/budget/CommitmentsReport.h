#pragma once
// The budget commitments of a period (cocompromi, written by the bank documents) with
// each account's description, for the report prrecompro: the period's first and last day
// both included, optionally one account, and in the installation 0047 optionally one
// cost centre ("A" standing for all). Commitments whose account the chart lacks are never
// read. Ordered by account, then document number.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace budget {

inline const QString kAllCentres = QStringLiteral("A");

struct CommitmentsRequest {
    QDate from, to;
    bool byAccount = false;
    QString account;
    bool centreFilter = false;   // the installation 0047
    QString centre;              // kAllCentres for every centre
};

struct CommitmentsResult {
    enum class Kind { Rows, BadRange, ReadFailed, Empty } kind = Kind::Rows;
    Cursor rows;       // curcocompromi: every column of cocompromi, then cdescripci
    QString message;   // what the screen shows when there are no rows
};

CommitmentsResult gatherCommitments(Connection& c, const CommitmentsRequest& r);

}  // namespace budget
