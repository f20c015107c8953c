#pragma once
// The pension contracts of a block of members as statement lines of kind "Q"
// (met_traepensiones; client 0035's trae_sent10): one line per contract whose plan and
// currency are found. The member is the contract's cidentific for client 0035; else
// through the pension holder (ascodpensi, joined on nidempresa): the holder's number
// itself for clients 0010 and 0082, the holder's member id for every other client.
#include "formas/statements/record/StatementLine.h"

#include "services/Installation.h"

#include <QStringList>
#include <map>
#include <vector>

class Connection;

namespace statements {

// The contracts of `ids` appended to `out` by member; false with the engine's text.
bool pensionLines(Connection& c, const Installation& in, const QStringList& ids,
                  std::map<QString, std::vector<StatementLine>>& out, QString* error);

}  // namespace statements
