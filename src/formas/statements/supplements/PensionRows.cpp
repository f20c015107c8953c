/*
 * Reads the pension contracts of a block of members in one query and files each as a kind "Q" line
 * under its member's id. The installation decides which column identifies the member, and that
 * choice also decides whether ascodpensi is joined. Lines are appended to `out`, in contract order
 * within each member, and a failed read adds none.
 */
#include "PensionRows.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "db/Cursor.h"

namespace statements {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
Decimal amountOf(const Value& v) { return v.isNull() ? Decimal() : v.toDecimal(); }

// The member a contract belongs to, by installation: code constants only.
QString memberExpression(const Installation& in) {
    if (in.isClient({"0035"})) return s("p.cidentific");
    if (in.isClient({"0010", "0082"})) return s("k.nidempresa");
    return s("k.cidasociad");
}

}  // namespace

bool pensionLines(Connection& c, const Installation& in, const QStringList& ids,
                  std::map<QString, std::vector<StatementLine>>& out, QString* error) {
    // Without ids no query runs, and that counts as success.
    if (ids.isEmpty()) return true;
    const QString member = memberExpression(in);
    // Must agree with memberExpression: alias k exists only with this join, and client 0035's
    // expression uses p alone.
    const bool byHolder = !in.isClient({"0035"});
    const SqlFilter members = boundlist::inTexts(c, member, ids);
    const QString sql =
        s("SELECT ") + member +
        s(" AS cmiembro, p.ccontratop, p.nsaldoantp, p.nsaldoactp, p.naportesp, p.ninteresp, p.ntasainte,"
          " t.cdescripci, m.csigmoneda, m.cdescmoned, p.ccodmoneda, p.nretiropvc, p.ntraslapvc"
          " FROM aspensionc p INNER JOIN astipoplap t ON t.ccodigopl = p.ccodigopl"
          " INNER JOIN comoneda m ON m.ccodmoneda = p.ccodmoneda") +
        (byHolder ? s(" INNER JOIN ascodpensi k ON k.nidempresa = p.nidempresa") : QString()) + s(" WHERE ") +
        members.sql + s(" ORDER BY ") + member + s(", p.ccontratop");
    Cursor rows;
    if (!c.exec(sql, members.params, &rows)) {
        if (error) *error = c.lastError();
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Trimmed so that a padded column value still gives the plain id, which is both the map
        // key and the start of the sort key.
        const QString id = rows.value(r, 0).toString().trimmed();
        const QString contract = rows.value(r, 1).toString();
        StatementLine l;
        l.aso = id + s("Q");
        l.asociado = id;
        l.operacion = l.numerador = contract;
        l.principal = amountOf(rows.value(r, 2));
        l.saldo = amountOf(rows.value(r, 3));
        l.amorti = amountOf(rows.value(r, 4));
        l.intere = amountOf(rows.value(r, 5));
        l.tasa = amountOf(rows.value(r, 6));
        l.descripci = rows.value(r, 7).toString().trimmed() + QLatin1Char(' ') + rows.value(r, 8).toString();
        l.moneda = rows.value(r, 9).toString();
        l.codmoneda = rows.value(r, 10).toString();
        l.nretiropvc = amountOf(rows.value(r, 11));
        l.ntraslapvc = amountOf(rows.value(r, 12));
        // rekindForeignCredits gives its lines the same kind and key suffix.
        l.tipo_a = l.tipo_b = s("Q");
        l.nmontinter = Decimal();
        l.ccodoperad = l.ccodpresup = s("  ");
        l.ccomentari = QString(50, QLatin1Char(' '));
        l.cnumtarjet = QString(16, QLatin1Char(' '));
        l.cbeneficia = s(" ");
        out[id].push_back(l);
    }
    return true;
}

}  // namespace statements
