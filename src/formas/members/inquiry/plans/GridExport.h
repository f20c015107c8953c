#pragma once
// The export of a grid's rows to a spreadsheet that opens on the desktop (send_to_excel):
// chosen columns of a cursor under their headings and a title, written to a temporary
// .xlsx and handed to the desktop's default application for such files; the user saves
// or discards it there.
//
//   plans::send_to_excel(session().cursor("curcrhrevpres01"), "dfecharevi|ntasaante|ntasanuev",
//                        "Fecha|Tasa anterior|Tasa nueva", QString(), "Revisiones de tasa");
//
// The sheet: C3 "Compañia: " and the association's name, C4 the title, C6 "Preparado
// por: " and the signed-in user's name, rows 3 to 6 bold and merged over C to K; the
// headings in row 8 from column C (bold, thin black border, yellow fill); one row per
// cursor row from row 10, one column per field, every cell with a thin black border.
// Texts are text cells, trimmed (a code keeps its leading zeros); numbers and dates are
// typed cells; an empty value is an empty text in a column of texts and 0 otherwise. The
// columns that have a heading are fitted to what they hold.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace plans {

// met_str_to_arr: the pieces of `text` between the occurrences of `delimiter` (sought
// without regard to case), one more than the occurrences; pieces are not trimmed. An
// empty text gives one empty piece.
QStringList met_str_to_arr(const QString& text, const QString& delimiter);

struct GridExportTitle {
    QString company;      // vpbc_nomempresa
    QString title;        // the caller's title
    QString preparedBy;   // vpbc_nomusuario
};

// Writes the export sheet of `rows` (fields and headings joined by "|") to `path`; false
// with the reason when the file could not be written.
bool writeGridExport(const QString& path, const Cursor& rows, const QString& fields, const QString& headings,
                     const GridExportTitle& title, QString* error = nullptr);

// send_to_excel(ztabla, zcampos, encabezado, vlcc_archivo, vlcc_reporte): the export
// under the signed-in workstation's company and user, opened on the desktop
// (office::openWorkbook, which tests replace). The file
// name is not used (the workbook is a temporary one). False after a message when the
// workbook could not be written or opened.
bool send_to_excel(const Cursor& rows, const QString& fields, const QString& headings, const QString& fileName,
                   const QString& title);

}  // namespace plans
