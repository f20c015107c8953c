/*
 * Holds the rules of the pay-out options: what ticking one does to the others, which bank account
 * and request type are proposed, and which pay-out kind is recorded. The tick methods change
 * m_state and write the kind to vpbn_genera in the shared context, and a caller then reads the
 * state to display it. Ticking the cheque or the transitory account also loads the bank accounts,
 * which leads through the default account to its request type and, for a transfer, to a check of
 * the member's own accounts. That chain can ask the clerk a question and even untick the cheque
 * again, so state read before a call may be out of date after it. Outcomes of edits enter through
 * apply(), where a new remainder resets the options.
 */
#include "PayoutPanel.h"

#include "formas/members/liquidation/LiquidationOpening.h"
#include "formas/members/liquidation/edits/LiquidationEdits.h"
#include "formas/members/liquidation/totals/LiquidationTotals.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const char* const kAccountsProcedure = "Usp_Sel_Asoc_TraerCuentasBancariasDefinXDefecto_Filter";

}  // namespace

PayoutPanel::PayoutPanel(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QString user,
                         QString memberWord)
    : m_conn(c),
      m_ctx(ctx),
      m_questions(std::move(questions)),
      m_in(std::move(in)),
      m_user(std::move(user)),
      m_memberWord(std::move(memberWord)) {}

void PayoutPanel::message(const QString& text, Dialogs::Icon icon, const QString& title) const {
    m_questions.refuse(text, title, icon);
}

// Starts from a fresh state, dropping ticks and accounts of an earlier opening. For client 0032
// without the switch, the transitory option is offered while its account box stays hidden.
void PayoutPanel::opened() {
    m_state = PayoutState{};
    const bool transit = m_in.isClient({"0220"}) || m_ctx.switches.prp_liquidcuentrans;
    m_state.chktransitoria.shown = transit || m_in.isClient({"0032"});
    m_state.transitBoxShown = transit;
}

// The order matters: the enabling rules come first, because a new remainder may then untick,
// disable or hide what they opened. The untick requests come after it, as setRemainder() can
// itself tick the transitory account.
void PayoutPanel::apply(const EditOutcome& out) {
    if (out.enabling) applyEnabling(*out.enabling);
    if (out.remainder) setRemainder(*out.remainder);
    if (out.untickTransit && m_state.chktransitoria.ticked) tickTransit(false, false);
    if (out.untickLedger && m_state.chkCtaConta.ticked) {
        // Cleared by hand rather than through tickLedger(false), which for client 0032 would tick
        // the transitory account in its place.
        m_state.chkCtaConta.ticked = false;
        hideLedger();
    }
    if (out.hideBankList || out.hideAccountControls) hideBankList(out.hideAccountControls);
}

void PayoutPanel::applyEnabling(const PayoutOptions& o) {
    const std::pair<PanelOption*, const ControlState*> pairs[] = {{&m_state.chkcheque, &o.chkcheque},
                                                                   {&m_state.chkndebito, &o.chkndebito},
                                                                   {&m_state.chkproducto, &o.chkproducto},
                                                                   {&m_state.chkCtaConta, &o.chkctaconta},
                                                                   {&m_state.chktransitoria, &o.chktransitoria}};
    for (const auto& [option, rule] : pairs) {
        option->enabled = rule->enabled;
        // A rule without a value for visibility leaves the option shown or hidden as it was.
        if (rule->shown) option->shown = *rule->shown;
    }
    m_state.chkndebito.shown = false;   // the debit note is never offered on the screen
    m_state.bankEnabled = o.cmbcuenta.enabled;
    m_state.requestShown = false;
}

// Looks up the ledger account tied to the member's labour condition. A failed read is logged and
// gives an empty text, the same as a member with no row, so callers cannot tell the two apart.
QString PayoutPanel::labourConditionAccount() const {
    Cursor read;
    if (!m_conn.execTolerant(s("SELECT COALESCE(c.ccuenconta, '') FROM asmaestras m JOIN ascondlabo c ON c.ccondlabor = m.ccondlabor"
                               " WHERE m.cidasociad = ?"),
                             {m_ctx.values.vpbc_cidasociad.trimmed()}, &read)) {
        errorlog::recordLast(kScreen, m_conn);
        return {};
    }
    return read.isEmpty() ? QString() : read.value(0, 0).toString().trimmed();
}

// Applies a new remainder: asks remainderSet() for its effects, clears the options, then applies
// those effects in order of rising precedence. Since it unticks everything, a handler that calls
// it must do so before setting its own tick.
void PayoutPanel::setRemainder(const Decimal& value) {
    const bool transitRule = m_in.isClient({"0220"}) || m_ctx.switches.prp_liquidcuentrans;
    const Decimal r = value.rounded(2);
    // The account is read from the database just when the transitory rule applies and the amount
    // rounded to two decimals is positive; a remainder of 0.004 rounds to 0.00 and costs no query.
    const RemainderEffect e =
        remainderSet(value, m_in, m_ctx.switches.prp_liquidcuentrans, transitRule && r > Decimal() ? labourConditionAccount() : QString());
    m_state.remainderShown = e.shown;
    // Every option unticked, as the clerk's untick would leave it.
    if (m_state.chkcheque.ticked) tickCheque(false);
    if (m_state.chkproducto.ticked) tickProduct(false);
    // Not tickLedger(false), which would turn the transitory account on for client 0032 in the
    // middle of this reset.
    if (m_state.chkCtaConta.ticked) {
        m_state.chkCtaConta.ticked = false;
        hideLedger();
    }
    if (m_state.chktransitoria.ticked) tickTransit(false, false);
    m_state.chkndebito.ticked = false;
    m_state.accountRow = -1;
    m_state.requestShown = false;
    if (e.disableAll)
        for (PanelOption* o : {&m_state.chkcheque, &m_state.chkndebito, &m_state.chkproducto, &m_state.chkCtaConta,
                               &m_state.chktransitoria})
            o->enabled = false;
    if (e.disableAll) m_state.bankEnabled = false;
    if (e.transitTicked) {
        // Ticking comes first because it sets the box's visibility and enabling itself; the lines
        // below then override them with what the remainder demands.
        tickTransit(true, false);
        m_state.chktransitoria.enabled = false;
        m_state.transitBoxShown = true;
        m_state.transitBoxEnabled = e.transitAccountEditable;
        m_state.chkproducto.enabled = m_state.chkCtaConta.enabled = m_state.chkcheque.enabled = false;
        // An empty account from the rule keeps the one already in the box.
        if (!e.transitAccount.isEmpty()) m_state.transitAccount = e.transitAccount;
    } else if (e.transitAccountShown && !*e.transitAccountShown) {
        m_state.transitBoxShown = false;
    }
    // Last, so that hiding wins over whatever the steps above have shown.
    if (e.hideAccountControls) {
        m_state.transitBoxShown = m_state.ledgerShown = m_state.bankShown = m_state.requestShown = false;
    }
}

// Shows the choice between cheque and transfer while the cheque option is ticked, and otherwise
// hides it and returns to type 1. It reads the tick, so callers set that first.
void PayoutPanel::requestFollowsCheque() {
    if (m_state.chkcheque.ticked) {
        m_state.requestShown = true;
        return;
    }
    m_state.requestType = 1;
    m_state.requestShown = false;
}

// For client 0055, adds up the charges again and derives the remainder from the new total: charges
// of 10 and 15 give a total of 25. With no charge rows the earlier total and the options stay
// untouched.
void PayoutPanel::recomputeFor0055() {
    LiquidationValues& v = m_ctx.values;
    if (!m_in.isClient({"0055"}) || m_ctx.curdecodcargo01.isEmpty()) return;
    v.vpbn_cargototal = Decimal();
    for (const ProductCharge& c : m_ctx.curdecodcargo01.allRows()) v.vpbn_cargototal += c.nmontocargo;
    // This unticks every option, which is why the tick methods call this one before they set their
    // own flag.
    setRemainder(remainderOf(v));
}

// The account and its description stay in the state; just the controls are hidden and disabled.
void PayoutPanel::hideLedger() { m_state.ledgerShown = m_state.ledgerEnabled = false; }

// Resets the display of the list, not its data: the rows in curctasbanc stay until the next
// successful load.
void PayoutPanel::clearBankList() {
    m_state.bankFilled = false;
    m_state.accountRow = -1;
    m_state.bankShown = m_state.bankEnabled = false;
}

// Clears the product, ledger and debit options and records the kind, for the two options that pay
// through a bank account: 1 for the cheque, 5 for the transitory account. The cheque and
// transitory ticks themselves are left to the caller.
void PayoutPanel::takesThePayout(int kind) {
    if (m_state.chkproducto.ticked) tickProduct(false);
    m_state.chkCtaConta.ticked = m_state.chkndebito.ticked = false;
    hideLedger();
    m_ctx.values.vpbn_genera = kind;
}

// Loading the accounts is the last step on purpose: it can end in a call of tickCheque(false), and
// anything set after it would overwrite that result.
void PayoutPanel::tickCheque(bool ticked) {
    if (ticked) recomputeFor0055();
    m_state.chkcheque.ticked = ticked;
    requestFollowsCheque();
    if (ticked) {
        takesThePayout(1);
        loadAccounts();
    } else {
        clearBankList();
    }
}

void PayoutPanel::tickProduct(bool ticked) {
    if (ticked) recomputeFor0055();
    m_state.chkproducto.ticked = ticked;
    m_state.movementShown = ticked;
    if (ticked) {
        hideLedger();
        m_state.chkCtaConta.ticked = m_state.chkndebito.ticked = false;
        // The untick branches do not tick or untick other options here, so the product and the
        // cheque can call each other without looping.
        if (m_state.chkcheque.ticked) tickCheque(false);
        clearBankList();
        m_ctx.values.vpbn_genera = 3;
    }
    requestFollowsCheque();
}

// Ticking proposes the member's own ledger account and records kind 4. For client 0032 the ledger
// and the transitory account replace each other, so unticking one turns the other on.
void PayoutPanel::tickLedger(bool ticked) {
    if (ticked) recomputeFor0055();
    m_state.chkCtaConta.ticked = ticked;
    const bool of0032 = m_in.isClient({"0032"});
    if (ticked) {
        if (m_state.chkproducto.ticked) tickProduct(false);
        if (m_state.chkcheque.ticked) tickCheque(false);
        m_state.chkndebito.ticked = false;
        clearBankList();
        m_ctx.values.vpbn_genera = 4;
    }
    requestFollowsCheque();
    if (ticked) {
        m_state.ledgerAccount = m_ctx.curasmaestras.value(0, s("ccuenconta")).toString().trimmed();
        // Called for the description it fills in; the result is not used, so the option stays
        // ticked even if the account is not accepted.
        ledgerAccountLeft(m_state.ledgerAccount);
        m_state.ledgerShown = true;
        // The clerk may change the proposed account if the member's record permits it with "S";
        // client 0032 may do so in any case.
        m_state.ledgerEnabled = of0032 || m_ctx.curasmaestras.value(0, s("cpermmodif")).toString().trimmed() == u"S";
        if (of0032) {
            m_state.transitBoxShown = m_state.transitBoxEnabled = false;
            // Passes false for byClerk, since pairingOf0032() would otherwise handle the same swap
            // a second time.
            if (m_state.chktransitoria.ticked) tickTransit(false, false);
        }
    } else {
        hideLedger();
        if (of0032) {
            m_state.transitBoxShown = true;
            m_state.transitAccount = m_ctx.curasmaestras.value(0, s("ccuenconta")).toString().trimmed();
            transitAccountLeft(m_state.transitAccount);
            // Sets the tick, loads the bank accounts and records kind 5; the box is locked again
            // right after.
            tickTransit(true, false);
            m_state.transitBoxEnabled = false;
        }
    }
}

// Client 0032's swap when the clerk clicks the transitory option: the chosen side takes the
// member's account and the other side is hidden. The ledger account can be edited afterwards, the
// transitory one cannot. It leaves the transitory tick itself to transitStep(), which runs next.
void PayoutPanel::pairingOf0032(bool ticked) {
    const QString account = m_ctx.curasmaestras.value(0, s("ccuenconta")).toString().trimmed();
    if (ticked) {
        m_state.chkCtaConta.ticked = false;
        hideLedger();
        m_state.transitAccount = account;
        transitAccountLeft(account);
        m_state.transitBoxShown = true;
        m_state.transitBoxEnabled = false;
    } else {
        m_state.chkCtaConta.ticked = true;
        m_state.ledgerShown = true;
        m_state.transitBoxShown = m_state.transitBoxEnabled = false;
        m_state.ledgerAccount = account;
        ledgerAccountLeft(account);
        m_state.ledgerEnabled = true;
    }
}

// byClerk separates a click from a change made by the panel; the pairing of client 0032 runs for
// clicks alone, so internal unticks do not switch the ledger account on.
void PayoutPanel::tickTransit(bool ticked, bool byClerk) {
    if (byClerk && m_in.isClient({"0032"})) pairingOf0032(ticked);
    transitStep(ticked);
}

void PayoutPanel::transitStep(bool ticked) {
    m_state.chktransitoria.ticked = ticked;
    // With the cheque unticked this hides the request type, so the line that shows it again has to
    // come later.
    requestFollowsCheque();
    if (ticked) {
        takesThePayout(5);
        // If the accounts cannot be read the option stays ticked, but the box and the request type
        // are not opened here.
        if (loadAccounts()) {
            m_state.transitBoxShown = m_state.transitBoxEnabled = true;
            m_state.requestShown = true;
        }
        // Comes after the load, which would otherwise leave the box editable for this client.
        if (m_in.isClient({"0032"})) m_state.transitBoxEnabled = false;
    } else {
        clearBankList();
        m_state.transitBoxShown = m_state.transitBoxEnabled = false;
        m_state.requestShown = false;
    }
}

// Reads the bank accounts into the context and proposes one. The list is cleared first, so after a
// failed read it is hidden and has no row, while the context keeps its earlier rows. The result
// tells whether the list was read, not whether an account was proposed.
bool PayoutPanel::loadAccounts() {
    clearBankList();
    Cursor accounts;
    bool read = false;
    QString why;
    // The same switch picks the column of the bank code in bankOfRow(), so source and layout have
    // to change together.
    if (m_ctx.switches.prp_nuevascuentasbancarias) {
        read = ServerCatalog::instance().call(m_conn, s(kAccountsProcedure),
                                              {m_ctx.values.vpbc_cidasociad.trimmed(), m_user, m_ctx.switches.prp_cuticueusu},
                                              &accounts, &why);
        if (!read) errorlog::record(kScreen, s(kAccountsProcedure), why);
    } else {
        read = LiquidationOpening::readBankAccounts(m_conn, m_user, &accounts);
        if (!read) {
            why = m_conn.lastError();
            errorlog::recordLast(kScreen, m_conn);
        }
    }
    if (!read) {
        message(why + u'\n' + s("No existen cuentas para las transacciones"));
        return false;
    }
    m_ctx.curctasbanc = accounts;
    m_state.bankFilled = m_state.bankShown = m_state.bankEnabled = true;
    QString bank, account;
    // Without the default the list is still usable, so this counts as success with no row
    // selected.
    if (!defaultBank(&bank, &account)) return true;
    m_state.requestType = 1;
    const int row = bank.isEmpty() ? -1 : lastRowOf(bank, account);
    // If the default account is found in rows 1 and 4, row 4 is taken; if it is not found, row 0;
    // with an empty list, -1.
    m_state.accountRow = row >= 0 ? row : (m_ctx.curctasbanc.isEmpty() ? -1 : 0);
    // Goes on to set the request type and may start the transfer check.
    chooseAccount(m_state.accountRow);
    return true;
}

// Reads the account flagged as default, the lowest bank code winning when several are flagged.
// False means the read failed and the clerk has been told.
bool PayoutPanel::defaultBank(QString* bank, QString* account) {
    Cursor read;
    if (!m_conn.execTolerant(s("SELECT ccodibanca, cctabancar FROM bainstbanc WHERE cescogeban = ? ORDER BY ccodibanca"), {s("S")},
                             &read)) {
        errorlog::recordLast(kScreen, m_conn);
        message(s("No se seleccionaron las cuentas por defecto."));
        return false;
    }
    *bank = read.value(0, 0).toString().trimmed();
    *account = read.value(0, 1).toString().trimmed();
    return true;
}

// A row outside the list, such as -1 for no selection, gives an empty code.
QString PayoutPanel::bankOfRow(int row) const {
    const Cursor& c = m_ctx.curctasbanc;
    if (row < 0 || row >= c.rowCount()) return {};
    // The procedure's rows carry the bank code in their fourth column, the screen's own read in its third.
    return c.value(row, m_ctx.switches.prp_nuevascuentasbancarias ? 3 : 2).toString().trimmed();
}

// Searches from the bottom, so the last match wins. An empty account means that the bank alone has
// to match.
int PayoutPanel::lastRowOf(const QString& bank, const QString& account) const {
    const Cursor& c = m_ctx.curctasbanc;
    for (int r = c.rowCount() - 1; r >= 0; --r)
        if (bankOfRow(r) == bank && (account.isEmpty() || c.value(r, 0).toString().trimmed() == account)) return r;
    return -1;
}

// Selects a row and takes the request type from that account's default movement: "C" gives the
// cheque, anything else the transfer. If the read fails, the new row stays selected and the
// request type is unchanged.
void PayoutPanel::chooseAccount(int row) {
    m_state.accountRow = row;
    const QString account =
        row >= 0 && row < m_ctx.curctasbanc.rowCount() ? m_ctx.curctasbanc.value(row, 0).toString().trimmed() : QString();
    Cursor read;
    if (!m_conn.execTolerant(s("SELECT ctipmovdef FROM bactasbanc WHERE cctabancar = ?"), {account}, &read)) {
        errorlog::recordLast(kScreen, m_conn);
        message(s("Se produjo una inconsistencia al seleccionar el tipo de movimiento bancario por default"), Dialogs::Icon::Stop,
                s("Mensaje"));
        return;
    }
    setRequestType(read.value(0, 0).toString().trimmed() == u"C" ? 1 : 2);
}

void PayoutPanel::setRequestType(int type) {
    m_state.requestType = type;
    // The type is stored before the check, because the check may put it back to 1.
    if (type == 2) transferCheck();
}

// Checks that the member has an account at the bank of the selected row, whose transfer could go
// there. If not, it offers to look at other banks and moves the selection, or falls back to the
// default bank as a cheque.
void PayoutPanel::transferCheck() {
    const QString bank = bankOfRow(m_state.accountRow);
    Cursor accounts;
    if (!m_conn.execTolerant(s("SELECT i.ccodinstit, a.ccuentadef FROM asctasbanc a JOIN asinstbanc i ON i.ccodbanca = a.ccodbanca"
                               " WHERE a.cidasociad = ? ORDER BY i.ccodinstit"),
                             {m_ctx.values.vpbc_cidasociad.trimmed()}, &accounts)) {
        errorlog::recordLast(kScreen, m_conn);
        message(s("Se produjo una inconsistencia al consultar el Banco por Defecto del Asociado."), Dialogs::Icon::Exclamation);
        return;
    }
    for (int r = 0; r < accounts.rowCount(); ++r)
        if (accounts.value(r, 0).toString().trimmed() == bank) return;   // an account at this bank, default or not
    const QString word = m_memberWord.trimmed();
    const QString impossible = s("Al ") + word + s(" no se le pueden realizar transferencias");
    const bool of0040 = m_in.isClient({"0040"});
    if (!m_questions.confirm(s("No se encontraron cuentas relacionadas al ") + word + s(" en este Banco desea buscar en otros Bancos ?"),
                             s("Mensaje del sistema"))) {
        // After a refusal client 0040 loses the cheque option, while for other clients the
        // transfer stays selected.
        if (of0040) {
            message(impossible, Dialogs::Icon::Information);
            tickCheque(false);
        }
        return;
    }
    // The first other bank (by code) where the member has a default account, else any account.
    for (const bool defaultOnly : {true, false})
        for (int r = 0; r < accounts.rowCount(); ++r) {
            // With a plain account at bank 03 and a default one at 05, the first pass skips 03 and
            // takes 05. The second pass takes the first row it meets, so the code below is reached
            // just when the member has no account at all.
            if (defaultOnly && accounts.value(r, 1).toString().trimmed() != u"S") continue;
            // Sets the row directly instead of calling chooseAccount(), so the request type stays
            // a transfer. The result is -1 if the list has no account of that bank.
            m_state.accountRow = lastRowOf(accounts.value(r, 0).toString().trimmed());
            return;
        }
    QString defaultCode, defaultAccount;
    if (!defaultBank(&defaultCode, &defaultAccount)) return;
    // Assigned directly, as the fallback is a cheque and needs no further check.
    m_state.requestType = 1;
    const int row = defaultCode.isEmpty() ? -1 : lastRowOf(defaultCode);
    m_state.accountRow = row >= 0 ? row : (m_ctx.curctasbanc.isEmpty() ? -1 : 0);
    message(impossible, Dialogs::Icon::Information);
    // Unticking comes last, since it clears the row and hides the list that were just set.
    if (of0040) tickCheque(false);
}

// The account is stored whether or not it passes the check, so the box keeps what was typed; the
// result tells the caller if it was accepted.
bool PayoutPanel::ledgerAccountLeft(const QString& account) {
    m_state.ledgerAccount = account.trimmed();
    return met_buscadetcta(m_conn, m_questions, account, &m_state.ledgerDescription);
}

bool PayoutPanel::transitAccountLeft(const QString& account) {
    m_state.transitAccount = account.trimmed();
    // The check shows the description in the one description box of the frame.
    return met_buscadetcta(m_conn, m_questions, account, &m_state.ledgerDescription);
}

// Unlike clearBankList(), this keeps the filled flag and the selected row, so the choice is still
// there while the list is hidden.
void PayoutPanel::hideBankList(bool accountControls) {
    m_state.bankShown = false;
    if (accountControls) m_state.transitBoxShown = m_state.ledgerShown = m_state.requestShown = false;
}

// Locks the options but keeps their ticks, so the choice made before the summary stands. Client
// 0032 gets its two account options back, with their boxes and the bank list hidden.
void PayoutPanel::backFromSummary() {
    PayoutState& s = m_state;
    for (PanelOption* o : {&s.chkcheque, &s.chkndebito, &s.chkproducto, &s.chkCtaConta}) o->enabled = false;
    s.bankEnabled = false;
    s.requestShown = false;
    if (!m_in.isClient({"0032"})) return;
    s.chktransitoria.enabled = s.chkCtaConta.enabled = true;
    s.ledgerShown = s.transitBoxShown = s.bankShown = false;
}

// Unticking does not reset vpbn_genera, so the stored kind can belong to an option that is no
// longer ticked; with none of these four ticked the answer is 1. The debit note does not count.
int PayoutPanel::kindForProjection() const {
    const PayoutState& s = m_state;
    const bool any = s.chkcheque.ticked || s.chkproducto.ticked || s.chkCtaConta.ticked || s.chktransitoria.ticked;
    return any ? m_ctx.values.vpbn_genera : 1;
}

// A single blank stands for no request, and it is also the answer for a transitory account, whose
// request type is shown but not reported here.
QString PayoutPanel::requestTypeCode() const {
    if (!m_state.chkcheque.ticked) return QStringLiteral(" ");
    return m_state.requestType == 1 ? QStringLiteral("C") : QStringLiteral("T");
}

}  // namespace members::liquidation
