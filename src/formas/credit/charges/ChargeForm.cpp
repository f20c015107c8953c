/*
 * Sorts the screen's controls into kinds and gives each kind its empty value. controlColumns() is
 * what enableAll() and the record reader loop over, while isCheckBox() and isNumberBox() decide
 * how clear(), reading and writing treat a column; a column in neither counts as text, a choice or
 * a date.
 */
#include "ChargeForm.h"

namespace charge {

// A control left out of this list would be neither read from a row nor locked with the others.
const QStringList& controlColumns() {
    static const QStringList c = {
        kCode,         kDescription, kBase,        kOperator,         kMethod,           kPercentage,  kAccount,
        kCapitalise,   kAmount,      kCreated,     kModified,         kProduct,          kNumerator,   kMovementType,
        kMovementAccount, kUsesNumerator, kFinancing, kPeriodBase,    kModifiable,       kDeferral,    kDeferralAccount,
        kTerm,         kMaturity,    kCancellation, kIgnoreFrequency, kActivePeriodic,   kByAmount,    kPendingOnly,
        kHistorical,   kWarning,     kRanges,      kMinimum,          kOtherCharges,     kRequest,     kPenalty,
        kDays,         kOnInterest,  kStepped,     kAges,             kResignation,      kPerPeriod,   kZeroDisbursement,
        kFutureIncome, kThirdParties, kCostCentre,
    };
    return c;
}

// kCapitalise and kUsesNumerator also hold "S" or "N" but are absent here, so clear() empties them
// to "" and the record code names them apart.
bool isCheckBox(const QString& column) {
    static const QStringList boxes = {kFinancing,   kModifiable,  kTerm,          kMaturity,  kCancellation,
                                      kIgnoreFrequency, kActivePeriodic, kByAmount, kPendingOnly, kHistorical,
                                      kWarning,     kRanges,      kOtherCharges,  kRequest,   kPenalty,
                                      kOnInterest,  kStepped,     kAges,          kResignation, kPerPeriod,
                                      kZeroDisbursement, kFutureIncome, kThirdParties};
    return boxes.contains(column, Qt::CaseInsensitive);
}

bool isNumberBox(const QString& column) {
    static const QStringList numbers = {kPercentage, kAmount, kDeferral, kMinimum, kDays};
    return numbers.contains(column, Qt::CaseInsensitive);
}

void ChargeForm::clear(const QString& column) {
    if (isCheckBox(column)) set(column, kNo);
    else if (isNumberBox(column)) set(column, Decimal());
    else if (column.compare(kCreated, Qt::CaseInsensitive) == 0 || column.compare(kModified, Qt::CaseInsensitive) == 0)
        set(column, Value());
    else set(column, QString());
}

void ChargeForm::enableAll(bool on) {
    for (const QString& c : controlColumns()) enable(c, on);
}

// True means the list grew, which callers use to raise listsVersion. The code is matched exactly,
// and the new entry shows the code itself and has no account.
bool ChargeForm::ensureListed(std::vector<ListEntry>& list, const QString& code) {
    if (code.isEmpty()) return false;
    for (const ListEntry& e : list)
        if (e.code == code) return false;
    list.push_back({code, code, {}});
    return true;
}

std::vector<ListEntry> firstNumerators() {
    std::vector<ListEntry> n;
    for (int i = 1; i <= 10; ++i) {
        // Three digits with leading zeros: 1 gives "001" and 10 gives "010".
        const QString code = QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
        n.push_back({code, code, {}});
    }
    return n;
}

}  // namespace charge
