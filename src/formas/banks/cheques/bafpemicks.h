#pragma once
// The issue of cheques (bafpemicks, "  Emisión de Cheques"): the banks with pending
// cheques (the default first), their accounts, the pending numbers (highest first) and the
// cheques up to the one chosen; "Enviar a un archivo txt" with the folder, "Agrupar detalle
// por cuenta contable ", "Observación Resumida"; the checks, the printer kept for the user
// and screen (else the printer dialog), then the run (ChequeIssue) and the lists read again.
#include "ChequeIssue.h"
#include "IssueLists.h"

#include "clases/forms/frmsimplenor.h"

#include <memory>

class CursorTableModel;
class QLabel;
class QPushButton;
class QTableView;
class RightCheckedButton;
class checkboxqx;
class cmbingrsql;
class txttexcarc;

class bafpemicks : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafpemicks(QWidget* parent = nullptr);

    const Cursor& cheques() const { return m_cheques; }
    // The checks before the run, with their messages; true when the run may start.
    bool validar();
    // The run button's action after its right check.
    bool process();

protected:
    bool load() override;

private:
    bool loadBanks();
    void loadAccounts();
    void loadNumbers();
    void loadCheques();
    void toggleFiles();
    // The printer of the run; false when the user cancelled the dialog.
    bool choosePrinter(QString* printer);

    Installation m_in;
    std::unique_ptr<cheques::IssueLists> m_lists;
    Cursor m_banks, m_accounts, m_numbers, m_cheques;
    cmbingrsql *cmbtipbanc, *cmbcuebanc, *cmbcheques;
    QTableView* grdaplicar;
    CursorTableModel* m_model;
    checkboxqx *chkarchivo, *chkagrupa, *checkresum;
    txttexcarc* txtdirectorio;
    QLabel* lblruta;
    QPushButton* cmdgetdir;
    RightCheckedButton* botonprocesa1;
};
