#pragma once
// The bank and bank-account picker: the bank list instbacaria (the bank's name shown, its
// code bound) and the account list cuentasbacar (the account number and the name it is
// held in shown, the number bound), within the user's accounts (AccountScope: with the
// restriction on, only the user's accounts and the banks that hold them). Opening
// proposes the default bank (cescogeban "S") and its default account.
//
// The chosen bank's code stands in txtcuebanca, the chosen account's in txttexcarc1,
// both read-only. met_cargarcuentas reads the chosen bank's accounts into cuentas_1
// (cctabancar, ccodibanca, cbenefbanc, nmesconcil, nanoconcil, por_defecto), which stands
// on the chosen account. A choice of the user (or by code through chooseBank and
// chooseAccount) is handled by the picker first; accountChosen() follows, so a screen's
// handler runs after the picker's own. A screen may replace the account list's rows by a
// cursor of its own with the same first columns (setAccountRows).
#include "db/Cursor.h"
#include "services/AccountScope.h"

#include <QWidget>

class Connection;
class QLabel;
class cmbingrsql;
class txttexcarc;

class bancos_cuentas : public QWidget {
    Q_OBJECT
public:
    explicit bancos_cuentas(QWidget* parent = nullptr);

    // Reads the banks within `scope`, proposes the default bank and its default account;
    // false when a read failed (the connection's lastError() says why).
    bool load(Connection& c, const AccountScope& scope);
    // "S" when the per-user restriction of accounts is on.
    QString prp_cuticueusu() const { return m_scope.isOn() ? QStringLiteral("S") : QStringLiteral("N"); }

    // The chosen bank's accounts into cuentas_1; false when the read failed.
    bool met_cargarcuentas();
    // The account list's rows replaced by a screen's own (columns as cuentas_1's).
    void setAccountRows(const Cursor& rows);
    const Cursor& cuentas_1() const { return m_accounts; }

    // Choices made by code, handled as the user's are; false when the bank or account is
    // not in the lists.
    bool chooseBank(const QString& bank);
    bool chooseAccount(const QString& account);

    QString bankCode() const;
    QString bankName() const;
    QString account() const;              // empty while none is chosen
    QString accountDescription() const;   // the name the chosen account is held in
    bool hasAccount() const { return !account().isEmpty(); }
    // A column of the chosen account's row of cuentas_1; null when none is chosen.
    Value accountValue(const QString& column) const;

    // The captions of the two labels.
    void setCaptions(const QString& bank, const QString& account);
    // Both lists enabled or disabled together.
    void setListsEnabled(bool enabled);

    cmbingrsql* instbacaria = nullptr;
    cmbingrsql* cuentasbacar = nullptr;
    txttexcarc* txtcuebanca = nullptr;
    txttexcarc* txttexcarc1 = nullptr;

signals:
    // An account was chosen (or none is left): after the picker's own handling.
    void accountChosen(const QString& account);

private:
    void bankPicked();
    void accountPicked();

    Connection* m_c = nullptr;
    AccountScope m_scope = AccountScope::unrestricted();
    Cursor m_banks;
    Cursor m_accounts;
    QLabel* m_bankLabel = nullptr;
    QLabel* m_accountLabel = nullptr;
};
