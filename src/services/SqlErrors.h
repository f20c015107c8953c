#pragma once
// Failed statements as the user reads them: a Spanish sentence of ours that says what
// went wrong, then the engine's own text (kept for support), whatever the engine. Every
// place that shows a failed statement goes through sqlErrorMessage (prc_menerrorsql does).
#include <QByteArray>
#include <QString>

// Our sentence for an engine's error text: a full disk, a disk that refused a read or a
// write, a read-only or damaged database, a lost connection, a duplicate key, a missing
// related record, a missing or invalid value, a busy database, or a general refusal.
// `sqlState`, where known (PostgreSQL's five characters), decides before the text.
QString sqlErrorLine(const QString& engineText, const QByteArray& sqlState = {});
// True when the text (an engine's, or a message holding one) says that another workstation
// held what the statement needed: a busy or locked SQLite file, a lock wait given up, a
// deadlock or a serialisation refusal on PostgreSQL. Such a transaction can be run again.
bool sqlErrorIsBusy(const QString& text);
// Our sentence, a blank line and the engine's text.
QString sqlErrorMessage(const QString& engineText);
// The last failure of a connection as the user reads it: a message of ours as it stands,
// an engine's text under our sentence.
class Connection;
QString sqlErrorMessage(const Connection& c);
// Our account of what failed (`what`), then the connection's last failure as above.
QString sqlFailure(const QString& what, const Connection& c);
// A failure text that may be ours already (`ours`: kept as it stands) or the engine's.
QString sqlErrorMessage(const QString& text, bool ours);
// The check of a write sent ahead (Connection::sendAhead) whose refusal reads as
// sqlErrorMessage(c), recorded first in the error log under `screen` when one is named.
struct AheadCheck;
AheadCheck sqlErrorCheck(const Connection& c, const QString& screen = {});
