#pragma once
// What a desk holds and what waits between desks, read for the move screens: the
// documents it may move (its own receipts' documents still at the desk and, at a dry
// desk, those it received with a confirmed move), its balances in a currency, the dry
// desks it may send to, and the moves still to confirm (sent to it, or sent by it).
// A failed read goes to the error log and answers false with our line and the engine's
// text in `error()`.
#include "MoveTypes.h"

#include "db/Cursor.h"

class Connection;

namespace cashdesk::moves {

class DeskHoldings {
public:
    DeskHoldings(Connection& c, QString desk) : m_c(c), m_desk(std::move(desk)) {}

    // The documents of `currency` the desk holds, by receipt and document. With
    // `received` false only its own receipts' (a dry desk forwards nothing it received).
    bool documents(const QString& currency, bool received, std::vector<HeldDocument>* out);
    // The desk's cash and documents balances in the currency; false when it has no
    // balance row (`error()` says so) or the read failed.
    bool balances(const QString& currency, Decimal* cash, Decimal* documents);
    // The dry desks other than this one that keep the currency: ccodigocaj, cdetalleca.
    bool dryDesks(const QString& currency, Cursor* out);
    // The moves to a dry desk still waiting for its confirmation: `toThisDesk` those sent
    // here, else those this desk sent. Columns: nidtrasla, ccajaotra, cdetalleca,
    // ccodmoneda, cdescmoned, nmontoefec, nmontodocu, ntotal, dfechacrea, ccodusuari,
    // cdescripci.
    bool pendingMoves(bool toThisDesk, Cursor* out);

    QString error() const { return m_error; }

private:
    bool failed(const QString& method, const QString& line);
    Connection& m_c;
    QString m_desk;
    QString m_error;
};

}  // namespace cashdesk::moves
