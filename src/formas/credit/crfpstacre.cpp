/*
 * Describes the credit status catalogue as data and leaves the work to the shared catalogue
 * screen. statusSpec() fills one CatalogueSpec with the table, key, fields, messages, search and
 * print layout, and the constructor passes it to CatalogueScreen and sets the window title.
 */
#include "crfpstacre.h"

#include "CreditCatalogue.h"

#include "schema/credit/CreditCatalogues.h"

namespace {

CatalogueSpec statusSpec() {
    using namespace credit;
    CatalogueSpec s;
    s.screen = QStringLiteral("crfpstacre");
    s.table = QStringLiteral("crstatcred");
    // Set before the fields, the saved and printed columns, the dependants and the search, since
    // those copy its value; assigned later, they would hold an empty name.
    s.keyColumn = QStringLiteral("cstatuscre");
    s.keyWidth = 3;
    s.padEmptyCode = true;
    s.descritabla = QStringLiteral("Estatus del crédito");
    s.columnDefs = &schema::credit::statusColumns();
    Field excluded{QStringLiteral("optcexclucart"), QStringLiteral("Excluye de los informes de cartera"), FieldKind::Option};
    excluded.column = QStringLiteral("cexclucart");
    // The captions and the codes below run in parallel: "Sí" pairs with S and "No" with N, so both
    // lists must change together.
    excluded.options = {QStringLiteral("Sí"), QStringLiteral("No")};
    excluded.values = {QStringLiteral("S"), QStringLiteral("N")};
    excluded.otherwise = QStringLiteral("N");
    s.fields = {
        {QStringLiteral("txtcstatuscre"), QStringLiteral("Código de estatus del crédito"), FieldKind::Text, 3, {}, s.keyColumn},
        {QStringLiteral("txtcdetastatu"), QStringLiteral("Descripción del estatus"), FieldKind::Text, 30, {},
         QStringLiteral("cdetastatu")},
        excluded,
    };
    s.updateColumns = {s.keyColumn, QStringLiteral("cdetastatu"), QStringLiteral("cexclucart")};
    s.untrimmedColumns = {QStringLiteral("cdetastatu")};
    s.newValues = {{QStringLiteral("cexclucart"), Value(QStringLiteral("S"))}};
    s.emptyCode = {QStringLiteral("El código del estatus está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetastatu"), {QStringLiteral("La descripción del estatus está vacia"), kMissingTitle}}};
    // The same column name is used for the four tables, so a table that names its status column
    // differently needs its own entry.
    for (const char* t : {"crhsolicre", "crhprestam", "crprestamo", "crsolicred"})
        s.dependants.push_back({QString::fromLatin1(t), s.keyColumn});
    s.refusal = {kCannotDelete, QStringLiteral("Error"), Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search.prp_nombtabla = s.table;
    // Columns, headings and widths match by position: cstatuscre has 195 and cdetastatu 300. The
    // column count below must agree with them.
    s.search.prp_tiposbusq = QStringLiteral("cstatuscre,cdetastatu");
    s.search.prp_encabezados = QStringLiteral("Código del Status,Descripción");
    s.search.prp_anchos = QStringLiteral("195,300");
    s.search.prp_columnas = 2;
    s.search.prp_campollave = s.keyColumn;
    s.search.prp_titbusqueda = QStringLiteral("Buscar Status de Crédito");
    s.printColumns = {s.keyColumn, QStringLiteral("cdetastatu"), QStringLiteral("cexclucart")};
    s.printLayout = QStringLiteral("crrestacre");
    s.printFailure = {kWrongReportData, QStringLiteral("Error al Generar Reporte")};
    return s;
}

}  // namespace

crfpstacre::crfpstacre(QWidget* parent) : CatalogueScreen(statusSpec(), parent) {
    setWindowTitle(QStringLiteral("Estatus de Crédito"));
}
