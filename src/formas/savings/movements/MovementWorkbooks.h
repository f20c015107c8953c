#pragma once
// The spreadsheets of the product movements report, written as .xlsx: the detailed sheet
// (blocks per group with their subtotal formulas), the summarised sheet (with its total
// formulas), client 0023's unformatted sheet (one cell per field), the payroll sheet
// "Movimientos Aplicados" and the balances sheet. Each writes one file and answers
// whether it was written.
#include "SummarisedMovements.h"

#include <QString>

namespace savingsmovements {

struct SheetHeading {
    QString company;       // vpbc_nomempresa
    QString conditions;    // vloc_condiciones
};

// The file the export writes: the folder and the name of the path box, with ".xlsx".
QString exportFileName(const QString& pathBox);

// met_cformato1. `order` is the detailed order choice: the blocks follow their group's
// own value (the movement day for "Fecha Transacción"), not its text. `identity0186`
// adds the identity number and birth date after the name.
bool writeDetailedSheet(const QString& file, const Cursor& histo, int order, bool identity0186,
                        const SheetHeading& h, QString* error);
// met_cformato2, with the group caption of the grouping.
bool writeSummarySheet(const QString& file, const Cursor& summary, Grouping g, const SheetHeading& h, QString* error);

// met_masccedula: the identity number laid into its type's mask (each '9' takes the next
// character of the number, the other characters stand as they are; the characters left
// over follow). The number unchanged when the member's type has no mask; none when the
// mask cannot be read.
std::optional<QString> maskedIdentity(Connection& c, const QString& identity);

// met_cformato3 (client 0023): per row "0", the name, the masked identity, an empty
// field and the deposits with two decimals, each field in its own cell. `mask` answers
// met_masccedula for a number.
bool writeUnformattedSheet(const QString& file, const Cursor& summary,
                           const std::function<QString(const QString&)>& mask, QString* error);

// met_excel_planillas: "Movimientos Aplicados".
bool writePayrollSheet(const QString& file, const Cursor& rows, const QString& caption, const QDate& today,
                       const SheetHeading& h, QString* error);

// met_excels. `closing`: whether the closing balance column is a balance (no movement
// filters); otherwise it is left empty.
bool writeBalancesSheet(const QString& file, const Cursor& rows, const QDate& from, const QDate& to, bool newColumns,
                        bool closing, const SheetHeading& h, QString* error);

}  // namespace savingsmovements
