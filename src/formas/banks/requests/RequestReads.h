#pragma once
// The reads of the payment-request screen, as a plain class over the shared connection:
// the opening probes, the banks and accounts that take requests (within the user's
// AccountScope), the account's counter, balances and settings, the currency and the
// exchange rates of the movement date, the line check against the chart, the stored
// lines of a request and the bank security settings. Every value is a bound parameter.
// A read that fails answers false with the connection's error set.
#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "formas/banks/documents/BankDocument.h"
#include "services/AccountScope.h"
#include "clases/search/BUSQUEDAS.h"

#include <QDate>
#include <QString>
#include <optional>

namespace requests {

// met_actuasaldos: the totals of the lines on screen.
struct Totals {
    Decimal vpbn_montodebit, vpbn_montohaber, vpbn_diferencia;
    int vpbn_numelineas = 0;
    bool balanced() const { return vpbn_diferencia.isZero(); }
};
Totals totalsOf(const Cursor& lines);

// met_verifmoneda's answer: the local currency, the account's currency as the currency
// box shows it, and the rates of the movement date (1 and 1 in the local currency, 0
// when a foreign currency has no row for the day).
struct Currency {
    QString vpbc_monedlocal;
    QString ccodmoneda;
    QString descri;               // the sign, a blank and the description
    bool vpbl_monedlocal = true;
    Decimal vpbn_tipcambven = Decimal(1), vpbn_tipcambcom = Decimal(1);
    bool ratesMissing() const { return !vpbl_monedlocal && (vpbn_tipcambven.isZero() || vpbn_tipcambcom.isZero()); }
};

// met_selcuecont: the chart search of the current line ("Buscar Cuentas Contables", the
// posting accounts with their currency, four columns) and its input masks.
struct AccountSearch {
    BusquedaSpec spec;
    QString masks;
};
AccountSearch accountSearch(const QString& mask);

class RequestReads {
public:
    RequestReads(Connection& c, AccountScope scope) : m_c(c), m_scope(std::move(scope)) {}
    const AccountScope& scope() const { return m_scope; }

    // The rows of VR_modulos_ccostoxdepto with cmodifbanc "S": whether there is one.
    bool costCentresForBanks(bool* any);
    // Whether the server has the view (by name, case ignored).
    bool viewExists(const QString& name, bool* exists);
    // One column of the bank security row; "" without a row. The column is a name of
    // our own code, checked as an identifier.
    bool securityValue(const QString& column, QString* out);

    // curinstban: the banks with an account that takes requests (ccontorden "S") within
    // the scope, by name: cnombbanca, ccodibanca, cescogeban, cctabancar.
    bool banks(Cursor* out);
    // The default bank of such a list: the last marked one; -1 for none.
    static int defaultBankRow(const Cursor& banks);
    // curctasban: the bank's request accounts within the scope, the bank's default account
    // first (por_defecto "S"), the others by number.
    bool accountsOfBank(const QString& bank, Cursor* out);
    // The account's row: its bank, ledger account, currency, balances, counters and
    // options.
    bool accountRow(const QString& account, Cursor* out);

    // met_verifdocume / cargar_consecutivo: the next request number and cincfecord.
    bool nextNumber(const QString& account, qint64* number, QString* cincfecord = nullptr);
    // met_actsaldbatr.
    bool balances(const QString& account, Decimal* book, Decimal* transit);
    // met_verifmoneda for the account on the movement date.
    bool currency(const QString& account, const QDate& movementDate, Currency* out);

    // met_verifmontos: every line on a posting account (its account put under the mask)
    // with an amount; the first that fails answers false with the message.
    bool checkLines(const Cursor& lines, const QString& mask, bankdocs::Message* refusal);
    bool checkLines(const std::vector<bankdocs::DocumentLine>& lines, const QString& mask, bankdocs::Message* refusal);
    // The description of a posting account (masked form); nothing when not found or the
    // read failed (the connection's error then set).
    std::optional<QString> postingDescription(const QString& maskedAccount);

    // met_actudetalle: the request's stored lines into `lines` (CurDetAsie), in the order
    // the server returns them, numbered from 1; false (the lines left as they were) when
    // the read fails.
    bool loadLines(const QString& account, qint64 number, Cursor& lines);

private:
    // A line on a posting account (put under the mask) with an amount.
    bool lineAccepted(const QString& account, const Decimal& debit, const Decimal& credit, const QString& mask);

    Connection& m_c;
    AccountScope m_scope;
};

}  // namespace requests
