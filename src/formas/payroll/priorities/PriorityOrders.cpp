/*
 * Loads, saves and prints an ordered list of credit lines and savings products for an employer or
 * a member. Both owners go through the same private load() and save(), with a small table record
 * choosing the SQL table and key column. Loading reads everything that can be ordered, then the
 * stored order, and splits the two by code; for a member the remainder is narrowed to what the
 * member holds. Saving replaces the whole stored order in one transaction, so callers must pass
 * the complete list and not just the changes.
 */
#include "PriorityOrders.h"

#include "formas/payroll/MemberName.h"

#include "core/Text.h"
#include "services/Audit.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace payroll {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
constexpr int kStoredDescription = 30;   // characters of a description in the stored order
constexpr int kMostItems = 999;          // positions have three digits

// Table and key column can't be bound as SQL parameters, so they are put into the statement text
// from these constants. Keys and codes are passed as bound values.
struct Table {
    const char* name;
    const char* key;
};
constexpr Table kEmployerTable{"plpriorida", "cinstuasoc"};
constexpr Table kMemberTable{"plprioraso", "cidasociad"};

// The whole number a text starts with, as the member's count of payments is kept: blanks
// first, then digits; nothing read is 0.
double leadingNumber(const QString& text) {
    // A leading sign and decimal points are accepted too. "12 de 24" stops at the blank and gives
    // 12; "1.2.3" is taken whole, fails to convert and gives 0, as does an empty text.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.')) ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

// An instance counts while its product runs without a term, or within its term: payments
// still due, or the working date between its start and end dates.
bool inTerm(const Cursor& rows, int r, const QDate& today) {
    // Anything but "S" means the product runs without a term, so neither payments nor dates are
    // looked at.
    if (rows.value(r, s("cutilplazo")).toString().trimmed() != u"S") return true;
    const qint64 term = rows.value(r, s("nplazodedu")).toInt();
    // With a term of 24, "12" payments is in term at once, while "24" falls through to the dates.
    // A term of 0 or less skips this test.
    if (term > 0 && leadingNumber(rows.value(r, s("cnumepagos")).toString()) < double(term)) return true;
    const QDate start = rows.value(r, s("dfechainic")).toDate(), end = rows.value(r, s("dfechafina")).toDate();
    // Both ends count as inside. A missing start or end date answers false, so such an instance
    // can only count through its payments.
    return start.isValid() && end.isValid() && start <= today && today <= end;
}

}  // namespace

const QString& PriorityOrders::candidatesReadFailed() {
    static const QString text = s("No fue posible consultar los productos y créditos.");
    return text;
}

const QString& PriorityOrders::orderReadFailed() {
    static const QString text = s("No fue posible consultar la tabla de prioridades.");
    return text;
}

// Sorted by kind and then code, which puts every "CR" before the first "PR". The columns come as
// kind, code, description, but PriorityItem holds the description second, hence the swapped
// indexes when the rows are copied.
bool PriorityOrders::readCandidates(std::vector<PriorityItem>* out) {
    Cursor rows;
    if (!m_c.exec(s("SELECT 'CR' AS tipo, ccodigolin AS codigo, cdetalleli AS descripci FROM crcodlinea"
                    " UNION ALL SELECT 'PR', ccoddeducc, cdesdeducc FROM decdeducci ORDER BY 1, 2"),
                  {}, &rows))
        return false;
    for (int r = 0; r < rows.rowCount(); ++r)
        out->push_back({rows.value(r, 0).toString(), rows.value(r, 2).toString(), rows.value(r, 1).toString().trimmed()});
    return true;
}

// Descriptions aren't stored with the order, so they are left blank here for load() to fill in.
bool PriorityOrders::readOrder(Owner owner, const QString& key, std::vector<PriorityItem>* out) {
    const Table& t = owner == Owner::Employer ? kEmployerTable : kMemberTable;
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT cidentiori, ccodigoori FROM %1 WHERE %2 = ? ORDER BY cordenprio")
                      .arg(s(t.name), s(t.key)),
                  {key}, &rows))
        return false;
    for (int r = 0; r < rows.rowCount(); ++r)
        out->push_back({rows.value(r, 0).toString().trimmed(), QString(), rows.value(r, 1).toString().trimmed()});
    return true;
}

PriorityOrders::Lists PriorityOrders::load(Owner owner, const QString& key) {
    Lists out;
    std::vector<PriorityItem> all;
    if (!readCandidates(&all)) {
        out.message = candidatesReadFailed() + u'\n' + sqlErrorMessage(m_c);
        return out;
    }
    if (!readOrder(owner, key, &out.order)) {
        out.message = orderReadFailed() + u'\n' + sqlErrorMessage(m_c);
        out.order.clear();
        return out;
    }
    // Holds codes without their kind, matching save(), which also tells entries apart by code
    // alone. A line and a product with the same code thus count as one here, while the description
    // below needs kind and code to match.
    QSet<QString> ordered;
    for (PriorityItem& item : out.order) {
        ordered.insert(item.code);
        for (const PriorityItem& c : all)
            if (c.kind == item.kind && c.code == item.code) {
                item.description = text::leftCharacters(c.description, kStoredDescription);
                break;
            }
    }
    // The items are moved out of the full list, so this must come after the loop above, which
    // still reads their descriptions.
    for (PriorityItem& c : all)
        if (!ordered.contains(c.code)) out.candidates.push_back(std::move(c));
    out.ok = true;
    return out;
}

PriorityOrders::Lists PriorityOrders::loadEmployer(const QString& employer) {
    return load(Owner::Employer, employer.trimmed());
}

// Three outcomes: a failed read answers ok false with a message, an unknown member answers ok true
// with exists false, and a known one gets the lists. The stored order is passed on whole; only the
// candidates are filtered.
PriorityOrders::MemberLists PriorityOrders::loadMember(const QString& member, const QDate& workingDate) {
    MemberLists out;
    const QString id = member.trimmed();
    Cursor name;
    if (!m_c.exec(s("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {id}, &name)) {
        out.message = sqlErrorMessage(m_c);
        return out;
    }
    if (name.rowCount() == 0) {
        out.ok = true;
        return out;
    }
    out.exists = true;
    out.name = memberName(name.value(0, 0).toString());
    Lists lists = load(Owner::Member, id);
    out.ok = lists.ok;
    out.message = lists.message;
    out.order = std::move(lists.order);
    if (!out.ok) return out;

    // Lines with a loan of a balance, products with an instance in term; a failed read
    // keeps every line, or every product.
    Cursor loans, instances;
    // A failure of this read or the next leaves ok true and sets no message; it only switches off
    // the matching filter below.
    const bool loansRead =
        m_c.exec(s("SELECT DISTINCT ccodigolin FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"), {id}, &loans);
    const bool instancesRead = m_c.exec(s("SELECT i.ccoddeducc, i.dfechainic, i.dfechafina, i.cnumepagos, i.nplazodedu,"
                                          " p.cutilplazo FROM dededucaso i JOIN decdeducci p ON p.ccoddeducc = i.ccoddeducc"
                                          " WHERE i.cidasociad = ?"),
                                        {id}, &instances);
    // Sets, because a member may have several instances of one product: a single one in term is
    // enough to keep it.
    QSet<QString> lines, products;
    for (int r = 0; loansRead && r < loans.rowCount(); ++r) lines.insert(loans.value(r, 0).toString().trimmed());
    for (int r = 0; instancesRead && r < instances.rowCount(); ++r)
        if (inTerm(instances, r, workingDate)) products.insert(instances.value(r, 0).toString().trimmed());
    for (PriorityItem& c : lists.candidates) {
        // Each kind is tested against its own set. If the loans were read and hold only "01", line
        // "02" is dropped; if that read failed, both stay.
        const bool held = c.kind == u"CR" ? !loansRead || lines.contains(c.code) : !instancesRead || products.contains(c.code);
        if (held) out.candidates.push_back(std::move(c));
    }
    return out;
}

PriorityOrders::Result PriorityOrders::save(Owner owner, const QString& key, const std::vector<PriorityItem>& order,
                                            const QString& screen) {
    const Table& t = owner == Owner::Employer ? kEmployerTable : kMemberTable;
    // Checked before the transaction opens, so nothing is deleted for a list that is too long.
    // Item 1000 would need a fourth digit, and as text "1000" sorts before "101".
    if (order.size() > size_t(kMostItems))
        return {false, s("El orden de prioridades admite a lo sumo %1 elementos.").arg(kMostItems)};
    // Called in the return statements, so the database's error text is collected before tx is
    // destroyed.
    auto failed = [this] { return Result{false, s("No fue posible actualizar las prioridades.\n") + sqlErrorMessage(m_c)}; };
    Transaction tx(m_c);
    if (!tx.ok()) return failed();
    // Deleting first lets items taken off the list disappear and frees the positions for the
    // inserts. The old rows come back if a later step fails, since both share the transaction.
    if (!m_c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s(t.name), s(t.key)), {key})) return failed();
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2, cordenprio, ccodigoori, cidentiori) VALUES (?, ?, ?, ?)").arg(s(t.name), s(t.key));
    QSet<QString> stored;
    int position = 0;
    for (const PriorityItem& item : order) {
        // Counted before the duplicate test: A, B, A, C is stored as A "001", B "002" and C "004".
        ++position;
        const QString code = item.code.trimmed();
        if (stored.contains(code)) continue;   // its position stays unused
        stored.insert(code);
        // The zeros keep text order equal to number order, so readOrder() gets "009" before "010".
        if (!m_c.exec(insert, {key, QStringLiteral("%1").arg(position, 3, 10, QChar(u'0')), code, item.kind})) return failed();
        if (owner != Owner::Employer || item.kind != u"CR") continue;
        // COUNT gives a number even when no row matches, so a null here is treated as a failed
        // query.
        const Value kinds = m_c.scalar(s("SELECT COUNT(*) FROM plpriorgar WHERE cinstuasoc = ? AND ccodigolin = ?"), {key, code});
        if (kinds.isNull()) return failed();
        // One existing kind is enough to leave the line's guarantee rows alone; a partial set
        // isn't completed.
        if (kinds.toInt() > 0) continue;
        int n = 0;
        for (const char* kind : {"PRE", "FID", "HIP", "OTR"})
            if (!m_c.exec(s("INSERT INTO plpriorgar (nprioridad, cinstuasoc, ccodigolin, ctipogaran) VALUES (?, ?, ?, ?)"),
                          {++n, key, code, s(kind)}))
                return failed();
    }
    // The audit line is written before the commit, and if it fails the new order isn't committed
    // either. The member's id is also passed on its own; for an employer that argument is empty.
    const QString what = owner == Owner::Employer ? s("Prioridades de la institución %1") : s("Prioridades del asociado %1");
    if (!pro_bitacora(QString(), what.arg(key), audit::kUpdate, screen, owner == Owner::Member ? key : QString()))
        return failed();
    if (!tx.commit()) return failed();
    return {true, {}};
}

// Trims the code just as loadEmployer() does, so that saving and loading use the same key.
PriorityOrders::Result PriorityOrders::saveEmployer(const QString& employer, const std::vector<PriorityItem>& order,
                                                    const QString& screen) {
    return save(Owner::Employer, employer.trimmed(), order, screen);
}

PriorityOrders::Result PriorityOrders::saveMember(const QString& member, const std::vector<PriorityItem>& order,
                                                  const QString& screen) {
    return save(Owner::Member, member.trimmed(), order, screen);
}

// Works from the list in memory, not the stored rows, and numbers without gaps. A repeated code is
// printed with its own number here, though save() would skip it.
Cursor PriorityOrders::printCursor(const std::vector<PriorityItem>& order) {
    Cursor out({s("prioridad"), s("tipo"), s("codigo"), s("descripci")});
    int n = 0;
    for (const PriorityItem& item : order)
        out.append({QString::number(++n), item.kind, item.code.trimmed(),
                    text::leftCharacters(item.description, kStoredDescription).trimmed()});
    // Hands the cursor over standing on its first row, ready to be read from the top.
    out.first();
    return out;
}

}  // namespace payroll
