/*
 * Decides whether the signed-in user may run or print a screen: mayRun logs and shows its own
 * refusal, while mayPrint leaves the check to accountingreports and logs the granted print.
 */
#include "AnalysisRights.h"

#include "formas/accounting/reports/ReportPrint.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace finanalysis {

bool mayRun(const QString& screen, const QString& option, int level, const QString& refusal) {
    // Trimming first keeps a code that already ends in blanks from getting more than four.
    if (fun_validaopcn(globals().vpbc_codusuario, option.trimmed() + QStringLiteral("    "), level)) return true;
    logRightDenied(screen, level);
    Dialogs::current().message(refusal, QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
    return false;
}

bool mayPrint(const QString& screen, const QString& option) {
    if (!accountingreports::mayPrint(screen, option)) return false;
    const GlobalState& g = globals();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kPrint, g.vpbcnomfor);
    return true;
}

}  // namespace finanalysis
