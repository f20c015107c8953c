#pragma once
// The ranges of percentages by time of the savings product that pays one (deranahorr):
// per line the months from and to and the percentage. Opened by the products-area
// parameters with the product's code; the lines are replaced in one transaction.
//
// Controls: lblproducto, grdrangos (Monto months and percentage editable), cmdagregar,
// cmdborrar, cmdgrabar, cmdsalir.
#include "clases/forms/frmformsimple.h"

class InstalmentRangesGrid;
class QLabel;
class QPushButton;

class defpranaho : public frmformsimple {
    Q_OBJECT
public:
    defpranaho(const QString& product, QWidget* caller);

    const QString& product() const { return m_product; }
    Cursor& lines();
    InstalmentRangesGrid* grid() const { return m_grid; }

    void addLine();
    void deleteLine();
    // Checks the lines and replaces the product's stored ones; true when they were stored.
    bool save();

    // The line breaking a rule (months from above months to, a range that starts at or
    // before the previous one ends, a negative percentage); -1 when none.
    static int firstBrokenLine(const Cursor& lines);
    static QString brokenMessage();

protected:
    bool load() override;

private:
    QString m_product;
    QLabel* m_label = nullptr;
    InstalmentRangesGrid* m_grid = nullptr;
};
