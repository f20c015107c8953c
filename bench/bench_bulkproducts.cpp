// The two bulk product processes over N members' instances, each against the raw
// set-based SQL that writes the same rows:
//   change   BulkProductChange moving the whole principal and interest of 0005-001 into
//            0006-001 of every member, one journal entry per member (four lines), four
//            movements per member; raw: a scratch table numbered with ROW_NUMBER() and one
//            INSERT ... SELECT or UPDATE ... FROM per table written
//   amount   BulkAmountApplication sharing an amount over the interest of 0005-001 of
//            every member, one movement and one entry of two lines per instance; raw: the
//            same plan's shares loaded into a scratch table, then one statement per table
// on SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema). Each contender works on a freshly written copy of the
// same data; both must leave the same instances, movements, entries and counters (the
// time of day stamped on movements and entries is left out of the comparison). Each
// process is measured five times (BenchRuns.h): the median ratio with the lowest and
// highest, the statements and round trips of a member, and the steps of the last run.
//
// Usage: bench_bulkproducts [postgresql://...] [--members N] [--only change|amount]
// Target: each run within 1.3x of raw.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "formas/savings/runs/BulkAmountApplication.h"
#include "formas/savings/runs/BulkProductChange.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

using benchdb::check;
using benchdb::Db;
using benchdb::die;
using benchdb::openDb;

const QString kUser = QStringLiteral("BENCH");
// Fixed rather than read from the clock: both contenders stamp it on their rows, so the date part
// that tables() compares is the same even if midnight falls between two runs.
const QDate kWorkingDate(2024, 6, 3);

// Seven digits with leading zeros, so 1 gives M0000001 and text order is numeric order up to
// 9,999,999. The raw change numbers its rows by ORDER BY cidasociad and has to meet the members in
// the order the bulk run does.
QString memberId(int i) { return QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0')); }

// Products, movement types, entry type and N members holding 0005-001 and 0006-001.
void writeData(Connection& c, int members) {
    Transaction tx(c);
    // Takes the statement as a plain C string because the same text is handed to check() as the
    // label of a failure.
    auto run = [&](const char* sql, const Params& p = {}) { check(c.exec(QString::fromLatin1(sql), p), c, sql); };
    // The counters start at values that differ (100 here, 40, 70 and 500 for the movement types
    // below), so a number drawn from the wrong counter shows up when the tables are compared.
    run("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('010', 'TRASPASOS', 100, 'S')");
    // The raw statements repeat these accounts as literals: ccuentacon takes the principal lines
    // and ccuentacoi the interest lines. Change an account here and the raw entry lines must
    // change with it.
    run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ctipasient, ccuentacon, ccuentacoi, ctranferen, cascotrans,"
        " ccodmoneda, cactivoaso, cacumcuota) VALUES"
        " ('0005', 'AHORRO VOLUNTARIO', '010', '1-101', '1-102', 'S', 'S', '001', 'S', 'S'),"
        " ('0006', 'AHORRO NAVIDENO', '010', '2-201', '2-202', 'S', 'S', '001', 'S', 'S')");
    run("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec, ccuentacon) VALUES"
        " ('RETI', 'RETIRO POR CAMBIO', 'CAMBIO GLOBAL', '-', 'S', 40, '5-501'),"
        " ('DEPO', 'DEPOSITO POR CAMBIO', 'CAMBIO GLOBAL', '+', 'S', 70, '5-502'),"
        " ('EXCE', 'EXCEDENTE', 'REPARTO', '+', 'S', 500, '5-503')");
    // Emptied first so that the row inserted next is the table's single row, whatever it held
    // before.
    run("DELETE FROM deparamgen");
    run("INSERT INTO deparamgen (ccamproret, ccamprodep, cvalidausu) VALUES ('RETI', 'DEPO', 'N')");
    auto people = c.batchInsert(QStringLiteral("asmaestras"),
                                {"cidasociad", "cnombreaso", "cnombrecom", "ccedulasoc", "ccondasoci", "ctipoplani",
                                 "cinstuasoc"});
    for (int i = 1; i <= members; ++i)
        if (!people->add({memberId(i), QStringLiteral("SOCIO NUMERO %1").arg(i), QStringLiteral("SOCIO %1").arg(i),
                          QStringLiteral("C%1").arg(i), QStringLiteral("01"), QStringLiteral("QU"), QStringLiteral("01")}))
            die(people->error());
    if (!people->finish()) die(people->error());
    auto holdings = c.batchInsert(QStringLiteral("dededucaso"), {"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci",
                                                                 "nmtointere", "nmtocuotas", "cdescripci"});
    // Amounts derive from the member's number alone, so every copy of the data is identical.
    // Member 1 gets principal 1000 + 37 + 0.01 = 1037.01 and interest 1 + 1 + 0.01 = 2.01 in
    // 0005-001. Interest there runs from 1.00 to 50.06 and is never zero, which is why each member
    // yields all four entry lines and four movements. Balances in 0006-001 may start at zero.
    for (int i = 1; i <= members; ++i) {
        const Decimal principal = Decimal(1000 + (i * 37) % 9000) + Decimal(i % 100) / Decimal(100);
        const Decimal interest = Decimal(1 + i % 50) + Decimal(i % 7) / Decimal(100);
        // The second add is tried only if the first succeeded, so the error reported is that of
        // the row that failed.
        if (!holdings->add({memberId(i), QStringLiteral("0005"), QStringLiteral("001"), principal, interest, Decimal(25),
                            QStringLiteral("AHORRO VOLUNTARIO")}) ||
            !holdings->add({memberId(i), QStringLiteral("0006"), QStringLiteral("001"), Decimal(i % 300), Decimal(i % 3),
                            Decimal(10), QStringLiteral("AHORRO NAVIDENO")}))
            die(holdings->error());
    }
    if (!holdings->finish()) die(holdings->error());
    check(tx.commit(), c, "data commit");
    benchdb::analyzeLoaded(c);
}

// The tables both contenders write, one line per row in key order; dates without the
// time of day.
QString tables(Connection& c) {
    // Each query has an ORDER BY because SQL promises no row order without one, and equal tables
    // could then give different text. A new table written by the contenders has to be added here,
    // or a difference in it goes unnoticed.
    const struct {
        const char* sql;
    } reads[] = {
        {"SELECT cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, nmtocuotas FROM dededucaso"
         " ORDER BY cidasociad, ccoddeducc, cnumdeducc"},
        {"SELECT cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, nmontomovi, nintermovi, dfechamovi,"
         " cstatusmov, casientafe, dfechaasie, cusuarmovi, cnumpagos, nsaldprinc, nsaldinter, corigmovim, ctipasient,"
         " cnumasient, nmtocargos FROM dehistosoc ORDER BY cidasociad, ccoddeducc, cnumdeducc, ctipomovim, nnumconsec"},
        {"SELECT ctipasient, cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi, cmarcadoas, cusuariosi,"
         " cusumodifi, cusuaplica, dfechacrea, dfechamodi, dfechaapli, ccodsucurs, casieforan, cautomodif FROM coasientos"
         " ORDER BY ctipasient, cnumasient"},
        {"SELECT ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
         " cidasociad, ccodcentro FROM codesgnoapli ORDER BY ctipasient, cnumasient, ccuentacon, ctipomovim, cdocurefer"},
        {"SELECT ccodmovimi, nnumconsec FROM detipmovim ORDER BY ccodmovimi"},
        {"SELECT ctipasient, nconsecuti FROM cotipasien ORDER BY ctipasient"},
    };
    QString out;
    for (const auto& r : reads) {
        Cursor rows;
        check(c.exec(QString::fromLatin1(r.sql), {}, &rows), c, r.sql);
        const QStringList columns = rows.columns();
        for (int i = 0; i < rows.rowCount(); ++i) {
            QStringList line;
            for (int k = 0; k < columns.size(); ++k) {
                const Value v = rows.value(i, k);
                // The first letter of the column's name picks the form: d is a date, n a number,
                // the rest text. A new column that breaks this naming would be read as the wrong
                // kind. Lower case first, so the engine's spelling of the name does not matter.
                const QString name = columns[k].toLower();
                // NULL gets a mark of its own, so it differs from empty text. Blank and empty text
                // do compare equal, since text is trimmed: ' ' and '' both print as nothing.
                if (v.isNull()) line << QStringLiteral("<null>");
                else if (name.startsWith(u'd')) line << v.toDateTime().date().toString(Qt::ISODate);
                else if (name.startsWith(u'n')) line << v.toDecimal().toString(5);
                else line << v.toString().trimmed();
            }
            out += line.join(u'|') + u'\n';
        }
    }
    return out;
}

// The entry number of the row numbered `k`: the counter's value (bound twice) plus k,
// padded on the left to ten digits.
QString entryNumber(const QString& k) {
    // Ten zeros are put before the number and as many characters cut off the front as the number
    // has digits. With the counter at 100 and k = 0, '0000000000100' is read from position 4 and
    // gives '0000000100'. The expression holds two placeholders, so a caller binds the counter
    // twice in a row, at the place where the expression stands in its statement. It holds for
    // numbers of up to ten digits.
    return QStringLiteral("SUBSTR('0000000000' || CAST(? + %1 AS VARCHAR(10)), LENGTH(CAST(? + %1 AS VARCHAR(10))) + 1)").arg(k);
}

// ---- the bulk change of products -------------------------------------------------------

savings::bulkchange::Input changeInput() {
    // The raw statements carry the same products, instance numbers and comment as literals, so a
    // change here has to be made there too or the comparison of tables fails. writeData() gives
    // every member both instances.
    savings::bulkchange::Input in;
    in.originProduct = QStringLiteral("0005");
    in.originNumber = QStringLiteral("001");
    in.destinationProduct = QStringLiteral("0006");
    in.destinationNumber = QStringLiteral("001");
    in.filter = savings::bulkchange::Filter::None;
    in.createInstance = true;
    in.startDate = kWorkingDate;
    in.comment = QStringLiteral("CAMBIO MASIVO");
    in.user = kUser;
    in.workingDate = kWorkingDate;
    return in;
}

// The steps of the last run timed, printed under its ratio.
std::vector<StepTimer::Step> g_steps;
// The raw contender's steps, beside the run's where they name the same step.
std::vector<StepTimer::Step> g_rawSteps;

void changeWithRun(Connection& c) {
    const auto r = savings::bulkchange::BulkProductChange(c).run(changeInput());
    if (!r.ok) die(QStringLiteral("change run: ") + r.message);
    g_steps = r.steps;
}

// Reads the three counters once, numbers the selected members from 0 in a scratch table, and lets
// each INSERT work out its numbers as base plus a multiple of k. No statement runs per member. The
// counters are moved forward at the end by what was used, all in one transaction.
void changeWithRawStatements(Connection& c) {
    StepTimer timer;
    Transaction tx(c);
    auto run = [&](const QString& sql, const Params& p = {}) { check(c.exec(sql, p), c, qPrintable(sql.left(60))); };
    auto counter = [&](const QString& sql, const Params& p) {
        Cursor r;
        // A missing counter row stops the program here, before value(0, 0) is read from an empty
        // result.
        check(c.exec(sql, p, &r) && !r.isEmpty(), c, "counter");
        return r.value(0, 0).toInt();
    };
    // The stored value is the next number to use, not the last one used: the row with k = 0 takes
    // it unchanged. With the data of writeData() these are 40, 70 and 100.
    const qint64 out = counter(QStringLiteral("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = ?"), {QStringLiteral("RETI")});
    const qint64 in = counter(QStringLiteral("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = ?"), {QStringLiteral("DEPO")});
    const qint64 entry = counter(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {QStringLiteral("010")});
    // Taken once, so all rows of this contender carry the same moment.
    const QDateTime moved(kWorkingDate, QTime::currentTime());
    // One row per member in member order, with its four movement numbers and its entry.
    run(QStringLiteral("CREATE TEMP TABLE bulk_moves AS SELECT o.cidasociad, o.nmtoprinci AS p, o.nmtointere AS i,"
                       " o.cdescripci AS od, d.nmtoprinci AS dp, d.nmtointere AS di, d.cdescripci AS dd, m.cnombreaso,"
                       " ROW_NUMBER() OVER (ORDER BY o.cidasociad) - 1 AS k"
                       " FROM dededucaso o JOIN dededucaso d ON d.cidasociad = o.cidasociad AND d.ccoddeducc = '0006'"
                       " AND d.cnumdeducc = '001' JOIN asmaestras m ON m.cidasociad = o.cidasociad"
                       " WHERE o.ccoddeducc = '0005' AND o.cnumdeducc = '001' AND o.nmtoprinci + o.nmtointere > 0.00001"));
    // Serves the two balance updates below, which look up the scratch row by member.
    run(QStringLiteral("CREATE INDEX bulk_moves_member ON bulk_moves (cidasociad)"));
    timer.lap(QStringLiteral("selection"));
    const QString number = entryNumber(QStringLiteral("k"));
    // The entry number is the first column selected so that its two placeholders come first in the
    // parameter list. The descriptions must match the run's texts letter by letter, because
    // cdescrip01 and cdescrip02 are compared.
    run(QStringLiteral("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi, cmarcadoas,"
                       " cusuariosi, ctipasient, cusumodifi, cusuaplica, dfechacrea, ccodsucurs, casieforan, cautomodif)"
                       " SELECT ") + number +
            QStringLiteral(", 'Traspaso del Producto 0005-001 ' || od || ' Al Producto 0006-001' || dd || '.Del Asociado '"
                           " || cnombreaso, ?, ?, 'N', 'S', ?, '010', ' ', ' ', ?, ' ', 'S', 'N' FROM bulk_moves"),
        {entry, entry, QStringLiteral("CAMBIO MASIVO"), moved, kUser, moved});
    timer.lap(QStringLiteral("entries written"));
    // Template of one entry line: %1 is the entry number, %2 the amount column, used for both the
    // value and the condition, and %3 the offset. The document reference is the number of the
    // movement behind the line, base + 2k + offset, so base and offset must agree with the
    // movements table further down. The condition leaves out lines without an amount.
    const QString lines = QStringLiteral(
        "INSERT INTO codesgnoapli (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ctipasient,"
        " ntipocambi, cidasociad, ccodcentro) SELECT %1, ?, ?, %2, CAST(? + 2 * k + %3 AS VARCHAR(12)), ?, '010', 1,"
        " cidasociad, ' ' FROM bulk_moves WHERE %2 >= 0.01");
    // Principal leaves by 1-101 and enters by 2-201, interest leaves by 1-102 and enters by 2-202,
    // with the same amount on both sides, so each entry balances. Offset 0 is the interest
    // movement, 1 the principal.
    const struct {
        const char *account, *side, *amount;
        qint64 base;
        int offset;
        const char* detail;
    } entryLines[] = {
        {"1-101", "DB", "p", out, 1, "Retiro de principal por cambio global."},
        {"2-201", "CR", "p", in, 1, "Ingreso de principal por cambio global."},
        {"1-102", "DB", "i", out, 0, "Retiro de intereses por cambio global."},
        {"2-202", "CR", "i", in, 0, "Ingreso de intereses por cambio global."},
    };
    // The two-argument arg() fills %1 and %2 in one pass; the next call then fills the lowest
    // marker left, %3. The parameters follow the order of the placeholders, the entry counter
    // twice at the front.
    for (const auto& l : entryLines)
        run(lines.arg(number, QString::fromLatin1(l.amount)).arg(l.offset),
            {entry, entry, QString::fromLatin1(l.account), QString::fromLatin1(l.side), l.base, QString::fromLatin1(l.detail)});
    timer.lap(QStringLiteral("entries written"));
    // Markers %1 and %2 are the amounts moved, %3 the offset, %4 and %5 the balances left after
    // the movement, %6 the entry number. That number comes last in the SELECT, so here the entry
    // counter is bound twice at the end.
    const QString movement = QStringLiteral(
        "INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi, nnumconsec, dfechamovi,"
        " ctipomovim, cstatusmov, casientafe, cusuarmovi, cnumpagos, nsaldprinc, nsaldinter, corigmovim, ctipasient,"
        " cnumasient) SELECT cidasociad, ?, '001', %1, %2, ? + 2 * k + %3, ?, ?, 'A', ' ', ?, ' ', %4, %5, '09', '010', %6"
        " FROM bulk_moves");
    // Interest moves first and principal second, and each row states the balance after its own
    // step. Member 1 (k = 0) moves 1037.01 and 2.01 into an instance holding 1 and 1: RETI 40
    // leaves 1037.01 and 0, DEPO 70 leaves 1 and 3.01, RETI 41 leaves 0 and 0, DEPO 71 leaves
    // 1038.01 and 3.01. The balances come from the copies in bulk_moves, not from dededucaso.
    const struct {
        const char *product, *type, *principal, *interest;
        qint64 base;
        int offset;
        const char *balanceP, *balanceI;
    } movements[] = {
        {"0005", "RETI", "0", "i", out, 0, "p", "0"},
        {"0006", "DEPO", "0", "i", in, 0, "dp", "di + i"},
        {"0005", "RETI", "p", "0", out, 1, "0", "0"},
        {"0006", "DEPO", "p", "0", in, 1, "dp + p", "di + i"},
    };
    for (const auto& m : movements)
        run(movement.arg(QString::fromLatin1(m.principal), QString::fromLatin1(m.interest)).arg(m.offset)
                .arg(QString::fromLatin1(m.balanceP), QString::fromLatin1(m.balanceI), number),
            {QString::fromLatin1(m.product), m.base, moved, QString::fromLatin1(m.type), kUser, entry, entry});
    timer.lap(QStringLiteral("movements written"));
    // The amounts come from the scratch table, which the update does not touch, so the second
    // update still adds exactly what this one took away.
    run(QStringLiteral("UPDATE dededucaso SET nmtoprinci = dededucaso.nmtoprinci - s.p, nmtointere = dededucaso.nmtointere - s.i"
                       " FROM bulk_moves s WHERE dededucaso.cidasociad = s.cidasociad AND dededucaso.ccoddeducc = '0005'"
                       " AND dededucaso.cnumdeducc = '001'"));
    run(QStringLiteral("UPDATE dededucaso SET nmtoprinci = dededucaso.nmtoprinci + s.p, nmtointere = dededucaso.nmtointere + s.i"
                       " FROM bulk_moves s WHERE dededucaso.cidasociad = s.cidasociad AND dededucaso.ccoddeducc = '0006'"
                       " AND dededucaso.cnumdeducc = '001'"));
    timer.lap(QStringLiteral("balances"));
    Cursor n;
    check(c.exec(QStringLiteral("SELECT COUNT(*) FROM bulk_moves"), {}, &n), c, "count");
    const qint64 count = n.value(0, 0).toInt();
    // Each member used two RETI numbers, two DEPO numbers and one entry number. For 50,000 members
    // RETI goes from 40 to 100040 and the entries from 100 to 50100.
    run(QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + ? WHERE ccodmovimi IN ('RETI', 'DEPO')"), {2 * count});
    run(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + ? WHERE ctipasient = '010'"), {count});
    run(QStringLiteral("DROP TABLE bulk_moves"));
    timer.lap(QStringLiteral("counters"));
    // The commit is a step of its own and inside the measured time, since the rows are not durable
    // before it.
    check(tx.commit(), c, "commit");
    timer.lap(QStringLiteral("commit"));
    g_rawSteps = timer.steps();
}

// ---- the bulk application of an amount ------------------------------------------------

savings::amountapplication::Input amountInput(int members) {
    // Condition and payroll type repeat what writeData() gives every member. The amount is 3 a
    // member plus 0.37, 150,000.37 for 50,000 members, so it does not come out as a whole amount
    // for each.
    savings::amountapplication::Input in;
    in.product = QStringLiteral("0005");
    in.memberCondition = QStringLiteral("01");
    in.payrollType = QStringLiteral("QU");
    in.employer = QStringLiteral("%");
    in.cutOff = kWorkingDate;
    in.movementType = QStringLiteral("EXCE");
    in.amount = Decimal(members) * Decimal(3) + Decimal::fromString(u"0.37");
    in.target = savings::amountapplication::Target::Interest;
    in.user = kUser;
    in.workingDate = kWorkingDate;
    in.memberWord = QStringLiteral(" Asociado ");
    return in;
}

// Called while a contender is being prepared, before the clock starts, so working out the shares
// counts for neither side.
savings::amountapplication::Plan amountPlan(Connection& c, const savings::amountapplication::Input& in) {
    const auto plan = savings::amountapplication::BulkAmountApplication(c).plan(in);
    if (!plan.ok) die(QStringLiteral("amount plan: ") + plan.message);
    return plan;
}

void amountWithRun(Connection& c, const savings::amountapplication::Input& in,
                   const savings::amountapplication::Plan& plan) {
    const auto r = savings::amountapplication::BulkAmountApplication(c).run(in, plan);
    if (!r.ok) die(QStringLiteral("amount run: ") + r.message);
    g_steps = r.steps;
}

// Takes the shares from the plan instead of computing them in SQL, so what is compared is the
// writing. Unlike the product change, balances are updated before the movements are inserted, and
// that order matters.
void amountWithRawStatements(Connection& c, const savings::amountapplication::Input& in,
                             const savings::amountapplication::Plan& plan) {
    StepTimer timer;
    Transaction tx(c);
    auto run = [&](const QString& sql, const Params& p = {}) { check(c.exec(sql, p), c, qPrintable(sql.left(60))); };
    Cursor r;
    check(c.exec(QStringLiteral("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'EXCE'"), {}, &r), c, "counter");
    const qint64 movementBase = r.value(0, 0).toInt();
    check(c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'"), {}, &r), c, "counter");
    const qint64 entryBase = r.value(0, 0).toInt();
    // Movements are dated by the cut-off and entries by the working date. amountInput() sets both
    // to the same day, but the two are kept apart so that either can be changed.
    const QDateTime moved(in.cutOff, QTime::currentTime());
    const QDateTime entryDate(in.workingDate, QTime::currentTime());
    // The plan's non-zero shares, numbered in its order.
    run(QStringLiteral("CREATE TEMP TABLE bulk_shares (cidasociad VARCHAR(20), cnumdeducc VARCHAR(3), share NUMERIC(14, 2),"
                       " k INTEGER)"));
    {
        // The block ends the batch's life before the index is built and the table is read.
        auto shares = c.batchInsert(QStringLiteral("bulk_shares"), {"cidasociad", "cnumdeducc", "share", "k"});
        qint64 k = 0;
        for (const auto& row : plan.rows) {
            // A zero share is skipped without using up a k, so the numbers have no gaps: shares
            // 3.00, 0 and 2.00 get k = 0, none and 1.
            if (row.intere.isZero()) continue;
            if (!shares->add({row.cidasociad, row.cnumdeducc, row.intere.abs(), k++})) die(shares->error());
        }
        if (!shares->finish()) die(shares->error());
    }
    // On both columns, because the statements below join on member and instance number.
    run(QStringLiteral("CREATE INDEX bulk_shares_member ON bulk_shares (cidasociad, cnumdeducc)"));
    timer.lap(QStringLiteral("selection"));
    const QString number = entryNumber(QStringLiteral("k"));
    // Has to come before the movements: they read nmtointere from dededucaso as the balance after
    // the share. Moved below them, it would leave each movement with the old balance.
    run(QStringLiteral("UPDATE dededucaso SET nmtointere = dededucaso.nmtointere + s.share FROM bulk_shares s"
                       " WHERE dededucaso.cidasociad = s.cidasociad AND dededucaso.ccoddeducc = '0005'"
                       " AND dededucaso.cnumdeducc = s.cnumdeducc"));
    timer.lap(QStringLiteral("balances"));
    run(QStringLiteral("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi, cmarcadoas,"
                       " cusuariosi, ctipasient, cusumodifi, cusuaplica, dfechacrea, ccodsucurs, casieforan, cautomodif)"
                       " SELECT ") + number +
            QStringLiteral(", 'REDISTRIBUCION AL ASOCIADO (' || s.cidasociad || '), Producto(0005-' || s.cnumdeducc || ')'"
                           " || i.cdescripci, '', ?, 'N', 'S', ?, '010', ' ', ' ', ?, ' ', 'S', 'N'"
                           " FROM bulk_shares s JOIN dededucaso i ON i.cidasociad = s.cidasociad"
                           " AND i.ccoddeducc = '0005' AND i.cnumdeducc = s.cnumdeducc"),
        {entryBase, entryBase, entryDate, kUser, entryDate});
    // One statement per side of the entry: the debit goes to the account of movement type EXCE,
    // the credit to the interest account of product 0005. Both take the same share, so the entry
    // balances.
    for (const auto& [account, side] : {std::pair{"5-503", "DB"}, std::pair{"1-102", "CR"}})
        run(QStringLiteral("INSERT INTO codesgnoapli (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                           " ctipasient, ntipocambi, cidasociad, ccodcentro) SELECT ") + number +
                QStringLiteral(", ?, ?, share, ' ', ' ', '010', 1, cidasociad, ' ' FROM bulk_shares"),
            {entryBase, entryBase, QString::fromLatin1(account), QString::fromLatin1(side)});
    timer.lap(QStringLiteral("entries written"));
    // One movement per share, so the number is base + k without the factor 2 of the product
    // change. The first share gets movement 500 and entry 0000000100. The join fetches the
    // balances already updated above.
    run(QStringLiteral("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi, nnumconsec,"
                       " dfechamovi, ctipomovim, cstatusmov, casientafe, cusuarmovi, cnumpagos, nsaldprinc, nsaldinter,"
                       " corigmovim, ctipasient, cnumasient) SELECT s.cidasociad, '0005', s.cnumdeducc, 0, s.share, ? + s.k,"
                       " ?, 'EXCE', 'A', ' ', ?, ' ', i.nmtoprinci, i.nmtointere, '10', '010', ") + entryNumber(QStringLiteral("s.k")) +
            QStringLiteral(" FROM bulk_shares s JOIN dededucaso i ON i.cidasociad = s.cidasociad AND i.ccoddeducc = '0005'"
                           " AND i.cnumdeducc = s.cnumdeducc"),
        {movementBase, moved, kUser, entryBase, entryBase});
    timer.lap(QStringLiteral("movements written"));
    check(c.exec(QStringLiteral("SELECT COUNT(*) FROM bulk_shares"), {}, &r), c, "count");
    // Counts shares loaded, not members, because a zero share took neither a movement number nor
    // an entry number.
    const qint64 count = r.value(0, 0).toInt();
    run(QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + ? WHERE ccodmovimi = 'EXCE'"), {count});
    run(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + ? WHERE ctipasient = '010'"), {count});
    run(QStringLiteral("DROP TABLE bulk_shares"));
    timer.lap(QStringLiteral("counters"));
    check(tx.commit(), c, "commit");
    timer.lap(QStringLiteral("commit"));
    g_rawSteps = timer.steps();
}

// ---- timing -----------------------------------------------------------------------------

struct Timed {
    double seconds = 0;
    QString tables;
    benchruns::Cost cost;
};

// Runs one contender on a database of its own. The work comes in two stages: prepare() is called
// on the written data and may do untimed work, such as the amount plan, and the function it
// returns is the part measured.
Timed timed(const QString& pgUri, int members, const std::function<std::function<void()>(Connection&)>& prepare) {
    auto db = openDb(pgUri);
    GlobalState& g = globalsForUpdate();
    // Set anew in each call because each call opens another connection; it has to be in place
    // before the contender runs.
    g.vpbn_conexionqx = db->conn.get();
    g.vpbc_codusuario = kUser;
    writeData(*db->conn, members);
    const std::function<void()> work = prepare(*db->conn);
    // Made after the data and the preparation, so their statements are not charged to the
    // contender.
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer t;
    t.start();
    work();
    Timed out;
    out.seconds = double(t.nsecsElapsed()) / 1e9;
    // Read before tables(), whose queries on the same connection would otherwise be counted as
    // well.
    out.cost = counter.per(members);
    out.tables = tables(*db->conn);
    return out;
}

// One run's figures, and its steps when `steps`.
void report(const char* engine, const char* what, int members, const Timed& run, const Timed& raw, bool steps) {
    // Checked before any figure is printed: a time means nothing if the two sides did different
    // work. The first differing line of each side goes to stderr.
    if (run.tables != raw.tables) {
        const QStringList a = run.tables.split(u'\n'), b = raw.tables.split(u'\n');
        // Runs to the longer list; value(i) gives an empty string past the end of the shorter one,
        // so a missing row shows as a difference.
        for (int i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                std::fprintf(stderr, "run: %s\nraw: %s\n", qPrintable(a.value(i)), qPrintable(b.value(i)));
                break;
            }
        die(QStringLiteral("%1 %2: the run and the raw statements left different tables").arg(QLatin1String(engine),
                                                                                              QLatin1String(what)));
    }
    std::printf("%-10s %-7s %7d members  run %8.3f s  raw %7.3f s  ratio %.2fx\n", engine, what, members, run.seconds,
                raw.seconds, run.seconds / raw.seconds);
    // With no steps left, neither the heading nor the loop below prints anything.
    if (!steps) g_steps.clear();
    if (!g_steps.empty()) std::printf("           %-24s %10s %7s %10s\n", "step", "run", "", "raw");
    for (const StepTimer::Step& step : g_steps) {
        // Steps are paired by name, so a lap renamed on one side loses its partner. Where the raw
        // side has no such step the column stays blank. The percentage is of the run's whole time:
        // 0.5 s out of 2 s prints 25.0%.
        QString rawTime;
        for (const StepTimer::Step& r : g_rawSteps)
            if (r.name == step.name) rawTime = QStringLiteral("%1 s").arg(double(r.nanoseconds) / 1e9, 8, 'f', 3);
        std::printf("           %-24s %8.3f s  %5.1f%%  %s\n", qPrintable(step.name), double(step.nanoseconds) / 1e9,
                    100.0 * double(step.nanoseconds) / 1e9 / run.seconds, qPrintable(rawTime));
    }
    // Both lists are emptied so that the next measurement cannot print steps left over from this
    // one.
    g_steps.clear();
    g_rawSteps.clear();
    std::fflush(stdout);
}

// Both contenders runs() times on fresh copies; the summary of the ratios.
void measure(const char* engine, const char* what, const QString& pgUri, int members,
             const std::function<Timed()>& run, const std::function<Timed()>& raw) {
    std::vector<benchruns::Measure> measures;
    const int runs = benchruns::runs();
    for (int k = 0; k < runs; ++k) {
        // The two contenders take turns rather than running in two blocks, so a slow spell of the
        // machine tends to weigh on both. report() needs one of each first, as they leave their
        // steps in the two globals.
        const Timed a = run();
        const Timed b = raw();
        report(engine, what, members, a, b, k == runs - 1);
        measures.push_back({a.seconds, b.seconds, a.cost, b.cost});
    }
    benchruns::summary(engine, what, "a member", measures, !pgUri.isEmpty(), 1.3);
}

void bench(const char* engine, const QString& pgUri, int members, const QString& only) {
    // An empty name selects both processes. The inner lambdas hold a reference to the connection,
    // which timed() keeps open until the work is done.
    if (only.isEmpty() || only == QLatin1String("change"))
        measure(engine, "change", pgUri, members,
                [&] { return timed(pgUri, members, [](Connection& c) { return [&c] { changeWithRun(c); }; }); },
                [&] { return timed(pgUri, members, [](Connection& c) { return [&c] { changeWithRawStatements(c); }; }); });
    if (only.isEmpty() || only == QLatin1String("amount")) {
        const auto in = amountInput(members);
        // Turns either writer into the two stages timed() expects. The plan is made on the
        // contender's own copy of the data, and the shared pointer keeps it alive after the
        // preparation returns and spares copying its rows along with the function. The input is
        // held by reference and outlives both measurements.
        auto with = [&in](void (*write)(Connection&, const savings::amountapplication::Input&,
                                        const savings::amountapplication::Plan&)) {
            return [&in, write](Connection& c) -> std::function<void()> {
                auto plan = std::make_shared<savings::amountapplication::Plan>(amountPlan(c, in));
                return [&c, &in, write, plan] { write(c, in, *plan); };
            };
        };
        measure(engine, "amount", pgUri, members, [&] { return timed(pgUri, members, with(amountWithRun)); },
                [&] { return timed(pgUri, members, with(amountWithRawStatements)); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // As the application does at its start (a date made or read otherwise asks the C
    // library for the zone each time, a look at the zone's file on disk).
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_bulkproducts";
    // The environment gives the default; a URI among the arguments replaces it.
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int members = 50000;
    QString only;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // The value is taken together with its option by the extra ++i. An option that comes last
        // without a value fails this test and ends at the usage message.
        if (a == QLatin1String("--members") && i + 1 < argc) members = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--only") && i + 1 < argc) only = QString::fromLocal8Bit(argv[++i]);
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_bulkproducts [postgresql://...] [--members N] [--only change|amount]"));
    }
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, members, only); });
    // Asked for after both engines have been measured, so the status covers the whole program.
    return benchruns::exitStatus();
}
