#pragma once
// The amounts due of a credit line at the cashier window: the interest of the period,
// the charges of the period, the distribution of a payment over the loan's instalments,
// the advance of a number of instalments and the cancellation amount. One object per
// window and member; each computation starts from zero and leaves its split in
// `amounts`, which the line capture copies into the line.
//
// Every amount comes from the loan arithmetic (services/loans): the instalments with
// their arrears (fnc_calcmora), the charges of the period (fun_cargosperiodo), the day
// base (fun_diasbaseasoc) and the interest of a number of days (periodInterest).
// Nothing here writes to the database but the correction of a loan's payment dates,
// which runs in a transaction of its own with its audit line.
#include "CreditRow.h"
#include "DeskCutoffs.h"
#include "LineAmounts.h"
#include "NewInstalment.h"
#include "core/Decimal.h"
#include "services/loans/ProjectionCharges.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk {

// What the window and its capture panel give a credit computation.
struct DeskCredit {
    QString memberId;                 // txtcidasociad
    QString employer;                 // cinstuasoc
    QString payrollType;              // ctipoplani
    QString paymentType;              // the code of cmbabono
    QString conceptCode;                 // the code of cmbconcepto
    QDate workingDate;                // vpbdfechahoy
    QDate transactionDate;            // txtfectran
    bool earlierDates = false;        // prp_usar_fecha_inferior
    QString existebitaasoc = QStringLiteral("N");   // prp_existebitaasoc
    bool abonodesc = false;           // prp_abonodesc
    QString user;                     // vpbc_codusuario
    QDateTime postingStamp;           // fecha_hora of the window's last posting
    QString windowCaption;
    // The capture list: whether it exists, its current row (for the switch) and that
    // row's payment type ("" when it has none).
    bool captureList = true;
    CurrentLine currentLine;
    QString currentLineType;

    // The date the computations run to: the transaction date in the earlier-date mode.
    QDate endDate() const { return earlierDates && transactionDate.isValid() ? transactionDate : workingDate; }
};

// The interest of the period: `failed` after a failure (its message shown), which is
// not a loan that owes nothing.
struct InterestAnswer {
    Decimal amount;
    bool failed = false;
};

class CreditAmounts {
public:
    // The yes/no question of the payment-date correction (true: yes). Without one the
    // answer is no.
    using Question = std::function<bool(const QString& text, const QString& title)>;

    CreditAmounts(Connection& c, DeskCredit desk, Question question = {});

    DeskCredit desk;
    LineAmounts amounts;
    Decimal prp_interes_calculado;
    std::optional<CreditRow> credit;                   // cur_creditos_apli
    std::vector<loans::ProjectionCharge> cur_cargos;
    std::vector<NewInstalment> cur_plenvitran_nuevo;
    Decimal amountBox;                                  // txtmonto
    bool amountLocked = false;
    int spinner = 0;                                    // spncuotas

    // Inside a receipt's apply: the loan's row as the line's claim read it (its select list
    // extended by heldCreditColumns), set while nothing of the loan was written since, and
    // the credit lines' charges of the period the receipt read so far, by line. With them
    // cargar_datos_cr and calcular_cargos take that loan from there instead of reading it
    // again, and each line's charges are read once a receipt. The window sets neither.
    struct HeldReads {
        const Cursor* loan = nullptr;
        QHash<QString, Cursor>* lineCharges = nullptr;
    };
    HeldReads held;

    bool considera_planitran();
    // Loads the credit of the window's member; false when the read failed or no loan
    // matched. Shows nothing.
    bool cargar_datos_cr(const QString& operation);
    // The amount that cancels the credit, in the amount box (locked) and split in
    // `amounts`.
    bool cancelar_credito(const QString& operation);
    InterestAnswer calcular_intereses(const QString& memberId, const QString& operation, bool cancelling = false);
    // The charges of the period in cur_cargos and their total; negative after a failure.
    Decimal calcular_cargos(const QString& operation, const QString& memberId);
    // The payment in the amount box over the loan's instalments, a new period and
    // principal; a surplus lowers the amount box.
    bool distribuir_monto_abocredito(const QString& operation);
    // `n` instalments paid in advance; false at the cap (nmaxadelan set) or a failure.
    bool calcular_adelanto_cr(const QString& operation, int n);
    // What a change of the spinner does: the advance, its amount in the box (policy
    // included) and, at the cap, the spinner back to the most allowed and the advance
    // of that number.
    bool adelantar(const QString& operation, int n);
    // The window cleared for the next member: the work sets closed, the amounts 0.
    void clear();

private:
    enum class DetailCheck { Consistent, Failed, Differs };
    DetailCheck checkChargeDetail(const QString& operation);
    bool ensureCalendar(const QString& title);
    // The loan's payment dates brought up to date in their own transaction, with the
    // audit line; false after its message.
    bool correctPaymentDates(const QString& operation);
    bool advanceFailed(bool clearSpinner = true);
    void placeInto(Decimal& left, const Decimal& part, Decimal& into, Decimal* placed = nullptr);
    // A new instalment of the credit at a cut-off: who, which loan and line, when, the
    // line's concept and payment type; the amounts are the caller's.
    NewInstalment newInstalment(const QDate& cutoff) const;
    // A failed read: the statement to the error log, the engine's text shown.
    void reportFailedRead();
    // The held loan's row when it is the operation's (and, with a member, that member's).
    const Cursor* heldLoan(const QString& operation, const QString* memberId) const;
    // cargar_datos_cr for a member, into `credit`.
    bool loadCredit(const QString& memberId, const QString& operation);

    Connection& m_c;
    Question m_question;
    std::optional<PayrollCalendar> m_calendar;   // cur_calcperio
    bool m_capped = false;                       // the last advance reached its cap
};

}  // namespace cashdesk
