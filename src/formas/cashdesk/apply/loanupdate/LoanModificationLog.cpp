/*
 * Carries a loan's values from before a change over to the moment they are logged. arm must run
 * before the loan's UPDATE, since it reads them from crprestamo; write runs after it on the same
 * object and sends old and new values to the server procedure. Both return false with a text in
 * mensaje on failure, which stops the deposit.
 */
#include "LoanModificationLog.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/Installation.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kScreen = QStringLiteral("cafpcajero");

}  // namespace

bool LoanModificationLog::arm(Connection& c, const LoanModification& change, QString* mensaje) {
    Cursor loan;
    if (!c.exec(s("SELECT ncuotapres, ntasainter, nnumcuotas FROM crprestamo WHERE cidasociad = ? AND cnumoperac = ?"),
                {change.member.trimmed(), change.operation.trimmed()}, &loan)) {
        errorlog::recordLast(kScreen, c);
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    if (loan.isEmpty()) {
        *mensaje = s("No se encontró la operación %1 del asociado %2 para registrar su modificación.")
                       .arg(change.operation.trimmed(), change.member.trimmed());
        return false;
    }
    // Set only after both checks, so when a first arm fails write has nothing to send.
    m_armed = Armed{change, loan.value(0, 0).toDecimal(), loan.value(0, 1).toDecimal(), loan.value(0, 2).toInt()};
    return true;
}

bool LoanModificationLog::write(Connection& c, const Installation& installation, QString* mensaje) const {
    if (!m_armed || !installation.hasProcedure(kModificationLogProcedure)) return true;
    const Armed& a = *m_armed;
    // Without newTerm the term stays, so a 24-instalment loan is sent with 24 both as new and as
    // old term.
    const qint64 term = a.change.newTerm.value_or(a.termBefore);
    // The instalment goes before-then-after but the term after-then-before. The rate fills both
    // its places because the change carries no new one.
    const Params args{a.change.member.trimmed(),
                      a.change.operation.trimmed(),
                      a.instalmentBefore.rounded(2),
                      a.change.newInstalment.rounded(2),
                      a.rate,
                      a.rate,
                      term,
                      a.termBefore,
                      s("Registro de Transacciones"),
                      a.change.user};
    QString why;
    if (ServerCatalog::instance().call(c, kModificationLogProcedure, args, nullptr, &why)) return true;
    errorlog::recordLast(kScreen, c);
    *mensaje = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

}  // namespace cashdesk::apply::loanupdate
