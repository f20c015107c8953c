// A day of firm liquidations (LiquidationData.h: 200 members of 40 products and 30 credits,
// every credit with pending and in-transit payroll items and their charge rows), each
//   run   as the liquidation screen runs him: loaded (the member box's validation), his
//         products ticked and every loan cancelled whole, the projection posted and the
//         firm run applied to the ledger account 2200 (FirmLiquidationRun: the payroll
//         backup, the products paid out with their movements, the loans' records "04",
//         items and charges settled, the journal entry, the member "L" and his "LF"
//         record); load, projection and firm run timed apart, with their statements
//   raw   the same rows written by hand, one transaction per member: the member claimed,
//         his instances, loans and charges read narrowly once, the four counters claimed,
//         the backup, one update per table, the movements, records, entry and "LF"
//         record written in batches; no checks, probes, guards or messages
//   raw with the screen's reads: before each member's transaction the reads the screen
//         shows (his row, instances with their products, loans with their lines, pending
//         and in-transit items, charges; every column, no transaction), and the same
//         writes computed from those rows instead of the narrow reads
// On SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema); each contender on a fresh copy of the same data. All
// must leave equal tables (times of day left out). Measured five times (BenchRuns.h).
// --pending N gives every credit N pending items instead of 2, to see which statements of
// a liquidation follow the member's items rather than his loans and products.
//
// Each measurement also prints the CPU time a member of each contender (this process's and,
// on PostgreSQL, the server's for the benchmark's session).
//
// Two ratios, each against its goal (the exit status tells a missed one):
//   firm run    the firm run alone against raw's writes: within 1.3x on SQLite, 1.5x on
//               PostgreSQL
//   whole road  load, projection and firm run against a raw that first makes the screen's
//               reads (the member, his products, loans, items and charges, every column)
//               and writes from their rows: within 1.5x
//
// Usage: bench_liquidation [postgresql://...] [--members N] [--pending N]
#include "BenchRuns.h"
#include "BenchTables.h"
#include "LiquidationData.h"

#include "core/Dates.h"
#include "formas/members/liquidation/load/LiquidationMemberLoad.h"
#include "formas/members/liquidation/posting/FirmLiquidationRun.h"
#include "formas/members/liquidation/posting/LiquidationPosting.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

using benchdb::check;
using benchdb::die;
using namespace members::liquidation;
using namespace liquidationdata;

const QString kUser = QStringLiteral("ANA");
const QString kTime = QStringLiteral("10:00:00");

struct Day {
    int members = 200;
    int pending = 2;
};

std::unique_ptr<benchdb::Db> fresh(const QString& pgUri, const Day& day) {
    auto db = benchdb::openDb(pgUri);
    globalsForUpdate().vpbn_conexionqx = db->conn.get();
    writeData(*db->conn, day.members, day.pending);
    benchdb::analyzeLoaded(*db->conn);
    return db;
}

// ---- the process ---------------------------------------------------------------------------

LiquidationQuestions quietQuestions() {
    LiquidationQuestions q;
    q.confirm = [](const QString&, const QString&) { return true; };
    q.confirmDefaultNo = q.confirm;
    q.notice = [](const QString&) {};
    q.refuse = [](const QString& text, const QString&, Dialogs::Icon icon) {
        if (icon != Dialogs::Icon::Information) die(QStringLiteral("refused: ") + text);
    };
    q.askText = [](const QString&, const QString&, const QString& proposed) { return std::optional<QString>(proposed); };
    return q;
}

// The time and statements of each step of the road, per member.
struct Steps {
    std::vector<double> load, projection, firm;
    std::vector<qint64> loadStatements, projectionStatements, firmStatements;
    std::vector<qint64> loadRoundTrips, firmRoundTrips;
};

void liquidate(Connection& c, const QString& member, int pending, Steps& s) {
    LiquidationContext ctx;
    check(c.exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios), c, "parameters");
    ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
    ctx.values.vpbc_cidasociad = member;
    const Installation in = Installation::fixed(QString());
    QElapsedTimer t;
    qint64 sent = c.statementCount();
    const auto step = [&](std::vector<double>& times, std::vector<qint64>& statements) {
        times.push_back(t.nsecsElapsed() / 1e6);
        statements.push_back(c.statementCount() - sent);
        sent = c.statementCount();
        t.restart();
    };
    t.start();
    const qint64 loadTrips = c.roundTrips();
    LiquidationMemberLoad loader(c, ctx, quietQuestions(), in, kToday, QStringLiteral(" Asociado "), kUser);
    if (!loader.validate(member).loaded) die(QStringLiteral("member not loaded: ") + member);
    s.loadRoundTrips.push_back(c.roundTrips() - loadTrips);
    step(s.load, s.loadStatements);
    for (int i = 0; i < ctx.curdededucaso01.size(); ++i) ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = 1; });
    // Each loan cancelled whole: its balance and the charges of its items.
    for (int i = 0; i < ctx.curcrprestamo01.size(); ++i) {
        ctx.curcrprestamo01.edit(i, [pending](LiquidationLoan& l) { l.nmtocancel = l.nsaldocred + Decimal(pending + 1); });
        ctx.curcrprestamo01.leaveRow();
    }
    if (ctx.curcrprestamo01.size() != kCredits) die(QStringLiteral("loans loaded: %1").arg(ctx.curcrprestamo01.size()));
    ctx.values.vpbn_genera = 4;
    ctx.values.vpbn_proyeccion = 1;
    PostingInputs inputs;
    inputs.user = kUser;
    inputs.txtccuenconta = QStringLiteral("2200");
    inputs.cmbcuenta = QStringLiteral("100-2");
    t.restart();
    LiquidationPosting projection(c, ctx, quietQuestions(), in, kToday, inputs);
    if (!projection.post()) die(QStringLiteral("projection: ") + projection.problem());
    step(s.projection, s.projectionStatements);
    FirmRunInputs firm;
    firm.posting = inputs;
    firm.chkctaconta = true;
    firm.time = kTime;
    FirmLiquidationRun run(c, ctx, quietQuestions(), in, kToday, firm);
    run.voucher = [](const VoucherInputs&) {};
    t.restart();
    const qint64 trips = c.roundTrips();
    if (!run.run().committed) die(QStringLiteral("firm run not committed: ") + member);
    s.firmRoundTrips.push_back(c.roundTrips() - trips);
    step(s.firm, s.firmStatements);
}

// ---- the raw contender ---------------------------------------------------------------------

// What a day's raw liquidations read once: the entry's texts and the year close.
struct Constants {
    QString yearClose, employer, condition;
};

Constants constants(Connection& c) {
    Cursor r;
    check(c.exec(QStringLiteral("SELECT (SELECT cfinperpre FROM coparametr), (SELECT cnombinsti FROM asinttrab WHERE cinstasoc = 'I1'),"
                                " (SELECT cnombcondl FROM ascondlabo WHERE ccondlabor = '01')"),
                 {}, &r),
          c, "constants");
    return {r.value(0, 0).toString().trimmed(), r.value(0, 1).toString().trimmed(), r.value(0, 2).toString().trimmed()};
}

qint64 claim(Connection& c, const QString& sql, const Params& p) {
    Cursor r;
    check(c.exec(sql, p, &r), c, qPrintable(sql));
    if (r.isEmpty()) die(QStringLiteral("nothing claimed: ") + sql);
    return r.value(0, 0).toString().trimmed().toLongLong();
}

void insertBatch(Connection& c, const char* table, const QStringList& columns, const std::vector<Params>& rows) {
    insertAll(c, QString::fromLatin1(table), columns, rows);
}

// What the raw writes are computed from: the member's instances (code, number, principal,
// interest, payments, the product's account), loans (operation, balance, instalments, line,
// the line's receivable account) and loan charges with a balance (operation, balance, the
// charge's account), each by its column's name.
struct RawRows {
    Cursor instances, loans, charges;
};

// The narrow reads of the raw writes alone, made inside their transaction.
void readNarrow(Connection& c, const QString& member, RawRows& r) {
    check(c.exec(QStringLiteral("SELECT i.ccoddeducc, i.cnumdeducc, i.nmtoprinci, i.nmtointere, i.cnumepagos, d.ccuentacon AS cprodcuenta FROM dededucaso i"
                                " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc WHERE i.cidasociad = ? ORDER BY i.ccoddeducc, i.cnumdeducc"),
                 {member}, &r.instances),
          c, "instances");
    check(c.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.nnumcuotas, p.ccodigolin, l.ccuentacxc AS clineacxc FROM crprestamo p"
                                " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE p.cidasociad = ? AND p.nsaldocred > 0"
                                " ORDER BY p.cnumoperac"),
                 {member}, &r.loans),
          c, "loans");
    check(c.exec(QStringLiteral("SELECT g.cnumoperac, g.nsaldocarg, a.ccuentacon AS ccargocuenta FROM plcargospc g JOIN crcodcargo a ON a.ccodigocar = g.ccodigocar"
                                " WHERE g.cidasociad = ? AND g.corigdeduc = 'CR' AND g.nsaldocarg > 0 ORDER BY g.cnumoperac, g.dfechacort"),
                 {member}, &r.charges),
          c, "charges");
}

// The screen's reads, made as a clerk's load makes them (no transaction): the member's row,
// his instances with their products, his loans with their lines, his pending and in-transit
// items and his loan charges with a balance, every column of each. The raw writes then work
// from these rows.
void readAsTheScreen(Connection& c, const QString& member, RawRows& r) {
    Cursor person, items;
    check(c.exec(QStringLiteral("SELECT * FROM asmaestras WHERE cidasociad = ?"), {member}, &person), c, "member");
    if (person.isEmpty()) die(QStringLiteral("raw: no member ") + member);
    check(c.exec(QStringLiteral("SELECT i.*, d.cdesdeducc, d.ccodmoneda AS cprodmoneda, d.ccuentacon AS cprodcuenta, d.ccuentacoi AS cprodcuinte FROM dededucaso i"
                                " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc WHERE i.cidasociad = ? ORDER BY i.ccoddeducc, i.cnumdeducc"),
                 {member}, &r.instances),
          c, "instances");
    check(c.exec(QStringLiteral("SELECT p.*, l.cdetalleli, l.nprioridad, l.ccuentacxc AS clineacxc, l.ccuentinte AS clineinte, l.ccuentmora AS clineamora FROM crprestamo p"
                                " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE p.cidasociad = ? AND p.nsaldocred > 0"
                                " ORDER BY p.cnumoperac"),
                 {member}, &r.loans),
          c, "loans");
    check(c.exec(QStringLiteral("SELECT * FROM plenvitran WHERE cidasociad = ? AND cstatuspla IN ('T', 'P') ORDER BY cnumoperac, dfechacort"),
                 {member}, &items),
          c, "items");
    check(c.exec(QStringLiteral("SELECT g.*, a.ccuentacon AS ccargocuenta FROM plcargospc g JOIN crcodcargo a ON a.ccodigocar = g.ccodigocar"
                                " WHERE g.cidasociad = ? AND g.corigdeduc = 'CR' AND g.nsaldocarg > 0 ORDER BY g.cnumoperac, g.dfechacort"),
                 {member}, &r.charges),
          c, "charges");
}

// One member's liquidation written by hand in one transaction; the rows read by the screen
// beforehand when `seen` holds them, else read narrowly inside the transaction.
void liquidateRaw(Connection& c, const QString& member, const Constants& k, const RawRows* seen = nullptr) {
    const QDateTime today(kToday, QTime(0, 0));
    const QDateTime stamp(kToday, QTime::currentTime());
    check(c.begin(), c, "begin");
    // The member leaves, claimed by the same statement.
    check(c.exec(QStringLiteral("UPDATE asmaestras SET dfechasali = ?, cestasocio = 'L', caccionper = '', cfirmletra = 'N',"
                                " cfirmlesms = 'N' WHERE cidasociad = ? AND cestasocio = 'R'"),
                 {today, member}),
          c, "member");
    if (c.rowsAffected() != 1) die(QStringLiteral("raw: member not resigned: ") + member);
    RawRows narrow;
    if (!seen) readNarrow(c, member, narrow);
    const RawRows& r = seen ? *seen : narrow;
    const Cursor &instances = r.instances, &loans = r.loans, &charges = r.charges;
    const int iCode = instances.columnIndex(QStringLiteral("ccoddeducc")), iNumber = instances.columnIndex(QStringLiteral("cnumdeducc")),
              iPrincipal = instances.columnIndex(QStringLiteral("nmtoprinci")),
              iInterest = instances.columnIndex(QStringLiteral("nmtointere")),
              iPayments = instances.columnIndex(QStringLiteral("cnumepagos")),
              iAccount = instances.columnIndex(QStringLiteral("cprodcuenta"));
    const int lOperation = loans.columnIndex(QStringLiteral("cnumoperac")), lBalance = loans.columnIndex(QStringLiteral("nsaldocred")),
              lInstalments = loans.columnIndex(QStringLiteral("nnumcuotas")), lLine = loans.columnIndex(QStringLiteral("ccodigolin")),
              lAccount = loans.columnIndex(QStringLiteral("clineacxc"));
    const int cOperation = charges.columnIndex(QStringLiteral("cnumoperac")), cBalance = charges.columnIndex(QStringLiteral("nsaldocarg")),
              cAccount = charges.columnIndex(QStringLiteral("ccargocuenta"));
    const int products = instances.rowCount(), credits = loans.rowCount();
    const qint64 number = claim(c, QStringLiteral("UPDATE asparamete SET cconsliqui = CAST(CAST(TRIM(cconsliqui) AS BIGINT) + 1 AS VARCHAR(10))"
                                                  " RETURNING cconsliqui"),
                                {}) - 1;
    const qint64 entry = claim(c, QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + 1 WHERE ctipasient = 'LIQ'"
                                                 " RETURNING nconsecuti - 1"),
                               {});
    const qint64 movement = claim(c, QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + ? WHERE ccodmovimi = 'R001'"
                                                    " RETURNING nnumconsec - ?"),
                                  {products, products});
    const qint64 record = claim(c, QStringLiteral("UPDATE crconcepto SET nconsecnom = nconsecnom + ? WHERE ccodconcep = 'LQ'"
                                                  " RETURNING nconsecnom - ?"),
                                {credits, credits});
    const QString entryNumber = QStringLiteral("%1").arg(entry, 10, 10, QChar(u'0'));

    // The payroll backup, then the items and charges settled and the loans cancelled.
    const QString itemColumns = QStringLiteral(
        "cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin, ncuotareal, ncuotapaga, npagosacum,"
        " nsaldoactu, corigdeduc, cstatuspla, nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti, carregload, cenviaplan,"
        " nintdeveng");
    check(c.exec(QStringLiteral("DELETE FROM planuenvtr WHERE cidasociad = ?"), {member}), c, "backup");
    check(c.exec(QStringLiteral("INSERT INTO planuenvtr (%1) SELECT %1 FROM plenvitran WHERE cidasociad = ? AND corigdeduc = 'CR'"
                                " AND cstatuspla IN ('T', 'P')")
                     .arg(itemColumns),
                 {member}),
          c, "backup");
    check(c.exec(QStringLiteral("UPDATE plenvitran SET cstatuspla = 'A', ncuotapaga = ncuotareal, nsaldoactu = 0, nmtocargos = 0,"
                                " nmtomorato = 0, nmtointere = 0, nmtopoliza = 0, nmtoamorti = 0 WHERE cidasociad = ?"
                                " AND corigdeduc = 'CR' AND cstatuspla IN ('T', 'P')"),
                 {member}),
          c, "items");
    check(c.exec(QStringLiteral("UPDATE plcargospc SET nultimpago = nsaldocarg, nsaldocarg = 0 WHERE cidasociad = ? AND corigdeduc = 'CR'"
                                " AND nsaldocarg > 0"),
                 {member}),
          c, "charges");
    check(c.exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 0, npagosefec = npagosefec + 1, dfeculabon = ?, dfepagreal = ?"
                                " WHERE cidasociad = ? AND nsaldocred > 0"),
                 {today, today, member}),
          c, "loans");
    // The instances paid out, one statement per count of payments they had.
    std::map<QString, int> counts;
    for (int i = 0; i < products; ++i) counts[instances.value(i, iPayments).toString().trimmed()]++;
    for (const auto& [count, n] : counts)
        check(c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 0, cnumepagos = ?, dfecultcap = ?"
                                    " WHERE cidasociad = ? AND cnumepagos = ?"),
                     {QStringLiteral("%1").arg(count.toInt() + 1, int(count.size()), 10, QChar(u'0')), today, member, count}),
              c, "instances");

    // The movements, the loans' records and the entry's lines.
    std::vector<Params> movements, records, lines;
    Decimal available;
    const QString detail = QStringLiteral("Liquidación transac: ");
    for (int i = 0; i < products; ++i) {
        const QString key = instances.value(i, iCode).toString().trimmed() + u'-' + instances.value(i, iNumber).toString().trimmed();
        const Decimal principal = instances.value(i, iPrincipal).toDecimal(), interest = instances.value(i, iInterest).toDecimal();
        available += principal + interest;
        movements.push_back({member, instances.value(i, iCode).toString().trimmed(), instances.value(i, iNumber).toString().trimmed(),
                             principal, interest, movement + i, stamp, QStringLiteral("R001"), QStringLiteral("A"), kUser, Decimal(),
                             Decimal(), QStringLiteral("03"), QStringLiteral("N"), entryNumber, QStringLiteral("LIQ"), entry});
        lines.push_back({QStringLiteral("LIQ"), entryNumber, instances.value(i, iAccount).toString().trimmed(), QStringLiteral("DB"),
                         principal + interest, key, detail + key, Decimal(1), member});
    }
    int charge = 0;
    const QString observation = QStringLiteral("Por concepto de liquidacion del Asociado :") + member;
    for (int l = 0; l < credits; ++l) {
        const QString op = loans.value(l, lOperation).toString().trimmed();
        const Decimal balance = loans.value(l, lBalance).toDecimal();
        Decimal charged;
        for (; charge < charges.rowCount() && charges.value(charge, cOperation).toString().trimmed() == op; ++charge) {
            const Decimal amount = charges.value(charge, cBalance).toDecimal();
            charged += amount;
            lines.push_back({QStringLiteral("LIQ"), entryNumber, charges.value(charge, cAccount).toString().trimmed(), QStringLiteral("CR"),
                             amount, op, QStringLiteral("Cargos de proyección."), Decimal(1), member});
        }
        available -= balance + charged;
        lines.push_back({QStringLiteral("LIQ"), entryNumber, loans.value(l, lAccount).toString().trimmed(), QStringLiteral("CR"), balance, op,
                         detail + op, Decimal(1), member});
        const qint64 consecutive = record + l;
        records.push_back({op, stamp, QStringLiteral("LQ%1").arg(consecutive, 6, 10, QChar(u'0')), QStringLiteral("LQ"),
                           balance + charged, balance, charged, Decimal(), QStringLiteral("04"), loans.value(l, lLine).toString().trimmed(),
                           QStringLiteral("0014"), QStringLiteral("N"), consecutive, kUser, member, entryNumber, QStringLiteral("LIQ"),
                           observation, 1, loans.value(l, lInstalments).toInt(), today});
    }
    lines.push_back({QStringLiteral("LIQ"), entryNumber, QStringLiteral("2200"), QStringLiteral("CR"), available, QStringLiteral("LIQUI"),
                     QStringLiteral("Sobrante de los ahorros"), Decimal(1), member});
    insertBatch(c, "dehistosoc",
                {"cidasociad", "ccoddeducc", "cnumdeducc", "nmontomovi", "nintermovi", "nnumconsec", "dfechamovi", "ctipomovim",
                 "cstatusmov", "cusuarmovi", "nsaldprinc", "nsaldinter", "corigmovim", "cmovianula", "cnumasient", "ctipasient",
                 "nnumdocume"},
                movements);
    insertBatch(c, "crregitran",
                {"cnumoperac", "dfetransac", "cnumrecibo", "ccodconcep", "nmontotran", "namorprinc", "nmontotros", "nsaldoactu",
                 "corigmovim", "ccodigolin", "ccodtipabo", "cmovianula", "nnumconsec", "ccodigousu", "cidasociad", "cnumasient",
                 "ctipasient", "cobserva01", "nnumecuota", "ncuotcance", "dfepagreal"},
                records);
    insertBatch(c, "coasientos",
                {"ctipasient", "cnumasient", "dfechaasie", "dfechacrea", "cdescrip01", "cstatusasi", "cusuariosi", "casieforan"},
                {{QStringLiteral("LIQ"), entryNumber, stamp, stamp,
                  QStringLiteral("Liquidación,  Asociado :%1,, %2, %3, , %4")
                      .arg(member, kToday.toString(QStringLiteral("dd/MM/yyyy")), k.employer, k.condition),
                  QStringLiteral("N"), kUser, QStringLiteral("S")}});
    insertBatch(c, "codesgnoapli",
                {"ctipasient", "cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "cdocurefer", "cdetalleli", "ntipocambi",
                 "cidasociad"},
                lines);
    insertBatch(c, "ascopaliqu",
                {"cidasociad", "cconsectut", "dfechacrea", "cstaliquid", "canocierp", "nmontoliq", "ccodcon1", "ccodcon2", "creversada",
                 "dfechasali", "ccodigousu", "ctipodocum", "nnumdocume"},
                {{member, number, today, QStringLiteral("LF"), k.yearClose, available.rounded(2), QStringLiteral("01"),
                  QStringLiteral("01"), QStringLiteral("N"), QDateTime(kToday, QTime::fromString(kTime)), kUser, QStringLiteral("LIQ"),
                  entry}});
    check(c.commit(), c, "commit");
}

// ---- comparison ----------------------------------------------------------------------------

QString state(Connection& c) {
    return benchtables::rowsText(
        c, {"SELECT cidasociad, cestasocio, dfechasali, caccionper, cfirmletra, cfirmlesms FROM asmaestras ORDER BY cidasociad",
            "SELECT cidasociad, cconsectut, dfechacrea, cstaliquid, canocierp, nmontoliq, ccodcon1, ccodcon2, creversada, dfechasali,"
            " ccodigousu, ctipodocum, nnumdocume FROM ascopaliqu ORDER BY cidasociad",
            "SELECT cconsliqui FROM asparamete", "SELECT ctipasient, nconsecuti FROM cotipasien ORDER BY ctipasient",
            "SELECT ccodmovimi, nnumconsec FROM detipmovim ORDER BY ccodmovimi",
            "SELECT ccodconcep, nconsecnom FROM crconcepto ORDER BY ccodconcep",
            "SELECT ctipasient, cnumasient, cdescrip01, cstatusasi, cusuariosi, casieforan FROM coasientos ORDER BY ctipasient, cnumasient",
            "SELECT ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, cidasociad"
            " FROM codesgnoapli ORDER BY ctipasient, cnumasient, ccuentacon, cdocurefer, ctipomovim, nmontomovi",
            "SELECT cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, nmontomovi, nintermovi, cstatusmov, cusuarmovi,"
            " nsaldprinc, nsaldinter, corigmovim, cmovianula, ctipasient, cnumasient, nnumdocume FROM dehistosoc"
            " ORDER BY cidasociad, ccoddeducc, cnumdeducc, nnumconsec",
            "SELECT cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, cnumepagos, dfecultcap FROM dededucaso"
            " ORDER BY cidasociad, ccoddeducc, cnumdeducc",
            "SELECT cnumoperac, cnumrecibo, ccodconcep, nnumconsec, cidasociad, nmontotran, namorprinc, ninterescor, ninteresmo,"
            " nmontotros, nmonpoliza, nsaldoactu, ccodtipabo, corigmovim, ccodigousu, cobserva01, nnumecuota, ccodigolin, cmovianula,"
            " ncuotcance, ctipasient, cnumasient, dfepagreal FROM crregitran ORDER BY cnumoperac, nnumconsec",
            "SELECT cnumoperac, nsaldocred, npagosefec, dfepagreal, dfeculabon FROM crprestamo ORDER BY cnumoperac",
            "SELECT cidasociad, cnumoperac, dfechacort, cstatuspla, ncuotapaga, nsaldoactu, nmtocargos, nmtomorato, nmtointere,"
            " nmtoamorti FROM plenvitran ORDER BY cidasociad, cnumoperac, dfechacort",
            "SELECT cidasociad, cnumoperac, dfechacort, nmtocargos, nsaldocarg, nultimpago FROM plcargospc"
            " ORDER BY cidasociad, cnumoperac, dfechacort",
            "SELECT cidasociad, cnumoperac, dfechacort, cstatuspla, ncuotareal, nsaldoactu, nmtocargos, nmtoamorti FROM planuenvtr"
            " ORDER BY cidasociad, cnumoperac, dfechacort"});
}

struct Timing {
    double ms = 0;   // a member
    cputime::Spent cpu;   // a member, in ms: this process's and the server's
    benchruns::Cost cost;
    QString tables;
    Steps steps;
};

// A fresh day through one contender: its time and cost a member, and the tables it left.
Timing timed(const QString& pgUri, const Day& day, const std::function<void(Connection&, Timing&)>& contender) {
    auto db = fresh(pgUri, day);
    Connection& c = *db->conn;
    Timing t;
    const benchruns::Counter counter(c);
    QElapsedTimer clock;
    const cputime::Sample before = cputime::sample(c);
    clock.start();
    contender(c, t);
    t.ms = clock.nsecsElapsed() / 1e6 / day.members;
    const cputime::Spent spent = cputime::between(before, cputime::sample(c));
    t.cpu = {spent.process * 1e3 / day.members, spent.server * 1e3 / day.members};
    t.cost = counter.per(day.members);
    t.tables = state(c);
    return t;
}

Timing throughProcess(const QString& pgUri, const Day& day) {
    return timed(pgUri, day, [&day](Connection& c, Timing& t) {
        for (int m = 0; m < day.members; ++m) liquidate(c, memberId(m), day.pending, t.steps);
    });
}

// Raw's writes alone (their narrow reads inside the transaction), or, `asTheScreen`, the
// screen's reads of each member first and the writes from their rows.
Timing throughRaw(const QString& pgUri, const Day& day, bool asTheScreen) {
    return timed(pgUri, day, [&day, asTheScreen](Connection& c, Timing&) {
        const Constants k = constants(c);
        for (int m = 0; m < day.members; ++m) {
            if (!asTheScreen) {
                liquidateRaw(c, memberId(m), k);
                continue;
            }
            RawRows seen;
            readAsTheScreen(c, memberId(m), seen);
            liquidateRaw(c, memberId(m), k, &seen);
        }
    });
}

QString range(const std::vector<qint64>& v) {
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return *low == *high ? QString::number(*low) : QStringLiteral("%1..%2").arg(*low).arg(*high);
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double meanCount(const std::vector<qint64>& v) {
    double sum = 0;
    for (qint64 x : v) sum += double(x);
    return v.empty() ? 0 : sum / double(v.size());
}

void bench(const char* engine, const QString& pgUri, const Day& day) {
    const bool postgres = !pgUri.isEmpty();
    std::vector<benchruns::Measure> firmAlone, road;
    for (int k = 0; k < benchruns::runs(); ++k) {
        const Timing run = throughProcess(pgUri, day);
        const Timing raw = throughRaw(pgUri, day, false);
        const Timing rawReads = throughRaw(pgUri, day, true);
        benchtables::dieOnDifference(engine, run.tables, raw.tables);
        benchtables::dieOnDifference(engine, run.tables, rawReads.tables);
        const Steps& s = run.steps;
        // The firm run alone: its mean a member against raw's writes a member.
        const double firm = mean(s.firm);
        std::printf("%-10s %d members: a member %.2f ms (load %.2f, projection %.2f, firm run %.2f; means), raw's writes %.2f ms,"
                    " raw with the screen's reads %.2f ms; firm run %.2fx, the road %.2fx\n",
                    engine, day.members, run.ms, mean(s.load), mean(s.projection), firm, raw.ms, rawReads.ms, firm / raw.ms,
                    run.ms / rawReads.ms);
        // The CPU time beside the wall clock's: on a shared machine the wall clock moves with
        // the others' load, the work itself much less.
        if (postgres)
            std::printf("%-10s   CPU a member (this process + the server): run %.2f + %.2f ms, raw's writes %.2f + %.2f,"
                        " raw with the screen's reads %.2f + %.2f\n",
                        engine, run.cpu.process, run.cpu.server, raw.cpu.process, raw.cpu.server, rawReads.cpu.process,
                        rawReads.cpu.server);
        else
            std::printf("%-10s   CPU a member: run %.2f ms, raw's writes %.2f, raw with the screen's reads %.2f\n", engine,
                        run.cpu.process, raw.cpu.process, rawReads.cpu.process);
        if (k == 0)
            std::printf("%-10s statements a member: load %s%s, projection %s, firm run %s\n", engine, qPrintable(range(s.loadStatements)),
                        postgres ? qPrintable(QStringLiteral(" in %1 round trips (mean %2)").arg(range(s.loadRoundTrips)).arg(meanCount(s.loadRoundTrips), 0, 'f', 2)) : "",
                        qPrintable(range(s.projectionStatements)), qPrintable(range(s.firmStatements)));
        std::fflush(stdout);
        // The firm run's statements and round trips a member.
        const benchruns::Cost firmCost{meanCount(s.firmStatements), meanCount(s.firmRoundTrips)};
        firmAlone.push_back({firm, raw.ms, firmCost, raw.cost});
        road.push_back({run.ms, rawReads.ms, run.cost, rawReads.cost});
    }
    benchruns::summary(engine, "firm run", "a member", firmAlone, postgres, postgres ? 1.5 : 1.3);
    benchruns::summary(engine, "whole road", "a member", road, postgres, 1.5);
}

}  // namespace

int main(int argc, char** argv) {
    // As the application does at its start (a date made or read otherwise asks the C
    // library for the zone each time, a look at the zone's file on disk).
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_liquidation";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    Day day;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--members") && i + 1 < argc) day.members = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--pending") && i + 1 < argc) day.pending = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_liquidation [postgresql://...] [--members N] [--pending N]"));
    }
    // Without a pending item the in-transit item's charge is not owed: the loans would not
    // be cancelled whole by the same amounts.
    if (day.members < 1 || day.pending < 1) die(QStringLiteral("--members and --pending must be at least 1"));
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, day); });
    return benchruns::exitStatus();
}
