/*
 * Describes the catalogue of line groups in one CatalogueSpec, which the base class receives at
 * construction. The screen itself adds the tracking of the process under way: a handler on the
 * maintenance group sets prp_tipoproceso after a button has run, and firstSaveChecks reads it to
 * tell an insert from a change. The duplicate check therefore depends on that handler having run
 * when editing began.
 */
#include "crfpclasli.h"

#include "CreditCatalogue.h"

#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/CreditCatalogues.h"

namespace {

const QString kTable = QStringLiteral("crclasilin");

CatalogueSpec groupSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfpclasli"), kTable, QStringLiteral("ccodiclasi"), 3,
                                    QStringLiteral("Código de grupo de líneas de crédito"),
                                    &schema::credit::lineGroupColumns());
    s.fields = {
        {QStringLiteral("txtccodiclasi"), QStringLiteral("Código de grupo de línea"), FieldKind::Text, 3, {}, s.keyColumn},
        {QStringLiteral("txtcdetaclasi"), QStringLiteral("Descripción del grupo"), FieldKind::Text, 30, {},
         QStringLiteral("cdetaclasi")},
    };
    // The key is among the updated columns here, unlike on the concepts screen.
    s.updateColumns = {s.keyColumn, QStringLiteral("cdetaclasi")};
    s.emptyCode = {QStringLiteral("El código del Grupo de Líneas está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetaclasi"),
                       {QStringLiteral("La descripción del Grupo de Líneas está vacia"), kMissingTitle}}};
    s.dependants = {{QStringLiteral("crcodlinea"), s.keyColumn}};
    s.refusal = {QStringLiteral("No se puede borrar el registro ya que se está utilizando\n"
                                "       en los parámetros de líneas de crédito"),
                 kSystemTitle, Dialogs::Icon::Exclamation};
    // codeSearch copies the table and key out of `s`, so it must come after catalogueSpec has
    // filled them.
    s.search = codeSearch(s, QStringLiteral("cdetaclasi"), QStringLiteral("Código de Grupo de Línea,Descripción"),
                          QStringLiteral("195,300"), QStringLiteral("Buscar Grupos de Línea"));
    s.printColumns = {s.keyColumn, QStringLiteral("cdetaclasi")};
    s.printLayout = QStringLiteral("crreclasli");
    s.printFailure = {kWrongReportData, QStringLiteral("Inconsistencia al Generar Reporte")};
    return s;
}

}  // namespace

crfpclasli::crfpclasli(QWidget* parent) : CatalogueScreen(groupSpec(), parent) {
    setWindowTitle(QStringLiteral("Grupos de Líneas de Crédito"));
    // The kind of the button that opened the editing stays while the editing lasts, so a
    // refused save leaves it for the next attempt.
    connect(grp(), &MaintenanceGroup::buttonRun, this, [this](int option, bool) {
        // The mode decides, and the button counts only in Browse. While the mode is New, whatever
        // button ran gives "I"; back in Browse, Delete gives "B" and the others "C".
        switch (grp()->mode()) {
        case MaintenanceGroup::Mode::New: prp_tipoproceso = QStringLiteral("I"); break;
        case MaintenanceGroup::Mode::Modify: prp_tipoproceso = QStringLiteral("M"); break;
        case MaintenanceGroup::Mode::Browse:
            prp_tipoproceso = option == MaintenanceGroup::Delete ? QStringLiteral("B") : QStringLiteral("C");
            break;
        }
    });
}

// A look-up that cannot run stops the save: its answer would say nothing of a duplicate.
bool crfpclasli::firstSaveChecks() {
    const int found = credit::rowExists(kTable, spec().keyColumn, code());
    if (found < 0) {
        // Must follow the look-up directly, because it copies the connection's last statement to
        // the clipboard.
        credit::showFailedLookup(credit::kSystemTitle);
        return false;
    }
    // A stored row is a duplicate only for an insert. With code 005 already stored, a new record
    // is refused and the focus returns to the code, while a modification goes on because the row
    // found is its own.
    if (found == 1 && prp_tipoproceso == u'I') {
        Dialogs::current().message(QStringLiteral("Ya existe un Grupo de Líneas con ese código"), credit::kSystemTitle,
                                   Dialogs::Icon::Exclamation);
        setFocusTo(codeBox());
        return false;
    }
    return true;
}
