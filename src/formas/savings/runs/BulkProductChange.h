#pragma once
// The bulk change of products, without widgets: the principal and/or the interest of one
// product instance (product and number) of many members moved into another instance of
// the same members, or the interest capitalised into its own instance, in ONE transaction.
//
// The members are selected by one statement that also sums each one's time-limited
// freezes in force on the origin (instances frozen without limit are left out) and reads
// the destination instance; the instances the run may write are then claimed in the order
// of their keys, before any number is drawn. Per member: the "Pagar Cuota" payroll item
// (client 0252), the withdrawal check, the destination created when missing, the charges
// (client 0082's rule: the origin loses the amount plus the charges, the destination
// receives the amount), the quota accumulated, the movements numbered by the two product-change
// movement types, and the journal entry: one per member, or one summarised entry for the
// run whose lines are grouped by account, side and detail. Then one staged row per member
// holds what was decided (StagedRows), and set-based statements over it change every
// balance (each origin lowered only while it holds the amount, each destination raised)
// and write the movements and the individual entries; the entries with charge lines or
// converted amounts, and the summarised entry, go through the journal writer. Entry numbers are claimed through JournalEntryWriter (a summarised run claims its
// number at the first member that makes lines), so another writer of the same type never
// fails the run. The first failure rolls everything back and answers its message.
//
// Members the run leaves out are listed with the reason in Result::skipped; the voucher
// lines (two per member, origin "O" and destination "D") in Result::voucher.
//
//   BulkProductChange run(conn, server);
//   const auto r = run.run(input, [&](int position, int count) { ... });
#include "core/StepTimer.h"
#include "ProductChangeServer.h"
#include "core/Decimal.h"
#include "formas/accounting/entries/JournalEntry.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class Connection;

namespace savings::bulkchange {

enum class Filter { Amount = 1, Percentage = 2, None = 3 };

struct Input {
    // Member filters; empty: all.
    QString employer, labourCondition, memberCondition;
    QString originProduct, originNumber, destinationProduct, destinationNumber;
    Filter filter = Filter::None;
    bool principal = false, interest = false;   // "Aplica a principal", "Aplica a intereses"
    // Filter 1: the inclusive ranges; filter 2: principalFrom and interestFrom are the
    // percentages of principal and of interest.
    Decimal principalFrom, principalTo, interestFrom, interestTo;
    bool capitalise = false;       // "Aplicar intereses a principal"
    bool accumulateQuota = false;  // "Acumular la Cuota"
    bool createInstance = false;   // "Crear numerador en el destino"
    QDate startDate;               // of a created destination instance
    bool reportMissing = false;    // "Emitir Asociados que no aplicó cambios"
    bool payQuota = false;         // "Pagar Cuota"
    bool summarise = false;        // "Resumir Asiento"
    QString comment;
    QString user;
    QDate workingDate;
    QString client;                // the installation's client code
    // The charges logic and its two surplus products.
    bool chargesOn = false;
    bool incomeTax = false;        // "Cobro de impuesto de renta"
    QString surplusProduct, capitalisedSurplusProduct;
};

// One line of comprob0507: the origin ("O") or destination ("D") row of a member.
struct VoucherRow {
    QString codigo, descrip, movimiento;
    Decimal princi, interes, saldop, saldoi;
    QString cidasociad, cnombreaso, ccedulasoc, cnombrecom;
    QString tipoasie, numeasie;
    QString ctipprod;   // "O" or "D"
    QString kind;       // "EX" or "NE"
    Decimal nmontocarg;
};

struct Skipped {
    QString member;
    QString reason;
};

struct Result {
    bool ok = false;
    QString message;                  // the failing step's message
    std::vector<VoucherRow> voucher;
    std::vector<Skipped> skipped;
    std::vector<EntryKey> entries;    // the entries written, in order
    // A summarised run: each member's own share of the entry's lines, for its voucher.
    std::map<QString, std::vector<EntryLine>> memberLines;
    int moved = 0;                    // members handed to the movements
    std::vector<StepTimer::Step> steps;   // where the run's time went, for the benchmark
};

class BulkProductChange {
public:
    using Progress = std::function<void(int position, int count)>;
    BulkProductChange(Connection& c, productchange::Server server = productchange::Server::plain())
        : m_c(c), m_server(std::move(server)) {}

    Result run(const Input& input, const Progress& progress = {});

    // "PROCESANDO...12/40 ( 30.00%)".
    static QString progressText(int position, int count);
    static QString failurePrefix();   // "El proceso no se realizó.  "

private:
    struct Impl;
    Connection& m_c;
    productchange::Server m_server;
};

}  // namespace savings::bulkchange
