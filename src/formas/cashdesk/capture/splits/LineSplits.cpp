/*
 * Walks the captured lines once, passing the undivided ones straight to the result and gathering
 * the shares of the others aside until the end. The first distribution refused empties the result,
 * so the caller never receives part of a receipt.
 */
#include "LineSplits.h"

namespace cashdesk::capture::splits {

// Fields are copied one by one, so a new field of TransactionLine reaches the shares only when it
// is added here. cnombrcurs is left out on purpose of the result: a share line names no
// distribution and would not be split again.
TransactionLine shareLine(const TransactionLine& line, const DistributedPart& part) {
    TransactionLine s;
    s.corigenmov = QStringLiteral("A");
    s.ccodconcep = line.ccodconcep;
    s.cproductos = line.cproductos;
    s.ccodtipabo = line.ccodtipabo;
    s.cdocumento = line.cdocumento;
    s.cdesproduc = line.cdesproduc;
    s.cdesmovimi = line.cdesmovimi;
    s.cdesconcep = line.cdesconcep;
    s.ctipotrans = line.ctipotrans;
    s.nnumcuotas = line.nnumcuotas;
    s.nsaldoactu = line.nsaldoactu;
    s.nsaldinter = line.nsaldinter;
    s.ccreaplani = line.ccreaplani;
    s.carregload = line.carregload;
    s.cidfiadore = line.cidfiadore;
    s.dfetransac = line.dfetransac;
    s.loanMark = line.loanMark;
    s.origen = line.origen;
    s.nmontotran = part.amount;
    s.ccuentacon = part.ccuentadis;
    return s;
}

SplitLines met_actudetall(const std::vector<TransactionLine>& lines, const Distributions& distributions,
                          const QString& tipo_transaccion) {
    SplitLines out;
    if (tipo_transaccion == QStringLiteral("Productos") || tipo_transaccion == QStringLiteral("Créditos")) {
        out.lines = lines;
        return out;
    }
    // Lines A, B and C, with B split in two, come out as A, C, B1, B2.
    std::vector<TransactionLine> shares;
    for (const TransactionLine& line : lines) {
        const QString name = line.cnombrcurs.trimmed();
        if (name.isEmpty()) {
            out.lines.push_back(line);
            continue;
        }
        // The name is looked up trimmed, so a key of the map matches only if it has no outer
        // blanks.
        const auto found = distributions.find(name);
        // A line whose distribution is gone cannot be split, and applying it whole would
        // post it on an account the cashier did not choose.
        const DistributionResult split = found == distributions.end()
                                             ? DistributionResult{false, QStringLiteral("La distribución no existe."), {}}
                                             : distribution::distribute(line.nmontotran, found->second);
        if (!split.ok) {
            out.ok = false;
            // Both texts go into one arg call, so a "%2" inside a concept's name is not taken for
            // the placeholder.
            out.message = QStringLiteral("No se pudo distribuir la línea del concepto %1 por centros de costo: %2")
                              .arg(line.cdesconcep.trimmed().isEmpty() ? line.ccodconcep.trimmed() : line.cdesconcep.trimmed(),
                                   split.message);
            out.lines.clear();
            return out;
        }
        for (const DistributedPart& part : split.parts) shares.push_back(shareLine(line, part));
    }
    out.lines.insert(out.lines.end(), shares.begin(), shares.end());
    return out;
}

}  // namespace cashdesk::capture::splits
