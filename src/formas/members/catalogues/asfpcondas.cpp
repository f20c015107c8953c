/*
 * Describes the member conditions catalogue and words its search with the installation's own
 * terms. The spec is complete at construction except for the search headings and title, which
 * depend on global state and are put together in load. load works on m_search, a copy of the
 * spec's search, and searchSpec hands out that copy, so it has no content until load has
 * succeeded.
 */
#include "asfpcondas.h"

#include "services/GlobalState.h"

namespace members {

CatalogueSpec memberConditions() {
    CatalogueSpec s;
    s.screen = QStringLiteral("asfpcondas");
    s.table = QStringLiteral("ascondasoc");
    s.keyColumn = QStringLiteral("ccondasoci");
    s.keyWidth = 2;
    // The caption ends in a blank because the installation's word for a member follows it.
    Field codeField{QStringLiteral("txtccondasoci"), QStringLiteral("Código de la Condición del "), FieldKind::Text, 2, {},
                    QStringLiteral("ccondasoci")};
    codeField.memberWord = 3;
    Field nameField{QStringLiteral("txtcnombconda"), QStringLiteral("Descripción Condición del "), FieldKind::Text, 30,
                    {}, QStringLiteral("cnombconda")};
    nameField.memberWord = 3;
    s.fields = {codeField, nameField};
    // The update writes the code again, unchanged, with the name.
    s.updateColumns = {QStringLiteral("ccondasoci"), QStringLiteral("cnombconda")};
    s.requiredColumns = {QStringLiteral("cnombconda")};
    s.descritabla = QStringLiteral("Condición del Asociado/Cliente");
    s.generotabla = QStringLiteral("F");
    s.emptyCode.text = QStringLiteral("El código no puede quedar vacío");
    s.codeAtSave = CatalogueCodeRule::Required;
    // A condition that a labour condition gives its members stays, like one a member holds.
    s.dependants = {{QStringLiteral("asmaestras"), QStringLiteral("ccondasoci")},
                    {QStringLiteral("ascondlabo"), QStringLiteral("ccondasoci")}};
    s.refusal = {QStringLiteral("La Condición del Asociado no puede ser borrada"), QStringLiteral("Mensaje del sistema"),
                 Dialogs::Icon::Exclamation};
    // Headings and title are left out here on purpose of timing: load adds them once the
    // installation's words can be read.
    s.search.prp_nombtabla = s.table;
    s.search.prp_campollave = s.keyColumn;
    s.search.prp_tiposbusq = QStringLiteral("ccondasoci,cnombconda");
    s.search.prp_anchos = QStringLiteral("150,345");
    s.search.prp_columnas = 2;
    s.printCursor = QStringLiteral("CurCondas_0119");
    s.printLayout = QStringLiteral("asrecondas");
    s.printFailure = {catalogue::printFailureB(), QStringLiteral("Mensaje del sistema")};
    s.formSet = true;
    s.sharedSession = true;
    return s;
}

}  // namespace members

asfpcondas::asfpcondas(QWidget* parent) : CatalogueScreen(members::memberConditions(), parent) {}

bool asfpcondas::load() {
    // A failed base load ends here and leaves m_search as it was.
    if (!CatalogueScreen::load()) return false;
    const GlobalState& g = globals();
    // Table, key, columns and widths come from the spec; only the two texts below are replaced.
    m_search = spec().search;
    // With the word "Socio" this gives "Código de la Condición Socio,Descripción de la Condición
    // Socio". The comma separates the two headings that go with the widths "150,345", so the word
    // itself must not contain one.
    m_search.prp_encabezados = QStringLiteral("Código de la Condición ") + g.vpbc_asociado +
                               QStringLiteral(",Descripción de la Condición ") + g.vpbc_asociado;
    m_search.prp_titbusqueda = QStringLiteral("Busqueda de las condiciones de los ") + g.vpbc_asociados;
    return true;
}
