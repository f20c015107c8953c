#pragma once
// The header's tests: cashier CAJ01 signed in at desk "001" (the window fixture), serving
// employer E1 only; members M1 (E1, "Luis Mora"), M2 (E2, not served) and M3 (E1, labour
// condition "99"); a capture and its header rules with hooks the test scripts.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/CashdeskScreens.h"
#include "formas/cashdesk/header/HeaderRules.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "MenuLaunch.h"
#include "clases/ScreenHost.h"
#include "services/GlobalState.h"

#include <memory>

// Hooks that answer as told and record what they were asked.
struct ScriptedHooks : cashdesk::MemberHooks {
    bool mayServeArrears = true, inArrears = false;
    QStringList arrearsAsked;   // "member/employer"
    QStringList draftsLoaded;
    bool maneja_atrasos() override { return mayServeArrears; }
    bool tiene_creditos_atrasados(const QString& member, const QString& employer) override {
        arrearsAsked << member + u'/' + employer;
        return inArrears;
    }
    void cargar_girostransito(const QString& member) override { draftsLoaded << member; }
};

class HeaderTest : public WindowTest {
protected:
    cashdesk::window::ReceiptCapture capture;
    std::shared_ptr<ScriptedHooks> hooks = std::make_shared<ScriptedHooks>();
    std::unique_ptr<cashdesk::HeaderRules> rules;
    bool deskClosed = false;
    int exchangesOpened = 0;
    QStringList reloaded;

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn(QStringLiteral("CAJ01"));
        addEmployer("E1", "Patrono Uno");
        addEmployer("E2", "Patrono Dos");
        exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('CAJ01', 'E1')");
        exec("INSERT INTO asmaestras (cidasociad, cnombrecom, ccedulasoc, cinstuasoc, ctipoplani, ccondasoci, ccondlabor)"
             " VALUES ('M1', 'Luis Mora   ', '101', 'E1', '01', '02', ''), ('M2', 'Ana Solís', '102', 'E2', '01', '', ''),"
             " ('M3', 'Eva Ruiz', '103', 'E1', '02', '', '99')");
        capture.hooks = hooks;
        makeRules();
    }
    void makeRules(const Installation& in = Installation::fixed({})) {
        cashdesk::HeaderContext context;
        context.installation = in;
        context.user = QStringLiteral("CAJ01");
        context.today = today;
        context.linesPerReceipt = 8;
        cashdesk::HeaderActions actions;
        actions.closed = [this] { return deskClosed; };
        actions.openExchanges = [this] { ++exchangesOpened; };
        actions.reloadCurrency = [this](const QString& c) { reloaded << c; };
        rules = std::make_unique<cashdesk::HeaderRules>(conn(), capture, context, actions);
    }
    cashdesk::HeaderState& header() { return capture.header; }
    // The cashier types an id and leaves the box.
    void chooseMember(const QString& id) {
        header().memberId = id;
        rules->validateMember();
    }
};

// The running cashier window of CAJ01 at desk "001", on the working date, with the area's
// screens registered.
class CashierWindowTest : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = today;
        addCurrency("001", "Colones");
        menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
    }
    cafpcajero* openWindow() { return openCashierWindow(); }
};
