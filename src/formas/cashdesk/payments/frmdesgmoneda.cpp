/*
 * Builds the modal count form, fills its grid with one row per denomination of the chosen currency
 * and keeps the amounts and the total in step with the quantities typed. A change of currency goes
 * through currencyChosen, which rebuilds the rows and ends in showTotal; an edited cell goes
 * straight to showTotal. Both raise m_filling while they write cells, because those writes fire
 * the same itemChanged signal as typing does. "Registrar" hands the currency and its total to the
 * cashier window and only then closes the form.
 */
#include "frmdesgmoneda.h"

#include "PaymentsWindow.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtmontost.h"
#include "db/Connection.h"
#include "formas/accounting/reference/DenominationStore.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cashdesk::payments {

namespace {
// The literals carry accents ("Denominación"), so they are read as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

// The window's widget becomes the Qt parent, so the form cannot outlive the window that m_window
// refers to.
frmdesgmoneda::frmdesgmoneda(PaymentsWindow& window) : QDialog(window.widget(), Qt::Dialog), m_window(window) {
    setObjectName(QStringLiteral("frmdesgmoneda"));
    setWindowTitle(s("Arqueo de caja"));
    setModal(true);
    combomoneda1 = new cmbingrsql(this);
    combomoneda1->setObjectName(QStringLiteral("combomoneda1"));
    combomoneda1->setRowSource(window.desk().cur_monedas, {s("cdescmoned")}, s("ccodmoneda"));
    grdDenominaciones = new QTableWidget(0, 3, this);
    grdDenominaciones->setObjectName(QStringLiteral("grdDenominaciones"));
    grdDenominaciones->setHorizontalHeaderLabels({s("Denominación"), s("Cantidad"), s("Monto")});
    grdDenominaciones->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdDenominaciones->verticalHeader()->hide();
    txttotal = new txtmontost(this);
    txttotal->setObjectName(QStringLiteral("txttotal"));
    txttotal->setEntryMask(QStringLiteral("999,999,999,999.99"));
    txttotal->setReadOnly(true);
    txttotal->setFocusPolicy(Qt::NoFocus);
    cmdRegistrar = new QPushButton(s("Registrar"), this);
    cmdRegistrar->setObjectName(QStringLiteral("cmdRegistrar"));
    cmdSalir = new QPushButton(s("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* currencyLabel = new lbtetiquet(s("Moneda"), this);
    currencyLabel->setBuddy(combomoneda1);
    top->addWidget(currencyLabel);
    top->addWidget(combomoneda1, 1);
    layout->addLayout(top);
    layout->addWidget(grdDenominaciones, 1);
    auto* bottom = new QHBoxLayout;
    auto* totalLabel = new lbtetiquet(s("Total contado"), this);
    totalLabel->setBuddy(txttotal);
    bottom->addWidget(totalLabel);
    bottom->addWidget(txttotal);
    bottom->addStretch();
    bottom->addWidget(cmdRegistrar);
    bottom->addWidget(cmdSalir);
    layout->addLayout(bottom);
    resize(520, 420);

    connect(combomoneda1, &QComboBox::currentIndexChanged, this, [this] { currencyChosen(); });
    // Without the m_filling test, setText in showTotal would call showTotal again, and filling a
    // new row would reach total() while some of its cells are still null.
    connect(grdDenominaciones, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling) showTotal();
    });
    // The total is computed again from the grid, not read back from txttotal. Just the currency
    // shown at this moment is handed over.
    connect(cmdRegistrar, &QPushButton::clicked, this, [this] {
        m_window.countRecorded(combomoneda1->value().toString().trimmed(), total());
        accept();
    });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    // It opens on the first currency.
    if (combomoneda1->count() > 0) combomoneda1->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the index is 0 already, and an
    // empty list emits nothing either; the grid and the total must be set in both cases.
    currencyChosen();
}

// Rebuilds the grid from nothing, so quantities typed for the previous currency are dropped and
// each row starts at 0.
void frmdesgmoneda::currencyChosen() {
    Cursor list;
    m_filling = true;
    grdDenominaciones->setRowCount(0);
    const QString currency = combomoneda1->value().toString().trimmed();
    // An empty code skips the read and its error message. After a failed read the method still
    // runs to its end, so that m_filling is lowered and the total is refreshed.
    if (!currency.isEmpty() && !DenominationStore::load(db(), currency, list)) {
        errorlog::recordLast(QStringLiteral("frmdesgmoneda.combomoneda1.InteractiveChange"), db());
        Dialogs::current().message(sqlErrorMessage(db()), s("Mensaje del sistema"), Dialogs::Icon::Stop);
    }
    grdDenominaciones->setRowCount(list.rowCount());
    for (int r = 0; r < list.rowCount(); ++r) {
        auto* name = new QTableWidgetItem(list.value(r, "cdenominac").toString().trimmed());
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        // The face value travels with the name cell as text with two decimals, for instance
        // "0.50"; total and showTotal read it from this role, so the visible name can be any text.
        name->setData(Qt::UserRole, list.value(r, "ncifradeno").toDecimal().toString(2));
        grdDenominaciones->setItem(r, 0, name);
        grdDenominaciones->setItem(r, 1, new QTableWidgetItem(QStringLiteral("0")));
        auto* amount = new QTableWidgetItem(QStringLiteral("0.00"));
        amount->setFlags(amount->flags() & ~Qt::ItemIsEditable);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdDenominaciones->setItem(r, 2, amount);
    }
    m_filling = false;
    showTotal();
}

// Sums face times quantity over the rows: 3 of 100.00 and 4 of 0.50 give 302.00. Text that is no
// whole number converts to 0, and a negative quantity is taken as 0. Each row must have its cells
// 0 and 1, which holds once currencyChosen has finished.
Decimal frmdesgmoneda::total() const {
    Decimal sum;
    for (int r = 0; r < grdDenominaciones->rowCount(); ++r) {
        const Decimal face = Decimal::fromString(grdDenominaciones->item(r, 0)->data(Qt::UserRole).toString());
        const qlonglong count = grdDenominaciones->item(r, 1)->text().trimmed().toLongLong();
        sum += face * Decimal(count > 0 ? count : 0);
    }
    return sum;
}

// Rewrites the amount column with the same quantity rule as total(); the two must stay alike, or
// the rows would not add up to the total shown.
void frmdesgmoneda::showTotal() {
    m_filling = true;
    for (int r = 0; r < grdDenominaciones->rowCount(); ++r) {
        const Decimal face = Decimal::fromString(grdDenominaciones->item(r, 0)->data(Qt::UserRole).toString());
        const qlonglong count = grdDenominaciones->item(r, 1)->text().trimmed().toLongLong();
        grdDenominaciones->item(r, 2)->setText((face * Decimal(count > 0 ? count : 0)).toString(2));
    }
    m_filling = false;
    txttotal->setValue(total());
}

}  // namespace cashdesk::payments

// The first registration wins, so an installation's own form has to be registered before this
// runs.
void registerCashCountScreen(ScreenRegistry& registry) {
    // A count form registered already (an installation's own) is kept.
    if (registry.find(QStringLiteral("frmdesgmoneda"))) return;
    registry.addUnlisted({QStringLiteral("frmdesgmoneda"), QString(), QString(), QStringLiteral("Arqueo de caja"),
                          [](const QStringList&) -> QWidget* {
                              // Takes the first open screen that is also a PaymentsWindow. With
                              // none open the factory answers null, since the form cannot be built
                              // without a window.
                              for (QWidget* w : ScreenHost::instance().openScreens())
                                  if (auto* window = dynamic_cast<cashdesk::payments::PaymentsWindow*>(w))
                                      return new frmdesgmoneda(*window);
                              return nullptr;
                          }});
}
