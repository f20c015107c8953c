/*
 * Builds one SELECT from the user's ticked boxes, runs it and shapes the raw rows into the
 * listing's columns. build keeps three lists in step: each column's sources go into the select
 * list in column order, joins follow the boxes, and parameters follow the question marks of the
 * conditions. The member id and zone code close the select list, and run counts past the sources
 * to find them. Values chosen by the user travel as parameters; operators and order columns, which
 * cannot, are checked against fixed lists.
 */
#include "MemberListingQuery.h"

#include "services/SqlErrors.h"

#include <QSet>

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// Placeholders for an IN list: 3 gives "?, ?, ?".
QString marks(qsizetype n) { return QStringList(n, u("?")).join(u(", ")); }

// The conditions and joins of one statement, with their parameters in text order.
struct Parts {
    QStringList joins;          // " LEFT JOIN t ON ..." in the order the boxes bring them
    // Tables already joined. Joins carry no alias, so two boxes on the same table must share one.
    QSet<QString> joined;
    QStringList conditions;
    Params params;              // of the conditions (the joins take none)
    // Holds box names, not table names; build looks them up by box when it picks the kind of join.
    QSet<QString> innerTables;  // the catalogues whose filter holds a value

    // Text and values are added together, which keeps the parameters in the order of their
    // question marks. New conditions should come through here.
    void condition(const QString& sql, const Params& values = {}) {
        conditions << sql;
        params.insert(params.end(), values.begin(), values.end());
    }
    // Callers check that the list has codes first, because an empty one would give "IN ()".
    void in(const QString& column, const QStringList& codes) {
        Params p;
        for (const QString& code : codes) p.push_back(Value(code));
        condition(column + u(" IN (") + marks(codes.size()) + u(")"), p);
    }
    // Whole days from `from` to `to`, both included.
    void days(const QString& column, const QDate& from, const QDate& to) {
        // The end is the start of the next day, excluded: 3 to 5 March becomes >= 3 March 00:00
        // and < 6 March 00:00, so a time during the 5th still counts.
        condition(column + u(" >= ? AND ") + column + u(" < ?"), {Value(QDateTime(from, QTime(0, 0))),
                                                                   Value(QDateTime(to.addDays(1), QTime(0, 0)))});
    }
    void notAfter(const QString& column, const QDate& day) {
        condition(column + u(" < ?"), {Value(QDateTime(day.addDays(1), QTime(0, 0)))});
    }
};

// The list filters of the boxes with a join, on the member's own code.
struct ListFilter {
    const char* box;
    const char* list;
    const char* column;
};
// A filter applies when its box is ticked and its list holds at least one code; the same test
// makes the box's join an inner one.
constexpr ListFilter kListFilters[] = {
    {"Check5", "List5", "m.cinstuasoc"},   {"Check11", "List11", "m.ccondlabor"}, {"Check12", "List12", "m.ctipoplani"},
    {"Check13", "List13", "m.ccondasoci"}, {"Check14", "List14", "m.cprofesaso"}, {"Check15", "List15", "m.cformapago"},
    {"Check16", "List16", "m.ccondelega"}, {"Check22", "List22", "m.ccodgrupos"}, {"Check23", "List23", "m.ccodigocat"},
    {"Check24", "List24", "m.ccodigoca2"},
};

// The date ranges: box, column, whether an unchosen range still filters by its dates.
struct DateFilter {
    const char* box;
    const char* column;
    bool alwaysRange;
};
// Where the flag is false and the range was not marked, the filter falls back to dates up to the
// load date.
constexpr DateFilter kDateFilters[] = {
    {"Check8", "m.dfechaingc", true}, {"Check9", "m.dfechainga", true},   {"Check10", "m.dfechasali", true},
    {"Check17", "m.dfechanaci", false}, {"Check20", "m.dfecharenu", false}, {"Check21", "m.dfechasali", false},
};

// The choice lists read only with their red button.
struct MarkedChoice {
    const char* box;
    const char* column;
};
constexpr MarkedChoice kMarkedChoices[] = {
    {"chkzonas", "m.cidviazona"}, {"chkescolaridad", "m.cidescolar"}, {"chkvivienda", "m.cidviviend"}, {"chknacional", "m.cnacionaso"}};

// The operator becomes part of the SQL text and cannot be a parameter, so it has to be one of
// these.
const QStringList& operators() {
    static const QStringList ops{u(">"), u(">="), u("="), u("<"), u("<=")};
    return ops;
}

QString dmyText(const QDate& d);
QString dmy(const Value& v) { return dmyText(v.toDate()); }

// Day/month/year without a format string to parse for every value.
QString dmyText(const QDate& d) {
    // An absent date gives an empty text, and the date shapes in make test for that to choose
    // their substitute.
    if (!d.isValid()) return QString();
    char buf[11];
    const int day = d.day(), month = d.month(), year = d.year();
    buf[0] = char('0' + day / 10);
    buf[1] = char('0' + day % 10);
    buf[2] = '/';
    buf[3] = char('0' + month / 10);
    buf[4] = char('0' + month % 10);
    buf[5] = '/';
    // Writes the four year digits from the right: for 2024, position 9 gets 4, then 8 gets 2, 7
    // gets 0 and 6 gets 2.
    for (int i = 9, y = year; i >= 6; --i, y /= 10) buf[i] = char('0' + y % 10);
    buf[10] = 0;
    return QString::fromLatin1(buf, 10);
}

// The value of one result column from the statement's columns `at`.. of row `r`, which
// it may take over.
Value make(const ListingColumn& col, Cursor::Row& row, int at, const QDate& loadDate) {
    // The k-th source of this column. Columns with several sources count on the order in which the
    // box lists them.
    const auto src = [&](int k) -> const Value& { return row[size_t(at + k)]; };
    switch (col.shape) {
    case Shape::Text:
        // A text that already fits is moved out of the raw row to spare a copy. Each column has
        // source positions of its own, so no other column reads the emptied value.
        if (src(0).textView().size() <= col.width && !src(0).isNumeric()) return std::move(row[size_t(at)]);
        return Value(src(0).toString().left(col.width));
    // The cut comes before the trim, so leading blanks use up part of the width.
    case Shape::Trimmed: return Value(src(0).toString().left(col.width).trimmed());
    case Shape::Number: return src(0).isNull() ? Value(Decimal()) : Value(src(0).toDecimal());
    case Shape::DateBlank: {
        const QString t = dmy(src(0));
        return Value(t.isEmpty() ? t : t + u(" "));
    }
    case Shape::Date: return Value(dmy(src(0)));
    case Shape::DateDash: {
        const QString t = dmy(src(0));
        return Value(t.isEmpty() ? u("-") : t + u(" "));
    }
    case Shape::DateNA: {
        const QString t = dmy(src(0));
        return Value(t.isEmpty() ? u("N/A") : t);
    }
    case Shape::YesNo:
        // Eight blanks push the word to the right; the whole of it shows from a width of 10 on.
        return Value((QString(8, u' ') + (src(0).toString().trimmed() == u("S") ? u("SI") : u("NO"))).left(col.width));
    case Shape::Age: {
        const QDate birth = src(0).toDate();
        // The difference of calendar years, without month or day: born 31/12/2000 with a load date
        // of 01/01/2024 gives 24. The Check19 filter in build works with birth dates instead.
        return Value(birth.isValid() ? QString::number(loadDate.year() - birth.year()).left(4) : QString());
    }
    case Shape::Months: {
        const QDate from = src(0).toDate();
        QDate to = src(1).toDate();
        // Without an end date the months run up to the load date.
        if (!to.isValid()) to = loadDate;
        if (!from.isValid()) return Value(Decimal());
        // Days are ignored: 15/11/2022 to 02/02/2024 gives 2 × 12 + 2 - 11 = 15.
        return Value(Decimal((to.year() - from.year()) * 12 + to.month() - from.month()));
    }
    case Shape::SplitName: {
        QStringList parts;
        for (int k = 0; k < 3; ++k) parts << src(k).toString().trimmed();
        return Value(parts.join(u' '));
    }
    // The second source is printed before the slash and the first after it.
    case Shape::Slashed: return Value((src(1).toString().trimmed() + u("/") + src(0).toString()).left(col.width));
    case Shape::Blank: return Value(QString(col.width, u' '));
    case Shape::Fixed: return Value(QString());
    case Shape::Subsidy: {
        // No code and a zero percentage are different answers: the first reads "No definido", the
        // second "Sin subsidio".
        if (src(0).toString().trimmed().isEmpty()) return Value(u("No definido"));
        const Decimal p = src(1).toDecimal();
        return Value(p == Decimal() ? u("Sin subsidio") : p.toString(2));
    }
    }
    return Value();
}

}  // namespace

// The name is placed in the SQL text, so anything outside the list gives an empty string and build
// leaves it out. Case and outer blanks do not matter: " CNombreAso " gives "cnombreaso".
QString orderColumn(const QString& column) {
    static const QStringList allowed{u("cidasociad"), u("ccedulasoc"), u("cnombreaso"), u("cinstuasoc"), u("cidivision"),
                                     u("cinstdepto"), u("dfechaingc"), u("dfechainga"), u("dfechasali"), u("ccondlabor"),
                                     u("ctipoplani"), u("ccondasoci"), u("cprofesaso"), u("ccarneaso")};
    const QString c = column.trimmed().toLower();
    return allowed.contains(c) ? c : QString();
}

// Names the boxes to untick so that Check48 does not stand together with Check9 or Check10. It
// changes nothing itself.
QStringList untickedFor0362(const ListingChoices& ch) {
    const auto dated = [&](const char* box) {
        const auto it = ch.dates.find(QString::fromLatin1(box));
        return ch.has(box) && it != ch.dates.end() && it->second.from.isValid();
    };
    if (!ch.has("Check48")) return {};
    // A ticked Check9 or Check10 with a valid start date wins over Check48; without one, Check48
    // stays and the other two go.
    if (dated("Check9") || dated("Check10")) return {u("Check48")};
    return {u("Check9"), u("Check10")};
}

MemberListingQuery::MemberListingQuery(ListingContext context) : m_ctx(std::move(context)) {}

// Both tables are read under the alias m, so the rest of the statement is the same for history and
// current members.
QString MemberListingQuery::memberTable(const ListingChoices& ch) {
    return ch.has("chkhistoricos") ? u("ashmaestra") : u("asmaestras");
}

ListingStatement MemberListingQuery::build(const ListingChoices& ch) const {
    const Installation& in = m_ctx.installation;
    const std::vector<ListingBox> boxes = listingBoxes(in, m_ctx.switches, m_ctx.workCentreWord, ch.exportSheet);
    ListingStatement st;
    st.table = memberTable(ch);
    Parts p;
    // A box has to be shown in this installation as well as ticked; a tick on a hidden box brings
    // no column.
    const auto ticked = [&](const ListingBox& b) { return b.shown && ch.ticked.contains(b.name); };

    // Which catalogues are filtered (their join is an inner one).
    for (const ListFilter& f : kListFilters)
        if (ch.has(f.box) && !ch.list(f.list).isEmpty()) p.innerTables.insert(QString::fromLatin1(f.box));
    // Check39 alone lists the bank accounts, members without one included; together with Check50
    // it keeps one bank.
    const bool bankFilter = ch.has("Check39") && ch.has("Check50");
    if (bankFilter) p.innerTables.insert(u("Check39"));
    if (ch.has("Check6") && !ch.division.trimmed().isEmpty()) p.innerTables.insert(u("Check6"));
    if (ch.has("Check7") && !ch.department.trimmed().isEmpty()) p.innerTables.insert(u("Check7"));
    // Client 0114 is left out because it filters by province, canton and district codes further
    // down.
    if (ch.has("Check25") && !ch.zone.trimmed().isEmpty() && !in.isClient({"0114"})) p.innerTables.insert(u("Check25"));

    // The columns, in result order, and the joins their boxes bring.
    QStringList select;
    QSet<QString> names;
    for (const ListingBox& b : boxes) {
        if (!ticked(b)) continue;
        // The first ticked box with a given table brings the join and settles its kind; later
        // boxes reuse it. A box without columns brings none.
        if (!b.table.isEmpty() && !p.joined.contains(b.table) && !b.columns.empty()) {
            p.joined.insert(b.table);
            // With a filter value the related row must exist; otherwise LEFT JOIN keeps members
            // that have none. This reads innerTables, so the pass above has to come first.
            const bool inner = p.innerTables.contains(b.name);
            p.joins << (inner ? u(" JOIN ") : u(" LEFT JOIN ")) + b.table + u(" ON ") + b.on;
        }
        // A copy, because the name may change below.
        for (ListingColumn col : b.columns) {
            QString name = col.name;
            // Repeated names, compared without case, get "_2", "_3" and so on. They must be unique
            // because run replaces values by column name.
            for (int n = 2; names.contains(name.toLower()); ++n) name = col.name + u("_") + QString::number(n);
            names.insert(name.toLower());
            col.name = name;
            // A column may need several sources; run adds up their number to find where the next
            // column starts.
            for (const QString& source : col.sources) select << source;
            st.columns.push_back(col);
        }
    }
    // The employer restriction of client 0355: the member id as a last column.
    const bool restricted = in.isClient({"0355"}) && m_ctx.employerRestriction;
    // The extra join and id column are added when no box brought a join and no acta is given; the
    // restriction itself is a condition added near the end in either case.
    if (restricted && p.joins.isEmpty() && ch.acta == 0) {
        p.joins << u(" JOIN asinttrab ON asinttrab.cinstasoc = m.cinstuasoc");
        st.columns.push_back({u("cidasociad"), {u("m.cidasociad")}, Shape::Text, 20, QString()});
        select << u("m.cidasociad");
    }

    // The filters, in the order the boxes meet them.
    for (const ListFilter& f : kListFilters)
        if (ch.has(f.box) && !ch.list(f.list).isEmpty()) p.in(QString::fromLatin1(f.column), ch.list(f.list));
    if (ch.has("Check6") && !ch.division.trimmed().isEmpty()) p.condition(u("m.cidivision = ?"), {Value(ch.division.trimmed())});
    if (ch.has("Check7") && !ch.department.trimmed().isEmpty())
        p.condition(u("m.cinstdepto = ?"), {Value(ch.department.trimmed())});
    if (ch.has("Check25") && !ch.zone.trimmed().isEmpty() && !in.isClient({"0114"}))
        p.condition(u("m.czonageogr = ?"), {Value(ch.zone.trimmed())});
    // No box is tested here: chosen letters are enough. They are compared in capitals with the
    // first letter of the name, so "a" also finds "Ana".
    if (!ch.list("List2").isEmpty()) {
        const QString name = m_ctx.switches.splitNames ? u("m.cnombasoci") : u("m.cnombrecom");
        QStringList letters;
        for (const QString& l : ch.list("List2")) letters << l.left(1).toUpper();
        p.in(u("UPPER(SUBSTR(") + name + u(", 1, 1))"), letters);
    }
    for (const DateFilter& f : kDateFilters) {
        if (!ch.has(f.box)) continue;
        const auto it = ch.dates.find(QString::fromLatin1(f.box));
        // Without stored dates the range is the working day alone and counts as unmarked.
        const DateRange range = it != ch.dates.end() ? it->second : DateRange{m_ctx.workingDate, m_ctx.workingDate, false};
        const QString column = QString::fromLatin1(f.column);
        if (f.alwaysRange || range.marked) {
            // The resignation range applies only from a day not after the load date on.
            if (QString::fromLatin1(f.box) == u("Check20") && !(range.from <= m_ctx.loadDate && range.to >= range.from)) continue;
            p.days(column, range.from, range.to);
        } else {
            // An unmarked range keeps the dates up to the load date; rows with a null date fail
            // the comparison and drop out.
            p.notAfter(column, m_ctx.loadDate);
        }
    }
    if (ch.has("Check18") && !ch.sex.isEmpty()) p.condition(u("m.csexoasoci = ?"), {Value(ch.sex)});
    if (ch.has("Check19")) {
        // The exact age at the working date within the bounds; no birth date passes.
        int from = ch.ageFrom, to = ch.ageTo;
        // Both bounds at zero count as not given and become 0 to 100.
        if (from == 0 && to == 0) to = 100;
        const QDate d = m_ctx.workingDate;
        // With a working date of 15/06/2024 and ages 18 to 30, births run from 16/06/1993 up to
        // but not including 16/06/2006. Someone turning 18 that day is in; someone turning 31 is
        // out.
        p.condition(u("(m.dfechanaci IS NULL OR (m.dfechanaci >= ? AND m.dfechanaci < ?))"),
                    {Value(QDateTime(d.addYears(-(to + 1)).addDays(1), QTime(0, 0))),
                     Value(QDateTime(d.addYears(-from).addDays(1), QTime(0, 0)))});
    }
    const auto salary = [&](const char* box, const char* column, Decimal min, Decimal max) {
        if (!ch.has(box)) return;
        // Two zero bounds count as not given, so the upper one is opened; otherwise only salaries
        // of exactly zero would match. BETWEEN includes both ends.
        if (min == Decimal() && max == Decimal()) max = Decimal(999999999);
        p.condition(QString::fromLatin1(column) + u(" BETWEEN ? AND ?"), {Value(min), Value(max)});
    };
    salary("Check26", "m.nsalarioas", ch.grossMin, ch.grossMax);
    salary("Check27", "m.nsalarione", ch.netMin, ch.netMax);

    // The filters after the box pass.
    if (ch.has("chktramite") && !ch.procedure.isEmpty())
        p.condition(u("m.cidasociad NOT IN (SELECT n.cidasociad FROM dedenotaso n WHERE n.ccodtipacc = ?"
                      " AND (n.dfechavenc IS NULL OR n.dfechavenc >= ?))"),
                    {Value(ch.procedure), Value(QDateTime(m_ctx.workingDate.addDays(1), QTime(0, 0)))});
    // The value "-6" adds no condition, here and for the contract below.
    if (ch.has("Check32") && ch.shift != u("-6")) p.condition(u("m.ccodturnos = ?"), {Value(ch.shift)});
    if (ch.has("Check33")) p.condition(u("m.ccodlinpro = ?"), {Value(ch.line)});
    // Besides the tick, the box must be shown and have a stored value; a tick alone shows the
    // column without filtering.
    for (const MarkedChoice& f : kMarkedChoices) {
        const ListingBox* b = findBox(boxes, QString::fromLatin1(f.box));
        const auto it = ch.marked.find(QString::fromLatin1(f.box));
        if (b && ticked(*b) && it != ch.marked.end() && !it->second.isEmpty())
            p.condition(QString::fromLatin1(f.column) + u(" = ?"), {Value(it->second)});
    }
    for (const char* box : {"Check54", "Check55"}) {
        const ListingBox* b = findBox(boxes, QString::fromLatin1(box));
        if (b && ticked(*b)) p.condition(QString::fromLatin1(box) == u("Check54") ? u("m.cfirmacusu IN ('S', 'N')") : u("m.casomarley IN ('S', 'N')"));
    }
    if (ch.has("Check35")) {
        const QString op = operators().contains(ch.childrenOperator) ? ch.childrenOperator : u("=");
        // The sign of the number is dropped, so -2 is compared as 2.
        p.condition(u("m.ncanthijos ") + op + u(" ?"), {Value(qint64(qAbs(ch.children)))});
    }
    if (ch.has("chkhistoricos")) p.condition(u("m.dfeccierre = ?"), {Value(ch.closingDate)});
    if (ch.has("chkSubdeparta") && !ch.subDepartment.trimmed().isEmpty())
        p.condition(u("m.ccodsubdep = ?"), {Value(ch.subDepartment.trimmed())});
    if (ch.has("Check38") && in.isClient({"0094"}) && ch.contract != u("-6"))
        p.condition(u("m.ctipocontr = ?"), {Value(ch.contract)});
    // Names the bank accounts table directly, so the statement relies on the join that the Check39
    // box brings.
    if (bankFilter) p.condition(u("asctasbanc.ccodbanca = ?"), {Value(ch.bank)});
    if (ch.has("Check53") && in.isClient({"0108"})) p.condition(u("m.cfirmgesli = 'S'"));
    if (in.isClient({"0114"})) {
        // The code is put together from the ticked levels: the whole province code, then
        // characters 8 to 10 of the canton's and 11 to 13 of the district's. With a 7-character
        // province and all three ticked it has 13 characters.
        QString code;
        if (ch.has("Check42")) code = ch.province.trimmed();
        if (ch.has("Check43")) code += ch.canton.mid(7, 3);
        if (ch.has("Check44")) code += ch.district.mid(10, 3);
        // Compares the start of the member's zone with the code, so a province alone takes in all
        // its cantons and districts. A code not found in geografia gives no rows. The value is
        // passed twice, once per question mark.
        if (!code.isEmpty())
            p.condition(u("EXISTS (SELECT 1 FROM geografia g WHERE g.codigo = ?) AND SUBSTR(m.czonageogr, 1, ")
                            + QString::number(code.size()) + u(") = ?"),
                        {Value(code), Value(code)});
    }
    if (in.isClient({"0220"}) && ch.has("Check51") && !ch.cardDelivered.isEmpty())
        p.condition(u("m.ccarnetreg = ?"), {Value(ch.cardDelivered)});
    if (in.isClient({"0336"}) && ch.has("Chk_subsidio")) {
        const QStringList chosen = ch.list("List_Subsidio");
        QStringList levels = chosen;
        // "000" stands for members without a subsidy code, so it is taken out of the list and
        // tested as an empty code.
        levels.removeAll(u("000"));
        const bool undefined = chosen.contains(u("000"));
        // With nothing chosen, members whose code has no match in assubsidio are dropped, while an
        // empty code passes.
        if (chosen.isEmpty()) {
            p.condition(u("(assubsidio.ccodsubsid IS NOT NULL OR m.ccodsubsid = '')"));
        } else {
            QStringList either;
            Params values;
            if (!levels.isEmpty()) {
                either << u("(m.ccodsubsid <> '' AND assubsidio.ccodsubsid IN (") + marks(levels.size()) + u("))");
                for (const QString& l : levels) values.push_back(Value(l));
            }
            if (undefined) either << u("m.ccodsubsid = ''");
            // The parentheses keep the OR inside this condition, since all conditions are later
            // joined with AND.
            p.condition(u("(") + either.join(u(" OR ")) + u(")"), values);
        }
    }
    if (ch.acta != 0) p.condition(u("m.nafilianum = ?"), {Value(ch.acta)});
    if (ch.has("Check46") || (in.isClient({"0272"}) && ch.has("chkaceptotermino"))) p.condition(u("m.cfirmletra = 'S'"));
    if (ch.has("Check47")) p.condition(u("m.cfirmlesms = 'S'"));
    if (in.isClient({"0424", "0379", "0444"}) && !ch.cardNumber.trimmed().isEmpty())
        p.condition(u("m.ccarneaso = ?"), {Value(ch.cardNumber.trimmed())});
    // Applied whatever is ticked, so a restricted user sees members of the employers assigned to
    // them.
    if (restricted)
        p.condition(u("m.cinstuasoc IN (SELECT x.cinstasoc FROM cainstxcaj x WHERE x.ccodusuaca = ?)"), {Value(m_ctx.user)});

    // The member id and zone code of each row, for what is filled after the query.
    select << u("m.cidasociad") << u("m.czonageogr");
    st.sql = u("SELECT ") + select.join(u(", ")) + u(" FROM ") + st.table + u(" m") + p.joins.join(QString());
    // Conditions are joined with AND, so one with an OR of its own has to bring its parentheses.
    if (!p.conditions.isEmpty()) st.sql += u(" WHERE ") + p.conditions.join(u(" AND "));

    // The order: by id when the accounts are listed with the members without one;
    // client 0355 none; otherwise the two order combos.
    QStringList order;
    if (ch.has("Check39") && !ch.has("Check50")) {
        order << u("m.cidasociad");
    } else if (!in.isClient({"0355"})) {
        const QString first = orderColumn(ch.order1), second = orderColumn(ch.order2);
        if (!first.isEmpty()) {
            // Card numbers are text; sorting by length first puts "9" before "10", which plain
            // text order would reverse.
            if (in.isClient({"0478"}) && first == u("ccarneaso")) order << u("LENGTH(m.ccarneaso)") << u("m.ccarneaso");
            else order << u("m.") + first;
            // The second order counts when the first is valid, and is skipped when it repeats the
            // first.
            if (!second.isEmpty() && second != first) order << u("m.") + second;
        }
    }
    if (!order.isEmpty()) st.sql += u(" ORDER BY ") + order.join(u(", "));
    st.params = p.params;
    return st;
}

// Runs the built statement and turns each raw row into one listing row, filling members and zones
// with one entry per row for the steps that follow.
ListingResult MemberListingQuery::run(Connection& c, const ListingChoices& ch) const {
    ListingResult out;
    out.statement = build(ch);
    Cursor raw;
    // On failure `ran` stays false and `error` is set, which tells a failed query from one that
    // found nobody.
    if (!c.exec(out.statement.sql, out.statement.params, &raw)) {
        out.error = sqlErrorMessage(c);
        return out;
    }
    out.ran = true;
    QStringList names;
    for (const ListingColumn& col : out.statement.columns) names << col.name;
    out.rows.reset(names);
    // Start of each column's sources in the raw row: columns with 1, 2 and 1 sources start at 0, 1
    // and 3.
    std::vector<int> at;
    int k = 0;
    for (const ListingColumn& col : out.statement.columns) {
        at.push_back(k);
        k += int(col.sources.size());
    }
    // The sum of all sources is the place of the member id, with the zone code right after it.
    // This holds as long as build adds those two last.
    const int idAt = k;
    // Ages and open month counts need a valid date, so the working date stands in for a missing
    // load date.
    const QDate load = m_ctx.loadDate.isValid() ? m_ctx.loadDate : m_ctx.workingDate;
    const int n = raw.rowCount();
    out.members.reserve(n);
    out.zones.reserve(n);
    for (int r = 0; r < n; ++r) {
        // Not const, because make may move texts out of the raw row.
        Cursor::Row& source = raw.row(r);
        out.members << source[size_t(idAt)].toString().trimmed();
        out.zones << source[size_t(idAt + 1)].toString().trimmed();
        Cursor::Row row;
        row.reserve(out.statement.columns.size());
        for (size_t i = 0; i < out.statement.columns.size(); ++i) row.push_back(make(out.statement.columns[i], source, at[i], load));
        out.rows.append(std::move(row));
    }
    // The place names the run was given, the same on every row.
    const std::pair<const char*, QString> fixed[] = {
        {"Check42", ch.provinceName}, {"Check43", ch.cantonName}, {"Check44", ch.districtName}};
    // Overwrites whatever the query gave for these boxes, on each row, cut to the column width.
    for (const auto& [box, text] : fixed)
        for (const ListingColumn& col : out.statement.columns)
            if (col.box == QString::fromLatin1(box))
                for (int r = 0; r < n; ++r) out.rows.replace(r, col.name, Value(text.left(col.width)));
    out.rows.first();
    return out;
}

}  // namespace members::listing
