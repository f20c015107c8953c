/*
 * Loads a desk's periods and receipts with SQL and adds them up in memory. day() lists the
 * currencies, finds the period of each and then loads its receipts; the order is fixed because the
 * period's start bounds the receipt query. movement() and formTotals() work on receipts already
 * loaded and touch no database. In the reader, false means a failed read, while a currency without
 * a period is no error and is left out.
 */
#include "DeskDay.h"

#include "db/Connection.h"

#include <algorithm>
#include <map>

namespace cashdesk::closing {

namespace {

QDateTime midnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
QString text(const Cursor& c, int r, const char* column) { return c.value(r, column).toString().trimmed(); }
// Puts the space in only when both parts have text, so a missing description leaves the bare code.
QString joined(const QString& a, const QString& b) { return b.isEmpty() ? a : a.isEmpty() ? b : a + QStringLiteral(" ") + b; }

}  // namespace

// An unknown kind is returned as stored, so it stays visible in the report.
QString DayReceipt::kindText() const {
    if (kind == u"D") return QStringLiteral("Depósito");
    if (kind == u"R") return QStringLiteral("Retiro");
    if (kind == u"C") return QStringLiteral("Canje");
    return kind;
}

ReceiptMovement DeskDay::movement() const {
    ReceiptMovement m;
    for (const DayReceipt& r : receipts) {
        if (r.annulled()) continue;
        // A withdrawal counts by the receipt's total; its forms of payment are not looked at.
        if (r.kind == u"R") m.withdrawals += r.total;
        // Exchanges and unknown kinds stop here too and move nothing.
        if (r.kind != u"D") continue;
        for (const ReceiptForm& f : r.forms) {
            if (f.cash()) m.cashReceived += f.received;
            else m.documents += f.received;
            // Outside the if/else on purpose: the excess of a document is paid back in cash just
            // like that of a cash form.
            m.changeGiven += f.received - f.applied;
        }
    }
    return m;
}

std::vector<ReceiptForm> DeskDay::formTotals() const {
    std::vector<ReceiptForm> out;
    for (const DayReceipt& r : receipts) {
        if (r.annulled() || r.kind != u"D") continue;
        for (const ReceiptForm& f : r.forms) {
            // A linear search over the vector keeps the order of first appearance, which a map
            // sorted by code would lose.
            auto it = std::find_if(out.begin(), out.end(), [&](const ReceiptForm& t) { return t.code == f.code; });
            // The document stays empty because the row may sum several. insert() returns the place
            // of the new element, so the iterator is valid even when the vector has moved its
            // storage.
            if (it == out.end()) it = out.insert(out.end(), ReceiptForm{f.code, f.name, QString(), {}, {}});
            it->received += f.received;
            it->applied += f.applied;
        }
    }
    return out;
}

DeskDayReader::DeskDayReader(Connection& c, const QString& desk, const QDate& today)
    : m_conn(c), m_desk(desk.trimmed()), m_today(today) {}

// The left join keeps a currency that has no description; day() then shows its code instead. The
// output is cleared only after the read has succeeded.
bool DeskDayReader::currencies(std::vector<std::pair<QString, QString>>* out) {
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT c.ccodmoneda, m.cdescmoned FROM camonecaja c"
                                    " LEFT JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda"
                                    " WHERE c.ccodigocaj = ? ORDER BY c.ccodmoneda"),
                     {m_desk}, &r))
        return false;
    out->clear();
    for (int i = 0; i < r.rowCount(); ++i) out->emplace_back(text(r, i, "ccodmoneda"), text(r, i, "cdescmoned"));
    return true;
}

// There are three results to tell apart: false for a failed read, true with an empty value when
// the currency has no period, and true with a period.
bool DeskDayReader::period(const QString& currency, std::optional<DeskPeriod>* out) {
    out->reset();
    Cursor open;
    if (!m_conn.exec(QStringLiteral("SELECT nsaldoinic, nsaldoefec, nsaldodocu, dfechainic FROM casaldocaj"
                                    " WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                     {m_desk, currency}, &open))
        return false;
    DeskPeriod p;
    p.currency = currency;
    // An open balance row takes precedence: the history is not asked when there is one.
    if (open.rowCount() == 1) {
        p.opening = open.value(0, "nsaldoinic").toDecimal();
        p.cash = open.value(0, "nsaldoefec").toDecimal();
        p.documents = open.value(0, "nsaldodocu").toDecimal();
        p.start = open.value(0, "dfechainic").toDateTime();
    } else {
        // Closed today: the balance row became today's closing.
        Cursor closed;
        // The range includes today's midnight and excludes tomorrow's, so a closing at any time of
        // the day is found. If there are several, the latest is taken.
        if (!m_conn.exec(QStringLiteral("SELECT nsaldoinic, nsaldoefec, nsaldodocu, dfechainic, carqueada, nmontoarq,"
                                        " ndiferenc FROM cahsaldoca WHERE ccodigocaj = ? AND ccodmoneda = ?"
                                        " AND dfeccierre >= ? AND dfeccierre < ? ORDER BY dfeccierre DESC LIMIT 1"),
                         {m_desk, currency, midnight(m_today), midnight(m_today.addDays(1))}, &closed))
            return false;
        if (closed.rowCount() == 0) return true;
        p.closed = true;
        p.opening = closed.value(0, "nsaldoinic").toDecimal();
        p.cash = closed.value(0, "nsaldoefec").toDecimal();
        p.documents = closed.value(0, "nsaldodocu").toDecimal();
        p.start = closed.value(0, "dfechainic").toDateTime();
        // The amount alone cannot tell whether a count was made, since writeClosing() stores a
        // default one with "N". The flag decides, and a real count of zero is kept.
        if (text(closed, 0, "carqueada") == u"S") p.counted = closed.value(0, "nmontoarq").toDecimal();
        p.difference = closed.value(0, "ndiferenc").toDecimal();
    }
    // receipts() filters by the start, so a period without a valid one falls back to the beginning
    // of today.
    if (!p.start.isValid()) p.start = midnight(m_today);
    *out = p;
    return true;
}

bool DeskDayReader::receipts(const DeskPeriod& period, std::vector<DayReceipt>* out) {
    out->clear();
    // The period's receipts: from its start to the end of today, when the desk closes.
    const Params where{m_desk, period.currency, period.start, midnight(m_today.addDays(1))};
    // The filter names just the receipt header, alias e, which the three statements share. Lines
    // and forms are thus picked by the same desk, currency and dates as the headers, and the
    // parameters must keep the order of these placeholders.
    const QString filter =
        QStringLiteral(" WHERE e.ccodigocaj = ? AND e.ccodmoneda = ? AND e.dfechacrea >= ? AND e.dfechacrea < ?");
    Cursor heads, lines, forms;
    if (!m_conn.exec(QStringLiteral("SELECT e.cnumrecibo, a.cnombrecom, e.cnombrecli, e.cegreingre, e.cstatustra,"
                                    " e.dfechacrea, e.nmontotota, e.ctipasient, e.cnumasient FROM caenctrans e"
                                    " LEFT JOIN asmaestras a ON a.cidasociad = e.cidasociad") +
                         filter + QStringLiteral(" ORDER BY e.cnumrecibo"),
                     where, &heads))
        return false;
    // One concept code may exist in several of the joined tables, so the CASE takes the
    // description from the table of the line's own type. A type without a branch, such as "CE",
    // gets an empty text and shows its code alone.
    if (!m_conn.exec(
            QStringLiteral(
                "SELECT t.cnumrecibo, t.ctipotrans, t.ccodconcep, t.nmontotran, t.ccodigolin, t.cnumoperac, t.ccoddeducc,"
                " t.cnumdeducc, COALESCE(CASE t.ctipotrans WHEN 'PR' THEN m.cnombretip WHEN 'CR' THEN c.cdetaconce"
                " WHEN 'EX' THEN x.cdetaconce END, '') AS cdesconce,"
                " COALESCE(CASE t.ctipotrans WHEN 'CR' THEN l.cdetalleli WHEN 'PR' THEN p.cdesdeducc END, '') AS cdesdetal"
                " FROM catransacc t JOIN caenctrans e ON e.cnumrecibo = t.cnumrecibo AND e.ccodigocaj = t.ccodigocaj"
                " LEFT JOIN detipmovim m ON m.ccodmovimi = t.ccodconcep"
                " LEFT JOIN crconcepto c ON c.ccodconcep = t.ccodconcep"
                " LEFT JOIN caconcextr x ON x.ccodconcep = t.ccodconcep"
                " LEFT JOIN crcodlinea l ON l.ccodigolin = t.ccodigolin"
                " LEFT JOIN decdeducci p ON p.ccoddeducc = t.ccoddeducc") +
                filter + QStringLiteral(" ORDER BY t.cnumrecibo, t.nnumconsec"),
            where, &lines))
        return false;
    if (!m_conn.exec(QStringLiteral("SELECT p.cnumrecibo, p.ccodformpa, f.cdetformpa, p.cdocumento, p.nmontoreci,"
                                    " p.nmontoapli FROM capagotran p JOIN caenctrans e ON e.cnumrecibo = p.cnumrecibo"
                                    " AND e.ccodigocaj = p.ccodigocaj LEFT JOIN caformapag f ON f.ccodformpa = p.ccodformpa") +
                         filter + QStringLiteral(" ORDER BY p.cnumrecibo, p.ccodformpa, p.cdocumento"),
                     where, &forms))
        return false;

    // Holds positions rather than pointers, because the vector may move its receipts as it grows.
    std::map<QString, size_t> at;
    for (int i = 0; i < heads.rowCount(); ++i) {
        DayReceipt r;
        r.number = text(heads, i, "cnumrecibo");
        r.name = text(heads, i, "cnombrecom");
        // A receipt with no match among the associates, or a blank name there, takes the name
        // written on the receipt itself.
        if (r.name.isEmpty()) r.name = text(heads, i, "cnombrecli");
        r.kind = text(heads, i, "cegreingre");
        r.status = text(heads, i, "cstatustra");
        r.created = heads.value(i, "dfechacrea").toDateTime();
        r.total = heads.value(i, "nmontotota").toDecimal();
        r.entry = text(heads, i, "ctipasient") + u'-' + text(heads, i, "cnumasient");
        // Taken before the push_back, the size is the position the receipt is about to get.
        at[r.number] = out->size();
        out->push_back(std::move(r));
    }
    for (int i = 0; i < lines.rowCount(); ++i) {
        auto it = at.find(text(lines, i, "cnumrecibo"));
        // A line whose receipt is not among the headers read, for instance one saved between two
        // of the reads, is skipped instead of creating a receipt without a header.
        if (it == at.end()) continue;
        const QString kind = text(lines, i, "ctipotrans");
        // A loan line is told by its operation number and an extraordinary one by nothing. The
        // other types join code and number: "012" and "3" give "012-3".
        const QString instance = kind == u"CR" ? text(lines, i, "cnumoperac")
                                 : kind == u"EX" ? QString()
                                                 : text(lines, i, "ccoddeducc") + u'-' + text(lines, i, "cnumdeducc");
        (*out)[it->second].lines.push_back({kind, joined(text(lines, i, "ccodconcep"), text(lines, i, "cdesconce")),
                                            joined(text(lines, i, "cdesdetal"), instance),
                                            lines.value(i, "nmontotran").toDecimal()});
    }
    for (int i = 0; i < forms.rowCount(); ++i) {
        auto it = at.find(text(forms, i, "cnumrecibo"));
        if (it == at.end()) continue;
        (*out)[it->second].forms.push_back({text(forms, i, "ccodformpa"), text(forms, i, "cdetformpa"),
                                            text(forms, i, "cdocumento"), forms.value(i, "nmontoreci").toDecimal(),
                                            forms.value(i, "nmontoapli").toDecimal()});
    }
    return true;
}

// After a false result the vector may hold the currencies read before the failure, so callers must
// not use it as a full day.
bool DeskDayReader::day(std::vector<DeskDay>* out) {
    out->clear();
    std::vector<std::pair<QString, QString>> list;
    if (!currencies(&list)) return false;
    for (const auto& [code, description] : list) {
        std::optional<DeskPeriod> p;
        if (!period(code, &p)) return false;
        if (!p) continue;
        DeskDay d;
        d.period = *p;
        d.period.description = description.isEmpty() ? code : description;
        // Uses the start that period() has settled, including its fallback to midnight.
        if (!receipts(d.period, &d.receipts)) return false;
        out->push_back(std::move(d));
    }
    return true;
}

}  // namespace cashdesk::closing
