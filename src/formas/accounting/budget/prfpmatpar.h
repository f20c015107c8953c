#pragma once
// The budget transfers (option 2902001): the origin and destination accounts chosen in
// the capture form frmcapdat (a member of the screen's form group), the origin's open
// months in a grid where the amount to take is typed, the destination month, the date
// and the observation; the run is BudgetTransfer's, and the voucher (prrematpar, or
// prrematpa1 with cost centres) is printed only after the commit, at most twice.
//
// States: Cleared (no accounts) -> Capturing (the capture form shown) -> Ready (accounts
// accepted, the grid loaded) -> Cleared after a committed transfer; a rolled-back one
// keeps Ready and everything typed.
#include "BudgetTransfer.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/search/BUSQUEDAS.h"

#include <optional>

class EditingGrid;
class FormGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class botoncomentar;
class botonprocesa;
class clseditbox;
class cmbingrsql;
class frmcapdat;
class txtcuecont;
class txtdetalle;
class txtfechas;

class prfpmatpar : public frmsimplenor {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("2902001");
    static inline const QString kScreen = QStringLiteral("prfpmatpar");
    enum class State { Cleared, Capturing, Ready };

    explicit prfpmatpar(QWidget* parent = nullptr);

    State state() const { return m_state; }
    frmcapdat* capture() const { return m_capture; }
    EditingGrid* grid() const { return Gridqx1; }
    Cursor& months() { return curmescpres; }
    budget::TransferVariant variant() const { return m_variant; }

    void met_limpia();
    void met_selmesapli();
    void met_traemesespre();
    bool met_validar();
    bool met_procesa();
    // The capture form's account search for a side (1 origin, 2 destination).
    BusquedaSpec accountSearch(int side) const;
    // Prints the voucher of the last transfer; the number of prints made.
    int printVoucher(const Cursor& rows);

protected:
    bool load() override;

private:
    void openCapture();
    void accept(const QString& origin, const QString& destination);
    void readDestination();
    void search(int side, txtcuecont* box);
    void run();
    QString centreOf(const cmbingrsql* list) const;
    budget::TransferSide side(bool origin) const;

    QLineEdit *txtcuentasal, *Txtdetalle1, *txtcuentaent, *Txtdetalle2;
    QLabel *lbtcentro1, *lbtcentro2, *lbtmesdes;
    cmbingrsql *cmb_CentroCosto, *cmb_CentroCosto1, *CmbMesApli;
    txtdetalle* txtsaldoent;
    txtfechas* txtdfechapart;
    clseditbox* EdtDescrip;
    EditingGrid* Gridqx1;
    QPushButton* Command1;
    botonprocesa* Botonprocesa1;
    botoncomentar* Botoncomentar1;

    FormGroup* m_group = nullptr;
    frmcapdat* m_capture = nullptr;
    State m_state = State::Cleared;
    State m_beforeCapture = State::Cleared;
    budget::TransferVariant m_variant = budget::TransferVariant::Standard;
    std::optional<budget::TransferCalendar> m_calendar;
    bool m_destinationRead = false;
    Cursor curmescpres;
};
