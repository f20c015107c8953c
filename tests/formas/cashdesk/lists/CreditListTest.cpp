// The credit loader: the loans the desk lists, the cashier's payment types with and
// without arrears, the concepts per line, the liquidation log, and its failures; the
// cashier's rights and the arrears asked afresh on every reading.
#include "ListsFixture.h"

#include "schema/ServerCatalog.h"

using namespace cashdesk::lists;

class CreditListTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // L1 and L4 (in currency 002) are authorised and at desk 001; L2 is not authorised;
        // L3 is not at this desk; L5 carries a live draft of the member.
        for (const char* line : {"L1", "L2", "L3", "L4", "L5"})
            exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cautoricaj, ccodmoneda) VALUES (?, ?, ?, ?)",
                 {line, QStringLiteral("Línea %1").arg(QLatin1String(line)), QLatin1String(line) == QLatin1String("L2") ? "N" : "S",
                  QLatin1String(line) == QLatin1String("L4") ? "002" : "001"});
        exec("INSERT INTO calinxcaja (ccodigolin, ccodigocaj) VALUES ('L1', '001'), ('L2', '001'), ('L3', '002'),"
             " ('L4', '001'), ('L5', '001')");
        exec("INSERT INTO crcodgesti (ccodigoges, cdetagesti, cbloqacaja) VALUES ('G1', 'Normal', 'N'), ('G2', 'Cobro judicial', 'S')");
    }
    void addLoan(const char* operation, const char* line, const char* balance, const char* action = "G1",
                 const char* member = "100") {
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, ccodigoges, nfrecupago, ncuotapres,"
             " dfepagreal) VALUES (?, ?, ?, ?, ?, 30, 100, ?)",
             {operation, member, line, dec(balance), action, at(d("31/01/2024"))});
    }
    void addDraft(const char* line, const char* annulled, const char* member = "100", qint64 number = 1) {
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, ccodigolin, cnumoperac, corigdeduc, cmovianula, cstatustra)"
             " VALUES (?, ?, ?, 'OP9', 'CR', ?, 'A')",
             {number, member, line, annulled});
    }
    static QStringList operations(const CreditLists& l) {
        QStringList out;
        for (const ListedLoan& loan : l.cur_creditos) out << loan.cnumoperac;
        return out;
    }
    void makeArrears() {
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, cnumoperac, ccodigener, corigdeduc, cstatuspla,"
             " dfechacort, nmtoamorti) VALUES ('100', 'E1', '01', 'OP1', 'L1', 'CR', 'P', ?, 100)",
             {at(d("15/02/2024"))});
    }
};

// The four conditions on a loan: a balance of a cent at least, a line authorised for the
// desks and given to this desk, an action that does not block the desks (and exists), and
// no live draft of the member on the line.
TEST_P(CreditListTest, LoanConditions) {
    struct Loan { const char* operation; const char* line; const char* balance; const char* action; bool listed; };
    const Loan loans[] = {
        {"OP1", "L1", "100.00", "G1", true},
        {"OP2", "L1", "0.01", "G1", true},
        {"OP3", "L1", "0.00", "G1", false},
        {"OP4", "L2", "100.00", "G1", false},   // line not authorised at desks
        {"OP5", "L3", "100.00", "G1", false},   // line of another desk
        {"OP6", "L1", "100.00", "G2", false},   // action blocks the desks
        {"OP7", "L1", "100.00", "XX", false},   // action without a row
        {"OP8", "L4", "100.00", "G1", true},    // another currency: listed, not in the line list
        {"OP9", "L5", "100.00", "G1", false},   // the draft's own loan
        {"OPA", "L5", "50.00", "G1", false},    // another loan on the draft's line
    };
    QStringList expected;
    for (const Loan& l : loans) {
        addLoan(l.operation, l.line, l.balance, l.action);
        if (l.listed) expected << l.operation;
    }
    addLoan("OPB", "L1", "100.00", "G1", "200");   // another member
    addDraft("L5", "N");
    addDraft("L1", "S", "100", 2);                  // annulled: hides nothing
    addDraft("L1", "N", "200", 3);                  // another member's draft

    const CreditLists l = MemberLists(conn(), context()).cargar_creditos();
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(operations(l), expected);
    ASSERT_EQ(l.cur_lineas.size(), 1u);
    EXPECT_EQ(l.cur_lineas[0].ccodigolin, "L1");
    EXPECT_EQ(l.cur_lineas[0].cdetalleli, QString::fromUtf8("Línea L1"));
    const ListedLoan& first = l.cur_creditos.front();
    EXPECT_EQ(first.dias_atraso, 19) << "49 days since 31/01/2024 less 30";
    EXPECT_EQ(first.cautoricaj, "S");
    EXPECT_EQ(first.ccodmoneda, "001");
    EXPECT_EQ(first.loan.value(0, "ncuotapres").toDecimal(), dec("100"));
    EXPECT_EQ(l.cur_creditos[2].ccodmoneda, "002");
    EXPECT_TRUE(dialogs.empty());

    // Once the draft is annulled the line's loans come back.
    exec("UPDATE cagirotran SET cmovianula = 'S' WHERE nconstrans = 1");
    EXPECT_EQ(operations(MemberLists(conn(), context()).cargar_creditos()),
              (QStringList{"OP1", "OP2", "OP8", "OP9", "OPA"}));
}

// The cashier's payment types usable at the desk, never "0004"; with credits in arrears
// only those marked for arrears. The concepts of each line that the cashier was given,
// and every payment type per concept.
TEST_P(CreditListTest, PaymentTypesAndConcepts) {
    addLoan("OP1", "L1", "100.00");
    exec("DELETE FROM catipoabon");   // the test's own payment types, not the installation's
    exec("INSERT INTO catipoabon (ccodtipabo, cdetatipab, cquienutil, ccodoperad, cconatraso) VALUES"
         " ('0001', 'Abono ordinario', 'C', '+', 'S'), ('0002', 'Abono extraordinario', 'C', '+', 'N'),"
         " ('0004', 'Cobro de intereses', 'C', '+', 'S'), ('0005', 'Planilla', 'P', '+', 'S'),"
         " ('0006', 'Cancelación', 'C', '+', 'S')");
    exec("INSERT INTO cadeusuabo (ccodusuaca, ccodtipabo) VALUES ('ANA', '0001'), ('ANA', '0002'), ('ANA', '0004'),"
         " ('ANA', '0005'), ('LUIS', '0006')");
    exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, ccuentacon) VALUES ('C1', 'Abono', '1-01'), ('C2', 'Retiro', '1-02')");
    exec("INSERT INTO crconcxlin (ccodigolin, ccodconcep) VALUES ('L1', 'C1'), ('L1', 'C2'), ('L4', 'C1')");
    exec("INSERT INTO caderconce (ccodusuaca, ccodconcep) VALUES ('ANA', 'C1'), ('LUIS', 'C2')");
    exec("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('C1', '0001'), ('C2', '0006')");

    const auto types = [](const CreditLists& l) {
        QStringList out;
        for (const PaymentType& t : l.cur_tipoabono) out << t.ccodtipabo;
        return out;
    };
    MemberLists lists(conn(), context());
    CreditLists l = lists.cargar_creditos();
    EXPECT_EQ(types(l), (QStringList{"0001", "0002"}));
    ASSERT_EQ(l.cur_concxlin.size(), 2u);
    EXPECT_EQ(l.cur_concxlin[0].ccodigolin, "L1");
    EXPECT_EQ(l.cur_concxlin[0].ccodconcep, "C1");
    EXPECT_EQ(l.cur_concxlin[0].cdetaconce, "Abono");
    EXPECT_EQ(l.cur_concxlin[0].cdetalleli, QString::fromUtf8("Línea L1"));
    EXPECT_EQ(l.cur_concxlin[0].ccuentacon, "1-01");
    EXPECT_EQ(l.cur_concxlin[1].ccodigolin, "L4");
    EXPECT_EQ(l.cur_aboxconc.size(), 2u);

    // The arrears are asked again on this load: no caching.
    EXPECT_FALSE(lists.tiene_creditos_atrasados());
    makeArrears();
    EXPECT_TRUE(lists.tiene_creditos_atrasados());
    EXPECT_EQ(types(lists.cargar_creditos()), QStringList{"0001"});
}

// With the member parameter on, a member with rows in the liquidation log keeps the real
// payment dates; loading a member without rows next turns the flag back to "N", so the
// second member's dates are refreshed through the procedure when it exists.
TEST_P(CreditListTest, LiquidationLogAndPaymentDateRefresh) {
    exec("INSERT INTO asmaestras (cidasociad, ccondasoci, cinstuasoc, ctipoplani) VALUES ('200', 'A', 'E1', '01')");
    exec("INSERT INTO crrecaxliq (cidasociad, cnumoperac, dfechaliqu) VALUES ('100', 'OP1', ?)", {at(d("01/02/2024"))});
    static QStringList called;
    called.clear();
    const QString procedure = QStringLiteral("Usp_Gen_General_ActFecPagRealCr_Filter");
    ASSERT_FALSE(ServerCatalog::instance().hasProcedure(procedure)) << "only probed, never registered";
    ServerCatalog::instance().addProcedure(procedure, [](const ServerCall& call) {
        called << call.args.at(0).toString();
        return true;
    });
    ListsContext k = context();
    k.prp_crecaintcr = QStringLiteral("S");
    k.prp_actufepare = QStringLiteral("S");
    MemberLists lists(conn(), k);
    lists.cargar_creditos();
    EXPECT_EQ(lists.prp_existebitaasoc, "S");
    EXPECT_FALSE(lists.refreshedPaymentDates());
    lists.context.memberId = QStringLiteral("200");
    lists.cargar_creditos();
    EXPECT_EQ(lists.prp_existebitaasoc, "N");
    EXPECT_TRUE(lists.refreshedPaymentDates());
    EXPECT_EQ(called, QStringList{"200"});
    ServerCatalog::instance().remove(procedure);

    // Without the procedure (the installation's probe answers "N") nothing is run.
    lists.context.prp_actufepare = QStringLiteral("N");
    lists.cargar_creditos();
    EXPECT_FALSE(lists.refreshedPaymentDates());
    // Without the member parameter the log is not read and the flag stays as it was.
    lists.prp_existebitaasoc = QStringLiteral("S");
    lists.context.prp_crecaintcr = QStringLiteral("N");
    lists.cargar_creditos();
    EXPECT_EQ(lists.prp_existebitaasoc, "S");
    EXPECT_TRUE(dialogs.empty());
}

// Each failing load of the credit lists shows the engine's text under its title and stops
// with false; a failed log lookup counts as no row and the load goes on. The statements
// go to the error log.
TEST_P(CreditListTest, Failures) {
    addLoan("OP1", "L1", "100.00");
    for (const char* pattern : {"FROM catipoabon", "FROM crconcxlin", "FROM caaboxconc", "FROM crprestamo p JOIN"}) {
        dialogs.clear();
        const CreditLists l = failingLists(pattern, context()).cargar_creditos();
        EXPECT_FALSE(l.ok) << pattern;
        ASSERT_EQ(dialogs.count(), 1) << pattern;
        EXPECT_EQ(dialogs.last().title, "Inconsistencia al ejecutar la consulta");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_TRUE(errorLog().contains(QString::fromLatin1(pattern))) << pattern;
    }
    dialogs.clear();
    ListsContext k = context();
    k.prp_crecaintcr = QStringLiteral("S");
    MemberLists lists = failingLists("FROM crrecaxliq", k);
    lists.prp_existebitaasoc = QStringLiteral("S");
    const CreditLists l = lists.cargar_creditos();
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(operations(l), QStringList{"OP1"});
    EXPECT_EQ(lists.prp_existebitaasoc, "N");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

// maneja_atrasos reads the cashier's row on every reading and refreshes the two other
// rights with it; no row (or a failed read) gives all three false.
TEST_P(CreditListTest, CashierRights) {
    exec("INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar, ctransmora, creimprime, cmanfectra)"
         " VALUES ('ANA', 'x', 'C', 'S', 'N', 'S')");
    MemberLists lists(conn(), context());
    EXPECT_TRUE(lists.maneja_atrasos());
    EXPECT_FALSE(lists.reimprime_recibo);
    EXPECT_TRUE(lists.prp_lmanfectran);
    exec("UPDATE causuarios SET ctransmora = 'N', creimprime = 'S'");
    EXPECT_FALSE(lists.maneja_atrasos());
    EXPECT_TRUE(lists.reimprime_recibo);
    lists.context.codcajero = QStringLiteral("LUIS");
    EXPECT_FALSE(lists.maneja_atrasos());
    EXPECT_FALSE(lists.reimprime_recibo);
    EXPECT_FALSE(lists.prp_lmanfectran);
    MemberLists broken = failingLists("FROM causuarios", context());
    EXPECT_FALSE(broken.maneja_atrasos());
    EXPECT_FALSE(broken.reimprime_recibo);
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(CreditListTest);
