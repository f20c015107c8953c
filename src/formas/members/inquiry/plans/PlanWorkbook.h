#pragma once
// The payment plan as a workbook (met_planpagoexcel): "Plan_de_pagos_" and the member id,
// in the general print folder, as a real .xlsx file. Title rows 1 to 6, the plan's
// conditions in rows 8 to 12 as label and value cells, headings in row 14, one row per
// instalment from row 15 and "Totales:" with the four sums right under the last one.
// Labels are bold, size 11, thin-bordered on a grey fill; values bold, size 11,
// thin-bordered; amounts "#,##0.00", counts "#,##0", dates real date cells "dd/mm/yyyy".
//
// The member id becomes a file-name component of letters, digits, "-" and "_" only, and a
// path that would leave the print folder is refused: an id cannot name another folder.
#include "PlanFormRules.h"

#include <QString>
#include <functional>

class Connection;

namespace plans {

// The title texts of rows 1, 3 and 5.
struct PlanWorkbookTitle {
    QString company;          // vpbc_nomempresa
    QString caption;          // vpbc_detaaplica
    QString workCentreWord;   // vpbc_ctrabajo
};

// The workbook's path (with ".xlsx") for a member in a folder, or empty with the reason
// when no safe name can be made or the path leaves the folder.
QString planWorkbookPath(const QString& folder, const QString& memberId, QString* refusal);

// Writes the cells; `progress` hears "Exportando  NN% ..." after each instalment. False
// with the library's reason when the file could not be written.
bool writePlanWorkbook(const QString& path, const PlanPrintValues& v, const loans::PaymentPlan& plan,
                       const PlanWorkbookTitle& title, const std::function<void(const QString&)>& progress,
                       QString* error);

// The whole export with its questions and messages: the folder from the general
// parameters, fnc_existearchivo, the replacement asked, the notices and the closing
// message with the path. False when it stopped before writing.
bool met_planpagoexcel(Connection& c, const PlanPrintValues& v, const loans::PaymentPlan& plan, const QString& memberId,
                       const std::function<void(const QString&)>& notice = {});

}  // namespace plans
