#pragma once
// The fixture of the screens of a member's own rows (bank accounts, vehicles): three
// members (A1 and A3 one person, of identity 111; A2 another), account types, member banks
// at two institutions (and one whose institution does not exist), and the screen opened as
// the menu opens it or with a member id, as the bank movements do.
#include "Keys.h"
#include "formas/members/MembersTestSupport.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QDate>
#include <QTest>

namespace memberrowstest {

class RowsTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = QDate(2024, 3, 5);
        for (const char* sql : {
                 "INSERT INTO asmaestras (cidasociad, ccedulasoc, cnombreaso) VALUES ('A1', '111', 'PEREZ       MORA        ANA MARIA')",
                 "INSERT INTO asmaestras (cidasociad, ccedulasoc, cnombreaso) VALUES ('A2', '222', 'SOTO        ARCE        LUIS')",
                 "INSERT INTO asmaestras (cidasociad, ccedulasoc, cnombreaso) VALUES ('A3', '111', 'PEREZ       MORA        ANA')",
                 "INSERT INTO astipoctas (ctipoctaba, cdesctipob) VALUES ('01', 'Ahorros')",
                 "INSERT INTO astipoctas (ctipoctaba, cdesctipob) VALUES ('02', 'Corriente')",
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cletrasecb) VALUES ('0001', 'Banco Uno', 'S')",
                 "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cletrasecb) VALUES ('0002', 'Banco Dos', 'N')",
                 "INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('01', 'Uno Central', '0001')",
                 "INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('02', 'Uno Sucursal', '0001')",
                 "INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('03', 'Dos Central', '0002')",
                 "INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('04', 'Sin banco', '9999')",
             })
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql << " " << conn().lastError().toStdString();
    }

    // The screen made by `make` and started with the arguments, shown and active.
    template <class T>
    std::unique_ptr<T> start(std::unique_ptr<T> s, const QStringList& args = {}) {
        started = s->start(args);
        if (started) {
            s->show();
            activated = activateWindow(s.get());
        }
        return s;
    }
    bool started = false;
    bool activated = false;

    template <class T = QWidget, class S>
    static T* w(const S& s, const char* name) {
        auto* found = s.template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Sets a box as typing would end: the text, then leaving it (its check).
    template <class S>
    static void fill(const S& s, const char* name, const QString& text) {
        auto* box = w<txttexcarc>(s, name);
        box->setValue(text);
    }
};

}  // namespace memberrowstest
