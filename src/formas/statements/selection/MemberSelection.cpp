/*
 * Turns the filters of a member selection into one SQL statement with bound values, runs it and
 * reshapes the rows into the cursor cur0158. The statement is gathered piece by piece in a
 * Builder, after the checks that can refuse the input. Its first columns are the selection columns
 * in ascending number and the fixed ones follow; select() relies on that order, as it reads the
 * result by position. The same context supplies the dates and the installation to every step.
 */
#include "MemberSelection.h"

#include "SelectionColumns.h"
#include "SelectionMessages.h"

#include "core/Text.h"
#include "db/BoundList.h"
#include "db/Connection.h"
#include "db/TextOrder.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace statements {

namespace {

// Reads the text as Latin-1, so it suits plain SQL fragments; titles and captions go through
// fromUtf8 instead, or their accents would break.
QString s(const char* text) { return QString::fromLatin1(text); }

// The anchor: the last three characters of the right-trimmed emission code, the empty
// text for none. substr from length - 2 gives the whole text when it is shorter, on both
// engines.
const char* const kEmissionTail =
    "substr(rtrim(coalesce(asmaestras.cemisiones, '')), length(rtrim(coalesce(asmaestras.cemisiones, ''))) - 2)";

// The columns every row ends with (their names in cur0158 and what they hold).
struct FixedColumn {
    const char* name;
    const char* expression;
};
// The coalesce turns a missing catalogue row, possible after a left join, into the empty text.
// orderFor repeats these expressions, so a change here belongs there too.
const FixedColumn kAnchorColumns[] = {
    {"emisiones", kEmissionTail},
    {"cdetalle", "coalesce(gecodigosv.cdetalle, '')"},
    {"cnombprofe", "coalesce(asprofesia.cnombprofe, '')"},
};
const FixedColumn kPlaceColumns[] = {
    {"insti", "coalesce(asinttrab.cnombinsti, '')"},
    {"divis", "coalesce(asdivision.cnombdivis, '')"},
    {"depto", "coalesce(asdepartam.cnombdepto, '')"},
    {"subdepto", "coalesce(assubdepar.cnombsubde, '')"},
};

// An order list may name a place column by its alias, such as "divis". The expression behind it is
// returned so that orderTerm can build a sort term round it; other names pass unchanged.
QString placeExpression(const QString& name) {
    for (const FixedColumn& c : kPlaceColumns)
        if (name == QLatin1String(c.name)) return s(c.expression);
    return name;
}

// The statement under construction: its columns, tables, conditions and their values.
struct Builder {
    const Connection& conn;
    QStringList columns;
    QStringList joins;
    QSet<QString> tables;
    QStringList conditions;
    Params params;

    // The question marks are matched to values by position, so a condition and its values are
    // appended together and in the same order.
    void add(const SqlFilter& f) {
        conditions << f.sql;
        params.insert(params.end(), f.params.begin(), f.params.end());
    }
    void add(const QString& sql, const Params& values = {}) { add(SqlFilter{sql, values}); }
    // For conditions without values, where a repeat can be dropped without shifting the positions
    // of the bound values.
    void addCondition(const QString& sql) {
        if (!conditions.contains(sql)) conditions << sql;
    }
};

// A date pair filters only when its first date lies before the server's date (and the
// pair is in order); both bounds are days at midnight, both included.
void addDates(Builder& b, const SelectionColumn& col, const ColumnChoice& choice, const QDate& serverDate) {
    // An incomplete pair filters nothing. The order is tested again on the next line because
    // statementFor refuses a reversed pair only on ticked columns, while columns 1 and 2 are added
    // even when unticked.
    if (!choice.from.isValid() || !choice.to.isValid()) return;
    if (!(choice.from < serverDate) || choice.to < choice.from) return;
    b.add(s(col.source) + QStringLiteral(" >= ? AND ") + s(col.source) + QStringLiteral(" <= ?"), {choice.from, choice.to});
}

// The year of the working date minus the birth year between the two ages: the birth
// date between the first day of the oldest year and the last day of the youngest.
void addAges(Builder& b, const SelectionFilters& f, const QDate& workingDate) {
    // Both ages at zero stand for 0 to 100. With a working date in 2024 and ages 30 to 40, the
    // bounds are 1 January 1984, included, and 1 January 1995, excluded, so births from 1984 to
    // 1994 pass. A member without a birth date fails both comparisons and drops out, even with the
    // default ages.
    int from = f.ageFrom, to = f.ageTo;
    if (from == 0 && to == 0) to = 100;
    const int year = workingDate.year();
    b.add(QStringLiteral("asmaestras.dfechanaci >= ? AND asmaestras.dfechanaci < ?"),
          {QDate(year - to, 1, 1), QDate(year - from + 1, 1, 1)});
}

// A column with a catalogue is filtered by its codes alone and returns before the switch below.
// Its inner join is a filter as well: adding the column drops the members who have no row in the
// catalogue, even when no code is chosen.
void addColumn(Builder& b, const SelectionColumn& col, const SelectionFilters& f, const SelectionContext& ctx) {
    const ColumnChoice& choice = f.column(col.number);
    b.columns << s(col.source) + QStringLiteral(" AS c%1").arg(col.number);
    if (col.catalogue) {
        const QString table = s(col.catalogue);
        // The set also holds the tables statementFor has joined to the left, so no table is joined
        // twice under the same name.
        if (!b.tables.contains(table)) {
            b.tables.insert(table);
            b.joins << QStringLiteral(" INNER JOIN ") + table + QStringLiteral(" ON ") + s(col.join);
        } else {
            // Joined to the left already: from now on the member must have its row.
            b.addCondition(s(col.join));
        }
        // No codes chosen means no filter here, unlike the sub-department list in statementFor.
        if (!choice.codes.isEmpty()) b.add(boundlist::inTexts(b.conn, s(col.codeColumn), choice.codes));
        return;
    }
    switch (col.filter) {
    case ColumnFilter::Letters:
        // Only the ends count: with A, C and F chosen, the first character may be anything from A
        // to F.
        if (!f.letters.isEmpty())
            b.add(textorder::firstCharacterBetween(b.conn, s(col.source), f.letters.first(), f.letters.last()));
        break;
    case ColumnFilter::Dates: addDates(b, col, choice, ctx.serverDate); break;
    case ColumnFilter::Sex:
        if (!f.sex.isEmpty()) b.add(s(col.source) + QStringLiteral(" = ?"), {f.sex});
        break;
    case ColumnFilter::Ages: addAges(b, f, ctx.workingDate); break;
    default: break;
    }
}

// Either end of a range may be blank, which leaves that side open. An empty list adds no
// condition, so it does not narrow the selection.
void addIdentification(Builder& b, const IdentificationFilter& id, const QStringList& ids) {
    const QString column = QStringLiteral("asmaestras.cidasociad");
    if (id.kind == IdentificationFilter::Kind::Range) {
        if (!id.from.trimmed().isEmpty()) b.add(textorder::atLeast(b.conn, column, id.from.trimmed()));
        if (!id.to.trimmed().isEmpty()) b.add(textorder::atMost(b.conn, column, id.to.trimmed()));
    } else if (id.kind == IdentificationFilter::Kind::List && !ids.isEmpty()) {
        b.add(boundlist::inEach(column, ids));
    }
}

// An order column as the statement sorts it: texts by code point on both engines, dates
// with the empty ones first.
QString orderTerm(const Connection& c, const QString& column) {
    const QString expression = placeExpression(column);
    // Dates are recognised by name: any asmaestras column starting with "d" sorts as a date, so a
    // text column named that way would miss the code point order.
    if (column.startsWith(QLatin1String("asmaestras.d"))) return expression + QStringLiteral(" ASC NULLS FIRST");
    return textorder::codePoints(c, expression);
}

// A first choice that yields no columns falls back to order 1. The second list is appended only
// when it differs from the first as a whole.
QStringList chosenOrder(const SelectionFilters& f) {
    QStringList order = orderColumns(1, f.order1);
    if (order.isEmpty()) order = orderColumns(1, 1);
    const QStringList second = orderColumns(2, f.order2);
    if (!second.isEmpty() && second != order) order += second;
    return order;
}

// The first rule that applies.
QStringList orderFor(const SelectionFilters& f, const Installation& in) {
    const QString division = s("coalesce(asdivision.cnombdivis, '')");
    const QString department = s("coalesce(asdepartam.cnombdepto, '')");
    const QString position = s("coalesce(gecodigosv.cdetalle, '')");
    const QString profession = s("coalesce(asprofesia.cnombprofe, '')");
    const QString name = s("asmaestras.cnombreaso");
    const QStringList anchorOrder = {s(kEmissionTail), position, profession};
    // Tested ahead of the general anchor rule because, without the anchor order, this installation
    // has its own order for formats 19 and 40.
    if (in.isClient({"0008"}) && (f.format == 19 || f.format == 40))
        return f.orderByAnchor ? anchorOrder : QStringList{division, department, position, profession};
    // Comes before the format rules: format 17 ordered by anchor sorts by the anchor, not by
    // department and name.
    if (f.orderByAnchor) return anchorOrder;
    if (f.format == 15 || f.format == 26) return in.isClient({"0240"}) ? chosenOrder(f) : QStringList{division, department, name};
    if (f.format == 17 || f.format == 23) return {department, name};
    return chosenOrder(f);
}

// A null date or birth date stays null instead of becoming a text. The age is a difference of
// years alone: someone born on 31 December 1984 shows 40 throughout 2024.
Value shown(const SelectionColumn& col, const Value& v, const QDate& serverDate) {
    switch (col.content) {
    case ColumnContent::DateText:
        return v.isNull() ? Value() : Value(v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    case ColumnContent::Age:
        return v.isNull() ? Value() : Value(QString::number(serverDate.year() - v.toDate().year()).left(col.width));
    case ColumnContent::Text: break;
    }
    // The cut comes first because it can leave a blank at the end: "ANA MARIA" at width 4 becomes
    // "ANA ", then "ANA". Leading blanks stay.
    QString shownText = text::leftCharacters(v.toString(), col.width);
    while (shownText.endsWith(QLatin1Char(' '))) shownText.chop(1);
    return Value(shownText);
}

}  // namespace

SelectionContext SelectionContext::current() {
    SelectionContext ctx;
    ctx.installation = Installation::current();
    ctx.workingDate = globals().vpbdfechahoy;
    const QDateTime now = db().serverNow();
    // Falls back to this computer's date when the server gives no valid time, so the date filters
    // and shown ages still have a day to count from.
    ctx.serverDate = now.isValid() ? now.date() : QDate::currentDate();
    return ctx;
}

// Blank text is an empty list, not an error. One bad item refuses the whole list and empties it:
// "A,,B" is refused for item 2, and so is "A," because the split leaves an empty item after the
// comma. Positions in the message count from 1.
IdList readIdList(const QString& text) {
    IdList out;
    if (text.trimmed().isEmpty()) return out;
    const QStringList items = text.split(QLatin1Char(','));
    for (int i = 0; i < items.size(); ++i) {
        const QString id = items[i].trimmed();
        if (id.isEmpty() || id.size() > kMemberIdWidth) {
            out.ids.clear();
            out.refusal = QStringLiteral("El identificador %1 de la lista no es válido.").arg(i + 1);
            return out;
        }
        out.ids << id;
    }
    return out;
}

// Equal days pass, and so does a pair with a missing date, which addDates later ignores.
QString datePairRefusal(const QString& caption, const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid() || !(to < from)) return {};
    return QStringLiteral("La fecha final de \"%1\" no puede ser anterior a la fecha inicial.").arg(caption.trimmed());
}

// Two zeros pass and are widened by addAges, but 30 to 0 is refused: a zero upper age has no
// special meaning by itself.
QString agePairRefusal(int from, int to) {
    if (to >= from) return {};
    return QStringLiteral("La edad final no puede ser menor que la edad inicial.");
}

MemberSelection::MemberSelection(Connection& c, SelectionContext context) : m_conn(c), m_ctx(std::move(context)) {}

// Builds the statement without running it. When the refusal is set, the SQL is left empty and must
// not be executed.
SelectionStatement MemberSelection::statementFor(const SelectionFilters& f) const {
    SelectionStatement out;
    // The refusals come first: nothing is read when one stands.
    for (int n = 1; n <= kSelectionColumns; ++n) {
        const SelectionColumn& col = selectionColumn(n);
        if (!f.column(n).checked) continue;
        if (col.filter == ColumnFilter::Dates) {
            const QString caption = col.caption ? QString::fromUtf8(col.caption) : QString::fromUtf8(col.title);
            out.refusal = datePairRefusal(caption, f.column(n).from, f.column(n).to);
        } else if (col.filter == ColumnFilter::Ages) {
            out.refusal = agePairRefusal(f.ageFrom, f.ageTo);
        }
        if (!out.refusal.isEmpty()) return out;
    }
    IdList ids;
    // The typed list is read only when the list kind is chosen, so leftover text in it cannot
    // refuse a range.
    if (f.identification.kind == IdentificationFilter::Kind::List) {
        ids = readIdList(f.identification.list);
        if (!ids.refusal.isEmpty()) {
            out.refusal = ids.refusal;
            return out;
        }
    }

    Builder b{m_conn, {}, {}, {}, {}, {}};
    for (const QString& join : baseJoins()) {
        b.joins << QStringLiteral(" LEFT JOIN ") + join;
        // The first word of a join text is its table's name; addColumn looks it up to decide
        // between a new join and an extra condition.
        b.tables.insert(join.section(QLatin1Char(' '), 0, 0));
    }
    // A member whose employer has no row is never selected.
    b.addCondition(s("asmaestras.cinstuasoc = asinttrab.cinstasoc"));
    // Columns 1 and 2 are always selected. select() repeats this rule to match positions with
    // column numbers, so the two must change together.
    for (int n = 1; n <= kSelectionColumns; ++n)
        if (f.column(n).checked || n <= 2) addColumn(b, selectionColumn(n), f, m_ctx);
    // "Sub Departamento" ticked keeps the members whose sub-department is one of those
    // chosen; with none chosen no member qualifies (an empty list matches no row).
    if (f.subdepartment) b.add(boundlist::inTexts(m_conn, s("assubdepar.ccodsubdep"), f.subdepartments));
    // A null address counts as empty. With both mail options set the conditions exclude each other
    // and no member is selected.
    if (f.onlyWithoutMail) b.add(s("coalesce(asmaestras.cemailasoc, '') = ''"));
    if (f.onlyWithMail) b.add(s("coalesce(asmaestras.cemailasoc, '') <> ''"));
    const auto anchorColumns = [&b] {
        for (const FixedColumn& c : kAnchorColumns) b.columns << s(c.expression) + QStringLiteral(" AS ") + s(c.name);
    };
    // The given code is compared with the last three characters of the emission code: "AB123" is
    // found by "123", while a code longer than three characters finds nobody.
    if (f.anchor) {
        if (!f.orderByAnchor) anchorColumns();
        b.add(s(kEmissionTail) + QStringLiteral(" = ?"), {f.anchorCode.trimmed()});
    }
    addIdentification(b, f.identification, ids.ids);
    for (const FixedColumn& c : kPlaceColumns) b.columns << s(c.expression) + QStringLiteral(" AS ") + s(c.name);
    // When ordering by anchor its columns come after the place columns, otherwise before them.
    // They are added here even if the anchor filter is off.
    if (f.orderByAnchor) anchorColumns();

    QStringList order;
    for (const QString& column : orderFor(f, m_ctx.installation)) order << orderTerm(m_conn, column);
    // WHERE always has something to join, since the employer condition is added unconditionally.
    out.sql = QStringLiteral("SELECT ") + b.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM asmaestras") +
              b.joins.join(QString()) + QStringLiteral(" WHERE ") + b.conditions.join(QStringLiteral(" AND ")) +
              QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    out.params = std::move(b.params);
    return out;
}

// ok turns true only at the end; a refusal or a failed read returns early with a message. A read
// that finds no rows still succeeds, with an empty cur0158.
SelectionResult MemberSelection::select(const SelectionFilters& f) const {
    SelectionResult out;
    out.comentario = f.comment.trimmed();
    const SelectionStatement st = statementFor(f);
    if (!st.refusal.isEmpty()) {
        out.message = st.refusal;
        return out;
    }
    Cursor read;
    if (!m_conn.exec(st.sql, st.params, &read)) {
        errorlog::recordLast(m_ctx.screen, m_conn);
        out.message = noDataMessage() + QLatin1Char('\n') + sqlErrorMessage(m_conn);
        return out;
    }
    // cur0158: the checked columns under their titles' names, then the fixed ones as read.
    QStringList names;
    // Holds the column number behind each leading position of the result, so that shown() gets the
    // right width and content when unticked columns leave gaps.
    std::vector<int> chosen;
    for (int n = 1; n <= kSelectionColumns; ++n) {
        if (!f.column(n).checked && n > 2) continue;
        chosen.push_back(n);
        names << columnName(QString::fromUtf8(selectionColumn(n).title));
    }
    // From this position on, columns keep the names given in the SQL, so their varying order needs
    // no handling here.
    const int fixedFrom = int(chosen.size());
    for (int c = fixedFrom; c < read.columnCount(); ++c) names << read.columns()[c];
    out.cur0158 = Cursor(names);
    for (int r = 0; r < read.rowCount(); ++r) {
        Cursor::Row row;
        row.reserve(size_t(names.size()));
        // Selection columns become display values; the fixed columns on the next line are copied
        // without cutting or conversion.
        for (int i = 0; i < fixedFrom; ++i) row.push_back(shown(selectionColumn(chosen[size_t(i)]), read.value(r, i), m_ctx.serverDate));
        for (int c = fixedFrom; c < read.columnCount(); ++c) row.push_back(read.value(r, c));
        out.cur0158.append(std::move(row));
    }
    out.cur0158.first();
    out.ok = true;
    return out;
}

}  // namespace statements
