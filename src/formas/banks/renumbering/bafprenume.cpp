/*
 * Feeds the shared marking screen with the cheques that can be renumbered and hands the marked
 * ones to ChequeRenumbering. load() prepares the lists, readRows() supplies the grid, and run()
 * turns marked rows into cheque numbers, tells the outcome and reads the grid again. The rules and
 * the transaction live in the service; this class keeps only the messages, the currency label and
 * the last entry's type and number.
 */
#include "bafprenume.h"

#include "ChequeRenumbering.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kMessage = QStringLiteral("Mensaje");

// The mark column has to be last when its header is changed, so the currency column is appended
// afterwards; in the other order "Ok" would head the currency.
QList<CursorTableModel::Column> columns() {
    QList<CursorTableModel::Column> out = BankMarkRunScreen::chequeGridColumns();
    out.back().header = QStringLiteral("Ok");
    out.push_back(gridColumn(QStringLiteral("ccodmoneda"), "CodMoneda", 85));
    return out;
}

}  // namespace

bafprenume::bafprenume(QWidget* parent)
    : BankMarkRunScreen(QStringLiteral("bafprenume"), chequeRowColumns(QStringLiteral("ccodmoneda")) << QStringLiteral("cstatusmov"),
                        columns(), QStringLiteral("ccontorden"), QStringLiteral("Cheques"), QStringLiteral("CKS"), QStringLiteral("Monto Total:"),
                        parent) {
    noMarksText = QStringLiteral("No existen cheques marcados para realizar la renumeración");
    refusalTitle = QStringLiteral("Mensaje del sistema");
    if (auto* type = findChild<QLabel*>(QStringLiteral("lbltipo"))) type->setText(QStringLiteral("Tipo Doc.:"));
    lblmoneda = new QLabel(QStringLiteral("."), this);
    lblmoneda->setObjectName(QStringLiteral("lblmoneda"));
    auto* currency = new QHBoxLayout;
    currency->addWidget(lbtetiquet::create(this, "lblmonedat", "Moneda:"));
    currency->addWidget(lblmoneda, 1);
    optionsArea()->addLayout(currency);
    optionsArea()->addStretch();
    // This is the one call of showCurrency(), so the label keeps its "." until the signal first
    // comes. The account list must already hold the new bank's accounts by then, since the
    // currency is looked up from its first row.
    connect(CmbTipBanc, &cmbingrsql::userChanged, this, [this] { showCurrency(); });
}

bool bafprenume::load() {
    setWindowTitle(QStringLiteral("Renumeración de Cheques"));
    if (!openLists(QStringLiteral("Error al seleccionar las instituciones bancarias"), QStringLiteral("Error al seleccionar las cuentas bancarias"),
                   QString()))
        return false;
    // The local currency is needed for client 0020 alone, and failing to read it stops the screen
    // from opening.
    if (Installation::current().isClient({"0020"}) &&
        !renumbering::ChequeRenumbering(db(), Installation::current()).localCurrency(&cmonelocal)) {
        Dialogs::current().message(QStringLiteral("Problema al seleccionar el tipo de moneda de los parámetros"), kMessage,
                                   Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

// The first account of the list decides, not the one selected. With an empty list a null is bound,
// which equals no account, and the label goes blank.
void bafprenume::showCurrency() {
    const Cursor& accounts = CmbCueBanc->rowSource();
    const Value first = accounts.isEmpty() ? Value() : accounts.value(0, QStringLiteral("cctabancar"));
    const Value description = db().scalar(QStringLiteral("SELECT m.cdescmoned FROM bactasbanc b JOIN comoneda m ON m.ccodmoneda = b.ccodmoneda"
                                                         " WHERE b.cctabancar = ?"),
                                          {first});
    lblmoneda->setText(description.toString().trimmed());
}

// Returns false without a message when no account is chosen or when the service leaves its error
// empty.
bool bafprenume::readRows(Cursor* out) {
    if (account().isEmpty()) return false;
    QString error;
    if (renumbering::ChequeRenumbering(db(), Installation::current()).list(account(), globals().vpbdfechahoy, out, &error)) return true;
    if (!error.isEmpty()) Dialogs::current().message(error, kMessage, Dialogs::Icon::Stop);
    return false;
}

bool bafprenume::run(const std::vector<int>& marked) {
    renumbering::RenumberInput in;
    in.account = account();
    // Marks are row positions, so they are turned into cheque numbers before reload() replaces the
    // rows. Their order is kept, because new numbers are given out in it.
    for (int r : marked) in.cheques.push_back(rows().value(r, QStringLiteral("nnumdocume")).toInt());
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    const renumbering::RenumberResult r =
        renumbering::ChequeRenumbering(db(), Installation::current()).run(in, [this](double p) { setProgress(p); });
    // The entry type and number are replaced only on success; after a failed run they still name
    // the entry of an earlier one.
    if (r.ok) {
        prp_ctipasient = r.lastEntryType;
        prp_cnumasient = r.lastEntryNumber;
        Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente"), kMessage, Dialogs::Icon::Information);
        for (const QString& notice : r.notices) Dialogs::current().message(notice, kMessage, Dialogs::Icon::Information);
    } else if (!r.message.isEmpty())   // a transaction that could not start is not told
        Dialogs::current().message(QStringLiteral("Proceso no fue realizado ") + r.message, kMessage, Dialogs::Icon::Stop);
    // Done after a failure too, since the statuses shown may have been changed meanwhile by
    // someone else.
    reload();
    Check1->setChecked(false);
    setProgress(0);
    return r.ok;
}
