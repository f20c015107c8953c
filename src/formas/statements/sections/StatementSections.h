#pragma once
// The statement lines of a block of members, section by section: each section is one
// statement over all the block's members (their ids one bound list), its select list
// from the record (the columns it fills, each under its name; the others keep their
// typed empty values in the lines read), split by member here. A
// member's rows of all sections are then merged as a set union merges them (identical
// rows once) and ordered by the mode and format.
//
// The sections here: the beneficiaries (Y), the bank accounts (V), the deposit
// certificates or their coupons (T) and the loan requests (P in status 6, S in the
// chosen status); the products and loans in ProductSections.h and LoanSections.h.
#include "LineOrdering.h"

#include "formas/statements/gathering/RunOptions.h"
#include "formas/statements/gathering/StatementRun.h"
#include "formas/statements/record/StatementLine.h"

#include "db/SqlFilter.h"

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class Connection;

namespace statements {

// How the summarised formats read a loan's transactions (LoanSections.h): a row each,
// each becoming a step of the credit's summary row (Steps), or folded in the engine into
// one row a loan that carries what the summary row takes from the walk (Folded,
// CreditFold). A loan whose credit other lines share takes a line per transaction either
// way.
enum class CreditRows { Steps, Folded };

// How the certificates' and bank accounts' sections are read in the summarised formats,
// whose statements keep only the summary rows of the products and credits
// (PeriodFigures): their lines are gone before any output takes them. Until then a line
// gives its place in the member's order, its operation (the blanking of repeated figures
// and the loans' lone credits compare it), its currency (the comment's rate notes) and
// the member's having a line at all (a member without lines has no comment). Narrow
// reads those columns alone, unless the run adds availability (K) lines, which copy the
// member's first line whole; Full reads every column as the other formats do.
enum class DroppedLines { Narrow, Full };
// Whether the run reads those sections narrow.
bool droppedLinesNarrow(const RunOptions& o, DroppedLines lines);

struct StatementPeriod;

struct SectionStatement {
    QChar type;       // the line type it gives
    QString sql;
    Params params;
    bool paidDate = false;   // fecha_mov holds the loan's paid date
    // The rows read beside the head read (PerLineRows): the loans' transactions, or the
    // product instances' movements of movement mode. Each row is a line of its loan or
    // instance (matched by cmiembro and xoperac, or cmiembro, xdeducc and xnumero, on both
    // reads, in the rows' order) with the columns it names set; a loan or instance without
    // one has no line, or with perLineKeepsLoan its own line, those columns empty.
    QString perLineSql;
    Params perLineParams;
    bool perLineKeepsLoan = false;
    // Columns of those lines set from another column of the rows beside, the same
    // expression read once per row instead of once per column: (column, the one read).
    std::vector<std::pair<const char*, const char*>> perLineSameAs;
    // The rows beside hold their payment type's code under ccodoperad, made its operator
    // from the block's payment types once read (the loan sections' reads): a code the
    // catalogue lacks gives '' (Left) or drops its row (Inner), as the join would.
    enum class PaymentCodes { None, Left, Inner };
    PaymentCodes perLinePaymentCodes = PaymentCodes::None;
};

// The start of a read's FROM: the block's members, each once, joined to `table` (as
// `alias`) by its cidasociad. The members come first so that their rows are found
// through the tables' member indexes whatever the engine guesses of the list's length
// (a list filtered at the end of a long join let PostgreSQL read the whole tables for
// every block); SQLite is held to that order (CROSS JOIN), else it walks the table's
// member index in full to spare the ORDER BY a sort.
SqlFilter blockMembers(const Connection& c, const QStringList& ids, const QString& table, const QString& alias);

// The same with the table's rows found member by member through an index that leads with
// cidasociad, whatever the server's statistics say. PostgreSQL may put the list, which it
// guesses at 100 rows, under every row of the table when the table's statistics were
// taken before its rows were loaded (a new installation's first run): a block of 2,000
// members then compared each member of the table with the whole list. A LATERAL subquery
// with an OFFSET cannot be flattened into the join, so the list comes first and each of
// its members reads its own rows. SQLite is held to that order by `blockMembers`. Only
// for a table with such an index and no condition the subquery would then need (a
// closing day read through an index of the day).
SqlFilter blockMembersByKey(const Connection& c, const QStringList& ids, const QString& table, const QString& alias);

// The rows of `table` (as `alias`) whose `key` column is one of `keys`, and that pass
// `within` (a condition on the alias's columns, its values after the list's), found key
// by key through an index that leads with that column, whatever the server's statistics
// say: on PostgreSQL the keys first, each key's rows read by a LATERAL subquery with an
// OFFSET (as `blockMembersByKey`), the condition inside it where the index can take it;
// on SQLite the table's rows whose key is in the list, a subquery the engine folds into
// the read. A plain "key IN (the list)" was made a semi join on PostgreSQL, which on
// statistics taken before the load read the whole table's rows of the period (or of a
// product, a line) for every block and matched them to the list.
SqlFilter listedByKey(const Connection& c, const QStringList& keys, const QString& table, const QString& alias, const QString& key,
                      const SqlFilter& within = {});

// PostgreSQL: the keys bound as one JSON array, each once and in their order, as the
// derived table x (cid) of a read made key by key through a LATERAL subquery. Each key's
// rows then come one key after another in the keys' order, and a read ordered by the key
// first sorts rows already in order, which the server's sort finds at once (read as they
// came, a block's 24,000 transactions were sorted in full: 41 ms of the server against
// 27).
QString keysInOrder();

// The member a block read found through `blockMembersByIndex` (or `listedByKey` by the
// member) orders its rows by first: on PostgreSQL the key x.cid each member's rows were
// found by, equal to their member, so that the rows, which come member by member in the
// keys' order, are sorted member by member as they come (an incremental sort) instead of
// the block's rows as a whole, which the planner cannot tell come so when ordered by the
// row's own member; on SQLite the row's member (`alias`.cidasociad), which its index gives.
QString blockMemberOrder(const Connection& c, const QString& alias);

// The same for a read whose ORDER BY the table's member index gives in full (the member,
// then the index's next columns): on SQLite the table's rows whose cidasociad is in the
// list (a subquery the engine folds into the read), found through that index member
// after member in the index's order, so that the rows need no sort (the list joined
// first comes in its own order, and every block's rows were sorted). A read whose order
// the index gives only in part keeps `blockMembers`: one sort of the block's rows costs
// SQLite less than a sort for each member. PostgreSQL takes `blockMembersByKey`: the
// table's member index is there to serve it.
SqlFilter blockMembersByIndex(const Connection& c, const QStringList& ids, const QString& table, const QString& alias);

// The sections the options ask for, for these members, in the assembly's order.
std::vector<SectionStatement> sectionStatements(const Connection& c, const RunOptions& o, const QStringList& ids,
                                                DroppedLines lines = DroppedLines::Narrow);

// A section statement with its answers: the head read and the rows read beside it (empty
// when it has none).
struct SectionRead {
    SectionStatement statement;
    Cursor head, beside;
    bool hasBeside() const { return !statement.perLineSql.isEmpty(); }
};
// Sends the section's statement and the one beside it; false with the engine's text.
bool readSection(Connection& c, SectionStatement st, SectionRead& out, QString* error);

// Room made once in each member's lines for every line the block's section reads can give
// it, before any is filled, so that no line is moved by a later section's growth. A
// member may get as many lines as it has rows beside a head read, and head rows where
// each is a line or may keep one (counted by the reads' cmiembro, as the lines are keyed
// by it).
void makeRoom(std::initializer_list<const std::vector<SectionRead>*> reads,
              std::map<QString, std::vector<StatementLine>>& out);
// The lines of each row's member in `out`, made when it has none. A read's rows come by
// member: the previous row's member's lines are taken again without a lookup when the row
// names the same member (as Value::toString reads it, without trailing blanks).
class RowMemberLines {
public:
    explicit RowMemberLines(std::map<QString, std::vector<StatementLine>>& out) : m_out(out) {}
    std::vector<StatementLine>& of(const Value& member);

private:
    std::map<QString, std::vector<StatementLine>>& m_out;
    const QString* m_id = nullptr;   // the previous row's member, the map's own key
    std::vector<StatementLine>* m_lines = nullptr;
};

// A line of every head row, under its member, as the record reads it (the sections of this
// file: no work after the read).
void fillSection(const SectionRead& read, std::map<QString, std::vector<StatementLine>>& out);

// What the statement screen adds to the sections: the pension contracts (Q lines, of
// met_traepensiones or client 0035's trae_sent10; filled into `out` by member, false
// with the engine's text) and client 0240's loans of the previous month's closing that
// the chosen closing lacks (met_histcredit, a further loan part). The defaults add
// nothing.
struct AvailabilityRow;
struct MemberStatement;

class StatementSupplements {
public:
    virtual ~StatementSupplements() = default;
    virtual bool pensions(Connection&, const RunOptions&, const QStringList& /*ids*/,
                          std::map<QString, std::vector<StatementLine>>& /*out*/, QString* /*error*/) {
        return true;
    }
    // met_histcredit's further loan part for the block, read and worked out by the loan
    // sections as their own lines; none by default.
    virtual std::optional<SectionStatement> previousClosingCredits(const Connection&, const RunOptions&,
                                                                   const QStringList& /*ids*/) {
        return std::nullopt;
    }
    // met_apliccargo: the charge a product adds to a principal ("Aplicar cargos a
    // Productos"); none by default.
    virtual Decimal productCharge(const QString& /*product*/, const Decimal& /*principal*/) { return Decimal(); }
    // met_disptolvek: an availability row adjusted before it becomes a K line (client
    // 0347's percentage); false ends the run. The default changes nothing.
    virtual bool met_disptolvek(AvailabilityRow& /*row*/) { return true; }
    // calculo_cap: the payment-capacity line appended after the K lines (client 0004);
    // false ends the run. The default adds nothing.
    virtual bool calculo_cap(MemberStatement& /*member*/) { return true; }
};

// The reads of the block's sections (readSection's statements, each followed by the one
// beside it), in the order the loader sends them: what it sends ahead for the next block.
// `duringFill`, the statement sections' and the products' when they give a line per
// movement (and on PostgreSQL the summarised formats' loans'), go to the server before
// the loader fills this block's lines; the others (`later`) after this block's figures'
// reads (BlockAhead::later).
struct NextSectionReads {
    std::vector<std::pair<QString, Params>> duringFill, later;
};
NextSectionReads sectionReads(const Connection& c, const RunOptions& o, const QStringList& ids, const StatementPeriod* period,
                              CreditRows credits = CreditRows::Steps, DroppedLines dropped = DroppedLines::Narrow);
// The loader a StatementRun takes: every section read for the block, then merged and
// ordered per member; before it fills the block's lines it sends the block's `after`
// reads and the next block's section reads made during the fill ahead (db/ReadsAhead.h),
// leaving the others in `later` for the run. `supplements` (not owned) outlives the run;
// null adds nothing. `credits` is the summarised loans' road (LoanSections.h): a row a
// transaction, each a step of its credit, unless the engine is to fold them; `dropped`
// how the sections whose lines the summarised formats drop are read.
LineLoader sectionLoader(Connection& c, const RunOptions& o, StatementSupplements* supplements = nullptr,
                         CreditRows credits = CreditRows::Steps, DroppedLines dropped = DroppedLines::Narrow);

}  // namespace statements
