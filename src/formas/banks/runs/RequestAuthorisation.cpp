/*
 * Lists the payment requests of one account in a given authorisation state and moves the marked
 * ones to their next state. Both list() and run() build their SQL on markCondition(), so a request
 * is updated under the same mark condition it was listed by. Inside run() the updates and their
 * audit lines share one transaction, and the result reports changed and skipped requests
 * separately.
 */
#include "RequestAuthorisation.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/SqlErrors.h"

namespace runs {

namespace {

const QString kUpdateFailed = QStringLiteral("Error al actualizar la solicitud");

// The listed mark as a condition on cautorizar: "N" also takes an empty or missing mark.
QString markCondition(AuthorisationState s) {
    // The pending form has no placeholder and the other form has one. Callers must therefore bind
    // listedMark() for the other states alone, at the position where this condition stands in the
    // SQL.
    return s == AuthorisationState::Pending ? QStringLiteral("COALESCE(TRIM(cautorizar), '') IN ('N', '')")
                                            : QStringLiteral("cautorizar = ?");
}

}  // namespace

QString listedMark(AuthorisationState s) {
    switch (s) {
    case AuthorisationState::Authorised: return QStringLiteral("S");
    case AuthorisationState::Denied: return QStringLiteral("D");
    case AuthorisationState::Pending: break;
    }
    return QStringLiteral("N");
}

// Authorised goes to "D"; denied and pending both go to "S". Running twice on a denied request
// thus gives "S" and then "D".
QString newMark(AuthorisationState s) { return s == AuthorisationState::Authorised ? QStringLiteral("D") : QStringLiteral("S"); }

QString RequestAuthorisation::progressCaption(double percent) {
    return QStringLiteral("Progreso de la Actualización de Movimientos ") + QString::number(percent, 'f', 2) + u'%';
}

bool RequestAuthorisation::list(const AuthorisationFilter& f, Cursor* out) {
    QString sql = QStringLiteral("SELECT nnumdocume, dfechacrea, dfechaliqu, cbenefbanc, nmontomovi, cdescripc1, ctiposolic"
                                 " FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND cstatusmov = ? AND ctiposolic = ?"
                                 " AND COALESCE(cautoanula, '') <> ? AND ") +
                  markCondition(f.state);
    // Values are bound in the order of the placeholders: the five fixed conditions, the mark if
    // the state needs one, then the number range.
    Params p{f.cctabancar.trimmed(), QStringLiteral("ORD"), QStringLiteral("O"), f.ctiposolic.trimmed(), QStringLiteral("S")};
    if (f.state != AuthorisationState::Pending) p.push_back(listedMark(f.state));
    if (!f.allNumbers) {
        // Both ends are included: 100 to 120 lists 100 and 120 too. A first number above the last
        // lists nothing.
        sql += QStringLiteral(" AND nnumdocume BETWEEN ? AND ?");
        p.push_back(f.firstNumber);
        p.push_back(f.lastNumber);
    }
    sql += f.byBeneficiary ? QStringLiteral(" ORDER BY cbenefbanc, nnumdocume DESC") : QStringLiteral(" ORDER BY nnumdocume DESC");
    return m_c.exec(sql, p, out);
}

AuthorisationResult RequestAuthorisation::run(const QString& account, AuthorisationState state, const std::vector<qint64>& marked,
                                              const QString& screen, const Progress& progress) {
    AuthorisationResult r;
    // Every return before commit() leaves with ok false. By then `changed` may already hold
    // numbers, so a caller must check ok before using it.
    Transaction t(m_c);
    if (!t.ok()) {
        r.message = QStringLiteral("No se pudo iniciar la transacción.\n") + sqlErrorMessage(m_c);
        return r;
    }
    const QString from = listedMark(state), to = newMark(state);
    const QString sql = QStringLiteral("UPDATE baencadocu SET cautorizar = ? WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                                       " AND cstatusmov = ? AND COALESCE(cautoanula, '') <> ? AND ") +
                        markCondition(state);
    std::vector<std::pair<QString, QString>> auditLines;
    for (size_t i = 0; i < marked.size(); ++i) {
        // Reported before the row's UPDATE is executed: with four requests marked the calls give
        // 25, 50, 75 and 100, the last one ahead of the audit and the commit.
        if (progress) progress(double(i + 1) / double(marked.size()) * 100.0);
        Params p{to, account.trimmed(), QStringLiteral("ORD"), marked[i], QStringLiteral("O"), QStringLiteral("S")};
        if (state != AuthorisationState::Pending) p.push_back(from);
        if (!m_c.exec(sql, p)) {
            r.message = kUpdateFailed + u'\n' + sqlErrorMessage(m_c);
            return r;
        }
        // No row matches when the request has left the listed state since it was read. That is not
        // an error: the number is set aside and the loop goes on with the others.
        if (m_c.rowsAffected() != 1) {
            r.skipped.push_back(marked[i]);
            continue;
        }
        const QString key = account.trimmed() + QStringLiteral(" ORD ") + QString::number(marked[i]);
        // Old and new text form a pair, for example "123 ORD 45 cautorizar S" and "123 ORD 45
        // cautorizar D". A pending request is logged with "N" as its old mark, even if the column
        // was blank.
        auditLines.emplace_back(key + QStringLiteral(" cautorizar ") + from, key + QStringLiteral(" cautorizar ") + to);
        r.changed.push_back(marked[i]);
    }
    // The audit lines of the changed requests, in the same transaction.
    if (!pro_bitacora(m_c, auditLines, audit::kUpdate, screen)) {
        r.message = kUpdateFailed + u'\n' + sqlErrorMessage(m_c);
        return r;
    }
    if (!t.commit()) {
        r.message = kUpdateFailed + u'\n' + sqlErrorMessage(m_c);
        return r;
    }
    // Built after the commit, so the notice accompanies a run that succeeded; ok is true even if
    // every marked request was skipped.
    if (!r.skipped.empty()) {
        QStringList numbers;
        for (qint64 n : r.skipped) numbers << QString::number(n);
        r.skippedNotice = QStringLiteral("Las solicitudes %1 cambiaron en otra estación mientras se procesaba la lista (aplicadas, anuladas"
                                         " o ya procesadas) y no se modificaron.")
                              .arg(numbers.join(QStringLiteral(", ")));
    }
    r.ok = true;
    return r;
}

}  // namespace runs
