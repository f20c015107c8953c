// The bank-account screen's rules as data: the column list over the installation's
// switches, the lock table over mode, settings and boxes, and the field a save names in
// the two label sets.
#include "formas/banks/setup/BankAccountRules.h"

#include <gtest/gtest.h>

namespace {

using namespace banks;

// The switches and the column list's tail per client and database.
TEST(BankAccountRules, SwitchesAndColumnList) {
    // The IUC column is named under asctasbanc and the format columns under bactasbanc. A row
    // passes such names as the columns its installation has, so the switches can be tested without
    // a database.
    const QStringList iucColumn{"asctasbanc.nnumeroiuc"};
    const QStringList formatColumns{"bactasbanc.cformalote", "bactasbanc.cusaformat"};
    // The IUC and format switches need both the right client and the columns. Client 0164 has the
    // IUC column and still gets no switch, 0008 has one format column of the two and gets none,
    // and the blank client gets none with all three present. The tail is compared in order, and it
    // puts cusaformat before cformalote although formatColumns lists them the other way round.
    const struct { const char* client; QStringList columns; bool iuc, format, voucher; QStringList tail; } cases[] = {
        {"016300", iucColumn, true, false, false, {"cupdatcons", "nnumeroiuc"}},
        {"0163", {}, false, false, false, {"comitecons", "cupdatcons"}},                  // no IUC column
        {"0164", iucColumn, false, false, false, {"comitecons", "cupdatcons"}},
        {"000800", formatColumns, false, true, false, {"cupdatcons", "cusaformat", "cformalote"}},
        {"0008", {"bactasbanc.cformalote"}, false, false, false, {"comitecons", "cupdatcons"}},   // one of the two
        {"0381", formatColumns, false, false, true, {"comitecons", "cupdatcons"}},
        {"", iucColumn + formatColumns, false, false, false, {"comitecons", "cupdatcons"}},
    };
    for (const auto& c : cases) {
        const BankAccountSwitches s = BankAccountSwitches::of(Installation::fixed(QString::fromLatin1(c.client), c.columns));
        EXPECT_EQ(s.iuc, c.iuc) << c.client;
        EXPECT_EQ(s.format, c.format) << c.client;
        EXPECT_EQ(s.voucher, c.voucher) << c.client;
        const QStringList list = bankAccountColumnList(s);
        EXPECT_EQ(list.first(), "ccodibanca");
        // Compares as many entries from the end as the row's tail holds. For client 000800 the
        // list has 71 entries and the tail 3, so mid(68) yields entries 68 to 70.
        EXPECT_EQ(list.mid(list.size() - c.tail.size()), c.tail) << c.client;
        // 69 columns are common to all rows; IUC adds one (70) and format adds two (71). The
        // voucher switch adds none, so 0381 stays at 69. A column added to the common list changes
        // this base number.
        EXPECT_EQ(list.size(), 69 + (c.iuc ? 1 : 0) + (c.format ? 2 : 0)) << c.client;
        // The count would not notice one of these names standing in for another column, so their
        // absence is checked by name.
        for (const char* never : {"cverifpres", "nbancosbak", "nlibrosbak"}) EXPECT_FALSE(list.contains(never));
    }
}

// Which controls each mode opens, under the settings and the boxes as they stand.
TEST(BankAccountRules, LockTable) {
    // Requests start ticked because chkautori depends on them in modify mode: the plain modify row
    // expects it open, and the row that unticks requests expects it locked.
    AccountLockState base;
    base.requests = true;
    // Works on a copy of base, so a row cannot affect the next one. The change runs after the mode
    // is set and has the last word on the state.
    auto in = [&](AccountMode mode, auto&& change) {
        AccountLockState s = base;
        s.mode = mode;
        change(s);
        return s;
    };
    // For rows that test a mode with the base settings alone. They rely on the flags not set in
    // base starting as false: with ledgerChanges unset, a new account must keep txtctacont locked.
    auto none = [](AccountLockState&) {};
    using M = AccountMode;
    // Both lists name just the controls that matter to the row; a control in neither is not
    // checked, so a new control needs adding to the rows it concerns.
    struct Case { const char* what; AccountLockState state; QStringList open, locked; };
    const Case cases[] = {
        {"browse", in(M::Browse, [](auto& s) { s.ledgerChanges = s.countersOpen = s.overdraft = true; }), {},
         lockedControls()},
        {"new, ledger changes allowed", in(M::New, [](auto& s) { s.ledgerChanges = true; }),
         {"cmbbanco", "txtctabanca", "cmbmoneda", "txtctacont", "txtctasob", "cmbasiento", "cmdbusqueda", "cmdbusqueda1",
          "Command3", "ccuentarev", "txtmesconci", "txtanoconci", "txtsaldoant", "txtsaldolibro", "chkincinv", "chkautori"},
         {"txtsaldoactu", "txtcktransito", "txtmontotran", "txtmontosobr", "txtctatra", "cmdbusqueda2", "chkorden",
          "chkcgenasicon", "chkemidep", "chkemincd", "chkemindb", "txtfecha"}},
        {"new, ledger fixed", in(M::New, none), {"ccuentarev"},
         {"txtctacont", "txtctasob", "cmbasiento", "cmdbusqueda", "cmdbusqueda1", "Command3"}},
        {"new, counters locked", in(M::New, none), {"txttransfer", "nconslotck"},
         {"txtcheques", "txtanulck", "txtndeb", "chkincck", "chkmoddep", "chkmodfndb", "txtcompro"}},
        {"new, counters open", in(M::New, [](auto& s) { s.countersOpen = true; }),
         {"txtcheques", "txtanulck", "txtndeb", "chkincck", "chkmoddep", "chkmodfndb"}, {"chkemidep"}},
        {"new, manual transfers", in(M::New, [](auto& s) { s.countersOpen = s.manualTransfers = true; }), {"txtcheques"},
         {"txtndeb"}},
        {"new, overdraft and investments ticked", in(M::New, [](auto& s) { s.overdraft = s.investments = true; }),
         {"txtmontosobr", "txtctatra", "cmdbusqueda2"}, {}},
        {"modify", in(M::Modify, none),
         {"txtcCtaBcaCom", "txtanombre", "cnumclient", "ccuentarev", "opgmovdefa", "chkconti", "txtndeb", "chkincinv",
          "chkautori", "txtnconsci"},
         {"cmbbanco", "txtctabanca", "cmbmoneda", "txtsaldoactu", "chkorden", "chkcgenasicon", "txtcheques", "chkincck",
          "txtctacont", "Command3", "chkliquida", "txtmesconci", "txtanoconci", "txtsaldoant", "txtsaldolibro"}},
        {"modify, every setting open", in(M::Modify, [](auto& s) {
             // Compare with the plain modify row, where the controls opened here are listed as
             // locked, except cmbasiento, which that row leaves out. The bank and txtsaldoactu
             // stay locked even with all five settings on.
             s.ledgerChanges = s.countersOpen = s.liquidationDateOpen = s.reconciliationPeriodOpen = true;
             s.reconciliationBalancesOpen = true;
         }),
         {"txtctacont", "Command3", "cmbasiento", "txtcheques", "chkincck", "chkliquida", "txtmesconci", "txtanoconci",
          "txtsaldoant", "txtsaldolibro"},
         {"cmbbanco", "txtsaldoactu"}},
        {"modify, manual transfers", in(M::Modify, [](auto& s) { s.countersOpen = s.manualTransfers = true; }),
         {"txtcheques"}, {"txtndeb"}},
        {"modify, requests unticked", in(M::Modify, [](auto& s) { s.requests = false; }), {}, {"chkautori"}},
        {"modify, investments in use", in(M::Modify, [](auto& s) { s.investmentsInUse = true; }), {}, {"chkincinv"}},
        {"modify, overdraft refused", in(M::Modify, [](auto& s) { s.overdraftRefused = true; }), {}, {"chkcsobregira"}},
        {"format switch", in(M::Modify, [](auto& s) { s.switches.format = true; }), {"chk_cusaformat"}, {"cboFormatos"}},
        {"format ticked", in(M::New, [](auto& s) { s.switches.format = s.formatTicked = true; }),
         {"chk_cusaformat", "cboFormatos"}, {}},
        {"IUC of bank 0001", in(M::New, [](auto& s) { s.switches.iuc = s.iucBank = true; }), {"Txttiuc"}, {}},
        {"IUC of another bank", in(M::Modify, [](auto& s) { s.switches.iuc = true; }), {}, {"Txttiuc"}},
    };
    for (const Case& c : cases) {
        for (const QString& name : c.open) EXPECT_TRUE(isOpen(name, c.state)) << c.what << ": " << name.toStdString();
        // For browse this runs over the whole of lockedControls() with ledger changes, counters
        // and overdraft on, so the mode must outweigh settings that open controls for a new
        // account.
        for (const QString& name : c.locked) EXPECT_FALSE(isOpen(name, c.state)) << c.what << ": " << name.toStdString();
    }
}

// The field a save names: the first missing in the set of the security setting, the
// reconciliation month over everything, nothing when the parameters cannot be read.
TEST(BankAccountRules, FieldNamedByTheSave) {
    // A save with nothing missing, from which the other rows are derived. Month and securityRead
    // keep their defaults, which must count as a valid month and readable parameters, or the
    // complete rows would name a field and the missing bank would go unnamed.
    AccountSaveFields full;
    full.bank = "0001";
    full.account = "100-1";
    full.fullAccount = "CR100";
    full.currency = "001";
    full.name = "Asociación";
    full.ledgerAccount = "1-101-01-01";
    // Parentheses matter: this makes ten counters of 1, while braces would make two, 10 and 1. The
    // rows below index up to 9.
    full.counters = std::vector<qint64>(10, 1);
    auto with = [&](auto&& change) {
        AccountSaveFields f = full;
        change(f);
        return f;
    };
    // The leading space belongs to the label, and the two sets differ in details such as "Banco"
    // and "banco", so texts must match exactly. A counter at 0 is missing when counters are open
    // and ignored when locked. Order decides between several gaps: cheques (0) come before
    // deposits (1), and a blank, changeable ledger account comes before request annulments (9).
    const struct { const char* what; AccountSaveFields fields; const char* named; } cases[] = {
        {"complete, counters locked", full, ""},
        {"complete, counters open", with([](auto& f) { f.countersOpen = true; }), ""},
        {"no bank", with([](auto& f) { f.bank.clear(); }), " Codigo de Banco"},
        {"no bank, counters open", with([](auto& f) { f.bank.clear(); f.countersOpen = true; }), " Codigo de banco"},
        {"no full number", with([](auto& f) { f.fullAccount = "  "; }), " Cuenta Bancaria Completa"},
        {"no name", with([](auto& f) { f.name.clear(); f.countersOpen = true; }), " Nombre del beneficiario"},
        {"counters at 0 while locked", with([](auto& f) { f.counters = std::vector<qint64>(10, 0); }), ""},
        {"cheques at 0", with([](auto& f) { f.counters[0] = 0; f.countersOpen = true; }), " Consecutivo cheques"},
        {"cheques and deposits at 0", with([](auto& f) { f.counters[0] = f.counters[1] = 0; f.countersOpen = true; }),
         " Consecutivo cheques"},
        {"debit notes at 0", with([](auto& f) { f.counters[3] = 0; f.countersOpen = true; }), " Consec. nota débito"},
        {"request annulments at 0", with([](auto& f) { f.counters[9] = 0; f.countersOpen = true; }), " Anulación orden"},
        {"request annulments at 0, ledger blank and changeable",
         with([](auto& f) { f.counters[9] = 0; f.countersOpen = f.ledgerChanges = true; f.ledgerAccount.clear(); }),
         " Cuenta contable"},
        {"ledger blank and changeable, counters set", with([](auto& f) { f.ledgerChanges = true; f.ledgerAccount.clear(); }), ""},
        {"month 0 with a missing name", with([](auto& f) { f.name.clear(); f.month = 0; }), " Mes de Conciliación"},
        {"month 13", with([](auto& f) { f.month = 13; }), " Mes de Conciliación"},
        {"parameters unreadable", with([](auto& f) { f.securityRead = false; f.name.clear(); }), ""},
        {"parameters unreadable, month 0", with([](auto& f) { f.securityRead = false; f.month = 0; }), " Mes de Conciliación"},
    };
    // The labels hold accented letters, hence fromUtf8. An expected "" means no field is named,
    // and it also equals a null QString.
    for (const auto& c : cases) EXPECT_EQ(missingAccountField(c.fields), QString::fromUtf8(c.named)) << c.what;
}

}  // namespace
