/*
 * Turns one deposit into several captured lines: the member's instances are read, the admission
 * fee is set aside for one of them and the rest is divided by weight. The lines share their
 * capture time, concept and kind, and by these sameSplit later recognises them as one group.
 * writeShares puts them into the capture and, for a modified deposit, first takes the old group
 * out. The capture is changed in memory only.
 */
#include "ProductShares.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

#include <algorithm>

namespace cashdesk::capture::splits {

namespace {
const QString kFeeProduct = QStringLiteral("0002");
// The three entries fill the query's three product placeholders by index, and sameSplit tests
// against the same list, so another product also needs another placeholder.
const QStringList kSharedProducts = {QStringLiteral("0002"), QStringLiteral("0027"), QStringLiteral("0028")};
constexpr int kDecimals = 2;
}  // namespace

bool isSharedDeposit(const Installation& installation, const QString& tipo_transaccion, const QString& product) {
    return installation.isClient({"0178"}) && tipo_transaccion == QLatin1String("Productos") &&
           product.trimmed() == kFeeProduct;
}

std::vector<Decimal> proportionalShares(const Decimal& amount, const std::vector<Decimal>& weights) {
    std::vector<Decimal> out;
    Decimal total;
    for (const Decimal& w : weights) total += w;
    // Stops a division by zero. The caller's query keeps only percentages above 0, so there it
    // gets one part per row and can index the parts by row.
    if (weights.empty() || total.signum() <= 0) return out;
    const Decimal whole = amount.rounded(kDecimals);
    Decimal given;
    for (size_t i = 0; i < weights.size(); ++i) {
        const Decimal left = whole - given;
        // Weights are measured against their own total and need not add up to 100: 30 and 20 split
        // 100.00 into 60.00 and 40.00. Three equal weights give 33.33, 33.33 and, as the last
        // takes what is left, 33.34.
        Decimal part = i + 1 == weights.size() ? left : (whole * weights[i] / total).rounded(kDecimals);
        // Rounding up many small shares could give away more than the amount.
        part = std::min(part, left);
        // For 0.03 over five equal weights each 0.006 rounds to 0.01, so the first three parts use
        // up the amount and the other two are 0.00.
        out.push_back(part);
        given += part;
    }
    return out;
}

ProductShares met_distrentreproductos(Connection& c, const SharedDeposit& deposit) {
    ProductShares out;
    Cursor r;
    // The order decides which instance is last and takes the rounding's remainder. The join leaves
    // out an instance whose product has no row in decdeducci.
    const QString sql = QStringLiteral(
        "SELECT a.*, d.cdesdeducc AS cdesdeducc FROM dededucaso a JOIN decdeducci d ON d.ccoddeducc = a.ccoddeducc"
        " WHERE a.cidasociad = ? AND a.ccoddeducc IN (?, ?, ?) AND a.nmtoporcen > 0 ORDER BY a.ccoddeducc, a.cnumdeducc");
    if (!c.execTolerant(sql, {deposit.memberId.trimmed(), kSharedProducts[0], kSharedProducts[1], kSharedProducts[2]}, &r)) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Information);
        return out;
    }
    out.ok = true;
    if (r.isEmpty()) return out;

    // The instance that pays the fee: the chosen "0002" instance, else the first "0002".
    int feeRow = -1, chosenRow = -1;
    std::vector<Decimal> weights;
    for (int k = 0; k < r.rowCount(); ++k) {
        weights.push_back(r.value(k, "nmtoporcen").toDecimal());
        if (r.value(k, "ccoddeducc").toString().trimmed() != kFeeProduct) continue;
        if (feeRow < 0) feeRow = k;
        if (r.value(k, "cnumdeducc").toString().trimmed() == deposit.chosenInstance.trimmed()) chosenRow = k;
    }
    if (chosenRow >= 0) feeRow = chosenRow;
    const Decimal amount = deposit.amount.rounded(kDecimals);
    const Decimal fee = feeRow < 0 || deposit.admission.signum() <= 0 ? Decimal(0)
                                                                      : std::min(deposit.admission.rounded(kDecimals), amount);
    const std::vector<Decimal> parts = proportionalShares(amount - fee, weights);

    for (int k = 0; k < r.rowCount(); ++k) {
        TransactionLine l;
        l.corigenmov = QStringLiteral("A");
        l.ccodconcep = deposit.movementCode;
        l.cproductos = r.value(k, "ccoddeducc").toString().trimmed();
        l.ccodtipabo.clear();
        l.cdocumento = r.value(k, "cnumdeducc").toString().trimmed();
        l.cdesproduc = r.value(k, "cdesdeducc").toString().trimmed();
        l.cdesconcep = deposit.movementName;
        l.ctipotrans = deposit.ctipotrans;
        l.nnumcuotas = deposit.minimumQuota;
        l.nsaldoactu = r.value(k, "nmtoprinci").toDecimal();
        l.nsaldinter = r.value(k, "nmtointere").toDecimal();
        l.ccreaplani = deposit.creaplani;
        l.carregload = deposit.arrangement ? QStringLiteral("S") : QStringLiteral("N");
        l.cidfiadore = deposit.payer;
        l.dfetransac = deposit.capturedAt;
        l.origen = QStringLiteral("CA");
        l.cnombrcurs = deposit.nombrecurs;
        l.amortizaci = parts[size_t(k)];
        // Set on every line, zero included, because the sum below dereferences it.
        l.admision = k == feeRow ? fee : Decimal(0);
        l.nmontotran = l.amortizaci + *l.admision;
        // The test is on the sum, so a line that carries only the fee stays.
        if (l.nmontotran.isZero()) continue;
        out.lines.push_back(std::move(l));
    }
    return out;
}

// Amounts and instances are not compared; dfetransac is what separates two deposits of the same
// concept and kind, so the lines of one split must keep an identical capture time.
bool sameSplit(const TransactionLine& a, const TransactionLine& b) {
    return kSharedProducts.contains(a.cproductos.trimmed()) && kSharedProducts.contains(b.cproductos.trimmed()) &&
           a.ctipotrans == b.ctipotrans && a.ccodconcep == b.ccodconcep && a.dfetransac == b.dfetransac &&
           a.origen == b.origen && a.cnumoperac.isEmpty() && b.cnumoperac.isEmpty();
}

void writeShares(std::vector<TransactionLine>& capture, const std::vector<TransactionLine>& shares,
                 std::optional<size_t> modifying) {
    // An index beyond the capture is treated as a new line.
    if (!modifying || *modifying >= capture.size()) {
        capture.insert(capture.end(), shares.begin(), shares.end());
        return;
    }
    const TransactionLine modified = capture[*modifying];
    size_t at = *modifying;
    std::vector<TransactionLine> kept;
    for (size_t i = 0; i < capture.size(); ++i) {
        // The index test is needed because sameSplit rejects a line on another product even when
        // compared with itself.
        if (i == *modifying || sameSplit(capture[i], modified)) {
            // The position counts kept lines, not captured ones. In X, S1, Y, S2 with S2 modified,
            // it starts at 3, drops to 1 at S1 and stays there, giving X, the new shares, Y.
            at = std::min(at, kept.size());
            continue;
        }
        kept.push_back(capture[i]);
    }
    kept.insert(kept.begin() + qsizetype(std::min(at, kept.size())), shares.begin(), shares.end());
    capture = std::move(kept);
}

}  // namespace cashdesk::capture::splits
