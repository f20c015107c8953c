/*
 * Supplies the credit status catalogue purely as data: statusSpec fills a CatalogueSpec and the
 * constructor passes it to CatalogueScreen, which does all the work, since no method is overridden
 * here.
 */
#include "crfpstacre.h"

#include "CreditCatalogue.h"

#include "schema/credit/CreditCatalogues.h"

namespace {

CatalogueSpec statusSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfpstacre"), QStringLiteral("crstatcred"),
                                    QStringLiteral("cstatuscre"), 3, QStringLiteral("Estatus del crédito"),
                                    &schema::credit::statusColumns());
    const Field excluded = yesNoOption(QStringLiteral("optcexclucart"), QStringLiteral("Excluye de los informes de cartera"),
                                       QStringLiteral("cexclucart"));
    s.fields = {
        {QStringLiteral("txtcstatuscre"), QStringLiteral("Código de estatus del crédito"), FieldKind::Text, 3, {},
         s.keyColumn},
        {QStringLiteral("txtcdetastatu"), QStringLiteral("Descripción del estatus"), FieldKind::Text, 30, {},
         QStringLiteral("cdetastatu")},
        excluded,
    };
    // The description and the option appear in the fields, in this list and in printColumns, so a
    // new column has to be added to each list where it should take part.
    s.updateColumns = {s.keyColumn, QStringLiteral("cdetastatu"), QStringLiteral("cexclucart")};
    s.untrimmedColumns = {QStringLiteral("cdetastatu")};
    // A new status starts with "S", excluded from the portfolio reports, until the user chooses
    // "No".
    s.newValues = {{QStringLiteral("cexclucart"), Value(QStringLiteral("S"))}};
    s.emptyCode = {QStringLiteral("El código del estatus está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetastatu"),
                       {QStringLiteral("La descripción del estatus está vacia"), kMissingTitle}}};
    // The four tables are searched under the same column name as the key, cstatuscre. A table that
    // names its status column differently needs its own pair outside this loop.
    for (const char* t : {"crhsolicre", "crhprestam", "crprestamo", "crsolicred"})
        s.dependants.push_back({QString::fromLatin1(t), s.keyColumn});
    s.refusal = {kCannotDelete, QStringLiteral("Error"), Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search = codeSearch(s, QStringLiteral("cdetastatu"), QStringLiteral("Código del Status,Descripción"),
                          QStringLiteral("195,300"), QStringLiteral("Buscar Status de Crédito"));
    s.printColumns = {s.keyColumn, QStringLiteral("cdetastatu"), QStringLiteral("cexclucart")};
    s.printLayout = QStringLiteral("crrestacre");
    s.printFailure = {kWrongReportData, QStringLiteral("Error al Generar Reporte")};
    return s;
}

}  // namespace

crfpstacre::crfpstacre(QWidget* parent) : CatalogueScreen(statusSpec(), parent) {
    setWindowTitle(QStringLiteral("Estatus de Crédito"));
}
