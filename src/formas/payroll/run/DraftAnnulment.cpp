#include "DraftAnnulment.h"

#include "core/Decimal.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace payroll {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kReasonTitle = s("Se produjo una inconsistencia anulando el giro en tránsito");
const QString kFailureTitle = s("Inconsistencia ejecutando instrucción SQL");
const QString kFailureText = s("No pudo anular el giro en tránsito");

struct Draft {
    Value row;          // nidgirotra: every draft has one, also the older ones without a number
    QString number;     // nconstrans as the user reads it
    Decimal amount;
    QString member, transfer, bank;
};

// The draft's own update: only while it is still live and pending.
const QString kAnnulDraft = s("UPDATE cagirotran SET cmovianula = 'S'"
                              " WHERE nidgirotra = ? AND cmovianula = 'N' AND cstatustra = 'P'");
// The transfer gives back what the draft drew on it, never below nothing applied.
const QString kGiveBack = s("UPDATE catransfer SET nmontoapli = nmontoapli - ?, cstatustra = 'P'"
                            " WHERE cidasociad = ? AND cnumtransf = ? AND ccodibanca = ? AND nmontoapli >= ?");

// Why a draft is left as it was: the engine's failure, or the rows the update found.
QString reason(Connection& c, bool engineFailed, const Draft& d, bool transferStep) {
    if (engineFailed) return sqlErrorMessage(c);
    if (!transferStep)
        return s("El giro en tránsito %1 ya no está pendiente: fue aplicado o anulado por otro usuario.").arg(d.number);
    return s("La transferencia %1 del banco %2 no tiene aplicado el monto del giro en tránsito %3 (%4).")
        .arg(d.transfer, d.bank, d.number, d.amount.toString(2));
}

}  // namespace

DraftAnnulmentResult annulPendingDrafts(Connection& c, const QString& employer, const Installation& installation,
                                        const QString& screen) {
    DraftAnnulmentResult out;
    if (!installation.isClient({"0020"})) return out;
    if (!c.inTransaction()) {
        out.ok = false;
        out.messages.push_back({s("La anulación de los giros en tránsito debe correr dentro de la transacción de la"
                                  " institución."),
                                kFailureTitle, Dialogs::Icon::Exclamation});
        return out;
    }

    // A failed read annuls nothing and leaves the employer's transaction usable.
    Cursor rows;
    if (!c.execTolerant(s("SELECT g.nidgirotra, g.nconstrans, g.nmontotran, g.cnumtransf, g.ccodibanca, g.cidasociad"
                          " FROM cagirotran g JOIN asmaestras a ON a.cidasociad = g.cidasociad"
                          " WHERE g.cmovianula = 'N' AND g.cstatustra = 'P' AND a.cinstuasoc = ?"
                          " ORDER BY g.nconstrans, g.nidgirotra"),
                        {employer.trimmed()}, &rows)) {
        errorlog::recordLast(screen, c);
        return out;
    }
    std::vector<Draft> drafts;
    drafts.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        drafts.push_back({rows.value(r, 0), rows.value(r, 1).toString(), rows.value(r, 2).toDecimal().rounded(2),
                          rows.value(r, 5).toString().trimmed(), rows.value(r, 3).toString().trimmed(),
                          rows.value(r, 4).toString().trimmed()});

    for (const Draft& d : drafts) {
        Transaction draft(c);   // a savepoint inside the employer's transaction
        bool engineFailed = !draft.ok(), transferStep = false, done = false;
        if (!engineFailed) {
            if (!c.exec(kAnnulDraft, {d.row})) {
                engineFailed = true;
            } else if (c.rowsAffected() == 1 && d.transfer.isEmpty()) {
                done = true;
            } else if (c.rowsAffected() == 1) {
                transferStep = true;
                engineFailed = !c.exec(kGiveBack, {d.amount, d.member, d.transfer, d.bank, d.amount});
                done = !engineFailed && c.rowsAffected() == 1;
            }
        }
        if (done && draft.commit()) {
            ++out.annulled;
            continue;
        }
        engineFailed = engineFailed || done;   // the savepoint itself failed
        const QString why = reason(c, engineFailed, d, transferStep);
        errorlog::record(screen, transferStep ? kGiveBack : kAnnulDraft, engineFailed ? c.lastError() : why);
        draft.rollback();
        ++out.failed;
        out.messages.push_back({why, kReasonTitle, Dialogs::Icon::Exclamation});
        out.messages.push_back({kFailureText, kFailureTitle, Dialogs::Icon::Exclamation});
    }
    return out;
}

}  // namespace payroll
