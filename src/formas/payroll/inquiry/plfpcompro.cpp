/*
 * Looks up one member, by typed id or through the search window, and shows that member's loans,
 * products and guarantees in three grids. Both ways lead to met_refrescarcompromisos(), which
 * empties the old data, checks the id and calls llenargrids() to read the three sets through
 * PayrollCommitments. The grids are tied once to the member cursors CreditosTmp, ProductosTmp and
 * curFianzas; each load refills those same cursors and skingrids() then refreshes the display.
 */
#include "plfpcompro.h"

#include "EmployerList.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "schema/payroll/SentReportRoutines.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kScreen = QStringLiteral("plfpcompro");
const QString kData = QStringLiteral("Error de Datos");
QString s(const char* t) { return QString::fromUtf8(t); }

// The grid is given the address of the cursor, not its rows, so the cursor must be refilled in
// place and the grid refreshed afterwards.
CursorGrid* readOnlyGrid(QWidget* parent, const char* name, Cursor* rows) {
    auto* g = new CursorGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setSource(rows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}
}  // namespace

plfpcompro::plfpcompro(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    CmbInstitucion = new cmbingrsql(this);
    CmbInstitucion->setObjectName(QStringLiteral("CmbInstitucion"));
    CmbInstitucion->setMinimumWidth(300);
    auto* word = new lbtasociado(this);
    word->setObjectName(QStringLiteral("lbtasociado"));
    word->setNumtitulo(3);
    TxtIDAsoci = new txttexcarc(this);
    TxtIDAsoci->setObjectName(QStringLiteral("TxtIDAsoci"));
    TxtIDAsoci->setMaxLength(20);
    TxtNombAsoci = new txttexcarc(this);
    TxtNombAsoci->setObjectName(QStringLiteral("TxtNombAsoci"));
    TxtNombAsoci->setReadOnly(true);
    TxtNombAsoci->setFocusPolicy(Qt::NoFocus);
    TxtNombAsoci->setMinimumWidth(360);
    cmdbusqueda1 = pictureButton(this, QStringLiteral("cmdbusqueda1"), QStyle::SP_FileDialogContentsView,
                                 s("Buscar ") + globals().vpbc_asociado.trimmed());
    GridCreditos = readOnlyGrid(this, "GridCreditos", &CreditosTmp);
    GridProductos = readOnlyGrid(this, "GridProductos", &ProductosTmp);
    GridFianzas = readOnlyGrid(this, "GridFianzas", &curFianzas);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    lblEspera = new QLabel(this);
    lblEspera->setObjectName(QStringLiteral("lblEspera"));

    auto* top = new QGridLayout;
    auto* employerLabel = new QLabel(s("Institución. . . . . . . . . . . . :"), this);
    employerLabel->setBuddy(CmbInstitucion);
    top->addWidget(employerLabel, 0, 0);
    top->addWidget(CmbInstitucion, 0, 1, 1, 3, Qt::AlignLeft);
    top->addWidget(word, 1, 0);
    top->addWidget(TxtIDAsoci, 1, 1);
    top->addWidget(cmdbusqueda1, 1, 2);
    top->addWidget(TxtNombAsoci, 1, 3);
    top->setColumnStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    for (auto [caption, grid] : {std::pair{s("Créditos :"), GridCreditos}, std::pair{s("Productos :"), GridProductos},
                                 std::pair{s("Fianzas:"), GridFianzas}}) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(grid);
        layout->addWidget(l);
        layout->addWidget(grid, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblEspera, 1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(1100, 640);
    setTabOrder(CmbInstitucion, TxtIDAsoci);
    setTabOrder(TxtIDAsoci, cmdbusqueda1);
    setTabOrder(cmdbusqueda1, GridCreditos);
    setTabOrder(GridCreditos, GridProductos);
    setTabOrder(GridProductos, GridFianzas);
    setTabOrder(GridFianzas, exit);

    connect(cmdbusqueda1, &QPushButton::clicked, this, &plfpcompro::search);
    // Leaving the id box with a typed id loads that member too.
    connect(TxtIDAsoci, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box is merely left, so the modified flag keeps an
        // untouched id from being read again.
        if (TxtIDAsoci->isModified()) met_refrescarcompromisos();
        // Cleared after the load, so that leaving the box again without typing does not repeat the
        // queries.
        TxtIDAsoci->setModified(false);
    });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

bool plfpcompro::init() {
    if (!employerListWithDefault(CmbInstitucion, kScreen)) return false;
    // Sets the headings over the still empty grids, so the columns are visible before a member is
    // chosen.
    skingrids();
    setFocusTo(TxtIDAsoci);
    return true;
}

// Shows a progress text and keeps it in notices, where the texts of one load can be read back in
// order.
void plfpcompro::notice(const QString& text) {
    notices << text;
    lblEspera->setText(text);
    // setText() only schedules a paint, and the reads that follow hold up the event loop. Painting
    // at once makes the text visible while they run.
    lblEspera->repaint();
}

void plfpcompro::search() {
    BUSQUEDAS b(this);
    b.prp_nombtabla = QStringLiteral("asmaestras");
    b.prp_titbusqueda = s("Busqueda de Asociados");
    b.prp_columnas = 4;
    b.prp_encabezados = s("Nombre,Identif.,Cedula,Conocido");
    // Widths, headings and search fields are parallel lists in the same order: the 270 belongs to
    // the name, which comes first here.
    b.prp_anchos = QStringLiteral("270,85,85,75");
    b.prp_tiposbusq = schema::payroll::sentreport::memberNameSql() + QStringLiteral(",cidasociad,cCedulAsoc,cConocComo");
    b.prp_campollave = QStringLiteral("cidasociad");
    b.prp_ordeninicial = 1;
    // The placeholder is filled from prp_filtrarparams, so the two must be changed together. Only
    // members of the employer now in the list are offered.
    b.prp_filtrardatos = QStringLiteral("cinstuasoc = ?");
    b.prp_filtrarparams = {CmbInstitucion->value().toString().trimmed()};
    // Any result but 1 counts as no choice and leaves the member on screen as it was.
    if (b.show() != 1) return;
    TxtIDAsoci->setValue(b.prp_valorllave.toString().trimmed());
    TxtIDAsoci->setFocus();
    met_refrescarcompromisos();
}

// Loads the member whose id is in the box. Returns false for a blank id, a failed read or an
// unknown member, and true once the member is found, even if one of the three grids could not be
// read.
bool plfpcompro::met_refrescarcompromisos() {
    TxtNombAsoci->setValue(QString());
    // Emptied before any check, so that no early return leaves the former member's figures beside
    // a new id.
    for (Cursor* c : {&CreditosTmp, &ProductosTmp, &curFianzas}) c->clear();
    // The grids must be refreshed here as well, since the early returns below never reach
    // llenargrids().
    skingrids();
    const QString id = TxtIDAsoci->value().trimmed();
    if (id.isEmpty()) return false;
    Cursor member;
    if (!db().exec(s("SELECT cNombreAso, cinstuasoc FROM asmaestras WHERE cidasociad = ?"), {id}, &member)) {
        errorlog::recordLast(kScreen, db());
        return false;
    }
    if (member.isEmpty()) {
        Dialogs::current().message(s("EL CODIGO DEL ASOCIADO NO EXISTE\nPOR FAVOR VERIFIQUELO."), s("Mensaje:"),
                                   Dialogs::Icon::Information);
        return false;
    }
    TxtNombAsoci->setValue(schema::payroll::sentreport::memberName(member.value(0, 0).toString()));
    // A typed id may belong to another employer than the one listed. Setting the list to the
    // member's own employer also makes the next search run there.
    CmbInstitucion->setValue(member.value(0, 1).toString().trimmed());
    llenargrids();
    return true;
}

// Expects an id already checked by met_refrescarcompromisos(). The three reads are independent:
// one that fails leaves its own grid empty and the others still load.
void plfpcompro::llenargrids() {
    // A full load leaves five entries: three searches, the formatting text and a final blank one.
    notices.clear();
    payroll::PayrollCommitments commitments(db());
    const QString id = TxtIDAsoci->value().trimmed(), word = globals().vpbc_asociado.trimmed();
    const QString wait = s(" en la Base de Datos\nun momento por Favor");
    notice(s("Buscando los Créditos del ") + word + wait);
    // A failed read may have left something in the cursor, so it is emptied rather than shown in
    // part.
    if (!commitments.loans(id, &CreditosTmp)) CreditosTmp.clear();
    notice(s("Buscando los Productos del ") + word + wait);
    if (!commitments.products(id, globals().vpbdfechahoy, &ProductosTmp)) ProductosTmp.clear();
    notice(s("Buscando las Fianzas del ") + word + wait);
    if (!commitments.guarantees(id, &curFianzas)) curFianzas.clear();
    notice(s("Formateando los Grids\nun momento por Favor"));
    skingrids();
    // Blanks the wait label once the grids are ready.
    notice(QString());
}

// Defines the columns of the three grids and refreshes them. It runs at start, after the cursors
// are emptied and after they are filled, so it has to work with empty cursors too.
void plfpcompro::skingrids() {
    using K = CursorTableModel::Kind;
    auto columns = [](CursorGrid* grid, const QList<CursorTableModel::Column>& cols) {
        // The columns are set before their widths, because a width is assigned by column position.
        grid->rows()->setColumns(cols);
        for (int i = 0; i < cols.size(); ++i) grid->setColumnWidth(i, cols[i].width);
        grid->refresh();
    };
    // The first five fields come from the loan itself and the rest, from ncuotareal on, from its
    // latest payroll item. The field names must match those that loans() puts in the cursor.
    columns(GridCreditos, {{s("cnumoperac"), s("Operación"), 110}, {s("cdetalleli"), s("Descripción"), 170},
                           {s("dfepagreal"), s("Ult. Pago"), 80, K::Date}, {s("ncuotapres"), s("Cuota"), 80, K::Amount},
                           {s("nsaldocred"), s("Saldo"), 90, K::Amount}, {s("ncuotareal"), s("Ult. Envío"), 80, K::Amount},
                           {s("npagado"), s("Pagado"), 80, K::Amount}, {s("nsaldoactu"), s("Saldo Pl."), 80, K::Amount},
                           {s("nmtocargos"), s("Cargos"), 70, K::Amount}, {s("nmtomorato"), s("Int. Mora"), 70, K::Amount},
                           {s("nmtointere"), s("Int.Corr."), 70, K::Amount}, {s("nmtopoliza"), s("Poliza"), 70, K::Amount},
                           {s("nmtoamorti"), s("Amortiza"), 70, K::Amount}, {s("cstatuspla"), s("ST"), 30}});
    // Two columns carry the heading Cuota: ncuota is the quota of the product instance, ncuotaitem
    // the one carried by its latest payroll item.
    columns(GridProductos, {{s("cproducto"), s("Producto"), 90}, {s("cdesdeducc"), s("Descripción"), 190},
                            {s("dfecultenv"), s("Ult. Pago"), 80, K::Date}, {s("ncuota"), s("Cuota"), 80, K::Amount},
                            {s("ncuotareal"), s("Ult. Envío"), 80, K::Amount}, {s("npagado"), s("Pagado"), 80, K::Amount},
                            {s("nsaldoactu"), s("Saldo Pl."), 80, K::Amount}, {s("nadmision"), s("Admisión"), 80, K::Amount},
                            {s("nmtocargos"), s("Cargos"), 70, K::Amount}, {s("ncuotaitem"), s("Cuota"), 80, K::Amount},
                            {s("cstatuspla"), s("ST"), 30}});
    columns(GridFianzas, {{s("cnumoperac"), s("Operación"), 110}, {s("cdetalleli"), s("Descripción"), 220},
                          {s("ndeduccion"), s("Cuota"), 90, K::Amount}, {s("nsalfiador"), s("Saldo Actual"), 100, K::Amount}});
}
