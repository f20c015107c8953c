// The merged resignation letters to every resigned member ("Todos los"): the resigned
// members read, the zone names of their three-level zone codes, the twelve merge fields
// and the data file datos.txt written (ResignationLetters, as the letters screen runs
// them), against one raw join that reads the same values, zone names included, and writes
// the same file.
//
// 20,000 resigned members (--members N) among 5,000 active ones, with zone codes over 7
// provinces, 10 cantons each and 10 districts each. Runs on SQLite (a temporary file) and,
// when VELNOR_TEST_PG or argv[1] holds a URI, on PostgreSQL (a private schema). Each
// contender runs --rounds times (5) and the best round counts; both files must be equal.
//
// Usage: bench_resignletters [postgresql://...] [--members N] [--rounds R]
// Target: within 1.3x of raw on both engines.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "formas/members/resignation/ResignationLetters.h"
#include "office/MailMergeData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using benchdb::check;
using benchdb::die;
using benchdb::openDb;
using members::resignation::LetterValues;
using members::resignation::ResignationLetters;
using members::resignation::ZoneNames;

const QString kCompany = QStringLiteral("Asociación Solidaria Velnor");

// Builds the full 13-character code, "CR01" and three digits a level: zone(1, 2, 3) is
// "CR01001002003". Its first 7 characters are the province and its first 10 the canton, which is
// how writeData cuts the shorter codes and how the raw join finds the names.
QString zone(int p, int c, int d) {
    return QStringLiteral("CR01%1%2%3").arg(p, 3, 10, QChar(u'0')).arg(c, 3, 10, QChar(u'0')).arg(d, 3, 10, QChar(u'0'));
}

void writeData(Connection& c, int resigned) {
    QString error;
    std::vector<Params> zones;
    // Makes 7 + 70 + 700 = 777 zones. The four digits in front of each name are not part of it;
    // the raw join removes them with SUBSTR from the fifth character.
    for (int p = 1; p <= 7; ++p) {
        zones.push_back({zone(p, 0, 0).left(7), QStringLiteral("0001Provincia %1").arg(p)});
        for (int k = 1; k <= 10; ++k) {
            zones.push_back({zone(p, k, 0).left(10), QStringLiteral("0002Cantón %1-%2").arg(p).arg(k)});
            for (int d = 1; d <= 10; ++d) zones.push_back({zone(p, k, d), QStringLiteral("0003Distrito %1-%2-%3").arg(p).arg(k).arg(d)});
        }
    }
    if (!c.insertRows(QStringLiteral("geografia"), {QStringLiteral("codigo"), QStringLiteral("detalle")}, zones, &error)) die(error);
    std::vector<Params> members;
    const int total = resigned + 5000;
    for (int i = 0; i < total; ++i) {
        // Among the first 25,000 members every fifth stays active, which makes the 5,000 active
        // ones; from there on all are resigned. The split therefore holds for N of 20,000 or more:
        // the default gives 25,000 rows, of which 20,000 resigned.
        const bool left = i % 5 != 0 || i >= 5000 * 5;
        const QString id = QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0'));
        // The full name holds quotation marks and ends in blanks on purpose: the marks must be
        // quoted alike by both contenders, and the blanks must reach the file, since the raw side
        // does not trim this field. Member 12 lives in province 6, canton 3, district 3.
        members.push_back({id, QStringLiteral("%1%2%3").arg(QStringLiteral("APELLIDO%1").arg(i % 97), -12)
                                   .arg(QStringLiteral("SEGUNDO%1").arg(i % 89), -12).arg(QStringLiteral("NOMBRE %1").arg(i)),
                           QStringLiteral("Nombre %1 \"N\" Apellido%2   ").arg(i).arg(i % 97), QStringLiteral("1-%1").arg(i),
                           QString(left ? QStringLiteral("R") : QString()), zone(1 + i % 7, 1 + i % 10, 1 + i % 10),
                           QStringLiteral("De la iglesia %1 metros al norte, casa %2").arg(i % 300).arg(i)});
    }
    if (!c.insertRows(QStringLiteral("asmaestras"),
                      {QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("cnombrecom"),
                       QStringLiteral("ccedulasoc"), QStringLiteral("cestasocio"), QStringLiteral("czonageogr"),
                       QStringLiteral("cdireccaso")},
                      members, &error))
        die(error);
}

// Used by both contenders, so the fixed fields cannot differ. The delivery date is left as
// LetterValues sets it, and the raw side writes that same field.
LetterValues values() {
    LetterValues v;
    v.session = QStringLiteral("45");
    v.emission = QStringLiteral("San Jose, 7 de Diciembre de 2026");
    v.meetingDate = QStringLiteral("15/12/2026");
    v.senderName = QStringLiteral("Marta Vargas");
    v.senderPosition = QStringLiteral("Gerente");
    return v;
}

// The zone names are loaded whole before the merge, because mergedRows gets no connection and has
// to find them in memory. Reading, loading, merging and writing are all repeated in each timed
// round.
int withLetters(Connection& c, const QString& path) {
    ResignationLetters letters(c);
    Cursor resigned;
    check(letters.readResigned(&resigned), c, "resigned");
    ZoneNames zones;
    check(zones.load(c), c, "zones");
    const Cursor rows = ResignationLetters::mergedRows(resigned, values(), zones, kCompany);
    QString error;
    if (!ResignationLetters::mergeData(rows).write(path, &error)) die(error);
    return rows.rowCount();
}

// One join that reads the names of the three levels, then the file written line by line.
int withRawJoin(Connection& c, const QString& path) {
    Cursor rows;
    // The outer joins keep a member whose zone code has no match, with an empty name in place of
    // the missing one; an inner join would drop the letter. The order by member fixes the order of
    // the lines in the file.
    check(c.exec(QStringLiteral("SELECT m.cidasociad, m.cnombrecom, m.ccedulasoc, COALESCE(SUBSTR(g1.detalle, 5), '') AS z1,"
                                " COALESCE(SUBSTR(g2.detalle, 5), '') AS z2, COALESCE(SUBSTR(g3.detalle, 5), '') AS z3,"
                                " LENGTH(TRIM(m.czonageogr)) AS nz, m.cdireccaso FROM asmaestras m"
                                " LEFT JOIN geografia g1 ON g1.codigo = SUBSTR(m.czonageogr, 1, 7)"
                                " LEFT JOIN geografia g2 ON g2.codigo = SUBSTR(m.czonageogr, 1, 10)"
                                " LEFT JOIN geografia g3 ON g3.codigo = SUBSTR(m.czonageogr, 1, 13)"
                                " WHERE m.cestasocio = 'R' ORDER BY m.cidasociad"),
                 {}, &rows),
          c, "raw");
    const LetterValues v = values();
    auto q = [](const QString& s) { return MailMergeData::quoted(s); };
    // These seven fields are the same in each letter, so they are quoted and joined once, with the
    // closing comma that leads to the zone field.
    const QString fixed = q(v.session) + u',' + q(v.emission) + u',' + q(v.meetingDate) + u',' + q(v.deliveryDate) + u',' +
                          q(v.senderName) + u',' + q(v.senderPosition) + u',' + q(kCompany) + u',';
    // The heading CNOMBREASO stands over the values of cnombrecom, not of the column cnombreaso.
    QString text = QStringLiteral("\"CIDASOCIAD\",\"CNOMBREASO\",\"CCEDULASOC\",\"VLCC_SESION\",\"VPBC_FECHA\",\"VPBC_FECHASEC\","
                                  "\"VPBC_FECHACK\",\"VPBC_DEPA\",\"VPBC_PUES\",\"VPBC_EMPRESA\",\"VPBC_ZONAGEOGAR\","
                                  "\"VPBC_CDIRECCASO\"\r\n");
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Counts the levels in the code after its first four characters, a partly filled level
        // counting as one: 13 characters give (13 - 4 + 2) / 3 = 3, 10 give 2, 7 give 1, and 4 or
        // fewer give none. The loop stops at 3 because the query reads three names.
        const qint64 levels = rows.value(r, 6).toInt() > 4 ? (rows.value(r, 6).toInt() - 4 + 2) / 3 : 0;
        QStringList names;
        for (int l = 0; l < levels && l < 3; ++l) names << rows.value(r, 3 + l).toString().trimmed();
        // Only the member number is trimmed; name, identity number and address go out as read.
        // Trimming them would make the files differ.
        text += q(rows.value(r, 0).toString().trimmed()) + u',' + q(rows.value(r, 1).toString()) + u',' +
                q(rows.value(r, 2).toString()) + u',' + fixed + q(names.join(QStringLiteral(", "))) + u',' +
                q(rows.value(r, 7).toString()) + QStringLiteral("\r\n");
    }
    QFile f(path);
    // Opened without the text flag, so the "\r\n" written above is not translated on any platform.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) die(f.errorString());
    // Latin-1 gives one byte for letters such as the "ó" of "Cantón"; UTF-8 would give two, and
    // the comparison is made byte by byte.
    QStringEncoder latin1(QStringConverter::Latin1);
    f.write(latin1.encode(text));
    return rows.rowCount();
}

// Returns milliseconds. At least one round is needed: with none, the starting 1e300 would come
// back and count would stay as the caller set it. The row count is that of the last round.
double bestOf(int rounds, const std::function<int()>& run, int* count) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        *count = run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void bench(const char* engine, const QString& uri, int resigned, int rounds) {
    auto db = openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    writeData(c, resigned);
    QTemporaryDir dir;
    // Both files are called datos.txt, so each contender gets a folder of its own, made before the
    // first write because opening a file does not create its folder.
    const QString ours = dir.filePath(QStringLiteral("ours/datos.txt")), raw = dir.filePath(QStringLiteral("raw/datos.txt"));
    QDir(dir.path()).mkpath(QStringLiteral("ours"));
    QDir(dir.path()).mkpath(QStringLiteral("raw"));
    int oursRows = 0, rawRows = 0;
    // One unmeasured pass of each, so that the first timed round does not bear the cost of cold
    // caches.
    withLetters(c, ours);
    withRawJoin(c, raw);
    const double oursMs = bestOf(rounds, [&] { return withLetters(c, ours); }, &oursRows);
    const double rawMs = bestOf(rounds, [&] { return withRawJoin(c, raw); }, &rawRows);
    // Checks the files of the last round, after the clocks have stopped, and before any figure is
    // printed.
    if (oursRows != rawRows || contents(ours) != contents(raw))
        die(QStringLiteral("%1: the files differ (%2 and %3 rows)").arg(QLatin1String(engine)).arg(oursRows).arg(rawRows));
    std::printf("%-10s %d resigned members: letters %.1f ms, raw join %.1f ms, ratio %.2fx, goal <= 1.30x %s (file of %lld bytes)\n",
                engine, oursRows, oursMs, rawMs, oursMs / rawMs, benchruns::against(oursMs / rawMs, 1.3),
                static_cast<long long>(contents(ours).size()));
    std::fflush(stdout);
    // The connection belongs to db, which is destroyed when this function ends, so the global
    // pointer is cleared first.
    globalsForUpdate().vpbn_conexionqx = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_resignletters";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 20000, 5);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members, args.rounds); });
    return benchruns::exitStatus();
}
