/*
 * Turns one credit parameters row into a map of screen values, and that map back into column
 * values for the update. readRow normalises the stored codes through shown, so later lookups can
 * compare with an exact "S". assignments walks the column list the other way and relies on keys
 * that readRow derives, such as cglosalbru.stored and the modo_ and prod_ ticks. Both consult the
 * accrual switch of the list they are given. The row of credit on surplus has its own pair,
 * readSurplus and surplusValues, joined by the Surplus struct.
 */
#include "CreditParamRecord.h"

#include <QRegularExpression>

using namespace schema::credit;

namespace creditparam {

namespace {

const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

QString trimmedText(const Value& v) { return v.toString().trimmed(); }
// Compares without trimming, which works because readRow stores flags as a bare "S" or "N". A key
// absent from the view reads as not ticked, and keys are lower case, so the column must be passed
// in lower case.
bool ticked(const View& v, const char* column) { return v.value(QString::fromLatin1(column)).toString() == kYes; }

// The long texts kept upper case on one line.
bool isLongText(const QString& c) {
    static const QStringList longs{QStringLiteral("crdescripc"), QStringLiteral("cleyencomp"),
                                   QStringLiteral("crcomentra"), QStringLiteral("ccomenapro")};
    return longs.contains(c);
}

// A column belongs to the accrual group when its condition is one of these two switches; readRow
// leaves the group out while the feature is off.
bool isAccrual(const ParamColumn& c) {
    return c.condition == ParamCondition::Switch
           && (c.switchName == QLatin1String("accrual") || c.switchName == QLatin1String("recdevpla"));
}

// The columns with their own coding are tested by name before the kind, because the generic branch
// for their kind would lose codes such as "B" or "T". Each two-way choice has a fallback, so an
// empty or unknown code still selects something: cajustarev "" gives "P", cindcierre "" gives "F".
Value shown(const ParamColumn& c, const Value& stored) {
    const QString name = c.def.name;
    if (name == QLatin1String("cajustarev")) return Value(trimmedText(stored) == QLatin1String("C") ? "C" : "P");
    if (name == QLatin1String("cindcierre")) return Value(trimmedText(stored) == QLatin1String("P") ? "P" : "F");
    if (name == QLatin1String("cstapladev")) {
        const QString s = trimmedText(stored);
        return Value(s == QLatin1String("T") || s == QLatin1String("P") ? s : QStringLiteral("A"));
    }
    if (name == QLatin1String("cglosalbru")) {
        const QString s = trimmedText(stored);
        return Value(s == kYes || s == QLatin1String("B") ? kYes : kNo);
    }
    if (name == QLatin1String("cpefrebaex")) return Value(trimmedText(stored) == kYes ? kYes : kNo);
    switch (c.def.kind) {
    case schema::ColumnKind::Flag: return Value(trimmedText(stored) == kYes ? kYes : kNo);
    case schema::ColumnKind::Date:
    // A null date stays null so that the control shows empty; it must not become some default day.
    case schema::ColumnKind::Timestamp: return stored.isNull() ? Value() : Value(stored.toDate());
    case schema::ColumnKind::Numeric: return Value(stored.toDecimal());
    case schema::ColumnKind::Whole:
    case schema::ColumnKind::BigWhole: return Value(stored.toInt());
    default: return Value(trimmedText(stored));
    }
}

}  // namespace

QString oneLine(const QString& text, int width) {
    // The pair CR LF comes first in the alternation so that it counts as one break: "a\r\nb" gives
    // "a b", where matching CR and LF separately would give two blanks.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString s = text;
    s.replace(breaks, QStringLiteral(" "));
    s = s.toUpper().trimmed();
    // The cut follows the upper-casing because that can lengthen a text (ß becomes SS). The second
    // trim removes a blank left at the cut: "abc def" with width 4 becomes "ABC ", then "ABC". A
    // width of 0 or less means no limit.
    if (width > 0 && s.size() > width) s = s.left(width).trimmed();
    return s;
}

ReadResult readRow(const Cursor& row, const CreditParamColumnList& list) {
    ReadResult r;
    const bool accrual = list.switches().prp_cactdeveng == kYes;
    for (const QString& name : list.columns()) {
        const ParamColumn* c = paramColumn(name);
        // Skipped columns get no key at all, so a later lookup finds a default Value for them.
        if (!c || (isAccrual(*c) && !accrual)) continue;
        // A column the cursor does not carry is treated as null, and shown then gives it the empty
        // form of its kind.
        const Value stored = row.hasColumn(name) ? row.value(name) : Value();
        r.view.insert(name.toLower(), c->role == ParamRole::Passed ? stored : shown(*c, stored));
    }
    // The stored code of gross salary, kept while the box stays ticked.
    r.view.insert(QStringLiteral("cglosalbru.stored"), Value(trimmedText(row.value(QStringLiteral("cglosalbru")))));
    // Runs after the loop because it overwrites the amounts the loop has just inserted, and it
    // needs cusarancrl already normalised in the view.
    if (!ticked(r.view, "cusarancrl")) {
        r.view.insert(QStringLiteral("nmtorangmi"), Value(Decimal()));
        r.view.insert(QStringLiteral("nmtorangma"), Value(Decimal()));
    }
    const QString mode = trimmedText(row.value(QStringLiteral("cmodcalcin")));
    // At most one box is ticked. A stored code other than these three leaves all of them "N",
    // which assignments writes back as "CF".
    for (const char* m : {"CN", "CD", "CF"})
        r.view.insert(QStringLiteral("modo_") + QString::fromLatin1(m).toLower(), Value(mode == QLatin1String(m) ? kYes : kNo));
    const QString emits = trimmedText(row.value(QStringLiteral("cemiproduc")));
    const QString show = trimmedText(row.value(QStringLiteral("cmuesdeduc")));
    // Writes all three keys on each call, so ticking one choice clears the other two.
    auto choose = [&r](const char* ticks) {
        for (const char* k : {"prod_emite", "prod_muestra", "prod_ninguno"})
            r.view.insert(QString::fromLatin1(k), Value(qstrcmp(k, ticks) == 0 ? kYes : kNo));
    };
    // The two stored flags become one three-way choice: "S"/"N" is prod_emite, "N"/"S" is
    // prod_muestra and "N"/"N" is prod_ninguno. The pair "S"/"S" fits none of them, so it inserts
    // no prod_ key and is reported through productClash.
    if (emits == kYes && show == kNo) choose("prod_emite");
    else if (emits == kNo && show == kYes) choose("prod_muestra");
    else if (emits == kNo && show == kNo) choose("prod_ninguno");
    else if (emits == kYes && show == kYes) r.productClash = true;
    // The raw flags leave the view because assignments works them out again from the prod_ ticks;
    // keeping them would give two sources for one value.
    r.view.remove(QStringLiteral("cemiproduc"));
    r.view.remove(QStringLiteral("cmuesdeduc"));
    return r;
}

QStringList counterColumns(const CreditParamColumnList& list) {
    QStringList out;
    for (const QString& name : list.columns())
        if (const ParamColumn* c = paramColumn(name); c && c->role == ParamRole::Counter) out << name;
    return out;
}

// The order of the branches matters: the role decides first, then the rules tied to a column name,
// then the general rule of the kind. A new rule for a named column must stand before the kind
// tests, or the general rule takes it.
ColumnValues assignments(const View& view, const CreditParamColumnList& list) {
    ColumnValues out;
    const bool accrualOn = list.switches().prp_cactdeveng == kYes;
    const bool registered = ticked(view, "cregistrad");
    for (const QString& name : list.columns()) {
        const ParamColumn* c = paramColumn(name);
        if (!c || !list.writes(name) || c->role == ParamRole::Counter) continue;
        const QString key = name.toLower();
        const Value v = view.value(key);
        Value out1;
        if (c->role == ParamRole::Fixed) {
            out1 = c->fixed;
        } else if (c->role == ParamRole::Passed) {
            out1 = v;
        } else if (key == QLatin1String("cmodcalcin")) {
            // The first ticked box wins in the order CN, CD, and CF also serves when none is
            // ticked.
            out1 = Value(ticked(view, "modo_cn") ? "CN" : ticked(view, "modo_cd") ? "CD" : "CF");
        } else if (key == QLatin1String("cemiproduc")) {
            // With prod_ninguno ticked, this flag and cmuesdeduc below both come out "N".
            out1 = Value(ticked(view, "prod_emite") ? kYes : kNo);
        } else if (key == QLatin1String("cmuesdeduc")) {
            out1 = Value(ticked(view, "prod_muestra") ? kYes : kNo);
        } else if (key == QLatin1String("cajustarev")) {
            out1 = Value(v.toString() == QLatin1String("C") ? "C" : "P");
        } else if (key == QLatin1String("cindcierre")) {
            out1 = Value(v.toString() == QLatin1String("P") ? "P" : "F");
        } else if (key == QLatin1String("cglosalbru")) {
            const QString stored = view.value(QStringLiteral("cglosalbru.stored")).toString();
            // A clear box writes "N" whatever was stored. A ticked one keeps a stored "B", while a
            // stored "S" or "N" gives "S".
            out1 = Value(v.toString() != kYes ? kNo : stored == QLatin1String("B") ? QStringLiteral("B") : kYes);
        } else if (key == QLatin1String("cpefrebaex")) {
            out1 = list.isClient({"0320"}) ? Value(v.toString() == kYes ? kYes : kNo) : Value("");
        } else if (key == QLatin1String("ccondlabor")) {
            out1 = ticked(view, "capliconlb") ? Value(v.toString().trimmed()) : Value("");
        } else if (key == QLatin1String("nmtorangmi") || key == QLatin1String("nmtorangma")) {
            // Clearing cusarancrl writes zeros even if amounts are still present in the view.
            out1 = ticked(view, "cusarancrl") ? Value(v.toDecimal()) : Value(Decimal());
        } else if (key == QLatin1String("ndiascamli")) {
            out1 = ticked(view, "ccamliauto") ? v : Value(0);
        } else if (isLongText(key)) {
            // Must precede the general text branch, which only trims and would keep line breaks
            // and lower case.
            out1 = Value(oneLine(v.toString(), c->def.width));
        } else if (c->def.kind == schema::ColumnKind::Flag) {
            out1 = Value(v.toString() == kYes ? kYes : kNo);
        } else if (c->def.kind == schema::ColumnKind::Whole || c->def.kind == schema::ColumnKind::BigWhole) {
            out1 = Value(v.toDecimal().rounded(0));
        } else if (c->def.isText()) {
            out1 = Value(v.toString().trimmed());
        } else {
            out1 = v;
        }
        // The accrual columns follow the registration box when the feature is on.
        if (accrualOn && !registered) {
            // These resets come after the chain so that they replace whatever the controls gave.
            // With the feature off nothing is reset here.
            if (key == QLatin1String("dfecinidev")) out1 = Value();
            if (key == QLatin1String("ctipdeveng") || key == QLatin1String("ctipdevrev")) out1 = Value("");
            if (key == QLatin1String("cnomoradia") || key == QLatin1String("crecdevpla")) out1 = Value(kNo);
            if (key == QLatin1String("ndiasnodev")) out1 = Value(0);
            if (key == QLatin1String("cstapladev")) out1 = Value("P");
        }
        // The conversion to the column's definition comes last, so the reset values pass through
        // it too.
        out.emplace_back(name, schema::toColumn(c->def, out1));
    }
    return out;
}

Surplus readSurplus(const Cursor& rows) {
    Surplus s;
    // An empty cursor returns the defaults, with an empty line and a null end date.
    if (rows.isEmpty()) return s;
    s.line = trimmedText(rows.value(0, QStringLiteral("ccodigolin")));
    // surplusMonths must name at least twelve columns, and its order fixes which column each array
    // position holds; surplusValues uses the same index to write them back.
    for (int i = 0; i < 12; ++i) s.months[i] = rows.value(0, surplusMonths().at(i)).toDecimal();
    const Value end = rows.value(0, QStringLiteral("dfecfinint"));
    if (!end.isNull()) s.endDate = end.toDate();
    s.charge = trimmedText(rows.value(0, QStringLiteral("ccodigocar")));
    s.entryType = trimmedText(rows.value(0, QStringLiteral("ctipasient")));
    s.calcDate = rows.value(0, QStringLiteral("dfecalcint"));
    return s;
}

ColumnValues surplusValues(const Surplus& s) {
    const auto& defs = surplusColumnDefs();
    ColumnValues v;
    v.emplace_back(QStringLiteral("ccodigolin"), Value(s.line.trimmed()));
    // Four decimals are kept: 0.33333 is written as 0.3333.
    for (int i = 0; i < 12; ++i) v.emplace_back(surplusMonths().at(i), Value(s.months[i].rounded(4)));
    // An invalid QDate is written as null, the counterpart of readSurplus leaving endDate unset
    // for a null column.
    v.emplace_back(QStringLiteral("dfecfinint"), s.endDate.isValid() ? Value(s.endDate) : Value());
    v.emplace_back(QStringLiteral("ccodigocar"), Value(s.charge.trimmed()));
    v.emplace_back(QStringLiteral("ctipasient"), Value(s.entryType.trimmed()));
    v.emplace_back(QStringLiteral("dfecalcint"), s.calcDate);
    // The loop binds by reference and converts the values in place; a column without a definition
    // keeps its value as built.
    for (auto& [column, value] : v)
        if (const auto* d = schema::findColumn(defs, column)) value = schema::toColumn(*d, value);
    return v;
}

}  // namespace creditparam
