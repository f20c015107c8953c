/*
 * Holds a credit line as named fields in memory and translates it to and from a database row.
 * setByUser and setByProgram both end in LineView::set, which records a notice, marks the field as
 * touched and runs the installed hook; the screen collects the touched names with takeTouched.
 * decodeRow fills the view through the same path, so rules meant for program sets run while a row
 * is read. insertValues and updateValues go the other way, passing listed columns through
 * encodeColumn, which may look at other fields of the view.
 */
#include "LineRecord.h"

#include "core/Text.h"

using schema::credit::LineColumn;
using schema::credit::LineEncoding;

// --- the view ---------------------------------------------------------------------------

Value LineView::value(const QString& column) const {
    auto it = m_fields.constFind(column.toLower());
    return it == m_fields.constEnd() ? Value() : it->value;
}

bool LineView::ticked(const QString& column) const { return value(column).toInt() == 1; }

const LineField* LineView::field(const QString& column) const {
    auto it = m_fields.constFind(column.toLower());
    return it == m_fields.constEnd() ? nullptr : &*it;
}

// The value is stored before the hook runs, so rules read the new one. Setting a value equal to
// the old one still leaves a notice, marks the field and runs the hook, unlike setShown and
// setLocked, which return early.
void LineView::set(const QString& column, const Value& v, bool byProgram) {
    const QString key = column.toLower();
    m_fields[key].value = v;
    m_notices.push_back({key, byProgram});
    if (!m_touched.contains(key)) m_touched << key;
    // A rule that sets a field runs that field's rules in turn; a cycle of rules stops
    // after a few rounds instead of recursing without end.
    if (m_hook && m_depth < 12) {
        // At depth 12 a nested set still stores its value and its notice but runs no further
        // rules.
        ++m_depth;
        // The hook is called through a copy, so a rule that installs another hook does not destroy
        // the function that is running.
        ChangeHook hook = m_hook;
        hook(*this, key, byProgram);
        --m_depth;
    }
}

void LineView::setShown(const QString& column, bool shown) {
    // fieldRef creates a field that is not there yet, so a name outside the column list becomes
    // known to the view here. No notice is left and no rule runs.
    LineField& f = fieldRef(column);
    if (f.shown == shown) return;
    f.shown = shown;
    if (!m_touched.contains(column.toLower())) m_touched << column.toLower();
}

void LineView::setLocked(const QString& column, bool locked) {
    LineField& f = fieldRef(column);
    if (f.locked == locked) return;
    f.locked = locked;
    if (!m_touched.contains(column.toLower())) m_touched << column.toLower();
}

bool LineView::shown(const QString& column) const {
    const LineField* f = field(column);
    return !f || f->shown;
}

bool LineView::locked(const QString& column) const {
    const LineField* f = field(column);
    return f && f->locked;
}

// Reaches only fields already in the view; one created afterwards starts unlocked.
void LineView::lockAll(bool locked) {
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        if (it->locked == locked) continue;
        it->locked = locked;
        if (!m_touched.contains(it.key())) m_touched << it.key();
    }
}

QStringList LineView::takeTouched() {
    QStringList out;
    out.swap(m_touched);
    return out;
}

namespace line {

namespace {

const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
bool is(const LineColumn& c, const char* name) { return c.def.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
bool plusMarked(const LineColumn& c) { return is(c, "cOperador") || is(c, "cintsumres"); }

// A number typed into a box: text that is not a number counts as none.
std::optional<Decimal> numberOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    if (v.isNumeric()) return v.toDecimal();
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return Decimal::parse(t);
}

}  // namespace

QString padCode(const QString& typed) {
    return text::padLeft(typed.trimmed(), schema::credit::kLineKeyWidth, u'0');
}

// Encodes what the save stores, which can differ from what the view holds: some columns depend on
// another field's tick and are stored as off, zero or blank when it is clear. The view itself is
// not changed.
Value encodeColumn(const LineColumn& c, const LineView& v, const LineContext& ctx) {
    const QString name = c.lower();
    switch (c.encoding) {
    case LineEncoding::Fixed:
        return c.newValue;
    case LineEncoding::YesNo: {
        bool on = v.ticked(name);
        // Interest from the start date never goes with advance interest or the window.
        if (is(c, "cIntFecIni") && (v.ticked(QStringLiteral("ccanceinte")) || v.text(QStringLiteral("cformapago")) == u"V"))
            on = false;
        if (is(c, "cinclsolic") && !v.ticked(QStringLiteral("cvalfianza"))) on = false;
        return on ? kYes : kNo;
    }
    case LineEncoding::Choice: {
        const QString code = v.text(name);
        // Several ticks can be set but one code is stored, the first found in the order S, O, P:
        // "SO" is stored as "S", and no tick as "N".
        if (is(c, "cincreporc")) {
            for (const char* tick : {"S", "O", "P"})
                if (code.contains(QLatin1String(tick))) return QString::fromLatin1(tick);
            return kNo;
        }
        if (is(c, "ctipfianza") && !v.ticked(QStringLiteral("cvalfianza"))) return QStringLiteral("C");
        QString out;
        // A code outside the column's list falls back to a default, in general the list's last
        // entry, so a Choice column that gets that far needs a non-empty list.
        if (c.codes.contains(code)) out = code;
        else if (is(c, "cMaximosGC")) out = QStringLiteral("C");
        else if (is(c, "cintsumres")) out = QStringLiteral(" ");
        else if (is(c, "cModCalcIn")) out = code;   // the save rules require one of the four
        else out = c.codes.last();
        // Replaced after the list check, because the list is compared with the code as the view
        // holds it; decodeRow turns "~" back before its own check.
        if (ctx.databaseKind2 && plusMarked(c) && out == u"+") out = QStringLiteral("~");
        return out;
    }
    case LineEncoding::ChoiceNumber: {
        const qint64 n = v.value(name).toInt();
        if (is(c, "ctipoconve")) return QString::number(n >= 1 && n <= 4 ? n : 0);
        return n;
    }
    case LineEncoding::Whole: {
        if (is(c, "ncanfianza") && !v.ticked(QStringLiteral("cvalfianza"))) return qint64(0);
        if (is(c, "cpertasaes") && !v.ticked(QStringLiteral("cutasaesca"))) return qint64(0);
        const auto n = numberOf(v.value(name));
        return n ? qint64(n->rounded(0).toLongLong()) : qint64(0);
    }
    case LineEncoding::Number: {
        const auto n = numberOf(v.value(name));
        return n ? n->rounded(c.def.scale) : Decimal();
    }
    case LineEncoding::Text:
        if (c.key) return padCode(v.text(name));
        return v.text(name);
    case LineEncoding::Account:
    case LineEncoding::Code:
        return v.text(name);
    case LineEncoding::CodeOrNull: {
        const QString code = v.text(name);
        return code.isEmpty() ? Value() : Value(code);
    }
    case LineEncoding::CodeOrBlank: {
        if (is(c, "ccodbenlig") && !v.ticked(QStringLiteral("cligabenef"))) return QString();
        if (is(c, "cstatusaso") && !v.ticked(QStringLiteral("cmanstatus"))) return QString();
        return v.text(name);
    }
    case LineEncoding::Date: {
        const Value d = v.value(name);
        const QDate date = d.isDate() ? d.toDate() : QDate();
        return date.isValid() ? Value(date) : Value();
    }
    }
    return {};
}

ColumnValues insertValues(const LineColumnList& list, const LineView& v, const LineContext& ctx,
                          std::optional<qint64> counter) {
    ColumnValues out;
    for (const LineColumn* c : list.listed()) {
        if (counter && is(*c, "nConsecOpe")) out.emplace_back(c->def.name, *counter);
        else out.emplace_back(c->def.name, encodeColumn(*c, v, ctx));
    }
    return out;
}

ColumnValues updateValues(const LineColumnList& list, const LineView& v, const LineContext& ctx) {
    ColumnValues out;
    for (const LineColumn* c : list.listed()) {
        // Leaving the counters out keeps an update from writing the value on the screen over one
        // that has since moved.
        if (c->key || is(*c, "nConsecOpe") || is(*c, "nConsecSol")) continue;
        out.emplace_back(c->def.name, encodeColumn(*c, v, ctx));
    }
    return out;
}

void decodeRow(const LineColumnList& list, const Cursor& row, LineView& v, const LineContext&) {
    for (const LineColumn* cp : list.listed()) {
        const LineColumn& c = *cp;
        const QString name = c.lower();
        // Columns read for another client, or absent from the cursor, leave the view's field as it
        // was.
        if (!c.readFor.isEmpty() && !list.installation().isClient(QStringList{c.readFor})) continue;
        if (!row.hasColumn(name) && !row.hasColumn(c.def.name)) continue;
        const Value stored = row.value(c.def.name);
        const QString text = stored.toString().trimmed();
        switch (c.encoding) {
        case LineEncoding::Fixed:
            break;
        case LineEncoding::YesNo: {
            bool on = text == kYes;
            // These three read as on unless "N" is stored, so null or blank counts as ticked; the
            // next three also need a non-null value. The rest are on only for "S".
            if (is(c, "cDesActLin") || is(c, "cValCanCuo") || is(c, "cvalidreca")) on = text != kNo;
            if (is(c, "cRestaPeGa") || is(c, "centregfac") || is(c, "cfechaflex")) on = !stored.isNull() && text != kNo;
            v.setByProgram(name, qint64(on ? 1 : 0));
            break;
        }
        case LineEncoding::Choice: {
            QString code = stored.toString();
            if (plusMarked(c) && code.trimmed() == u"~") code = QStringLiteral("+");
            const QString t = code.trimmed();
            // Codes outside a column's own set are mapped to one of its choices: for cMaximosGC
            // everything but "L" becomes "C", and for cintsumres a blank is none while an unknown
            // mark becomes "-".
            if (is(c, "cincreporc")) v.setByProgram(name, t == u"S" || t == u"O" || t == u"P" ? t : QString());
            else if (is(c, "cMaximosGC")) v.setByProgram(name, t == u"L" ? t : QStringLiteral("C"));
            else if (is(c, "cintsumres")) v.setByProgram(name, t.isEmpty() ? QString() : t == u"+" ? t : QStringLiteral("-"));
            else if (is(c, "cModCalcIn")) { if (c.codes.contains(t)) v.setByProgram(name, t); }
            else v.setByProgram(name, c.codes.contains(t) ? t : c.codes.last());
            break;
        }
        case LineEncoding::ChoiceNumber: {
            const qint64 n = text.toLongLong();
            // Text that is no number reads as 0, and a number outside 1 to 4 is shown as 4.
            if (is(c, "ctipoconve")) v.setByProgram(name, n >= 1 && n <= 4 ? n : qint64(4));
            else v.setByProgram(name, n == 1 || n == 2 ? n : qint64(0));
            break;
        }
        case LineEncoding::Whole:
            // A stored 0 is shown as an empty box; encodeColumn turns an empty box into 0 again.
            if (is(c, "cpertasaes") && stored.toInt() == 0) v.setByProgram(name, QString());
            else v.setByProgram(name, stored.toInt());
            break;
        case LineEncoding::Number:
            v.setByProgram(name, stored.toDecimal());
            break;
        case LineEncoding::Date: {
            const QDate d = stored.toDate();
            v.setByProgram(name, d.isValid() ? Value(d) : Value());
            break;
        }
        default:
            if (is(c, "cCodiFuent") && text.isEmpty()) v.setByProgram(name, QStringLiteral("000"));
            else v.setByProgram(name, text);
        }
        // Client controls shown only to their clients.
        if (!c.shownTo.isEmpty()) v.setShown(name, list.installation().isClient(c.shownTo));
    }
    // Dependants shown cleared: the next save stores them so.
    const Value zero = Decimal();
    // Done after the loop because the ticks must have been read first, whatever the order of the
    // columns.
    if (!v.ticked(QStringLiteral("ctasarevis"))) v.setByProgram(QStringLiteral("crevivaria"), qint64(0));
    if (!v.ticked(QStringLiteral("ccapacpago"))) v.setByProgram(QStringLiteral("ncapacmini"), zero);
    if (!v.ticked(QStringLiteral("ccuotacrec")))
        for (const char* n : {"nfactincre", "nperincrem", "nporcdescu", "ndiasnocre"})
            v.setByProgram(QString::fromLatin1(n), zero);
    v.setShown(QStringLiteral("cintsumres"), v.ticked(QStringLiteral("ccanceinte")));
    v.setShown(QStringLiteral("cstatusaso"), v.ticked(QStringLiteral("cmanstatus")));
    v.setShown(QStringLiteral("nporcsalar"),
               list.isClient({"0272"}) && v.text(QStringLiteral("ccodigolin")) == u"0000000016");
    // Comes last because rules run by the sets above may have unlocked fields.
    v.lockAll(true);
}

// Reads the digits after the fourth character up to the first other character: "AB12000345" gives
// 345, "AB1200-7" gives 0. A run of digits too long for qint64 also gives 0.
qint64 operationSuffix(const QString& operationNumber) {
    const QString rest = operationNumber.trimmed().mid(4);
    QString digits;
    for (QChar ch : rest) {
        if (!ch.isDigit()) break;
        digits += ch;
    }
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? n : 0;
}

// With 10 shown, a highest suffix of 12 gives 13 and one of 10 gives 11, while 9 leaves 10, so the
// number written is above the highest suffix.
qint64 raisedCounter(qint64 shown, qint64 highestSuffix) {
    return highestSuffix >= shown ? highestSuffix + 1 : shown;
}

}  // namespace line
