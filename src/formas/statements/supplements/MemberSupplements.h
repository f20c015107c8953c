#pragma once
// What the statement screen adds to one member's statement: the notes joined, the
// guarantor count and the loans the member guarantees ("Fianza n"), client 0210's three
// availability tiers, client 0004's payment capacity and client 0347's availability percentage. The figures are pure functions;
// the reads bind every value. Messages go through Dialogs; failed statements go to the
// error log (never elsewhere).
#include "formas/statements/record/StatementLine.h"
#include "formas/statements/sections/StatementSections.h"

#include "core/Decimal.h"
#include "services/Installation.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class Connection;

namespace statements {

struct MemberStatement;

// met_mensajes: each note's number trimmed, ".", its text and "/ ", the last two
// characters dropped; empty without notes.
QString joinNotes(const std::vector<std::pair<QString, QString>>& numberAndText);
// The member's notes read (dedenotaso, by number as text) and joined; none when the read
// failed (error log).
std::optional<QString> met_mensajes(Connection& c, const QString& memberId);

// met_vercanfia: `ncanfiador` of every line is the member's distinct guarantors (a
// guarantor with an external record counts once); a "W" line per loan the member
// guarantees with a balance. False when a read failed (error log), the lines unchanged.
bool met_vercanfia(Connection& c, const QString& memberId, std::vector<StatementLine>& lines);

// Client 0210's tiers (cur_dispcre).
struct AvailabilityTiers {
    Decimal dips100, dips160, dips200;
};
AvailabilityTiers tiersOf(const Decimal& savingsA, const Decimal& savingsB, const Decimal& credits);
// met_0210: the three figures of a member read and its tiers; none after the message.
std::optional<AvailabilityTiers> met_0210(Connection& c, const QString& memberId);

// Client 0004's payment capacity from the gross salary, the own and the guaranteed
// instalments and the income-tax row (zeros when none).
struct CapacityFigures {
    Decimal gross, reduced, tax, contribution, socialSecurity, further, deductions, net, capacity, committed, netCapacity;
};
struct IncomeTaxRow {
    Decimal from, to, percentage;   // nrangoinic, nrangofina, nporcenimp
};
// The row of `rows` (ordered by range) that counts for a salary: the one whose range holds
// it; else the highest range that starts below it; else the first; zeros without rows.
IncomeTaxRow taxRowFor(const std::vector<IncomeTaxRow>& rows, const Decimal& salary);
CapacityFigures capacityOf(const Decimal& gross, const Decimal& ownInstalments, const Decimal& guaranteedInstalments,
                           const IncomeTaxRow& tax);
// The capacity line: a copy of `first`, kind "L" for format 30 with the breakdown, else
// "K" with the net capacity in `amortiza`.
StatementLine capacityLine(const StatementLine& first, const QString& memberId, int format, const CapacityFigures& f);
// calculo_cap: reads the member's figures and appends the line; false after the message.
bool calculo_cap(Connection& c, MemberStatement& m, int format);

// The supplements the screen gives the run, by installation: the pension contracts when
// "Mostrar UVK Pensiones" is on, client 0240's loans of the previous closing, the products' balance charges, 0347's percentage of the availability and 0004's
// capacity line; the others change nothing.
class ScreenSupplements : public StatementSupplements {
public:
    ScreenSupplements(Connection& c, Installation in, int format, bool pensions = false);
    bool pensions(Connection& c, const RunOptions& o, const QStringList& ids,
                  std::map<QString, std::vector<StatementLine>>& out, QString* error) override;
    std::optional<SectionStatement> previousClosingCredits(const Connection& c, const RunOptions& o,
                                                           const QStringList& ids) override;
    Decimal productCharge(const QString& product, const Decimal& principal) override;
    bool met_disptolvek(AvailabilityRow& row) override;
    bool calculo_cap(MemberStatement& member) override;

private:
    Connection& m_c;
    Installation m_in;
    int m_format;
    bool m_pensions;
};

}  // namespace statements
