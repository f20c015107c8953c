// The checks before a liquidation: the member's pending requests and frozen availability,
// the ledger accounts of the listed loans and products, the pay-out options of the
// labour condition's letters, and the probe of the employer column cusafecliq.
#include "LiquidationFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/checks/LiquidationChecks.h"

using namespace members::liquidation;

// Each case puts its rows straight into the tables or into ctx and builds a LiquidationChecks on
// the spot, so neither the opening nor a widget takes part. The chart of accounts and the requests
// start without the rows a case needs, and the small builders below supply them.
class LiquidationChecksTest : public LiquidationTest {
protected:
    LiquidationContext ctx;

    // The member defaults to "100", the one the cases ask about; the third argument is for a row
    // that belongs to somebody else.
    void request(const char* number, int status, const char* member = "100") {
        insert(QStringLiteral("crsolicred"), {{"cnumsolici", number}, {"cidasociad", member}, {"nstatusoli", status}});
    }
    void account(const char* code) {
        insert(QStringLiteral("cocatalogo"), {{"ccuentacon", code}, {"cdescripci", QStringLiteral("Cuenta %1").arg(code)}});
    }
    // The flag in computes decides whether the interest account matters: "S" has it looked up, "N"
    // leaves it alone. With the default empty custody the row stays visible under the custody
    // filter.
    static LiquidationProduct product(const char* name, const char* account, const char* interestAccount, const char* computes,
                                      const char* custody = "") {
        LiquidationProduct p;
        p.cdesdeducc = QString::fromUtf8(name);
        p.ccuentacon = QString::fromLatin1(account);
        p.ccuentacoi = QString::fromLatin1(interestAccount);
        p.ccalcinter = QString::fromLatin1(computes);
        p.ccustodia = QString::fromLatin1(custody);
        return p;
    }
    static LiquidationLoan loan(const char* account) {
        LiquidationLoan l;
        l.ccuentacon = QString::fromLatin1(account);
        return l;
    }
};

TEST_P(LiquidationChecksTest, PendingRequestsAndFrozenAvailability) {
    const QString pending = QStringLiteral("El proceso no puede realizarse ya que el asociado cuenta con solicitud(es) pendiente(s).");
    // Statuses 1, 4 and 6 must refuse, while 2, 3, 5 and 7 must let the member through.
    for (int status = 1; status <= 7; ++status) {
        SCOPED_TRACE(status);
        // Without this the row of an earlier round would still count: the S1 of status 1 would
        // make status 2 look pending.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crsolicred")));
        request("S1", status);
        // It carries the pending status 1 on purpose. In the rounds 2, 3, 5 and 7 a query that
        // forgot the member would find this row and refuse.
        request("S2", 1, "200");   // another member's request counts for nobody else
        const auto refusal = LiquidationChecks(conn(), ctx).met_validaasociado(QStringLiteral("100"));
        const bool isPending = status == 1 || status == 4 || status == 6;
        // This has to be an ASSERT, because the lines below dereference the refusal.
        ASSERT_EQ(refusal.has_value(), isPending);
        if (isPending) {
            EXPECT_EQ(refusal->text, pending);
            EXPECT_EQ(refusal->title, QStringLiteral("Mensaje del sistema"));
            EXPECT_EQ(refusal->icon, Dialogs::Icon::Stop);
        }
    }
    // With the requests gone, the frozen line is the one thing left that can refuse the member.
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crsolicred")));
    insert(QStringLiteral("crcongedis"), {{"cidasociad", "100"}, {"ccodigolin", "L1"}});
    auto refusal = LiquidationChecks(conn(), ctx).met_validaasociado(QStringLiteral("100"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("El proceso no puede realizarse ya que el asociado cuenta con disponible congelado."));

    // The pattern picks the statement that is made to fail, and the text is the refusal expected
    // for it.
    struct Failing {
        const char* pattern;
        QString text;
    };
    // The frozen row inserted above is still in place during both rounds. A failed read must
    // therefore answer with its own text, not the one for frozen availability, and the first round
    // also shows that the requests are judged before the frozen lines.
    for (const Failing& f : {Failing{"FROM crsolicred", QStringLiteral("Inconsistencia al consultar solicitudes pendientes del asociado.")},
                             Failing{"FROM crcongedis", QStringLiteral("Inconsistencia al consultar disponibles congelados del asociado")}}) {
        SCOPED_TRACE(f.pattern);
        // A new wrapper for each round, so that the pattern of the round before does not go on
        // failing statements.
        ForwardingConnection fc(conn());
        fc.failing = QRegularExpression(QString::fromLatin1(f.pattern));
        refusal = LiquidationChecks(fc, ctx).met_validaasociado(QStringLiteral("100"));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, f.text);
        EXPECT_EQ(refusal->icon, Dialogs::Icon::Stop);
    }
}

TEST_P(LiquidationChecksTest, LedgerAccountsOfTheListedLoansAndProducts) {
    // The chart holds these two codes, so 3030, 4040, 5050, 7777 and 9999 in the cases below are
    // missing by construction.
    account("1010");
    account("2020");
    struct Case {
        const char* name;
        std::vector<LiquidationLoan> loans;
        std::vector<LiquidationProduct> products;
        QString refusal;   // empty: every account exists
    };
    // The texts are compared whole, so a change of wording in the check has to be made here too.
    // The pair of rows with 4040 differs just in the flag: "S" is refused for the interest
    // account, "N" passes with 0. In the case with 7777 and 3030 both are missing and the loan's
    // account is the one named.
    const std::vector<Case> cases = {
        {"every account exists", {loan("1010")}, {product("Ahorro", "2020", "1010", "S")}, {}},
        {"a loan's account missing", {loan("1010"), loan("9999")}, {},
         QStringLiteral("La cuenta: 9999 no existe en el catalog de cuentas")},
        {"a product's account missing", {loan("1010")}, {product("Ahorro", "3030", "1010", "N")},
         QStringLiteral("La cuenta: 3030 del producto Ahorro no existe en el catalogo de cuentas")},
        {"an interest account missing where the product computes interest", {}, {product("Aporte", "2020", "4040", "S")},
         QStringLiteral("La cuenta de intereses : 4040 del producto Aporte no existe en el catalogo de cuentas")},
        {"an interest account missing where it computes none", {}, {product("Aporte", "2020", "4040", "N")}, {}},
        {"a row the filter hides is not asked", {}, {product("Custodia", "5050", "", "N", "ORI")}, {}},
        {"the loans come first", {loan("7777")}, {product("Ahorro", "3030", "", "N")},
         QStringLiteral("La cuenta: 7777 no existe en el catalog de cuentas")},
        {"nothing listed", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists of the previous case would otherwise stay and be checked again.
        ctx.reset();
        for (const auto& l : c.loans) ctx.curcrprestamo01.append(l);
        for (const auto& p : c.products) ctx.curdededucaso01.append(p);
        // Passing false takes the "ORI" and "DES" rows out of sight, which is why the missing
        // account 5050 of the custody row gives no refusal.
        ctx.hideCustodyRows(false);
        CheckRefusal refusal;
        const int answer = LiquidationChecks(conn(), ctx).met_verificacuentas(&refusal);
        // The answer is a number: 0 when the accounts exist, 1 when one is missing, with the
        // reason left in the refusal passed by pointer.
        EXPECT_EQ(answer, c.refusal.isEmpty() ? 0 : 1);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(refusal.text, c.refusal);
            EXPECT_EQ(refusal.title, QStringLiteral("Mensaje del sistema"));
        }
    }
    // Marked or not, every listed row is asked; the chart is read once however many rows.
    ctx.reset();
    // Forty loans and forty products that compute interest make 120 accounts to look up, and i % 2
    // marks every second product with naplica 1.
    for (int i = 0; i < 40; ++i) {
        LiquidationProduct p = product("Ahorro", "2020", "1010", "S");
        p.naplica = i % 2;
        ctx.curdededucaso01.append(p);
        ctx.curcrprestamo01.append(loan("1010"));
    }
    // The counter is cleared here so that the statements of the cases above stay out of the count.
    conn().resetStatementCount();
    // The caller may pass no refusal when the number is enough.
    EXPECT_EQ(LiquidationChecks(conn(), ctx).met_verificacuentas(nullptr), 0);
    EXPECT_EQ(conn().statementsSent(), 1);
}

// This needs no database: the options are worked out from the letters and a fixed client code,
// hence TEST and not TEST_P.
TEST(LiquidationPayoutOptionsTest, LettersAndClients) {
    struct Case {
        const char* letters;
        const char* client;
        // Enabled: Solicitud, Transferencia, Producto, Cuenta Contable, Cuenta Transitoria.
        const char* enabled;
        bool transitShown;
    };
    // The letters are not the marks shown in the result: "C" enables both Solicitud and Cuenta
    // Transitoria, and "T" enables Cuenta Contable. "PPPPT" gives just Producto, so a fifth letter
    // does not count. A client code beginning with 0032, such as "003201", shows the transitory
    // account and turns off Solicitud, Transferencia and Producto, so "CNPT" shrinks to "---CT";
    // 0220 changes nothing.
    const std::vector<Case> cases = {
        {"", "", "-----", false},          {"C", "", "S---T", false},      {"N", "", "-N---", false},
        {"P", "", "--P--", false},         {"T", "", "---C-", false},      {"CP", "", "S-P-T", false},
        {"PPPPT", "", "--P--", false},     {" X ", "", "-----", false},    {"CNPT", "", "SNPCT", false},
        {"CNPT", "0032", "---CT", true},   {"P", "003201", "-----", true}, {"CNPT", "0220", "SNPCT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + "/" + c.client);
        const PayoutOptions o = met_validasobrante(QString::fromLatin1(c.letters), Installation::fixed(QString::fromLatin1(c.client)));
        QString got;
        got += o.chkcheque.enabled ? u'S' : u'-';
        got += o.chkndebito.enabled ? u'N' : u'-';
        got += o.chkproducto.enabled ? u'P' : u'-';
        got += o.chkctaconta.enabled ? u'C' : u'-';
        got += o.chktransitoria.enabled ? u'T' : u'-';
        EXPECT_EQ(got, QString::fromLatin1(c.enabled));
        // A shown value left unset counts as not shown here.
        EXPECT_EQ(o.chktransitoria.shown.value_or(false), c.transitShown);
        EXPECT_FALSE(o.cmbcuenta.enabled);
        // The type group must be hidden explicitly: an unset value would fail, unlike the check on
        // the transitory account above.
        EXPECT_EQ(o.opgtipsolic.shown, std::optional<bool>(false));
    }
}

TEST_P(LiquidationChecksTest, TheEmployerColumnProbe) {
    const QString routine = QStringLiteral("USP_Sel_General_CargCampoActivo_Filter");
    EXPECT_FALSE(met_activar_cusafecliq(conn())) << "the procedure missing";
    QStringList asked;
    // The lambda below holds this by reference, so one registration can fail, answer without a row
    // or answer with a row as the test moves on.
    enum { Fails, NoRow, Row } answer = Fails;
    ServerCatalog::instance().addProcedure(routine, [&](const ServerCall& call) {
        // The arguments are kept to check their order, the table first and the column second.
        asked = {call.args[0].toString(), call.args[1].toString()};
        if (answer == Fails) {
            if (call.message) *call.message = QStringLiteral("falló");
            return false;
        }
        *call.out = Cursor({QStringLiteral("cactivo")});
        // NoRow still hands back a cursor with its column, so the probe has to look at the rows
        // and not just at the success of the call.
        if (answer == Row) call.out->append({Value("S")});
        return true;
    });
    // The catalogue outlives the test and the lambda refers to its locals, so TearDown must find
    // the name here and remove the routine.
    registered << routine;
    EXPECT_FALSE(met_activar_cusafecliq(conn())) << "the call failed";
    EXPECT_EQ(asked, (QStringList{"asinttrab", "cusafecliq"}));
    answer = NoRow;
    EXPECT_FALSE(met_activar_cusafecliq(conn()));
    answer = Row;
    EXPECT_TRUE(met_activar_cusafecliq(conn()));
}

VELNOR_DB_TEST_SUITE(LiquidationChecksTest);
