#pragma once
// The bank books (option 1309004, "Emisión de Libros de Bancos"): one account's documents
// whose date of a chosen kind lies in a range of whole days, with the account's balance
// at the start of the range; optionally the payment requests, the transfer batches in
// place of their documents, the summarised layout (baremovli1 instead of baremovlib) and
// the export of the same rows to a workbook. The print asks right 5 (a refusal is
// audited "20").
//
// Controls (objectName): txtcuenta, cmbtipo, txtini, txtfin, ChkSoliCks, chkEmResum,
// chkExportarExcel, lblArchivo, txtArchivo, cmdBuscarDirectorio, chkLotesnoNDB,
// Botonimpresora1, Cmdsalirforma1.
#include "BankBookReport.h"
#include "clases/forms/frmformsimple.h"
#include "services/AccountScope.h"

class QPushButton;
class botonimpresora;
class checkboxqx;
class cmbingrsql;
class lbtetiquet;
class txtfechas;
class txttexcarc;

class bafrlibros : public frmformsimple {
    Q_OBJECT
public:
    explicit bafrlibros(QWidget* parent = nullptr);

    // Reads the default account and sets the list to it (no account when it is not listed).
    bool met_selcuendefa();
    // Client 0015: false (with its message) when the dates lie outside the user's.
    bool met_validaciones();
    bankbook::Selection selection() const;
    // The print button's run; true when the book was exported or shown.
    bool run();
    const Cursor& result() const { return curresult_0114; }

    QString prp_lnofechsup = QStringLiteral("N");
    QString prp_cnofechsup = QStringLiteral("N");

protected:
    bool load() override;
    bool init() override;

private:
    void accountChosen();
    void kindChosen();
    void summaryToggled(bool on);
    void optionToggled();
    void chooseFolder();
    bool met_exportarexcel(const QString& file);

    cmbingrsql *txtcuenta, *cmbtipo;
    txtfechas *txtini, *txtfin;
    checkboxqx *ChkSoliCks, *chkEmResum, *chkExportarExcel, *chkLotesnoNDB;
    lbtetiquet* lblArchivo;
    txttexcarc* txtArchivo;
    QPushButton* cmdBuscarDirectorio;
    botonimpresora* Botonimpresora1;
    AccountScope m_scope = AccountScope::unrestricted();
    QString prp_ccuentdefa = QStringLiteral(" ");
    Cursor curresult_0114;
    bool m_syncing = false;
};
