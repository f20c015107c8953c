/*
 * Decides, without touching controls or the database itself, how the bank-account screen behaves
 * for given settings and values. Installation switches choose the optional columns and also feed
 * the lock table through AccountLockState. isOpen() looks a control up in that table and runs the
 * rule for the current mode, so a change of access belongs in a row and not in the screen.
 * missingAccountField() is separate: it takes the values of a save and returns the one label to
 * name.
 */
#include "BankAccountRules.h"

#include "schema/banks/BankRecords.h"

#include <iterator>

namespace banks {

BankAccountSwitches BankAccountSwitches::of(const Installation& in) {
    BankAccountSwitches s;
    // The client is tested first, so the column is looked up only for the client that uses it.
    // Both must hold: the right client on a database without the column keeps the switch off, and
    // the column never enters a statement.
    s.iuc = in.isClient({"0163"}) && in.hasColumn(QStringLiteral("asctasbanc"), QStringLiteral("nnumeroiuc"));
    s.format = in.isClient({"0008"})
               && in.hasColumns(QStringLiteral("bactasbanc"), {QStringLiteral("cformalote"), QStringLiteral("cusaformat")});
    s.voucher = in.isClient({"0381"});
    return s;
}

QStringList bankAccountColumnList(const BankAccountSwitches& s) {
    QStringList list;
    for (const schema::ColumnDef& c : schema::bankAccountColumns()) {
        // Stops at this name rather than skipping it, so the order of the record's definitions
        // matters: a column defined after nnumeroiuc is left out too, unless a switch adds it
        // below. A new column meant for the list has to be defined before it.
        if (c.name == QLatin1String("nnumeroiuc")) break;   // the optional ones and those written elsewhere follow
        list << c.name;
    }
    if (s.iuc) list << QStringLiteral("nnumeroiuc");
    if (s.format) list << QStringLiteral("cusaformat") << QStringLiteral("cformalote");
    return list;
}

// These names are matched against the columns of the save, so a column added to the screen that
// must survive an update unchanged has to be entered here as well.
const QStringList& columnsKeptOnUpdate() {
    static const QStringList kept = {
        QStringLiteral("ccodibanca"), QStringLiteral("cctabancar"), QStringLiteral("ccodmoneda"),
        QStringLiteral("nsaldactu"),  QStringLiteral("nsaldtran"),  QStringLiteral("nmontotran"),
        // Set when the account is created; the ledger-links screen and the
        // reconciliation close change them afterwards.
        QStringLiteral("cgenasicon"), QStringLiteral("caplasiban"), QStringLiteral("dfechacier"),
    };
    return kept;
}

// Unlike the kept columns, these may be changed by an update, under the condition that the stored
// value is still the one shown. That keeps a number taken by another process meanwhile from being
// overwritten with an older one.
const QStringList& guardedAccountColumns() {
    static const QStringList guarded = {
        QStringLiteral("nconseccks"), QStringLiteral("nconsecdep"), QStringLiteral("nconsecncd"), QStringLiteral("nconsecndb"),
        QStringLiteral("nconseorde"), QStringLiteral("nconsancks"), QStringLiteral("nconsandep"), QStringLiteral("nconsanncd"),
        QStringLiteral("nconsanndb"), QStringLiteral("nconsanord"), QStringLiteral("nconsncinv"), QStringLiteral("nconsndinv"),
        QStringLiteral("ncontranfe"), QStringLiteral("nconslotck"), QStringLiteral("nconsecomp"), QStringLiteral("nconsancom"),
        QStringLiteral("nmesconcil"), QStringLiteral("nanoconcil"), QStringLiteral("nsaldante"),  QStringLiteral("nsaldlibro"),
    };
    return guarded;
}

namespace {

using S = AccountLockState;
// Shared rules for the table's rows. The first two ignore the state; the other two follow a single
// setting, so rows with the same condition cannot drift apart.
const LockRule never = [](const S&) { return false; };
const LockRule always = [](const S&) { return true; };
const LockRule ledger = [](const S& s) { return s.ledgerChanges; };
const LockRule counters = [](const S& s) { return s.countersOpen; };

}  // namespace

// The three rules of a row stand in the order browse, create, modify. A control should appear in
// one row only, since isOpen() stops at the first row that names it. The table is built on the
// first call and then shared.
const std::vector<LockRow>& accountLockTable() {
    // Browsing locks everything; a new account and a modification open what the rows say.
    static const std::vector<LockRow> table = {
        // The balances are moved by documents only; "Fecha Conc." is shown, never typed.
        {"txtsaldoactu txtcktransito txtmontotran txtfecha", never, never, never},
        // Requests, entries per transaction and the vouchers' issue stay as created.
        {"chkorden chkcgenasicon chkaplasi chkemidep chkemincd chkemindb", never, never, never},
        // What identifies the account is chosen once.
        {"cmbbanco txtctabanca cmbmoneda", never, always, never},
        {"txtcCtaBcaCom txtanombre cnumclient ccuentarev opgmovdefa chkconti chkdepositos chkctrasnocue chkconsman"
         " chkcnocons Chkupdconsec txttransfer nconslotck txtnconsci txtnconsdi",
         never, always, always},
        {"Txttiuc", never, [](const S& s) { return s.switches.iuc && s.iucBank; },
         [](const S& s) { return s.switches.iuc && s.iucBank; }},
        {"chkcsobregira", never, [](const S& s) { return !s.overdraftRefused; }, [](const S& s) { return !s.overdraftRefused; }},
        {"txtmontosobr", never, [](const S& s) { return s.overdraft; }, [](const S& s) { return s.overdraft; }},
        {"chkautori", never, [](const S& s) { return s.requests; }, [](const S& s) { return s.requests; }},
        // The ledger links follow the accounting parameter; the annulment account's box
        // is always open, its search only with the parameter.
        {"txtctacont txtctasob cmbasiento cmdbusqueda cmdbusqueda1 Command3", never, ledger, ledger},
        {"txtctatra cmdbusqueda2", never, [](const S& s) { return s.investments; }, [](const S& s) { return s.investments; }},
        {"chkincinv", never, always, [](const S& s) { return !s.investmentsInUse; }},
        // Counters and per-type options: "Modificar consecutivos".
        {"txtcheques txtdepositos txtncre txtorden txtcompro txtanulck txtanuldep txtanulncd txtanulndb txtanulorden"
         " txtanucom chkmoddep chkmodncd chkmodndb chkmodcom chkincck chkincdep chkincncd chkincndb chkincord chkincom"
         " chkmodfck chkmodfdep chkmodfncd chkmodfndb chkmodford chkmodfcom",
         never, counters, counters},
        // The debit-note counter is typed only while transfers take no manual number;
        // on a modification whatever the security setting says.
        {"txtndeb", never, [](const S& s) { return s.countersOpen && !s.manualTransfers; },
         [](const S& s) { return !s.manualTransfers; }},
        {"chkliquida", never, [](const S& s) { return s.liquidationDateOpen; }, [](const S& s) { return s.liquidationDateOpen; }},
        {"txtmesconci txtanoconci", never, always, [](const S& s) { return s.reconciliationPeriodOpen; }},
        {"txtsaldoant txtsaldolibro", never, always, [](const S& s) { return s.reconciliationBalancesOpen; }},
        {"chk_cusaformat", never, [](const S& s) { return s.switches.format; }, [](const S& s) { return s.switches.format; }},
        {"cboFormatos", never, [](const S& s) { return s.switches.format && s.formatTicked; },
         [](const S& s) { return s.switches.format && s.formatTicked; }},
    };
    return table;
}

// Takes the first row naming the control and asks the rule of the current mode. For example,
// txtndeb with countersOpen false and manualTransfers false is closed for a new account, but open
// on a modification, whose rule looks at manualTransfers alone.
bool isOpen(const QString& control, const AccountLockState& state) {
    for (const LockRow& row : accountLockTable()) {
        // The names are split and compared whole. A plain text search would find cmdbusqueda
        // inside cmdbusqueda1, and a control could then take the rule of the wrong row.
        if (!QString::fromLatin1(row.controls).split(u' ', Qt::SkipEmptyParts).contains(control)) continue;
        switch (state.mode) {
        case AccountMode::Browse: return row.browse(state);
        case AccountMode::New: return row.create(state);
        case AccountMode::Modify: return row.modify(state);
        }
    }
    // A control missing from the table counts as closed, so a new one stays locked until it gets a
    // row.
    return false;
}

QStringList lockedControls() {
    QStringList all;
    for (const LockRow& row : accountLockTable()) all << QString::fromLatin1(row.controls).split(u' ', Qt::SkipEmptyParts);
    return all;
}

// Returns a single label, with its leading blank, for the caller to build a message around; an
// empty result means nothing is missing. Blank means empty after trimming, so a name of three
// spaces is missing.
QString missingAccountField(const AccountSaveFields& f) {
    QString named;
    auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    // When the security settings could not be read, neither the identity nor the counters are
    // examined, and the month below is the one check left.
    if (f.securityRead) {
        const bool plain = !f.countersOpen;   // csegurbanc "N": the first label set, no counters
        const std::vector<std::pair<QString, bool>> identity = {
            {plain ? QStringLiteral(" Codigo de Banco") : QStringLiteral(" Codigo de banco"), blank(f.bank)},
            {plain ? QStringLiteral(" Cuenta Bancaria") : QStringLiteral(" Cuenta bancaria"), blank(f.account)},
            {plain ? QStringLiteral(" Cuenta Bancaria Completa") : QStringLiteral(" Cuenta bancaria completa"),
             blank(f.fullAccount)},
            {plain ? QStringLiteral(" Codigo de la Moneda") : QStringLiteral(" Codigo de la moneda"), blank(f.currency)},
            {plain ? QStringLiteral(" Nombre del Beneficiario") : QStringLiteral(" Nombre del beneficiario"), blank(f.name)},
        };
        // The order of the list is the order of precedence: with both the account and the currency
        // blank, the account is named.
        for (const auto& [label, missing] : identity)
            if (missing) {
                named = label;
                break;
            }
        // Counters are looked at only when the identity is complete and the setting lets the user
        // change them; a user who cannot type them is not asked for them.
        if (named.isEmpty() && !plain) {
            static const char* const labels[] = {
                " Consecutivo cheques", " Consecutivo depositos", " Consec. nota crédito", " Consec. nota débito",
                " Consec. Orden", " Anulación cheque", " Anulación depósito", " Anulación nota crédito",
                " Anulación nota débito", " Anulación orden"};
            for (size_t i = 0; i < std::size(labels); ++i) {
                // The positions must match the labels above. A list shorter than the labels reads
                // as 0 from its end on: with four counters, all above 0, the fifth label, "
                // Consec. Orden", is the one named.
                const qint64 value = i < f.counters.size() ? f.counters[i] : 0;
                if (value != 0) continue;   // a counter of 0 counts as empty
                named = QString::fromUtf8(labels[i]);
                if (i + 1 == std::size(labels) && f.ledgerChanges && blank(f.ledgerAccount))
                    named = QStringLiteral(" Cuenta contable");
                break;
            }
        }
    }
    // Runs last and replaces whatever was found before: a blank bank together with month 13 names
    // the month. The values 1 and 12 are both accepted.
    if (f.month < 1 || f.month > 12) named = QStringLiteral(" Mes de Conciliación");
    return named;
}

}  // namespace banks
