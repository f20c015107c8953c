/*
 * Answers two questions about the account typed in the line capture: its description, and the cost
 * centres it can be charged to. The two reads are independent and change no data. Both trim the
 * account first, and both report a failed statement through shown before answering as if nothing
 * had been found. A caller therefore cannot tell a failure from a missing row by the result alone.
 */
#include "formas/cashdesk/capture/extraordinary/AccountLookups.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::capture::extraordinary {

namespace {

void shown(Connection& c, const QString& method, const QString& title, Dialogs::Icon icon) {
    errorlog::recordLast(QStringLiteral("cafpcajero.") + method, c);
    Dialogs::current().message(sqlErrorMessage(c), title, icon);
}

}  // namespace

QString busca_cuenta(Connection& c, const QString& account) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
                {account.trimmed()}, &r)) {
        shown(c, QStringLiteral("busca_cuenta"), QStringLiteral("Inconsistencia al ejecutar la sentencia SQL"),
              Dialogs::Icon::Exclamation);
        return QStringLiteral(" ");
    }
    // The answer is a blank and not an empty text, so a caller that tests for a missing
    // description has to trim it first.
    if (r.rowCount() == 0) return QStringLiteral(" ");
    return r.value(0, 0).toString();
}

DeskCentres cargar_centros2(Connection& c, const QString& account) {
    DeskCentres out;
    const QString trimmed = account.trimmed();
    // A box holding only its mask's separators begins with "-": no account to distribute.
    if (trimmed.startsWith(u'-')) return out;
    const QString system = QStringLiteral("Mensaje del sistema");
    const Value marked = c.scalar(QStringLiteral("SELECT COUNT(*) FROM codistcdep1 WHERE cmodifcajc = 'S'"));
    // COUNT(*) yields a number even over no rows, so a null here means the statement failed.
    if (marked.isNull()) {
        shown(c, QStringLiteral("cargar_centros2"), system, Dialogs::Icon::Stop);
        return out;
    }
    if (marked.toInt() == 0) return out;
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT DISTINCT d.ccodcentro, c.cdescentro FROM codistcdep1 d"
                               " JOIN codisdptcd a ON a.ccodcentro = d.ccodcentro AND a.ccuentadis = ?"
                               " JOIN cocentcdep c ON c.ccodcentro = d.ccodcentro"
                               " WHERE d.cmodifcajc = 'S' ORDER BY d.ccodcentro"),
                {trimmed}, &r)) {
        shown(c, QStringLiteral("cargar_centros2"), system, Dialogs::Icon::Stop);
        return out;
    }
    // Set before the rows are read: an account without matching centres still shows the combo,
    // with no items and nothing chosen.
    out.shown = true;
    for (int i = 0; i < r.rowCount(); ++i)
        out.items.push_back({r.value(i, "cdescentro").toString(), r.value(i, "ccodcentro").toString(), {}});
    if (!out.items.empty()) out.chosen = out.items.front().code;
    return out;
}

}  // namespace cashdesk::capture::extraordinary
