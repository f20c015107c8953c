/*
 * Converts an amount in an account's currency to local currency and hands back side, rate and
 * local amount. The constructor works out the results for the line as it came, then builds the
 * controls and chooses the starting rate. While the user types, recompute() updates only the
 * local-amount box; the public results change again only in aceptar(), so cancelling needs no
 * undo.
 */
#include "cofpmonext.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "services/Helpers.h"
#include "services/Runners.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These follow the order in which buildControls() adds the options, so reordering the options
// there would swap debit and credit.
constexpr int kDebit = 1;
constexpr int kCredit = 2;
const QString kAmountMask = QStringLiteral("999,999,999,999.99");

}  // namespace

cofpmonext::cofpmonext(QWidget* caller, const QString& account, int nmesconact, int nmescierre, int nfinperiod,
                       int niniperiod, const QString& cactivartc, const Decimal& rate, const Decimal& foreignAmount,
                       const QString& side)
    : frmformsimple(caller), prp_nmesconact(nmesconact), prp_nmescierre(nmescierre), prp_nfinperiod(nfinperiod),
      prp_niniperiod(niniperiod), prp_cactivartc(cactivartc.trimmed()) {
    setObjectName(QStringLiteral("cofpmonext"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Monto en Moneda Extranjera"));
    // A missing, zero or negative rate becomes 1, which leaves the amount unchanged when
    // multiplied.
    const Decimal lineRate = rate.signum() > 0 ? rate : Decimal(1);
    // Anything but "C" is taken as a debit, an empty side included.
    prp_tipomovimi = side.trimmed() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("D");
    prp_ntipocambi = lineRate;
    // Example: a foreign amount of 100.00 at a rate of 520.50 gives 52,050.00.
    prp_nmontocolo = (foreignAmount * lineRate).rounded(2);

    const QString currency = fun_traevalor(QStringLiteral("cocatalogo"), QStringLiteral("ccuentacon = ?"),
                                           QStringLiteral("ccodmoneda"), {account.trimmed()})
                                 .toString();
    // The controls must exist before the values are set below, since their pointers are null until
    // then.
    buildControls(account.trimmed(), currency);
    txtmontoext->setValue(foreignAmount);
    opttipomovimi->setValue(prp_tipomovimi == QLatin1String("C") ? kCredit : kDebit);

    // The line's own rate, else the selling rate of the working day.
    Decimal start = lineRate;
    // Stays true for a line with a rate of its own, so that its box is locked unless cactivartc is
    // "S".
    bool dayRate = true;
    // A rate of 1 or less counts as no rate of the line's own. A line that came with 0 has
    // lineRate 1 and so gets the day's rate here; if none is found, 1 stays in the box and the
    // user may overwrite it.
    if (lineRate <= Decimal(1)) {
        const double found = fun_tipocambio(currency, account);
        dayRate = found > 0;
        // Rounded to the two decimals of the box's mask: 512.3456 becomes 512.35.
        if (dayRate) start = Decimal::fromDouble(found).rounded(2);
    }
    txttipocambio->setValue(start);
    txttipocambio->setReadOnly(!(prp_cactivartc == QLatin1String("S") || !dayRate));
    // textChanged fires only when a text really changes, so the local amount is worked out once
    // explicitly.
    recompute();
}

void cofpmonext::buildControls(const QString& account, const QString& currency) {
    auto* lbtcuenta = new QLabel(account, this);
    lbtcuenta->setObjectName(QStringLiteral("lbtcuenta"));
    const QString name = fun_traevalor(QStringLiteral("comoneda"), QStringLiteral("ccodmoneda = ?"),
                                       QStringLiteral("cdescmoned"), {currency})
                             .toString();
    auto* lbtmoneda = new QLabel(currency + QStringLiteral(" ") + name, this);
    lbtmoneda->setObjectName(QStringLiteral("lbtmoneda"));
    txtmontoext = new txtdetalle(kAmountMask, this);
    txtmontoext->setObjectName(QStringLiteral("txtmontoext"));
    // Negative amounts are kept out because the side is chosen with the option group, not with a
    // sign.
    txtmontoext->setMinimum(Decimal());
    txttipocambio = new txtdetalle(QStringLiteral("9,999.99"), this);
    txttipocambio->setObjectName(QStringLiteral("txttipocambio"));
    txttipocambio->setMinimum(Decimal());
    txtmontocolo = new txtdetalle(kAmountMask, this);
    txtmontocolo->setObjectName(QStringLiteral("txtmontocolo"));
    txtmontocolo->setReadOnly(true);
    opttipomovimi = new optiongroupqx(this, Qt::Horizontal);
    opttipomovimi->setObjectName(QStringLiteral("opttipomovimi"));
    opttipomovimi->addOption(QStringLiteral("Débito"));
    opttipomovimi->addOption(QStringLiteral("Crédito"));
    connect(txtmontoext, &QLineEdit::textChanged, this, [this] { recompute(); });
    connect(txttipocambio, &QLineEdit::textChanged, this, [this] { recompute(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cuenta Contable:"), lbtcuenta);
    form->addRow(QStringLiteral("Moneda:"), lbtmoneda);
    form->addRow(QStringLiteral("Monto en moneda extranjera:"), txtmontoext);
    form->addRow(QStringLiteral("Tipo de cambio:"), txttipocambio);
    form->addRow(QStringLiteral("Movimiento:"), opttipomovimi);
    form->addRow(QStringLiteral("Monto en moneda local:"), txtmontocolo);

    auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdaceptar"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cmdcancelar"));
    // Leaves "Aceptar" as the button that Enter presses.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void cofpmonext::recompute() {
    // Rounding comes after the multiplication: 10.55 at 512.35 is 5,405.2925 and shows as
    // 5,405.29.
    txtmontocolo->setValue((txtmontoext->value() * txttipocambio->value()).rounded(2));
}

void cofpmonext::aceptar() {
    // Brings the local amount in line with the two boxes before it is read, so the amount handed
    // back does not depend on the last text signal.
    recompute();
    prp_tipomovimi = opttipomovimi->value() == kCredit ? QStringLiteral("C") : QStringLiteral("D");
    prp_ntipocambi = txttipocambio->value().signum() > 0 ? txttipocambio->value() : Decimal(1);
    prp_nmontocolo = txtmontocolo->value();
    accept();
}
