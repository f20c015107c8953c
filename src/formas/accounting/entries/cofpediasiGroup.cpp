/*
 * Saves and deletes the journal entry on screen through a writer function supplied from outside.
 * saveEntry and deleteEntry do the checks and questions first, then call write, which runs the
 * writer and the audit line as one unit, and finally bring the screen up to date. Failures of the
 * writer, the audit line or the commit are collected in a Written and shown after the transaction
 * ends.
 */
#include "cofpediasiGroup.h"
#include "services/SqlErrors.h"

#include "clases/forms/FillScope.h"
#include "services/Audit.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

cofpediasiGroup::cofpediasiGroup(QWidget* parent) : cmgmantedetalle(parent) {
    setClickHandler(Save, [this] { saveEntry(); });
    setClickHandler(Delete, [this] { deleteEntry(); });
}

bool cofpediasiGroup::askRight(int level, const QString& refusal) {
    const auto& g = globals();
    return mayUseOption(Dialogs::current(), g.vpbc_codusuario, prp_codigoingre, level, [&] {
        Dialogs::current().message(refusal, QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        logRightDenied(g.vpbcnomfor, level);
    });
}

// Needs a writer: without one it returns false and shows nothing. key is filled only on success.
bool cofpediasiGroup::write(MaintenanceAction action, Params* key) {
    if (!m_writer) return false;
    Connection& c = db();
    Written w;
    {
        Transaction t(c);
        if (!t.ok()) {
            prc_menerrorsql();
            return false;
        }
        w = m_writer(action);
        if (w.ok) {
            SaveStatement s;
            const QStringList keys = keyColumns();
            // Pairs each key column with the writer's value at the same position and stops at the
            // shorter list.
            for (int i = 0; i < keys.size() && i < int(w.key.size()); ++i) s.vpbc_conditabla.emplace_back(keys[i], w.key[size_t(i)]);
            const QString& code = action == MaintenanceAction::Insert ? audit::kInsert
                                  : action == MaintenanceAction::Update ? audit::kUpdate
                                                                        : audit::kDelete;
            if (!pro_bitacora(globals().vpbcvaloan, auditText(s, MaintenanceAction::Update), code, globals().vpbcnomfor)) {
                w.ok = false;
                w.message = sqlErrorMessage(c);
            } else if (!t.commit()) {
                w.ok = false;
                w.message = sqlErrorMessage(c);
            }
        }
        // By now the error text has been copied into w, so the rollback cannot disturb it.
        if (!w.ok) t.rollback();
    }
    if (!w.ok) {
        Dialogs::current().message(w.message, w.title, w.icon);
        return false;
    }
    *key = w.key;
    return true;
}

bool cofpediasiGroup::saveEntry() {
    if (!isStarted() || mode() == Mode::Browse) return false;
    // New inserts and any other mode reaching this point updates, as Browse has returned above.
    const MaintenanceAction action = mode() == Mode::New ? MaintenanceAction::Insert : MaintenanceAction::Update;
    cb().prp_cmensajein.clear();
    cb().met_inibarmante();
    if (!cb().met_validsalvar()) return false;
    Params key;
    if (!write(action, &key)) return false;   // the screen keeps its mode and its values
    cb().met_ejepostsalv();
    showSaved(key);
    {
        FillScope fill;
        cb().met_desactvobjs();
    }
    setMode(Mode::Browse);
    afterButton(Save);
    return true;
}

bool cofpediasiGroup::deleteEntry() {
    if (!isStarted() || mode() != Mode::Browse || row().isEmpty()) return false;
    cb().prp_cmensajein.clear();
    cb().met_inibarmante();
    if (!askRight(rights::kDelete, QStringLiteral("No posee derechos de Borrar ") + propdescritabla)) return false;
    if (!Dialogs::current().question(QStringLiteral("Está seguro que desea Borrar los datos"), QStringLiteral("Atención"),
                                     Dialogs::OkCancel, Dialogs::Cancel, Dialogs::Icon::Question))
        return false;
    if (!cb().met_validborrar()) return false;
    // Copied before the write, because the search for the next entry starts from the key of the
    // one that is gone.
    const Params deleted = vpbc_valorllave;
    Params key;
    if (!write(MaintenanceAction::Delete, &key)) {
        reshowCurrent();   // the entry as it now stands (posted by another user, say)
        afterButton(Delete);
        return false;
    }
    cb().met_ejecpostbor();
    // The next entry; the first after the last.
    Cursor next;
    bool found = false;
    bool ok = fetch(Seek::After, deleted, next, &found);
    // With entries 4, 7 and 9, deleting 7 shows 9, and deleting 9 shows 4.
    if (ok && !found) ok = fetch(Seek::First, {}, next, &found);
    // A failure here concerns only the display; the deletion is already committed, so the method
    // still returns true.
    if (!ok) prc_menerrorsql();
    else show(std::move(next));
    afterButton(Delete);
    return true;
}
