/*
 * Opens a desk for a cashier by a fixed series of reads and checks that fill one OpeningResult.
 * Each check goes through step(), which on failure keeps the refusal's number and message, and
 * open() returns at once. Milder findings become notices or a DeskState and the opening goes on.
 * Values read along the way collect in SwitchInputs, which deskSwitches turns into the window's
 * switches at the end. A DeskRelease frees the desk on every early return, so the desk should be
 * claimed before open() is called.
 */
#include "DeskOpening.h"

#include "DeskBalances.h"
#include "DeskOccupation.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::window {

namespace {

using Icon = Dialogs::Icon;
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kQueryFailed = QStringLiteral("Inconsistencia ejecutando consulta");
QDateTime midnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
// Reads row 0 without a check, so each caller first makes sure that the cursor has a row.
QString trimmed(const Cursor& c, const char* column) { return c.value(0, column).toString().trimmed(); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

DeskOpening::DeskOpening(Connection& c, const Installation& in, const QDate& today, const QString& user)
    : m_conn(c), m_in(in), m_today(today), m_user(user.trimmed()) {}

bool readActiveBanks(Connection& c, Cursor* out) {
    return c.exec(QStringLiteral("SELECT ccodibanca, cnombbanca, nmontomaxi, nmontomini, nvueltomax FROM cainstbanc"
                                 " WHERE cbanactivo = 'S' ORDER BY ccodibanca"),
                  {}, out);
}

QString DeskOpening::noRateMessage() {
    return QStringLiteral("No están definidos los tipos de cambio\npara las monedas que utiliza esta caja.\n\n"
                          "Consulte al administrador del sistema.");
}

QString DeskOpening::noCurrencyMessage() {
    return QStringLiteral("No están definidas las monedas que puede utilizar esta caja.\n\nConsulte al administrador del sistema.");
}

QString DeskOpening::closedTodayMessage(const QDate& closing) {
    return QStringLiteral("No se pueden realizar transacciones ya que se realizó el cierre\n"
                          "de alguna moneda, correspondiente al día de hoy ") +
           dmy(closing);
}

// Called in the argument list of step(), so it also runs when the statement succeeded, and its
// text is then dropped; it must stay free of side effects. `after` follows the engine's text, one
// blank line apart.
Notice DeskOpening::serverText(const QString& title, const QString& after) const {
    QString text = sqlErrorMessage(m_conn);
    if (!after.isEmpty()) text += QStringLiteral("\n\n") + after;
    return {text, title, Icon::Exclamation};
}

// A refused step: its failing statement to the error log, its number and text kept.
bool DeskOpening::step(OpeningResult& r, int number, bool ok, const Notice& refusal) {
    if (ok) return true;
    // An empty error means that a rule refused, such as a missing rate, and there is no statement
    // to log.
    if (!m_conn.lastError().isEmpty())
        errorlog::record(QStringLiteral("cafpcajero.open R%1").arg(number), m_conn.lastStatement(), m_conn.lastError());
    r.refusal = number;
    r.message = refusal;
    return false;
}

// The first row's column of a server routine's answer; empty when the routine is not
// there or fails (the failure goes to the error log).
QString DeskOpening::callValue(const QString& routine, const Params& args, const QString& column) {
    Cursor out;
    QString message;
    // The error text comes from the call itself, not from the connection. A routine that answers
    // no row also gives an empty value, so callers see the same result as after a failure.
    if (!ServerCatalog::instance().call(m_conn, routine, args, &out, &message)) {
        errorlog::record(QStringLiteral("cafpcajero.open"), routine, message);
        return {};
    }
    return out.rowCount() > 0 ? out.value(0, column).toString().trimmed() : QString();
}

OpeningResult DeskOpening::open(const QString& cajero, const QString& caja, const QString& codcajero,
                                const QString& codcaja) {
    OpeningResult r;
    // `d` is a reference into the result, so a refused opening still hands back what was read up
    // to that point.
    OpenDesk& d = r.desk;
    d.cajero = cajero.trimmed();
    d.caja = caja.trimmed();
    d.codcajero = codcajero.trimmed();
    d.codcaja = codcaja.trimmed();
    const QString desk = d.codcaja;
    // Stands before the first check, so each refusal below frees the desk as it returns. The
    // refusal's text is already in `r` by then, and the release's own statement on the connection
    // cannot alter it.
    DeskRelease release(m_conn, desk);
    // step() logs whatever error the connection holds, so one left by earlier work would be logged
    // under a refusal that did not cause it.
    m_conn.setLastError(QString());
    SwitchInputs in;

    // 1. Active banks; the outcome is not tested.
    readActiveBanks(m_conn, &d.curbancos);
    // 3. Local currency.
    bool ok = m_conn.exec(QStringLiteral("SELECT cmonelocal FROM coparametr ORDER BY cmonelocal LIMIT 1"), {}, &d.cur_moneparam);
    if (!step(r, 1, ok, serverText(QStringLiteral("Inconsistencia al ejecutar la consulta")))) return r;
    // Used twice below: it exempts the local currency from the rate check and is preferred as the
    // window's currency.
    d.monedalocal = d.cur_moneparam.rowCount() ? trimmed(d.cur_moneparam, "cmonelocal") : QString();
    // 4. Forms of payment usable at desks.
    ok = m_conn.exec(QStringLiteral("SELECT ccodformpa, cdetformpa, cformefect FROM caformapag WHERE cutilcajas = 'S'"
                                    " ORDER BY ccodformpa"),
                     {}, &d.cur_tipopago);
    if (!step(r, 2, ok, serverText(kQueryFailed))) return r;
    // 6. Invoice discounts in use.
    Cursor discount;
    ok = m_conn.exec(QStringLiteral("SELECT cusadescue FROM separametr"), {}, &discount);
    if (!step(r, 3, ok,
              serverText(kSystem, QStringLiteral("Se produjo una inconsistencia al consultar los parámetros de descuentos."))))
        return r;
    in.cusadescue = discount.rowCount() ? trimmed(discount, "cusadescue") : QString();
    // 7. The notice switch (client 0186) is asked of the server's parameters.
    if (readsNoticeParameter(m_in))
        in.cusanotica = callValue(QStringLiteral("USP_Sel_Cobros_CargaParamNotif_Filter"), {QStringLiteral("CAFPCAJERO")},
                                  QStringLiteral("cusanotica"));
    // 9. Cash parameters.
    ok = m_conn.exec(QStringLiteral("SELECT * FROM caparametr"), {}, &d.cur_parametros);
    if (!step(r, 4, ok, serverText(QStringLiteral("Se produjo una inconsistencia ejecutando consulta")))) return r;
    // Tested apart from the failed read, because everything taken from `p` below reads row 0 of
    // this cursor.
    if (!step(r, 5, d.cur_parametros.rowCount() > 0,
              {QStringLiteral("No están definidos los parámetros de las cajas, no se puede continuar"), kSystem,
               Icon::Exclamation}))
        return r;
    // 10. Credit parameters.
    Cursor credit;
    ok = m_conn.exec(QStringLiteral("SELECT cfechaflex, cgenerarpr FROM crparametr"), {}, &credit);
    if (!step(r, 6, ok,
              {QStringLiteral("Se produjo una inconsistencia cargando los parámetros de crédito."), kSystem,
               Icon::Exclamation}))
        return r;
    if (credit.rowCount()) {
        in.cfechaflex = trimmed(credit, "cfechaflex");
        in.cgenerarpr = trimmed(credit, "cgenerarpr");
    }
    // 11. What the cash parameters switch.
    const Cursor& p = d.cur_parametros;
    in.cretirinte = trimmed(p, "cretirinte");
    in.ccoddeduc1 = trimmed(p, "ccoddeduc1");
    in.ccodmovimi = trimmed(p, "ccodmovimi");
    in.cutictadif = trimmed(p, "cutictadif");
    // 12. The desk's row.
    ok = m_conn.exec(QStringLiteral("SELECT * FROM cadefcajas WHERE ccodigocaj = ?"), {desk}, &d.cur_parcaja);
    if (!step(r, 7, ok && d.cur_parcaja.rowCount() == 1,
              serverText(kSystem, QStringLiteral("Se produjo una inconsistencia al seleccionar los datos de la caja"))))
        return r;
    const Cursor& k = d.cur_parcaja;
    // Pairs each input field with its column; the first element spells out std::pair so that the
    // type of the list can be deduced.
    for (auto [field, column] : {std::pair{&in.ctipotrans, "ctipotrans"}, {&in.carqueacaj, "carqueacaj"},
                                 {&in.ccajaseca, "ccajaseca"}, {&in.cpermovext, "cpermovext"}, {&in.cautocanje, "cautocanje"}})
        *field = trimmed(k, column);
    if (trimmed(k, "cconsecman") == u"N") {
        // The counter is the desk's own when cutilgloba is "N" and the one in caparametr
        // otherwise. The text is padded to 11 characters, so 123 follows eight spaces.
        const qint64 next = trimmed(k, "cutilgloba") == u"N" ? k.value(0, "nnumrecibo").toInt()
                                                              : p.value(0, "nnumrecibo").toInt();
        d.receiptNumberText = QString::number(next).rightJustified(11);
    } else {
        d.receiptNumberEditable = true;
    }
    const bool daily = trimmed(k, "ccierredia") == u"S";
    // A desk without a closing gives an invalid date, which the tests below treat as no closing.
    const QDate lastClosing = k.value(0, "dfeccierre").toDateTime().date();
    // 13. The next working day the supervisor set.
    const QDate nextDay = p.value(0, "dproxcierr").toDateTime().date();
    // Refuses a desk that closes daily while the next working day lies ahead: on the 10th, a
    // dproxcierr of the 12th is refused and one of the 10th passes. A desk without daily closing
    // is not held back.
    if (!step(r, 8, !(nextDay.isValid() && nextDay > m_today && daily),
              {QStringLiteral("No es posible entrar a la caja ya que la fecha próxima de trabajo, definida por el supervisor"
                              " de cajas, es ") +
                   dmy(nextDay),
               kSystem, Icon::Exclamation}))
        return r;
    // 14. A closing of today.
    const Value balances = m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM casaldocaj WHERE ccodigocaj = ?"), {desk});
    // COUNT gives a number even when no row matches, so a null here stands for a failed query.
    if (!step(r, 9, !balances.isNull(),
              serverText(kSystem, QStringLiteral("Se produjo una inconsistencia al verificar si las cajas están cerradas"))))
        return r;
    // Balance rows left after a closing of today mean that some currency is still open: the
    // opening goes on in state ClosedToday with a notice. With no rows left, a closing of today
    // refuses it.
    if (lastClosing.isValid() && lastClosing >= m_today && balances.toInt() > 0) {
        d.state = DeskState::ClosedToday;
        d.notices.push_back({closedTodayMessage(lastClosing), kSystem, Icon::Exclamation});
    } else if (!step(r, 10, !(lastClosing == m_today && balances.toInt() == 0),
                     {QStringLiteral("La caja ya fue cerrada"), kSystem, Icon::Exclamation})) {
        return r;
    }
    // 15. The closing of the previous day.
    const QString open = m_in.isClient({"0046"})
                             ? QStringLiteral("SELECT COUNT(*) FROM casaldocaj WHERE ccodigocaj = ? AND dfechainic < ?"
                                              " AND (nsaldodocu > 0 OR nsaldoefec > 0)")
                             : QStringLiteral("SELECT COUNT(*) FROM casaldocaj WHERE ccodigocaj = ? AND dfechainic < ?");
    const Value openRows = m_conn.scalar(open, {desk, midnight(m_today.addDays(1))});
    // Not run when the first count failed, so the connection still holds that failure for the
    // refusal's text. It counts the currencies given to the desk before today.
    const Value currencies =
        openRows.isNull() ? Value()
                          : m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM camonecaja WHERE ccodigocaj = ? AND dfechacrea < ?"),
                                          {desk, midnight(m_today)});
    if (!step(r, 11, !openRows.isNull() && !currencies.isNull(),
              serverText(kSystem, QStringLiteral("Se produjo una inconsistencia al verificar si las cajas están cerradas"))))
        return r;
    // With daily closing a single open row is enough to look further. Otherwise the open rows must
    // differ in number from the older currencies: 3 rows for 3 currencies pass, 2 rows for 3 are
    // looked into.
    if ((!lastClosing.isValid() || m_today > lastClosing) && openRows.toInt() > 0 &&
        (daily || openRows.toInt() != currencies.toInt())) {
        Cursor latest;
        ok = m_conn.exec(QStringLiteral("SELECT MAX(dfechacrea) AS ultima FROM caenctrans WHERE ccodigocaj = ?"), {desk}, &latest);
        if (!step(r, 12, ok, serverText(kSystem))) return r;
        const QDateTime last = latest.rowCount() ? latest.value(0, "ultima").toDateTime() : QDateTime();
        // The last receipt decides: made yesterday, with cdepolibre "S", it puts the desk in
        // ClosingPending; made today, it leaves the state alone. This cannot overwrite
        // ClosedToday, which needs a closing dated today or later, while this branch needs an
        // earlier one or none.
        if (trimmed(p, "cdepolibre") == u"S" && last.isValid() && last.date() < m_today) {
            d.state = DeskState::ClosingPending;
            d.notices.push_back({QStringLiteral("No es posible utilizar la caja ya que no ha realizado el cierre"),
                                 QStringLiteral("Mensaje de validación"), Icon::Exclamation});
        }
    }
    // 16. Today's exchange rates of the desk's foreign currencies.
    Cursor missingRates;
    // Lists the foreign currencies without a rate dated today, at any hour; a single one refuses
    // the desk.
    ok = m_conn.exec(QStringLiteral("SELECT c.ccodmoneda FROM camonecaja c JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda"
                                    " WHERE c.ccodigocaj = ? AND c.ccodmoneda <> ? AND NOT EXISTS (SELECT 1 FROM cotipocambio t"
                                    " WHERE t.ccodmoneda = c.ccodmoneda AND t.dfechatipo >= ? AND t.dfechatipo < ?)"),
                     {desk, d.monedalocal, midnight(m_today), midnight(m_today.addDays(1))}, &missingRates);
    if (!step(r, 13, ok, serverText(kQueryFailed))) return r;
    if (!step(r, 14, missingRates.rowCount() == 0, {noRateMessage(), kSystem, Icon::Information})) return r;
    // 17. Lines per receipt and the balances.
    d.linesPerReceipt = p.value(0, "ntranxreci").toInt();
    DeskBalances balancesOf(m_conn, desk, m_user, m_today);
    // A failure has been shown by cargar_saldos itself and does not stop the opening.
    balancesOf.cargar_saldos(&d.cur_saldos);
    // 18. The desk's currencies.
    QString ownCurrency;
    if (m_in.isClient({"0082"})) {
        Cursor own;
        ok = m_conn.exec(QStringLiteral("SELECT cutilmoned FROM cadefcajas WHERE ccodigocaj = ?"), {desk}, &own);
        if (!step(r, 15, ok && own.rowCount() == 1, serverText(kQueryFailed))) return r;
        ownCurrency = trimmed(own, "cutilmoned");
    }
    // With cutilmoned "S" the list is the one currency on the desk's own row, not those of
    // camonecaja.
    const bool ownOnly = m_in.isClient({"0082"}) && ownCurrency == u"S";
    const QString list = ownOnly ? QStringLiteral("SELECT m.cdescmoned, d.ccodmoneda FROM cadefcajas d"
                                                  " JOIN comoneda m ON m.ccodmoneda = d.ccodmoneda WHERE d.ccodigocaj = ?")
                                 : QStringLiteral("SELECT m.cdescmoned, c.ccodmoneda FROM camonecaja c"
                                                  " JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda WHERE c.ccodigocaj = ?"
                                                  " ORDER BY c.ccodmoneda");
    // The same query fills two cursors; the second read is skipped when the first fails, which
    // keeps that error for the refusal.
    ok = m_conn.exec(list, {desk}, &d.cur_monedas1) && m_conn.exec(list, {desk}, &d.cur_monedas);
    if (!step(r, 16, ok, serverText(kQueryFailed))) return r;
    if (!step(r, 17, d.cur_monedas.rowCount() > 0, {noCurrencyMessage(), kSystem, Icon::Information})) return r;
    // The first currency stands unless the desk also has the local one: with codes 02 and 03 and
    // 03 local, the window starts in 03.
    d.windowCurrency = trimmed(d.cur_monedas, "ccodmoneda");
    for (int i = 0; i < d.cur_monedas.rowCount(); ++i)
        if (d.cur_monedas.value(i, "ccodmoneda").toString().trimmed() == d.monedalocal) d.windowCurrency = d.monedalocal;
    // 19. The missing balance rows, only in the normal state.
    if (d.state == DeskState::Normal) {
        // In the other states a closed currency stays without a row, and cargar_saldos goes on
        // showing its latest closing.
        bool created = false;
        // The notice is empty because inicializar_saldos has already told the user.
        if (!step(r, 18, balancesOf.inicializar_saldos(d.cur_monedas, &created), {})) return r;
        // The balances were read before these rows existed, so they are read again.
        if (created) balancesOf.cargar_saldos(&d.cur_saldos);
    }
    // 20. The cashier's own switches; both buttons hidden when the row cannot be read.
    if (m_conn.exec(QStringLiteral("SELECT * FROM causuarios WHERE ccodusuaca = ?"), {d.codcajero}, &d.cur_paramcajero) &&
        d.cur_paramcajero.rowCount() == 1) {
        d.seesCredits = trimmed(d.cur_paramcajero, "cvedetcred") == u"S";
        d.seesProducts = trimmed(d.cur_paramcajero, "cvedetprod") == u"S";
    }
    // 21. The account mask (its failure does not stop the opening) and the discount
    // parameters.
    Cursor mask;
    if (m_conn.exec(QStringLiteral("SELECT cmascaraco FROM coparametr ORDER BY cmascaraco LIMIT 1"), {}, &mask)) {
        d.prp_mascaracont = mask.rowCount() ? trimmed(mask, "cmascaraco") : QString();
    } else {
        // Logged here directly because step() would turn the failure into a refusal.
        errorlog::record(QStringLiteral("cafpcajero.met_traemascon"), m_conn.lastStatement(), m_conn.lastError());
        d.notices.push_back({sqlErrorMessage(m_conn), QStringLiteral("Inconsistencia al ejecutar la sentencia SQL"),
                             Icon::Exclamation});
    }
    ok = m_conn.exec(QStringLiteral("SELECT cmonedextr, cctacomis1, cctacomac1, cctareten1, cctamoros1, cctacanan1,"
                                    " cctagasde1, cctabanext FROM separametr"),
                     {}, &d.cur_paramdescu);
    if (!step(r, 19, ok,
              {QStringLiteral("No fue posible consultar los parámetros de descuentos."), QStringLiteral("CONTROL"),
               Icon::Information}))
        return r;
    // 22. Client 0082: the currency list is locked while it shows dollars.
    if (m_in.isClient({"0082"}))
        for (int i = 0; i < d.cur_monedas.rowCount(); ++i)
            if (d.cur_monedas.value(i, "ccodmoneda").toString().trimmed() == d.windowCurrency &&
                d.cur_monedas.value(i, "cdescmoned").toString().trimmed() == u"Dólares")
                d.currencyListEnabled = false;
    // 23. Values behind probes.
    if (readsValAboPar(m_in))
        in.cValAboPar = callValue(QStringLiteral("Fun_Cobros_GetcValAboPar"), {}, QStringLiteral("cValAboPar"));
    if (readsNotificationRange(m_in)) {
        Cursor range;
        // A failed read or an empty table leaves the input at its default without a message;
        // caparnotas and asparamete are read the same way.
        if (m_conn.exec(QStringLiteral("SELECT cactinotif FROM crnotirang LIMIT 1"), {}, &range) && range.rowCount())
            in.cactinotif = trimmed(range, "cactinotif");
    }
    if (readsVoucherMail(m_in)) {
        Cursor notes;
        if (m_conn.exec(QStringLiteral("SELECT cenvcorreo FROM caparnotas LIMIT 1"), {}, &notes) && notes.rowCount())
            in.cenvcorreo = trimmed(notes, "cenvcorreo");
    }
    if (m_in.isClient({"0362"}) && m_in.hasProcedure(QStringLiteral("fnc_getaboexamort")))
        in.aboexamort = callValue(QStringLiteral("fnc_getaboexamort"), {}, QStringLiteral("resultado"));
    // 24. The desk's earlier-date switches.
    if (readsEarlierDates(m_in)) {
        Cursor dates;
        ok = m_conn.exec(QStringLiteral("SELECT cusefechas FROM cadefcajas WHERE ccodigocaj = ?"), {desk}, &dates);
        // Unlike the optional values above, an unreadable date switch refuses the opening.
        if (!step(r, 20, ok && dates.rowCount() == 1,
                  serverText(kSystem, QStringLiteral("Se produjo una inconsistencia al consultar las fechas permitidas de la caja."))))
            return r;
        in.cusefechas = trimmed(dates, "cusefechas");
    }
    if (readsEarlierProductDates(m_in)) {
        Cursor dates;
        ok = m_conn.exec(QStringLiteral("SELECT cusefechpr FROM cadefcajas WHERE ccodigocaj = ?"), {desk}, &dates);
        if (!step(r, 21, ok && dates.rowCount() == 1,
                  serverText(kSystem, QStringLiteral("Se produjo una inconsistencia al consultar las fechas permitidas de la caja."))))
            return r;
        in.cusefechpr = trimmed(dates, "cusefechpr");
    }
    // 25. The recalculated liquidation interest.
    if (readsRecalculatedInterest(m_in)) {
        Cursor member;
        if (m_conn.exec(QStringLiteral("SELECT crecaintcr FROM asparamete LIMIT 1"), {}, &member) && member.rowCount())
            in.crecaintcr = trimmed(member, "crecaintcr");
    }
    // Must follow the reads above, since it weighs the inputs they gathered; ownCurrency is empty
    // for clients other than 0082.
    d.switches = deskSwitches(m_in, in, ownCurrency);
    for (const QString& n : d.switches.notices) d.notices.push_back({n, kSystem, Icon::Stop});
    d.values.vpbc_devengo = d.switches.vpbc_devengo;
    // From here the desk stays taken after the return, and freeing it falls to the caller. A
    // refusal added below this line would leave the desk occupied.
    release.keep();
    r.opened = true;
    return r;
}

}  // namespace cashdesk::window
