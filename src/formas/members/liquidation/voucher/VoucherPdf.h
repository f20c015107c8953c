#pragma once
// The PDF copy of the liquidation voucher that client 0272 keeps in its output folder:
// "LQ_" + member id + ".pdf". The member id must be made of file-name characters only
// (letters, digits, "-" and "_"), the folder must exist and be writable (validararchivo),
// and the copy is written to a temporary file in that folder first and then renamed
// over the earlier copy, so a failed write leaves the earlier copy whole and no path
// leads outside the folder.
#include "db/Cursor.h"
#include "reports/ReportVariables.h"

#include <QString>

namespace members::liquidation {

// Writes the layout over the rows as a PDF file at `path` (the voucher's fun_genfilepdf;
// `flag` is the false every caller passes). False with the reason in *error.
bool fun_genfilepdf(const Cursor& rows, const QString& layout, const ReportVariables& values, const QString& path,
                    bool flag, QString* error);

struct VoucherCopy {
    QString path;      // the copy written
    QString problem;   // why none was written
};
VoucherCopy writeVoucherCopy(const QString& folder, const QString& member, const Cursor& rows, const QString& layout,
                             const ReportVariables& values);

}  // namespace members::liquidation
