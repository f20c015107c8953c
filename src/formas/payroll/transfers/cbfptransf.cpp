/*
 * Runs the dialog that captures one member's bank transfer, from choosing the member to closing
 * with a result. The constructor only builds and connects the controls; load() then fills them in
 * dependency order, since the bank decides the accounts and the account decides the currency.
 * Later choices by the user follow the same chain through bankChosen() and showCurrency().
 * met_grabar() gathers the boxes into a BankTransfer and hands it to TransferCapture, which does
 * the checks and the writing. Database access goes through the shared connection in globals().
 */
#include "cbfptransf.h"

#include "TransferCapture.h"
#include "formas/payroll/MemberName.h"
#include "formas/payroll/PriorityTransferScreens.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/grabar.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/AccountScope.h"
#include "services/Audit.h"
#include "services/DefaultBank.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
void say(const QString& text) { Dialogs::current().message(text, kSystem, Dialogs::Icon::Information); }
}  // namespace

cbfptransf::cbfptransf(const QString& member, QWidget* parent) : frmformsimple(parent), m_cidasociad(member.trimmed()) {
    setObjectName(QStringLiteral("cbfptransf"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Tranferencias Bancarias"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    txtcidasociad = new QLineEdit(this);
    txtcidasociad->setObjectName(QStringLiteral("txtcidasociad"));
    txtcidasociad->setReadOnly(true);
    txtcidasociad->setFocusPolicy(Qt::NoFocus);
    txtcidasociad->setMinimumWidth(340);
    txtfechas1 = new txtfechas(this);
    txtfechas1->setObjectName(QStringLiteral("txtfechas1"));
    txtfechas1->setPromodifecha(true);
    txtnmtotransf = new txtdetalle(QStringLiteral("9,999,999.99"), this);
    txtnmtotransf->setObjectName(QStringLiteral("txtnmtotransf"));
    txtnmtotransf->setToolTip(QStringLiteral("Monto de la transferencia"));
    txtcnumtranfe = new txttexcarc(this);
    txtcnumtranfe->setObjectName(QStringLiteral("txtcnumtranfe"));
    txtcnumtranfe->setToolTip(QStringLiteral("Número de transferencia"));
    txtcnumtranfe->setMaxLength(20);
    cmbbanco = new cmbingrsql(this);
    cmbbanco->setObjectName(QStringLiteral("cmbbanco"));
    cmbbanco->setToolTip(QStringLiteral("Banco desde donde proviene la transferencia"));
    cmbbanco->setMaxVisibleItems(5);
    cmbctabancar = new cmbingrsql(this);
    cmbctabancar->setObjectName(QStringLiteral("cmbctabancar"));
    cmbctabancar->setToolTip(QStringLiteral("Cuenta bancaria donde se depositó la transferencia"));
    cmbctabancar->setMaxVisibleItems(3);
    combomoneda1 = new combomoneda(this);
    combomoneda1->setObjectName(QStringLiteral("combomoneda1"));
    combomoneda1->setEnabled(false);
    cmdgrabar = new grabar(this);
    cmdgrabar->setObjectName(QStringLiteral("cmdgrabar"));
    cmdgrabar->setToolTip(QStringLiteral("Guardar transferencia bancaria"));
    cmdsalirforma1 = new cmdsalirforma(this);
    cmdsalirforma1->setObjectName(QStringLiteral("cmdsalirforma1"));

    auto* grid = new QGridLayout;
    // The captions are plain char literals with accented letters, hence the fromUtf8 when the
    // labels are made.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Asociado", txtcidasociad},
        {"Fecha de la transferencia", txtfechas1},
        {"Monto de la transferencia", txtnmtotransf},
        {"Número de Transferencia", txtcnumtranfe},
        {"Institución  Bancaria", cmbbanco},
        {"Cuenta Bancaria", cmbctabancar},
        {"Moneda de la transferencia", combomoneda1},
    };
    int r = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(label(QString::fromUtf8(caption), control), r, 0);
        // The row number advances only here, after the label was placed, so a caption and its
        // control share a row.
        grid->addWidget(control, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdgrabar);
    buttons->addWidget(cmdsalirforma1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The chain leaves out the member and currency boxes, which the user cannot edit.
    setTabOrder(txtfechas1, txtnmtotransf);
    setTabOrder(txtnmtotransf, txtcnumtranfe);
    setTabOrder(txtcnumtranfe, cmbbanco);
    setTabOrder(cmbbanco, cmbctabancar);
    setTabOrder(cmbctabancar, cmdgrabar);
    setTabOrder(cmdgrabar, cmdsalirforma1);

    // Warnings when a box is left; the box is left all the same.
    txtnmtotransf->setValid([this] {
        if (txtnmtotransf->value() <= Decimal(0)) say(QStringLiteral("El monto de la transferencia debe ser mayor que cero"));
        return true;
    });
    txtcnumtranfe->setValid([this] {
        if (txtcnumtranfe->text().trimmed().isEmpty()) say(QStringLiteral("Debe incluir el número de transferencia"));
        return true;
    });
    // An invalid date gives no warning, and the working date itself is accepted: with a working
    // date of 10 March, 11 March warns and 10 March does not.
    txtfechas1->setValid([this] {
        if (txtfechas1->date().isValid() && txtfechas1->date() > globals().vpbdfechahoy)
            say(QStringLiteral("La fecha de la transferencia es posterior a la fecha de trabajo."));
        return true;
    });
    // Each handler refreshes what depends on its list: a new bank reloads the accounts and then
    // the currency, a new account only the currency. load() makes the first pass by calling
    // bankChosen() itself.
    connect(cmbbanco, &cmbingrsql::userChanged, this, [this] { bankChosen(); });
    connect(cmbctabancar, &cmbingrsql::userChanged, this, [this] { showCurrency(); });
    connect(cmdgrabar, &QPushButton::clicked, this, [this] { met_grabar(); });
}

QLabel* cbfptransf::label(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);
    return l;
}

// Runs the search modally and returns a new dialog without a parent, so the caller has to take
// charge of it. A result of show() other than 1 counts as no choice.
QWidget* cbfptransf::openFromMenu() {
    const GlobalState& g = globals();
    BusquedaSpec spec;
    spec.prp_nombtabla = QStringLiteral("asmaestras");
    // The fields, headings and widths are parallel comma lists, and prp_columnas must equal their
    // length: cnombrecom, for example, is third and goes with "Nombre" and 300.
    spec.prp_tiposbusq = QStringLiteral("cidasociad,ccedulasoc,cnombrecom");
    spec.prp_encabezados = QStringLiteral("Identif.,Cedula,Nombre");
    spec.prp_anchos = QStringLiteral("85,85,300");
    spec.prp_columnas = 3;
    spec.prp_campollave = QStringLiteral("cidasociad");
    spec.prp_titbusqueda = QStringLiteral("Busqueda de ") + g.vpbc_asociados.trimmed();
    BUSQUEDAS search;
    search.setObjectName(QStringLiteral("cbfptransf"));   // the option's first window
    search.configure(spec);
    search.prp_ordeninicial = 3;
    if (search.show() != 1) {
        say(QStringLiteral("No se escogió ningún") + QStringLiteral(" ") + g.vpbc_asociado.trimmed() +
            QStringLiteral(": no se registró ninguna transferencia."));
        return nullptr;
    }
    return new cbfptransf(search.prp_valorllave.toString());
}

// The order matters: the currencies must be in their list before bankChosen() ends in
// showCurrency(), and the banks before bankChosen() reads the selected one. A failure to load the
// banks is reported but still returns true, so it does not stop the form from loading.
bool cbfptransf::load() {
    // An id passed as the form's first argument replaces the one given to the constructor.
    if (!arguments().isEmpty()) m_cidasociad = arguments().first().trimmed();
    cidasociad_assign(m_cidasociad);
    combomoneda1->loadCurrencies();
    txtfechas1->inicializafecha();
    txtnmtotransf->setValue(Decimal(0));
    cargar_bancos();
    bankChosen();
    return true;
}

bool cbfptransf::init() {
    setFocusTo(txtfechas1);
    return true;
}

// The id is kept even when the name cannot be read; save() looks it up again inside its
// transaction before inserting anything.
void cbfptransf::cidasociad_assign(const QString& member) {
    m_cidasociad = member.trimmed();
    QString name;
    if (payroll::TransferCapture(*globals().vpbn_conexionqx).memberName(m_cidasociad, &name))
        txtcidasociad->setText(payroll::memberName(name));
    else
        txtcidasociad->clear();
}

// The row flagged 'S' sorts first, so selecting index 0 selects it: codes 01, 02 and 03 with 02
// flagged are listed as 02, 01, 03. With no flagged row, or a null flag everywhere, the lowest
// code is selected. The account column is fetched without being displayed because bankChosen()
// reads it from the chosen row.
bool cbfptransf::cargar_bancos() {
    Cursor banks;
    const bool read = globals().vpbn_conexionqx->exec(
        QStringLiteral("SELECT cnombbanca, ccodibanca, cescogeban, cctabancar FROM bainstbanc"
                       " ORDER BY CASE WHEN cescogeban = 'S' THEN 0 ELSE 1 END, ccodibanca"),
        {}, &banks);
    cmbbanco->setRowSource(banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    if (!read) {
        errorlog::recordLast(objectName());
        say(QStringLiteral("No se pudieron cargar las instituciones bancarias"));
        return false;
    }
    if (cmbbanco->count()) cmbbanco->setCurrentIndex(0);
    return true;
}

void cbfptransf::bankChosen() {
    cargar_cuentas_bancos(cmbbanco->value().toString(), cmbbanco->columnValue(QStringLiteral("cctabancar")).toString());
}

// Rebuilds the account list for one bank, limited to the accounts in the user's scope. A blank
// bank is not an error: the query is skipped, the list stays empty and the method returns false
// without a message. A missing scope or a failed query is logged and reported.
bool cbfptransf::cargar_cuentas_bancos(const QString& bank, const QString& defaultAccount) {
    Connection& c = *globals().vpbn_conexionqx;
    // Emptied before anything can fail, so the accounts of the bank chosen earlier cannot remain
    // under the new one.
    cmbctabancar->clearItems();
    Cursor accounts;
    bool read = !bank.trimmed().isEmpty();
    std::optional<AccountScope> scope = AccountScope::load(c, globals().vpbc_codusuario);
    if (read && scope) {
        const SqlFilter inScope = scope->filter(QStringLiteral("b.cctabancar"));
        Params params{bank.trimmed()};
        // The scope's values go after the bank because its condition is appended after
        // "b.ccodibanca = ?"; a scope with two values binds as bank, first, second.
        params.insert(params.end(), inScope.params.begin(), inScope.params.end());
        // The left join keeps an account whose currency code has no row in comoneda; its
        // description is then shown as empty text.
        read = c.exec(QStringLiteral("SELECT b.cctabancar, COALESCE(m.cdescmoned, '') AS cdescmoned, b.ccodmoneda"
                                     " FROM bactasbanc b LEFT JOIN comoneda m ON m.ccodmoneda = b.ccodmoneda"
                                     " WHERE b.ccodibanca = ?%1 ORDER BY b.cctabancar")
                          .arg(inScope.isEmpty() ? QString() : QStringLiteral(" AND ") + inScope.sql),
                      params, &accounts);
    } else if (read) {
        // Without a scope the accounts are not listed unfiltered; this is handled like a failed
        // read.
        read = false;
    }
    if (!read && !bank.trimmed().isEmpty()) {
        errorlog::recordLast(objectName());
        say(QStringLiteral("No se pudieron cargar las cuentas bancarias"));
        // With the list now empty, this also clears the currency left from the previous account.
        showCurrency();
        return false;
    }
    cmbctabancar->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cdescmoned")},
                               QStringLiteral("cctabancar"));
    // The bank's default account when it is one of those listed, else the first.
    QString chosen = defaultAccount.trimmed();
    // The bank row's account is tried first. Only when it is blank or setValue() refuses it does
    // defaultbank look for another, within the same scope, and write it into chosen.
    if (scope && (chosen.isEmpty() || !cmbctabancar->setValue(chosen)))
        if (defaultbank::defaultAccount(c, bank.trimmed(), *scope, &chosen)) cmbctabancar->setValue(chosen);
    showCurrency();
    return read;
}

// Clears the selection when the account has no currency or the currency is not in the list, so the
// previous account's currency is not saved with this one.
void cbfptransf::showCurrency() {
    const Value currency = cmbctabancar->columnValue(QStringLiteral("ccodmoneda"));
    if (currency.isNull() || !combomoneda1->setValue(currency)) combomoneda1->setCurrentIndex(-1);
}

// Works in three stages: the user's right, the checks on the boxes, then the save. Only a failed
// check keeps the dialog open for correction; a denied right and any outcome of save() close it,
// with the return value set to true only when the transfer was recorded.
void cbfptransf::met_grabar() {
    const GlobalState& g = globals();
    if (!mayUseOption(Dialogs::current(), g.vpbc_codusuario, QString::fromLatin1(payroll::kOptionTransferencias),
                      rights::kInclude, [&] {
                          logRightDenied(objectName(), QStringLiteral("cbfptransf Incluir ") + m_cidasociad);
                          Dialogs::current().message(QStringLiteral("No posee derecho de incluir"),
                                                     QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
                      })) {
        // The return value is set before reject() or accept(), so it is already in place when the
        // dialog finishes.
        setReturnValue(false);
        reject();
        return;
    }
    // These values are matched to BankTransfer by position. The first five are all QString, so
    // swapping two of them would still compile and store them in the wrong columns.
    const payroll::BankTransfer t{m_cidasociad,
                                  txtcnumtranfe->text().trimmed(),
                                  cmbbanco->value().toString().trimmed(),
                                  cmbctabancar->value().toString().trimmed(),
                                  combomoneda1->value().toString().trimmed(),
                                  txtnmtotransf->value(),
                                  txtfechas1->date()};
    using F = payroll::TransferCapture::Field;
    // Checked here as well as in save() because the field is needed to place the focus, and a
    // refusal from save() would close the dialog.
    if (const auto check = payroll::TransferCapture::check(t); check.field != F::None) {
        say(check.message);
        // The casts give the branches one common pointer type. Field::None was ruled out above, so
        // the last branch is Field::Account.
        QWidget* focus = check.field == F::Amount   ? static_cast<QWidget*>(txtnmtotransf)
                         : check.field == F::Number ? static_cast<QWidget*>(txtcnumtranfe)
                         : check.field == F::Bank   ? static_cast<QWidget*>(cmbbanco)
                                                    : static_cast<QWidget*>(cmbctabancar);
        setFocusTo(focus);
        return;
    }
    Connection& c = *g.vpbn_conexionqx;
    const payroll::TransferCapture::Result r = payroll::TransferCapture(c).save(t, g.vpbc_codusuario, objectName());
    if (r.ok) {
        say(QStringLiteral("Transferencia aplicada correctamente"));
        setReturnValue(true);
        accept();
        return;
    }
    // Only failed statements go to the error log; refusals such as an unknown member or a
    // duplicate number are just shown.
    if (r.engineFailed) errorlog::recordLast(objectName(), c);
    say(r.message);
    setReturnValue(false);
    reject();
}
