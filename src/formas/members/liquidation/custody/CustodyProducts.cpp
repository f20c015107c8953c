/*
 * Prepares one member's rows in dededucaso and asprocusto, taking product codes from the
 * arguments, from asparamete and from the shared liquidation context. The two creation methods
 * only build lists of codes; createMissing does the checks, the notices and the writes for both.
 * met_pasarahcust rebuilds the asprocusto rows in two passes, balances first and destinations
 * second. met_agregaproducto updates or inserts the surplus instance and then publishes its number
 * in the context for other steps to read. A failed statement is logged under the screen name and
 * ends the method with -1 or false, while refusals go through m_questions.
 */
#include "CustodyProducts.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kScreen = QStringLiteral("asfpliqaso");

// Trims the codes and drops blank ones, so {"0001 ", "", "0003"} gives {"0001", "0003"}. Order and
// duplicates are kept.
QStringList nonEmpty(const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes)
        if (!c.trimmed().isEmpty()) out << c.trimmed();
    return out;
}

}  // namespace

QString missingSurplusProductMessage(const QString& code) {
    return s("No existe el producto ") + code + s(" del sobrante en el catálogo de productos");
}

CustodyProducts::CustodyProducts(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                                 QDate workingDate, QString memberWord)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_memberWord(std::move(memberWord)) {}

// Handles a single pair. Only the destination can be created; the origin codes are just searched
// for an instance to copy. With "0003" added to the list, a member who holds that product but not
// the named origin still has values to copy and is not refused.
int CustodyProducts::met_creaproductocustodia(const QString& origin, const QString& destination) {
    QStringList origins{origin.trimmed()};
    // Client 0100: a member leaving under labour condition "03" also keeps "0003" in custody.
    if (m_in.isClient({"0100"}) && m_ctx.values.vpbc_ccodcon1.trimmed() == u"03") origins << s("0003");
    return createMissing(origins, origin.trimmed(),
                         {{destination.trimmed(), s("Producto custodia"), s("destino"),
                           s("Se produjo una inconsistencia existen multiples custodias destino")}});
}

// The parameter cusamaspcu decides what may be created: "N" means the single destination, and any
// other value means up to four destinations followed by up to four origins. Blank slots are
// skipped but keep their number, so with only the third destination filled the description ends in
// 3.
int CustodyProducts::met_creaproductocustodi2(const QString& origin, const std::array<QString, 4>& origins,
                                              const QString& destination, const std::array<QString, 4>& destinations) {
    std::vector<Wanted> wanted;
    if (m_ctx.memberParameter(s("cusamaspcu")) == u"N") {
        if (!destination.trimmed().isEmpty())
            wanted.push_back({destination.trimmed(), s("Producto custodia"), s("destino"),
                              s("Se produjo una inconsistencia existen multiples custodias destino")});
    } else {
        for (int k = 0; k < 4; ++k)
            if (!destinations[size_t(k)].trimmed().isEmpty())
                wanted.push_back({destinations[size_t(k)].trimmed(), s("Producto custodia %1").arg(k + 1), s("destino"),
                                  s("Existen múltiples custodias destino")});
        for (int k = 0; k < 4; ++k)
            if (!origins[size_t(k)].trimmed().isEmpty())
                wanted.push_back({origins[size_t(k)].trimmed(), s("Producto origen %1").arg(k + 1), s("origen"),
                                  s("Existen múltiples custodias origen")});
    }
    // The four origin codes are searched whatever the parameter says. The single origin serves
    // only to name the product in the refusal when none of the four is held.
    return createMissing({origins[0], origins[1], origins[2], origins[3]}, origin.trimmed(), wanted);
}

// Checks every wanted code before the first write, then inserts the missing ones together. Returns
// 1 also when there was nothing to create, and -1 after a refusal or a failed statement.
int CustodyProducts::createMissing(const QStringList& originCodes, const QString& originNamed, const std::vector<Wanted>& wanted) {
    const QString id = member();
    const QStringList origins = nonEmpty(originCodes);
    // The member's origin instances; the first by product and instance gives the values to copy.
    Cursor first;
    // With no usable code the query is skipped, which avoids an empty IN list. The cursor then
    // stays empty and ends in the same refusal as a member who holds none of the origins.
    if (!origins.isEmpty()) {
        const SqlFilter among = boundlist::inTexts(m_conn, s("ccoddeducc"), origins);
        Params p{id};
        // The member's placeholder comes before the list in the SQL text, so the list's parameters
        // must follow the id.
        p.insert(p.end(), among.params.begin(), among.params.end());
        if (!m_conn.exec(s("SELECT nmtoporcen, nmtocuotas, nplazodedu, cnumepagos, cnombusuar, dfechafina FROM dededucaso"
                           " WHERE cidasociad = ? AND %1 ORDER BY ccoddeducc, cnumdeducc")
                             .arg(among.sql),
                         p, &first)) {
            errorlog::recordLast(kScreen, m_conn);
            return -1;
        }
    }
    if (first.isEmpty()) {
        m_questions.refuse(s("No existe producto: ") + originNamed + s(" Que esta definido como custodia origen"),
                           s("Mesaje del sistema"), Dialogs::Icon::Stop);
        return -1;
    }
    // Points into the caller's vector, which is neither changed nor released while this method
    // runs.
    std::vector<const Wanted*> missing;
    for (const Wanted& w : wanted) {
        const Value held = m_conn.scalar(s("SELECT COUNT(*) FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"), {id, w.code});
        // A COUNT returns a number even when no row matches, so a null here means the query itself
        // failed.
        if (held.isNull()) {
            errorlog::recordLast(kScreen, m_conn);
            return -1;
        }
        if (!m_today.isValid()) {
            m_questions.refuse(s("No se ha definido el inicio del producto"), kSystem, Dialogs::Icon::Stop);
            return -1;
        }
        // A count of 0 puts the code on the list to create, 1 leaves the held instance as it is,
        // and 2 or more refuses the whole pass, because the code alone no longer tells which
        // instance is meant.
        if (held.toInt() > 1) {
            m_questions.refuse(w.duplicateText, kSystem, Dialogs::Icon::Stop);
            return -1;
        }
        if (held.toInt() == 0) missing.push_back(&w);
    }
    if (missing.empty()) return 1;
    // The notices are shown before the transaction opens, so no lock is held while the user reads
    // a dialog.
    for (const Wanted* w : missing)
        m_questions.notice(s("Este") + m_memberWord + s("no cuenta con el producto custodia ") + w->noticeKind +
                           s(".Se procedera a crear el producto: ") + w->code + s("-001 ") + w->description + s(" con saldos en cero"));

    const Value end = first.value(0, s("dfechafina"));
    Transaction t(m_conn);
    if (!t.ok()) return -1;
    // The same code can appear twice in the list, for example as two destinations, since both were
    // counted before anything was written. The second insert then meets the row made by the first
    // and does nothing.
    for (const Wanted* w : missing) {
        // The order must match the twelve placeholders of the INSERT; the two balances are literal
        // zeros in the SQL. The term goes through a decimal rounded to no places and then its
        // text, so it reaches the database as a whole number. A null end date is passed on as
        // null.
        const Params values{id,
                            w->code,
                            s("001"),
                            Value(first.value(0, s("nmtoporcen")).toDecimal().rounded(2)),
                            Value(first.value(0, s("nmtocuotas")).toDecimal().rounded(2)),
                            Value(first.value(0, s("nplazodedu")).toDecimal().rounded(0).toString(0).toLongLong()),
                            first.value(0, s("cnumepagos")).toString().trimmed(),
                            first.value(0, s("cnombusuar")).toString().trimmed(),
                            w->description,
                            Value(QDateTime(m_today, QTime(0, 0))),
                            end.isNull() ? Value() : Value(end.toDateTime()),
                            s("N")};
        if (!m_conn.exec(s("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoporcen, nmtocuotas, nplazodedu,"
                           " cnumepagos, cnombusuar, cdescripci, dfechainic, dfechafina, cpagocuota, nmtoprinci, nmtointere)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"
                           " ON CONFLICT (cidasociad, ccoddeducc, cnumdeducc) DO NOTHING"),
                         values)) {
            errorlog::recordLast(kScreen, m_conn);
            return -1;
        }
    }
    return t.commit() ? 1 : -1;
}

// The old rows go first, so a member with no origin codes configured, or no instance of them, ends
// with no history and a result of true. Each false leaves the earlier statements for the
// surrounding transaction to undo.
bool CustodyProducts::met_pasarahcust() {
    const QString id = member();
    auto failed = [&] {
        errorlog::recordLast(kScreen, m_conn);
        return false;
    };
    if (!m_conn.exec(s("DELETE FROM asprocusto WHERE cidasociad = ?"), {id})) return failed();
    Cursor pairs;
    if (!m_conn.exec(s("SELECT cprocusor1, cprocusor2, cprocusor3, cprocusor4, cprocusde1, cprocusde2, cprocusde3, cprocusde4"
                       " FROM asparamete"),
                     {}, &pairs))
        return failed();
    QStringList origins, destinations;
    // Columns 0 to 3 hold the origins and 4 to 7 their destinations, so k = 1 pairs column 1 with
    // column 5. Without a row in asparamete all eight codes are blank. Blank origins stay in this
    // list to keep the pairs aligned; only the search list drops them.
    for (int k = 0; k < 4; ++k) {
        origins << (pairs.isEmpty() ? QString() : pairs.value(0, k).toString().trimmed());
        destinations << (pairs.isEmpty() ? QString() : pairs.value(0, k + 4).toString().trimmed());
    }
    const QStringList listed = nonEmpty(origins);
    if (listed.isEmpty()) return true;
    const SqlFilter among = boundlist::inTexts(m_conn, s("ccoddeducc"), listed);
    Params p{id};
    p.insert(p.end(), among.params.begin(), among.params.end());
    Cursor instances;
    if (!m_conn.exec(s("SELECT cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere FROM dededucaso"
                       " WHERE cidasociad = ? AND %1 ORDER BY ccoddeducc, cnumdeducc")
                         .arg(among.sql),
                     p, &instances))
        return failed();
    std::vector<Params> rows;
    // Makes one row per instance held, with the destination still blank. The product code is
    // stored trimmed so that the updates below, which compare with trimmed codes, find it.
    for (int r = 0; r < instances.rowCount(); ++r)
        rows.push_back({id, instances.value(r, 1).toString().trimmed(), instances.value(r, 2).toString().trimmed(),
                        Value(instances.value(r, 3).toDecimal().rounded(2)), Value(instances.value(r, 4).toDecimal().rounded(2)),
                        QString()});
    QString why;
    if (!rows.empty() &&
        !m_conn.insertRows(s("asprocusto"), {s("cidasociad"), s("ccoddeducc"), s("cnumdeducc"), s("nmtoprinci"), s("nmtointere"),
                                             s("cdestino")},
                           rows, &why)) {
        errorlog::record(kScreen, s("INSERT INTO asprocusto"), why);
        return false;
    }
    // The update goes by product code, so all instances of an origin get the same destination. If
    // one origin is listed in two pairs, the later pair wins.
    for (int k = 0; k < 4; ++k) {
        if (origins[k].isEmpty()) continue;
        if (!m_conn.exec(s("UPDATE asprocusto SET cdestino = ? WHERE cidasociad = ? AND ccoddeducc = ?"), {destinations[k], id, origins[k]}))
            return failed();
    }
    return true;
}

// Refuses a product the catalogue lacks before anything is written. The catalogue supplies the
// quota and the ledger account for both the update and the insert.
int CustodyProducts::met_agregaproducto(bool productTicked) {
    const QString id = member();
    const QString product = m_ctx.values.vpbc_cprosalsob.trimmed();
    auto failed = [&] {
        errorlog::recordLast(kScreen, m_conn);
        return -1;
    };
    Cursor catalogue;
    if (!m_conn.exec(s("SELECT nmtocuotas, ccuentacon FROM decdeducci WHERE ccoddeducc = ?"), {product}, &catalogue)) return failed();
    if (catalogue.isEmpty()) {
        m_questions.refuse(missingSurplusProductMessage(product), kSystem, Dialogs::Icon::Stop);
        return -1;
    }
    const Decimal quota = catalogue.value(0, 0).toDecimal().rounded(2);
    const QString account = catalogue.value(0, 1).toString().trimmed();
    Cursor held;
    if (!m_conn.exec(s("SELECT cnumdeducc FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"), {id, product}, &held))
        return failed();
    // The highest instance, its number compared as a number.
    QString stored;
    // Starts below zero so that an instance numbered "000" still counts. Numbers that are not
    // numeric are skipped; if none is left, instance "001" is inserted as for a member without the
    // product.
    qint64 highest = -1;
    for (int r = 0; r < held.rowCount(); ++r) {
        const QString n = held.value(r, 0).toString().trimmed();
        bool ok = false;
        const qint64 v = n.toLongLong(&ok);
        if (ok && v > highest) {
            highest = v;
            // Keeps the text exactly as read, because the UPDATE must match the stored key and not
            // the padded form. With "2" and "010" held, 10 wins, where comparing text would have
            // picked "2".
            stored = held.value(r, 0).toString();
        }
    }
    const Value start(QDateTime(m_today, QTime(0, 0)));
    QString number;
    if (highest >= 0) {
        // Pads to three digits: 7 becomes "007", and 1000 stays "1000".
        number = QStringLiteral("%1").arg(highest, 3, 10, QLatin1Char('0'));
        // The instance keeps whatever balance it has: the surplus posting adds to it.
        if (!m_conn.exec(s("UPDATE dededucaso SET nmtocuotas = ?, dfechainic = ?, ccuentacon = ?"
                           " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"),
                         {Value(quota), start, account, id, product, stored}))
            return failed();
    } else {
        number = s("001");
        if (!m_conn.exec(s("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtocuotas, nmtoprinci, dfechainic, ccuentacon)"
                           " VALUES (?, ?, ?, ?, 0, ?, ?)"),
                         {id, product, number, Value(quota), start, account}))
            return failed();
        stored = number;
    }
    m_ctx.values.vpbc_cnumsalsob = number;
    LiquidationProperties& p = m_ctx.properties;
    // The instance number is set in the values either way, but the properties and the prepared
    // surplus are filled only for a pay-out as product. Otherwise they are cleared, so nothing
    // remains from an earlier pass with the option ticked. The prepared surplus carries the key as
    // stored, for example "2", while the properties carry "002".
    if (productTicked) {
        p.prp_aso = id;
        p.prp_deducsobrante = product;
        p.prp_numsobrante = number;
        m_ctx.setPreparedSurplus(SurplusInstance{id, product, stored.trimmed()});
    } else {
        p.prp_aso.clear();
        p.prp_deducsobrante.clear();
        p.prp_numsobrante.clear();
        m_ctx.setPreparedSurplus(std::nullopt);
    }
    return 1;
}

}  // namespace members::liquidation
