#include "crfplineas.h"

#include "LineChecks.h"
#include "LineListing.h"
#include "LineLookups.h"
#include "LineOptions.h"
#include "LineStore.h"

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

// The look-up list each code column chooses from (description shown, code bound).
struct ListOf {
    const char* column;
    const char* cursor;
};
const ListOf kListOf[] = {
    {"clineliqui", "CurLiqui0401"},        {"ctipasient", "CurAsien0401"},   {"ctipasianu", "CurAsiAnu"},
    {"ccoddeducc", "CurDeDeducAso0401"}, {"ccodiclasi", "CurClasi0401"},   {"cgrupogara", "CurClasi0401"},
    {"ccodmoneda", "CurMoneda0401"},       {"ccodactivi", "CurActividad"},   {"ccodbenlig", "curBeneficios"},
    {"ccodprovee", "cur_proveedores"},     {"ccoddeduc1", "cur_convenioprod"}, {"ccodifuent", "curFuenteRec"},
};

const char* listOf(const QString& column) {
    for (const ListOf& l : kListOf)
        if (column == QLatin1String(l.column)) return l.cursor;
    return nullptr;
}

// Every text the view-model holds for a code column is a string; a combo with no choice is null.
bool isCode(const LineColumn& c) {
    return c.encoding == LineEncoding::Code || c.encoding == LineEncoding::CodeOrNull ||
           c.encoding == LineEncoding::CodeOrBlank;
}

Field fieldOf(const LineColumn& c) {
    Field f;
    f.name = c.control();
    f.column = c.def.name.toLower();
    f.caption = c.caption.isEmpty() ? c.def.name : c.caption;
    f.length = c.def.width > 0 ? std::min(c.def.width, 30) : 12;
    switch (c.encoding) {
    case LineEncoding::YesNo: f.kind = FieldKind::Check; break;
    case LineEncoding::Choice:
        f.kind = FieldKind::Option;
        f.options = c.codes;
        f.values = c.codes;
        break;
    case LineEncoding::ChoiceNumber:
        f.kind = FieldKind::Option;
        f.options = c.lower() == u"nddiasbase" ? QStringList{QStringLiteral("360"), QStringLiteral("365")}
                                                 : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                               QStringLiteral("4")};
        if (c.def.kind == schema::ColumnKind::Text) f.values = f.options;
        break;
    case LineEncoding::Whole:
        f.kind = FieldKind::Amount;
        f.mask = QString(std::clamp(c.def.width > 0 ? c.def.width : 8, 1, 12), u'9');
        f.length = f.mask.size() + 1;
        break;
    case LineEncoding::Number: f.kind = FieldKind::Amount; f.length = 14; break;
    case LineEncoding::Date: f.kind = FieldKind::Date; break;
    case LineEncoding::Account:
        f.kind = FieldKind::Account;
        f.length = 20;
        f.extra = QStringLiteral("desc");
        break;
    case LineEncoding::Code:
    case LineEncoding::CodeOrNull:
    case LineEncoding::CodeOrBlank: f.kind = listOf(c.lower()) ? FieldKind::Combo : FieldKind::Text; break;
    default: f.kind = c.key || c.lower() == u"cprefijoli" ? FieldKind::Upper : FieldKind::Text;
    }
    return f;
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

std::vector<Field> crfplineas::pageFields(int page) {
    std::vector<Field> fields;
    for (const LineColumn& c : schema::credit::lineColumns())
        if (c.number > 0 && c.page == page && !c.control().isEmpty()) fields.push_back(fieldOf(c));
    return fields;
}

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
        m_form.add(new FieldPanel(inner, pageFields(page), 1));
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
    checkAccountsOnLeaving();
    resize(1100, 680);
}

void crfplineas::bindLists() {
    for (const ListOf& l : kListOf) bindList(QString::fromLatin1(l.column), QString::fromLatin1(l.cursor));
    readLineLists(QString());
}

// An account box left with an account that is missing in the line's currency, or is a
// header account, says so and is emptied, so no loan posts to it.
void crfplineas::checkAccountsOnLeaving() {
    for (int kind = 1; kind <= 17; ++kind) {
        const QString column = line::accountColumn(kind);
        auto* box = column.isEmpty() ? nullptr : qobject_cast<txtcuecont*>(m_form.widget(QStringLiteral("txt") + column));
        if (!box) continue;
        box->setValid([this, box, kind] {
            if (box->value().trimmed().isEmpty()) {
                met_buscadetcta(QString(), kind, true);
                return true;
            }
            if (met_buscadetcta(box->value(), kind)) return true;
            Dialogs::current().message(line::kAccountNotFound, QStringLiteral("Mensaje del Sistema"),
                                       Dialogs::Icon::Exclamation);
            box->setValue(QString());
            met_buscadetcta(QString(), kind, true);
            return true;
        });
    }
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
    // One control per column the installation reads; client controls for their clients.
    for (const LineColumn& c : schema::credit::lineColumns()) {
        if (c.number == 0 || c.control().isEmpty()) continue;
        bool shown = m_list.has(c.def.name);
        if (!c.shownTo.isEmpty()) shown = shown && m_list.installation().isClient(c.shownTo);
        m_form.setShown(c.control(), shown);
    }
    // The payment day is asked only under the daily closing of the credit parameters; a
    // database whose parameters lack the switch keeps it hidden.
    Cursor closing;
    const bool daily = sqlqry(QStringLiteral("SELECT cfechaflex FROM crparametr"), {}, &closing) != 0 && !closing.isEmpty()
                       && closing.value(0, 0).toString().trimmed() == kYes;
    m_form.setShown(QStringLiteral("chkcfechaflex"), daily && m_list.has(QStringLiteral("cfechaflex")));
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
    LineView v;
    for (const LineColumn* c : m_list.listed())
        if (!c->control().isEmpty()) v.setByUser(c->lower(), toView(*c, m_form.value(c->lower())));
    return v;
}

void crfplineas::show(const LineView& v) {
    FillScope fill;
    for (const LineColumn* c : m_list.listed()) {
        if (c->control().isEmpty()) continue;
        if (const LineField* f = v.field(c->lower())) m_form.setValue(c->lower(), toControl(*c, f->value));
    }
}

void crfplineas::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    m_read = Cursor(row.columns());
    if (!row.eof()) m_read.append(row.row(row.currentRow()));
    m_read.first();
    readLineLists(m_read.isEmpty() ? QString() : m_read.value(0, QStringLiteral("ccodigolin")).toString());
    LineView v = view();
    if (!m_read.isEmpty()) line::decodeRow(m_list, m_read, v, context());
    show(v);
    for (const LineColumn* c : m_list.listed())
        if (const LineField* f = v.field(c->lower()); f && !c->control().isEmpty() && !c->shownTo.isEmpty())
            m_form.setShown(c->control(), f->shown);
    // The stored accounts' descriptions.
    for (int kind : line::shownAccountSlots())
        if (const QString column = line::accountColumn(kind); m_form.widget(QStringLiteral("txt") + column))
            met_buscadetcta(m_form.value(column).toString(), kind, true);
    const QString code = m_read.isEmpty() ? QString() : m_read.value(0, QStringLiteral("ccodigolin")).toString().trimmed();
    lbldetalleli->setText(m_read.isEmpty() ? QString()
                                           : code + QStringLiteral(" - ")
                                                 + m_read.value(0, QStringLiteral("cdetalleli")).toString().trimmed());
    PublicVariables::set(QStringLiteral("vpbc_codigolin"), code);
    met_desactvobjs();
}

void crfplineas::met_desactvobjs() { m_form.setAllEnabled(false); }

void crfplineas::met_actuobjsinc() {
    m_form.clear();
    LineView v;
    for (const LineColumn* c : m_list.listed())
        if (c->newFrom == schema::credit::NewFrom::Given) v.setByProgram(c->lower(), c->newValue);
    QString why;
    if (!line::inherit(db(), v, &why)) Dialogs::current().message(why, line::kInheritTitle, Dialogs::Icon::Stop);
    show(v);
    lbldetalleli->setText(kNewTitle);
    m_form.setAllEnabled(true);
    if (QWidget* code = m_form.widget(QStringLiteral("txtccodigolin"))) code->setFocus();
}

void crfplineas::met_actuobjsmod() {
    m_form.setAllEnabled(true);
    m_form.setFieldEnabled(QStringLiteral("txtccodigolin"), false);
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
    else if (r.untickFutureIncome) m_form.setValue(QStringLiteral("ccreinfutu"), QStringLiteral("N"));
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
