/*
 * Builds the member listing screen and keeps its filter controls in step with the tick boxes. The
 * constructor opens the listing first, then builds the controls from small tables of names, and
 * last hides or disables what the installation does not use; the later steps find the controls by
 * name in the maps the build filled. Each filter pairs a box with a "..." button that turns red
 * once a value is chosen, and unticking the box normally undoes that. The report's line width is
 * the shared result: it is worked out from the ticked boxes, or stepped up and down by the search
 * filters, and shown at the foot.
 */
#include "asfrmaest.h"
#include "FocusOutAction.h"

#include "clases/controls/FilterChooser.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/geografia.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// One box with its "..." button and its list. The array is the key of the rows in m_open.lists,
// except for the two that buildBoxes feeds from elsewhere: mpblstabc (the letters) and mpblstsub
// (the subsidies).
struct ListSpec {
    const char* box;
    const char* button;
    const char* list;
    const char* array;
};
// The names are written out because they follow no single pattern ("Cmdo2", "cmdo22", "Command2").
// They become map keys and object names, which are case-sensitive, so a changed capital makes a
// lookup return null.
constexpr ListSpec kLists[] = {
    {"Check2", "Cmdo2", "List2", "mpblstabc"},         {"Check5", "Cmdo5", "List5", "mpblstinst"},
    {"Check11", "Cmdo11", "List11", "mpblstlabo"},     {"Check12", "Cmdo12", "List12", "mpblstdedu"},
    {"Check13", "Cmdo13", "List13", "mpblststat"},     {"Check14", "Cmdo14", "List14", "mpblstprof"},
    {"Check15", "Cmdo15", "List15", "mpblstpago"},     {"Check16", "Cmdo16", "List16", "mpblstafil"},
    {"Check22", "cmdo22", "List22", "mpblstgrupo"},    {"Check23", "cmdo23", "List23", "mpblstcatego"},
    {"Check24", "Command2", "List24", "mpblstcatego2"}, {"Chk_subsidio", "Cmdo_subsidio", "List_Subsidio", "mpblstsub"},
};

struct DateSpec {
    const char* box;
    const char* button;
    const char* from;
    const char* to;
    bool beforeLoad;
};
constexpr DateSpec kDates[] = {
    {"Check8", "Cmdo8", "TxtfecA8", "TxtfecB8", true},     {"Check9", "Cmdo9", "txtfecA9", "txtfecB9", true},
    {"Check10", "Cmdo10", "txtfecA10", "txtfecB10", true}, {"Check17", "Cmdo17", "txtFecA11", "txtFecB11", false},
    {"Check20", "cmdo20", "txtFecA14", "txtFecB14", false}, {"Check21", "cmdo21", "txtFecA15", "txtFecB15", false},
};

struct ChoiceSpec {
    const char* box;
    const char* button;
    const char* list;
    const char* source;   // a combo's rows; empty for fixed items
    // Says whether leaving the list works the width out again. A click on the box itself is ruled
    // by quietBoxes instead.
    bool recomputes;
};
constexpr ChoiceSpec kChoices[] = {
    {"Check18", "cmdo18", "cmbsexo", "", true},
    {"Check32", "cmdo28", "CmbTurnos", "Cur_Turnos", false},
    {"Check33", "cmdo29", "CmbLinPro", "Cur_Linpro", false},
    {"Check38", "Command3", "cmbtipocontra", "Cur_Tipocontra", false},
    {"chkzonas", "cmdzon", "cmbzonas", "Cur_Zonas", true},
    {"chkescolaridad", "cmdescolaridad", "cmbescolaridad", "cur_escolaridad", true},
    {"chkvivienda", "cmdvivienda", "cmbvivienda", "cur_vivienda", true},
    {"chknacional", "cmdnacio", "cmbnacionalidad", "cur_nacional", true},
};

// Boxes whose click leaves the line width as it is.
const QSet<QString>& quietBoxes() {
    // Quiet silences only the general click handler made in buildBoxes. Check25 and chkSubdeparta
    // still recompute in handlers of their own, after their codes have been cleared or searched.
    static const QSet<QString> quiet = {u("Check6"), u("Check7"), u("Check33"), u("Check40"), u("chkFirmContr"),
                                        u("CheckRedes"), u("CheckCondiPer"), u("chkVehiculo"), u("checkBenefi"),
                                        u("checkCondConyu"), u("chkSubdeparta"), u("Check25")};
    return quiet;
}

}  // namespace

// When openListing fails, the constructor returns before build: the control pointers stay null,
// the maps stay empty and m_opened stays false, so load() refuses the screen. Nothing that touches
// the controls may be called on such an object.
asfrmaest::asfrmaest(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(u("asfrmaest"));
    const auto& g = globals();
    setWindowTitle(g.vpbc_detaaplica);
    m_ctx.user = g.vpbc_codusuario;
    // The working date only fills the date boxes; the range checks compare against loadDate, which
    // comes from the opening below.
    m_ctx.workingDate = g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
    m_ctx.workCentreWord = g.vpbc_ctrabajo;
    const QStringList probed{u("asmaestras"), u("ashmaestra"), u("asmaesinfo"), u("asfamibene")};
    m_ctx.installation = Installation::fromCatalogue(db(), probed);
    m_open = openListing(db(), m_ctx.installation, m_ctx.user, QDate::currentDate());
    if (!m_open.opened) {
        Dialogs::current().message(m_open.message, m_open.title, Dialogs::Icon::Stop);
        return;
    }
    m_ctx.loadDate = m_open.serverDate;
    m_ctx.switches = m_open.switches;
    m_ctx.employerRestriction = m_open.employerRestriction;
    build();
    applySwitches();
    // Only a notice: unlike a failed opening, it comes after the screen is built and does not stop
    // it from opening.
    if (!m_open.provinceMessage.isEmpty())
        Dialogs::current().message(m_open.provinceMessage, u("Mensaje del Sistema"), Dialogs::Icon::Stop);
    m_opened = true;
}

// The state is kept in the "chosen" property, so isRed need not read it back from the style sheet.
// A null button is accepted, as a map lookup may return one.
void asfrmaest::paint(QPushButton* b, bool red) {
    if (!b) return;
    b->setProperty("chosen", red);
    b->setStyleSheet(red ? u("color: red;") : u("color: black;"));
}

bool asfrmaest::isRed(QPushButton* b) const { return b && b->property("chosen").toBool(); }

// Adds one item per row, with the trimmed "shown" column as text and the "code" column as item
// data: with the defaults, a row ("Norte", "01") shows Norte and carries 01. An unknown source
// leaves the combo empty; otherwise the first row starts selected. Both columns must exist in each
// row, as the indexes are not checked here.
void asfrmaest::fillCombo(QComboBox* c, const QString& source, int shown, int code) {
    const auto it = m_open.combos.find(source);
    if (it == m_open.combos.end()) return;
    for (const Cursor::Row& r : it->second.rows()) c->addItem(r[size_t(shown)].toString().trimmed(), r[size_t(code)].toString());
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// TxtLongCampos is created only after buildBoxes and buildOutput, and recompute writes to it
// without a null check. So nothing wired to recompute may fire while those two run.
void asfrmaest::build() {
    Container1 = new QWidget(this);
    Container1->setObjectName(u("Container1"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addWidget(Container1);
    auto* containerLayout = new QVBoxLayout(Container1);
    containerLayout->addWidget(new QLabel(u("Indique los campos a Imprimir:"), Container1));
    containerLayout->addLayout(top);
    auto* boxesPanel = new QWidget(Container1);
    auto* filters = new QWidget(Container1);
    filters->setObjectName(u("filtros"));
    // buildBoxes casts this layout to QVBoxLayout and adds to it, so it must exist before that
    // call and keep this type.
    new QVBoxLayout(filters);
    top->addWidget(boxesPanel, 4);
    top->addWidget(filters, 1);
    buildBoxes(boxesPanel, filters);
    auto* options = new QWidget(Container1);
    containerLayout->addWidget(options);
    buildOutput(options);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u("Longitud Total del Reporte:"), this));
    TxtLongCampos = new txttexcarc(this);
    TxtLongCampos->setObjectName(u("TxtLongCampos"));
    TxtLongCampos->setReadOnly(true);
    TxtLongCampos->setMaxLength(3);
    TxtLongCampos->setFixedWidth(50);
    bottom->addWidget(TxtLongCampos);
    bottom->addStretch();
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(u("Botonimpresora1"));
    Botonimpresora1->setRightLevel(5);
    Cmdsalirforma1 = new cmdsalirforma(this);
    Cmdsalirforma1->setObjectName(u("Cmdsalirforma1"));
    bottom->addWidget(Botonimpresora1);
    bottom->addWidget(Cmdsalirforma1);
    outer->addLayout(bottom);
    connect(Botonimpresora1, &RightCheckedButton::allowedClick, this, &asfrmaest::run);
    // The starting width is set directly; the first recompute replaces it with a sum taken from
    // the ticked boxes.
    m_width = 52;
    TxtLongCampos->setText(QString::number(m_width));
}

// Creates the boxes first, since each filter puts its button into the cell of its box, then the
// filters in the order they stack in the side panel. It also fills m_boxes, m_buttons, m_choosers
// and m_combos, which the wiring and applySwitches read by name.
void asfrmaest::buildBoxes(QWidget* panel, QWidget* filters) {
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    auto* filterLayout = static_cast<QVBoxLayout*>(filters->layout());
    const std::vector<ListingBox> table = listingBoxes(m_ctx.installation, m_ctx.switches, m_ctx.workCentreWord);
    QStringList names;
    QHash<QString, QString> captions;
    for (const ListingBox& b : table)
        if (!captions.contains(b.name)) {
            // A name may stand more than once in the table, yet it gets one box, captioned by its
            // first entry.
            names << b.name;
            captions.insert(b.name, b.caption);
        }
    // The boxes that bring no column of their own.
    const std::pair<const char*, const char*> plain[] = {
        {"Check46", "Firmó Doc. Afiliación"},   {"Check47", "Firmó Contrato SMS"}, {"chkaceptotermino", "Aceptó términos de política de protección de datos"},
        {"Check50", "Bancos"},                  {"Check51", "Carné Entregado"},    {"chktramite", "Omitir con trámite de Cobro"},
        {"chkhistoricos", "Históricos"},        {"ChkFirma", "Imprimir Firma"}};
    for (const auto& [name, caption] : plain) {
        names << u(name);
        captions.insert(u(name), u(caption));
    }
    // Rounds up so that four columns are enough: 45 names give 48 / 4 = 12 rows, and index 13
    // lands in row 1 of column 1. The plain boxes above are added in every case, so this is never
    // zero and the division below is valid.
    const int perColumn = (int(names.size()) + 3) / 4;
    int i = 0;
    for (const QString& name : names) {
        // Each box has its own cell, with a stretch at the end. A "..." button can then be
        // inserted at position 1, right beside the box, and hiding the cell hides both together.
        auto* cell = new QWidget(panel);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        auto* b = new checkboxqx(captions.value(name), cell);
        b->setObjectName(name);
        row->addWidget(b);
        row->addStretch();
        m_boxes.insert(name, b);
        grid->addWidget(cell, i % perColumn, i / perColumn);
        ++i;
        connect(b, &checkboxqx::userChanged, this, [this, name] {
            if (!quietBoxes().contains(name)) recompute();
        });
    }
    // Ticked and locked, so the user cannot drop them from the listing. This must stay ahead of
    // the filter loop, which ties Check2's toggled signal to recompute while TxtLongCampos is
    // still null.
    for (const char* locked : {"Check1", "Check2"}) {
        m_boxes.value(u(locked))->setChecked(true);
        m_boxes.value(u(locked))->setEnabled(false);
    }
    // The box must already be in m_boxes, as the result is used unchecked. The choice loop tests
    // for its boxes first; the date ranges and searches count on theirs being there.
    const auto cellOf = [&](const QString& box) { return static_cast<QHBoxLayout*>(m_boxes.value(box)->parentWidget()->layout()); };
    const auto dots = [&](const QString& box, const char* name) {
        auto* button = new QPushButton(u("..."), m_boxes.value(box)->parentWidget());
        button->setObjectName(u(name));
        button->setFixedWidth(26);
        cellOf(box)->insertWidget(1, button);
        paint(button, false);
        m_buttons.insert(u(name), button);
        return button;
    };

    // The filter lists.
    Cursor letters(QStringList{u("letra")});
    for (char ch = 'A'; ch <= 'Z'; ++ch) letters.append({Value(QString(QLatin1Char(ch)))});
    for (const ListSpec& l : kLists) {
        checkboxqx* b = m_boxes.value(u(l.box));
        if (!b) continue;
        auto* c = new FilterChooser(b, filters, u(l.button), u(l.list));
        cellOf(u(l.box))->insertWidget(1, c->button());
        c->button()->setFixedWidth(26);
        filterLayout->addWidget(c->list());
        m_buttons.insert(u(l.button), c->button());
        m_choosers.insert(u(l.list), c);
        const QString array = u(l.array);
        // An array found in none of the three sources leaves the chooser without rows.
        if (array == u("mpblstabc")) c->setRows(letters);
        else if (array == u("mpblstsub")) c->setRows(m_open.subsidies);
        else if (m_open.lists.count(array)) c->setRows(m_open.lists.at(array));
        // Queued so that the width is worked out once the focus change has been fully handled,
        // with the ticks as they then stand.
        new FocusOutAction(c->list(), [this] { QMetaObject::invokeMethod(this, [this] { recompute(); }, Qt::QueuedConnection); });
        // toggled also fires when code changes the tick, so the width follows a box that was not
        // clicked by the user.
        connect(b, &QAbstractButton::toggled, this, [this](bool) { recompute(); });
    }

    // The date ranges.
    for (const DateSpec& d : kDates) {
        auto* panelRange = new QWidget(filters);
        auto* row = new QHBoxLayout(panelRange);
        row->setContentsMargins(0, 0, 0, 0);
        auto* from = new txtfechas(panelRange);
        from->setObjectName(u(d.from));
        auto* to = new txtfechas(panelRange);
        to->setObjectName(u(d.to));
        from->inicializafecha(m_ctx.workingDate);
        to->inicializafecha(m_ctx.workingDate);
        row->addWidget(new QLabel(u("Del"), panelRange));
        row->addWidget(from);
        row->addWidget(new QLabel(u("al"), panelRange));
        row->addWidget(to);
        panelRange->hide();
        filterLayout->addWidget(panelRange);
        wireDateRange({u(d.box), dots(u(d.box), d.button), panelRange, from, to, d.beforeLoad});
    }

    // The choice lists.
    for (const ChoiceSpec& c : kChoices) {
        if (!m_boxes.contains(u(c.box))) continue;
        auto* list = new QComboBox(filters);
        list->setObjectName(u(c.list));
        if (QString::fromLatin1(c.source).isEmpty()) {
            list->addItem(u("Masculino"), u("M"));
            list->addItem(u("Femenino"), u("F"));
            // Nothing is selected until the button is pressed, when wireChoice moves to the first
            // item. Combos filled from rows start on their first row instead.
            list->setCurrentIndex(-1);
        } else {
            fillCombo(list, u(c.source));
        }
        list->hide();
        filterLayout->addWidget(list);
        m_combos.insert(u(c.list), list);
        // Allocated once and shared by pointer, because the handlers in wireChoice change its red
        // flag and m_choices must see the change. The date ranges can be copied, as their
        // structure holds just pointers and fixed values.
        auto* controls = new ChoiceControls{u(c.box), dots(u(c.box), c.button), list, c.recomputes};
        m_choices.push_back(controls);
        wireChoice(controls);
    }

    // The search filters and their code boxes.
    const auto codeBox = [&](const char* name) {
        // Read-only and hidden: it stores the code a search or the zone picker delivers, and the
        // user never types in it.
        auto* e = new QLineEdit(filters);
        e->setObjectName(u(name));
        e->setReadOnly(true);
        e->hide();
        filterLayout->addWidget(e);
        return e;
    };
    Txtcentro = codeBox("Txtcentro");
    TxtDeparta = codeBox("TxtDeparta");
    txtSubDeparta = codeBox("txtSubDeparta");
    wireSearch(u("Check6"), dots(u("Check6"), "Cmdo6"), Txtcentro, 10);
    wireSearch(u("Check7"), dots(u("Check7"), "Cmdo7"), TxtDeparta, 10);
    wireSearch(u("chkSubdeparta"), dots(u("chkSubdeparta"), "Command1"), txtSubDeparta, 60);

    // The zone picker.
    txtcodigo = codeBox("txtcodigo");
    Geografia1 = new geografia(filters);
    Geografia1->setObjectName(u("Geografia1"));
    Geografia1->setCodiobjeto(txtcodigo);
    Geografia1->load(db());
    Geografia1->hide();
    filterLayout->addWidget(Geografia1);
    QPushButton* cmdo25 = dots(u("Check25"), "cmdo25");
    connect(cmdo25, &QPushButton::clicked, this, [this] {
        // The old zone goes as soon as the picker opens, so leaving without a choice does not keep
        // it.
        txtcodigo->clear();
        Geografia1->show();
        Geografia1->provinces()->setFocus();
    });
    connect(Geografia1, &geografia::zoneChosen, this, [this, cmdo25](const QString& code) {
        paint(cmdo25, !code.isEmpty());
        // An empty code turns the button black but leaves the tick as it was.
        if (!code.isEmpty()) m_boxes.value(u("Check25"))->setChecked(true);
        recompute();
    });
    connect(m_boxes.value(u("Check25")), &checkboxqx::userChanged, this, [this, cmdo25] {
        const bool on = m_boxes.value(u("Check25"))->isChecked();
        Geografia1->hide();
        paint(cmdo25, false);
        // Ticking Check25 unticks and blocks these three boxes, so they cannot be combined with
        // it. Unticking frees them again but does not bring back their former ticks. Some may not
        // exist for an installation.
        for (const char* n : {"Check42", "Check43", "Check44"}) {
            checkboxqx* b = m_boxes.value(u(n));
            if (!b) continue;
            if (on) b->setChecked(false);
            b->setEnabled(!on);
        }
        txtcodigo->clear();
        recompute();
    });
    wireRanges(filters);
    wireCompanions();
}

// The button opens the panel, leaving the first date moves to the second, and leaving the second
// closes the panel and judges the pair. Unticking the box puts both dates back to the working
// date.
void asfrmaest::wireDateRange(const DateRangeControls& d) {
    m_dates.push_back(d);
    connect(d.button, &QPushButton::clicked, this, [d] {
        d.panel->show();
        d.from->setFocus();
    });
    // Leaving the first date goes on to the second.
    new FocusOutAction(d.from, [d] {
        // Queued because the focus is still moving at this point; setting it at once could be
        // overridden by the change in progress.
        if (d.panel->isVisible()) QMetaObject::invokeMethod(d.to, [to = d.to] { to->setFocus(); }, Qt::QueuedConnection);
    });
    new FocusOutAction(d.to, [this, d] {
        // The panel is already hidden when the box was unticked meanwhile; judging the dates then
        // would tick it again.
        if (!d.panel->isVisible()) return;
        d.panel->hide();
        paint(d.button, false);
        const QDate from = d.from->date(), to = d.to->date();
        // With a load date of 10 March, a range marked beforeLoad accepts a first date up to 9
        // March, the others up to 10 March.
        const bool fromOk = from.isValid() && (d.beforeLoad ? from < m_ctx.loadDate : from <= m_ctx.loadDate);
        // A single day (both dates equal) passes, and the second date has no upper limit. A pair
        // that fails leaves the button black and the tick unchanged.
        if (fromOk && to.isValid() && to >= from) {
            m_boxes.value(d.box)->setChecked(true);
            paint(d.button, true);
        }
        recompute();
    });
    connect(m_boxes.value(d.box), &checkboxqx::userChanged, this, [this, d] {
        if (m_boxes.value(d.box)->isChecked()) return;
        d.panel->hide();
        paint(d.button, false);
        d.from->setDate(m_ctx.workingDate);
        d.to->setDate(m_ctx.workingDate);
    });
}

// The object behind c must outlive the controls, since the handlers keep the pointer. Opening the
// list and leaving it counts as choosing, even if the user changed nothing.
void asfrmaest::wireChoice(ChoiceControls* c) {
    connect(c->button, &QPushButton::clicked, this, [c] {
        c->list->show();
        // Makes sure that leaving a filled list always stands for a real item.
        if (c->list->count() > 0 && c->list->currentIndex() < 0) c->list->setCurrentIndex(0);
        c->list->setFocus();
    });
    new FocusOutAction(c->list, [this, c] {
        if (!c->list->isVisible()) return;
        c->list->hide();
        m_boxes.value(c->box)->setChecked(true);
        paint(c->button, true);
        c->red = true;
        if (c->recomputes) recompute();
    });
    connect(m_boxes.value(c->box), &checkboxqx::userChanged, this, [this, c] {
        if (m_boxes.value(c->box)->isChecked()) return;
        // Check18 keeps its red mark when unticked, so for this one the mark alone does not tell
        // that the filter is on.
        if (c->box != u("Check18")) {
            paint(c->button, false);
            c->red = false;
        }
        c->list->hide();
    });
}

// Ties a box, its button and a code box to a search window. A code that is present means box
// ticked, button red and width raised by step; an empty code means the reverse.
void asfrmaest::wireSearch(const QString& boxName, QPushButton* button, QLineEdit* code, int step) {
    checkboxqx* box = m_boxes.value(boxName);
    // The code box's check: the box, the mark and the line width follow the code. The
    // step is added once for a chosen code and taken off once when it goes.
    auto check = [this, box, button, code, step] {
        // The "stepped" property remembers whether the step is in the total, so repeated checks do
        // not add it twice. For Check6 with step 10 and a width of 52, a choice gives 62; a new
        // search first clears the code, back to 52, and a new choice gives 62 again.
        const bool chosen = !code->text().trimmed().isEmpty();
        const bool counted = button->property("stepped").toBool();
        if (chosen != counted) {
            m_width = std::max(0, m_width + (chosen ? step : -step));
            TxtLongCampos->setText(QString::number(m_width));
            button->setProperty("stepped", chosen);
        }
        paint(button, chosen);
        box->setChecked(chosen);
    };
    auto search = [this, boxName, code, check] {
        // Clearing and checking first takes off the old step and tick, so a cancelled search ends
        // as if nothing had been chosen.
        code->clear();
        check();
        const auto& g = globals();
        BUSQUEDAS s(this);
        s.prp_columnas = 2;
        s.prp_anchos = u("100,395");
        if (boxName == u("Check6")) {
            s.prp_nombtabla = u("asdivision");
            s.prp_campollave = u("cidivision");
            s.prp_tiposbusq = u("cidivision,cnombdivis");
            s.prp_encabezados = u("Código,") + g.vpbc_ctrabajo.trimmed();
            s.prp_titbusqueda = u("Busqueda de ") + g.vpbc_ctrabajos;
        } else if (boxName == u("Check7")) {
            s.prp_nombtabla = u("asdepartam");
            s.prp_campollave = u("cinstdepto");
            s.prp_tiposbusq = u("cinstdepto,cnombdepto");
            s.prp_encabezados = u("Centro de Servicio,Descripción");
            s.prp_titbusqueda = u("Centros de Servicio o Departamento");
        } else {
            s.prp_nombtabla = u("assubdepar");
            s.prp_campollave = u("ccodsubdep");
            s.prp_tiposbusq = u("ccodsubdep,cnombsubde");
            s.prp_encabezados = u("Sub Departamento,Descripción");
            s.prp_titbusqueda = u("Sub Departamento");
        }
        // Only a result of 1 brings a code; after any other the code stays empty and the check
        // below leaves the box unticked.
        if (s.show() == 1) code->setText(s.prp_valorllave.toString().trimmed());
        check();
    };
    connect(button, &QPushButton::clicked, this, search);
    connect(box, &checkboxqx::userChanged, this, [this, boxName, box, button, code, check, search] {
        if (boxName == u("chkSubdeparta")) {
            // Ticking this box opens the search at once; for Check6 and Check7 the search starts
            // from the button alone.
            if (box->isChecked()) search();
            else {
                code->clear();
                check();
                paint(button, false);
            }
            // The tick is read again here because a cancelled search has just removed it, and the
            // button must then be disabled.
            m_buttons.value(u("Command1"))->setEnabled(box->isChecked());
            // Replaces the stepped total with the one worked out from the ticked boxes.
            recompute();
            return;
        }
        if (box->isChecked()) return;
        if (boxName == u("Check6")) {
            code->clear();
            check();
        } else {
            paint(button, false);
            recompute();
        }
    });
    if (boxName == u("chkSubdeparta")) button->setEnabled(false);
}

// Must follow build, as it looks up finished controls by name. Tips whose control is not found are
// passed over, while most boxes below are used unchecked and have to exist.
void asfrmaest::applySwitches() {
    static const std::pair<const char*, const char*> kTips[] = {
        {"Check7", "Centro de Servicio o Departamento"}, {"Check8", "Fecha de Ingreso a la Institución"},
        {"Check9", "Fecha de Ingreso a la Entidad"}, {"Check10", "Fecha de Salida de la Entidad"},
        {"Check41", "Al marcar este check se muestra en el reporte el número beneficiaro."},
        {"cmbprovincia", "Provincia residencia"}, {"cmbcanton", "Cantón de residencia"}, {"cmbdistrito", "Distrito de residencia"},
        {"CmbBanco", "Institución Bancaria"}, {"CmbLinPro", "Línea de Producción"}, {"CmbTurnos", "Turno"},
        {"cmbtipocontra", "Tipo de Contrato"}, {"cmbzonas", "Zonas"}, {"cmbescolaridad", "Escolaridad"},
        {"cmbtramite", "Gestinoes de cobro"}};
    for (const auto& [name, tip] : kTips)
        if (QWidget* w = findChild<QWidget*>(u(name))) w->setToolTip(u(tip));
    const Installation& in = m_ctx.installation;
    // Asked with the same three arguments as in buildBoxes, so each name in it has its box.
    const std::vector<ListingBox> table = listingBoxes(in, m_ctx.switches, m_ctx.workCentreWord);
    // A box the installation does not see is hidden with its button.
    for (const ListingBox& b : table) {
        // The entry findBox returns decides, not the row in hand, so a name that stands several
        // times gets one answer.
        const ListingBox* shown = findBox(table, b.name);
        if (!shown || shown->shown) continue;
        m_boxes.value(b.name)->parentWidget()->hide();
    }
    m_boxes.value(u("Chk_subsidio"))->parentWidget()->setVisible(in.isClient({"0336"}));
    m_boxes.value(u("Chk_subsidio"))->hide();
    m_buttons.value(u("Cmdo_subsidio"))->hide();
    // This box and the next are added by buildBoxes apart from the listing table, so their
    // visibility is settled here by the client code.
    m_boxes.value(u("Check51"))->parentWidget()->setVisible(in.isClient({"0220"}));
    m_boxes.value(u("chkaceptotermino"))->parentWidget()->setVisible(in.isClient({"0272"}));
    if (in.isClient({"0191"})) {
        // Box, button and list are disabled together, since the filter could otherwise still be
        // reached through one of them.
        m_boxes.value(u("Check13"))->setEnabled(false);
        m_buttons.value(u("Cmdo13"))->setEnabled(false);
        m_choosers.value(u("List13"))->list()->setEnabled(false);
    }
    // These are disabled but not hidden: they stay in view wherever the table shows them.
    for (const char* info : {"CheckRedes", "CheckCondiPer", "chkVehiculo", "checkBenefi", "checkCondConyu"})
        m_boxes.value(u(info))->setEnabled(false);
}

// Starts from nothing each time, so the result depends only on the present ticks and not on
// earlier steps. Disabled and hidden boxes count too if ticked, which is how the locked Check1 and
// Check2 always take part.
void asfrmaest::recompute() {
    QSet<QString> ticked;
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (it.value()->isChecked()) ticked.insert(it.key());
    // The full qualification is needed: inside the class, plain lineWidth would find the member of
    // that name, which takes no arguments.
    m_width = members::listing::lineWidth(listingBoxes(m_ctx.installation, m_ctx.switches, m_ctx.workCentreWord), ticked);
    TxtLongCampos->setText(QString::number(m_width));
}

}  // namespace members::listing
