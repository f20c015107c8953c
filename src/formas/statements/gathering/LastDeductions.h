#pragma once
// The last payroll deduction of each product instance of a block of members: the date the
// statement shows it by (fecha_mov) and its amount, by the installation's rule. The
// instances and their movements are read once per block and the rule is applied here.
#include "BuiltReads.h"
#include "InstanceKey.h"
#include "RunOptions.h"

#include "core/Decimal.h"
#include "db/Value.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class Connection;

namespace statements {

// One movement of an instance, newest first in a block's reads.
struct DeductionMovement {
    QDate day;                    // dfechamovi
    std::optional<QDate> cutOff;  // dfechacort
    QString origin;               // corigmovim
    Decimal amount;               // nmontomovi + nintermovi
};

struct LastDeduction {
    std::optional<QDate> day;     // the date shown, none when the instance has none
    Decimal amount;               // demovi and CuotaPorc
};

// An instance's last deduction with its date as the statement lines show it (dd/MM/yyyy;
// empty without one), made once for all the instance's lines.
struct ShownDeduction {
    LastDeduction deduction;
    QString dayText;
};

// The rule over an instance's update date (dfecactman) and its movements, newest first.
LastDeduction lastDeductionOf(const RunOptions& o, const std::optional<QDate>& updated,
                              const std::vector<DeductionMovement>& movements);

class LastDeductions {
public:
    LastDeductions(Connection& c, const RunOptions& options);
    // The block's instances (of the run's product table and, for a history, the chosen
    // closing) and their movements; false when a read failed (in the error log).
    bool read(const QStringList& ids);
    // The reads read() sends for these members, in its order.
    std::vector<std::pair<QString, Params>> statements(const QStringList& ids) const;
    // The instance of a member, product and instance number; none when there is none.
    std::optional<LastDeduction> of(const QString& member, const QString& product, const QString& instance) const;
    // The same with its date's text; null when there is none (valid until the next read).
    const ShownDeduction* shown(const QString& member, const QString& product, const QString& instance) const;

    // One instance of a member: its product and number, each without surrounding blanks.
    struct Instance {
        QString product, instance;
        ShownDeduction shown;
    };
    // A member's instances, by product and number, each once; what instancesOf answers.
    using Instances = std::vector<Instance>;
    // The instances of a member (compared without surrounding blanks); null when it has
    // none (valid until the next read). A statement's lines are its member's: its member
    // is looked up once, each line's instance then among a few (shownIn).
    const Instances* instancesOf(const QString& member) const;
    // The instance of a product and number among a member's (null: none); null when
    // there is none.
    static const ShownDeduction* shownIn(const Instances* instances, QStringView product, QStringView instance);

private:
    std::vector<std::pair<QString, Params>> build(const QStringList& ids) const;

    Connection& m_conn;
    const RunOptions& m_opt;
    // The block's instances by member (without surrounding blanks), each member's sorted
    // by product and number: a line's look-up hashes no key of its own and trims nothing.
    QHash<QString, Instances> m_of;
    mutable BuiltReads<QStringList> m_built;   // statements()'s, by the members
};

}  // namespace statements
