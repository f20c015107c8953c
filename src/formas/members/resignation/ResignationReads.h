#pragma once
// The reads of the resignation screen, without widgets: the member parameters, the
// leaving labour conditions, the reasons, the chosen member joined to his employer and
// division, his past resignations (met_traerenuncias) and, for the member search, the
// rule of who may be picked.
#include "ResignationTypes.h"

#include "db/Cursor.h"

#include <QStringList>

class Connection;

namespace members::resignation {

// false when a statement failed (the connection holds why).
bool readMemberParameters(Connection& c, Cursor* cur_parametroscli);
// curascondlabo: cnombcondl, ccondlabor, ccondasoci, cformapago and the name of the member
// condition cnombconda, of the conditions of leaving, by name.
bool readLeavingConditions(Connection& c, Cursor* curascondlabo);
// curasmotivliq: cdescripli, ccodigomot, cperobserv, by code.
bool readReasons(Connection& c, Cursor* curasmotivliq);
// curasmaestras: the member with his employer's and division's names; no row when he or
// either of those rows is missing.
bool readMember(Connection& c, const QString& id, Cursor* curasmaestras);
ResignationMember memberFrom(const Cursor& curasmaestras);
// True for a status that can no longer resign ("R" resigned, "L" liquidated).
bool hasLeft(const Cursor& curasmaestras);

// Cur_Renuncias: the member's "RE" rows, newest first, with the thirteen columns of the
// history grid (dates as day/month/year texts).
bool met_traerenuncias(Connection& c, const QString& id, Cursor* Cur_Renuncias);
QStringList historyColumns();
QStringList historyCaptions();

// The member search's shown name: the three fixed parts of cnombreaso trimmed and joined
// by single blanks (an expression of both engines).
QString searchNameExpression();
// The members the search offers: neither resigned nor liquidated.
QString searchCondition();

}  // namespace members::resignation
