/*
 * Checks a collection action against the other rows of crcodgesti before it is saved, and while
 * its statuses and colour are being chosen. The queries go through one helper that separates a
 * row, no row and a failed read, and shows the error of a failure itself. The callers therefore
 * add a message only for a real conflict, and the save and status checks count a failure as a
 * refusal.
 */
#include "CollectionActionChecks.h"

#include "formas/credit/catalogues/CreditCatalogue.h"

#include "services/Dialogs.h"
#include "services/Runners.h"

namespace actions {

namespace {

const QString kTitle = QStringLiteral("Mensaje del Sistema");

// 1 a row, 0 none, -1 the read failed (its error shown).
int found(const QString& sql, const Params& params, QString* first = nullptr) {
    Cursor rows;
    const int r = sqlqry(sql, params, &rows);
    // A result of 0 from sqlqry is a failed statement, not an empty result; emptiness is tested on
    // the cursor afterwards.
    if (r == 0) {
        credit::showFailedLookup(credit::kSystemTitle);
        return -1;
    }
    if (rows.isEmpty()) return 0;
    if (first) *first = rows.value(0, 0).toString().trimmed();
    return 1;
}

bool refuse(const QString& text, const QString& title = kTitle, Dialogs::Icon icon = Dialogs::Icon::Stop) {
    Dialogs::current().message(text, title, icon);
    return false;
}

}  // namespace

bool saveRules(const ActionValues& v) {
    // Refusals accumulate here instead of returning, so one attempt to save can show several
    // messages.
    bool ok = true;
    if (v.description.trimmed().isEmpty()) ok = refuse(QStringLiteral("Debe ingresar el código antes de salvar"));
    if (v.isNew) {
        const int taken = found(QStringLiteral("SELECT 1 FROM crcodgesti WHERE ccodigoges = ?"), {v.code});
        if (taken < 0) ok = false;
        else if (taken > 0) ok = refuse(QStringLiteral("El código se encuentra repetido"));
    }
    Cursor parameter;
    if (sqlqry(QStringLiteral("SELECT cgestixlin FROM crparametr"), {}, &parameter) == 0) {
        credit::showFailedLookup(credit::kSystemTitle);
        // Without the parameter it is unknown whether instalments may repeat, so the save is
        // refused and that comparison is skipped.
        ok = false;
    } else if (parameter.isEmpty() || parameter.value(0, 0).toString().trimmed() != QLatin1String("S")) {
        // Runs unless the parameter is exactly "S"; a missing parameter row also enforces
        // uniqueness. Excluding the action's own code lets an existing action be saved again with
        // its number unchanged.
        const int shared = found(QStringLiteral("SELECT 1 FROM crcodgesti WHERE nnumcuoatr = ? AND ccodigoges <> ?"),
                                 {v.pendingInstalments, v.code});
        if (shared < 0) ok = false;
        else if (shared > 0)
            ok = refuse(QStringLiteral("No se puede repetir gestiones con el mismo numero de cuotas pendientes"));
    }
    if (v.keeps) {
        const int other = found(QStringLiteral("SELECT 1 FROM crcodgesti WHERE cmantieneg = ? AND ccodigoges <> ?"),
                                {QStringLiteral("S"), v.code});
        if (other < 0) ok = false;
        else if (other > 0)
            ok = refuse(QStringLiteral("Existen otras Gestiones de Cobro que también Mantienen la Gestión de Cobro"),
                        QStringLiteral("Validar la Gestión de Cobro"), Dialogs::Icon::Information);
    }
    return ok;
}

bool statusesMayBeTicked(const QString& code) {
    const int other = found(QStringLiteral("SELECT 1 FROM crcodgesti WHERE cmanestatu = ? AND ccodigoges <> ?"),
                            {QStringLiteral("S"), code});
    if (other > 0) refuse(QStringLiteral("Ya existe una gestión que maneja estatus"), credit::kSystemTitle);
    // Only a clean "none found" allows the tick. A failed read gives -1 and refuses too, its error
    // already shown.
    return other == 0;
}

void warnSharedColour(const QString& code, const QString& colour) {
    QString first;
    // This only warns: the result of refuse is dropped and nothing is blocked. The lowest code
    // with the colour is the one compared and named, so if 03 and 05 share it, choosing it for 05
    // names 03.
    if (found(QStringLiteral("SELECT ccodigoges FROM crcodgesti WHERE ccolorgest = ? ORDER BY ccodigoges LIMIT 1"),
              {colour}, &first) > 0
        && first != code)
        refuse(QStringLiteral("La gestión: ") + first + QStringLiteral(" ya tiene asignado ese color"), credit::kSystemTitle);
}

}  // namespace actions
