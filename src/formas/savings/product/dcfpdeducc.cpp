// The product screen: its controls, its opening and the lists it shows.
#include "dcfpdeducc.h"

#include "ProductPopups.h"
#include "ProductScreenFields.h"
#include "ProductSetup.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/TipFilter.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Sinpe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ps = product_screen;
using product_popups::Kind;

// The construction order matters: buildControls ends by attaching the page rules, so those must
// exist before it runs. Nothing here reads the product lists; that waits for load.
dcfpdeducc::dcfpdeducc(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("dcfpdeducc"));
    setWindowModality(Qt::ApplicationModal);
    setAuthorship(QStringLiteral("9"), QStringLiteral("03/05/2000"), QStringLiteral("79"), QStringLiteral("11/01/2024"));
    m_group = new FormGroup(this);
    m_setup = std::make_unique<ProductSetup>(session());
    // Pages are numbered from 1 and the array from 0, so page 3 sits in slot 2. The array has
    // three slots, which kPages must not exceed.
    for (int page = 1; page <= ps::kPages; ++page) m_pageRules[size_t(page - 1)] = makeProductPageRules(page);
    buildControls();
    buildPopups();
}

dcfpdeducc::~dcfpdeducc() = default;

// PgfDeducciones must already exist, as it is the parent of the scroll area. Each frame's
// FieldPanel is added to m_form, which is how the controls made here are reached by name
// afterwards.
QWidget* dcfpdeducc::buildPage(int page) {
    auto* scroll = new QScrollArea(PgfDeducciones);
    scroll->setObjectName(QStringLiteral("Page%1").arg(page));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("Page%1Surface").arg(page));
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    for (const ps::PanelDef& p : ps::panels(page)) {
        auto* frame = new shacuadro3(inner);
        frame->setObjectName(p.frame);
        m_form.add(new FieldPanel(frame, p.fields, p.columns));
        layout->addWidget(frame);
    }
    // The users' grid is no field of the panels, so it is made by hand, and buildControls must
    // register it in the surface separately.
    if (page == 3) {
        grdUsuarios = new CursorGrid(inner);
        grdUsuarios->setObjectName(QStringLiteral("grdusuarios"));
        // The grid only shows the users; they are changed in the dcfpautous dialog.
        grdUsuarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdUsuarios->setMinimumHeight(110);
        layout->addWidget(grdUsuarios);
    }
    // The stretch takes the spare height, so that the frames stay together at the top of a tall
    // window.
    layout->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

// Builds the window in dependent steps: pages first, then the maintenance group, then the surface
// that finds controls by name, and last the connections and rules that use that surface.
void dcfpdeducc::buildControls() {
    lblNombreDE = new QLabel(QStringLiteral("***"), this);
    lblNombreDE->setObjectName(QStringLiteral("lblNombreDE"));
    QFont bold = lblNombreDE->font();
    bold.setBold(true);
    lblNombreDE->setFont(bold);
    lblNombreDE->hide();

    PgfDeducciones = new QTabWidget(this);
    PgfDeducciones->setObjectName(QStringLiteral("PgfDeducciones"));
    // One caption for each page, read at page - 1; a further page needs an entry here too.
    const char* captions[] = {"Opciones principales", "Más opciones...", "Otros parámetros "};
    for (int page = 1; page <= ps::kPages; ++page)
        PgfDeducciones->addTab(buildPage(page), QString::fromUtf8(captions[page - 1]));

    // The account boxes' descriptions and search buttons carry the pages' names.
    for (const ps::AccountBox& a : ps::accountBoxes()) {
        // The panel names a description box after its account box, with the first three letters
        // replaced by txtdes: for a box txtabc it looks for txtdesabc. A box without such a
        // description is passed over.
        const QString made = QStringLiteral("txtdes") + a.box.mid(3);
        if (auto* d = findChild<txttexcarc*>(made)) d->setObjectName(a.description);
    }

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    // From here the group drives the screen through the MaintenanceCallbacks overrides of this
    // form.
    m_grp->setCallbacks(this);
    lbtDescripTip = new QLabel(this);
    lbtDescripTip->setObjectName(QStringLiteral("lbtDescripTip"));
    lbtDescripTip->setWordWrap(true);
    // Two lines of height are reserved, so that a longer tip does not push the layout about.
    lbtDescripTip->setMinimumHeight(lbtDescripTip->fontMetrics().height() * 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(lblNombreDE);
    layout->addWidget(PgfDeducciones, 1);
    layout->addWidget(m_grp);
    layout->addWidget(lbtDescripTip);
    resize(1280, 760);

    m_surface = std::make_unique<ProductWidgetSurface>(this, &m_form);
    // The grid and the Save button do not come from m_form, so they are registered under the names
    // by which the rules and modes can ask for them.
    m_surface->addWidget(QStringLiteral("grdusuarios"), grdUsuarios);
    m_surface->addWidget(QStringLiteral("cmdregssal"), m_grp->button(MaintenanceGroup::Save));
    m_surface->focusHandler = [this](QWidget* w) { focusControl(w); };
    m_surface->headerHandler = [this](const QString& text) { lblNombreDE->setText(text); };
    // Needs m_surface, where it looks up the check box, and so cannot move up to the building of
    // the pages.
    placeMemberWord();
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));

    // The banner: hidden on page 1, shown on pages 2 and 3, as the user clicks them.
    connect(PgfDeducciones->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Qt gives -1 when the click falls on no tab, and the banner then stays as it is. The
        // signal comes from clicks and not from a page changed by code.
        if (index >= 0) lblNombreDE->setVisible(index > 0);
    });
    for (int page = 1; page <= ps::kPages; ++page)
        installTip(PgfDeducciones->widget(page - 1), lbtDescripTip, QStringLiteral("00000"));

    // Connects a button by its control name. A name that is missing, or is not a QPushButton, is
    // skipped without any message, so a renamed button simply stops answering.
    auto click = [this](const char* name, auto slot) {
        if (auto* b = qobject_cast<QPushButton*>(m_surface->widget(QString::fromLatin1(name))))
            connect(b, &QPushButton::clicked, this, slot);
    };
    click("cmdverderxcar", [this] { openPopup(Kind::Movements); });
    click("cmdverinteres", [this] { openPopup(Kind::RateTiers); });
    click("command1", [this] { openPopup(Kind::Charges); });
    // Despite its name this button saves nothing itself: it opens the dialog of authorised users.
    click("btnguardar", [this] { met_autorizarusuarios(); });
    if (auto* rates = qobject_cast<QPushButton*>(m_surface->widget(QStringLiteral("cmdverinteres")))) {
        rates->setText(QString());
        rates->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    // Each account search offers the accounts its page admits, with the product's currency
    // at the moment of the click.
    for (const ps::AccountBox& a : ps::accountBoxes()) {
        auto* search = qobject_cast<botonbuscacuenta*>(m_surface->widget(a.button));
        if (!search) continue;
        // The lambda runs long after the loop has ended, so it keeps its own copy of the button's
        // name.
        const QString button = a.button;
        connect(search, &botonbuscacuenta::beforeSearch, this, [this, search, button] {
            // Every page is asked, and one that has no filter for this button answers with
            // nothing. If two pages answered, the later one would win; if none does, the search
            // keeps the filter it had.
            for (auto& rules : m_pageRules)
                if (const std::optional<AccountFilter> f = rules->searchFilter(button)) {
                    search->filtro_cuenta = f->condition;
                    search->filtro_params = f->params;
                }
        });
    }
    // The rules receive the address of m_ruleState, not a copy, so what load, init and the mode
    // callbacks write there later reaches all pages. It is not filled yet at this point.
    for (auto& rules : m_pageRules) rules->attach({this, &m_form, m_surface.get(), &m_ruleState, lbtDescripTip});
}

// A control of another page brings its page forward first.
void dcfpdeducc::focusControl(QWidget* control) {
    // A control that lies on no page, such as the Save button, matches none of them and takes the
    // focus without a change of page.
    for (int page = 0; page < PgfDeducciones->count(); ++page)
        if (PgfDeducciones->widget(page)->isAncestorOf(control)) setActivePage(PgfDeducciones, page);
    setFocusTo(control);
}

// "Ctas contables por" is followed by the installation's word for member.
void dcfpdeducc::placeMemberWord() {
    // Swaps the check box in its grid for a small cell that holds the box and the word side by
    // side. It does nothing when the box is missing or its parent has no grid layout.
    QWidget* box = m_surface->widget(QStringLiteral("chkctascontables"));
    auto* grid = box ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
    const int at = grid ? grid->indexOf(box) : -1;
    if (at < 0) return;
    int row, column, rows, columns;
    // The position and spans must be read before the box leaves the grid, since the new cell takes
    // exactly the same place.
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    auto* cell = new QWidget(box->parentWidget());
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    grid->removeWidget(box);
    box->setParent(cell);
    auto* word = new lbtasociado(cell);
    word->setObjectName(QStringLiteral("Lbtasociado2"));
    word->setNumtitulo(3);
    h->addWidget(box);
    h->addWidget(word);
    h->addStretch(1);
    grid->addWidget(cell, row, column, rows, columns);
}

// The pop-ups are made once and kept for the life of the form. They receive a function for the
// product code rather than its value, so each use reads the code box as it stands then.
void dcfpdeducc::buildPopups() {
    auto code = [this] { return productCode(); };
    auto back = [this] { m_grp->vpbc_filtrdatos = {}; };
    for (Kind k : {Kind::Movements, Kind::RateTiers, Kind::Charges}) {
        auto* p = new ProductPopup(k, code, back);
        m_group->addMember(p);
        // The enum value is the index, so the kinds must stay within 0 to 2, the slots of
        // m_popups.
        m_popups[size_t(k)] = p;
    }
}

ProductPopup* dcfpdeducc::popup(Kind kind) const { return m_popups[size_t(kind)]; }

// Read from the controls and not from the row, so during an edit it follows what has been typed.
QString dcfpdeducc::productCode() const { return ProductWriter::code(m_surface->controls()); }

// ---------------------------------------------------------------------------- opening

bool dcfpdeducc::load() {
    // Declared empty here so that the variable exists before publishCurrency first sets it.
    declarePublic(QStringLiteral("vpbc_codmoneda"), QString());
    m_setup->readLists();
    m_installation = Installation::current();
    // The column list depends on the installation, and the reader, the writer, m_ruleState and
    // applyVisibility all depend on the list, which fixes the order of these steps.
    m_list = ProductColumnList::build(m_installation, fnc_habilitadosinpe());
    m_reader = std::make_unique<ProductReader>(db(), *m_list);
    m_writer = std::make_unique<ProductWriter>(*m_list);
    m_liquidationAccount = m_setup->liquidationAccountParameter();
    m_ruleState.list = &*m_list;
    m_ruleState.origins = m_setup->origins();
    applyVisibility();
    return true;
}

bool dcfpdeducc::init() {
    // Form start: the lists, then the product shown takes its entries in them.
    fillFixedLists();
    attachLists();
    {
        FillScope fill;
        // m_view is used again without another read of the row. These are the first steps of
        // met_actuobjssql; here the controls are then locked.
        for (auto& rules : m_pageRules) rules->beforeShow(*m_surface, m_view.controls);
        applyView();
        product_modes::lock(*m_surface);
    }
    // Screen start.
    const bool started = m_setup->screenStart(m_installation);
    m_ruleState.prp_cusdecimal = prp_cusdecimal() == QLatin1String("S");
    m_ruleState.prp_cahortiempo = m_setup->prp_cahortiempo();
    m_ruleState.prp_ccodeductm = m_setup->prp_ccodeductm();
    return started;
}

// Sets which controls the installation shows. Buttons and labels are left out of the loop and keep
// the state they were built with.
void dcfpdeducc::applyVisibility() {
    FillScope fill;
    for (const ps::ControlDef& c : ps::controls()) {
        if (c.kind == FieldKind::Button || c.kind == FieldKind::Label) continue;
        m_surface->setShown(c.name, product_setup::shownAtStart(m_installation, *m_list, c.name, m_liquidationAccount));
    }
    // This and the next setting come after the loop, so they prevail over whatever it decided for
    // the same names.
    m_surface->setShown(QStringLiteral("grdusuarios"), false);
    // Client 0045's disbursement range frame and its note.
    m_surface->setShown(QStringLiteral("chkdesemb"), m_list->hasGroup(2));
}

// Fills the lists whose entries are fixed in the code. Each is emptied first, so that filling it
// again does not double its entries.
void dcfpdeducc::fillFixedLists() {
    auto combo = [this](const char* name) { return qobject_cast<cmbingrsql*>(m_surface->widget(QString::fromLatin1(name))); };
    for (const char* name : {"cmbprioridad", "cmbprrebexc"}) {
        cmbingrsql* c = combo(name);
        if (!c) continue;
        c->clearItems();
        // Gives 999 entries, 0 to 998. The bound value is plain text without leading zeros, so
        // entry 7 is bound to "7".
        for (int n = 0; n <= 998; ++n) c->addBoundItem(product_modes::priorityEntry(n), QString::number(n));
    }
    if (cmbingrsql* c = combo("cmbtipcapt")) {
        c->clearItems();
        // The captions are padded to twelve characters; the letter beside each is the value bound
        // to the control.
        c->addBoundItem(QStringLiteral("Frecuencia  "), QStringLiteral("P"));
        c->addBoundItem(QStringLiteral("Día de Corte"), QStringLiteral("C"));
        c->addBoundItem(QStringLiteral("Al Cierre   "), QStringLiteral("M"));
    }
    for (const char* name : {"cmbmesinic", "cmbmesfinal"}) {
        cmbingrsql* c = combo(name);
        if (!c) continue;
        c->clearItems();
        // Months are bound as numbers, unlike the priorities above: the third entry carries 3, not
        // "3".
        for (int m = 1; m <= 12; ++m) c->addBoundItem(fun_mesgener(m), Value(m));
    }
}

// Most of these cursors were filled by readLists in load, so here they are only attached.
void dcfpdeducc::attachLists() {
    for (const product_setup::ListDef& l : product_setup::lists()) {
        auto* combo = qobject_cast<cmbingrsql*>(m_surface->widget(l.control));
        if (!combo) continue;
        if (l.cursor == QLatin1String("curCargPro")) {
            // The charges are read at this point because they depend on the switches. When the
            // read fails the list stays unattached, and the continue below keeps it from the
            // general case.
            if (m_setup->readCharges(switches())) combo->setRowSource(session().cursor(l.cursor));
            continue;
        }
        combo->setRowSource(session().cursor(l.cursor));
    }
}

void dcfpdeducc::publishCurrency(const QString& code) { PublicVariables::set(QStringLiteral("vpbc_codmoneda"), code); }
