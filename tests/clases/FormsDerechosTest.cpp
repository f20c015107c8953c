// frmderechos on scratch origin, master and detail tables: the two lists, the order
// option, the moves, and the save that replaces the master's detail rows.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/frmderechos.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "services/GlobalState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

const QString kOption = QStringLiteral("0000004");

// Charges offered to a product: only the active ones; the detail table names the
// product column otherwise than the product's key.
class ChargesScreen : public frmderechos {
public:
    QStringList refusedRemovals;
    ChargesScreen() {
        prp_tablaorigen = "zzcargo";
        prp_campoorigen = {"ccodcargo", "cdescripci"};
        prp_ordenorigen = "zzcargo.ccodcargo";
        prp_condicionorigen = {"cactivo = ?", {"S"}};
        prp_rel_origendetalle = "ccodcargo";
        group()->propnombretabla = "zzproducto";
        group()->propcampostabla = {"ccodprodu", "cdescprodu"};
        group()->prop_ordentabla = {"zzproducto.ccodprodu"};
        group()->propdescritabla = "Cargos por producto";
        group()->prp_nomtabladet = "zzcargoxpro";
        group()->prp_camptabldet = {"ccodcargo", "cproducto"};
        group()->prp_curdetalles = "curcargoxpro";
    }
    QTreeWidget* available() { return lstdisponibles; }
    QTreeWidget* assigned() { return lstderecho; }
    void select(QTreeWidget* list, const QString& code) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == code) list->setCurrentItem(list->topLevelItem(i));
    }

protected:
    bool canRemove(const QStringList& codes) override {
        if (!codes.contains("C03")) return true;
        refusedRemovals << codes;
        return false;
    }
};

class FormsDerechosTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        globalsForUpdate().vpbc_codiopcion = kOption;
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcargo (ccodcargo VARCHAR(3) PRIMARY KEY, cdescripci VARCHAR(30),"
                                " cactivo VARCHAR(1))"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zzproducto (ccodprodu VARCHAR(4) PRIMARY KEY, cdescprodu VARCHAR(30))"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcargoxpro (ccodcargo VARCHAR(3) NOT NULL, cproducto VARCHAR(4) NOT NULL,"
                                " PRIMARY KEY (ccodcargo, cproducto))"));
        conn().exec("INSERT INTO zzcargo VALUES ('C01', 'Papelería', 'S'), ('C02', 'Avalúo', 'S'),"
                    " ('C03', 'Comisión', 'S'), ('C04', 'Inactivo', 'N'), ('C05', 'Timbres', 'S')");
        conn().exec("INSERT INTO zzproducto VALUES ('0001', 'Ahorro'), ('0002', 'Aportes')");
        conn().exec("INSERT INTO zzcargoxpro VALUES ('C03', '0001'), ('C01', '0001'), ('C05', '0002')");
    }

    QStringList stored(const QString& product) {
        Cursor c;
        conn().exec("SELECT ccodcargo FROM zzcargoxpro WHERE cproducto = ? ORDER BY ccodcargo", {product}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }

    std::unique_ptr<ChargesScreen> open() {
        auto s = std::make_unique<ChargesScreen>();
        EXPECT_TRUE(s->start());
        return s;
    }
};

// The master shown with its assigned items on the right and, on the left, the origin
// rows that meet the condition and are not assigned; the order option swaps the columns.
TEST_P(FormsDerechosTest, ListsShowOfferedAndAssignedItems) {
    auto s = open();
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcodigo")->text(), "0001");
    EXPECT_EQ(s->findChild<QLineEdit*>("txtdetalle")->text(), "Ahorro");
    EXPECT_EQ(s->assignedCodes(), QStringList({"C01", "C03"}));
    EXPECT_EQ(s->availableCodes(), QStringList({"C02", "C05"}));   // C04 is not offered
    s->setOptorden(2);
    EXPECT_EQ(s->availableCodes(), QStringList({"C02", "C05"}));   // Avalúo, Timbres
    EXPECT_EQ(s->assignedCodes(), QStringList({"C03", "C01"}));    // Comisión, Papelería
    EXPECT_EQ(s->assigned()->topLevelItem(0)->text(0), "Comisión");
    EXPECT_EQ(s->assigned()->topLevelItem(0)->text(1), "C03");
    s->group()->runButton(MaintenanceGroup::Next);
    EXPECT_EQ(s->assignedCodes(), QStringList({"C05"}));
    EXPECT_EQ(s->availableCodes(), QStringList({"C02", "C03", "C01"}));
}

// Items move only while editing; the save replaces the master's rows by the right list
// and leaves the other master's rows alone.
TEST_P(FormsDerechosTest, SaveReplacesTheDetailRowsByTheRightList) {
    auto s = open();
    s->moveToAssigned(true);   // browsing: nothing moves
    EXPECT_EQ(s->assignedCodes(), QStringList({"C01", "C03"}));
    EXPECT_FALSE(s->findChild<QPushButton*>("cmdpasauno")->isEnabled());

    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(s->findChild<QPushButton*>("cmdpasauno")->isEnabled());
    s->select(s->available(), "C05");
    s->findChild<QPushButton*>("cmdpasauno")->click();
    s->select(s->assigned(), "C01");
    s->findChild<QPushButton*>("cmdquitauno")->click();
    EXPECT_EQ(s->assignedCodes(), QStringList({"C03", "C05"}));
    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(stored("0001"), QStringList({"C03", "C05"}));
    EXPECT_EQ(stored("0002"), QStringList({"C05"}));
    EXPECT_EQ(conn().scalar("SELECT cdescprodu FROM zzproducto WHERE ccodprodu = '0001'").toString(), "Ahorro");
    EXPECT_EQ(s->assignedCodes(), QStringList({"C03", "C05"}));
}

// A screen's check can keep items on the right; emptying the right list and saving
// removes every row of the master.
TEST_P(FormsDerechosTest, RemovalsPassTheScreensCheck) {
    auto s = open();
    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Modify));
    s->moveToAvailable(true);
    EXPECT_EQ(s->assignedCodes(), QStringList({"C01", "C03"}));
    EXPECT_EQ(s->refusedRemovals, QStringList({"C01", "C03"}));
    s->select(s->assigned(), "C01");
    s->moveToAvailable(false);
    EXPECT_EQ(s->assignedCodes(), QStringList({"C03"}));
    s->group()->runButton(MaintenanceGroup::Cancel);
    EXPECT_EQ(s->assignedCodes(), QStringList({"C01", "C03"}));   // cancel shows the stored rows

    s->group()->runButton(MaintenanceGroup::Next);
    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Modify));
    s->moveToAvailable(true);
    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Save));
    EXPECT_TRUE(stored("0002").isEmpty());
    EXPECT_EQ(stored("0001"), QStringList({"C01", "C03"}));
}

// met_ingredatbus shows the master of the key (the first when empty); a new master is
// written with its lines; a delete removes the master and its rows.
TEST_P(FormsDerechosTest, SearchNewAndDelete) {
    auto s = open();
    ASSERT_TRUE(s->met_ingredatbus({"0002"}));
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcodigo")->text(), "0002");
    ASSERT_TRUE(s->met_ingredatbus());
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcodigo")->text(), "0001");

    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::New));
    EXPECT_TRUE(s->assignedCodes().isEmpty());
    EXPECT_EQ(s->availableCodes(), QStringList({"C01", "C02", "C03", "C05"}));
    s->findChild<QLineEdit*>("txtcodigo")->setText("0003");
    s->findChild<QLineEdit*>("txtdetalle")->setText("Navideño");
    s->select(s->available(), "C02");
    s->moveToAssigned(false);
    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(stored("0003"), QStringList({"C02"}));
    EXPECT_EQ(conn().scalar("SELECT cdescprodu FROM zzproducto WHERE ccodprodu = '0003'").toString(), "Navideño");

    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(s->group()->runButton(MaintenanceGroup::Delete));
    EXPECT_TRUE(stored("0003").isEmpty());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzproducto").toInt(), 2);
    EXPECT_EQ(stored("0001"), QStringList({"C01", "C03"}));
}

// Two masters share a code under two kinds: the detail table names the master by its
// code and the kind, and the screen of one kind sets the kind in prp_condiciondetalle.
class KindChargesScreen : public ChargesScreen {
public:
    explicit KindChargesScreen(const QString& kind) {
        group()->prp_nomtabladet = "zzcargoxtip";
        group()->prp_curdetalles = "curcargoxtip";
        prp_condiciondetalle = {{"ctipo", Value(kind)}};
    }
};

class FormsDerechosKindTest : public FormsDerechosTest {
protected:
    void SetUp() override {
        FormsDerechosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcargoxtip (ctipo VARCHAR(1) NOT NULL, ccodcargo VARCHAR(3) NOT NULL,"
                                " cproducto VARCHAR(4) NOT NULL, PRIMARY KEY (ctipo, ccodcargo, cproducto))"));
        conn().exec("INSERT INTO zzcargoxtip VALUES ('A', 'C01', '0001'), ('B', 'C02', '0001'), ('B', 'C03', '0001'),"
                    " ('A', 'C05', '0002')");
    }

    QStringList storedOf(const QString& kind, const QString& product) {
        Cursor c;
        conn().exec("SELECT ccodcargo FROM zzcargoxtip WHERE ctipo = ? AND cproducto = ? ORDER BY ccodcargo",
                    {kind, product}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }

    std::unique_ptr<KindChargesScreen> openKind(const QString& kind) {
        auto s = std::make_unique<KindChargesScreen>(kind);
        EXPECT_TRUE(s->start());
        return s;
    }
};

// Each kind's screen shows only its own lines, and its saves write them with the kind
// and replace only them: the other kind's lines of the same code stay as they were.
TEST_P(FormsDerechosKindTest, KindsSharingACodeKeepTheirOwnLines) {
    auto b = openKind("B");
    EXPECT_EQ(b->assignedCodes(), QStringList({"C02", "C03"}));
    EXPECT_EQ(b->availableCodes(), QStringList({"C01", "C05"}));

    auto a = openKind("A");
    EXPECT_EQ(a->assignedCodes(), QStringList({"C01"}));
    ASSERT_TRUE(a->group()->runButton(MaintenanceGroup::Modify));
    a->moveToAssigned(true);
    EXPECT_EQ(a->assignedCodes(), QStringList({"C01", "C02", "C03", "C05"}));
    ASSERT_TRUE(a->group()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(storedOf("A", "0001"), QStringList({"C01", "C02", "C03", "C05"}));
    EXPECT_EQ(storedOf("B", "0001"), QStringList({"C02", "C03"}));
    EXPECT_EQ(storedOf("A", "0002"), QStringList({"C05"}));

    ASSERT_TRUE(a->group()->runButton(MaintenanceGroup::Modify));
    a->select(a->assigned(), "C02");
    a->moveToAvailable(false);
    ASSERT_TRUE(a->group()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(storedOf("A", "0001"), QStringList({"C01", "C03", "C05"}));
    EXPECT_EQ(storedOf("B", "0001"), QStringList({"C02", "C03"}));

    ASSERT_TRUE(b->met_ingredatbus({"0001"}));
    EXPECT_EQ(b->assignedCodes(), QStringList({"C02", "C03"}));
}

// A new master's lines carry the kind; deleting a master removes only its kind's lines.
TEST_P(FormsDerechosKindTest, NewAndDeleteStayWithinTheKind) {
    auto b = openKind("B");
    ASSERT_TRUE(b->group()->runButton(MaintenanceGroup::New));
    b->findChild<QLineEdit*>("txtcodigo")->setText("0003");
    b->findChild<QLineEdit*>("txtdetalle")->setText("Plazo");
    b->select(b->available(), "C05");
    b->moveToAssigned(false);
    ASSERT_TRUE(b->group()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(storedOf("B", "0003"), QStringList({"C05"}));
    EXPECT_TRUE(storedOf("A", "0003").isEmpty());

    ASSERT_TRUE(b->met_ingredatbus({"0001"}));
    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(b->group()->runButton(MaintenanceGroup::Delete));
    EXPECT_TRUE(storedOf("B", "0001").isEmpty());
    EXPECT_EQ(storedOf("A", "0001"), QStringList({"C01"}));
    EXPECT_EQ(storedOf("A", "0002"), QStringList({"C05"}));
    EXPECT_EQ(storedOf("B", "0003"), QStringList({"C05"}));
}

VELNOR_DB_TEST_SUITE(FormsDerechosTest);
VELNOR_DB_TEST_SUITE(FormsDerechosKindTest);

}  // namespace
