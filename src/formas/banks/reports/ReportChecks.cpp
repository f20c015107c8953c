/*
 * Holds the checks and start-up steps shared by bank report screens. Each check tells the user or
 * the error log what went wrong and answers with a bool, so a screen can simply stop on false.
 * Database errors are taken from the connection, so these functions should be called right after
 * the read they judge, before another statement runs on it.
 */
#include "ReportChecks.h"

#include "BankDocumentReport.h"
#include "LedgerLinesReport.h"

#include "clases/controls/cmbingrsql.h"
#include "services/AccountScope.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Installation.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bankreport {

bool datesPermitted(Connection& c, const QDate& from, const QDate& to, const QString& joint) {
    if (!Installation::current().isClient({"0015"})) return true;
    bool failed = false;
    const QString user = globals().vpbc_codusuario;
    const auto permitted = permittedDates(c, user, &failed);
    // The failure flag is tested before the missing value, because a missing value means the user
    // has no limits and lets the report through.
    if (failed) {
        Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    if (!permitted) return true;
    const QString refusal = outsidePermitted(user, from, to, *permitted, joint);
    if (refusal.isEmpty()) return true;
    Dialogs::current().message(refusal, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    return false;
}

bool accountsReady(Connection& c, const QString& screen, bool readOk, const Cursor& accounts) {
    if (!readOk) {
        errorlog::recordLast(screen, c);
        Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas bancarias.\n") + sqlErrorMessage(c),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    if (accounts.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen cuentas bancarias que pueda consultar."), QStringLiteral("Mensaje de error"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

bool chooseDefaultAccount(Connection& c, cmbingrsql* list, const QString& screen, QString* account) {
    QString found;
    if (!ledgerlines::readDefaultAccount(c, &found)) {
        errorlog::recordLast(screen, c);
        Dialogs::current().message(QStringLiteral("Error al seleccionar la cuenta bancaria determinada"), QStringLiteral("Mensaje de error"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    *account = found.isEmpty() ? QStringLiteral(" ") : found;
    // *account receives the default even when the list does not hold it; only the list's choice is
    // cleared then.
    if (found.isEmpty() || !list->setValue(found)) list->setCurrentIndex(-1);
    return true;
}

// Unlike the other checks this one shows no message, it only logs. On failure *scope is left
// unchanged.
bool loadUserScope(Connection& c, const QString& screen, AccountScope* scope) {
    const auto loaded = AccountScope::load(c, globals().vpbc_codusuario);
    if (!loaded) {
        errorlog::recordLast(screen, c);
        return false;
    }
    *scope = *loaded;
    return true;
}

void addButtons(QVBoxLayout* layout, QWidget* print, QWidget* exit) {
    // The row has no parent until addLayout() hands it to the screen's layout, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(exit);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

}  // namespace bankreport
