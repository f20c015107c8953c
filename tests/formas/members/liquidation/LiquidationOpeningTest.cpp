// The liquidation screen's opening without a widget, on both engines: what it loads and
// leaves in the context, the user's account scope, the probes answered from the database
// and the routines it holds, and that it writes nothing.
#include "LiquidationFixture.h"

#include "formas/members/liquidation/LiquidationOpening.h"

using namespace members::liquidation;

// Each case prepares the database, the client code and the routines, and then opens. The context
// is a member of the fixture, so a second opening in the same test meets whatever the first one
// left, as it would on a screen opened again.
class LiquidationOpeningTest : public LiquidationTest {
protected:
    LiquidationContext ctx;

    // The routines come by value, so a case can take the standard set, replace one function and
    // leave the others as they are.
    OpeningResult openAs(const QString& user = QStringLiteral("ANA"), LiquidationRoutines routines = LiquidationRoutines::standard()) {
        LiquidationOpening opening(conn(), user, QStringLiteral("Liquidación de Asociados"), std::move(routines));
        // The installation is read from the catalogue at each opening. A dropped column, a new
        // routine or another client code therefore takes effect at the next call, provided it is
        // set before it.
        return opening.open(Installation::fromCatalogue(conn(), probedTables()), ctx);
    }
    // Keeps the cursor's order, so the comparisons also check how the accounts are sorted.
    QStringList accounts() const {
        QStringList out;
        for (int r = 0; r < ctx.curctasbanc.rowCount(); ++r) out << ctx.curctasbanc.value(r, QStringLiteral("cCtaBancar")).toString();
        return out;
    }
};

TEST_P(LiquidationOpeningTest, OpensWithItsCursorsLoadedAndWritesNothing) {
    // Compared again after the opening, this is what proves that nothing was written.
    const QString before = testdb::snapshot(conn());
    // Cleared after the snapshot, whose own statements would otherwise be counted.
    conn().resetStatementCount();
    const OpeningResult r = openAs();
    // Read at once, before the second snapshot sends more statements.
    const qint64 sent = conn().statementsSent();
    ASSERT_TRUE(r.opened);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_LE(sent, 13) << "one catalogue read and the parameter reads, whatever the number of probes";

    // The comparison covers the order of the columns too, so a column added to the query has to be
    // added here in its place.
    EXPECT_EQ(ctx.curctasbanc.columns(),
              (QStringList{"cctabancar", "cnombbanca", "ccodibanca", "nsaldactu", "ccuentacon", "nmontosobr", "ccontorden", "cformconti",
                           "csobregira", "cgenasicon", "ctipasient", "nconsecndb", "cemicomndb", "cescogeban", "nconseorde", "nconseccks"}));
    // The fixture inserts 100-2 first, so this order comes from the query and not from the
    // inserts. It is also why row 1 below is 100-2, with its balance of 5000.
    EXPECT_EQ(accounts(), (QStringList{"100-1", "100-2"}));
    EXPECT_EQ(ctx.curctasbanc.value(1, QStringLiteral("cNombBanca")).toString().trimmed(), QStringLiteral("Banco Central"));
    EXPECT_EQ(ctx.curctasbanc.value(1, QStringLiteral("nSaldActu")).toDecimal(), Decimal(5000));
    // Three movement types are seeded and the withdrawal R001, with operator "-", is left out.
    // D001 comes first although D002 was inserted before it.
    EXPECT_EQ(ctx.curdetipmovi999.rowCount(), 2);
    EXPECT_EQ(ctx.curdetipmovi999.value(0, QStringLiteral("detalle")).toString().trimmed(), QStringLiteral("Aporte"));
    EXPECT_EQ(ctx.curdetipmovi999.value(1, QStringLiteral("ccodmovimi")).toString().trimmed(), QStringLiteral("D002"));
    EXPECT_EQ(ctx.Cur_Plparametr.value(0, QStringLiteral("credoninte")).toString().trimmed(), QStringLiteral("S"));
    EXPECT_EQ(ctx.cur_paramsocios.rowCount(), 1);
    EXPECT_TRUE(ctx.memberParameterHas(QStringLiteral("cIntCorLiq")));
    EXPECT_FALSE(ctx.curparam.has_value());
    EXPECT_FALSE(ctx.cur_cargosnoplani.has_value());
    // The table holds "CRC " with a trailing blank, which must be gone in the value.
    EXPECT_EQ(ctx.values.vpbc_cmonelocal, QStringLiteral("CRC"));
    EXPECT_TRUE(ctx.curdededucaso01.isEmpty() && ctx.curcrprestamo01.isEmpty() && ctx.curliquidacion.isEmpty());
    // The account scope is off as long as bactasusua has no rows.
    EXPECT_EQ(ctx.switches.prp_cuticueusu, QStringLiteral("N"));
}

TEST_P(LiquidationOpeningTest, TheAccountsOfferedFollowTheUsersScope) {
    // A single assignment, even to another user, turns the scope on for everybody: ANA has no row
    // of her own and goes from two accounts to none.
    insert(QStringLiteral("bactasusua"), {{"ccodigousu", "LUIS"}, {"cctabancar", "100-2"}});
    ASSERT_TRUE(openAs().opened);
    EXPECT_EQ(ctx.switches.prp_cuticueusu, QStringLiteral("S"));
    EXPECT_TRUE(accounts().isEmpty()) << "a user without assigned accounts sees none";
    // With a row of her own she gets that account, while the one assigned to LUIS stays out of her
    // list.
    insert(QStringLiteral("bactasusua"), {{"ccodigousu", "ANA"}, {"cctabancar", "100-1"}});
    ASSERT_TRUE(openAs().opened);
    EXPECT_EQ(accounts(), QStringList{"100-1"});
}

TEST_P(LiquidationOpeningTest, ProbesAnswerFromTheDatabaseAndItsRoutines) {
    provideAll({"Usp_Upd_Asociados_ActFechasCreDesc_Filter", "Usp_Ins_RegistroCargosAplicados_Filter"});
    // The last argument registers a function instead of a procedure. The "S" it answers is what
    // ends up in prp_eplazorenu.
    provide(QStringLiteral("Fun_Gen_Getcplazorenu"), {{"cplazorenu", Value("S")}}, true);
    // The client code has to be set before the opening, which is when the probes look at it.
    client("0020");
    OpeningResult r = openAs();
    ASSERT_TRUE(r.opened);
    // This follows the column cpagainliq of decdeducci, as the opening after the drop shows.
    EXPECT_TRUE(ctx.switches.prp_noliquidainter);
    EXPECT_EQ(ctx.switches.prp_acfechausp, QStringLiteral("S"));
    EXPECT_EQ(ctx.switches.prp_eplazorenu, QStringLiteral("S"));
    EXPECT_TRUE(ctx.cur_cargosnoplani.has_value()) << "client 0020 with its procedure";

    // The column dropped: the next opening sees it gone.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE decdeducci DROP COLUMN cpagainliq")));
    ASSERT_TRUE(openAs().opened);
    EXPECT_FALSE(ctx.switches.prp_noliquidainter);

    // The shared routines of client 0362 are asked, the process code "LQA" included.
    client("0362");
    // All three are needed here: the replaced routine below turns returned instalments on, and
    // this client's opening is refused if one of them is missing.
    provideAll({"Usp_Sel_General_GetInteDeveCred_Filter", "Usp_Gen_General_LiqIntDevCreAso_Filter",
                "Usp_Sel_General_GetCreIntDevAso_Filter"});
    LiquidationRoutines routines = LiquidationRoutines::standard();
    QString asked;
    routines.fnc_getccuoperdev = [](Connection&) { return QStringLiteral("S"); };
    // The opening gets a copy of the routines, but the capture is by reference, so the process
    // code still arrives in this test's variable.
    routines.fnc_getautcuodeseta = [&asked](Connection&, const QString& process) {
        asked = process;
        return QStringLiteral("S");
    };
    ASSERT_TRUE(openAs(QStringLiteral("ANA"), routines).opened);
    EXPECT_EQ(ctx.switches.prp_ccuoperdev, QStringLiteral("S"));
    EXPECT_EQ(asked, QStringLiteral("LQA"));
    EXPECT_EQ(ctx.switches.prp_ccuodevdes, QStringLiteral("S")) << "crcodlinea has ccuodevdes and LQA is granted";
}

TEST_P(LiquidationOpeningTest, TheStandardRoutinesKeepTheirSwitchesOff) {
    client("0362");
    // One procedure of the three is registered on purpose. If the opening asked for the others
    // regardless of the switch, it would be refused.
    provideAll({"Usp_Sel_General_GetInteDeveCred_Filter"});
    ASSERT_TRUE(openAs().opened) << "returned instalments are off, so their procedures are not required";
    EXPECT_EQ(ctx.switches.prp_ccuoperdev, QStringLiteral("N"));
    client("0233");
    ASSERT_TRUE(openAs().opened);
    EXPECT_FALSE(ctx.switches.prp_cusafecliq);
}

// Client 0362 with returned instalments per operation needs three procedures; the first
// one missing is named and the screen stays closed.
TEST_P(LiquidationOpeningTest, Client0362RefusesWithoutItsProcedures) {
    // The longer code still counts as client 0362, so the match is on its beginning.
    client("036201");
    // Usp_Gen_General_LiqIntDevCreAso_Filter is left out, and it must be the one named in the
    // message.
    provideAll({"Usp_Sel_General_GetInteDeveCred_Filter", "Usp_Sel_General_GetCreIntDevAso_Filter"});
    LiquidationRoutines routines = LiquidationRoutines::standard();
    routines.fnc_getccuoperdev = [](Connection&) { return QStringLiteral("S"); };
    // Taken after the preparation, so that any difference at the end would come from the refused
    // opening itself.
    const QString before = testdb::snapshot(conn());
    const OpeningResult r = openAs(QStringLiteral("ANA"), routines);
    EXPECT_FALSE(r.opened);
    // An ASSERT, because the lines below read the first message.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, QStringLiteral("Para poder utilizar este proceso debe actualizar el procedimiento almacenado "
                                                 "Usp_Gen_General_LiqIntDevCreAso_Filter.\n\nPor favor verifique."));
    EXPECT_EQ(r.messages[0].title, QStringLiteral("Mensaje del sistema"));
    EXPECT_EQ(r.messages[0].icon, Dialogs::Icon::Stop);
    // An empty cursor that had been loaded would still have its columns, so their absence shows
    // that the parameters were not read into the context.
    EXPECT_TRUE(ctx.cur_paramsocios.columns().isEmpty()) << "a refused opening leaves nothing loaded";
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The accrued-interest notice is shown and the screen still opens.
TEST_P(LiquidationOpeningTest, TheAccruedInterestNoticeDoesNotStopTheOpening) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cfechaflex = 'S'")));
    // Usp_Gen_Credito_ActualiTransDvg_Filter is not registered, and that is the one the notice has
    // to list.
    provideAll({"Usp_Gen_Credito_IngresaTransDvg_Filter"});
    OpeningResult r = openAs();
    ASSERT_TRUE(r.opened);
    EXPECT_TRUE(r.messages.empty()) << "without the column ninteretot nothing is said";
    // The table changes between the two openings and nothing else does, so the notice must come
    // from the new column. The default lets the column be NOT NULL even if the table has rows.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crtransdvg ADD COLUMN ninteretot NUMERIC(18,2) NOT NULL DEFAULT 0")));
    r = openAs();
    ASSERT_TRUE(r.opened);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].text.contains(QStringLiteral("1. Usp_Gen_Credito_ActualiTransDvg_Filter.sql")));
    EXPECT_EQ(r.messages[0].title, QStringLiteral("Mensaje del sistema"));
    // The notice leaves the screen open, but the switch stays "N" because the procedure is
    // missing.
    EXPECT_EQ(ctx.switches.prp_actudvgusp, QStringLiteral("N"));
}

TEST_P(LiquidationOpeningTest, AnOpeningStartsFromTheValuesAtOpening) {
    ASSERT_TRUE(openAs().opened);
    // These leave the context as a used screen would: a listed product, a member, a projection
    // under way and prp_variablecerrojo set.
    ctx.curdededucaso01.append({});
    ctx.values.vpbc_cidasociad = QStringLiteral("100");
    ctx.values.vpbn_proyeccion = 1;
    ctx.properties.prp_variablecerrojo = 1;
    // The test does not call reset itself, so the clean values below have to come from the
    // opening.
    ASSERT_TRUE(openAs().opened);
    EXPECT_TRUE(ctx.curdededucaso01.isEmpty());
    EXPECT_TRUE(ctx.values.vpbc_cidasociad.isEmpty());
    EXPECT_EQ(ctx.values.vpbn_proyeccion, 0);
    EXPECT_EQ(ctx.properties.prp_variablecerrojo, 0);
}

TEST_P(LiquidationOpeningTest, ThePayrollParameterUnreadLeavesItOff) {
    // The rows seeded by the fixture are removed and the tables stay, so the reads succeed and
    // find nothing; neither of the two may stop the opening.
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM plparametr")));
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM coparametr")));
    ASSERT_TRUE(openAs().opened);
    EXPECT_TRUE(ctx.Cur_Plparametr.isEmpty());
    EXPECT_TRUE(ctx.values.vpbc_cmonelocal.isEmpty()) << "no accounting row: an empty local currency";
}

VELNOR_DB_TEST_SUITE(LiquidationOpeningTest);
