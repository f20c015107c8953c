#pragma once
// A draft in transit paid by a receipt line: claimed inside the receipt's transaction
// (so two desks cannot both apply it) and, once the line is posted, moved to history
// (cahgirotra, cahgirocar, cahasiento, cahdetasie) and removed from the live tables.
// Both run inside the caller's transaction; a false answer leaves the rollback to it.
#include <QDateTime>
#include <QString>

class Connection;

namespace cashdesk::apply::loans {

// The text a receipt is refused with when its draft is no longer waiting at the desks.
QString draftAlreadyAppliedMessage();

// Touches the draft's row while it is waiting (status "P", not annulled), holding it to
// the commit: a second desk claiming it waits, then finds it gone and is refused. False
// with `mensaje` set when the row was not touched or the statement failed.
bool claimDraft(Connection& c, qint64 nconstrans, QString* mensaje);

// Copies the draft (status "A", applied at `fecha_hora`), its charges, its prepared entry
// headers and their lines into history, then deletes the four. Each delete must remove
// exactly what was copied: a draft already gone, or rows that changed under the copy,
// fail. False with `mensaje` set to the reason.
bool actualizar_giroshistorico(Connection& c, qint64 nconstrans, const QDateTime& fecha_hora, QString* mensaje);

}  // namespace cashdesk::apply::loans
