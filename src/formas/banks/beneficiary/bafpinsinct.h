#pragma once
// The bank data of the beneficiary of a debit note who has no member record: a small
// modal opened by "No Ligar Maestro" of the bank movements with the document's bank
// account and bank. The user types the beneficiary's identification and account number
// and picks the account type and the beneficiary's bank (the member banks, or the banks
// for transfer files where those are in use); Aceptar checks that nothing is missing and
// leaves the data as the one row of cur_infocuenta; Cancelar (or closing) leaves no row.
//
// Controls: lblDocumento (the document's account and bank), txtcidentific
// "Identificación:", txtcctabancar "N° Cuenta:", cmbctipocuenta "Tipo de Cuenta:",
// cmbccodbanca "Banco:", cmdAceptar, cmdCancelar.
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"
#include "formas/banks/documents/BankDocument.h"

#include <optional>

class QLabel;
class QPushButton;

class bafpinsinct : public frmformsimple {
    Q_OBJECT
public:
    // `bankInCcodbancas`: the bank is one of the banks for transfer files (ccodbancas).
    bafpinsinct(const QString& cctabancar, const QString& ccodibanca, bool bankInCcodbancas, QWidget* parent = nullptr);

    // cur_infocuenta: cidentific, cctabancar, ctipocuenta and ccodbanca or ccodbancas;
    // one row after Aceptar, none otherwise.
    const Cursor& cur_infocuenta() const { return m_info; }
    // The row as the save takes it; nothing when no row was left.
    std::optional<bankdocs::UnlinkedBeneficiary> beneficiary() const;

    // Builds the dialog and runs it modally: true when the data were accepted.
    static std::optional<bankdocs::UnlinkedBeneficiary> ask(const QString& cctabancar, const QString& ccodibanca,
                                                             bool bankInCcodbancas, QWidget* parent = nullptr);

    // Aceptar: the checks, then the row and the dialog accepted.
    void accept() override;
    void reject() override;

private:
    bool readLists(const QString& ccodibanca);

    bool m_bankInCcodbancas = false;
    FieldForm m_form;
    Cursor m_types, m_banks, m_info;
    QLabel* lblDocumento = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
