#pragma once
// Rows of the payroll's records for tests and benchmarks: payroll types, an employer with
// its cut-off cutOffSlots, members, products and their instances, credit lines, loans with
// guarantors, and payroll items with their charges. Each builder fills what a test names
// and leaves the rest at the column's neutral value; every amount is 0 unless given.
// No GoogleTest here: bench/ links it too.
//
//   payrollbuild::Builder b(conn());
//   b.payrollType("01", "Mensual", 30);
//   b.employer("0000000001", "Ministerio", {{"01", QDate(2010, 1, 31)}});
//   b.member("A1", "0000000001", "01");
//   b.loan({.operation = "VIVI000001", .member = "A1", .line = "0000000015", .balance = 1000});
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace payrollbuild {

struct Loan {
    QString operation, member, line;
    QString payrollType = QStringLiteral("01");
    Decimal approved = 0, balance = 0, instalment = 0, rate = 0, policy = 0;
    int terms = 12, frequency = 30;
    QDate formalised = QDate(2010, 1, 1), firstPayment = QDate(2010, 1, 31);
    QString paidBy = QStringLiteral("P");   // cformapago
};

// A row of the summary sent (plenviados).
struct Sent {
    QString member, employer, type = QStringLiteral("01");
    QDate cutOff;
    QString item;                            // cdeduccion: product and instance, or the operation
    QString budget, kind = QStringLiteral("PR"), productKind = QStringLiteral("M");
    Decimal amount = 0;
    QString file;
};

struct Item {
    QString member, employer, type = QStringLiteral("01");
    QDate cutOff;
    QString kind = QStringLiteral("CR");    // corigdeduc
    QString operation, line, product, instance;
    QString debtor;                          // ciddeudorf; the member when empty
    Decimal amortisation = 0, interest = 0, policy = 0, charges = 0;
    QString status = QStringLiteral("T"), origin = QStringLiteral("T");
    QString applies = QStringLiteral("S"), sent = QStringLiteral("S");
};

class Builder {
public:
    explicit Builder(Connection& c) : m_c(c) {}

    bool payrollType(const QString& code, const QString& name, int days, const QString& calendar = QStringLiteral("N"));
    // The cutOffSlots in order, each a payroll type and its stored cut-off (null: none).
    bool employer(const QString& code, const QString& name, const std::vector<std::pair<QString, QDate>>& cutOffSlots);
    bool member(const QString& id, const QString& employer, const QString& type, const QString& name = {});
    bool product(const QString& code, const QString& name);
    bool instance(const QString& member, const QString& product, const QString& number, const Decimal& quota);
    bool line(const QString& code, const QString& name, const QString& mode = QStringLiteral("CN"),
              const QString& revolving = QStringLiteral("N"));
    bool loan(const Loan& l);
    bool guarantor(const QString& operation, const QString& member, const Decimal& deduction);
    // The item with ncuotareal and nsaldoactu the sum of its parts; `charges` as one charge
    // row "0001" linked by the operation, or by product and instance.
    bool item(const Item& i);

    bool sent(const Sent& e);
    // A budget item of an employer for a product (or, with `line`, a credit line).
    bool budgetItem(const QString& employer, const QString& code, const QString& file, const QString& product,
                    const QString& line = {});
    // What an employer answered was applied of a member's product at a cut-off (plreciplan).
    bool applied(const QString& member, const QString& product, const QDate& cutOff, const Decimal& paid);

    const QString& error() const { return m_error; }

private:
    bool run(const QString& sql, const Params& params);
    Connection& m_c;
    QString m_error;
};

// A data set of `members` members of one employer ("0000000001", payroll type "01",
// 30 days), each with `loans` loans on line "0000000015" and `instances` instances of
// product "0001", written in batches in one transaction. False with the reason.
bool generate(Connection& c, int members, int loans, int instances, QString* error);

}  // namespace payrollbuild
