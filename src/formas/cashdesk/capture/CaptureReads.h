#pragma once
// The reads the line panel makes of the database before a line is saved: the
// administrative arrangement's plan (validar_arreglo) and the freezes in force of a
// product instance. Nothing here writes; a failed read goes to the error log and shows
// the engine's text under our Spanish line.
#include "LinePanel.h"

#include <QDate>

class Connection;

namespace cashdesk::capture {

// validar_arreglo: a payment on a loan under an arrangement is at least what the plan's
// first unpaid instalment still asks. Shows its refusal (stop icon) and answers false.
bool validar_arreglo(Connection& c, const QString& operation, const Decimal& amount);

// The active freezes of one product instance of the member: cproconged "S" and either
// not a term freeze ("T") or one whose limit date has not passed on `today`. No value
// when the read failed (logged).
std::optional<std::vector<Freeze>> instanceFreezes(Connection& c, const QString& memberId, const QString& product,
                                                   const QString& instance, const QDate& today);

}  // namespace cashdesk::capture
