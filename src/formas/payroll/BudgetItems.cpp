/*
 * Reads and rewrites the budget items and payroll concepts that belong to one employer. load
 * returns two cursors, and save takes cursors with the same column names, so the screen can edit
 * the loaded rows and hand them back. save runs check inside its own transaction before deleting
 * anything, then inserts the rows that carry data and the audit line. Database errors come back as
 * messages in the result.
 */
#include "BudgetItems.h"

#include "services/Audit.h"
#include "services/SqlErrors.h"

namespace payroll {

namespace {
// Decodes as UTF-8 because several messages contain accented letters, as in "institución".
QString s(const char* text) { return QString::fromUtf8(text); }
QString trimmed(const Cursor& c, int row, const char* column) { return c.value(row, s(column)).toString().trimmed(); }
constexpr int kSlots = 4;
}  // namespace

QStringList BudgetItems::itemColumns() {
    return {s("ctipo"), s("ccodigo"), s("cdescripc"), s("ccodpresup"), s("cnombarchi")};
}

QStringList BudgetItems::conceptColumns() {
    return {s("ctipoplani"), s("cnombtipop"), s("ccodconcep"), s("ccodmovimi")};
}

// An unknown employer is not an error: ok is true, the name is empty and both cursors have their
// columns but no rows. ok is false only when a query fails, and then message holds the reason.
BudgetItems::Loaded BudgetItems::load(const QString& employer) {
    Loaded out;
    const QString code = employer.trimmed();
    auto failed = [&out, this] {
        out.message = sqlErrorMessage(m_c.lastError());
        return out;
    };
    Cursor head;
    QStringList slotColumns;
    for (int n = 1; n <= kSlots; ++n) slotColumns << QStringLiteral("ccodplani%1").arg(n);
    // The name is column 0 and ccodplani1 to ccodplani4 follow, so the slot number n is also the
    // column index used further down.
    if (!m_c.exec(QStringLiteral("SELECT cnombinsti, %1 FROM asinttrab WHERE cinstasoc = ?").arg(slotColumns.join(u',')), {code},
                  &head))
        return failed();
    if (head.rowCount() == 0) {
        out.ok = true;
        return out;
    }
    out.employerName = head.value(0, 0).toString().trimmed();

    Cursor rows;
    // The employer is matched in the ON clause, not in WHERE, so a product or line without a
    // plcodpresu row is still listed, with blanks. It is bound twice, once per half of the union.
    // The descending first column puts "PR" before "CR".
    if (!m_c.exec(s("SELECT 'PR' AS ctipo, d.ccoddeducc AS ccodigo, d.cdesdeducc AS cdescripc,"
                    " COALESCE(p.cCodPresup, '') AS ccodpresup, COALESCE(p.cNombArchi, '') AS cnombarchi"
                    " FROM decdeducci d LEFT JOIN plcodpresu p ON p.cinstuasoc = ? AND p.ccoddeducc = d.ccoddeducc"
                    " UNION ALL"
                    " SELECT 'CR', l.ccodigolin, l.cdetalleli, COALESCE(p.cCodPresup, ''), COALESCE(p.cNombArchi, '')"
                    " FROM crcodlinea l LEFT JOIN plcodpresu p ON p.cinstuasoc = ? AND p.ccodigolin = l.ccodigolin"
                    " ORDER BY 1 DESC, 2"),
                  {code, code}, &rows))
        return failed();
    out.items = rows;

    // The payroll types of the slots, each once, in slot order.
    QStringList types;
    // Slots holding "01", "", "02" and "01" give the types "01" and "02".
    for (int n = 1; n <= kSlots; ++n) {
        const QString t = head.value(0, n).toString().trimmed();
        if (!t.isEmpty() && !types.contains(t)) types << t;
    }
    // One query per type keeps the slot order. A type absent from astipoplan still gets a row,
    // with its code and three blanks.
    for (const QString& t : types) {
        Cursor one;
        if (!m_c.exec(s("SELECT t.cnombtipop, m.cCodConcep, m.cCodMovimi FROM astipoplan t"
                        " LEFT JOIN ASInstiMov m ON m.cInstAsoc = ? AND m.ctipoplani = t.ctipoplani"
                        " WHERE t.ctipoplani = ?"),
                      {code, t}, &one))
            return failed();
        out.concepts.append({t, one.rowCount() ? one.value(0, 0).toString().trimmed() : QString(),
                             one.rowCount() ? one.value(0, 1).toString().trimmed() : QString(),
                             one.rowCount() ? one.value(0, 2).toString().trimmed() : QString()});
    }
    out.concepts.first();
    out.items.first();
    out.ok = true;
    return out;
}

// Stops at the first problem, items before concepts, and returns its message. Blank concept and
// movement codes are accepted, since save can store one without the other.
BudgetItems::Result BudgetItems::check(const Cursor& items, const Cursor& concepts) {
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString wide = m_c.widthProblem(
            s("plcodpresu"), {{s("cCodPresup"), trimmed(items, r, "ccodpresup")}, {s("cNombArchi"), trimmed(items, r, "cnombarchi")}});
        if (!wide.isEmpty()) return {false, wide};
    }
    for (int r = 0; r < concepts.rowCount(); ++r) {
        const QString type = trimmed(concepts, r, "ctipoplani");
        // Table and column names cannot be bound as parameters, so they are taken from this
        // constant list; the code itself is bound.
        const struct { const char* column; const char* table; const char* key; const char* what; } codes[] = {
            {"ccodconcep", "crconcepto", "ccodconcep", "El concepto de crédito %1 de la planilla %2 no existe."},
            {"ccodmovimi", "detipmovim", "ccodmovimi", "El tipo de movimiento %1 de la planilla %2 no existe."},
        };
        for (const auto& c : codes) {
            const QString code = trimmed(concepts, r, c.column);
            if (code.isEmpty()) continue;
            const Value found = m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(s(c.table), s(c.key)), {code});
            // COUNT yields a number even for no matches, so a null means that the query failed,
            // while 0 means that the code does not exist. Concept "07" of payroll "02" then gives
            // "El concepto de crédito 07 de la planilla 02 no existe."
            if (found.isNull()) return {false, sqlErrorMessage(m_c.lastError())};
            if (found.toInt() == 0) return {false, s(c.what).arg(code, type)};
        }
    }
    return {true, {}};
}

BudgetItems::Result BudgetItems::save(const QString& employer, const Cursor& items, const Cursor& concepts,
                                      const QString& screen) {
    const QString code = employer.trimmed();
    if (code.isEmpty()) return {false, s("Debe indicar la institución.")};
    // The returns before commit leave the transaction uncommitted, which is what keeps the deletes
    // below from taking effect on their own.
    Transaction tx(m_c);
    if (!tx.ok()) return {false, sqlErrorMessage(m_c.lastError())};
    if (Result r = check(items, concepts); !r.ok) return r;
    auto failed = [this] { return Result{false, sqlErrorMessage(m_c.lastError())}; };
    if (!m_c.exec(s("DELETE FROM plcodpresu WHERE cinstuasoc = ?"), {code})) return failed();
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString item = trimmed(items, r, "ccodpresup"), file = trimmed(items, r, "cnombarchi");
        // The employer's rows are already deleted, so skipping a row with both fields blank is how
        // an item is removed.
        if (item.isEmpty() && file.isEmpty()) continue;
        const bool product = trimmed(items, r, "ctipo") == u"PR";
        const QString key = trimmed(items, r, "ccodigo");
        // The key goes into one of two columns: a "PR" row with code "05" fills ccoddeducc and
        // leaves ccodigolin without a value, and a credit line does the reverse.
        if (!m_c.exec(s("INSERT INTO plcodpresu (cinstuasoc, ccoddeducc, ccodigolin, cCodPresup, cNombArchi)"
                        " VALUES (?, ?, ?, ?, ?)"),
                      {code, product ? key : QString(), product ? QString() : key, item, file}))
            return failed();
    }
    if (!m_c.exec(s("DELETE FROM ASInstiMov WHERE cInstAsoc = ?"), {code})) return failed();
    for (int r = 0; r < concepts.rowCount(); ++r) {
        const QString conceptCode = trimmed(concepts, r, "ccodconcep"), movement = trimmed(concepts, r, "ccodmovimi");
        if (conceptCode.isEmpty() && movement.isEmpty()) continue;
        if (!m_c.exec(s("INSERT INTO ASInstiMov (cInstAsoc, ctipoplani, cCodConcep, cCodMovimi) VALUES (?, ?, ?, ?)"),
                      {code, trimmed(concepts, r, "ctipoplani"), conceptCode, movement}))
            return failed();
    }
    // The audit line belongs to the same transaction: if it cannot be written, the changes are not
    // committed either.
    if (!pro_bitacora(QString(), s("Partidas presupuestarias de la institución %1").arg(code), audit::kUpdate, screen))
        return {false, sqlErrorMessage(m_c.lastError())};
    if (!tx.commit()) return failed();
    return {true, {}};
}

}  // namespace payroll
