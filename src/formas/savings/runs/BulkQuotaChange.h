#pragma once
// The bulk quota change, without widgets: the fixed quota and/or the percentage of every
// instance of one product whose member matches the member condition, employer and
// payroll type chosen (empty: all), in ONE transaction. Each changed instance leaves one
// collection-management row (crbitsegge, origin "P", the products-area management code
// and kind of procedure) and one quota-change row (decamcuota: the new value of each
// column, the old one as new for the column left alone).
//
// The values are checked again at the run against the chosen product (a bound of 0 is
// no bound), since the product may change after the boxes were filled. The log's
// consecutive is the highest of the member, operation, code and kind plus one, taken in
// the transaction; a consecutive another workstation took meanwhile is skipped (the
// unique key refuses it) and the next one tried; beyond 999 the run is refused.
//
//   BulkQuotaChange run(conn);
//   const auto r = run.run(input);
//   dialogs.message(r.message, ...)
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace savings::quotachange {

struct Input {
    QString product;
    QString memberCondition, employer, payrollType;   // empty: all
    bool defineQuota = false, definePercent = false;
    Decimal quota, percent;
    QString user;
    QDate workingDate;
};

struct Result {
    bool ok = false;
    QString message;
    QString title;
    int changed = 0;
};

// The product's commitment rules.
struct ProductRules {
    bool found = false;
    bool usesQuota = false, usesPercent = false;
    Decimal maximum, minimum;   // 0: no bound
};

class BulkQuotaChange {
public:
    static constexpr int kMaxConsecutive = 999;
    explicit BulkQuotaChange(Connection& c) : m_c(c) {}

    Result run(const Input& input);

    std::optional<ProductRules> rules(const QString& product);
    // Why a value of the quota (percent false) or percentage field is refused; empty when
    // it is accepted. The title of the message goes to *title.
    static QString valueRefusal(const ProductRules& rules, const Decimal& value, bool percent, QString* title = nullptr);

    // "Se cambio  el compromiso del producto:0005-001Su nueva cuota es = 25.00 ".
    static QString logText(const QString& operation, const Input& input);
    static QString successMessage();    // "TRANSACCION REALIZADA SATISFACTORIAMENTE"
    static QString reversedMessage();   // "SE REVERSARON LOS DATOS ..."
    static QString noRowsMessage();
    static QString tooManyMessage(const QString& member, const QString& operation);
    // "99,999,999.99" right-aligned in 13 characters.
    static QString masked(const Decimal& value);

private:
    bool logRow(const QString& member, const QString& operation, const QString& code, const QString& kind,
                const QString& text, const Input& in, QString* message);
    Connection& m_c;
};

}  // namespace savings::quotachange
