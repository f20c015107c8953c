#pragma once
// Accounting movements of one member: the inquiry that lists the journal-entry lines
// carrying a member's id (not yet posted, posted this month, or the history of a
// period), shows them in a grid and prints them with the layout coreconsul. It changes
// no data; only a refused right writes its audit line. The reading itself is
// MemberMovements.
//
// Controls (objectName: what it holds):
//   lbtasociado1     the installation's word for member
//   txtasociado      the member's id (20 characters); leaving it reads the member
//   cmdbuscar        member search (right 4)
//   botoninfoaso1    the member's data
//   txtapellido1, txtapellido2, txtnombreaso
//                    characters 1-20, 21-40 and 41-60 of the member's name (display only)
//   lbtmovimiento "Tipo Movimiento :"  opgmovimiento  1 "Histórico", 2 "Del Mes", 3 "Tránsito"
//   lbtfechaini "Fecha Inicial :"      txtfechaini    the period, shown while "Histórico"
//   lbtfechafin "Fecha Final :"        txtfechafin    is chosen
//   botonprocesa1    runs the query
//   grdhistorico     the display list cur_historico0190, read-only
//   botonimpresora1  prints (right 5); enabled after a query that found rows
//   cmdsalirforma1   closes the screen
//
// The print uses the result of the last query that found rows (Cur_Historic0190 for the
// history, Cur_Aplicado0190 for the other kinds), whatever kind is chosen by then, so a
// printout never joins one query's lines to another's member or kind.
#include "clases/forms/frmsimplenor.h"

class CursorGrid;
class botonimpresora;
class botoninfoaso;
class botonprocesa;
class cmdsalirforma;
class lbtasociado;
class lbtetiquet;
class optiongroupqx;
class QPushButton;
class txtfechas;
class txttexcarc;

class cofpconsul : public frmsimplenor {
    Q_OBJECT
public:
    // The option whose rights the screen asks, as vpbc_codiopcion holds it.
    static const QString kOptionCode;
    static const QString kDisplayList;     // cur_historico0190
    static const QString kHistoryResult;   // Cur_Historic0190
    static const QString kOtherResult;     // Cur_Aplicado0190

    explicit cofpconsul(QWidget* parent = nullptr);

    // The leaving step of the member box (also run after a pick in the search). False
    // when the id is not a member (the box is then blank and the search has run).
    bool validMember();
    // The member search: rights level 4, then BUSQUEDAS; true when a member was picked.
    bool searchMember();
    // The run button's work: the query of the kind chosen. True when it found rows.
    bool runQuery();
    // The print button's work (after its right): true when the report went out.
    bool printMovements();

    // The kind of the last query that found rows; 0 in the reset state.
    int listedKind() const { return m_listedKind; }

protected:
    bool load() override;
    bool init() override;

private:
    void buildControls();
    // The state of the opening: print disabled, focus on the member box, dates hidden.
    void resetScreen();
    void kindChanged();
    void showPeriod(bool shown);
    void clearName();
    QString memberName() const;

    lbtasociado* lbtasociado1 = nullptr;
    txttexcarc* txtasociado = nullptr;
    QPushButton* cmdbuscar = nullptr;
    botoninfoaso* botoninfoaso1 = nullptr;
    txttexcarc* txtapellido1 = nullptr;
    txttexcarc* txtapellido2 = nullptr;
    txttexcarc* txtnombreaso = nullptr;
    lbtetiquet* lbtmovimiento = nullptr;
    optiongroupqx* opgmovimiento = nullptr;
    lbtetiquet* lbtfechaini = nullptr;
    lbtetiquet* lbtfechafin = nullptr;
    txtfechas* txtfechaini = nullptr;
    txtfechas* txtfechafin = nullptr;
    botonprocesa* botonprocesa1 = nullptr;
    CursorGrid* grdhistorico = nullptr;
    botonimpresora* botonimpresora1 = nullptr;
    cmdsalirforma* cmdsalirforma1 = nullptr;
    int m_listedKind = 0;
};
