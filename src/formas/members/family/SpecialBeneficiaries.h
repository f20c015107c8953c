#pragma once
// The special beneficiaries report of the family report (client 0285): the beneficiaries
// of one type whose age lies in a range, read through USP_SEL_ReporteEspeciaBenefi_FILTER
// and written to the workbook "Reporte_especial" in the print folder.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <functional>

namespace specialbeneficiaries {

struct Choice {
    QString member;
    QString type;
    int lowest = 0;
    int highest = 13;
    QDate today;
};

// The procedure's rows with cedadfamil and cedad filled, those aged from `lowest` to
// `highest` (both included) kept. False when the procedure failed.
bool rows(Connection& c, const Choice& choice, Cursor* out);

// The workbook's path (".xlsx") in the print folder.
QString workbookPath(const QString& printFolder);

// The title rows, the headings (bold, bordered, grey fill), one bordered text row per
// beneficiary and the total; `progress` hears "Exportando  NN% ..." after each row.
bool writeWorkbook(const QString& path, const QString& company, const Cursor& rows,
                   const std::function<void(const QString&)>& progress, QString* error);

}  // namespace specialbeneficiaries
