/*
 * Keeps the catalogue of charge types (decargosdec), where each type has a charge account and may
 * have an interest account. The specification built here is handed to LedgerAccountScreen, and the
 * constructor then wires each account box to its search button and its check. Leaving a box with
 * an account that is not a posting account opens the search, but does not hold the user there. The
 * accounts are checked again on saving, and that check is the one that refuses.
 */
#include "defpcarcta.h"

#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"

#include <QPushButton>

namespace {

using L = LedgerAccountScreen;

const QString kCharge = QStringLiteral("txtcuenta");
const QString kInterest = QStringLiteral("txtcuenta2");

CatalogueSpec chargeTypes() {
    CatalogueSpec s;
    s.screen = QStringLiteral("defpcarcta");
    s.table = QStringLiteral("decargosdec");
    s.keyColumn = QStringLiteral("ccodcargos");
    s.keyWidth = 4;
    // The names txtcuenta, txtcuenta2, Command1 and Command2 are used again by the constructor, so
    // a change here must be made there too.
    s.fields = {L::textField("txtcodigo", "Código Tipo Cargo:", 4, "ccodcargos"),
                L::textField("txtdescripci", "Desc. del Cargo:", 30, "cdescripci"),
                L::accountField("txtcuenta", "Cuenta Contable:", "ccuentacon", "Command1", true), L::descriptionField(),
                L::accountField("txtcuenta2", "Cta. Cont. Intereses:", "ccuentaint", "Command2", true)};
    s.updateColumns = {QStringLiteral("ccodcargos"), QStringLiteral("cdescripci"), QStringLiteral("ccuentacon"),
                       QStringLiteral("ccuentaint")};
    s.descritabla = QStringLiteral("Tipos de Cargos");
    s.search.prp_nombtabla = QStringLiteral("decargosdec");
    s.search.prp_tiposbusq = QStringLiteral("ccodcargos,cdescripci");
    s.search.prp_encabezados = QStringLiteral("Código del Cargo,Descripción");
    s.search.prp_anchos = QStringLiteral("150,345");
    s.search.prp_columnas = 2;
    s.search.prp_campollave = QStringLiteral("ccodcargos");
    s.search.prp_titbusqueda = QStringLiteral("Búsqueda de los tipos de cargos");
    return s;
}

// The lookups of both account boxes: the posting accounts of the chart.
BusquedaSpec accountSearch() {
    BusquedaSpec b;
    b.prp_nombtabla = QStringLiteral("cocatalogo");
    b.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci");
    b.prp_encabezados = QStringLiteral("Cuenta Contable,Descripción");
    b.prp_anchos = QStringLiteral("150,345");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccuentacon");
    b.prp_titbusqueda = QStringLiteral("Búsqueda de las Cuentas Bancarias");
    // Limits the search to posting accounts, which is why lookUp can take the chosen account
    // without testing it again.
    b.prp_filtrardatos = QStringLiteral("cauxiliarc = 'S'");
    return b;
}

}  // namespace

defpcarcta::defpcarcta(QWidget* parent)
    : LedgerAccountScreen(chargeTypes(), {kCharge, kInterest}, QStringLiteral("defpctatip001"), parent) {
    connect(lookup(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { lookUp(kCharge); });
    connect(lookup(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] { lookUp(kInterest); });
    // Both checks return true whatever they find, so the user can leave the box; met_validsalvar
    // stops a wrong account later.
    accountBox(kCharge)->setValid([this] {
        checkChargeAccount(true);
        return true;
    });
    accountBox(kInterest)->setValid([this] {
        checkInterestAccount();
        return true;
    });
}

bool defpcarcta::lookUp(const QString& box) {
    const std::optional<Value> key = BUSQUEDAS::pick(this, accountSearch());
    // A cancelled search leaves the box as typed, and the caller learns of it from the false.
    if (!key) return false;
    accountBox(box)->setValue(key->toString());
    // The box's check: the chosen account is a posting account, so the charge account
    // shows its description and the interest account needs nothing more.
    if (box == kCharge) checkChargeAccount(false);
    return true;
}

// The flag is true only when the user leaves the box. It is false after a search, so that the two
// methods do not call each other in turn, and when a row is shown, so that browsing opens no
// search.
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

// An empty text or one that begins with a space counts as no account: "" and " 12" are both not
// given, "12" is.
bool defpcarcta::interestGiven() const {
    const QString typed = accountBox(kInterest)->text();
    return !typed.isEmpty() && !typed.startsWith(u' ');
}

void defpcarcta::checkInterestAccount() {
    if (interestGiven() && !postingAccount(accountBox(kInterest)->value())) lookUp(kInterest);
}

void defpcarcta::met_actuobjssql() {
    // The base class fills the boxes first; only then can the description be looked up from the
    // account shown.
    CatalogueScreen::met_actuobjssql();
    checkChargeAccount(false);
}

// The charge account is required, the interest account only has to be right if given: a valid
// charge account with an empty interest box passes, while an empty charge box does not unless
// postingAccount finds it.
bool defpcarcta::met_validsalvar() {
    const bool chargeOk = postingAccount(accountBox(kCharge)->value()).has_value();
    const bool interestOk = !interestGiven() || postingAccount(accountBox(kInterest)->value()).has_value();
    if (chargeOk && interestOk) return true;
    Dialogs::current().message(QStringLiteral("Existe alguna Cuenta Contable Incorrecta"), QStringLiteral("Validando..."),
                               Dialogs::Icon::Information);
    return false;
}
