#pragma once
// Small rules of the statement screen's filter panel, without widgets: the first and last
// selected values of a list (met_menormayor) and the total width of the chosen columns
// (met_largorepo, the hidden "Longitud Total del Reporte:").
#include "SelectionFilters.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace statements {

// An entry of a multi-select list: its columns (1 the shown text, 2 the code) and whether
// it is selected.
struct ListEntry {
    QStringList columns;
    bool selected = false;
};

struct ListRange {
    QString menor;   // vpbccodmenor0502: the first selected value in list order
    QString mayor;   // vpbccodmayor0502: the last
};

// Both empty when no entry is selected; the same value when one is.
ListRange met_menormayor(const std::vector<ListEntry>& entries, int column);

// The width the sub-department's column counts when "Sub Departamento" is checked, and
// the signature's when "Imprimir Firma" is.
inline constexpr int kSubdepartmentWidth = 25;
inline constexpr int kSignatureWidth = 10;

// The counted widths of the checked columns, plus the signature and the sub-department.
int met_largorepo(const SelectionFilters& f, bool signature);

}  // namespace statements
