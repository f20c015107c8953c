/*
 * Turns an employer's deduction items in plenvitran into the rows of plenviados for one cut-off.
 * The items selected are paired with a budget item and a file, sorted, and walked once to settle
 * the amount each contributes; what remains is summed per member and deduction and inserted in one
 * call. That insert is the only write, so a failure before it leaves plenviados untouched by this
 * code. Errors go into the shared run state through fail(), and the false returned leaves the
 * rollback to the caller.
 */
#include "PayrollSummary.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace payroll::run {

namespace {

const QString kScreen = QStringLiteral("plcalcinte");
const QString kTitle = QStringLiteral("Generación del archivo de envio");

QString text(const Cursor& c, int r, const char* col) { return c.value(r, QString::fromLatin1(col)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* col) { return c.value(r, QString::fromLatin1(col)).toDecimal(); }

// Returns false so that a caller can log, lower the flag and leave in one statement. It reads the
// connection's last statement and error, so it has to run before anything else is executed on that
// connection.
bool engineFailed(Connection& c, PayrollRunState& s) {
    errorlog::record(kScreen, c.lastStatement(), c.lastError());
    s.fail(sqlErrorMessage(c));
    return false;
}

// What plcodpresu gives for a product or line: item is cCodPresup, file is cNombArchi. Either may
// be empty; only an empty file has a fallback.
struct Budget {
    QString item, file;
};

// One row of the walk (curArchivo).
struct Entry {
    // For a product, item is "product-number", origin "PR" and kind "%" or "M"; for a loan, item
    // is the operation, origin "CR" and kind "M".
    QString member, item, budget, origin, kind, file;
    QDate cutOff;
    Decimal amount;
};

// The highest consecutive of an arrangement, by its number where it is one.
QString highest(const Cursor& rows) {
    QString best;
    qint64 bestNumber = -1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString v = rows.value(r, 0).toString().trimmed();
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // Numbers compare by value, so "10" beats "9", which a text comparison would reverse. Text
        // competes only until the first number is found, and any number from zero up replaces it:
        // "A", "9", "10" gives "10". No rows gives an empty string.
        if ((ok && n > bestNumber) || (!ok && bestNumber < 0 && v > best)) {
            best = v;
            if (ok) bestNumber = n;
        }
    }
    return best;
}

}  // namespace

// Employer "0012", type "03" and a cut-off on 15 March give "PL12031503". The year is not part of
// the name, and employers whose codes share the last two characters get the same one.
QString defaultSendingFile(const QString& employer, const QString& payrollType, const QDate& cutOff) {
    return QStringLiteral("PL") + employer.trimmed().right(2) + payrollType.trimmed().right(2) +
           cutOff.toString(QStringLiteral("ddMM"));
}

Dialogs::Message noSummaryQuestion() {
    return {QStringLiteral("No existen Productos o Créditos para generar el archivo de envio.\n¿Desea continuar?"), kTitle,
            Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes};
}

// Needs the employer, payroll type, cut-off and PL_Parametros already loaded in the state. Every
// false return has called fail() first; true can also mean that no row was written.
bool genera_plenviados(Connection& c, PayrollRunState& s) {
    // The two bounds form a half-open day, from midnight up to but not including the next
    // midnight, so a cut-off stored with a time of day still counts as that day.
    const QDateTime cut(s.vlodfecha_corte, QTime(0, 0));
    const QDateTime after(s.vlodfecha_corte.addDays(1), QTime(0, 0));
    // The selection: the items to be sent of members not excluded.
    QString sql = QStringLiteral(
        "SELECT i.cidasociad, i.ciddeudorf, i.cnumoperac, i.ccoddeducc, i.cnumdeducc, i.ccodigener, i.ccodigolin,"
        " i.corigdeduc, i.cstatuspla, i.dfechacort, i.nsaldoactu, i.carregload, i.nconsarreg, %1 AS bothlookups"
        " FROM plenvitran i JOIN asmaestras a ON a.cidasociad = i.cidasociad"
        " WHERE i.cinstuasoc = ? AND i.ctipoplani = ? AND i.cenviaplan = 'S' AND i.dfechacort < ?"
        " AND NOT (? <> 'N' AND a.ccondlabor = ?) AND NOT (? <> 'N' AND a.ccondasoci = ?)");
    // Bound by position, in the order of the question marks above. The parameters go in pairs, a
    // switch and the condition it excludes; a switch of "N" turns its exclusion off.
    Params p{s.vlocinsti, s.vloccodplanilla, after,
             s.parameter(QStringLiteral("cutilconla")), s.parameter(QStringLiteral("ccondlabor")),
             s.parameter(QStringLiteral("cutilstatu")), s.parameter(QStringLiteral("ccondasoci"))};
    // Both branches also fill %1, the bothlookups column: with pending items included every row
    // may be matched as product or line, otherwise only those in transit may.
    if (s.chkEnviaP) {
        sql = sql.arg(QStringLiteral("'S'")) + QStringLiteral(" AND i.cstatuspla IN ('T', 'P')");
    } else {
        // a: in transit of the cut-off; b, c: pending whose frequency's turn has come; d:
        // pending of an operation without frequency whose pending amortisation equals the
        // loan's balance (taken once).
        sql = sql.arg(QStringLiteral("CASE WHEN i.cstatuspla = 'T' THEN 'S' ELSE 'N' END")) +
              QStringLiteral(
                  " AND ((i.cstatuspla = 'T' AND i.dfechacort >= ?) OR (i.cstatuspla = 'P' AND ("
                  " EXISTS (SELECT 1 FROM PLFrecEnvi f WHERE f.cidasociad = i.cidasociad AND f.cnumoperac = i.cnumoperac"
                  " AND f.nEstatus = f.nPeriodici)"
                  " OR EXISTS (SELECT 1 FROM plfrecdedu f WHERE f.cidasociad = i.cidasociad AND f.cnumoperac ="
                  " i.cnumoperac AND f.nEstatusen = f.nPeriodici)"
                  " OR (NOT EXISTS (SELECT 1 FROM PLFrecEnvi f WHERE f.cnumoperac = i.cnumoperac) AND NOT EXISTS (SELECT"
                  " 1 FROM plfrecdedu f WHERE f.cnumoperac = i.cnumoperac) AND i.cnumoperac IN (SELECT t.cnumoperac FROM"
                  " plenvitran t JOIN crprestamo l ON l.cnumoperac = t.cnumoperac WHERE t.cinstuasoc = ? AND"
                  " t.ctipoplani = ? AND t.cstatuspla = 'P' AND t.cenviaplan = 'S' AND t.dfechacort < ? GROUP BY"
                  " t.cnumoperac, l.nsaldocred HAVING SUM(t.nmtoamorti) = l.nsaldocred)))))");
        // These follow the four question marks of the text just appended: the lower bound for
        // items in transit, then employer, type and upper bound of the balance subquery.
        p.push_back(cut);
        p.push_back(s.vlocinsti);
        p.push_back(s.vloccodplanilla);
        p.push_back(after);
    }
    Cursor items;
    if (!c.exec(sql, p, &items)) return engineFailed(c, s);
    if (items.isEmpty()) {
        // An empty selection is settled in two passes. Without an answer the run fails with
        // summaryUnanswered raised, so the question can be put outside the transaction; on the
        // next pass Yes succeeds with nothing written and No fails with no new error text.
        if (s.goOnWithoutSummary) {
            if (*s.goOnWithoutSummary) return true;
            s.fail();
            return false;
        }
        s.summaryUnanswered = true;
        s.fail();
        return false;
    }
    // The employer's budget items and files by product and by line.
    Cursor budgetRows;
    if (!c.exec(QStringLiteral("SELECT ccoddeducc, ccodigolin, cCodPresup, cNombArchi FROM plcodpresu WHERE cinstuasoc = ?"),
                {s.vlocinsti}, &budgetRows))
        return engineFailed(c, s);
    // A row carrying both codes is entered in both maps, and a later row with the same code
    // replaces the earlier one.
    QHash<QString, Budget> byProduct, byLine;
    for (int r = 0; r < budgetRows.rowCount(); ++r) {
        const Budget b{text(budgetRows, r, "ccodpresup"), text(budgetRows, r, "cnombarchi")};
        if (!text(budgetRows, r, "ccoddeducc").isEmpty()) byProduct.insert(text(budgetRows, r, "ccoddeducc"), b);
        if (!text(budgetRows, r, "ccodigolin").isEmpty()) byLine.insert(text(budgetRows, r, "ccodigolin"), b);
    }
    // The products' settings.
    Cursor productRows;
    if (!c.exec(QStringLiteral("SELECT ccoddeducc, cobligaded, cutilporce FROM decdeducci"), {}, &productRows))
        return engineFailed(c, s);
    QHash<QString, std::pair<QString, QString>> products;
    for (int r = 0; r < productRows.rowCount(); ++r)
        products.insert(text(productRows, r, "ccoddeducc"), {text(productRows, r, "cobligaded"), text(productRows, r, "cutilporce")});

    // Used for any item whose budget row is missing or names no file.
    const QString fallbackFile = defaultSendingFile(s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte);
    struct Row {
        int index;
        Budget budget;
    };
    std::vector<Row> ordered;
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString generic = text(items, r, "ccodigener");
        Budget b;
        const bool asProduct = text(items, r, "bothlookups") == QLatin1String("S") && byProduct.contains(generic);
        const bool asLine = byLine.contains(generic);
        // Only a code found in exactly one map is accepted. Found in both or in neither, the
        // budget item stays empty, which is not refused here but in the walk, and only if the item
        // gets that far.
        if (asProduct != asLine) b = asProduct ? byProduct.value(generic) : byLine.value(generic);
        if (b.file.isEmpty()) b.file = fallbackFile;
        ordered.push_back({r, b});
    }
    // The order matters because the first row of an arrangement is the one that supplies its
    // amount. Within a file, member and budget item the oldest cut-off comes first, and equal keys
    // keep the order of the query.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Row& a, const Row& b) {
        auto key = [&](const Row& x) {
            return std::make_tuple(x.budget.file, text(items, x.index, "cidasociad"), x.budget.item,
                                   items.value(x.index, QStringLiteral("dfechacort")).toDate());
        };
        return key(a) < key(b);
    });

    // Arrangements already counted, keyed by member and product or by debtor and operation. Later
    // rows under the same key get no value and drop out, so one instalment is not sent once per
    // pending item.
    QSet<QString> taken;  // curRepetidos
    std::vector<Entry> entries;
    // The share of a divided payment: an initial amount of 1200 over 12 terms gives 100. False
    // means only that the query failed; with no row or a term of zero, out stays unset and the
    // item is left out later.
    auto divided = [&](int r, std::optional<Decimal>* out) {
        Cursor div;
        if (!c.exec(QStringLiteral("SELECT nMontoInic, nPlazoMaxi FROM PLDivPagos WHERE nconsarreg = ?"),
                    {items.value(r, QStringLiteral("nconsarreg"))}, &div))
            return engineFailed(c, s);
        if (!div.isEmpty() && amount(div, 0, "nplazomaxi") > Decimal(0))
            *out = amount(div, 0, "nmontoinic") / amount(div, 0, "nplazomaxi");
        return true;
    };
    for (const Row& row : ordered) {
        const int r = row.index;
        const QDate itemCut = items.value(r, QStringLiteral("dfechacort")).toDate();
        const bool transit = text(items, r, "cstatuspla") == QLatin1String("T");
        // The wider selection also admits items in transit from earlier cut-offs; they are dropped
        // before the budget check, so a missing budget item on one of them does not stop the run.
        if (transit && itemCut < s.vlodfecha_corte) continue;
        const QString member = text(items, r, "cidasociad");
        std::optional<Decimal> value;
        Entry e{member, {}, row.budget.item, QStringLiteral("CR"), QStringLiteral("M"), row.budget.file, itemCut, {}};
        if (text(items, r, "corigdeduc") == QLatin1String("PR")) {
            const QString product = text(items, r, "ccoddeducc");
            // Checked before the amount is known, so even an item that would contribute nothing
            // stops the whole summary when its budget item is missing.
            if (row.budget.item.isEmpty()) {
                s.fail(QStringLiteral("No está definida la partida presupuestaria para el producto (") + product +
                       QStringLiteral(")\nPor favor reajuste el parámetro para continuar."));
                return false;
            }
            const auto settings = products.value(product, {QStringLiteral("N"), QStringLiteral("N")});
            const bool percentage = settings.second == QLatin1String("S");
            // Drops a pending item of a product that is not obligatory, unless the employer's
            // cenviddcon is "S" and the product is not a percentage. With cobligaded "N" and
            // cutilporce "S" it is dropped whatever the switch says; a product without settings
            // counts as "N" for both.
            if (!transit && settings.first == QLatin1String("N") && !(s.cenviddcon == QLatin1String("S") && !percentage))
                continue;
            const QString key = member + product;
            // Only pending items go through the arrangement; one in transit sends its own balance
            // even when carregload is "S".
            if (!transit && text(items, r, "carregload") == QLatin1String("S")) {
                if (!taken.contains(key)) {
                    taken.insert(key);
                    if (!divided(r, &value)) return false;
                }
            } else {
                value = amount(items, r, "nsaldoactu");
            }
            e.item = product + u'-' + text(items, r, "cnumdeducc");
            e.origin = QStringLiteral("PR");
            e.kind = percentage ? QStringLiteral("%") : QStringLiteral("M");
        } else {
            const QString op = text(items, r, "cnumoperac");
            if (row.budget.item.isEmpty()) {
                s.fail(QStringLiteral("No está definida la partida presupuestaria para la línea (") +
                       text(items, r, "ccodigolin") + QStringLiteral(")\nPor favor reajuste el parámetro para continuar."));
                return false;
            }
            const QString key = text(items, r, "ciddeudorf") + op;
            if (transit) {
                value = amount(items, r, "nsaldoactu");
            } else {
                Cursor loan;
                if (!c.exec(QStringLiteral("SELECT carregload FROM crprestamo WHERE cnumoperac = ?"), {op}, &loan))
                    return engineFailed(c, s);
                // A loan not found in crprestamo counts as not arranged, leaving the item's own
                // carregload to decide.
                const bool loanArranged = !loan.isEmpty() && text(loan, 0, "carregload") == QLatin1String("S");
                if (loanArranged) {
                    if (!taken.contains(key)) {
                        Cursor consecutives, committed, plan;
                        if (!c.exec(QStringLiteral("SELECT cConseArre FROM crarregadm WHERE cnumoperac = ?"), {op},
                                    &consecutives) ||
                            !c.exec(QStringLiteral("SELECT SUM(nsaldoactu) FROM plenvitran WHERE cnumoperac = ? AND"
                                                   " cstatuspla IN ('P', 'T') AND caplicareg = 'S'"),
                                    {op}, &committed))
                            return engineFailed(c, s);
                        // Without a record in crarregadm the plan is looked up under consecutive
                        // "1".
                        const QString consecutive = consecutives.isEmpty() ? QStringLiteral("1") : highest(consecutives);
                        if (!c.exec(QStringLiteral("SELECT nmontopago FROM crplanarre WHERE cnumoperac = ? AND cconsearre = ?"
                                                   " AND dfechapago >= ? AND dfechapago < ?"),
                                    {op, consecutive, cut, after}, &plan))
                            return engineFailed(c, s);
                        // A plan payment falling on the cut-off day replaces the individual
                        // balances. Without one each item sends its own balance, and the key is
                        // left unmarked so that the loan's following items are counted too.
                        if (!plan.isEmpty()) {
                            const Decimal commitment = committed.isEmpty() ? Decimal(0) : committed.value(0, 0).toDecimal();
                            // Capped by what the loan still has pending or in transit under
                            // caplicareg "S": a payment of 500 against a commitment of 350 sends
                            // 350.
                            value = std::min(amount(plan, 0, "nmontopago"), commitment);
                            taken.insert(key);
                        } else {
                            value = amount(items, r, "nsaldoactu");
                        }
                    }
                } else if (text(items, r, "carregload") == QLatin1String("S")) {
                    if (!taken.contains(key)) {
                        taken.insert(key);
                        if (!divided(r, &value)) return false;
                    }
                } else {
                    value = amount(items, r, "nsaldoactu");
                }
            }
            e.item = op;
        }
        // The one exit for items left without a value, such as repeats of an arrangement, and for
        // zero or negative amounts.
        if (!value || !(*value > Decimal(0))) continue;
        e.amount = *value;
        entries.push_back(e);
    }
    // One row per member, item, budget item, origin, kind and file.
    std::map<std::tuple<QString, QString, QString, QString, QString, QString>, Decimal> groups;
    // The item's own cut-off is not in the key, so several periods of one deduction add up:
    // pending 40 and 60 of the same loan become a single row of 100.
    for (const Entry& e : entries) groups[{e.member, e.item, e.budget, e.origin, e.kind, e.file}] += e.amount;
    std::vector<Params> out;
    // Rounding waits for the total, since rounding each part could lose cents: 10.004 twice gives
    // 20.01, not 20.00. The rows carry the cut-off being run, not those of the items.
    for (const auto& [k, total] : groups)
        out.push_back({s.vlocinsti, s.vloccodplanilla, cut, std::get<0>(k), std::get<1>(k), std::get<2>(k),
                       total.rounded(2), std::get<3>(k), std::get<4>(k), std::get<5>(k)});
    QString error;
    // When items were selected but none kept an amount, the insert is skipped and the result is
    // still true; the question about an empty summary is not raised for that case.
    if (!out.empty() &&
        !c.insertRows(QStringLiteral("plenviados"),
                      {QStringLiteral("cinstuasoc"), QStringLiteral("ctipoplani"), QStringLiteral("dfechacort"),
                       QStringLiteral("cidasociad"), QStringLiteral("cdeduccion"), QStringLiteral("cCodPresup"),
                       QStringLiteral("ncuotareal"), QStringLiteral("corigdeduc"), QStringLiteral("ctipoprodu"),
                       QStringLiteral("cNombArchi")},
                      out, &error)) {
        // The detailed error goes only to the log; the user sees the fixed text.
        errorlog::record(kScreen, QStringLiteral("plenviados"), error);
        s.fail(QStringLiteral("No fue posible actualizar la Tabla de Envios.\nVuelva a intentarlo o contacte con Tarvix."));
        return false;
    }
    return true;
}

}  // namespace payroll::run
