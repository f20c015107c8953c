// The account statement's data of every member: StatementRun with its sections, line
// adjustments and period figures and a null output, against raw set-based SQL that reads
// each data set (the headers, the product instances, the movement sums of the period,
// the latest payroll movements, the loans, their transactions' sums, certificates and
// bank accounts) with one statement over all members and assembles the same figures.
//
// N members (50,000 unless --members says otherwise), each with two accumulating product
// instances carrying a year of monthly movements, a loan with a year of monthly
// transactions, a deposit certificate and a bank account. Three statements:
//  - balance: a current statement in balance mode in a detailed format (1);
//  - summary: the same in a summarised format (16), one row per product and loan;
//  - movements: movement mode over the year (format 1).
// Both contenders' figures are compared member by member: the lines of each type and the
// sums of the principals, deposits, previous balances, period principal, interest paid
// and current interest. The run's time per step (StepTimer) is printed once per
// statement, and the statements sent per member, which stay those of a fixed number per
// block of 2,000 members.
//
// Usage: bench_statements [postgresql://...] [--members N] [--rounds R]
// VELNOR_BENCH_STATEMENTS (say "movements" or "balance,summary") measures only those.
// Target: within 1.5x of raw on both engines.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "StatementBenchData.h"
#include "core/StepTimer.h"
#include "db/BoundList.h"
#include "db/Connection.h"
#include "formas/statements/gathering/StatementRun.h"
#include "formas/statements/sections/StatementSections.h"
#include "services/Dialogs.h"
#include "services/loans/LoanInterest.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using namespace statements;
using benchdb::check;
using benchdb::die;

using namespace statementbench;

// What is compared of a member's statement.
struct Figures {
    std::map<QChar, int> lines;   // by type
    Decimal principal, deposits, previous;   // of the product lines
    Decimal loanPrevious, loanPrincipal, interestPaid, interest;   // of the loan lines
    bool operator==(const Figures&) const = default;
    QString text() const {
        QString t;
        for (const auto& [type, n] : lines) t += QString(type) + QString::number(n) + QLatin1Char(' ');
        for (const Decimal& d : {principal, deposits, previous, loanPrevious, loanPrincipal, interestPaid, interest})
            t += d.toString(2) + QLatin1Char(' ');
        return t;
    }
};

Figures figuresOf(const MemberStatement& m) {
    Figures f;
    for (const StatementLine& l : m.lines) {
        const QChar type = l.tipo_b.isEmpty() ? QChar(u'?') : l.tipo_b[0];
        ++f.lines[type];
        if (type == u'D') {
            f.principal += l.principal;
            f.deposits += l.ndepositos;
            f.previous += l.nsaldoant;
        } else if (type == u'P') {
            f.loanPrevious += l.nsaldoant;
            f.loanPrincipal += l.namortact;
            f.interestPaid += l.interpag;
            f.interest += l.intere;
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
    run.setLineLoader(sectionLoader(c, o));
    run.setTimer(timer);
    if (run.run(list).end != RunOutcome::End::Finished) die(QStringLiteral("the run did not finish"));
    // The summary rows' period figures follow the lines' origins, which the raw side does
    // not model: only their lines, principals and interest are compared.
    if (mode.format == 16)
        for (auto& [id, f] : output.figures) f.deposits = f.previous = f.loanPrevious = f.loanPrincipal = Decimal();
    return std::move(output.figures);
}

// The raw contender: each data set read once for all members, the figures assembled in
// C++ as the statement's rules give them for this data (one origin, one payment type).
std::map<QString, Figures> raw(Connection& c, const Mode& mode) {
    const auto read = [&](const QString& sql, const Params& p = {}) {
        Cursor out;
        check(c.exec(sql, p, &out), c, "raw read");
        return out;
    };
    const bool summary = mode.format == 16;
    const QDateTime from = at(QDate(kToday.year(), kToday.month(), 1)), to = at(kToday.addDays(1));
    std::map<QString, Figures> out;
    const Cursor headers = read(QStringLiteral("SELECT m.cidasociad FROM asmaestras m JOIN asinttrab e ON e.cinstasoc = m.cinstuasoc"
                                               " JOIN asdivision v ON v.cidivision = m.cidivision"
                                               " JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"));
    for (int r = 0; r < headers.rowCount(); ++r) out[headers.value(r, 0).toString().trimmed()];
    // The movements of the period and, in movement mode, the count of the year's.
    QHash<QString, std::pair<Decimal, Decimal>> period;   // deposits, interest by instance
    const Cursor sums = read(QStringLiteral("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, SUM(h.nmontomovi), SUM(h.nintermovi)"
                                            " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                                            " WHERE h.dfechamovi >= ? AND h.dfechamovi < ? AND t.coperadora = '+'"
                                            " GROUP BY h.cidasociad, h.ccoddeducc, h.cnumdeducc"),
                             {from, to});
    const auto key = [](const Cursor& c, int r) {
        return c.value(r, 0).toString().trimmed() + QLatin1Char('|') + c.value(r, 1).toString().trimmed() + QLatin1Char('|') +
               c.value(r, 2).toString().trimmed();
    };
    for (int r = 0; r < sums.rowCount(); ++r) period.insert(key(sums, r), {sums.value(r, 3).toDecimal(), sums.value(r, 4).toDecimal()});
    QHash<QString, int> yearMovements, yearTransactions;
    if (mode.movements) {
        const Cursor counts = read(QStringLiteral("SELECT cidasociad, ccoddeducc, cnumdeducc, COUNT(*) FROM dehistosoc"
                                                  " WHERE dfechamovi >= ? AND dfechamovi < ? GROUP BY cidasociad, ccoddeducc, cnumdeducc"),
                                   {at(kYearFrom), at(kYearTo.addDays(1))});
        for (int r = 0; r < counts.rowCount(); ++r) yearMovements.insert(key(counts, r), int(counts.value(r, 3).toInt()));
        const Cursor trans = read(QStringLiteral("SELECT cidasociad, cnumoperac, COUNT(*) FROM crregitran"
                                                 " WHERE dfetransac >= ? AND dfetransac < ? GROUP BY cidasociad, cnumoperac"),
                                  {at(kYearFrom), at(kYearTo.addDays(1))});
        for (int r = 0; r < trans.rowCount(); ++r)
            yearTransactions.insert(trans.value(r, 0).toString().trimmed() + QLatin1Char('|') + trans.value(r, 1).toString().trimmed(),
                                    int(trans.value(r, 2).toInt()));
    }
    // The latest payroll movement of every instance (the statement's last deduction).
    read(QStringLiteral("SELECT cidasociad, ccoddeducc, cnumdeducc, MAX(dfechamovi) FROM dehistosoc WHERE corigmovim = '12'"
                        " GROUP BY cidasociad, ccoddeducc, cnumdeducc"));
    const Cursor instances = read(QStringLiteral("SELECT d.cidasociad, d.ccoddeducc, d.cnumdeducc, d.nmtoprinci FROM dededucaso d"
                                                 " JOIN decdeducci c ON c.ccoddeducc = d.ccoddeducc"
                                                 " WHERE c.cmuesdeduc = 'S' AND c.cacumcuota = 'S' AND d.nmtoprinci <> 0"));
    for (int r = 0; r < instances.rowCount(); ++r) {
        Figures& f = out[instances.value(r, 0).toString().trimmed()];
        const Decimal p = instances.value(r, 3).toDecimal();
        const auto [dep, interest] = period.value(key(instances, r));
        const int n = mode.movements ? yearMovements.value(key(instances, r)) : 1;
        f.lines[u'D'] += n;
        f.principal += p;
        if (summary) continue;
        f.deposits += dep * n;
        // The movements option: P less the period's deposits; else P less deposits and interest.
        f.previous += (mode.movements ? p - dep : p - dep - interest) * n;
    }
    const Cursor loans = read(QStringLiteral("SELECT p.cidasociad, p.cnumoperac, p.nsaldocred, l.cmodcalcin, p.nmontoapro, p.ntasainter,"
                                             " p.dfepagreal, t.ndiasxano FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                             " JOIN asmaestras m ON m.cidasociad = p.cidasociad"
                                             " JOIN astipoplan t ON t.ctipoplani = m.ctipoplani WHERE p.nsaldocred > 0"));
    QHash<QString, Decimal> periodPrincipal, paid;
    const Cursor trans = read(QStringLiteral("SELECT t.cidasociad, t.cnumoperac, SUM(t.namorprinc) FROM crregitran t"
                                             " JOIN catipoabon a ON a.ccodtipabo = t.ccodtipabo WHERE a.ccodoperad = '+'"
                                             " AND t.dfetransac >= ? AND t.dfetransac < ? GROUP BY t.cidasociad, t.cnumoperac"),
                              {from, to});
    for (int r = 0; r < trans.rowCount(); ++r)
        periodPrincipal.insert(trans.value(r, 0).toString().trimmed() + QLatin1Char('|') + trans.value(r, 1).toString().trimmed(),
                               trans.value(r, 2).toDecimal());
    const Cursor life = read(QStringLiteral("SELECT cidasociad, cnumoperac, SUM(ninterescor) FROM crregitran GROUP BY cidasociad, cnumoperac"));
    for (int r = 0; r < life.rowCount(); ++r)
        paid.insert(life.value(r, 0).toString().trimmed() + QLatin1Char('|') + life.value(r, 1).toString().trimmed(),
                    life.value(r, 2).toDecimal());
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString member = loans.value(r, 0).toString().trimmed();
        const QString k = member + QLatin1Char('|') + loans.value(r, 1).toString().trimmed();
        Figures& f = out[member];
        const int n = mode.movements ? yearTransactions.value(k) : 1;
        f.lines[u'P'] += n;
        const Decimal balance = loans.value(r, 2).toDecimal();
        const int days = int(loans.value(r, 7).toInt());
        const Decimal interest =
            loans::currentInterest(loans.value(r, 3).toString().trimmed(), balance, loans.value(r, 4).toDecimal(),
                                   loans.value(r, 5).toDecimal(), loans.value(r, 6).toDate(), kToday, days > 0 ? days : 360);
        f.interest += interest;   // the first line's only: the later ones are blanked
        f.interestPaid += paid.value(k) * n;
        if (summary) continue;
        f.loanPrevious += (balance + periodPrincipal.value(k)) * n;
        f.loanPrincipal += periodPrincipal.value(k) * n;
    }
    if (!summary) {
        for (const char* table : {"ivcerdeppl", "asctasbanc"}) {
            const Cursor counts = read(QStringLiteral("SELECT cidasociad, COUNT(*) FROM %1 GROUP BY cidasociad").arg(QLatin1String(table)));
            for (int r = 0; r < counts.rowCount(); ++r)
                out[counts.value(r, 0).toString().trimmed()].lines[table[0] == 'i' ? u'T' : u'V'] += int(counts.value(r, 1).toInt());
        }
    }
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
    const Mode modes[] = {{"balance", 1, false}, {"summary", 16, false}, {"movements", 1, true}};
    const QStringList only = qEnvironmentVariable("VELNOR_BENCH_STATEMENTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const Mode& mode : modes) {
        if (!only.isEmpty() && !only.contains(QLatin1String(mode.label))) continue;
        std::vector<benchruns::Measure> measures;
        StepTimer steps;
        for (int n = 0; n < benchruns::runs(); ++n) {
            benchruns::Measure m;
            double bestRun = 1e300, bestRaw = 1e300;
            std::map<QString, Figures> runFigures, rawFigures;
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer t;
                benchruns::Counter counted(c);
                t.start();
                runFigures = process(c, mode, list, n == 0 && round == 0 ? &steps : nullptr);
                bestRun = std::min(bestRun, t.nsecsElapsed() / 1e6);
                m.runCost = counted.per(members);
                benchruns::Counter rawCounted(c);
                t.restart();
                rawFigures = raw(c, mode);
                bestRaw = std::min(bestRaw, t.nsecsElapsed() / 1e6);
                m.rawCost = rawCounted.per(members);
            }
            compare(runFigures, rawFigures, mode.label);
            m.run = bestRun;
            m.raw = bestRaw;
            measures.push_back(m);
        }
        benchruns::summary(engine, mode.label, "a member", measures, !uri.isEmpty());
        std::printf("%-10s %-12s run %.0f ms, raw %.0f ms; steps:", engine, mode.label, measures.back().run, measures.back().raw);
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
    return 0;
}
