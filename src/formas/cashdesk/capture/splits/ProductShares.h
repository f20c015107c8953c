#pragma once
// Client 0178's deposit to product "0002" (met_distrentreproductos): the deposit is shared
// between the member's instances of products "0002", "0027" and "0028" that carry a
// percentage, in proportion to it, one line each, in place of the one line the save
// would write.
//
// The shares add up exactly to the deposit: each is rounded to two decimals and the last
// takes what the rounding left. An unpaid admission fee of the chosen "0002" instance is
// paid whole by that instance's line (its admission part), and the rest of the deposit is
// what the instances share; the other lines carry no fee. Modifying a split deposit
// replaces every line of the old split by the new shares.
//
//   if (isSharedDeposit(installation, capture.tipo_transaccion, product)) {
//       const ProductShares s = met_distrentreproductos(conn, panel);
//       if (s.ok) writeShares(capture.cur_catransacc, s.lines, modifying ? std::optional(row) : std::nullopt);
//   }
#include "formas/cashdesk/capture/CaptureRecords.h"
#include "services/Installation.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::capture::splits {

using window::TransactionLine;

// What the capture panel holds for the deposit being saved.
struct SharedDeposit {
    QString memberId;        // txtcidasociad
    Decimal amount;          // the panel's amount
    QString movementCode;    // the panel's movement type: ccodconcep
    QString movementName;    // its name: cdesconcep
    QString ctipotrans;      // the window's line kind as the lines store it
    qint64 minimumQuota = 0; // the minimum-quota spinner: nnumcuotas
    bool creaplani = false;
    bool arrangement = false;           // the arrangement box: carregload "S"/"N"
    std::optional<QString> payer = QString();   // the payer list's value: cidfiadore
    QDateTime capturedAt;    // the working date with the current time
    QString nombrecurs;      // prp_nombrecurs
    QString chosenInstance;  // the "0002" instance chosen in the panel
    Decimal admission;       // the unpaid fee the amount split computed for that instance
};

struct ProductShares {
    bool ok = false;         // false: the read failed (its message has been shown)
    std::vector<TransactionLine> lines;   // empty when the member has no such instance
};

// Client 0178, a product line of product "0002".
bool isSharedDeposit(const Installation& installation, const QString& tipo_transaccion, const QString& product);

// Reads the member's instances and gives their share lines; a failed read shows
// "Problemas al consultar la base de datos" and gives no line.
ProductShares met_distrentreproductos(Connection& c, const SharedDeposit& deposit);

// `amount` shared in proportion to `weights` (all above 0): two decimals each, the last
// takes the remainder, and no part is allowed to take more than what is left.
std::vector<Decimal> proportionalShares(const Decimal& amount, const std::vector<Decimal>& weights);

// The lines of one split deposit: captured together (the same capture time and movement
// type) on the three shared products.
bool sameSplit(const TransactionLine& a, const TransactionLine& b);

// Writes the shares into the capture: appended for a new line; for a modification of the
// line at `modifying`, every line of its split (or that line alone when it was not split)
// is removed and the shares take the place of the first.
void writeShares(std::vector<TransactionLine>& capture, const std::vector<TransactionLine>& shares,
                 std::optional<size_t> modifying);

}  // namespace cashdesk::capture::splits
