#pragma once
// The server procedures the settlement calls by name, through the server catalogue, and
// the texts it fails with that are its own.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace cashdesk::apply::loans::settlement {

// Runs the procedure; false with `mensaje` = `prefix` followed by the server's text.
bool callProcedure(Connection& c, const QString& name, const Params& args, const QString& prefix, QString* mensaje,
                   Cursor* out = nullptr);

// A date as the procedures take it in text: day/month/year.
QString dayMonthYear(const QDate& d);

// Rows that another desk changed between the read and the write of this receipt.
QString changedMeanwhileMessage();

}  // namespace cashdesk::apply::loans::settlement
