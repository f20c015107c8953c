#pragma once
// The rules of an extraordinary cash concept (caconcextr) that depend only on its values,
// as data and pure functions, so every operator, change and save check runs as a case:
//   - what each operator ("D" deposit, "R" withdrawal, "C" exchange) may carry, and what a
//     change of operator or of the payable check clears;
//   - the shared counters a global concept may name (the closed list of the products
//     parameters' counters; a stored name outside it is refused, never put into SQL);
//   - the save checks, in their order, with message, title and focus.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cashdesk {

enum class ConceptOperator { Deposit, Withdrawal, Exchange };

// "D", "R", "C"; a stored value other than "D" or "R" reads as an exchange.
QString operatorCode(ConceptOperator op);
ConceptOperator operatorOf(const QString& code);

// The marks a concept may carry; each operator allows some of them.
enum class ConceptMark { Payable, Refund, Factoring, MemberRelation, Expense };

struct OperatorRule {
    ConceptMark mark;
    const char* name;   // the column it is stored in
    bool deposit, withdrawal, exchange;
};
// One row per mark: which operators may carry it.
const std::vector<OperatorRule>& operatorRules();
bool mayCarry(ConceptOperator op, ConceptMark mark);

// The options of a concept that the operator rules touch.
struct ConceptMarks {
    ConceptOperator op = ConceptOperator::Deposit;
    bool payable = false;
    QString supplier;
    QString account;
    bool expense = false;
    bool refund = false;
    QString factoring = QStringLiteral("N");   // "N", "F" factoring, "D" discounts
    bool memberRelation = false;
    bool operator==(const ConceptMarks&) const = default;
};

// The user changed the operator: the refund and member-relation marks are cleared, and
// so is every mark the new operator may not carry (the payable with its supplier).
ConceptMarks afterOperatorChange(ConceptMarks m, ConceptOperator op);
// The payable check ticked (the concept account emptied; only under a deposit) or
// unticked (the supplier emptied).
ConceptMarks afterPayableChange(ConceptMarks m, bool ticked);
// The rules every saved row keeps: marks the operator may not carry are cleared, a
// payable has no concept account, no payable has no supplier.
ConceptMarks conformed(ConceptMarks m);

// A tax percentage brought into 0 to 100; *clamped tells whether it changed.
double clampedTax(double percent, bool* clamped = nullptr);

// The largest starting number of a concept's own counter (it keeps six digits).
constexpr qint64 kMaxOwnCounter = 999999;

// The shared counters a global concept may be created on: only the first one.
QStringList offeredCounterNames();
// The stored form of a counter name ("nConsecu01"), or empty for a name outside the
// shared counters' list (case and blanks around it not minded).
QString storedCounterName(const QString& name);

// What the save check looks at.
struct ConceptSaveInput {
    QString code;
    QString description;
    qint64 ownCounter = 0;
    bool global = false;
    QString counterName;
    double tax = 0;
    bool payable = false;
    QString supplier;
    bool factoring = false;
    QString factoringKind;   // "F", "D" or empty
    bool extraLists = false;   // client 0462: form of payment and external system shown
    QString formOfPayment;
    QString externalSystem;
    bool accountOpen = false;
    QString account;
    bool taxAccountOpen = false;
    QString taxAccount;
};

struct ConceptCheck {
    int step = 0;   // 0: passed
    QString message;
    QString title;
    QString focus;   // objectName of the control that takes the focus; empty: none
};

// The save checks in their order; the first that fails. `postingAccount` answers whether
// an account is a posting account of the chart.
ConceptCheck checkConceptSave(const ConceptSaveInput& in, const std::function<bool(const QString&)>& postingAccount);

}  // namespace cashdesk
