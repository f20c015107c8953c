// The change of a loan's credit line at liquidation on both engines: the destination's
// check, the change's rows, its own journal entry numbered apart from the liquidation's,
// the payroll items re-pointed, a failure at each write leaving nothing, and the offer
// to change the member's deduction afterwards.
#include "LoanRecordsFixture.h"

#include "ForwardingConnection.h"
#include "LineChangeSample.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/members/liquidation/posting/DeductionChange.h"
#include "formas/members/liquidation/posting/LineChange.h"
#include "services/loans/Instalment.h"
#include "services/loans/LineRate.h"

using namespace members::liquidation;

// Runs the change against real tables. The base fixture supplies the loan OP1; this class adds the
// two lines, the entry type's counter and the payroll items, and sets the loan's terms to those of
// the sample.
class LineChangeTest : public LoanRecordsTest {
protected:
    // Adds a credit line that passes the destination check by default; each argument spoils one
    // condition. Its two receivable accounts derive from the code, L2 getting 14-L2 and 15-L2, so
    // an account in an entry shows the line it came from.
    void line(const char* code, const char* mode = "CN", const char* inactive = "N", const char* programmed = "N",
              const char* increasing = "N") {
        insert(QStringLiteral("crcodlinea"),
               {{"ccodigolin", code}, {"cdetalleli", code}, {"cmodcalcin", mode}, {"ccuodevdes", "N"},
                {"cdesemprog", programmed}, {"ccuotacrec", increasing}, {"cdesactlin", inactive},
                {"ccuentacxc", QStringLiteral("14-%1").arg(QString::fromLatin1(code))},
                {"ccuentadxc", QStringLiteral("15-%1").arg(QString::fromLatin1(code))}, {"cajustarev", "C"},
                {"nincreliqu", Decimal(2)}});
    }
    void SetUp() override {
        LoanRecordsTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so without
        // this check the inserts would run on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        line("L1");
        line("L2");
        // The counter holds the next number to give out, so the first entry drawn in a test is
        // 0000000012.
        insert(QStringLiteral("cotipasien"), {{"ctipasient", "LIQ"}, {"cdesasien", "Liquidaciones"}, {"nconsecuti", 12}});
        // Brings the stored loan into line with `sampleLineChangeLoan`, because the change reads
        // both the stored row and the loan it is handed.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET ccoditaint = 'T1', ncuotapres = 100, nnumcuotas = 24,"
                                               " npagosefec = 6 WHERE cnumoperac = 'OP1'")));
        ctx.values.vpbc_cconsectut = QStringLiteral("7");
        // One payroll item for each status, all on L1. A change of line must move the "P" and the
        // "T" and leave the "A".
        for (const auto& [status, day] : std::vector<std::pair<const char*, int>>{{"P", 1}, {"T", 2}, {"A", 3}})
            insert(QStringLiteral("plenvitran"), {{"cidasociad", "100"}, {"cinstuasoc", "01"}, {"ctipoplani", "01"},
                                                  {"ccodigener", "L1"}, {"ccodigolin", "L1"}, {"cnumoperac", "OP1"},
                                                  {"cstatuspla", status}, {"corigdeduc", "CR"},
                                                  {"dfechacort", QDateTime(QDate(2026, 11, day), QTime(0, 0))}});
    }
    // A new object for each call over the shared `ctx`, so a switch set there counts from the next
    // call on, and what the change resets can be read back from it. Another connection can be
    // passed to make writes fail.
    LineChange change(Connection* c = nullptr, const char* client = "") {
        return LineChange(c ? *c : conn(), ctx, Installation::fixed(QString::fromLatin1(client)), today, QStringLiteral("ANA"));
    }
    // The sample loan with the balance the fixture's loan keeps and its line's account.
    static LineChangeLoan loanOP1() {
        // The amounts follow the stored loan and not the sample: 800 owed of a principal of 1000.
        // The account must be the one `line` gives L1, or the entry's credit would go elsewhere.
        LineChangeLoan l = sampleLineChangeLoan();
        l.balance = Decimal(800);
        l.originAccount = QStringLiteral("14-L1");
        l.principal = Decimal(1000);
        return l;
    }
};

// The lines L3 to L6 each differ from L2 in one respect, so each refusal has a single cause.
TEST_P(LineChangeTest, TheDestinationMustMatchTheLoansLine) {
    line("L3", "CN", "S");          // inactive
    line("L4", "CD");               // another interest mode
    line("L5", "CN", "N", "S");     // programmed disbursement
    line("L6", "CN", "N", "N", "S");   // increasing instalment
    struct Case {
        const char* destination;
        int answer;
    };
    // L1 is refused as the loan's own line, and L9 because no such line exists.
    for (const Case& c : {Case{"L2", 0}, Case{"L1", -1}, Case{"L3", -1}, Case{"L4", -1}, Case{"L5", -1}, Case{"L6", -1},
                          Case{"L9", -1}}) {
        SCOPED_TRACE(c.destination);
        QString shown;
        EXPECT_EQ(change().met_validcamlin(QStringLiteral("OP1"), QString::fromLatin1(c.destination), &shown), c.answer);
        // A mismatch is told by the answer alone; a text is given further down, when the loan
        // itself can't be read.
        EXPECT_TRUE(shown.isEmpty());
    }
    // The loan's deducted instalments match a "CN" line whatever the loan's line's mode.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET cmodcalcin = 'CD', ccuodevdes = 'S' WHERE ccodigolin = 'L1'")));
    EXPECT_EQ(change().met_validcamlin(QStringLiteral("OP1"), QStringLiteral("L2")), -1);
    // The line's own "S" was not enough on the previous check: the member's switch is needed too,
    // and then the "CD" of the loan's line no longer matters.
    ctx.switches.prp_ccuodevdes = QStringLiteral("S");
    EXPECT_EQ(change().met_validcamlin(QStringLiteral("OP1"), QStringLiteral("L2")), 0);

    // A loan without a balance cannot be read.
    {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 0")));
        QString shown;
        EXPECT_EQ(change().met_validcamlin(QStringLiteral("OP1"), QStringLiteral("L2"), &shown), -1);
        EXPECT_EQ(shown, QStringLiteral("No fue posible consultar los datos de la linea de creditos Destino o no está activa"));
    }
    ASSERT_TRUE(conn().begin());
    // The loan handed in still says 800, but the check reads the stored row, whose balance is now
    // 0. The outcome carries two texts: the plain box about the loan and the refusal itself.
    const LineChangeOutcome out = change().met_cambiolinea(loanOP1(), std::nullopt);
    EXPECT_FALSE(out.answer.ok);
    EXPECT_EQ(out.plainBox, LineChange::loanNotFoundMessage());
    EXPECT_EQ(out.answer.message, QStringLiteral("No se puede realizar el cambio de linea ya que las mismas no son iguales"));
    EXPECT_EQ(out.answer.icon, Dialogs::Icon::Exclamation);
    ASSERT_TRUE(conn().rollback());
}

TEST_P(LineChangeTest, TheChangeWritesItsRowsAndItsOwnEntry) {
    ASSERT_TRUE(conn().begin());
    // The liquidation has claimed its own entry number and not written it yet.
    JournalEntryWriter writer(conn());
    // Drawing the number moves the counter from 12 to 13 although no entry has been written, so
    // the change has to draw its own and can't take over the 12.
    const JournalEntryWriter::Drawn liquidation = writer.claimNumber(QStringLiteral("LIQ"));
    ASSERT_TRUE(liquidation.ok);
    // Set beforehand, so that finding it false after the change proves it was reset.
    ctx.properties.prp_cambiacuota = true;

    const LineChangeOutcome out = change().met_cambiolinea(loanOP1(), std::nullopt);
    ASSERT_TRUE(out.answer.ok) << out.answer.message.toStdString();
    EXPECT_EQ(out.postingLine, QStringLiteral("L1"));
    EXPECT_EQ(liquidation.number, QStringLiteral("0000000012"));
    EXPECT_EQ(out.entryNumber, QStringLiteral("0000000013")) << "apart from the liquidation's";
    EXPECT_FALSE(ctx.properties.prp_cambiacuota);
    EXPECT_FALSE(ctx.properties.prp_validplazopomeli);

    // The liquidation's entry still goes in under its own number.
    NewEntry own;
    own.ctipasient = QStringLiteral("LIQ");
    own.description = QStringLiteral("Liquidacion");
    own.dfechaasie = QDateTime(today, QTime(9, 0));
    own.dfechacrea = own.dfechaasie;
    // Writes under the number already drawn and doesn't draw another. That is why the counter ends
    // at 14, two numbers on from 12.
    EXPECT_TRUE(writer.writeUnder(own, liquidation.number).ok);
    ASSERT_TRUE(conn().commit());

    // cutidatcre is not "N" here: the old term, the instalment of the principal at 12 + 2.
    const Decimal instalment = *loans::fun_calccuota(QStringLiteral("CN"), 360, Decimal(1000), 24, 0, Decimal(14), 30);
    // `rows` joins the columns with slashes, in the order listed. The row ends with the change's
    // own entry number, 13, not the liquidation's.
    EXPECT_EQ(rows(QStringLiteral("crcambline"),
                   QStringLiteral("cnumoperac, cidasociad, clineaorig, clineadest, cctaorigen, cctadestin, ntasaorige,"
                                  " ntasadesti, nsaldocred, cusuarcamb, nnumcuodes, nnumcuorig, nfrecupago, ncuotdesti,"
                                  " ncuotorige, cconcepcam, cconsectut, ctipasient, cnumasient")),
              QStringLiteral("OP1/100/L1/L2/14-L1/14-L2/12/14/800/ANA/24/24/30/%1/100/LI/7/LIQ/0000000013").arg(instalment.toString()));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechamovi FROM crcambline")).toDateTime(), QDateTime(today, QTime(0, 0)));
    // The history row holds the old terms beside the new ones: instalment 100 and rate 12 as they
    // were, then 14, 24 and the new instalment. Its line is already the destination's.
    EXPECT_EQ(rows(QStringLiteral("crhrevpres"),
                   QStringLiteral("cnumoperac, cidasociad, ccodigolin, ncuotapres, nnumcuotas, ntasainter, npagosefec,"
                                  " nsaldocred, ccodigousu, ccoditaint, nnuevatasa, nnuevoperi, cajustarev, nnuevacuot,"
                                  " ctipoproce, cconsectut")),
              QStringLiteral("OP1/100/L2/100/24/12/6/800/ANA/T1/14/24/C/%1/CC/7").arg(instalment.toString()));
    // The payments made stay at 6: with no client code nothing asks for them to be cleared.
    EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE cnumoperac = 'OP1'"),
                   QStringLiteral("ncuotapres, nnumcuotas, ntasainter, ccodigolin, npagosefec")),
              QStringLiteral("%1/24/14/L2/6").arg(instalment.toString()));
    EXPECT_EQ(rows(QStringLiteral("coasientos WHERE cnumasient = '0000000013'"), QStringLiteral("cdescrip01, cmarcadoas, casieforan")),
              QStringLiteral("Crédito(OP1) Asociado(100) Cambio de Línea de Crédito.......  Línea Cred. Origen(L1)  -  "
                             "Línea Cred. Destino(L2)/S/S"));
    // The old line's receivable is credited and the new one's debited with the same 800, so the
    // entry balances and the member owes what was owed before.
    EXPECT_EQ(rows(QStringLiteral("codesgnoapli WHERE cnumasient = '0000000013'"),
                   QStringLiteral("ctipomovim, ccuentacon, nmontomovi, cdetalleli, ntipocambi, cidasociad"), QStringLiteral("ctipomovim")),
              QStringLiteral("CR/14-L1/800/Cambio de Linea/0/100 DB/14-L2/800/Cambio de Linea/0/100"));
    EXPECT_EQ(rows(QStringLiteral("plenvitran WHERE cnumoperac = 'OP1'"), QStringLiteral("cstatuspla, ccodigolin, ccodigener"),
                   QStringLiteral("cstatuspla")),
              QStringLiteral("A/L1/L1 P/L2/L2 T/L2/L2"))
        << "applied items keep the old line";
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'LIQ'")).toInt(), 14);
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(LineChangeTest, TheClientsWritesAndTheLineThePostingGoesOnWith) {
    QStringList backups, accruedEntries;
    // Answers for the procedures the cases may call. They are there for all three rows, so a row
    // without accrued lines or a backup shows that its client doesn't use them.
    provide(linechange::kAccruedBetweenLines, {{"interes", Decimal(25)}, {"origen", "22-L1"}, {"destino", "22-L2"}});
    provideRecording(linechange::kAccruedEntry, &accruedEntries);
    provideRecording(linechange::kBackup, &backups);
    provide(linechange::kNewTerm, {{"cprodujoin", "N"}, {"nplazocred", 30}, {"ncantplani", 4}});
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE crhistcred (cnumoperac VARCHAR(20))")));
    struct Case {
        const char* name;
        const char* client;
        std::function<void()> arrange;
        const char* lines;        // the change's entry lines
        // The line the liquidation goes on posting with: still the origin's, except with deducted
        // instalments.
        const char* postingLine;
        int backupCalls, accruedCalls;
    };
    const Case cases[] = {
        {"0220: the accrued interest moves between the lines' interest accounts", "0220", [] {},
         "CR/14-L1/800 CR/22-L1/25 DB/14-L2/800 DB/22-L2/25", "L1", 0, 1},
        {"0071: the loan's data backed up", "0071", [] {}, "CR/14-L1/800 DB/14-L2/800", "L1", 1, 0},
        {"deducted instalments: the posting goes on with the destination", "",
         [this] {
             ctx.switches.prp_ccuodevdes = QStringLiteral("S");
             ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ccuodevdes = 'S' WHERE ccodigolin = 'L1'")));
         },
         "CR/14-L1/800 DB/14-L2/800", "L2", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backups.clear();
        accruedEntries.clear();
        ASSERT_TRUE(conn().begin());
        // Arranged inside the transaction, so the rollback also undoes the update of the line.
        c.arrange();
        const LineChangeOutcome out = change(nullptr, c.client).met_cambiolinea(loanOP1(), std::nullopt);
        ASSERT_TRUE(out.answer.ok) << out.answer.message.toStdString();
        EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("ctipomovim, ccuentacon, nmontomovi"),
                       QStringLiteral("ctipomovim, ccuentacon")),
                  QString::fromLatin1(c.lines));
        EXPECT_EQ(out.postingLine, QString::fromLatin1(c.postingLine));
        EXPECT_EQ(backups.size(), c.backupCalls);
        EXPECT_EQ(accruedEntries.size(), c.accruedCalls);
        if (c.accruedCalls)
            EXPECT_EQ(accruedEntries.first(), QStringLiteral("OP1|%1|LIQ|22-L1|22-L2|25").arg(out.entryNumber));
        if (c.backupCalls) EXPECT_TRUE(backups.first().startsWith(QStringLiteral("OP1|100|7|")));
        ASSERT_TRUE(conn().rollback());
        // The switch lives in memory, where a rollback doesn't reach it; left at "S" it would
        // carry over into the rule's check below.
        ctx.switches.prp_ccuodevdes = QStringLiteral("N");
    }

    // A rate-increment rule names the destination and its increment.
    LineChangeLoan l = loanOP1();
    // L9 doesn't exist, so the change can succeed only if the rule's own destination replaces it.
    // The rate is then 12 + 3 = 15, not the 14 of the line's increment.
    l.destinationLine = QStringLiteral("L9");
    ASSERT_TRUE(conn().begin());
    const LineChangeOutcome out = change().met_cambiolinea(l, IncrementRule{QStringLiteral("L2"), Decimal(3)});
    ASSERT_TRUE(out.answer.ok) << out.answer.message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE cnumoperac = 'OP1'"), QStringLiteral("ccodigolin, ntasainter")),
              QStringLiteral("L2/15"));
    ASSERT_TRUE(conn().rollback());
}

TEST_P(LineChangeTest, TheDestinationsRateForTheValue) {
    // Two ranges that meet between 999 and 1000, each with a margin of 1 that counts only for a
    // line with revised rates.
    for (const auto& [code, from, to, rate] : std::vector<std::tuple<const char*, int, int, int>>{
             {"T1", 0, 999, 14}, {"T2", 1000, 5000, 16}})
        insert(QStringLiteral("crtipotasa"), {{"ccodigolin", "L2"}, {"ccoditaint", code}, {"nrangoinic", from},
                                              {"nrangofina", to}, {"ntasarefer", rate}, {"ntasamargi", Decimal(1)}});
    EXPECT_EQ(loans::fun_cambtasa(conn(), QStringLiteral("L2"), Decimal(800)), std::optional<Decimal>(Decimal(14)));
    // The lower bound belongs to its range: 1000 already takes 16.
    EXPECT_EQ(loans::fun_cambtasa(conn(), QStringLiteral("L2"), Decimal(1000)), std::optional<Decimal>(Decimal(16)));
    EXPECT_EQ(loans::fun_cambtasa(conn(), QStringLiteral("L2"), Decimal(9000)), std::nullopt) << "no range holds it";
    EXPECT_EQ(loans::fun_cambtasa(conn(), QStringLiteral("L9"), Decimal(800)), std::nullopt) << "no such line";
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET ctasarevis = 'S' WHERE ccodigolin = 'L2'")));
    EXPECT_EQ(loans::fun_cambtasa(conn(), QStringLiteral("L2"), Decimal(800)), std::optional<Decimal>(Decimal(15)))
        << "a revised rate carries the range's margin";

    // No increment anywhere: the change takes that rate for its balance.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET nincreliqu = 0")));
    ASSERT_TRUE(conn().begin());
    ASSERT_TRUE(change().met_cambiolinea(loanOP1(), std::nullopt).answer.ok);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ntasainter FROM crprestamo WHERE cnumoperac = 'OP1'")).toDecimal(), Decimal(15));
    ASSERT_TRUE(conn().rollback());
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crtipotasa")));
    ASSERT_TRUE(conn().begin());
    // With neither an increment nor a range there is no rate, and the change refuses rather than
    // keep the loan's old 12.
    const LineChangeOutcome none = change().met_cambiolinea(loanOP1(), std::nullopt);
    EXPECT_FALSE(none.answer.ok);
    EXPECT_EQ(none.answer.message, loans::noRangeRateMessage(QStringLiteral("L2")));
    ASSERT_TRUE(conn().rollback());
}

TEST_P(LineChangeTest, ABalanceOfZeroGivesAHeaderWithoutLines) {
    LineChangeLoan l = loanOP1();
    // Only the loan handed in has no balance; the stored one keeps its 800, so the destination
    // check still passes.
    l.balance = Decimal(0);
    ASSERT_TRUE(conn().begin());
    const LineChangeOutcome out = change().met_cambiolinea(l, std::nullopt);
    ASSERT_TRUE(out.answer.ok) << out.answer.message.toStdString();
    // The entry number is drawn and its header written even though there is nothing to post.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coasientos WHERE cnumasient = ?"), {out.entryNumber}).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM codesgnoapli")).toInt(), 0);
    ASSERT_TRUE(conn().rollback());
}

TEST_P(LineChangeTest, AFailureAtEachWriteLeavesNothing) {
    // Taken before any attempt and compared after each one, so something left by an early round
    // would show in the later ones too.
    const QString before = testdb::snapshot(conn());
    // `crcambline` is listed twice because it is both inserted and updated; each statement gets a
    // round of its own in which it is the one to fail.
    for (const char* statement : {"INSERT INTO crcambline", "INSERT INTO crhrevpres", "UPDATE crprestamo",
                                  "UPDATE cotipasien", "INSERT INTO coasientos", "INSERT INTO codesgnoapli",
                                  "UPDATE crcambline", "UPDATE plenvitran"}) {
        SCOPED_TRACE(statement);
        ForwardingConnection failing(conn());
        // Anchored at the start, so the pattern meets the statement itself and not a mention of
        // the table further inside another one.
        failing.failing = QRegularExpression(QStringLiteral("^") + QString::fromLatin1(statement));
        // The entry's lines go as one batch, which `failing` does not see.
        if (QString::fromLatin1(statement) == u"INSERT INTO codesgnoapli")
            failing.failingBatch = QRegularExpression(QStringLiteral("^codesgnoapli$"));
        ASSERT_TRUE(failing.begin());
        const LineChangeOutcome out = change(&failing).met_cambiolinea(loanOP1(), std::nullopt);
        EXPECT_FALSE(out.answer.ok);
        // The transaction belongs to the caller: the change reports the failure, and the rollback
        // here is what takes back the writes made before it.
        ASSERT_TRUE(failing.rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

TEST_P(LineChangeTest, TheDeductionChangeIsOfferedWhileLoansKeepABalance) {
    // Records the member and the flag for coming from a liquidation, in place of opening a window.
    struct Screen : DeductionChangeScreen {
        QStringList opened;
        void open(const QString& member, bool fromLiquidation) override {
            opened << member + (fromLiquidation ? QStringLiteral("/true") : QStringLiteral("/false"));
        }
    };
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Screen screen;
        QStringList asked, shown;
        LiquidationQuestions q;
        q.confirm = [&](const QString& text, const QString& title) {
            asked << title + u'|' + text;
            return yes;
        };
        // The last argument hides and shows the calling screen. On a yes it is hidden, then shown
        // again once the deduction screen returns; on a no it isn't touched.
        met_cambioinsti(conn(), QStringLiteral("100"), q, screen, [&](bool s) { shown << (s ? "shown" : "hidden"); });
        EXPECT_EQ(asked, QStringList{QStringLiteral("Mensaje del sistema|¿Desea cambiar de institución o tipo de deducción?")});
        EXPECT_EQ(screen.opened, yes ? QStringList{"100/true"} : QStringList());
        EXPECT_EQ(shown, yes ? (QStringList{"hidden", "shown"}) : QStringList());
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 0")));
    Screen screen;
    LiquidationQuestions q;
    bool asked = false;
    // Notes the question and also answers yes, so a question asked by mistake would open the
    // screen too and fail both checks.
    q.confirm = [&](const QString&, const QString&) { return asked = true; };
    met_cambioinsti(conn(), QStringLiteral("100"), q, screen, {});
    EXPECT_FALSE(asked) << "no loan with a balance: no question";
    EXPECT_TRUE(screen.opened.isEmpty());
}

// TEST_P cases run only when their suite is instantiated with parameters, so a new fixture of this
// kind needs its own line like this one.
VELNOR_DB_TEST_SUITE(LineChangeTest);
