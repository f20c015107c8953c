/*
 * Keeps the state of a screen that moves principal and interest from one of a member's product
 * instances to another, and checks the change before it runs. Setting the member loads the origins
 * and picks the first; that reads its balances and loads the destinations, where picking the first
 * fixes the exchange rate. The setters for amounts and ticks end in recalc(), which works out the
 * panel amounts and, where charges apply, asks the server for them. validar() must pass before
 * request() is used, since request() copies the state without checking it.
 */
#include "ProductChangeModel.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/ProductWithdrawalCheck.h"
#include "services/UserProducts.h"

#include <QDateTime>
#include <algorithm>

namespace savings::productchange {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
constexpr int kStop = int(Dialogs::Icon::Stop);
constexpr int kInfo = int(Dialogs::Icon::Information);
constexpr int kWarn = int(Dialogs::Icon::Exclamation);
QString yes(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
}  // namespace

// A rate of -1 means that no rate was found, and callers test for the negative value. Between
// equal currencies the rate is 1 for the local one and the buying rate, of kind "especial", for
// another. Local to foreign takes the selling rate and foreign to local the buying rate. Two
// different foreign currencies have no rate, as there is no step through the local one.
RateAnswer rateBetween(const QString& local, const QString& o, const QString& d, const RateLookup& rates) {
    const RateAnswer none{Decimal(-1), QStringLiteral("compra")};
    if (local.isEmpty()) return none;
    auto rateOf = [&](const QString& currency, bool buying, const QString& kind) {
        const auto r = rates ? rates(currency) : std::nullopt;
        if (!r) return none;
        return RateAnswer{buying ? r->buying : r->selling, kind};
    };
    if (o == d) return o == local ? RateAnswer{Decimal(1), QStringLiteral("compra")}
                                  : rateOf(o, true, QStringLiteral("especial"));
    if (o == local) return rateOf(d, false, QStringLiteral("venta"));
    if (d == local) return rateOf(o, true, QStringLiteral("compra"));
    return none;
}

// Turns an origin amount into the destination's currency. At a selling rate of 520, 52000 local
// becomes 100 foreign; at a buying rate of 510, 100 foreign becomes 51000 local. Equal currencies
// return first, so an "especial" rate does not change the amount.
Decimal carried(const Decimal& amount, const QString& o, const QString& d, const RateAnswer& rate) {
    if (o == d) return amount;
    if (rate.kind == QLatin1String("venta")) return amount / rate.rate;
    if (rate.kind == QLatin1String("compra")) return amount * rate.rate;
    return amount;
}

ProductChangeModel::ProductChangeModel(Connection& c, Installation installation, Server server)
    : m_c(c), m_in(std::move(installation)), m_server(std::move(server)) {}

QString ProductChangeModel::noRightsMessage() {
    return QStringLiteral("No posee suficientes derechos para acceder \na los productos registrados en el sistema o \n"
                          "no existen productos registrados. \nConsulte con su administrador de sistema");
}

QString ProductChangeModel::chargesFailureMessage(const QString& serverText) {
    return QStringLiteral("Se produjo la siguiente inconsistencia no controlada: \n") + serverText;
}

void ProductChangeModel::notify() {
    if (changed) changed();
}

// Only shows the message: it changes no state and stops nothing, so the caller has to return by
// itself.
void ProductChangeModel::fail(const QString& text, int icon, const QString& boxTitle) {
    Dialogs::current().message(text, boxTitle, Dialogs::Icon(icon));
}

void ProductChangeModel::init() {
    prp_tipotransa = QStringLiteral("compra");
    rate = Decimal(1);
    prp_cexuspcarg = QStringLiteral("N");
    prp_ccodexcede.clear();
    prp_ccodcapexc.clear();
    // Charges are switched on (prp_cexuspcarg "S") only when the fiscal plan is on and both
    // procedures exist. The two surplus product codes are read even if the second procedure is
    // missing; if that read fails they stay empty, and then no origin counts as surplus.
    if (m_server.fiscalPlanOn && m_server.fiscalPlanOn() && m_in.hasProcedure(QString::fromLatin1(kCalcCharges))) {
        prp_cexuspcarg = yes(m_in.hasProcedure(QString::fromLatin1(kMemberCharges)));
        Cursor row;
        if (m_c.exec(QStringLiteral("SELECT ccodexcede, ccodcapexc FROM deparamgen"), {}, &row) && !row.isEmpty()) {
            prp_ccodexcede = row.value(QStringLiteral("ccodexcede")).toString().trimmed();
            prp_ccodcapexc = row.value(QStringLiteral("ccodcapexc")).toString().trimmed();
        }
    }
    const auto local = localCurrency();
    if (!local)
        fail(QStringLiteral("Se produjo una inconsistencia al consultar los parámetros de la moneda local"), kStop, kSystem);
    else
        prp_cmonelocal = *local;
    notify();
}

// Exactly one parameter row is expected: none or several count as a failure, like a failed read.
std::optional<QString> ProductChangeModel::localCurrency() {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT cmonelocal FROM coparametr"), {}, &rows) || rows.rowCount() != 1)
        return std::nullopt;
    return rows.value(QStringLiteral("cmonelocal")).toString().trimmed();
}

// The half-open range finds the day's rate whatever time of day is stored with it. The day is the
// working date, or the computer's date while no working date is set.
std::optional<DayRates> ProductChangeModel::dayRates(const QString& currency) {
    Cursor rows;
    const QDate day = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    if (!m_c.exec(QStringLiteral("SELECT ntipocamco, ntipocamve FROM cotipocambio WHERE ccodmoneda = ?"
                                 " AND dfechatipo >= ? AND dfechatipo < ?"),
                  {currency, day, day.addDays(1)}, &rows) ||
        rows.isEmpty())
        return std::nullopt;
    return DayRates{rows.value(QStringLiteral("ntipocamco")).toDecimal(), rows.value(QStringLiteral("ntipocamve")).toDecimal()};
}

// The ticks are cleared before recalc(), so it drops the old charges without calling the server.
// The comment and the last rate are not cleared.
void ProductChangeModel::limpiar_todo() {
    memberId.clear();
    memberName.clear();
    principal = interest = Decimal(0);
    m_origins.clear();
    m_destinations.clear();
    m_origin = m_destination = -1;
    movePrincipal = moveInterest = capitalise = false;
    principalEnabled = interestEnabled = capitaliseEnabled = false;
    originPrincipal = originInterest = destinationPrincipal = destinationInterest = Decimal(0);
    withdrawalLine.clear();
    depositLine.clear();
    withdrawalTip.clear();
    depositTip.clear();
    recalc();
    notify();
}

// An empty id, an unknown member and a failed read all clear the screen, but only the failed read
// shows a message. memberId is set before loadOrigins(), which reads the instances of that member.
void ProductChangeModel::setMemberId(const QString& id) {
    const QString wanted = id.trimmed();
    if (wanted.isEmpty()) {
        limpiar_todo();
        return;
    }
    QString sql = QStringLiteral("SELECT cnombrecom FROM asmaestras WHERE cidasociad = ?");
    Params params{wanted};
    if (m_in.isClient({"0040"})) {
        sql += QStringLiteral(" AND ccondlabor <> ?");
        params.push_back(QStringLiteral("99"));
    }
    Cursor row;
    if (!m_c.exec(sql, params, &row)) {
        errorlog::recordLast(screenName, m_c);
        fail(QStringLiteral("Se produjo una inconsistencia al verificar el ") + globals().vpbc_asociado, kStop, title);
        limpiar_todo();
        return;
    }
    if (row.isEmpty()) {
        limpiar_todo();
        return;
    }
    memberId = wanted;
    memberName = row.value(QStringLiteral("cnombrecom")).toString();
    loadOrigins();
    notify();
}

// The name from the search replaces the one just read, but only if the member was accepted;
// otherwise setMemberId() has emptied memberId and the name stays empty.
void ProductChangeModel::pickMember(const QString& id, const QString& name) {
    setMemberId(id);
    if (!memberId.isEmpty()) memberName = name;
    notify();
}

// No value means that the setting could not be read, which the caller can tell apart from a plain
// false.
std::optional<bool> ProductChangeModel::searchByName() {
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT ctipobusca FROM asparamete"), {}, &row) || row.isEmpty()) return std::nullopt;
    return row.value(QStringLiteral("ctipobusca")).toString().trimmed() == QLatin1String("N");
}

// Conditions and parameters are added in the same order because the values are bound by position.
// The first condition matches the one in setMemberId(), so the search does not offer a member
// which that method would turn down. With no condition the filter's text is empty.
SqlFilter ProductChangeModel::memberSearchFilter() {
    SqlFilter f;
    QStringList parts;
    if (m_in.isClient({"0040"})) {
        parts << QStringLiteral("ccondlabor <> ?");
        f.params.push_back(QStringLiteral("99"));
    }
    if (m_in.isClient({"0355"})) {
        const Value on = m_c.scalar(QStringLiteral("SELECT cformhabil FROM cabitacora WHERE cformopcio = ?"), {screenName});
        if (on.toString().trimmed() == QLatin1String("S")) {
            parts << QStringLiteral("cinstuasoc IN (SELECT cinstasoc FROM cainstxcaj WHERE ccodusuaca = ?)");
            f.params.push_back(globals().vpbc_codusuario);
        }
    }
    f.sql = parts.join(QStringLiteral(" AND "));
    return f;
}

// An unread switch shows a message, but the filter that came back is still applied.
SqlFilter ProductChangeModel::productRestriction() {
    const auto r = userproducts::restriction(m_c, globals().vpbc_codusuario, QStringLiteral("p"));
    if (r.switchUnread)
        fail(QStringLiteral("Se produjo una inconsistencia al consultar los parametros generales"), kStop, kSystem);
    return r.filter;
}

namespace {
// Serves both lists. Origins need a principal or interest above zero, while destinations may have
// no balance. The restriction's SQL is written over alias p, so the product table must keep that
// alias here. A failed read sets *ok to false and gives an empty list, which callers must tell
// apart from a list that is really empty.
std::vector<InstanceChoice> readInstances(Connection& c, const QString& member, bool withBalance,
                                          const SqlFilter& restriction, bool* ok) {
    QString sql = QStringLiteral(
        "SELECT i.ccoddeducc, i.cnumdeducc, p.cdesdeducc, p.ccodmoneda FROM dededucaso i"
        " JOIN decdeducci p ON p.ccoddeducc = i.ccoddeducc WHERE i.cidasociad = ? AND p.ctranferen = 'S'");
    if (withBalance) sql += QStringLiteral(" AND (i.nmtoprinci > 0 OR i.nmtointere > 0)");
    Params params{member};
    if (!restriction.isEmpty()) {
        sql += QStringLiteral(" AND ") + restriction.sql;
        params.insert(params.end(), restriction.params.begin(), restriction.params.end());
    }
    Cursor rows;
    std::vector<InstanceChoice> out;
    *ok = c.exec(sql, params, &rows);
    if (!*ok) return out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        InstanceChoice ch;
        ch.product = rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed();
        ch.number = rows.value(r, QStringLiteral("cnumdeducc")).toString().trimmed();
        ch.currency = rows.value(r, QStringLiteral("ccodmoneda")).toString().trimmed();
        const QString name = rows.value(r, QStringLiteral("cdesdeducc")).toString();
        ch.display = withBalance ? ch.product + u'-' + ch.number + u' ' + name
                                 : ch.product + u'-' + ch.number + QStringLiteral("  ") + name;
        out.push_back(ch);
    }
    // Sorted as text, not by number: "10-1" comes before "9-1". Equal texts keep the order in
    // which they were read.
    std::stable_sort(out.begin(), out.end(),
                     [](const InstanceChoice& a, const InstanceChoice& b) { return a.display < b.display; });
    return out;
}
}  // namespace

// The list is empty both after a failed read, which is only logged, and when the member has no
// suitable product, which shows the rights message. Either way the destinations go too, as they
// depend on an origin. Otherwise choosing the first origin loads the rest.
void ProductChangeModel::loadOrigins() {
    bool ok = false;
    m_origins = readInstances(m_c, memberId, true, productRestriction(), &ok);
    if (!ok) errorlog::recordLast(screenName, m_c);
    m_origin = -1;
    if (m_origins.empty()) {
        if (ok) fail(noRightsMessage(), kWarn, kSystem);
        m_destinations.clear();
        m_destination = -1;
        return;
    }
    chooseOrigin(0);
}

// Runs again for each origin chosen, so the destination goes back to the first of the list. The
// origin's own instance is not filtered out here; validar() refuses it.
void ProductChangeModel::loadDestinations() {
    bool ok = false;
    m_destinations = readInstances(m_c, memberId, false, productRestriction(), &ok);
    if (!ok) errorlog::recordLast(screenName, m_c);
    m_destination = -1;
    if (m_destinations.empty()) {
        if (ok) fail(noRightsMessage(), kWarn, kSystem);
        return;
    }
    chooseDestination(0);
}

// Null when nothing is chosen or the index is out of range, so callers test the result. The
// pointer leads into the list and must not be kept across a reload.
const InstanceChoice* ProductChangeModel::origin() const {
    return m_origin >= 0 && m_origin < int(m_origins.size()) ? &m_origins[size_t(m_origin)] : nullptr;
}
const InstanceChoice* ProductChangeModel::destination() const {
    return m_destination >= 0 && m_destination < int(m_destinations.size()) ? &m_destinations[size_t(m_destination)]
                                                                             : nullptr;
}

// Empty codes are skipped, or a parameter that is not set would match a product with an empty
// code.
bool ProductChangeModel::originIsSurplus() const {
    const InstanceChoice* o = origin();
    if (!o) return false;
    return (!prp_ccodexcede.isEmpty() && o->product == prp_ccodexcede) ||
           (!prp_ccodcapexc.isEmpty() && o->product == prp_ccodcapexc);
}

// Side 1 is the origin and any other value the destination. An instance that is not found also
// leaves the balances alone, but without a log entry.
void ProductChangeModel::cargar_saldo(int side) {
    const InstanceChoice* ch = side == 1 ? origin() : destination();
    if (!ch) return;
    Cursor row;
    const bool read = m_c.exec(QStringLiteral("SELECT nmtoprinci, nmtointere FROM dededucaso WHERE cidasociad = ?"
                                              " AND ccoddeducc = ? AND cnumdeducc = ?"),
                               {memberId, ch->product, ch->number}, &row);
    // A failed read leaves the balances as they were.
    if (read && !row.isEmpty()) {
        const Decimal p = row.value(QStringLiteral("nmtoprinci")).toDecimal();
        Decimal i = row.value(QStringLiteral("nmtointere")).toDecimal();
        if (m_in.isClient({"0362"})) i = i.rounded(2);
        (side == 1 ? originPrincipal : destinationPrincipal) = p;
        (side == 1 ? originInterest : destinationInterest) = i;
    } else if (!read) {
        errorlog::recordLast(screenName, m_c);
    }
    // With charges on, a new choice on either side clears the amounts and ticks, so picking
    // another destination also makes the user tick them again.
    if (prp_cexuspcarg == QLatin1String("S")) {
        principal = interest = charges = Decimal(0);
        chargesShown = incomeTaxShown = false;
        movePrincipal = moveInterest = capitalise = false;
        if (side == 1) incomeTax = !(originIsSurplus() && prp_cmodificar == QLatin1String("S"));
    }
}

// The balances are read first because the enabled flags below depend on them. Loading the
// destinations already runs recalc() once, before the amounts are reset here, so it has to run
// again at the end.
void ProductChangeModel::chooseOrigin(int index) {
    m_origin = index;
    cargar_saldo(1);
    loadDestinations();
    movePrincipal = moveInterest = capitalise = false;
    principal = interest = Decimal(0);
    capitaliseEnabled = false;
    principalEnabled = originPrincipal > Decimal(0);
    interestEnabled = originInterest > Decimal(0);
    recalc();
    notify();
}

// Reads the codes of the withdrawal and deposit movements and builds their display lines. It
// answers false if the codes or their descriptions cannot be had; a failed read of the codes is
// logged without a message.
bool ProductChangeModel::loadMovementTypes() {
    Cursor params;
    if (!m_c.exec(QStringLiteral("SELECT ccamproret, ccamprodep FROM deparamgen"), {}, &params)) {
        errorlog::recordLast(screenName, m_c);
        return false;
    }
    const QString missing = QStringLiteral("Faltan los parámetros globales de retiro y depósito,favor revisar");
    if (params.isEmpty()) {
        fail(missing, kStop, kSystem);
        return false;
    }
    const QString out = params.value(QStringLiteral("ccamproret")).toString().trimmed();
    const QString in = params.value(QStringLiteral("ccamprodep")).toString().trimmed();
    if (out.isEmpty() || in.isEmpty()) {
        fail(missing, kStop, QStringLiteral("Control"));
        return false;
    }
    auto line = [&](const QString& code, QString* text, QString* tip, const QString& notFound) {
        Cursor t;
        if (!m_c.exec(QStringLiteral("SELECT ccodmovimi, cnombretip, cdescripci, coperadora FROM detipmovim WHERE ccodmovimi = ?"),
                      {code}, &t) ||
            t.isEmpty()) {
            fail(notFound, kStop, QStringLiteral("Control"));
            return false;
        }
        // The description is cut to 65 characters, so a four-character code gives a line of at
        // most 70. Lines of 50 or more also get a tip with the same text. The code stays in front
        // because request() takes it back from there.
        const QString body = (t.value(QStringLiteral("cnombretip")).toString() + QStringLiteral(", ") +
                              t.value(QStringLiteral("cdescripci")).toString() + QStringLiteral(" (") +
                              t.value(QStringLiteral("coperadora")).toString() + u')')
                                 .left(65);
        *text = code + u' ' + body;
        *tip = text->size() >= 50 ? *text : QString();
        return true;
    };
    return line(out, &withdrawalLine, &withdrawalTip, QStringLiteral("Faltan los parámetros globales de retiro,favor revisar")) &&
           line(in, &depositLine, &depositTip, QStringLiteral("Faltan los parámetros globales de depósito,favor revisar"));
}

// The rate is derived from the two currencies, so both sides must be chosen by now. m_rate keeps
// rate and kind together for carried(), while prp_tipotransa and rate hold copies. Without the
// movement types, neither the rate nor the panel amounts are worked out.
void ProductChangeModel::chooseDestination(int index) {
    m_destination = index;
    cargar_saldo(2);
    if (!loadMovementTypes()) {
        notify();
        return;
    }
    const InstanceChoice* o = origin();
    const InstanceChoice* d = destination();
    if (o && d) {
        const auto local = localCurrency();
        m_rate = rateBetween(local.value_or(QString()), o->currency, d->currency,
                             [this](const QString& cur) { return dayRates(cur); });
        prp_tipotransa = m_rate.kind;
        // An unreadable local currency ends here too, since it is passed on as empty text and
        // gives -1. The destination is then deselected, which makes validar() refuse the change.
        if (m_rate.rate.isNegative()) {
            fail(QStringLiteral("No se puede determinar el tipo de cambio correspondiente."), kStop, QStringLiteral("Control"));
            m_destination = -1;
            notify();
            return;
        }
        rate = m_rate.rate;
    }
    recalc();
    notify();
}

// Ticking proposes the whole balance and unticking sets zero. The income tax tick must be settled
// before recalc(), because that passes it to the charges call.
void ProductChangeModel::setMovePrincipal(bool on) {
    movePrincipal = on;
    principal = on ? originPrincipal : Decimal(0);
    if (on && prp_cexuspcarg == QLatin1String("S") && originIsSurplus() && originPrincipal > Decimal(0) &&
        prp_cmodificar == QLatin1String("S") && incomeTaxChangeable)
        incomeTax = false;
    recalc();
    notify();
}

// An amount out of range is replaced by the whole balance, not by the previous amount: with a
// balance of 500, both 600 and -1 become 500. Zero is accepted here, though validar() refuses it
// while the principal is ticked.
void ProductChangeModel::setPrincipal(const Decimal& amount) {
    principal = amount;
    if (amount.isNegative() || amount > originPrincipal) {
        fail(QStringLiteral("El monto debe estar entre 0 y ") + originPrincipal.toGroupedString(2), kStop, kSystem);
        principal = originPrincipal;
    }
    recalc();
    notify();
}

// Capitalising makes sense only for interest that moves, so its tick is enabled and cleared along
// with this one.
void ProductChangeModel::setMoveInterest(bool on) {
    moveInterest = on;
    interest = on ? originInterest : Decimal(0);
    capitaliseEnabled = on;
    if (!on) capitalise = false;
    recalc();
    notify();
}

void ProductChangeModel::setInterest(const Decimal& amount) {
    interest = amount;
    if (amount.isNegative() || amount > originInterest) {
        fail(QStringLiteral("El monto de intereses debe estar entre 0 y ") + originInterest.toGroupedString(2), kStop,
             kSystem);
        interest = originInterest;
    }
    recalc();
    notify();
}

void ProductChangeModel::setCapitalise(bool on) {
    capitalise = on && moveInterest;
    recalc();
    notify();
}

// With charges on, recalc() asks the server again, as the tick is one of the values sent.
void ProductChangeModel::setIncomeTax(bool on) {
    incomeTax = on;
    recalc();
    notify();
}

// The cut comes after the upper-casing, which can lengthen a text (ß becomes SS), so the result
// stays within 250 characters.
void ProductChangeModel::setComment(const QString& text) {
    comment = text.toUpper().left(250);
    notify();
}

// The origin's panel amounts are negative because they leave it; the destination's are in its own
// currency. Capitalised interest joins the principal: 1000 and 50 arrive as 1050 and 0, otherwise
// as 1000 and 50. Until both sides are chosen the amounts are shown without conversion.
void ProductChangeModel::recalc() {
    const InstanceChoice* o = origin();
    const InstanceChoice* d = destination();
    panelOriginPrincipal = -principal;
    panelOriginInterest = -interest;
    if (o && d) {
        const Decimal p = carried(principal, o->currency, d->currency, m_rate);
        const Decimal i = carried(interest, o->currency, d->currency, m_rate);
        if (moveInterest && capitalise) {
            panelDestinationPrincipal = p + i;
            panelDestinationInterest = Decimal(0);
        } else {
            panelDestinationPrincipal = p;
            panelDestinationInterest = i;
        }
    } else {
        panelDestinationPrincipal = principal;
        panelDestinationInterest = interest;
    }
    if (prp_cexuspcarg != QLatin1String("S")) return;
    chargesFailed = false;
    chargesError.clear();
    // Principal carries charges only when it leaves a surplus product and is above zero. Otherwise
    // the old charges and the income tax tick are cleared.
    if (movePrincipal) {
        if (originIsSurplus() && principal > Decimal(0)) {
            met_calcularcargos(principal);
        } else {
            charges = Decimal(0);
            cur_cargos.clear();
            chargesShown = incomeTaxShown = false;
            incomeTax = false;
        }
    }
    if (capitalise) met_calcularcargos(interest);
    if (!movePrincipal && !capitalise) {
        charges = Decimal(0);
        cur_cargos.clear();
        chargesShown = false;
    }
}

// Everything from the last answer is cleared first, so a failed call cannot leave old charges on
// the screen. chargesFailed then makes validar() refuse the change. recalc() comes here after each
// change of an amount or tick that carries charges.
void ProductChangeModel::met_calcularcargos(const Decimal& amount) {
    chargesShown = incomeTaxShown = false;
    charges = Decimal(0);
    prp_cmodificar = QStringLiteral("N");
    cur_cargos.clear();
    chargesFailed = false;
    chargesError.clear();
    const InstanceChoice* o = origin();
    if (!o) return;
    Answer a;
    // A missing procedure is turned into a failed answer, so it takes the same path as an error
    // from the server.
    if (m_server.charges && m_in.hasProcedure(QString::fromLatin1(kDetailCharges))) {
        a = m_server.charges({memberId, o->product, o->number, yes(moveInterest), QStringLiteral("-"), yes(incomeTax),
                              amount.rounded(2)});
    } else {
        a.error = QStringLiteral("No existe el procedimiento %1").arg(QString::fromLatin1(kDetailCharges));
    }
    if (!a.ok) {
        chargesFailed = true;
        chargesError = a.error;
        errorlog::record(screenName, QString::fromLatin1(kDetailCharges), a.error);
        fail(chargesFailureMessage(a.error), kWarn, kSystem);
        return;
    }
    cur_cargos = a.rows;
    Decimal total;
    for (int r = 0; r < cur_cargos.rowCount(); ++r) total += cur_cargos.value(r, QStringLiteral("nmtocargos")).toDecimal();
    charges = total;
    const int last = cur_cargos.rowCount() - 1;
    // The flags for the income tax box are read from the last row. With no rows, or without that
    // column, the box follows the current tick and cannot be changed.
    const bool hasFlags = last >= 0 && cur_cargos.hasColumn(QStringLiteral("ccobrariva"));
    if (hasFlags) {
        incomeTaxShown = cur_cargos.value(last, QStringLiteral("ccobrariva")).toString().trimmed() == QLatin1String("S");
        incomeTaxChangeable = cur_cargos.value(last, QStringLiteral("cmodifichk")).toString().trimmed() == QLatin1String("S");
        prp_cmodificar = cur_cargos.value(last, QStringLiteral("civachkdef")).toString().trimmed();
    } else {
        incomeTaxShown = incomeTax;
        incomeTaxChangeable = false;
        prp_cmodificar = QStringLiteral("S");
    }
    chargesShown = true;
}

std::optional<QString> ProductChangeModel::productCurrency(const QString& product) {
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT ccodmoneda FROM decdeducci WHERE ccoddeducc = ?"), {product}, &row) || row.isEmpty())
        return std::nullopt;
    return row.value(QStringLiteral("ccodmoneda")).toString().trimmed();
}

// Both sides must be chosen, since the pointers are used without a test; validar() sees to that.
// The status is checked only where the row procedure is available, and an instance without a row
// passes that check. If both sides are term savings, prp_condicion ends as "DESTINO".
bool ProductChangeModel::termSavingsChecks() {
    const InstanceChoice* o = origin();
    const InstanceChoice* d = destination();
    const bool originTerm = m_server.isTermSavings && m_server.isTermSavings(o->product);
    const bool destinationTerm = m_server.isTermSavings && m_server.isTermSavings(d->product);
    const bool rowProcedure = m_server.termSavingsRow && m_in.hasProcedure(QString::fromLatin1(kTermSavingsRow));
    if (originTerm) {
        prp_ccoddeduccori = o->product;
        prp_cnumdeduccori = o->number;
        prp_condicion = QStringLiteral("ORIGEN");
        if (rowProcedure) {
            const Answer a = m_server.termSavingsRow(o->product, o->number, memberId);
            if (!a.ok) {
                fail(a.error, kWarn, kSystem);
                return false;
            }
            if (!a.rows.isEmpty()) {
                const QString status = a.rows.value(0, QStringLiteral("cstatusaho")).toString().trimmed();
                if (status != QLatin1String("D") && status != QLatin1String("Z")) {
                    fail(QStringLiteral("El estatus del ahorro a plazo debe ser depositado \n o liquidado parcialmente \n"
                                        ". Por favor, corrija los datos e intente nuevamente."),
                         kInfo, kSystem);
                    return false;
                }
            }
        }
    }
    if (destinationTerm) {
        prp_ccoddeducc = d->product;
        prp_cnumdeducc = d->number;
        prp_condicion = QStringLiteral("DESTINO");
        if (rowProcedure) {
            const Answer a = m_server.termSavingsRow(d->product, d->number, memberId);
            if (!a.ok) {
                fail(a.error, kWarn, kSystem);
                return false;
            }
            if (!a.rows.isEmpty()) {
                const auto currency = productCurrency(d->product);
                if (!currency) {
                    fail(QStringLiteral("Se produjo una inconsistencia al consultar la moneda de destino."), kInfo, kSystem);
                    return false;
                }
                const QString word = *currency == QLatin1String("001") ? QStringLiteral("Colones") : QStringLiteral("Dólares");
                const QString status = a.rows.value(0, QStringLiteral("cstatusaho")).toString().trimmed();
                const Decimal fixed = a.rows.value(0, QStringLiteral("nmontoahop")).toDecimal();
                if (status == QLatin1String("I")) {
                    // The sum must match the agreed amount exactly: with 1000 agreed, 900 and 100
                    // pass but 900 and 50 do not. The amounts compared are those of the origin,
                    // before any conversion.
                    if (principal + interest != fixed) {
                        fail(QStringLiteral("El monto de la transacción debe ser igual al monto definido\nal asignar el ahorro a plazo ") +
                                 fixed.toGroupedString(2).rightJustified(13) + u' ' + word +
                                 QStringLiteral(". Por favor, corrija los datos e intente nuevamente."),
                             kInfo, kSystem);
                        return false;
                    }
                } else if (status == QLatin1String("D")) {
                    fail(QStringLiteral("El depósito al ahorro a plazo ya fue aplicado, no se permiten\nmás depósitos para este producto."),
                         kInfo, kSystem);
                    return false;
                } else {
                    fail(QStringLiteral("El estatus del ahorro a plazo debe ser impreso, por favor \nemita el contrato del ahorro a "
                                        "plazo para poder registrar movimientos al producto. "),
                         kInfo, kSystem);
                    return false;
                }
            }
        }
    }
    // Needed as soon as either side is term savings, even when the status checks above have
    // passed.
    if ((originTerm || destinationTerm) &&
        !(m_server.termSavingsConsult && m_in.hasProcedure(QString::fromLatin1(kTermSavingsConsult)))) {
        fail(QStringLiteral("Estimado usuario: \n\nPara ejecutar el proceso debe actualizar el procedimiento almacenado "
                            "Usp_Sel_Productos_ConsuAhorrPlazo_Filter. "),
             kInfo, kSystem);
        return false;
    }
    return true;
}

// Stops at the first check that fails. The tests on the screen's own state come first, and they
// guarantee the origin and destination that the later checks use without testing.
bool ProductChangeModel::validar() {
    const QString& t = title;
    if (memberId.trimmed().isEmpty()) {
        fail(QStringLiteral("Debe seleccionar el código del ") + globals().vpbc_asociado + QStringLiteral(" a procesar."), kStop, t);
        return false;
    }
    const InstanceChoice* o = origin();
    const InstanceChoice* d = destination();
    if (!o) {
        fail(QStringLiteral("Debe seleccionar el producto de origen a procesar."), kStop, t);
        return false;
    }
    if (!d) {
        fail(QStringLiteral("Debe seleccionar el producto de destino."), kStop, t);
        return false;
    }
    // Two instances of the same product are allowed as long as their numbers differ.
    if (o->product == d->product && o->number == d->number) {
        fail(QStringLiteral("Debe elegir productos diferentes."), kStop, t);
        return false;
    }
    // At least one amount must be above zero, and then each ticked one must be: a principal of 100
    // with interest ticked at 0 passes this test but fails the one on interest.
    if (principal <= Decimal(0) && interest <= Decimal(0)) {
        fail(QStringLiteral("Debe seleccionar el principal o interés a liquidar del producto origen."), kStop, t);
        return false;
    }
    if (movePrincipal && principal <= Decimal(0)) {
        fail(QStringLiteral("Debe seleccionar principal a liquidar del producto origen."), kStop, t);
        return false;
    }
    if (moveInterest && interest <= Decimal(0)) {
        fail(QStringLiteral("Debe seleccionar los inetreses a liquidar del producto origen."), kStop, t);
        return false;
    }
    if (comment.trimmed().isEmpty()) {
        fail(QStringLiteral("Debe incluir las observaciones de la transacción."), kStop, t);
        return false;
    }
    // A failed charges call leaves no charges to take: the change may not run without them.
    if (prp_cexuspcarg == QLatin1String("S") && chargesFailed) {
        fail(chargesFailureMessage(chargesError), kWarn, kSystem);
        return false;
    }
    if (!termSavingsChecks()) return false;
    // An answer that begins with "S" is a refusal, and the text after that letter is the message
    // for the user.
    const QString refused = fun_evalconpro(memberId, o->product, o->number, principal);
    if (refused.startsWith(u'S')) {
        fail(refused.mid(1).trimmed(), kInfo, kSystem);
        return false;
    }
    // Interest can arrive as interest only if the destination product does not have ccalcinter
    // "N". Capitalised interest skips the test because it arrives as principal. A failed read
    // refuses the change and is logged without a message.
    if (moveInterest && interest > Decimal(0) && !capitalise) {
        Cursor row;
        if (!m_c.exec(QStringLiteral("SELECT ccalcinter FROM decdeducci WHERE ccoddeducc = ?"), {d->product}, &row) ||
            row.isEmpty()) {
            errorlog::recordLast(screenName, m_c);
            return false;
        }
        if (row.value(QStringLiteral("ccalcinter")).toString().trimmed() == QLatin1String("N")) {
            fail(QStringLiteral("No se pueden aplicar intereses al producto de destino, debe marcar Aplicar intereses al principal."),
                 kStop, t);
            return false;
        }
    }
    // Outside this client both products must share a currency, so amounts converted with carried()
    // can reach a run only there.
    if (!m_in.isClient({"0082"})) {
        const auto oc = productCurrency(o->product);
        if (!oc) {
            fail(QStringLiteral("inconsistencia al consultar la moneda de origen."), kInfo, QStringLiteral("Mensaje"));
            return false;
        }
        const auto dc = productCurrency(d->product);
        if (!dc) {
            fail(QStringLiteral("inconsistencia al consultar la moneda de destino."), kInfo, QStringLiteral("Mensaje"));
            return false;
        }
        if (*oc != *dc) {
            fail(QStringLiteral("La moneda del producto de origen y del producto de destino deben de ser del mismo tipo. "
                                "Verifique e intente de nuevo."),
                 kInfo, QStringLiteral("Mensaje"));
            return false;
        }
    }
    // The answer's flags decide: cprodujoin "N" with cpregconus "S" asks the user, "S" with "N"
    // refuses with the text, and other pairs go on. Names are lower-cased before the lookup, and a
    // column that is absent takes its default.
    if (m_server.validateChange && m_in.hasProcedure(QString::fromLatin1(kValidateChange))) {
        const Answer a = m_server.validateChange(o->product, o->number, d->product, d->number, memberId, QStringLiteral("C"));
        if (a.ok && !a.rows.isEmpty()) {
            auto col = [&](const char* name, const QString& def) {
                const QString n = QString::fromLatin1(name).toLower();
                return a.rows.hasColumn(n) ? a.rows.value(0, n).toString().trimmed() : def;
            };
            const QString joined = col("cprodujoin", QStringLiteral("N"));
            const QString text = col("cmensajeus", QString());
            const QString ask = col("cPregConUs", QStringLiteral("N"));
            if (joined == QLatin1String("N") && ask == QLatin1String("S")) {
                if (!Dialogs::current().question(text, kSystem, Dialogs::YesNo, Dialogs::Yes)) return false;
            } else if (joined == QLatin1String("S") && ask == QLatin1String("N")) {
                fail(text, kInfo, kSystem);
                return false;
            }
        }
    }
    return true;
}

// Copies the state as it stands into one value for the run. A side that is not chosen stays empty,
// which the test on the product codes below relies on.
ChangeRequest ProductChangeModel::request() const {
    ChangeRequest r;
    r.memberId = memberId;
    r.memberName = memberName;
    if (const InstanceChoice* o = origin()) r.origin = *o;
    if (const InstanceChoice* d = destination()) r.destination = *d;
    r.principal = principal;
    r.interest = interest;
    r.destinationPrincipal = panelDestinationPrincipal;
    r.destinationInterest = panelDestinationInterest;
    // Kept apart from destinationPrincipal, which includes capitalised interest: moving 1000 and
    // 50 gives 1050 there but 1000 here, in equal currencies.
    r.principalCarried = r.origin.product.isEmpty() || r.destination.product.isEmpty()
                             ? principal
                             : carried(principal, r.origin.currency, r.destination.currency, m_rate);
    r.capitalise = moveInterest && capitalise;
    r.comment = comment;
    r.chargesOn = prp_cexuspcarg == QLatin1String("S");
    r.charges = charges;
    r.chargeRows = cur_cargos;
    r.surplusProduct = prp_ccodexcede;
    r.capitalisedSurplusProduct = prp_ccodcapexc;
    r.rate = rate;
    // Takes the movement codes back from the front of the display lines, which works for codes of
    // four characters.
    r.withdrawalType = withdrawalLine.left(4);
    r.depositType = depositLine.left(4);
    r.user = globals().vpbc_codusuario;
    // The same fallback as in dayRates(), so the rate and the run refer to the same day.
    r.workingDate = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    r.roundsInterest = m_in.isClient({"0362"});
    r.termStatusProcedure = m_in.hasProcedure(QString::fromLatin1(kTermSavingsStatus));
    return r;
}

// Setting the same member again reads the new balances and starts over from the first origin. The
// id is copied first because setMemberId() takes a reference and may clear memberId.
void ProductChangeModel::reloadAfterRun() {
    principal = interest = Decimal(0);
    const QString id = memberId;
    setMemberId(id);
}

}  // namespace savings::productchange
