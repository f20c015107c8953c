#pragma once
// The stored withdrawal periods of a product (caperireti): read, replaced as a whole in
// one transaction, one period deleted at once.
#include "WithdrawalPeriodRules.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk {

class WithdrawalPeriodStore {
public:
    explicit WithdrawalPeriodStore(Connection& c) : m_c(c) {}

    // The periods of the product, by first day; false when the read failed.
    bool load(const QString& product, std::vector<WithdrawalPeriod>* out);
    // Replaces the product's periods by `rows`, numbered "01".. in their order, in one
    // transaction: at the first failed statement nothing changes. The rows must have
    // passed checkPeriodsSave (refused again here: false with its message).
    // With an audit action, its line (on `screen`) is written in the same transaction.
    bool save(const QString& product, const std::vector<WithdrawalPeriod>& rows, const QString& auditAction = {},
              const QString& screen = {});
    // Deletes the stored period with these days (and its audit line, as above).
    bool remove(const QString& product, const WithdrawalPeriod& period, const QString& auditAction = {},
                const QString& screen = {});

    // Why the last call failed (the engine's text, or the refusal's message).
    QString error() const { return m_error; }

private:
    Connection& m_c;
    QString m_error;
};

}  // namespace cashdesk
