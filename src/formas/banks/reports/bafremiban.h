#pragma once
// The report of bank-account balances (option 1309002): either the balance of every
// account at the start of the working day with its movements since (baresalcue), or the
// listing of banks with their accounts in one of three forms (bareemiban); both limited
// by bank and account while their boxes are ticked, ordered by bank name or by account.
// The bank and account lists follow the user's accounts; the reports cover every account.
// The print asks right 5 (a refusal is audited "20").
//
// Controls (objectName): chkEmiSaldos, chkInstBan, cmbinstban, chkCuenBan, cmbcuenban,
// opgEmision, opgOrden, Botonimpresora1, Cmdsalirforma1.
#include "BankBalancesReport.h"
#include "clases/forms/frmsimplenor.h"
#include "services/AccountScope.h"

class botonimpresora;
class checkboxqx;
class cmbingrsql;
class optiongroupqx;

class bafremiban : public frmsimplenor {
    Q_OBJECT
public:
    explicit bafremiban(QWidget* parent = nullptr);

    bool met_selinstban();
    // Reads the bank's accounts and, while "Por cuenta bancaria" is ticked, chooses `account`.
    bool met_selcuenban(const QString& bank, const QString& account);
    // The print button's run; true when a report was shown.
    bool run();
    bool met_saldcueban();
    bankbalances::Filter filter() const;

protected:
    bool load() override;
    bool init() override;

private:
    void byBank(bool on);
    void byAccount(bool on);
    void bankChanged();
    bool met_emiban();
    bool show(const QString& layout, const Cursor& rows);

    checkboxqx *chkEmiSaldos, *chkInstBan, *chkCuenBan;
    cmbingrsql *cmbinstban, *cmbcuenban;
    optiongroupqx *opgEmision, *opgOrden;
    botonimpresora* Botonimpresora1;
    AccountScope m_scope = AccountScope::unrestricted();
};
