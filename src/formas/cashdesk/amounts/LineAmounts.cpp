/*
 * Answers the payroll-in-transit switch from the draft line's own mark when it has one, without a
 * query, and otherwise from the employer's row.
 */
#include "LineAmounts.h"

#include "db/Connection.h"

namespace cashdesk {

bool lineDecidesTransit(const CurrentLine& line) {
    // "OT" with "Certificados" passes on its leading C; "OT" with "Productos" leaves the answer to
    // the employer.
    return line.exists && line.origen.trimmed() == QLatin1String("OT") && line.ctipotrans.trimmed().startsWith(u'C');
}

bool considera_planitran(Connection& c, const QString& employer, const CurrentLine& line) {
    if (lineDecidesTransit(line)) return line.cplanitran;
    if (employer.trimmed().isEmpty()) return false;
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT cconsitran FROM asinttrab WHERE cinstasoc = ?"), {employer.trimmed()}, &r))
        return true;
    return !r.isEmpty() && r.value(0, 0).toString().trimmed() == QLatin1String("S");
}

}  // namespace cashdesk
