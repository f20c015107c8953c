// The run over the chosen members on both engines, with scripted questions and the
// output recorded: the confirmation and the printer, each member's header and companion
// sets, members without a header, Esc, formats 24 and 25, a failure mid-run and the
// statements a run sends.
#include "../selection/SelectionFixture.h"

#include "FreshStatistics.h"
#include "StatementRecorder.h"

#include "formas/statements/gathering/HeaderReads.h"
#include "formas/statements/sections/StatementSections.h"

using namespace statements;

namespace {

// Each test drives a StatementRun over the members the selection returns. The dialogs are answered
// and recorded by questions, the statements by output, so a test compares two lists of calls
// instead of printed pages.
class StatementRunTest : public SelectionTest {
protected:
    // A run keeps working with these same objects, not with copies: a test may replace the
    // recorder or change an answer between two runs of one StatementRun, and the second run sees
    // it.
    ScriptedRunQuestions questions;
    StatementRecorder output;

    void SetUp() override {
        SelectionTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it is
        // checked here before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // D4 has every catalogue the header needs, two family records and a default account.
        member("D4", "DURAN DIEGO", {{s("cinstuasoc"), s("E2")}, {s("cidivision"), s("V2")}, {s("cinstdepto"), s("05")},
                                     {s("ctipoplani"), s("Q1")}, {s("ccondasoci"), s("C1")}, {s("ccoddelega"), s("A1")},
                                     {s("cclaveloca"), s("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")},
                                     {s("dfechainga"), day(2020, 5, 20)}});
        // F2 goes in before F1, so the order F1, F2 expected in the header must come from the read
        // and not from the order of insertion.
        for (const char* family : {"F2", "F1"})
            insert(s("asfamibene"), {{s("cidasociad"), s("D4")}, {s("cidfamiben"), s(family)},
                                     {s("cnomfamcom"), s("Familiar ") + s(family)}, {s("cteledomic"), s("8888")}});
        insert(s("asinstbanc"), {{s("ccodbanca"), s("01")}, {s("cnombinstb"), s("Banco Nacional")}});
        insert(s("asctasbanc"), {{s("cidasociad"), s("D4")}, {s("cctabancas"), s("100-1")}, {s("ctipoctaba"), s("01")},
                                 {s("ccodbanca"), s("01")}, {s("ccuentadef"), s("S")}});
        // This account is not the default one. It is here to show that the header and the accounts
        // companion leave it out.
        insert(s("asctasbanc"), {{s("cidasociad"), s("D4")}, {s("cctabancas"), s("200-2")}, {s("ctipoctaba"), s("02")},
                                 {s("ccodbanca"), s("01")}, {s("ccuentadef"), s("N")}});
        // The salary is the sequence number times 1000, inserted as 1, 3, 2. The two companions
        // must hold 3000 and 2000, the two highest numbers, which the order of insertion would not
        // give.
        for (int n : {1, 3, 2})
            insert(s("crsalarios"), {{s("cidasociad"), s("D4")}, {s("nconsecut"), n},
                                     {s("nsalarione"), Decimal::fromString(QString::number(n * 1000))}});
        insert(s("asdelegado"), {{s("ccodtitular"), s("A1")}});
        insert(s("asparadele"), {{s("cdelestcta"), s("S")}});
        // The parameters row is added only when the table is empty. The update then sets both note
        // kinds, whichever way the row came to be there.
        if (conn().scalar(s("SELECT COUNT(*) FROM asparamete")).toInt() == 0) insert(s("asparamete"), {{s("ctipaccemb"), s("EMB")}});
        ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET ctipaccemb = 'EMB', ctipaccsob = 'SOB'")));
        insert(s("dedenotaso"), {{s("cidasociad"), s("D4")}, {s("cconsmensa"), s("1")}, {s("ccodtipacc"), s("EMB")},
                                 {s("cdetallege"), s("Embargo judicial")}});
        // The overdraft kind stored padded, and a note of another kind: in mensajes only.
        insert(s("dedenotaso"), {{s("cidasociad"), s("D4")}, {s("cconsmensa"), s("3")}, {s("ccodtipacc"), s("GEN")},
                                 {s("cdetallege"), s("  Actualizar datos  ")}});
        // Note 2 is inserted after note 3, so the joined messages show that they are ordered by
        // number.
        insert(s("dedenotaso"), {{s("cidasociad"), s("D4")}, {s("cconsmensa"), s("2")}, {s("ccodtipacc"), s("SOB ")},
                                 {s("cdetallege"), s("Sobregiro en ahorros")}});
    }
    // Both dates are fixed, so results that depend on the date, such as the length of service, do
    // not change with the day the tests are run.
    RunOptions options(int format = 1, const QString& client = {}) const {
        RunOptions o;
        o.installation = Installation::fixed(client);
        o.format = format;
        o.workingDate = o.serverDate = QDate(2026, 3, 10);
        o.memberWord = s("Asociado");
        return o;
    }
    // The filters are left at their defaults. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; after a failure the cursor is returned all the
    // same.
    Cursor members() {
        SelectionFilters f;
        const SelectionResult r = MemberSelection(conn(), context()).select(f);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.cur0158;
    }
    // A list without columns stands for "not given" and is replaced by the whole selection. A list
    // that has columns but no rows is run as it is.
    RunOutcome run(const RunOptions& o, Cursor list = {}) {
        StatementRun run(conn(), o, questions, output);
        return run.run(list.columnCount() ? list : members());
    }
};

TEST_P(StatementRunTest, EachMemberWithAHeaderIsEmittedInOrder) {
    const RunOutcome r = run(options());
    EXPECT_EQ(r.end, RunOutcome::End::Finished);
    // B2 and C3 lack the condition or payroll type their header needs: no statement.
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit A1"), s("emit D4"), s("finish 0")}));
    EXPECT_EQ(questions.asked, (QStringList{s("confirm"), s("printers"), s("printer 2"), s("notice Laser")}));
    EXPECT_EQ(r.cprinter, "Laser");
    // This has to be an ASSERT: the elements are indexed below, and going on with fewer than two
    // would read past the end.
    ASSERT_EQ(output.emitted.size(), 2u);
    const MemberStatement& a1 = output.emitted[0];
    // The selection lists A1, B2, C3 and D4. Members without a header keep their place in the
    // count, so D4 is number 4 although it is the second statement emitted.
    EXPECT_EQ(a1.prp_ncontador, 1);
    EXPECT_EQ(output.emitted[1].prp_ncontador, 4) << "the position in the member list";
    EXPECT_EQ(a1.datos_0158.columns(), headerColumns(options()));
    EXPECT_EQ(a1.datos_0158.rowCount(), 1);
    EXPECT_EQ(a1.datos_sala1.rowCount(), 0);
    // Without a photo the path is a single blank, not an empty text.
    EXPECT_EQ(a1.vlcc_rutafoto, " ");

    const MemberStatement& d4 = output.emitted[1];
    const Cursor& h = d4.datos_0158;
    ASSERT_EQ(h.rowCount(), 2) << "one row per family record";
    EXPECT_EQ(h.value(0, s("cnomfamcom")).toString(), "Familiar F1");
    EXPECT_EQ(h.value(1, s("cnomfamcom")).toString(), "Familiar F2");
    EXPECT_EQ(h.value(0, s("ctelefami")).toString(), "8888");
    EXPECT_EQ(h.value(0, s("cctabancas")).toString(), "100-1") << "the default account only";
    EXPECT_EQ(h.value(0, s("cnombinsti")).toString(), "Banco");
    // From 20 May 2020 to 10 March 2026: five years to 20 May 2025, nine months to 20 February
    // 2026, then 8 days to the 28th and 10 more, which makes 18.
    EXPECT_EQ(h.value(0, s("anios")).toInt(), 5);
    EXPECT_EQ(h.value(0, s("meses")).toInt(), 9);
    EXPECT_EQ(h.value(0, s("dias")).toInt(), 18);
    // The row in asdelegado carries only the code. The name is that of member A1, whom the code
    // points to.
    EXPECT_EQ(h.value(0, s("ccoddelega")).toString(), "A1");
    EXPECT_EQ(h.value(0, s("cnombredel")).toString(), "SOLIS ANA");
    // SetUp stores a value in this column for D4, so an empty text here shows that it was held
    // back, not that there was nothing to read.
    EXPECT_EQ(h.value(0, s("cclaveloca")).toString(), "") << "the member's key never reaches the statement";
    EXPECT_EQ(d4.datos_sala1.value(0, s("neto1")).toDecimal(), Decimal::fromString(u"3000"));
    EXPECT_EQ(d4.datos_sala2.value(0, s("neto1")).toDecimal(), Decimal::fromString(u"2000"));
    EXPECT_EQ(d4.datos_cuentas.value(0, s("cuenta")).toString(), "Banco Nacional Cuenta: 100-1");
    // Each companion takes only the notes of its own kind. The general note is in neither of them
    // and shows up in mensajes alone.
    ASSERT_EQ(d4.datos_embargo.rowCount(), 1);
    EXPECT_EQ(d4.datos_embargo.value(0, s("cdetallege")).toString(), "Embargo judicial");
    ASSERT_EQ(d4.datos_sobregiro.rowCount(), 1);
    EXPECT_EQ(d4.datos_sobregiro.value(0, s("cconsmensa")).toString(), "2");
    // One line per note in the order of their numbers 1, 2, 3, with the blanks around the third
    // note's text trimmed.
    EXPECT_EQ(d4.mensajes, "Embargo judicial\nSobregiro en ahorros\nActualizar datos");
    EXPECT_EQ(a1.mensajes, "") << "a member without notes";
}

TEST_P(StatementRunTest, ConfirmationPrintersAndTheirDialogs) {
    // The asked column is the full list of dialogs joined with a bar, so an extra, absent or
    // reordered question fails the case. In the e-mail cases confirm is false and the run still
    // finishes, which shows that the question is not put at all.
    struct Case {
        const char* what;
        const char* client;
        int format;
        bool emailOnly, confirm, printers;
        const char* asked;
        RunOutcome::End end;
    };
    using E = RunOutcome::End;
    const Case cases[] = {
        {"cancelled", "", 1, false, false, true,
         "confirm|message Imprimiendo deducciones del Asociado: El proceso ha sido abortado.", E::Cancelled},
        {"no printers", "", 1, false, true, false,
         "confirm|printers|message Mensaje del sistema: No hay Impresoras Definidas en el Sistema", E::NoPrinters},
        {"e-mail only: no confirmation", "", 1, true, false, true, "printers|printer 2|notice Laser", E::Finished},
        {"0082 e-mail only: no printer at all", "008201", 1, true, false, false, "", E::Finished},
        {"half page: the current printer", "", 6, false, true, true, "confirm|printers|printer 0", E::Finished},
        {"0274: the page set-up", "027401", 1, false, true, true, "confirm|printers|printer 1", E::Finished},
        {"0274 with a character format", "027401", 27, false, true, true, "confirm|printers|printer 2|notice Laser", E::Finished},
        {"0186 with format 45: no dialog", "018601", 45, false, true, true, "confirm|printers", E::Finished},
    };
    for (const Case& c : cases) {
        // Both recorders accumulate, so they start afresh for each case; otherwise the dialogs of
        // the case before would be counted in.
        questions = ScriptedRunQuestions{};
        questions.confirm = c.confirm;
        questions.printers = c.printers;
        output = StatementRecorder{};
        RunOptions o = options(c.format, s(c.client));
        o.emailOnly = c.emailOnly;
        EXPECT_EQ(run(o).end, c.end) << c.what;
        EXPECT_EQ(questions.asked.join(u'|'), s(c.asked)) << c.what;
        // A run that ends at the confirmation or for want of printers must not even start the
        // output; a finished one must have called it.
        EXPECT_EQ(output.calls.isEmpty(), c.end != E::Finished) << c.what;
    }
    questions = ScriptedRunQuestions{};
    // Printers exist here but none is picked, which is a different situation from having none
    // defined: the notice says so in place of the printer's name.
    questions.printerName.clear();
    run(options());
    EXPECT_TRUE(questions.asked.contains(s("notice No printer chosen")));
}

TEST_P(StatementRunTest, StartingMemberEscAndAStoppedOutput) {
    // The output's answer to start decides where the run begins. With 3, A1 is passed over and D4,
    // fourth in the list, is still emitted.
    output.startAt = 3;
    RunOutcome r = run(options());
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit D4"), s("finish 0")}));

    // An output that cannot begin stops the run before its first member, without its end.
    output = StatementRecorder{};
    output.startAt = -1;
    r = run(options());
    EXPECT_EQ(r.end, RunOutcome::End::Stopped);
    EXPECT_EQ(output.calls, QStringList{s("start")});
    EXPECT_TRUE(r.lastMember.isEmpty());

    // Esc before the second member: answered Yes, the run ends at once.
    output = StatementRecorder{};
    StatementRun esc(conn(), options(), questions, output);
    int polled = 0;
    // The run polls once before each member, so the second poll comes before B2. The counter is
    // captured by reference, which lets the test set it back to 0 and use the same run again.
    esc.setCancelRequested([&] { return ++polled == 2; });
    std::vector<RunProgress> progress;
    esc.setProgress([&](const RunProgress& p) { progress.push_back(p); });
    r = esc.run(members());
    EXPECT_EQ(r.end, RunOutcome::End::Aborted);
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit A1")})) << "no end of run";
    // The aborted member reports no progress. The single entry is A1's: one member of four, 25
    // percent.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].name, "SOLIS ANA");
    EXPECT_DOUBLE_EQ(progress[0].percent, 25.0);

    // Answered No, it goes on.
    output = StatementRecorder{};
    // The poll still reports Esc before the second member, but the answer is now No, so the run
    // must reach its finish call.
    questions.abortAnswer = false;
    polled = 0;
    esc.run(members());
    EXPECT_EQ(output.calls.last(), "finish 0");

    output = StatementRecorder{};
    // The output itself refuses to go on after one statement. As with Esc, finish is not called,
    // but the outcome is Stopped and not Aborted.
    output.stopAfter = 1;
    EXPECT_EQ(run(options()).end, RunOutcome::End::Stopped);
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit A1")}));
}

TEST_P(StatementRunTest, Formats24And25PairEachLineWithTheFirstHeaderRowOnce) {
    StatementRun run(conn(), options(24), questions, output);
    // The loader gets the identifiers of a whole block and files the lines under each member's
    // own. A member left out of the map simply has no lines.
    run.setLineLoader([](const QStringList& ids, const BlockAhead&, std::map<QString, std::vector<StatementLine>>& lines, QString*) {
        for (const QString& id : ids) {
            if (id != QLatin1String("D4")) continue;
            StatementLine a, b;
            a.aso = id + QStringLiteral("P");
            b.aso = id + QStringLiteral("D");
            lines[id] = {a, b};
        }
        return true;
    });
    // The lines as loaded: the summary of format 24 would keep none of these untyped ones.
    run.setAdjuster([](MemberStatement&) { return true; });
    const RunOutcome r = run.run(members());
    // For this format the statements are collected during the walk and handed over together at the
    // end. The number after finish is the count of collected rows, 2 here and 0 in the formats
    // that emit member by member.
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("finish 2")})) << "nothing printed while the members are walked";
    const Cursor& all = output.finished;
    // Joining two header rows with two lines would give four rows. Only the first header row is
    // used, hence two, both with Familiar F1.
    ASSERT_EQ(all.rowCount(), 2) << "D4's two lines once each, though it has two header rows";
    EXPECT_EQ(all.value(0, s("cnomfamcom")).toString(), "Familiar F1");
    EXPECT_EQ(all.value(1, s("cnomfamcom")).toString(), "Familiar F1");
    EXPECT_EQ(all.value(1, s("aso")).toString(), "D4D");
    // Each row is the header's columns followed by those of the loaded line and its figures, so
    // the total changes with any of the three.
    EXPECT_EQ(all.columnCount(), int(headerColumns(options()).size()) + kLoadedColumns + kFigureColumns);
    EXPECT_EQ(r.cur_esta24.rowCount(), 2);
}

TEST_P(StatementRunTest, AFailedReadEndsTheRunAndNoMemberGetsAnothersLines) {
    RunOptions o = options();
    // With one member per block A1 is read and emitted before D4's block is even requested. In a
    // single block the failure would come before the first statement.
    o.blockSize = 1;
    StatementRun run(conn(), o, questions, output);
    run.setLineLoader([](const QStringList& ids, const BlockAhead&, std::map<QString, std::vector<StatementLine>>& lines, QString* error) {
        // A1 gets one line, B2 and C3 fall through to the successful return with none, and D4
        // fails with a message.
        if (ids.first() == QLatin1String("A1")) {
            StatementLine line;
            line.aso = QStringLiteral("A1P");
            lines[QStringLiteral("A1")] = {line};
            return true;
        }
        if (ids.first() == QLatin1String("D4")) {
            *error = QStringLiteral("Las líneas no se pudieron leer.");
            return false;
        }
        return true;
    });
    const RunOutcome r = run.run(members());
    EXPECT_EQ(r.end, RunOutcome::End::Failed);
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit A1")}));
    ASSERT_EQ(output.emitted.size(), 1u);
    // Exactly one line: nothing from another block has been added to A1's statement.
    EXPECT_EQ(output.emitted[0].lines.size(), 1u);
    // The loader's error text reaches the user unchanged, after the dialog's title.
    EXPECT_EQ(questions.asked.last(), s("message Mensaje del Sistema: Las líneas no se pudieron leer."));

    // The adjustments' reads of a block failing end the run before its members.
    output = StatementRecorder{};
    StatementRun adjusted(conn(), o, questions, output);
    QStringList blocks;
    // The callback runs once per block, also for B2, which has no statement to print. Refusing C3
    // ends the run there, so D4's block never starts.
    adjusted.setBlockStart([&](const QStringList& ids) {
        blocks << ids.join(s(","));
        return ids.first() != QLatin1String("C3");
    });
    EXPECT_EQ(adjusted.run(members()).end, RunOutcome::End::Failed);
    EXPECT_EQ(blocks, (QStringList{s("A1"), s("B2"), s("C3")}));
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit A1")}));

    // A companion that cannot be read ends the run with its own message.
    output = StatementRecorder{};
    questions = ScriptedRunQuestions{};
    ASSERT_TRUE(conn().exec(s("DROP TABLE crsalarios")));
    // The members share one block here and the salaries are read for all of it. That is why not
    // even A1, who has no salaries, is emitted.
    EXPECT_EQ(StatementRun(conn(), options(), questions, output).run(members()).end, RunOutcome::End::Failed);
    EXPECT_TRUE(questions.asked.last().startsWith(s("message Mensaje de validación: Inconsistencia al seleccionar datos del cliente\n")));
    EXPECT_EQ(output.calls, QStringList{s("start")});
}

// The default account comes with the header read: the member's lowest default account by
// number (then type and bank), whatever its beneficiaries, with its bank's name when the
// bank is known; none without a default account.
TEST_P(StatementRunTest, TheDefaultAccountIsTheMembersLowestDefaultOne) {
    struct Account {
        const char* number;
        const char* type;
        const char* bank;
        const char* isDefault;
    };
    // A header row is written as the beneficiary's name, a blank and the account number. The blank
    // stays when either part is empty, as in " 700-7" or "F0 ".
    struct Case {
        const char* id;
        int beneficiaries;
        std::vector<Account> accounts;
        const char* cuenta;   // null: no companion row
        QStringList headerRows;   // each row's beneficiary and account, in order
    };
    // Bank 01 comes from SetUp and 02 is added here. Bank 09 is left out of the catalogue on
    // purpose: F6's text must then begin with a blank where the name would be.
    insert(s("asinstbanc"), {{s("ccodbanca"), s("02")}, {s("cnombinstb"), s("Banco Popular")}});
    // E5 has 100-1 as its lowest number, but that is not a default account, so 250-5 is taken; two
    // beneficiaries by two default accounts give four header rows. H8 ties on number and type, so
    // bank 01 wins. J1 ties on number only, so type 01 wins although its bank is 02.
    const Case cases[] = {
        {"E5", 2, {{"300-3", "01", "01", "S"}, {"250-5", "01", "01", "S"}, {"100-1", "01", "01", "N"}},
         "Banco Nacional Cuenta: 250-5", {s("F0 250-5"), s("F0 300-3"), s("F1 250-5"), s("F1 300-3")}},
        {"F6", 0, {{"700-7", "01", "09", "S"}}, " Cuenta: 700-7", {s(" 700-7")}},
        {"G7", 1, {{"100-1", "01", "01", "N"}}, nullptr, {s("F0 ")}},
        {"H8", 0, {{"500-5", "01", "02", "S"}, {"500-5", "01", "01", "S"}}, "Banco Nacional Cuenta: 500-5", {s(" 500-5"), s(" 500-5")}},
        // The number decides before the type: the account of type 02 comes first.
        {"I9", 2, {{"900-9", "01", "01", "S"}, {"100-1", "02", "01", "S"}}, "Banco Nacional Cuenta: 100-1",
         {s("F0 100-1"), s("F0 900-9"), s("F1 100-1"), s("F1 900-9")}},
        // Equal numbers: the type before the bank.
        {"J1", 0, {{"600-6", "02", "01", "S"}, {"600-6", "01", "02", "S"}}, "Banco Popular Cuenta: 600-6", {s(" 600-6"), s(" 600-6")}},
    };
    QStringList ids;
    for (const Case& c : cases) {
        member(c.id, "MIEMBRO", {{s("cinstuasoc"), s("E2")}, {s("cidivision"), s("V2")}, {s("cinstdepto"), s("05")},
                                 {s("ctipoplani"), s("Q1")}, {s("ccondasoci"), s("C1")}});
        // The beneficiaries are inserted from the highest down, so the expected F0, F1 order has
        // to come from the read.
        for (int f = c.beneficiaries - 1; f >= 0; --f)
            insert(s("asfamibene"), {{s("cidasociad"), s(c.id)}, {s("cidfamiben"), QStringLiteral("F%1").arg(f)},
                                     {s("cnomfamcom"), QStringLiteral("F%1").arg(f)}});
        for (const Account& a : c.accounts)
            insert(s("asctasbanc"), {{s("cidasociad"), s(c.id)}, {s("cctabancas"), s(a.number)}, {s("ctipoctaba"), s(a.type)},
                                     {s("ccodbanca"), s(a.bank)}, {s("ccuentadef"), s(a.isDefault)}});
        ids << s(c.id);
    }
    ids << s("E5");   // a member the block names twice has one set
    HeaderReads reads(conn(), options());
    BlockHeaders headers;
    QString message, title;
    // The catalogues and settings of the read are prepared once, before the first block is read.
    ASSERT_TRUE(reads.prepare(&message)) << message.toStdString();
    ASSERT_TRUE(reads.read(ids, headers, &message, &title)) << message.toStdString();
    // The first and last positions both name E5. Comparing the addresses proves that they share
    // one set of headers and that the rows were not read in twice.
    EXPECT_EQ(&headers.at(0), &headers.at(int(ids.size()) - 1));
    // D4 has a complete header in the database, so a null here means that the read is limited to
    // the identifiers it was given.
    EXPECT_EQ(headers.find(s("D4")), nullptr) << "outside this block's list";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const MemberHeaders* h = headers.find(s(c.id));
        ASSERT_NE(h, nullptr);
        QStringList rows;
        for (int r = 0; r < h->datos.rowCount(); ++r)
            rows << h->datos.value(r, s("cnomfamcom")).toString() + QLatin1Char(' ') + h->datos.value(r, s("cctabancas")).toString();
        EXPECT_EQ(rows, c.headerRows) << "a row per beneficiary and default account";
        // G7 has an account, but not a default one. The companion is then absent altogether, which
        // is not the same as one with no rows.
        if (!c.cuenta) {
            EXPECT_FALSE(h->cuentas.has_value());
            continue;
        }
        ASSERT_TRUE(h->cuentas.has_value());
        ASSERT_EQ(h->cuentas->rowCount(), 1);
        EXPECT_EQ(h->cuentas->columns(), QStringList{s("cuenta")});
        EXPECT_EQ(h->cuentas->value(0, 0).toString(), s(c.cuenta));
    }
}

TEST_P(StatementRunTest, Format3DatesEachStatementByItsMembersOwnLatestAppliedCutOff) {
    // A1's latest applied cut-off is 28 February (a later pending one does not count);
    // D4's is 15 January.
    const std::tuple<const char*, const char*, QDateTime> items[] = {
        {"A1", "A", day(2026, 1, 31)}, {"A1", "A", day(2026, 2, 28)}, {"A1", "P", day(2026, 3, 15)}, {"D4", "A", day(2026, 1, 15)}};
    // A marks an applied item and P a pending one. A1's pending item of 15 March is its latest by
    // date, so ignoring the status would give the wrong date.
    for (const auto& [member, status, cut] : items)
        insert(s("plenvitran"), {{s("cnumoperac"), s("OP")}, {s("cidasociad"), s(member)}, {s("cstatuspla"), s(status)},
                                 {s("dfechacort"), cut}});
    struct Case {
        const char* what;
        int format;
        const char* client;
        QDate a1, d4;
    };
    const QDate today(2026, 3, 10);
    const Case cases[] = {
        {"format 3: each member's own cut-off", 3, "", QDate(2026, 2, 28), QDate(2026, 1, 15)},
        {"client 0032 keeps the run's date", 3, "0032", today, today},
        {"another format keeps the run's date", 1, "", today, today},
    };
    for (const Case& c : cases) {
        output = StatementRecorder{};
        RunOptions o = options(c.format, s(c.client));
        o.issue.statementDate = today;
        // The test sets this flag itself, from the format and the client. Where it is false, both
        // members must keep the statement date given to the run.
        o.issue.lastPayrollDate = c.format == 3 && !o.installation.isClient({"0032"});
        ASSERT_EQ(run(o).end, RunOutcome::End::Finished) << c.what;
        // B2 and C3 have no header, so position 0 is A1 and position 1 is D4.
        ASSERT_EQ(output.emitted.size(), 2u) << c.what;
        EXPECT_EQ(output.emitted[0].vlcc_dfechaesta, c.a1) << c.what;
        EXPECT_EQ(output.emitted[1].vlcc_dfechaesta, c.d4) << c.what;
    }
    // The cut-offs cannot be read: the run ends with the format's message.
    output = StatementRecorder{};
    questions = ScriptedRunQuestions{};
    // Renaming the column leaves the table and its rows in place and makes just the reads that use
    // the cut-off fail.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE plenvitran RENAME COLUMN dfechacort TO dfechavieja")));
    RunOptions o = options(3);
    o.issue.lastPayrollDate = true;
    EXPECT_EQ(run(o).end, RunOutcome::End::Failed);
    EXPECT_TRUE(questions.asked.last().startsWith(s("message Mensaje: Inconsistencia al seleccionar la fecha de la última planilla aplicada\n")))
        << questions.asked.last().toStdString();
    // The failure comes after the output has started but before the first statement, and finish is
    // not called.
    EXPECT_EQ(output.calls, QStringList{s("start")});
}

TEST_P(StatementRunTest, AMemberWhoseFiguresCannotBeReadIsNotEmitted) {
    // A1 has no lines (its block reads nothing); D4's product figures cannot be read.
    RunOptions o = options();
    o.blockSize = 1;
    StatementRun run(conn(), o, questions, output);
    // Only D4 gets a line, so it is the only member whose figures have to be looked up. No
    // adjuster is set, so the run uses its own.
    run.setLineLoader([](const QStringList& ids, const BlockAhead&, std::map<QString, std::vector<StatementLine>>& lines, QString*) {
        if (ids.first() == QLatin1String("D4")) {
            StatementLine line;
            line.tipo_a = line.tipo_b = QStringLiteral("D");
            line.asociado = line.aso = QStringLiteral("D4");
            line.deducc = QStringLiteral("0001");
            lines[QStringLiteral("D4")] = {line};
        }
        return true;
    });
    // The table is dropped before the members are selected and the headers read. A1 still gets its
    // statement, which shows that the table is needed only for the figures of a member with lines.
    ASSERT_TRUE(conn().exec(s("DROP TABLE detipmovim")));
    EXPECT_EQ(run.run(members()).end, RunOutcome::End::Failed);
    EXPECT_EQ(output.calls, (QStringList{s("start"), s("emit A1")}));
    EXPECT_TRUE(questions.asked.last().startsWith(s("message Mensaje de Inconsistencia: Inconsistencia al seleccionar datos\n")))
        << questions.asked.last().toStdString();
}

TEST_P(StatementRunTest, StatementsGrowWithTheBlocksNotTheMembers) {
    std::vector<Params> rows;
    // The numbers are padded to five digits, M00000 to M04999, so they sort as text in numeric
    // order and come after A1 to D4. With those four the list has 5,004 members.
    for (int i = 0; i < 5000; ++i)
        rows.push_back({QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("MIEMBRO %1").arg(i), s("E1"),
                        s("V1"), s("01"), s("Q1"), s("C1")});
    QString error;
    ASSERT_TRUE(conn().insertRows(s("asmaestras"),
                                  {s("cidasociad"), s("cnombreaso"), s("cinstuasoc"), s("cidivision"), s("cinstdepto"),
                                   s("ctipoplani"), s("ccondasoci")},
                                  rows, &error))
        << error.toStdString();
    // The selection is made once, outside the counted part, so its own statements do not enter the
    // figures.
    const Cursor all = members();
    const auto sent = [&](int count, bool lines) {
        Cursor list = all;
        while (list.rowCount() > count) list.remove(list.rowCount() - 1);
        output = StatementRecorder{};
        // The counter is reset just before the run is built, so whatever the run sends from its
        // construction on is counted.
        conn().resetStatementCount();
        StatementRun run(conn(), options(), questions, output);
        if (lines) run.setLineLoader(sectionLoader(conn(), options()));
        run.run(list);
        EXPECT_EQ(int(output.emitted.size()), count - 2) << "B2 and C3 have no header";
        return conn().statementsSent();
    };
    // 100 members fill one block; 5,004 fill three, of 2,000, 2,000 and 1,004. Subtracting the two
    // counts cancels what a run sends once, whatever its length.
    const qint64 few = sent(100, false), many = sent(all.rowCount(), false);
    // One block against three (of 2,000): three statements a block (the headers with the
    // default account, the salaries, the notes).
    EXPECT_EQ(many - few, 2 * 3) << few << " " << many;
    // With the statement lines: the same number more for every block, whatever its members.
    const qint64 one = sent(100, true), two = sent(2100, true), three = sent(all.rowCount(), true);
    EXPECT_EQ(two - one, three - two) << one << " " << two << " " << three;
    // The equality alone would also hold for a large constant number, so this sets a ceiling for
    // one block.
    EXPECT_LT(two - one, 20);
}

VELNOR_DB_TEST_SUITE(StatementRunTest);

// A new installation's first block: the tables analysed while empty (autovacuum off for
// them), then the catalogues and 5,000 members with their default accounts loaded. The
// block's headers are found through the members' key and the read ends within the
// statement timeout, each member with its own name and account.
class HeadersOnFreshStatisticsTest : public StatementsTest {};

TEST_P(HeadersOnFreshStatisticsTest, HeadersLoadedAfterTheStatisticsFoundByTheMembersKey) {
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    QString error;
    // This has to come before any insert: the statistics must describe empty tables while the read
    // below meets thousands of rows. Taken after the load, they would no longer test that
    // situation.
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(),
                                        {"asmaestras", "ascondasoc", "asdepartam", "asdivision", "astipoplan", "asinttrab",
                                         "asctasbanc", "asinstbanc", "asfamibene"},
                                        1, &error))
        << error.toStdString();
    // Only the first entry names std::tuple; it fixes the type the other braces are converted to.
    // Each catalogue gets a single row with code 01, which all the members below share.
    for (const auto& [table, key, name] : {std::tuple{"asinttrab", "cinstasoc", "cnombinsti"}, {"asdivision", "cidivision", "cnombdivis"},
                                           {"asdepartam", "cinstdepto", "cnombdepto"}, {"astipoplan", "ctipoplani", "cnombtipop"},
                                           {"ascondasoc", "ccondasoci", "cnombconda"}, {"asinstbanc", "ccodbanca", "cnombinstb"}})
        insert(s(table), {{s(key), s("01")}, {s(name), s("Nacional")}});
    constexpr int kMembers = 5000;
    QStringList ids;
    std::vector<Params> members, accounts;
    // Member 2500 becomes B02500 with account 2500-1. Number, name and account come from the same
    // n, so a row matched to the wrong member would be noticed.
    for (int n = 1; n <= kMembers; ++n) {
        const QString id = QStringLiteral("B%1").arg(n, 5, 10, QChar(u'0'));
        ids << id;
        members.push_back({id, QStringLiteral("MIEMBRO %1").arg(n), s("01"), s("01"), s("01"), s("01"), s("01")});
        accounts.push_back({id, QStringLiteral("%1-1").arg(n), s("01"), s("01"), s("S")});
    }
    // The accounts are loaded only if the members were, so the error shown belongs to the insert
    // that failed.
    ASSERT_TRUE(conn().insertRows(s("asmaestras"),
                                  {s("cidasociad"), s("cnombreaso"), s("cinstuasoc"), s("cidivision"), s("cinstdepto"),
                                   s("ctipoplani"), s("ccondasoci")},
                                  members, &error) &&
                conn().insertRows(s("asctasbanc"), {s("cidasociad"), s("cctabancas"), s("ctipoctaba"), s("ccodbanca"), s("ccuentadef")},
                                  accounts, &error))
        << error.toStdString();

    RunOptions o;
    o.workingDate = o.serverDate = QDate(2026, 3, 10);
    HeaderReads reads(conn(), o);
    BlockHeaders headers;
    QString message, title;
    ASSERT_TRUE(reads.prepare(&message)) << message.toStdString();
    // The 5,000 identifiers go in as one block, larger than the 2,000 a run uses, so a poor choice
    // of plan would weigh all the more.
    ASSERT_TRUE(reads.read(ids, headers, &message, &title)) << message.toStdString();
    // The first, a middle and the last member are checked in detail; the sum below covers the
    // rest.
    for (const int n : {1, 2500, kMembers}) {
        const QString id = QStringLiteral("B%1").arg(n, 5, 10, QChar(u'0'));
        SCOPED_TRACE(id.toStdString());
        const MemberHeaders* h = headers.find(id);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->datos.rowCount(), 1);
        EXPECT_EQ(h->datos.value(0, s("cnombreaso")).toString(), QStringLiteral("MIEMBRO %1").arg(n));
        ASSERT_TRUE(h->cuentas.has_value());
        EXPECT_EQ(h->cuentas->value(0, 0).toString(), QStringLiteral("Nacional Cuenta: %1-1").arg(n));
    }
    // No member has beneficiaries and each has one default account, so there is one header row
    // apiece. A total other than 5,000 would mean rows lost or multiplied by a join.
    int read = 0;
    for (const MemberHeaders& h : headers.members()) read += h.datos.rowCount();
    EXPECT_EQ(read, kMembers);
}

VELNOR_DB_TEST_SUITE(HeadersOnFreshStatisticsTest);

}  // namespace
