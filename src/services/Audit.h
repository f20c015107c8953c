#pragma once
// The audit log and the rights check.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace audit {
inline const QString kInsert = QStringLiteral("1");
inline const QString kUpdate = QStringLiteral("2");
inline const QString kDelete = QStringLiteral("3");
inline const QString kMemberInquiry = QStringLiteral("4");
inline const QString kOptionOpened = QStringLiteral("6");
inline const QString kLeft = QStringLiteral("7");
inline const QString kClosingRun = QStringLiteral("9");
inline const QString kPrint = QStringLiteral("12");
inline const QString kProcessRun = QStringLiteral("17");
inline const QString kRightDenied = QStringLiteral("20");
}  // namespace audit

// Writes one audit record into gebitacora: the signed-in user (vpbc_codusuario), the
// server's date and time, the old value (cvaloranter), the new value or description
// (cdetallesi), the action code, the screen (cformasist) and the member. Runs inside the
// caller's transaction when one is open (under a savepoint, so a failed line leaves that
// transaction usable), and a rollback of the caller removes it. True when written.
bool pro_bitacora(const QString& oldValue, const QString& newValue, const QString& action,
                  const QString& screen, const QString& memberId = {});
// The same on a given connection, inside its transaction when one is open.
class Connection;
bool pro_bitacora(Connection& c, const QString& oldValue, const QString& newValue, const QString& action,
                  const QString& screen, const QString& memberId = {});
// Many records of one action and screen (pairs of old and new value, no member) at the
// server's one date and time, written by one batch inside the caller's transaction; a
// failure is the caller's to roll back. True when written (nothing to write included).
bool pro_bitacora(Connection& c, const std::vector<std::pair<QString, QString>>& changes, const QString& action,
                  const QString& screen);

// The newest audit lines of one member and action written by the screens whose name
// begins with `screenPrefix` (compared without case), newest first, at most `limit`:
// columns usuario (ccodusuari), detalle (cdetallesi) and fecha (dfechaapli). False when
// the read failed (`out` is then left as it was; the reason is the connection's error).
class Connection;
class Cursor;
bool readMemberAudit(Connection& c, const QString& memberId, const QString& action, const QString& screenPrefix,
                     int limit, Cursor* out);

// Right levels of fun_validaopcn.
namespace rights {
constexpr int kInclude = 1, kDelete = 2, kModify = 3, kSearch = 4, kPrint = 5, kProcess = 6;
}
// True when the user holds the right of that level on that option (gederechos; the
// option code is compared without its trailing blanks). Shows nothing.
bool fun_validaopcn(const QString& user, const QString& option, int level);
// The same, telling a right not held from a read of the rights that failed: then `failure`
// holds the failure as the user reads it (our line, the cause), never a refusal.
struct RightCheck {
    bool held = false;
    QString failure;
    bool readFailed() const { return !failure.isEmpty(); }
};
RightCheck checkRight(const QString& user, const QString& option, int level);
// True when the user holds the right. Otherwise false: `refused` (the caller's audit line
// and message) runs when the right is not held, while a failed read of the rights is
// told through `dialogs` as the failure it is, nothing logged as refused.
class Dialogs;
bool mayUseOption(Dialogs& dialogs, const QString& user, const QString& option, int level,
                  const std::function<void()>& refused);
// The audit line of a refused right: action "20", old value vpbcvaloan, on `screen`, the
// detail "SIN DERECHO A DATOS", a blank and what was refused: the screen's name and the
// action of the level ("Incluir", "Borrar", "Modificar", "Buscar", "Imprimir",
// "Procesar"), as "cofpindifi Modificar". Never a statement the connection happened to
// send last: that names whatever the screen read before, not what the user was refused.
bool logRightDenied(const QString& screen, int level);
// The same naming the refused action in the caller's words (its key included, as
// "cbfptransf Incluir 0101"); an empty text leaves the detail "SIN DERECHO A DATOS".
bool logRightDenied(const QString& screen, const QString& refusedAction);
// The action of a right level as the refusal's audit line names it.
QString rightAction(int level);
