// cmgmantenimie on a scratch catalogue table: navigation, edit mode, rights, the delete
// question, the save transaction and its failures, and the callbacks' order.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/ReportDestination.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "db/ValueChecks.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString kOption = QStringLiteral("0000001");

// A catalogue screen of one table: its controls, its callbacks and nothing else.
class CatalogScreen : public frmsimplenor, public MaintenanceCallbacks {
public:
    cmgmantenimie* grp;
    QLineEdit* txtcodigo;
    QLineEdit* txtdescrip;
    QLineEdit* txtvalor;
    SqlFilter filter;
    QStringList log;
    int userEdits = 0;
    bool refuseStatement = false;
    std::optional<Value> amount;   // written to nmonto as well when set

    CatalogScreen() {
        txtcodigo = new QLineEdit(this);
        txtdescrip = new QLineEdit(this);
        txtvalor = new QLineEdit(this);
        grp = new cmgmantenimie(this);
        grp->setCallbacks(this);
        onUser(txtdescrip, &QLineEdit::textChanged, this, [this] { ++userEdits; });
    }

    QString shown() const { return txtcodigo->text(); }

    void met_ejeciniciar() override {
        log << "met_ejeciniciar";
        grp->propnombretabla = "zzcatalogo";
        grp->propcampostabla = {"ccodigo", "cdescrip", "nvalor", "ctipo"};
        grp->prop_ordentabla = {"zzcatalogo.ccodigo"};
        grp->propdescritabla = "Catálogos";
        grp->propgenerotabla = "M";
        grp->vpbc_filtrdatos = filter;
    }
    void met_inibarmante() override { log << "met_inibarmante"; }
    void met_actuobjssql() override {
        log << "met_actuobjssql";
        const Cursor& r = grp->row();
        txtcodigo->setText(r.value("ccodigo").toString());
        txtdescrip->setText(r.value("cdescrip").toString());
        txtvalor->setText(r.value("nvalor").toString());
    }
    void met_desactvobjs() override {
        log << "met_desactvobjs";
        for (QLineEdit* e : {txtcodigo, txtdescrip, txtvalor}) e->setReadOnly(true);
    }
    void met_actuobjsinc() override {
        log << "met_actuobjsinc";
        for (QLineEdit* e : {txtcodigo, txtdescrip, txtvalor}) {
            e->clear();
            e->setReadOnly(false);
        }
    }
    void met_actuobjsmod() override {
        log << "met_actuobjsmod";
        txtdescrip->setReadOnly(false);
        txtvalor->setReadOnly(false);
    }
    bool met_validsalvar() override {
        log << "met_validsalvar";
        return true;
    }
    bool met_validborrar() override {
        log << "met_validborrar";
        return true;
    }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
        log << (a == MaintenanceAction::Delete ? "met_actusentsql(borrar)" : "met_actusentsql(salvar)");
        const Value valor = qint64(txtvalor->text().toLongLong());
        s.vpbc_insertabla = {{"ccodigo", txtcodigo->text()}, {"cdescrip", txtdescrip->text()},
                             {"nvalor", valor}, {"ctipo", "A"}};
        s.vpbc_updattabla = {{"cdescrip", txtdescrip->text()}, {"nvalor", valor}};
        if (amount) {
            s.vpbc_insertabla.push_back({"nmonto", *amount});
            s.vpbc_updattabla.push_back({"nmonto", *amount});
        }
        return !refuseStatement;
    }
    void met_ejepostsalv() override { log << "met_ejepostsalv"; }
    void met_ejecpostbor() override { log << "met_ejecpostbor"; }
    void onSearch() override { log << "onSearch"; }
    void onPrint() override { log << "onPrint"; }
};

// The same catalogue with its boxes made by a field panel, each with its caption.
class PanelScreen : public frmsimplenor, public MaintenanceCallbacks {
public:
    cmgmantenimie* grp;
    FieldPanel* fields;

    PanelScreen() {
        auto* frame = new QWidget(this);
        fields = new FieldPanel(frame, {
            {.name = "txtcodigo", .caption = "Código:", .kind = FieldKind::Text, .length = 3, .column = "ccodigo"},
            {.name = "txtdescrip", .caption = "Descripción:", .kind = FieldKind::Text, .length = 40, .column = "cdescrip"},
            {.name = "txtmonto", .caption = "Monto Máximo:", .kind = FieldKind::Amount, .mask = "9999999999999.99",
             .column = "nmonto"},
        });
        grp = new cmgmantenimie(this);
        grp->setCallbacks(this);
    }
    void met_ejeciniciar() override {
        grp->propnombretabla = "zzcatalogo";
        grp->propcampostabla = {"ccodigo", "cdescrip", "nvalor", "ctipo", "nmonto"};
        grp->prop_ordentabla = {"zzcatalogo.ccodigo"};
        grp->propdescritabla = "Catálogos";
    }
    void met_actuobjssql() override { fields->read(grp->row()); }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction) override {
        s.vpbc_insertabla = fields->values();
        s.vpbc_insertabla.push_back({"nvalor", qint64(1)});
        s.vpbc_insertabla.push_back({"ctipo", "A"});
        s.vpbc_updattabla = fields->values({"cdescrip", "nmonto"});
        return true;
    }
};

class MaintenanceGroupTest : public DbTest {
protected:
    WatchingDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "zzfpcatalo";
        g.vpbc_detaaplica = "Catálogo de prueba";
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcatalogo (ccodigo VARCHAR(3) PRIMARY KEY,"
                                " cdescrip VARCHAR(30) NOT NULL, nvalor INTEGER NOT NULL CHECK (nvalor >= 0),"
                                " ctipo VARCHAR(1) NOT NULL)"))
            << conn().lastError().toStdString();
        const char* rows[][3] = {{"001", "Uno", "A"}, {"002", "Dos", "B"}, {"003", "Tres", "A"},
                                 {"004", "Cuatro", "B"}, {"005", "Cinco", "A"}};
        for (auto& r : rows)
            ASSERT_TRUE(conn().exec("INSERT INTO zzcatalogo VALUES (?, ?, 1, ?)", {r[0], r[1], r[2]}));
        grant({1, 2, 3, 4, 5});
    }

    void grant(std::initializer_list<int> levels) {
        grantRights("ANA", kOption, levels);
    }

    qint64 auditLines(const QString& action) {
        return conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?", {action}).toInt();
    }

    std::unique_ptr<CatalogScreen> open(const SqlFilter& filter = {}) {
        auto s = std::make_unique<CatalogScreen>();
        s->filter = filter;
        EXPECT_TRUE(s->start());
        return s;
    }

    QStringList codes() {
        Cursor c;
        conn().exec("SELECT ccodigo FROM zzcatalogo ORDER BY ccodigo", {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }
};

// Navigation stays inside the filter and wraps at both ends; a sequence of presses
// against the code shown after each.
TEST_P(MaintenanceGroupTest, NavigationWrapsWithinTheFilter) {
    auto s = open({"ctipo = ?", {"A"}});
    EXPECT_EQ(s->shown(), "001");
    const struct { int button; const char* expected; } steps[] = {
        {MaintenanceGroup::Next, "003"},     {MaintenanceGroup::Next, "005"},
        {MaintenanceGroup::Next, "001"},     // past the last: the first
        {MaintenanceGroup::Previous, "005"}, // before the first: the last
        {MaintenanceGroup::Previous, "003"}, {MaintenanceGroup::First, "001"},
        {MaintenanceGroup::Last, "005"},
    };
    for (const auto& step : steps) {
        s->grp->runButton(step.button);
        EXPECT_EQ(s->shown(), step.expected) << "after button " << step.button;
    }
    // Without a filter every row is reached.
    auto all = open();
    all->grp->runButton(MaintenanceGroup::Last);
    EXPECT_EQ(all->shown(), "005");
    all->grp->runButton(MaintenanceGroup::Previous);
    EXPECT_EQ(all->shown(), "004");
}

// A key of two columns is navigated in the order of both (row-value comparison on both
// engines).
TEST_P(MaintenanceGroupTest, NavigationOverATwoColumnKey) {
    ASSERT_TRUE(conn().exec("CREATE TABLE zzdoble (ctipo VARCHAR(1) NOT NULL, cnumero VARCHAR(3) NOT NULL,"
                            " cdescrip VARCHAR(10), PRIMARY KEY (ctipo, cnumero))"));
    for (auto [t, n] : {std::pair{"A", "002"}, {"B", "001"}, {"A", "010"}, {"B", "003"}})
        conn().exec("INSERT INTO zzdoble VALUES (?, ?, 'x')", {t, n});
    frmsimplenor screen;
    cmgmantenimie grp(&screen);
    grp.propnombretabla = "zzdoble";
    grp.prop_ordentabla = {"ctipo", "cnumero"};
    ASSERT_TRUE(screen.start());
    auto key = [&] { return grp.row().value("ctipo").toString() + grp.row().value("cnumero").toString(); };
    QStringList seen{key()};
    for (int i = 0; i < 4; ++i) {
        grp.runButton(MaintenanceGroup::Next);
        seen << key();
    }
    EXPECT_EQ(seen, QStringList({"A002", "A010", "B001", "B003", "A002"}));
    grp.runButton(MaintenanceGroup::Previous);
    EXPECT_EQ(key(), "B003");
    EXPECT_TRUE(grp.met_actbusqueda({"B", "002"}));   // no such row: the first above it
    EXPECT_EQ(key(), "B003");
}

// In edit mode only cancel and save are enabled; a button the screen disabled or hid
// stays so across modes.
TEST_P(MaintenanceGroupTest, EditModeEnablesOnlyCancelAndSave) {
    auto s = open();
    s->grp->setButtonEnabled(MaintenanceGroup::Delete, false);
    s->grp->setButtonVisible(MaintenanceGroup::Print, false);
    auto enabled = [&] {
        QList<int> out;
        for (int i = 1; i <= 12; ++i)
            if (s->grp->button(i)->isEnabled()) out << i;
        return out;
    };
    EXPECT_EQ(enabled(), QList<int>({1, 2, 3, 4, 5, 6, 10, 11, 12}));
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_TRUE(s->grp->prop_modifica());
    EXPECT_EQ(enabled(), QList<int>({8, 9}));
    // Buttons other than cancel and save do nothing while editing, even from code.
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Next));
    EXPECT_EQ(s->shown(), "001");
    s->grp->runButton(MaintenanceGroup::Cancel);
    EXPECT_EQ(enabled(), QList<int>({1, 2, 3, 4, 5, 6, 10, 11, 12}));
    EXPECT_TRUE(s->grp->button(MaintenanceGroup::Print)->isHidden());
    EXPECT_EQ(s->grp->button(1)->objectName(), "CmdRegsPri");
    EXPECT_EQ(s->grp->button(12)->objectName(), "CmdImprime");
}

// A refused right shows the exact text under its title with the stop icon, writes one
// audit line "20" and leaves the screen as it was.
TEST_P(MaintenanceGroupTest, RefusedRightsShowTheTextAndWriteOneAuditLine) {
    auto s = open();
    grant({});
    const struct { int button; const char* text; } cases[] = {
        {MaintenanceGroup::New, "No posee derechos de Incluir Catálogos"},
        {MaintenanceGroup::Modify, "No posee derechos de Modificar Catálogos"},
        {MaintenanceGroup::Delete, "No posee derechos de Borrar Catálogos"},
        {MaintenanceGroup::Search, "No posee derecho de buscar"},
        {MaintenanceGroup::Print, "No posee derechos de Imprimir Catálogos"},
    };
    qint64 expectedAudit = 0;
    for (const auto& c : cases) {
        dialogs.clear();
        s->log.clear();
        EXPECT_FALSE(s->grp->runButton(c.button));
        ASSERT_EQ(dialogs.count(), 1) << c.text;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(auditLines("20"), ++expectedAudit) << c.text;
        EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Browse);
        EXPECT_EQ(s->log, QStringList{"met_inibarmante"}) << c.text;
    }
    Cursor line;
    conn().exec("SELECT cdetallesi, ccodusuari, cformasist FROM gebitacora WHERE caccioneje = '20'", {}, &line);
    EXPECT_TRUE(line.value(0, 0).toString().startsWith("SIN DERECHO A DATOS"));
    EXPECT_EQ(line.value(0, 1).toString(), "ANA");
    EXPECT_EQ(line.value(0, 2).toString(), "zzfpcatalo");
    EXPECT_EQ(codes().size(), 5);
}

// The delete question is asked exactly so; Cancel deletes nothing and writes nothing.
TEST_P(MaintenanceGroupTest, DeleteAnsweredCancelDeletesNothing) {
    auto s = open();
    s->grp->runButton(MaintenanceGroup::Next);
    const QString before = testdb::snapshot(conn());
    dialogs.answer(Dialogs::Cancel);
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Delete));
    ASSERT_EQ(dialogs.count(), 1);
    const auto& q = dialogs.last();
    EXPECT_EQ(q.text, "Está seguro que desea Borrar los datos");
    EXPECT_EQ(q.title, "Atención");
    EXPECT_EQ(q.buttons, Dialogs::OkCancel);
    EXPECT_EQ(q.defaultButton, Dialogs::Cancel);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(s->shown(), "002");
    EXPECT_FALSE(s->log.contains("met_validborrar"));
}

// OK deletes the row with one audit line "3" and shows the next row; deleting the last
// row shows the first.
TEST_P(MaintenanceGroupTest, DeleteShowsTheNextRowAndWrapsAfterTheLast) {
    auto s = open();
    s->grp->runButton(MaintenanceGroup::Next);   // 002
    dialogs.answer(Dialogs::Ok);
    s->log.clear();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(codes(), QStringList({"001", "003", "004", "005"}));
    EXPECT_EQ(s->shown(), "003");
    EXPECT_EQ(auditLines("3"), 1);
    EXPECT_EQ(s->log, QStringList({"met_inibarmante", "met_validborrar", "met_actusentsql(borrar)", "met_ejecpostbor",
                                   "met_actuobjssql"}));
    s->grp->runButton(MaintenanceGroup::Last);
    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(s->shown(), "001");
}

// The step before the header is written, inside the transaction: it may claim the code
// only now (the next free one, read where no other workstation can take it meanwhile),
// and a refusal rolls back and shows its message, with its own title and icon, once the
// transaction has ended.
TEST_P(MaintenanceGroupTest, PreSaveStepClaimsValuesOrRefusesInsideTheTransaction) {
    struct Claiming : CatalogScreen {
        QList<bool> inTransaction;
        bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override {
            inTransaction << db().inTransaction();
            if (txtdescrip->text() == "Ocupado") {
                setInconsistency("El valor ya está en uso", "Validando...", Dialogs::Icon::Information);
                return false;
            }
            if (a != MaintenanceAction::Insert) return true;
            const QString next = QString::number(db().scalar("SELECT MAX(ccodigo) FROM zzcatalogo").toInt() + 1)
                                     .rightJustified(3, '0');
            s.vpbc_insertabla[0].second = next;
            return true;
        }
    };
    Claiming s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::New));
    s.txtcodigo->setText("002");   // taken meanwhile: the step claims the next one
    s.txtdescrip->setText("Seis");
    s.txtvalor->setText("1");
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(codes(), QStringList({"001", "002", "003", "004", "005", "006"}));
    EXPECT_EQ(s.shown(), "006") << "the claimed key is shown";
    EXPECT_EQ(s.inTransaction, QList<bool>{true});

    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Modify));
    s.txtdescrip->setText("Ocupado");
    EXPECT_FALSE(s.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(s.grp->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(dialogs.last().text, "El valor ya está en uso");
    EXPECT_EQ(dialogs.last().title, "Validando...");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_FALSE(dialogs.openTransaction.last()) << "shown after the rollback";
}

// A new row and a modified row are written with one audit line each, shown again and
// locked, with every callback in its order.
TEST_P(MaintenanceGroupTest, SaveWritesTheRowShowsItAndLocks) {
    auto s = open();
    s->log.clear();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::New));
    EXPECT_TRUE(s->grp->proptipotransac());
    s->txtcodigo->setText("009");
    s->txtdescrip->setText("Nueve");
    s->txtvalor->setText("7");
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(s->log, QStringList({"met_inibarmante", "met_actuobjsinc", "met_inibarmante", "met_validsalvar",
                                   "met_actusentsql(salvar)", "met_ejepostsalv", "met_actuobjssql",
                                   "met_desactvobjs"}));
    EXPECT_EQ(s->shown(), "009");
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_TRUE(s->txtdescrip->isReadOnly());
    EXPECT_EQ(conn().scalar("SELECT nvalor FROM zzcatalogo WHERE ccodigo = '009'").toInt(), 7);
    EXPECT_EQ(auditLines("1"), 1);
    // The audit line names the record by its key, not by the values written.
    EXPECT_EQ(conn().scalar("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '1'").toString(),
              "Catálogos: ccodigo=009");

    s->grp->runButton(MaintenanceGroup::First);
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    s->txtdescrip->setText("Uno cambiado");
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(conn().scalar("SELECT cdescrip FROM zzcatalogo WHERE ccodigo = '001'").toString(), "Uno cambiado");
    EXPECT_EQ(s->shown(), "001");
    EXPECT_EQ(auditLines("2"), 1);
    EXPECT_FALSE(conn().inTransaction());
}

// The first failing statement rolls the save back, shows the server's error and leaves
// the screen in its mode with its values; the database is as it was.
TEST_P(MaintenanceGroupTest, FailingStatementRollsBackAndKeepsModeAndValues) {
    const struct {
        const char* name;
        int button;
        const char* code;
        const char* value;
    } cases[] = {
        {"new row with an existing key", MaintenanceGroup::New, "003", "1"},
        {"modified row breaking a check", MaintenanceGroup::Modify, nullptr, "-4"},
    };
    for (const auto& c : cases) {
        auto s = open();
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        ASSERT_TRUE(s->grp->runButton(c.button)) << c.name;
        if (c.code) s->txtcodigo->setText(c.code);
        s->txtdescrip->setText("Cambiada");
        s->txtvalor->setText(c.value);
        EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save)) << c.name;
        ASSERT_EQ(dialogs.count(), 1) << c.name;
        EXPECT_EQ(dialogs.last().title, "Mensaje de error") << c.name;
        EXPECT_FALSE(dialogs.last().text.trimmed().isEmpty()) << c.name;
        EXPECT_EQ(dialogs.openTransaction.last(), false) << c.name;
        EXPECT_EQ(s->grp->mode(), c.button == MaintenanceGroup::New ? MaintenanceGroup::Mode::New
                                                                     : MaintenanceGroup::Mode::Modify)
            << c.name;
        EXPECT_EQ(s->txtdescrip->text(), "Cambiada") << c.name;
        EXPECT_EQ(s->txtvalor->text(), c.value) << c.name;
        EXPECT_TRUE(s->grp->button(MaintenanceGroup::Save)->isEnabled()) << c.name;
        EXPECT_FALSE(s->log.contains("met_ejepostsalv")) << c.name;
        EXPECT_FALSE(conn().inTransaction()) << c.name;
        EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
    }
}

// A text wider than its column, or holding NUL, is refused with a message naming the
// field on both engines alike (SQLite used to keep the wide text whole, PostgreSQL to
// refuse it with its own text, and to cut the NUL one); the save changes nothing and the
// screen keeps editing. A text that fits is kept whole, characters outside the BMP
// counting once.
TEST_P(MaintenanceGroupTest, HostileTextsAreRefusedOrKeptWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* name;
        int button;
        QString description;
        QString message;   // empty: saved
    } cases[] = {
        {"new, one character too wide", MaintenanceGroup::New, QString(31, u'x'),
         QStringLiteral("El campo cdescrip admite a lo sumo 30 caracteres y el texto tiene 31.")},
        {"modified, 10 kB", MaintenanceGroup::Modify, QString(10240, u'x'),
         QStringLiteral("El campo cdescrip admite a lo sumo 30 caracteres y el texto tiene 10240.")},
        {"modified, holding NUL", MaintenanceGroup::Modify, QStringLiteral("antes") + QChar(0) + QStringLiteral("despues"),
         valuechecks::nulMessage()},
        {"new, thirty emoji", MaintenanceGroup::New, emoji.repeated(30), QString()},
        {"modified, thirty emoji", MaintenanceGroup::Modify, emoji.repeated(29) + QStringLiteral("y"), QString()},
    };
    int code = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = open();
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        ASSERT_TRUE(s->grp->runButton(c.button));
        const QString key = c.button == MaintenanceGroup::New ? QString::number(++code).rightJustified(3, u'0') : s->shown();
        if (c.button == MaintenanceGroup::New) s->txtcodigo->setText(key);
        s->txtdescrip->setText(c.description);
        s->txtvalor->setText("2");
        const bool saved = s->grp->runButton(MaintenanceGroup::Save);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(conn().scalar("SELECT cdescrip FROM zzcatalogo WHERE ccodigo = ?", {key}).toString(), c.description);
            continue;
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Mensaje de error");
        EXPECT_NE(s->grp->mode(), MaintenanceGroup::Mode::Browse);
        EXPECT_EQ(s->txtdescrip->text(), c.description);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// An amount that does not fit its NUMERIC(p,s) column once rounded to the scale is refused
// with a message naming the field, alike on both engines (PostgreSQL used to refuse it
// with its own overflow text, SQLite to store it); the save changes nothing and the screen
// keeps editing. The largest amount, and one that rounds to it, are saved exactly.
TEST_P(MaintenanceGroupTest, AmountsBeyondTheirColumnAreRefused) {
    ASSERT_TRUE(conn().exec("ALTER TABLE zzcatalogo ADD COLUMN nmonto NUMERIC(10,2) NOT NULL DEFAULT 0"));
    const struct {
        const char* name;
        int button;
        Value amount;
        const char* stored;    // null: refused with `message`
        const char* message;
    } cases[] = {
        {"new, the largest", MaintenanceGroup::New, Decimal::fromString(u"99999999.99"), "99999999.99", nullptr},
        {"modified, rounds down to the largest", MaintenanceGroup::Modify, Decimal::fromString(u"-99999999.994"),
         "-99999999.99", nullptr},
        {"new, a cent beyond", MaintenanceGroup::New, Decimal::fromString(u"100000000"), nullptr,
         "El campo nmonto admite a lo sumo 99,999,999.99 y el valor es 100,000,000.00."},
        {"modified, rounds up beyond", MaintenanceGroup::Modify, Decimal::fromString(u"-99999999.995"), nullptr,
         "El campo nmonto admite a lo sumo 99,999,999.99 y el valor es -100,000,000.00."},
        {"modified, a whole number", MaintenanceGroup::Modify, qint64(123456789012), nullptr,
         "El campo nmonto admite a lo sumo 99,999,999.99 y el valor es 123,456,789,012.00."},
    };
    int code = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = open();
        s->amount = c.amount;
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        ASSERT_TRUE(s->grp->runButton(c.button));
        const QString key = c.button == MaintenanceGroup::New ? QString::number(++code).rightJustified(3, u'0') : s->shown();
        if (c.button == MaintenanceGroup::New) s->txtcodigo->setText(key);
        s->txtdescrip->setText("Con monto");
        s->txtvalor->setText("2");
        const bool saved = s->grp->runButton(MaintenanceGroup::Save);
        if (c.stored) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(conn().scalar("SELECT nmonto FROM zzcatalogo WHERE ccodigo = ?", {key}).toDecimal(),
                      Decimal::fromString(QString::fromLatin1(c.stored)));
            continue;
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, "Mensaje de error");
        EXPECT_NE(s->grp->mode(), MaintenanceGroup::Mode::Browse);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A value typed into a box that does not fit its column is refused naming the box by its
// caption, not the column: a text and an amount, on a new row and on a modified one. The
// save changes nothing and the screen keeps editing.
TEST_P(MaintenanceGroupTest, TooWideValueNamesTheBoxItWasTypedIn) {
    ASSERT_TRUE(conn().exec("ALTER TABLE zzcatalogo ADD COLUMN nmonto NUMERIC(10,2) NOT NULL DEFAULT 0"));
    const struct {
        int button; const char* box; const char* typed; const char* message;
    } cases[] = {
        {MaintenanceGroup::New, "txtdescrip", "Una descripcion de treinta y cinco",
         "El campo \"Descripción\" admite a lo sumo 30 caracteres y el texto tiene 34."},
        {MaintenanceGroup::Modify, "txtmonto", "123456789",
         "El campo \"Monto Máximo\" admite a lo sumo 99,999,999.99 y el valor es 123,456,789.00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        PanelScreen s;
        ASSERT_TRUE(s.start());
        ASSERT_TRUE(s.grp->runButton(c.button));
        if (c.button == MaintenanceGroup::New) QTest::keyClicks(s.fields->widget("txtcodigo"), "009");
        QWidget* box = s.fields->widget(QString::fromLatin1(c.box));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        EXPECT_FALSE(s.grp->runButton(MaintenanceGroup::Save));
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_NE(s.grp->mode(), MaintenanceGroup::Mode::Browse);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A save that finds its row gone (another workstation deleted it) saves nothing and says
// so instead of reporting success.
TEST_P(MaintenanceGroupTest, UpdateOfARowThatNoLongerExistsFails) {
    auto s = open();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(conn().exec("DELETE FROM zzcatalogo WHERE ccodigo = '001'"));
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The checks and met_actusentsql stop a save before any statement: nothing written,
// still editing.
TEST_P(MaintenanceGroupTest, StatementCallbackStopsTheSaveBeforeTheTransaction) {
    auto s = open();
    s->refuseStatement = true;
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::New));
    s->txtcodigo->setText("008");
    s->txtdescrip->setText("Ocho");
    s->txtvalor->setText("1");
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Cancel locks, shows the stored row again and returns to browsing.
TEST_P(MaintenanceGroupTest, CancelShowsTheStoredRowAgain) {
    auto s = open();
    s->grp->runButton(MaintenanceGroup::Next);
    s->grp->runButton(MaintenanceGroup::Modify);
    s->txtdescrip->setText("sin guardar");
    s->log.clear();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Cancel));
    EXPECT_EQ(s->log, QStringList({"met_inibarmante", "met_desactvobjs", "met_actuobjssql"}));
    EXPECT_EQ(s->txtdescrip->text(), "Dos");
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Browse);
}

// Values the framework puts into controls fire no user handler; the user's typing does.
TEST_P(MaintenanceGroupTest, ValuesSetByTheFrameworkFireNoUserHandler) {
    auto s = open();
    for (int b : {MaintenanceGroup::Next, MaintenanceGroup::Last, MaintenanceGroup::Modify})
        s->grp->runButton(b);
    EXPECT_EQ(s->userEdits, 0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(s->txtdescrip, &press);
    EXPECT_EQ(s->txtdescrip->text(), "Cincox");
    EXPECT_EQ(s->userEdits, 1);
    s->grp->runButton(MaintenanceGroup::Cancel);
    EXPECT_EQ(s->userEdits, 1);
}

// Search and print run the screen's action after their right; a click handler replaces
// the group's own handling, and pressButton() is a click.
TEST_P(MaintenanceGroupTest, SearchPrintAndReplacedClicks) {
    auto s = open();
    EXPECT_TRUE(s->grp->runButton(MaintenanceGroup::Search));
    EXPECT_TRUE(s->grp->runButton(MaintenanceGroup::Print));
    EXPECT_TRUE(s->log.contains("onSearch"));
    EXPECT_TRUE(s->log.contains("onPrint"));
    EXPECT_EQ(s->grp->vpbnum_mopcions(), MaintenanceGroup::Print);
    int clicks = 0;
    s->grp->setClickHandler(MaintenanceGroup::Next, [&] { ++clicks; });
    s->grp->button(MaintenanceGroup::Next)->click();
    s->grp->pressButton(MaintenanceGroup::Next);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(s->shown(), "001");
    s->grp->button(MaintenanceGroup::Last)->click();
    EXPECT_EQ(s->shown(), "005");
}

// The exit button asks when the user's cconfirmas is "S", writes one audit line "7" and
// closes the screen; Cancel keeps it open without an audit line.
TEST_P(MaintenanceGroupTest, ExitButtonConfirmsAndCloses) {
    ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari, cconfirmas) VALUES ('ANA', 'Ana', 'S')"));
    auto s = open();
    s->show();
    dialogs.answer(Dialogs::Cancel);
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Exit));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(auditLines("7"), 0);
    dialogs.answer(Dialogs::Ok);
    EXPECT_TRUE(s->grp->runButton(MaintenanceGroup::Exit));
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(auditLines("7"), 1);
    EXPECT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.last().text, "¿ Esta Totalmente Seguro de Salir de la Aplicación ?");
}

// A record of many columns: the column list is built at run time, the insert writes
// every column and the update only its own set.
TEST_P(MaintenanceGroupTest, WideRecordWithSeparateInsertAndUpdateColumns) {
    QStringList cols{"ccodigo"}, ddl{"ccodigo VARCHAR(3) PRIMARY KEY"};
    for (int i = 1; i < 166; ++i) {
        cols << QStringLiteral("ncampo%1").arg(i, 3, 10, QChar(u'0'));
        ddl << cols.last() + " INTEGER NOT NULL";
    }
    ASSERT_TRUE(conn().exec("CREATE TABLE zzancha (" + ddl.join(", ") + ")")) << conn().lastError().toStdString();
    struct Wide : frmsimplenor, MaintenanceCallbacks {
        cmgmantenimie* grp = new cmgmantenimie(this);
        QStringList cols;
        int base = 0;
        explicit Wide(const QStringList& c) : cols(c) { grp->setCallbacks(this); }
        void met_ejeciniciar() override {
            grp->propnombretabla = "zzancha";
            grp->propcampostabla = cols;
            grp->prop_ordentabla = {"ccodigo"};
        }
        bool met_actusentsql(SaveStatement& s, MaintenanceAction) override {
            s.vpbc_insertabla = {{"ccodigo", "001"}};
            for (int i = 1; i < cols.size(); ++i) s.vpbc_insertabla.emplace_back(cols[i], Value(base + i));
            s.vpbc_updattabla = {{"ncampo007", Value(base + 7)}};
            return true;
        }
    } w(cols);
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(w.grp->row().isEmpty());
    ASSERT_TRUE(w.grp->runButton(MaintenanceGroup::New));
    ASSERT_TRUE(w.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(w.grp->row().columnCount(), 166);
    EXPECT_EQ(w.grp->row().value("ncampo165").toInt(), 165);
    w.base = 1000;
    ASSERT_TRUE(w.grp->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(w.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(w.grp->row().value("ncampo007").toInt(), 1007);
    EXPECT_EQ(w.grp->row().value("ncampo008").toInt(), 8);
}

VELNOR_DB_TEST_SUITE(MaintenanceGroupTest);

}  // namespace

namespace {

// A screen that gives the print button no behaviour of its own.
class NoPrintScreen : public CatalogScreen {
public:
    void onPrint() override { MaintenanceCallbacks::onPrint(); }
};

// Keeps the text of every report that reaches the preview.
class ListingRecorder : public ReportDestination {
public:
    QTemporaryDir dir;
    QStringList layouts;
    QStringList texts;
    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    bool preview(const Job& job, QWidget*, QString* error) override {
        const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
        layouts << job.layout.name;
        if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, error)) return false;
        texts << reporttest::normalizedLines(reporttest::pdfText(pdf)).join(u'\n');
        return true;
    }
    bool print(const Job&, const QString&, int, QString*) override { return false; }
};

// Without a print of the screen's own, the group lists the rows within the filter, in
// key order, with the columns it reads; a screen's own print replaces it.
TEST_P(MaintenanceGroupTest, OwnPrintListsTheColumnsWhenTheScreenHasNone) {
    ListingRecorder recorder;
    ReportDestination::install(&recorder);
    NoPrintScreen s;
    s.filter = {"ctipo = ?", {"A"}};
    ASSERT_TRUE(s.start());
    EXPECT_TRUE(s.grp->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(recorder.layouts, QStringList({"zzcatalogo"}));
    const QStringList lines = recorder.texts[0].split(u'\n');
    EXPECT_TRUE(lines.contains("Catálogos")) << recorder.texts[0].toStdString();
    EXPECT_TRUE(lines.contains("ccodigo cdescrip nvalor ctipo")) << recorder.texts[0].toStdString();
    const qsizetype one = lines.indexOf("001 Uno 1 A"), three = lines.indexOf("003 Tres 1 A"), five = lines.indexOf("005 Cinco 1 A");
    EXPECT_TRUE(one >= 0 && one < three && three < five) << recorder.texts[0].toStdString();
    EXPECT_FALSE(recorder.texts[0].contains("Dos")) << "outside the filter";
    EXPECT_TRUE(lines.contains("Total de registros: 3"));

    // Nothing to list.
    ASSERT_TRUE(conn().exec("DELETE FROM zzcatalogo WHERE ctipo = 'A'"));
    EXPECT_TRUE(s.grp->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(dialogs.last().text, "No hay datos para imprimir");
    EXPECT_EQ(recorder.layouts.size(), 1);

    // A screen with a print of its own.
    auto own = open();
    own->grp->runButton(MaintenanceGroup::Print);
    EXPECT_TRUE(own->log.contains("onPrint"));
    EXPECT_EQ(recorder.layouts.size(), 1);
    ReportDestination::install(nullptr);
}

}  // namespace
