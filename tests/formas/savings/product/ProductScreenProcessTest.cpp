// The product screen's processes on both engines: the lists and the user's row read at
// opening, the client-0287 switch and its failure, the proposed priority, the save rules
// in their order with the account refusal, the delete's existence tests and the
// authorised users with their dialog's save.
#include "ProductScreenFixture.h"

#include "formas/savings/product/AuthorisedUsers.h"
#include "formas/savings/product/ProductPriority.h"
#include "formas/savings/product/ProductReader.h"
#include "formas/savings/product/ProductSaveRules.h"
#include "formas/savings/product/ProductSetup.h"

#include "db/DataSession.h"
#include "schema/ServerCatalog.h"

namespace {

class ProductProcessTest : public ProductScreenTest {};
VELNOR_DB_TEST_SUITE(ProductProcessTest);

// The lists as the screen shows them; a list whose table cannot be read stays empty and
// says nothing.
TEST_P(ProductProcessTest, ListsReadAtOpening) {
    ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar estadounidense', '$')"));
    addMovementType("0001", "Retiro ", "-");
    addProduct("0001", "Ahorro", {{"cGenerPlan", "S"}, {"cusadistri", "N"}});
    addProduct("0002", "Redistribuido", {{"cGenerPlan", "S"}, {"cusadistri", "S"}});
    ASSERT_TRUE(conn().exec("DROP TABLE crcodlinea"));
    DataSession session;
    ProductSetup setup(session);
    setup.readLists();
    EXPECT_EQ(session.cursor("curMovimientos").value(0, 0).toString(), "Retiro (Desc Retiro)");
    const Cursor& currencies = session.cursor("CurMoneda");
    ASSERT_GE(currencies.rowCount(), 1);
    EXPECT_EQ(currencies.value(currencies.rowCount() - 1, 0).toString(), "Dólar estadounidense");
    const Cursor& origins = session.cursor("curprorige");
    ASSERT_EQ(origins.rowCount(), 1);
    EXPECT_EQ(origins.value(0, 1).toString(), "0001");
    EXPECT_TRUE(session.cursor("curLineaCredi").isEmpty());
    EXPECT_TRUE(dialogs.empty());
}

// The user's row: its right over disbursement restrictions; client 0287's codes of the
// time-based savings, and a failed read of them that keeps the screen closed with the
// server's error.
TEST_P(ProductProcessTest, ScreenStartUserRowAndTimeSavings) {
    ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari, cprestdese) VALUES ('ANA', 'Ana Mora', 'S')"));
    ASSERT_TRUE(conn().exec("INSERT INTO deranahorr (ccodeductm) VALUES ('0007')"));
    const Installation in = Installation::fixed("028700", {"deparamgen.ccodeductm", "deranahorr.ccodeductm"},
                                                {product_setup::kTimeSavingsProcedure});
    DataSession session;
    ProductSetup setup(session);
    ASSERT_TRUE(setup.screenStart(in));
    EXPECT_TRUE(setup.userMayRestrict());
    EXPECT_TRUE(setup.prp_cahortiempo());
    EXPECT_EQ(setup.prp_ccodeductm(), "0007");

    // Without the procedure the switch stays off and nothing is read.
    ASSERT_TRUE(setup.screenStart(Installation::fixed("028700", {"deparamgen.ccodeductm", "deranahorr.ccodeductm"})));
    EXPECT_FALSE(setup.prp_cahortiempo());

    ASSERT_TRUE(conn().exec("DROP TABLE deranahorr"));
    EXPECT_FALSE(setup.screenStart(in));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudieron leer los ahorros con porcentaje por tiempo."));
    EXPECT_TRUE(dialogs.last().text.contains("deranahorr", Qt::CaseInsensitive)) << dialogs.last().text.toStdString();
}

// The proposal compares the stored priorities as numbers; 0 for an empty catalogue; the
// last entry of the list is 998.
TEST_P(ProductProcessTest, ProposedPriorityIsNumeric) {
    EXPECT_EQ(product_priority::proposed(), 0);
    addProduct("0001", "A", {{"cprioridad", "9"}});
    addProduct("0002", "B", {{"cprioridad", "12"}});
    EXPECT_EQ(product_priority::proposed(), 13);
    addProduct("0003", "C", {{"cprioridad", "998"}});
    EXPECT_EQ(product_priority::proposed(), 998);
}

class ProductSaveRulesTest : public ProductScreenTest {
protected:
    // A new product of client `client` as the screen starts it, with code and name.
    ProductSurfaceState product(const QString& client = "000100") {
        m_list = listFor(client);
        ProductReader reader(conn(), *m_list);
        ProductSurfaceState s(reader.newProduct());
        s.set("txtcoddedu", Value(qint64(5)));
        s.set("txtcoddescr", Value("Ahorro navideño"));
        s.set("cmbmoneda", Value("001"));
        s.tick("chkutilizacuota", true);
        s.set("optcestadoact", Value(1));
        s.set("optcestadoren", Value(2));
        s.set("optcestadoliq", Value(2));
        s.set("txtcrutadocum", Value("/plantillas/contrato.odt"));
        s.tick("chkrestricdes", true);
        s.set("txtcprefijopr", Value("AHNV"));
        return s;
    }
    SaveRulesOutcome check(const ProductSurfaceState& s, bool userMayRestrict = false) {
        return product_rules::checkSave(s, {&*m_list, QDate(2024, 5, 20), userMayRestrict});
    }
    std::optional<ProductColumnList> m_list;
};
VELNOR_DB_TEST_SUITE(ProductSaveRulesTest);

// The messages' texts, each cut to the length of the beginning expected of it.
QStringList texts(const SaveRulesOutcome& o, const QStringList& expected) {
    QStringList t;
    for (size_t i = 0; i < o.messages.size(); ++i)
        t << o.messages[i].text.left(int(i) < expected.size() ? expected[int(i)].size() : 40);
    return t;
}
#define EXPECT_MESSAGES(outcome, ...)                          \
    do {                                                       \
        const QStringList expected_{__VA_ARGS__};              \
        EXPECT_EQ(texts(outcome, expected_), expected_);       \
    } while (0)

TEST_P(ProductSaveRulesTest, MessagesInOrderStopsAndTheReminder) {
    ProductSurfaceState good = product();
    EXPECT_FALSE(check(good).refused);
    EXPECT_TRUE(check(good).messages.empty());

    // A missing description, then the last-interest date after today: stop, no reminder.
    ProductSurfaceState stop = product();
    stop.set("txtcoddescr", Value(""));
    stop.tick("chkintereses", true);
    stop.set("txtultcali", Value(QDate(2024, 5, 21)));
    SaveRulesOutcome o = check(stop);
    EXPECT_TRUE(o.refused);
    EXPECT_TRUE(o.stopped);
    EXPECT_MESSAGES(o, "Alguno de los campos requeridos", "La fecha de último cálculo de intereses");
    // Allowed with a later date: the reminder ends the rules.
    stop.tick("chkfecsup", true);
    o = check(stop);
    EXPECT_MESSAGES(o, "Alguno de los campos requeridos", "Estimado usuario:\n\nEste producto fue");

    // Negative special contracts stop; 0 passes.
    ProductSurfaceState contracts = product();
    contracts.set("txtnconesp", Value(qint64(-1)));
    contracts.tick("chkintereses", true);
    o = check(contracts);
    EXPECT_TRUE(o.stopped);
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_EQ(o.messages[0].page, 1);

    // Rules 6 to 11 each refuse, in order, and the reminder still follows.
    ProductSurfaceState many = product();
    many.set("optcestadoren", Value(0));
    many.tick("chkutilizacuota", false);
    many.tick("chkmanejastatus", true);
    many.tick("chkcusadistri", true);
    many.set("txtcrutadocum", Value(" "));
    many.set("spnmtominimo", Value(Decimal(100)));
    many.set("spnmtomaximo", Value(Decimal(50)));
    many.tick("chkintereses", true);
    o = check(many);
    EXPECT_FALSE(o.stopped);
    EXPECT_MESSAGES(o, "EL MONTO MINIMO NO PUEDE SER MAYOR", "Es necesario que indique la condición",
                    "Es necesario que indique si el producto", "No ha definido el estado para excluir",
                    "No ha definido el producto origen", "Debe ingresar la ruta del contrato ",
                    "Estimado usuario:\n\nEste producto fue");
    EXPECT_TRUE(o.messages[1].text.contains("en renuncia"));
    // A maximum of 0 is no maximum.
    many = product();
    many.set("spnmtominimo", Value(Decimal(100)));
    EXPECT_FALSE(check(many).refused);
}

// Each non-blank account must be an active posting account of the product's currency.
TEST_P(ProductSaveRulesTest, AccountsRefuseTheSave) {
    addAccount("1-01", "Ahorros");
    addAccount("1-02", "Título", false);
    addAccount("1-03", "Inactiva");
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cctaactiva = 'N' WHERE ccuentacon = '1-03'"));
    addAccount("1-04", "Dólares", true, "002");
    const struct {
        const char* box;
        const char* account;
        const char* message;   // empty: accepted
    } cases[] = {
        {"txtcuentacont", "", ""},
        {"txtcuentacont", "1-01", ""},
        {"txtcuentacont", "9-99", "La cuenta contable del principal no es válida "},
        {"txtcuentaco2", "9-99", "La cuenta contable de intereses no es válida "},
        {"txtctagast", "1-02", "Solamente se aceptan cuentas de auxiliar"},
        {"txtcuentacont", "1-03", "Solamente se aceptan cuentas activas."},
        {"txtctagast", "1-04", "La moneda de la cuenta contable es diferente de la moneda del producto."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.account);
        ProductSurfaceState s = product();
        s.set(c.box, Value(c.account));
        const SaveRulesOutcome o = check(s);
        EXPECT_EQ(o.refused, *c.message != 0);
        if (*c.message) {
            ASSERT_FALSE(o.messages.empty());
            EXPECT_EQ(o.messages[0].text, c.message);
            EXPECT_EQ(o.messages[0].focus, c.box);
        }
    }
    // A failed look-up refuses with the server's text under ours.
    ASSERT_TRUE(dropTable(QStringLiteral("cocatalogo")));
    ProductSurfaceState s = product();
    s.set("txtcuentacont", Value("1-01"));
    const SaveRulesOutcome o = check(s);
    EXPECT_TRUE(o.refused);
    EXPECT_TRUE(o.messages.at(0).text.startsWith("No se pudo consultar la cuenta contable 1-01."));
}

// Members restricted on the product keep the restriction on; for client 0044 only a user
// with the right is asked; the percentage of the online channels as the server judges.
TEST_P(ProductSaveRulesTest, RestrictionAndServerRules) {
    ASSERT_TRUE(conn().exec("INSERT INTO derestriah (cidasociad, ccoddeducc) VALUES ('1-0001', '0005')"));
    ProductSurfaceState s = product();
    s.tick("chkrestricdes", false);
    SaveRulesOutcome o = check(s);
    ASSERT_TRUE(o.refused);
    EXPECT_TRUE(o.messages[0].text.startsWith("Existen asociados que manejan restricción"));
    s = product("004400");
    s.tick("chkrestricdes", false);
    EXPECT_FALSE(check(s).refused) << "client 0044 without the right";
    EXPECT_TRUE(check(s, true).refused);

    ServerCatalog::instance().addProcedure(product_rules::kMaxPercentProcedure, [](const ServerCall& call) {
        Cursor c(QStringList{"cprodujoin", "cmensajeus"});
        c.append({Value(call.args[1].toString() == "S" ? "S" : "N"), Value("El porcentaje excede el permitido")});
        if (call.out) *call.out = c;
        return true;
    });
    ProductSurfaceState gl = product("015600");
    gl.tick("chkcporcegagl", true);
    o = check(gl);
    ServerCatalog::instance().remove(product_rules::kMaxPercentProcedure);
    ASSERT_TRUE(o.refused);
    EXPECT_EQ(o.messages[0].text, "El porcentaje excede el permitido");
}

// The five tables that keep a product; rows in any refuse, a failed read too.
TEST_P(ProductProcessTest, DeleteHoldings) {
    EXPECT_EQ(product_rules::holdings("0005"), product_rules::Holdings::None);
    for (const QString& table : product_rules::holdingTables()) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_TRUE(conn().exec(QString("INSERT INTO %1 (ccoddeducc) VALUES ('0005')").arg(table).replace(
                                    "(ccoddeducc) VALUES ('0005')",
                                    table == "dederecarg" ? "(ccodcargos, ccoddeducc) VALUES ('0001', '0005')"
                                    : table == "detipotasa" ? "(ccoditasas, ccoddeducc) VALUES ('001', '0005')"
                                    : table == "dededucaso" ? "(cidasociad, cnumdeducc, ccoddeducc) VALUES ('1', '001', '0005')"
                                                            : "(ccoddeducc) VALUES ('0005')")))
            << conn().lastError().toStdString();
        EXPECT_EQ(product_rules::holdings("0005"), product_rules::Holdings::Found);
        EXPECT_EQ(product_rules::holdings("0006"), product_rules::Holdings::None);
        ASSERT_TRUE(conn().exec(QString("DELETE FROM %1").arg(table)));
    }
    ASSERT_TRUE(conn().exec("DROP TABLE degirotran"));
    QString why;
    EXPECT_EQ(product_rules::holdings("0005", &why), product_rules::Holdings::Unreadable);
    EXPECT_EQ(product_rules::deleteRefusal(product_rules::Holdings::Found, {}).text, " EL CODIGO DE DEDUCCION NO PUEDE SER EXCLUIDO ");
}

// The authorised users: an unknown user listed with an empty name; the dialog's save
// refused without the modify right, and with it written in one go with an audit line per
// grant and revocation.
TEST_P(ProductProcessTest, AuthorisedUsers) {
    ASSERT_TRUE(conn().exec("INSERT INTO dcfpusauto (ccoddeducc, ccodigousu) VALUES ('0013', 'ANA'), ('0013', 'GONE')"));
    Cursor list;
    ASSERT_TRUE(authorised_users::cargar_usuarios("0013", list));
    ASSERT_EQ(list.rowCount(), 2);
    list.sort({"codigo"});
    EXPECT_EQ(list.value(0, "codigo").toString(), "ANA");
    EXPECT_EQ(list.value(1, "codigo").toString(), "GONE");
    EXPECT_EQ(list.value(1, "nombre").toString(), "");
    ASSERT_TRUE(authorised_users::cargar_usuarios("0014", list));
    EXPECT_TRUE(list.isEmpty());

    AuthorisedUsersEdit edit("0013", "0402003");
    ASSERT_TRUE(edit.load());
    EXPECT_TRUE(edit.remove("GONE"));
    EXPECT_FALSE(edit.add("ANA", "Ana"));
    grantRights("ANA", "0402003", {1, 2, 4, 5});
    EXPECT_EQ(edit.save(), AuthorisedUsersEdit::Saved::NoRight);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dcfpusauto"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
    grantRights("ANA", "0402003", {3});
    ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Mora')"));
    EXPECT_TRUE(edit.add("LUIS", "Luis Mora"));
    EXPECT_EQ(edit.save(), AuthorisedUsersEdit::Saved::Done);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dcfpusauto WHERE ccoddeducc = '0013' AND ccodigousu IN ('ANA', 'LUIS')"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dcfpusauto"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gebitacora WHERE cformasist = 'dcfpautous' AND caccioneje IN ('1', '3')"), 2);
}

}  // namespace
