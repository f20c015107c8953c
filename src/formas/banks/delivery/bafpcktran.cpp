/*
 * Lets the user pick a bank account, list its cheques by delivery state, and run the delivery
 * process on the marked ones. The three option groups are the only source of the listing's
 * settings: filter() turns them into a DeliveryFilter, which readRows() uses for the list and
 * run() uses for the processing, so both work on the same side of the choice. A user's change in
 * an option group reloads the list, and so does the end of a run, whether it succeeded or not. The
 * find box works only on the rows already loaded and never queries the database.
 */
#include "bafpcktran.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/MarkColumnModel.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kScreen = QStringLiteral("bafpcktran");
const QString kMessage = QStringLiteral("Mensaje");

// Builds a horizontal group whose options count from 1 in the order of the captions, the numbering
// filter() relies on. The first option starts selected, so reordering captions changes both the
// default and the meaning of the values.
optiongroupqx* options(QWidget* parent, const char* name, std::initializer_list<const char*> captions) {
    auto* g = new optiongroupqx(parent, Qt::Horizontal);
    g->setObjectName(QString::fromLatin1(name));
    for (const char* c : captions) g->addOption(QString::fromUtf8(c));
    g->setValue(1);
    return g;
}

}  // namespace

bafpcktran::bafpcktran(QWidget* parent)
    : BankMarkRunScreen(kScreen, chequeRowColumns(QStringLiteral("dfechaentr")), chequeGridColumns(), QStringLiteral("ccontorden"), QStringLiteral("CHEQUE"), QStringLiteral("CKS"),
                        QStringLiteral("Monto Total:"), parent) {
    opgtransito = options(this, "opgtransito", {"No entregados", "Entregados"});
    opgtransito->option(1)->setToolTip(QStringLiteral("Unicamente Cheques que se encuentran en Transito"));
    opgtransito->option(2)->setToolTip(QStringLiteral("Unicamente Cheques que no se encuentran en Transito"));
    opgorden = options(this, "opgorden", {"No. Documento", "Beneficiario"});
    opgtipoorden = options(this, "opgtipoorden", {"Descendente", "Ascendente"});
    documento = new txttexcarc(this);
    documento->setObjectName(QStringLiteral("documento"));
    documento->setEntryMask(QStringLiteral("999999999999999"));
    // The filter lets this screen see Enter and double clicks in the find box before the box
    // handles them.
    documento->installEventFilter(this);
    auto* order = new QHBoxLayout;
    order->addWidget(opgtransito);
    order->addWidget(lbtetiquet::create(this, "lblorden", "Ordenar por:"));
    order->addWidget(opgorden);
    order->addWidget(opgtipoorden);
    auto* find = new QHBoxLayout;
    find->addWidget(lbtetiquet::create(this, "lblbuscar", "Buscar Documento"));
    find->addWidget(documento);
    find->addStretch();
    optionsArea()->addLayout(order);
    optionsArea()->addLayout(find);
    // Connected after the groups have received their starting value, so building the screen does
    // not trigger a reload.
    for (optiongroupqx* g : {opgtransito, opgorden, opgtipoorden}) connect(g, &optiongroupqx::userChanged, this, [this] { reload(); });
}

bool bafpcktran::load() {
    setWindowTitle(QStringLiteral("Cheques en Transito"));
    return openLists(QStringLiteral("Error al seleccionar las instituciones bancarias"), QStringLiteral("Error al seleccinar las cuentas bancarias"),
                     QString());
}

// With every group at its starting value of 1, this gives the undelivered cheques by document
// number, descending. Only the value 2 switches a setting; anything else falls back to the first
// option's meaning.
delivery::DeliveryFilter bafpcktran::filter() const {
    delivery::DeliveryFilter f;
    f.account = account();
    f.list = opgtransito->value() == 2 ? delivery::DeliveryList::Delivered : delivery::DeliveryList::NotDelivered;
    f.byBeneficiary = opgorden->value() == 2;
    f.descending = opgtipoorden->value() != 2;
    f.workingDate = globals().vpbdfechahoy;
    return f;
}

bool bafpcktran::readRows(Cursor* out) {
    // Without a chosen account there is nothing to list, so this gives up silently; only a failed
    // query shows a message.
    if (account().isEmpty()) return false;
    QString error;
    if (delivery::ChequeDelivery(db()).list(filter(), out, &error)) return true;
    Dialogs::current().message(error, kMessage, Dialogs::Icon::Stop);
    return false;
}

bool bafpcktran::run(const std::vector<int>& marked) {
    // Taken once before the work starts, so the list side and the working date passed to the run
    // come from a single reading of the screen.
    const delivery::DeliveryFilter f = filter();
    std::vector<delivery::MarkedCheque> cheques;
    // The marks are row positions in the current listing, so number, amount and delivery date must
    // be copied out before reload() replaces those rows.
    for (int r : marked)
        cheques.push_back({rows().value(r, QStringLiteral("nnumdocume")).toInt(), rows().value(r, QStringLiteral("nmontomovi")).toDecimal(),
                           rows().value(r, QStringLiteral("dfechaentr")).toDateTime().date()});
    const delivery::DeliveryResult r =
        delivery::ChequeDelivery(db()).run(account(), f.list, cheques, f.workingDate, [this](double p) { setProgress(p); });
    if (!r.ok)
        Dialogs::current().message(QStringLiteral("Proceso no se pudo realizar satisfactoriamente, ") + r.message, kMessage,
                                   Dialogs::Icon::Information);
    else {
        Dialogs::current().message(QStringLiteral("Proceso realizado satisfactoriamente"), kMessage, Dialogs::Icon::Information);
        // A successful run can still leave cheques out. These notices come after the success
        // message and each appears only when its list has entries.
        if (!r.outsideWindow.empty()) Dialogs::current().message(delivery::DeliveryResult::outsideWindowNotice(), kMessage, Dialogs::Icon::Information);
        if (!r.skipped.empty()) Dialogs::current().message(r.skippedNotice(), kMessage, Dialogs::Icon::Information);
    }
    setProgress(0);
    // Reloaded after a failure too, so the grid shows what the database now holds. The progress is
    // reset and Check1 unticked on both paths.
    reload();
    Check1->setChecked(false);
    return r.ok;
}

bool bafpcktran::eventFilter(QObject* watched, QEvent* event) {
    if (watched == documento) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // Enter or a double click searches only when the box holds text, and the event is then
        // consumed. With a blank box it goes on to the base class like any other event.
        if ((enter || event->type() == QEvent::MouseButtonDblClick) && !documento->value().trimmed().isEmpty()) {
            findDocument();
            return true;
        }
    }
    return BankMarkRunScreen::eventFilter(watched, event);
}

void bafpcktran::findDocument() {
    // Read before the box is emptied on the next line; the other order would lose the number
    // typed.
    const qint64 wanted = documento->value().trimmed().toLongLong();
    documento->setValue(QString());
    for (int r = 0; r < rows().rowCount(); ++r)
        if (rows().value(r, QStringLiteral("nnumdocume")).toInt() == wanted) {
            Grdaplicar->setCurrentIndex(m_model->index(r, 0));
            Grdaplicar->setFocus();
            return;
        }
    // Reached only when no row matched. The cursor goes to the first row if there is one, and
    // focus returns to the emptied box for another try.
    Dialogs::current().message(QStringLiteral("Documento No Encontrado."), QStringLiteral("Control"), Dialogs::Icon::Exclamation);
    if (!rows().isEmpty()) Grdaplicar->setCurrentIndex(m_model->index(0, 0));
    documento->setFocus();
}
