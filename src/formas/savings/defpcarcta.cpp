/*
 * Maintains the charge types, each with a ledger account for the charge and an optional one for
 * its interest. chargeTypes() describes the table, boxes and search to the base classes; this
 * class adds the account lookups and checks. A box is checked when it is left, which may open the
 * account search, and both accounts are checked again on save, where a wrong one is refused.
 */
#include "defpcarcta.h"

#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"

#include <QPushButton>

namespace {

const QString kCharge = QStringLiteral("txtcuenta");
const QString kInterest = QStringLiteral("txtcuenta2");

// Both accounts share this shape; the button name given here is the one the constructor passes to
// lookup().
Field accountField(const char* name, const char* caption, const char* column, const char* button) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Account, 35, {}, QString::fromLatin1(column)};
    f.extra = QStringLiteral("plain");
    f.buttonName = QString::fromLatin1(button);
    return f;
}

CatalogueSpec chargeTypes() {
    CatalogueSpec s;
    s.screen = QStringLiteral("defpcarcta");
    s.table = QStringLiteral("decargosdec");
    s.keyColumn = QStringLiteral("ccodcargos");
    s.keyWidth = 4;
    // Txtdesccue has no column: it shows the charge account's description, filled by
    // checkChargeAccount, and is not among the update columns.
    s.fields = {{QStringLiteral("txtcodigo"), QStringLiteral("Código Tipo Cargo:"), FieldKind::Text, 4, {},
                 QStringLiteral("ccodcargos")},
                {QStringLiteral("txtdescripci"), QStringLiteral("Desc. del Cargo:"), FieldKind::Text, 30, {},
                 QStringLiteral("cdescripci")},
                accountField("txtcuenta", "Cuenta Contable:", "ccuentacon", "Command1"),
                {QStringLiteral("Txtdesccue"), QStringLiteral("Descrip. Cta.:"), FieldKind::Text, 30},
                accountField("txtcuenta2", "Cta. Cont. Intereses:", "ccuentaint", "Command2")};
    s.updateColumns = {QStringLiteral("ccodcargos"), QStringLiteral("cdescripci"), QStringLiteral("ccuentacon"),
                       QStringLiteral("ccuentaint")};
    s.descritabla = QStringLiteral("Tipos de Cargos");
    s.search = {QStringLiteral("decargosdec"), QStringLiteral("ccodcargos,cdescripci"),
                QStringLiteral("Código del Cargo,Descripción"), QStringLiteral("150,345"), 2,
                QStringLiteral("ccodcargos"), QStringLiteral("Búsqueda de los tipos de cargos")};
    return s;
}

// The filter offers only accounts marked "S" in cauxiliarc, which lookUp relies on when it accepts
// a choice without further checks.
const BusquedaSpec kAccountSearch{QStringLiteral("cocatalogo"),
                                  QStringLiteral("ccuentacon,cdescripci"),
                                  QStringLiteral("Cuenta Contable,Descripción"),
                                  QStringLiteral("150,345"),
                                  2,
                                  QStringLiteral("ccuentacon"),
                                  QStringLiteral("Búsqueda de las Cuentas Bancarias"),
                                  QStringLiteral("cauxiliarc = 'S'")};

}  // namespace

defpcarcta::defpcarcta(QWidget* parent)
    : LedgerAccountScreen(chargeTypes(), {kCharge, kInterest}, QStringLiteral("defpctatip001"), parent) {
    connect(lookup(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { lookUp(kCharge); });
    connect(lookup(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] { lookUp(kInterest); });
    // Returns true even for a wrong account, so the user can leave the box; met_validsalvar is
    // what stops the save.
    accountBox(kCharge)->setValid([this] {
        checkChargeAccount(true);
        return true;
    });
    accountBox(kInterest)->setValid([this] {
        checkInterestAccount();
        return true;
    });
}

// Returns false when the search is closed without a choice, leaving the box untouched.
bool defpcarcta::lookUp(const QString& box) {
    const std::optional<Value> key = BUSQUEDAS::pick(this, kAccountSearch);
    if (!key) return false;
    accountBox(box)->setValue(key->toString());
    // The box's check: the chosen account is a posting account, so the charge account
    // shows its description and the interest account needs nothing more.
    if (box == kCharge) checkChargeAccount(false);
    return true;
}

// A posting account puts its description on show. Otherwise the search opens if the caller asks
// for it, or the description is cleared so that it does not describe another account.
void defpcarcta::checkChargeAccount(bool searchWhenMissing) {
    const std::optional<QString> d = postingAccount(accountBox(kCharge)->value());
    if (d) {
        descriptionBox()->setValue(*d);
        return;
    }
    if (searchWhenMissing)
        lookUp(kCharge);
    else
        descriptionBox()->clear();
}

// The interest account is optional, and a text that starts with a blank counts as not given:
// "1101" is checked, " 101" is not.
bool defpcarcta::interestGiven() const {
    const QString typed = accountBox(kInterest)->text();
    return !typed.isEmpty() && !typed.startsWith(u' ');
}

void defpcarcta::checkInterestAccount() {
    if (interestGiven() && !postingAccount(accountBox(kInterest)->value())) lookUp(kInterest);
}

void defpcarcta::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    // The description is not stored with the charge, so it is looked up for each row shown,
    // without opening the search while the user moves between rows.
    checkChargeAccount(false);
}

// The charge account is required and the interest account is checked only when given. One message
// serves for both.
bool defpcarcta::met_validsalvar() {
    const bool chargeOk = postingAccount(accountBox(kCharge)->value()).has_value();
    const bool interestOk = !interestGiven() || postingAccount(accountBox(kInterest)->value()).has_value();
    if (chargeOk && interestOk) return true;
    Dialogs::current().message(QStringLiteral("Existe alguna Cuenta Contable Incorrecta"), QStringLiteral("Validando..."),
                               Dialogs::Icon::Information);
    return false;
}
