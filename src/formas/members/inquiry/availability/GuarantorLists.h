#pragma once
// The guarantees seen from both sides, without widgets: the loans and the applications
// in study that the member guarantees (met_traecredifiados), and the guarantors of the
// member's own loans with a balance (met_credifiandores), both into curcrfiador01. The
// number of guarantors, the debtors' arrears, the charges per instalment and the
// guarantor deductions are read once for all the rows, never once per row.
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

namespace guarantees {

inline const QString kCursor = QStringLiteral("curcrfiador01");
inline const QString kInStudy = QStringLiteral("SOLICITUD EN ESTUDIO");

// The columns of curcrfiador01, in order.
const QStringList& columns();

class GuarantorLists {
public:
    GuarantorLists(Connection& c, Installation in, QDate workingDate);
    // The loans the member guarantees ("O" rows) and the applications in study whose
    // guarantor he is ("S" rows); without `cancelled`, only loans with a balance and
    // applications with an approved amount. False when the read failed (the list is then
    // empty, as it is when nothing is found).
    bool met_traecredifiados(const QString& memberId, bool cancelled, Cursor& out);
    // The guarantors of the member's loans that have a balance, with their priority and
    // each guarantor's own deductions mark.
    bool met_credifiandores(const QString& memberId, Cursor& out);

private:
    Connection& m_conn;
    Installation m_in;
    QDate m_today;
};

}  // namespace guarantees
