/*
 * Drives the screen that moves money between a bank account and its temporary investments. Data
 * flows down a chain: load reads the user's account scope and the banks, chooseBank reads the
 * accounts of the chosen bank, and chooseAccount copies the chosen account's columns into the
 * read-only boxes, so a change higher up must rerun the steps below it. The record method checks
 * the input on screen, hands it to InvestmentTransfer for the transaction, prints the receipt once
 * that succeeds, and then reloads the accounts to show the new balances. The scope found by load
 * is shared with chooseBank through m_scope, and the last transfer's result stays in m_last.
 */
#include "bafpmovtra.h"

#include "clases/controls/MemoFilter.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/Prints_Reportes.h"
#include "core/Text.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/DefaultBank.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kScreen = QStringLiteral("bafpmovtra");
const QString kAmountMask = QStringLiteral("999,999,999,999.99");
// Matches the limit that TransferInput states for its description, so the two have to change
// together.
constexpr int kDescriptionLimit = 500;

txtdetalle* amountBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = new txtdetalle(kAmountMask, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    if (readOnly) showReadOnly(box);
    return box;
}
txttexcarc* readOnlyText(QWidget* parent, const char* name) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    return box;
}
}  // namespace

bafpmovtra::bafpmovtra(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    CmbTipBanc = new cmbingrsql(this);
    CmbTipBanc->setObjectName(QStringLiteral("CmbTipBanc"));
    CmbCueBanc = new cmbingrsql(this);
    CmbCueBanc->setObjectName(QStringLiteral("CmbCueBanc"));
    TxtCueBanc = readOnlyText(this, "TxtCueBanc");
    TxtCueInve = readOnlyText(this, "TxtCueInve");
    TxtSaldBan = amountBox(this, "TxtSaldBan", true);
    TxtInversi = amountBox(this, "TxtInversi", true);
    TxtMontotr = amountBox(this, "TxtMontotr", false);
    OpGEscMovi = new optiongroupqx(this, Qt::Horizontal);
    OpGEscMovi->setObjectName(QStringLiteral("OpGEscMovi"));
    OpGEscMovi->addOption(QStringLiteral("N. C . Inversión"))
        ->setToolTip(QStringLiteral("Decrementa el Saldo Bancario e Incrementa el Saldo Inversiones"));
    OpGEscMovi->addOption(QStringLiteral("N. D. Inversión"))
        ->setToolTip(QStringLiteral("Incrementa el Saldo Bancario e Decrementa el Saldo Inversiones"));
    // The credit note is preselected. The rest of the class tests for 2, the debit note, and takes
    // any other value as a credit note, so the order of the two addOption calls above carries
    // meaning.
    OpGEscMovi->setValue(1);
    TxtNombre = new txttexcarc(this);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setMaxLength(45);
    EdtDescrip = new clseditbox(this);
    EdtDescrip->setObjectName(QStringLiteral("EdtDescrip"));
    EdtDescrip->setTabChangesFocus(true);
    EdtDescrip->setMinimumHeight(80);
    // Text past the limit is cut back to its first 500 characters, whether it was typed or pasted.
    keepMemoText(EdtDescrip, [](const QString& t) { return text::leftCharacters(t, kDescriptionLimit); });
    Botonprocesa1 = new botonprocesa(this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    Botonprocesa1->setToolTip(QStringLiteral("Registrar la nota de inversión"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma1"));

    auto* grid = new QGridLayout;
    int row = 0;
    // The label goes into the current row without advancing it; the last widget added to a row
    // does that with row++. A new row therefore needs its label first and exactly one row++.
    auto label = [&](const char* name, const char* caption) { grid->addWidget(lbtetiquet::create(this, name, caption), row, 0); };
    label("lblBanco", "Inst. Bancaria:");
    grid->addWidget(CmbTipBanc, row++, 1, 1, 2);
    label("lblCuenta", "N° Cuenta:");
    grid->addWidget(CmbCueBanc, row++, 1, 1, 2);
    label("lblCueBanc", "Cuenta Bancos:");
    grid->addWidget(TxtCueBanc, row, 1);
    grid->addWidget(TxtSaldBan, row++, 2);
    label("lblCueInve", "Cuenta Inversiones:");
    grid->addWidget(TxtCueInve, row, 1);
    grid->addWidget(TxtInversi, row++, 2);
    label("lblTipo", "Tipo de Movimiento:");
    grid->addWidget(OpGEscMovi, row++, 1, 1, 2);
    label("lblMonto", "Monto del movimiento:");
    grid->addWidget(TxtMontotr, row++, 1);
    label("lblNombre", "Por:");
    grid->addWidget(TxtNombre, row++, 1, 1, 2);
    grid->addWidget(lbtetiquet::create(this, "lblDescrip", "Descripción:"), row, 0, Qt::AlignTop);
    grid->addWidget(EdtDescrip, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnMinimumWidth(2, 150);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Botonprocesa1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setTabOrder(CmbTipBanc, CmbCueBanc);
    setTabOrder(CmbCueBanc, OpGEscMovi);
    setTabOrder(OpGEscMovi, TxtMontotr);
    setTabOrder(TxtMontotr, TxtNombre);
    setTabOrder(TxtNombre, EdtDescrip);
    setTabOrder(EdtDescrip, Botonprocesa1);
    setTabOrder(Botonprocesa1, exit);

    // Qt emits activated when the user picks an entry, not when code changes the selection. That
    // is why load and record call chooseBank or chooseAccount themselves after setValue.
    connect(CmbTipBanc, &QComboBox::activated, this, [this] { chooseBank(); });
    connect(CmbCueBanc, &QComboBox::activated, this, [this] { chooseAccount(); });
    connect(Botonprocesa1, &botonprocesa::allowedClick, this, [this] { record(); });
}

// Returns false, after telling the user why, when the scope or the banks can't be read or when no
// bank has an account that works with investments. An empty result is not an error of the
// database, so it is not written to the error log.
bool bafpmovtra::load() {
    Connection& c = db();
    const auto scope = AccountScope::load(c, globals().vpbc_codusuario);
    if (!scope) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas bancarias del usuario.\n") + sqlErrorMessage(c),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    // Stored before the bank query and before chooseBank, since both restrict their rows by it.
    m_scope = *scope;
    // EXISTS lists a bank once however many of its accounts qualify; a join would repeat it for
    // each account. The parenthesis stays open here so that the scope's condition can be added
    // inside the subquery, where the alias a is known.
    QString sql = QStringLiteral("SELECT i.cnombbanca, i.ccodibanca, i.cescogeban FROM bainstbanc i WHERE EXISTS (SELECT 1"
                                 " FROM bactasbanc a WHERE a.ccodibanca = i.ccodibanca AND a.cincinvtem = 'S'");
    const SqlFilter inScope = m_scope.filter(QStringLiteral("a.cctabancar"));
    if (!inScope.isEmpty()) sql += QStringLiteral(" AND ") + inScope.sql;
    sql += QStringLiteral(") ORDER BY i.cnombbanca");
    Cursor banks;
    if (!c.exec(sql, inScope.params, &banks)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(QStringLiteral("No fue posible leer los bancos.\n") + sqlErrorMessage(c), QStringLiteral("Mensaje de error"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    if (banks.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen cuentas que trabajen con saldos de inversiones temporales"),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    CmbTipBanc->setRowSource(banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    // The first bank by name is the fallback, and a bank marked S replaces it. With banks A, B and
    // C and the mark on B, the loop ends with B; if B and C were both marked, the later one, C,
    // would win.
    QString chosen = banks.value(0, QStringLiteral("ccodibanca")).toString();
    for (int r = 0; r < banks.rowCount(); ++r)
        if (banks.value(r, QStringLiteral("cescogeban")).toString().trimmed() == u"S") chosen = banks.value(r, QStringLiteral("ccodibanca")).toString();
    CmbTipBanc->setValue(chosen);
    chooseBank();
    return true;
}

void bafpmovtra::chooseBank() {
    Connection& c = db();
    Cursor all;
    // The old accounts go before the query runs, so a failed read can't leave another bank's
    // accounts on offer. The failure path still calls chooseAccount, which refreshes the boxes
    // from the emptied combo.
    CmbCueBanc->clearItems();
    // The columns listed here travel with the combo's rows, and chooseAccount reads the ledger
    // accounts and balances from them without another query. A column dropped from this list would
    // disappear from the boxes as well.
    if (!defaultbank::accountsOfBank(c, CmbTipBanc->value().toString(), m_scope, &all,
                                     {QStringLiteral("cbenefbanc"), QStringLiteral("ccuentacon"), QStringLiteral("nsaldactu"),
                                      QStringLiteral("ccuentatra"), QStringLiteral("nmontotran"), QStringLiteral("ctipasient"),
                                      QStringLiteral("cincinvtem")})) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas del banco.\n") + sqlErrorMessage(c),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        chooseAccount();
        return;
    }
    // The accounts that work with investments, by number; the bank's default first chosen.
    Cursor accounts(all.columns());
    QString chosen;
    // Row indexes are sorted instead of the rows themselves, so all stays as it was read. The
    // numbers compare as text, which puts 10 before 9.
    std::vector<int> order;
    for (int r = 0; r < all.rowCount(); ++r)
        if (all.value(r, QStringLiteral("cincinvtem")).toString().trimmed() == u"S") order.push_back(r);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return all.value(a, 0).toString().trimmed() < all.value(b, 0).toString().trimmed();
    });
    for (int r : order) {
        accounts.append(all.row(r));
        // Takes the first account in order, then lets one flagged as default replace it. For 101,
        // 102 and 103 with the flag on 102, chosen goes from 101 to 102 and stays there.
        if (chosen.isEmpty() || all.value(r, QStringLiteral("por_defecto")).toString() == u"S") chosen = all.value(r, 0).toString();
    }
    CmbCueBanc->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")}, QStringLiteral("cctabancar"));
    if (!chosen.isEmpty()) CmbCueBanc->setValue(chosen);
    chooseAccount();
}

// The balances shown are those read by the last chooseBank, not fresh ones. They serve for display
// and for the early check in met_validar; the transaction reads the balance again under its lock.
void bafpmovtra::chooseAccount() {
    TxtCueBanc->setValue(CmbCueBanc->columnValue(QStringLiteral("ccuentacon")).toString().trimmed());
    TxtCueInve->setValue(CmbCueBanc->columnValue(QStringLiteral("ccuentatra")).toString().trimmed());
    TxtSaldBan->setValue(CmbCueBanc->columnValue(QStringLiteral("nsaldactu")).toDecimal());
    TxtInversi->setValue(CmbCueBanc->columnValue(QStringLiteral("nmontotran")).toDecimal());
}

// Only the first refusal is shown: each later test runs just while m is still empty. The typed
// values come first, then the balance that must cover the amount, then the account.
bool bafpmovtra::met_validar() {
    bankdocs::TransferInput in;
    in.por = TxtNombre->value();
    in.description = EdtDescrip->valor();
    in.amount = TxtMontotr->value();
    bankdocs::Message m = bankdocs::InvestmentTransfer::checkInput(in);
    const bool credit = OpGEscMovi->value() != 2;
    // A credit note draws on the bank balance and a debit note on the investments. Using up the
    // whole balance is allowed: with 500.00 available, 500.00 passes and 500.01 is refused.
    if (m.isEmpty() && credit && in.amount > TxtSaldBan->value())
        m = {QStringLiteral("Saldo sobrepasa saldo de bancos"), QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop};
    if (m.isEmpty() && !credit && in.amount > TxtInversi->value())
        m = {QStringLiteral("Saldo sobrepasa saldo de inversiones"), QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop};
    if (m.isEmpty() && CmbCueBanc->value().isNull())
        m = {QStringLiteral("Debe escoger la cuenta bancaria"), QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop};
    if (!m.isEmpty()) {
        Dialogs::current().message(m.text, m.title, m.icon);
        return false;
    }
    return true;
}

bool bafpmovtra::record() {
    if (!met_validar()) return false;
    bankdocs::TransferInput in;
    in.cctabancar = CmbCueBanc->value().toString();
    // The same test as in met_validar. If the two differed, the amount would be checked against
    // one balance and taken from the other.
    in.toInvestments = OpGEscMovi->value() != 2;
    in.amount = TxtMontotr->value();
    in.por = TxtNombre->value();
    in.description = EdtDescrip->valor();
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    // This callback runs before the commit, once the note's type and number are known, because the
    // audit text quotes them. When the audit line can't be written it returns false and leaves the
    // reason in error.
    m_last = bankdocs::InvestmentTransfer(db()).transfer(in, [&](const bankdocs::TransferResult& done, QString* error) {
        // The first arg call fills %1 to %3 together, and the second fills the lowest marker left,
        // which is %4.
        const QString detail = QStringLiteral("Cuenta: %1, Tipo: %2, Monto: %3, Número: %4")
                                   .arg(in.cctabancar.trimmed(), done.ctipodocum, in.amount.toGroupedString(2))
                                   .arg(done.nnumdocume);
        if (pro_bitacora(QString(), detail, audit::kProcessRun, kScreen)) return true;
        *error = QStringLiteral("No fue posible registrar la nota en la bitácora.\n") + sqlErrorMessage(db());
        return false;
    });
    if (!m_last.ok) {
        // A refusal by the checks or the balance brings its own title and icon and is shown as it
        // is. A failure at any other step gets the prefix saying that the transaction was not
        // carried out.
        if (m_last.step == bankdocs::TransferResult::Step::Balance || m_last.step == bankdocs::TransferResult::Step::Check)
            Dialogs::current().message(m_last.message.text, m_last.message.title, m_last.message.icon);
        else
            Dialogs::current().message(QStringLiteral("La transacción no fue realizada,  ") + m_last.message.text, QStringLiteral("Mensaje"),
                                       Dialogs::Icon::Stop);
        return false;
    }
    Dialogs::current().message(QStringLiteral("La operación se realizo satisfactoriamente"), QStringLiteral("Mensaje"),
                               Dialogs::Icon::Information);
    met_imprerecibo(m_last.receipt);
    // chooseBank fetches the new balances but selects the bank's default account, so the account
    // just used is put back afterwards and chooseAccount runs again for it.
    const QString account = in.cctabancar;
    chooseBank();
    CmbCueBanc->setValue(account);
    chooseAccount();
    // The amount and texts are emptied so that another click on the button does not repeat the
    // same note; the bank, account and kind of note stay for the next one.
    TxtMontotr->setValue(Decimal());
    TxtNombre->setValue(QString());
    EdtDescrip->setValor(QString());
    return true;
}

void bafpmovtra::met_imprerecibo(const Cursor& receipt) {
    // The note is committed: whatever happens to the print, nothing is undone or redone.
    do {
        // A new report is made for each copy from the same receipt rows. When none can be created
        // the question is still asked, so the user can try again; Cancel is the default answer and
        // ends the loop.
        const auto report = Prints_Reportes::create(QStringLiteral("baremovtra"), kScreen, QStringLiteral("S"), receipt);
        if (report) report->show(this);
    } while (Dialogs::current().question(QStringLiteral("Desea reimprimir el recibo de la nota?"), QStringLiteral("Mensaje del sistema"),
                                         Dialogs::OkCancel, Dialogs::Cancel));
}
