#pragma once
// The bank-document search: a modal list of the documents within the caller's navigation
// filter (and always within the user's accounts), narrowed by account, type, number, a
// date range and part of the beneficiary's name, in key order. Opened with 0 from the
// bank movements (1 from the payment requests); gives back the chosen document's key in
// the screens' key form (account, type, number right-aligned in 15), or empty text.
//
// Controls: TxtCuenta, CmbTipoDoc, TxtNumero, TxtFecDesde, TxtFecHasta, TxtBenefic, the
// search button CmdBuscar, the list GrdDocumen (Enter or a double click chooses), and
// CmdAceptar and CmdCancelar.
#include "MovementReads.h"

#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class CursorGrid;
class QPushButton;
class cmbingrsql;
class txtfechas;
class txttexcarc;

class bafpbusdoc : public frmformsimple {
    Q_OBJECT
public:
    bafpbusdoc(int origin, movements::MovementReads& reads, SqlFilter filter, QWidget* parent = nullptr);

    int origin() const { return m_origin; }
    // Reads the list again with the criteria typed; false when the read failed (shown).
    bool search();
    const Cursor& documents() const { return m_documents; }
    // The key chosen (prp_llavebusqueda); empty when nothing was chosen.
    QString prp_llavebusqueda() const { return m_key; }
    // Runs the dialog; the key chosen or empty text.
    static QString choose(int origin, movements::MovementReads& reads, const SqlFilter& filter, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accept() override;

    int m_origin;
    movements::MovementReads& m_reads;
    SqlFilter m_filter;
    Cursor m_documents;
    QString m_key;
    txttexcarc* TxtCuenta = nullptr;
    cmbingrsql* CmbTipoDoc = nullptr;
    txttexcarc* TxtNumero = nullptr;
    txtfechas* TxtFecDesde = nullptr;
    txtfechas* TxtFecHasta = nullptr;
    txttexcarc* TxtBenefic = nullptr;
    QPushButton* CmdBuscar = nullptr;
    CursorGrid* GrdDocumen = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};
