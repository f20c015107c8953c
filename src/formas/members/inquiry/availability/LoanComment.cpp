/*
 * Replaces the comment of a loan and records the old and the new text in the audit. The right is
 * checked first; then the read of the old values, the update, the audit line and the commit follow
 * in that order, and a step that fails returns NotSaved before the commit is reached.
 */
#include "LoanComment.h"

#include "db/Connection.h"
#include "formas/members/MembersScreens.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

namespace loancomment {

QString stored(const QString& typed) { return typed.trimmed().left(kMaxLength); }

Outcome save(Connection& c, const QString& operation, const QString& typed, const QString& screen) {
    const RightCheck right = checkRight(globals().vpbc_codusuario, QString::fromLatin1(members::kOptionMemberInquiry), rights::kModify);
    // A failed read of the rights is a failure to save, not a right refused.
    if (right.readFailed()) return Outcome::NotSaved;
    if (!right.held) {
        logRightDenied(screen, rights::kModify);
        return Outcome::NoRight;
    }
    const QString comment = stored(typed);
    Transaction t(c);
    if (!t.ok()) return Outcome::NotSaved;
    Cursor before;
    // The old comment and the member id are read before the update, which overwrites the first;
    // the audit line needs both.
    if (!c.exec(QStringLiteral("SELECT ccomentari, cidasociad FROM crprestamo WHERE cnumoperac = ? AND nsaldocred > 0"), {operation}, &before)
        || before.isEmpty())
        return Outcome::NotSaved;
    // Exactly one row must change; none or several count as a failure.
    if (!c.exec(QStringLiteral("UPDATE crprestamo SET ccomentari = ? WHERE cnumoperac = ? AND nsaldocred > 0"), {comment, operation})
        || c.rowsAffected() != 1)
        return Outcome::NotSaved;
    if (!pro_bitacora(before.value(0, QStringLiteral("ccomentari")).toString().trimmed(), comment, audit::kUpdate, screen,
                      before.value(0, QStringLiteral("cidasociad")).toString().trimmed()))
        return Outcome::NotSaved;
    return t.commit() ? Outcome::Saved : Outcome::NotSaved;
}

}  // namespace loancomment
