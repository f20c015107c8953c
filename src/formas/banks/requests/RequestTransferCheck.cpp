/*
 * Decides whether the record linked to a payment request has an account at the bank chosen for a
 * transfer, and reports it as a TransferOutcome. validTransMaestro settles the record kind, then
 * sends members to validTrans and employees to fromDefaultAccount, while suppliers and discount
 * clients are answered from a single count. Counts come from atBank and alternative banks from
 * otherBanks; both return an empty optional when a read fails, so a failure is not taken for zero
 * accounts. The TransferHost passed in shows the messages and opens the account screen.
 */
#include "RequestTransferCheck.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace requests {

namespace {

using beneficiary::TransferOutcome;

const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kMemberFailure = QStringLiteral("Error al consultar el Banco por Defecto del Asociado.");
const QString kEmployeeFailure = QStringLiteral("Error al consultar el Banco por Defecto del empleado.");
const QString kDiscountFailure = QStringLiteral("Error al consultar el Banco por Defecto del cliente de descuentos.");

// The employees' accounts (another application's table) whose member bank stands for an
// organisation's bank.
const QString kEmployeeAccounts =
    QStringLiteral("FROM rhctasbanc r JOIN asinstbanc i ON i.ccodbanca = r.ccodibanca WHERE r.ccodperson = ?");

}  // namespace

// " T " with a row type of "R " gives "R", while "C" gives "C" whatever the row says. A row type
// that is blank or itself "T" comes back as it is, and validTransMaestro then answers
// NotApplicable.
QString masterKind(const QString& valormaestro, const QString& tiporegistro) {
    const QString k = valormaestro.trimmed();
    return k == u"T" ? tiporegistro.trimmed() : k;
}

// A kind other than "A", "R" or "C" falls into the seproveedo query, so a caller must rule out
// unknown letters first, as validTransMaestro does. defaultOnly narrows the count for members and
// employees only.
std::optional<int> RequestTransferCheck::atBank(const QString& kind, const QString& code, const QString& bank, bool defaultOnly) {
    if (kind == u"A") {
        const std::optional<QStringList> a = m_members.accountsAt(code, bank, defaultOnly);
        if (!a) return std::nullopt;
        return int(a->size());
    }
    // The joins count an account once per matching member bank, whereas EXISTS adds no rows.
    // Either is enough here, because the callers only test for more than zero.
    QString sql;
    if (kind == u"R")
        sql = QStringLiteral("SELECT COUNT(*) ") + kEmployeeAccounts + QStringLiteral(" AND i.ccodinstit = ?") +
              (defaultOnly ? QStringLiteral(" AND r.ccuentadef = 'S'") : QString());
    else if (kind == u"C")
        // The supplier's bank is an institution code that a member bank must stand for.
        sql = QStringLiteral("SELECT COUNT(*) FROM cpprovedor p WHERE p.ccodprovee = ? AND p.ccodibanca = ?"
                             " AND EXISTS (SELECT 1 FROM asinstbanc i WHERE i.ccodinstit = p.ccodibanca)");
    else
        sql = QStringLiteral("SELECT COUNT(*) FROM seproveedo s JOIN asinstbanc i ON i.ccodbanca = s.ccodibanca"
                             " WHERE s.ccodprovee = ? AND i.ccodinstit = ?");
    // The three statements all take the record code first and the bank second, so one parameter
    // list serves them; a new query has to keep that order.
    const Value n = m_c.scalar(sql, {code.trimmed(), bank.trimmed()});
    // COUNT(*) yields a number even when no row matches, so a null stands for a failed read and
    // not for zero.
    if (n.isNull()) return std::nullopt;
    return int(n.toInt());
}

// Any kind but "A" is read from the employees' accounts, so only "A" and "R" belong here, the two
// that fromDefaultAccount is given. An employee with two accounts at 02 and one at 03, with 01
// chosen, gives 02 and 03 once each.
std::optional<QStringList> RequestTransferCheck::otherBanks(const QString& kind, const QString& code, const QString& bank,
                                                            bool defaultOnly) {
    if (kind == u"A") return m_members.otherBanks(code, bank, defaultOnly);
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT DISTINCT i.ccodinstit ") + kEmployeeAccounts + QStringLiteral(" AND i.ccodinstit <> ?") +
                      (defaultOnly ? QStringLiteral(" AND r.ccuentadef = 'S'") : QString()) +
                      QStringLiteral(" ORDER BY i.ccodinstit"),
                  {code.trimmed(), bank.trimmed()}, &r))
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString().trimmed();
    return out;
}

TransferOutcome RequestTransferCheck::validTrans(const RequestTransferInput& in, beneficiary::TransferHost& host) {
    if (!in.transfer || in.code.trimmed().isEmpty()) return TransferOutcome::NotApplicable;
    // 1. Accounts may be added from here: the members' bank-account screen, once.
    if (in.cagrectaas.trimmed() == u"S") {
        // Any account at the bank is enough at this point; it need not be the default one.
        std::optional<int> found = atBank(QStringLiteral("A"), in.code, in.bank, false);
        if (!found) {
            host.tell({kMemberFailure, kSystem, Dialogs::Icon::Exclamation});
            return TransferOutcome::Failed;
        }
        if (*found > 0) return TransferOutcome::AccountAtBank;
        host.tell({QStringLiteral("El asociado no tiene cuentas en el banco seleccionado"), QStringLiteral("Mensaje del Sistema"),
                   Dialogs::Icon::Information});
        if (!host.openMemberAccounts(in.code)) return TransferOutcome::Declined;
        // A true answer from the host does not prove that an account was added at this bank, so
        // the count is read again. If it is still zero, control leaves this block and goes on to
        // the default-account search.
        found = atBank(QStringLiteral("A"), in.code, in.bank, false);
        if (!found) {
            host.tell({kMemberFailure, kSystem, Dialogs::Icon::Exclamation});
            return TransferOutcome::Failed;
        }
        if (*found > 0) return TransferOutcome::AccountAtBank;
    }
    return fromDefaultAccount(QStringLiteral("A"), in, host, kMemberFailure);
}

TransferOutcome RequestTransferCheck::fromDefaultAccount(const QString& kind, const RequestTransferInput& in,
                                                         beneficiary::TransferHost& host, const QString& failure) {
    const QString word = in.memberWord.trimmed();
    // Shared by the counts here and by lookElsewhere, so a failed read gives the same message and
    // outcome at either stage.
    auto failed = [&] {
        host.tell({failure, kSystem, Dialogs::Icon::Exclamation});
        return TransferOutcome::Failed;
    };
    // 2-3. A default account, then any account, at the chosen bank.
    for (bool defaultOnly : {true, false}) {
        const std::optional<int> found = atBank(kind, in.code, in.bank, defaultOnly);
        if (!found) return failed();
        if (*found > 0) return TransferOutcome::AccountAtBank;
    }
    // 4-7. Other banks on the user's word, else the default bank and a cheque.
    return m_members.lookElsewhere(QStringLiteral("No se encontraron cuentas relacionadas al ") + word +
                                       QStringLiteral(" en este Banco desea buscar en otros Bancos ?"),
                                   word, [&](bool defaultOnly) { return otherBanks(kind, in.code, in.bank, defaultOnly); },
                                   failed, host);
}

TransferOutcome RequestTransferCheck::validTransMaestro(const RequestTransferInput& in, beneficiary::TransferHost& host,
                                                        QString* chosen) {
    const QString kind = masterKind(in.valormaestro, in.tiporegistro);
    // Written before the early returns, so the caller learns the kind even when the outcome is
    // NotApplicable.
    if (chosen) *chosen = kind;
    if (!in.transfer || in.code.trimmed().isEmpty()) return TransferOutcome::NotApplicable;
    if (kind == u"A") return validTrans(in, host);
    if (kind == u"R") return fromDefaultAccount(kind, in, host, kEmployeeFailure);
    // Keeps blank and unknown kinds away from atBank, whose last branch would read them as
    // discount clients.
    if (kind != u"C" && kind != u"D") return TransferOutcome::NotApplicable;
    const std::optional<int> found = atBank(kind, in.code, in.bank, false);
    if (!found) {
        host.tell({kind == u"C" ? kEmployeeFailure : kDiscountFailure, kSystem, Dialogs::Icon::Exclamation});
        return TransferOutcome::Failed;
    }
    if (*found > 0) return TransferOutcome::AccountAtBank;
    host.tell({kind == u"C" ? QStringLiteral("No se encontraron cuentas relacionadas al proveedor ") + QStringLiteral(" en este Banco.")
                            : QStringLiteral("No se encontraron cuentas relacionadas cliente de descuentos ") +
                                  QStringLiteral(" en este Banco."),
               kSystem, Dialogs::Icon::Information});
    // Suppliers and discount clients stop here: no other bank is searched and the request is not
    // turned into a cheque.
    return TransferOutcome::Declined;
}

}  // namespace requests
