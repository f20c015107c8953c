/*
 * Builds the general parameters screen from the control table sp::controls() and drives its cycle
 * of show, modify and save over the single row of deparamgen. The constructor lays out the
 * widgets; load() then reads the switches, the column names and the lists it cannot do without,
 * and init() adds the remaining lists, binds them to their boxes and shows the row. Session
 * cursors hold the lists, and m_loaded records which of them can be bound. The counters take a
 * separate path through m_guard: they are remembered when modifying starts, left out of the
 * ordinary columns at save, and checked against the table before they are written.
 */
#include "defpparage.h"

#include "formas/savings/product/defpranaho.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantsim.h"
#include "schema/ServerCatalog.h"
#include "schema/savings/MemberProductRecords.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sp = savings::parameters;

namespace {

// Shared by the maintenance group, which reads and saves this table, and by the counter check in
// met_procpresalv, so both act on the same row.
const QString kTable = QStringLiteral("deparamgen");
const QString kSystem = QStringLiteral("Mensaje del Sistema");

// The record's metadata, the optional columns included.
const std::vector<schema::ColumnDef>& parameterDefs() {
    // Built once, on first use, and kept for the life of the program: build() hands its address to
    // m_form, so a local vector would leave the form with a dangling pointer. The base record is
    // copied before the optional columns are appended, which leaves the schema's own list
    // unchanged.
    static const std::vector<schema::ColumnDef> defs = [] {
        std::vector<schema::ColumnDef> d = schema::memberproducts::parametersRecord();
        const auto& more = schema::memberproducts::parametersOptionalRecord();
        d.insert(d.end(), more.begin(), more.end());
        return d;
    }();
    return defs;
}

// Translates one entry of the control table into the Field that a FieldPanel builds. The name,
// caption, column and tip are common; each kind then sets what differs and leaves the other
// members at their defaults. A new sp::Kind needs a case here, or its control comes out with the
// default field kind.
Field fieldOf(const sp::Control& c) {
    Field f;
    f.name = QString::fromLatin1(c.name);
    f.caption = QString::fromUtf8(c.caption);
    f.column = QString::fromLatin1(c.column);
    f.tip = QString::fromUtf8(c.tip);
    switch (c.kind) {
    case sp::Kind::Counter:
        f.kind = FieldKind::Amount;
        f.mask = QStringLiteral("9999999999");
        break;
    case sp::Kind::Date: f.kind = FieldKind::Date; break;
    case sp::Kind::Text: f.kind = FieldKind::Text; f.length = 10; break;
    case sp::Kind::List: f.kind = FieldKind::Combo; f.length = 24; break;
    case sp::Kind::Check: f.kind = FieldKind::Check; break;
    case sp::Kind::YesNo:
        f.kind = FieldKind::Option;
        f.options = f.values = {QStringLiteral("S"), QStringLiteral("N")};
        f.otherwise = QStringLiteral("N");
        break;
    case sp::Kind::Days:
        f.kind = FieldKind::Spin;
        f.mask = QStringLiteral("0:99");
        f.sameRow = true;
        break;
    case sp::Kind::Number:
        f.kind = FieldKind::Amount;
        f.mask = QString::fromLatin1(c.mask);
        break;
    case sp::Kind::Percent:
        f.kind = FieldKind::Amount;
        f.mask = QStringLiteral("999.99");
        // A percentage with its own caption starts a row; one without a caption belongs to the
        // check box declared just before it. The order of the entries in the control table
        // therefore decides which box it sits beside.
        f.sameRow = f.caption.isEmpty();   // the percentage of a check box, beside it
        break;
    case sp::Kind::Suffix:
        f.kind = FieldKind::Label;
        // The text of a suffix is not a caption in front of a field but the content of the label
        // itself. It is dropped here and put into the label by build(), once the widget exists.
        f.caption.clear();
        f.length = 1;
        f.sameRow = true;
        break;
    case sp::Kind::Button:
        f.kind = FieldKind::Button;
        f.caption = QString::fromUtf8(c.caption);
        f.sameRow = true;
        break;
    case sp::Kind::Heading: f.kind = FieldKind::Caption; break;
    }
    return f;
}

}  // namespace

// Reads nothing from the database: the widgets exist after construction, but their lists and
// values arrive with load() and init().
defpparage::defpparage(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("defpparage"));
    setWindowTitle(QStringLiteral("Parámetros Generales de Productos"));
    build();
}

// The order matters: the frames and fields are made first, then the column metadata is attached,
// then the maintenance group, and last the signal connections, which look the finished controls up
// by name.
void defpparage::build() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pageframe1"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("Page1"));
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("Page2"));
    m_pages->addTab(general, QStringLiteral("Generales"));
    m_pages->addTab(other, QStringLiteral("Otros parámetros"));

    // The frames of each page, placed in columns from the top.
    struct Place { const char* frame; QWidget* page; int column; };
    // The order of the entries is the order from top to bottom within a column. A control gets a
    // widget when its frame name is listed here, so a new frame in the control table needs an
    // entry as well.
    const Place places[] = {
        {"fraConsecutivos", general, 0}, {"fraMovimientos", general, 0}, {"fraAnulacion", general, 0},
        {"fraEstados", general, 0},
        {"fraGestion", general, 0},      {"fraExcedentes", general, 1},  {"fraOtros", general, 1},
        {"fraLiquidacion", general, 1},  {"fraOtrosParametros", other, 0},
    };
    // Indexed by page (0 general, 1 other) and then by column. The loop below fills all four
    // places before any frame is added; the second column of the other page stays empty.
    QVBoxLayout* columns[2][2];
    for (QWidget* page : {general, other}) {
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(8);
        for (int c = 0; c < 2; ++c) {
            auto* column = new QVBoxLayout;
            column->setSpacing(8);
            row->addLayout(column);
            columns[page == general ? 0 : 1][c] = column;
        }
        row->addStretch(1);
    }
    for (const Place& p : places) {
        std::vector<Field> fields;
        for (const sp::Control& c : sp::controls())
            if (qstrcmp(c.frame, p.frame) == 0) fields.push_back(fieldOf(c));
        auto* frame = new QGroupBox(p.page);
        frame->setObjectName(QString::fromLatin1(p.frame));
        const int pairs = qstrcmp(p.frame, "fraConsecutivos") == 0 ? 2 : 1;
        m_form.add(new FieldPanel(frame, fields, pairs));
        columns[p.page == general ? 0 : 1][p.column]->addWidget(frame);
    }
    // The stretch goes in after the last frame of each column and takes up the spare height, so
    // the frames stay together at the top. Added earlier, it would push the later frames down.
    for (auto& page : columns)
        for (QVBoxLayout* column : page) column->addStretch(1);
    m_form.setColumns(&parameterDefs());
    // Gives the suffix labels the text that fieldOf() withheld.
    for (const sp::Control& c : sp::controls())
        if (c.kind == sp::Kind::Suffix)
            if (auto* l = m_form.get<lbtetiquet>(QString::fromLatin1(c.name))) l->setText(QString::fromUtf8(c.caption));
    // The counters in the order of their numbers: #1 to #5 down the first column.
    for (const QString& column : sp::counterColumns())
        if (auto* box = m_form.get<txtdetalle>(QStringLiteral("txt") + column)) box->setAlignment(Qt::AlignRight);

    m_grp = new cmgmantsim(this);
    m_grp->setCallbacks(this);
    m_grp->prp_creafila = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_grp);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::Modify));

    auto* transit = m_form.get<checkboxqx>(QStringLiteral("chkcvalmovtra"));
    // clicked is emitted for the user's action and not for setChecked(), so showing a record does
    // not run the branch that resets the product choice. met_actuobjssql() calls
    // transitChanged(false) itself.
    connect(transit, &QAbstractButton::clicked, this, [this] { transitChanged(true); });
    auto* days = m_form.get<checkboxqx>(QStringLiteral("chkcdnoconliq"));
    // toggled, unlike clicked, also follows a change made by code, so the days go back to 0 when a
    // record that is shown clears the box.
    connect(days, &QAbstractButton::toggled, this, [this] { daysChanged(); });
    for (const auto& [check, field] : {std::pair{"chkcusaporAPR", "txtnporcenAPR"}, std::pair{"chkcusaporALP", "txtnporcenALP"}}) {
        // The names are turned into QString copies that the lambda holds by value, because the
        // loop's structured bindings end with each pass and the handler runs much later.
        const QString c = QString::fromLatin1(check), f = QString::fromLatin1(field);
        connect(m_form.get<checkboxqx>(c), &QAbstractButton::clicked, this, [this, c, f] { percentChanged(c, f, true); });
    }
    connect(m_form.get<QPushButton>(QStringLiteral("cmdrangos")), &QPushButton::clicked, this, [this] { openRanges(); });
}

// ---------------------------------------------------------------------------- opening

bool defpparage::loadList(const QString& list, const QString& sql, bool describeWithCode) {
    // Fills the session cursor named by the list and notes it in m_loaded on success. A result of
    // 0 from sqlqry counts as failure and leaves the list out, and bindLists() then skips its
    // boxes. Queries must select the name first and the code second, since both this method and
    // bindLists() go by position.
    Cursor& rows = session().cursor(list);
    if (sqlqry(sql, {}, &rows) == 0) return false;
    if (describeWithCode) {
        // The name without trailing blanks, a blank and the code in parentheses.
        Cursor shown({QStringLiteral("cdescripci"), QStringLiteral("ccodigo")});
        for (int r = 0; r < rows.rowCount(); ++r) {
            // With the name "Retiro  " and the code "012 ", the row becomes "Retiro (012)" and
            // "012". The code is trimmed in both places, so the value the box yields carries no
            // padding.
            const QString code = rows.value(r, 1).toString().trimmed();
            shown.append({rows.value(r, 0).toString().trimmed() + QStringLiteral(" (") + code + u')', code});
        }
        // rows refers to the session's cursor, so this assignment replaces the list that
        // bindLists() will read later.
        rows = shown;
    }
    m_loaded << list;
    return true;
}

// Returns false, after a message, when a list the screen depends on cannot be read. The switches
// come first because the column list and several later steps are chosen by them. The results of
// the two movement lists are not tested: a failure there leaves the list out of m_loaded and
// opening goes on.
bool defpparage::load() {
    const Installation in = Installation::current();
    m_switches = sp::Switches::of(in);
    m_columns = sp::readColumns(m_switches);
    loadList(QStringLiteral("Cur_Retiros"),
             QStringLiteral("SELECT cnombretip, ccodmovimi FROM detipmovim WHERE coperadora = '-' ORDER BY cnombretip"));
    loadList(QStringLiteral("Cur_Deposit"),
             QStringLiteral("SELECT cnombretip, ccodmovimi FROM detipmovim WHERE coperadora = '+' ORDER BY cnombretip"));

    Dialogs& d = Dialogs::current();
    // entries carries the outcome through both steps, so a failed query and a failed procedure end
    // in the same message below.
    bool entries = loadList(QStringLiteral("curtipasie"),
                            QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY cdesasien"));
    if (entries) {
        Cursor& isr = session().cursor(QStringLiteral("curtipasisr"));
        // Where the server has the procedure, it supplies the second list of entry types;
        // elsewhere that list takes the rows of curtipasie just read.
        if (in.hasProcedure(QString::fromLatin1(sp::kEntryTypesProcedure))) {
            QString why;
            entries = ServerCatalog::instance().call(db(), QString::fromLatin1(sp::kEntryTypesProcedure), {}, &isr, &why);
            // The message below is built from the connection's last error. A call that failed
            // without setting one would show no reason, so the procedure's own explanation is
            // stored there first.
            if (!entries && db().lastError().isEmpty()) db().setLastError(why, true);
        } else {
            isr = session().cursor(QStringLiteral("curtipasie"));
        }
        if (entries) m_loaded << QStringLiteral("curtipasisr");
    }
    if (!entries) {
        d.message(sqlErrorMessage(db()) + QStringLiteral("\nSe produjo una incosistencia al seleccionar los tipos de asientos contables."),
                  QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!loadList(QStringLiteral("Cur_TipMoviRes"),
                  QStringLiteral("SELECT cnombretip, ccodmovimi FROM detipmovim WHERE coperadora = '-' ORDER BY cnombretip"),
                  true)) {
        prc_menerrorsql();
        return false;
    }
    if (!loadList(QStringLiteral("curgestione"), QStringLiteral("SELECT cdetagesti, ccodigoges FROM plgestione ORDER BY ccodigoges"))) {
        d.message(QStringLiteral("No se pudo consultar la tabla de gestiones"), QStringLiteral("Control"), Dialogs::Icon::Stop);
        return false;
    }
    // This cursor is either filled by the procedure or reset to an empty list that still has its
    // two columns. The columns matter: bindLists() passes over a cursor with fewer than two, while
    // an empty one with both gives the box a valid list with no items.
    Cursor& times = session().cursor(QStringLiteral("Cur_AhorrosTiempos"));
    if (m_switches.cahortiempo) {
        QString why;
        if (!ServerCatalog::instance().call(db(), QString::fromLatin1(sp::kTimeSavingsProcedure), {}, &times, &why)) {
            d.message(why.isEmpty() ? sqlErrorMessage(db()) : why, kSystem, Dialogs::Icon::Stop);
            return false;
        }
    } else {
        // No product pays a percentage by time: an empty list.
        times.reset({QStringLiteral("cdesdeducc"), QStringLiteral("ccoddeducc")});
    }
    // Noted by hand because this list does not go through loadList().
    m_loaded << QStringLiteral("Cur_AhorrosTiempos");
    return true;
}

// Runs after load(), whose switches decide which optional lists are wanted. It returns true on
// every path: a list that fails costs its boxes their items but does not close the screen.
bool defpparage::init() {
    Dialogs& d = Dialogs::current();
    // The action types and collection procedures, first item chosen.
    if (!loadList(QStringLiteral("curcrtipaccge"), QStringLiteral("SELECT cdescripci, ccodtipacc FROM crtipaccge ORDER BY ccodtipacc")))
        d.message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
    // The product and movement-type lists: a failure leaves that list and the later ones
    // unloaded, and the screen goes on.
    const struct { const char* list; const char* sql; bool withCode; bool wanted; } lists[] = {
        {"Cur_Productos", "SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE cacumcuota = 'S' ORDER BY cdesdeducc", false, true},
        {"Cur_TipMoviPro", "SELECT cnombretip, ccodmovimi FROM detipmovim WHERE coperadora = '+' ORDER BY cnombretip", true, true},
        {"Cur_ProdTransi", "SELECT cdesdeducc, ccoddeducc FROM decdeducci ORDER BY ccoddeducc", false, true},
        {"Cur_ProductosAP",
         "SELECT d.cdesdeducc, d.ccoddeducc FROM decdeducci d JOIN exparametr e ON e.cCodDeducc = d.ccoddeducc"
         " WHERE e.cCodServic = '005' ORDER BY d.cdesdeducc",
         false, m_switches.notvenciap},
        {"Cur_ProductosDol", "SELECT cdesdeducc, ccoddeducc FROM decdeducci WHERE ccodmoneda = '002' ORDER BY cdesdeducc",
         false, m_switches.liquidolaresprod},
    };
    for (const auto& l : lists) {
        // An unwanted list is passed over without ending the loop. With notvenciap off,
        // Cur_ProductosAP is skipped and Cur_ProductosDol is still considered, whereas a failed
        // query stops everything after it.
        if (!l.wanted) continue;
        if (!loadList(QString::fromLatin1(l.list), QString::fromLatin1(l.sql), l.withCode)) break;
    }
    if (!loadList(QStringLiteral("curusuarios"), QStringLiteral("SELECT cnomusuari, ccodigousu FROM geadminusu ORDER BY cnomusuari")))
        d.message(QStringLiteral("Inconsistencia al seleccionar los usuarios"), QStringLiteral("Mensaje del Sistema"),
                  Dialogs::Icon::Stop);
    // The items must be in the boxes before the first one can be chosen and before
    // met_actuobjssql() shows the codes of the stored row.
    bindLists();
    for (const char* first : {"cmbccodtipacc", "cmbccodigoges"})
        if (auto* box = m_form.get<cmbingrsql>(QString::fromLatin1(first)); box && box->count() > 0) box->setCurrentIndex(0);
    const Value kind = fun_traevalor(QStringLiteral("coparametr"), {}, QStringLiteral("ntipoperio"));
    m_periodKind2 = kind.toInt() == 2;
    {
        // The inner block limits the scope object to filling and disabling the controls; it is
        // destroyed before the visibility is worked out.
        FillScope fill;
        met_actuobjssql();
        met_desactvobjs();
    }
    // Comes after the row is shown, because the visibility depends on check boxes that
    // met_actuobjssql() has just set.
    applyVisibility();
    return true;
}

// Gives each list control its items, showing the first column of the cursor and yielding the
// second as the value. Boxes with no widget, with a list that was not loaded or with a cursor of
// fewer than two columns are left as they are.
void defpparage::bindLists() {
    for (const sp::Control& c : sp::controls()) {
        if (c.kind != sp::Kind::List) continue;
        auto* box = m_form.get<cmbingrsql>(QString::fromLatin1(c.name));
        const QString list = QString::fromLatin1(c.list);
        if (!box || !m_loaded.contains(list)) continue;
        const Cursor& rows = session().cursor(list);
        if (rows.columnCount() < 2) continue;
        box->setRowSource(rows, {rows.columns().at(0)}, rows.columns().at(1));
    }
}

// Decides what is shown from the installation's switches, the period kind and the current ticks.
// The two percentages are set after the general loop because they also need their own check box
// ticked, and this second setting has to be the one that stays.
void defpparage::applyVisibility() {
    const bool transit = ticked(QStringLiteral("chkcvalmovtra"));
    for (const sp::Control& c : sp::controls())
        m_form.setShown(QString::fromLatin1(c.name), sp::isShown(c.shown, m_switches, m_periodKind2, transit));
    for (const auto& [check, field] : {std::pair{"chkcusaporAPR", "txtnporcenAPR"}, std::pair{"chkcusaporALP", "txtnporcenALP"}})
        m_form.setShown(QString::fromLatin1(field), m_switches.otherPage && ticked(QString::fromLatin1(check)));
    m_pages->setTabEnabled(1, m_switches.otherPage);
}

// ---------------------------------------------------------------------------- the cycle

void defpparage::met_ejeciniciar() {
    m_grp->prp_nombretabla = kTable;
    m_grp->prp_descritabla = QStringLiteral("Parametro General");
    // m_columns was read by load() according to the switches, so load() must have run before this.
    m_grp->prp_campostabla = m_columns;
    m_grp->vpbc_filtrdatos = {};
    // The columns named here are the ones met_actusentsql() leaves out of its ordinary pass and
    // takes from the guard when changed.
    m_guard.setColumns(sp::counterColumns());
}

// A control that does not exist counts as not ticked, so callers need no test of their own.
bool defpparage::ticked(const QString& name) const {
    auto* box = m_form.get<checkboxqx>(name);
    return box && box->isChecked();
}

// Shows the group's current row. The general read comes first and the special cases correct it
// afterwards; the dependent fields follow last, since they go by the final state of the check
// boxes.
void defpparage::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    m_form.read(row);
    // An empty value of these switches shows ticked.
    for (const QString& column : sp::tickedUnlessN())
        if (auto* box = m_form.get<checkboxqx>(QStringLiteral("chk") + column))
            box->setChecked(row.value(column).toString().trimmed() != QLatin1String("N"));
    // A row without this column shows the box unticked. The test stands after the loop above,
    // which does not ask whether a column is present.
    if (!row.hasColumn(QStringLiteral("cmansalcus")))
        if (auto* box = m_form.get<checkboxqx>(QStringLiteral("chkcmansalcus"))) box->setChecked(false);
    // false keeps this to showing and hiding. Passing true would move the transit product to the
    // first item of its list and lose the stored one from the screen.
    transitChanged(false);
    for (const auto& [check, field] : {std::pair{"chkcusaporAPR", "txtnporcenAPR"}, std::pair{"chkcusaporALP", "txtnporcenALP"}})
        percentChanged(QString::fromLatin1(check), QString::fromLatin1(field), false);
}

void defpparage::met_desactvobjs() {
    m_form.setAllEnabled(false);
    m_form.setFieldEnabled(QStringLiteral("cmdrangos"), false);
}

// Everything is enabled first and the exceptions are applied after it; in the reverse order the
// general call would undo them.
void defpparage::met_actuobjsmod() {
    m_form.setAllEnabled(true);
    // This date stays closed to typing even while the other fields are being modified.
    m_form.setFieldEnabled(QStringLiteral("txtdfeccalint"), false);
    const bool transit = ticked(QStringLiteral("chkcvalmovtra"));
    m_form.setFieldEnabled(QStringLiteral("cmbcprodtrans"), transit);
    m_form.setShown(QStringLiteral("cmbcusumovtra"), transit);
    m_form.setFieldEnabled(QStringLiteral("cmbcusumovtra"), transit);
    // Enables the days according to their check box, which works when the group has already left
    // Browse mode; daysChanged() does not touch the enabling while browsing.
    daysChanged();
    m_form.setFieldEnabled(QStringLiteral("cmdrangos"), m_switches.cahortiempo);
    // Takes the counters as they stand before the user can type. Every later call to changed()
    // compares against this state, so it has to be renewed at the start of each modification.
    m_guard.remember(m_grp->row(), [this](const QString& c) { return shownValue(c); });
    setFocusTo(m_form.widget(QStringLiteral("txtnconsecu01")));
}

// Follows the transit check box. The visibility of the user list is updated in both cases;
// enabling and the fresh product choice belong to a click by the user.
void defpparage::transitChanged(bool byUser) {
    const bool on = ticked(QStringLiteral("chkcvalmovtra"));
    m_form.setShown(QStringLiteral("cmbcusumovtra"), on);
    if (!byUser) return;
    m_form.setFieldEnabled(QStringLiteral("cmbcprodtrans"), on);
    m_form.setFieldEnabled(QStringLiteral("cmbcusumovtra"), on);
    // Happens on ticking and unticking alike. After unticking, the chosen item has no effect on
    // the save, since met_actusentsql() then writes an empty code.
    if (auto* products = m_form.get<cmbingrsql>(QStringLiteral("cmbcprodtrans")); products && products->count() > 0)
        products->setCurrentIndex(0);
}

// Unticked means 0 days, so no old figure is saved behind a cleared box. The enabling is skipped
// while browsing because the toggled signal can also come from showing a record, when the fields
// must stay closed.
void defpparage::daysChanged() {
    const bool on = ticked(QStringLiteral("chkcdnoconliq"));
    if (!on) m_form.get<QSpinBox>(QStringLiteral("spnndnoconliq"))->setValue(0);
    if (m_grp->mode() != MaintenanceGroup::Mode::Browse) m_form.setFieldEnabled(QStringLiteral("spnndnoconliq"), on);
}

// Clears the percentage as soon as its box is unticked: a value of 12.50 is gone after unticking,
// and ticking again opens an empty field instead of bringing it back. The focus moves for a user's
// click and stays put when a record is being shown.
void defpparage::percentChanged(const QString& check, const QString& field, bool byUser) {
    const bool on = ticked(check);
    m_form.setShown(field, on && m_switches.otherPage);
    if (!on) m_form.get<txtdetalle>(field)->setValue(Decimal());
    else if (byUser) setFocusTo(m_form.widget(field));
}

// Works on the product chosen on the screen, which may not be saved yet. An empty code and "0000"
// both count as no product and are refused with a message.
void defpparage::openRanges() {
    const QString product = m_form.value(QStringLiteral("ccodeductm")).toString().trimmed();
    if (product.isEmpty() || product == QLatin1String("0000")) {
        Dialogs::current().message(QStringLiteral("Debe definir primero un ahorro para porcentaje por tiempo."),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Exclamation);
        return;
    }
    defpranaho ranges(product, this);
    // The window is opened when start() reports success; otherwise the method ends here and the
    // screen stays as it was.
    if (ranges.start()) ranges.exec();
}

Value defpparage::shownValue(const QString& column) const { return m_form.value(column); }

// Gathers the ticks and values into a plain structure and leaves the decision to
// sp::firstRefusal(). An empty message means the save may go on; otherwise the first refusal is
// shown and the focus goes to the control it names, if it names one.
bool defpparage::met_validsalvar() {
    sp::SaveInput in;
    in.transitTicked = ticked(QStringLiteral("chkcvalmovtra"));
    in.transitProduct = m_form.value(QStringLiteral("cprodtrans")).toString();
    in.transitUser = m_form.value(QStringLiteral("cusumovtra")).toString();
    in.aprTicked = ticked(QStringLiteral("chkcusaporAPR"));
    in.aprPercent = m_form.value(QStringLiteral("nporcenAPR")).toDecimal();
    in.alpTicked = ticked(QStringLiteral("chkcusaporALP"));
    in.alpPercent = m_form.value(QStringLiteral("nporcenALP")).toDecimal();
    const sp::Refusal r = sp::firstRefusal(in);
    if (r.message.isEmpty()) return true;
    Dialogs::current().message(r.message, kSystem, Dialogs::Icon::Stop);
    if (!r.focus.isEmpty()) setFocusTo(m_form.widget(r.focus));
    return false;
}

// Prepares an update and nothing else: any other action gets false, as the table keeps a single
// row.
bool defpparage::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a != MaintenanceAction::Update) return false;
    const bool transit = ticked(QStringLiteral("chkcvalmovtra"));
    for (const QString& column : m_columns) {
        // Counters are skipped here because writing them back unconditionally could overwrite
        // numbers another process has taken since they were shown.
        if (!sp::isWritten(column) || m_guard.isGuarded(column)) continue;
        Value v = m_form.value(column);
        const schema::ColumnDef* def = schema::findColumn(parameterDefs(), column);
        // The first matching case wins. The three excess codes are written as one blank whatever
        // the form holds. With the transit box unticked, its product and user become empty even if
        // the lists still show an item. A null text value becomes an empty code before the
        // trimming case is reached.
        if (column == QLatin1String("ccodexcpos") || column == QLatin1String("ccodexcneg") || column == QLatin1String("ccodexccap"))
            v = Value(QStringLiteral(" "));
        else if ((column == QLatin1String("cprodtrans") || column == QLatin1String("cusumovtra")) && !transit)
            v = Value(QString());
        else if (def && def->isText() && v.isNull())
            v = Value(QString());   // nothing chosen: an empty code
        else if (column == QLatin1String("ccodeductm"))
            v = Value(v.toString().trimmed());
        s.vpbc_updattabla.emplace_back(column, v);
    }
    // Adds just the counters the user altered. If one was shown as 120 and typed over with 150, it
    // is written; another left at 300 does not appear in the statement, so an increase made
    // meanwhile by another process survives.
    for (auto& change : m_guard.changed([this](const QString& c) { return shownValue(c); }))
        s.vpbc_updattabla.push_back(change);
    s.vpbc_conditabla.clear();   // the table's one row
    return true;
}

QString defpparage::countersMovedMessage(const QStringList& columns) {
    QStringList names;
    // Uses the captions, so the message names the counters as the user sees them and not by their
    // columns.
    for (const QString& c : columns) names << sp::counterCaption(c);
    return QStringLiteral("Los parámetros no se guardaron: mientras se modificaban, otro proceso tomó números de %1. "
                          "Cancele y vuelva a modificar los parámetros.")
        .arg(names.join(QStringLiteral(", ")));
}

// The counters the user changed are written only while they still hold what was shown.
bool defpparage::met_procpresalv(SaveStatement&, MaintenanceAction) {
    // Asks the guard in the same way as met_actusentsql(), so the counters checked here are the
    // ones that get written, provided the form does not change in between.
    const ColumnValues changed = m_guard.changed([this](const QString& c) { return shownValue(c); });
    QStringList moved;
    if (m_guard.stillAsShownInOnlyRow(db(), kTable, changed, &moved)) return true;
    // A refusal with no moved counters means the check itself failed, and the server's message is
    // shown; otherwise the message lists the counters that no longer hold the value shown.
    setInconsistency(moved.isEmpty() ? sqlErrorMessage(db()) : countersMovedMessage(moved), kSystem);
    return false;
}

// The ranges by time take the chosen product, after the row and in its transaction.
bool defpparage::met_procpossalv(MaintenanceAction) {
    // Installations without savings by time have nothing to carry over, and the save succeeds
    // without touching the ranges.
    if (!m_switches.cahortiempo) return true;
    const QString product = m_form.value(QStringLiteral("ccodeductm")).toString().trimmed();
    // There is no condition on purpose of the single setting: every row of deranahorr takes the
    // one product chosen here. Returning false after a failure reports the save as unsuccessful,
    // so the row and its ranges do not end up naming different products.
    if (db().exec(QStringLiteral("UPDATE deranahorr SET ccodeductm = ?"), {product})) return true;
    setInconsistency(QStringLiteral("No se pudo actualizar el producto de los rangos de porcentaje por tiempo.\n")
                         + sqlErrorMessage(db()),
                     kSystem);
    return false;
}
