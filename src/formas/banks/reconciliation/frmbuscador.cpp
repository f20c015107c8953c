/*
 * Builds the search form in its constructor and keeps its two sets of fields exclusive: applyWay
 * enables the fields of the chosen way, and resets and disables the others. Showing the form runs
 * reset, which goes through applyWay, so nothing typed in an earlier search survives. Accepting
 * packs the fields with input and passes them to the callback held in m_search; the form hides
 * when that callback returns true.
 */
#include "frmbuscador.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/grabar.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {
// Shared setup of the three heading boxes: setHeading fills them, so they are read-only and, with
// NoFocus, do not stop the keyboard on its way to the search fields.
txttexcarc* shown(QWidget* parent, const char* name) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
}  // namespace

frmbuscador::frmbuscador(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmbuscador"));
    setWindowTitle(QStringLiteral("Buscador de Documentos"));
    setKeepsOwnCaption(true);
    txtbanco = shown(this, "txtbanco");
    txtcuenta = shown(this, "txtcuenta");
    txtmes = shown(this, "txtmes");
    opgforma = new optiongroupqx(this, Qt::Vertical);
    opgforma->setObjectName(QStringLiteral("opgforma"));
    opgforma->addOption(QStringLiteral("Tipo - Número de Documento"));
    opgforma->addOption(QStringLiteral("Fecha - Monto del Documento"));
    cmbtipodoc = new cmbingrsql(this);
    cmbtipodoc->setObjectName(QStringLiteral("cmbtipodoc"));
    for (const auto& [caption, type] : searchTypes()) cmbtipodoc->addBoundItem(caption, type);
    txtnumdoc = new txtdetalle(QStringLiteral("99999999999999"), this);
    txtnumdoc->setObjectName(QStringLiteral("txtnumdoc"));
    txtfecha = new txtfechas(this);
    txtfecha->setObjectName(QStringLiteral("txtfecha"));
    txtmonto = new txtdetalle(QStringLiteral("9999,999,999.99"), this);
    txtmonto->setObjectName(QStringLiteral("txtmonto"));
    cmdaceptar = new grabar(this);
    cmdaceptar->setObjectName(QStringLiteral("cmdaceptar"));
    cmdaceptar->setText(QStringLiteral("Aceptar"));
    cmdsalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdsalir->setObjectName(QStringLiteral("cmdsalir"));

    auto* grid = new QGridLayout;
    int row = 0;
    // The row counter is captured by reference and advances with each call, so the order of the
    // calls is the order on screen. The option group takes its row from the same counter, without
    // this helper, because it spans both columns.
    auto add = [&](const char* name, const char* caption, QWidget* w) {
        grid->addWidget(lbtetiquet::create(this, name, caption), row, 0);
        grid->addWidget(w, row++, 1);
    };
    add("lblbanco", "Banco", txtbanco);
    add("lblcuenta", "Cuenta", txtcuenta);
    add("lblmes", "Mes Conciliación", txtmes);
    grid->addWidget(opgforma, row++, 0, 1, 2);
    add("lbltipodoc", "Tipo Doc", cmbtipodoc);
    add("lblnumdoc", "# Doc", txtnumdoc);
    add("lblfecha", "Fecha", txtfecha);
    add("lblmonto", "Monto", txtmonto);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdaceptar);
    buttons->addWidget(cmdsalir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setTabOrder(opgforma, cmbtipodoc);
    setTabOrder(cmbtipodoc, txtnumdoc);
    setTabOrder(txtnumdoc, txtfecha);
    setTabOrder(txtfecha, txtmonto);
    setTabOrder(txtmonto, cmdaceptar);
    setTabOrder(cmdaceptar, cmdsalir);

    connect(opgforma, &optiongroupqx::userChanged, this, [this] { applyWay(); });
    connect(cmdaceptar, &QPushButton::clicked, this, [this] { acceptSearch(); });
    connect(cmdsalir, &QPushButton::clicked, this, [this] { hide(); });
}

void frmbuscador::setHeading(const QString& bank, const QString& account, const QString& month) {
    txtbanco->setValue(bank);
    txtcuenta->setValue(account);
    txtmes->setValue(month);
}

void frmbuscador::showEvent(QShowEvent* e) {
    frmformsimple::showEvent(e);
    reset();
}

void frmbuscador::reset() {
    opgforma->setValue(1);
    applyWay();
}

void frmbuscador::applyWay() {
    // Any value other than 2 counts as type and number, the same split input makes, so the enabled
    // fields and the way handed over agree.
    const bool byNumber = opgforma->value() != 2;
    // The other way's fields are cleared and closed.
    if (byNumber) {
        cmbtipodoc->setCurrentIndex(0);
        txtnumdoc->setValue(Decimal());
        txtfecha->clear();
        txtmonto->setValue(Decimal());
    } else {
        // Index -1 leaves the combo with no current item, while the other way starts on its first
        // one.
        cmbtipodoc->setCurrentIndex(-1);
        txtnumdoc->clear();
        txtfecha->setDate(globals().vpbdfechahoy);
        txtmonto->setValue(Decimal());
    }
    cmbtipodoc->setEnabled(byNumber);
    txtnumdoc->setEnabled(byNumber);
    txtfecha->setEnabled(!byNumber);
    txtmonto->setEnabled(!byNumber);
}

// All the fields are read whatever the way, so the receiver must look at way first: under way 2
// the type and number come from cleared controls, and under way 1 the date does.
SearchInput frmbuscador::input() const {
    SearchInput in;
    in.way = opgforma->value() == 2 ? SearchWay::DateAndAmount : SearchWay::TypeAndNumber;
    in.type = cmbtipodoc->value().toString();
    in.number = txtnumdoc->value().toLongLong();
    in.date = txtfecha->date();
    in.amount = txtmonto->value();
    return in;
}

// Without a callback, or when it returns false, the form stays open with what was typed, ready for
// a correction; the button's handler ignores the result.
bool frmbuscador::acceptSearch() {
    if (!m_search || !m_search(input())) return false;
    hide();
    return true;
}
