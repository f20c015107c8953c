#pragma once
// The bulk application of an amount, without widgets: a surplus or a loss (the sign of
// the movement type chosen) shared out over the instances of one product held by the
// members of one condition, payroll type and employer (or all), optionally of one
// instance number, in proportion to a base per instance, and added to the principal or
// to the interest balance of each.
//
//   - plan(): the member set (socio_0148) with the movement sums up to the cut-off day in
//     one grouped query; the base ("Principal": principal less the movement sum; "Ambos":
//     principal + interest less the movement sum); the shares as Decimal, two decimals,
//     adding up exactly to the amount (largest remainder). An instance whose base is not
//     above zero takes no share; one whose base is negative is listed (a share against
//     the type's sign would move money the wrong way). A total base of zero is refused.
//   - run(): in ONE transaction, the instances with a share claimed first, in the order
//     of their keys (rowclaim::claimInKeyOrder); then per instance with a share: the
//     number from the movement type's counter, the movement "10" (magnitudes; the type's
//     operator signs them), the journal entry when the product's cascotrans and its
//     type's cmanconsec allow (debit and credit chosen by the sign), the balance; and the
//     audit line "17" with product, amount, type and count. The first failure rolls everything back. The numbers and
//     the entries are decided per instance in C++ and kept as one staged row each; the
//     balances, entries and movements are then written by set-based statements over them.
#include "core/Decimal.h"
#include "core/StepTimer.h"
#include "services/MemberWords.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace savings::amountapplication {

enum class Base { Principal = 1, Both = 2 };
enum class Target { Principal = 1, Interest = 2 };

struct Input {
    QString product;
    QString memberCondition, payrollType;
    QString employer;          // "%" or empty: every employer
    QString number;            // empty: every instance number
    QDate cutOff;
    QString movementType;
    Decimal amount;            // above zero; the movement type gives the sign
    Base base = Base::Principal;
    Target target = Target::Interest;
    QString user;
    QDate workingDate;
    QString memberWord = memberwords::singular();   // vpbc_asociado
    QString screen = QStringLiteral("defpredist");
};

// One row of socio_0148.
struct Row {
    QString cidasociad, cnombreaso, ccondasoci, ctipoplani, ccoddeducc, deducc, cnumdeducc;
    Decimal nmtoprinci, nmtointere, suma, recon, scalcu, factor, intere, total;
    bool excluded = false;   // a negative base: no share
};

struct Plan {
    bool ok = false;
    QString message, title;
    QString sign;             // "+" or "-"
    Decimal signedAmount;
    std::vector<Row> rows;
    QStringList excluded;     // "1-100 0005-001" of the rows with a negative base
};

struct Result {
    bool ok = false;
    QString message, title;
    int written = 0;          // movements written
    std::vector<StepTimer::Step> steps;   // where the run's time went, for the benchmark
};

class BulkAmountApplication {
public:
    explicit BulkAmountApplication(Connection& c) : m_c(c) {}

    Plan plan(const Input& input);
    Result run(const Input& input, const Plan& plan);

    // The notice of the amount's sign: "Usted va Aplicar una Perdida" / "... Super Habit ".
    static QString signNotice(const QString& sign);
    static QString zeroBaseMessage();
    static QString successMessage();   // "EL PROCESO SE REALIZO SATISFACTORIAMENTE"
    static QString failureMessage();

    // Shares of `amount` (two decimals, not negative) proportional to `bases` (each 0 or
    // more, at least one above 0) that add up exactly to it.
    static std::vector<Decimal> shares(const Decimal& amount, const std::vector<Decimal>& bases);

private:
    Connection& m_c;
};

}  // namespace savings::amountapplication
