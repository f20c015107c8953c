// The labour-condition screen asfpcondla: its lists and their set-up failures, the price
// list of client 0336, the ticks driven by the user (real keys where the platform gives
// the focus), the stored letters and flags, the account of the surplus, every save check,
// the delete checks, search and print.
#include "CaseDatabase.h"
#include "ModalScript.h"
#include "PdfRecorder.h"
#include "Keys.h"
#include "ScriptedDialogs.h"
#include "Screenshots.h"
#include "TestDb.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "db/DataSession.h"
#include "formas/members/employers/asfpcondla.h"
#include "services/GlobalState.h"

#include <QApplication>

#include <functional>
#include <map>
#include <ostream>

#include <QTest>


namespace {

const QString kOption = QStringLiteral("0301014");
const QString kRequired = QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
const QString kNoSurplus = QStringLiteral(
    "Si la condición es de 'Salida de la Entidad' se debe escoger como mínimo una de las forma de desembolso del sobrante de dinero");

class LabourConditionTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        prepare(conn());
        signIn("ANA");
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "asfpcondla";
        g.vpbc_detaaplica = "Condiciones Laborales";
    }

    static void prepare(Connection& c) {
        for (const char* sql : {
                 "INSERT INTO asformpago (cformapago, cnombforma) VALUES ('01', 'Planilla'), ('02', 'Caja')",
                 "INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'Activo'), ('02', 'Renunciado')",
                 "INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000001', 'Zeta'), ('0000000002', 'Alfa')",
                 "INSERT INTO intipclien (ccodtipcli, cnomtipcli) VALUES ('B', 'Mayorista'), ('A', 'Detalle')",
                 "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('2-201-01-01', 'Sobrantes', 'S'),"
                 " ('2-201-  -', 'Obligaciones', 'N')",
                 "INSERT INTO ascondlabo (ccondlabor, cnombcondl, centrasale, ccondasoci, cformapago, clistaprec)"
                 " VALUES ('05', 'Activo en planilla', 'E', '01', '01', 'A')",
             })
            EXPECT_TRUE(c.exec(QString::fromLatin1(sql))) << sql << c.lastError().toStdString();
    }

    std::unique_ptr<asfpcondla> open(const QString& client = {}) {
        globalsForUpdate().velnor.pcodigocliente = client;
        auto s = std::make_unique<asfpcondla>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join('|').toStdString();
        return s;
    }
    template <class T = QWidget>
    static T* w(asfpcondla& s, const char* name) {
        auto* found = s.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static checkboxqx* tick(asfpcondla& s, const char* name) { return w<checkboxqx>(s, name); }
    // A click of the user on a check box (what the mouse and the space bar do).
    static void click(asfpcondla& s, const char* name) { tick(s, name)->click(); }
    static void newCondition(asfpcondla& s, const QString& code, const QString& name) {
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        w<txttexcarc>(s, "txtccondlabor")->setText(code);
        w<txttexcarc>(s, "txtccondlabor")->interactiveValid();
        w<txttexcarc>(s, "txtcnombcondl")->setText(name);
    }
    static std::map<QString, QString> stored(const QString& code) {
        Cursor c;
        EXPECT_TRUE(db().exec("SELECT * FROM ascondlabo WHERE ccondlabor = ?", {code}, &c));
        std::map<QString, QString> out;
        if (c.isEmpty()) return out;
        for (int k = 0; k < c.columnCount(); ++k) out[c.columns()[k]] = c.value(0, k).toString();
        return out;
    }
    static int count(const QString& sql) { return int(db().scalar(sql).toInt()); }
};

// The lists are read in name order (the employers' too, the price lists by code); the
// first condition by code is shown locked; each list that cannot be read keeps the screen
// closed with its text.
TEST_P(LabourConditionTest, OpensWithItsListsOrRefusesWithTheirTexts) {
    auto s = open();
    EXPECT_EQ(s->windowTitle(), "Condiciones Laborales");
    EXPECT_EQ(w<txttexcarc>(*s, "txtccondlabor")->text(), "05");
    EXPECT_TRUE(tick(*s, "chkentrada")->isChecked());
    EXPECT_FALSE(tick(*s, "chksalida")->isChecked());
    EXPECT_EQ(w<cmbingrsql>(*s, "cmbccondasoci")->currentText(), "Activo");
    auto items = [&s](const char* list) {
        QStringList out;
        auto* box = w<cmbingrsql>(*s, list);
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    };
    EXPECT_EQ(items("cmbcformapago"), QStringList({"Caja", "Planilla"}));
    EXPECT_EQ(items("cmbccondasoci"), QStringList({"Activo", "Renunciado"}));
    EXPECT_EQ(items("cmbcinstudest"), QStringList({"Alfa", "Zeta"}));
    EXPECT_EQ(items("cmbclistaprec"), QStringList({"Detalle", "Mayorista"}));
    for (const char* name : {"txtccondlabor", "txtcnombcondl", "chkentrada", "chksalida", "cmbccondasoci", "chkcustodia",
                             "txtccuenconta", "cmdccuenconta", "cmbcinstudest"})
        EXPECT_FALSE(w(*s, name)->isEnabled()) << name;
    EXPECT_EQ(s->grp()->propcampostabla.size(), 19);
    EXPECT_EQ(s->grp()->propdescritabla, "Condición Laboral del Asociado/Cliente");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // The cursors of the form set live in the shared set and go with the screen.
    EXPECT_TRUE(DataSession::shared().has("ascondlabo"));
    s->close();
    s.reset();
    EXPECT_FALSE(DataSession::shared().has("ascondlabo"));

    const struct {
        const char* sql;
        const char* text;
    } failures[] = {
        {"DROP TABLE asformpago", "IMPOSIBLE ACCESAR LA TABLA ASFORMPAGO"},
        {"DROP TABLE ascondasoc", "IMPOSIBLE ACCESAR LA TABLA ASCONDASOC"},
        {"ALTER TABLE asinttrab DROP COLUMN cnombinsti", "Inconsistencia al accesar información de instituciones"},
        {"DROP TABLE intipclien", "Inconsistencia presentada al accesar las lista de precios"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.sql);
        CaseDatabase fresh(GetParam(), [](Connection&) {}, "ANA", kOption);
        ASSERT_TRUE(fresh.conn().exec(QString::fromLatin1(f.sql))) << fresh.conn().lastError().toStdString();
        dialogs.clear();
        {
            asfpcondla screen;
            EXPECT_FALSE(screen.start());
        }
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(f.text)});
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
}

// Only installations of client 0336 see the price list; everywhere a new row takes the
// first price list and a stored one is written back.
TEST_P(LabourConditionTest, PriceListShownFor0336AndSavedEverywhere) {
    for (const char* client : {"033600", "0336", "0094", ""}) {
        SCOPED_TRACE(client);
        ASSERT_TRUE(conn().exec("DELETE FROM ascondlabo WHERE ccondlabor <> '05'"));
        auto s = open(QString::fromLatin1(client));
        const bool shown = QString::fromLatin1(client).startsWith("0336");
        EXPECT_EQ(w(*s, "cmbclistaprec")->isVisibleTo(s.get()), shown);
        EXPECT_EQ(w(*s, "lbtclistaprec")->isVisibleTo(s.get()), shown);
        newCondition(*s, "7", "Nueva");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(stored("07")["clistaprec"], "A");
        // A stored price list stays through a modification.
        ASSERT_TRUE(conn().exec("UPDATE ascondlabo SET clistaprec = 'B' WHERE ccondlabor = '07'"));
        s->met_ingredatbus("07");
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
        EXPECT_EQ(stored("07")["clistaprec"], "B");
    }
}

// A new row is an entry condition only once entry or leaving is touched: untouched it
// stores a blank, and opening it for modification ticks entry. Flags, lists and the code
// are stored as the screen shows them.
TEST_P(LabourConditionTest, NewRowsEntryAndNeither) {
    auto s = open();
    newCondition(*s, "3", "  Ninguna  ");
    for (const char* name : {"chkcustodia", "chksolicitud", "chkcpermmodif", "chkcmodfecins", "chkcvalcamint", "cmbcinstudest",
                             "cmdccuenconta"})
        EXPECT_FALSE(w(*s, name)->isEnabled()) << name;
    for (const char* name : {"chkentrada", "chksalida", "chkcmodificar", "chkcvalfecing", "chkcprasigaut", "cmbcformapago"})
        EXPECT_TRUE(w(*s, name)->isEnabled()) << name;
    EXPECT_EQ(w<cmbingrsql>(*s, "cmbcformapago")->currentText(), "Caja") << "the first payment form by name";
    click(*s, "chkcprasigaut");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    std::map<QString, QString> expected = {
        {"ccondlabor", "03"}, {"cnombcondl", "Ninguna"}, {"centrasale", ""},   {"cmodificar", "N"}, {"ccondasoci", "01"},
        {"cformapago", "02"}, {"ccustofirme", ""},       {"cperdesliq", ""},   {"cmodfecins", "N"}, {"cmodfecent", "N"},
        {"cpermmodif", "N"},  {"ccuenconta", ""},        {"cvalcamint", "N"},  {"cinstudest", ""},  {"cvalinstor", "N"},
        {"cinstuorig", ""},   {"cvalfecing", "N"},       {"cprasigaut", "S"},  {"clistaprec", "A"},
    };
    EXPECT_EQ(stored("03"), expected);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(tick(*s, "chkentrada")->isChecked());
    EXPECT_FALSE(tick(*s, "chksalida")->isChecked());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(stored("03")["centrasale"], "E");
}

// A leaving condition through the user's clicks: the rules lock and tick the others, the
// letters are stored in the order C, N, P, T whatever the order of the clicks, custody
// settles the date flags, and the account and employers follow their flags. Clearing
// "Sale de la Entidad" then clears every leaving setting.
TEST_P(LabourConditionTest, LeavingConditionAndItsSettings) {
    auto s = open();
    newCondition(*s, "8", "Renuncia");
    click(*s, "chksalida");
    EXPECT_FALSE(tick(*s, "chkentrada")->isChecked());
    for (const char* name : {"chkcustodia", "chksolicitud", "chkcuentacontable", "chkcmodfecins", "chkcvalcamint"})
        EXPECT_TRUE(w(*s, name)->isEnabled()) << name;
    EXPECT_FALSE(w(*s, "cmdccuenconta")->isEnabled());
    for (const char* name : {"chkcuentacontable", "chkproducto", "chktransferencia", "chksolicitud"}) click(*s, name);
    EXPECT_TRUE(w(*s, "cmdccuenconta")->isEnabled());
    EXPECT_TRUE(w(*s, "chkcpermmodif")->isEnabled());
    click(*s, "chkcpermmodif");
    w<txtcuecont>(*s, "txtccuenconta")->setText("2-201-01-01");
    EXPECT_TRUE(w<txtcuecont>(*s, "txtccuenconta")->interactiveValid());
    EXPECT_EQ(w<txttexcarc>(*s, "txtdesccuenconta")->text(), "Sobrantes");
    click(*s, "chkcmodfecins");
    EXPECT_TRUE(tick(*s, "chkcmodfecent")->isChecked());
    EXPECT_FALSE(w(*s, "chkcmodfecent")->isEnabled());
    click(*s, "chkcustodia");
    EXPECT_FALSE(tick(*s, "chkcmodfecins")->isChecked());
    EXPECT_FALSE(w(*s, "chkcmodfecins")->isEnabled());
    EXPECT_TRUE(tick(*s, "chkcmodfecent")->isChecked());
    EXPECT_TRUE(w(*s, "chkcmodfecent")->isEnabled());
    click(*s, "chkcvalcamint");
    EXPECT_TRUE(w(*s, "cmbcinstudest")->isEnabled());
    EXPECT_FALSE(w(*s, "cmbcinstuorig")->isEnabled());
    w<cmbingrsql>(*s, "cmbcinstudest")->setValue(QStringLiteral("0000000002"));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    auto row = stored("08");
    EXPECT_EQ(row["centrasale"], "S");
    EXPECT_EQ(row["ccustofirme"], "C");
    EXPECT_EQ(row["cperdesliq"], "CNPT");
    EXPECT_EQ(row["cmodfecins"], "N");
    EXPECT_EQ(row["cmodfecent"], "S");
    EXPECT_EQ(row["cpermmodif"], "S");
    EXPECT_EQ(row["ccuenconta"], "2-201-01-01");
    EXPECT_EQ(row["cvalcamint"], "S");
    EXPECT_EQ(row["cinstudest"], "0000000002");
    EXPECT_EQ(row["cvalinstor"], "N");
    EXPECT_EQ(row["cinstuorig"], "");

    // Without custody the condition settles without it; "Ingreso Institución" stores both.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    click(*s, "chkcustodia");
    click(*s, "chkcmodfecins");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    row = stored("08");
    EXPECT_EQ(row["ccustofirme"], "E");
    EXPECT_EQ(row["cmodfecins"], "S");
    EXPECT_EQ(row["cmodfecent"], "S");

    // Back to an entry condition: nothing of the leaving settings stays.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    click(*s, "chksalida");
    EXPECT_TRUE(tick(*s, "chkentrada")->isChecked());
    EXPECT_TRUE(w<txtcuecont>(*s, "txtccuenconta")->text().isEmpty());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    row = stored("08");
    for (const auto& [column, value] :
         std::map<QString, QString>{{"centrasale", "E"}, {"ccustofirme", ""}, {"cperdesliq", ""}, {"cmodfecins", "N"},
                                    {"cmodfecent", "N"}, {"cpermmodif", "N"}, {"cvalcamint", "N"}, {"cvalinstor", "N"},
                                    {"ccuenconta", ""}, {"cinstudest", ""}, {"cinstuorig", ""}})
        EXPECT_EQ(row[column], value) << column.toStdString();
}

// A new leaving condition proposes a status that no entry condition gives ("Renunciado",
// not the entry's "Activo"); back to entry it proposes the first one again; a status the
// user chose stays whatever he ticks.
TEST_P(LabourConditionTest, ALeavingConditionProposesALeavingStatus) {
    auto s = open();
    auto* status = w<cmbingrsql>(*s, "cmbccondasoci");
    newCondition(*s, "8", "Renuncia");
    EXPECT_EQ(status->currentText(), "Activo");
    click(*s, "chksalida");
    EXPECT_EQ(status->currentText(), "Renunciado");
    click(*s, "chksalida");
    EXPECT_EQ(status->currentText(), "Activo");
    click(*s, "chksalida");
    click(*s, "chkproducto");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("08")["ccondasoci"], "02");

    newCondition(*s, "9", "Traslado");
    status->setFocus();
    QTest::keyClick(status, Qt::Key_Down);   // the user goes through the list and takes "Activo"
    QTest::keyClick(status, Qt::Key_Up);
    EXPECT_EQ(status->currentText(), "Activo");
    click(*s, "chksalida");
    EXPECT_EQ(status->currentText(), "Activo") << "the user's choice stays";
    s->grp()->runButton(MaintenanceGroup::Cancel);
}

// A stored value with T before C ticks "Solicitud:" and "Cuenta contable" and is written
// back with C first.
TEST_P(LabourConditionTest, StoredLettersAreWrittenBackInOrder) {
    ASSERT_TRUE(conn().exec("INSERT INTO ascondlabo (ccondlabor, cnombcondl, centrasale, ccondasoci, cformapago, cperdesliq,"
                            " ccuenconta) VALUES ('09', 'Salida', 'S', '02', '02', 'TC', '2-201-01-01')"));
    auto s = open();
    s->met_ingredatbus("09");
    EXPECT_TRUE(tick(*s, "chksolicitud")->isChecked());
    EXPECT_TRUE(tick(*s, "chkcuentacontable")->isChecked());
    EXPECT_FALSE(tick(*s, "chktransferencia")->isChecked());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("09")["cperdesliq"], "CT");
}

// Every save check runs and shows its text; the save goes on only when none failed. The
// surplus account must be a posting account of the chart.
TEST_P(LabourConditionTest, SaveChecksRunEveryOne) {
    const QString noAccount = QStringLiteral(
        "Si se autoriza el desembolso por cuenta contable, esta debe ser definida, realice las modificaciones y reintente");
    const QString notPosting = QStringLiteral(
        "La cuenta contable del sobrante debe ser una cuenta de auxiliar del catálogo de cuentas, Favor Verificar");
    const struct {
        const char* name;
        const char* description;
        std::function<void(asfpcondla&)> fill;
        QStringList texts;
    } cases[] = {
        {"leaving, empty name and no surplus", "", [](asfpcondla& s) { click(s, "chksalida"); }, {kRequired, kNoSurplus}},
        {"ledger account without an account", "Salida",
         [](asfpcondla& s) {
             click(s, "chksalida");
             click(s, "chkcuentacontable");
         },
         {noAccount}},
        {"an account not in the chart", "Salida",
         [](asfpcondla& s) {
             click(s, "chksalida");
             click(s, "chkcuentacontable");
             w<txtcuecont>(s, "txtccuenconta")->setText("9-999-99-99");
             EXPECT_TRUE(w<txtcuecont>(s, "txtccuenconta")->interactiveValid()) << "accepted on leaving the box";
         },
         {notPosting}},
        {"a heading account", "Salida",
         [](asfpcondla& s) {
             click(s, "chksalida");
             click(s, "chkcuentacontable");
             w<txtcuecont>(s, "txtccuenconta")->setText("2-201-  -");
         },
         {notPosting}},
        {"destination without employer", "Salida",
         [](asfpcondla& s) {
             click(s, "chksalida");
             click(s, "chkproducto");
             click(s, "chkcvalcamint");
         },
         {"Debe ingresar la institución destino "}},
        {"origin without employer", "Salida",
         [](asfpcondla& s) {
             click(s, "chksalida");
             click(s, "chkproducto");
             click(s, "chkcvalinstor");
         },
         {"Debe ingresar la institución origen "}},
        {"no payment form to choose", "Entrada",
         [](asfpcondla& s) { w<cmbingrsql>(s, "cmbcformapago")->setCurrentIndex(-1); }, {kRequired}},
        {"a posting account", "Salida",
         [](asfpcondla& s) {
             click(s, "chksalida");
             click(s, "chkcuentacontable");
             w<txtcuecont>(s, "txtccuenconta")->setText("2-201-01-01");
         },
         {}},
    };
    auto s = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec("DELETE FROM ascondlabo WHERE ccondlabor = '10'"));
        dialogs.clear();
        newCondition(*s, "10", QString::fromUtf8(c.description));
        c.fill(*s);
        EXPECT_EQ(s->grp()->runButton(MaintenanceGroup::Save), c.texts.isEmpty());
        EXPECT_EQ(dialogs.texts(), c.texts);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ascondlabo WHERE ccondlabor = '10'"), c.texts.isEmpty() ? 1 : 0);
        if (!c.texts.isEmpty()) s->grp()->runButton(MaintenanceGroup::Cancel);
    }
}

// Leaving the account box with a heading account keeps the focus with its warning; the
// code box refuses to be left empty. Typed with real keys.
TEST_P(LabourConditionTest, AccountAndCodeBoxesWithTheKeyboard) {
    globalsForUpdate().vpbc_imputmasca = "9-999-99-99";   // the chart's mask, as signing in sets it
    auto s = open();
    if (!activateWindow(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    saveScreenshot(s.get(), "asfpcondla");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    QApplication::processEvents();
    auto* code = w<txttexcarc>(*s, "txtccondlabor");
    ASSERT_TRUE(code->hasFocus());
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(dialogs.texts(), QStringList{"El Código no puede quedar vacío"});
    typeOnFocus("4");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(code->text(), "04");
    typeOnFocus("Salida voluntaria");
    tick(*s, "chksalida")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(tick(*s, "chksalida")->isChecked());
    tick(*s, "chkcuentacontable")->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(w(*s, "txtccuenconta")->isEnabled());
    saveScreenshot(s.get(), "asfpcondla_salida");
    auto* account = w<txtcuecont>(*s, "txtccuenconta");
    account->setFocus();
    typeOnFocus("2201");
    dialogs.clear();
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(account->hasFocus());
    EXPECT_EQ(dialogs.texts(), QStringList{"Solamente se aceptan cuentas de auxiliar"});
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(w<txttexcarc>(*s, "txtdesccuenconta")->text(), "Obligaciones");
}

// A condition that a member holds, or that the member parameters give to new or leaving
// members, is not deleted; a failed read refuses too; an unused one is deleted.
TEST_P(LabourConditionTest, DeleteRefusedWhileHeld) {
    const struct {
        const char* name;
        const char* sql;
        const char* text;   // null: deleted; empty: the engine's failure
    } cases[] = {
        {"a member", "INSERT INTO asmaestras (cidasociad, ccondlabor) VALUES ('A1', '05')", "La Condición Laboral no puede ser borrada"},
        {"entry default", "UPDATE asparamete SET ccodcondle = '05'",
         "La Condición Laboral no puede ser borrada porque esta definida en los Parámetros Especiales de Asociados"},
        {"leaving default", "UPDATE asparamete SET ccodcondls = '05'",
         "La Condición Laboral no puede ser borrada porque esta definida en los Parámetros Especiales de Asociados"},
        {"a failed read", "ALTER TABLE asparamete DROP COLUMN ccodcondls", ""},
        {"unused", "UPDATE asparamete SET ccodcondle = ' ', ccodcondls = ' '", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseDatabase fresh(GetParam(), prepare, "ANA", kOption);
        ASSERT_TRUE(fresh.conn().exec(QString::fromLatin1(c.sql))) << fresh.conn().lastError().toStdString();
        {
            auto s = open();
            dialogs.clear();
            dialogs.answer(Dialogs::Ok);
            const bool deleted = s->grp()->runButton(MaintenanceGroup::Delete);
            EXPECT_EQ(deleted, c.text == nullptr);
            EXPECT_EQ(count("SELECT COUNT(*) FROM ascondlabo"), deleted ? 0 : 1);
            if (c.text && *c.text) {
                EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
                EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
            } else if (c.text) {
                EXPECT_EQ(dialogs.last().title, "Mensaje de error");
            }
        }
    }
}

// The search window's settings, and the print of every condition through its layout.
TEST_P(LabourConditionTest, SearchAndPrint) {
    ASSERT_TRUE(conn().exec("INSERT INTO ascondlabo (ccondlabor, cnombcondl, centrasale, cperdesliq, ccustofirme)"
                            " VALUES ('06', 'Pensionado', 'S', 'NT', 'C')"));
    auto s = open();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    s->grp()->runButton(MaintenanceGroup::Search);
    EXPECT_EQ(seen.title, "Busquedas de las Condiciones Laborales");
    EXPECT_EQ(seen.headers, QStringList({"Cód. Condicion Laboral", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(w<txttexcarc>(*s, "txtccondlabor")->text(), "06");

    {
        PdfRecorder preview;
        s->grp()->runButton(MaintenanceGroup::Print);
        EXPECT_EQ(preview.rows.rowCount(), 2);
        EXPECT_EQ(preview.lastLayout(), "asrecondla");
        for (const char* expected : {"Condiciones Laborales", "05 Activo en planilla E 01 01", "06 Pensionado S", "Condiciones: 2"})
            EXPECT_TRUE(preview.lastText().contains(QString::fromUtf8(expected))) << expected << "\n" << preview.lastText().toStdString();
    }

    ASSERT_TRUE(conn().exec("DELETE FROM ascondlabo"));
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Print);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar"});
}

VELNOR_DB_TEST_SUITE(LabourConditionTest);

}  // namespace
