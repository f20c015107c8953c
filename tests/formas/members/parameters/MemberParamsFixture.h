/*
 * Prepares the database, opens the parameters screen and reads the stored row back, so that a test
 * can compare what the controls show with what a save writes. SetUp fills the catalogue tables
 * after the base fixture is ready; open() then creates the screen for an installation and records
 * in two members whether it started and became active. The lookup helpers find controls by object
 * name, and modify() and save() go through the screen's own button group. The last helpers read or
 * change asparamete directly, without the screen.
 */
#pragma once
// The fixture of the member-parameters screen's tests: a database with a row for every list
// the screen loads (two banks with their accounts, a posting account, entry types, movement
// types, concepts and custody products), the user's rights on the option, and the screen
// opened for an installation given by its client code and probe answers.
#include "Keys.h"
#include "formas/members/MembersTestSupport.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantsim.h"
#include "formas/members/parameters/asfpparame.h"
#include "schema/members/MemberParamColumns.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace paramstest {

// Turns column names into the probe answers an Installation takes: "cajusplazo" becomes
// "asparamete.cajusplazo".
inline QStringList probed(std::initializer_list<const char*> columns) {
    QStringList out;
    for (const char* c : columns) out << QStringLiteral("asparamete.") + QString::fromLatin1(c);
    return out;
}

class ParamsTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // A fixed working date, so that no result depends on the day the tests run.
        globalsForUpdate().vpbdfechahoy = QDate(2024, 3, 5);
        // The rows differ in the columns a list could filter by: ascondlabo has centrasale E, S
        // and X, cotipasien has cmanconsec N and S, and the second bank has no account in its own
        // row. The first statement that fails ends the set-up and is printed with the database's
        // error.
        for (const char* sql : {
                 "INSERT INTO astipocedu (ctipocedul, cdescrcedu) VALUES ('01', 'Cédula')",
                 "INSERT INTO asformpago (cformapago, cnombforma) VALUES ('01', 'Planilla')",
                 "INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('01', 'Mensual', 30)",
                 "INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000001', 'Empresa Uno')",
                 "INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000002', 'Empresa Dos')",
                 "INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('D1', 'Oficinas')",
                 "INSERT INTO ascondlabo (ccondlabor, cnombcondl, centrasale) VALUES ('01', 'Ingreso', 'E')",
                 "INSERT INTO ascondlabo (ccondlabor, cnombcondl, centrasale) VALUES ('02', 'Liquidado', 'S')",
                 "INSERT INTO ascondlabo (ccondlabor, cnombcondl, centrasale) VALUES ('03', 'Otra', 'X')",
                 "INSERT INTO cotipasien (ctipasient, cdesasien, cmanconsec) VALUES ('LIQ', 'Liquidaciones', 'N')",
                 "INSERT INTO cotipasien (ctipasient, cdesasien, cmanconsec) VALUES ('BEN', 'Beneficios', 'S')",
                 "INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('0001', 'Retiro', '-')",
                 "INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('0002', 'Depósito', '+')",
                 "INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0001', 'Cancelación')",
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cctabancar) VALUES ('0001', 'Banco Uno', '100-1')",
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('0002', 'Banco Dos')",
                 "INSERT INTO bactasbanc (cctabancar, ccodibanca, cbenefbanc) VALUES ('100-1', '0001', 'Cuenta uno')",
                 "INSERT INTO bactasbanc (cctabancar, ccodibanca, cbenefbanc) VALUES ('100-2', '0001', 'Cuenta dos')",
                 "INSERT INTO bactasbanc (cctabancar, ccodibanca, cbenefbanc) VALUES ('200-1', '0002', 'Otra cuenta')",
                 "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01-01', 'Transitoria', 'S')",
             })
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql << " " << conn().lastError().toStdString();
    }
    void TearDown() override {
        // The two labels are set back to fixed texts because the globals outlive the fixture; a
        // wording left by one test would otherwise show up in the next.
        auto& g = globalsForUpdate();
        g.vpbc_ctrabajo = QStringLiteral("Centro de Trabajo");
        g.vpbc_ctrabajos = QStringLiteral("Centros de Trabajo");
        MembersTest::TearDown();
    }

    // The screen of an installation as the menu opens it, shown and active.
    std::unique_ptr<asfpparame> open(const Installation& in = Installation::fixed("999999"), bool show = true) {
        // The option and its numbers are in place before the screen is created and started.
        make(QStringLiteral("asfpparame"), {1, 2, 3, 4, 5, 6});
        auto s = std::make_unique<asfpparame>(nullptr, in);
        // Kept and not asserted, so a test can also open a screen that is expected not to start.
        // The screen is returned either way and belongs to the caller, having no parent.
        started = s->start();
        if (started && show) {
            s->show();
            activated = activateWindow(s.get());
        }
        return s;
    }
    bool started = false;
    // Set only when the screen started and was to be shown; otherwise it keeps the value of an
    // earlier open() in the same test.
    bool activated = false;

    template <class T = QWidget>
    static T* w(const asfpparame& s, const char* name) {
        // Searches by type and object name together, so a control of another class under the same
        // name is not found. A miss records a failure without ending the test, and the caller
        // receives the null pointer.
        auto* found = s.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static checkboxqx* tick(const asfpparame& s, const char* name) { return w<checkboxqx>(s, name); }
    static cmbingrsql* list(const asfpparame& s, const char* name) { return w<cmbingrsql>(s, name); }
    // Runs the group's Modify button and hands back its answer, so a test can tell whether the
    // step was accepted before it edits.
    static bool modify(asfpparame& s) { return s.grp()->runButton(MaintenanceGroup::Modify); }
    static bool save(asfpparame& s) { return s.grp()->runButton(MaintenanceGroup::Save); }

    // A column of the row as stored.
    Value stored(const char* column) { return conn().scalar(QStringLiteral("SELECT %1 FROM asparamete").arg(column)); }
    QString text(const char* column) { return stored(column).toString(); }
    // The assignments become part of the statement, with ? marks for the values in p:
    // set("cescentrab = ?", {"S"}). There is no WHERE, so the update reaches every row of the
    // table. The assertion inside returns only from this helper; a failed update marks the test as
    // failed but does not stop it.
    void set(const char* assignments, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET %1").arg(assignments), p)) << conn().lastError().toStdString();
    }
    // The whole row as text, column by column.
    QStringList row() {
        // Needs a row in the table, since it reads row 0. Taken before and after an action, two of
        // these lists show by column name exactly what the action changed.
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT * FROM asparamete", {}, &c));
        QStringList out;
        for (int i = 0; i < c.columnCount(); ++i) out << c.columns()[i] + u'=' + c.value(0, i).toString();
        return out;
    }
};

}  // namespace paramstest
