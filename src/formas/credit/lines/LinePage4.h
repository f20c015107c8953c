#pragma once
// Page 4 "Derechos" of the credit-line screen: the grid of the items attached to the line
// shown, one kind at a time.
#include <QList>

class QWidget;

namespace line {

// The widths of the grid's columns for a kind of `columns` columns: 80 and 450 for two,
// 450 / (n - 1) each for more.
QList<int> rightsWidths(int columns);
// Reads the items of kind `kind` (its index among rightsKinds()) for the line shown
// (vpbc_codigolin) into the screen's CurGrdDerecho0401 and shows them in the page's grid,
// with the kind's headings and widths; items that cannot be read show no rows.
void showRights(QWidget* page, int kind);

}  // namespace line
