#pragma once
// The transfer check of a payment request: a request paid by transfer ("Trans/Nd") to a
// linked record needs that record's bank account at the bank chosen on the screen. For a
// member (met_validtrans, and kind "A" of the linked masters) the member's accounts may be
// added first (cagrectaas "S": the members' bank-account screen, opened once; a cancel
// leaves the request a transfer), then a default account at the bank, any account at it,
// on the user's word another bank by code where the member has a default account, then
// any account, else the default bank and the kind "Cheque". The linked masters of client
// 0044 (met_validtransmaestro): an employee ("R", rhctasbanc) from the default account on,
// as a member; a supplier ("C", cpprovedor) or a discount client ("D", seproveedo) only
// at the chosen bank, with a message when not.
//
// The check reads; what it changes goes through the screen as a beneficiary::TransferHost
// (chooseCheque sets the request kind to "Cheque"), so the bank change runs as the
// screen's own automatic change. It shares TransferCheck's reads of members' accounts.
#include "formas/banks/beneficiary/TransferCheck.h"

#include <QString>
#include <optional>

class Connection;

namespace requests {

struct RequestTransferInput {
    bool transfer = false;        // the request kind is "Trans/Nd" (option 2)
    QString code;                 // vpbc_codasociad: the linked record
    QString bank;                 // the chosen bank (bainstbanc code)
    QString cagrectaas;           // prp_cagrectaas
    QString memberWord;           // vpbc_asociado
    // met_validtransmaestro: prp_valormaestro, and prp_tiporegistro when that is "T".
    QString valormaestro;
    QString tiporegistro;
};

// The kind the linked-master check works on: the picker's kind, or the chosen row's for "T".
QString masterKind(const QString& valormaestro, const QString& tiporegistro);

class RequestTransferCheck {
public:
    explicit RequestTransferCheck(Connection& c) : m_c(c), m_members(c) {}

    // met_validtrans.
    beneficiary::TransferOutcome validTrans(const RequestTransferInput& in, beneficiary::TransferHost& host);
    // met_validtransmaestro; the kind worked on in *kind (prp_maestroseleccionado).
    beneficiary::TransferOutcome validTransMaestro(const RequestTransferInput& in, beneficiary::TransferHost& host,
                                                   QString* kind = nullptr);

private:
    // The record's accounts of `kind` at the bank (a default one when `defaultOnly`):
    // how many; nothing when the read failed.
    std::optional<int> atBank(const QString& kind, const QString& code, const QString& bank, bool defaultOnly);
    // The other banks where the record of `kind` has an account, by code.
    std::optional<QStringList> otherBanks(const QString& kind, const QString& code, const QString& bank, bool defaultOnly);
    // Algorithm from the default account at the bank on, for a member or an employee.
    beneficiary::TransferOutcome fromDefaultAccount(const QString& kind, const RequestTransferInput& in,
                                                    beneficiary::TransferHost& host, const QString& failure);

    Connection& m_c;
    beneficiary::TransferCheck m_members;
};

}  // namespace requests
