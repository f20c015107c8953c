#pragma once
// Currencies: the catalogue screen of comoneda, on the maintenance group cmgmantenimie.
// The local currency (coparametr.cmonelocal) is a currency like any other here, but it
// cannot be deleted; nor can a currency that a bank account, an account of the chart,
// the reference currency of the parameters, an exchange rate or a denomination still
// names.
//
// Controls (objectName: what it holds):
//   cmgmantenimie1  the twelve-button maintenance group (print hidden and disabled)
//   shacuadro31     the frame around the fields
//   lbtccodmoneda   "Código de Moneda:"   txtccodmoneda  ccodmoneda, 3 characters, padded
//                                                        on the left with "0" when left
//   lbtcdescmoned   "Descripción:"        txtcdescmoned  cdescmoned
//   lbtcsigmoneda   "Signo:"              txtcsigmoneda  csigmoneda, 1 character, no digit
//
// Keyboard: Tab follows the fields, then the buttons; Enter and Esc are the maintenance
// group's (while editing, Enter saves and Esc cancels; Enter on a button presses it).
#include "clases/forms/frmformsimple.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class FieldPanel;
class cmgmantenimie;
class lbtetiquet;
class shacuadro3;
class txttexcarc;

class cofpmoneda : public frmformsimple, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit cofpmoneda(QWidget* parent = nullptr);

    cmgmantenimie* grp() const { return m_grp; }
    // Whether the chart of accounts (cocatalogo with its currency column) exists in this
    // database; asked once at start-up.
    bool prp_existecatalogo() const { return m_chartExists; }
    // The code a new currency is offered: the highest code plus one, three digits
    // ("010" after "009"), "001" for an empty table; empty when it cannot be read or
    // has no successor of three digits.
    QString nextCode() const;

    // MaintenanceCallbacks
    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    void onSearch() override;

protected:
    bool load() override;

private:
    void buildControls();
    // The code as stored: trimmed and padded on the left with "0" to three characters;
    // empty stays empty (an empty code is refused, never stored as "000").
    QString paddedCode() const;
    bool validCode();
    // Why the currency may not be deleted: 0 it may, 1 it is the local currency, 2 it is
    // in use; -1 when a look-up failed (its error has been shown).
    int usageOf(const QString& code);

    cmgmantenimie* m_grp = nullptr;
    FieldPanel* m_fields = nullptr;
    shacuadro3* shacuadro31 = nullptr;
    lbtetiquet* lbtccodmoneda = nullptr;
    lbtetiquet* lbtcdescmoned = nullptr;
    lbtetiquet* lbtcsigmoneda = nullptr;
    txttexcarc* txtccodmoneda = nullptr;
    txttexcarc* txtcdescmoned = nullptr;
    txttexcarc* txtcsigmoneda = nullptr;
    bool m_chartExists = false;
};
