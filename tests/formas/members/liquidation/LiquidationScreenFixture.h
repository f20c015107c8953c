#pragma once
// The liquidation screen opened from the members' menu as its tests drive it: the
// launch with the user's rights, the widgets by name, the grids' captions and edit
// rules, a cell typed with keys; and a resigned member "100" with product 0001 ready to
// be typed into the member box.
#include "LiquidationFixture.h"
#include "ScreenTestHelpers.h"

#include "ForwardingConnection.h"
#include "Keys.h"
#include "MenuLaunch.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/search/BUSQUEDAS.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorTableModel.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/liquidation/LiquidationGridView.h"
#include "formas/members/liquidation/asfpliqaso.h"
#include "formas/members/liquidation/frmapliliqui.h"
#include "formas/members/liquidation/frmlistfiador.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace members::liquidation;

class LiquidationScreenTest : public LiquidationTest {
protected:
    asfpliqaso* screen = nullptr;

    void TearDown() override {
        closeAllScreens();
        globalsForUpdate().vpbn_conexionqx = &conn();
        LiquidationTest::TearDown();
    }
    const ScreenInfo* option() {
        const ScreenInfo* info = menulaunch::option(QStringLiteral("asfpliqaso"), registerMembersScreens);
        if (info) grantRights(QStringLiteral("ANA"), info->optionCode, {1, 2, 3, 4, 5, 6});
        return info;
    }
    asfpliqaso* launch() {
        const ScreenInfo* info = option();
        if (!info) return nullptr;
        screen = menulaunch::launch<asfpliqaso>(*info);
        if (screen) {
            QApplication::setActiveWindow(screen);
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        }
        return screen;
    }
    template <class W>
    W* get(QWidget* in, const char* name) {
        W* w = in->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    LiquidationGridView* grid(const char* name) { return get<LiquidationGridView>(screen, name); }
    static QStringList headers(QTableView* g) {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c) out << g->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The columns of a grid that take the clerk's edit.
    static QStringList editable(LiquidationGridView* g) {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const Qt::ItemFlags f = g->model()->flags(g->model()->index(0, c));
            if (f & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) out << g->model()->headerData(c, Qt::Horizontal).toString();
        }
        return out;
    }
    // Puts the focus on a cell and types into it, Enter to commit.
    static void typeInCell(QTableView* g, int row, int column, const QString& text) {
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentIndex(g->model()->index(row, column));
        typeOnFocus(text);
        pressOnFocus(Qt::Key_Return);
    }
};

// A resigned member typed into the member box and left with Tab: his name, labour
// condition and products shown, the projection enabled; an active member is refused with
// the projection disabled, and an id no member has keeps the focus in the box.
class MemberBoxScreenTest : public LiquidationScreenTest {
protected:
    void SetUp() override {
        LiquidationScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(QStringLiteral("astipoplan"), {{"ctipoplani", "01"}, {"cnombtipop", "Mensual"}, {"nnumerdias", 30}});
        insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "01"}, {"cnombcondl", "Renuncia voluntaria"}, {"ccustofirme", "N"}});
        insert(QStringLiteral("decdeducci"), {{"ccoddeducc", "0001"}, {"cdesdeducc", "Ahorro"}, {"cprioridad", "1"},
                                              {"ccodmoneda", "CRC"}, {"cnoliqinte", "N"}});
        for (const auto& [id, status, name] : {std::tuple{"100", "R", "Ana Mora"}, std::tuple{"200", "", "Luis Activo"},
                                               std::tuple{"300", "R", "Eva Ruiz"}})
            insert(QStringLiteral("asmaestras"), {{"cidasociad", id}, {"cestasocio", status}, {"cnombrecom", name},
                                                  {"ctipoplani", "01"}, {"ccondlabor", "01"}});
        insert(QStringLiteral("dededucaso"), {{"cidasociad", "100"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"},
                                              {"nmtoprinci", 1500}});
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET caplantran = 'S'")));
    }
    void typeMember(const QString& id) {
        auto* box = get<txttexcarc>(screen, "txtcidasociad");
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        typeOnFocus(id);
        pressOnFocus(Qt::Key_Tab);
    }
};
