// The chart of accounts screen: the look-ups of the chart and of the previous chart, and
// the account handed over by the account look-up window.
#include "cofpcatalo.h"
#include "services/SqlErrors.h"

#include "ChartMaintenanceGroup.h"

#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

namespace {

const QString kSqlErrorTitle = QStringLiteral("Error ejecutando sentencia SQL");

void showSqlError(const QString& error) {
    Dialogs::current().message(sqlErrorMessage(error), kSqlErrorTitle, Dialogs::Icon::Exclamation);
}

}  // namespace

bool cofpcatalo::readCodeMask(QString* mask) {
    Connection* c = dbOrNull();
    Cursor row;
    if (!c || !c->exec(QStringLiteral("SELECT cmascaraco FROM coparametr LIMIT 1"), {}, &row)) {
        showSqlError(c ? c->lastError() : QString());
        return false;
    }
    *mask = row.isEmpty() ? QString() : text::rtrim(row.value(0, 0).toString());
    return true;
}

void cofpcatalo::onSearch() {
    QString mask;
    if (!readCodeMask(&mask)) return;
    chartrules::ChartLookup lookup;
    QString error;
    if (!chartrules::chartLookup(db(), fnc_eselcliente(QStringLiteral("E048")), mask, &lookup, &error)) {
        showSqlError(error);
        return;
    }
    BUSQUEDAS s(this);
    s.prp_nombtabla = lookup.table;
    s.prp_tiposbusq = lookup.columns;
    s.prp_encabezados = lookup.headers;
    s.prp_anchos = lookup.widths;
    s.prp_columnas = lookup.columnCount;
    s.prp_campollave = lookup.key;
    s.prp_titbusqueda = lookup.title;
    s.prp_mascaras = lookup.masks;
    s.prp_ordeninicial = 1;
    if (!s.init()) return;
    if (s.show() == 1) m_grp->met_actbusqueda({text::rtrim(s.prp_valorllave.toString())});
}

void cofpcatalo::buscarReferencia() {
    QString mask;
    if (!readCodeMask(&mask)) return;
    // The headings, widths, title and masks of the chart's own look-up, over the
    // previous chart (one row per account: its code is its key).
    chartrules::ChartLookup lookup;
    if (!chartrules::chartLookup(db(), false, mask, &lookup)) return;
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("cocataante a JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda");
    s.prp_tiposbusq = QStringLiteral("a.ccuentacon, a.cdescripci, m.cdescmoned, a.crangocont");
    s.prp_encabezados = lookup.headers;
    s.prp_anchos = lookup.widths;
    s.prp_columnas = lookup.columnCount;
    s.prp_campollave = QStringLiteral("ccuentacon");
    s.prp_titbusqueda = lookup.title;
    s.prp_mascaras = lookup.masks;
    if (!s.init()) return;
    if (s.show() == 1) Txtcctaconref->setValue(text::rtrim(s.prp_valorllave.toString()));
}

void cofpcatalo::buscacuenta() {
    // An account picked while an account is being entered or changed waits: the edit
    // would otherwise be lost.
    if (m_grp->mode() != MaintenanceGroup::Mode::Browse) return;
    const QString code = text::rtrim(PublicVariables::value(QStringLiteral("vpbc_valorllave")).toString());
    if (code.isEmpty()) return;
    m_grp->met_actbusqueda({code});
}
