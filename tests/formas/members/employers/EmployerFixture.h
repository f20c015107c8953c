#pragma once
// The fixture of the employer screen's tests: a database with three payroll types, two
// entry types (one usable outside the editor), a chart account, the user's rights on the
// option, and helpers to open the screen as an installation and to read a stored row.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/members/employers/asfpinstra.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"

#include <QDate>
#include <ostream>
#include <memory>

// Readable texts in the failure messages of these tests.

namespace employertest {

inline const QString kOption = QStringLiteral("0301013");
inline const QString kFeatureRoutine = QStringLiteral("USP_Sel_General_CargCampoActivo_Filter");

// The routine that says whether the liquidation-interest feature is active, registered for
// the scope of a test (the system's own catalogue does not hold it): it answers with a row
// when `active`.
struct FeatureRoutine {
    QString table, column;
    explicit FeatureRoutine(bool active) {
        ServerCatalog::instance().addProcedure(kFeatureRoutine, [this, active](const ServerCall& call) {
            table = call.args.size() > 0 ? call.args[0].toString() : QString();
            column = call.args.size() > 1 ? call.args[1].toString() : QString();
            if (call.out) {
                call.out->reset({QStringLiteral("cactivo")});
                if (active) call.out->append({QStringLiteral("S")});
            }
            return true;
        });
    }
    ~FeatureRoutine() { ServerCatalog::instance().remove(kFeatureRoutine); }
};

class EmployerTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        prepare(conn());
        signIn("ANA");
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        setUpGlobals();
    }

    static void setUpGlobals() {
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "asfpinstra";
        g.vpbc_detaaplica = "Instituciones de Trabajo";
        g.vpbdfechahoy = QDate(2024, 3, 5);
    }

    // The rows every case starts from.
    static void prepare(Connection& c) {
        for (const char* sql : {
                 "INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('01', 'Mensual', 30)",
                 "INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('02', 'Quincenal', 15)",
                 "INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('03', 'Semanal', 7)",
                 "INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('010', 'Planillas', 'S')",
                 "INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('020', 'Solo editor', 'N')",
                 "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01-01', 'Cuentas por cobrar', 'S')",
             })
            EXPECT_TRUE(c.exec(QString::fromLatin1(sql))) << sql << c.lastError().toStdString();
    }

    // The screen of an installation, started.
    std::unique_ptr<asfpinstra> open(const QString& client = {}) {
        globalsForUpdate().velnor.pcodigocliente = client;
        auto s = std::make_unique<asfpinstra>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join('|').toStdString();
        return s;
    }

    template <class T = QWidget>
    static T* w(asfpinstra& s, const char* name) {
        auto* found = s.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static txttexcarc* box(asfpinstra& s, const char* name) { return w<txttexcarc>(s, name); }
    static checkboxqx* tick(asfpinstra& s, const char* name) { return w<checkboxqx>(s, name); }
    static cmbingrsql* list(asfpinstra& s, const char* name) { return w<cmbingrsql>(s, name); }
    static txtfechas* date(asfpinstra& s, int slot) {
        return w<txtfechas>(s, QStringLiteral("txtdFecCorte%1").arg(slot).toLatin1().constData());
    }
    static void chooseType(asfpinstra& s, int slot, const QString& code) {
        ASSERT_TRUE(list(s, QStringLiteral("cmbccodplani%1").arg(slot).toLatin1().constData())->setValue(code)) << code.toStdString();
    }

    // A new employer with its code and name, slot 1 of type "01" cut on 15/03/2024.
    static void startNew(asfpinstra& s, const QString& code, const QString& name) {
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        box(s, "txtcinstasoc")->setText(code);
        box(s, "txtcinstasoc")->interactiveValid();
        box(s, "txtcnombinsti")->setText(name);
        chooseType(s, 1, QStringLiteral("01"));
        date(s, 1)->setDate(QDate(2024, 3, 15));
    }

    // A stored employer's columns, on the shared connection.
    static Cursor row(const QString& code) {
        Cursor c;
        EXPECT_TRUE(db().exec("SELECT * FROM asinttrab WHERE cinstasoc = ?", {code}, &c)) << db().lastError().toStdString();
        c.first();
        return c;
    }
    static int count(const QString& sql, const Params& p = {}) { return int(db().scalar(sql, p).toInt()); }
};

}  // namespace employertest
