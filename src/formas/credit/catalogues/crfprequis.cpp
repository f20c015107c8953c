/*
 * Describes the requirements catalogue as data and adds the checks that data cannot express,
 * leaving the rest of the screen's work to CatalogueScreen. requirementSpec turns the
 * installation's column set into a CatalogueSpec, which the constructor hands to the base before
 * hooking up the description and priority boxes. A taken code is looked up twice, on entering the
 * description of a new row and again on saving, while a taken priority is looked up on leaving its
 * box. Only the lookup made by the save stops the user when it fails.
 */
#include "crfprequis.h"

#include "CreditCatalogue.h"

#include "clases/controls/txtdetalle.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/CreditCatalogues.h"
#include "services/Runners.h"

#include <QEvent>

namespace {

const QString kTable = QStringLiteral("crcodrequi");
const QString kDescription = QStringLiteral("txtcdetarequi");
const QString kPriority = QStringLiteral("txtnprioridad");
const QString kNoticeTitle = QStringLiteral("Mensaje");

CatalogueSpec requirementSpec(const RequirementColumns& columns) {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfprequis"), kTable, QStringLiteral("ccodigoreq"), 4,
                                    QStringLiteral("Códigos de requisitos"), &schema::credit::requirementColumns());
    const QString digital = QStringLiteral("Permite carga de documento digital");
    // Both document boxes are described for every installation, with one caption and different
    // columns. What is read and written is set below by columns.read and columns.update, and the
    // constructor decides which box is seen.
    s.fields = {
        {QStringLiteral("txtccodigoreq"), QStringLiteral("Código del requisito"), FieldKind::Text, 4, {}, s.keyColumn},
        {kDescription, QStringLiteral("Descripción del requisito"), FieldKind::Text, 50, {}, QStringLiteral("cdetarequi")},
        {kPriority, QStringLiteral("Prioridad del requisito"), FieldKind::Amount, 5, QStringLiteral("99999"),
         QStringLiteral("nprioridad")},
        {QStringLiteral("chkmuestraweb"), QStringLiteral("Se solicita en varevud ir evovu"), FieldKind::Check, 0, {},
         QStringLiteral("csoliciweb")},
        {QStringLiteral("chkcpermidocu"), digital, FieldKind::Check, 0, {}, QStringLiteral("cpermidocu")},
        {QStringLiteral("chkcpermidocu_pomeli"), digital, FieldKind::Check, 0, {}, QStringLiteral("CDocuEnDig")},
        createdField(),
        modifiedField(),
    };
    s.columns = columns.read;
    s.updateColumns = columns.update;
    stampDates(s);
    s.emptyCode = {QStringLiteral("El código del requisito está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetarequi"),
                       {QStringLiteral("La descripción del requisito está vacia"), kMissingTitle}}};
    s.dependants = {{QStringLiteral("crrequxlin"), s.keyColumn}};
    s.refusal = {kCannotDelete, QStringLiteral("Error"), Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search = codeSearch(s, QStringLiteral("cdetarequi"), QStringLiteral("Código del Requisito,Descripción"),
                          QStringLiteral("150,345"), QStringLiteral("Busqueda de los requisitos"));
    s.printCursor = QStringLiteral("CurRequisito_0604");
    s.printColumns = {s.keyColumn, QStringLiteral("cdetarequi"), QStringLiteral("nprioridad"), QStringLiteral("dfechacrea"),
                      QStringLiteral("dfechamodi")};
    // The code settles ties, so two requirements with priority 3 print in code order.
    s.printOrder = QStringLiteral("nprioridad, ccodigoreq");
    s.printLayout = QStringLiteral("crrerequis");
    s.printFailure = {kNoMatch, QStringLiteral("Error")};
    return s;
}

}  // namespace

// requirementColumnsFor is called twice because the base is built before m_columns, so the member
// cannot be passed to it.
crfprequis::crfprequis(const Installation& in, QWidget* parent)
    : CatalogueScreen(requirementSpec(requirementColumnsFor(in)), parent), m_columns(requirementColumnsFor(in)) {
    setWindowTitle(QStringLiteral("Requisitos de Crédito"));
    // Whether the requirement is asked for in the online service is kept, not shown.
    fields()->setShown(QStringLiteral("chkmuestraweb"), false);
    // At most one box is shown, the one documentBox names; a value matching neither hides both.
    for (const char* box : {"chkcpermidocu", "chkcpermidocu_pomeli"})
        fields()->setShown(QString::fromLatin1(box), m_columns.documentBox == QLatin1String(box));
    control<QWidget>(kDescription)->installEventFilter(this);
    control<txtdetalle>(kPriority)->setValid([this] { return leavePriority(); });
}

// MAX returns one row even on an empty table, holding a null, hence the 1; a highest of 12 gives
// 13. The 0 stands for a failed read.
qint64 crfprequis::nextPriority() {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT MAX(nprioridad) FROM crcodrequi"), {}, &r) != 1 || r.isEmpty()) return 0;
    const Value highest = r.value(0, 0);
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

// The base step runs first so that the proposal is the last value written to the priority.
void crfprequis::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    form().setValue(QStringLiteral("nprioridad"), Value(nextPriority()));
}

// Entering the description of a new requirement tells at once when its code is taken; a
// failed look-up says nothing (the save looks again).
bool crfprequis::eventFilter(QObject* watched, QEvent* event) {
    // The mode is tested before the query, so outside a new row no lookup is made. watched is not
    // compared: another widget given this filter would run the same check.
    if (event->type() == QEvent::FocusIn && grp()->mode() == MaintenanceGroup::Mode::New
        && credit::rowExists(kTable, spec().keyColumn, code()) == 1) {
        Dialogs::current().message(QStringLiteral("Ya existe otro requisito con el codigo ") + code(), kNoticeTitle,
                                   Dialogs::Icon::Information);
        setFocusTo(codeBox());
    }
    return CatalogueScreen::eventFilter(watched, event);
}

// The requirement's own code is left out of the search, otherwise a stored one would clash with
// itself. With priority 5 held by 0002, 0003 cannot leave the box with 5 but 0002 can. A failed
// query lets the focus go.
bool crfprequis::leavePriority() {
    Cursor other;
    const Value priority = form().value(QStringLiteral("nprioridad"));
    const int r = sqlqry(QStringLiteral("SELECT 1 FROM crcodrequi WHERE nprioridad = ? AND ccodigoreq <> ? LIMIT 1"),
                         {priority, code()}, &other);
    if (r != 1 || other.isEmpty()) return true;
    Dialogs::current().message(QStringLiteral("Ya existe otro requisito con esa prioridad"), kNoticeTitle,
                               Dialogs::Icon::Information);
    return false;
}

bool crfprequis::firstSaveChecks() {
    const int found = credit::rowExists(kTable, spec().keyColumn, code());
    if (found < 0) {
        credit::showFailedLookup(credit::kSystemTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    // A found row is a duplicate only while proptipotransac() is true; otherwise it is the stored
    // requirement itself. A failed lookup has already ended the save in both cases.
    if (found == 1 && grp()->proptipotransac()) {
        Dialogs::current().message(QStringLiteral("Requisito de crédito duplicado"), credit::kSystemTitle,
                                   Dialogs::Icon::Exclamation);
        setFocusTo(codeBox());
        return false;
    }
    return true;
}

bool crfprequis::moreSaveChecks() {
    if (control<txtdetalle>(kPriority)->value() >= Decimal()) return true;
    Dialogs::current().message(QStringLiteral("La prioridad debe ser mayor que cero"), credit::kMissingTitle,
                               Dialogs::Icon::Information);
    setFocusTo(control<QWidget>(kPriority));
    return false;
}
