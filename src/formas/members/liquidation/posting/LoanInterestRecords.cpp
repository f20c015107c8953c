// The interest steps of the settled loans' records: the reversal of the products' accrued
// interest, the loans' interest-paid date and their collection action.
#include "LoanPaymentRecord.h"

#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/capture/extraordinary/InterestPaidDate.h"
#include "services/ErrorLog.h"
#include "services/Helpers.h"
#include "services/InstanceBalances.h"
#include "services/ProductMovementWriter.h"

#include <algorithm>
#include <map>

namespace members::liquidation {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kReversalScreen = QStringLiteral("asfpliqaso.met_revertir_interes");
const QString kDateScreen = QStringLiteral("asfpliqaso.met_fepaginte");
const QString kActionScreen = QStringLiteral("asfpliqaso.met_actualiza_gestion");

// A failed statement of the run: kept in the log, the step's answer without a text of its
// own (the run's message follows).
LoanStepAnswer statementFailed(Connection& c, const QString& screen) {
    errorlog::recordLast(screen, c);
    return LoanStepAnswer::failed();
}
// A failed write of a writer: its text kept in the log, the answer as above.
LoanStepAnswer writeFailed(const QString& screen, const QString& why) {
    errorlog::record(screen, QString(), why);
    return LoanStepAnswer::failed();
}

}  // namespace

QString LoanPaymentRecord::reversalFailedMessage() { return s("No fue posible revertir los intereses."); }

QString LoanPaymentRecord::negativeConsecutiveMessage() {
    return s("Estimado usuario, se generó un consecutivo negativo de cancelación de productos, por lo tanto el proceso "
             "de liquidación será revertido, por favor contactar a Tarvix Tecnología");
}

QString LoanPaymentRecord::reversalText(const QString& product, const QString& member) {
    return s("Reversión de interes del producto: ") + product.trimmed() + s(" , del asociado : ") + member.trimmed() +
           s(", por concepto de liquidación adelantada.");
}

LoanStepAnswer LoanPaymentRecord::met_revertir_interes() {
    const auto& products = m_ctx.curdededucaso01.allRows();
    // Nothing to reverse when no ticked product can be one that pays no interest at
    // liquidation, as the products' load read their switch (a row without it is read).
    if (std::none_of(products.begin(), products.end(), [](const LiquidationProduct& p) {
            return p.naplica == 1 && (!p.noInterestAtLiquidation || *p.noInterestAtLiquidation == u"S");
        }))
        return LoanStepAnswer::done();
    // The accrued interest of the member's instances whose product pays none at
    // liquidation, read once for every ticked product: a reversal changes only its own
    // instance, so each product finds the row a read of its own would have found.
    Cursor r;
    if (!m_conn.exec(s("SELECT i.ccoddeducc, i.cnumdeducc, i.nmtointere, d.ccuentacoi, d.ccuengasto, d.ctipasient FROM dededucaso i"
                       " INNER JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc"
                       " WHERE i.cidasociad = ? AND i.nmtointere > 0 AND d.cnoliqinte = 'S'"),
                     {member()}, &r)) {
        LoanStepAnswer a = statementFailed(m_conn, kReversalScreen);
        a.message = reversalFailedMessage();
        return a;
    }
    std::map<std::pair<QString, QString>, int> accrued;
    for (int i = 0; i < r.rowCount(); ++i)
        accrued.emplace(std::pair{r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed()}, i);
    for (const LiquidationProduct& p : products) {
        if (p.naplica != 1) continue;
        const InstanceKey key = InstanceKey{member(), p.ccoddeducc, p.cnumdeducc}.trimmed();
        const auto found = accrued.find({key.ccoddeducc, key.cnumdeducc});
        if (found == accrued.end()) continue;
        const int row = found->second;
        // Reversed once: a product listed twice finds nothing left the second time.
        accrued.erase(found);
        if (LoanStepAnswer a = reverseOne(key, r, row); !a.ok) {
            if (a.message.isEmpty()) a.message = reversalFailedMessage();
            return a;
        }
    }
    return LoanStepAnswer::done();
}

LoanStepAnswer LoanPaymentRecord::reverseOne(const InstanceKey& key, const Cursor& r, int row) {
    const Decimal interest = r.value(row, s("nmtointere")).toDecimal().rounded(InstanceBalances::kInterestDecimals);
    const QString interestAccount = r.value(row, s("ccuentacoi")).toString().trimmed();
    const QString expenseAccount = r.value(row, s("ccuengasto")).toString().trimmed();
    const QString type = r.value(row, s("ctipasient")).toString().trimmed();

    const InstanceBalances::After after = InstanceBalances(m_conn).take(key, Decimal(0), interest, reversalFailedMessage());
    if (!after.ok) return writeFailed(kReversalScreen, after.message);

    // The reversal's own number, past any number an entry already holds (the liquidation's
    // own entry draws from the same counters).
    JournalEntryWriter writer(m_conn);
    const JournalEntryWriter::Drawn number = writer.claimNumber(type);
    if (!number.ok) return writeFailed(kReversalScreen, number.message);
    const QDateTime now = m_conn.serverNow();
    const QString text = reversalText(key.ccoddeducc, key.cidasociad);
    NewEntry entry;
    entry.ctipasient = type;
    entry.description = text;
    entry.dfechaasie = now;
    entry.dfechacrea = now;
    entry.cusuariosi = m_user;
    const QString reference = m_ctx.properties.prp_numliquidacion;
    entry.lines = {{interestAccount, s("DB"), interest, reference, text, Decimal(1), key.cidasociad, {}},
                   {expenseAccount, s("CR"), interest, reference, text, Decimal(1), key.cidasociad, {}}};
    const JournalEntryWriter::Result written = writer.writeUnder(entry, number.number);
    if (!written.ok) return writeFailed(kReversalScreen, written.message);

    const qint64 consecutive = fnc_getconsec(m_conn, m_ctx.values.vpbc_cmoviliqui.trimmed(), consec::kProductMovement);
    if (consecutive == -1) return LoanStepAnswer::failed(negativeConsecutiveMessage());
    QString message;
    if (!ProductMovementWriter::writeOne(m_conn,
                                         {{s("cidasociad"), key.cidasociad},
                                          {s("ccoddeducc"), key.ccoddeducc},
                                          {s("cnumdeducc"), key.cnumdeducc},
                                          {s("nintermovi"), interest},
                                          {s("nnumconsec"), consecutive},
                                          {s("dfechamovi"), now},
                                          {s("ctipomovim"), m_ctx.values.vpbc_cmoviliqui.trimmed()},
                                          {s("cusuarmovi"), m_user},
                                          {s("nsaldprinc"), after.principal},
                                          {s("nsaldinter"), after.interest},
                                          {s("corigmovim"), s("03")},
                                          {s("ctipasient"), type},
                                          {s("cnumasient"), number.number}},
                                         &message))
        return writeFailed(kReversalScreen, message);
    return LoanStepAnswer::done();
}

bool LoanPaymentRecord::met_fepaginte(const QString& operation, const Decimal& paid,
                                      const AccruedInstalmentInterest& instalment) {
    using namespace cashdesk::capture::extraordinary;
    // Every statement tolerated: a date that cannot be moved does not stop the run, and
    // PostgreSQL's transaction stays usable after it.
    Cursor loan;
    if (!m_conn.execTolerant(s("SELECT nfrecupago, dfepaginte FROM crprestamo WHERE cnumoperac = ?"),
                             {operation.trimmed()}, &loan)) {
        errorlog::recordLast(kDateScreen, m_conn);
        return false;
    }
    if (loan.isEmpty()) return false;
    const int frequency = int(loan.value(0, s("nfrecupago")).toInt());
    const InstalmentInterest due{instalment.nmtointere, instalment.nmtointeto, instalment.dfechacort.date()};
    const std::optional<QDate> date = newInterestPaidDate(frequency, loan.value(0, s("dfepaginte")).toDateTime().date(),
                                                          due, paid, ComparedInterest::WholePeriod);
    if (!date) {
        // No days between instalments: no daily interest, so the date stays.
        errorlog::record(kDateScreen, QString(), noFrequencyMessage(operation.trimmed()));
        return false;
    }
    if (!m_conn.execTolerant(s("UPDATE crprestamo SET dfepaginte = ? WHERE cnumoperac = ?"),
                             {QDateTime(*date, QTime(0, 0)), operation.trimmed()})) {
        errorlog::recordLast(kDateScreen, m_conn);
        return false;
    }
    return true;
}

void LoanPaymentRecord::met_actualiza_gestion() {
    // The action whose trigger is the count of the loan's pending credit items; the lowest
    // code when several share a trigger. A loan whose count matches none keeps its code, as
    // does one with nothing pending and no balance left. One statement for both kinds of
    // loan: the code depends on the items' count alone, which the update does not change.
    // Without any action no loan can match one: the first test, on the actions' table
    // alone, is worked out once before the loans are visited, so then none is.
    const QString pending = s("(SELECT COUNT(*) FROM plenvitran p WHERE p.cnumoperac = crprestamo.cnumoperac"
                              " AND p.cidasociad = crprestamo.cidasociad AND p.cstatuspla = 'P' AND p.corigdeduc = 'CR')");
    if (!m_conn.execTolerant(s("UPDATE crprestamo SET ccodigoges = (SELECT MIN(g.ccodigoges) FROM crcodgesti g"
                               " WHERE g.nnumcuoatr = ") + pending +
                                 s(") WHERE EXISTS (SELECT 1 FROM crcodgesti) AND cidasociad = ? AND (nsaldocred > 0 OR ") +
                                 pending + s(" > 0) AND EXISTS (SELECT 1 FROM crcodgesti g WHERE g.nnumcuoatr = ") + pending +
                                 s(")"),
                             {member()}))
        errorlog::recordLast(kActionScreen, m_conn);
}

}  // namespace members::liquidation
