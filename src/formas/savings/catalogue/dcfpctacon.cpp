#include "dcfpctacon.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/ProductsColumns.h"
#include "services/LedgerAccounts.h"
#include "services/Runners.h"

namespace {

const QString kCode = QStringLiteral("txtccoddeducc");
const QString kDescription = QStringLiteral("txtcdesdeducc");
const QString kCurrency = QStringLiteral("cmbccodmoneda");
const QString kEntryType = QStringLiteral("cmbctipasient");
const QString kPrincipal = QStringLiteral("txtccuentacon");
const QString kInterest = QStringLiteral("txtccuentacoi");
const QString kExpense = QStringLiteral("txtccuengasto");
const QString kAtClosing = QStringLiteral("lblcaplicasco");
const QString kPerTransaction = QStringLiteral("lblcascotrans");
const QString kMissing = QStringLiteral("Falta Información");

Field account(const QString& name, const QString& caption, const QString& column) {
    Field f{name, caption, FieldKind::Account, 0, {}, column};
    f.extra = QStringLiteral("desc");
    return f;
}

CatalogueSpec productAccounts() {
    CatalogueSpec s;
    s.screen = QStringLiteral("dcfpctacon");
    s.caption = QStringLiteral("Cuentas Contables de Productos");
    s.table = QStringLiteral("decdeducci");
    s.keyColumn = QStringLiteral("ccoddeducc");
    s.keyWidth = 4;
    Field atClosing{kAtClosing, QStringLiteral("Aplica Asiento en Cierre:"), FieldKind::Label, 3};
    Field perTransaction{kPerTransaction, QStringLiteral("Asiento Contable / Trans.:"), FieldKind::Label, 3};
    perTransaction.sameRow = true;
    s.fields = {
        {kCode, QStringLiteral("Código:"), FieldKind::Text, 4, {}, QStringLiteral("ccoddeducc")},
        {kDescription, QStringLiteral("Descripción:"), FieldKind::Text, 30, {}, QStringLiteral("cdesdeducc")},
        {kCurrency, QStringLiteral("Moneda:"), FieldKind::Combo, 20, {}, QStringLiteral("ccodmoneda")},
        {kEntryType, QStringLiteral("Tipo de Asiento:"), FieldKind::Combo, 30, {}, QStringLiteral("ctipasient")},
        account(kPrincipal, QStringLiteral("Cuenta Contable:"), QStringLiteral("ccuentacon")),
        account(kInterest, QStringLiteral("Cta Cont. Intereses:"), QStringLiteral("ccuentacoi")),
        account(kExpense, QStringLiteral("Cta Cont. Gasto"), QStringLiteral("ccuengasto")),
        atClosing,
        perTransaction,
    };
    s.columns = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("ccuentacon"),
                 QStringLiteral("ccuentacoi"), QStringLiteral("caplicasco"), QStringLiteral("cascotrans"),
                 QStringLiteral("ctipasient"), QStringLiteral("ccuengasto"), QStringLiteral("ccodmoneda")};
    // Only the accounts: the entry settings and the entry type belong to the product
    // definition and stay as stored.
    s.updateColumns = {QStringLiteral("ccuentacon"), QStringLiteral("ccuentacoi"), QStringLiteral("ccuengasto")};
    s.descritabla = QStringLiteral("Cta. Contable de Captación - Deducción");
    s.search = {QStringLiteral("decdeducci"), QStringLiteral("ccoddeducc,cdesdeducc"),
                QStringLiteral("Código de la Deducción,Descripción"), QStringLiteral("195,300"), 2,
                QStringLiteral("ccoddeducc"), QStringLiteral("Busqueda de las Deducciones")};
    s.printLayout = QStringLiteral("decdeducci");
    s.printThroughDialog = true;
    s.printFailure = {catalogue::printFailureA(), QStringLiteral("Mensaje del sistema")};
    return s;
}

QString yesNo(const Value& v) { return v.toString().trimmed() == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO"); }

}  // namespace

dcfpctacon::dcfpctacon(QWidget* parent) : CatalogueScreen(productAccounts(), parent) {
    fields()->setColumns(&schema::products::productRecord());
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        grp()->setButtonVisible(b, false);
        grp()->setButtonEnabled(b, false);
    }
    for (const QString& box : {kPrincipal, kInterest, kExpense}) {
        botonbuscacuenta* button = searchOf(box);
        connect(button, &botonbuscacuenta::beforeSearch, this, [this, button] {
            button->filtro_cuenta = QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?");
            button->filtro_params = {currency()};
        });
    }
    control<txtcuecont>(kPrincipal)->setValid([this] { return leavePrincipal(); });
    control<txtcuecont>(kInterest)->setValid([this] { return leaveInterest(); });
    control<txtcuecont>(kExpense)->setValid([this] { return leaveExpense(); });
}

bool dcfpctacon::load() {
    Dialogs& d = Dialogs::current();
    Cursor types;
    if (sqlqry(QStringLiteral("SELECT ctipasient, cdesasien FROM cotipasien WHERE cutilconta = ? ORDER BY ctipasient"),
               {QStringLiteral("S")}, &types)
        == 0) {
        d.message(QStringLiteral("Error al seleccionar los tipos de asiento"), QStringLiteral("Mensaje de error"),
                  Dialogs::Icon::Stop);
        return false;
    }
    control<cmbingrsql>(kEntryType)->setRowSource(types, {QStringLiteral("cdesasien")}, QStringLiteral("ctipasient"));

    Cursor rows;
    if (sqlqry(QStringLiteral("SELECT DISTINCT ccodmoneda, cdescmoned, csigmoneda FROM comoneda ORDER BY ccodmoneda"), {},
               &rows)
        == 0) {
        d.message(QStringLiteral("Error al seleccionar las monedas"), QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    Cursor currencies({QStringLiteral("ctexto"), QStringLiteral("ccodmoneda")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString text = (rows.value(r, 1).toString() + QStringLiteral("  (") + rows.value(r, 2).toString() + u')').left(20);
        currencies.append({Value(text), rows.value(r, 0)});
    }
    control<cmbingrsql>(kCurrency)->setRowSource(currencies, {QStringLiteral("ctexto")}, QStringLiteral("ccodmoneda"));
    return true;
}

QString dcfpctacon::currency() const { return control<cmbingrsql>(kCurrency)->value().toString(); }

botonbuscacuenta* dcfpctacon::searchOf(const QString& box) const {
    return findChild<botonbuscacuenta*>(QStringLiteral("cmd") + box.mid(3));
}

void dcfpctacon::search(const QString& box) {
    botonbuscacuenta* button = searchOf(box);
    button->filtro_cuenta = QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?");
    button->filtro_params = {currency()};
    button->buscar();
}

void dcfpctacon::showDescription(const QString& box) {
    const QString account = control<txtcuecont>(box)->value();
    if (auto* description = findChild<txttexcarc*>(QStringLiteral("txtdes") + box.mid(3)))
        description->setValue(ledgeraccounts::accountDescription(account));
}

void dcfpctacon::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& r = grp()->row();
    control<lbtetiquet>(kAtClosing)->setText(r.eof() ? QString() : yesNo(r.value(QStringLiteral("caplicasco"))));
    control<lbtetiquet>(kPerTransaction)->setText(r.eof() ? QString() : yesNo(r.value(QStringLiteral("cascotrans"))));
    for (const QString& box : {kPrincipal, kInterest, kExpense}) showDescription(box);
}

void dcfpctacon::met_actuobjsmod() {
    const bool editable = ledgeraccounts::accountsEditable();
    for (const QString& box : {kPrincipal, kInterest, kExpense}) fields()->setFieldEnabled(box, editable);
    if (editable) setFocusTo(control<txtcuecont>(kPrincipal));
}

bool dcfpctacon::leavePrincipal() {
    const QString account = control<txtcuecont>(kPrincipal)->value();
    if (account.trimmed().isEmpty()) {
        search(kPrincipal);
    } else if (!ledgeraccounts::isPostingAccount(account, currency())) {
        if (Dialogs::current().question(QStringLiteral("Cuenta contable no existe, ¿Desea realizar la búsqueda?"),
                                        QStringLiteral("Mensaje del Sistema"), Dialogs::YesNo, Dialogs::No))
            search(kPrincipal);
        else
            control<txtcuecont>(kPrincipal)->clear();
    }
    showDescription(kPrincipal);
    return true;
}

bool dcfpctacon::leaveInterest() {
    const QString account = control<txtcuecont>(kInterest)->value();
    if (account.trimmed().isEmpty() || !ledgeraccounts::isPostingAccount(account)) search(kInterest);
    showDescription(kInterest);
    return true;
}

bool dcfpctacon::leaveExpense() {
    showDescription(kExpense);
    return true;
}

bool dcfpctacon::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    if (code().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar el código del producto"), kMissing, Dialogs::Icon::Information);
        return false;
    }
    if (control<txttexcarc>(kDescription)->value().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar la descripción del producto"), kMissing, Dialogs::Icon::Information);
        return false;
    }
    // Each account given must be a posting account; the principal one of the product's
    // currency.
    const struct { QString box; bool sameCurrency; } accounts[] = {{kPrincipal, true}, {kInterest, false}, {kExpense, false}};
    for (const auto& a : accounts) {
        const QString account = control<txtcuecont>(a.box)->value().trimmed();
        if (account.isEmpty() || ledgeraccounts::isPostingAccount(account, a.sameCurrency ? currency() : QString()))
            continue;
        d.message(QStringLiteral("Existe alguna Cuenta Contable Incorrecta"), QStringLiteral("Validando..."),
                  Dialogs::Icon::Information);
        setFocusTo(control<txtcuecont>(a.box));
        return false;
    }
    return true;
}
