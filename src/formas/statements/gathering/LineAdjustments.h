#pragma once
// The adjustments of each member's statement lines between their reading and the period
// figures: client 0126's principal, the notices of the loans' latest rate change (R lines), each product's last
// payroll deduction, the loans' interest
// to the working date (requests of status 6 keep 0),
// the statement's comment with the exchange-rate note of its foreign currencies,
// the products' charges, format 38's liquidation total (an E line), the loan amounts in the local
// currency, the product lines' order in movement mode, the credit availability (K lines) and the blanking of repeated
// figures, so that a product's or loan's figures show once, on its first line.
#include "BuiltReads.h"
#include "LastDeductions.h"
#include "StatementAvailability.h"
#include "MemberStatement.h"
#include "RunOptions.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace statements {

class StatementRates;
class StatementSupplements;

// Movement mode: the product (D) lines taken out and put after every other line, by
// product (deducci) and movement (numerador), the newest movement first.
void moveProductLinesLast(std::vector<StatementLine>& lines);
// Client 0126's principal (met_merdino): each line that is no loan line (tipo_a other
// than P) gets its own interest added to its principal, once, whatever other lines share
// its product.
void met_merdino(std::vector<StatementLine>& lines);
// The figures of a product or loan once: walking the lines other than T, Q and Z, the
// second and later lines of consecutive lines with the same deducc and operacion get
// principal, saldo, cuota, amorti, intere and tasa = 0.
void blankRepeatedFigures(std::vector<StatementLine>& lines);
// Whether the run adds the credit availability's K lines, each a copy of the member's
// first line: the panel's "Resumen de disponibilidad", or always for clients 0122 and
// 0171 in formats 16 and 24.
bool availabilityOn(const RunOptions& o);

class LineAdjustments {
public:
    // The interest of a loan to a date; -1 when it cannot be computed.
    using Interest = std::function<Decimal(const QString& operation, const QDate& date)>;
    // A message box: text, title.
    using Message = std::function<void(const QString& text, const QString& title)>;

    LineAdjustments(Connection& c, const RunOptions& options, StatementRates& rates, Message message);
    // The credit availability the K lines come from (tests stand in for its computation).
    StatementAvailability& availability() { return m_availability; }
    // Stands in for the loans' interest (tests count the calls).
    void setInterest(Interest interest) { m_interest = std::move(interest); }
    // The statement screen's supplements (not owned; the products' charges); none adds nothing.
    void setSupplements(StatementSupplements* supplements) { m_supplements = supplements; }

    // The reads made for a whole block of members (the loans' latest rate revisions and
    // interest, the products' last deductions, the availability's members);
    // false when one failed and the run must end (no message; it is in the error log).
    bool startBlock(const QStringList& ids);
    // The first of startBlock's reads, none needing another's answer, in its order: the
    // last deductions' and the loans' interest (unless a hook stands in for it).
    std::vector<std::pair<QString, Params>> blockReads(const QStringList& ids) const;
    // The member's lines adjusted; false when the run must end (the message shown).
    bool adjust(MemberStatement& member);
    // Whether the lines may come with movement mode's product lines already put last
    // (mergeAndOrderProductsLast), adjust() then finding them where it puts them: no
    // step before it reads the product lines' place (the local currency's notes and
    // conversions follow the lines' order).
    bool takesProductLinesLast() const { return m_opt.sections.vpbc_opcion == 1 && !m_opt.sections.localCurrency; }

private:
    bool loanInterest(std::vector<StatementLine>& lines);
    bool toLocalCurrency(std::vector<StatementLine>& lines);
    bool liquidationTotal(MemberStatement& member);
    bool comment(MemberStatement& member);
    void rateChangeNotices(MemberStatement& member) const;
    void lastDeductions(MemberStatement& member) const;
    bool readLoanInterest(const QStringList& ids);
    std::pair<QString, Params> loanInterestRead(const QStringList& ids) const;
    bool readFrozen(const QStringList& ids);
    bool availabilityLines(MemberStatement& member);

    Connection& m_conn;

    const RunOptions& m_opt;
    StatementRates& m_rates;
    Message m_message;
    Interest m_interest;
    StatementSupplements* m_supplements = nullptr;
    QHash<QString, Decimal> m_interestOf;   // by operation: each loan's interest computed once a run
    QHash<QString, Decimal> m_blockInterest;   // the block's loans' interest, read together
    mutable BuiltReads<QStringList> m_interestRead;   // loanInterestRead()'s, sent and taken
    // The block's latest rate revision by member and operation: its day and new rate.
    QHash<QString, std::pair<QDate, Decimal>> m_revision;
    LastDeductions m_deductions;
    // Each currency's note of its latest rate, empty when it has none; read once a run.
    QHash<QString, QString> m_rateNote;
    // The products' liquidation percentages (nporcliqde) by code, read once a run.
    std::optional<QHash<QString, Decimal>> m_liquidation;
    StatementAvailability m_availability;
    // The block's frozen availability by member and line: whether all of it is frozen
    // (ccongetota) and the amount frozen.
    QHash<QString, std::pair<bool, Decimal>> m_frozen;
};

}  // namespace statements
