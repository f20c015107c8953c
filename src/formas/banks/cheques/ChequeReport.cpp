/*
 * Turns one composed cheque into the rows, variables and layout name that a report needs. The
 * layout's cutigrafic flag picks the path: off, the composed text lines become the rows of the
 * common graphic report; on, the cheque's data is repeated beside each detail line for the report
 * layout it names. The signature check is a separate query whose answer the caller passes in, and
 * it affects the graphic path alone.
 */
#include "ChequeReport.h"

#include "db/Connection.h"
#include "services/AmountInWords.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QDir>
#include <QStandardPaths>

namespace cheques {

// Only the path is built here; the folder is not created or checked.
QString signatureFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("firmas"));
}

// COUNT(*) gives one row even when no range matches, so reading row 0 needs no check. On failure
// *allowed is left unset, so the caller must look at the return value first.
bool signaturesFor(Connection& c, const QString& account, const Decimal& amount, bool* allowed, QString* error) {
    Cursor ranges;
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM barangfirm WHERE cctabancar = ? AND caplfiraut = 'S' AND ? BETWEEN nmontoinic AND nmontofina"),
                {account.trimmed(), amount}, &ranges)) {
        *error = QStringLiteral("Error al seleccionar los rangos de montos para la emisión de firmas\n") + sqlErrorMessage(c);
        return false;
    }
    *allowed = ranges.value(0, 0).toInt() > 0;
    return true;
}

Cursor curimprcks(const QStringList& graphic, const ChequeLayout& layout, bool signatures) {
    Cursor rows({QStringLiteral("columna1"), QStringLiteral("columna2"), QStringLiteral("columna3"), QStringLiteral("columna4")});
    // The row count is fixed: value(i) gives an empty text past the end of a short list, and lines
    // beyond the count are dropped.
    for (int i = 0; i < kGraphicLines; ++i) {
        // nlineafirm counts from 1, so 20 marks the row at index 19, and 0 marks none. The mark in
        // columna2 is set even when signatures are not allowed; only the two file names depend on
        // that.
        const bool line = layout.nlineafirm > 0 && layout.nlineafirm == i + 1;
        rows.append({graphic.value(i).left(180), line ? 1 : 0, line && signatures ? layout.cubicfirm1.trimmed() : QString(),
                     line && signatures ? layout.cubicfirm2.trimmed() : QString()});
    }
    return rows;
}

// The day has no leading zero: the 5th of March 2024 gives "5 de ", the month's name, then " de
// 2024".
QString fechaletra(const QDate& d) {
    return QString::number(d.day()) + QStringLiteral(" de ") + fun_mesgener(d.month()) + QStringLiteral(" de ") + QString::number(d.year());
}

Cursor chequeRows(const ChequeData& c, const QString& beneficiary, const QString& entry, const std::vector<ReportLine>& lines) {
    Cursor rows({QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("cbenefbanc"), QStringLiteral("nmontomovi"),
                 QStringLiteral("cdescripc1"), QStringLiteral("cdescripc2"), QStringLiteral("cusuariosi"), QStringLiteral("cidasociad"),
                 QStringLiteral("cnumasient"), QStringLiteral("montoletra"), QStringLiteral("fechaletra"), QStringLiteral("nnumdocdet"),
                 QStringLiteral("ccuentacon"), QStringLiteral("cdescripci"), QStringLiteral("ctipomovim"), QStringLiteral("nmontodeta"),
                 QStringLiteral("ntipocambi"), QStringLiteral("cescopia")});
    // Values are matched to columns by position: these 11 and the 7 added per line must follow the
    // 18 names above in the same order.
    const Cursor::Row head{c.nnumdocume, c.date, beneficiary, c.nmontomovi, c.cdescripc1, c.cdescripc2, c.cusuariosi, c.cidasociad,
                   entry, fnccar_curtolet(c.nmontomovi), fechaletra(c.date)};
    auto add = [&](const ReportLine* l) {
        Cursor::Row r = head;
        if (l) r.insert(r.end(), {l->nnumdocume, l->ccuentacon, l->cdescripci, l->ctipomovim, l->nmontomovi, l->ntipocambi, l->cescopia});
        else r.insert(r.end(), {qint64(0), QString(), QString(), QString(), Decimal(), Decimal(1), QString()});
        rows.append(std::move(r));
    };
    for (const ReportLine& l : lines) add(&l);
    // Without detail the cheque still needs a row to be printed, so one is added with empty line
    // columns and a rate of 1.
    if (lines.empty()) add(nullptr);
    return rows;
}

ChequeReportJob chequeReport(const ChequeLayout& layout, const Composition& composed, const ChequeData& cheque,
                             const QString& beneficiary, const QString& entry, const std::vector<ReportLine>& lines,
                             const Installation& in, bool signatures, bool copy, const QString& screen,
                             const QString& signatureFolder) {
    ChequeReportJob job;
    // Set before the paths part, so both reports receive the folder.
    job.variables.set(kSignatureFolderVariable, signatureFolder);
    if (!layout.cutigrafic) {
        job.layout = kGraphicReport;
        job.screen = screen;
        job.rows = curimprcks(composed.graphic, layout, signatures);
        return job;
    }
    // Lower case matters below, where the name is compared with "bareckbacs" exactly.
    job.layout = layout.cformgrafi.trimmed().toLower();
    job.screen = job.layout.compare(QLatin1String("bareckbn04"), Qt::CaseInsensitive) == 0 ? QStringLiteral("pant") + screen : screen;
    // The detail: only the installations that keep it; 0046's copy without it (but for BARECKBACS).
    std::vector<ReportLine> detail;
    const bool bacs = job.layout == u"bareckbacs";
    if (keepsDetailForReports(in) && !(copy && in.isClient({"0046"}) && !bacs)) {
        detail = lines;
        // A client that keeps its detail but matches no rule, such as 0151, passes the lines on
        // uncut and without a closing line.
        if (const auto rule = lineCountRule(in, layout.cformgrafi)) detail = reportLines(lines, *rule, in, copy);
    }
    job.rows = chequeRows(cheque, beneficiary, entry, detail);
    return job;
}

}  // namespace cheques
