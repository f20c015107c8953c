#pragma once
// A cheque printed through a report layout: the graphic copy's 28 lines as the rows of
// `bareforcks` (the signature pictures on the layout's signature line, when a signature
// range of the account holds the amount), or the cheque's row with its amount and date in
// words joined to its detail lines for the report layout the cheque layout names
// (`cformgrafi`). The signature files are opened only inside the signature folder.
#include "ChequeComposer.h"
#include "ChequeReportLines.h"

#include "db/Cursor.h"
#include "reports/ReportVariables.h"

#include <QString>
#include <vector>

class Connection;

namespace cheques {

inline const QString kGraphicReport = QStringLiteral("bareforcks");
// The variable that names the signature folder to the report layouts.
inline const QString kSignatureFolderVariable = QStringLiteral("vlcc_carpetafirmas");

// What goes to the report object for one cheque.
struct ChequeReportJob {
    QString layout;
    QString screen;                // the calling screen's name ("pant" + it for BARECKBN04)
    Cursor rows;
    ReportVariables variables;
};

// The workstation's signature folder: signature paths are honoured only inside it.
QString signatureFolder();

// met_selranfirm: true in *allowed when a range of the account with caplfiraut "S" holds the
// amount (both ends included); false with the message when the ranges cannot be read.
bool signaturesFor(Connection& c, const QString& account, const Decimal& amount, bool* allowed, QString* error);

// curimprcks: columna1 (the line, 180 characters), columna2 (1 on the signature line),
// columna3 and columna4 (the signature files, on that line when `signatures`).
Cursor curimprcks(const QStringList& graphic, const ChequeLayout& layout, bool signatures);

// fechaletra: day + " de " + month name + " de " + year.
QString fechaletra(const QDate& d);

// cur_aux joined to the lines: one row per detail line (one row without lines), each with
// the cheque's columns, montoletra and fechaletra, and the entry number.
Cursor chequeRows(const ChequeData& cheque, const QString& beneficiary, const QString& entry, const std::vector<ReportLine>& lines);

// The report of one cheque: the layout and screen by the cheque layout, the rows by the
// path. `lines` are the detail lines before the installation's rules.
ChequeReportJob chequeReport(const ChequeLayout& layout, const Composition& composed, const ChequeData& cheque,
                             const QString& beneficiary, const QString& entry, const std::vector<ReportLine>& lines,
                             const Installation& in, bool signatures, bool copy, const QString& screen,
                             const QString& signatureFolder);

}  // namespace cheques
