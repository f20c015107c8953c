#include "crfplineas.h"

#include "LineChecks.h"
#include "LineListing.h"
#include "LineLookups.h"
#include "LineNewModify.h"
#include "LineOptions.h"
#include "LinePage1.h"
#include "LinePage6.h"
#include "LinePage3.h"
#include "LinePages.h"
#include "LinePrefix.h"
#include "LineSaveRules.h"
#include "LineStore.h"

#include "clases/controls/LeaveCheck.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/PublicVariables.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using schema::credit::LineColumn;
using schema::credit::LineEncoding;

namespace {

const QString kScreen = QStringLiteral("crfplineas");
const QString kYes = QStringLiteral("S");
const QString kNewTitle = QStringLiteral("* NUEVA LINEA DE CREDITO *");

// The pages, and the order of their tabs.
const char* const kPageNames[] = {"Generales", "Parámetros Varios", "Liquidaciones y Cuentas Contables", "Derechos",
                                  "Convenios y Proveedores", "Sobre Disponibles y Otros"};
const int kTabOrder[] = {1, 2, 3, 6, 5, 4};

// Every text the view-model holds for a code column is a string; a combo with no choice is null.
bool isCode(const LineColumn& c) {
    return c.encoding == LineEncoding::Code || c.encoding == LineEncoding::CodeOrNull ||
           c.encoding == LineEncoding::CodeOrBlank;
}

// The control's value as the view-model holds it, and back.
Value toView(const LineColumn& c, const Value& control) {
    if (c.encoding == LineEncoding::YesNo) return qint64(control.toString() == kYes ? 1 : 0);
    if (c.encoding == LineEncoding::ChoiceNumber) return control.toString().trimmed().toLongLong();
    if (isCode(c) && control.isNull()) return QString();
    return control;
}

Value toControl(const LineColumn& c, const Value& view) {
    if (c.encoding == LineEncoding::YesNo) return view.toInt() == 1 ? kYes : QStringLiteral("N");
    if (c.encoding == LineEncoding::ChoiceNumber && c.def.kind == schema::ColumnKind::Text)
        return view.toInt() ? QString::number(view.toInt()) : QString();
    return view;
}

}  // namespace

std::vector<Field> crfplineas::pageFields(int page) { return line::metadataFields(page); }

crfplineas::crfplineas(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Líneas de Crédito"));
    useSharedSession();
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    // The active tab's caption is underlined.
    Pageframe1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { text-decoration: underline; }"));
    for (int page : kTabOrder) {
        auto* scroll = new QScrollArea(Pageframe1);
        scroll->setObjectName(QStringLiteral("Page%1").arg(page));
        scroll->setWidgetResizable(true);
        auto* inner = new QWidget(scroll);
        inner->setObjectName(QStringLiteral("shapage%1").arg(page));
        line::linePage(page).build(inner, m_form);
        scroll->setWidget(inner);
        Pageframe1->addTab(scroll, QString::fromUtf8(kPageNames[page - 1]));
    }
    lbldetalleli = new QLabel(this);
    lbldetalleli->setObjectName(QStringLiteral("lbldetalleli"));
    lbtdescriptip = new QLabel(this);
    lbtdescriptip->setObjectName(QStringLiteral("lbtdescriptip"));
    lbtdescriptip->hide();
    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lbldetalleli);
    layout->addWidget(Pageframe1, 1);
    layout->addWidget(m_grp, 0, Qt::AlignRight);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));
    // A click on a page's tab runs what that page does on a click.
    connect(Pageframe1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index < 0 || index >= 6) return;
        const line::LinePage& page = line::linePage(kTabOrder[index]);
        auto* scroll = qobject_cast<QScrollArea*>(Pageframe1->widget(index));
        if (page.clicked && scroll) page.clicked(scroll->widget(), m_view, m_env);
    });
    m_env.list = &m_list;
    m_env.db = &db();
    m_env.stored = &m_stored;
    watchControls();
    watchPageTwoAccounts();
    resize(1100, 680);
}

void crfplineas::bindLists() {
    for (const line::ListBinding& b : line::listBindings()) bindList(b.column, b.cursor);
    readLineLists(QString());
}

const LineColumn* crfplineas::columnOf(const QString& key) const {
    for (const LineColumn* c : m_list.listed())
        if (c->lower() == key && !c->control().isEmpty()) return c;
    return nullptr;
}

// Each control the user changes runs its field's rules: ticks, choices and lists at once,
// boxes when they are left (with their leave rules, and for the account boxes the
// account's check).
void crfplineas::watchControls() {
    for (const LineColumn& c : schema::credit::lineColumns()) {
        if (c.number == 0 || c.control().isEmpty()) continue;
        QWidget* w = m_form.widget(c.control());
        const QString column = c.lower();
        if (auto* box = qobject_cast<checkboxqx*>(w)) connect(box, &checkboxqx::userChanged, this, [this, column] { userChanged(column); });
        else if (auto* group = qobject_cast<optiongroupqx*>(w))
            connect(group, &optiongroupqx::userChanged, this, [this, column] { userChanged(column); });
        else if (auto* list = qobject_cast<cmbingrsql*>(w))
            connect(list, &cmbingrsql::userChanged, this, [this, column] { userChanged(column); });
        else if (auto* leave = dynamic_cast<LeaveCheck*>(w)) {
            const int kind = line::accountKindOf(column);
            leave->setValid([this, column, kind] { return leaving(column, kind); });
            if (kind > 0) watchAccountSearch(column, kind);
        }
    }
    // A check box that is no column of its own (one of several standing for one column)
    // is a field of the view under its name.
    for (const FieldPanel* panel : m_form.panels())
        for (const Field& f : panel->fieldList())
            if (f.kind == FieldKind::Check && f.column.isEmpty())
                if (auto* box = qobject_cast<checkboxqx*>(m_form.widget(f.name))) {
                    const QString key = f.name.toLower();
                    connect(box, &checkboxqx::userChanged, this, [this, box, key] {
                        m_view.setByUser(key, qint64(box->value()));
                        mirror();
                    });
                }

}

// An account row's search offers the posting accounts of the line's currency as chosen
// at the click; the account picked is the user's change of the box.
void crfplineas::watchAccountSearch(const QString& column, int kind) {
    auto* search = findChild<botonbuscacuenta*>(line::searchKey(column));
    if (!search) return;
    connect(search, &botonbuscacuenta::beforeSearch, this, [this, search, kind] {
        const line::AccountFilter f =
            line::accountSearchFilter(kind, m_form.value(QStringLiteral("ccodmoneda")).toString(), m_list.installation());
        search->filtro_cuenta = f.condition;
        search->filtro_params = f.params;
    });
    connect(search, &botonbuscacuenta::accountChosen, this, [this, column](const QString& account) {
        m_view.setByUser(column, account);
        mirror();
    });
}

void crfplineas::userChanged(const QString& column) {
    const LineColumn* c = columnOf(column);
    if (!c) return;
    m_view.setByUser(column, toView(*c, m_form.value(column)));
    mirror();
}

bool crfplineas::leaving(const QString& column, int accountKind) {
    const LineColumn* c = columnOf(column);
    if (!c) return true;
    const Value typed = toView(*c, m_form.value(column));
    if (!(typed == m_view.value(column))) m_view.setByUser(column, typed);
    const line::LeaveOutcome outcome = line::screenRules().leave(m_view, column, m_env);
    mirror();
    if (outcome == line::LeaveOutcome::KeepFocus) return false;
    if (accountKind == 16 || accountKind == 17) pageTwoAccount(accountKind, true);
    else if (accountKind > 0) checkAccount(column, accountKind);
    return true;
}

// An account box left with an account that is missing in the line's currency, or is a
// header account, says so, is emptied, so no loan posts to it, and opens the row's search.
// An empty box is no account found either; closing the search without a choice leaves it
// empty.
void crfplineas::checkAccount(const QString& column, int kind) {
    const QString code = m_form.value(column).toString();
    if (!code.trimmed().isEmpty() && met_buscadetcta(code, kind)) return;
    Dialogs::current().message(line::kAccountNotFound, QStringLiteral("Control"), Dialogs::Icon::Information);
    m_view.setByProgram(column, QString());
    mirror();
    met_buscadetcta(QString(), kind, true);
    if (auto* search = findChild<botonbuscacuenta*>(line::searchKey(column))) search->click();
}

QWidget* crfplineas::controlOf(const QString& key) {
    if (m_named.isEmpty())
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) m_named.insert(w->objectName().toLower(), w);
    return m_named.value(key);
}

// The fields the rules touched, into their controls: value, lock and visibility. A field
// that is not a column of the list is a control of its own (a frame, a label, a button).
void crfplineas::mirror() {
    FillScope fill;
    for (const QString& key : m_view.takeTouched()) {
        const LineField* f = m_view.field(key);
        if (!f) continue;
        if (const LineColumn* c = columnOf(key)) {
            const Value shown = toControl(*c, f->value);
            if (!(m_form.value(key) == shown)) m_form.setValue(key, shown);
            m_form.setFieldEnabled(c->control(), !f->locked);
            if (m_list.has(c->def.name)) m_form.setShown(c->control(), f->shown);
            if (c->encoding == LineEncoding::Account) mirrorAccountRow(key, *f);
            continue;
        }
        QWidget* w = m_form.widget(key);
        if (w) {
            m_form.setFieldEnabled(key, !f->locked);
            m_form.setShown(key, f->shown);
        } else if ((w = controlOf(key))) {
            w->setEnabled(!f->locked);
            w->setHidden(!f->shown);
        }
        // A rule's tick of a box that is no column, a rule's caption of a label.
        if (auto* box = qobject_cast<checkboxqx*>(w); box && !f->value.isNull()) box->setValue(int(f->value.toInt()));
        if (auto* label = qobject_cast<QLabel*>(w); label && f->value.isText()) label->setText(f->value.toString());
    }
    for (int page = 1; page <= 6; ++page)
        if (line::linePage(page).mirror) line::linePage(page).mirror(m_view, m_form);
    // A rule moved the focus.
    if (const QString key = m_view.takeFocusRequest(); !key.isEmpty()) {
        const LineColumn* c = columnOf(key);
        if (QWidget* w = c ? m_form.widget(c->control()) : controlOf(key)) w->setFocus(Qt::OtherFocusReason);
    }
}

// An account row's search button may be locked apart from its box; an emptied account
// shows no name.
void crfplineas::mirrorAccountRow(const QString& column, const LineField& f) {
    if (const LineField* button = m_view.field(line::searchKey(column)))
        if (QWidget* w = controlOf(line::searchKey(column))) w->setEnabled(!button->locked);
    if (!f.value.toString().trimmed().isEmpty()) return;
    if (auto* description = findChild<txttexcarc*>(QStringLiteral("txtdes") + column)) description->setValue(QString());
}

// A view of the controls as they stand, with the page rules attached.
void crfplineas::freshView() {
    m_view = LineView();
    for (const LineColumn* c : m_list.listed())
        if (!c->control().isEmpty()) m_view.setQuietly(c->lower(), toView(*c, m_form.value(c->lower())));
    line::screenRules().attach(m_view, m_env);
}

bool crfplineas::met_buscadetcta(const QString& code, int kind, bool quiet) {
    const QString column = line::accountColumn(kind);
    auto* description = findChild<txttexcarc*>(QStringLiteral("txtdes") + column);
    if (description) description->setValue(QString());
    if (column.isEmpty() || code.trimmed().isEmpty()) return false;
    const line::AccountLookup r =
        line::lookupAccount(db(), code, m_form.value(QStringLiteral("ccodmoneda")).toString());
    if (description) description->setValue(r.description);
    if (!r.ok && !r.message.isEmpty() && !quiet)
        Dialogs::current().message(r.message, QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
    return r.ok;
}

LineContext crfplineas::context() const { return {globals().velnor.prp_basedatos.trimmed() == u"2"}; }

bool crfplineas::load() {
    declarePublic(QStringLiteral("vpbc_codigolin"), QString());
    declarePublic(QStringLiteral("vpbc_activalida"), false);
    m_list = m_given ? LineColumnList::build(m_given->installation, m_given->probes)
                     : LineColumnList::build(Installation::current(), LineProbes::current());
    loadLists();
    bindLists();
    return true;
}

bool crfplineas::init() {
    freshView();
    // One control per column the installation reads; client controls for their clients.
    for (const LineColumn& c : schema::credit::lineColumns()) {
        if (c.number == 0 || c.control().isEmpty()) continue;
        bool shown = m_list.has(c.def.name);
        if (!c.shownTo.isEmpty()) shown = shown && m_list.installation().isClient(c.shownTo);
        m_form.setShown(c.control(), shown);
        if (m_list.has(c.def.name)) m_view.setShown(c.lower(), shown);
    }
    for (int page = 1; page <= 6; ++page)
        if (line::linePage(page).opened) line::linePage(page).opened(m_view, m_env);
    applyTips(line::page6Tips(m_env));
    met_desactvobjs();
    return true;
}

void crfplineas::met_ejeciniciar() {
    m_grp->propnombretabla = schema::credit::kLineTable;
    m_grp->propcampostabla = m_list.columns();
    m_grp->prop_ordentabla = {QStringLiteral("crcodlinea.ccodigolin")};
    m_grp->propdescritabla = QStringLiteral("Línea de Crédito");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = {};
}

void crfplineas::met_inibarmante() { m_grp->vpbc_filtrdatos = {}; }

LineView crfplineas::view() const {
    // The boxes' text as it stands (a box not left yet included), without the rules.
    LineView v = m_view;
    v.setChangeHook({});
    for (const LineColumn* c : m_list.listed())
        if (!c->control().isEmpty()) v.setQuietly(c->lower(), toView(*c, m_form.value(c->lower())));
    return v;
}

void crfplineas::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    m_read = Cursor(row.columns());
    if (!row.eof()) m_read.append(row.row(row.currentRow()));
    m_read.first();
    readLineLists(m_read.isEmpty() ? QString() : m_read.value(0, QStringLiteral("ccodigolin")).toString());
    m_env.mode = line::LineMode::Browse;
    if (!m_view.hasChangeHook()) freshView();
    // The row as the program sets it: the rules that run on the program's sets run first,
    // and the stored values then stand.
    if (!m_read.isEmpty()) line::decodeRow(m_list, m_read, m_view, context());
    for (int page = 1; page <= 6; ++page)
        if (line::linePage(page).shown) line::linePage(page).shown(m_view, m_env);
    m_stored = m_view;
    m_stored.setChangeHook({});
    mirror();
    // The stored accounts' descriptions.
    for (int kind : line::shownAccountSlots())
        if (const QString column = line::accountColumn(kind); m_form.widget(QStringLiteral("txt") + column))
            met_buscadetcta(m_form.value(column).toString(), kind, true);
    pageTwoAccountsShown();
    const QString code = m_read.isEmpty() ? QString() : m_read.value(0, QStringLiteral("ccodigolin")).toString().trimmed();
    lbldetalleli->setText(m_read.isEmpty() ? QString()
                                           : code + QStringLiteral(" - ")
                                                 + m_read.value(0, QStringLiteral("cdetalleli")).toString().trimmed());
    PublicVariables::set(QStringLiteral("vpbc_codigolin"), code);
    met_desactvobjs();
}

void crfplineas::met_desactvobjs() {
    m_view.lockAll(true);
    m_form.setAllEnabled(false);
    mirror();
}

void crfplineas::met_actuobjsinc() {
    m_env.mode = line::LineMode::New;
    m_stored = LineView();
    m_form.clear();
    for (const LineColumn* c : m_list.listed())
        if (!c->control().isEmpty()) m_view.setQuietly(c->lower(), toView(*c, m_form.value(c->lower())));
    // Everything open first; the new line's steps (starting values, the inherited values,
    // their rules) lock what they lock.
    m_form.setAllEnabled(true);
    lbldetalleli->setText(kNewTitle);
    line::openForNew(m_view, m_env);
    mirror();
}

void crfplineas::met_actuobjsmod() {
    m_env.mode = line::LineMode::Modify;
    m_form.setAllEnabled(true);
    const line::OpenEffects effects = line::openForModify(m_view, m_env);
    mirror();
    applyTips(effects.tips);
}

void crfplineas::applyTips(const QHash<QString, QString>& tips) {
    for (auto it = tips.cbegin(); it != tips.cend(); ++it) {
        const LineColumn* c = columnOf(it.key());
        QWidget* w = c ? m_form.widget(c->control()) : controlOf(it.key());
        if (!w) continue;
        w->setToolTip(it.value());
        for (QWidget* button : w->findChildren<QWidget*>()) button->setToolTip(it.value());
    }
}

void crfplineas::focusField(int page, const QString& column) {
    if (page > 0)
        for (int i = 0; i < 6; ++i)
            if (kTabOrder[i] == page) Pageframe1->setCurrentIndex(i);
    if (column.isEmpty()) return;
    if (const LineColumn* c = columnOf(column.toLower()))
        if (QWidget* w = m_form.widget(c->control())) w->setFocus(Qt::OtherFocusReason);
}

bool crfplineas::met_validsalvar() {
    line::SaveParams params = line::readSaveParams(db(), m_list.flags().prp_ccuoperdev,
                                                   m_list.flags().prp_ccuodevdes);
    // The accounting parameters as read when the screen opened.
    const Cursor& accounting = session().cursor(QStringLiteral("CurParamCon0401"));
    params.accountsRequired = !accounting.isEmpty() && accounting.value(0, 0).toString().trimmed() == kYes;
    const line::SaveVerdict verdict = line::validateSave(view(), m_env, params);
    focusField(verdict.focusPage, verdict.focus);
    for (const line::SaveMessage& m : verdict.messages) {
        Dialogs::current().message(m.text, m.title, m.icon);
        focusField(m.page, m.focus);
    }
    return verdict.allowed;
}

bool crfplineas::met_validborrar() {
    const line::CheckResult r = line::canDelete(db(), m_form.value(QStringLiteral("ccodigolin")).toString());
    if (r.allowed()) return true;
    Dialogs::current().message(r.message, line::kSystemTitle,
                               r.outcome == line::CheckOutcome::Refused ? Dialogs::Icon::Exclamation : Dialogs::Icon::Stop);
    return false;
}

bool crfplineas::met_procposbor(MaintenanceAction) {
    if (line::deleteOwnedRows(db(), m_read.value(0, QStringLiteral("ccodigolin")).toString())) return true;
    prp_cmensajein = sqlErrorMessage(db());
    return false;
}

bool crfplineas::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    const LineView v = view();
    const QString code = line::padCode(v.text(QStringLiteral("ccodigolin")));
    if (a == MaintenanceAction::Insert) s.vpbc_insertabla = line::insertValues(m_list, v, context());
    else s.vpbc_updattabla = line::updateValues(m_list, v, context());
    s.vpbc_conditabla = {{schema::credit::kLineKey, code}};
    s.vpbc_llaveactua = {code};
    return true;
}

bool crfplineas::met_procpresalv(SaveStatement& s, MaintenanceAction a) {
    const LineView v = view();
    // The prefix once more, now that no other workstation can save a line meanwhile.
    const line::PrefixProblem prefix = line::claimPrefix(db(), v.text(QStringLiteral("cprefijoli")),
                                                       line::padCode(v.text(QStringLiteral("ccodigolin"))));
    if (!prefix.ok()) {
        setInconsistency(prefix.message, QStringLiteral("Mensaje del Sistema"),
                         prefix.failed ? Dialogs::Icon::Stop : Dialogs::Icon::Exclamation);
        return false;
    }
    LineStore store(db(), m_list, context());
    if (a == MaintenanceAction::Update) {
        if (store.writeCounters(v.text(QStringLiteral("ccodigolin")), m_read, v, &prp_cmensajein)) return true;
        return false;
    }
    // A new line linked to invoicing starts its counter above its loans' numbers.
    if (!v.ticked(QStringLiteral("cligafactu"))) return true;
    qint64 highest = 0;
    if (!store.highestOperation(v.text(QStringLiteral("ccodigolin")), &highest)) {
        prp_cmensajein = sqlErrorMessage(db());
        return false;
    }
    for (auto& [name, value] : s.vpbc_insertabla)
        if (name == line::kCounterColumn) value = line::raisedCounter(value.toInt(), highest);
    return true;
}

void crfplineas::met_ejepostsalv() {
    const line::AfterSave r = line::afterSave(db(), Dialogs::current(), m_list, view(),
                                              [](const QString& n) { return ServerCatalog::instance().hasProcedure(n); });
    // What a disabling procedure switched off is shown, so the next save keeps it off.
    if (r.reread) m_grp->met_actualiobjs();
    else if (r.untickFutureIncome) {
        m_view.setByProgram(QStringLiteral("ccreinfutu"), qint64(0));
        mirror();
    }
}

// The screen's own search: the chosen line is read by its code and shown locked; leaving
// the search without a choice keeps the line shown.
void crfplineas::onSearch() {
    BusquedaSpec b;
    b.prp_nombtabla = schema::credit::kLineTable;
    b.prp_tiposbusq = QStringLiteral("ccodigolin,cdetalleli");
    b.prp_encabezados = QStringLiteral("Código,Detalle de la Línea");
    b.prp_anchos = QStringLiteral("195,300");
    b.prp_columnas = 2;
    b.prp_campollave = QStringLiteral("ccodigolin");
    b.prp_titbusqueda = QStringLiteral("Búsqueda Líneas de Crédito");
    const auto key = BUSQUEDAS::pick(this, b);
    if (!key) return;
    m_grp->vpbc_valorllave = {*key};
    m_grp->met_actbusqueda({*key});
}

void crfplineas::onPrint() {
    Cursor rows;
    const bool read = line::readListing(db(), &rows);
    const bool summary = Dialogs::current().question(line::kListingQuestion, QStringLiteral("Mensaje"), Dialogs::YesNo,
                                                     Dialogs::No);
    if (!read || rows.isEmpty()) {
        Dialogs::current().message(line::kListingEmpty, QStringLiteral("Mensaje Inconsistencia"), Dialogs::Icon::Information);
        return;
    }
    rows.first();
    if (auto report = Prints_Reportes::create(summary ? line::kSummaryLayout : line::kFullLayout, kScreen, kYes, rows, {}))
        report->show(this);
}
