#pragma once
// met_excel_especial: the special products workbook of the products-per-member report
// ("Cartera de Productos"): a title block, one line per report row with the member, the
// start date, the percentage, the deduction and the balances, and the general totals.
// Written to a file; the screen hands it to the desktop.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

namespace savingsreports {

struct WorkbookHeading {
    QString company;     // vpbc_nomempresa
    QString user;        // vpbc_nomusuario
    QDate today;         // vpbdfechahoy
};

// The member name of the workbook: the first surname (characters 1-12), the second
// (13-24) and the given names (15 characters from 25), each trimmed, cut to 25.
QString workbookMemberName(const QString& stored);

// `principalPlusInterest`: "Monto + interés" is checked, and the deduction column shows
// principal plus interest instead of the fixed quota. False when the file cannot be written.
bool met_excel_especial(const QString& path, const Cursor& rows, const WorkbookHeading& heading,
                        bool principalPlusInterest);

}  // namespace savingsreports
