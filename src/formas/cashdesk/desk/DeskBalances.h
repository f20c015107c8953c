#pragma once
// A desk's balances per currency (casaldocaj), its withdrawal limits, the member's
// withdrawals of the day, the day's receipts with the lines of one of them, the next
// receipt number, the documents still to deposit and whether the desk is closed today.
// A plain class over one connection for one desk; a failed read shows the engine's text
// (our Spanish line first) and goes to the error log with its method, never to the
// clipboard. Nothing here writes a ledger line.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace cashdesk::window {

class DeskBalances {
public:
    DeskBalances(Connection& c, const QString& desk, const QString& user, const QDate& today);

    // The missing balance rows of the desk, one per currency of `monedas` (ccodmoneda)
    // without one, from the latest closing in the history (cahsaldoca) or from zero; all
    // in one transaction, so a failed insert leaves none. `created` tells whether any row
    // was made. False when a statement failed (shown).
    bool inicializar_saldos(const Cursor& monedas, bool* created = nullptr);
    // cur_saldos: the desk's balance rows of currencies the desk still has, with the
    // currency's description and the desk's limits. False when the read failed (shown).
    bool cargar_saldos(Cursor* saldos);

    // What "Saldo en Efectivo" and "Saldo en Documentos" show for a currency.
    enum class CashColour { Plain, Red, DarkBlue, Cyan };
    struct ShownBalance {
        bool ok = false;          // the fund was read
        bool hasRow = false;
        Decimal cash, documents, fund;
        CashColour colour = CashColour::Plain;
    };
    // `cyanInstallation`: client codes beginning with 0020 show cyan instead of dark blue.
    ShownBalance calcular_saldo(const Cursor& saldos, const QString& currency, bool cyanInstallation);

    // The member's withdrawals of today in the currency, annulled receipts left out; 0
    // without a member and after a failed read (shown).
    Decimal retirado_dia(const QString& memberId, const QString& currency);

    // What the apply checks of the desk before its transaction, read by one statement:
    // whether it is closed today (as cerrada answers) and the withdrawal limits
    // validmaxretiro weighs. `ok` false after a failed read (shown as cerrada's).
    struct ApplyChecks {
        bool ok = false;
        bool closed = false;
        Decimal maximum, fund;   // camonecaja.nmaxretira, nmontoidea of the currency
        QString cretifondo;      // cadefcajas.cretifondo
    };
    ApplyChecks applyChecks(const QString& currency);
    // The apply's first check: the per-transaction maximum (withdrawals of a member) and
    // the fund (withdrawals on a desk that may not go below it), as applyChecks read them.
    // `cashShown` is the cash balance shown. True lets the transaction go on; a refusal
    // shows its message.
    static bool validmaxretiro(const ApplyChecks& limits, bool withdrawal, const QString& memberId, const Decimal& total,
                               const Decimal& cashShown);

    // cur_caenctrans: the desk's receipts of today in the currency, annulled included, by
    // number. cur_transacc: the product, credit and extraordinary lines of one receipt.
    bool cargar_transacciones(const QString& currency, Cursor* receipts);
    bool cargar_detalle_transaccion(const QString& receipt, Cursor* lines);
    // The headings of cur_transacc's columns in grid order.
    static const QStringList& detailHeadings();

    // The next receipt number: the global counter for a desk on it, else the desk's own;
    // -1 when it cannot be read. The label "Siguiente recibo :" with it right-aligned.
    qint64 get_refrescarecibo();
    static QString nextReceiptLabel(qint64 number);

    // cur_documentos: the desk's non-cash documents of issued receipts still to deposit
    // ("P") or sent to another desk ("E") in the currency. False after a failed read
    // (shown), leaving `documents` as it was.
    bool cargar_documentos(const QString& currency, Cursor* documents);

    // cerrada: the latest closing of the desk in the currency is today. Asked afresh on
    // every call; false after a failed read (shown).
    bool cerrada(const QString& currency);

private:
    void failed(const QString& method, const QString& title, int icon);
    Connection& m_conn;
    QString m_desk, m_user;
    QDate m_today;
};

}  // namespace cashdesk::window
