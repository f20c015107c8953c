/*
 * Turns a charge row into form values and form values into a save statement. readRow() passes each
 * listed column through readValue(), which forces codes it does not know to a fixed choice or to
 * none, then sets caption, visibility and lists. statement() passes each listed column through
 * written(), which applies the rules that tie one column to another. Both follow the
 * ChargeColumnList, so an optional column the installation lacks stays out of the statement.
 */
#include "ChargeRecord.h"

#include "core/Text.h"

namespace sc = schema::credit;

namespace charge {

namespace {

const QStringList kBases = {kApproved, kRequested, kPeriod, kDisbursement, kDebitNote, kBalance};
const QStringList kPeriodBases = {kByPrincipal, kByBalance, kFixed, kByDisbursement, kByInstalment};

const schema::ColumnDef& defOf(const QString& column) {
    // Static because a reference to it is returned; it serves a column the schema does not define.
    static const schema::ColumnDef none;
    const schema::ColumnDef* d = schema::findColumn(sc::chargeColumnDefs(), column);
    return d ? *d : none;
}

QString stored(const Cursor& row, const QString& column) {
    return row.hasColumn(column) ? row.value(column).toString().trimmed() : QString();
}

Value readValue(const Cursor& row, const QString& column) {
    // A column the cursor lacks reads as null and falls through to the defaults below: minus for
    // the operator, "M" for the method, "N" for a box, 0 for a number.
    const Value v = row.hasColumn(column) ? row.value(column) : Value();
    if (column == kOperator) return Value((v.toString() == kPlus || v.toString() == QLatin1String("~")) ? kPlus : kMinus);
    if (column == kMethod) return Value(v.toString().trimmed() == kPercentageMethod ? kPercentageMethod : kAmountMethod);
    if (column == kBase) return Value(kBases.contains(v.toString().trimmed()) ? v.toString().trimmed() : QString());
    if (column == kPeriodBase)
        return Value(kPeriodBases.contains(v.toString().trimmed()) ? v.toString().trimmed() : QString());
    if (column == kCreated || column == kModified) {
        const QDate d = v.toDate();
        return d.isValid() ? Value(d) : Value();
    }
    if (isCheckBox(column) || column == kCapitalise || column == kUsesNumerator)
        return Value(v.toString().trimmed() == kYes ? kYes : kNo);
    if (isNumberBox(column)) return Value(v.isNull() ? Decimal() : v.toDecimal());
    return Value(v.toString().trimmed());
}

}  // namespace

// Saving, the look-up of period rows and the code box all pad through here, so the three agree on
// the key.
QString paddedCode(const QString& typed) { return text::padLeft(typed.trimmed(), sc::kChargeKeyWidth); }

bool minimumApplies(const QString& base, const ChargeColumnList& list) {
    return base == kApproved || base == kRequested || (base == kDisbursement && list.isClient({"0071"}));
}

void readRow(const Cursor& row, const ChargeColumnList& list, ChargeForm& form) {
    const bool has = !row.eof();
    for (const QString& column : controlColumns()) {
        if (!list.has(column) || !has) {
            form.clear(column);
            continue;
        }
        form.set(column, readValue(row, column));
    }
    const QString base = form.text(kBase);
    if (base == kPeriod)
        form.percentageCaption = QStringLiteral("Porcentaje mensual");
    else if (base != kBalance)
        form.percentageCaption = QStringLiteral("Porcentaje");
    form.show(kMinimum, minimumApplies(base, list));
    // Kept apart from the box because the base rules may clear the box; steppedOfRequested() takes
    // the tick back from here.
    form.storedStepped = has ? stored(row, kStepped) : QString();
    if (list.switches().prp_exocobcero) form.show(kZeroDisbursement, form.ticked(kPerPeriod));
    // A stored product, number or movement type that the lists do not offer stays shown.
    bool changed = ChargeForm::ensureListed(form.products, form.text(kProduct));
    // ensureListed() stands first in each "or": the other way round, an earlier true would skip
    // the call and the entry.
    changed = ChargeForm::ensureListed(form.numerators, form.text(kNumerator)) || changed;
    for (ListEntry& e : form.movementTypes)
        if (e.code == form.text(kMovementType) && e.account.isEmpty()) e.account = form.text(kMovementAccount);
    changed = ChargeForm::ensureListed(form.movementTypes, form.text(kMovementType)) || changed;
    if (changed) ++form.listsVersion;
}

Value written(const QString& column, const ChargeForm& form, const ChargeColumnList& list, MaintenanceAction action,
              const QDate& workingDate) {
    const schema::ColumnDef& def = defOf(column);
    const QString c = column.toLower();
    // The period base counts only for a period charge.
    const QString periodBase = form.text(kBase) == kPeriod ? form.text(kPeriodBase) : QString();
    Value v;
    if (c == kCode) {
        v = paddedCode(form.text(kCode));
    } else if (c == kOperator) {
        v = form.text(kOperator) == kPlus ? kPlus : kMinus;
    } else if (c == kPeriodBase) {
        v = periodBase;
    } else if (c == kModifiable) {
        // With base "P" and period base "F" this gives "S" even if the box is clear; with base "A"
        // a leftover "F" has already been dropped and the box decides.
        v = (form.ticked(kModifiable) || periodBase == kFixed) ? kYes : kNo;
    } else if (c == kMinimum) {
        // Hiding the minimum box does not empty it, so an amount typed under another base must be
        // replaced by 0 here.
        v = minimumApplies(form.text(kBase), list) ? form.number(kMinimum) : Decimal();
    } else if (c == kCreated) {
        const QDate shown = form.value(kCreated).toDate();
        v = QDateTime(action == MaintenanceAction::Insert || !shown.isValid() ? workingDate : shown, QTime(0, 0));
    } else if (c == kModified) {
        v = QDateTime(workingDate, QTime(0, 0));
    } else if (isCheckBox(c) || c == kCapitalise || c == kUsesNumerator) {
        v = form.ticked(c) ? kYes : kNo;
    } else if (c == kDays) {
        v = form.number(kDays).rounded(0).toLongLong();
    } else if (isNumberBox(c)) {
        v = form.number(c);
    } else {
        v = form.text(c);
    }
    return schema::toColumn(def, v);
}

SaveStatement statement(const ChargeForm& form, const ChargeColumnList& list, MaintenanceAction action,
                        const QDate& workingDate) {
    SaveStatement s;
    const QString key = paddedCode(form.text(kCode));
    s.vpbc_conditabla = {{sc::kChargeKey, key}};
    s.vpbc_llaveactua = {key};
    // A delete carries the key and no column values.
    if (action == MaintenanceAction::Delete) return s;
    for (const QString& column : list.columns()) {
        const Value v = written(column, form, list, action, workingDate);
        s.vpbc_insertabla.emplace_back(column, v);
        // The key finds the row in the update's condition, so it is not assigned.
        if (column.compare(sc::kChargeKey, Qt::CaseInsensitive) != 0) s.vpbc_updattabla.emplace_back(column, v);
    }
    return s;
}

}  // namespace charge
