/*
 * Works out a member's credit availability rows, line by line, from a computation call per line.
 * The credit lines are read on first need and kept; startBlock() must have read the block's
 * members before met_calcdispo() can answer for one of them. The global lines share a single
 * computation per member, and at most one global row reaches the result, whichever line brings it.
 */
#include "StatementAvailability.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "schema/credit/LineAvailability.h"
#include "services/ErrorLog.h"

#include <algorithm>

namespace statements {

namespace {

const QString kClientSide = QStringLiteral("fun_generadispo");

// The installations that compute every line on the client side.
const QStringList& clientSideInstallations() {
    static const QStringList codes = {
        QStringLiteral("0307"), QStringLiteral("0055"), QStringLiteral("0094"), QStringLiteral("0186"), QStringLiteral("0090"),
        QStringLiteral("0132"), QStringLiteral("0272"), QStringLiteral("0045"), QStringLiteral("0040"), QStringLiteral("0008"),
        QStringLiteral("0035"), QStringLiteral("0414"), QStringLiteral("0288"), QStringLiteral("0095"), QStringLiteral("0347"),
        QStringLiteral("0100"), QStringLiteral("0089"), QStringLiteral("0443"), QStringLiteral("0451"), QStringLiteral("0457"),
        QStringLiteral("0082"), QStringLiteral("0027"), QStringLiteral("0200"), QStringLiteral("0143"), QStringLiteral("0112")};
    return codes;
}

// Reads the columns by name, so their order in the answer does not matter. The kind is trimmed
// because find() and the last pass of met_calcdispo() compare it exactly.
AvailabilityRow rowOf(const Cursor& c, int r) {
    const auto text = [&](const char* column) { return c.value(r, QString::fromLatin1(column)).toString(); };
    const auto amount = [&](const char* column) { return c.value(r, QString::fromLatin1(column)).toDecimal(); };
    return {text("cdetalleli"), amount("ndispo"),   amount("npordispo"),  amount("ncapaci"),
            amount("nporendeuda"), text("ccomenta"), text("ccodigolin"), text("cdispo").trimmed()};
}

// Gives the first row of the kind, or null. The pointer is into the vector passed in, so it holds
// only while that vector lives unchanged.
const AvailabilityRow* find(const std::vector<AvailabilityRow>& rows, const char* kind) {
    for (const AvailabilityRow& r : rows)
        if (r.cdispo == QLatin1String(kind)) return &r;
    return nullptr;
}

}  // namespace

// The first list covers both sorts of line; the two codes after it count for a global line only.
// Code 0258 thus gets the client-side name for a global line and the table function's name for an
// ordinary one.
QString availabilityRoutineFor(const Installation& in, bool globalLine) {
    if (in.isClient(clientSideInstallations())) return kClientSide;
    if (globalLine && in.isClient({"0010", "0258"})) return kClientSide;
    return schema::credit::kStatementAvailability;
}

// The computation set here ignores the routine name it is handed, and it keeps the connection by
// reference, so the connection must outlive this object.
StatementAvailability::StatementAvailability(Connection& c, const RunOptions& options, Message message)
    : m_conn(c), m_opt(options), m_message(std::move(message)) {
    // Both routines answer through the one computation of the table function.
    m_compute = [&c](const QString&, const QString& member, const QString& line, Cursor* rows) {
        return ServerCatalog::instance().call(c, schema::credit::kStatementAvailability,
                                              {member, line.trimmed(), 0, 0, QString(), 0, 0, 0}, rows);
    };
}

bool StatementAvailability::readLines() {
    // A failed read leaves the list unset, so the next call tries again; a list read and found
    // empty counts as read.
    if (m_lines) return true;
    Cursor read;
    if (!m_conn.exec(QStringLiteral("SELECT l.ccodigolin, l.cdetalleli, l.cmuesdispo, l.cdiscreglo FROM crcodlinea l"
                                    " WHERE l.cdesactlin = 'N' AND ((l.cmuesdispo = 'S' AND EXISTS"
                                    " (SELECT 1 FROM crdispxlin x WHERE x.ccodigolin = l.ccodigolin))"
                                    " OR l.cdiscreglo = 'S' OR l.ndispxsala > 0)"),
                     {}, &read)) {
        errorlog::recordLast(m_opt.screen, m_conn);
        return false;
    }
    std::vector<Line> lines;
    for (int r = 0; r < read.rowCount(); ++r)
        lines.push_back({read.value(r, 0).toString().trimmed(), read.value(r, 1).toString().trimmed(),
                         read.value(r, 2).toString().trimmed() == QLatin1String("S"), read.value(r, 3).toString().trimmed()});
    // The global lines first, then by code (code points, on both engines).
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.global != b.global) return a.global > b.global;
        return a.code < b.code;
    });
    m_lines = std::move(lines);
    return true;
}

void StatementAvailability::startBlock(const QStringList& ids) {
    // Cleared before the reads, so that a failure leaves no member of the previous block behind
    // and met_calcdispo() answers false until a block is read.
    m_members.clear();
    m_blockRead = false;
    const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("cidasociad"), ids);
    Cursor members, parameters;
    if (!m_conn.exec(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE ") + in.sql, in.params, &members) ||
        !m_conn.exec(QStringLiteral("SELECT COUNT(*) FROM crparametr"), {}, &parameters)) {
        errorlog::recordLast(m_opt.screen, m_conn);
        return;
    }
    for (int r = 0; r < members.rowCount(); ++r) m_members.insert(members.value(r, 0).toString().trimmed());
    // A count without grouping gives one row even for an empty table, so the first value can be
    // read without checking the row count.
    m_parameters = parameters.value(0, 0).toInt() > 0;
    m_blockRead = true;
}

// The rows mean something only when the answer is true: if the lines cannot be read, it returns
// before clearing what the caller passed in. A member without any availability still answers true,
// with no rows.
bool StatementAvailability::met_calcdispo(const QString& member, std::vector<AvailabilityRow>& rows) {
    if (!readLines()) return false;
    rows.clear();
    if (!m_blockRead) return false;
    if (!m_members.contains(member.trimmed())) {
        m_message(QStringLiteral("No existe información para ese asociado"), QStringLiteral("Mensaje del sisetma"));
        return false;
    }
    if (!m_parameters) {
        m_message(QStringLiteral("No existe información de parametros de credito"), QStringLiteral("mensaje del sisetma"));
        return false;
    }
    m_caldispo = false;
    bool globalAdded = false, globalComputed = false;
    std::optional<std::vector<AvailabilityRow>> globalResult;
    const auto compute = [&](const Line& line) -> std::optional<std::vector<AvailabilityRow>> {
        Cursor read;
        if (!m_compute(availabilityRoutineFor(m_opt.installation, line.global == QLatin1String("S")), member, line.code, &read))
            return std::nullopt;
        std::vector<AvailabilityRow> result;
        for (int r = 0; r < read.rowCount(); ++r) result.push_back(rowOf(read, r));
        return result;
    };
    for (const Line& line : *m_lines) {
        const bool global = line.global == QLatin1String("S");
        // A line that does not show its own availability is computed only for the global row it
        // may bring, so it is passed over once that row is in, or when it is marked "N".
        if (!line.shows && (globalAdded || line.global == QLatin1String("N"))) continue;
        std::optional<std::vector<AvailabilityRow>> own;
        // The flag is set even when the call fails, so the computation is not tried again for this
        // member and the remaining global lines add nothing.
        if (global && !globalComputed) {
            globalResult = compute(line);
            globalComputed = true;
            m_caldispo = true;
        }
        if (!global) own = compute(line);
        const std::optional<std::vector<AvailabilityRow>>& result = global ? globalResult : own;
        if (!result) continue;
        const AvailabilityRow* lin = find(*result, "LIN");
        const AvailabilityRow* glo = find(*result, "GLO");
        const AvailabilityRow* chosen = nullptr;
        if (lin && line.shows) {
            // When payment capacity sets the line's limit, the global row stands in for the line's
            // own. Two showing global lines with such a LIN row and a GLO row give one row in all:
            // the first adds GLO, the second adds nothing. Without a GLO row, each adds its LIN
            // row.
            if (lin->ccomenta.trimmed().startsWith(QStringLiteral("POR CAPACIDAD DE PAGO"))) {
                if (glo && !globalAdded) {
                    chosen = glo;
                    globalAdded = true;
                } else if (!glo) {
                    chosen = lin;
                }
            } else {
                chosen = lin;
            }
        } else if (glo && !globalAdded) {
            chosen = glo;
            globalAdded = true;
        }
        if (!chosen) continue;
        // Copied before the blanks are filled: the global result serves several lines, and filling
        // it in place would carry this line's code and description to the next.
        AvailabilityRow added = *chosen;
        if (added.cdetalleli.trimmed().isEmpty()) added.cdetalleli = line.description;
        if (added.ccodigolin.trimmed().isEmpty()) added.ccodigolin = line.code;
        rows.push_back(std::move(added));
    }
    // Comes last so that it also replaces a description just filled in from the line that brought
    // the global row; the line's code stays.
    for (AvailabilityRow& r : rows)
        if (r.cdispo == QLatin1String("GLO")) r.cdetalleli = QStringLiteral("DISPONIBILIDAD GLOBAL");
    return true;
}

}  // namespace statements
