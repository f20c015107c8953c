/*
 * Takes a menu choice through a fixed series of checks before the host opens its screen. The
 * connection's open transactions and the server's clock come first, and a refusal there leaves the
 * global state untouched. Then the option's globals are set and the audit line is written, and
 * only after that is the host asked whether the screen is already open.
 */
#include "OptionLauncher.h"

#include "OptionCodes.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "db/Cursor.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace {

const QString kSystemTitle = QStringLiteral("Mensaje del sistema");

void refuse(const QString& text, const QString& title = kSystemTitle, Dialogs::Icon icon = Dialogs::Icon::Stop) {
    Dialogs::current().message(text, title, icon);
}

}  // namespace

OptionLauncher::OptionLauncher(ScreenHost& host) : m_host(host) {}

OptionLauncher::Result OptionLauncher::launch(const Cursor& arbol, int row) {
    return launch(arbol.value(row, QStringLiteral("clave")).toString(),
                  arbol.value(row, QStringLiteral("cformasist")).toString(),
                  arbol.value(row, QStringLiteral("cdetallesi")).toString());
}

OptionLauncher::Result OptionLauncher::launch(const QString& clave, const QString& cformasist, const QString& caption) {
    // The first word is the screen and the rest its arguments: "abc 1 2" opens abc with "1" and
    // "2". An empty text is a plain menu and returns without a message.
    QStringList args = cformasist.split(u' ', Qt::SkipEmptyParts);
    if (args.isEmpty()) return Result::NotAScreen;
    const QString screen = args.takeFirst();

    Connection* c = dbOrNull();
    // A missing connection counts as -1 and so ends in the refusal below, which is why c can be
    // used without a test from there on.
    const int open = c ? c->serverOpenTransactions() : -1;
    if (open > 0) {
        refuse(QStringLiteral("Existe alguna transacción pendiente del último proceso ejecutado.\n"
                              "Favor identificar la opción que ejecutó anteriormente y reportarlo a Tarvix Tecnología."));
        return Result::TransactionPending;
    }
    if (open < 0) {
        refuse(QStringLiteral("Hubo problemas para determinar el número de Transacciones abiertas.\n"
                              "Por favor contacte con su Proveedor."));
        return Result::TransactionsUnknown;
    }
    // A screen must not work with yesterday's date after midnight: without the server's
    // clock nothing opens.
    const QDateTime now = c->serverNow();
    if (!now.isValid()) {
        refuse(QStringLiteral("No se pudo leer la fecha del servidor.\n") + c->lastError());
        return Result::ClockUnreadable;
    }

    GlobalState& g = globalsForUpdate();
    g.vpbdfechahoy = now.date();
    // The tree key "A0101001    " becomes "0101001" and then "0101001    ", the padded form the
    // screens expect.
    g.vpbc_codiopcion = optioncodes::padded(optioncodes::fromKey(clave));
    g.vpbc_detaaplica = caption.trimmed();
    g.vpbcnomfor = screen;
    // Written before the check for an open screen, so choosing a screen that is already open is
    // logged too, and the globals then name that choice.
    pro_bitacora(QString(), g.vpbc_detaaplica, audit::kOptionOpened, g.vpbcnomfor);

    if (m_host.isOpen(screen)) {
        refuse(QStringLiteral("La Aplicación que desea llamar \nya esta Activa "), QStringLiteral("Cargar Formulario"),
               Dialogs::Icon::Exclamation);
        return Result::AlreadyOpen;
    }
    if (m_host.open(screen, args)) return Result::Opened;
    // A screen that refused to open has said why; a name no area registered has not.
    if (!ScreenRegistry::instance().find(screen))
        refuse(ScreenHost::unavailableMessage(caption));
    return Result::NotOpened;
}
