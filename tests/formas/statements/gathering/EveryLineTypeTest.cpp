// A run over a member who carries a line of every type the sections give, on both
// engines: the member's statement holds each type, every line fills only its type's
// columns, and the lines come in the order of the format.
#include "../StatementsTestSupport.h"

#include "LineColumnsText.h"
#include "StatementRecorder.h"

#include "formas/statements/gathering/HeaderReads.h"
#include "formas/statements/gathering/PeriodFigures.h"
#include "formas/statements/selection/StatementRates.h"
#include "formas/statements/sections/StatementSections.h"

#include <functional>
#include <tuple>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime day(int y, int m, int dd) { return QDateTime(QDate(y, m, dd), QTime(0, 0)); }

class EveryLineTypeTest : public StatementsTest {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        headerCatalogues();
        for (const auto& [id, name] : {std::pair{"A1", "SOLIS ANA"}, std::pair{"B2", "BONILLA BETO"}})
            insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("cnombreaso"), s(name)}, {s("cinstuasoc"), s("E1")},
                                     {s("ccondasoci"), s("C1")}, {s("cinstdepto"), s("01")}, {s("cidivision"), s("V1")},
                                     {s("ctipoplani"), s("Q1")}});
        // D: a product instance.
        insert(s("decdeducci"), {{s("ccoddeducc"), s("0001")}, {s("cdesdeducc"), s("Ahorro")}, {s("ccodmoneda"), s("001")},
                                 {s("cmuesdeduc"), s("S")}, {s("cacumcuota"), s("S")}});
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                 {s("nmtoprinci"), d("100")}});
        // P and Z: A1's loan; X: B2's loan that A1 guarantees.
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("cdetalleli"), s("Consumo")}, {s("ccodmoneda"), s("001")},
                                 {s("ccrerevolu"), s("N")}});
        insert(s("plcodpresu"), {{s("cinstuasoc"), s("E1")}, {s("ccodigolin"), s("L1")}, {s("ccodpresup"), s("PRE1")}});
        for (const auto& [op, member] : {std::pair{"OP1", "A1"}, std::pair{"OP9", "B2"}})
            insert(s("crprestamo"), {{s("cnumoperac"), s(op)}, {s("cidasociad"), s(member)}, {s("ccodigolin"), s("L1")},
                                     {s("nmontoapro"), d("1000")}, {s("nsaldocred"), d("500")}, {s("ncuotapres"), d("40")},
                                     {s("nporcdescu"), d("-1")}});
        insert(s("crgarafidu"), {{s("cnumoperac"), s("OP9")}, {s("cidasociad"), s("A1")}});
        // Y, V, T, P in status 6 and S.
        insert(s("asfamibene"), {{s("cidasociad"), s("A1")}, {s("cidfamiben"), s("F1")}, {s("cindibenef"), s("S")},
                                 {s("cnombrfabe"), s("SOLIS")}});
        insert(s("asctasbanc"), {{s("cidasociad"), s("A1")}, {s("cctabancas"), s("100-1")}, {s("ctipoctaba"), s("01")},
                                 {s("ccodbanca"), s("01")}});
        insert(s("ivcerdeppl"), {{s("cidasociad"), s("A1")}, {s("ccuepuesto"), s("CTA1")}, {s("ccodmoneda"), s("001")},
                                 {s("cnuminvers"), s("C-1")}, {s("cestinvers"), s("I")}, {s("nmontoinve"), d("5000")},
                                 {s("dfechinver"), day(2026, 1, 10)}, {s("dfechvenci"), day(2026, 7, 10)}});
        for (const auto& [number, status] : {std::pair{"R6", 6}, std::pair{"R1", 1}})
            insert(s("crsolicred"), {{s("cnumsolici"), s(number)}, {s("cidasociad"), s("A1")}, {s("ccodigolin"), s("L1")},
                                     {s("nstatusoli"), status}, {s("cnumoperac"), s(number)}});
    }
};

struct Pensions : StatementSupplements {
    bool pensions(Connection&, const RunOptions&, const QStringList&, std::map<QString, std::vector<StatementLine>>& out,
                  QString*) override {
        StatementLine q;
        q.aso = QStringLiteral("A1Q");
        q.asociado = QStringLiteral("A1");
        q.tipo_a = q.tipo_b = QStringLiteral("Q");
        q.operacion = q.numerador = QStringLiteral("PV-1");
        out[QStringLiteral("A1")].push_back(q);
        return true;
    }
};

TEST_P(EveryLineTypeTest, EachTypeInItsPlaceWithItsColumnsOnly) {
    RunOptions o;
    o.installation = Installation::fixed({});
    o.format = 20;
    o.workingDate = o.serverDate = QDate(2026, 3, 10);
    o.sections.beneficiaries = o.sections.bankAccounts = o.sections.requests = o.sections.guarantees = true;
    o.sections.requestStatus = 1;
    Cursor members(QStringList{s("idwasociado"), s("nombre_del_asociado")});
    members.append({Value(s("A1")), Value(s("SOLIS ANA"))});
    ScriptedRunQuestions questions;
    StatementRecorder output;
    Pensions pensions;
    StatementRun run(conn(), o, questions, output);
    run.setLineLoader(sectionLoader(conn(), o, &pensions));
    // The lines as the sections read them, without the adjustments and figures.
    run.setAdjuster([](MemberStatement&) { return true; });
    ASSERT_EQ(run.run(members).end, RunOutcome::End::Finished) << questions.asked.join(u'\n').toStdString();
    ASSERT_EQ(output.emitted.size(), 1u);
    const MemberStatement& m = output.emitted[0];
    QStringList types;
    for (const StatementLine& line : m.lines) {
        types << line.aso;
        const QStringList filled = filledColumns(line.tipo_a[0]);
        for (const LineColumn& c : lineColumns())
            if (!filled.contains(QString::fromLatin1(c.name)))
                EXPECT_EQ(c.get(line), emptyValue(c)) << line.aso.toStdString() << " " << c.name;
    }
    // Balance mode, format 20: by type, then aso, group, member, request mark, line.
    EXPECT_EQ(types, (QStringList{s("A1D"), s("A1P"), s("A1P"), s("A1Q"), s("A1S"), s("A1T"), s("A1V"), s("B2X"),
                                  s("999999999Y"), s("A1Z")}));
    EXPECT_EQ(m.deduc_0158().columnCount(), kLoadedColumns + kFigureColumns);
}

// An output that runs `afterFirst` once the first member is emitted.
struct HookedRecorder : StatementRecorder {
    std::function<void()> afterFirst;
    bool emitStatement(const MemberStatement& m) override {
        const bool went = StatementRecorder::emitStatement(m);
        if (emitted.size() == 1 && afterFirst) afterFirst();
        return went;
    }
};

// Blocks of one member, so that each block's sections and the next block's headers are
// read ahead while the block before it is filled: each member has the lines the loader
// gives its block alone. A table renamed by the run's own connection makes the second
// block's read fail as it fails alone, whether the read had gone ahead before the rename
// (a section table renamed once the first member is emitted) or after it (the salaries,
// renamed before the first block's lines are loaded, go ahead with the second block's
// headers and fail there): the run ends at the second block with that read's message.
// The same in a summarised format (16), whose next block's product sections go ahead
// before the block's fill and its loan sections after it.
TEST_P(EveryLineTypeTest, EachBlockHasTheLinesItsMembersGetAlone) {
    for (const int format : {20, 16}) {
        SCOPED_TRACE(format);
        RunOptions o;
        o.installation = Installation::fixed({});
        o.format = format;
        o.workingDate = o.serverDate = QDate(2026, 3, 10);
        o.sections.beneficiaries = o.sections.bankAccounts = o.sections.requests = o.sections.guarantees = true;
        o.sections.requestStatus = 1;
        o.blockSize = 1;
        Cursor members(QStringList{s("idwasociado"), s("nombre_del_asociado")});
        members.append({Value(s("A1")), Value(s("SOLIS ANA"))});
        members.append({Value(s("B2")), Value(s("BONILLA BETO"))});
        const auto alone = [&](const QString& id, QString* message) {
            std::map<QString, std::vector<StatementLine>> lines;
            const bool ok = sectionLoader(conn(), o)({id}, {}, lines, message);
            return ok ? columnsOf(lines[id]) : QStringList();
        };
        // The second block's failure as its own step gives it alone: the question asked.
        const auto sectionsAlone = [&] {
            QString message;
            alone(s("B2"), &message);
            return message.isEmpty() ? QString() : s("message Mensaje del Sistema: ") + message;
        };
        const auto headersAlone = [&] {
            HeaderReads reads(conn(), o);
            BlockHeaders headers;
            QString message, title;
            if (!reads.prepare(&message) || reads.read({s("B2")}, headers, &message, &title)) return QString();
            return s("message ") + title + s(": ") + message;
        };
        const QStringList a1 = alone(s("A1"), nullptr), b2 = alone(s("B2"), nullptr);
        ASSERT_FALSE(a1.isEmpty());
        ASSERT_FALSE(b2.isEmpty());
        enum class When { Never, AfterFirstEmitted, BeforeFirstLoad };
        const struct {
            const char* name;
            const char* table;
            When when;
            std::function<QString()> failureAlone;
        } cases[] = {
            {"every read answers", "", When::Never, {}},
            {"a section table renamed after the first member", "ivcerdeppl", When::AfterFirstEmitted, sectionsAlone},
            {"the loans renamed after the first member", "crprestamo", When::AfterFirstEmitted, sectionsAlone},
            {"the salaries renamed before the first lines", "crsalarios", When::BeforeFirstLoad, headersAlone},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QString table = s(c.table);
            const auto rename = [&](const QString& from, const QString& to) {
                EXPECT_TRUE(conn().exec(s("ALTER TABLE ") + from + s(" RENAME TO ") + to));
            };
            ScriptedRunQuestions questions;
            HookedRecorder output;
            if (c.when == When::AfterFirstEmitted) output.afterFirst = [&] { rename(table, table + s("_aparte")); };
            StatementRun run(conn(), o, questions, output);
            run.setLineLoader([&, loader = sectionLoader(conn(), o)](const QStringList& ids, const BlockAhead& ahead,
                                                                     std::map<QString, std::vector<StatementLine>>& lines,
                                                                     QString* error) {
                if (c.when == When::BeforeFirstLoad && ids == QStringList{s("A1")}) rename(table, table + s("_aparte"));
                return loader(ids, ahead, lines, error);
            });
            run.setAdjuster([](MemberStatement&) { return true; });
            const RunOutcome outcome = run.run(members);
            ASSERT_FALSE(output.emitted.empty());
            EXPECT_EQ(columnsOf(output.emitted[0].lines), a1);
            if (c.when == When::Never) {
                ASSERT_EQ(outcome.end, RunOutcome::End::Finished) << questions.asked.join(u'\n').toStdString();
                ASSERT_EQ(output.emitted.size(), 2u);
                EXPECT_EQ(columnsOf(output.emitted[1].lines), b2);
                continue;
            }
            EXPECT_EQ(outcome.end, RunOutcome::End::Failed);
            EXPECT_EQ(output.emitted.size(), 1u);
            const QString expected = c.failureAlone();
            ASSERT_FALSE(expected.isEmpty());
            ASSERT_FALSE(questions.asked.isEmpty());
            EXPECT_EQ(questions.asked.last(), expected);
            rename(table + s("_aparte"), table);
        }
    }
}

// The run's own adjustments and figures, in blocks of one member: each block's figures'
// reads go to the server with the next block's headers and sections once the block's
// lines are filled. The loans' transactions renamed by the run's connection after a
// block's lines are loaded make that block's credit figures fail, in those reads, as they
// fail alone: the run ends at that block with the figures' message and title, the
// members before it emitted.
TEST_P(EveryLineTypeTest, AFiguresReadFailsAtItsOwnBlock) {
    RunOptions o;
    o.installation = Installation::fixed({});
    o.format = 20;
    o.workingDate = o.serverDate = QDate(2026, 3, 10);
    o.sections.beneficiaries = o.sections.bankAccounts = o.sections.requests = o.sections.guarantees = true;
    o.sections.requestStatus = 1;
    o.blockSize = 1;
    Cursor members(QStringList{s("idwasociado"), s("nombre_del_asociado")});
    members.append({Value(s("A1")), Value(s("SOLIS ANA"))});
    members.append({Value(s("B2")), Value(s("BONILLA BETO"))});
    const QString table = s("crregitran");
    const auto rename = [&](const QString& from, const QString& to) {
        EXPECT_TRUE(conn().exec(s("ALTER TABLE ") + from + s(" RENAME TO ") + to));
    };
    // The figures' failure for the member's block alone: the question asked.
    const auto figuresAlone = [&](const QString& id) {
        std::map<QString, std::vector<StatementLine>> lines;
        EXPECT_TRUE(sectionLoader(conn(), o)({id}, {}, lines, nullptr));
        rename(table, table + s("_aparte"));
        StatementRates rates(conn(), rateColumnFor(o.installation, false, o.format), o.screen);
        QString asked;
        PeriodFigures figures(conn(), o, rates, [&](const QString& text, const QString& title) {
            asked = s("message ") + title + s(": ") + text;
        });
        EXPECT_FALSE(figures.startBlock({id}, lines));
        rename(table + s("_aparte"), table);
        return asked;
    };
    const struct {
        const char* name;
        const char* failingAt;   // the block whose lines are loaded before the rename
        size_t emitted;
    } cases[] = {
        {"every read answers", "", 2},
        {"the first block's figures", "A1", 0},
        {"the last block's figures", "B2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString failingAt = s(c.failingAt);
        const QString expected = failingAt.isEmpty() ? QString() : figuresAlone(failingAt);
        if (!failingAt.isEmpty()) ASSERT_TRUE(expected.startsWith(s("message Mensaje de Inconsistencia: Inconsistencia")));
        ScriptedRunQuestions questions;
        StatementRecorder output;
        StatementRun run(conn(), o, questions, output);
        run.setInterest([](const QString&, const QDate&) { return Decimal(); });
        run.setLineLoader([&, loader = sectionLoader(conn(), o)](const QStringList& ids, const BlockAhead& ahead,
                                                                 std::map<QString, std::vector<StatementLine>>& lines,
                                                                 QString* error) {
            const bool loaded = loader(ids, ahead, lines, error);
            if (ids == QStringList{failingAt}) rename(table, table + s("_aparte"));
            return loaded;
        });
        const RunOutcome outcome = run.run(members);
        EXPECT_EQ(output.emitted.size(), c.emitted);
        if (failingAt.isEmpty()) {
            EXPECT_EQ(outcome.end, RunOutcome::End::Finished) << questions.asked.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(outcome.end, RunOutcome::End::Failed);
        ASSERT_FALSE(questions.asked.isEmpty());
        EXPECT_EQ(questions.asked.last(), expected);
        rename(table + s("_aparte"), table);
    }
}

// Movement mode with the run's own adjustments and figures: the loader hands the lines
// with the product lines already put last, and the credit figures' read goes with the
// reads made during the fill, for the loans the sections read. Every column of every
// line is what the run gives with the lines placed by the adjustments and the credits
// read for the lines' loans once the lines exist, in one block and in blocks of one
// member (the next block's reads ahead).
TEST_P(EveryLineTypeTest, MovementModesLinesAsWhenPlacedAndReadAfterTheFill) {
    insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("002")},
                             {s("nmtoprinci"), d("40")}});
    insert(s("detipmovim"), {{s("ccodmovimi"), s("DEP")}, {s("coperadora"), s("+")}, {s("cdescripci"), s("Depósito")}});
    insert(s("catipoabon"), {{s("ccodtipabo"), s("AB")}, {s("cdetatipab"), s("Abono")}, {s("ccodoperad"), s("+")}});
    // The two instances' movements interleaved by day.
    int sequence = 0;
    for (const auto& [instance, when, amount] : {std::tuple{"001", day(2026, 1, 5), "10"}, std::tuple{"002", day(2026, 1, 20), "20"},
                                                 std::tuple{"001", day(2026, 2, 5), "30"}, std::tuple{"002", day(2026, 3, 2), "40"},
                                                 std::tuple{"001", day(2026, 3, 5), "50"}})
        insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(instance)},
                                 {s("ctipomovim"), s("DEP")}, {s("dfechamovi"), when}, {s("nmontomovi"), d(amount)},
                                 {s("nintermovi"), d("1")}, {s("corigmovim"), s("12")}, {s("nnumconsec"), ++sequence}});
    for (const auto& [member, operation, when, principal] :
         {std::tuple{"A1", "OP1", day(2026, 1, 15), "25"}, std::tuple{"A1", "OP1", day(2026, 3, 3), "35"},
          std::tuple{"B2", "OP9", day(2026, 3, 4), "45"}})
        insert(s("crregitran"), {{s("cidasociad"), s(member)}, {s("cnumoperac"), s(operation)}, {s("ccodtipabo"), s("AB")},
                                 {s("dfetransac"), when}, {s("cnumrecibo"), QString::number(++sequence)},
                                 {s("namorprinc"), d(principal)}, {s("ninterescor"), d("3")}, {s("nmontotran"), d(principal)},
                                 {s("corigmovim"), s("12")}, {s("ccodconcep"), s("C1")}, {s("nnumconsec"), sequence}});
    RunOptions o;
    o.installation = Installation::fixed({});
    o.format = 1;
    o.workingDate = o.serverDate = QDate(2026, 3, 10);
    o.sections.vpbc_opcion = 1;
    o.sections.movementsFrom = QDate(2026, 1, 1);
    o.sections.movementsTo = QDate(2026, 3, 10);
    o.sections.bankAccounts = true;
    Cursor members(QStringList{s("idwasociado"), s("nombre_del_asociado")});
    members.append({Value(s("A1")), Value(s("SOLIS ANA"))});
    members.append({Value(s("B2")), Value(s("BONILLA BETO"))});
    // Each member's lines, every column; `asBefore` takes from the loader neither the
    // product lines put last nor the credits' read for the loans it reads.
    const auto run = [&](int block, bool asBefore) {
        o.blockSize = block;
        ScriptedRunQuestions questions;
        StatementRecorder output;
        StatementRun r(conn(), o, questions, output);
        r.setInterest([](const QString&, const QDate&) { return Decimal(); });
        r.setLineLoader([&, loader = sectionLoader(conn(), o)](const QStringList& ids, const BlockAhead& ahead,
                                                              std::map<QString, std::vector<StatementLine>>& lines,
                                                              QString* error) {
            if (!asBefore) return loader(ids, ahead, lines, error);
            BlockAhead plain = ahead;
            plain.forLoans = nullptr;
            plain.productLinesLast = false;
            return loader(ids, plain, lines, error);
        });
        EXPECT_EQ(r.run(members).end, RunOutcome::End::Finished) << questions.asked.join(u'\n').toStdString();
        std::vector<QStringList> out;
        for (const MemberStatement& m : output.emitted) out.push_back(columnsOf(m.lines));
        return std::pair{out, output.emitted.empty() ? std::vector<StatementLine>{} : output.emitted[0].lines};
    };
    for (const int block : {2, 1}) {
        SCOPED_TRACE(block);
        const auto [lines, a1] = run(block, false);
        const auto [before, a1Before] = run(block, true);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines, before);
        QStringList kinds;
        for (const StatementLine& l : a1) kinds << l.tipo_b + l.numerador.trimmed() + QLatin1Char('/') + l.interpag.toString(2);
        EXPECT_EQ(kinds, (QStringList{s("POP1/6.00"), s("POP1/6.00"), s("P/0.00"), s("T/0.00"), s("V/0.00"), s("D001/0.00"),
                                      s("D001/0.00"), s("D001/0.00"), s("D002/0.00"), s("D002/0.00")}))
            << "the loan's transactions with its life interest, the request in status 6, the product lines last";
    }
}

VELNOR_DB_TEST_SUITE(EveryLineTypeTest);

}  // namespace
