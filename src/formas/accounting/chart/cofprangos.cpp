/*
 * Lays out the range form and answers the calls through which Botonera shows, opens, checks, saves
 * and deletes a row of corangos. The key of a new range is not typed but worked out from the type
 * list and the number: showKeyState does so while they change, composeKey when the number is left,
 * and the save callbacks once more. These checks share keyExists, whose three-way answer keeps a
 * failed read apart from a free key. The enabled state of the detail fields doubles as the sign
 * that a free key has been composed, and onEnter relies on it. Messages of refusal go through
 * refuse, so a check can show one and fail in a single statement.
 */
#include "cofprangos.h"

#include "AccountRangeRules.h"
#include "ArrowLimitedSpinBox.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/PublicVariables.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>

using namespace accountranges;

namespace {

const QString kTitle = QStringLiteral("Mensaje del Sistema");
// Name of the session cursor that load fills and the type list reads its rows from.
const QString kTypes = QStringLiteral("curtiporango");
constexpr int kDescriptionLength = 120;

}  // namespace

// The controls are built first, because the connections and the key actions below use Botonera,
// the type list and the number.
cofprangos::cofprangos(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofprangos"));
    buildControls();
    Botonera->setCallbacks(this);
    // Enter composes the key of a new range before it saves.
    EditKeyFilter::Actions keys = Botonera->defaultKeyActions();
    // Only the accept action is replaced; the group's other default keys are kept as they were
    // copied.
    keys.accept = [this] { onEnter(); };
    Botonera->setKeyActions(std::move(keys));
    // A new range opens its other fields as soon as the type and number proposed make a
    // free key, and again whenever the type or the number changes to one.
    connect(Botonera, &MaintenanceGroup::buttonRun, this, [this](int option, bool done) {
        // The signals below are not enough for a new range: Qt emits them only on a real change,
        // so a form already at the first type and number 1 would stay closed. A New that did not
        // succeed is ignored.
        if (option == MaintenanceGroup::New && done) showKeyState();
    });
    // Both signals also fire when the program sets the values, for example while a row is shown.
    // showKeyState filters those out by its own test of the mode.
    connect(cboctiporango, &QComboBox::currentIndexChanged, this, [this] { showKeyState(); });
    connect(spnctiporango, &QSpinBox::valueChanged, this, [this] { showKeyState(); });
}

void cofprangos::buildControls() {
    cboctiporango = new cmbingrsql(this);
    cboctiporango->setObjectName(QStringLiteral("cboctiporango"));
    cboctiporango->setMinimumWidth(230);

    spnctiporango = new ArrowLimitedSpinBox(this);
    spnctiporango->setObjectName(QStringLiteral("spnctiporango"));
    spnctiporango->setRange(1, 99);
    // Numbers up to 99 are valid, but the arrows have a ceiling of their own at 50.
    spnctiporango->setArrowMaximum(50);
    spnctiporango->setToolTip(QStringLiteral("Indica el consecutivo de rango contable ingresado"));

    txtctiporango = new txttexcarc(this);
    txtctiporango->setObjectName(QStringLiteral("txtctiporango"));
    // Three characters hold the longest key, a letter and two digits such as "G12".
    txtctiporango->setMaxLength(3);
    showReadOnly(txtctiporango);   // shows the composed key, never typed

    edtcdescripci = new clseditbox(this);
    edtcdescripci->setObjectName(QStringLiteral("edtcdescripci"));
    // Tab moves on to the first account instead of entering a tab character in the description.
    edtcdescripci->setTabChangesFocus(true);
    edtcdescripci->setFixedHeight(edtcdescripci->fontMetrics().height() * 3 + 12);
    // The limit is applied after the fact: at 121 characters the text is put back as its first
    // 120. Replacing the text moves the cursor, so it is returned to the end. A text within the
    // limit returns at once, which also ends any repeat call caused by the replacement.
    connect(edtcdescripci, &clseditbox::userChanged, this, [this] {
        const QString t = edtcdescripci->toPlainText();
        if (text::characterCount(t) <= kDescriptionLength) return;
        edtcdescripci->setValor(text::leftCharacters(t, kDescriptionLength));
        edtcdescripci->moveCursor(QTextCursor::End);
    });

    txtcctainicia = new txtcuecont(this);
    txtcctainicia->setObjectName(QStringLiteral("txtcctainicia"));
    txtcctafinal = new txtcuecont(this);
    txtcctafinal->setObjectName(QStringLiteral("txtcctafinal"));

    spncorderango = new ArrowLimitedSpinBox(this);
    spncorderango->setObjectName(QStringLiteral("spncorderango"));
    spncorderango->setRange(1, 99);
    spncorderango->setArrowMaximum(99);
    spncorderango->setToolTip(QStringLiteral("Valor entre 1 y 99"));

    Botonera = new cmgmantenimie(this);
    Botonera->setObjectName(QStringLiteral("Botonera"));
    Botonera->setButtonVisible(MaintenanceGroup::Print, false);
    Botonera->setButtonEnabled(MaintenanceGroup::Print, false);

    auto* grid = new QGridLayout(this);
    // By default a control keeps its own width at the left of its cell. The description passes an
    // empty alignment, which lets it fill the cell.
    auto addRow = [&](int row, const QString& caption, QWidget* control, const QString& tip = {},
                      Qt::Alignment align = Qt::AlignLeft) {
        auto* label = new lbtetiquet(caption, this);
        // The label names its box in the boxes' own messages.
        label->setBuddy(control);
        if (!tip.isEmpty()) label->setToolTip(tip);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, align);
    };
    addRow(0, QStringLiteral("Tipo de Rango Contable:"), cboctiporango);
    addRow(1, QStringLiteral("Consecutivo:"), spnctiporango, spnctiporango->toolTip());
    addRow(2, QStringLiteral("Código Rango Contable:"), txtctiporango);
    addRow(3, QStringLiteral("Descripción del Rango:"), edtcdescripci, {}, {});
    addRow(4, QStringLiteral("Cuenta Contable Inicial:"), txtcctainicia);
    addRow(5, QStringLiteral("Cuenta Contable Final:"), txtcctafinal);
    addRow(6, QStringLiteral("Orden Rango Contable"), spncorderango,
           QStringLiteral("Indica el orden en que ubicara entre los reporte entre los tipos de rango contables"));
    grid->addWidget(Botonera, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    edtcdescripci->setMinimumWidth(360);
    txtcctainicia->setMinimumWidth(220);
    txtcctafinal->setMinimumWidth(220);

    // The tab chain is set by hand and leaves out txtctiporango, which only displays the key.
    setTabOrder(cboctiporango, spnctiporango);
    setTabOrder(spnctiporango, edtcdescripci);
    setTabOrder(edtcdescripci, txtcctainicia);
    setTabOrder(txtcctainicia, txtcctafinal);
    setTabOrder(txtcctafinal, spncorderango);
    setTabOrder(spncorderango, Botonera->button(MaintenanceGroup::First));
    // Links each button to the next one up to Print, so the button numbers have to be consecutive.
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(Botonera->button(b), Botonera->button(b + 1));

    // The key of a new range is composed when the number is left; clicking cancel or
    // save is not leaving for the description (save composes the key itself).
    installValid(spnctiporango, [this] {
        // Null when no widget of the application has the focus; the key is then composed as on any
        // other exit.
        QWidget* next = QApplication::focusWidget();
        // A pressed mouse button tells a click on the group from a Tab into it. With Tab no button
        // is down, so the key is still composed.
        const bool clickedGroup = next && Botonera->isAncestorOf(next) && QApplication::mouseButtons() != Qt::NoButton;
        if (!clickedGroup) composeKey();
        // The number never holds the focus back. A taken key shows itself by the detail fields
        // staying closed, which leaves the user free to choose another type or to cancel.
        return true;
    });
}

bool cofprangos::load() {
    declarePublic(QStringLiteral("vpbc_proceso"), QStringLiteral("C"));
    Cursor& types = session().cursor(kTypes);
    // The list comes from rangeTypes and not from a table. The caption is the first column shown,
    // and the letter is the column whose value the control returns.
    types.reset({QStringLiteral("cdetiporan"), QStringLiteral("ccotiporan")});
    for (const RangeType& t : rangeTypes()) types.append({t.caption, t.letter});
    types.first();
    cboctiporango->setRowSource(types, {QStringLiteral("cdetiporan"), QStringLiteral("ccotiporan")},
                                QStringLiteral("ccotiporan"));
    // The column widths apply only when the list's view is a table; the cast gives null for other
    // views and the step is skipped. The minimum of 236 covers the columns of 200 and 30 with 6 to
    // spare.
    if (auto* list = qobject_cast<QTableView*>(cboctiporango->view())) {
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        list->setColumnWidth(0, 200);
        list->setColumnWidth(1, 30);
        list->setMinimumWidth(236);
    }
    return true;
}

void cofprangos::setProceso(const QString& mode) { PublicVariables::set(QStringLiteral("vpbc_proceso"), mode); }

// The four fields open and close together, since onEnter looks at the description alone to learn
// whether the key is composed.
void cofprangos::setDetailEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtcdescripci, txtcctainicia, txtcctafinal, spncorderango})
        w->setEnabled(enabled);
}

QString cofprangos::chosenKey() const {
    return accountranges::composeKey(cboctiporango->value().toString(), spnctiporango->value());
}

int cofprangos::keyExists(const QString& key) {
    Cursor c;
    // COUNT returns a row even when nothing matches, so an empty cursor is treated as a failed
    // read and not as a free key.
    if (!db().exec(QStringLiteral("SELECT COUNT(*) FROM corangos WHERE ctiporango = ?"), {text::rtrim(key)}, &c)
        || c.isEmpty()) {
        prc_menerrorsql();
        return -1;
    }
    return c.value(0, 0).toInt() > 0 ? 1 : 0;
}

// The result is false in all cases, so that checks can end with a return of this call.
bool cofprangos::refuse(const QString& text, const QString& title) {
    Dialogs::current().message(text, title, Dialogs::Icon::Exclamation);
    return false;
}

// Outside New there is no key to compose, so leaving the number changes nothing and counts as
// success.
bool cofprangos::composeKey() {
    if (Botonera->mode() != MaintenanceGroup::Mode::New) return true;
    const QString key = chosenKey();
    const int exists = keyExists(key);
    // Both a taken key and a failed read close the fields, but only the taken key gets a message
    // here, because keyExists has already shown the read error.
    if (exists != 0) {
        if (exists > 0) refuse(QStringLiteral("Código de rango contable ya existe"), kTitle);
        setDetailEnabled(false);
        return false;
    }
    {
        // The braces end the FillScope as soon as the key box is filled, before the fields open.
        FillScope fill;
        txtctiporango->setValue(paddedKey(key));
    }
    setDetailEnabled(true);
    // After the focus change under way, when the number was left by the keyboard.
    QTimer::singleShot(0, edtcdescripci, [this] { setFocusTo(edtcdescripci); });
    return true;
}

// The test on the type list matters during met_actuobjsinc: it selects the first type while the
// list is still disabled, so that change does not query the table.
void cofprangos::showKeyState() {
    if (Botonera->mode() != MaintenanceGroup::Mode::New || !cboctiporango->isEnabled()) return;
    const QString key = chosenKey();
    // A failed read (-1) is not free either, so the fields close and the key box is emptied. Each
    // change of type or number runs one query.
    const bool free = keyExists(key) == 0;
    {
        FillScope fill;
        if (free) txtctiporango->setValue(paddedKey(key));
        else txtctiporango->clear();
    }
    setDetailEnabled(free);
}

void cofprangos::onEnter() {
    // Enter on the number of a new range whose key is not yet composed composes it.
    if (Botonera->mode() == MaintenanceGroup::Mode::New && spnctiporango->hasFocus() && !edtcdescripci->isEnabled()) {
        // Returning here keeps this Enter from saving. Once the key is free and the description is
        // open, a further Enter reaches the save below.
        composeKey();
        return;
    }
    Botonera->pressButton(MaintenanceGroup::Save);
}

// ---------------------------------------------------------------------------- callbacks

void cofprangos::met_ejeciniciar() {
    Botonera->propnombretabla = QStringLiteral("corangos");
    Botonera->propdescritabla = QStringLiteral("Rango Contable");
    Botonera->propgenerotabla = QStringLiteral("M");
    Botonera->propcampostabla = QStringLiteral("cTipoRango,cDescripci,cCtaInicia,cCtaFinal,cOrdeRango").split(u',');
    Botonera->prop_ordentabla = {QStringLiteral("CoRangos.cTipoRango")};
    Botonera->vpbc_filtrdatos = {};
}

void cofprangos::met_inibarmante() { Botonera->vpbc_filtrdatos = {}; }

void cofprangos::met_actuobjssql() {
    const Cursor& r = Botonera->row();
    // No row and a row with a blank key are handled alike, as an empty form.
    const QString key = r.eof() ? QString() : text::rtrim(r.value(QStringLiteral("ctiporango")).toString());
    if (key.isEmpty()) {
        cboctiporango->setCurrentIndex(-1);
        spnctiporango->setValue(1);
        txtctiporango->clear();
        edtcdescripci->setValor({});
        txtcctainicia->clear();
        txtcctafinal->clear();
        spncorderango->setValue(1);
        return;
    }
    // The key is split back into its parts: "G12" selects type G and number 12. A key without
    // digits converts to 0, which the spin box raises to its minimum of 1.
    cboctiporango->setValue(key.left(1));
    spnctiporango->setValue(key.mid(1).toInt());
    txtctiporango->setValue(paddedKey(key));
    edtcdescripci->setValor(r.value(QStringLiteral("cdescripci")).toString());
    txtcctainicia->setValue(r.value(QStringLiteral("cctainicia")).toString());
    txtcctafinal->setValue(r.value(QStringLiteral("cctafinal")).toString());
    // The order is stored as text: "07" becomes 7, and a blank becomes 0, which the box raises to
    // 1.
    spncorderango->setValue(r.value(QStringLiteral("corderango")).toString().trimmed().toInt());
}

void cofprangos::met_desactvobjs() {
    setProceso(QStringLiteral("C"));
    cboctiporango->setEnabled(false);
    spnctiporango->setEnabled(false);
    setDetailEnabled(false);
}

// Starts a range with the first type and number 1, and with the detail fields closed. They open
// only after showKeyState or composeKey finds the key free.
void cofprangos::met_actuobjsinc() {
    setProceso(QStringLiteral("I"));
    txtctiporango->clear();
    edtcdescripci->setValor({});
    txtcctainicia->clear();
    txtcctafinal->clear();
    spncorderango->setValue(1);
    setDetailEnabled(false);
    cboctiporango->setCurrentIndex(0);
    cboctiporango->setEnabled(true);
    spnctiporango->setValue(1);
    spnctiporango->setEnabled(true);
    setFocusTo(cboctiporango);
}

void cofprangos::met_actuobjsmod() {
    // The key of a range never changes.
    cboctiporango->setEnabled(false);
    spnctiporango->setEnabled(false);
    setDetailEnabled(true);
    setFocusTo(edtcdescripci);
}

bool cofprangos::met_validsalvar() {
    const bool isNew = Botonera->mode() == MaintenanceGroup::Mode::New;
    // For an existing range the key comes from the row read and not from the controls, so the
    // check compares the same row that will be updated.
    const QString key =
        isNew ? chosenKey() : text::rtrim(Botonera->row().value(QStringLiteral("ctiporango")).toString());
    // The key is checked again, since a save can arrive before the number was left and another
    // user may have stored the same key meanwhile.
    if (isNew) {
        const int exists = keyExists(key);
        if (exists < 0) return false;
        if (exists > 0) return refuse(QStringLiteral("Código de rango contable ya existe"), kTitle);
        FillScope fill;
        txtctiporango->setValue(paddedKey(key));
    }
    if (edtcdescripci->valor().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe registrar la descripción del rango contable"), kTitle);

    std::vector<AccountRange> others;
    // The key is passed along so that a range being modified is not compared with its own stored
    // row.
    if (!readOtherRanges(db(), key, &others)) {
        prc_menerrorsql();
        return false;
    }
    // The order goes through storedOrder, as in met_actusentsql, so the value compared is the
    // value that will be written.
    const AccountRange candidate{key, txtcctainicia->value(), txtcctafinal->value(),
                                 storedOrder(spncorderango->value())};
    // One problem is reported per attempt. Against another range of 100 to 199, a range of 150 to
    // 250 starts inside it, 50 to 150 ends inside it and 50 to 250 encloses it.
    switch (checkRange(candidate, others)) {
    case RangeProblem::None: return true;
    case RangeProblem::StartAfterEnd:
        return refuse(QStringLiteral("La cuenta inicial no puede ser mayor que la cuenta final"), kTitle);
    case RangeProblem::FirstInside:
        return refuse(QStringLiteral("Cuenta inicial ya está contenida en otro tipo de rango contable"), kTitle);
    case RangeProblem::LastInside:
        return refuse(QStringLiteral("Cuenta final ya está contenida en otro tipo de rango contable"), kTitle);
    case RangeProblem::EnclosesOther:
        return refuse(QStringLiteral("El rango de cuentas contiene otro tipo de rango contable"), kTitle);
    case RangeProblem::OrderTaken:
        return refuse(QStringLiteral("El orden de rango contable ya está ingresado en otro rango contable."),
                      QStringLiteral("Mensaje"));
    }
    // Reached only with a value the switch does not list, and then the save is refused.
    return false;
}

bool cofprangos::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // A delete writes no column values, so the statement is left as it was received.
    if (a == MaintenanceAction::Delete) return true;
    const QString key = a == MaintenanceAction::Insert
                            ? chosenKey()
                            : text::rtrim(Botonera->row().value(QStringLiteral("ctiporango")).toString());
    const QString padded = paddedKey(key);
    {
        FillScope fill;
        txtctiporango->setValue(padded);
    }
    // The same list serves insert and update. An update therefore writes the key too, with the
    // value it already has, since type and number are locked while modifying.
    const ColumnValues values = {
        {QStringLiteral("ctiporango"), padded},
        {QStringLiteral("cdescripci"), edtcdescripci->valor().trimmed()},
        {QStringLiteral("cctainicia"), txtcctainicia->value()},
        {QStringLiteral("cctafinal"), txtcctafinal->value()},
        {QStringLiteral("corderango"), storedOrder(spncorderango->value())},
    };
    s.vpbc_insertabla = values;
    s.vpbc_updattabla = values;
    // The row is found by the padded key, the same form in which it is inserted.
    s.vpbc_conditabla = {{QStringLiteral("ctiporango"), padded}};
    s.vpbc_llaveactua = {padded};
    return true;
}

bool cofprangos::met_validborrar() {
    const QString key = text::rtrim(Botonera->row().value(QStringLiteral("ctiporango")).toString());
    Cursor c;
    // If the count cannot be read the delete is refused, because accounts that use the range could
    // not be ruled out.
    if (!db().exec(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE crangocont = ?"), {key}, &c) || c.isEmpty()) {
        prc_menerrorsql();
        return false;
    }
    if (c.value(0, 0).toInt() == 0) return true;
    return refuse(QStringLiteral("No se puede borrar existen cuentas contables asociadas\ncon este rango contable"),
                  kTitle);
}

void cofprangos::onSearch() {
    // The lists of columns, captions and widths run in parallel, five entries each, matching the 5
    // passed after them. An added column needs an entry in all three and a new count.
    const BusquedaSpec spec{QStringLiteral("CoRangos"), QStringLiteral("cTipoRango,cOrdeRango,cDescripci,cCtaInicia,cCtaFinal"),
                            QStringLiteral("Tipo,Orden,Descripción del Rango,Cuenta Inicial,Cuenta Final"),
                            QStringLiteral("50,50,201,96,96"), 5, QStringLiteral("cTipoRango"),
                            QStringLiteral("Búsqueda de Rangos Contables")};
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // Closing the search without a choice gives no key, and the row on screen stays as it is.
    if (key) Botonera->met_actbusqueda({*key});
}
