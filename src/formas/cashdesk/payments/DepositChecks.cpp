/*
 * Checks a deposit's number and bank reference against the database, counting a failed read
 * against the entry: a number that could not be looked up is answered as unusable. The answers run
 * in opposite senses, true meaning taken in depositNumberTaken and referenceTaken but free in
 * met_deposiduplicado. For the reference, met_datoscuenta fills the DepositAccount that
 * referenceTaken then searches by, so it has to succeed first.
 */
#include "DepositChecks.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <optional>

namespace cashdesk::payments {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Shared by the probe in referenceFeature and the call in met_datoscuenta, so the procedure tested
// for is the one called.
const char* const kAccountProcedure = "USP_SEL_CAJAS_ConsultaCuentaBancariasDeposito";

void failedRead(Connection& c, const char* method) {
    errorlog::recordLast(s("cafpcajero.") + s(method), c);
    Dialogs::current().message(sqlErrorMessage(c), s("Mensaje del sistema"), Dialogs::Icon::Stop);
}

// A deposit number as a number written back without leading zeros; a text that is not
// a number stays as it is.
QString asNumber(const QString& v) {
    const QString t = v.trimmed();
    bool ok = false;
    // A number loses its leading zeros, 000457 becoming 457; a text with letters, or a number too
    // large for 64 bits, fails the conversion and is kept as text.
    const qulonglong n = t.toULongLong(&ok);
    return ok ? QString::number(n) : t;
}

// Whether `table` holds a deposit of the bank with that number; nullopt after a failure.
std::optional<bool> holds(Connection& c, const QString& table, const QString& typed, const QString& bank) {
    Cursor r;
    // The table is one of two fixed names of this file.
    if (!c.exec(QStringLiteral("SELECT cnumdeposi FROM %1 WHERE ccodibanca = ?").arg(table), {bank.trimmed()}, &r))
        return std::nullopt;
    // The comparison is made here and not in the WHERE because the stored text has to be
    // normalised first; a search therefore reads the bank's deposits in the table.
    for (int i = 0; i < r.rowCount(); ++i)
        if (asNumber(r.value(i, 0).toString()) == typed.trimmed()) return true;
    return false;
}

}  // namespace

bool depositNumberTaken(Connection& c, const QString& document) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM caencadepo WHERE cnumdeposi = ?"), {document.trimmed()}, &r)) {
        failedRead(c, "txtDocumento.Valid");
        return true;
    }
    if (r.value(0, 0).toInt() == 0) return false;
    Dialogs::current().message(s("Ya existe un número de depósito con este número de documento, debe digitar otro"),
                               s("Mensaje de Advertencia"), Dialogs::Icon::Exclamation);
    return true;
}

bool met_deposiduplicado(Connection& c, const Installation& in, const QString& typed, const QString& bank) {
    bool free = true;
    const auto search = [&](const QString& table, const char* message) {
        const std::optional<bool> hit = holds(c, table, typed, bank);
        // An empty optional is a failed read, not a miss. A failure and a hit both clear free, and
        // neither stops a search that follows.
        if (!hit) {
            failedRead(c, "met_deposiduplicado");
            free = false;
        } else if (*hit) {
            Dialogs::current().message(s(message), s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
            free = false;
        }
    };
    search(s("caencadepo"), "Número de depósito duplicado, por favor digite otro.");
    // The history is searched only where the column exists; without it the query would fail and
    // the number would be refused.
    if (in.hasColumn(s("cahencadep"), s("cnumdeposi")))
        search(s("cahencadep"), "Número de depósito duplicado,por favor digite otro.");
    return free;
}

bool referenceFeature(const Installation& in) {
    return in.hasColumn(s("bareferban"), s("crefebanca")) && in.hasProcedure(s(kAccountProcedure));
}

bool met_datoscuenta(Connection& c, const QString& desk, const QString& currency, const QString& user,
                     const QString& bank, const QString& typedReference, DepositAccount* out) {
    *out = {};
    Cursor r;
    QString message;
    const bool ok = ServerCatalog::instance().call(c, s(kAccountProcedure), {desk, currency, user, bank}, &r, &message);
    // Finding no account is a failure for the caller too, but only a failed call is logged.
    if (!ok || r.isEmpty()) {
        if (!ok) errorlog::recordLast(s("cafpcajero.met_datoscuenta"), c);
        out->message = s("Inconsistencia al consultar datos de cuenta bancaria.");
        return false;
    }
    out->bank = r.value(0, "ccodibanca").toString().trimmed();
    out->account = r.value(0, "cctabancar").toString().trimmed();
    // The type is fixed here and is part of the key referenceTaken searches by.
    out->type = s("DEP");
    out->reference = typedReference.trimmed();
    return true;
}

bool referenceTaken(Connection& c, const DepositAccount& a, QString* error) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM bareferban WHERE crefebanca = ? AND ccodibanca = ? AND cctabancar = ?"
                               " AND ctipodocum = ?"),
                {a.reference, a.bank, a.account, a.type}, &r)) {
        if (error) *error = sqlErrorMessage(c);
        return true;
    }
    return r.value(0, 0).toInt() > 0;
}

}  // namespace cashdesk::payments
