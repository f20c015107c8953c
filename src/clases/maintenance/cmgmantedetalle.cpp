#include "cmgmantedetalle.h"

#include "clases/forms/ScreenForm.h"
#include "services/Runners.h"

cmgmantedetalle::cmgmantedetalle(QWidget* parent) : MaintenanceGroup(parent) {
    setObjectName(QStringLiteral("Cmgmantedetalle1"));
}

Cursor& cmgmantedetalle::lines() { return session().cursor(prp_curdetalles.trimmed()); }

bool cmgmantedetalle::start() {
    if (isStarted()) return true;
    if (!MaintenanceGroup::start()) return false;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<ScreenForm*>(w)) {
            if (!prp_curdetalles.trimmed().isEmpty()) f->declareCursor(prp_curdetalles.trimmed());
            break;
        }
    if (prp_activadesp) {
        Cursor first, last;
        bool found = false;
        if (!fetch(Seek::First, {}, first, &found) || !fetch(Seek::Last, {}, last, &found)) {
            prc_menerrorsql();
            return false;
        }
        vpbc_llaveprime = keyOfRow(first);
        vpbc_llaveultim = keyOfRow(last);
    }
    return true;
}

void cmgmantedetalle::afterButton(int option) {
    if (option != New && option != Modify && option != Print) cb().met_actualiobjs();
}

bool cmgmantedetalle::checkSettings(QString* problem) {
    if (!MaintenanceGroup::checkSettings(problem)) return false;
    const QString t = prp_nomtabladet.trimmed();
    if (!Connection::isSafeIdentifier(t) || tableColumns(t).isEmpty()) {
        *problem = QStringLiteral("La tabla %1 no existe en la base de datos.").arg(t);
        return false;
    }
    return columnsExist(t, prp_camptabldet, problem);
}

const ColumnValues& cmgmantedetalle::detailCondition(const SaveStatement& s) const {
    return s.conditionDetail.empty() ? s.vpbc_conditabla : s.conditionDetail;
}

MaintenanceGroup::Outcome cmgmantedetalle::writeDetails(Connection& c, const SaveStatement& s, MaintenanceAction a) {
    const QString table = prp_nomtabladet.trimmed();
    if (a == MaintenanceAction::Update && !deleteRows(c, table, detailCondition(s), 0)) return Outcome::StatementFailed;
    if (prp_curdetalles.trimmed().isEmpty()) return Outcome::Done;

    const Cursor& l = lines();
    QStringList columns;
    if (!prp_camptabldet.isEmpty()) {
        for (const QString& col : prp_camptabldet)
            if (l.hasColumn(col.trimmed())) columns << col.trimmed();
    } else {
        const QStringList real = tableColumns(table);
        for (const QString& col : l.columns())
            if (real.contains(col)) columns << col;
    }
    for (int r = 0; r < l.rowCount(); ++r) {
        ColumnValues values;
        for (const QString& col : columns) values.emplace_back(col, l.value(r, col));
        if (!cb().met_actudetasql(l, r, values)) return Outcome::CallbackRefused;
        QString problem;
        if (!columnsExist(table, values, &problem)) {
            failWith(c, problem);
            return Outcome::StatementFailed;
        }
        if (!insertRow(c, table, values)) return Outcome::StatementFailed;
    }
    return Outcome::Done;
}

bool cmgmantedetalle::deleteDetails(Connection& c, const SaveStatement& s) {
    return deleteRows(c, prp_nomtabladet.trimmed(), detailCondition(s), 0);
}

std::optional<bool> cmgmantedetalle::runOwnSave(MaintenanceAction a, Params* key) {
    if (!m_saveProcess) return std::nullopt;
    const SaveAnswer answer = m_saveProcess(a, [this, a](const Params& saved) { return writeSaveAudit(a, saved); });
    if (!answer.ok) return false;
    *key = answer.key;
    return true;
}
