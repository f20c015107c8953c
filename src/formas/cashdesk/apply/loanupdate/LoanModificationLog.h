#pragma once
// The loan-modification log of client 0462: every instalment or term change the desk
// makes to a loan is handed to the server procedure Usp_Ins_Créditos_BitModOperacio_Filter
// at the end of the loan's posting. The loan's instalment, rate and term are read when
// the log is armed, before the update writes the new ones, so the log gets the values
// before and after the change. Databases without the procedure log nothing.
#include "core/Decimal.h"

#include <QString>
#include <optional>

class Connection;
struct Installation;

namespace cashdesk::apply::loanupdate {

inline const QString kModificationLogProcedure = QString::fromUtf8("Usp_Ins_Créditos_BitModOperacio_Filter");

// The change to log: a new instalment (the loan's term stays) or a recalculated term
// (newTerm; the instalment after is then the line's, 0.00).
struct LoanModification {
    QString member, operation, user;
    Decimal newInstalment;
    std::optional<qint64> newTerm;
};

class LoanModificationLog {
public:
    // Reads the loan as it stands; false with the engine's text in `mensaje` when the read
    // fails or the loan is missing.
    bool arm(Connection& c, const LoanModification& change, QString* mensaje);
    // Runs the procedure when armed on an installation whose database holds it; true
    // otherwise. A failure fails the posting with the procedure's or the engine's text.
    bool write(Connection& c, const Installation& installation, QString* mensaje) const;

private:
    struct Armed {
        LoanModification change;
        Decimal instalmentBefore, rate;
        qint64 termBefore = 0;
    };
    std::optional<Armed> m_armed;
};

}  // namespace cashdesk::apply::loanupdate
