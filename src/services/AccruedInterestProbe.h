#pragma once
// met_validousp_crtransdvg: whether the accrued interest collected can be recorded
// through its procedures, asked by the screens that record it (the cashier window, the
// liquidation) once when they open. Only with the insert procedure and flexible dates
// (crparametr.cfechaflex "S") is it asked at all; a register without the column
// ninteretot answers "N" without a word; otherwise both procedures must exist, and the
// ones missing are named in the notice the screen shows (stop icon, "Mensaje del
// sistema") before it goes on with "N".
#include "Installation.h"

#include <QString>
#include <QStringList>

struct AccruedInterestProbe {
    QString answer = QStringLiteral("N");   // prp_actudvgusp
    QString notice;                          // empty when nothing is to be shown
};

AccruedInterestProbe probeAccruedInterest(const Installation& in, const QString& cfechaflex);
// The notice naming the procedures missing (empty for none).
QString accruedProceduresMessage(const QStringList& missing);
