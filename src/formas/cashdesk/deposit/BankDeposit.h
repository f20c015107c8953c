#pragma once
// The bank deposit of a receipt's forms of payment (client 0094): after a committed
// receipt whose first form of payment is cash, a cheque or a transfer ("01", "02",
// "08"), the cashier may create the deposit into the desk's bank account, print its
// voucher (careimdepo) and apply the receipt's documents to it, printing their list
// (caredeposi). The three server procedures give only their arguments and answers: they
// stay out of the server catalogue, so the deposit runs only where a database provides
// them (tests register fakes). Every call stands on its own: the receipt is already
// committed and nothing here can undo it.
#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/capture/CaptureRecords.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk::deposit {

inline constexpr const char* kAccountLookup = "USP_SEL_CAJAS_ConsultaCuentaBancariasDeposito";
inline constexpr const char* kCreateDeposit = "USP_UPD_CAJAS_AplicarProcesoDepositoBancos";
inline constexpr const char* kApplyDocuments = "USP_UPD_CAJAS_AplicarDepositoDocumentos";

// Client 0094 with both deposit procedures.
bool depositsInUse(const Installation& in);
// Whether a receipt paid with these forms is followed by the deposit.
bool offersDeposit(const Installation& in, const std::vector<window::PaymentLine>& forms);

// What the deposit is given of the window.
struct DepositDesk {
    QString codcaja;                 // the desk
    QString user;                    // the signed-in user
    bool useBankReference = false;   // prp_aplicareferenciabanco
    QString bankReference;           // txtcrefebanca
};

// The voucher number checked (met_duplicado_comprobante): true with *number the value
// left-padded with zeros to 15 characters when no deposit of the bank, current or moved
// to history, has it; otherwise the reason was shown.
bool met_duplicado_comprobante(Connection& c, const QString& voucher, const QString& bank, QString* number = nullptr);

class BankDeposit {
public:
    BankDeposit(Connection& c, DepositDesk desk, apply::ApplyQuestions questions);
    // met_aplicar_deposito_bancos over the receipt's forms of payment (cur_formapago2):
    // false when the cashier declined or a read or call failed (said), true otherwise,
    // also after a refusal of a procedure (said).
    bool run(const std::vector<window::PaymentLine>& forms);

    static QString accountMessage();

private:
    bool printVoucher(const QString& number, const QString& bank);
    bool applyDocuments(const QString& number, const QString& bank, const QString& bankName, const QString& account,
                        const QString& currency, const Decimal& amount);
    bool callFailed(const QString& procedure, const QString& why);

    Connection& m_c;
    DepositDesk m_desk;
    apply::ApplyQuestions m_questions;
};

}  // namespace cashdesk::deposit
