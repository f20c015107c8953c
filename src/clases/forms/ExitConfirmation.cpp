/*
 * Makes one lookup by user code, asks if that row wants it, and logs the departure only once
 * leaving is settled.
 */
#include "ExitConfirmation.h"

#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

bool confirmarSalida() {
    const auto& g = globals();
    Cursor r;
    const int ran = sqlqry(QStringLiteral("SELECT cconfirmas FROM geadminusu WHERE ccodigousu = ?"),
                           {g.vpbc_codusuario.trimmed()}, &r);
    // Trimming lets a padded "S " count; a lower-case "s" does not and leaves without asking.
    if (ran == 1 && r.value(0, 0).toString().trimmed() == QLatin1String("S")) {
        const bool ok = Dialogs::current().question(
            QStringLiteral("¿ Esta Totalmente Seguro de Salir de la Aplicación ?"),
            QStringLiteral("Mensaje de Aplicación"), Dialogs::OkCancel, Dialogs::Ok, Dialogs::Icon::Question);
        if (!ok) return false;
    }
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kLeft, g.vpbcnomfor);
    return true;
}
