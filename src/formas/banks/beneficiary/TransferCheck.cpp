/*
 * Settles whether a document of type NDB can pay into an account the member holds, reading
 * accounts through the connection and leaving talk and header changes to the host. run returns at
 * the first step that decides, and hands over to lookElsewhere once the chosen bank proves to have
 * no account. Both account queries share one FROM clause, which binds the member before any bank.
 * In these two methods a failed read (nullopt) ends in Failed, while an empty list moves on to the
 * next step.
 */
#include "TransferCheck.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace beneficiary {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

// The member's accounts whose member bank stands for an organisation's bank.
const QString kMemberAccounts = QStringLiteral(
    "FROM asctasbanc a JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca WHERE a.cidasociad = ?");

// Takes the first column only, so a SELECT read through here must put the wanted code first. Row
// order is kept, which lets callers use front() as the first by the query's ORDER BY.
QStringList column(const Cursor& c) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString().trimmed();
    return out;
}

}  // namespace

// The default filter carries its value in the text instead of a placeholder, so adding it does not
// shift the two bound values.
std::optional<QStringList> TransferCheck::accountsAt(const QString& member, const QString& bank, bool defaultOnly) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT a.cctabancas ") + kMemberAccounts + QStringLiteral(" AND i.ccodinstit = ?") +
                      (defaultOnly ? QStringLiteral(" AND a.ccuentadef = 'S'") : QString()) +
                      QStringLiteral(" ORDER BY a.cctabancas"),
                  {member.trimmed(), bank.trimmed()}, &r))
        return std::nullopt;
    return column(r);
}

// DISTINCT matters because the join gives one row per account: with 01 chosen and accounts at 02,
// 02 and 05 the answer is 02, 05.
std::optional<QStringList> TransferCheck::otherBanks(const QString& member, const QString& bank, bool defaultOnly) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT DISTINCT i.ccodinstit ") + kMemberAccounts + QStringLiteral(" AND i.ccodinstit <> ?") +
                      (defaultOnly ? QStringLiteral(" AND a.ccuentadef = 'S'") : QString()) +
                      QStringLiteral(" ORDER BY i.ccodinstit"),
                  {member.trimmed(), bank.trimmed()}, &r))
        return std::nullopt;
    return column(r);
}

TransferOutcome TransferCheck::run(const TransferInput& in, TransferHost& host) {
    if (in.type.trimmed() != u"NDB" || in.member.trimmed().isEmpty()) return TransferOutcome::NotApplicable;
    const QString word = in.memberWord.trimmed();
    // Tells the user and gives the outcome in one step, so a failing read is told once. It is
    // passed on to lookElsewhere because the wording belongs to this caller.
    auto failed = [&] {
        host.tell({QStringLiteral("Inconsistencia al consultar el Banco por Defecto del Asociado."), kSystem,
                   Dialogs::Icon::Exclamation});
        return TransferOutcome::Failed;
    };
    // Three answers: nullopt for a failed read, false for no account, true for at least one. Test
    // the optional before its value.
    auto anyAtBank = [&](bool defaultOnly) -> std::optional<bool> {
        const std::optional<QStringList> a = accountsAt(in.member, in.bank, defaultOnly);
        if (!a) return std::nullopt;
        return !a->isEmpty();
    };

    // 1. Accounts may be added from here: the members' bank-account screen on the member.
    if (in.cagrectaas.trimmed() == u"S") {
        std::optional<bool> found = anyAtBank(false);
        if (!found) return failed();
        if (*found) return TransferOutcome::AccountAtBank;
        host.tell({QStringLiteral("El asociado no tiene cuentas en el banco seleccionado"), QStringLiteral("Mensaje del Sistema"),
                   Dialogs::Icon::Information});
        if (!host.openMemberAccounts(in.member)) return TransferOutcome::Declined;
        // A true from the screen says only that it was not cancelled, so the accounts are read
        // again. If there is still none, the check goes on below instead of opening the screen a
        // second time.
        found = anyAtBank(false);
        if (!found) return failed();
        if (*found) return TransferOutcome::AccountAtBank;
    }
    // 2-3. A default account, then any account, at the chosen bank.
    for (bool defaultOnly : {true, false}) {
        const std::optional<bool> found = anyAtBank(defaultOnly);
        if (!found) return failed();
        if (*found) return TransferOutcome::AccountAtBank;
    }
    // 4-7. Other banks, on the user's word, else a cheque.
    return lookElsewhere(QStringLiteral("No se encontraron cuentas relacionadas al ") + word +
                             QStringLiteral(" en este banco. ¿Desea buscar en otros bancos?"),
                         word, [&](bool defaultOnly) { return otherBanks(in.member, in.bank, defaultOnly); }, failed, host);
}

TransferOutcome TransferCheck::lookElsewhere(const QString& question, const QString& word, const OtherBanks& otherBanks,
                                             const std::function<TransferOutcome()>& failed, TransferHost& host) {
    // 4. Other banks, on the user's word.
    if (!host.askYesNo(question, kSystem)) return TransferOutcome::Declined;
    // 5-6. The first other bank with a default account, then with any account.
    for (bool defaultOnly : {true, false}) {
        // A default account at any other bank wins over a plain one at a lower code: with a plain
        // account at 02 and a default one at 05, the document moves to 05.
        const std::optional<QStringList> banks = otherBanks(defaultOnly);
        if (!banks) return failed();
        if (!banks->isEmpty()) {
            host.chooseBank(banks->front());
            return TransferOutcome::MovedToBank;
        }
    }
    // 7. No account anywhere: a cheque at the organisation's default bank.
    Cursor def;
    // Several banks may carry the mark; the ordering makes the lowest code the one taken.
    if (!m_c.exec(QStringLiteral("SELECT ccodibanca FROM bainstbanc WHERE cescogeban = 'S' ORDER BY ccodibanca"), {}, &def)) {
        host.tell({QStringLiteral("No se seleccionaron las cuentas por defecto."), kSystem, Dialogs::Icon::Stop});
        return TransferOutcome::Failed;
    }
    // The bank goes first, so the type step of the cheque runs with the default bank already in
    // the header.
    host.chooseBank(def.isEmpty() ? host.firstBank() : def.value(0, 0).toString().trimmed());
    host.chooseCheque();
    host.tell({QStringLiteral("Al ") + word + QStringLiteral(" no se le pueden realizar transferencias"), kSystem,
               Dialogs::Icon::Information});
    return TransferOutcome::Cheque;
}

TransferCheck::AccountAtBank TransferCheck::client0336Account(const QString& member, const QString& bank) {
    AccountAtBank r;
    const std::optional<QStringList> accounts = accountsAt(member, bank, false);
    if (accounts && !accounts->isEmpty()) {
        // accountsAt orders by account number, so this is the lowest one; whether it is a default
        // account plays no part.
        r.account = accounts->front();
        return r;
    }
    if (accounts)
        r.message = {QStringLiteral("Este asociado no posee cuenta bancaria asignada a este banco, no se puede realizar la transferencia"),
                     QStringLiteral("Validación de cuenta"), Dialogs::Icon::Information};
    return r;
}

}  // namespace beneficiary
