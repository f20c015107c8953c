/*
 * Checks a desk's currency rows in memory and moves them between the work set and camonecaja. The
 * row and duplicate checks read only the cursor, while the account check queries the chart. The
 * store's load fills a fresh work set and its save rewrites the desk's rows from one; save and
 * remove each keep their change and its audit entry in one transaction. A store method that fails
 * leaves its text in m_error.
 */
#include "DeskCurrencyRules.h"

#include "core/Decimal.h"
#include "schema/cash/CashRecords.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

namespace cashdesk::currency {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
Decimal amountOf(const Cursor& rows, int r, const char* column) {
    const Value v = rows.value(r, s(column));
    return v.isNull() ? Decimal(0) : v.toDecimal();
}
}  // namespace

// load selects these columns in this order and trims row[0] as the currency code, so ccodmoneda
// must stay first.
QStringList workColumns() {
    return {s("ccodmoneda"), s("ccuentacon"), s("ccuentaret"), s("nminefecti"), s("nmaxefecti"), s("nmaxdocume"),
            s("nmaxretira"), s("nmontoidea"), s("dfechacrea")};
}

Cursor emptyWorkSet() {
    Cursor c;
    c.reset(workColumns());
    return c;
}

QString rowRefusal(const Cursor& rows, int r) {
    if (rows.value(r, s("ccodmoneda")).toString().trimmed().isEmpty()) return s("Debe seleccionar el tipo de moneda");
    const Decimal minimum = amountOf(rows, r, "nminefecti");
    if (minimum < Decimal(0)) return s("El mínimo de efectivo en caja no puede ser negativo");
    // Equality fails here but passes for the fund below: a minimum of 100 needs a maximum above
    // 100, while a fund of exactly 100 is accepted. A null maximum counts as zero and is refused.
    if (!(minimum < amountOf(rows, r, "nmaxefecti"))) return s("El máximo de efectivo en caja debe ser mayor al mínimo");
    if (amountOf(rows, r, "nmontoidea") < minimum) return s("El monto ideal debe ser mayor al mínimo de efectivo en caja");
    return {};
}

// False means only that the chart could not be read. A missing account also returns true, with its
// place in out, so the caller must look at out->row. Empty accounts are skipped.
bool findUnknownAccount(Connection& c, const Cursor& rows, bool separateAccounts, UnknownAccount* out) {
    *out = {};
    QStringList fields{s("ccuentacon")};
    if (separateAccounts) fields << s("ccuentaret");
    for (int r = 0; r < rows.rowCount(); ++r)
        for (const QString& field : fields) {
            const QString account = rows.value(r, field).toString().trimmed();
            if (account.isEmpty()) continue;
            Cursor found;
            if (!c.execTolerant(s("SELECT 1 FROM cocatalogo WHERE ccuentacon = ?"), {account}, &found)) return false;
            if (!found.isEmpty()) continue;
            *out = {r, field, account};
            return true;
        }
    return true;
}

bool hasDuplicates(const Cursor& rows) {
    QStringList seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, s("ccodmoneda")).toString().trimmed();
        // Blank codes are compared too, so two rows without a currency count as repeated.
        if (seen.contains(code)) return true;
        seen << code;
    }
    return false;
}

bool DeskCurrencyStore::fail() {
    m_error = sqlErrorMessage(m_c);
    return false;
}

bool DeskCurrencyStore::load(const QString& desk, Cursor* rows) {
    m_error.clear();
    *rows = emptyWorkSet();
    Cursor read;
    if (!m_c.exec(QStringLiteral("SELECT %1 FROM camonecaja WHERE ccodigocaj = ? ORDER BY ccodmoneda").arg(workColumns().join(u',')),
                  {desk}, &read))
        return fail();
    for (int r = 0; r < read.rowCount(); ++r) {
        Cursor::Row row = read.row(r);
        row[0] = Value(row[0].toString().trimmed());
        rows->append(row);
    }
    rows->first();
    return true;
}

bool DeskCurrencyStore::save(const QString& desk, const Cursor& rows, const QString& kind, const QString& screen,
                             const std::function<QString(Connection&)>& recheck) {
    m_error.clear();
    Transaction t(m_c);
    if (!t.ok()) return fail();
    if (recheck) {
        // Runs inside the transaction, ahead of the delete. The refusal text must survive in
        // m_error, so fail(), which would overwrite it, is not called.
        m_error = recheck(m_c);
        if (!m_error.isEmpty()) return false;
    }
    if (!m_c.exec(s("DELETE FROM camonecaja WHERE ccodigocaj = ?"), {desk})) return fail();
    const auto& defs = schema::cash::deskCurrencyColumns();
    QStringList names, marks;
    for (const schema::ColumnDef& d : defs) {
        names << d.name;
        marks << s("?");
    }
    const QString insert = QStringLiteral("INSERT INTO camonecaja (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
    for (int r = 0; r < rows.rowCount(); ++r) {
        Params values;
        // Values follow defs, the same order as names and marks. The desk comes from the argument
        // because the work set has no ccodigocaj column.
        for (const schema::ColumnDef& d : defs)
            values.push_back(schema::toColumn(d, d.name == u"ccodigocaj" ? Value(desk) : rows.value(r, d.name)));
        if (!m_c.exec(insert, values)) return fail();
    }
    const bool added = kind == u"I";
    if (!pro_bitacora(globals().vpbcvaloan, added ? s("Ingresa datos nuevos") : s("Actualiza datos"),
                      added ? audit::kInsert : audit::kUpdate, screen))
        return fail();
    if (!t.commit()) return fail();
    return true;
}

// Gives 1 when cash or documents are above zero, 0 when neither is and -1 when the query fails, so
// it must not be tested as a plain bool.
int DeskCurrencyStore::hasBalance(const QString& desk, const QString& currency) {
    Cursor found;
    if (!m_c.exec(s("SELECT 1 FROM casaldocaj WHERE ccodigocaj = ? AND ccodmoneda = ? AND (nsaldoefec > 0 OR nsaldodocu > 0)"
                    " LIMIT 1"),
                  {desk, currency}, &found)) {
        fail();
        return -1;
    }
    return found.isEmpty() ? 0 : 1;
}

bool DeskCurrencyStore::remove(const QString& desk, const QString& currency, const QString& screen, bool* deleted) {
    m_error.clear();
    *deleted = false;
    Transaction t(m_c);
    if (!t.ok()) return fail();
    if (!m_c.exec(s("DELETE FROM camonecaja WHERE ccodigocaj = ? AND ccodmoneda = ?"), {desk, currency})) return fail();
    *deleted = m_c.rowsAffected() > 0;
    // A delete that matched no row still succeeds, but leaves no audit entry.
    if (*deleted && !pro_bitacora(globals().vpbcvaloan, s("Borra registro"), audit::kDelete, screen)) return fail();
    if (!t.commit()) return fail();
    return true;
}

}  // namespace cashdesk::currency
