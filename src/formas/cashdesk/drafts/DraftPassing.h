#pragma once
// Passing marked drafts in transit into the receipt being captured, no widget: each
// marked draft becomes one line of ReceiptCapture::cur_catransacc with the draft's number
// and its pre-computed split, its projected payroll instalments (cagiroplan) replace the
// loan's rows of cur_plenvitran_nuevo, and its observation is appended to the receipt's.
// pasar_girotransito passes the member's list (cur_girotran), pasar_giros the list of all
// members (cur_todosgirotran); both stop at the receipt's lines limit, in list order, and
// a draft already in the receipt adds no second line. A draft whose plan cannot be read
// is not passed (its payroll instalments would never be created): the server's text is
// shown and the other marked drafts go on. Nothing is written to the database.
#include "DraftRow.h"

#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "services/Installation.h"

#include <QDate>

class Connection;

namespace cashdesk::drafts {

struct PassContext {
    window::MovementKind movement = window::MovementKind::Deposit;
    qint64 linesPerReceipt = 0;    // txtnlineasxrecibo
    Decimal deskCash;              // txtnsaldoefec, the desk's cash in the currency
    QString prp_cenvcorreo;        // "S": payment vouchers are sent by e-mail
    QString memberId;              // Txtcidasociad, the drafts' member
    QString observaciones;         // txtDescripcion as it stands
    QDate workingDate;
    Installation installation;
};

class DraftPassing {
public:
    DraftPassing(Connection& c, window::ReceiptCapture& capture, PassContext context)
        : m_c(c), m_capture(capture), m_ctx(std::move(context)), m_observaciones(m_ctx.observaciones) {}

    // False when a check refused (nothing passed); true otherwise, also when some drafts
    // were left out with their message.
    bool pasar_girotransito();
    bool pasar_giros();
    // The balances of the drafts' product instances: "S" the marked rows of all members'
    // list, "N" every row of the member's; any other value nothing.
    void met_actsaldpro(const QString& mode);

    // After a pass: the receipt's observations and whether the e-mail button shows.
    QString observaciones() const { return m_observaciones; }
    bool emailShown() const { return m_emailShown; }

    static QString cashExceededMessage();
    static QString productExceededMessage();
    static QString otherKindMessage(const DraftRow& draft, const QString& receiptWord);

private:
    enum class Count { CancelledInstalments, InstalmentsLeft };
    // The lines limit reached: stop passing.
    bool pass(const DraftRow& draft, Count count);
    bool sendsVoucher(const DraftRow& draft);
    window::TransactionLine lineOf(const DraftRow& draft, Count count);
    bool receiptIsWithdrawal() const { return m_ctx.movement == window::MovementKind::Withdrawal; }
    QString receiptWord() const;

    Connection& m_c;
    window::ReceiptCapture& m_capture;
    PassContext m_ctx;
    QString m_observaciones;
    bool m_emailShown = false;
};

}  // namespace cashdesk::drafts
