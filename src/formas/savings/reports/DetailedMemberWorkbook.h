#pragma once
// met_excelformasodeta and met_excelformasodeta_pomeli: the detailed-member workbook of the
// products-per-member report, product by product, with its totals of members and quotas.
// Client 0010 adds the policy number, client 0220 the balance before the quota; the
// e-mail column follows "Mostrar e-mail del Asociado".
#include "SpecialProductsWorkbook.h"

namespace savingsreports {

enum class DetailedVariant { Standard, Policy0010, Balance0220 };

// False when the file cannot be written.
bool writeDetailedMemberWorkbook(const QString& path, const Cursor& rows, const WorkbookHeading& heading,
                                 DetailedVariant variant, bool withEmail);

}  // namespace savingsreports
