// The member listing with twenty boxes (eleven catalogues joined, the bank account, the
// beneficiaries, dates, amounts and the months of affiliation): its statement, the rows
// made, the beneficiaries filled from one call and the printed lines (MemberListingQuery,
// completeRows, buildLines, as the screen runs them), against one raw join and one raw
// read of the beneficiaries that build the same lines by hand.
//
// 50,000 members (--members N), two thirds with a bank account, half with two
// beneficiaries. Runs on SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1]
// holds a URI, on PostgreSQL (a private schema). Each contender runs --rounds times (5)
// and the best round counts; both must give the same lines.
//
// Usage: bench_memberlisting [postgresql://...] [--members N] [--rounds R]
// Target: within 1.5x of raw on both engines.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "formas/members/listings/MemberListingOutput.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using benchdb::check;
using benchdb::die;
using benchdb::openDb;
using namespace members::listing;

// Decodes as UTF-8, which the accented words passed to catalogue(), such as "División", need to
// come through intact.
QString s(const char* t) { return QString::fromUtf8(t); }
// Fixed so that ages, months and the birth date filter don't depend on the day of the run. Both
// contenders must use this same date or their lines drift apart.
const QDate kToday(2024, 6, 15);

// Fills one catalogue with n rows whose codes run from "01" to n, padded to two digits. The code
// lambda in writeData builds its references the same way, so a change of padding or starting
// number here must be made there too, or the joins find no names.
void catalogue(Connection& c, const char* table, const char* code, const char* name, int n, const char* word) {
    std::vector<Params> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("%1 número %2").arg(s(word)).arg(i)});
    QString error;
    if (!c.insertRows(s(table), {s(code), s(name)}, rows, &error)) die(error);
}

// Every value derives from the member's index, so each run and each engine loads the same rows.
// The n given for each catalogue has to match the n passed to code() for that column below.
void writeData(Connection& c, int members) {
    catalogue(c, "asinttrab", "cinstasoc", "cnombinsti", 20, "Empresa");
    catalogue(c, "asdivision", "cidivision", "cnombdivis", 30, "División");
    catalogue(c, "asdepartam", "cinstdepto", "cnombdepto", 30, "Departamento");
    catalogue(c, "ascondlabo", "ccondlabor", "cnombcondl", 5, "Condición");
    catalogue(c, "astipoplan", "ctipoplani", "cnombtipop", 5, "Planilla");
    catalogue(c, "ascondasoc", "ccondasoci", "cnombconda", 4, "Estado");
    catalogue(c, "asprofesia", "cprofesaso", "cnombprofe", 50, "Profesión");
    catalogue(c, "asformpago", "cformapago", "cnombforma", 3, "Pago");
    catalogue(c, "asgrupinte", "ccodgrupos", "cnombgrupo", 10, "Grupo");
    std::vector<Params> rows, accounts, family;
    // Cycles through the codes 1 to n: with n = 20, member 19 gets "20" and member 20 starts again
    // at "01". Every member therefore points at an existing catalogue row.
    const auto code = [](int i, int n) { return QStringLiteral("%1").arg(1 + i % n, 2, 10, QChar(u'0')); };
    for (int i = 0; i < members; ++i) {
        const QString id = QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0'));
        // The order follows the column list of the asmaestras insert below. Days stay within 1 to
        // 28, so every month gives a valid date, and entry years end at 2023, before kToday.
        // Salaries run from 2500.00 to 12490.00; member 7 gets 257000 / 100 = 2570.00.
        rows.push_back({id, QStringLiteral("Nombre %1 Apellido%2").arg(i).arg(i % 97), QStringLiteral("1-%1").arg(i),
                        QStringLiteral("2%1").arg(i % 10000000, 7, 10, QChar(u'0')), QStringLiteral("8%1").arg(i % 10000000, 7, 10, QChar(u'0')),
                        code(i, 20), code(i, 30), code(i, 30), code(i, 5), code(i, 5), code(i, 4), code(i, 50), code(i, 3),
                        code(i, 10), QString(i % 2 ? QStringLiteral("F") : QStringLiteral("M")),
                        QDateTime(QDate(1950 + i % 50, 1 + i % 12, 1 + i % 28), QTime(0, 0)),
                        QDateTime(QDate(2000 + i % 24, 1 + i % 12, 1 + i % 28), QTime(0, 0)),
                        Decimal(250000 + (i % 1000) * 1000) / Decimal(100)});
        // Members 0, 3, 6 and so on have no account, which exercises the blank account cell. The
        // number is "CR" plus 18 digits, exactly the 20 characters its cell holds. One account at
        // most per member keeps the raw join at one row each.
        if (i % 3 != 0) accounts.push_back({id, QStringLiteral("CR%1").arg(i, 18, 10, QChar(u'0')), QStringLiteral("01")});
        if (i % 2 == 0)
            for (int k = 1; k <= 2; ++k)
                family.push_back({id, QStringLiteral("F%1").arg(k), QStringLiteral("Beneficiario %1 de %2").arg(k).arg(i), QStringLiteral("S")});
    }
    QString error;
    if (!c.insertRows(s("asmaestras"),
                      {s("cidasociad"), s("cnombrecom"), s("ccedulasoc"), s("cteletraba"), s("ctelecelul"), s("cinstuasoc"),
                       s("cidivision"), s("cinstdepto"), s("ccondlabor"), s("ctipoplani"), s("ccondasoci"), s("cprofesaso"),
                       s("cformapago"), s("ccodgrupos"), s("csexoasoci"), s("dfechanaci"), s("dfechainga"), s("nsalarioas")},
                      rows, &error)
        || !c.insertRows(s("asctasbanc"), {s("cidasociad"), s("cctabancas"), s("ccodbanca")}, accounts, &error)
        || !c.insertRows(s("asfamibene"), {s("cidasociad"), s("cidfamiben"), s("cnombrfabe"), s("cindibenef")}, family, &error))
        die(error);
}

ListingChoices choices() {
    ListingChoices ch;
    for (const char* box : {"Check3", "Check4", "Check5", "Check6", "Check7", "Check11", "Check12", "Check13", "Check14",
                            "Check15", "Check17", "Check18", "Check22", "Check26", "Check34", "Check39", "checkBenefi", "check37"})
        ch.ticked << s(box);
    return ch;
}

// Both dates are pinned to kToday, the date withRawJoin also uses for its birth date limit and as
// the fallback end of the affiliation.
ListingContext context() {
    ListingContext ctx;
    ctx.installation = Installation::fixed(QString());
    ctx.switches.additionalInfo = ctx.switches.beneficiaries = true;
    ctx.loadDate = ctx.workingDate = kToday;
    return ctx;
}

// Runs the three steps in order on one result, with the same choices given to each, and gives up
// if the query did not run. The context and choices are rebuilt on every call, so their small cost
// is part of the timing.
QStringList withListing(Connection& c) {
    const ListingContext ctx = context();
    const ListingChoices ch = choices();
    ListingResult r = MemberListingQuery(ctx).run(c, ch);
    if (!r.ran) die(r.error);
    completeRows(c, ctx, ch, r);
    return buildLines(r, ch).lines;
}

// The raw contender: one join in the column order, the beneficiaries in one read, and
// each line formatted here.
QStringList withRawJoin(Connection& c) {
    // The SELECT order is the printed order, and the code below reads cells by position, so moving
    // a column means changing the indexes and widths too. LEFT JOIN keeps members without an
    // account. The limit is midnight of the next day, so a birth date on kToday would pass at any
    // hour.
    Cursor rows, family;
    check(c.exec(s("SELECT m.cidasociad, m.cnombrecom, m.cteletraba, m.ccedulasoc, e.cnombinsti, d.cnombdivis, p.cnombdepto,"
                   " l.cnombcondl, t.cnombtipop, s.cnombconda, f.cnombprofe, g.cnombforma, m.dfechanaci, m.csexoasoci,"
                   " gi.ccodgrupos, m.nsalarioas, m.ctelecelul, b.cctabancas, m.dfechainga, m.dfecharenu FROM asmaestras m"
                   " LEFT JOIN asinttrab e ON e.cinstasoc = m.cinstuasoc LEFT JOIN asdivision d ON d.cidivision = m.cidivision"
                   " LEFT JOIN asdepartam p ON p.cinstdepto = m.cinstdepto LEFT JOIN ascondlabo l ON l.ccondlabor = m.ccondlabor"
                   " LEFT JOIN astipoplan t ON t.ctipoplani = m.ctipoplani LEFT JOIN ascondasoc s ON s.ccondasoci = m.ccondasoci"
                   " LEFT JOIN asprofesia f ON f.cprofesaso = m.cprofesaso LEFT JOIN asformpago g ON g.cformapago = m.cformapago"
                   " LEFT JOIN asgrupinte gi ON gi.ccodgrupos = m.ccodgrupos LEFT JOIN asctasbanc b ON b.cidasociad = m.cidasociad"
                   " WHERE m.dfechanaci < ? ORDER BY m.cidasociad"),
                 {QDateTime(kToday.addDays(1), QTime(0, 0))}, &rows),
          c, "raw");
    // Ordering by cidfamiben within the member fixes the order in which the names are joined
    // below.
    check(c.exec(s("SELECT cidasociad, cnombrfabe FROM asfamibene WHERE cindibenef = 'S' ORDER BY cidasociad, cidfamiben"), {}, &family),
          c, "family");
    // Gathers the names per member, with a comma only between them: member 0 ends up with
    // "Beneficiario 1 de 0,Beneficiario 2 de 0".
    QHash<QString, QString> names;
    for (const Cursor::Row& f : family.rows()) {
        QString& n = names[f[0].toString()];
        n += (n.isEmpty() ? QString() : s(",")) + f[1].toString().trimmed();
    }
    // Cuts the text to width, then pads it, always giving width + 1 characters: "F" in a width of
    // 4 becomes "F" and four blanks. Empty text leaves a blank cell, so later columns stay
    // aligned.
    const auto cell = [](const Value& v, int width) {
        const QString t = v.toString().left(width);
        return t + QString(width - t.size() + 1, u' ');
    };
    // Right-aligns a number in 14 characters with decimals or 11 without, then adds two blanks. An
    // eight-character amount gets six blanks in front, 16 characters in all. Longer numbers are
    // not cut and push the rest of the line along.
    const auto mask = [](const Decimal& d, int decimals) {
        const QString t = d.toGroupedString(decimals);
        const int width = decimals ? 14 : 11;
        return QString(std::max<int>(0, width - int(t.size())), u' ') + t + s("  ");
    };
    // Widths of the first twelve selected columns, in SELECT order; the remaining cells differ in
    // format and are added one by one.
    static const int widths[] = {12, 60, 10, 15, 25, 25, 25, 20, 12, 20, 20, 12};
    QStringList lines;
    lines.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Cursor::Row& v = rows.row(r);
        QString line;
        for (int k = 0; k < 12; ++k) line += cell(v[size_t(k)], widths[k]);
        const QDate birth = v[12].toDate();
        line += cell(Value(birth.toString(s("dd/MM/yyyy"))), 10);
        line += cell(v[13], 4) + cell(v[14], 16);
        line += mask(v[15].toDecimal(), 2);
        line += cell(v[16], 10) + cell(v[17], 20);
        const QDate from = v[18].toDate();
        QDate to = v[19].toDate();
        // Without a valid dfecharenu, which writeData does not fill in, the months count up to
        // kToday.
        if (!to.isValid()) to = kToday;
        // Counts calendar months and ignores the day: from 2000-01-01 to 2024-06-15 gives 24 * 12
        // + 5 = 293.
        line += mask(from.isValid() ? Decimal((to.year() - from.year()) * 12 + to.month() - from.month()) : Decimal(), 0);
        // A member without beneficiaries has no entry in the hash; value() then returns an empty
        // string and the cell is blank.
        line += cell(Value(names.value(v[0].toString().trimmed())), 220);
        lines << line;
    }
    return lines;
}

// Returns the fastest round in milliseconds and leaves the last round's lines in out. Storing the
// lines is inside the timed span for both contenders. With no rounds, it returns 1e300 and out
// stays untouched.
double bestOf(int rounds, const std::function<QStringList()>& run, QStringList* out) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        *out = run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void bench(const char* engine, const QString& uri, int members, int rounds) {
    auto db = openDb(uri);
    Connection& c = *db->conn;
    // The shared pointer refers to a connection owned by the local db, so it is set before any
    // listing runs and cleared at the end, before db goes out of scope.
    globalsForUpdate().vpbn_conexionqx = &c;
    writeData(c, members);
    benchdb::analyzeLoaded(c);
    QStringList ours, raw;
    // One untimed run of each, so that neither contender's timed rounds include the first pass
    // over the newly loaded data.
    withListing(c);
    withRawJoin(c);
    const double oursMs = bestOf(rounds, [&] { return withListing(c); }, &ours);
    const double rawMs = bestOf(rounds, [&] { return withRawJoin(c); }, &raw);
    // The times only mean something if both did the same work. The first differing line is
    // reported with both texts; if all shared lines agree, the lists differ in length and the
    // counts are reported instead.
    if (ours != raw) {
        for (int i = 0; i < std::min(ours.size(), raw.size()); ++i)
            if (ours[i] != raw[i]) die(QStringLiteral("%1: line %2 differs:\n%3\n%4").arg(QLatin1String(engine)).arg(i).arg(ours[i], raw[i]));
        die(QStringLiteral("%1: %2 lines and %3 raw lines").arg(QLatin1String(engine)).arg(ours.size()).arg(raw.size()));
    }
    std::printf("%-10s %d members, %lld lines of 20 boxes: listing %.1f ms, raw %.1f ms, ratio %.2fx, goal <= 1.50x %s\n", engine,
                members, static_cast<long long>(ours.size()), oursMs, rawMs, oursMs / rawMs, benchruns::against(oursMs / rawMs, 1.5));
    std::fflush(stdout);
    globalsForUpdate().vpbn_conexionqx = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_memberlisting";
    // 50,000 members and 5 rounds are the defaults when the command line gives none.
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 50000, 5);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members, args.rounds); });
    return benchruns::exitStatus();
}
