/*
 * Deletes the entry first and logs it second, both through the caller's connection, and stops at
 * the first step that fails.
 */
#include "EntryAnnulment.h"

#include "JournalEntryWriter.h"

#include "db/Connection.h"
#include "services/Audit.h"

bool JournalEntryAnnulment::anular_asiento(const QString& ctipasient, const QString& cnumasient, const QString& text) {
    prp_mensaje.clear();
    if (!m_c.inTransaction()) {
        prp_mensaje = QStringLiteral("El asiento contable solo se puede anular dentro de una transacción.");
        return false;
    }
    // The same padded key serves the deletion and the audit line: "45" becomes "0000000045" in
    // both.
    const EntryKey key{ctipasient.trimmed(), JournalEntryWriter::padNumber(cnumasient.trimmed())};
    const JournalEntryWriter::Result removed = JournalEntryWriter(m_c).remove(key);
    if (!removed.ok) {
        prp_mensaje = removed.message;
        return false;
    }
    // The entry is already deleted here, so after this failure only the caller's rollback brings
    // it back.
    if (!pro_bitacora(key.ctipasient + QLatin1Char(' ') + key.cnumasient, text.trimmed(), audit::kDelete, m_screen)) {
        prp_mensaje = QStringLiteral("No se pudo registrar la anulación del asiento %1 %2 en la bitácora.")
                          .arg(key.ctipasient, key.cnumasient);
        return false;
    }
    return true;
}
