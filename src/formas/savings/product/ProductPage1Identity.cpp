// Page 1: the code, the name and the prefix, the liquidation priority, the minimum and
// maximum of the quota, the three ledger accounts and their searches.
#include "ProductPage1Rules.h"

#include "ProductAccountCheck.h"
#include "ProductIdentity.h"
#include "ProductWidgetSurface.h"

#include "clases/controls/lbtetiquet.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/TipFilter.h"
#include "core/Text.h"

namespace {

const QString kControl = QStringLiteral("Control");
const QString kSystem = QStringLiteral("Mensaje del Sistema");

bool between(const Decimal& v, const Decimal& lo, const Decimal& hi) { return v >= lo && v <= hi; }

}  // namespace

ProductPage1Rules::ProductPage1Rules() : ProductPageRules(1) {
    identityRules();
    accumulationRules();
    interestRules();
    channelRules();
}

void ProductPage1Rules::attach(const ProductScreenParts& parts) {
    ProductPageRules::attach(parts);
    // The prefix shares its namespace with the credit lines' prefix, and its help text.
    if (parts.form && parts.tipLabel)
        if (QWidget* label = parts.form->label(QStringLiteral("txtcprefijopr")))
            installTip(label, parts.tipLabel, QStringLiteral("crfplineas025"));
}

void ProductPage1Rules::identityRules() {
    // The code of a new product: not zero, not taken (a failed look-up refuses too).
    onLeave("txtcoddedu", [this] {
        if (!state().creating) return true;
        const qint64 code = s().value("txtcoddedu").toInt();
        if (const auto refusal = product_identity::codeRefusal(code)) {
            say(refusal->text, refusal->title, refusal->icon);
            return false;
        }
        s().set("txtcoddedu", Value(code));   // shown with its leading zeros
        return true;
    });
    onLeave("txtcoddescr", [this] {
        const QString name = s().value("txtcoddescr").toString().trimmed();
        if (name.isEmpty()) {
            say(QStringLiteral("Es Necesario Ingresar la Descripción"), QStringLiteral("Atención:"), Icon::Information);
            return false;
        }
        s().setHeader(productCode() + QStringLiteral(": ") + name);
        return true;
    });
    onLeave("txtcprefijopr", [this] {
        if (const auto refusal = product_identity::prefixRefusal(s().value("txtcprefijopr").toString(), productCode())) {
            say(refusal->text, refusal->title, refusal->icon);
            return false;
        }
        return true;
    });
    // The number beside the list is what is stored.
    onClick("cmbprioridad", [this] {
        s().set("txtprioridad", Value(qint64(s().value("cmbprioridad").toString().trimmed().toLongLong())));
    });
    onLeave("spnmtominimo", [this] { return limit(true); });
    onLeave("spnmtomaximo", [this] { return limit(false); });
    onLeave("txtcuentacont", [this] { return principalAccount(); });
    onLeave("txtcuentaco2", [this] {
        secondaryAccount("txtcuentaco2", "cmdbusca2", "txtnombrecta2");
        return true;
    });
    onLeave("txtctagast", [this] {
        secondaryAccount("txtctagast", "cmdbuscgas", "txtdesctag");
        return true;
    });
}

// A zero limit is no limit; the quota or percentage of page 2 follows the limits.
bool ProductPage1Rules::limit(bool minimum) {
    const Decimal lo = s().value("spnmtominimo").toDecimal(), hi = s().value("spnmtomaximo").toDecimal();
    const bool byQuota = s().ticked("chkutilizacuota"), byPercentage = s().ticked("chkutilizaporcentaje");
    const Decimal quota = s().value("txtmtocuota").toDecimal(), percentage = s().value("txtporcentaje").toDecimal();
    if (!lo.isZero() && !hi.isZero()) {
        if (lo > hi) {
            say(minimum ? QStringLiteral("EL VALOR MINIMO NO PUEDE SER MAYOR AL VALOR MAXIMO")
                        : QStringLiteral("EL VALOR MAXIMO NO PUEDE SER MENOR AL VALOR MINIMO"),
                QStringLiteral("Mensaje:"), Icon::Stop);
            return false;
        }
        if (byQuota && !between(quota, lo, hi)) s().set("txtmtocuota", Value(Decimal()));
        if (byPercentage && !between(percentage, lo, hi)) s().set("txtporcentaje", Value(Decimal()));
        return true;
    }
    const Decimal bound = minimum ? lo : hi;
    if (bound.isZero()) return true;
    auto beyond = [&](const Decimal& v) { return minimum ? v < bound : v > bound; };
    if (byQuota && beyond(quota)) s().set("txtmtocuota", Value(bound));
    else if (byPercentage && beyond(percentage)) s().set("txtporcentaje", Value(bound));
    return true;
}

// The principal account: a blank box opens the search; an account that is not in the
// chart, or not of the product's currency, keeps the focus; one that takes no postings
// or is inactive is blanked. A look-up that fails leaves the box as typed.
bool ProductPage1Rules::principalAccount() {
    const QString code = s().value("txtcuentacont").toString();
    if (code.isEmpty() || code.startsWith(u' ')) {
        s().openSearch(QStringLiteral("cmdbusqueda"), *searchFilter(QStringLiteral("cmdbusqueda")));
        return true;
    }
    const product_accounts::Account a = product_accounts::read(code);
    if (a.failed) return true;
    if (!a.found) {
        say(QStringLiteral("La cuenta contable del principal no es válida "), kControl, Icon::None);
        return false;
    }
    if (!a.posting || !a.active) {
        say(a.posting ? QStringLiteral("Solamente se aceptan cuentas activas.")
                      : QStringLiteral("Solamente se aceptan cuentas de auxiliar"),
            kSystem, Icon::Exclamation);
        s().set("txtcuentacont", Value(QString()));
        s().set("txtnombrecuenta", Value(QString()));
    } else {
        s().set("txtnombrecuenta", Value(a.description));
    }
    if (a.currency != s().value("cmbmoneda").toString().trimmed()) {
        say(QStringLiteral("La moneda de la cuenta contable es diferente de la moneda del producto."), kControl, Icon::Stop);
        s().set("txtcuentacont", Value(QString()));
        s().set("txtnombrecuenta", Value(QString()));
        return false;
    }
    return true;
}

// The interest and expense accounts: as the principal one, but an account that is not in
// the chart meets the currency message, and every outcome lets the focus go.
void ProductPage1Rules::secondaryAccount(const char* box, const char* button, const char* description) {
    const QString code = s().value(box).toString();
    if (code.isEmpty() || code.startsWith(u' ')) {
        s().openSearch(QString::fromLatin1(button), *searchFilter(QString::fromLatin1(button)));
        return;
    }
    const product_accounts::Account a = product_accounts::read(code);
    if (a.failed) return;
    if (a.found && (!a.posting || !a.active)) {
        say(a.posting ? QStringLiteral("Solamente se aceptan cuentas activas.")
                      : QStringLiteral("Solamente se aceptan cuentas de auxiliar"),
            kSystem, Icon::Exclamation);
        s().set(box, Value(QString()));
        s().set(description, Value(QString()));
    } else if (a.found) {
        s().set(description, Value(a.description));
    }
    if (a.currency != s().value("cmbmoneda").toString().trimmed()) {
        say(QStringLiteral("La moneda de la cuenta contable es diferente de la moneda del producto."), kControl, Icon::Stop);
        s().set(box, Value(QString()));
        s().set(description, Value(QString()));
    }
}

std::optional<AccountFilter> ProductPage1Rules::searchFilter(const QString& button) const {
    static const QStringList buttons{"cmdbusqueda", "cmdbusca2", "cmdbuscgas"};
    if (!buttons.contains(button, Qt::CaseInsensitive)) return std::nullopt;
    return product_accounts::activePosting(s().value("cmbmoneda").toString().trimmed());
}

// At save the principal account is checked again, as when its box is left; a refusal
// (an account not in the chart or of another currency) refuses the save with that
// message alone.
bool ProductPage1Rules::beforeSave(ProductSurface&) {
    if (!s().editable("txtcuentacont")) return true;
    return principalAccount();
}
