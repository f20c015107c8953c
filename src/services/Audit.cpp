/*
 * Writes and reads the audit table gebitacora and checks user rights in gederechos. The short
 * pro_bitacora() finds the current connection and passes on to the one that takes a connection;
 * the batch form writes many lines at once. checkRight() is the one place that queries rights:
 * fun_validaopcn() reduces its answer to a bool, and mayUseOption() separates a refusal from a
 * failed read. Both logRightDenied() forms end in the short pro_bitacora().
 */
#include "Audit.h"

#include "GlobalState.h"
#include "Dialogs.h"
#include "SqlErrors.h"
#include "core/Text.h"

namespace {

const QString kRightsSql = QStringLiteral(
    "SELECT 1 FROM gederechos WHERE ccodigousu = ? AND ccodopcion = ? AND nnivelder = ? LIMIT 1");

}  // namespace

bool pro_bitacora(const QString& oldValue, const QString& newValue, const QString& action,
                  const QString& screen, const QString& memberId) {
    Connection* c = dbOrNull();
    return c && pro_bitacora(*c, oldValue, newValue, action, screen, memberId);
}

bool pro_bitacora(Connection& conn, const QString& oldValue, const QString& newValue, const QString& action,
                  const QString& screen, const QString& memberId) {
    Connection* c = &conn;
    const QDateTime now = c->serverNow();
    // Without a valid server time nothing is written and the caller gets false; the local clock is
    // not used instead.
    if (!now.isValid()) return false;
    // Cut to the columns' widths: PostgreSQL refuses a longer text, SQLite would keep it.
    const Params p{globals().vpbc_codusuario.trimmed().left(10), oldValue, newValue, now,
                   memberId.trimmed().left(20), action.trimmed().left(3), screen.trimmed().left(60)};
    // Under a savepoint inside the caller's transaction: a failed audit line leaves that
    // transaction as it was on both engines; the rollback of the caller takes the line
    // away with the rest.
    return c->execTolerant(QStringLiteral("INSERT INTO gebitacora (ccodusuari, cvaloranter, cdetallesi, dfechaapli,"
                                          " cidasociad, caccioneje, cformasist) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           p);
}

bool pro_bitacora(Connection& c, const std::vector<std::pair<QString, QString>>& changes, const QString& action,
                  const QString& screen) {
    if (changes.empty()) return true;
    // Read once for the batch, so all its lines carry the same time.
    const QDateTime now = c.serverNow();
    if (!now.isValid()) return false;
    std::vector<Params> rows;
    for (const auto& [oldValue, newValue] : changes)
        rows.push_back({globals().vpbc_codusuario.trimmed().left(10), oldValue, newValue, now, QString(), action.trimmed().left(3),
                        screen.trimmed().left(60)});
    QString error;
    if (c.insertRows(QStringLiteral("gebitacora"),
                     {"ccodusuari", "cvaloranter", "cdetallesi", "dfechaapli", "cidasociad", "caccioneje", "cformasist"}, rows, &error))
        return true;
    // insertRows() reports through its own text; copying it when the connection has none lets the
    // caller find the reason in lastError() either way.
    if (c.lastError().isEmpty()) c.setLastError(error);
    return false;
}

bool readMemberAudit(Connection& c, const QString& memberId, const QString& action, const QString& screenPrefix,
                     int limit, Cursor* out) {
    Cursor rows;
    // The prefix is escaped so that a % or _ in a screen name matches only itself, and lowered
    // like the column it is compared with. nidbitaco orders lines of equal time, which a batch
    // produces. A negative limit is raised to 0 and returns no rows.
    const bool ok = c.execTolerant(
        QStringLiteral("SELECT ccodusuari AS usuario, cdetallesi AS detalle, dfechaapli AS fecha FROM gebitacora"
                       " WHERE cidasociad = ? AND caccioneje = ? AND lower(cformasist) LIKE ? ESCAPE '\\'"
                       " ORDER BY dfechaapli DESC, nidbitaco DESC LIMIT ?"),
        {memberId.trimmed(), action, text::escapeLike(screenPrefix.trimmed().toLower()) + u'%', qMax(limit, 0)}, &rows);
    if (ok && out) *out = std::move(rows);
    return ok;
}

RightCheck checkRight(const QString& user, const QString& option, int level) {
    RightCheck answer;
    Connection* c = dbOrNull();
    // No connection, a level outside 1 to 6, or a blank user or option returns held = false with
    // an empty failure, which mayUseOption() treats as a refusal, not as a failed read.
    if (!c || level < rights::kInclude || level > rights::kProcess) return answer;
    const QString u = user.trimmed(), o = option.trimmed();
    if (u.isEmpty() || o.isEmpty()) return answer;
    Cursor r;
    // A read that failed says nothing of the user's rights: its failure is told instead.
    if (!c->execTolerant(kRightsSql, {u, o, level}, &r))
        answer.failure = sqlFailure(QStringLiteral("No se pudieron leer los derechos del usuario."), *c);
    else
        answer.held = !r.isEmpty();
    return answer;
}

bool fun_validaopcn(const QString& user, const QString& option, int level) { return checkRight(user, option, level).held; }

bool mayUseOption(Dialogs& dialogs, const QString& user, const QString& option, int level,
                  const std::function<void()>& refused) {
    const RightCheck right = checkRight(user, option, level);
    if (right.held) return true;
    // The order matters: a failed read also has held = false, so it must be told apart before
    // `refused` runs and logs a refusal that nobody decided.
    if (right.readFailed())
        dialogs.message(right.failure, QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
    else if (refused)
        refused();
    return false;
}

QString rightAction(int level) {
    switch (level) {
    case rights::kInclude: return QStringLiteral("Incluir");
    case rights::kDelete: return QStringLiteral("Borrar");
    case rights::kModify: return QStringLiteral("Modificar");
    case rights::kSearch: return QStringLiteral("Buscar");
    case rights::kPrint: return QStringLiteral("Imprimir");
    case rights::kProcess: return QStringLiteral("Procesar");
    // An unknown level has no name; logRightDenied() then trims the joining blank and records the
    // screen alone.
    default: return QString();
    }
}

bool logRightDenied(const QString& screen, int level) {
    // For "cofpindifi" and level 3 this passes on "cofpindifi Modificar", and the line written
    // reads "SIN DERECHO A DATOS cofpindifi Modificar".
    return logRightDenied(screen, (screen.trimmed() + u' ' + rightAction(level)).trimmed());
}

bool logRightDenied(const QString& screen, const QString& refusedAction) {
    QString detail = QStringLiteral("SIN DERECHO A DATOS");
    if (!refusedAction.trimmed().isEmpty()) detail += u' ' + refusedAction.trimmed();
    const auto& g = globals();
    // The result tells only whether the audit line was written; the refusal itself stands either
    // way.
    return pro_bitacora(g.vpbcvaloan, detail, audit::kRightDenied, screen);
}
