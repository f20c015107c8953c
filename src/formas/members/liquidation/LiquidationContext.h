#pragma once
// Everything the liquidation screen keeps of one member's settlement while it is open,
// without a widget: the switches of its opening, its properties and values, the work
// lists (typed rows, LiquidationRecords.h) and the cursors its opening loads. The screen
// owns one context and releases it when it closes; the loaders, checks, postings, entry
// and voucher take it by reference (the postings with the ambient Transaction), so a
// later step adds a member here and a step of its own beside the others.
#include "LiquidationRecords.h"
#include "MemberItems.h"
#include "LiquidationState.h"
#include "WorkList.h"

#include "db/Cursor.h"

#include <map>
#include <memory>
#include <optional>

namespace members::liquidation {

// The surplus-product instance the firm run prepared (CustodyProducts::met_agregaproducto).
struct SurplusInstance {
    QString member, product, instance;
};

// A balance computed while the screen loads a member and shown on his product rows
// instead of the stored one (client 0004's surplus and school-savings surplus); the firm
// run writes it into the instances inside its transaction.
struct ComputedBalance {
    QString member, product;
    std::optional<Decimal> principal, interest;
};

class MemberPayrollRows;   // posting/PayrollItemsSettlement.h

struct LiquidationContext {
    LiquidationSwitches switches;
    LiquidationProperties properties;
    LiquidationValues values;

    // The work lists, created empty when the screen opens.
    WorkList<LiquidationProduct> curdededucaso01{productColumns()};
    WorkList<LiquidationLoan> curcrprestamo01{loanColumns(), true};   // row-buffered
    WorkList<ProductCharge> curdecodcargo01{productChargeColumns()};
    WorkList<GuaranteedLoan> curcrfiador01{guaranteedLoanColumns()};
    WorkList<ChargeMovement> curdecargotra{chargeMovementColumns()};
    WorkList<ProductMovement> curdehistosoc{productMovementColumns()};
    // Client 0414: the credits as the grid shows them, with the resignation charges.
    WorkList<LiquidationLoan> cur_credits{loanColumns(), true};
    // Client 0414: the credits grid shows cur_credits from the credits' load until the
    // cancellation runs again; amounts typed there go to curcrprestamo01.
    bool creditsShownFromCopy = false;
    WorkList<CancelledInstalment> curplenvitran01{cancelledInstalmentColumns()};
    WorkList<CancelledInstalment> cur_aplicdeven{appliedInstalmentColumns()};
    WorkList<AccruedInstalmentInterest> cur_planideveng{accruedInterestColumns()};
    WorkList<SettledInstalmentCharge> curplcargospc01{settledChargeColumns()};
    WorkList<SettlementLine> curliquidacion{settlementLineColumns()};
    WorkList<HistoryPrincipal> cur_fechahis{historyPrincipalColumns()};
    // Client 0020 with Usp_Ins_RegistroCargosAplicados_Filter only.
    std::optional<WorkList<UnplannedCharge>> cur_cargosnoplani;

    // Loaded while the screen opens; their columns follow the tables they are read from.
    Cursor curctasbanc;       // the bank accounts the pay-out may use, within the user's scope
    Cursor cur_paramsocios;   // every column of asparamete (one row)
    Cursor curdetipmovi999;   // detalle, ccodmovimi of the "+" movement types, by name
    Cursor Cur_Plparametr;    // credoninte of plparametr (empty when its read failed)
    std::optional<Cursor> curparam;   // client 0272: every column of asparamete

    // Loaded with the member (LiquidationMemberLoad, met_traeasociado).
    Cursor curasmaestras;   // the member with his descriptions (one row)
    // nnumerdias and ndiasxano of the member's payroll type, the payroll's grace days
    // (plparametr.ndias_mora) and the member (cidasociad).
    Cursor curDatosAso;
    Cursor curCrInDev;      // client 0362: credits with accrued interest (cnumoperac, cinterxcob, ...)
    bool chkccaplatran = false;   // "Considera proyección de movimientos en transito"
    // The member whose marks the product list carries over between its reloads.
    QString markedMember;
    std::vector<ComputedBalance> computedBalances;
    // The balance each loan had when the latest projection settled it, by operation: the
    // firm run refuses a loan whose stored balance differs (a desk payment meanwhile).
    std::map<QString, Decimal> projectedLoanBalances;

    // A text of the member parameters row, trimmed; empty when the column or row is
    // missing. Column names match whatever case the engine gave them.
    QString memberParameter(const QString& column) const;
    bool memberParameterHas(const QString& column) const;

    // The days the member's arrears are worked out with, as his load read them with his
    // payroll type (curDatosAso): the year's days of that type (fun_diasbaseasoc: 360 when
    // not set) and the payroll's grace days (arrearsGraceDays: 0 when not set). None when
    // curDatosAso is not the current member's row (loaded another way, or not yet).
    struct MemberDays {
        int yearDays = 360;
        int graceDays = 0;
    };
    std::optional<MemberDays> memberDays() const;

    // What the member's load and his credits' loads read that the postings take again,
    // each kept with the member it was read for: the member parameters' cutfeliqin (the
    // load's read of asparamete; empty when the table has no row) and the revolving flag
    // (ccrerevolu "S") of each line of his credits list. The answers are none when they
    // were read for another member, or not read (a failed read, a table without the column,
    // a line outside the list): the posting then reads them itself.
    struct MemberReads {
        QString member;
        std::optional<QString> cutfeliqin;
        std::map<QString, bool> revolvingLines;
    };
    MemberReads loadedCutfeliqin, loadedLines;
    // The member's pending and in-transit items the firm run's credits' reload read, for
    // the loans' settlement while no row of theirs has been written since.
    HeldMemberItems heldItems;
    // On SQLite, the database's change marks when the screen's load of the member began
    // (outside a transaction; UnchangedSinceLoad.h), and what the firm run found of them
    // under its write lock.
    struct LoadMark {
        const Connection* connection = nullptr;
        QString member;
        qint64 ownChanges = -1, othersCommits = -1;
        bool operator==(const LoadMark&) const = default;
    };
    std::optional<LoadMark> loadMark;
    struct UnchangedSinceLoad {
        QString member;
        // The rows the run itself had written to the items' and charges' tables then.
        std::optional<Connection::WriteMark> items, charges;
        // And to the loans' table.
        std::optional<Connection::WriteMark> loans;
    };
    std::optional<UnchangedSinceLoad> unchangedSinceLoad;
    // The arrears the screen's credits' load worked out for the member's loans and did not
    // write (LiquidationCredits::holdsArrears): each loan's new nintermora (as bound, before
    // the column's rounding) with the balance the load listed it with. The firm run writes
    // them inside its transaction, each loan named by that balance.
    struct HeldArrears {
        QString member;
        struct Loan {
            QString operation;
            Decimal arrears, balance;
            std::optional<Decimal> stored;   // the loan's nintermora as the load read it (none: null)
        };
        std::vector<Loan> loans;   // in the load's order
        // The load's change marks in force when the loans were read (SQLite; taken before
        // the read): a firm run that finds the database unchanged since these marks knows
        // every loan still holds the member, balance and arrears read.
        std::optional<LoadMark> mark;
    };
    std::optional<HeldArrears> heldArrears;
    // The credits list as the last projection found it, before its settlement wrote each
    // loan's new balance into the rows: what the firm run settles from.
    struct ListedLoans {
        QString member;
        std::vector<LiquidationLoan> rows;
    };
    std::optional<ListedLoans> listedLoans;
    // The product list as the last projection found it (before its cancellation emptied
    // the ticked rows), and whether the firm run now settles from those rows instead of a
    // read of its own: each paid-out instance must then still hold the balances listed.
    struct ListedProducts {
        QString member;
        std::vector<LiquidationProduct> rows;
    };
    std::optional<ListedProducts> listedProducts;
    bool productsFromProjection = false;
    // The member's pending and in-transit items and his charges with a balance as the last
    // projection's loans' pass read them (each once for the whole member), and whether the
    // firm run's pass takes them instead of reading them again: each item's and charge's
    // close names its row by the values read, so a row changed since refuses the run.
    // With them, the rate-increment rule (crinctliqf) the pass found for each origin line
    // on its working day, none where the line has no rule in force: the firm run of that
    // day changes each loan's line as the projection showed it.
    struct ProjectedLineRule {
        QString destination;
        Decimal increment;
    };
    struct ProjectedPayroll {
        QString member;
        std::optional<Cursor> items, charges;
        QDate day;
        std::map<QString, std::optional<ProjectedLineRule>> lineRules;
        // The same items and charges as the pass kept them by loan and by key, before it
        // settled any: the firm run's pass starts from copies instead of building them again.
        std::shared_ptr<const MemberPayrollRows> keptItems, keptCharges;
    };
    std::optional<ProjectedPayroll> projectedPayroll;
    bool payrollFromProjection = false;
    // The rows the projection read, when the firm run takes them for this member.
    const Cursor* projectedItems(const QString& member) const;
    const Cursor* projectedCharges(const QString& member) const;
    const std::map<QString, std::optional<ProjectedLineRule>>* projectedLineRules(const QString& member, const QDate& day) const;
    const MemberPayrollRows* projectedKeptItems(const QString& member) const;
    const MemberPayrollRows* projectedKeptCharges(const QString& member) const;
    // What the screen's load of the member (the member box, the return from the projection)
    // read that the first posting after it takes instead of reading it again, each kept
    // with its member: the product list standing as the load built it (the clerk's ticks
    // are the list's own; productsAsLoaded names its member) and his pending and in-transit
    // items (memberItemsSql), which the projection's pending count and loans' settlement
    // take. A new load replaces them; that posting, whatever its outcome, ends them.
    QString productsAsLoaded;
    // With them, where the load read them in the same round trip, his charges with a
    // balance (memberChargesSql) and the rate-increment rules in force on the load's day,
    // by origin line as stored (the first rule a read of that line takes; a line without
    // one is not there): the projection's loans' pass takes them too.
    struct LoadedItems {
        QString member;
        Cursor rows;
        std::optional<Cursor> charges;
        QDate day;
        std::optional<std::map<QString, ProjectedLineRule>> lineRules;
    };
    std::optional<LoadedItems> loadedItems;
    // The member's items the loans' settlement takes instead of a read of its own: in a
    // firm run settling from its projection, the projection's (projectedItems); in a
    // projection, the load's (loadedItems). Null otherwise.
    const Cursor* itemsToSettle(const QString& member) const;
    // The same for his charges with a balance (projectedCharges; the load's charges).
    const Cursor* chargesToSettle(const QString& member) const;
    // In a projection, the rules in force on `day` that the member's load read; null
    // otherwise (a firm run takes its projection's, projectedLineRules).
    const std::map<QString, ProjectedLineRule>* loadedLineRules(const QString& member, const QDate& day) const;
    // The member the open firm run claimed while he was still resigned ("R"), his row held
    // by it until its end; empty outside a firm run.
    QString claimedResigned;
    std::optional<QString> cutfeliqin() const;
    std::optional<bool> lineRevolving(const QString& line) const;

    // The product list's filter: custody origin rows hidden and, unless `showDestinations`
    // (a member already liquidated), custody destination rows too.
    void hideCustodyRows(bool showDestinations);

    // The surplus instance prepared in the firm run, if any: the product list keeps it
    // across the run's reload, unticked and outside the sums, for the surplus posting.
    const std::optional<SurplusInstance>& preparedSurplus() const { return m_preparedSurplus; }
    void setPreparedSurplus(std::optional<SurplusInstance> s) { m_preparedSurplus = std::move(s); }

    // Back to the values at opening: every list empty, every value its first one.
    void reset() { *this = LiquidationContext(); }

private:
    std::optional<SurplusInstance> m_preparedSurplus;
};

}  // namespace members::liquidation
