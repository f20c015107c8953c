/*
 * Lets the user pick a bank and then one of its accounts, keeping two read-only boxes and the
 * m_accounts cursor in step with the lists. load() fills the banks and proposes one;
 * met_cargarcuentas() then reads that bank's accounts and passes them to setAccountRows(), and
 * accountPicked() ends the chain by moving the cursor, filling the boxes and emitting
 * accountChosen(). The lists emit nothing for choices made by code, so load(), chooseBank() and
 * chooseAccount() call the later steps themselves. load() must run first, since it stores the
 * connection used for later reads.
 */
#include "bancos_cuentas.h"

#include "ReadOnlyLook.h"
#include "cmbingrsql.h"
#include "lbtetiquet.h"
#include "txttexcarc.h"

#include "db/Connection.h"
#include "services/DefaultBank.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kAccount = QStringLiteral("cctabancar");
const QString kBank = QStringLiteral("ccodibanca");
}  // namespace

bancos_cuentas::bancos_cuentas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bancos_cuentas"));
    instbacaria = new cmbingrsql(this);
    instbacaria->setObjectName(QStringLiteral("instbacaria"));
    instbacaria->setMinimumWidth(220);
    cuentasbacar = new cmbingrsql(this);
    cuentasbacar->setObjectName(QStringLiteral("cuentasbacar"));
    cuentasbacar->setMinimumWidth(220);
    cuentasbacar->setColumnWidths({150, 250});
    txtcuebanca = new txttexcarc(this);
    txtcuebanca->setObjectName(QStringLiteral("txtcuebanca"));
    txtcuebanca->setMinimumWidth(45);
    txtcuebanca->setMaximumWidth(60);
    showReadOnly(txtcuebanca);
    txttexcarc1 = new txttexcarc(this);
    txttexcarc1->setObjectName(QStringLiteral("txttexcarc1"));
    txttexcarc1->setMinimumWidth(120);
    txttexcarc1->setMaximumWidth(160);
    showReadOnly(txttexcarc1);
    m_bankLabel = lbtetiquet::create(this, "lblbanco", "Banco:");
    m_accountLabel = lbtetiquet::create(this, "lblcuenta", "Cuenta:");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_bankLabel, 0, 0);
    grid->addWidget(instbacaria, 0, 1);
    grid->addWidget(txtcuebanca, 0, 2);
    grid->addWidget(m_accountLabel, 1, 0);
    grid->addWidget(cuentasbacar, 1, 1);
    grid->addWidget(txttexcarc1, 1, 2);
    grid->setColumnStretch(1, 1);
    setTabOrder(instbacaria, cuentasbacar);
    txtcuebanca->setFocusPolicy(Qt::NoFocus);
    txttexcarc1->setFocusPolicy(Qt::NoFocus);

    connect(instbacaria, &cmbingrsql::userChanged, this, [this] { bankPicked(); });
    connect(cuentasbacar, &cmbingrsql::userChanged, this, [this] { accountPicked(); });
}

bool bancos_cuentas::load(Connection& c, const AccountScope& scope) {
    // The pointer is kept for the reads that later bank picks start, so the connection must
    // outlive the picker's use of it.
    m_c = &c;
    m_scope = scope;
    // The banks that hold an account within the scope; the default bank proposed.
    QString sql = QStringLiteral("SELECT i.cnombbanca, i.ccodibanca, i.cescogeban FROM bainstbanc i WHERE EXISTS"
                                 " (SELECT 1 FROM bactasbanc a WHERE a.ccodibanca = i.ccodibanca");
    const SqlFilter inScope = m_scope.filter(QStringLiteral("a.cctabancar"));
    // The condition goes inside the EXISTS subquery, where the alias a is known, so the
    // parenthesis is closed only after it.
    if (!inScope.isEmpty()) sql += QStringLiteral(" AND ") + inScope.sql;
    sql += QStringLiteral(") ORDER BY i.cnombbanca, i.ccodibanca");
    if (!c.exec(sql, inScope.params, &m_banks)) return false;
    instbacaria->setRowSource(m_banks, {QStringLiteral("cnombbanca"), kBank}, kBank);
    // With no bank marked "S" the first by name is proposed; with several marked the last one
    // wins, as the loop runs on. Marks on rows 2 and 5 give 5, and an empty list gives -1, so
    // nothing is chosen.
    int chosen = m_banks.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_banks.rowCount(); ++r)
        if (m_banks.value(r, QStringLiteral("cescogeban")).toString().trimmed() == u"S") chosen = r;
    if (chosen >= 0) instbacaria->setValue(m_banks.value(chosen, kBank));
    const bool read = met_cargarcuentas();
    // Runs even after a failed account read, so the account box is emptied and listeners receive
    // an empty account.
    accountPicked();
    return read;
}

bool bancos_cuentas::met_cargarcuentas() {
    txtcuebanca->setValue(bankCode());
    Cursor rows;
    bool ok = true;
    if (m_c && !bankCode().isEmpty())
        ok = defaultbank::accountsOfBank(*m_c, bankCode(), m_scope, &rows,
                                         {kBank, QStringLiteral("cbenefbanc"), QStringLiteral("nmesconcil"), QStringLiteral("nanoconcil")});
    // A cursor without columns makes setAccountRows() clear the list and stop, so the former
    // bank's accounts do not remain.
    if (!ok) rows = Cursor();
    setAccountRows(rows);
    return ok;
}

// Emits nothing and leaves the account box as it was; within this class accountPicked() follows,
// called by load() or bankPicked().
void bancos_cuentas::setAccountRows(const Cursor& rows) {
    m_accounts = rows;
    cuentasbacar->clearItems();
    if (m_accounts.columnCount() == 0) return;
    cuentasbacar->setRowSource(m_accounts, {kAccount, QStringLiteral("cbenefbanc")}, kAccount);
    // The default account comes first in the bank's list.
    if (!m_accounts.isEmpty()) {
        cuentasbacar->setValue(m_accounts.value(0, kAccount));
        m_accounts.goTo(0);
    }
}

bool bancos_cuentas::chooseBank(const QString& bank) {
    if (!instbacaria->setValue(bank)) return false;
    bankPicked();
    return true;
}

bool bancos_cuentas::chooseAccount(const QString& account) {
    if (!cuentasbacar->setValue(account)) return false;
    accountPicked();
    return true;
}

void bancos_cuentas::bankPicked() {
    met_cargarcuentas();
    accountPicked();
}

void bancos_cuentas::accountPicked() {
    // Trimmed here and in the search below, so that codes padded with blanks still match; with no
    // choice the cursor is not moved.
    const QString chosen = cuentasbacar->value().toString().trimmed();
    // cuentas_1 stands on the chosen account.
    if (!chosen.isEmpty())
        m_accounts.locate([&](const Cursor& rows, int r) { return rows.value(r, kAccount).toString().trimmed() == chosen; });
    txtcuebanca->setValue(bankCode());
    txttexcarc1->setValue(chosen);
    emit accountChosen(chosen);
}

QString bancos_cuentas::bankCode() const { return instbacaria->value().toString().trimmed(); }
QString bancos_cuentas::bankName() const { return instbacaria->columnValue(QStringLiteral("cnombbanca")).toString().trimmed(); }
QString bancos_cuentas::account() const { return cuentasbacar->value().toString().trimmed(); }
QString bancos_cuentas::accountDescription() const {
    return cuentasbacar->columnValue(QStringLiteral("cbenefbanc")).toString().trimmed();
}

Value bancos_cuentas::accountValue(const QString& column) const {
    // Also gives null when the chosen row's account number is blank, which the list alone would
    // not do.
    if (!hasAccount()) return {};
    return cuentasbacar->columnValue(column);
}

void bancos_cuentas::setCaptions(const QString& bank, const QString& account) {
    m_bankLabel->setText(bank);
    m_accountLabel->setText(account);
}

void bancos_cuentas::setListsEnabled(bool enabled) {
    instbacaria->setEnabled(enabled);
    cuentasbacar->setEnabled(enabled);
}
