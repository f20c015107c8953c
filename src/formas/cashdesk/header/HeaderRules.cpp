/*
 * Applies each header event to the shared capture: its HeaderState, movement, pending charges and
 * lines. Most member changes run through validateMember, which takes the id already stored in the
 * state, looks it up and refreshes what depends on it; a rejected id comes back empty. The
 * visibility flags are derived from movement and transaction kind, so those two must be stored
 * before applyMovementLayout or showAuthorised runs. met_seldetdepext comes last in the change
 * methods, because it looks at movement, kind and the final member id. Charges found by
 * met_cargosextras stay in the capture until newLineWithPendingCharges turns them into lines.
 */
#include "HeaderRules.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace cashdesk {

using window::MovementKind;

namespace {

const QString kScreen = QStringLiteral("cafpcajero");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemCapital = QStringLiteral("Mensaje del Sistema");

// Logs the connection's failure and returns its text in one step, so a caller that shows the text
// has also logged it.
QString failedStatement(Connection& c) {
    errorlog::recordLast(kScreen, c);
    return sqlErrorMessage(c);
}

}  // namespace

// The capture is held by reference and must outlive this object. The label is filled only when
// empty, so building the rules over a capture already in use keeps a label such as "Recibo a
// nombre de:".
HeaderRules::HeaderRules(Connection& c, window::ReceiptCapture& capture, HeaderContext context, HeaderActions actions)
    : m_conn(c), m_capture(capture), m_ctx(std::move(context)), m_actions(std::move(actions)) {
    if (m_capture.header.idLabel.isEmpty()) m_capture.header.idLabel = memberLabel();
}

QString HeaderRules::memberLabel() const { return QStringLiteral("Identificación del ") + m_ctx.memberWord; }

QString HeaderRules::notDefinedMessage(const QString& word) {
    return QStringLiteral("El ") + word + QStringLiteral(" no está definido");
}
QString HeaderRules::arrearsMessage() {
    return QStringLiteral("El cliente posee creditos atrasados y \nusted no está autorizado para realizar\n"
                          "transacciones en este caso");
}
QString HeaderRules::closedMessage() { return QStringLiteral("La caja está cerrada por lo que no puede realizar este proceso"); }
QString HeaderRules::pendingChargesMessage() {
    return QStringLiteral("El cliente asociado tiene cargos extras por pagar , estos se cargarán automáticamente.! ");
}

// The members of the employers the signed-in user serves, and at installations 0040 not
// of labour condition "99".
QString HeaderRules::employerLimit(const QString& alias, Params* params) const {
    // The alias becomes part of the SQL text, so it must be a fixed table name or alias, while the
    // values are bound. They are appended to `params` in placeholder order, so the caller first
    // pushes the values of placeholders that stand earlier in its statement: validateMember ends
    // up with id, user and, at 0040, "99".
    QString sql = QStringLiteral("%1.cinstuasoc IN (SELECT cinstasoc FROM cainstxcaj WHERE ccodusuaca = ?)").arg(alias);
    params->push_back(m_ctx.user.trimmed());
    if (m_ctx.installation.isClient({"0040"})) {
        sql += QStringLiteral(" AND %1.ccondlabor <> ?").arg(alias);
        params->push_back(QStringLiteral("99"));
    }
    return sql;
}

// Reports through the state instead of a return value: after a rejection memberId is empty and the
// name is unlocked. m_capture.hooks must be set before an id is validated, since the arrears test
// and the drafts load go through it.
void HeaderRules::validateMember() {
    HeaderState& h = m_capture.header;
    if (m_ctx.installation.isClient({"0095"})) h.memberId = h.memberId.toUpper();
    h.memberId = h.memberId.trimmed();
    // Both flags start from the state of "no member found", which also undoes what an earlier
    // member in arrears had hidden. Only a member that is found turns the drafts page on again.
    h.pendingDraftsPage = false;
    h.lineButtonsShown = true;
    // The previous member's pending charges never reach this receipt.
    m_capture.prp_cargosextras = false;
    m_capture.curcargosextras.clear();
    if (!h.memberId.isEmpty()) {
        h.clientName.clear();
        h.clientNameLocked = true;
        Params params{h.memberId};
        const QString limit = employerLimit(QStringLiteral("m"), &params);
        Cursor curExisteCliente;
        const bool ok = m_conn.exec(QStringLiteral("SELECT m.cidasociad, m.cnombrecom, m.ccedulasoc, m.cinstuasoc, m.ctipoplani,"
                                                   " m.ccondasoci FROM asmaestras m WHERE m.cidasociad = ? AND ") +
                                        limit,
                                    params, &curExisteCliente);
        // A failed read is logged and then takes the same path as an unknown id, so no member
        // stays selected without having been read.
        if (!ok) errorlog::recordLast(kScreen, m_conn);
        if (ok && curExisteCliente.rowCount() > 0) {
            // The new member's employer first: the arrears test asks its switch.
            h.cinstuasoc = curExisteCliente.value(0, "cinstuasoc").toString().trimmed();
            h.ctipoplani = curExisteCliente.value(0, "ctipoplani").toString().trimmed();
            h.cstatusaso = curExisteCliente.value(0, "ccondasoci").toString().trimmed();
            // The order of the conditions matters: with validar_atrazo off, or when maneja_atrasos
            // answers true, the loans are not queried at all.
            if (h.validar_atrazo && !m_capture.hooks->maneja_atrasos() &&
                m_capture.hooks->tiene_creditos_atrasados(h.memberId, h.cinstuasoc)) {
                // Arrears do not reject the member. The line buttons are hidden and the denial is
                // logged, but the name, the drafts page and the pending charges are still loaded
                // below.
                Dialogs::current().message(arrearsMessage(), kSystem, Dialogs::Icon::Information);
                h.lineButtonsShown = false;
                logRightDenied(kScreen, QStringLiteral("Transacciones del %1 %2 con créditos atrasados")
                                            .arg(m_ctx.memberWord.toLower(), h.memberId));
            }
            h.clientName = curExisteCliente.value(0, "cnombrecom").toString().trimmed();
            h.pendingDraftsPage = true;
            // The result can be ignored, because a failed read leaves the list empty and the flag
            // false, the same as a member without charges.
            met_cargosextras(h.memberId);
        } else {
            Dialogs::current().message(notDefinedMessage(m_ctx.memberWord), kSystem, Dialogs::Icon::Information);
            // Emptying the id here is what makes the block at the end clear employer, payroll type
            // and condition, and skip the drafts.
            h.memberId.clear();
            h.clientNameLocked = false;
        }
    } else {
        // An empty id leaves clientName as it stands and only unlocks it, so that a receipt
        // without member can carry a typed name.
        h.clientNameLocked = false;
    }
    // The id is tested again, not joined to the branch above, because the lookup may have emptied
    // it in the meantime.
    if (h.memberId.isEmpty()) {
        h.cstatusaso.clear();
        h.cinstuasoc.clear();
        h.ctipoplani.clear();
    } else {
        m_capture.hooks->cargar_girostransito(h.memberId);
    }
}

HeaderSearch HeaderRules::memberSearch() const {
    HeaderSearch s;
    s.table = QStringLiteral("asmaestras");
    s.key = QStringLiteral("cidasociad");
    s.title = QStringLiteral("Buscar ") + m_ctx.memberWords;
    // columnCount must agree with the number of entries in columns, headings and widths: five with
    // the registration number at 0312, four elsewhere. A column added to one list needs its
    // partner in the other two.
    if (m_ctx.installation.isClient({"0312"})) {
        s.columns = QStringLiteral("cidasociad,cnombrecom,cnumregist,ccedulasoc,cconoccomo");
        s.headings = QStringLiteral("Número,Nombre del asociado,# Registro,Cédula,Alias");
        s.widths = QStringLiteral("70,250,100,100,190");
        s.columnCount = 5;
    } else {
        s.columns = QStringLiteral("cidasociad,cnombrecom,ccedulasoc,cconoccomo");
        s.headings = QStringLiteral("Número,Nombre del asociado,Cédula,Alias");
        s.widths = QStringLiteral("70,250,100,190");
        s.columnCount = 4;
    }
    // The search names its table without an alias, so the table name itself qualifies the columns.
    // The same limit as in validateMember keeps the list from offering members that the validation
    // would then reject.
    s.condition = employerLimit(QStringLiteral("asmaestras"), &s.params);
    return s;
}

// A picked id takes the same path as a typed one, so the arrears test and the reading of pending
// charges apply to it too.
void HeaderRules::memberPicked(const QString& id) {
    m_capture.header.memberId = id.trimmed();
    validateMember();
}

// Leaves authorisedLabelShown alone: the label depends on the movement only and is set in
// applyMovementLayout.
void HeaderRules::showAuthorised() {
    HeaderState& h = m_capture.header;
    const bool withdrawal = m_capture.movement == MovementKind::Withdrawal;
    h.authorisedSearchShown = withdrawal && h.kind == TransactionKind::ProductsAndCredits;
    h.authorisedBoxesShown = h.authorisedSearchShown;
}

// Works from the movement already stored in the capture and assigns every flag outright, so
// repeated calls give the same result. An exchange, for example, gets payment buttons and payment
// currency enabled and the authorised person hidden.
void HeaderRules::applyMovementLayout() {
    HeaderState& h = m_capture.header;
    const bool withdrawal = m_capture.movement == MovementKind::Withdrawal;
    // A withdrawal is applied without forms of payment.
    h.paymentButtonsEnabled = !withdrawal;
    h.authorisedLabelShown = withdrawal;
    h.authorisedSearchShown = withdrawal;
    h.authorisedBoxesShown = withdrawal && h.kind == TransactionKind::ProductsAndCredits;
    h.paymentCurrencyEnabled = m_capture.movement == MovementKind::Exchange;
}

bool HeaderRules::movementChanged(MovementKind kind) {
    // Without a `closed` callback the desk counts as open. The test stands before the first
    // assignment, so a refusal leaves the capture untouched.
    if (m_actions.closed && m_actions.closed()) {
        Dialogs::current().message(closedMessage(), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    m_capture.movement = kind;
    applyMovementLayout();
    validateMember();
    met_seldetdepext();
    return true;
}

bool HeaderRules::transactionKindChanged(TransactionKind kind) {
    if (m_actions.closed && m_actions.closed()) {
        Dialogs::current().message(closedMessage(), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    HeaderState& h = m_capture.header;
    // DocumentExchange is never stored as the kind here: the screen is opened if there is a
    // callback, and the receipt then returns to ProductsAndCredits.
    if (kind == TransactionKind::DocumentExchange) {
        if (m_actions.openExchanges) m_actions.openExchanges();
        setTransactionKind(TransactionKind::ProductsAndCredits);
        return true;
    }
    h.kind = kind;
    if (kind == TransactionKind::Extraordinary) {
        // The validation may empty the id, and only then can met_seldetdepext below put the
        // default name in place.
        validateMember();
        h.idLabel = QStringLiteral("Recibo a nombre de:");
    } else {
        h.idLabel = memberLabel();
    }
    showAuthorised();
    met_seldetdepext();
    return true;
}

// Unlike transactionKindChanged, this asks nothing about a closed desk and does not touch idLabel.
// It may also drop the member, which the cashier's own change of kind does only when validation
// rejects the id.
void HeaderRules::setTransactionKind(TransactionKind kind) {
    HeaderState& h = m_capture.header;
    h.kind = kind;
    if (kind == TransactionKind::Extraordinary) {
        // Without pending charges the receipt becomes one without member.
        if (!m_capture.prp_cargosextras) {
            // With pending charges this step must be skipped: validating an empty id would clear
            // curcargosextras, the very charges that are about to become lines.
            h.memberId.clear();
            validateMember();
        }
    } else {
        h.clientName.clear();
    }
    h.memberSearchShown = kind == TransactionKind::ProductsAndCredits;
    showAuthorised();
    // Narrows what showAuthorised has just set, so it has to follow that call. With pending
    // charges, even a withdrawal of products and credits shows neither search nor boxes.
    h.authorisedSearchShown = h.authorisedSearchShown && !m_capture.prp_cargosextras;
    h.authorisedBoxesShown = h.authorisedBoxesShown && !m_capture.prp_cargosextras;
    met_seldetdepext();
}

// The payment currency is reset to the receipt's currency each time, replacing one chosen
// separately for an exchange. The reload runs last, so the window already finds both new values in
// the state.
void HeaderRules::currencyChanged(const QString& currency) {
    HeaderState& h = m_capture.header;
    h.currency = currency.trimmed();
    h.paymentCurrency = h.currency;
    if (m_actions.reloadCurrency) m_actions.reloadCurrency(h.currency);
}

bool HeaderRules::authorisedSearchAllowed() {
    if (!m_capture.header.memberId.trimmed().isEmpty()) return true;
    Dialogs::current().message(QStringLiteral("Debe seleccionar el ") + m_ctx.memberWord + QStringLiteral(" que autoriza"),
                               kSystem, Dialogs::Icon::Exclamation);
    return false;
}

// Takes the member id of this moment as a bound value, so a search kept across a change of member
// would still list the earlier member's people. Call authorisedSearchAllowed first to make sure
// there is a member.
HeaderSearch HeaderRules::authorisedSearch() const {
    HeaderSearch s;
    s.table = QStringLiteral("caretiross");
    s.columns = QStringLiteral("ccedulaaut,cnombreaut");
    s.headings = QStringLiteral("Cédula,Nombre del autorizado");
    s.widths = QStringLiteral("100,350");
    s.columnCount = 2;
    s.key = QStringLiteral("ccedulaaut");
    s.title = QStringLiteral("Buscar autorizados");
    s.condition = QStringLiteral("cidasociad = ?");
    s.params = {m_capture.header.memberId.trimmed()};
    return s;
}

// The id is kept even when the read fails or finds no row; only the name is emptied then.
void HeaderRules::authorisedPicked(const QString& personId) {
    HeaderState& h = m_capture.header;
    h.authorisedId = personId.trimmed();
    Cursor r;
    if (m_conn.exec(QStringLiteral("SELECT cnombreaut FROM caretiross WHERE cidasociad = ? AND ccedulaaut = ?"),
                    {h.memberId.trimmed(), h.authorisedId}, &r) &&
        r.rowCount() > 0)
        h.authorisedName = r.value(0, "cnombreaut").toString().trimmed();
    else
        h.authorisedName.clear();
}

// The third value is "2" when an authorised person is given and "1" when not: member 45 alone
// gives {"45", "", "1"}, and with person 9 {"45", "9", "2"}.
QStringList HeaderRules::signatureArguments() const {
    const HeaderState& h = m_capture.header;
    if (h.memberId.trimmed().isEmpty()) return {};
    const QString authorised = h.authorisedId.trimmed();
    return {h.memberId.trimmed(), authorised, authorised.isEmpty() ? QStringLiteral("1") : QStringLiteral("2")};
}

// Pads but does not cut: "123" becomes "0000000123" at width 10, a longer number keeps its length,
// and an empty box turns into zeros only.
QString HeaderRules::padReceiptNumber(const QString& typed, const Installation& in) {
    const int width = in.isClient({"E00210"}) ? 11 : 10;
    return typed.trimmed().rightJustified(width, u'0');
}

bool HeaderRules::validateReceiptNumber() {
    HeaderState& h = m_capture.header;
    // The padded form is what gets compared, so "123" finds a stored "0000000123". The state
    // receives it only after every test has passed; on a refusal the box keeps what was typed.
    const QString number = padReceiptNumber(h.receiptNumber, m_ctx.installation);
    Cursor found;
    if (!m_conn.exec(QStringLiteral("SELECT cnumrecibo FROM caenctrans WHERE cnumrecibo = ?"
                                    " UNION ALL SELECT cnumrecibo FROM cahenctran WHERE cnumrecibo = ?"),
                     {number, number}, &found)) {
        errorlog::recordLast(kScreen, m_conn);
        Dialogs::current().message(QStringLiteral("Se ha presentado una inconsistencia al validar el número de recibo"),
                                   kSystemCapital, Dialogs::Icon::Stop);
        return false;
    }
    if (found.rowCount() > 0) {
        Dialogs::current().message(QStringLiteral("El número ya existe."), kSystemCapital, Dialogs::Icon::Stop);
        return false;
    }
    // Padding has turned an empty box into zeros, so "nothing entered" is recognised by a number
    // made up of zeros alone; a typed "0" is refused in the same way.
    if (number.count(u'0') == number.size()) {
        Dialogs::current().message(QStringLiteral("Debe ingresar el número de recibo"), kSystemCapital, Dialogs::Icon::Stop);
        return false;
    }
    h.receiptNumber = number;
    return true;
}

// Does nothing unless all three conditions hold, so callers need not test them. When they hold,
// the name is overwritten, also one typed before; without a parameter row it becomes empty.
void HeaderRules::met_seldetdepext() {
    HeaderState& h = m_capture.header;
    if (m_capture.movement != MovementKind::Deposit || h.kind != TransactionKind::Extraordinary ||
        !h.memberId.trimmed().isEmpty())
        return;
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT cdetextdep FROM caparametr LIMIT 1"), {}, &r)) {
        Dialogs::current().message(failedStatement(m_conn), QStringLiteral("Error"), Dialogs::Icon::Stop);
        h.clientName.clear();
        return;
    }
    h.clientName = r.rowCount() ? r.value(0, "cdetextdep").toString().trimmed() : QString();
}

bool HeaderRules::met_cargosextras(const QString& memberId) {
    // Emptied before the read, so that a failure cannot leave another member's charges behind.
    m_capture.prp_cargosextras = false;
    m_capture.curcargosextras.clear();
    Cursor r;
    // Gives one row per concept. The test for amounts above zero applies to each charge before the
    // sum: 30, 20 and -5 give 50, not 45. The inner join with caderconex limits the concepts to
    // those assigned to the signed-in user.
    if (!m_conn.exec(QStringLiteral("SELECT x.ccodconcep, SUM(x.nmontocarg) AS nmontocarg, c.cdetaconce, c.ccuentacon, x.cidasociad"
                                    " FROM caextraxso x"
                                    " JOIN asmaestras m ON m.cidasociad = x.cidasociad"
                                    " JOIN caconcextr c ON c.ccodconcep = x.ccodconcep"
                                    " JOIN caderconex d ON d.ccodconcep = x.ccodconcep AND d.ccodusuaca = ?"
                                    " WHERE x.cidasociad = ? AND x.nmontocarg > ? AND c.cligasocio = ? AND c.ccodoperad = ?"
                                    " GROUP BY x.ccodconcep, c.cdetaconce, c.ccuentacon, x.cidasociad"
                                    " ORDER BY x.ccodconcep"),
                     {m_ctx.user.trimmed(), memberId.trimmed(), Decimal(), QStringLiteral("S"), QStringLiteral("D")}, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return false;
    }
    for (int i = 0; i < r.rowCount(); ++i)
        m_capture.curcargosextras.push_back({r.value(i, "ccodconcep").toString().trimmed(),
                                             r.value(i, "nmontocarg").toDecimal(),
                                             r.value(i, "cdetaconce").toString().trimmed(),
                                             r.value(i, "ccuentacon").toString().trimmed(),
                                             r.value(i, "cidasociad").toString().trimmed()});
    // Flag and list must agree: the flag alone decides whether the new-line button charges the
    // member, and the list supplies the lines.
    m_capture.prp_cargosextras = !m_capture.curcargosextras.empty();
    return true;
}

bool HeaderRules::met_salvarextras(const QDateTime& now) {
    auto& lines = m_capture.cur_catransacc;
    // Joins the working date with the clock's time: with the 3rd as working date, a call on the
    // 5th at 14:20 is stamped the 3rd, 14:20. Without a valid working date the clock's date is
    // used.
    const QDateTime at(m_ctx.today.isValid() ? m_ctx.today : now.date(), now.time());
    for (const PendingCharge& p : m_capture.curcargosextras) {
        // A concept the receipt already carries for the member is not charged twice.
        const bool carried = std::any_of(lines.begin(), lines.end(), [&](const window::TransactionLine& l) {
            // These lines keep the member id in cdocumento, so the same concept charged to another
            // member does not count as carried.
            return l.ctipotrans == u"Extraordinarios" && l.ccodconcep == p.ccodconcep && l.cdocumento == p.cidasociad;
        });
        if (carried) continue;
        window::TransactionLine l = window::ReceiptCapture::deskLine(at);
        l.ccodconcep = p.ccodconcep;
        l.nmontotran = p.nmontocarg;
        l.cdocumento = p.cidasociad;
        l.cdesproduc = QStringLiteral(" ");
        l.cdesconcep = p.cdetaconce;
        l.ctipotrans = QStringLiteral("Extraordinarios");
        l.ccreaplani = false;
        l.carregload = QStringLiteral("N");
        l.cidfiadore = QString();
        l.ccuentacon = p.ccuentacon;
        lines.push_back(l);
        m_capture.keepApplyKey();
    }
    // Counts all lines of the receipt, not just the new ones, and does not stop the loop at the
    // limit: with a limit of 10, 8 lines and 4 new charges give 12 lines and true.
    return qint64(lines.size()) >= m_ctx.linesPerReceipt;
}

// The flag stays set afterwards, so another press answers true again but adds only concepts not
// yet carried. `limitReached` is written only when the answer is true; the caller must give it a
// starting value.
bool HeaderRules::newLineWithPendingCharges(const QDateTime& now, bool* limitReached) {
    if (!m_capture.prp_cargosextras) return false;
    Dialogs::current().message(pendingChargesMessage(), QStringLiteral("Control"), Dialogs::Icon::Information);
    m_capture.movement = MovementKind::Deposit;
    applyMovementLayout();
    // Runs while prp_cargosextras is still true, which is what keeps the member selected;
    // met_salvarextras then finds the charges in place.
    setTransactionKind(TransactionKind::Extraordinary);
    const bool reached = met_salvarextras(now);
    if (limitReached) *limitReached = reached;
    return true;
}

}  // namespace cashdesk
