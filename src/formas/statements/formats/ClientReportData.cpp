/*
 * Fills one member's statement with figures and titles read from the database, writing straight
 * into the line cursor r.deduc_0158 and the report variables. Server routines go through
 * callRoutine, which logs a failure so that the caller carries on with what it has;
 * interestOfTheMonth0186 reads the movements table itself and hands a failure back. Rows read are
 * matched to lines by trimmed text keys in a hash where the first row wins, so the ORDER BY of a
 * read decides which figure is used. r.member is dereferenced without a check and must be set
 * beforehand.
 */
#include "ClientReportData.h"

#include "formas/statements/supplements/ClientSupplements.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "schema/statements/FormatRoutines.h"
#include "services/ErrorLog.h"

#include <QHash>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString text(const Cursor& c, int r, const char* column) { return c.value(r, s(column)).toString(); }
bool ofKind(const Cursor& c, int r, const char* kind) { return text(c, r, "tipo_a").trimmed() == QLatin1String(kind); }
// Builds the product and instance key, such as "12/345", which must have the same form as the key
// withholdings makes from its read, or no line would match.
QString instance(const Cursor& c, int r) { return text(c, r, "deducc").trimmed() + QLatin1Char('/') + text(c, r, "operacion").trimmed(); }

// A routine's answer, or the error log's entry when it fails.
bool callRoutine(Connection& c, const RunOptions& run, const char* name, const Params& args, Cursor& out) {
    QString why;
    if (ServerCatalog::instance().call(c, s(name), args, &out, &why)) return true;
    // The routine's own message, when there is one, becomes the connection's last error first,
    // because recordLast takes the connection and not the text.
    if (!why.isEmpty()) c.setLastError(why);
    errorlog::recordLast(run.screen, c);
    return false;
}

// 018600's montoisr: the charges of the first movement of origin "53" of each line's
// product instance.
void withholdings(Connection& c, const RunOptions& run, StatementReport& r) {
    Cursor& lines = r.deduc_0158;
    if (!lines.hasColumn(s("montoisr"))) lines.addColumn(s("montoisr"), Decimal());
    QString sql = s("SELECT ccoddeducc, cnumdeducc, nmtocargos FROM dehistosoc WHERE cidasociad = ? AND corigmovim = '53'");
    Params params{r.member->vpbc_codigo};
    if (run.sections.history) {
        // With a closing of 15/03/2024 the read runs from 1 March 00:00 up to, but not including,
        // 16 March 00:00, so movements at any hour of the closing day count.
        const QDate closing = run.sections.closing;
        sql += s(" AND dfechamovi >= ? AND dfechamovi < ?");
        params.push_back(QDateTime(QDate(closing.year(), closing.month(), 1), QTime(0, 0)));
        params.push_back(QDateTime(closing.addDays(1), QTime(0, 0)));
    }
    Cursor read;
    if (!c.exec(sql + s(" ORDER BY ccoddeducc, cnumdeducc, dfechamovi, nnumconsec"), params, &read)) {
        errorlog::recordLast(run.screen, c);
        return;
    }
    // Rows come by product, instance, date and sequence number, so the first row met for a key is
    // its earliest movement and later ones are passed over.
    QHash<QString, Value> first;
    for (int k = 0; k < read.rowCount(); ++k) {
        const QString key = read.value(k, 0).toString().trimmed() + QLatin1Char('/') + read.value(k, 1).toString().trimmed();
        if (!first.contains(key)) first.insert(key, read.value(k, 2));
    }
    for (int i = 0; i < lines.rowCount(); ++i) {
        const auto it = first.constFind(instance(lines, i));
        // A line without such a movement keeps the montoisr it had, while a movement with null
        // charges gives Decimal().
        if (it != first.constEnd()) lines.replace(i, s("montoisr"), it->isNull() ? Decimal() : it->toDecimal());
    }
}

}  // namespace

void foreignCredits0010(Connection& c, const RunOptions& run, const QDate& rateDate, StatementReport& r,
                        QString& localTitle, QString& foreignTitle) {
    if (!foreignCreditGroupsApply(run.installation, run.format)) return;
    // The titles carried from the previous member go in first, so they stand when the call below
    // fails or answers no rows.
    r.variables.set(s("vpbc_monloc"), localTitle);
    r.variables.set(s("vpbc_monext"), foreignTitle);
    Cursor out;
    if (!callRoutine(c, run, schema::kForeignCreditGroupsProcedure,
                     {run.sections.localCurrency ? s("S") : s("N"), dmy(rateDate)}, out) ||
        out.isEmpty())
        return;
    localTitle = out.value(0, s("ctitmonloc")).toString();
    foreignTitle = out.value(0, s("ctitmonext")).toString();
    r.variables.set(s("vpbc_monloc"), localTitle);
    r.variables.set(s("vpbc_monext"), foreignTitle);
    // The lines pass through a vector of StatementLine and the whole cursor is replaced, so row
    // positions or values taken from the old cursor should not be used afterwards.
    std::vector<StatementLine> lines = fromCursor(r.deduc_0158);
    rekindForeignCredits(lines, r.member->vpbc_codigo, out.value(0, s("cdescmonlo")).toString());
    r.deduc_0158 = toCursor(lines);
}

void monthlyTerms0186(Connection& c, const RunOptions& run, StatementReport& r) {
    Cursor& lines = r.deduc_0158;
    const QString closing = run.sections.history ? dmy(run.sections.closing) : QString();
    // One call per credit and term: the lines of a credit share its answer.
    QHash<QString, Value> terms;
    for (int i = 0; i < lines.rowCount(); ++i) {
        if (!ofKind(lines, i, "P")) continue;
        const QString op = text(lines, i, "operacion").trimmed();
        const qint64 term = lines.value(i, s("n_cuotas")).toDecimal().toLongLong();
        // The key takes the term the line holds before it is replaced: two lines of credit 123
        // with 24 instalments share the key "123/24" and one call, whereas a line of that credit
        // with 36 makes its own.
        const QString key = op + QLatin1Char('/') + QString::number(term);
        if (!terms.contains(key)) {
            Cursor out;
            const bool ok = callRoutine(c, run, schema::kMonthlyTermFunction, {r.member->vpbc_codigo, term, op, closing}, out);
            // A failed or empty answer is stored as a null Value, so the call is not repeated for
            // the other lines with this key, and those lines keep their n_cuotas.
            terms.insert(key, ok && !out.isEmpty() ? out.value(0, s("NuevoPlazo")) : Value());
        }
        const Value answer = terms.value(key);
        if (!answer.isNull()) lines.replace(i, s("n_cuotas"), answer.toDecimal().toLongLong());
    }
    if (run.installation.isClient({"018600"}) && run.format == 45) withholdings(c, run, r);
    lines.sort({s("grupo")});
}

void arrearsStatus0067(Connection& c, const RunOptions& run, StatementReport& r) {
    Cursor out;
    // The && order matters: the first column of the first row is read only after the call has
    // succeeded with at least one row. A failure, no rows or another status all give the blank
    // text, and since the variable is set either way, no text stays from an earlier member.
    const bool owing = callRoutine(c, run, schema::kMemberStatusFunction, {r.member->vpbc_codigo}, out) && !out.isEmpty() &&
                       out.value(0, 0).toString().trimmed().startsWith(QLatin1Char('P'));
    r.variables.set(s("vlcc_estadomor"), owing ? s("MOROSO EN OPERACIONES") : s(" "));
}

bool interestOfTheMonth0186(Connection& c, const QDate& statementDate, StatementReport& r) {
    Cursor& lines = r.deduc_0158;
    QStringList products;
    for (int i = 0; i < lines.rowCount(); ++i) {
        const QString product = text(lines, i, "deducc").trimmed();
        if (ofKind(lines, i, "D") && text(lines, i, "grupo").trimmed().startsWith(QLatin1String("AOAP")) && !product.isEmpty() &&
            !products.contains(product))
            products << product;
    }
    // Without products there is nothing to look up, so this counts as success and no IN list is
    // built from an empty set.
    if (products.isEmpty()) return true;
    const SqlFilter in = boundlist::inTexts(c, s("ccoddeducc"), products);
    // The month is a half-open range: for a statement date of 17/05/2024 it runs from 1 May 00:00
    // up to, but not including, 1 June 00:00. The product values are appended after these three
    // because their placeholders come last in the SQL.
    const QDate month(statementDate.year(), statementDate.month(), 1);
    Params params{r.member->vpbc_codigo, QDateTime(month, QTime(0, 0)), QDateTime(month.addMonths(1), QTime(0, 0))};
    params.insert(params.end(), in.params.begin(), in.params.end());
    Cursor read;
    if (!c.exec(s("SELECT ccoddeducc, nintermovi FROM dehistosoc WHERE cidasociad = ? AND ctipomovim = '0011'"
                  " AND dfechamovi >= ? AND dfechamovi < ? AND ") +
                    in.sql + s(" ORDER BY ccoddeducc, dfechamovi, nnumconsec"),
                params, &read))
        return false;
    QHash<QString, Value> first;
    for (int k = 0; k < read.rowCount(); ++k) {
        const QString product = read.value(k, 0).toString().trimmed();
        if (!first.contains(product)) first.insert(product, read.value(k, 1));
    }
    const QString member = r.member->vpbc_codigo.trimmed();
    // The lines are changed only from here on, so a failed read above leaves them untouched. The
    // kind and group are not tested again, only the product and the member.
    for (int i = 0; i < lines.rowCount(); ++i) {
        const auto it = first.constFind(text(lines, i, "deducc").trimmed());
        if (it == first.constEnd() || text(lines, i, "asociado").trimmed() != member) continue;
        lines.replace(i, s("ninteract"), it->isNull() ? Decimal() : it->toDecimal());
    }
    return true;
}

}  // namespace statements
