#pragma once
// The report of bank documents (option 1309001): one account within the user's accounts,
// a range of dates (of creation, change, application or reconciliation) or of numbers,
// the type, the status, the kinds of request and the creating user; printed on a full
// page (barecompro), on half a page (barecompr3) or as character vouchers sent to the
// print queue the user picks. The print asks right 5 (a refusal is audited "20").
//
// Controls (objectName): txtcuenta, opgopciones, txtfechaini, txtfechafin, cmbfecha,
// txtdocini, txtdocfin, cmbdocu, chkordcheq, chkordtran, cmbstatus, cmbusuario,
// Chktipimpr, OpReporte, Botonimpresora1, Cmdsalirforma1.
#include "BankDocumentReport.h"
#include "clases/forms/frmsimplenor.h"
#include "services/AccountScope.h"

class botonimpresora;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txtfechas;
class txttexcarc;

class bafrcompro : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafrcompro(QWidget* parent = nullptr);

    bool met_selcuendefa();
    bool cargar_usuario();
    // Client 0015: false when the selection lies outside the user's permitted dates.
    bool met_validaciones();
    // The end-date check: a start after the end, or an end emptied while a start is set,
    // says "Fecha Invalida" and puts both dates to today.
    void checkEndDate();
    // The selection as the controls hold it.
    bankreport::Selection selection() const;
    // The print button's run; true when something was printed or sent.
    bool run();
    // The character vouchers of the rows, sent to the queue the user picks.
    bool met_caracter(const Cursor& rows);

protected:
    bool load() override;
    bool init() override;

private:
    void byDates(bool on);
    void kindChanged();

    cmbingrsql *txtcuenta, *cmbfecha, *cmbdocu, *cmbstatus, *cmbusuario;
    optiongroupqx *opgopciones, *OpReporte;
    txtfechas *txtfechaini, *txtfechafin;
    txttexcarc *txtdocini, *txtdocfin;
    checkboxqx *chkordcheq, *chkordtran, *Chktipimpr;
    botonimpresora* Botonimpresora1;
    AccountScope m_scope = AccountScope::unrestricted();
    QString prp_ccuentdefa = QStringLiteral(" ");
};
