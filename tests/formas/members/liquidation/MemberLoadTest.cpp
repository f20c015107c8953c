// Loading a resigned member for liquidation on both engines: the member's row and his
// settlement values, every refusal of the member box and of the member's parameters,
// client 0354's employer-contribution record, client 0040's frozen lines, client 0044's
// notes, the loans he guarantees, and an empty box.
#include "MemberLoadFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/load/GuaranteedLoans.h"
#include "services/SqlErrors.h"

using namespace members::liquidation;
using Verdict = MemberLoadOutcome::Verdict;

// One load without any client number, followed through everything it leaves behind: the outcome,
// the member's row, the settlement values and the product list.
TEST_P(MemberLoadTest, AResignedMemberLoadsWithHisSettlementValues) {
    instance("100", "0001", "001", 1000, 50);
    instance("100", "0002", "001", 400, 30);
    // Without this row the code 'A' set below would have no name to show, and vpbc_cnombconda
    // could not become "Activo".
    insert(QStringLiteral("ascondasoc"), {{"ccondasoci", "A"}, {"cnombconda", "Activo"}});
    // There is no WHERE, so each member row present gets these values. The time 10:30 is there to
    // show that the settlement value keeps only the date.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccondasoci = 'A', cteledomic = '2222', dfecharenu = ?"),
                            {QDateTime(QDate(2026, 12, 1), QTime(10, 30))}));
    const MemberLoadOutcome out = load("100");
    EXPECT_EQ(out.verdict, Verdict::Accepted);
    EXPECT_EQ(out.projectionEnabled, std::optional<bool>(true));
    EXPECT_TRUE(out.loaded);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    const Cursor& m = ctx.curasmaestras;
    // Names and order are both pinned: a column added, dropped or moved in the member's row fails
    // here.
    EXPECT_EQ(m.columns().join(u','),
              QStringLiteral("ccedulasoc,cnombreaso,cteledomic,cteletraba,cformapago,dfechainga,dfechaingc,dfechasali,dfecharenu,"
                             "cinstuasoc,ccondlabor,cnombconda,cnombcondl,ccustofirme,cperdesliq,cpermmodif,ccuenconta,"
                             "cnombforma,cnombinsti,cestasocio,cidasociad,cidivision,cnombdivis,cnombdepto,ccondasoci"));
    EXPECT_EQ(m.value(0, QStringLiteral("cnombreaso")).toString(), QStringLiteral("Ana Mora Solis"));
    EXPECT_EQ(m.value(0, QStringLiteral("cteledomic")).toString(), QStringLiteral("2222"));

    const LiquidationValues& v = ctx.values;
    EXPECT_EQ(v.vpbc_cnombinsti, QStringLiteral("Empresa Uno"));
    EXPECT_EQ(v.vpbn_cinstuasoc, QStringLiteral("I1"));
    EXPECT_EQ(v.vpbc_cnombconda, QStringLiteral("Activo"));
    EXPECT_EQ(v.vpbc_cnombcondl, QStringLiteral("Renuncia"));
    EXPECT_EQ(v.vpbc_ccodcon1, QStringLiteral("01"));
    EXPECT_EQ(v.vpbc_ccustofirme, QStringLiteral("N"));
    EXPECT_EQ(v.vpbc_cperdesliq, QStringLiteral("CNPT"));
    EXPECT_EQ(v.vpbd_dfecharenu, QDate(2026, 12, 1));
    EXPECT_EQ(v.vpbc_ccuentaliq, QStringLiteral("2200"));
    EXPECT_EQ(v.vpbc_monedaliq, QStringLiteral("CRC"));
    // Five values checked in one string: LQ, R001, LIQ, 41 and 0001, as SetUp stored them. A
    // mismatch in one shows as a difference in the joined text.
    EXPECT_EQ(v.vpbc_cconcepliq + v.vpbc_cmoviliqui + v.vpbc_ctipasient + v.vpbc_cconsectut + v.vpbc_cprosalsob,
              QStringLiteral("LQR001LIQ410001"));
    EXPECT_TRUE(v.vpbc_cmovicusor.isEmpty());   // neither custody nor the employer's contribution to an account
    EXPECT_EQ(v.vpbc_devengo, QStringLiteral("S"));
    EXPECT_EQ(v.vpbn_proyeccion, 1);
    EXPECT_TRUE(ctx.chkccaplatran);
    EXPECT_EQ(ctx.properties.prp_caplfecren, QStringLiteral("S"));
    // The first column of the payroll type's row is its number of days, 30 from SetUp.
    EXPECT_EQ(ctx.curDatosAso.value(0, 0).toDecimal(), Decimal(30));

    // 0002 sends its interest to income; the next payment of "0009" is "0010".
    EXPECT_EQ(listed(), (QStringList{"0001-001:1000.00/50.00/0/", "0002-001:400.00/0.00/0/"}));
    EXPECT_EQ(ctx.curdededucaso01.allRows()[0].cnumepagos, QStringLiteral("0010"));
    EXPECT_EQ(ctx.curdededucaso01.allRows()[0].cnombtipop, QStringLiteral("Mensual"));
    // The list holds 1000 and 400 of principal, yet the total is still zero: both rows carry mark
    // 0 at this point.
    EXPECT_TRUE(v.vpbn_totalproducto.isZero());
    EXPECT_FALSE(out.payoutDisabled);
}

// Runs a table of situations that each end in exactly one message and no loaded member. The
// verdict does not follow from the message: in many rows the load refuses to go on and still
// answers Accepted with the projection off, while the rows answering Refused leave the projection
// without a value.
TEST_P(MemberLoadTest, EveryRefusalWithItsTextTitleAndIcon) {
    const QString noSuch = QStringLiteral("Mensaje del sistema|El Asociado no existe o no se hizo la renuncia en el sistema ");
    struct Case {
        const char* name;
        const char* id;
        const char* client;
        std::function<void()> arrange;
        const char* failing;   // a statement made to fail
        QString shown;
        Dialogs::Icon icon;
        Verdict verdict;
        // Empty when the outcome must not say anything about the projection, which is different
        // from switching it off.
        std::optional<bool> projection;
    };
    // Returns a function instead of running the SQL, so each change is made when its row's turn
    // comes and not while the table is being built. The text is kept as a pointer, which is fine
    // for the literals used here.
    auto sql = [this](const char* text) { return [this, text] { execAll(text); }; };
    const auto none = [] {};
    // Order matters in the last rows. With the custody movement missing, a failed chart read is
    // the message shown, but a failed credit parameters read is not: the chart failure comes
    // before the custody check and the credit one after it. Members added by a row stay for the
    // later ones, so each has its own id. Status L is refused for 0087, while a load with no
    // client number accepts it.
    const std::vector<Case> cases = {
        {"active member", "200", "", [this] { member("200", "", "Activo"); }, "", noSuch, Dialogs::Icon::Stop, Verdict::Accepted, false},
        {"0087 liquidated", "300", "0087", [this] { member("300", "L", "Liquidado"); }, "", noSuch, Dialogs::Icon::Stop,
         Verdict::Accepted, false},
        {"0307 not resigned", "301", "0307", [this] { member("301", "L", "Liquidado"); }, "",
         QStringLiteral("Mensaje del sistema|El asociado se encuentra liquidado"), Dialogs::Icon::Exclamation, Verdict::Refused,
         std::nullopt},
        {"0307 failed read", "100", "0307", none, "cestasocio = \\?",
         QStringLiteral("Mensaje del sistema|No se pudo obtebner la condición laboral del asociado"), Dialogs::Icon::Exclamation,
         Verdict::Refused, std::nullopt},
        {"no such member", "999", "", none, "",
         QStringLiteral("Mensaje del sistema|El proceso de liquidación no podrá cobrar intereses ya que el tipo de planilla se "
                        "encuentra mal definida."),
         Dialogs::Icon::Information, Verdict::Refused, std::nullopt},
        {"custody without origin movement", "100", "",
         sql("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cmovicusor = ''"), "",
         QStringLiteral("Control|No ha definido el movimiento de origen custodia (parámetros generales)."), Dialogs::Icon::Stop,
         Verdict::Accepted, false},
        {"contribution to account without destination movement", "100", "",
         sql("UPDATE asparamete SET ccambliqut = 'S', cmovicusde = ''"), "",
         QStringLiteral("Control|No ha definido el movimiento de destino custodia (parámetros generales)."), Dialogs::Icon::Stop,
         Verdict::Accepted, false},
        {"employer without account", "100", "", sql("UPDATE asparamete SET cusactains = 'S'; UPDATE asinttrab SET ccuentacon = ''"),
         "", QStringLiteral("Mensaje del Sistema|Es necesario definir la cuenta contable de la institución para realizar la liquidación"),
         Dialogs::Icon::Stop, Verdict::Accepted, false},
        {"employer read failed", "100", "", sql("UPDATE asparamete SET cusactains = 'S'"), "FROM asinttrab WHERE",
         QStringLiteral("Mensaje del Sistema|Se produjo una inconsistencia al consultar la base de batos"), Dialogs::Icon::Stop,
         Verdict::Accepted, false},
        {"chart read failed", "100", "", none, "FROM cocatalogo",
         QStringLiteral("Mensaje del Sistema|Se produjo una inconsistencia al Consultar la base de datos"), Dialogs::Icon::Stop,
         Verdict::Accepted, false},
        {"credit parameters read failed", "100", "", none, "FROM crparametr",
         QStringLiteral("Mensaje del Sistema|Se produjo una inconsistencia al consultar los parámetros de crédito."),
         Dialogs::Icon::Stop, Verdict::Accepted, false},
        // The reads sent together with the payroll type's, each told at its own turn.
        // A read that failed says nothing of the payroll type: its failure is told, with its cause.
        {"payroll type read failed", "100", "", none, "JOIN astipoplan t",
         QStringLiteral("Mensaje del sistema|No se pudo leer el tipo de planilla del Asociado.\n"
                        "La base de datos no aceptó la operación.\n\nno such table: simulated"),
         Dialogs::Icon::Stop, Verdict::Refused, std::nullopt},
        {"member read failed", "100", "", none, "AS cnombreaso", noSuch, Dialogs::Icon::Stop, Verdict::Accepted, false},
        {"chart read failed after the custody refusal", "100", "",
         sql("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cmovicusor = ''"), "FROM cocatalogo",
         QStringLiteral("Mensaje del Sistema|Se produjo una inconsistencia al Consultar la base de datos"), Dialogs::Icon::Stop,
         Verdict::Accepted, false},
        {"credit parameters read failed after the custody refusal", "100", "",
         sql("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cmovicusor = ''"), "FROM crparametr",
         QStringLiteral("Control|No ha definido el movimiento de origen custodia (parámetros generales)."), Dialogs::Icon::Stop,
         Verdict::Accepted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrangement may change asparamete, so the context's copy is refreshed after it and
        // before the loader is built.
        c.arrange();
        reloadParameters();
        shown.clear();
        icons.clear();
        ForwardingConnection fc(conn());
        // An empty pattern in the table means that no statement has to fail, and the wrapper is
        // left as built.
        if (*c.failing) fc.failing = QRegularExpression(QString::fromLatin1(c.failing));
        const MemberLoadOutcome out = loader(fc, c.client).validate(QString::fromLatin1(c.id));
        // Comparing with a list of one also catches a second message, for instance a later check
        // that still ran after the first refusal.
        EXPECT_EQ(shown, QStringList{c.shown});
        EXPECT_EQ(icons, QList<Dialogs::Icon>{c.icon});
        EXPECT_EQ(out.verdict, c.verdict);
        EXPECT_EQ(out.projectionEnabled, c.projection);
        EXPECT_FALSE(out.loaded);
        // Puts back what the arrangements change, so a row does not inherit the refusal of the one
        // before. A new row that alters another column needs its reset added here.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE ascondlabo SET ccustofirme = 'N'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cmovicusor = 'R001', cmovicusde = 'D001', ccambliqut = 'N',"
                                               " cusactains = 'N'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET ccuentacon = '2100'")));
    }
}

// The parameters that cannot be read keep the box, and say why in the engine's words
// under our sentence.
TEST_P(MemberLoadTest, TheParametersReadFailingKeepsTheBoxAndSaysWhy) {
    ForwardingConnection fc(conn());
    // Anchored at both ends so that only the plain read of the whole table fails; other statements
    // that mention asparamete go through.
    fc.failing = QRegularExpression(QStringLiteral("^SELECT \\* FROM asparamete$"));
    const MemberLoadOutcome out = loader(fc).validate(QStringLiteral("100"));
    EXPECT_EQ(out.verdict, Verdict::Refused);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|No se pudieron leer los parámetros de asociados.\n") +
                                 sqlErrorMessage(QStringLiteral("no such table: simulated"))});
    EXPECT_EQ(icons, QList<Dialogs::Icon>{Dialogs::Icon::Stop});
    // Payroll, member and parameters are all in place, so only the failed read can explain that no
    // member is reported as found.
    EXPECT_FALSE(out.memberFound);
    EXPECT_FALSE(out.loaded);
}

// With cusactains 'N' the settlement uses account 2200 from the parameters, in CRC; with 'S' it
// uses the employer's 2100, given USD here so that the two cannot be confused.
TEST_P(MemberLoadTest, TheAccountsCurrencyIsReadOnceForTheAccountTheLiquidationTakes) {
    // The parameters' account is read with the member's first reads; the employer's one,
    // known only from his row, at its turn. Each read once, its own currency taken.
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "2100"}, {"cdescripci", "Planillas"}, {"ccodmoneda", "USD"}});
    struct Case {
        const char* employersAccount;
        const char* account;
        const char* currency;
    };
    for (const Case& c : {Case{"N", "2200", "CRC"}, Case{"S", "2100", "USD"}}) {
        SCOPED_TRACE(c.employersAccount);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cusactains = ?"), {QString::fromLatin1(c.employersAccount)}));
        reloadParameters();
        ForwardingConnection fc(conn());
        QStringList chartReads;
        // Records statements by their text as they pass through the wrapper. Wrapper and list are
        // new for each case, so the count starts at zero.
        fc.afterStatement = [&](const QString& sql) {
            if (sql.contains(QStringLiteral("FROM cocatalogo"))) chartReads << sql;
        };
        const MemberLoadOutcome out = loader(fc).validate(QStringLiteral("100"));
        EXPECT_TRUE(out.memberFound) << shown.join(u'\n').toStdString();
        EXPECT_EQ(ctx.values.vpbc_ccuentaliq, QString::fromLatin1(c.account));
        EXPECT_EQ(ctx.values.vpbc_monedaliq, QString::fromLatin1(c.currency));
        // In the employer's case, reading 2200 first and 2100 afterwards would still give the
        // right currency but would count two here.
        EXPECT_EQ(chartReads.size(), 1);
    }
}

// Status L loads here, with two settings that would matter to a resigned member: a labour
// condition with custody and an account that the chart does not have.
TEST_P(MemberLoadTest, ALiquidatedMemberLoadsWithoutCustodyAndTheUnknownAccountHasNoCurrency) {
    member("300", "L", "Liquidado");
    execAll("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET ccuentaliq = '9999'");
    reloadParameters();
    const MemberLoadOutcome out = load("300");
    EXPECT_TRUE(out.loaded) << shown.join(u'\n').toStdString();
    // The labour condition says 'C', but for the liquidated member the loaded value is 'N'.
    EXPECT_EQ(ctx.values.vpbc_ccustofirme, QStringLiteral("N"));
    // An account absent from the chart leaves the currency empty and the load goes on. That
    // differs from a chart read that fails, which stops it.
    EXPECT_TRUE(ctx.values.vpbc_monedaliq.isEmpty());
    EXPECT_TRUE(ctx.values.vpbc_cnombconda.isEmpty());   // no member condition
}

// A note stops the load for client 0044 when its type forbids settlement and it has not expired.
// Both conditions are varied below, followed by a failed read.
TEST_P(MemberLoadTest, NotesOf0044RefuseUntilTheyExpire) {
    const QStringList column{"crtipaccge.cnopermliq"};
    // The column is added to the table as well as named to the loader: the name alone would leave
    // the query without a column to read. The default is needed because a NOT NULL column is being
    // added to an existing table.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crtipaccge ADD COLUMN cnopermliq VARCHAR(1) NOT NULL DEFAULT 'N'")));
    insert(QStringLiteral("crtipaccge"), {{"ccodtipacc", "BL"}, {"cdescripci", "Bloqueo"}, {"cnopermliq", "S"}});
    insert(QStringLiteral("crtipaccge"), {{"ccodtipacc", "AV"}, {"cdescripci", "Aviso"}, {"cnopermliq", "N"}});
    struct Case {
        const char* kind;
        // Empty means that the note is inserted with no expiry date at all.
        std::optional<QDate> expiry;
        bool refuses;
    };
    const QString refusal = QStringLiteral(
        "Mensaje del sistema|Estimado usuario: \n\nNo se puede realizar la liquidación. Por favor validar el siguiente mensaje: \n\n"
        "Cobro judicial pendiente");
    // Today is 30 December 2026. A blocking note that expired on the 29th lets the member through;
    // one expiring on the 30th still refuses, so the last day counts as valid; one without a date
    // refuses too. The AV type has no date either and lets him through, because its cnopermliq is
    // 'N'.
    for (const Case& c : {Case{"BL", today.addDays(-1), false}, Case{"BL", std::nullopt, true}, Case{"BL", today, true},
                          Case{"AV", std::nullopt, false}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.expiry ? c.expiry->toString(Qt::ISODate).toStdString() : "none"));
        // Leaves one note per pass; otherwise the blocking note of an earlier case would refuse
        // the later ones.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM dedenotaso")));
        std::vector<std::pair<QString, Value>> note = {{"cidasociad", "100"}, {"cconsmensa", "1"}, {"ccodtipacc", c.kind},
                                                       {"cdetallege", "Cobro judicial pendiente"}};
        if (c.expiry) note.push_back({"dfechavenc", QDateTime(*c.expiry, QTime(0, 0))});
        insert(QStringLiteral("dedenotaso"), note);
        shown.clear();
        const MemberLoadOutcome out = load("100", "0044", column);
        EXPECT_EQ(out.verdict == Verdict::Refused, c.refuses);
        // For the cases that pass, the list must be empty: the note may not be shown even as a
        // notice.
        EXPECT_EQ(shown, c.refuses ? QStringList{refusal} : QStringList{});
    }
    shown.clear();
    ForwardingConnection fc(conn());
    // The note left by the last case is of the AV type, which does not refuse. The refusal below
    // therefore comes from the failed read: notes that cannot be read are not taken as absent.
    fc.failing = QRegularExpression(QStringLiteral("FROM dedenotaso"));
    EXPECT_EQ(loader(fc, "0044", column).validate(QStringLiteral("100")).verdict, Verdict::Refused);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje|Inconsistencia al seleccionar los mensajes por trámites para gestiones de cobro.")});
}

// Follows the row of asbitpatro through three loads: a member who is refused, an accepted one, and
// an accepted one whose insert fails.
TEST_P(MemberLoadTest, TheEmployerContributionOf0354IsWrittenOnlyForAnAcceptedMember) {
    product("0009", "Aporte patronal", "N");
    // Written out because instance() does not set ninteracum. Principal 700 and accumulated
    // interest 125.5 differ so that the assertions can tell which of them was taken.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, ninteracum)"
                                           " VALUES ('100', '0009', '001', 700, 125.5)")));
    // An older record with principal 1. The accepted load must replace it and not add a second
    // row.
    insert(QStringLiteral("asbitpatro"), {{"cidasociad", "100"}, {"ccoddeducc", "0009"}, {"nmtoprinci", 1}});
    member("200", "", "Activo");
    EXPECT_FALSE(load("200", "0354").loaded);
    // The refused load neither wrote a row for member 200 nor removed the one belonging to 100.
    EXPECT_EQ(rows(QStringLiteral("asbitpatro"), QStringLiteral("cidasociad")), QStringLiteral("100"));

    EXPECT_TRUE(load("100", "0354").loaded);
    EXPECT_EQ(rows(QStringLiteral("asbitpatro"), QStringLiteral("cidasociad, ccoddeducc, nmtointere, nmtoprinci")),
              QStringLiteral("100/0009/125.5/700"));
    // The product list pays 0009 as its accumulated interest.
    EXPECT_EQ(listed(), QStringList{"0009-001:125.50/0.00/0/"});

    shown.clear();
    ForwardingConnection fc(conn());
    // Only the insert fails, after the load has begun replacing the record, so the test can see
    // whether the earlier part is undone.
    fc.failing = QRegularExpression(QStringLiteral("INSERT INTO asbitpatro"));
    const MemberLoadOutcome out = loader(fc, "0354").validate(QStringLiteral("100"));
    EXPECT_EQ(out.projectionEnabled, std::optional<bool>(false));
    EXPECT_FALSE(out.loaded);
    ASSERT_EQ(shown.size(), 1);
    // Only the start is compared; the rest of the message is left open.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Mensaje del sistema|No se pudo registrar el aporte patronal del Asociado en")));
    // The principal is still 700, the value from the previous successful load. A half-done
    // replacement would have left no row.
    EXPECT_EQ(rows(QStringLiteral("asbitpatro"), QStringLiteral("nmtoprinci")), QStringLiteral("700"));   // rolled back whole
}

// Frozen credit lines lead to a refusal whichever answer is given. What changes is the rest: No
// leaves the lists as loaded and shows nothing, while Yes clears the screen and gives the reason.
TEST_P(MemberLoadTest, FrozenLinesOf0040AreAskedAndThenRefused) {
    instance("100", "0001", "001", 1000);
    // The blanks around the names are deliberate: the question must show "Vivienda" and "Consumo"
    // trimmed, each on its own line.
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda "}});
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L2"}, {"cdetalleli", " Consumo"}});
    insert(QStringLiteral("crcongedis"), {{"cidasociad", "100"}, {"ccodigolin", "L1"}});
    insert(QStringLiteral("crcongedis"), {{"cidasociad", "100"}, {"ccodigolin", "L2"}});
    const QString question = QStringLiteral(
        "El Asociado tiene congeladas las siguiente Líneas de Crédito: \n\rVivienda\n\rConsumo\n\rDesea Continuar con el Proceso ? ");

    answers = {false};
    MemberLoadOutcome out = load("100", "0040");
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_EQ(out.verdict, Verdict::Refused);
    EXPECT_FALSE(out.screenCleared);
    EXPECT_EQ(ctx.curdededucaso01.size(), 1);   // the lists stay loaded

    // Only the questions are cleared. The shown list is left as it is, so the single message
    // expected at the end also proves that answering No had shown none.
    asked.clear();
    answers = {true};
    out = load("100", "0040");
    EXPECT_EQ(out.verdict, Verdict::Refused);
    EXPECT_TRUE(out.screenCleared);
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "Mensaje del sistema|El proceso no puede realizarse ya que el asociado cuenta con disponible congelado.")});
}

// Loads a member first so that there is something to empty, then validates a blank id. It settles
// which data a blank box clears and which it must leave.
TEST_P(MemberLoadTest, AnEmptyBoxEmptiesTheProductsAndCreditsOnly) {
    instance("100", "0001", "001", 1000);
    ASSERT_TRUE(load("100").loaded);
    // A charge row and a charge total are planted by hand, as the load above has no charges. Both
    // must survive the blank id.
    ctx.curdecodcargo01.append({});
    ctx.values.vpbn_cargototal = Decimal(5);
    // Two spaces count as an empty box, which is accepted without loading a member.
    const MemberLoadOutcome out = load("  ");
    EXPECT_EQ(out.verdict, Verdict::Accepted);
    EXPECT_TRUE(out.listsEmptied);
    // The stored id becomes a single space and not an empty string; code that tests for "no
    // member" has to allow for that.
    EXPECT_EQ(ctx.values.vpbc_cidasociad, QStringLiteral(" "));
    EXPECT_TRUE(ctx.curdededucaso01.isEmpty());
    EXPECT_EQ(ctx.curdecodcargo01.size(), 1);
    EXPECT_EQ(ctx.values.vpbn_cargototal, Decimal(5));
    EXPECT_EQ(ctx.properties.prp_ccuocredes, QStringLiteral("N"));
}

// Covers two sources of credit rows that come from stored procedures: accrued interest for client
// 0362 and deducted instalments for client 0044.
TEST_P(MemberLoadTest, CreditsWithAccruedInterestOf0362AndDeductedInstalmentsOf0044) {
    instance("100", "0001", "001", 1000);
    provide(QStringLiteral("Usp_Sel_General_GetCreIntDevAso_Filter"));
    provide(QStringLiteral("Usp_Sel_General_GetCreDesLiqAso_Filter"), {{"cnumoperac", "OP-1"}, {"cinterxcob", "1400"}});
    // Both switches are on, so both procedures have a part in the load and the order between an
    // empty answer and a filled one can be checked.
    ctx.switches.prp_ccuoperdev = ctx.switches.prp_ccuodevdes = QStringLiteral("S");
    ASSERT_TRUE(load("100", "0362").loaded);
    ASSERT_EQ(ctx.curCrInDev.rowCount(), 1);   // the first answered none, so the second's rows stand
    EXPECT_EQ(ctx.curCrInDev.value(0, QStringLiteral("cinterxcob")).toString(), QStringLiteral("1400"));

    provide(QStringLiteral("USP_Sel_Asociados_GetCreDesLiqAso_Filter"), {{"cnumoperac", "OP-1"}});
    // Built through loader() because load() has no way to pass procedures. The name has to be both
    // provided in the database and listed for the installation.
    ASSERT_TRUE(loader(conn(), "0044", {}, {"USP_Sel_Asociados_GetCreDesLiqAso_Filter"}).validate(QStringLiteral("100")).loaded);
    // The procedure answered one row, which turns the property to "S"; a blank id leaves it at
    // "N".
    EXPECT_EQ(ctx.properties.prp_ccuocredes, QStringLiteral("S"));
}

// Replaces the credits step by a scripted one and checks what the outcome takes from it: the
// answer decides the projection, and the credit total decides the pay-out.
TEST_P(MemberLoadTest, TheCreditsStepSwitchesTheProjectionAndThePayOut) {
    instance("100", "0001", "001", 1000);
    struct Case {
        const char* client;
        int creditsAnswer;
        int creditsTotal;
        bool projection, payoutDisabled, transitHidden;
    };
    // Answer 1 with total 0 keeps everything enabled. With total 500 the pay-out is disabled, and
    // for client 0220 the transit account is hidden as well; 0220 with total 0 hides nothing.
    // Answer 0 switches the projection off, and with total 0 leaves the pay-out alone.
    for (const Case& c : {Case{"", 1, 0, true, false, false}, Case{"", 1, 500, true, true, false},
                          Case{"0220", 1, 500, true, true, true}, Case{"0220", 1, 0, true, false, false},
                          Case{"", 0, 0, false, false, false}}) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.creditsAnswer) + " " + std::to_string(c.creditsTotal));
        LiquidationMemberLoad l = loader(conn(), c.client);
        // The callback writes the total into the shared context before answering, because the
        // outcome depends on both. It captures the loop's variables by reference, so it must run
        // within the same pass, as it does in validate() below.
        l.credits = [&] {
            ctx.values.vpbn_totalcreditos = Decimal(c.creditsTotal);
            return c.creditsAnswer;
        };
        const MemberLoadOutcome out = l.validate(QStringLiteral("100"));
        EXPECT_EQ(out.projectionEnabled, std::optional<bool>(c.projection));
        EXPECT_EQ(out.payoutDisabled, c.payoutDisabled);
        EXPECT_EQ(out.transitAccountHidden, c.transitHidden);
    }
}

// Here the credits callback is not replaced, so the loan inserted below is really read. The first
// half counts the round trips; the second makes one credit read fail at a time.
TEST_P(MemberLoadTest, TheCreditsReadsGoWithTheProductsAndEachFailureIsToldAtItsTurn) {
    instance("100", "0001", "001", 1000);
    // The credit line, the loan of 500 and one instalment in plenvitran belong together through L1
    // and OP-1. They give the credit list its one row and the items their one row.
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}, {"nprioridad", 1}, {"ccodmoneda", "CRC"},
                                          {"comiteliqu", "N"}});
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", Decimal(500)}, {"cfrecupago", "01"}, {"nnumcuotas", 12}});
    insert(QStringLiteral("plenvitran"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"cstatuspla", "P"}, {"corigdeduc", "CR"},
                                          {"dfechacort", QDateTime(QDate(2026, 11, 30), QTime(0, 0))}, {"nmtoamorti", 10},
                                          {"caplicareg", "S"}});
    // The first load of a connection also reads the loans' columns from the catalogue.
    ASSERT_TRUE(load("100").loaded);
    // The counter is taken after the first load, so the catalogue read made once per connection is
    // not counted against the second.
    const qint64 trips = conn().roundTrips();
    ASSERT_TRUE(load("100").loaded);
    EXPECT_EQ(ctx.curcrprestamo01.size(), 1);
    // loadedItems may be empty. Using -1 then gives a failed comparison to report, where reading
    // through it would break the test run.
    EXPECT_EQ(ctx.loadedItems ? ctx.loadedItems->rows.rowCount() : -1, 1);
    // On PostgreSQL: the member's first reads with the parameters, his products with their
    // charges and his credits' list with its instalments and items, in one round trip; then
    // the accrued interest the installation's accrual mode takes.
    if (isPg()) EXPECT_EQ(conn().roundTrips() - trips, 2);

    // Our line for the cause, then the engine's text.
    const QString engine = QStringLiteral("La base de datos no aceptó la operación.\n\nno such table: simulated");
    struct Case {
        const char* failing;
        QString shown;
    };
    // Each pattern is a fragment found in one of the credit reads. The first two failures show
    // only the engine's text under the title, and the third puts a sentence of its own before it.
    for (const Case& c : {Case{"AS n_foreign", QStringLiteral("Mensaje del sistema|") + engine},
                          Case{"caplicareg = \\?", QStringLiteral("Mensaje del sistema|") + engine},
                          Case{"AS n_rate", QStringLiteral("Mensaje del sistema|No se pudieron actualizar los saldos de los créditos del"
                                                           " asociado.\n") + engine}}) {
        SCOPED_TRACE(c.failing);
        shown.clear();
        ForwardingConnection fc(conn());
        fc.failing = QRegularExpression(QString::fromLatin1(c.failing));
        const MemberLoadOutcome out = loader(fc).validate(QStringLiteral("100"));
        EXPECT_EQ(shown, QStringList{c.shown});
        // A failed credit read does not undo the member: he counts as loaded and his products
        // remain listed, but the projection is switched off.
        EXPECT_TRUE(out.loaded);
        EXPECT_EQ(out.projectionEnabled, std::optional<bool>(false));
        EXPECT_EQ(listed(), QStringList{QStringLiteral("0001-001:1000.00/0.00/0/")});
    }
}

// Calls the guaranteed loans read directly, without a member load, for a loan owed by member 200.
TEST_P(MemberLoadTest, TheLoansHeGuaranteesWithTheirGuarantorsCount) {
    member("200", "", "Deudor Uno");
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}});
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "200"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", Decimal(5000)}});
    insert(QStringLiteral("crgarafidu"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}});
    // Member 300 guarantees the same loan but is given no row in asmaestras. He must still be
    // counted, so the count cannot depend on finding the guarantor's name.
    insert(QStringLiteral("crgarafidu"), {{"cnumoperac", "OP-1"}, {"cidasociad", "300"}});
    // The read takes the member from the context and not from an argument, so this must be set
    // before the call.
    ctx.values.vpbc_cidasociad = QStringLiteral("100");
    ASSERT_TRUE(met_traecreditofiados(conn(), ctx));
    ASSERT_EQ(ctx.curcrfiador01.size(), 1);
    const GuaranteedLoan& g = ctx.curcrfiador01.at(0);
    EXPECT_EQ(g.cidasociad + u'|' + g.cnombreaso + u'|' + g.cnumoperac + u'|' + g.cdetalleli,
              QStringLiteral("200|Deudor Uno|OP-1|Vivienda"));
    // Member 100 himself plus member 300: the count covers all guarantors of the loan, not only
    // the others.
    EXPECT_EQ(g.nnumfiador, 2);
    EXPECT_EQ(g.nsaldocred, Decimal(5000));

    ForwardingConnection fc(conn());
    fc.failing = QRegularExpression(QStringLiteral("FROM crgarafidu"));
    EXPECT_FALSE(met_traecreditofiados(fc, ctx));
    // The list had one row from the call above. After a failed read it must be empty, so that
    // loans of an earlier read are not taken for current ones.
    EXPECT_TRUE(ctx.curcrfiador01.isEmpty());
}

// A plain TEST, as building the search needs no database. The specification is compared field by
// field.
TEST(MemberSearchTest, OffersResignedMembersByCodeAndName) {
    const BusquedaSpec s = memberSearch(QStringLiteral(" Asociado "));
    EXPECT_EQ(s.prp_anchos, QStringLiteral("100,470"));
    EXPECT_EQ(s.prp_campollave, QStringLiteral("cIdAsociad"));
    // The label is inserted with its own blanks: "Nombre del" followed by " Asociado " gives the
    // trailing space expected here. The two headings pair with the two widths, 100 and 470.
    EXPECT_EQ(s.prp_encabezados, QStringLiteral("Código,Nombre del Asociado "));
    EXPECT_EQ(s.prp_nombtabla, QStringLiteral("asmaestras"));
    // The status goes in as a bound parameter, so the filter text and its parameter list must keep
    // the same number and order of values.
    EXPECT_EQ(s.prp_filtrardatos, QStringLiteral("cestasocio = ?"));
    EXPECT_EQ(s.prp_filtrarparams, Params{QStringLiteral("R")});
}

// TEST_P bodies run only once their suite is instantiated, which is what this line is for. It
// names the fixture class, so MemberSearchTest is not affected by it.
VELNOR_DB_TEST_SUITE(MemberLoadTest);
