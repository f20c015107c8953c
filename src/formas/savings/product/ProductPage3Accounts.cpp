// Page 3: the product's current and previous accounts (client 0004), the account its
// liquidations go through, and whether its balance may cancel credits: the
// availability tick, which has no column, opens the percentage, the blocking tick and
// the credit line.
#include "ProductPage3Rules.h"

#include "ProductAccountCheck.h"

namespace {

const QString kControl = QStringLiteral("Control");
const QString kSystem = QStringLiteral("Mensaje del Sistema");

QString currencyOf(const ProductSurface& s) { return s.value(QStringLiteral("cmbmoneda")).toString().trimmed(); }

}  // namespace

ProductPage3Rules::ProductPage3Rules() : ProductPageRules(3) {
    accountRules();
    optionRules();
    multiQuotaRules();
}

std::optional<AccountFilter> ProductPage3Rules::searchFilter(const QString& button) const {
    const QString b = button.toLower();
    if (b == QLatin1String("cmdbusquedaact") || b == QLatin1String("cmdbusqueda1"))
        return product_accounts::posting(currencyOf(s()));
    if (b == QLatin1String("cmdbuscar13")) return product_accounts::anyPosting();
    return std::nullopt;
}

// A blank box opens the search; an account not in the chart, or of another currency,
// keeps the focus; one that takes no postings is blanked and the focus goes to its
// search. A look-up that fails leaves the box as typed.
bool ProductPage3Rules::ownAccount(const char* box, const char* button, const char* description) {
    const QString code = s().value(box).toString();
    if (code.isEmpty() || code.startsWith(u' ')) {
        s().openSearch(QString::fromLatin1(button), *searchFilter(QString::fromLatin1(button)));
        return true;
    }
    const product_accounts::Account a = product_accounts::read(code);
    if (a.failed) return true;
    if (!a.found) {
        say(QStringLiteral("La cuenta contable del principal no es válida "), kControl, Icon::None);
        return false;
    }
    if (!a.posting) {
        say(QStringLiteral("Solamente se aceptan cuentas de auxiliar"), kSystem, Icon::Exclamation);
        s().set(box, Value(QString()));
        s().set(description, Value(QString()));
    } else {
        s().set(description, Value(a.description));
    }
    if (a.currency != currencyOf(s())) {
        say(QStringLiteral("La moneda de la cuenta contable es diferente de la moneda del producto."), kControl, Icon::Stop);
        s().set(box, Value(QString()));
        s().set(description, Value(QString()));
        return false;
    }
    if (!a.posting) s().focus(QString::fromLatin1(button));
    return true;
}

// The liquidation account: a posting account of the product's currency. An empty box is
// left empty: the account is optional.
bool ProductPage3Rules::liquidationAccount() {
    s().set("txtcdesliquid", Value(QString()));
    const QString code = s().value("txtcctaliquid").toString().trimmed();
    if (code.isEmpty()) return true;
    const product_accounts::Account a = product_accounts::read(code, currencyOf(s()));
    if (a.failed) return false;
    if (!a.found) {
        say(QStringLiteral("No se ha encontrado la cuenta contable o no es válida."), kControl, Icon::Information);
        s().set("txtcctaliquid", Value(QString()));
        s().openSearch(QStringLiteral("cmdbuscar13"), product_accounts::anyPosting());
        return false;
    }
    s().set("txtcdesliquid", Value(a.description));
    if (!a.description.isEmpty() && !a.posting) {
        say(QStringLiteral("Solamente se aceptan cuentas de auxiliar"), kSystem, Icon::Exclamation);
        return false;
    }
    return true;
}

void ProductPage3Rules::accountRules() {
    onLeave("txtccuentaact", [this] { return ownAccount("txtccuentaact", "cmdbusquedaact", "txtnombrecuentaact"); });
    onLeave("txtccuentaant", [this] { return ownAccount("txtccuentaant", "cmdbusqueda1", "txtnombrecuenta1"); });
    onLeave("txtcctaliquid", [this] { return liquidationAccount(); });

    onClick("chktraspadisp", [this] {
        const bool on = s().ticked("chktraspadisp");
        s().set("txtporcedispo", Value(on ? Decimal(100) : Decimal()));
        s().tick("chkbloquetran", false);
        s().set("cmblineacredi", on ? s().firstEntry("cmblineacredi") : Value());
        s().setEditable({"txtporcedispo", "chkbloquetran", "cmblineacredi"}, on);
    });
    // The percentage is kept between 0 and 100, silently.
    onLeave("txtporcedispo", [this] {
        const Decimal v = s().value("txtporcedispo").toDecimal();
        if (v < Decimal()) s().set("txtporcedispo", Value(Decimal()));
        if (v > Decimal(100)) s().set("txtporcedispo", Value(Decimal(100)));
        return true;
    });

    // Client 0126: the days of membership after which the product counts.
    onClick("chkcpardisant", [this] {
        const bool on = s().ticked("chkcpardisant");
        if (!on) s().set("ndiacaldis", Value(qint64(0)));
        s().setEditable("ndiacaldis", on);
    });
    onLeave("ndiacaldis", [this] {
        if (s().value("ndiacaldis").toInt() >= 0) return true;
        say(QStringLiteral("La cantidad de días deber ser mayor a cero"), QStringLiteral("Mensaje del sistema"), Icon::Stop);
        return false;
    });
}
