#include "asfppuesto.h"

#include "SimpleCatalogues.h"

#include "services/Runners.h"

namespace {

const QString kKind = QStringLiteral("04");

CatalogueSpec positions() {
    CatalogueSpec s = members::simpleCatalogue(QStringLiteral("asfppuesto"));
    s.fixedColumns = {{QStringLiteral("ctipo"), Value(kKind)}};
    // No message on leaving the code box: an empty box becomes "0000000000", which the
    // save refuses like an empty code. The name is not required.
    s.padEmptyCode = true;
    s.codeAtSave = CatalogueCodeRule::Refused;
    s.requiredColumns.clear();
    s.formSet = true;
    s.sharedSession = true;
    return s;
}

}  // namespace

asfppuesto::asfppuesto(QWidget* parent) : CatalogueDialog(positions(), parent) {}

void asfppuesto::met_actuobjssql() {
    CatalogueDialog::met_actuobjssql();
    m_mode.clear();
}

void asfppuesto::met_actuobjsinc() {
    CatalogueDialog::met_actuobjsinc();
    m_mode = QStringLiteral("N");
}

void asfppuesto::met_actuobjsmod() {
    CatalogueDialog::met_actuobjsmod();
    m_mode = QStringLiteral("E");
}

bool asfppuesto::moreSaveChecks() {
    if (m_mode != QLatin1String("N")) return true;
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT ccodigo FROM gecodigosv WHERE ctipo = ? AND ccodigo = ? LIMIT 1"),
                         {kKind, code()}, &found);
    if (r == 0) {
        // The check could not run: nothing is saved, and the user learns why.
        prc_menerrorsql();
        return false;
    }
    if (r == 1 && !found.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Eete registro ya existe."), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Stop);
        setFocusTo(codeBox());
        return false;
    }
    return true;
}
