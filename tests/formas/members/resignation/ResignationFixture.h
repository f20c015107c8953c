#pragma once
// A small installation for the resignation tests: one employer (E1) with a division, two
// more employers without freezing rules, the labour conditions "AC" (active) and the
// leaving ones "RE" and "PE", two reasons (the second allows an observation), the budget
// year 2026, and the active member 100 of E1 holding the products 0001 (frozen on
// resignation by E1) and 0002 (frozen only on liquidation).
#include "../MembersTestSupport.h"

#include "formas/members/resignation/ResignationTypes.h"
#include "core/Decimal.h"
#include "services/GlobalState.h"

#include "MenuLaunch.h"
#include "formas/members/MembersScreens.h"

#include <QApplication>
#include <QDate>
#include <QTest>
#include <initializer_list>

class ResignationTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
    }

    static void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }

    void seed() {
        for (const char* e : {"E1", "E2"})
            insert(QStringLiteral("asinttrab"), {{"cinstasoc", e}, {"cnombinsti", QStringLiteral("Empresa %1").arg(e)}});
        insert(QStringLiteral("asdivision"), {{"cidivision", "D1"}, {"cnombdivis", "Planta Central"}});
        insert(QStringLiteral("ascondasoc"), {{"ccondasoci", "A"}, {"cnombconda", "Activo"}});
        insert(QStringLiteral("ascondasoc"), {{"ccondasoci", "I"}, {"cnombconda", "Inactivo"}});
        insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "AC"}, {"cnombcondl", "Laborando"}, {"ccondasoci", "A"},
                                              {"cformapago", "PL"}, {"centrasale", "N"}});
        insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "RE"}, {"cnombcondl", "Renunciado"}, {"ccondasoci", "I"},
                                              {"cformapago", "CA"}, {"centrasale", "S"}});
        insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "PE"}, {"cnombcondl", "Pensionado"}, {"ccondasoci", "I"},
                                              {"cformapago", "VE"}, {"centrasale", "S"}});
        // The fixture's own reasons in place of the one a new database starts with.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asmotivliq")));
        insert(QStringLiteral("asmotivliq"), {{"ccodigomot", "01"}, {"cdescripli", "Traslado de empresa"}, {"cperobserv", "N"}});
        insert(QStringLiteral("asmotivliq"), {{"ccodigomot", "02"}, {"cdescripli", "Otros motivos"}, {"cperobserv", "S"}});
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO coparametr (cfinperpre) VALUES ('2026')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET cfinperpre = '2026'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET ccodcondls = 'RE'")));
        addMember(QStringLiteral("100"), QStringLiteral("E1"));
        for (const char* product : {"0001", "0002"})
            insert(QStringLiteral("dededucaso"), {{"cidasociad", "100"}, {"ccoddeducc", product}, {"cnumdeducc", "1"},
                                                  {"nmtocuotas", Decimal(1500)}, {"cprodconge", "N"}});
        insert(QStringLiteral("deproblock"), {{"cinstuasoc", "E1"}, {"ccoddeducc", "0001"}, {"cblocreoli", "R"}});
        insert(QStringLiteral("deproblock"), {{"cinstuasoc", "E1"}, {"ccoddeducc", "0002"}, {"cblocreoli", "L"}});
    }

    void addMember(const QString& id, const QString& employer, const QString& status = {}) {
        insert(QStringLiteral("asmaestras"),
               {{"cidasociad", id}, {"cnombreaso", QStringLiteral("%1%2%3").arg(QStringLiteral("MORA"), -12).arg(QStringLiteral("SOLANO"), -12).arg(QStringLiteral("ANA LUCIA"))},
                {"cnombrecom", "Ana Lucía Mora Solano"}, {"ccedulasoc", QStringLiteral("1-%1").arg(id)},
                {"ccondlabor", "AC"}, {"ccondasoci", "A"}, {"cformapago", "PL"}, {"cinstuasoc", employer},
                {"cidivision", "D1"}, {"cestasocio", status}, {"dfechainga", QDateTime(QDate(2020, 1, 15), QTime(0, 0))},
                {"dfechasali", QDateTime(QDate(2025, 12, 1), QTime(0, 0))}, {"cdireccaso", "Barrio Escalante"}});
    }

    // The member 100 as the screen loads him, and the choice of a plain resignation.
    static members::resignation::ResignationMember member100() {
        members::resignation::ResignationMember m;
        m.cidasociad = QStringLiteral("100");
        m.cnombreaso = QStringLiteral("MORA        SOLANO      ANA LUCIA");
        m.ccondlabor = QStringLiteral("AC");
        m.cinstuasoc = QStringLiteral("E1");
        m.dfechainga = QDate(2020, 1, 15);
        m.dfechasali = QDate(2025, 12, 1);
        m.labourConditionName = QStringLiteral("Laborando");
        m.memberConditionName = QStringLiteral("Activo");
        m.employerName = QStringLiteral("Empresa E1");
        m.workPlaceName = QStringLiteral("Planta Central");
        return m;
    }
    static members::resignation::ResignationChoice plainChoice() {
        members::resignation::ResignationChoice ch;
        ch.resignationDate = QDate(2026, 12, 20);
        ch.ccondlabor = QStringLiteral("RE");
        ch.labourConditionName = QStringLiteral("Renunciado");
        ch.ccondasoci = QStringLiteral("I");
        ch.memberConditionName = QStringLiteral("Inactivo");
        ch.cformapago = QStringLiteral("CA");
        ch.ccodigomot = QStringLiteral("01");
        ch.reasonText = QStringLiteral("Traslado de empresa");
        return ch;
    }
};

// A resignation screen opened from the members' menu by the signed-in user "ANA", with the
// rights given, and its controls found by name.
template <class Form>
class ResignationScreenFixture : public ResignationTest {
protected:
    Form* screen = nullptr;

    // The screen of the option, opened through the launcher; null when it did not open.
    Form* open(const char* option, std::initializer_list<int> rights) {
        const ScreenInfo* info = menulaunch::option(QString::fromLatin1(option), registerMembersScreens);
        if (!info) return nullptr;
        grantRights(QStringLiteral("ANA"), info->optionCode, rights);
        screen = menulaunch::launch<Form>(*info);
        return screen;
    }
    // The opened screen as the active window, for typing with real keys.
    void activate() {
        if (!screen) return;
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    template <class W>
    W* get(const char* name) {
        W* w = screen->template findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
};
