#pragma once
// The loan items of a payroll whose credit line has rising instalments (crcodlinea
// ccuotacrec "S"): read for an employer, payroll type and cut-off day, and their
// instalments changed. An item's instalment is its amortisation plus its interest,
// policy, charges and moratorium; a new instalment moves the amortisation (and the
// balance still owed by the same difference), the other parts stay as the run wrote
// them, so an instalment below those parts is refused.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace payroll {

class RisingInstalments {
public:
    explicit RisingInstalments(Connection& c) : m_c(c) {}

    // The items, by member and operation; false when the read fails (lastError()).
    bool read(const QString& employer, const QString& type, const QDate& cutOff, Cursor* rows);
    // The part of row r's instalment that is not amortisation.
    static Decimal fixedPart(const Cursor& rows, int r);
    // Writes the rows whose ncuotareal differs from `before` (the instalments as read)
    // in one transaction; nothing is written when one fails or is refused. The message
    // says why (ours first, then the engine's).
    bool save(const QString& employer, const QString& type, const QDate& cutOff, const Cursor& rows,
              const std::vector<Decimal>& before);
    const QString& message() const { return m_message; }

private:
    Connection& m_c;
    QString m_message;
};

}  // namespace payroll
