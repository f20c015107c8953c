#include "ReconciliationBoxes.h"

#include "ReconciliationPrints.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "db/Connection.h"
#include "services/AccountScope.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

namespace reconciliation {

txttexcarc* shownBox(QWidget* parent, const char* name, int width) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(width);
    return box;
}

txtdetalle* amountBox(QWidget* parent, const char* name) {
    auto* box = new txtdetalle(QStringLiteral("999,999,999,999.99"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void showBalances(txtdetalle* books, txtdetalle* bank, txtdetalle* difference, const Decimal& b, const Decimal& k, const Decimal& d) {
    books->setValue(b);
    bank->setValue(k);
    difference->setValue(d);
    difference->setStyleSheet(d.isZero() ? QStringLiteral("background-color: #000080; color: #ffffff;")
                                         : QStringLiteral("background-color: #ff0000; color: #ffffff;"));
}

void publishValues(const ReportVariables& v) {
    const ::ReportVariables values = layoutVariables({}, v);
    for (const char* name : {"vpbc_titulo", "vpbn_nommes", "vpbc_nomano", "vpbc_cuenta", "vpbc_fecha", "dep_no_empres", "ncr_banco",
                             "ndb_banco", "cks_bancos", "dep_no_bancos", "ncr_empres", "ndb_empres", "cks_no_bancos", "diferencias",
                             "vpbn_meses", "vpbc_libros", "vpbc_saldo", "vpbc_moneda", "vpbc_signo"}) {
        const QString n = QString::fromLatin1(name);
        PublicVariables::set(n, values.value(n).toString());
    }
}

bool loadPicker(bancos_cuentas* picker, Connection& c, const QString& screen) {
    const auto scope = AccountScope::load(c, globals().vpbc_codusuario);
    if (scope && picker->load(c, *scope)) return true;
    errorlog::recordLast(screen, c);
    Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas bancarias.\n") + sqlErrorMessage(c),
                               QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
    return false;
}

}  // namespace reconciliation
