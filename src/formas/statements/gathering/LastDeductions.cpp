#include "LastDeductions.h"
#include "TextTests.h"

#include "formas/statements/record/StatementLine.h"
#include "formas/statements/sections/StatementSections.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "services/ErrorLog.h"

#include <algorithm>

namespace statements {

namespace {

std::optional<QDate> dateOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    const QDate d = v.toDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The order of a member's instances: by product, then number.
int compareInstances(QStringView product1, QStringView instance1, QStringView product2, QStringView instance2) {
    if (const int c = product1.compare(product2)) return c;
    return instance1.compare(instance2);
}

}  // namespace

LastDeduction lastDeductionOf(const RunOptions& o, const std::optional<QDate>& updated,
                              const std::vector<DeductionMovement>& movements) {
    const Installation& in = o.installation;
    LastDeduction out;
    if (in.isClient({"0067", "0027", "0082"})) {
        // The latest movement of any origin.
        if (movements.empty()) {
            out.day = updated;
            return out;
        }
        const DeductionMovement& m = movements.front();
        out.day = m.cutOff ? m.cutOff : std::optional<QDate>(m.day);
        out.amount = m.amount;
        return out;
    }
    const DeductionMovement* latest = nullptr;   // the latest payroll movement (origin 12)
    for (const DeductionMovement& m : movements)
        if (m.origin.trimmed() == QLatin1String("12")) {
            latest = &m;
            break;
        }
    if (latest) out.amount = latest->amount;
    const DeductionMovement* dated = latest;
    if (in.isClient({"0135"})) {
        // The latest payroll movement within the month of the statement's date.
        const QDate to = o.sections.history ? o.sections.closing : o.workingDate;
        const QDate from(to.year(), to.month(), 1);
        dated = nullptr;
        for (const DeductionMovement& m : movements)
            if (m.origin.trimmed() == QLatin1String("12") && m.day >= from && m.day <= to) {
                dated = &m;
                break;
            }
    }
    const std::optional<QDate> cutOff = dated ? dated->cutOff : std::nullopt;
    if (in.isClient({"0044"}) && o.format == 6) out.day = updated ? updated : cutOff;
    else out.day = cutOff ? cutOff : updated;
    return out;
}

LastDeductions::LastDeductions(Connection& c, const RunOptions& options) : m_conn(c), m_opt(options) {}

std::vector<std::pair<QString, Params>> LastDeductions::statements(const QStringList& ids) const {
    return m_built.get(ids, [&] { return build(ids); });
}

std::vector<std::pair<QString, Params>> LastDeductions::build(const QStringList& ids) const {
    const SectionChoices& sc = m_opt.sections;
    // The run's product table, one of a closed pair.
    const QString table = sc.history ? QStringLiteral("dehdeducas") : QStringLiteral("dededucaso");
    // The block's instances (for a history, of the chosen closing), their columns named
    // through `alias`.
    const auto ofBlock = [&](const QString& alias) {
        SqlFilter in = boundlist::inTexts(m_conn, alias + QStringLiteral("cidasociad"), ids);
        if (sc.history) {
            in.sql += QStringLiteral(" AND ") + alias + QStringLiteral("dpercierre >= ? AND ") + alias + QStringLiteral("dpercierre < ?");
            in.params.push_back(QDateTime(sc.closing, QTime(0, 0)));
            in.params.push_back(QDateTime(sc.closing.addDays(1), QTime(0, 0)));
        }
        return in;
    };
    // Only the movements the rule can take: per instance the latest payroll movement (the
    // latest of any origin for 0067, 0027 and 0082) and, for 0135, the latest payroll
    // movement of the statement's month; newest first.
    const bool anyOrigin = m_opt.installation.isClient({"0067", "0027", "0082"});
    // Each instance of the block (its update date among its columns) with its newest
    // movement, found through the movements' index by instance and day; an instance without
    // one comes with the movement's columns null (`nhallado`, or SQLite's row id `nfila`,
    // null too). PostgreSQL joins it laterally; SQLite, which has no lateral join, joins
    // the movement by the row id a subquery per instance finds: the subquery stands in the
    // join's condition alone, run once an instance, and the instance's columns go straight
    // to the answer (held in a subquery of their own, each row's texts were copied for it).
    // Both answer the newest movement by day, then by sequence.
    const QString origin = anyOrigin ? QString() : QStringLiteral(" AND corigmovim = '12'");
    // The values in the order their statement's text holds them.
    const auto inOrder = [](const Params& first, const Params& second) {
        Params p = first;
        p.insert(p.end(), second.begin(), second.end());
        return p;
    };
    const auto latest = [&](const QString& extra, const Params& extraParams) -> std::pair<QString, Params> {
        // A movement without a day is never the newest, on either engine: the day's maximum
        // never took it, and on PostgreSQL a null day came first of the descending order.
        const QString sameInstance = QStringLiteral(" WHERE h.cidasociad = i.cidasociad AND h.ccoddeducc = i.ccoddeducc"
                                                    " AND h.cnumdeducc = i.cnumdeducc AND h.dfechamovi IS NOT NULL") +
                                     origin + extra;
        const QString newest = QStringLiteral(" ORDER BY h.dfechamovi DESC, h.nnumconsec DESC LIMIT 1");
        if (m_conn.isPostgres()) {
            const QString columns = QStringLiteral("i.cidasociad, i.ccoddeducc, i.cnumdeducc, i.dfecactman, h.nhallado, h.dfechamovi,"
                                                   " h.dfechacort, h.corigmovim, h.namount");
            const QString movement = QStringLiteral(" LEFT JOIN LATERAL (SELECT 1 AS nhallado, dfechamovi, dfechacort, corigmovim,"
                                                    " coalesce(nmontomovi, 0) + coalesce(nintermovi, 0) AS namount FROM dehistosoc h") +
                                     sameInstance + newest + QStringLiteral(") h ON TRUE");
            if (sc.history) {
                // The snapshots' key leads with the closing: they keep the block's list.
                const SqlFilter in = ofBlock(QString());
                return {QStringLiteral("SELECT ") + columns +
                            QStringLiteral(" FROM (SELECT d.cidasociad, d.ccoddeducc, d.cnumdeducc, d.dfecactman FROM ") + table +
                            QStringLiteral(" d WHERE ") + in.sql + QStringLiteral(") i") + movement,
                        inOrder(in.params, extraParams)};
            }
            // The current instances are read member by member through their key (its first
            // column the member; as a semi join with the block's list the planner read every
            // instance of the table for each block on statistics taken after the load), and
            // each instance's newest movement is looked up inside its member's read: looked
            // up after it, each answer was kept for an instance never met again (4,000
            // misses a block of 2,000 members, about a tenth of the read).
            return {QStringLiteral("SELECT i.* FROM ") + keysInOrder() + QStringLiteral(" CROSS JOIN LATERAL (SELECT ") + columns +
                        QStringLiteral(" FROM ") + table + QStringLiteral(" i") + movement +
                        QStringLiteral(" WHERE i.cidasociad = x.cid OFFSET 0) i"),
                    inOrder({boundlist::jsonArray(ids)}, extraParams)};
        }
        const SqlFilter in = ofBlock(QStringLiteral("i."));
        return {QStringLiteral("SELECT i.cidasociad, i.ccoddeducc, i.cnumdeducc, i.dfecactman, m.rowid AS nfila, m.dfechamovi,"
                               " m.dfechacort, m.corigmovim, coalesce(m.nmontomovi, 0) + coalesce(m.nintermovi, 0) AS namount"
                               " FROM ") +
                    table + QStringLiteral(" i LEFT JOIN dehistosoc m ON m.rowid = (SELECT h.rowid FROM dehistosoc h") +
                    sameInstance + newest + QStringLiteral(") WHERE ") + in.sql,
                inOrder(extraParams, in.params)};
    };
    std::vector<std::pair<QString, Params>> out{latest(QString(), {})};
    if (m_opt.installation.isClient({"0135"})) {
        const QDate to = sc.history ? sc.closing : m_opt.workingDate;
        out.push_back(latest(QStringLiteral(" AND dfechamovi >= ? AND dfechamovi < ?"),
                             {QDateTime(QDate(to.year(), to.month(), 1), QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))}));
    }
    return out;
}

bool LastDeductions::read(const QStringList& ids) {
    m_of.clear();
    // The columns of both reads: the instance's key and update date, whether it has a
    // movement, then the movement's day, cut-off, origin and amount.
    enum { Member, Product, Number, Updated, Found, Day, CutOff, Origin, Amount };
    const auto movementOf = [](const Cursor::Row& row) {
        return DeductionMovement{row[Day].toDate(), dateOf(row[CutOff]), row[Origin].toString(), row[Amount].toDecimal()};
    };
    const auto keyAt = [](const Cursor::Row& row) {
        return InstanceKey(row[Member].toString(), row[Product].toString(), row[Number].toString());
    };
    // The block's instances with their newest movement, then (0135) the month's.
    const std::vector<std::pair<QString, Params>> reads = m_built.take(ids, [&] { return build(ids); });
    Cursor held, inMonth;
    bool ok = m_conn.exec(reads[0].first, reads[0].second, &held);
    if (ok && reads.size() > 1) ok = m_conn.exec(reads[1].first, reads[1].second, &inMonth);
    if (!ok) {
        errorlog::recordLast(m_opt.screen, m_conn);
        return false;
    }
    // An instance read twice (two snapshots of a closing day) has the same newest movement
    // on both rows.
    QHash<InstanceKey, DeductionMovement> ofMonth;
    for (int r = 0; r < inMonth.rowCount(); ++r)
        if (const Cursor::Row& row = inMonth.row(r); !row[Found].isNull()) ofMonth.insert(keyAt(row), movementOf(row));
    std::vector<DeductionMovement> movements;
    m_of.reserve(ids.size());
    // A member's rows come together: its list is found once for them (nothing is added
    // to the hash while it is filled).
    QString member;
    Instances* list = nullptr;
    // The text of the last day shown, shared by the instances of that day.
    std::optional<QDate> day;
    QString dayText;
    for (int r = 0; r < held.rowCount(); ++r) {
        const Cursor::Row& row = held.row(r);
        if (QString rowMember = trimmedText(row[Member]); !list || QStringView(rowMember) != member) {
            member = std::move(rowMember);
            list = &m_of[member];
        }
        movements.clear();
        if (!row[Found].isNull()) movements.push_back(movementOf(row));
        if (!ofMonth.isEmpty())
            if (const auto it = ofMonth.constFind(keyAt(row)); it != ofMonth.constEnd()) movements.push_back(*it);
        const LastDeduction last = lastDeductionOf(m_opt, dateOf(row[Updated]), movements);
        if (last.day && last.day != day) {
            day = last.day;
            dayText = dayMonthYearText(*day);
        }
        list->push_back({trimmedText(row[Product]), trimmedText(row[Number]), {last, last.day ? dayText : QString()}});
    }
    // Each member's instances by product and number (usually read so), an instance read
    // twice keeping its last row.
    const auto less = [](const Instance& a, const Instance& b) {
        return compareInstances(a.product, a.instance, b.product, b.instance) < 0;
    };
    for (Instances& instances : m_of) {
        if (!std::is_sorted(instances.begin(), instances.end(), less)) std::stable_sort(instances.begin(), instances.end(), less);
        auto kept = instances.begin();
        for (auto it = instances.begin(); it != instances.end(); ++it) {
            if (kept != instances.begin() && !less(*(kept - 1), *it)) *(kept - 1) = std::move(*it);
            else if (kept++ != it) *(kept - 1) = std::move(*it);
        }
        instances.erase(kept, instances.end());
    }
    return true;
}

std::optional<LastDeduction> LastDeductions::of(const QString& member, const QString& product, const QString& instance) const {
    const ShownDeduction* s = shown(member, product, instance);
    if (!s) return std::nullopt;
    return s->deduction;
}

const ShownDeduction* LastDeductions::shown(const QString& member, const QString& product, const QString& instance) const {
    return shownIn(instancesOf(member), product, instance);
}

const LastDeductions::Instances* LastDeductions::instancesOf(const QString& member) const {
    const auto it = m_of.constFind(member.trimmed());
    return it == m_of.constEnd() ? nullptr : &*it;
}

const ShownDeduction* LastDeductions::shownIn(const Instances* instances, QStringView product, QStringView instance) {
    if (!instances) return nullptr;
    const QStringView p = product.trimmed(), n = instance.trimmed();
    const auto it = std::partition_point(instances->begin(), instances->end(),
                                         [&](const Instance& i) { return compareInstances(i.product, i.instance, p, n) < 0; });
    if (it == instances->end() || compareInstances(it->product, it->instance, p, n) != 0) return nullptr;
    return &it->shown;
}

}  // namespace statements
