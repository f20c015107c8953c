/*
 * Keeps a two-list annex screen within one kind by adding ctipoanexo to what the base class
 * prepares. The constructor points the group at coanexocon, the two bar callbacks set the
 * navigation filter, met_actusentsql puts the kind into the statement and the search dialog
 * applies the same condition. All of them take the kind from the member fixed at construction.
 */
#include "AnnexTwoListScreen.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/search/BUSQUEDAS.h"

#include <QLineEdit>

namespace {

const QString kKindColumn = QStringLiteral("ctipoanexo");
constexpr int kCodeLength = 3;
constexpr int kDescriptionLength = 50;

}  // namespace

AnnexTwoListScreen::AnnexTwoListScreen(const QString& kind, QWidget* parent) : frmderechos(parent), m_kind(kind) {
    group()->propnombretabla = QStringLiteral("coanexocon");
    group()->propcampostabla = {QStringLiteral("ccodianexo"), QStringLiteral("cdescripci")};
    group()->prop_ordentabla = {QStringLiteral("coanexocon.ccodianexo")};
    // The columns' own sizes, so that a longer text never reaches the server.
    txtcodigo->setMaxLength(kCodeLength);
    txtdetalle->setMaxLength(kDescriptionLength);
    // No report lists these annexes: the print button is not offered.
    group()->setButtonVisible(MaintenanceGroup::Print, false);
}

void AnnexTwoListScreen::setLinesCarryKind() { prp_condiciondetalle = {{kKindColumn, Value(m_kind)}}; }

SqlFilter AnnexTwoListScreen::kindFilter() const { return {kKindColumn + QStringLiteral(" = ?"), {m_kind}}; }

void AnnexTwoListScreen::met_iniciabarra() {
    frmderechos::met_iniciabarra();
    // Assigned after the base call, so it replaces any filter the base may have left there.
    group()->vpbc_filtrdatos = kindFilter();
}

void AnnexTwoListScreen::met_inibarmante() {
    frmderechos::met_inibarmante();
    group()->vpbc_filtrdatos = kindFilter();
}

bool AnnexTwoListScreen::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (!frmderechos::met_actusentsql(s, a)) return false;
    const Value kind(m_kind);
    // An insert has no row to match, so the kind travels as a column value; for the other actions
    // it narrows the condition instead.
    if (a == MaintenanceAction::Insert) s.vpbc_insertabla.emplace_back(kKindColumn, kind);
    else s.vpbc_conditabla.emplace_back(kKindColumn, kind);
    return true;
}

void AnnexTwoListScreen::onSearch() {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("coanexocon");
    s.prp_tiposbusq = QStringLiteral("ccodianexo,cdescripci");
    s.prp_encabezados = QStringLiteral("Cuenta,Descripción");
    s.prp_anchos = QStringLiteral("150,450");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccodianexo");
    s.prp_titbusqueda = QStringLiteral("Busqueda de Cuentas");
    s.prp_filtrardatos = kKindColumn + QStringLiteral(" = ?");
    s.prp_filtrarparams = {m_kind};
    if (!s.init()) return;
    // The code alone is enough to load the annex, since the search was already limited to this
    // kind. Any result other than 1 leaves the screen as it was.
    if (s.show() == 1) met_ingredatbus({s.prp_valorllave});
}
