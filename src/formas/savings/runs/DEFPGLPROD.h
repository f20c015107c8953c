#pragma once
// The bulk change of products "Cambio Global de Productos": a thin screen over
// BulkChangeLists (the origin and destination lists), BulkChangeOptions (the option
// rules) and BulkProductChange (the run, one transaction); after a committed run it asks
// "¿Desea imprimir el comprobante?" and prints the summary voucher (dereglcapr, or
// dereglcap1 with the charges) or the individual one (derecampro / derecampr1), and
// reloads the lists. It stays above the other windows and has no close box.
//
// Controls (objectName): CmbInstitucion, ChkTodasIn, cmbCondicion, ChkCondicion,
// cmbEstatus, chkEstatus, LstOrigen, LstDestino, opgtipofiltro, chkapliprinci,
// chkapliintere, Txtnmontoinic, Txtnmontofina, Txtnmonintini, Txtnmonintfin, chkaplinpr,
// chkccobrariva, TxtFechaInic, ChkAcumulaCuota, ChkCrearNumerador, ChkResasiento, chkemiasoc,
// chkformind, chkPagarCuota, EdtComentario, the note clscomentario1, LblProgreso,
// Botonprocesa1 and Cmdsalirforma1.
#include "BulkChangeLists.h"
#include "BulkChangeOptions.h"
#include "BulkProductChange.h"
#include "clases/forms/frmformsimple.h"

class CursorGrid;
class FieldPanel;
class QLabel;
class QPlainTextEdit;
class botonprocesa;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;
class txtdetalle;
class txtfechas;

class DEFPGLPROD : public frmformsimple {
    Q_OBJECT
public:
    explicit DEFPGLPROD(QWidget* parent = nullptr);

    // The charges procedure and switches (tests install fakes before start()).
    void setServer(savings::productchange::Server server) { m_server = std::move(server); }

    Cursor CurResQ0507, CurResD0507, comprob0507, comprobindiv;
    QString prp_cmensaje;
    savings::bulkchange::Result lastRun;

    void met_actualiza_listas();
    // The run button.
    void runChange();

protected:
    bool init() override;

private:
    savings::bulkchange::Input input() const;
    void applyOptions();
    void setInstances();
    void watchRanges();
    bool checkRanges();
    bool sameCurrency();
    void printVoucher(const savings::bulkchange::Input& in);
    QString chosen(CursorGrid* list, const Cursor& rows) const;

    savings::productchange::Server m_server;
    savings::bulkchange::BulkChangeOptions m_options;
    bool m_client0082 = false;
    bool m_chargesOn = false;
    QString m_surplus, m_capitalisedSurplus;
    FieldPanel* m_panel;
    cmbingrsql *m_employer, *m_labour, *m_status;
    checkboxqx *m_allEmployers, *m_allLabour, *m_allStatus;
    CursorGrid *m_origin, *m_destination;
    optiongroupqx* m_filter;
    checkboxqx *m_principal, *m_interest, *m_capitalise, *m_accumulate, *m_create, *m_summarise, *m_missing,
        *m_individual, *m_payQuota, *m_incomeTax;
    txtdetalle *m_pFrom, *m_pTo, *m_iFrom, *m_iTo;
    txtfechas* m_start;
    QPlainTextEdit* m_comment;
    QLabel* m_progress;
    botonprocesa* m_run;
    bool m_applying = false;
};
