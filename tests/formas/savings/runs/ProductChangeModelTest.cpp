// The change of product's rules without its screen: the exchange rate between two
// currencies, the amounts and the panel, the charges through a fake server, and the
// checks before the run in their order.
#include "ProductChangeFixture.h"

#include "services/ErrorLog.h"
#include "services/ProductWithdrawalCheck.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// tipo_cambio as a table: each pair of currencies, and what leaves the rate undeterminable.
TEST(ProductChangeRate, PairsOfCurrencies) {
    // Each currency holds its buying rate first and its selling rate second. Any code besides 002
    // and 003 has no rate, which is what the 004 row of the table relies on.
    const RateLookup rates = [](const QString& c) -> std::optional<DayRates> {
        if (c == "002") return DayRates{dec("500"), dec("510")};
        if (c == "003") return DayRates{dec("2"), dec("3")};
        return std::nullopt;
    };
    // A rate of -1 means that none could be determined. The kind still reads "compra" in those
    // rows, so the kind alone does not tell a usable rate from a missing one. Two different
    // foreign currencies give -1 even though both have rates for the day.
    const struct {
        const char* what;
        const char *local, *from, *to;
        const char* rate;
        const char* kind;
    } cases[] = {
        {"both local", "001", "001", "001", "1", "compra"},
        {"both one foreign currency", "001", "002", "002", "500", "especial"},
        {"local to foreign: selling rate", "001", "001", "002", "510", "venta"},
        {"foreign to local: buying rate", "001", "002", "001", "500", "compra"},
        {"two foreign currencies", "001", "002", "003", "-1", "compra"},
        {"no rate for the day", "001", "001", "004", "-1", "compra"},
        {"local currency unreadable", "", "001", "001", "-1", "compra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = rateBetween(c.local, c.from, c.to, rates);
        EXPECT_EQ(a.rate, dec(c.rate));
        EXPECT_EQ(a.kind, c.kind);
    }
    // The destination's amount: divided in "venta", multiplied in "compra", kept in "especial".
    EXPECT_EQ(carried(dec("1020"), "001", "002", {dec("510"), "venta"}), dec("2"));
    EXPECT_EQ(carried(dec("2"), "002", "001", {dec("500"), "compra"}), dec("1000"));
    // The rate of 500 is present but not applied: multiplying would give 3500 instead of 7.
    EXPECT_EQ(carried(dec("7"), "002", "002", {dec("500"), "especial"}), dec("7"));
}

// Drives the model against the real test tables but with a fake server and a fixed installation.
// The client code and the list of procedures are handed over when model() builds the object, so a
// test sets them before calling model() or ready().
class ProductChangeModelTest : public ProductChangeTest {
protected:
    Server server = Server::plain();
    QString client;
    QStringList procedures;
    std::vector<ChargesRequest> chargeCalls;

    void TearDown() override {
        // The withdrawal rule is set through a function that does not belong to the fixture
        // object, so a rule left in place would still apply to the tests that follow.
        setWithdrawalRule({});
        ProductChangeTest::TearDown();
    }
    std::unique_ptr<ProductChangeModel> model() {
        auto m = std::make_unique<ProductChangeModel>(conn(), Installation::fixed(client, {}, procedures), server);
        // The title must be the screen's own, because most refusals of validar() are expected to
        // carry it.
        m->title = "Cambio de Productos";
        m->init();
        return m;
    }
    // A change that passes every check: 0005 to 0006, the whole principal, a comment.
    std::unique_ptr<ProductChangeModel> ready() {
        // Setting the member already selects the first origin, 0005, so only the destination is
        // chosen here. Ticking the principal then fills in the whole balance, 1000.80. The dialogs
        // are cleared last, so a test counts only the messages of its own steps.
        auto m = model();
        m->setMemberId("1-100");
        m->chooseDestination(1);
        m->setMovePrincipal(true);
        m->setComment("traslado pedido");
        dialogs.clear();
        return m;
    }
    // Switches on both conditions for charges, the fiscal plan and the three procedures. It must
    // run before model() or ready(), since the procedures are read when the model is built. Each
    // request is recorded before it is answered, so calls that fail are counted too.
    void chargesOn(std::function<Answer(const ChargesRequest&)> answer) {
        server.fiscalPlanOn = [] { return true; };
        procedures = {kCalcCharges, kMemberCharges, kDetailCharges};
        server.charges = [this, answer](const ChargesRequest& r) {
            chargeCalls.push_back(r);
            return answer(r);
        };
    }
};
VELNOR_DB_TEST_SUITE(ProductChangeModelTest);

// The lists, the balances and the amounts as the member, the boxes and the typed amounts
// change them; the range rule puts back the whole balance.
TEST_P(ProductChangeModelTest, ListsBalancesAndAmounts) {
    auto m = model();
    m->setMemberId("1-100");
    ASSERT_EQ(m->origins().size(), 3u);
    EXPECT_EQ(m->origins()[0].display, "0005-001 AHORRO VOLUNTARIO");
    // The destination list puts two spaces between number and name, the origin list one.
    EXPECT_EQ(m->destinations()[1].display, "0006-001  AHORRO NAVIDEÑO");
    EXPECT_EQ(m->memberName, "ANA MORA SOLIS");
    EXPECT_EQ(m->originPrincipal, dec("1000.80"));
    EXPECT_TRUE(m->principalEnabled);
    EXPECT_TRUE(m->interestEnabled);
    m->chooseDestination(1);
    // The line joins the movement type's code, name, description and operator from SetUp. It comes
    // to 46 characters, which is why no tooltip is expected next.
    EXPECT_EQ(m->withdrawalLine, "RETI RETIRO POR CAMBIO, CAMBIO DE PRODUCTO (-)");
    EXPECT_TRUE(m->withdrawalTip.isEmpty()) << "a line under 50 characters has no tooltip";
    EXPECT_EQ(m->rate, Decimal(1));

    m->setMovePrincipal(true);
    EXPECT_EQ(m->principal, dec("1000.80"));
    // 2000 is above the balance, so the message appears and the amount returns to 1000.80. The
    // limit is written with a thousands separator, as the user reads it.
    m->setPrincipal(dec("2000"));
    EXPECT_EQ(dialogs.last().text, "El monto debe estar entre 0 y 1,000.80");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(m->principal, dec("1000.80"));
    m->setPrincipal(dec("400"));
    m->setMoveInterest(true);
    // One cent over the balance of 25.50 is enough to be refused. The principal of 400 typed
    // before is not disturbed, as the panel shows below.
    m->setInterest(dec("25.51"));
    EXPECT_EQ(dialogs.last().text, "El monto de intereses debe estar entre 0 y 25.50");
    m->setInterest(dec("5"));
    // The panel shows movements, not balances: what leaves the origin is negative and what reaches
    // the destination positive.
    EXPECT_EQ(m->panelOriginPrincipal, dec("-400"));
    EXPECT_EQ(m->panelDestinationInterest, dec("5"));
    // The interest joins the principal at the destination, 400 + 5 = 405, and its own figure drops
    // to 0 so that it is not counted twice.
    m->setCapitalise(true);
    EXPECT_EQ(m->panelDestinationPrincipal, dec("405"));
    EXPECT_EQ(m->panelDestinationInterest, Decimal(0));
    // Capitalising means nothing without interest, so unticking the interest also clears that box
    // and the destination falls from 405 back to 400.
    m->setMoveInterest(false);
    EXPECT_FALSE(m->capitalise);
    EXPECT_EQ(m->panelDestinationPrincipal, dec("400"));

    // A member with nothing to move: the no-rights message and no origin.
    addMember("1-200", "LUIS");
    // The instance is stored without amounts. It exists, but an instance with no balance is not
    // offered as an origin.
    exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc) VALUES ('1-200', '0005', '001')");
    dialogs.clear();
    m->setMemberId("1-200");
    EXPECT_TRUE(m->origins().empty());
    EXPECT_EQ(dialogs.last().text, ProductChangeModel::noRightsMessage());
    // An empty id returns the model to its state without a member: the name goes and the principal
    // box is disabled again.
    m->setMemberId("");
    EXPECT_TRUE(m->memberName.isEmpty());
    EXPECT_FALSE(m->principalEnabled);
}

// The checks in their order: each failing one shows its own message, box and title.
TEST_P(ProductChangeModelTest, ValidarChecksInOrder) {
    product("0010", "AHORRO EN DOLARES", "2-201", "2-202");
    // product() creates everything in the local currency 001, so the foreign product needs this
    // second step.
    exec("UPDATE decdeducci SET ccodmoneda = '002' WHERE ccoddeducc = '0010'");
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 500, 510)",
         {QDateTime(QDate(2024, 6, 3), QTime(0, 0))});
    // A zero balance does not keep an instance out of the destinations. This one comes after 0005,
    // 0006 and 0008, which makes it index 3 below.
    holding("0010", "001", "0", "0");
    const QString screen = "Cambio de Productos";
    using Icon = Dialogs::Icon;
    // Each row spoils a change that is otherwise valid. The row with the same instance breaks two
    // checks at once and expects the message about products, which fixes that check ahead of the
    // one on the comment. In the withdrawal row the rule answers "S Retiro no permitido " and the
    // user sees it without the leading S and the outer spaces. Texts are compared whole, doubled
    // spaces included.
    const struct {
        const char* what;
        std::function<void(ProductChangeModel&)> spoil;
        QString message;
        QString title;
        Icon icon;
    } cases[] = {
        {"no member", [](ProductChangeModel& m) { m.setMemberId(""); },
         "Debe seleccionar el código del  Asociado  a procesar.", screen, Icon::Stop},
        {"no origin", [](ProductChangeModel& m) { m.chooseOrigin(-1); m.setMovePrincipal(true); },
         "Debe seleccionar el producto de origen a procesar.", screen, Icon::Stop},
        {"no destination", [](ProductChangeModel& m) { m.chooseDestination(-1); },
         "Debe seleccionar el producto de destino.", screen, Icon::Stop},
        {"same instance, and no comment either", [](ProductChangeModel& m) { m.chooseDestination(0); m.setComment(""); },
         "Debe elegir productos diferentes.", screen, Icon::Stop},
        {"nothing to move", [](ProductChangeModel& m) { m.setMovePrincipal(false); },
         "Debe seleccionar el principal o interés a liquidar del producto origen.", screen, Icon::Stop},
        {"principal ticked at 0", [](ProductChangeModel& m) { m.setPrincipal(Decimal(0)); m.setMoveInterest(true); },
         "Debe seleccionar principal a liquidar del producto origen.", screen, Icon::Stop},
        {"interest ticked at 0", [](ProductChangeModel& m) { m.setMoveInterest(true); m.setInterest(Decimal(0)); },
         "Debe seleccionar los inetreses a liquidar del producto origen.", screen, Icon::Stop},
        {"no comment", [](ProductChangeModel& m) { m.setComment("  "); },
         "Debe incluir las observaciones de la transacción.", screen, Icon::Stop},
        {"withdrawal refused by the rule",
         [](ProductChangeModel&) { setWithdrawalRule([](const InstanceKey&, const Decimal&) { return QStringLiteral("S Retiro no permitido "); }); },
         "Retiro no permitido", "Mensaje del sistema", Icon::Information},
        {"interest into a product without interest",
         [this](ProductChangeModel& m) {
             // The product changes after the model was built and has passed once. The refusal
             // expected here therefore needs the setting to be read again, not remembered from the
             // start.
             exec("UPDATE decdeducci SET ccalcinter = 'N' WHERE ccoddeducc = '0006'");
             m.setMoveInterest(true);
         },
         "No se pueden aplicar intereses al producto de destino, debe marcar Aplicar intereses al principal.", screen,
         Icon::Stop},
        {"local to foreign currency", [](ProductChangeModel& m) { m.chooseDestination(3); m.setMovePrincipal(true); },
         "La moneda del producto de origen y del producto de destino deben de ser del mismo tipo. Verifique e intente de nuevo.",
         "Mensaje", Icon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one database and one withdrawal rule, so what the previous row changed is
        // undone before a new model is made.
        exec("UPDATE decdeducci SET ccalcinter = 'S'");
        setWithdrawalRule({});
        auto m = ready();
        // The change must pass before it is spoiled; otherwise the refusal below could have
        // another cause than the one under test.
        ASSERT_TRUE(m->validar()) << dialogs.texts().join('|').toStdString();
        c.spoil(*m);
        // Spoiling may itself show messages, and those must not count as answers of validar().
        dialogs.clear();
        EXPECT_FALSE(m->validar());
        // Exactly one message: validar() stops at the first check that fails and does not list the
        // rest.
        ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().icon, c.icon);
    }

    // Client 0082 skips the currency check; the panel divides by the selling rate.
    client = "008200";
    auto m = ready();
    m->chooseDestination(3);
    EXPECT_EQ(m->prp_tipotransa, "venta");
    EXPECT_EQ(m->rate, dec("510"));
    m->setMovePrincipal(true);
    // 765 / 510 = 1.5. The amount also stays under the origin's balance of 1000.80, so the range
    // rule does not replace it.
    m->setPrincipal(dec("765"));
    EXPECT_EQ(m->panelDestinationPrincipal, dec("1.5"));
    dialogs.clear();
    EXPECT_TRUE(m->validar()) << dialogs.texts().join('|').toStdString();
}

// Charges through the server's procedure: off unless the fiscal plan and the procedures
// say so; on the surplus product they are worked out on the principal; a failed call is
// shown, logged (never copied to the clipboard) and refuses the run.
TEST_P(ProductChangeModelTest, ChargesOnAndOff) {
    // Off: the procedures exist, the fiscal plan does not; the procedure is never called.
    procedures = {kCalcCharges, kMemberCharges, kDetailCharges};
    // The fake records its calls even though charges are off; the empty list further down then
    // proves that the model did not ask.
    server.charges = [this](const ChargesRequest& r) { chargeCalls.push_back(r); return Answer{}; };
    auto off = ready();
    EXPECT_EQ(off->prp_cexuspcarg, "N");
    off->chooseOrigin(2);
    off->setMovePrincipal(true);
    EXPECT_TRUE(chargeCalls.empty());
    EXPECT_FALSE(off->chargesShown);

    // The fake holds this flag by reference, so the same model can go from good answers to failing
    // ones without being rebuilt.
    bool failing = false;
    chargesOn([&](const ChargesRequest&) {
        Answer a;
        if (failing) {
            a.error = "El procedimiento falló";
            return a;
        }
        a.ok = true;
        // Two rows, so that the total must be a sum: 30 + 20 = 50.
        a.rows = chargeRows({{"30", "4-401"}, {"20", "4-402"}});
        return a;
    });
    auto m = ready();
    EXPECT_EQ(m->prp_cexuspcarg, "S");
    EXPECT_EQ(m->prp_ccodexcede, "0008");
    // Building the model and filling it in may already have called the procedure; only the calls
    // from here on are counted.
    chargeCalls.clear();
    m->chooseOrigin(2);   // the surplus product
    m->chooseDestination(1);
    m->setMovePrincipal(true);
    // Choosing the origin and the destination and ticking the principal lead to one call between
    // them, not one per step.
    ASSERT_EQ(chargeCalls.size(), 1u);
    EXPECT_EQ(chargeCalls[0].product, "0008");
    EXPECT_EQ(chargeCalls[0].amount, dec("1000"));
    EXPECT_EQ(chargeCalls[0].kind, "-");
    EXPECT_EQ(chargeCalls[0].interest, "N");
    EXPECT_EQ(m->charges, dec("50"));
    EXPECT_TRUE(m->chargesShown);
    EXPECT_TRUE(m->incomeTaxShown);
    const auto request = m->request();
    EXPECT_TRUE(request.chargesOn);
    // The request carries the single rows and not just their total of 50, because each charge has
    // its own account to be posted to.
    EXPECT_EQ(request.chargeRows.rowCount(), 2);

    // A non-surplus origin with principal: no charges, hidden.
    m->chooseOrigin(0);
    m->chooseDestination(1);
    m->setMovePrincipal(true);
    // The fake would still answer with 50, so the 0 comes from the model's own rule for the
    // origin. It also shows that the charges of the previous origin do not linger.
    EXPECT_EQ(m->charges, Decimal(0));
    EXPECT_FALSE(m->chargesShown);

    // A failing call.
    QTemporaryDir dir;
    // The log goes to a temporary file, so its content can be read back below and no real log is
    // written to.
    errorlog::setPath(dir.filePath("errores.log"));
    // A known text is put in the clipboard first; finding it unchanged at the end shows that the
    // error was not copied there.
    QGuiApplication::clipboard()->setText("antes");
    failing = true;
    m->chooseOrigin(2);
    m->chooseDestination(1);
    // With a comment filled in, the refusal expected from validar() cannot come from the check on
    // the comment.
    m->setComment("x");
    dialogs.clear();
    m->setMovePrincipal(true);
    EXPECT_EQ(dialogs.last().text, "Se produjo la siguiente inconsistencia no controlada: \nEl procedimiento falló");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(m->charges, Decimal(0));
    EXPECT_FALSE(m->chargesShown);
    // Cleared so that the message must appear a second time, from validar() itself, and not merely
    // be left over from the tick.
    dialogs.clear();
    EXPECT_FALSE(m->validar()) << "a failed charges call refuses the run";
    EXPECT_EQ(dialogs.last().text, "Se produjo la siguiente inconsistencia no controlada: \nEl procedimiento falló");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antes");
    QFile log(dir.filePath("errores.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("El procedimiento falló"));
    // The path would otherwise outlive this test and point into a temporary directory that is
    // removed when the test ends.
    errorlog::setPath({});
}

// The member search's fixed filter by installation, every value bound: 0040 leaves out
// labour condition "99", 0355 limits to the user's employers while its form switch is on.
TEST_P(ProductChangeModelTest, MemberSearchFilterByInstallation) {
    addMember("1-200", "LUIS");
    addMember("1-300", "EVA");
    exec("UPDATE asmaestras SET ccondlabor = '99' WHERE cidasociad = '1-200'");
    exec("UPDATE asmaestras SET cinstuasoc = 'E1' WHERE cidasociad = '1-300'");
    exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('ANA', 'E1')");
    // Runs the filter against the table instead of comparing its text, so the SQL must be valid
    // and its parameters must fit. A new model is built for each client code. An empty filter adds
    // no WHERE, since the keyword alone would be a syntax error.
    auto found = [&](const QString& code) {
        client = code;
        auto m = model();
        const SqlFilter f = m->memberSearchFilter();
        Cursor rows;
        EXPECT_TRUE(conn().exec("SELECT cidasociad FROM asmaestras" + (f.isEmpty() ? QString() : " WHERE " + f.sql) +
                                    " ORDER BY cidasociad",
                                f.params, &rows))
            << conn().lastError().toStdString();
        QStringList ids;
        for (int r = 0; r < rows.rowCount(); ++r) ids << rows.value(r, 0).toString();
        return ids;
    };
    EXPECT_EQ(found(""), (QStringList{"1-100", "1-200", "1-300"}));
    EXPECT_EQ(found("004000"), (QStringList{"1-100", "1-300"}));
    EXPECT_EQ(found("035500"), (QStringList{"1-100", "1-200", "1-300"})) << "no form switch row: no restriction";
    // The user's link to employer E1 was stored from the start. Only this switch makes it count,
    // and the result narrows from three members to one.
    exec("INSERT INTO cabitacora (cformopcio, cformhabil) VALUES ('DEFPCAMPRO', 'S')");
    EXPECT_EQ(found("035500"), QStringList{"1-300"});
    EXPECT_EQ(model()->searchByName(), std::optional<bool>(true)) << "asparamete.ctipobusca 'N': by name";

    // Client 0362 reads the interest rounded to two decimals.
    exec("UPDATE dededucaso SET nmtointere = 25.50678 WHERE ccoddeducc = '0005'");
    client = "036200";
    auto m = model();
    m->setMemberId("1-100");
    EXPECT_EQ(m->originInterest, dec("25.51"));
}

// The term-savings checks through fake procedures: the origin's status, the destination's
// status and fixed amount, and the consult procedure that must exist.
TEST_P(ProductChangeModelTest, TermSavingsChecks) {
    // The fake below reads both statuses by reference, so assigning them in the loop changes its
    // next answer without replacing it.
    QString originStatus = "D", destinationStatus = "I";
    server.isTermSavings = [](const QString& p) { return p == "0005" || p == "0006"; };
    server.termSavingsRow = [&](const QString& p, const QString&, const QString&) {
        Answer a;
        a.ok = true;
        a.rows = Cursor({"cstatusaho", "nmontoahop"});
        // The fixed amount equals the whole principal of 0005, which is what ready() moves. The
        // rows of the table therefore differ by status and procedures and not by amount.
        a.rows.append({p == "0005" ? originStatus : destinationStatus, dec("1000.80")});
        return a;
    };
    server.termSavingsConsult = [](const QString&, const QString&, const QString&) { return Answer{true, {}, {}}; };
    // This must come before the table, whose rows copy the list as it stands at that point.
    procedures = {kTermSavingsRow, kTermSavingsConsult};
    // The same letter is judged by its side: "I" is refused for an origin and accepted for a
    // destination, while "D" is the reverse. "Z" passes as an origin, so the rows that use it
    // reach the destination's checks. An empty message means that the change is accepted.
    const struct {
        const char* what;
        const char* origin;
        const char* destination;
        QStringList consult;   // the procedures the installation has
        QString message;
    } cases[] = {
        {"deposited origin, printed destination for its amount", "D", "I", procedures, {}},
        {"origin neither deposited nor partly liquidated", "I", "I", procedures,
         "El estatus del ahorro a plazo debe ser depositado \n o liquidado parcialmente \n. Por favor, corrija los datos e intente nuevamente."},
        {"destination already deposited", "Z", "D", procedures,
         "El depósito al ahorro a plazo ya fue aplicado, no se permiten\nmás depósitos para este producto."},
        {"destination not printed", "Z", "A", procedures,
         "El estatus del ahorro a plazo debe ser impreso, por favor \nemita el contrato del ahorro a plazo para poder registrar movimientos al producto. "},
        {"no consult procedure", "D", "I", {kTermSavingsRow},
         "Estimado usuario: \n\nPara ejecutar el proceso debe actualizar el procedimiento almacenado Usp_Sel_Productos_ConsuAhorrPlazo_Filter. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        originStatus = c.origin;
        destinationStatus = c.destination;
        procedures = c.consult;
        auto m = ready();
        const bool ok = m->validar();
        EXPECT_EQ(ok, c.message.isEmpty());
        // An accepted change must also be a silent one: with an empty expected message, any dialog
        // carrying text fails the comparison.
        EXPECT_EQ(dialogs.empty() ? QString() : dialogs.last().text, c.message);
    }
    // A printed destination takes only its fixed amount.
    originStatus = "D";
    destinationStatus = "I";
    // The last row left the list without the consult procedure; unless it is restored, that
    // message would appear in place of the one about the amount.
    procedures = {kTermSavingsRow, kTermSavingsConsult};
    auto m = ready();
    // 500 lies within the balance, so the range rule lets it stand and the refusal comes from the
    // comparison with the fixed 1000.80.
    m->setPrincipal(dec("500"));
    dialogs.clear();
    EXPECT_FALSE(m->validar());
    EXPECT_EQ(dialogs.last().text, "El monto de la transacción debe ser igual al monto definido\nal asignar el ahorro a plazo "
                                   "     1,000.80 Colones. Por favor, corrija los datos e intente nuevamente.");
}

}  // namespace
