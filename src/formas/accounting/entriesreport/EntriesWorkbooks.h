#pragma once
// The two workbooks of the entries report:
//  - the header list of client 0008 (met_emitirexcel): company, "Núcleo de Contabilidad",
//    the title, the headings A to F and one row per entry of Cur_AsienFinal_0102;
//  - client 0513's special report (met_repespecialvestrano): the title block with the
//    selection's description, the headings A to G with borders, one row per line of
//    cur_reporte and the "Total general" row.
// Each answers whether the file was written, with the writer's reason when not.
#include "db/Cursor.h"

#include <QString>
#include <functional>

namespace entriesreport {

using Progress = std::function<void(const QString& text)>;

// The header list's progress: "Exportando a Excel", a line break, the percentage (no
// decimals when it is an even whole number, two otherwise) and " %".
QString headerListProgress(int position, int count);

bool writeHeaderList(const QString& path, const Cursor& headers, const QString& company, const Progress& progress,
                     QString* error);

struct SpecialTitle {
    QString company;       // vpbc_nomempresa
    QString preparedBy;    // vpbc_nomusuario
    QString description;   // the selection
};
bool writeSpecialReport(const QString& path, const Cursor& lines, const SpecialTitle& title, const Progress& progress,
                        QString* error);

}  // namespace entriesreport
