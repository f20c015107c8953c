#pragma once
// The rows of the chart-of-accounts listing (Cur_Cocata_0103): every column of the
// accounts of cocatalogo that the screen's choices keep, in code order, with the balance
// of the chosen kind in the column `nsaldo`.
//
//   1. The read: the range of codes (only when both ends are given, ends included), the
//      active accounts (cctaactiva "S"), the accounts of cost centres (ccentrocos "S").
//   2. The zero test of the kind, when zeros are not to be shown: kind 1 the balance
//      before the month (ndebmesant - ncremesant), kind 2 the month's movement
//      (nmtodebito - nmtocredit), kind 3 the accumulated balance; kind 4 tests nothing.
//      A row that fails it is hidden, yet still counted by step 3.
//   3. "Active parents only": the inactive accounts leave, and so does every parent
//      account all of whose sub-accounts are inactive. Sub-accounts are counted by code
//      prefix (the parent's code up to its first blank) over every row read, hidden ones
//      included.
//   4. The alternative code: the server function FUN_ModificarCuentaContable asked once
//      per row that will print; its answer replaces the code in these rows only.
// The listing is empty (nothing to print) when no row is left after steps 2 and 3.
//
// `nsaldo` carries the sign of the account's nature: debits minus credits for the
// ranges of debit nature (A, G, K, D), credits minus debits for the others; kind 4 leaves
// it empty.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>

class Connection;

class ChartListing {
public:
    enum Kind { kBefore = 1, kMonth = 2, kAccumulated = 3, kNoBalance = 4 };
    static inline const QString kFunction = QStringLiteral("FUN_ModificarCuentaContable");
    static inline const QString kBalanceColumn = QStringLiteral("nsaldo");

    struct Input {
        int kind = kAccumulated;
        QString from, to;            // the codes as typed, with the mask's separators
        bool showZero = true;        // "Mostrar saldos en 0"
        bool activeOnly = false;     // chkactivo
        bool costCentresOnly = false;  // ckb_Ccosto
        bool activeParents = false;  // chkmayornoac
        bool alternativeCode = false;  // the parameter and the function both present
    };
    enum class Outcome { Ready, ReadFailed, CodeFailed, Empty };
    struct Result {
        Outcome outcome = Outcome::ReadFailed;
        Cursor rows;                 // the rows that print
        QString statement, error;    // the failing statement and the engine's text
    };

    explicit ChartListing(Connection& c) : m_c(c) {}
    Result run(const Input& in) const;

    // The layout of a kind: corecatacn without balances, corecatacc otherwise.
    static QString layoutFor(int kind);
    // The title of the balance column for a kind ("Saldo Actual" for kind 3).
    static QString balanceTitle(int kind);
    // Debits minus credits of the kind's figures of row `r` (zero for kind 4).
    static Decimal movement(const Cursor& rows, int r, int kind);
    // A range code of debit nature (A, G, K or D first).
    static bool debitNature(const QString& range);

    // The screen's probes: coparametr has the column caltercuen and it holds "S"; the
    // server offers the function.
    static bool alternativeCodeAsked();
    static bool alternativeCodeOffered();

private:
    bool readRows(const Input& in, Cursor* rows, Result& r) const;
    bool renameRows(Cursor& rows, Result& r) const;

    Connection& m_c;
};
