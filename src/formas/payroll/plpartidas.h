#pragma once
// The budget items of an employer (plpartidas; plpartida1 to plpartida3 open the same
// screen): opened with the employer's code and name it shows that employer; opened from
// the menu the user picks the employer in cboInstitucion. The grid grdPartidas lists the
// savings products and credit lines with the employer's budget item and sending file
// (both editable), grdConceptos the payroll types of the employer's slots with its credit
// concept and product movement (both editable). cmdGrabar saves both in one
// transaction (BudgetItems); cmdSalir closes.
#include "BudgetItems.h"

#include "clases/forms/frmformsimple.h"

class EditingGrid;
class QLabel;
class QLineEdit;
class cmbingrsql;
class cmdsalirforma;
class grabar;

class plpartidas : public frmformsimple {
    Q_OBJECT
public:
    explicit plpartidas(QWidget* parent = nullptr);

    const QString& employer() const { return m_employer; }
    // Shows the employer's rows; false (with the message shown) when they cannot be read.
    bool showEmployer(const QString& code);
    // cmdGrabar: true when saved.
    bool met_grabar();

protected:
    bool load() override;

private:
    void setUpGrid(EditingGrid* grid, const QStringList& fields, const QStringList& headers, const QList<int>& widths,
                   const QStringList& editable);

    QLabel* lblInstitucion = nullptr;
    cmbingrsql* cboInstitucion = nullptr;
    QLineEdit* txtcinstasoc = nullptr;
    QLineEdit* txtcnombinsti = nullptr;
    EditingGrid* grdPartidas = nullptr;
    EditingGrid* grdConceptos = nullptr;
    grabar* cmdGrabar = nullptr;
    cmdsalirforma* cmdSalir = nullptr;
    QString m_employer;
    Cursor m_items{payroll::BudgetItems::itemColumns()};
    Cursor m_concepts{payroll::BudgetItems::conceptColumns()};
};
