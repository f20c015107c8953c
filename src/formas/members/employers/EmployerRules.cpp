/*
 * Turns what the employer screen shows into the values that an insert or update of asinttrab
 * writes. switchesOf() derives the switches from the client and the existing columns, columnList()
 * turns them into a column list, and insertValues() and updateValues() walk that list, passing
 * columns through written(). Beside them stand the checks of the payroll slots, program and view
 * names, and the choice of the budget screen. Nothing here writes to the database.
 */
#include "EmployerRules.h"

#include "db/Connection.h"
#include "schema/ColumnDef.h"
#include "schema/members/EmployersSchema.h"

#include <QRegularExpression>

namespace employers {

namespace {

// The columns every installation reads, in the order of the insert: asinttrab's record up
// to cprefijoin.
const QStringList& baseColumns() {
    // Built once, at the first call. The loop adds cprefijoin before it stops; schema columns
    // after that one enter only through the switches in columnList().
    static const QStringList columns = [] {
        QStringList c;
        for (const schema::ColumnDef& d : schema::employerColumns()) {
            c << d.name;
            if (d.name == QLatin1String("cprefijoin")) break;
        }
        return c;
    }();
    return columns;
}

bool isColumn(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The shown value of a column, typed for it.
Value shownValue(const ColumnValues& shown, const QString& column) {
    // The first entry of that name counts, whatever its letter case. A column the screen does not
    // show gets the schema's neutral value, or a null when the schema does not know it either.
    for (const auto& [c, v] : shown)
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            const schema::ColumnDef* def = schema::findColumn(schema::employerColumns(), column);
            return def ? schema::toColumn(*def, v) : v;
        }
    const schema::ColumnDef* def = schema::findColumn(schema::employerColumns(), column);
    return def ? schema::neutralValue(*def) : Value();
}

bool isConsecutive(const QString& column) { return column.startsWith(QLatin1String("cconsplan"), Qt::CaseInsensitive); }

// The value written into `column`, the same for insert and update except where noted.
Value written(const ColumnValues& shown, const QString& column, const Switches& s) {
    Value v = shownValue(shown, column);
    // Fixed: whatever the screen shows for this column is ignored.
    if (isColumn(column, "ctipoplani")) return Value(QStringLiteral("A"));
    // Must return before the general trimming below, which would strip the leading blanks that
    // align the code.
    if (isColumn(column, "ccodcretxt")) return Value(alignedCreditCode(v.toString()));
    if (isColumn(column, "nlongidaso")) return s.cards ? v : Value(0);
    if (isConsecutive(column)) {
        const QString text = v.toString().trimmed().toUpper();
        // An empty consecutive is stored as null, not as an empty text, and so is any consecutive
        // while the switch is off.
        return s.consecutives && !text.isEmpty() ? Value(text) : Value();
    }
    // Elsewhere the system writes one blank, which is stored, like every text, without
    // trailing blanks.
    if (isColumn(column, "ccodcooper")) return s.cooperative ? Value(v.toString().trimmed()) : Value(QString());
    if (isColumn(column, "cesquemaco") || isColumn(column, "cvistacone"))
        return s.payrollView ? Value(v.toString().trimmed()) : Value(QString());
    if (isColumn(column, "cprefijoin")) return s.prefix ? Value(v.toString().trimmed()) : Value(QString());
    if (isColumn(column, "cprefiinst") || isColumn(column, "csiglasins")) return Value(v.toString().trimmed().toUpper());
    if (v.isText()) return Value(v.toString().trimmed());
    return v;
}

}  // namespace

Switches switchesOf(const Installation& in, bool liquidationInterestActive) {
    Switches s;
    s.sendControl = in.isClient({"0011"});
    s.monthlyProjection = in.isClient({"0017", "0373"});
    s.cards = in.isClient({"0094"});
    // The client alone is not enough: columnList() names these two columns when the switch is on,
    // and a statement naming a missing column would fail.
    s.onlineAffiliation = in.isClient({"0095"}) &&
                          in.hasColumns(QStringLiteral("asinttrab"), {QStringLiteral("cprefiinst"), QStringLiteral("cactivpref")});
    s.payrollView = in.isClient({"0101"});
    s.cutoffChange = in.isClient({"0190"}) && in.hasColumn(QStringLiteral("asinttrab"), QStringLiteral("ccambiofec"));
    s.accrualHistory = in.isClient({"0220"});
    s.delinquency = in.isClient({"0233"});
    s.prefix = in.isClient({"0263"});
    s.consecutives = in.isClient({"0368"});
    s.cooperative = in.isClient({"0464"});
    s.liquidationInterest = liquidationInterestActive;
    return s;
}

QStringList columnList(const Switches& s) {
    QStringList c = baseColumns();
    if (s.delinquency) c << QStringLiteral("copermordi") << QStringLiteral("noperdiave");
    if (s.liquidationInterest) c << QStringLiteral("cusafecliq");
    if (s.onlineAffiliation) c << QStringLiteral("cprefiinst") << QStringLiteral("cactivpref");
    if (s.cutoffChange) c << QStringLiteral("ccambiofec");
    return c;
}

// Each used slot without a date is reported, but at most one duplicate, and only if nothing was
// refused earlier. With types "01", "", "01", "" and all dates present, slot 0 reports the
// duplicate; slot 2 finds the same pair and stays silent.
std::vector<SlotProblem> slotProblems(const std::array<QString, 4>& types, const std::array<bool, 4>& hasDate,
                                      bool refusedBefore, bool* refused) {
    std::vector<SlotProblem> out;
    bool slotsRefused = false;
    for (int slot = 0; slot < 4; ++slot) {
        const QString type = types[size_t(slot)].trimmed();
        if (type.isEmpty()) continue;
        if (!hasDate[size_t(slot)]) {
            out.push_back({SlotProblem::MissingDate, slot});
            slotsRefused = true;
        }
        for (int other = 0; other < 4; ++other) {
            if (other == slot || types[size_t(other)].trimmed() != type) continue;
            if (!refusedBefore && !slotsRefused) out.push_back({SlotProblem::Duplicate, slot});
            slotsRefused = true;
        }
    }
    // Tells of the slots only: a refusal passed in through refusedBefore is not repeated here.
    if (refused) *refused = slotsRefused;
    return out;
}

ColumnValues insertValues(const ColumnValues& shown, const Switches& s, const QDate& workingDate) {
    ColumnValues out;
    for (const QString& column : columnList(s)) {
        // A new row takes the working date at midnight, not a shown value; updates leave this
        // column alone.
        if (isColumn(column, "dfeccalint"))
            out.emplace_back(column, Value(QDateTime(workingDate, QTime(0, 0))));
        else
            out.emplace_back(column, written(shown, column, s));
    }
    return out;
}

ColumnValues updateValues(const ColumnValues& shown, const Switches& s) {
    ColumnValues out;
    for (const QString& column : columnList(s)) {
        // The employer's code, the interest date and the cutoff dates keep their stored values on
        // an update.
        if (isColumn(column, "cinstasoc") || isColumn(column, "dfeccalint") ||
            column.startsWith(QLatin1String("dFecCorte"), Qt::CaseInsensitive))
            continue;
        // With its switch off, written() would return an empty text and wipe what is stored, so
        // this column and the next three are skipped. An insert has nothing to preserve and does
        // write the empty text.
        if (isColumn(column, "ccodcooper") && !s.cooperative) continue;
        if ((isColumn(column, "cesquemaco") || isColumn(column, "cvistacone")) && !s.payrollView) continue;
        if (isColumn(column, "cprefijoin") && !s.prefix) continue;
        out.emplace_back(column, written(shown, column, s));
    }
    return out;
}

QString alignedCreditCode(const QString& code) {
    const QString c = code.trimmed();
    // Pads on the left to four characters: "12" becomes two blanks and "12". Longer codes are not
    // cut, and an empty one stays empty.
    return c.isEmpty() ? c : c.rightJustified(4, u' ');
}

QString payrollProgramOf(const QString& box) {
    const QString p = box.trimmed().toUpper();
    // The box's words for "none" become an empty text, which writePayrollProgram() takes as a
    // request to delete the row.
    return p == QLatin1String("NO DEFINIDO") ? QString() : p;
}

bool isAcceptableProgram(const QString& program) {
    // Lower case and the empty text both fail, so the name should first go through
    // payrollProgramOf(), and "no program" has to be handled apart.
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9_]{1,12}$"));
    return re.match(program).hasMatch();
}

bool isAcceptableViewName(const QString& name) { return name.isEmpty() || Connection::isSafeIdentifier(name); }

QString budgetItemsScreen(const Installation& in, const QString& code, const std::function<bool()>& asksFortnightly) {
    if (in.isClient({"0498"})) return QStringLiteral("plpartida1");
    if (in.isClient({"0231"}) && in.hasColumn(QStringLiteral("plcodpres2"), QStringLiteral("cinstuasoc"))) {
        // The order of the conditions matters: the question is asked only for this one employer,
        // and a missing callback counts as a no.
        if (code == QLatin1String("0000000001") && asksFortnightly && asksFortnightly()) return QStringLiteral("plpartida2");
        return QStringLiteral("plpartidas");
    }
    if (in.isClient({"0418"})) return QStringLiteral("plpartida3");
    return QStringLiteral("plpartidas");
}

}  // namespace employers
