#pragma once
// The posting run of the change of product for one member, without widgets, in one
// transaction: the member's two instances claimed (in the order of their keys), the
// balance check, the movement numbers drawn, the journal entry (under the origin product's entry
// type, whatever the product's cascotrans and the type's cmanconsec say), the two
// balance updates (the withdrawal guarded by the balance itself, so a withdrawal made
// meanwhile on another workstation refuses the run instead of driving the principal
// negative), the withdrawal and deposit movements (origin "14", status "A", with the
// balances read back), the change-log row and the term-savings status. The amounts moved
// are those the movements and the entry record, to the cent (atTheCent), so that every
// balance stays equal to its movements and the movements to the entry. The first step
// that fails rolls everything back and answers its message.
//
//   ProductChangeRun run(conn, server);
//   const auto r = run.run(model.request());
//   if (r.ok) print voucher of r.entry ...
#include "ProductChangeRequest.h"
#include "ProductChangeServer.h"

#include "formas/accounting/entries/JournalEntry.h"

#include <QString>

class Connection;

namespace savings::productchange {

class ProductChangeRun {
public:
    struct Result {
        bool ok = false;
        QString message;   // cmensaje of the failing step
        EntryKey entry;    // ctipasient and cnumasient taken by the run
    };

    ProductChangeRun(Connection& c, Server server = Server::plain()) : m_c(c), m_server(std::move(server)) {}
    Result run(const ChangeRequest& request);

    // The request with the amounts as the movements and the entry record them, to the cent:
    // P and I at the cent (cut down where rounding would take more than the origin holds,
    // so what lies below the cent stays there) and the destination's amounts carried from
    // them. `heldP`, `heldI`: the origin's balances as the check read them.
    static ChangeRequest atTheCent(const ChangeRequest& r, const Decimal& heldP, const Decimal& heldI);

    static QString successMessage();   // "El cambio de productos se realizó satisfactoriamente."
    static QString shortBalanceMessage();

    // existe_cuenta: an active posting account of the chart.
    bool existe_cuenta(const QString& account, QString* message);

    // The voucher's rows (cur_campro) of a committed change: the entry's lines, debits first,
    // then by ascending amount. False when the read failed.
    bool voucherRows(const QString& member, const EntryKey& entry, Cursor* out, QString* error);

private:
    struct Product {
        QString entryType, principalAccount, interestAccount, currency;
        qint64 counter = 0;
    };
    // The balance check; `moved` takes the request with the amounts the run moves.
    bool validar_saldo(const ChangeRequest& r, QString* m, ChangeRequest* moved);
    bool generar_asiento(const ChangeRequest& r, EntryKey* entry, QString* m);
    bool actualizar_saldos(const ChangeRequest& r, QString* m);
    bool claimInstances(const ChangeRequest& r, QString* m);
    bool drawMovementNumbers(const ChangeRequest& r, QString* m);
    bool crear_movimientos(const ChangeRequest& r, const EntryKey& entry, QString* m);
    bool termSavingsStatus(const ChangeRequest& r, QString* m);
    bool readBalances(const QString& member, const InstanceChoice& i, bool round, Decimal* p, Decimal* in);
    Decimal chargesTaken(const ChangeRequest& r) const;
    bool chargesOffPrincipal(const ChangeRequest& r) const;

    Connection& m_c;
    Server m_server;
    qint64 m_withdrawalNumber = 0, m_depositNumber = 0;
    Decimal m_originP, m_originI, m_destP, m_destI;
};

}  // namespace savings::productchange
