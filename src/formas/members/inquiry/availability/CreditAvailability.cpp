/*
 * Works out availability from the line list that loadLines leaves in the session, so that list has
 * to be filled before either computation. The one-line path finds the line's settings, leaves the
 * arithmetic to schema::credit::lineFigure and copies its sets and figures out. The all-lines path
 * does its own arithmetic in memory over a few whole reads and appends one summary row per line.
 * Results reach the caller through the session's named cursors, which both paths share and
 * overwrite.
 */
#include "CreditAvailability.h"

#include "db/Connection.h"
#include "db/DataSession.h"
#include "schema/credit/LineAvailability.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

#include <QHash>
#include <QSet>

namespace availability {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

// Codes are trimmed here before they are compared, so padding in a database column does not stop
// two equal codes from matching.
QString text(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toDecimal(); }
using schema::credit::percentOf;

}  // namespace

CreditAvailability::CreditAvailability(Connection& c, DataSession& session, QDate workingDate)
    : m_conn(c), m_session(session), m_today(workingDate) {}

const QStringList& CreditAvailability::lineColumns() {
    static const QStringList c = {QStringLiteral("ccodigolin"), QStringLiteral("cdetalleli"), QStringLiteral("cdiscreglo"),
                                  QStringLiteral("ccapacpago"), QStringLiteral("nporccapag"), QStringLiteral("ndispxsala"),
                                  QStringLiteral("cdistiempo")};
    return c;
}
const QStringList& CreditAvailability::savingsColumns() { return schema::credit::savingsSetColumns(); }
const QStringList& CreditAvailability::availableColumns() { return schema::credit::availableSetColumns(); }
const QStringList& CreditAvailability::loanColumns() { return schema::credit::loanSetColumns(); }
const QStringList& CreditAvailability::allLinesColumns() {
    static const QStringList c = {QStringLiteral("cnumoperac"),    QStringLiteral("cdetalleli"),       QStringLiteral("ctipodispo"),
                                  QStringLiteral("ntotalahorros"), QStringLiteral("ntotalahorrocomp"), QStringLiteral("ntotalcreditos"),
                                  QStringLiteral("ndiferencia")};
    return c;
}

Cursor& CreditAvailability::cursor(const QString& name) { return m_session.cursor(name); }

// The text comes from the connection, so call this straight after the failed statement, before
// another one runs on it.
void CreditAvailability::fail() { Dialogs::current().message(sqlErrorMessage(m_conn), kSystem, Dialogs::Icon::Stop); }
void CreditAvailability::stop(const QString& message) { Dialogs::current().message(message, kSystem, Dialogs::Icon::Stop); }

bool CreditAvailability::loadLines() {
    Cursor& lines = cursor(kLines);
    Cursor read;
    const bool ok = m_conn.exec(
        QStringLiteral("SELECT ccodigolin, COALESCE(cdetalleli, '') AS cdetalleli, cdiscreglo, ccapacpago, nporccapag,"
                       " ndispxsala, cdistiempo FROM crcodlinea WHERE cdesactlin <> 'S' ORDER BY ccodigolin"),
        {}, &read);
    // Reset even when the read failed: the lines of an earlier load are dropped and the cursor
    // keeps its columns.
    lines.reset(lineColumns());
    if (!ok) {
        fail();
        return false;
    }
    for (int r = 0; r < read.rowCount(); ++r) {
        Cursor::Row row;
        // Values are fetched by name and pushed in the order of lineColumns, which is the order
        // the cursor was reset with; a new column has to go into both that list and the SELECT.
        for (const QString& c : lineColumns()) row.push_back(read.value(r, c));
        lines.append(std::move(row));
    }
    lines.first();
    return true;
}

// Scans the loaded lines for the first row with this code and turns its text flags into booleans.
// The code must come in already trimmed, because only the cursor's side is trimmed here.
bool CreditAvailability::settingsOf(const QString& lineCode, schema::credit::LineSettings* out) {
    const Cursor& lines = cursor(kLines);
    int at = -1;
    for (int r = 0; r < lines.rowCount() && at < 0; ++r)
        if (text(lines, r, "ccodigolin") == lineCode) at = r;
    // An unknown code leaves the settings untouched, and met_calcudispo then returns default
    // figures without changing the work cursors.
    if (at < 0) return false;
    out->code = lineCode;
    out->description = text(lines, at, "cdetalleli");
    out->global = text(lines, at, "cdiscreglo");
    out->capacity = text(lines, at, "ccapacpago") == QLatin1String("S");
    out->capacityPercent = amount(lines, at, "nporccapag");
    out->salaryPercent = amount(lines, at, "ndispxsala");
    out->byTime = text(lines, at, "cdistiempo") == QLatin1String("S");
    // A global line takes its payment capacity and salary share from the credit
    // parameters; a failed read is told and the line's own are kept.
    if (out->global == QLatin1String("S") && !schema::credit::applyGlobalParameters(m_conn, out)) fail();
    return true;
}

// Wraps lineFigure for the view: shows its messages, puts its three sets into the session and
// derives the flags that enable and colour the boxes. The sets and the kind are handed over even
// when the computation stopped early; the amounts are not.
OneLineFigures CreditAvailability::met_calcudispo(const Member& member, const QString& lineCode) {
    schema::credit::LineSettings line;
    if (!settingsOf(lineCode, &line)) return OneLineFigures{};
    // The computation the statement's availability lines take too; its notes are shown
    // here in the order it met them.
    const schema::credit::LineFigure f =
        schema::credit::lineFigure(m_conn, {member.id, member.grossSalary, member.entryDate}, line, m_today);
    for (const schema::credit::AvailabilityNote& note : f.notes)
        Dialogs::current().message(note.text, kSystem, note.information ? Dialogs::Icon::Information : Dialogs::Icon::Stop);
    if (f.readFailed) fail();
    OneLineFigures out;
    out.kind = f.kind;
    // A set without columns was not built by the computation. It is replaced by an empty cursor
    // with the expected columns, so rows of the line shown before do not stay and the grid still
    // finds its fields.
    cursor(kSavings) = f.savings.columnCount() ? f.savings : Cursor(savingsColumns());
    cursor(kAvailable) = f.available.columnCount() ? f.available : Cursor(availableColumns());
    cursor(kLoans) = f.loans.columnCount() ? f.loans : Cursor(loanColumns());
    if (!f.completed) return out;
    out.bonus = f.bonus;
    out.capacity = f.capacity;
    out.totalSavings = f.totalSavings;
    out.totalAvailable = f.totalAvailable;
    out.totalLoans = f.totalLoans;
    out.net = f.net;
    out.capacityEnabled = f.capacityEnabled;
    // A capacity of exactly 0 is not favourable, while a net of exactly 0 is. A capacity that is
    // not enabled is not favourable either, whatever its amount.
    out.capacityFavourable = f.capacityEnabled && f.capacity > Decimal();
    out.netEnabled = true;
    out.netFavourable = !f.net.isNegative();
    out.completed = true;
    return out;
}

// Joins the reads in memory instead of querying once per line. The summary and the three one-line
// cursors are emptied first, so a failed read leaves no rows from an earlier member.
bool CreditAvailability::met_traetodasdispo(const Member& member) {
    Cursor& all = cursor(kAllLines);
    all.reset(allLinesColumns());
    cursor(kSavings).reset(savingsColumns());
    cursor(kAvailable).reset(availableColumns());
    cursor(kLoans).reset(loanColumns());
    const Cursor& lines = cursor(kLines);

    // Each kind of row is read once for all the lines.
    Cursor instances, percents, increments, references, loans;
    // The chain stops at the first read that fails, so no later statement runs before fail asks
    // the connection for its message.
    const bool ok =
        m_conn.exec(schema::credit::availabilityInstancesSql(QString()), {member.id}, &instances)
        && m_conn.exec(QStringLiteral("SELECT x.ccodigolin, x.cproductos, x.npordispon FROM crdispxlin x"), {}, &percents)
        && m_conn.exec(schema::credit::incrementsSql(QString()), {}, &increments)
        && m_conn.exec(QStringLiteral("SELECT ccodigolin, ccodlinref FROM crrefexlin"), {}, &references)
        // The member's balances per line, in each loan's own currency as the one-line
        // view reads them (the credits panel's filter and switch change nothing here).
        && m_conn.exec(QStringLiteral("SELECT ccodigolin, SUM(nsaldocred) AS nsaldocred FROM crprestamo"
                                      " WHERE cidasociad = ? AND nsaldocred > 0 GROUP BY ccodigolin"),
                       {member.id}, &loans);
    if (!ok) {
        fail();
        return false;
    }
    Decimal totalSavings;
    // Principals of the member per product counted (all percentages listed may name them).
    Cursor listed;
    if (!m_conn.exec(QStringLiteral("SELECT d.ccoddeducc, d.nmtoprinci FROM dededucaso d WHERE d.cidasociad = ?"), {member.id}, &listed)) {
        fail();
        return false;
    }
    for (int r = 0; r < instances.rowCount(); ++r) totalSavings += amount(instances, r, "nmtoprinci");
    QHash<QString, Decimal> balanceByLine;
    // The query groups by line, so each line has one balance here; a line without one is missing
    // from the hash and later adds a default amount.
    for (int r = 0; r < loans.rowCount(); ++r) balanceByLine.insert(text(loans, r, "ccodigolin"), amount(loans, r, "nsaldocred"));

    // -1 stands for a missing entry date. An entry date after the working date is negative too,
    // and both give no bonus below.
    const qint64 days = member.entryDate.isValid() ? member.entryDate.daysTo(m_today) : -1;
    for (int l = 0; l < lines.rowCount(); ++l) {
        const QString code = text(lines, l, "ccodigolin");
        const Decimal bonus = text(lines, l, "cdistiempo") == QLatin1String("S") && days >= 0 ? schema::credit::membershipBonus(increments, code, days)
                                                                                               : Decimal();
        // Kept apart from the gross amount because a line with percentages may still come to 0,
        // for instance when the member has none of its products. Such a line stays by line and
        // does not fall back to the total savings.
        bool hasPercents = false;
        Decimal gross;
        for (int p = 0; p < percents.rowCount(); ++p) {
            if (text(percents, p, "ccodigolin") != code) continue;
            hasPercents = true;
            const QString product = text(percents, p, "cproductos");
            // The bonus is added as percentage points, not as a share of the percentage: 80 with a
            // bonus of 5 makes 85, applied to each principal of that product.
            const Decimal percent = amount(percents, p, "npordispon") + bonus;
            for (int r = 0; r < listed.rowCount(); ++r)
                if (text(listed, r, "ccoddeducc") == product) gross += percentOf(amount(listed, r, "nmtoprinci"), percent);
        }
        // The balances on the line's reference lines, the line itself not included.
        Decimal credits;
        // References are followed backwards: a row naming this line in ccodlinref brings in the
        // balance of the line in its ccodigolin. Two such lines owing 700 and 500 make credits of
        // 1,200.
        for (int x = 0; x < references.rowCount(); ++x)
            if (text(references, x, "ccodlinref") == code) credits += balanceByLine.value(text(references, x, "ccodigolin"));
        // With savings of 5,000 and credits of 1,200, a line without percentages nets 3,800; one
        // with percentages and a gross of 1,000 nets -200. The negative is kept.
        const Decimal net = (hasPercents ? gross : totalSavings) - credits;
        // The values follow the order of allLinesColumns. A global line shows 0 as its gross
        // amount, since its net starts from the savings column.
        all.append({code, text(lines, l, "cdetalleli").left(40), hasPercents ? kByLine : kGlobal, totalSavings, gross, credits, net});
    }
    all.first();
    return true;
}

}  // namespace availability
