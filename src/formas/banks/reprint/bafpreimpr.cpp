/*
 * This screen joins the shared mark-and-run base to reprint::ChequeReprint: readRows supplies the
 * list, and run receives the indexes of the marked rows. Rules and SQL stay in ChequeReprint; here
 * are only the conversion of rows and the messages.
 */
#include "bafpreimpr.h"

#include "ChequeReprint.h"
#include "clases/controls/checkboxqx.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace {

const QString kMessage = QStringLiteral("Mensaje");

}  // namespace

bafpreimpr::bafpreimpr(QWidget* parent)
    : BankMarkRunScreen(QStringLiteral("bafpreimpr"), chequeRowColumns(QStringLiteral("cstatusmov")), chequeGridColumns(), QStringLiteral("ccontorden"), QStringLiteral("CHEQUE"),
                        QStringLiteral("CKS"), QStringLiteral("Monto Total:"), parent) {}

bool bafpreimpr::load() {
    setWindowTitle(QStringLiteral("  Reimpresión de Movimientos Bancarios"));
    return openLists(QStringLiteral("Error al seleccionar las instituciones bancarias"), QStringLiteral("Error al seleccionar las cuentas bancarias"),
                     QString());
}

bool bafpreimpr::readRows(Cursor* out) {
    // No account chosen is not an error, so it returns false without a message.
    if (account().isEmpty()) return false;
    QString error;
    if (reprint::ChequeReprint(db()).list(account(), globals().vpbdfechahoy, out, &error)) return true;
    Dialogs::current().message(error, kMessage, Dialogs::Icon::Stop);
    return false;
}

bool bafpreimpr::run(const std::vector<int>& marked) {
    std::vector<reprint::ListedCheque> cheques;
    // Copies the values as listed, the status above all, because the UPDATE compares it with the
    // stored one.
    for (int r : marked)
        cheques.push_back({rows().value(r, QStringLiteral("nnumdocume")).toInt(), rows().value(r, QStringLiteral("nmontomovi")).toDecimal(),
                           rows().value(r, QStringLiteral("cstatusmov")).toString()});
    const reprint::ReprintResult r = reprint::ChequeReprint(db()).run(account(), cheques, [this](double p) { setProgress(p); });
    if (r.ok) {
        Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente"), kMessage, Dialogs::Icon::Information);
        // Skipped cheques do not make the run a failure: the success message comes first, then
        // their numbers.
        if (!r.skipped.empty()) Dialogs::current().message(r.skippedNotice(), kMessage, Dialogs::Icon::Information);
    } else
        Dialogs::current().message(r.message, kMessage, Dialogs::Icon::Stop);
    // Reloads after a failure too; cheques sent back now have status "N" and drop out of the list.
    reload();
    Check1->setChecked(false);
    setProgress(0);
    return r.ok;
}
