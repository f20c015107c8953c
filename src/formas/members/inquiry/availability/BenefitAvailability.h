#pragma once
// How much of a benefit usable with credit the member has used in one period and what
// is left, without widgets. Reads that fail leave empty lists and zeros, without a message.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDateTime>
#include <QString>

class Connection;

namespace benefits {

inline const QString kBenefits = QStringLiteral("curBeneficios");
inline const QString kPeriods = QStringLiteral("CurPeriodos");
inline const QString kUses = QStringLiteral("curmovibene");

struct PeriodFigures {
    Decimal benefit;    // txtnMontoBene
    Decimal used;       // txtMontoUtil
    Decimal net;        // txtDispoNeto
};

class BenefitAvailability {
public:
    explicit BenefitAvailability(Connection& c) : m_conn(c) {}
    // curBeneficios: the benefits usable with credit (caplicacre "S"), by description.
    void readBenefits(Cursor& out);
    // CurPeriodos: the periods of a benefit by start date, with Periodo "dd/MM/yyyy-dd/MM/yyyy".
    void readPeriods(const QString& benefit, Cursor& out);
    // curmovibene: the member's uses of the benefit from the period's start day up to
    // the end of its last day, with the supplier's name; the figures of the period.
    PeriodFigures readUses(const QString& memberId, const QString& benefit, const Cursor& periods, int period, Cursor& out);

    static const QStringList& useColumns();

private:
    Connection& m_conn;
};

}  // namespace benefits
