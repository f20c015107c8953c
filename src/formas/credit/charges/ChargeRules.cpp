/*
 * Applies what a change in one control does to the others, all of it on the form. newRow() and
 * modify() set the starting values and then run the same rules that the clicks and the leaving of
 * controls run. baseRule() looks up its effects in a table by calculation base, methodRule()
 * splits percentage from amount, and smaller rules settle the boxes that need a certain base,
 * period base and method together. A later rule may overwrite what an earlier one enabled or
 * focused, so the order of calls decides the result. Lists come from ChargeLookups and messages go
 * through Dialogs.
 */
#include "ChargeRules.h"

#include "ChargeLookups.h"
#include "ChargeRecord.h"
#include "formas/credit/catalogues/CreditCatalogue.h"

#include "services/Dialogs.h"

#include <array>

namespace charge {

namespace {

const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");

// ------------------------------------------------------------------ the base table

struct BaseContext {
    const ChargeSetup& setup;
    bool percentage;
    QString periodBase;
    QString storedStepped;
};
using Effect = void (*)(ChargeForm&, const QString&, const BaseContext&);

void keep(ChargeForm&, const QString&, const BaseContext&) {}
void on(ChargeForm& f, const QString& c, const BaseContext&) { f.enable(c); }
void off(ChargeForm& f, const QString& c, const BaseContext&) { f.disable(c); }
void onTicked(ChargeForm& f, const QString& c, const BaseContext&) {
    f.enable(c);
    f.tick(c, true);
}
void onCleared(ChargeForm& f, const QString& c, const BaseContext&) {
    f.enable(c);
    f.clear(c);
}
// off() locks a control and keeps its value; this one drops the value too, since written() saves a
// locked box like any other and an old tick would reach the row.
void offCleared(ChargeForm& f, const QString& c, const BaseContext&) { f.clearAndDisable(c); }
void shownOn(ChargeForm& f, const QString& c, const BaseContext&) {
    f.show(c, true);
    f.enable(c);
}
void hidden(ChargeForm& f, const QString& c, const BaseContext&) {
    f.show(c, false);
    f.disable(c);
}
// The client test is the one minimumApplies() makes for a disbursement, so the box shows just
// where its amount is written; a client added to one belongs in the other.
void minimumOfDisbursement(ChargeForm& f, const QString& c, const BaseContext& x) {
    (x.setup.list.isClient({"0071"}) ? shownOn : hidden)(f, c, x);
}
void plusLocked(ChargeForm& f, const QString& c, const BaseContext&) {
    f.set(c, kPlus);
    f.disable(c);
}
void minusOpen(ChargeForm& f, const QString& c, const BaseContext&) {
    f.set(c, kMinus);
    f.enable(c);
}
// On a disbursement the ranges take this effect and the request box the next one: method "P" opens
// the ranges and clears the request box, method "M" does the reverse.
void onForPercentage(ChargeForm& f, const QString& c, const BaseContext& x) { (x.percentage ? on : offCleared)(f, c, x); }
void onForAmount(ChargeForm& f, const QString& c, const BaseContext& x) { (x.percentage ? offCleared : on)(f, c, x); }
// A period base already chosen stands: "S" stays "S", and only "" becomes "P".
void principalWhenNone(ChargeForm& f, const QString& c, const BaseContext&) {
    if (f.text(c).isEmpty()) f.set(c, kByPrincipal);
}
void none(ChargeForm& f, const QString& c, const BaseContext&) { f.set(c, QString()); }
// Capitalisation: "No" and locked (the rule of "No" then runs, in ChargeRules::baseRule).
void noLocked(ChargeForm& f, const QString& c, const BaseContext&) {
    f.set(c, kNo);
    f.disable(c);
}
void capitalisationOfPeriod(ChargeForm& f, const QString& c, const BaseContext& x) {
    (x.setup.switches().prp_cargpercap ? on : noLocked)(f, c, x);
}
void capitalisationOfDisbursement(ChargeForm& f, const QString& c, const BaseContext& x) {
    (x.setup.list.isClient({"0071"}) ? on : noLocked)(f, c, x);
}
void agesOfPeriod(ChargeForm& f, const QString& c, const BaseContext& x) {
    (x.periodBase == kByBalance && x.percentage ? on : offCleared)(f, c, x);
}
void steppedOfRequested(ChargeForm& f, const QString& c, const BaseContext& x) {
    if (!x.percentage) {
        hidden(f, c, x);
        return;
    }
    f.show(c, true);
    // Takes the stored switch, not the box: another base clears the box, and coming back to "S"
    // must show what the row holds.
    f.set(c, x.storedStepped == kYes ? kYes : kNo);
    f.enable(c);
}

struct BaseRow {
    QStringList columns;
    std::array<Effect, 6> byBase;   // Aprobado, Solicitado, Periodo, Desembolso, Nota débito, Saldo
};

// What each base does to each control, in the order the effects apply.
const std::vector<BaseRow>& baseTable() {
    static const std::vector<BaseRow> t = {
        {{kMinimum}, {shownOn, shownOn, hidden, minimumOfDisbursement, hidden, shownOn}},
        {{kModifiable}, {onTicked, onTicked, offCleared, on, onCleared, onTicked}},
        {{kIgnoreFrequency, kActivePeriodic, kByAmount}, {offCleared, offCleared, onCleared, offCleared, offCleared, offCleared}},
        {{kTerm, kMaturity, kCancellation}, {on, on, offCleared, on, on, on}},
        {{kRanges}, {offCleared, offCleared, offCleared, onForPercentage, offCleared, offCleared}},
        {{kRequest}, {offCleared, offCleared, offCleared, onForAmount, offCleared, offCleared}},
        {{kOperator}, {on, on, plusLocked, minusOpen, minusOpen, on}},
        {{kFinancing}, {on, on, offCleared, offCleared, offCleared, on}},
        {{kMethod}, {on, on, on, on, on, on}},
        {{kPeriodBase}, {none, none, principalWhenNone, none, none, none}},
        {{kCapitalise}, {on, on, capitalisationOfPeriod, capitalisationOfDisbursement, noLocked, on}},
        {{kDeferral}, {on, on, on, on, off, on}},
        {{kDeferralAccount}, {off, off, off, off, off, off}},
        {{kResignation}, {off, off, off, off, off, on}},
        {{kAges}, {offCleared, offCleared, agesOfPeriod, offCleared, offCleared, keep}},
        {{kStepped}, {offCleared, steppedOfRequested, offCleared, offCleared, offCleared, keep}},
        {{kPerPeriod}, {on, on, offCleared, on, offCleared, offCleared}},
    };
    return t;
}

// The position in byBase, so this order and the table's columns must change together: "D" gives 3,
// the fourth effect. An empty or unknown base gives -1 and baseRule() skips the table.
int baseIndex(const QString& base) {
    static const QStringList order = {kApproved, kRequested, kPeriod, kDisbursement, kDebitNote, kBalance};
    return int(order.indexOf(base));
}

// The controls that only some installations have, by their column.
const QStringList& optionalColumns() {
    static const QStringList c = {kStepped, kAges, kResignation, kPerPeriod, kZeroDisbursement,
                                  kFutureIncome, kThirdParties, kCostCentre};
    return c;
}

}  // namespace

// A column outside optionalColumns() passes without a look at the list. That match is
// case-sensitive, so a name must come in lower case; clickBox() converts it first.
bool ChargeRules::applies(const QString& column) const {
    return !optionalColumns().contains(column) || m_setup.list.has(column);
}

void ChargeRules::setList(std::vector<ListEntry>& list, std::vector<ListEntry> entries) {
    list = std::move(entries);
    ++f.listsVersion;
}

// ------------------------------------------------------------------ callbacks

void ChargeRules::showRow(const Cursor& row) {
    readRow(row, m_setup.list, f);
    lock();
}

// Only the enabled flags and the two modes change; values stay. modify() counts on this state,
// because for a period charge it opens a few controls and relies on the rest being locked.
void ChargeRules::lock() {
    f.editing = false;
    f.modifying = false;
    f.enableAll(false);
}

void ChargeRules::newRow(const QDate& workingDate, bool accountsEditable) {
    f.editing = true;
    f.modifying = false;
    f.enableAll(true);
    f.enable(kAccount, accountsEditable);
    for (const QString& c : {kCode, kDescription, kAccount}) f.set(c, QString());
    // Base, operator, method and capitalisation are set before the rules run below, because the
    // rules read them.
    f.set(kBase, kApproved);
    f.set(kOperator, kPlus);
    f.set(kMethod, kPercentageMethod);
    f.set(kCapitalise, kNo);
    for (const QString& c : {kFinancing, kModifiable, kIgnoreFrequency, kActivePeriodic, kByAmount, kStepped, kTerm,
                             kMaturity, kCancellation, kRanges, kRequest, kAges, kResignation, kPerPeriod, kFutureIncome,
                             kThirdParties, kZeroDisbursement})
        f.clear(c);
    if (m_setup.switches().prp_exocobcero) f.show(kZeroDisbursement, false);
    for (const QString& c : {kCreated, kModified}) {
        f.set(c, workingDate);
        f.disable(c);
    }
    f.disable(kMovementAccount);
    f.clearAndDisable(kPendingOnly);
    f.clearAndDisable(kDays);
    f.set(kCostCentre, f.costCentres.empty() ? QString() : f.costCentres.front().code);
    f.enable(kCostCentre);
    // A new charge starts from neutral values, not from the charge shown before.
    for (const QString& c : {kProduct, kNumerator, kMovementType, kMovementAccount, kDeferralAccount, kPeriodBase})
        f.set(c, QString());
    f.set(kUsesNumerator, kNo);
    for (const QString& c : {kDeferral, kPercentage, kAmount, kMinimum}) f.clear(c);
    f.clear(kOnInterest);
    capitalisationRule();

    methodRule();
    baseRule(false);
    // methodRule() has moved the focus to the percentage, so the code takes it only if set after
    // the rules.
    f.focus = kCode;
    f.clear(kHistorical);
    // Also after the rules: with base "A" historicalPenaltyRule() locks this box, and the right to
    // edit accounts then decides.
    f.enable(kHistorical, accountsEditable);
    f.clearAndDisable(kPenalty);
    f.clear(kOtherCharges);
    f.clear(kWarning);
    f.enable(kWarning);
}

void ChargeRules::modify(const QDate& workingDate, bool accountsEditable) {
    f.editing = true;
    f.modifying = true;
    const QString storedBase = base();
    f.enable(kWarning);
    for (const QString& c : {kFutureIncome, kThirdParties, kZeroDisbursement})
        if (applies(c)) f.enable(c);
    if (storedBase == kPeriod) {
        // A period charge keeps everything else locked.
        f.enable(kAccount, accountsEditable);
        if (percentageMethod()) {
            f.enable(kPercentage);
            f.enable(kOnInterest);
        } else {
            f.enable(kAmount);
        }
        for (const QString& c : {kIgnoreFrequency, kActivePeriodic, kByAmount, kStepped, kPendingOnly})
            if (applies(c)) f.enable(c);
        historicalPenaltyRule();
        includeOtherChargesRule();
    } else {
        f.enableAll(true);
        f.enable(kAccount, accountsEditable);
        for (const QString& c : {kCreated, kModified, kCode}) f.disable(c);
        methodRule();
        baseRule(false);
        // Run for "S", the rule would put the first product of the list in place of the stored
        // one.
        if (f.text(kCapitalise) != kYes) capitalisationRule();
        if (applies(kResignation)) f.enable(kResignation);
        f.focus = kDescription;
        f.disable(kMovementAccount);
        const bool notFixed = periodBase() != kFixed;
        f.enable(kDeferral, notFixed);
        f.enable(kMethod, notFixed);
        f.disable(kPendingOnly);
        f.set(kDays, Decimal());
        historicalPenaltyRule();
        if (base() == kPeriod && periodBase() == kByInstalment && percentageMethod())
            f.enable(kOtherCharges);
        else
            f.clearAndDisable(kOtherCharges);
    }
    f.set(kModified, workingDate);
    // Comes after the rules above, which open the percentage for method "P"; a charge by amount
    // must end with it at 0 and locked.
    if (f.ticked(kByAmount)) {
        f.set(kPercentage, Decimal());
        f.disable(kPercentage);
        f.clearAndDisable(kOnInterest);
    } else {
        f.enable(kPercentage, percentageMethod());
    }
    if (applies(kPerPeriod))
        f.enable(kPerPeriod, storedBase == kApproved || storedBase == kRequested || storedBase == kDisbursement);
    f.enable(kCostCentre);
}

// ------------------------------------------------------------------ the base and the method

void ChargeRules::enterBase() { f.enteredBase = base(); }

void ChargeRules::leaveBase() { baseRule(true); }

// newRow() and modify() pass false and run the table whatever base was entered before. From the
// user, entering with "A" and leaving with "P" runs the period effects, while "P" to "P" stops
// after the caption and the first locks, so the period base and boxes already set remain.
void ChargeRules::baseRule(bool fromUser) {
    const QString b = base();
    // Hidden and locked first for every base; the table shows it again for those that have it, and
    // an unknown base leaves it hidden.
    f.show(kMinimum, false);
    f.disable(kMinimum);
    f.enable(kPeriodBase, b == kPeriod);
    f.percentageCaption = b == kPeriod ? QStringLiteral("Porcentaje Mensual") : QStringLiteral("Porcentaje");
    f.disable(kDeferralAccount);
    // Choosing "Periodo" again keeps the period settings.
    if (fromUser && b == kPeriod && f.enteredBase == kPeriod) return;
    const int at = baseIndex(b);
    if (at >= 0) {
        for (const BaseRow& row : baseTable()) {
            // Built anew for each row, because an effect may change what later rows read: for a
            // period charge without a period base, kPeriodBase becomes "P" and the ages row then
            // sees it. The row of kPeriodBase must therefore stay above that of kAges.
            const BaseContext x{m_setup, percentageMethod(), periodBase(), f.storedStepped};
            for (const QString& c : row.columns)
                if (applies(c)) row.byBase[size_t(at)](f, c, x);
        }
        // The bases that fix the capitalisation at "No" run its rule.
        if ((b == kPeriod || b == kDisbursement || b == kDebitNote) && f.text(kCapitalise) != kYes) capitalisationRule();
    }
    // Not in the table, since these boxes hang on the period base and the method as well as the
    // base; they run last to see the values the table set.
    historicalPenaltyRule();
    includeOtherChargesRule();
}

// Both columns are saved, so the figure of the method not chosen is set to 0: going from "P" with
// 5 to "M" leaves percentage 0 and opens the amount.
void ChargeRules::methodRule() {
    if (percentageMethod()) {
        enableWhileEditing(kPercentage);
        f.enable(kOnInterest);
        f.focus = kPercentage;
        f.disable(kAmount);
        f.set(kAmount, Decimal());
        if (base() == kDisbursement) f.enable(kRanges);
    } else {
        if (base() == kDisbursement) f.enable(kRequest);
        f.clearAndDisable(kRanges);
        f.set(kPercentage, Decimal());
        f.disable(kPercentage);
        f.disable(kOnInterest);
        enableWhileEditing(kAmount);
        // modify() does not run this rule for a period charge, so a stored fixed amount survives
        // being opened.
        if (periodBase() == kFixed) f.set(kAmount, Decimal());
        f.focus = kAmount;
    }
    clearFinancingWhenUnfit();
    historicalPenaltyRule();
    includeOtherChargesRule();
}

void ChargeRules::clearFinancingWhenUnfit() {
    // The silent twin of guardFinancing(): much the same conditions, but a change of method just
    // drops the tick without a message.
    if (base() == kPeriod || f.text(kOperator) == kMinus || !percentageMethod()) f.clear(kFinancing);
}

// The two boxes differ when the combination fails: kPenalty is emptied, while kHistorical is only
// locked and keeps its tick, so newRow() clears it itself.
void ChargeRules::historicalPenaltyRule() {
    if (base() == kPeriod && periodBase() == kByBalance && percentageMethod()) {
        f.enable(kHistorical);
        f.enable(kPenalty);
    } else {
        f.disable(kHistorical);
        f.clearAndDisable(kPenalty);
    }
}

void ChargeRules::includeOtherChargesRule() {
    if (base() == kPeriod && periodBase() == kByInstalment && percentageMethod()) {
        f.enable(kOtherCharges);
        // Setting the form raises no click, so the effects of the present tick on its dependent
        // boxes are applied by hand.
        otherChargesClicked();
    } else {
        f.clearAndDisable(kOtherCharges);
    }
}

// ------------------------------------------------------------------ the period base

void ChargeRules::clickPeriodBase() {
    const QString p = periodBase();
    if ((p == kByPrincipal || p == kByBalance) && f.editing)
        onCleared(f, kByAmount, {m_setup, false, p, {}});
    else
        f.clearAndDisable(kByAmount);
    // A fixed charge takes an amount and defers nothing: choosing "F" turns method "P" into "M"
    // and sets the deferral to 0.
    if (p == kFixed) {
        f.set(kMethod, kAmountMethod);
        f.set(kDeferral, Decimal());
        f.set(kDeferralAccount, QString());
        f.disable(kDeferralAccount);
    }
    if (f.editing) {
        f.enable(kDeferral, p != kFixed);
        f.enable(kMethod, p != kFixed);
        f.tick(kModifiable, p == kFixed);
    }
    // Last, because it reads the method that "F" may just have changed; it then opens the matching
    // box and drops the financing tick if need be.
    methodRule();
}

void ChargeRules::leavePeriodBase() {
    historicalPenaltyRule();
    includeOtherChargesRule();
    if (base() == kDisbursement) onCleared(f, kRequest, {m_setup, false, {}, {}});
    else f.clearAndDisable(kRequest);
    if (applies(kAges)) {
        if (periodBase() == kByBalance && base() == kPeriod && percentageMethod()) f.enable(kAges);
        else f.clearAndDisable(kAges);
    }
}

// ------------------------------------------------------------------ capitalisation and the product chain

void ChargeRules::capitalisationRule() {
    if (f.text(kCapitalise) == kYes) {
        std::vector<ListEntry> products;
        // A failed read keeps the products already listed, and the first of those is chosen below;
        // with no products the choice is empty.
        if (readProducts(&products)) setList(f.products, std::move(products));
        if (!isClient({"0071"})) f.set(kUsesNumerator, kYes);
        f.enable(kProduct);
        f.set(kProduct, f.products.empty() ? QString() : f.products.front().code);
        if (m_setup.switches().prp_cargpercap)
            for (const QString& c : {kUsesNumerator, kNumerator, kMovementType, kMovementAccount}) f.enable(c);
        return;
    }
    // Client 0071 keeps the product of a disbursement charge.
    if (isClient({"0071"}) && base() == kDisbursement) return;
    for (const QString& c : {kProduct, kNumerator, kMovementType, kMovementAccount}) f.clearAndDisable(c);
    f.set(kUsesNumerator, kNo);
    f.disable(kUsesNumerator);
}

void ChargeRules::chooseProduct() { f.enable(kUsesNumerator, !f.text(kProduct).isEmpty()); }

// A failed read and an empty result end alike: without numbers the number is emptied and locked,
// without types the movement type is emptied. After a good read the number and the type are chosen
// anew, whatever stood there before.
void ChargeRules::leaveUsesNumerator() {
    const QString product = f.text(kProduct);
    std::vector<ListEntry> numbers;
    if (!product.isEmpty() && readNumbers(product, &numbers) && !numbers.empty()) {
        // Copied before the list is moved away, which leaves nothing to read the code from.
        const QString first = numbers.front().code;
        setList(f.numerators, std::move(numbers));
        if (f.text(kUsesNumerator) == kYes) {
            f.enable(kNumerator);
            f.set(kNumerator, first);
        } else {
            f.disable(kNumerator);
            // With numbers "002" and "003" and no numerator in use, "001" is added to the list so
            // that the locked control can show it.
            if (ChargeForm::ensureListed(f.numerators, QStringLiteral("001"))) ++f.listsVersion;
            f.set(kNumerator, QStringLiteral("001"));
        }
    } else {
        f.clearAndDisable(kNumerator);
    }
    std::vector<ListEntry> types;
    if (!product.isEmpty() && readAddingTypes(product, &types) && !types.empty()) {
        const QString first = types.front().code;
        setList(f.movementTypes, std::move(types));
        f.enable(kMovementType);
        f.set(kMovementType, first);
        chooseMovementType();
    } else {
        f.set(kMovementType, QString());
    }
}

void ChargeRules::chooseMovementType() {
    const QString code = f.text(kMovementType);
    f.disable(kMovementAccount);
    if (code.isEmpty()) return;
    for (const ListEntry& e : f.movementTypes)
        if (e.code == code) f.set(kMovementAccount, e.account);
}

// ------------------------------------------------------------------ the boxes

bool ChargeRules::guard(const QString& column, bool fits, const QString& text, const QString& title) {
    if (fits) return true;
    Dialogs::current().message(text, title, Dialogs::Icon::Information);
    f.clear(column);
    return false;
}

// Three tests, one after the other: a click may show two or three messages.
bool ChargeRules::guardFinancing() {
    Dialogs& d = Dialogs::current();
    bool fits = true;
    if (base() == kPeriod) {
        d.message(QStringLiteral("El cargo debe ser aplicable sobre el Solicitado o Aprobado"), kSystemTitle,
                  Dialogs::Icon::Information);
        fits = false;
    }
    if (f.text(kOperator) != kPlus) {
        d.message(QStringLiteral("El cargo debe ser aplicable sobre el Solicitado o Aprobado y debe Sumar"), kSystemTitle,
                  Dialogs::Icon::Information);
        fits = false;
    }
    if (!percentageMethod()) {
        d.message(QStringLiteral("El cargo debe ser aplicable sobre el Solicitado o Aprobado, debe Sumar y aplicarse en"
                                 " forma Porcentual"),
                  kSystemTitle, Dialogs::Icon::Information);
        fits = false;
    }
    if (!fits) f.clear(kFinancing);
    return fits;
}

// Term, maturity and cancellation shut each other out. Ranges and other charges shut out maturity
// and cancellation but leave the term, and ticking one of the three leaves them. An untick clears
// nothing.
void ChargeRules::exclude(const QString& column) {
    if (!f.ticked(column)) return;
    QStringList cleared;
    if (column == kTerm) cleared = {kMaturity, kCancellation};
    else if (column == kMaturity) cleared = {kTerm, kCancellation};
    else if (column == kCancellation) cleared = {kTerm, kMaturity};
    else if (column == kRanges || column == kOtherCharges) cleared = {kMaturity, kCancellation};
    for (const QString& c : cleared) f.clear(c);
}

void ChargeRules::clickBox(const QString& column) {
    const QString c = column.toLower();
    const bool ticked = f.ticked(c);
    if (c == kFinancing) {
        if (ticked) guardFinancing();
    } else if (c == kModifiable || c == kTerm || c == kMaturity || c == kCancellation || c == kRanges) {
        // Base "P" passes only with period base "F": "P" with "S" is refused, "A" passes.
        // Unticking is not tested.
        if (ticked)
            guard(c, !(base() == kPeriod && periodBase() != kFixed),
                  QStringLiteral("El cargo debe ser aplicable sobre el solicitado, aprobado, desembolso ó fijo."),
                  kSystemTitle);
        // If guard() refused, the box is clear by now and exclude() leaves the others alone.
        exclude(c);
    } else if (c == kHistorical || c == kPenalty) {
        if (ticked)
            guard(c, base() == kPeriod && periodBase() == kByBalance && percentageMethod(),
                  QStringLiteral("Aplica solo cuando se cálcula sobre Periodo, con Saldo y Porcentaje mensual"),
                  QStringLiteral("Validando..."));
        if (c == kPenalty) {
            // Reads the penalty box again instead of using the tick taken at the start, because
            // guard() may have cleared it.
            f.tick(kActivePeriodic, f.ticked(kPenalty));
            activePeriodicClicked();
        }
    } else if (c == kActivePeriodic) {
        activePeriodicClicked();
    } else if (c == kPendingOnly) {
        pendingOnlyClicked();
    } else if (c == kOtherCharges) {
        exclude(c);
        otherChargesClicked();
    } else if (c == kPerPeriod && applies(kPerPeriod)) {
        perPeriodClicked();
    }
}

// One chain: kActivePeriodic opens kPendingOnly, and kPendingOnly opens the days. Unticking the
// first empties and locks both that follow, except that client 0335 keeps the days open.
void ChargeRules::activePeriodicClicked() {
    if (f.ticked(kActivePeriodic)) {
        f.enable(kPendingOnly);
        return;
    }
    f.clearAndDisable(kPendingOnly);
    if (isClient({"0335"})) f.enable(kDays);
    else f.clearAndDisable(kDays);
}

void ChargeRules::pendingOnlyClicked() {
    if (f.ticked(kPendingOnly)) f.enable(kDays);
    else f.clearAndDisable(kDays);
}

// A tick forces kActivePeriodic on and locks it, and empties the boxes gathered in the list below;
// the deferral account and the stepped switch are locked but keep their values.
void ChargeRules::otherChargesClicked() {
    const bool on = f.ticked(kOtherCharges);
    QStringList others = {kWarning, kDeferral, kIgnoreFrequency, kPendingOnly, kDays, kByAmount};
    if (applies(kPerPeriod)) others << kPerPeriod;
    if (on) {
        f.tick(kActivePeriodic, true);
        f.disable(kActivePeriodic);
        for (const QString& c : others) f.clearAndDisable(c);
        f.disable(kDeferralAccount);
        if (applies(kStepped)) f.disable(kStepped);
        return;
    }
    f.enable(kActivePeriodic);
    for (const QString& c : others) f.enable(c);
    f.enable(kDeferralAccount);
    if (applies(kStepped)) f.enable(kStepped);
}

void ChargeRules::perPeriodClicked() {
    const bool exists = m_setup.switches().prp_exocobcero;
    if (f.ticked(kPerPeriod)) {
        if (exists) f.show(kZeroDisbursement, true);
        return;
    }
    const int found = chargeHasRows(QStringLiteral("crcargperi"), paddedCode(f.text(kCode)));
    // Any answer but 0 puts the tick back: 1 means rows exist, -1 that the read failed, and
    // without an answer the box must not be cleared. Code "7" is looked up as "0007".
    if (found != 0) {
        if (found > 0)
            Dialogs::current().message(
                QStringLiteral("No se puede desmarcar este parámetro, ya que el cargo está ingresado en el mantenimiento de"
                               " cargos variables por periodo y cantidad de créditos, por lo tanto debe eliminarlo"
                               " primero desde dicho mantenimiento."),
                QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        else
            credit::showFailedLookup(QStringLiteral("Mensaje del sistema"));
        f.tick(kPerPeriod, true);
        return;
    }
    if (exists) {
        f.clear(kZeroDisbursement);
        f.show(kZeroDisbursement, false);
    }
}

void ChargeRules::leaveByAmount() {
    if (f.ticked(kByAmount)) {
        f.set(kPercentage, Decimal());
        f.disable(kPercentage);
    } else {
        f.enable(kPercentage, percentageMethod());
    }
}

// ------------------------------------------------------------------ entering and leaving boxes

bool ChargeRules::enterDays() {
    if (isClient({"0335"})) return true;
    const bool fits = base() == kPeriod && periodBase() == kByInstalment && f.ticked(kActivePeriodic) &&
                      f.ticked(kPendingOnly);
    if (!fits) {
        f.set(kDays, Decimal());
        return false;
    }
    return m_setup.prp_calculointeresdiario;
}

bool ChargeRules::leavePercentage() {
    const Decimal v = f.number(kPercentage);
    // Both ends belong to the range: 0 and 100 pass, 100.01 is refused and the focus returns.
    if (v >= Decimal() && v <= Decimal(100)) return true;
    Dialogs::current().message(QStringLiteral("El porcentaje debe estar entre 0 y 100"), QStringLiteral("Mensaje del sistema"),
                               Dialogs::Icon::Information);
    f.focus = kPercentage;
    return false;
}

bool ChargeRules::leaveNonNegative(const QString& column) { return !f.number(column).isNegative(); }

bool ChargeRules::leaveDeferral() {
    const Decimal v = f.number(kDeferral);
    if (v < Decimal() || v > Decimal(100)) {
        Dialogs::current().message(
            QStringLiteral("El porcentaje a diferir debe estar entre 0% y 100%, corrijalo para continuar"),
            QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        f.focus = kDeferral;
        return false;
    }
    f.set(kDeferralAccount, QString());
    // A deferral of 0 needs no account: 0 locks the control, 25 opens it.
    f.enable(kDeferralAccount, v > Decimal());
    return true;
}

void ChargeRules::leaveCode() { f.set(kCode, paddedCode(f.text(kCode))); }

}  // namespace charge
