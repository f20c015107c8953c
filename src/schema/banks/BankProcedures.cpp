/*
 * Answers two server calls by name with SQL reads on the caller's connection: bank documents whose
 * debit and credit lines differ, and a member's name. The handlers put in the catalog check the
 * number of arguments, convert them and leave the reading to the two plain functions, which C++
 * code can also call directly. A handler that returns false first puts the reason in the call's
 * message, if the caller gave one.
 */
#include "BankProcedures.h"

#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

#include <QStringList>

namespace schema::banks {

bool unbalancedDocuments(Connection& c, const QString& account, const QString& type, const std::vector<qint64>& numbers,
                         Cursor* out) {
    // PostgreSQL rejects IN (), so an empty list is answered here with the headings and no rows,
    // without a query.
    if (numbers.empty()) {
        out->reset({QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("cbenefbanc"), QStringLiteral("nmontotodb"),
                    QStringLiteral("nmontotocr"), QStringLiteral("ndiferencia")});
        return true;
    }
    QStringList marks;
    Params p{account.trimmed(), type.trimmed()};
    for (qint64 n : numbers) {
        marks << QStringLiteral("?");
        p.push_back(n);
    }
    // ELSE 0 keeps a side without lines at 0 instead of NULL, because a comparison with NULL would
    // not pass the HAVING. Lines DB 100, DB 50 and CR 120 give 150, 120 and a difference of 30.
    const QString debit = QStringLiteral("SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END)");
    const QString credit = QStringLiteral("SUM(CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi ELSE 0 END)");
    // %1 and %2 contain no parameter marks, so the marks stay in the order of p: account, type,
    // numbers. The inner join leaves out a header without lines, and a number given twice still
    // yields one group.
    return c.exec(QStringLiteral("SELECT h.nnumdocume, h.dfechacrea, h.cbenefbanc, %1 AS nmontotodb, %2 AS nmontotocr,"
                                 " %1 - %2 AS ndiferencia FROM baencadocu h JOIN badetadocu l ON l.cctabancar = h.cctabancar"
                                 " AND l.ctipodocum = h.ctipodocum AND l.nnumdocume = h.nnumdocume"
                                 " WHERE h.cctabancar = ? AND h.ctipodocum = ? AND h.nnumdocume IN (%3)"
                                 " GROUP BY h.nnumdocume, h.dfechacrea, h.cbenefbanc HAVING %1 <> %2 ORDER BY h.nnumdocume")
                      .arg(debit, credit, marks.join(u',')),
                  p, out);
}

bool memberName(Connection& c, const QString& member, int form, QString* name) {
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT cnombreaso, cnombrecom FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()}, &rows)) return false;
    // Cleared only after a good read: a failed one leaves the caller's text as it was, while an
    // unknown member gets an empty name.
    name->clear();
    if (rows.isEmpty()) return true;
    const QString shortName = rows.value(0, 0).toString().trimmed(), complete = rows.value(0, 1).toString().trimmed();
    *name = form == 2 && !complete.isEmpty() ? complete : shortName;
    return true;
}

}  // namespace schema::banks

namespace schema {

void registerBankRoutines(ServerCatalog& catalog) {
    // Fun_NombreAsoc(member, form, kind "A"): one row, column nombre.
    catalog.addFunction(QStringLiteral("Fun_NombreAsoc"), [](const ServerCall& call) {
        if (call.args.size() != 3) {
            if (call.message) *call.message = QStringLiteral("Fun_NombreAsoc espera tres valores.");
            return false;
        }
        QString name;
        if (!banks::memberName(call.conn, call.args[0].toString(), int(call.args[1].toInt()), &name)) {
            if (call.message) *call.message = call.conn.lastError();
            return false;
        }
        if (call.out) {
            call.out->reset({QStringLiteral("nombre")});
            // An unknown member still gets one row, with an empty name.
            call.out->append(Cursor::Row{Value(name)});
        }
        return true;
    });
    catalog.addProcedure(QStringLiteral("USP_Sel_Bancos_DocDescuadrado_Filter"), [](const ServerCall& call) {
        if (call.args.size() != 3) {
            if (call.message) *call.message = QStringLiteral("USP_Sel_Bancos_DocDescuadrado_Filter espera tres valores.");
            return false;
        }
        // Read into a local cursor, so a failed call leaves the caller's result untouched.
        Cursor rows;
        const bool ok = banks::unbalancedDocuments(call.conn, call.args[1].toString(), call.args[2].toString(),
                                                   {call.args[0].toString().trimmed().toLongLong()}, &rows);
        if (!ok && call.message) *call.message = call.conn.lastError();
        if (ok && call.out) *call.out = rows;
        return ok;
    });
}

}  // namespace schema
