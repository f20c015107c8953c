#include "crfpgarant.h"

#include "CreditCatalogue.h"

#include "clases/controls/txtdetalle.h"
#include "schema/credit/CreditCatalogues.h"

namespace {

const QString kTable = QStringLiteral("crcodgaran");
const QString kPercentage = QStringLiteral("txtnvalorprop");

CatalogueSpec guaranteeSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfpgarant"), kTable, QStringLiteral("ccodigogar"), 4,
                                    QStringLiteral("Códigos de garantías"), &schema::credit::guaranteeTypeColumns());
    const Field negotiable = yesNoOption(QStringLiteral("optcdocunegoc"), QStringLiteral("Negociable gestiones financieras"),
                                         QStringLiteral("cdocunegoc"));
    s.fields = {
        {QStringLiteral("txtccodigogar"), QStringLiteral("Código del tipo de garantía"), FieldKind::Text, 4, {}, s.keyColumn},
        {QStringLiteral("txtcdetagaran"), QStringLiteral("Descripción del tipo de garantía"), FieldKind::Text, 30, {},
         QStringLiteral("cdetagaran")},
        {kPercentage, QStringLiteral("Porcentaje valor de la garantía proporcional al crédito"), FieldKind::Amount, 6,
         QStringLiteral("999.99"), QStringLiteral("nvalorprop")},
        negotiable,
        createdField(),
        modifiedField(QStringLiteral("Fecha de modicifación")),
    };
    s.columns = {s.keyColumn, QStringLiteral("cdetagaran"), QStringLiteral("nvalorprop"), QStringLiteral("cdocunegoc"),
                 QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi")};
    s.updateColumns = s.columns.mid(1);
    stampDates(s);
    s.newValues = {{QStringLiteral("nvalorprop"), Value(0)}, {QStringLiteral("cdocunegoc"), Value(QStringLiteral("S"))}};
    s.emptyCode = {QStringLiteral("El código de la garantía está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetagaran"),
                       {QStringLiteral("La descripción de la garantía está vacia"), kMissingTitle}}};
    for (const char* t : {"crgaraxlin", "crgaransol", "crgarantia", "crhgaranti", "crhgarasol"})
        s.dependants.push_back({QString::fromLatin1(t), s.keyColumn});
    s.refusal = {kCannotDelete, QStringLiteral("Error"), Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search = codeSearch(s, QStringLiteral("cdetagaran"), QStringLiteral("Código Garantía,Descripción"),
                          QStringLiteral("150,345"), QStringLiteral("Búsqueda del Código de Garantía"));
    s.printCursor = QStringLiteral("CurGarantia_0602");
    s.printColumns = s.columns;
    s.printLayout = QStringLiteral("crregarant");
    s.printThroughDialog = true;
    s.printFailure = {kNoMatch, QStringLiteral("Error")};
    return s;
}

}  // namespace

crfpgarant::crfpgarant(QWidget* parent) : CatalogueScreen(guaranteeSpec(), parent) {
    setWindowTitle(QStringLiteral("Tipos de Garantía"));
    control<txtdetalle>(kPercentage)->setValid([this] { return leavePercentage(); });
}

bool crfpgarant::leavePercentage() {
    const Decimal v = control<txtdetalle>(kPercentage)->value();
    if (v >= Decimal() && v <= Decimal(100)) return true;
    Dialogs::current().message(QStringLiteral("El valor del porcentaje debe estar entre 0 y 100"),
                               QStringLiteral("Error en datos"), Dialogs::Icon::Exclamation);
    return false;
}

bool crfpgarant::moreSaveChecks() {
    if (control<txtdetalle>(kPercentage)->value() >= Decimal()) return true;
    Dialogs::current().message(QStringLiteral("El porcentaje debe ser mayor que cero"), credit::kMissingTitle,
                               Dialogs::Icon::Information);
    setFocusTo(control<QWidget>(kPercentage));
    return false;
}
