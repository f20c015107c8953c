/*
 * Edits an annex of account ranges by moving ranges between a list of available ones and a list of
 * selected ones. The two item lists in memory are the real state; the tree widgets are redrawn
 * from them after a change, and the selected ones are copied to a session cursor that the
 * maintenance group takes as the annex's lines. load must run before init, because it reads the
 * table of ranges from which the lists are filled for each annex shown. Moving between annexes,
 * the search window and the buttons all lead to the met_ callbacks, which fill the fields, lock or
 * open them and prepare the save. One flag, m_listsEditable, decides whether ranges can be moved.
 */
#include "defptipder.h"

#include "AnnexRangeGroup.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/param_impresion.h"
#include "clases/search/frmbusquesql.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Annexes of ranges kept by this screen are stored under kind "1".
const QString kKind = QStringLiteral("1");
// Holds all the ranges, read once by load. A range added to corangos afterwards does not appear
// until the screen is opened again.
const QString kRangesCursor = QStringLiteral("currangosc");
// Holds the lines of the annex. met_actcuenlist fills it and met_ejeciniciar names it to the
// group, so both sides must use this same name.
const QString kLinesCursor = QStringLiteral("curcuencat");
const QString kLookupCursor = QStringLiteral("curanexora");
const QString kPrintCursor = QStringLiteral("CurSalida");
const QString kValidationTitle = QStringLiteral("Mensaje de Validación");
// Widths follow the content and not the position: renderList swaps them when the description comes
// first.
constexpr int kKeyWidth = 55;
constexpr int kDescriptionWidth = 250;
constexpr int kDescriptionLength = 50;

QTreeWidget* makeList(const QString& name, QWidget* parent) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setColumnCount(2);
    l->setRootIsDecorated(false);
    l->setHeaderHidden(true);
    // One item at a time, since itemKey looks only at the current item and the single moves take
    // one range.
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->header()->setStretchLastSection(true);
    return l;
}

QPushButton* makeButton(const QString& name, const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // In a dialog, a button with autoDefault would be pressed by Enter while it has the focus or
    // follows the field in use, and would move ranges unasked.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

defptipder::defptipder(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("FrmAnexRan"));
    setWindowTitle(QStringLiteral("Anexo de Rangos Contables"));
    buildControls();
    buildLookup();
}

// Defined here, where frmbusquesql is a complete type, as the unique_ptr that owns the search
// window needs in order to delete it.
defptipder::~defptipder() = default;

void defptipder::buildControls() {
    shacuadro31 = new shacuadro3(this);
    shacuadro31->setObjectName(QStringLiteral("shacuadro31"));
    auto label = [](const char* name, const char* caption, QWidget* parent) {
        return lbtetiquet::create(parent, name, caption);
    };
    lbtcodanex = label("lbtcodanex", "Código de Anexo:", shacuadro31);
    txtcodanex = new txttexcarc(shacuadro31);
    txtcodanex->setObjectName(QStringLiteral("txtcodanex"));
    // A new code takes up to three digits; a code is always shown as stored, so an annex
    // made with letters on the accounts' annex screen reads the same here.
    txtcodanex->setMaxLength(3);
    // The pattern also accepts no digits at all, so the box can be emptied while typing.
    txtcodanex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtcodanex));
    // Wide enough for four digits and a margin of 14 pixels, one digit more than the limit.
    txtcodanex->setFixedWidth(txtcodanex->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
    lbtcodanex->setBuddy(txtcodanex);
    lbtdescrip = label("lbtdescrip", "Descripción:", shacuadro31);
    txtdescrip = new txttexcarc(shacuadro31);
    txtdescrip->setObjectName(QStringLiteral("txtdescrip"));
    txtdescrip->setMaxLength(kDescriptionLength);
    lbtdescrip->setBuddy(txtdescrip);

    lbtcuengen = label("lbtcuengen", "Rangos Disponibles", this);
    lbtcuenane = label("lbtcuenane", "Rangos Seleccionados", this);
    lstcuengen = makeList(QStringLiteral("lstcuengen"), this);
    lstcuenane = makeList(QStringLiteral("lstcuenane"), this);
    CmdIncluye = makeButton(QStringLiteral("CmdIncluye"), QStringLiteral(">"), QStringLiteral("Ingresar un Rango"), this);
    CmdIncluTod = makeButton(QStringLiteral("CmdIncluTod"), QStringLiteral(">>"),
                             QStringLiteral("Ingresar todos los Rangos"), this);
    CmdElimina = makeButton(QStringLiteral("CmdElimina"), QStringLiteral("<"), QStringLiteral("Eliminar un Rango"), this);
    CmdElimiTod = makeButton(QStringLiteral("CmdElimiTod"), QStringLiteral("<<"),
                             QStringLiteral("Eliminar todos los Rangos"), this);

    opgtipoord = new optiongroupqx(this, Qt::Horizontal);
    opgtipoord->setObjectName(QStringLiteral("opgtipoord"));
    opgtipoord->addOption(QStringLiteral("Rango"));
    opgtipoord->addOption(QStringLiteral("Descricpión"));
    // The options count from 1 in the order they were added: 1 sorts by key, 2 by description.
    // chooseOrder and renderList depend on these numbers.
    opgtipoord->setValue(1);

    m_grp = new AnnexRangeGroup(this);
    m_grp->setCallbacks(this);

    auto* fields = new QGridLayout(shacuadro31);
    fields->setContentsMargins(16, 12, 16, 12);
    fields->setHorizontalSpacing(10);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    fields->addWidget(lbtcodanex, 0, 0, right);
    fields->addWidget(txtcodanex, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    fields->addWidget(lbtdescrip, 1, 0, right);
    fields->addWidget(txtdescrip, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {CmdIncluye, CmdIncluTod, CmdElimina, CmdElimiTod}) moves->addWidget(b);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(lbtcuengen, 0, 0);
    lists->addWidget(lbtcuenane, 0, 2);
    lists->addWidget(lstcuengen, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(lstcuenane, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(shacuadro31);
    // The stretch gives the lists the spare height when the form grows.
    layout->addLayout(lists, 1);
    layout->addWidget(opgtipoord, 0, Qt::AlignHCenter);
    layout->addWidget(m_grp);

    connect(CmdIncluye, &QPushButton::clicked, this, [this] { includeOne(); });
    connect(CmdIncluTod, &QPushButton::clicked, this, [this] { includeAll(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { removeOne(); });
    connect(CmdElimiTod, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(lstcuengen, &QTreeWidget::itemDoubleClicked, this, [this] { includeOne(); });
    // Double-click or Enter on a selected range takes it back.
    connect(lstcuenane, &QTreeWidget::itemActivated, this, [this] { removeOne(); });
    connect(opgtipoord, &optiongroupqx::userChanged, this, [this] { chooseOrder(opgtipoord->value()); });
    // The check runs when the code box is left; met_validsalvar calls it again at the save.
    txtcodanex->setValid([this] { return validCode(); });
}

void defptipder::buildLookup() {
    // A window of its own (not a child), so that showing it can disable this form.
    m_lookup = std::make_unique<frmbusquesql>();
    frmbusquesql& l = *m_lookup;
    l.setObjectName(QStringLiteral("FrmBusqAne"));
    // The search works on this form's session, where it keeps its rows under a cursor name of its
    // own, apart from the cursors of the lists.
    l.setDataSession(&session());
    l.prp_captionform = QStringLiteral("Búsqueda de Anexos Contables");
    l.prp_nombretabla = QStringLiteral("coanexocon");
    l.prp_campostabla = QStringLiteral("ccodianexo,cdescripci");
    l.prp_llaveprinci = QStringLiteral("ccodianexo");
    l.prp_aliastablac = kLookupCursor;
    // Counts from 1, so this is the order by code. onSearch hands chooseOrder this value less one,
    // which turns 1 into index 0.
    l.prp_indicstabla = 1;
    // mat_indice
    l.setOrderList({{QStringLiteral(" Número de Anexo "), QStringLiteral("ccodianexo")},
                    {QStringLiteral(" Descripción del Anexo "), QStringLiteral("cdescripci")}});
    l.setGridColumns({QStringLiteral("Anexo"), QStringLiteral("Descripción del Anexo")}, {85, 350});
    l.vpbc_condictabl = QStringLiteral("ctipoanexo = ?");
    l.vpbc_condicparams = {kKind};
    // The search returns only the code. The kind is put in front, because the annex's key is the
    // pair in the order given by prop_ordentabla.
    connect(&l, &frmbusquesql::keyAccepted, this, [this](const Value& code) { met_ingredatbus({kKind, code}); });
}

// ---------------------------------------------------------------------------- start

bool defptipder::load() {
    // These public variables start with the same values that met_ejeciniciar sets later. From then
    // on setOrderState and setListsEditable keep two orders and the edit flag equal to the
    // members.
    declarePublic(QStringLiteral("vpbn_tipoanexoc"), 1);
    declarePublic(QStringLiteral("vpbn_tipordlist"), 1);
    declarePublic(QStringLiteral("vpbn_validorden"), 1);
    declarePublic(QStringLiteral("vpbl_actilistas"), false);
    // Gives the lines cursor its columns while it is still empty, so it can be used before the
    // first annex is shown.
    session().cursor(kLinesCursor).reset({QStringLiteral("canexorang"), QStringLiteral("cdescripci")});
    // Every range, by key: the lists are built from it for the life of the screen.
    Connection* c = dbOrNull();
    // Without the ranges the lists could not be filled, so a missing connection or a failed read
    // shows the error and load reports failure.
    if (!c || !c->exec(QStringLiteral("SELECT ctiporango, cdescripci FROM corangos ORDER BY ctiporango"), {},
                       &session().cursor(kRangesCursor))) {
        prc_menerrorsql();
        return false;
    }
    return true;
}

bool defptipder::init() {
    // No key is passed here, unlike the call made from the search window.
    met_ingredatbus();
    m_lookup->init();   // order 1, no value, the annexes of kind "1": read once
    return true;
}

void defptipder::unload() {
    // The search window is not a child of this form, so it would not disappear with it and has to
    // be hidden here.
    if (m_lookup) m_lookup->hide();
}

// ---------------------------------------------------------------------------- lists

void defptipder::setListsEditable(bool editable) {
    // The member is what the move methods test; the public variable is a copy and must change with
    // it.
    m_listsEditable = editable;
    PublicVariables::set(QStringLiteral("vpbl_actilistas"), editable);
}

// The chosen order is the option marked, and the listed order is the one renderList sorts by.
// Callers that change the listed order must draw the lists afterwards, because nothing is redrawn
// here.
void defptipder::setOrderState(int chosen, int listed) {
    m_chosenOrder = chosen;
    m_listedOrder = listed;
    PublicVariables::set(QStringLiteral("vpbn_tipordlist"), chosen);
    PublicVariables::set(QStringLiteral("vpbn_validorden"), listed);
    opgtipoord->setValue(chosen);
}

// Sorts the items in memory and then rebuilds the widget from them, so both have the same
// sequence. The whole list is rebuilt, and the user's current item is lost.
void defptipder::renderList(QTreeWidget* list, QList<RangeItem>& items) {
    const bool byDescription = m_listedOrder == 2;
    // Stable, so ranges with equal descriptions keep the order they had. Keys are compared as text
    // without regard to case, which places "A10" before "A2".
    std::stable_sort(items.begin(), items.end(), [byDescription](const RangeItem& a, const RangeItem& b) {
        const QString& x = byDescription ? a.description : a.key;
        const QString& y = byDescription ? b.description : b.key;
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    list->clear();
    for (const RangeItem& i : items) {
        auto* it = new QTreeWidgetItem(list, byDescription ? QStringList{i.description, i.key}
                                                           : QStringList{i.key, i.description});
        // The key is kept as data of column 0 whichever text that column shows, so itemKey and the
        // key lists work in both orders.
        it->setData(0, Qt::UserRole, i.key);
    }
    list->setColumnWidth(0, byDescription ? kDescriptionWidth : kKeyWidth);
    list->setColumnWidth(1, byDescription ? kKeyWidth : kDescriptionWidth);
    // The first item becomes current after each redraw, so a move button has something to act on.
    // With A1, A2 and A3 available, including A3 leaves A1 current.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

void defptipder::renderLists() {
    renderList(lstcuengen, m_available);
    renderList(lstcuenane, m_selected);
}

// Used for a new annex: it has no lines yet, so all the ranges go to the available side.
void defptipder::met_actualistas() {
    m_available.clear();
    m_selected.clear();
    const Cursor& ranges = session().cursor(kRangesCursor);
    for (int r = 0; r < ranges.rowCount(); ++r)
        m_available.append({ranges.value(r, 0).toString().trimmed(), ranges.value(r, 1).toString().trimmed()});
    // Must come before the drawing, which sorts by the order set here.
    setOrderState(1, 1);
    renderLists();
}

void defptipder::met_ordenlistas() { renderLists(); }

void defptipder::chooseOrder(int order) {
    // Values other than 2, including 0 for no option, count as order by key.
    const int chosen = order == 2 ? 2 : 1;
    // Choosing the order already listed only restores the option and the public variables.
    // Skipping the redraw keeps the user's current item.
    if (chosen == m_listedOrder) {
        setOrderState(chosen, m_listedOrder);
        return;
    }
    setOrderState(chosen, chosen);
    met_ordenlistas();
}

QString defptipder::itemKey(const QTreeWidget* list) {
    const QTreeWidgetItem* it = list->currentItem();
    // An empty text stands for no current item, as in an empty list; the loops of includeOne and
    // removeOne then find no range to move.
    return it ? it->data(0, Qt::UserRole).toString() : QString();
}

void defptipder::includeOne() {
    // The lists stay enabled while an annex is only viewed, so a double-click still gets here.
    // This flag is what stops the move.
    if (!m_listsEditable) return;
    const QString key = itemKey(lstcuengen);
    for (int i = 0; i < m_available.size(); ++i)
        if (m_available[i].key == key) {
            // takeAt shortens the list being walked, so the method draws and returns at once
            // instead of continuing the loop.
            m_selected.append(m_available.takeAt(i));
            renderLists();
            return;
        }
}

void defptipder::includeAll() {
    if (!m_listsEditable || m_available.isEmpty()) return;
    // The ranges are simply appended; renderLists then sorts them in among those already selected.
    m_selected += m_available;
    m_available.clear();
    renderLists();
}

// The mirror of includeOne, reached from the button and from activating an item of the selected
// list.
void defptipder::removeOne() {
    if (!m_listsEditable) return;
    const QString key = itemKey(lstcuenane);
    for (int i = 0; i < m_selected.size(); ++i)
        if (m_selected[i].key == key) {
            m_available.append(m_selected.takeAt(i));
            renderLists();
            return;
        }
}

void defptipder::removeAll() {
    if (!m_listsEditable || m_selected.isEmpty()) return;
    m_available += m_selected;
    m_selected.clear();
    renderLists();
}

// Read from the widget, so the keys come in the order shown on screen.
QStringList defptipder::availableKeys() const {
    QStringList out;
    for (int i = 0; i < lstcuengen->topLevelItemCount(); ++i)
        out << lstcuengen->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return out;
}

QStringList defptipder::selectedKeys() const {
    QStringList out;
    for (int i = 0; i < lstcuenane->topLevelItemCount(); ++i)
        out << lstcuenane->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return out;
}

// Copies the selected ranges to the lines cursor, replacing what it held. Moving a range does not
// update that cursor, so this has to run again before the lines are saved, which met_actusentsql
// takes care of.
void defptipder::met_actcuenlist() {
    Cursor& lines = session().cursor(kLinesCursor);
    lines.reset({QStringLiteral("canexorang"), QStringLiteral("cdescripci")});
    for (const RangeItem& i : m_selected) lines.append({i.key, i.description});
    lines.first();
}

bool defptipder::met_ingredatbus(const Params& key) {
    // The annex with its lists (met_actuobjssql and met_actudetalle run on the way).
    return m_grp->met_actbusqued(key);
}

// ---------------------------------------------------------------------------- callbacks

void defptipder::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("coanexocon");
    m_grp->propdescritabla = QStringLiteral("Anexo Contable");
    m_grp->propgenerotabla = QStringLiteral("M");
    m_grp->propcampostabla = {QStringLiteral("ctipoanexo"), QStringLiteral("ccodianexo"), QStringLiteral("cdescripci")};
    m_grp->prop_ordentabla = {QStringLiteral("coanexocon.ctipoanexo"), QStringLiteral("coanexocon.ccodianexo")};
    // The lines of an annex are the detail table: one row per selected range, carrying the annex's
    // kind and code. The cursor named below supplies those rows.
    m_grp->prp_nomtabladet = QStringLiteral("coanexoran");
    m_grp->prp_camptabldet = {QStringLiteral("ctipoanexo"), QStringLiteral("ccodianexo"), QStringLiteral("canexorang")};
    m_grp->prp_curdetalles = kLinesCursor;
    setOrderState(1, 1);
    // The screen starts locked; only the new and modify callbacks open the lists.
    setListsEditable(false);
    met_inibarmante();
}

// Limits the group to the annexes of this kind. The kind travels as a parameter next to its
// condition, so the two must be replaced together.
void defptipder::met_inibarmante() { m_grp->vpbc_filtrdatos = {QStringLiteral("ctipoanexo = ?"), {kKind}}; }

void defptipder::met_actuobjssql() {
    const Cursor& r = m_grp->row();
    txtcodanex->setValue(r.eof() ? QString() : r.value(QStringLiteral("ccodianexo")).toString());
    txtdescrip->setValue(r.eof() ? QString() : r.value(QStringLiteral("cdescripci")).toString());
}

void defptipder::met_actudetalle() {
    // Emptied before the read, so that a failure cannot leave the ranges of the previous annex on
    // screen under the new code.
    m_available.clear();
    m_selected.clear();
    // Each annex shown starts again in key order, whatever order was chosen for the one before.
    setOrderState(1, 1);
    const Cursor& r = m_grp->row();
    QStringList inAnnex;
    // With no current row nothing is read, and all the ranges end up as available.
    if (!r.eof()) {
        Cursor lines;
        Connection* c = dbOrNull();
        if (!c || !c->exec(QStringLiteral("SELECT canexorang FROM coanexoran WHERE ctipoanexo = ? AND ccodianexo = ?"),
                           {r.value(QStringLiteral("ctipoanexo")), r.value(QStringLiteral("ccodianexo"))}, &lines)) {
            // Unknown ranges: both lists stay empty rather than show the annex without them.
            renderLists();
            met_actcuenlist();
            prc_menerrorsql();
            return;
        }
        // Trimmed like the keys of the ranges below. Otherwise a code padded with blanks would not
        // match, and its range would appear as available.
        for (int i = 0; i < lines.rowCount(); ++i) inAnnex << lines.value(i, 0).toString().trimmed();
    }
    const Cursor& ranges = session().cursor(kRangesCursor);
    // Each range goes to exactly one side. With ranges A1, A2 and G3 and an annex holding A2, the
    // selected list gets A2 and the available list A1 and G3.
    for (int i = 0; i < ranges.rowCount(); ++i) {
        RangeItem item{ranges.value(i, 0).toString().trimmed(), ranges.value(i, 1).toString().trimmed()};
        (inAnnex.contains(item.key) ? m_selected : m_available).append(item);
    }
    renderLists();
    // Brings the lines cursor in step with the annex just shown, so the group does not see the
    // lines of another one.
    met_actcuenlist();
}

void defptipder::met_desactvobjs() {
    // Blocks the moves even though the lists themselves remain enabled further down.
    setListsEditable(false);
    txtcodanex->setEnabled(false);
    txtdescrip->setEnabled(false);
    // The lists stay enabled so that they can be scrolled.
    lstcuengen->setEnabled(true);
    lstcuenane->setEnabled(true);
}

void defptipder::met_actuobjsinc() {
    setListsEditable(true);
    txtcodanex->clear();
    txtdescrip->clear();
    txtcodanex->setEnabled(true);
    txtdescrip->setEnabled(true);
    setFocusTo(txtcodanex);
    // Fills the lists last, with all ranges available, in place of the selection of the annex that
    // was on screen.
    met_actualistas();
}

void defptipder::met_actuobjsmod() {
    setListsEditable(true);
    // The code is part of the key that the lines also carry, so it is closed while modifying.
    txtcodanex->setEnabled(false);
    txtdescrip->setEnabled(true);
    setFocusTo(txtdescrip);
}

QString defptipder::shownCode() const { return txtcodanex->value().trimmed(); }

// Returns 1 when the code is in use, 0 when it is free and -1 when the read failed, after showing
// the error. The description is written only with 1, so callers must not use it otherwise.
int defptipder::existingAnnex(const QString& code, QString* description) {
    Cursor found;
    Connection* c = dbOrNull();
    if (!c || !c->exec(QStringLiteral("SELECT cdescripci FROM coanexocon WHERE ctipoanexo = ? AND ccodianexo = ?"),
                       {kKind, code}, &found)) {
        prc_menerrorsql();
        return -1;
    }
    if (found.isEmpty()) return 0;
    *description = found.value(0, 0).toString();
    return 1;
}

void defptipder::refuseExistingCode(const QString& code, const QString& description) {
    Dialogs::current().message(QStringLiteral("El Código de Anexo ") + code + u' ' + description.trimmed()
                                   + QStringLiteral(" ya existe"),
                               kValidationTitle, Dialogs::Icon::Stop);
    // The emptied box passes validCode, so after the refusal the user can leave it or cancel
    // without getting the same message again.
    txtcodanex->clear();
    setFocusTo(txtcodanex);
}

bool defptipder::validCode() {
    // An existing annex would find its own code and be refused, so the check is for new ones only.
    if (m_grp->mode() != MaintenanceGroup::Mode::New) return true;
    const QString code = shownCode();
    // An empty code may be left behind here; met_validsalvar refuses it at the save.
    if (code.isEmpty()) return true;
    QString description;
    switch (existingAnnex(code, &description)) {
    case 0: return true;
    case 1: refuseExistingCode(code, description); return false;
    // Covers the failed read. The error has been shown already, and a code that could not be
    // checked does not pass.
    default: return false;
    }
}

bool defptipder::met_validsalvar() {
    // Code and description are tested after trimming, so blanks alone count as missing.
    if (shownCode().isEmpty() || txtdescrip->value().trimmed().isEmpty()) {
        Dialogs::current().message(QStringLiteral("Valor de los Items incorrectos"), kValidationTitle,
                                   Dialogs::Icon::Stop);
        return false;
    }
    // The code box's own check, for a save that did not leave the box first.
    return validCode();
}

bool defptipder::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // Puts the filter by kind back on the group before the statement is built.
    met_inibarmante();
    const Cursor& r = m_grp->row();
    // On modify the code is locked: the annex keeps the code it was read with.
    m_savedCode = a == MaintenanceAction::Insert || r.eof() ? shownCode()
                                                            : r.value(QStringLiteral("ccodianexo")).toString().trimmed();
    const Value kind(kKind), code(m_savedCode);
    // Kind and code together are the annex's key, in every condition: the header's and,
    // through the group, the lines'.
    s.vpbc_conditabla = {{QStringLiteral("ctipoanexo"), kind}, {QStringLiteral("ccodianexo"), code}};
    // The values follow the order of prop_ordentabla, kind first and code second, like the key
    // passed from the search window.
    s.vpbc_llaveactua = {kind, code};
    // A delete needs only the key. It leaves after m_savedCode and the condition are set, and
    // before any column value is prepared.
    if (a == MaintenanceAction::Delete) return true;
    const Value description(txtdescrip->value().trimmed());
    if (a == MaintenanceAction::Insert)
        s.vpbc_insertabla = {{QStringLiteral("ctipoanexo"), kind}, {QStringLiteral("ccodianexo"), code},
                             {QStringLiteral("cdescripci"), description}};
    else
        s.vpbc_updattabla = {{QStringLiteral("cdescripci"), description}};
    // Takes the selection as it stands now, so ranges moved since the annex was shown are included
    // in the lines the group writes.
    met_actcuenlist();
    return true;
}

// Supplies the values of one line. The code comes from m_savedCode, so met_actusentsql has to run
// first; for a new annex it is the code typed, as the row on hand does not have it yet.
bool defptipder::met_actudetasql(const Cursor& lines, int row, ColumnValues& values) {
    values = {{QStringLiteral("ctipoanexo"), Value(kKind)}, {QStringLiteral("ccodianexo"), Value(m_savedCode)},
              {QStringLiteral("canexorang"), Value(lines.value(row, QStringLiteral("canexorang")).toString().trimmed())}};
    return true;
}

void defptipder::met_imprimedats() {
    const Cursor& annex = m_grp->row();
    Cursor ranges;
    Connection* c = dbOrNull();
    // The join adds each range's description, and the rows come in key order whatever order the
    // lists show.
    if (!c || !c->exec(QStringLiteral("SELECT a.ctipoanexo, a.ccodianexo, a.canexorang, r.cdescripci"
                                      " FROM coanexoran a JOIN corangos r ON r.ctiporango = a.canexorang"
                                      " WHERE a.ctipoanexo = ? AND a.ccodianexo = ? ORDER BY a.canexorang"),
                       {kKind, annex.value(QStringLiteral("ccodianexo"))}, &ranges)) {
        // On a failed read the method ends before the print cursor is touched and no report is
        // opened.
        prc_menerrorsql();
        return;
    }
    Cursor& out = session().cursor(kPrintCursor);
    // The print cursor is flat: the annex's own description is repeated in the first column of
    // each row, next to the range it holds. An annex with three ranges gives three rows with the
    // same cdescrigen.
    out.reset({QStringLiteral("cdescrigen"), QStringLiteral("ctipoanexo"), QStringLiteral("ccodianexo"),
               QStringLiteral("canexorang"), QStringLiteral("cdescripci")});
    const Value general = annex.value(QStringLiteral("cdescripci"));
    for (int r = 0; r < ranges.rowCount(); ++r)
        out.append({general, ranges.value(r, 0), ranges.value(r, 1), ranges.value(r, 2), ranges.value(r, 3)});
    // Back to the first row, since appending leaves the position to the cursor and the report is
    // handed this same one.
    out.first();
    param_impresion::open(QStringLiteral("coreaneran"), QStringLiteral("CoFPAneRan"), QString(), out, {}, this);
}

void defptipder::onSearch() {
    frmbusquesql& l = *m_lookup;
    // Set again at each opening, with the same kind as in buildLookup, so the search starts from
    // the annexes of this screen. Condition and parameter have to be changed together.
    l.vpbc_condictabl = QStringLiteral("ctipoanexo = ?");
    l.vpbc_condicparams = {kKind};
    // The order chosen, read again from the top, with the text box empty and focused.
    l.chooseOrder(l.prp_indicstabla - 1);
    l.showFor(this);
}
