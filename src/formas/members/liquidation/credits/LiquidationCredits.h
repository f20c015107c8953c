#pragma once
// The credits of the member being liquidated (met_traecreditos), over the screen's
// context, without a widget: the loans a liquidation can settle (a balance, the local
// currency, a line not excluded, a payroll type; by line priority, balance and
// formalisation), their arrears brought up to date in one transaction of the load, and
// per credit the amortisation in transit, the interest at liquidation
// (met_calcinterliqui), the charges in transit, the liquidation line's receivable account
// and whether its payroll in transit is projected. The member's payroll instalments and
// his pending and in-transit items are read once per load, with the list, not per credit;
// the screen's load keeps the items for the projection that follows. In a projection the
// money of the ticked products is spread over the credits (met_calculacancelacion).
#include "db/Connection.h"
#include "formas/members/liquidation/LiquidationStep.h"
#include "formas/members/liquidation/interest/LiquidationInterest.h"
#include "services/loans/Arrears.h"

#include "services/Installation.h"

#include <QDate>
#include <QHash>

#include <map>
#include <optional>
#include <vector>


namespace members::liquidation {

class LiquidationCredits : LiquidationStep {
public:
    LiquidationCredits(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate);

    // The screen's loads (the member box, the return from the projection): outside a
    // transaction the loans' arrears are worked out and listed but not written; the
    // context keeps them (heldArrears) for the firm run, which writes them inside its own
    // transaction (writeHeldArrears). Otherwise the refresh writes them at once.
    bool holdsArrears = false;

    // 1 the list was loaded; -1 a read or the refresh of the loans failed (after its
    // message; the list keeps its rows), or a credit's interest could not be worked out
    // (the list is loaded, the projection must stay disabled).
    int met_traecreditos();
    // met_calcamortitra: the credit's principal amortisation in transit, from the
    // instalments read for the load.
    Decimal met_calcamortitra(const QString& operation) const;

    // The list's reads (the list with its foreign count, the member's instalments to apply
    // and his items), made for an earlier read of the same load to send along with its own
    // (LiquidationProducts::alongside: one round trip on PostgreSQL). Once they were
    // answered (listReadsAnswered set), the next met_traecreditos takes their answers
    // instead of reading them itself; otherwise it reads them as ever.
    std::vector<Connection::Statement>& listReadsAhead();
    bool listReadsAnswered = false;

    // The firm run, inside its transaction: the arrears the screen's load held for this
    // member written, each loan named by the balance it was listed with and every named
    // loan required. True when there was nothing to write or all was written; false with
    // the message in `problem` (a loan's balance changed since the load, a loan gone, the
    // engine's refusal). Nothing held for this member writes nothing.
    bool writeHeldArrears(QString* problem);
    // The firm run: the list put back as the member's last projection found it (the rows
    // its settlement changed), each credit keeping the amount to cancel it holds now (by
    // operation and line, 0 for one not listed now). False, nothing changed, when no
    // projection of this member left its rows.
    bool takeListedLoans();

private:
    // The list's read; countingForeign: each row also carries n_foreign, the count of
    // foreignCredits.
    Connection::Statement candidatesRead(bool countingForeign, Cursor* out) const;
    // The list (with its foreign count), the member's instalments to apply and his items,
    // read together; false with the first failed read's text of the list and the
    // instalments in `error` (the items' failure is kept for the refresh).
    bool readListAndInstalments(Cursor& candidates, QString& error);
    // How many of the member's credits are in another currency (-1: the read failed),
    // from the list's n_foreign or, for an empty list, a read of its own.
    int foreignCredits(const Cursor& candidates);
    // The grace and year days of the member's arrears: his load's (memberDays), else read.
    loans::ArrearsInputs arrearsInputs() const;
    // The loans' arrears brought up to date, the list's rows given their new nintermora.
    bool refreshArrears(Cursor& candidates, const loans::ArrearsInputs& known);
    // Where the columns the loans' loop reads stand in the list's read (-1 where it lacks
    // one): looked up once for the list instead of by name for every loan.
    struct ListPlaces {
        int operation = -1, line = -1, balance = -1, revolving = -1, revolvingInterest = -1, realPayment = -1, rate = -1,
            receivableShort = -1, receivableLong = -1;
        static ListPlaces of(const Cursor& list);
    };
    // credoninte: the payroll parameters' whole-unit rounding, read once for the list.
    InterestInputs interestInputs(const Cursor& candidates, const ListPlaces& at, int row, bool credoninte) const;
    int failed(const QString& text);
    // The server answers of clients 036200 and 0362 for one credit, into its inputs.
    void serverAnswers(const Cursor& candidates, int row, const QString& operation, InterestInputs& x) const;
    // met_calcular_interesdvg for every credit of the member, read once per load.
    bool readAccrued();
    // Client 0020: the loan's charges of the period, and those not in payroll into cur_cargosnoplani.
    Decimal chargesOfThePeriod(const QString& operation);
    // Client 0414: the copy the grid shows, with the resignation charges for labour condition 03.
    void creditsOf0414();

    // The list's three reads into the cursors below, sent by readListAndInstalments or
    // ahead of it (listReadsAhead).
    void makeListReads();

    int m_dayBase = 360;
    std::vector<Connection::Statement> m_listReads;
    Cursor m_listRows, m_instalmentRows;
    // The member's pending and in-transit items (memberItemsSql), read with the list: his
    // loans' arrears are worked out from them (m_itemsError: their read failed).
    Cursor m_items;
    std::optional<QString> m_itemsError;
    // The screen's load's reads for the projection (makeListReads): the member's charges
    // with a balance and the rate-increment rules in force, each kept only when read.
    Cursor m_charges, m_lineRules;
    bool m_chargesRead = false, m_lineRulesRead = false;
    std::optional<std::map<QString, LiquidationContext::ProjectedLineRule>> lineRulesRead() const;
    // The member's payroll instalments by operation (plenvitran rows to apply).
    std::map<QString, std::vector<PayrollInstalment>> m_instalments;
    // The accrued interest still to collect, by operation (accrued mode).
    std::map<QString, Decimal> m_accrued;
    // Client 0020: each credit's charges of the period (cur_cargosperi) and the member's
    // employer, payroll type and next cut-off, read once per load.
    QHash<QString, Cursor> m_periodCharges;
    std::optional<Cursor> m_payrollOfMember;
};

}  // namespace members::liquidation
