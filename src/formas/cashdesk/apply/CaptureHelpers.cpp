/*
 * Fills the cost centre and expense lists of the capture, and turns the change of a payment into a
 * deposit line. vuelto_producto goes from the cheap checks to the member's holding, creating it if
 * absent, then to the product and movement names, and appends the line last, so an early return
 * leaves the capture's lines untouched. The balances read from the holding feed the new line; the
 * deposit itself is not written to the database here.
 */
#include "CaptureHelpers.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/ProductInstanceKey.h"
#include "services/SqlErrors.h"

#include <QDateTime>

namespace cashdesk::apply {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

// A failed statement: its Spanish line and the engine's text shown, the statement logged.
void shown(Connection& c, const QString& method, const QString& title = kSystem) {
    // The log entry is made before the message, which waits for the cashier.
    errorlog::recordLast(QStringLiteral("cafpcajero.") + method, c);
    Dialogs::current().message(sqlErrorMessage(c), title, Dialogs::Icon::Stop);
}

}  // namespace

std::vector<ListItem> cargar_centros(Connection& c) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cdescentro, ccodcentro FROM cocentcost ORDER BY cdescentro"), {}, &r)) {
        shown(c, QStringLiteral("cargar_centros"));
        return {};
    }
    std::vector<ListItem> items;
    for (int i = 0; i < r.rowCount(); ++i) items.push_back({r.value(i, 0).toString(), r.value(i, 1).toString(), {}});
    return items;
}

std::vector<ListItem> cargar_gastos(Connection& c, const QString& centre, bool* enabled) {
    // Set before the query, so the caller gets the flag even when the read fails; a blank centre
    // returns an empty list without a statement.
    if (enabled) *enabled = !centre.trimmed().isEmpty();
    if (centre.trimmed().isEmpty()) return {};
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT g.cdescgasto, x.cconcgasto, x.ccuentacon FROM cocentxgas x"
                               " JOIN cocongasto g ON g.cconcgasto = x.cconcgasto WHERE x.ccodcentro = ?"
                               " ORDER BY g.cdescgasto"),
                {centre.trimmed()}, &r)) {
        shown(c, QStringLiteral("cargar_gastos"));
        return {};
    }
    std::vector<ListItem> items;
    for (int i = 0; i < r.rowCount(); ++i)
        items.push_back({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return items;
}

QString noChangeProductMessage() {
    return QStringLiteral("No está definido el producto donde se envía el vuelto. Verificar parámetros generales de cajas");
}

ChangeOutcome vuelto_producto(Connection& c, const ChangeToProduct& ch, window::ReceiptCapture* capture) {
    if (ch.applied == ch.received) return ChangeOutcome::NoChange;
    const auto noProduct = [] {
        Dialogs::current().message(noChangeProductMessage(), kSystem, Dialogs::Icon::Exclamation);
        return ChangeOutcome::NotDefined;
    };
    // Checked ahead of every statement, so an unset parameter never leads to a new holding.
    const QString product = ch.ccoddeducc.trimmed(), movement = ch.ccodmovimi.trimmed();
    if (product.isEmpty() || movement.isEmpty()) return noProduct();
    // Kept as one text because it runs twice, before and inside the transaction. The order makes
    // row 0, the one used below, the holding with the lowest number.
    const QString readHolding = QStringLiteral("SELECT ccoddeducc, nmtointere, nmtoprinci FROM dededucaso"
                                               " WHERE cidasociad = ? AND ccoddeducc = ? ORDER BY cnumdeducc");
    Cursor holding;
    if (!c.exec(readHolding, {ch.member, product}, &holding)) {
        shown(c, QStringLiteral("vuelto_producto"));
        return ChangeOutcome::Failed;
    }
    if (holding.isEmpty()) {
        // The holding is created at once, in a transaction of its own with its audit line:
        // it stays even when the receipt is never applied. The member's row is claimed
        // first and the holding read again, so two desks sending change for one member
        // create it once.
        Transaction t(c);
        const QString description = QStringLiteral("Caja ") + ch.desk + QStringLiteral(". Por vuelto");
        // The engine's text is kept before the rollback and shown after it.
        const auto failed = [&] {
            errorlog::recordLast(QStringLiteral("cafpcajero.vuelto_producto"), c);
            const QString text = sqlErrorMessage(c);
            t.rollback();
            Dialogs::current().message(text, QStringLiteral("Error"), Dialogs::Icon::Stop);
            return ChangeOutcome::Failed;
        };
        // The update changes no value; it is there for the row lock, held until the transaction
        // ends. If two desks both found no holding, the second waits here, and its repeated read
        // then finds the "001" that the first one committed.
        if (!t.ok() || !c.exec(QStringLiteral("UPDATE asmaestras SET cidasociad = cidasociad WHERE cidasociad = ?"), {ch.member})
            || !c.exec(readHolding, {ch.member, product}, &holding))
            return failed();
        // Rows found now come from another desk: the insert is skipped and their balances are used
        // below.
        if (holding.isEmpty()) {
            const QDateTime now = c.serverNow();
            // The number '001' appears again in the audit key and in the line's cdocumento; the
            // three must stay equal for the line to point at this holding.
            if (!c.exec(QStringLiteral("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoporcen, nmtocuotas,"
                                       " nplazodedu, cnumepagos, cnombusuar, cdescripci, dfechainic, dfechafina, cpagocuota,"
                                       " dfecactman, dfecactpla) VALUES (?, ?, '001', 0, 0.01, 0, '0000', ?, ?, ?, ?, 'N', ?, ?)"),
                        {ch.member, product, ch.user, description, ch.today, ch.today, now, now}))
                return failed();
            // A failed audit entry rolls the new holding back, so no holding is created without
            // its trace.
            if (!pro_bitacora(QString(), InstanceKey{ch.member, product, QStringLiteral("001")}.shown() + u' ' + description,
                              audit::kInsert, QStringLiteral("cafpcajero"), ch.member))
                return failed();
        }
        if (!t.commit()) return failed();
    }
    Decimal principal, interest;
    // `holding` is not read again after the insert, so it is still empty for a holding created
    // here and both balances stay 0.
    if (!holding.isEmpty()) {
        principal = holding.value(0, "nmtoprinci").toDecimal();
        interest = holding.value(0, "nmtointere").toDecimal();
    }
    // The two tables are not joined to each other: each is filtered by its own code, so a row
    // comes back only if both the product and the movement type exist. One missing code is enough
    // for NotDefined.
    Cursor names;
    if (!c.exec(QStringLiteral("SELECT d.cdesdeducc, m.cnombretip FROM decdeducci d, detipmovim m"
                               " WHERE d.ccoddeducc = ? AND m.ccodmovimi = ?"),
                {product, movement}, &names)) {
        shown(c, QStringLiteral("vuelto_producto"));
        return ChangeOutcome::Failed;
    }
    if (names.isEmpty()) return noProduct();
    // Received 10000 and applied 9250 give a change of 750; on a principal of 2000 the line shows
    // nsaldoactu 2750.
    const Decimal change = ch.received - ch.applied;
    window::TransactionLine line = window::ReceiptCapture::deskLine(QDateTime(ch.today, QTime::currentTime()));
    line.corigenmov = QStringLiteral("A");
    line.ccodconcep = movement;
    // The whole change is principal, which is why nsaldinter below repeats the interest balance
    // unchanged.
    line.nmontotran = line.amortizaci = change;
    line.cproductos = product;
    line.cdocumento = QStringLiteral("001");
    line.ccodtipabo.clear();
    line.cdesmovimi.clear();
    line.cidfiadore = QString();
    line.cdesproduc = names.value(0, "cdesdeducc").toString();
    line.cdesconcep = names.value(0, "cnombretip").toString();
    line.ctipotrans = QStringLiteral("Productos");
    line.nsaldoactu = principal + change;
    line.nsaldinter = interest;
    line.ccreaplani = false;
    line.carregload = QStringLiteral("N");
    // The line is copied into the capture, so every field must be set before this point.
    capture->cur_catransacc.push_back(line);
    capture->keepApplyKey();
    return ChangeOutcome::Added;
}

}  // namespace cashdesk::apply
