/*
 * Records the sale and purchase rates of a currency for a date and shows the rates already stored
 * for it. load fills the currency list, shows the history of the first one and then opens the
 * entry fields; choosing another currency reads its history again. grabarTipoCambio, reached by
 * the button or by Enter, checks the fields, hands the values to ExchangeRateWriter and acts on
 * its outcome. The currency list and the history live in named session cursors, and the grid stays
 * attached to the history cursor until unload releases it.
 */
#include "cofpticamb.h"

#include "ExchangeRateWriter.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/grabar.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/TipFilter.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The names under which the session keeps the two cursors. The grid is bound through kRates and
// mostrarHistorico fills the cursor of that same name, so both must go on using this constant.
const QString kCurrencies = QStringLiteral("curmonedas");
const QString kRates = QStringLiteral("curtipocambio");
// Room for four whole digits and two decimals; the history columns show two decimals to match.
const QString kRateMask = QStringLiteral("9,999.99");
const QString kTipKey = QStringLiteral("cofpticamb000");
const QString kShapeTipKey = QStringLiteral("00000");
const QString kCheckTitle = QStringLiteral("Validando...");
const QString kErrorTitle = QStringLiteral("Error...");

}  // namespace

cofpticamb::cofpticamb(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpticamb"));
    setWindowTitle(QStringLiteral("Tipos de Cambio"));
    // No close box: the exit button is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    buildControls();
}

void cofpticamb::buildControls() {
    // Created before the labels and frames, because their tips are given this label as the place
    // to show their text.
    lbtmensaje = new QLabel(this);
    lbtmensaje->setObjectName(QStringLiteral("lbtmensaje"));
    lbtmensaje->setWordWrap(true);

    auto* shacuadro31 = new shacuadro3(this);
    shacuadro31->setObjectName(QStringLiteral("shacuadro31"));
    auto label = [this](QWidget* parent, const char* name, const char* caption) {
        auto* l = lbtetiquet::create(parent, name, caption);
        l->setTip(lbtmensaje, kTipKey);
        return l;
    };

    auto* lbtmoneda2 = label(shacuadro31, "lbtmoneda2", "Tipo de Monedas");
    cmbmoneda2 = new cmbingrsql(shacuadro31);
    cmbmoneda2->setObjectName(QStringLiteral("cmbmoneda2"));
    cmbmoneda2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lbtmoneda2->setBuddy(cmbmoneda2);

    auto* lbtfecha = label(shacuadro31, "lbtfecha", "Fecha:");
    txtfecha = new txtfechas(shacuadro31);
    txtfecha->setObjectName(QStringLiteral("txtfecha"));
    txtfecha->setPromodifecha(true);
    lbtfecha->setBuddy(txtfecha);

    // Both rate boxes are built here so that they share one mask and one minimum.
    auto rateBox = [shacuadro31](const char* name) {
        auto* b = new txtdetalle(kRateMask, shacuadro31);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimum(Decimal());   // the mask has no sign
        return b;
    };
    auto* lbtventa = label(shacuadro31, "lbtventa", "Venta");
    txtventa = rateBox("txtventa");
    lbtventa->setBuddy(txtventa);
    auto* lbtcompra = label(shacuadro31, "lbtcompra", "Compra");
    txtcompra = rateBox("txtcompra");
    lbtcompra->setBuddy(txtcompra);

    grabar1 = new grabar(shacuadro31);
    grabar1->setObjectName(QStringLiteral("grabar1"));

    auto* entry = new QGridLayout(shacuadro31);
    entry->setContentsMargins(16, 14, 16, 14);
    entry->setHorizontalSpacing(10);
    entry->setVerticalSpacing(8);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    entry->addWidget(lbtmoneda2, 0, 0, right);
    entry->addWidget(cmbmoneda2, 0, 1, 1, 3);
    entry->addWidget(lbtfecha, 1, 0, right);
    entry->addWidget(txtfecha, 1, 1);
    entry->addWidget(lbtventa, 2, 0, right);
    entry->addWidget(txtventa, 2, 1);
    entry->addWidget(lbtcompra, 2, 2, right);
    entry->addWidget(txtcompra, 2, 3);
    entry->addWidget(grabar1, 3, 3);
    entry->setColumnStretch(4, 1);

    auto* shacuadro32 = new shacuadro3(this);
    shacuadro32->setObjectName(QStringLiteral("shacuadro32"));
    auto* lbttipocambio = label(shacuadro32, "lbttipocambio", "Historico de Movimientos");
    grdtipocambio = new CursorGrid(shacuadro32);
    grdtipocambio->setObjectName(QStringLiteral("grdtipocambio"));
    // Attached once, while the cursor may still be empty. Later queries refill the same cursor, so
    // mostrarHistorico needs no new binding, just a refresh.
    grdtipocambio->setSource(&session().cursor(kRates));
    grdtipocambio->setColumns({QStringLiteral("dfechatipo"), QStringLiteral("ntipocamve"), QStringLiteral("ntipocamco")},
                              {QStringLiteral("Fecha"), QStringLiteral("Precio Venta"), QStringLiteral("Precio Compra")},
                              {100, 110, 110});
    grdtipocambio->rows()->setKind(QStringLiteral("dfechatipo"), CursorTableModel::Kind::Date);
    grdtipocambio->rows()->setKind(QStringLiteral("ntipocamve"), CursorTableModel::Kind::Amount, 2);
    grdtipocambio->rows()->setKind(QStringLiteral("ntipocamco"), CursorTableModel::Kind::Amount, 2);
    grdtipocambio->rows()->setAlignment(QStringLiteral("dfechatipo"), Qt::AlignHCenter);
    // Stored rates are shown here and not edited: with no edit trigger, neither a double click nor
    // a key opens a cell.
    grdtipocambio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdtipocambio->setToolTip(QStringLiteral("Datos solo de Lectura"));
    grdtipocambio->setAlternatingRowColors(true);
    grdtipocambio->setContextMenuPolicy(Qt::PreventContextMenu);
    // Tab leaves the grid for the exit button instead of walking through its cells.
    grdtipocambio->setTabKeyNavigation(false);
    grdtipocambio->verticalHeader()->hide();
    auto* history = new QVBoxLayout(shacuadro32);
    history->setContentsMargins(16, 10, 16, 14);
    history->addWidget(lbttipocambio);
    history->addWidget(grdtipocambio, 1);

    installTip(shacuadro31, lbtmensaje, kShapeTipKey);
    installTip(shacuadro32, lbtmensaje, kShapeTipKey);

    cmdsalirforma1 = new cmdsalirforma(this);
    cmdsalirforma1->setObjectName(QStringLiteral("cmdsalirforma1"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbtmensaje, 1);
    bottom->addWidget(cmdsalirforma1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(shacuadro31);
    layout->addWidget(shacuadro32, 1);
    layout->addLayout(bottom);
    resize(520, 460);

    // Keyboard order: the entry top to bottom, the history, the exit button.
    QWidget* order[] = {cmbmoneda2, txtfecha, txtventa, txtcompra, grabar1, grdtipocambio, cmdsalirforma1};
    // Joins neighbouring pairs, so seven widgets give six links; the test on i + 1 keeps order[i +
    // 1] inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // Nothing can be entered until the currencies are read.
    for (QWidget* w : std::initializer_list<QWidget*>{txtfecha, txtventa, txtcompra, grabar1}) w->setEnabled(false);

    // Covers a choice made by the user; load calls mostrarHistorico itself for the row it selects.
    connect(cmbmoneda2, &cmbingrsql::userChanged, this, [this] { mostrarHistorico(); });
    connect(grabar1, &QPushButton::clicked, this, [this] { grabarTipoCambio(); });
    txtfecha->setValid([this] { return validDate(); });
}

bool cofpticamb::load() {
    // On failure the fields and the save button keep the disabled state set in buildControls,
    // which also keeps Enter from saving.
    if (!loadCurrencies()) return false;
    // Row 0 exists, because loadCurrencies answers false for an empty list. It has to be selected
    // before the history is read, since the query takes its currency from the combo box.
    cmbmoneda2->setCurrentIndex(0);
    mostrarHistorico();
    txtfecha->inicializafecha();
    txtventa->setValue(Decimal());
    txtcompra->setValue(Decimal());
    for (QWidget* w : std::initializer_list<QWidget*>{txtfecha, txtventa, txtcompra, grabar1}) w->setEnabled(true);
    return true;
}

void cofpticamb::unload() {
    // The history's cursor is closed with the screen's set; the grid lets go of it first.
    grdtipocambio->setSource(nullptr);
    cmbmoneda2->clearItems();
}

bool cofpticamb::loadCurrencies() {
    Dialogs& d = Dialogs::current();
    Cursor parameters;
    // The local currency must be known first, as the next query leaves it out of the list. A
    // failed query and an empty table are answered alike.
    if (sqlejec(nullptr, QStringLiteral("SELECT cmonelocal FROM coparametr LIMIT 1"), {}, &parameters) != 1
        || parameters.isEmpty()) {
        d.message(QStringLiteral("No hay moneda local registrada..."), kErrorTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    const QString local = parameters.value(0, 0).toString().trimmed();
    Cursor& currencies = session().cursor(kCurrencies);
    if (sqlejec(nullptr,
                QStringLiteral("SELECT cdescmoned, ccodmoneda, csigmoneda FROM comoneda WHERE ccodmoneda <> ?"
                               " ORDER BY ccodmoneda"),
                {local}, &currencies) != 1
        || currencies.isEmpty()) {
        d.message(QStringLiteral("No hay Moneda Local registrada..."), kErrorTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // The user sees the three columns, while value() yields the ccodmoneda of the chosen row,
    // which the history query and the writer use as the currency.
    cmbmoneda2->setRowSource(currencies,
                             {QStringLiteral("cdescmoned"), QStringLiteral("ccodmoneda"), QStringLiteral("csigmoneda")},
                             QStringLiteral("ccodmoneda"));
    return true;
}

bool cofpticamb::mostrarHistorico() {
    Cursor& rates = session().cursor(kRates);
    const bool ok = sqlejec(nullptr,
                            QStringLiteral("SELECT dfechatipo, ntipocamve, ntipocamco FROM cotipocambio"
                                           " WHERE ccodmoneda = ? ORDER BY dfechatipo DESC"),
                            {cmbmoneda2->value()}, &rates) == 1;
    // The query sorts by date downwards, so the first row is the most recent rate.
    rates.first();
    // Done whether or not the query succeeded, so the grid follows the cursor's present content
    // before the error message opens.
    grdtipocambio->refresh();
    if (!ok) prc_menerrorsql();
    return ok;
}

// Checks for a blank date and nothing else. Whether the day already has a rate is found out when
// the writer tries to store it.
bool cofpticamb::validDate() {
    if (!txtfecha->isBlank()) return true;
    Dialogs::current().message(QStringLiteral("Debe Ingresar Fecha"), kCheckTitle, Dialogs::Icon::Information);
    return false;
}

void cofpticamb::focusDate() {
    setFocusTo(txtfecha);
    txtfecha->selectAll();
}

// Runs the checks from the rates to the date and stops at the first refusal, so one message is
// shown at a time and nothing is written until all have passed. Returns true when the rates were
// stored.
bool cofpticamb::grabarTipoCambio() {
    // The rate boxes' own checks first, as leaving them runs them (Enter does not leave).
    if (!txtventa->interactiveValid() || !txtcompra->interactiveValid()) return false;
    // The boxes accept no negative amount, so zero is the one value left to refuse. A sale of 7.75
    // with a purchase of 0.00 ends here, with both boxes left as they are.
    if (txtventa->value().isZero() || txtcompra->value().isZero()) {
        Dialogs::current().message(QStringLiteral("Recuerde Ingresar ambos Tipos de Cambio"), kCheckTitle,
                                   Dialogs::Icon::Information);
        return false;
    }
    // The date may never have been left when Enter is pressed, so its check is run here; a refusal
    // returns the user to the field.
    if (!txtfecha->interactiveValid()) {
        focusDate();
        return false;
    }

    ExchangeRateWriter writer(db());
    const auto result = writer.store(
        {cmbmoneda2->value().toString(), txtfecha->date(), txtventa->value(), txtcompra->value()});
    switch (result.outcome) {
    case ExchangeRateWriter::Outcome::Stored:
        // The rates stay, so the same rates can be stored for another day.
        mostrarHistorico();
        break;
    case ExchangeRateWriter::Outcome::Duplicate:
        Dialogs::current().message(QStringLiteral("Datos de Fecha ya Registrada"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
        // Clears the rates, so pressing Enter again stops at the zero check until new ones are
        // typed.
        txtventa->setValue(Decimal());
        txtcompra->setValue(Decimal());
        break;
    case ExchangeRateWriter::Outcome::Failed:
        // Not a day already registered: the server's own reason, and the rates kept so
        // the user can try again.
        prc_menerrorsql();
        break;
    }
    // Reached after all three outcomes. The whole date is selected, so after a successful save the
    // next day can be typed straight over it and stored with the same rates.
    focusDate();
    return result.outcome == ExchangeRateWriter::Outcome::Stored;
}

void cofpticamb::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The Enter key of the numeric pad carries KeypadModifier, so that one is ignored; with Ctrl,
    // Shift or Alt held the key goes to the base class instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Enter stores the rates; on a button it presses that button.
        if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && b->isEnabled() && isAncestorOf(b))
            b->click();
        else if (grabar1->isEnabled())
            grabarTipoCambio();
        // Accepted even when the save button is disabled and nothing was done, so the key does not
        // travel on to a parent widget.
        event->accept();
        return;
    }
    frmsimplenor::keyPressEvent(event);
}
