/*
 * Edits the ledger links of one bank account on top of AccountSubsetScreen, whose load must
 * succeed before this screen adds its own. The constructor builds the panel of accounts, entry
 * type and flags, and columns() fixes the set of columns that met_actusentsql writes back. Account
 * boxes are checked at two moments: leaveAccount helps with a search when a box is left, while
 * met_validsalvar refuses the save. applyFlags keeps the two flags exclusive, on a click and again
 * when a modify starts.
 */
#include "bafpctacon.h"

#include "BankLookups.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Dialogs.h"

#include <QVBoxLayout>

namespace {

// Column names, not control names: met_validsalvar reads the three ledger accounts through them.
const char* const kAccounts[] = {"ccuentacon", "ccuentatra", "ccuentasob"};

}  // namespace

bafpctacon::bafpctacon(QWidget* parent)
    : AccountSubsetScreen(QStringLiteral("bafpctacon"), QStringLiteral("Cuentas Contables de Cuentas Bancarias"),
                          QStringLiteral("Busqueda delas Cuentas Bancarias"), 40, parent) {
    auto* links = new QWidget(body());
    bodyLayout()->addWidget(links);
    Field ledger{QStringLiteral("txtctacont"), QStringLiteral("Cta. Contable:"), FieldKind::Account, 35, {},
                 QStringLiteral("ccuentacon")};
    Field investments{QStringLiteral("txtctatra"), QStringLiteral("Cta. Inv. Trans.:"), FieldKind::Account, 35, {},
                      QStringLiteral("ccuentatra")};
    Field overdraft{QStringLiteral("txtctasob"), QStringLiteral("Cta. Sobregira:"), FieldKind::Account, 35, {},
                    QStringLiteral("ccuentasob")};
    m_form.add(new FieldPanel(links, {
        ledger, investments, overdraft,
        {QStringLiteral("cmbasiento"), QStringLiteral("Tipo Asiento:"), FieldKind::Combo, 34, {}, QStringLiteral("ctipasient")},
        {QStringLiteral("chkaplasi"), QStringLiteral("Aplica Asiento Cierre"), FieldKind::Check, 0, {},
         QStringLiteral("caplasiban")},
        {QStringLiteral("chkcgenasicon"), QStringLiteral("Asiento Contable p/ Transacción"), FieldKind::Check, 0, {},
         QStringLiteral("cgenasicon")},
    }));
    finish();
    // Qt emits clicked for the user's clicks but not for setChecked, so values put in by code do
    // not pass here; met_actuobjsmod calls applyFlags itself for that reason.
    for (const char* name : {"chkaplasi", "chkcgenasicon"})
        connect(m_form.get<checkboxqx>(QString::fromLatin1(name)), &QAbstractButton::clicked, this, [this] { applyFlags(); });
    for (const char* name : {"txtctacont", "txtctatra", "txtctasob"}) {
        auto* box = m_form.get<txtcuecont>(QString::fromLatin1(name));
        // The box is captured by value, so each handler keeps its own account box once the loop
        // has moved on.
        box->setValid([this, box] { return leaveAccount(box); });
    }
}

QStringList bafpctacon::columns() const {
    return {QStringLiteral("ccodibanca"), QStringLiteral("cctabancar"), QStringLiteral("ccuentacon"),
            QStringLiteral("ccodmoneda"), QStringLiteral("cbenefbanc"), QStringLiteral("ccuentatra"),
            QStringLiteral("ccuentasob"), QStringLiteral("ctipasient"), QStringLiteral("caplasiban"),
            QStringLiteral("cgenasicon")};
}

bool bafpctacon::load() {
    if (!AccountSubsetScreen::load()) return false;
    banks::loadEntryTypes(m_form.get<cmbingrsql>(QStringLiteral("cmbasiento")), false, 3);
    return true;
}

void bafpctacon::applyFlags() {
    auto* closing = m_form.get<checkboxqx>(QStringLiteral("chkaplasi"));
    auto* perDocument = m_form.get<checkboxqx>(QStringLiteral("chkcgenasicon"));
    // With closing ticked and perDocument clear, closing stays enabled so that it can be unticked,
    // and perDocument is locked.
    closing->setEnabled(!perDocument->isChecked());
    perDocument->setEnabled(!closing->isChecked());
}

void bafpctacon::met_actuobjsmod() {
    for (const char* name : {"txtctacont", "txtctatra", "txtctasob", "cmbasiento"})
        m_form.setFieldEnabled(QString::fromLatin1(name), true);
    // Read at every modify: where ledger accounts may be changed everywhere, the name stays.
    const std::optional<bool> ledgerEverywhere = banks::ledgerChangesAllowed();
    // An unknown answer counts as false here, so the name is locked only on a definite true.
    m_form.setFieldEnabled(QStringLiteral("txtanombre"), !ledgerEverywhere.value_or(false));
    applyFlags();
    setFocusTo(m_form.widget(QStringLiteral("txtctacont")));
}

// Leaving an account box looks the account up among the posting accounts; a failed
// look-up or an account not found, an empty box included, opens the box's search.
bool bafpctacon::leaveAccount(txtcuecont* box) {
    const std::optional<bool> posting = banks::isPostingAccount(box->value());
    if (posting && *posting) return true;
    // The field is looked up in the last panel, so the panel holding the accounts must stay the
    // last one in the form. Its name gives the search button's: "txtctacont" loses its first three
    // letters and becomes "cmdctacont".
    const Field* f = m_form.panels().back()->field(box->objectName());
    if (auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmd") + f->name.mid(3))) search->buscar();
    // The answer is true even when the account was not accepted; refusing it is left to
    // met_validsalvar.
    return true;
}

bool bafpctacon::met_validsalvar() {
    const struct { const char* column; const char* label; } required[] = {
        {"ccodibanca", " Codigo de Banco"}, {"cctabancar", " Cuenta Bancaria"}, {"ccuentacon", " Cuenta Contable"},
        {"ccodmoneda", " Codigo de la Moneda"}, {"cbenefbanc", " Nombre del Beneficiario"}};
    bool ok = true;
    // Stops at the first empty column, so one missing value is named at a time. The account check
    // below still runs, and its message can follow this one.
    for (const auto& r : required)
        if (m_form.value(QString::fromLatin1(r.column)).toString().trimmed().isEmpty()) {
            refuseMissing(QString::fromUtf8(r.label));
            ok = false;
            break;
        }
    // Every one of the three must be a posting account, an empty one included.
    for (const char* column : kAccounts) {
        // A failed look-up gives no value and refuses the save just as a non-posting account does.
        const std::optional<bool> posting = banks::isPostingAccount(m_form.value(QString::fromLatin1(column)).toString());
        if (posting && *posting) continue;
        Dialogs::current().message(QStringLiteral("Existe alguna Cuenta Contable Incorrecta"), QStringLiteral("Validando..."),
                                   Dialogs::Icon::Information);
        ok = false;
        break;
    }
    return ok;
}

bool bafpctacon::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // The screen works on existing accounts, so any action other than an update gets no statement.
    if (a != MaintenanceAction::Update) return false;
    for (const QString& column : columns()) {
        const Value v = m_form.value(column);
        // Text is trimmed before it is stored; other kinds of value go in unchanged.
        s.vpbc_updattabla.emplace_back(column, v.isText() ? Value(v.toString().trimmed()) : v);
    }
    return true;
}
