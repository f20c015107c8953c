#pragma once
// Sending printed cheques back to printing (screen bafpreimpr), without widgets: the
// cheques "I" or "A" of one account created from the working date minus
// gesegurban.nnumdiarei days (the day alone when unset) to the day's end, highest first;
// the run in one transaction sets each marked cheque to "N" with the reprint mark "R",
// nothing else of the document changed, so the issue prints it again without a second
// entry.
//
// Each UPDATE names the status the cheque was listed in ("I" or "A") and must touch one
// row: an annulled, reconciled or renumbered cheque is never sent back; it is skipped and
// named. The transit balance is lowered (bankbalance's Reprint row) only for a cheque
// that was "A" on continuous forms, which the issue run raises again.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Connection;

namespace reprint {

struct ListedCheque {
    qint64 number = 0;
    Decimal amount;
    QString status;                  // "I" or "A", as listed
};

struct ReprintResult {
    bool ok = false;
    QString message;
    std::vector<qint64> changed, skipped;
    QString skippedNotice() const;
};

class ChequeReprint {
public:
    using Progress = std::function<void(double percent)>;
    explicit ChequeReprint(Connection& c) : m_c(c) {}

    // nnumdocume, dfechacrea, cbenefbanc, nmontomovi, cstatusmov; false with the message
    // ("Error al seleccionar los parámetros de seguridad de bancos", "Error al seleccionar
    // los movimientos bancarios").
    bool list(const QString& account, const QDate& workingDate, Cursor* out, QString* error);
    ReprintResult run(const QString& account, const std::vector<ListedCheque>& marked, const Progress& progress = {});

private:
    Connection& m_c;
};

}  // namespace reprint
