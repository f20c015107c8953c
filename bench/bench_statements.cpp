// The account statement's data of every member: StatementRun with its sections, line
// adjustments and period figures and a null output, against raw set-based SQL that reads
// each data set the run shows (the headers, the product instances or, in movement mode,
// their movements of the year, the loans and their transactions, the certificates, the
// bank accounts, the period sums, the last payroll deductions) with one statement over
// all members, with every column the statement's lines and header show, and assembles the
// same lines, lean ones (each keeps the row it was read in), from which the figures are
// taken.
//
// N members (50,000 unless --members says otherwise), each with two accumulating product
// instances carrying a year of monthly movements, a loan with a year of monthly
// transactions, a deposit certificate and a bank account. Three statements:
//  - balance: a current statement in balance mode in a detailed format (1);
//  - summary: the same in a summarised format (16), one row per product and loan: the
//    run reads the period's movements and every transaction of each loan, the raw side
//    the same, narrow, each instance's movements and each loan's transactions folded as
//    the summary row takes them for this data;
//  - movements: movement mode over the year (format 1);
//  - summary-folded, only when named: the summary with the run's loan section reading
//    one row a loan, its transactions folded by the engine (CreditRows::Folded).
// Both contenders' figures are compared member by member: the lines of each type, the
// sums of the principals, deposits, previous balances, period principal, interest paid,
// current interest, the loans' period interest and charges, the sum of the lines' movement
// amounts, and what the lines show beside (type, description, currency, receipt) with the
// member's name and employer. The run's time per
// step (StepTimer) is printed once per statement, and the statements sent per member,
// which stay those of a fixed number per block of 2,000 members.
//
// Usage: bench_statements [postgresql://...] [--members N] [--rounds R]
// VELNOR_BENCH_STATEMENTS (say "movements" or "balance,summary,summary-folded") measures
// only those. Goal: within 1.5x of raw on both engines, each statement's median ratio
// printed beside it, on the wall clock and on the CPU time of both sides; then both again
// against raw reading through as many connections at once as the run reads through (its
// own and its readers ahead), the fair contender for the run's wall clock. The program
// exits with 2 when one is missed.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "CpuTime.h"
#include "StatementBenchData.h"
#include "core/StepTimer.h"
#include "db/AheadReader.h"
#include "db/BoundList.h"
#include "db/Connection.h"
#include "db/PostgresConnection.h"
#include "db/SqliteConnection.h"
#include "formas/statements/gathering/StatementRun.h"
#include "formas/statements/sections/StatementSections.h"
#include "services/Dialogs.h"
#include "services/loans/LoanInterest.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

using namespace statements;
using benchdb::check;
using benchdb::die;

using namespace statementbench;

// What is compared of a member's statement.
struct Figures {
    std::map<QChar, int> lines;   // by type
    Decimal principal, deposits, previous;   // of the product lines
    Decimal loanPrevious, loanPrincipal, interestPaid, interest, periodInterest, charges;   // of the loan lines
    Decimal amounts;   // the lines' movement amounts (monto_inter), every kind
    // What the lines and the header show beside the figures: a sum of the hashes of each
    // line's type, description, currency and receipt, and of the member's name and employer.
    size_t shown = 0;
    bool operator==(const Figures&) const = default;
    QString text() const {
        QString t;
        for (const auto& [type, n] : lines) t += QString(type) + QString::number(n) + QLatin1Char(' ');
        for (const Decimal& d :
             {principal, deposits, previous, loanPrevious, loanPrincipal, interestPaid, interest, periodInterest, charges, amounts})
            t += d.toString(2) + QLatin1Char(' ');
        return t + QString::number(shown, 16);
    }
};

size_t shownHash(QChar type, QStringView description, QStringView currency, QStringView receipt) {
    return qHashMulti(0, type, description.trimmed(), currency.trimmed(), receipt.trimmed());
}
size_t headerHash(QStringView name, QStringView employer) { return qHashMulti(1, name.trimmed(), employer.trimmed()); }

Figures figuresOf(const MemberStatement& m) {
    Figures f;
    static const QString nameColumn = QStringLiteral("cnombreaso"), employerColumn = QStringLiteral("cnombinsti");
    if (!m.datos_0158.isEmpty()) {
        const Cursor::Row& header = m.datos_0158.row(0);
        f.shown = headerHash(header[size_t(m.datos_0158.columnIndex(nameColumn))].textView(),
                             header[size_t(m.datos_0158.columnIndex(employerColumn))].textView());
    }
    for (const StatementLine& l : m.lines) {
        const QChar type = l.tipo_b.isEmpty() ? QChar(u'?') : l.tipo_b[0];
        ++f.lines[type];
        f.shown += shownHash(type, l.descripci, l.moneda, l.recibo);
        f.amounts += l.monto_inter;
        if (type == u'D') {
            f.principal += l.principal;
            f.deposits += l.ndepositos;
            f.previous += l.nsaldoant;
        } else if (type == u'P') {
            f.loanPrevious += l.nsaldoant;
            f.loanPrincipal += l.namortact;
            f.interestPaid += l.interpag;
            f.interest += l.intere;
            f.periodInterest += l.ninteract;
            f.charges += l.ncargact;
        }
    }
    return f;
}

class NullOutput : public StatementOutput {
public:
    std::map<QString, Figures> figures;
    int start(const RunHeading&) override { return 0; }
    bool emitStatement(const MemberStatement& m) override {
        figures[m.vpbc_codigo] = figuresOf(m);
        return true;
    }
    bool emitCharacter(const MemberStatement& m) override { return emitStatement(m); }
    void finish(const Cursor&) override {}
};

class Answers : public StatementRunQuestions {
public:
    bool confirmPrint() override { return true; }
    bool printersExist() override { return true; }
    QString choosePrinter(PrinterDialog) override { return QStringLiteral("Nula"); }
    void notice(const QString&) override {}
    bool confirmAbort() override { return false; }
    void message(const QString& text, const QString& title) override {
        die(QStringLiteral("message %1: %2").arg(title, text));
    }
};

struct Mode {
    const char* label;
    int format;
    bool movements;
    CreditRows credits = CreditRows::Steps;
};

RunOptions optionsFor(const Mode& mode) {
    RunOptions o;
    o.installation = Installation::fixed(QString());
    o.format = mode.format;
    o.workingDate = o.serverDate = kToday;
    o.memberWord = QStringLiteral("Asociado");
    o.sections.bankAccounts = true;
    if (mode.movements) {
        o.sections.vpbc_opcion = 1;
        o.sections.movementsFrom = kYearFrom;
        o.sections.movementsTo = kYearTo;
    }
    return o;
}


std::map<QString, Figures> process(Connection& c, const Mode& mode, const Cursor& list, StepTimer* timer) {
    const RunOptions o = optionsFor(mode);
    Answers answers;
    NullOutput output;
    StatementRun run(c, o, answers, output);
    run.setLineLoader(sectionLoader(c, o, nullptr, mode.credits));
    run.setTimer(timer);
    if (run.run(list).end != RunOutcome::End::Finished) die(QStringLiteral("the run did not finish"));
    return std::move(output.figures);
}

// A line of the raw contender: the values a statement line of its kind carries. The
// figures and what is compared of the line are held here; the other columns the line
// shows stay in the row they were read in (`shown`, and in movement mode `movement`,
// the movement's or transaction's row), which the raw contender keeps while it works.
struct RawLine {
    QChar kind;
    QString key;          // the instance (product and number), loan, certificate or account
    QString description, currency;
    QDate day;            // the movement's or transaction's, in movement mode
    QString receipt;
    Decimal principal, amount, deposits, previous, periodPrincipal, interestPaid, interest, periodInterest, charges;
    QDate lastDay;        // the instance's last payroll deduction
    Decimal lastAmount;
    const Cursor::Row* shown = nullptr;
    const Cursor::Row* movement = nullptr;
};

RawLine lineOf(QChar kind, QString key, QString description, Decimal principal = {}, QString currency = {},
               const Cursor::Row* shown = nullptr) {
    RawLine l;
    l.kind = kind;
    l.key = std::move(key);
    l.description = std::move(description);
    l.currency = std::move(currency);
    l.principal = std::move(principal);
    l.shown = shown;
    return l;
}

// The member's header: its row of the headers' read (the member, its name, employer,
// division, department, plan, condition and default bank account first, then the rest of
// what the statement's header shows).
struct RawMember {
    const Cursor::Row* header = nullptr;
    std::vector<RawLine> lines;
};

Figures figuresOf(const RawMember& m) {
    Figures f;
    if (m.header) f.shown = headerHash((*m.header)[1].textView(), (*m.header)[2].textView());
    for (const RawLine& l : m.lines) {
        ++f.lines[l.kind];
        f.shown += shownHash(l.kind, l.description, l.currency, l.receipt);
        f.amounts += l.amount;
        if (l.kind == u'D') {
            f.principal += l.principal;
            f.deposits += l.deposits;
            f.previous += l.previous;
        } else if (l.kind == u'P') {
            f.loanPrevious += l.previous;
            f.loanPrincipal += l.periodPrincipal;
            f.interestPaid += l.interestPaid;
            f.interest += l.interest;
            f.periodInterest += l.periodInterest;
            f.charges += l.charges;
        }
    }
    return f;
}

// How raw reads: on its connection alone (recording the reads when `record` is given), or
// taking each answer from the reads sent ahead to other connections, a thread each, as the
// run reads through its readers ahead (db/AheadReader): the fair contender for the run's
// wall clock, which reads through as many connections.
struct RawReading {
    std::vector<std::pair<QString, Params>>* record = nullptr;
    AheadReader* ahead = nullptr;
};

// The raw contender: each data set the run shows read with one statement over all
// members, with every column its lines show, its rows assembled into lean lines, each
// member's lines in the run's order of kinds (D, P, T, V), and the figures computed from
// those lines as the statement's rules give them for this data (one origin, one payment
// type).
std::map<QString, Figures> raw(Connection& c, const Mode& mode, RawReading how = {}) {
    const auto read = [&](const QString& sql, const Params& p = {}) {
        Cursor out;
        if (how.ahead) {
            if (!how.ahead->take(sql, p, &out)) die(QStringLiteral("raw read ahead failed: ") + sql);
            return out;
        }
        if (how.record) how.record->emplace_back(sql, p);
        check(c.exec(sql, p, &out), c, "raw read");
        return out;
    };
    const auto text = [](const Cursor& c, int r, int col) { return c.value(r, col).toString().trimmed(); };
    const auto pair = [](const QString& a, const QString& b) { return a + QLatin1Char('|') + b; };
    const bool summary = mode.format == 16;
    const QDateTime from = at(QDate(kToday.year(), kToday.month(), 1)), to = at(kToday.addDays(1));
    const Params year{at(kYearFrom), at(kYearTo.addDays(1))};
    std::map<QString, RawMember> members;

    // The headers: the member, its employer, division, department, plan, condition and
    // default bank account, and what else the header shows (the member's own data, its
    // family contact, the account's bank).
    const Cursor headers = read(QStringLiteral(
        "SELECT m.cidasociad, m.cnombreaso, e.cnombinsti, v.cnombdivis, d.cnombdepto, t.cnombtipop, k.cnombconda,"
        " coalesce(b.cctabancas, ''), m.ccedulasoc, m.dfechainga, m.dfechasali, m.cnombrecom, m.cteletraba, m.cextentrab,"
        " m.ctelecelul, m.cemailasoc, m.cteledomic, m.cdireccaso, m.dfechanaci, m.ccodpuesto, m.nsalarioas, m.nsalarione,"
        " m.dfechaingc, m.cmuestclav, m.cconoccomo, m.crutafotoa, coalesce(f.cnomfamcom, ''), coalesce(f.cteledomic, ''),"
        " f.cidfamiben, coalesce(n.cnombinstb, ''), b.ctipoctaba, b.ccodbanca"
        " FROM asmaestras m JOIN asinttrab e ON e.cinstasoc = m.cinstuasoc"
        " JOIN asdivision v ON v.cidivision = m.cidivision JOIN asdepartam d ON d.cinstdepto = m.cinstdepto"
        " JOIN astipoplan t ON t.ctipoplani = m.ctipoplani JOIN ascondasoc k ON k.ccondasoci = m.ccondasoci"
        " LEFT JOIN asctasbanc b ON b.cidasociad = m.cidasociad AND b.ccuentadef = 'S'"
        " LEFT JOIN asinstbanc n ON n.ccodbanca = b.ccodbanca LEFT JOIN asfamibene f ON f.cidasociad = m.cidasociad"));
    for (int r = 0; r < headers.rowCount(); ++r) members[text(headers, r, 0)].header = &headers.row(r);

    // The period sums of every instance (deposits, interest) and loan (principal), which
    // the summarised format does not show, and each loan's interest paid over its life.
    QHash<QString, std::pair<Decimal, Decimal>> period;
    struct LoanPeriod {
        Decimal principal, interest, charges;
    };
    QHash<QString, LoanPeriod> loanPeriod;
    QHash<QString, Decimal> paid;
    if (!summary) {
        const Cursor sums = read(QStringLiteral("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, SUM(h.nmontomovi), SUM(h.nintermovi)"
                                                " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                                                " WHERE h.dfechamovi >= ? AND h.dfechamovi < ? AND t.coperadora = '+'"
                                                " GROUP BY h.cidasociad, h.ccoddeducc, h.cnumdeducc"),
                                 {from, to});
        for (int r = 0; r < sums.rowCount(); ++r)
            period.insert(pair(text(sums, r, 0), pair(text(sums, r, 1), text(sums, r, 2))),
                          {sums.value(r, 3).toDecimal(), sums.value(r, 4).toDecimal()});
        const Cursor loanSums = read(QStringLiteral("SELECT t.cidasociad, t.cnumoperac, SUM(t.namorprinc),"
                                                    " SUM(t.ninterescor + t.ninteresmo + t.nintcormor), SUM(t.nmontotros + t.nmonpoliza)"
                                                    " FROM crregitran t"
                                                    " JOIN catipoabon a ON a.ccodtipabo = t.ccodtipabo WHERE a.ccodoperad = '+'"
                                                    " AND t.dfetransac >= ? AND t.dfetransac < ? GROUP BY t.cidasociad, t.cnumoperac"),
                                     {from, to});
        for (int r = 0; r < loanSums.rowCount(); ++r)
            loanPeriod.insert(pair(text(loanSums, r, 0), text(loanSums, r, 1)),
                              {loanSums.value(r, 2).toDecimal(), loanSums.value(r, 3).toDecimal(), loanSums.value(r, 4).toDecimal()});
    }
    const Cursor life = read(QStringLiteral("SELECT cidasociad, cnumoperac, SUM(ninterescor) FROM crregitran GROUP BY cidasociad, cnumoperac"));
    for (int r = 0; r < life.rowCount(); ++r) paid.insert(pair(text(life, r, 0), text(life, r, 1)), life.value(r, 2).toDecimal());

    // The last payroll deduction of every instance (by day, then sequence): its day,
    // cut-off and amount. SQLite takes the other columns from the row of the group's
    // maximum; PostgreSQL keeps each instance's first row in that order.
    QHash<QString, std::pair<QDate, Decimal>> lastDeduction;
    const Cursor last = read(
        c.isPostgres()
            ? QStringLiteral("SELECT DISTINCT ON (cidasociad, ccoddeducc, cnumdeducc) cidasociad, ccoddeducc, cnumdeducc, dfechamovi,"
                             " dfechacort, coalesce(nmontomovi, 0) + coalesce(nintermovi, 0) FROM dehistosoc WHERE corigmovim = '12'"
                             " ORDER BY cidasociad, ccoddeducc, cnumdeducc, dfechamovi DESC, nnumconsec DESC")
            : QStringLiteral("SELECT cidasociad, ccoddeducc, cnumdeducc, dfechamovi, dfechacort,"
                             " coalesce(nmontomovi, 0) + coalesce(nintermovi, 0), MAX(dfechamovi || printf('|%020d', nnumconsec))"
                             " FROM dehistosoc WHERE corigmovim = '12' GROUP BY cidasociad, ccoddeducc, cnumdeducc"));
    for (int r = 0; r < last.rowCount(); ++r)
        lastDeduction.insert(pair(text(last, r, 0), pair(text(last, r, 1), text(last, r, 2))),
                             {last.value(r, 3).toDate(), last.value(r, 5).toDecimal()});

    // The summarised format's period (the first of the month to the working date): each
    // instance's movements of it, read in their order and folded here, its newest
    // movement's amount (as its line holds it) and what else its summary row shows of it
    // (receipt, origin, day, entry, balances, type), and the sum of its deposits; and each
    // loan's transactions, its newest transaction's amount, interest, charges, receipt,
    // day, entry and balance and its oldest's principal, where the walk of its summary row
    // ends when every transaction is a payroll one of a "+" type, which raw checks of
    // each. Folded by the engine's window functions instead, these reads cost SQLite five
    // times as much.
    struct PeriodRow {
        Decimal newest, deposits;
        const Cursor::Row* newestRow = nullptr;   // what the summary row shows of the newest movement
    };
    QHash<QString, PeriodRow> periodRows;
    struct LoanRow {
        Decimal newest, oldestPrincipal, interest, charges;   // the newest's interest and charges
        const Cursor::Row* newestRow = nullptr;   // what the summary row shows of the newest transaction
    };
    QHash<QString, LoanRow> loanRows;
    Cursor periodMoves, periodTransactions;
    if (summary) {
        periodMoves = read(QStringLiteral(
                                      "SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, CASE WHEN h.nmontomovi = 0 THEN h.nintermovi"
                                      " ELSE h.nmontomovi * CASE WHEN t.coperadora = '+' THEN 1 ELSE -1 END END,"
                                      " CASE WHEN t.coperadora = '+' THEN h.nmontomovi ELSE 0 END, h.cnumrecibo, h.corigmovim,"
                                      " h.dfechamovi, h.casientafe, h.nsaldinter, t.cdescripci, h.nsaldprinc, coalesce(t.coperadora, '')"
                                      " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                                      " WHERE h.dfechamovi >= ? AND h.dfechamovi < ?"
                                      " ORDER BY h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.dfechamovi, h.nnumconsec"),
                                  {from, to});
        const Cursor& moves = periodMoves;
        periodRows.reserve(moves.rowCount());
        PeriodRow* of = nullptr;
        QString key;
        for (int r = 0; r < moves.rowCount(); ++r) {
            const QString k = pair(text(moves, r, 0), pair(text(moves, r, 1), text(moves, r, 2)));
            if (!of || k != key) {
                key = k;
                of = &periodRows[k];
            }
            of->newest = moves.value(r, 3).toDecimal();   // the rows come oldest first
            of->newestRow = &moves.row(r);
            of->deposits += moves.value(r, 4).toDecimal();
        }
        periodTransactions = read(QStringLiteral("SELECT t.cidasociad, t.cnumoperac, t.nmontotran, t.namorprinc, t.corigmovim,"
                                                 " coalesce(k.ccodoperad, ''), t.ninterescor + t.nintcormor + t.ninteresmo,"
                                                 " t.nmonpoliza + t.nmontotros, t.cnumrecibo, t.dfetransac, t.cnumasient, t.nsaldoactu"
                                                 " FROM crregitran t"
                                                 " LEFT JOIN catipoabon k ON k.ccodtipabo = t.ccodtipabo"
                                                 " ORDER BY t.cidasociad, t.cnumoperac, t.dfetransac, t.nnumconsec"));
        const Cursor& transactions = periodTransactions;
        loanRows.reserve(transactions.rowCount() / 12 + 1);
        LoanRow* loan = nullptr;
        for (int r = 0; r < transactions.rowCount(); ++r) {
            const Cursor::Row& row = transactions.row(r);
            if (row[4].textView() != u"12" || row[5].textView() != u"+")
                die(QStringLiteral("summary: a transaction that is not a payroll one of a \"+\" type"));
            const QString k = pair(row[0].toString().trimmed(), row[1].toString().trimmed());
            if (!loan || k != key) {
                key = k;
                loan = &loanRows[k];
                loan->oldestPrincipal = row[3].toDecimal();
            }
            loan->newest = row[2].toDecimal();
            loan->interest = row[6].toDecimal();
            loan->charges = row[7].toDecimal();
            loan->newestRow = &row;
        }
    }

    // D: the instances shown, a line each; in movement mode a line per movement of the
    // year (the movements read narrow, each taking its instance's values), the instance's
    // principal on its first line only (the later ones are blanked). A line shows its
    // product's currency, the instance's own columns, its pending payroll amount and the
    // rate of its range; the detailed format also the product's group, priorities and
    // charges.
    const Cursor instanceRows = read(
        QStringLiteral("SELECT d.cidasociad, d.ccoddeducc, d.cnumdeducc, d.nmtoprinci, d.nmtocuotas, d.nmtoporcen, c.cdesdeducc,"
                       " coalesce(o.cdescmoned, ''), coalesce(d.nmtointere, 0), d.cnumepagos, d.nplazodedu, d.dfechainic, coalesce(d.ccodigoges, '0000'),"
                       " d.cprodconge, coalesce(pe.npend, 0), coalesce(tr.nporcetasa, 0), d.cnumtarjet") +
        (summary ? QString()
                 : QStringLiteral(", c.cgrupdeduc, coalesce(g.cdescripci, ''), c.cprioridad, c.cmanestatu, coalesce(g.cprioridad, '0'),"
                                  " c.cactivoaso, c.ccodmoneda, c.cobligaded, coalesce(ch.nporc, 0)")) +
        QStringLiteral(" FROM dededucaso d JOIN decdeducci c ON c.ccoddeducc = d.ccoddeducc"
                       " LEFT JOIN comoneda o ON o.ccodmoneda = c.ccodmoneda LEFT JOIN detipotasa tr ON tr.ccoddeducc = d.ccoddeducc AND d.nmtoprinci BETWEEN tr.nrangoinic AND tr.nrangofina"
                       " LEFT JOIN (SELECT cidasociad, ccoddeducc, cnumdeducc, SUM(nsaldoactu) AS npend FROM plenvitran"
                       " WHERE cstatuspla = 'P' GROUP BY cidasociad, ccoddeducc, cnumdeducc) pe ON pe.cidasociad = d.cidasociad"
                       " AND pe.ccoddeducc = d.ccoddeducc AND pe.cnumdeducc = d.cnumdeducc") +
        (summary ? QString()
                 : QStringLiteral(" LEFT JOIN degrupdedu g ON g.ccodigrupo = c.cgrupdeduc"
                                  " LEFT JOIN (SELECT r.ccoddeducc, SUM(k.nmtoporcen) AS nporc FROM dederecarg r"
                                  " JOIN decargosdec k ON k.ccodcargos = r.ccodcargos GROUP BY r.ccoddeducc) ch"
                                  " ON ch.ccoddeducc = d.ccoddeducc")) +
        QStringLiteral(" WHERE c.cmuesdeduc = 'S' AND c.cacumcuota = 'S' AND d.nmtoprinci <> 0"
                       " ORDER BY d.cidasociad, d.ccoddeducc, d.cnumdeducc"));
    Cursor moves;   // movement mode: the year's movements, a line each
    {
        const Cursor& rows = instanceRows;
        QHash<QString, RawLine> instances;   // by member and instance, in movement mode
        if (mode.movements) instances.reserve(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString member = text(rows, r, 0);
            RawLine l = lineOf(u'D', pair(text(rows, r, 1), text(rows, r, 2)), text(rows, r, 6), rows.value(r, 3).toDecimal(),
                               text(rows, r, 7), &rows.row(r));
            const QString k = pair(member, l.key);
            if (summary) {
                // The summary row of the instance's movements of the period: its newest
                // movement's amount, the period's deposits, P less them.
                const auto it = periodRows.constFind(k);
                if (it != periodRows.constEnd()) {
                    l.amount = it->newest;
                    l.receipt = (*it->newestRow)[5].toString().trimmed();
                    l.movement = it->newestRow;
                    l.deposits = it->deposits;
                    l.previous = l.principal - it->deposits;
                }
            } else {
                const auto [dep, interest] = period.value(k);
                l.deposits = dep;
                // The movements option: P less the period's deposits; else P less deposits and interest.
                l.previous = mode.movements ? l.principal - dep : l.principal - dep - interest;
            }
            if (const auto it = lastDeduction.constFind(k); it != lastDeduction.constEnd())
                std::tie(l.lastDay, l.lastAmount) = *it;
            if (mode.movements) instances.insert(k, std::move(l));
            else members[member].lines.push_back(std::move(l));
        }
        if (mode.movements) {
            moves = read(QStringLiteral("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.dfechamovi, h.cnumrecibo,"
                                        " CASE WHEN h.nmontomovi = 0 THEN h.nintermovi ELSE h.nmontomovi"
                                        " * CASE WHEN t.coperadora = '+' THEN 1 ELSE -1 END END,"
                                        " h.corigmovim, h.casientafe, h.nsaldinter, t.cdescripci, h.nsaldprinc, coalesce(t.coperadora, '')"
                                        " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                                        " WHERE h.dfechamovi >= ? AND h.dfechamovi < ?"
                                        " ORDER BY h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.dfechamovi, h.nnumconsec"),
                         year);
            // The rows come by member and instance: each instance is looked up on its first row.
            QString member, product, number;
            RawMember* of = nullptr;
            const RawLine* instance = nullptr;
            for (int r = 0; r < moves.rowCount(); ++r) {
                const Cursor::Row& row = moves.row(r);
                const QString rowMember = row[0].toString().trimmed(), rowProduct = row[1].toString().trimmed(),
                              rowNumber = row[2].toString().trimmed();
                const bool first = r == 0 || rowMember != member || rowProduct != product || rowNumber != number;
                if (first) {
                    if (r == 0 || rowMember != member) {
                        member = rowMember;
                        of = nullptr;
                    }
                    product = rowProduct;
                    number = rowNumber;
                    const auto it = instances.constFind(pair(member, pair(product, number)));
                    instance = it == instances.constEnd() ? nullptr : &*it;
                    if (instance && !of) {
                        of = &members[member];
                        of->lines.reserve(of->lines.size() + 24);
                    }
                }
                if (!instance) continue;   // not an instance shown
                RawLine& l = of->lines.emplace_back(*instance);
                if (!first) l.principal = Decimal();
                l.day = row[3].toDate();
                l.receipt = row[4].toString().trimmed();
                l.amount = row[5].toDecimal();
                l.movement = &row;
            }
        }
    }

    // P: the loans with a balance, a line each; in movement mode a line per transaction of
    // the year, the loan's current interest on its first line only. A loan line shows its
    // line's class, currency and quota rules, its activity, plan, budget code and its own
    // terms.
    const Cursor loans = read(QStringLiteral(
        "SELECT p.cidasociad, p.cnumoperac, p.nsaldocred, l.cmodcalcin, p.nmontoapro, p.ntasainter, p.dfepagreal, t.ndiasxano,"
        " l.cdetalleli, coalesce(o.cdescmoned, ''), p.ccodigolin, coalesce(a.cdetactivi, ''),"
        " CASE WHEN l.ccrerevolu = 'N' THEN p.nintereact + p.ninteremor ELSE p.ninterevol END, p.npagosefec, p.nnumcuotas,"
        " p.dfechaform, l.ccodiclasi, coalesce(g.cdetaclasi, ''), t.cnombtipop, p.ccodigoges, p.dfechavenc, p.cbloqplani,"
        " p.ncargotran, l.ccodmoneda, coalesce(b.ccodpresup, ''), p.ccomentari, l.ccuotacrec, l.ccuotaprog, l.csolointer,"
        " l.nporcdescu, p.nporcdescu, p.ccontrolcc, p.ncuotapres, p.ninteretra, p.dfeculabon"
        " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
        " JOIN asmaestras m ON m.cidasociad = p.cidasociad JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
        " LEFT JOIN crclasilin g ON g.ccodiclasi = l.ccodiclasi LEFT JOIN comoneda o ON o.ccodmoneda = l.ccodmoneda"
        " LEFT JOIN crcodactec a ON a.ccodactivi = p.ccodactivi"
        " LEFT JOIN plcodpresu b ON b.cinstuasoc = m.cinstuasoc AND b.ccodigolin = p.ccodigolin"
        " WHERE p.nsaldocred > 0 ORDER BY p.cidasociad, p.cnumoperac"));
    Cursor transactionRows;   // movement mode: the year's transactions, a line each
    {
        QHash<QString, std::vector<const Cursor::Row*>> transactions;
        if (mode.movements) {
            transactionRows = read(QStringLiteral("SELECT t.cidasociad, t.cnumoperac, t.dfetransac, t.cnumrecibo, t.nmontotran,"
                                                  " t.corigmovim, t.cnumasient, t.namorprinc, t.ninterescor + t.nintcormor, t.ninteresmo,"
                                                  " t.nmonpoliza + t.nmontotros, t.nsaldoactu, t.ccodtipabo"
                                                  " FROM crregitran t JOIN catipoabon k ON k.ccodtipabo = t.ccodtipabo"
                                                  " WHERE t.dfetransac >= ? AND t.dfetransac < ?"
                                                  " ORDER BY t.cidasociad, t.cnumoperac, t.dfetransac, t.nnumconsec"),
                                   year);
            for (int r = 0; r < transactionRows.rowCount(); ++r)
                transactions[pair(text(transactionRows, r, 0), text(transactionRows, r, 1))].push_back(&transactionRows.row(r));
        }
        for (int r = 0; r < loans.rowCount(); ++r) {
            const QString member = text(loans, r, 0), operation = text(loans, r, 1), k = pair(member, operation);
            const Decimal balance = loans.value(r, 2).toDecimal();
            const int days = int(loans.value(r, 7).toInt());
            RawLine l = lineOf(u'P', operation, text(loans, r, 8), loans.value(r, 4).toDecimal(), text(loans, r, 9), &loans.row(r));
            l.interest = loans::currentInterest(text(loans, r, 3), balance, loans.value(r, 4).toDecimal(),
                                                loans.value(r, 5).toDecimal(), loans.value(r, 6).toDate(), kToday,
                                                days > 0 ? days : 360);
            l.interestPaid = paid.value(k);
            if (summary) {
                if (const auto it = loanRows.constFind(k); it != loanRows.constEnd()) {
                    l.amount = it->newest;
                    l.periodPrincipal = it->oldestPrincipal;
                    l.previous = balance + it->oldestPrincipal;
                    l.periodInterest = it->interest;
                    l.charges = it->charges;
                    l.receipt = (*it->newestRow)[8].toString().trimmed();
                    l.movement = it->newestRow;
                }
            } else {
                const LoanPeriod p = loanPeriod.value(k);
                l.periodPrincipal = p.principal;
                l.periodInterest = p.interest;
                l.charges = p.charges;
                l.previous = balance + l.periodPrincipal;
            }
            std::vector<RawLine>& lines = members[member].lines;
            if (!mode.movements) {
                lines.push_back(std::move(l));
                continue;
            }
            bool first = true;
            for (const Cursor::Row* t : transactions.value(k)) {
                RawLine line = l;
                line.day = (*t)[2].toDate();
                line.receipt = (*t)[3].toString().trimmed();
                line.amount = (*t)[4].toDecimal();
                line.movement = t;
                if (!first) line.interest = Decimal();
                first = false;
                lines.push_back(std::move(line));
            }
        }
    }

    // T and V: the certificates (their post, currency, status, rate, dates and last
    // coupon) and bank accounts (their type and bank), a line each (the summarised format
    // shows neither).
    Cursor certificates, accounts;
    if (!summary) {
        certificates = read(QStringLiteral(
            "SELECT c.cidasociad, c.cnuminvers, c.nmontoinve, c.ccuepuesto, coalesce(o.cdescmoned, ''), c.ccodmoneda, c.dfechvenci,"
            " c.ntasainter, c.dfechinver, coalesce(p.cdespuesto, ''), CASE c.cestinvers WHEN 'N' THEN 'No impreso' WHEN 'I' THEN"
            " 'Impreso' WHEN 'P' THEN 'Aplicado' WHEN 'C' THEN 'Cancelado' WHEN 'A' THEN 'Anulado' WHEN 'R' THEN 'Reversado'"
            " WHEN 'D' THEN 'Descontado' ELSE '' END, coalesce((SELECT max(x.cconseccup) FROM ivcupcerdp x"
            " WHERE x.ccuepuesto = c.ccuepuesto AND x.ccodmoneda = c.ccodmoneda AND x.cnuminvers = c.cnuminvers), '0')"
            " FROM ivcerdeppl c LEFT JOIN ivcuenpues u ON u.ccuepuesto = c.ccuepuesto"
            " LEFT JOIN ivpuestbol p ON p.ccodpuesto = u.ccodpuesto LEFT JOIN comoneda o ON o.ccodmoneda = c.ccodmoneda"
            " ORDER BY c.cidasociad, c.cnuminvers"));
        for (int r = 0; r < certificates.rowCount(); ++r)
            members[text(certificates, r, 0)].lines.push_back(lineOf(u'T', text(certificates, r, 1), text(certificates, r, 3),
                                                                     certificates.value(r, 2).toDecimal(),
                                                                     text(certificates, r, 4), &certificates.row(r)));
        accounts = read(QStringLiteral("SELECT a.cidasociad, a.cctabancas, coalesce(t.cdesctipob, ''), coalesce(b.cnombinstb, ''),"
                                       " a.ccodmoneda FROM asctasbanc a LEFT JOIN astipoctas t ON t.ctipoctaba = a.ctipoctaba"
                                       " LEFT JOIN asinstbanc b ON b.ccodbanca = a.ccodbanca ORDER BY a.cidasociad, a.cctabancas"));
        for (int r = 0; r < accounts.rowCount(); ++r)
            members[text(accounts, r, 0)].lines.push_back(
                lineOf(u'V', text(accounts, r, 1), text(accounts, r, 2), {}, {}, &accounts.row(r)));
    }

    std::map<QString, Figures> out;
    for (const auto& [id, m] : members) out.emplace(id, figuresOf(m));
    return out;
}

void compare(const std::map<QString, Figures>& run, const std::map<QString, Figures>& rawFigures, const char* label) {
    if (run.size() != rawFigures.size())
        die(QStringLiteral("%1: %2 statements against %3 raw").arg(QLatin1String(label)).arg(run.size()).arg(rawFigures.size()));
    for (const auto& [id, f] : run) {
        const auto it = rawFigures.find(id);
        if (it == rawFigures.end() || !(it->second == f))
            die(QStringLiteral("%1: member %2 differs: %3 against raw %4")
                    .arg(QLatin1String(label), id, f.text(), it == rawFigures.end() ? QStringLiteral("none") : it->second.text()));
    }
}

void bench(const char* engine, const QString& uri, int members, int rounds) {
    auto db = benchdb::openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    QElapsedTimer load;
    load.start();
    writeData(c, members);
    std::printf("%-10s data of %d members written in %.1f s\n", engine, members, load.elapsed() / 1000.0);
    const Cursor list = memberList(members);
    // The summary with the loans' transactions folded by the engine is measured only when
    // named ("summary-folded"): the run reads them a row each.
    const Mode modes[] = {{"balance", 1, false},
                          {"summary", 16, false},
                          {"movements", 1, true},
                          {"summary-folded", 16, false, CreditRows::Folded}};
    const QStringList only = qEnvironmentVariable("VELNOR_BENCH_STATEMENTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Raw read through as many connections as the run reads through (its own and its
    // readers ahead), each another connection of the same database.
    const int connections = 1 + (c.isPostgres() ? PostgresConnection::kReaders : SqliteConnection::kReadersAhead);
    std::vector<AheadReader::Reader> rawReaders;
    for (int k = 0; k < connections; ++k) {
        QString error;
        std::unique_ptr<Connection> reader = Connection::open(c.isPostgres() ? uri : db->file, &error);
        if (!reader) die(error);
        if (c.isPostgres()) check(reader->exec(QStringLiteral("SET search_path TO %1").arg(db->schema)), *reader, "search_path");
        rawReaders.push_back({std::move(reader), {}});
    }
    AheadReader rawAhead(std::move(rawReaders));
    for (const Mode& mode : modes) {
        const bool named = only.contains(QLatin1String(mode.label));
        if (only.isEmpty() ? mode.credits == CreditRows::Folded : !named) continue;
        std::vector<std::pair<QString, Params>> reads;
        raw(c, mode, {&reads});
        std::vector<benchruns::Measure> measures, aheadMeasures;
        std::vector<double> cpuRatios, aheadCpuRatios;
        cputime::Spent runCpu, rawCpu, aheadCpu;
        bool serverSeen = c.isPostgres();
        StepTimer steps;
        for (int n = 0; n < benchruns::runs(); ++n) {
            benchruns::Measure m;
            double bestRun = 1e300, bestRaw = 1e300, bestAhead = 1e300, leastRunCpu = 1e300, leastRawCpu = 1e300,
                   leastAheadCpu = 1e300;
            std::map<QString, Figures> runFigures, rawFigures, aheadFigures;
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer t;
                const cputime::Sample beforeRun = cputime::sample(c);
                benchruns::Counter counted(c);
                t.start();
                runFigures = process(c, mode, list, n == 0 && round == 0 ? &steps : nullptr);
                bestRun = std::min(bestRun, t.nsecsElapsed() / 1e6);
                m.runCost = counted.per(members);
                const cputime::Sample afterRun = cputime::sample(c);
                benchruns::Counter rawCounted(c);
                t.restart();
                rawFigures = raw(c, mode);
                bestRaw = std::min(bestRaw, t.nsecsElapsed() / 1e6);
                m.rawCost = rawCounted.per(members);
                const cputime::Sample afterRaw = cputime::sample(c);
                t.restart();
                rawAhead.send(reads, false);
                aheadFigures = raw(c, mode, {nullptr, &rawAhead});
                bestAhead = std::min(bestAhead, t.nsecsElapsed() / 1e6);
                const cputime::Sample afterAhead = cputime::sample(c);
                serverSeen = serverSeen && beforeRun.serverSeen && afterRun.serverSeen && afterRaw.serverSeen &&
                             afterAhead.serverSeen;
                const cputime::Spent onRun = cputime::between(beforeRun, afterRun), onRaw = cputime::between(afterRun, afterRaw),
                                     onAhead = cputime::between(afterRaw, afterAhead);
                if (onRun.total() < leastRunCpu) runCpu = onRun;
                if (onRaw.total() < leastRawCpu) rawCpu = onRaw;
                if (onAhead.total() < leastAheadCpu) aheadCpu = onAhead;
                leastRunCpu = std::min(leastRunCpu, onRun.total());
                leastRawCpu = std::min(leastRawCpu, onRaw.total());
                leastAheadCpu = std::min(leastAheadCpu, onAhead.total());
            }
            compare(runFigures, rawFigures, mode.label);
            compare(runFigures, aheadFigures, mode.label);
            m.run = bestRun;
            m.raw = bestRaw;
            measures.push_back(m);
            aheadMeasures.push_back({bestRun, bestAhead, m.runCost, m.rawCost});
            cpuRatios.push_back(leastRawCpu > 0 ? leastRunCpu / leastRawCpu : 0);
            aheadCpuRatios.push_back(leastAheadCpu > 0 ? leastRunCpu / leastAheadCpu : 0);
        }
        benchruns::summary(engine, mode.label, "a member", measures, !uri.isEmpty(), 1.5);
        // The same goal on the CPU time of both sides (this process and, on PostgreSQL, the
        // server processes): the wall clock hides the work of the run's parallel reads.
        benchruns::cpuSummary(engine, mode.label, cpuRatios, runCpu, rawCpu, c.isPostgres(), serverSeen, 1.5);
        // Both again against raw reading through as many connections as the run.
        const QByteArray aheadLabel = QByteArray(mode.label) + " against raw on " + QByteArray::number(connections) +
                                      " connections:";
        benchruns::summary(engine, aheadLabel.constData(), "a member", aheadMeasures, !uri.isEmpty(), 1.5);
        benchruns::cpuSummary(engine, aheadLabel.constData(), aheadCpuRatios, runCpu, aheadCpu, c.isPostgres(), serverSeen, 1.5);
        std::printf("%-10s %-12s run %.0f ms, raw %.0f ms, raw on %d connections %.0f ms; steps:", engine, mode.label,
                    measures.back().run, measures.back().raw, connections, aheadMeasures.back().raw);
        for (const StepTimer::Step& s : steps.steps()) std::printf(" %s %.0f ms;", qPrintable(s.name), s.nanoseconds / 1e6);
        std::printf("\n");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_statements";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 50000, 1);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members, args.rounds); });
    return benchruns::exitStatus();
}
