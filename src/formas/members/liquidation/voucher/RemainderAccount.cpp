/*
 * Decides which bank-account text, legend and note go with a liquidation's remainder. The client
 * code picks one of two branches; in each, the pay-out panel tells whether a transfer was asked
 * for, and the bank account chosen there leads to the member's own account. Results are returned
 * by value and the context is only read. A failed account read is handed back as a problem in the
 * first branch, while the second carries on with blank account and bank.
 */
#include "RemainderAccount.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

#include <optional>

namespace members::liquidation {

namespace {

const QString kScreen = QStringLiteral("asfpliqaso");

// The IBAN when the row has one, else the account number.
QString accountOf(const Cursor& rows, int r) {
    // Both member-account queries must select ccuentiban and cctabancas for this to work on their
    // rows.
    const QString iban = rows.value(r, QStringLiteral("ccuentiban")).toString().trimmed();
    return iban.isEmpty() ? rows.value(r, QStringLiteral("cctabancas")).toString().trimmed() : iban;
}

// The row of curctasbanc chosen in the pay-out panel; -1 when none.
int chosenBankAccount(const LiquidationContext& ctx, const PayoutChoice& payout) {
    const QString chosen = payout.cmbcuenta.trimmed();
    for (int r = 0; r < ctx.curctasbanc.rowCount(); ++r)
        if (ctx.curctasbanc.value(r, QStringLiteral("cctabancar")).toString().trimmed() == chosen) return r;
    return -1;
}

QString chosenText(const LiquidationContext& ctx, int row, const char* column) {
    // Accepts the -1 of chosenBankAccount and turns it into empty text, so callers can pass the
    // row on unchecked.
    return row < 0 ? QString() : ctx.curctasbanc.value(row, QString::fromLatin1(column)).toString().trimmed();
}

}  // namespace

MemberAccount defaultMemberAccount(Connection& c, const QString& member) {
    Cursor rows;
    // Should several accounts be marked as default, the order by bank and account number decides
    // and the first row is used. The LEFT JOIN keeps an account whose bank has no asinstbanc row;
    // its bank name is then empty.
    if (!c.execTolerant(QStringLiteral("SELECT a.ccuentiban, a.cctabancas, i.cnombinstb FROM asctasbanc a"
                               " LEFT JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca"
                               " WHERE a.cidasociad = ? AND a.ccuentadef = 'S' ORDER BY a.ccodbanca, a.cctabancas"),
                {member}, &rows)) {
        errorlog::recordLast(kScreen, c);
        return {};
    }
    if (rows.isEmpty()) return {};
    return {accountOf(rows, 0), rows.value(0, QStringLiteral("cnombinstb")).toString().trimmed()};
}

RemainderAccount remainderAccount(Connection& c, const LiquidationContext& ctx, const Installation& in,
                                  const PayoutChoice& payout) {
    RemainderAccount a;
    const QString member = ctx.values.vpbc_cidasociad.trimmed();
    // The panel's type starts at 1, and a 2 counts only while the request box is ticked as well.
    const bool transfer = payout.chkcheque && payout.opgtipsolic == 2;
    const int chosen = chosenBankAccount(ctx, payout);
    if (in.isClient({"0114", "0070", "0044"})) {
        const bool always = in.isClient({"0044"});
        if (!transfer && !always) return a;
        QString account;
        if (in.isClient({"0114"})) {
            // Client 0114 prints the number chosen in the panel as it stands, so this path needs
            // no query.
            account = payout.cmbcuenta.trimmed();
        } else {
            Cursor rows;
            if (!c.execTolerant(QStringLiteral("SELECT a.ccuentiban, a.cctabancas FROM asctasbanc a"
                                       " JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca"
                                       " WHERE a.cidasociad = ? AND i.ccodinstit = ? ORDER BY a.ccodbanca, a.cctabancas"),
                        {member, chosenText(ctx, chosen, "ccodibanca")}, &rows)) {
                errorlog::recordLast(kScreen, c);
                // The error is taken into the result so that the caller can stop; the account
                // text, legend and note keep their defaults.
                a.problem = c.lastError();
                return a;
            }
            if (!rows.isEmpty()) account = accountOf(rows, 0);
        }
        // For account 123 at bank ABC the text is " nº 123 del ABC". The bank name comes from the
        // chosen row, not from the query, and is empty when no row matches.
        a.vpbc_nombanco = QStringLiteral(" nº ") + account + QStringLiteral(" del ") + chosenText(ctx, chosen, "cnombbanca");
        a.vlcc_muestracoment = QStringLiteral("S");
        a.vpbc_emiteleyenda = always;
        return a;
    }
    if (!transfer) return a;
    // Set before any account is looked up, so the legend stands even if none is found.
    a.vpbc_emiteleyenda = true;
    MemberAccount m;
    if (ctx.switches.prp_nuevascuentasbancarias) {
        // Inside a run's transaction the call has a savepoint of its own, so a failure
        // there leaves the transaction usable.
        std::optional<Transaction> savepoint;
        if (c.inTransaction()) savepoint.emplace(c);
        Cursor rows;
        if (ServerCatalog::instance().call(c, QStringLiteral("Usp_Sel_Asoc_ValidCuentasBancaSelecDefin_Filter"),
                                           {member, chosenText(ctx, chosen, "ccodibanca")}, &rows)) {
            // Committed only after a successful call. On failure the savepoint leaves scope
            // uncommitted and m stays empty.
            if (savepoint) savepoint->commit();
            if (!rows.isEmpty())
                m = {rows.value(0, QStringLiteral("cctabancas")).toString().trimmed(),
                     rows.value(0, QStringLiteral("cnombinstb")).toString().trimmed()};
        }
    } else {
        m = defaultMemberAccount(c, member);
    }
    a.vpbc_nombanco = QStringLiteral(" ") + m.account + QStringLiteral(" del ") + m.bank;
    return a;
}

}  // namespace members::liquidation
