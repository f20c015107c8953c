#pragma once
// The reconciliation adjustments of one bank account: the pairs of an applied document
// and an open statement line of one type and number whose amounts differ, which an
// adjustment records (AdjustmentEntry), and the removal of recorded adjustments
// (AdjustmentLiquidation). Both write in one transaction that leaves nothing on failure.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "formas/banks/documents/BankDocument.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace reconciliation {

// A pair of the adjustments entry (a row of DIFERENCIAS).
struct AdjustmentPair {
    QString type;
    qint64 number = 0;
    Decimal books;        // empresa
    Decimal bank;         // banco
    Decimal difference;   // difere: books - bank
    QString settlingType; // "Doc.Aplica"
    bool marked = false;  // cambio
};

// "Doc.Aplica": the type of document that settles a difference of `type`.
QString settlingType(const QString& type, const Decimal& difference);

struct RunResult {
    bool ok = false;
    bankdocs::Message message;
};

class AdjustmentEntry {
public:
    explicit AdjustmentEntry(Connection& c) : m_c(c) {}
    // The account's pairs without an adjustment, in no month limit; nothing when the read
    // failed.
    std::optional<std::vector<AdjustmentPair>> pairs(const QString& account);
    // One adjustment per marked pair, in one transaction: nmontodoc the bank amount less
    // the book amount, cmesconcil the month shown without leading zero, dfechacrea the
    // working date. A pair another workstation adjusted meanwhile refuses the whole run.
    RunResult apply(const QString& account, int monthShown, const QDate& workingDate, const std::vector<AdjustmentPair>& pairs);

private:
    Connection& m_c;
};

// The types of the liquidation's list: description and type.
const std::vector<std::pair<QString, QString>>& liquidationTypes();

class AdjustmentLiquidation {
public:
    explicit AdjustmentLiquidation(Connection& c) : m_c(c) {}
    // The banks with an account that has statement lines (cnombbanca, ccodibanca,
    // cescogeban, cctabancar), by name; the row of the default bank: the last by name
    // marked "S", else the first.
    bool banks(Cursor* out);
    static int defaultBankRow(const Cursor& banks);
    // The bank's accounts with statement lines (cctabancar, ccodibanca, cnombbanca,
    // nmesconcil, cbenefbanc), by number.
    bool accounts(const QString& bank, Cursor* out);
    // The adjustments of the account and type recorded in the month of that text
    // ("3", never "03"), by number, with an unmarked lmarcadoas.
    bool adjustments(const QString& account, const QString& type, int month, Cursor* out);
    // Deletes the adjustments of these numbers in one transaction; one another user
    // removed already counts as done. A failed statement rolls every delete back.
    // `progress` is told n and N before the n-th of N deletes.
    RunResult remove(const QString& account, const QString& type, const std::vector<qint64>& numbers,
                     const std::function<void(int n, int total)>& progress = {});

private:
    Connection& m_c;
};

}  // namespace reconciliation
