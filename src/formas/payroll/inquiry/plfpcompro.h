#pragma once
// A member's payroll commitments (plfpcompro): the member's loans paid by payroll, the
// products deducted through the payroll and the loans guaranteed, each with its latest
// item sent (PayrollCommitments), in three read-only grids. The member search is limited
// to the employer of the combo; loading a member sets the combo to the member's employer.
#include "PayrollCommitments.h"
#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QLabel;
class QPushButton;
class cmbingrsql;
class txttexcarc;

class plfpcompro : public frmformsimple {
    Q_OBJECT
public:
    explicit plfpcompro(QWidget* parent = nullptr);

    bool met_refrescarcompromisos();
    void llenargrids();
    void skingrids();
    void search();
    // The wait texts of the last load, in order.
    QStringList notices;

protected:
    bool init() override;

private:
    void notice(const QString& text);
    cmbingrsql* CmbInstitucion;
    txttexcarc *TxtIDAsoci, *TxtNombAsoci;
    QPushButton* cmdbusqueda1;
    CursorGrid *GridCreditos, *GridProductos, *GridFianzas;
    QLabel* lblEspera;
    Cursor CreditosTmp, ProductosTmp, curFianzas;
};
