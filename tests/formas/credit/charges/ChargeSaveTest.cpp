// The charge's save checks in their order (the first lets the others run; each later
// one ends the chain with its message and focus), the delete check, the after-save check
// of client 0020 and the numbered list of what does not fit.
#include "formas/credit/CreditFixture.h"

#include "formas/credit/charges/ChargeSaveChecks.h"
#include "schema/ServerCatalog.h"

namespace {

using namespace charge;

const QDate kToday(2024, 6, 3);

// A routine registered for one test and removed at its end.
class Registered {
public:
    Registered(const QString& name, ServerRoutine r) : m_name(name) { ServerCatalog::instance().addProcedure(name, std::move(r)); }
    ~Registered() { ServerCatalog::instance().remove(m_name); }

private:
    QString m_name;
};

class ChargeSaveTest : public credittest::CreditScreenTest {
protected:
    std::unique_ptr<ChargeSetup> setup;
    ChargeForm f;

    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-100', 'Ingresos', 'S'),"
             " ('1-000', 'Mayor', 'N')");
        exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo) VALUES ('0001', 'Existente')");
    }
    // A new charge "0005" that passes every check, for the installation given.
    void make(const QString& client = {}, const QStringList& columns = {}, bool costCentres = false) {
        setup = std::make_unique<ChargeSetup>(
            ChargeSetup{ChargeColumnList::build(Installation::fixed(client, columns), costCentres), false});
        f = ChargeForm();
        ChargeRules(f, *setup).newRow(kToday, true);
        f.set(kCode, "5");
        f.set(kDescription, "Comisión");
        f.set(kPercentage, Decimal(2));
        f.focus.clear();
    }
};

// Each check alone, and the first one together with a later one.
TEST_P(ChargeSaveTest, ChecksInOrder) {
    const QString info = "Información del sistema";
    struct Case {
        const char* what;
        std::vector<std::pair<QString, Value>> changes;
        bool isNew;
        QStringList messages;
        QString title;
        QString focus;
    } cases[] = {
        {"a charge that fits", {}, true, {}, {}, {}},
        {"a deferral without its account, with the description empty",
         {{kDeferral, Decimal(10)}, {kDescription, ""}},
         true,
         {"La cuenta Contable del porcentaje a diferir no puede estar vacia", "La descripción del cargo está vacia"},
         info,
         kDescription},
        {"a deferral without its account", {{kDeferral, Decimal(10)}}, true,
         {"La cuenta Contable del porcentaje a diferir no puede estar vacia"}, info, kDeferralAccount},
        {"a deferral with its account", {{kDeferral, Decimal(10)}, {kDeferralAccount, "1-100"}}, true, {}, {}, {}},
        {"no code", {{kCode, ""}}, true, {"El código del cargo está vacio"}, info, kCode},
        {"the code of zeros", {{kCode, "0000"}}, true, {}, {}, {}},
        {"a code that exists", {{kCode, "1"}}, true, {"El Codigo ya Existe"}, "Validando...", kCode},
        {"the same code on a change", {{kCode, "0001"}}, false, {}, {}, {}},
        {"minus on a period charge", {{kBase, kPeriod}, {kPeriodBase, kByPrincipal}, {kOperator, kMinus}}, true,
         {"El operador no puede ser '-' si el cargo se aplica a periodos"}, info, kBase},
        {"no account", {{kAccount, ""}}, true, {}, {}, {}},
        {"a posting account", {{kAccount, "1-100"}}, true, {}, {}, {}},
        {"an account that is no posting account", {{kAccount, "1-000"}}, true, {"La cuenta contable es incorrecta"}, info, {}},
        {"an unknown account behind a blank", {{kAccount, " 9-999"}}, true, {"La cuenta contable es incorrecta"}, info, {}},
        {"an amount of 0 on the principal",
         {{kBase, kPeriod}, {kPeriodBase, kByPrincipal}, {kMethod, kAmountMethod}, {kAmount, Decimal()}},
         true,
         {"El monto del cargo es incorrecto"},
         "Mensaje del sistema ",
         kAmount},
        {"an amount of 0 on a fixed period", {{kBase, kPeriod}, {kPeriodBase, kFixed}, {kMethod, kAmountMethod}}, true,
         {}, {}, {}},
        {"a negative amount on a fixed period",
         {{kBase, kPeriod}, {kPeriodBase, kFixed}, {kMethod, kAmountMethod}, {kAmount, Decimal(-1)}},
         true,
         {"El monto del cargo es incorrecto"},
         "Mensaje del sistema ",
         kAmount},
        {"an amount of 0 in the credit request",
         {{kBase, kDisbursement}, {kMethod, kAmountMethod}, {kRequest, kYes}},
         true,
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        for (const auto& [col, v] : c.changes) f.set(col, v);
        dialogs.clear();
        EXPECT_EQ(saveChecks(f, *setup, c.isNew), c.messages.isEmpty());
        EXPECT_EQ(dialogs.texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(dialogs.last().title, c.title);
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        }
        EXPECT_EQ(f.focus, c.focus);
    }
}

// The disbursement ranges: rows of the charge keep "Utiliza Rango de Desembolso"; a read
// that fails refuses with its own message.
TEST_P(ChargeSaveTest, DisbursementRanges) {
    make();
    exec("INSERT INTO crrangdese (ccodigocar) VALUES ('0005')");
    EXPECT_FALSE(saveChecks(f, *setup, true));
    EXPECT_EQ(dialogs.last().text,
              "Para desmarcar el check de utiliza rango de desembolso, debe eliminar los rangos ya ligados a este cargo en "
              "la opción de Rango de Cargos por Desembolso");
    f.tick(kRanges, true);
    EXPECT_TRUE(saveChecks(f, *setup, true));
    exec("ALTER TABLE crrangdese RENAME TO zz_crrangdese");
    EXPECT_FALSE(saveChecks(f, *setup, true));
    EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia al consultar la base de datos");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    exec("ALTER TABLE zz_crrangdese RENAME TO crrangdese");
}

// "Considera el desembolso a terceros": the first condition that fails names itself.
TEST_P(ChargeSaveTest, ThirdParties) {
    const QString head = "El parámetro: Considera el desembolso a terceros,";
    struct Case {
        QString base, method, op, tail;
    } cases[] = {
        {kApproved, kPercentageMethod, kMinus, " solo aplica cuando el monto se cálcula sobre el desembolso."},
        {kDisbursement, kAmountMethod, kPlus, " solo aplica cuando el método de cálculo sea porcentaje."},
        {kDisbursement, kPercentageMethod, kPlus, " solo aplica cuando el operador aritmético sea resta."},
        {kDisbursement, kPercentageMethod, kMinus, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail.toStdString());
        make({}, {"crcodcargo.cusacreter"});
        f.set(kBase, c.base);
        f.set(kMethod, c.method);
        f.set(kAmount, Decimal(5));
        f.set(kOperator, c.op);
        f.tick(kThirdParties, true);
        dialogs.clear();
        EXPECT_EQ(saveChecks(f, *setup, true), c.tail.isEmpty());
        EXPECT_EQ(dialogs.texts(), c.tail.isEmpty() ? QStringList() : QStringList{head + c.tail});
        if (!c.tail.isEmpty()) EXPECT_EQ(f.focus, kThirdParties);
    }
}

// With cost centres in use, the account of the cost centre is judged by the server; the
// procedure is not in the catalogue, so the check fails until one is registered.
TEST_P(ChargeSaveTest, CostCentreAccounts) {
    make({}, {}, true);
    f.set(kCostCentre, "0002");
    f.set(kAccount, "1-100");
    EXPECT_FALSE(saveChecks(f, *setup, true));
    EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia al validar las cuentas contables por centro de costo.");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    Params received;
    QString verdict = "S";
    Registered check(kCostCentreCheckProcedure, [&](const ServerCall& call) {
        received = call.args;
        if (call.out) {
            call.out->reset({"cprodujoin", "cmensajeus"});
            call.out->append({verdict, "La cuenta no corresponde al centro de costo"});
        }
        return true;
    });
    EXPECT_FALSE(saveChecks(f, *setup, true));
    EXPECT_EQ(dialogs.last().text, "La cuenta no corresponde al centro de costo");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(received, Params({"0002", "0005", "1-100"}));
    verdict = "N";
    dialogs.clear();
    EXPECT_TRUE(saveChecks(f, *setup, true));
    EXPECT_TRUE(dialogs.empty());
}

// A charge a credit line lists is kept; the side tables do not keep it; a failed look-up
// keeps it too.
TEST_P(ChargeSaveTest, DeleteCheck) {
    exec("INSERT INTO crcargperi (ccodigocar) VALUES ('0001')");
    exec("INSERT INTO crrangdese (ccodigocar) VALUES ('0001')");
    EXPECT_TRUE(deleteCheck("0001"));
    exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('0000000001', '0001')");
    EXPECT_FALSE(deleteCheck("0001"));
    EXPECT_EQ(dialogs.last().text, "El Tipo de Cargo no puede ser borrado");
    EXPECT_EQ(dialogs.last().title, "Inconsistencia al borrar");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    exec("ALTER TABLE crcarapxli RENAME TO zz_crcarapxli");
    dialogs.clear();
    EXPECT_FALSE(deleteCheck("0002"));
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    exec("ALTER TABLE zz_crcarapxli RENAME TO crcarapxli");
}

// Client 0020: a charge for future income is checked after its save; what does not fit
// is listed and the user is asked whether to disable it.
TEST_P(ChargeSaveTest, FutureIncomeAfterSave) {
    const QString failure = "Se produjo una inconsistencia ejecutando el procedimiento almacenado: "
                            "USP_Sel_General_CargaParamCargo_Filter. Por favor verifique.";
    make("002000", {"crcodcargo.cusacrefut"});
    f.tick(kFutureIncome, true);
    // Without the check procedure: its failure, and no question.
    afterSave(f, *setup);
    EXPECT_EQ(dialogs.texts(), QStringList({failure}));
    EXPECT_EQ(dialogs.last().title, "Mensaje inconsistencia");

    QStringList problems = {"Cobro periódico", "Sobre financiamiento"};
    Params updated;
    bool updateFails = false;
    Registered check(kFutureIncomeCheckProcedure, [&](const ServerCall& call) {
        call.out->reset({"cdescparam"});
        for (const QString& p : problems) call.out->append({p});
        return true;
    });
    Registered update(kFutureIncomeUpdateProcedure, [&](const ServerCall& call) {
        updated = call.args;
        return !updateFails;
    });
    const QString rule(47, u'=');
    const QString listed = "Los siguientes parámetros no son compatibles con el concepto de créditos sobre ingresos futuros: \n"
                           + rule + "\n1. Cobro periódico\n2. Sobre financiamiento\n" + rule + "\nPor favor verifique.";
    const QString question = "¿Desea deshabilitar los parámetros no compatibles con la lógica de créditos futuros?";
    struct Case {
        int answer;
        bool fails;
        QString sent;
        bool stillTicked;
    } cases[] = {{Dialogs::Yes, false, "S", true}, {Dialogs::No, false, "N", false}, {Dialogs::No, true, "N", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toStdString() + (c.fails ? " failing" : ""));
        f.tick(kFutureIncome, true);
        updateFails = c.fails;
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        dialogs.answer(c.answer);
        afterSave(f, *setup);
        ASSERT_GE(dialogs.count(), 2);
        EXPECT_EQ(dialogs.texts().at(0), listed);
        EXPECT_EQ(dialogs.shown()[0].message.title, "Mensaje de validación");
        EXPECT_EQ(dialogs.texts().at(1), question);
        EXPECT_EQ(dialogs.shown()[1].message.buttons, int(Dialogs::YesNo));
        EXPECT_EQ(updated, Params({"0005", c.sent}));
        EXPECT_EQ(dialogs.count(), c.fails ? 3 : 2);
        if (c.fails)
            EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia ejecutando el procedimiento almacenado: "
                                           "Upd_Creditos_SalvaParamCargo_Filter. Por favor verifique.");
        EXPECT_EQ(f.ticked(kFutureIncome), c.stillTicked);
    }
    // A charge that fits, one not for future income, another client: nothing asked.
    problems.clear();
    dialogs.clear();
    f.tick(kFutureIncome, true);
    afterSave(f, *setup);
    f.tick(kFutureIncome, false);
    afterSave(f, *setup);
    make("009400", {"crcodcargo.cusacrefut"});
    f.tick(kFutureIncome, true);
    problems = {"x"};
    afterSave(f, *setup);
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(ChargeSaveTest);

// The numbered list holds five pieces of under 250 characters: an entry goes to the first
// piece while the running total allows, then to the next pieces as they fill, and an
// entry that finds none is left out.
TEST(ChargeNumberedList, FivePieces) {
    EXPECT_EQ(numberedList({"uno", "dos"}), "1. uno\n2. dos\n");
    QStringList long100;
    for (int i = 0; i < 20; ++i) long100 << QString(100, QChar(u'a' + i));
    const QString shown = numberedList(long100);
    QStringList expected;
    for (int i = 0; i < 14; ++i) expected << QString::number(i + 1) + ". " + long100[i];
    EXPECT_EQ(shown, expected.join(u'\n') + u'\n') << "entries 15 to 20 find no piece";
}

}  // namespace
