#pragma once
// cur_creditos_apli: the credit being paid at the desk, the loan with its credit line's
// settings, as the amount computations and the loan posting read it.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class Connection;

namespace cashdesk {

struct CreditRow {
    // The loan.
    QString cnumoperac, cidasociad, ccodigolin;
    Decimal nsaldocred, nmontoapro, ncuotapres, ntasainter, nmonpoliza, ninterevol, nintereact;
    int nfrecupago = 0;
    QDate dfechaform, dfeproxabo, dfepagreal;
    // The line.
    QString cdetalleli, cautoricaj, cmodcalcin, cnombalias, cintevenci, ccrerevolu, ccodmoneda, cusacortei, ccuotaprog,
        caplicasti, cajustarev, ccuotacrec;
    QString ccuentinte, ccuentmora, ccuentacxc, ccuentadxc, ccuentapol;
    Decimal nintermora, nporcastig, nplazocast;
    int nddiasbase = 0;
    // Computed: whole days from the real payment date to the working date and the time
    // of the read, less the frequency (none without a real payment date); the charges
    // of the period that the cancellation fills.
    std::optional<qint64> dias_atraso;
    Decimal cargos;
    // Every column of the loan as read, for the posting.
    Cursor loan;

    bool revolving() const { return ccrerevolu == QLatin1String("S"); }
};

// Whole days from `paid` to `now` (a date-time), less the frequency.
qint64 daysInArrears(const QDate& paid, const QDateTime& now, int frequency);

// The loan of the member with that operation, with its line. Answers the read's outcome:
// false when it failed or no loan matched (`out` is then left empty).
bool readCredit(Connection& c, const QString& memberId, const QString& operation, const QDateTime& now,
                std::optional<CreditRow>& out);

// What a read of the loan (crprestamo p) left-joined to its credit line (crcodlinea l)
// adds to its select list, each column after a comma, so that its row carries what
// readCredit and the period's charges (loans::fun_cargosperiodoOf) read: the loan's own
// columns by their names, the line's settings prefixed "l_" (the loan has columns of the
// same names). The row must also carry the loan's cidasociad, nsaldocred, ntasainter,
// dfepagreal and dfeproxabo, and l_line (the line's code, NULL without a line).
QString heldCreditColumns();
// readCredit over such a row already read: false when it holds no loan or the loan has no
// line, as the read would answer.
bool creditOfHeld(const Cursor& held, const QDateTime& now, std::optional<CreditRow>& out);

}  // namespace cashdesk
