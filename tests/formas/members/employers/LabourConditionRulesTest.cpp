// The rules that tie the labour-condition ticks together, as tables of cases: what a tick
// changes, what opening for modification makes of a stored condition, which controls are
// open, and the surplus letters.
#include "formas/members/employers/LabourConditionRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace labour {
// Readable ticks in failures.
void PrintTo(const Ticks& t, std::ostream* os) {
    // Entry k here names entry k of the list below, so the two must keep the same order and
    // length. The four surplus ticks print as the letters they are stored under: Request as C,
    // Transfer as N, Product as P and LedgerAccount as T.
    const char* names[] = {"entry", "leaving", "custody", "C", "N", "P", "T", "employerDate", "entityDate",
                           "changeAccount", "destination", "origin"};
    const Tick all[] = {Tick::Entry, Tick::Leaving, Tick::Custody, Tick::Request, Tick::Transfer, Tick::Product,
                        Tick::LedgerAccount, Tick::EmployerDate, Tick::EntityDate, Tick::ChangeAccount,
                        Tick::Destination, Tick::Origin};
    *os << '{';
    // The bound is the length of both arrays, so a new tick needs an entry in each and a higher
    // bound, or it would be missing from failure messages. A condition with nothing ticked prints
    // as {}.
    for (int i = 0; i < 12; ++i)
        if (t[all[i]]) *os << names[i] << ' ';
    *os << '}';
}
}  // namespace labour

namespace {

using namespace labour;

// The fullest leaving condition the tables use: every tick except entry and employerDate. The
// employer date stays off because custody is on, and ticking custody turns it off.
Ticks leavingWithEverything() {
    Ticks t;
    t.leaving = t.custody = t.request = t.transfer = t.product = t.ledgerAccount = true;
    t.entityDate = t.changeAccount = t.destination = t.origin = true;
    return t;
}

TEST(LabourConditionRules, WhatATickChanges) {
    Ticks entry;
    entry.entry = true;
    Ticks leaving;
    leaving.leaving = true;
    // What ticking custody must give: the entity date comes on with it.
    Ticks leavingCustody = leaving;
    leavingCustody.custody = true;
    leavingCustody.entityDate = true;
    // Used as the state before the ledger account is cleared, so the change flag is set to prove
    // that it goes too. Ticking the ledger account does not set that flag, which is why that case
    // builds its own result.
    Ticks leavingT = leaving;
    leavingT.ledgerAccount = true;
    leavingT.changeAccount = true;
    Ticks leavingDest = leaving;
    leavingDest.destination = true;
    Ticks leavingOrigin = leaving;
    leavingOrigin.origin = true;
    // The two dates go together here: ticking or clearing the employer date does the same to the
    // entity date.
    Ticks leavingEmployerDate = leaving;
    leavingEmployerDate.employerDate = leavingEmployerDate.entityDate = true;

    // Each row applies one tick or untick to a whole condition. For example, custody ticked on
    // {leaving employerDate entityDate} must give {leaving custody entityDate}.
    const struct {
        const char* name;
        Ticks before;
        Tick which;
        bool on;
        Ticks after;
        // Whether the screen has to empty the account and the two employers, which the ticks alone
        // do not hold. Becoming an entry condition empties all three, even from a blank row. The
        // ledger account empties the account both when ticked and when cleared, while destination
        // and origin empty their employer only when cleared.
        bool emptyAccount, emptyDestination, emptyOrigin;
    } cases[] = {
        {"entry ticked on nothing", Ticks{}, Tick::Entry, true, entry, true, true, true},
        {"leaving ticked on nothing", Ticks{}, Tick::Leaving, true, leaving, false, false, false},
        {"entry ticked on a leaving one clears its settings", leavingWithEverything(), Tick::Entry, true, entry, true, true, true},
        {"entry cleared ticks leaving", entry, Tick::Entry, false, leaving, false, false, false},
        {"leaving cleared turns it into entry", leavingWithEverything(), Tick::Leaving, false, entry, true, true, true},
        {"leaving ticked on an entry one", entry, Tick::Leaving, true, leaving, false, false, false},
        {"custody ticked: entity date on, employer date off", leavingEmployerDate, Tick::Custody, true, leavingCustody,
         false, false, false},
        {"custody cleared changes no tick", leavingCustody, Tick::Custody, false,
         [&] { Ticks t = leavingCustody; t.custody = false; return t; }(), false, false, false},
        {"employer date ticked ticks the entity date", leaving, Tick::EmployerDate, true, leavingEmployerDate, false, false,
         false},
        {"employer date cleared clears the entity date", leavingEmployerDate, Tick::EmployerDate, false, leaving, false, false,
         false},
        {"ledger account ticked empties the account", leaving, Tick::LedgerAccount, true,
         [&] { Ticks t = leaving; t.ledgerAccount = true; return t; }(), true, false, false},
        {"ledger account cleared clears the change flag", leavingT, Tick::LedgerAccount, false, leaving, true, false, false},
        {"destination cleared empties its employer", leavingDest, Tick::Destination, false, leaving, false, true, false},
        {"destination ticked", leaving, Tick::Destination, true, leavingDest, false, false, false},
        {"origin cleared empties its employer", leavingOrigin, Tick::Origin, false, leaving, false, false, true},
        {"a surplus letter alone", leaving, Tick::Product, true, [&] { Ticks t = leaving; t.product = true; return t; }(),
         false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Effects e = afterTick(c.before, c.which, c.on);
        // Compares the whole set, so a tick that changes without being expected fails the case as
        // well.
        EXPECT_EQ(e.ticks, c.after);
        EXPECT_EQ(e.emptyAccount, c.emptyAccount);
        EXPECT_EQ(e.emptyDestination, c.emptyDestination);
        EXPECT_EQ(e.emptyOrigin, c.emptyOrigin);
    }
}

// Exactly one of entry and leaving once a condition is opened for modification; a
// condition with neither becomes an entry condition, and an entry condition loses any
// leaving setting it held.
TEST(LabourConditionRules, OpeningForModification) {
    Ticks neither;
    Ticks entryWithLeftovers;
    // Built by hand, because ticking entry through the rules would have cleared custody and the
    // request.
    entryWithLeftovers.entry = entryWithLeftovers.custody = entryWithLeftovers.request = true;
    Ticks entry;
    entry.entry = true;
    const struct {
        const char* name;
        Ticks stored;
        Ticks shown;
    } cases[] = {
        {"neither becomes entry", neither, entry},
        {"entry keeps no leaving setting", entryWithLeftovers, entry},
        {"leaving keeps its settings", leavingWithEverything(), leavingWithEverything()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(forModify(c.stored).ticks, c.shown);
    }
}

TEST(LabourConditionRules, ControlsOpenWhileEditing) {
    // Sets the ticks directly, without the rules, so that a combination afterTick would not leave,
    // such as entry with a ledger account, can be tested too.
    auto make = [](std::initializer_list<Tick> on) {
        Ticks t;
        for (Tick k : on) t[k] = true;
        return t;
    };
    // The arguments are matched by position only: custody, surplus, employer date, entity date,
    // account, employer flags, destination list, origin list.
    auto enabled = [](bool custody, bool surplus, bool employerDate, bool entityDate, bool account, bool flags, bool dest,
                      bool origin) {
        Enabled e;
        e.custody = custody;
        e.surplus = surplus;
        e.employerDate = employerDate;
        e.entityDate = entityDate;
        // One argument covers two controls, since the account and its change flag open together,
        // with the ledger account tick.
        e.changeAccount = e.account = account;
        e.employerFlags = flags;
        e.destinationList = dest;
        e.originList = origin;
        return e;
    };
    // Leaving opens custody, the surplus letters, both dates and the employer flags. Custody then
    // closes the employer date, and a ticked employer date closes the entity date it controls.
    // Each employer list waits for its own flag. Without leaving everything stays closed, whatever
    // else is ticked.
    const struct {
        const char* name;
        Ticks ticks;
        Enabled open;
    } cases[] = {
        {"a new row", Ticks{}, enabled(false, false, false, false, false, false, false, false)},
        {"entry", make({Tick::Entry}), enabled(false, false, false, false, false, false, false, false)},
        {"leaving", make({Tick::Leaving}), enabled(true, true, true, true, false, true, false, false)},
        {"leaving with custody", make({Tick::Leaving, Tick::Custody, Tick::EntityDate}),
         enabled(true, true, false, true, false, true, false, false)},
        {"leaving, employer date", make({Tick::Leaving, Tick::EmployerDate, Tick::EntityDate}),
         enabled(true, true, true, false, false, true, false, false)},
        {"leaving, ledger account", make({Tick::Leaving, Tick::LedgerAccount}),
         enabled(true, true, true, true, true, true, false, false)},
        {"leaving, both employers", make({Tick::Leaving, Tick::Destination, Tick::Origin}),
         enabled(true, true, true, true, false, true, true, true)},
        {"leftovers on an entry condition", make({Tick::Entry, Tick::LedgerAccount, Tick::Destination}),
         enabled(false, false, false, false, false, false, false, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failure here shows no field values, so the case name in the trace is what tells which
        // row broke.
        EXPECT_TRUE(enabledWhileEditing(c.ticks) == c.open);
    }
}

TEST(LabourConditionRules, SurplusLettersAlwaysInTheirOrder) {
    // Reading ignores unknown letters and repeats, and writing follows the fixed order C, N, P, T.
    // In PXYZT the T is the fifth letter and is not read, X, Y and Z mean nothing, and only P is
    // written back.
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {{"", ""}, {"CNPT", "CNPT"}, {"TPNC", "CNPT"}, {"TC", "CT"}, {"P", "P"},
                 {"XTZ", "T"}, {"NNNN", "N"}, {"PXYZT", "P"}};   // only the first four letters count
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh set for each row, so that no letter carries over from the row before.
        Ticks t;
        setSurplusFrom(t, QString::fromLatin1(c.stored));
        EXPECT_EQ(surplusLetters(t), QString::fromLatin1(c.written));
    }
}

}  // namespace
