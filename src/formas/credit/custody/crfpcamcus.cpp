/*
 * Maintains the guarantee documents of crgarantia on the shared catalogue screen, where operation
 * number and owner together identify a document. The opening arguments choose between two kinds of
 * work: documents of an entity, or a member's document for an operation and member handed over by
 * the opener. load() settles the kind first, and new entries and the save checks then depend on
 * it. On saving, columnValue() turns what the fields show into stored codes, and the key shown
 * afterwards is built with the same conversion. The two look-up windows are built with the screen,
 * receive its session in load(), start in init() and close in unload().
 */
#include "crfpcamcus.h"

#include "formas/credit/catalogues/CreditCatalogue.h"
#include "CustodyLists.h"
#include "GuaranteeDocuments.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbusquesql.h"
#include "schema/credit/GuaranteeSchema.h"
#include "services/Runners.h"

#include <QPushButton>

namespace {

using namespace credit::guarantee;

const QString kScreen = QStringLiteral("crfpcamcus");
const QString kTable = QStringLiteral("crgarantia");
const QString kOperation = QStringLiteral("cnumoperac");
// Second half of the document's key. The table order, the search result and the key after a save
// use the pair in the same order, operation and then owner.
const QString kOwner = QStringLiteral("cpertenece");
const QString kKind = QStringLiteral("ctipogaran");
const QString kMember = QStringLiteral("cidasociad");
const QString kGrade = QStringLiteral("ngradopren");

// The codes saved zero-filled, with their widths (an empty code becomes all zeros).
struct FilledCode {
    const char* column;
    int width;
};
// columnValue() consults this table first. The width decides the stored form: "45" becomes
// "00000045" as cnumertomo and "0000000045" as cnumefolio.
const FilledCode kFilled[] = {{"cnumoperac", 10}, {"ccodigogar", 4}, {"cnumedocum", 10}, {"cnumertomo", 8},
                              {"cnumefolio", 10}, {"cnumerollo", 10}, {"cnumefinca", 10}, {"ccodcustod", 4}};

// Captions and codes match by position, and the last code serves as the otherwise value, which is
// E for both groups of this screen. The list of codes must not be empty, since last() needs an
// element.
Field option(const char* name, const char* caption, const char* column, const QStringList& captions,
             const QStringList& codes) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Option, 0, {}, QString::fromLatin1(column)};
    f.options = captions;
    f.values = codes;
    f.otherwise = codes.last();
    return f;
}

// A null column leaves the field's column name empty. The member's name uses this: it is shown
// here but belongs to asmaestras.
Field text(const char* name, const char* caption, int length, const char* column) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Text, length, {},
            column ? QString::fromLatin1(column) : QString()};
}

CatalogueSpec documentSpec() {
    CatalogueSpec s;
    s.screen = kScreen;
    s.table = kTable;
    s.keyColumn = kOperation;
    s.keyWidth = 10;
    s.descritabla = QStringLiteral("Documentos");
    s.columnDefs = &schema::credit::guaranteeDocumentColumns();
    // An empty operation number is zero-filled like every other code of the document.
    s.padEmptyCode = true;
    s.codeAtSave = CatalogueCodeRule::Required;
    s.panelColumns = 2;
    Field member = text("txtcidasociad", "Cód Asociado:", 10, "cidasociad");
    // The constructor looks the button up by this name to connect it. If the two names differ, the
    // button is not found and gets no action.
    member.buttonName = QStringLiteral("cmdbuscaaso");
    member.tip = QStringLiteral("Buscar el asociado");
    s.fields = {
        text("txtcnumoperac", "Cód. de Operación:", 10, "cnumoperac"),
        {QStringLiteral("cmbccodigogar"), QStringLiteral("Cód. de la Garantía:"), FieldKind::Combo, 30, {},
         QStringLiteral("ccodigogar")},
        {QStringLiteral("txtnvalregara"), QStringLiteral("Valor Real Garantia:"), FieldKind::Amount, 0,
         QStringLiteral("999,999,999.99"), QStringLiteral("nvalregara")},
        {QStringLiteral("txtnvalprgara"), QStringLiteral("Valor Prop. al Mto. Garantía:"), FieldKind::Amount, 0,
         QStringLiteral("999,999,999.99"), QStringLiteral("nvalprgara")},
        text("txtcnumedocum", "Núm. Documento Garantía:", 10, "cnumedocum"),
        text("txtcdocurespa", "Doc. que Respaldado:", 10, "cdocurespa"),
        {QStringLiteral("txtdfecdocume"), QStringLiteral("Fecha del Documento"), FieldKind::Date, 0, {},
         QStringLiteral("dfecdocume")},
        {QStringLiteral("txtdfevecdocu"), QStringLiteral("Fecha del Vencimiento"), FieldKind::Date, 0, {},
         QStringLiteral("dfevecdocu")},
        text("txtcnumertomo", "Número de Tomo:", 8, "cnumertomo"),
        text("txtcnumefolio", "Número de Folio::", 10, "cnumefolio"),
        text("txtcnumerollo", "Número Rollo", 10, "cnumerollo"),
        text("txtcnumefinca", "Número de Finca:", 10, "cnumefinca"),
        text("txtngradopren", "Grado de la Prenda:", 10, "ngradopren"),
        {QStringLiteral("cmbccodcustod"), QStringLiteral("Cód. de la Ubicación:"), FieldKind::Combo, 30, {},
         QStringLiteral("ccodcustod")},
        option("opgctipogaran", "Tipo Garantía:", "ctipogaran", {QStringLiteral("Interno"), QStringLiteral("Externo")},
               {QStringLiteral("I"), QStringLiteral("E")}),
        option("opgcpertenece", "Pertenece a:", "cpertenece", {QStringLiteral("Asociado"), QStringLiteral("Entidad")},
               {QStringLiteral("A"), QStringLiteral("E")}),
        member,
        text("txtnombreaso", "Asociado:", 50, nullptr),
    };
    s.columns = schema::credit::guaranteeDocumentScreenColumns();
    s.updateColumns = s.columns;
    // Neither is for typing: the owner is set in code from the kind of work, and the name follows
    // from the member's id.
    s.lockedFields = {QStringLiteral("opgcpertenece"), QStringLiteral("txtnombreaso")};
    s.printsOwn = true;
    // The search is the document look-up of the screen's own.
    s.search.prp_nombtabla = kTable;
    return s;
}

// The descriptions stand apart from the main fields because the constructor adds them as a panel
// of their own. Field and column share the number, so i = 3 gives txtcdescriga3 for cdescriga3.
std::vector<Field> descriptionFields() {
    std::vector<Field> out;
    for (int i = 1; i <= 5; ++i)
        out.push_back({QStringLiteral("txtcdescriga%1").arg(i), QStringLiteral("Desc. de la Garantía (%1):").arg(i),
                       FieldKind::Text, 240, {}, QStringLiteral("cdescriga%1").arg(i)});
    return out;
}

// The title is the one from credit::guarantee, "Validando"; the constant of the same name in
// credit::custody ends in three dots and is a different text.
void tell(const QString& text) { Dialogs::current().message(text, kValidating, Dialogs::Icon::Information); }

}  // namespace

crfpcamcus::crfpcamcus(QWidget* parent) : CatalogueScreen(documentSpec(), parent) {
    setWindowTitle(QStringLiteral("Documentos de Garantía"));
    addPanel(descriptionFields(), QStringLiteral("shadescripciones"));
    // The grade is typed as text but saved as a number by columnValue(), so it is limited to ten
    // digits here.
    credit::digitsOnly(control<QLineEdit>(QStringLiteral("txtngradopren")), 10);
    auto* member = control<txttexcarc>(QStringLiteral("txtcidasociad"));
    // The check returns true whatever the id is, so the user can leave the field. An unknown
    // member just empties the name here and is refused by moreSaveChecks() when a new document is
    // saved.
    setLeaveCheck(member, [this] {
        showMemberName();
        return true;
    });
    if (auto* button = findChild<QPushButton*>(QStringLiteral("cmdbuscaaso")))
        connect(button, &QPushButton::clicked, this, &crfpcamcus::openMemberLookup);
    buildLookups();
}

// Defined here, where frmbusquesql is a complete type, because the look-ups are held by unique_ptr
// and deleting them needs the full class.
crfpcamcus::~crfpcamcus() = default;

// Prepares both look-ups without reading anything. They have no session until load() provides it,
// and their first rows are read in init().
void crfpcamcus::buildLookups() {
    const QString word = memberWord();
    // Windows of their own (not children), so that showing one can disable this form.
    m_memberLookup = std::make_unique<frmbusquesql>();
    frmbusquesql& m = *m_memberLookup;
    m.setObjectName(QStringLiteral("crbusdocu2"));
    m.prp_nombretabla = QStringLiteral("asmaestras");
    m.prp_campostabla = QStringLiteral("cidasociad,cnombreaso");
    m.prp_llaveprinci = kMember;
    m.prp_ordentablas = kMember;
    m.prp_aliastablac = QStringLiteral("curbusdocu2");
    m.prp_captionform = QStringLiteral("Busqueda de los Asociados");
    m.setOrderList({{QStringLiteral(" Cód. ") + word, kMember},
                    {QStringLiteral(" Nombre del") + word, QStringLiteral("cnombreaso")}});
    // Headings and widths follow the order of prp_campostabla: id 120, name 340.
    m.setGridColumns({QStringLiteral("Cód. del") + word, QStringLiteral("Nombre del") + word}, {120, 340});
    // The accepted key is ignored because the row holds both id and name. Filling both boxes from
    // it keeps them in step without another read of the member.
    connect(&m, &frmbusquesql::keyAccepted, this, [this](const Value&) {
        Cursor& rows = m_memberLookup->results();
        control<txttexcarc>(QStringLiteral("txtcidasociad"))->setValue(rows.value(QStringLiteral("cidasociad")).toString().trimmed());
        control<txttexcarc>(QStringLiteral("txtnombreaso"))->setValue(rows.value(QStringLiteral("cnombreaso")).toString().trimmed());
    });
    // Queued: the screen is enabled again first.
    connect(&m, &QDialog::finished, this, [this] { setFocusTo(control<QWidget>(QStringLiteral("txtcidasociad"))); },
            Qt::QueuedConnection);

    // Documents with their member's name; a document whose member is unknown is listed
    // with an empty name.
    m_documentLookup = std::make_unique<frmbusquesql>();
    frmbusquesql& d = *m_documentLookup;
    d.setObjectName(QStringLiteral("crbudocum2"));
    // A subquery stands in the place of a table name, so the look-up can list and order by the
    // joined name like a plain column. COALESCE turns the null of an unmatched member into an
    // empty text.
    d.prp_nombretabla = QStringLiteral(
        "(SELECT g.cnumoperac, g.cpertenece, COALESCE(m.cnombreaso, '') AS cnombreaso FROM crgarantia g"
        " LEFT JOIN asmaestras m ON m.cidasociad = g.cidasociad) documentos");
    d.prp_campostabla = QStringLiteral("cnumoperac,cnombreaso,cpertenece");
    d.prp_llaveprinci = kOperation;
    d.prp_ordentablas = kOperation;
    d.prp_aliastablac = QStringLiteral("curbudocum2");
    d.prp_captionform = QStringLiteral("Busqueda de Documentos");
    d.setOrderList({{QStringLiteral(" Num. Operación "), kOperation},
                    {QStringLiteral(" Nombre del") + word, QStringLiteral("cnombreaso")}});
    d.setGridColumns({QStringLiteral("Numero Operación"), QStringLiteral("Nombre del") + word,
                      QStringLiteral("Pertecene a")},
                     {80, 300, 80});
    // The accepted key is just the operation number, which does not tell a member's document from
    // an entity's. The owner is taken from the same row so that the search receives the full key.
    connect(&d, &frmbusquesql::keyAccepted, this, [this](const Value& key) {
        const QString owner = m_documentLookup->results().value(kOwner).toString();
        grp()->met_actbusqueda({Value(key.toString()), Value(owner)});
    });
}

// Decides the kind of work and, for kind 2, checks what the opener handed over. Returning false
// makes load() stop, after the reason has been shown.
bool crfpcamcus::settleKind() {
    bool number = false;
    const int kind = arguments().value(0).trimmed().toInt(&number);
    // "2" gives kind 2; a missing, non-numeric or other first argument gives kind 1. value()
    // returns an empty text for a position that does not exist, so opening from the menu without
    // arguments ends here as kind 1.
    m_kind = number && kind == 2 ? 2 : 1;
    if (m_kind == 1) return true;
    // Kind 2 works for the operation and member its opener hands over, both on record.
    m_operation = zeroFilled(arguments().value(1), 10);
    m_member = arguments().value(2).trimmed();
    // The operation is tested as it arrived, not through m_operation: zero-filling turns an empty
    // text into "0000000000", which would pass as a number.
    if (arguments().value(1).trimmed().isEmpty() || m_member.isEmpty()) {
        tell(QStringLiteral("Los documentos del") + memberWord()
               + QStringLiteral("se registran desde la operación de crédito que los respalda"));
        return false;
    }
    const int loan = credit::rowExists(QStringLiteral("crprestamo"), kOperation, m_operation);
    QString name;
    // After a failed loan read the member is not looked up. The 0 used instead is not reported as
    // a missing member, because the failure test below comes before the tests for missing records.
    const int found = loan < 0 ? 0 : memberName(m_member, QStringLiteral("cnombreaso"), &name);
    if (loan < 0 || found < 0) {
        prc_menerrorsql();
        return false;
    }
    if (loan == 0) {
        tell(QStringLiteral("No existe la operación de crédito ") + m_operation);
        return false;
    }
    if (found == 0) {
        tell(QStringLiteral("No existe el") + memberWord() + m_member);
        return false;
    }
    return true;
}

// The arguments are checked before anything else is read. The lists and the look-ups' session are
// in place before the base class loads, and a failure on the way ends the load with false.
bool crfpcamcus::load() {
    if (!settleKind()) return false;
    Cursor types, entities;
    if (!readGuaranteeTypes(&types) || !readCustodyEntities(&entities)) {
        prc_menerrorsql();
        return false;
    }
    control<cmbingrsql>(QStringLiteral("cmbccodigogar"))->setRowSource(types, {QStringLiteral("detalle")},
                                                                       QStringLiteral("ccodigogar"));
    control<cmbingrsql>(QStringLiteral("cmbccodcustod"))->setRowSource(entities, {QStringLiteral("detalle")},
                                                                       QStringLiteral("ccodcustod"));
    m_memberLookup->setDataSession(&session());
    m_documentLookup->setDataSession(&session());
    return CatalogueScreen::load();
}

bool crfpcamcus::init() {
    // Each look-up reads its first rows now and waits hidden; one that cannot start (it
    // said why) leaves the screen usable.
    m_memberLookup->init();
    m_documentLookup->init();
    return true;
}

// The look-ups are windows without a parent, so closing this form does not close them by itself.
void crfpcamcus::unload() {
    m_memberLookup->close();
    m_documentLookup->close();
}

// The order is set after the base call so that it is the one that stands. It needs both columns,
// because the operation number alone does not identify a document.
void crfpcamcus::met_ejeciniciar() {
    CatalogueScreen::met_ejeciniciar();
    grp()->prop_ordentabla = {kTable + QStringLiteral(".cnumoperac"), kTable + QStringLiteral(".cpertenece")};
}

// The result is ignored on purpose of simplicity for display: an empty id, an unknown member and a
// failed read all leave the name empty, and no message appears.
void crfpcamcus::showMemberName() {
    QString name;
    memberName(control<txttexcarc>(QStringLiteral("txtcidasociad"))->value(), QStringLiteral("cnombreaso"), &name);
    control<txttexcarc>(QStringLiteral("txtnombreaso"))->setValue(name);
}

// The name is not a column of the document, so it is read again after the base class has refreshed
// the fields.
void crfpcamcus::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    showMemberName();
}

// Prepares a new document. Kind 1 starts as an entity's document with the operation open for
// typing; kind 2 starts as a member's document with operation and member already filled in.
void crfpcamcus::met_actuobjsinc() {
    auto* issued = control<txtfechas>(QStringLiteral("txtdfecdocume"));
    auto* due = control<txtfechas>(QStringLiteral("txtdfevecdocu"));
    // Taken before the base call, because they are put back after it; read later, they would be
    // whatever the base class left in the fields.
    const QDate issuedShown = issued->date(), dueShown = due->date();
    CatalogueScreen::met_actuobjsinc();
    // The dates keep the ones last shown; the pledge grade starts at 0.
    issued->setDate(issuedShown);
    due->setDate(dueShown);
    control<txttexcarc>(QStringLiteral("txtngradopren"))->setValue(QStringLiteral("0"));
    auto* owner = control<optiongroupqx>(QStringLiteral("opgcpertenece"));
    auto* operation = control<txttexcarc>(QStringLiteral("txtcnumoperac"));
    auto* member = control<txttexcarc>(QStringLiteral("txtcidasociad"));
    if (m_kind == 1) {
        // Option 2 is "Entidad", saved as E; option 1, used below for kind 2, is "Asociado", saved
        // as A.
        owner->setValue(2);
        setFocusTo(operation);
        return;
    }
    owner->setValue(1);
    operation->setValue(m_operation);
    member->setValue(m_member);
    showMemberName();
    // settleKind() found this operation and this member on record. Locking them keeps the document
    // on the pair that was checked.
    for (const char* locked : {"txtcnumoperac", "txtcidasociad"}) fields()->setFieldEnabled(QString::fromLatin1(locked), false);
    auto* types = control<cmbingrsql>(QStringLiteral("cmbccodigogar"));
    // The guard covers an empty list of guarantee types, which has no first row to choose.
    if (types->count() > 0) types->setCurrentIndex(0);
    setFocusTo(types);
}

void crfpcamcus::met_actuobjsmod() {
    // A stored document only moves to another custody entity.
    form().setAllEnabled(false);
    // This must follow the call that disables everything; in the reverse order the custody entity
    // would be locked too.
    fields()->setFieldEnabled(QStringLiteral("cmbccodcustod"), true);
    setFocusTo(control<QWidget>(QStringLiteral("cmbccodcustod")));
}

// Option 1 gives A and any other value gives E, the same fallback that option() sets for the
// group. Saving and the key after the save both use this method.
QString crfpcamcus::owner() const {
    return control<optiongroupqx>(QStringLiteral("opgcpertenece"))->value() == 1 ? QStringLiteral("A")
                                                                                : QStringLiteral("E");
}

bool crfpcamcus::moreSaveChecks() {
    // A stored document keeps what it was saved with; only a new one is checked.
    if (grp()->mode() != MaintenanceGroup::Mode::New) return true;
    // Shows the message, moves the focus to the field at fault and returns false, so that a check
    // can return its result directly and the first failure ends the checks.
    const auto stop = [this](const QString& message, const char* focus) {
        tell(message);
        setFocusTo(control<QWidget>(QString::fromLatin1(focus)));
        return false;
    };
    if (!control<txtfechas>(QStringLiteral("txtdfecdocume"))->date().isValid())
        return stop(kDocumentDateEmpty, "txtdfecdocume");
    if (!control<txtfechas>(QStringLiteral("txtdfevecdocu"))->date().isValid())
        return stop(QStringLiteral("La Fecha del Vencimiento no puede quedar Vacía"), "txtdfevecdocu");
    const QString member = control<txttexcarc>(QStringLiteral("txtcidasociad"))->value().trimmed();
    if (member.isEmpty()) {
        if (m_kind == 1) return true;   // an entity's document may name no member
        return stop(QStringLiteral("El Código del") + memberWord() + QStringLiteral("no puede quedar Vacío"),
                    "txtcidasociad");
    }
    QString name;
    // Three outcomes: 1 lets the save go on, 0 names the unknown id and returns to its field, and
    // a failed read shows the database error and refuses the save, since the member could not be
    // confirmed.
    switch (memberName(member, QStringLiteral("cnombreaso"), &name)) {
    case 1: return true;
    case 0:
        return stop(QStringLiteral("No existe el") + memberWord() + QStringLiteral("con el código ") + member,
                    "txtcidasociad");
    default: prc_menerrorsql(); return false;
    }
}

bool crfpcamcus::moreDeleteChecks() {
    // Just a member's document is tied to a loan here. One with any other owner passes without a
    // look at crprestamo.
    if (grp()->row().value(kOwner).toString().trimmed() != u"A") return true;
    // Operation and owner come from the stored row, not from the fields on screen, so the check
    // concerns the document that would be deleted.
    const QString operation = grp()->row().value(kOperation).toString().trimmed();
    switch (credit::rowExists(QStringLiteral("crprestamo"), kOperation, operation)) {
    case 0: return true;
    case 1:
        Dialogs::current().message(QStringLiteral("No se puede borrar la Localidad ya que contiene Garantias Asociadas"),
                                   credit::custody::kValidating, Dialogs::Icon::Information);
        return false;
    default:
        // Without knowing whether the loan exists the document stays.
        prc_menerrorsql();
        return false;
    }
}

// Gives the value to save for a column, with names compared regardless of case. Codes in kFilled
// are zero-filled, the two option groups become letters, the grade becomes a number, and the
// remaining columns go to the base class.
Value crfpcamcus::columnValue(const QString& column) const {
    for (const FilledCode& f : kFilled)
        if (column.compare(QString::fromLatin1(f.column), Qt::CaseInsensitive) == 0)
            return Value(zeroFilled(fieldValue(column).toString(), f.width));
    if (column.compare(kOwner, Qt::CaseInsensitive) == 0) return Value(owner());
    if (column.compare(kKind, Qt::CaseInsensitive) == 0)
        return Value(control<optiongroupqx>(QStringLiteral("opgctipogaran"))->value() == 1 ? QStringLiteral("I")
                                                                                          : QStringLiteral("E"));
    if (column.compare(kGrade, Qt::CaseInsensitive) == 0)
        return Value(qint64(fieldValue(column).toString().trimmed().toLongLong()));
    return CatalogueScreen::columnValue(column);
}

bool crfpcamcus::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (!CatalogueScreen::met_actusentsql(s, a)) return false;
    // After a deletion there is no saved document to show, so the key is left as the base class
    // set it.
    if (a == MaintenanceAction::Delete) return true;
    // The document shown after the save: its zero-filled operation and its owner.
    s.vpbc_llaveactua = {columnValue(kOperation), Value(owner())};
    return true;
}

void crfpcamcus::onSearch() {
    frmbusquesql& d = *m_documentLookup;
    // The order number is passed less one, so order 1 becomes index 0. It is applied again at each
    // opening, before the window is shown.
    d.chooseOrder(d.prp_indicstabla - 1);
    d.showFor(this);
}

// Opens the member search from the button beside the id; the chosen row comes back through the
// keyAccepted handler set in buildLookups().
void crfpcamcus::openMemberLookup() {
    frmbusquesql& m = *m_memberLookup;
    m.chooseOrder(m.prp_indicstabla - 1);
    m.showFor(this);
}

// Prints the loan documents of the whole table, whatever document is on screen and whichever kind
// the screen was opened for.
void crfpcamcus::onPrint() { printLoanDocuments(kScreen, session(), this); }
