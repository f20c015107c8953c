/*
 * Opens an account search and hands the accepted account to two optional boxes and to
 * accountChosen(). A click and searchUnlessPosting() can both lead to buscar(), but only the click
 * emits beforeSearch() and honours a look-up set in m_lookup.
 */
#include "botonbuscacuenta.h"

#include "txtcuecont.h"

#include "clases/search/frmbuscuen.h"
#include "services/LedgerAccounts.h"

#include <QLineEdit>

botonbuscacuenta::botonbuscacuenta(QWidget* parent) : QPushButton(parent) {
    setText(QStringLiteral("..."));
    setToolTip(QStringLiteral("Buscar Cuenta Contable"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        emit beforeSearch();
        if (m_lookup) m_lookup();
        else buscar();
    });
}

// A failed init() or a null key returns false before a box is written or a signal emitted.
bool botonbuscacuenta::buscar() {
    frmbuscuen look(window());
    look.filtro_cuenta = filtro_cuenta;
    look.filtro_params = filtro_params;
    if (!look.init()) return false;
    const Value key = look.showModalKey();
    if (key.isNull()) return false;
    const QString account = key.toString();
    const QString description = look.results().value(QStringLiteral("cdescripci")).toString();
    if (objeto_referencia) objeto_referencia->setText(account);
    if (objeto_descripcion) objeto_descripcion->setText(description);
    emit accountChosen(account, description);
    return true;
}

void botonbuscacuenta::searchUnlessPosting() {
    if (!objeto_referencia) return;
    // A txtcuecont is read through value(), another kind of line edit through its text.
    auto* box = qobject_cast<txtcuecont*>(objeto_referencia.data());
    const QString account = (box ? box->value() : objeto_referencia->text()).trimmed();
    if (account.isEmpty() || ledgeraccounts::isPostingAccount(account)) return;
    buscar();
}
