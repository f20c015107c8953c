/*
 * Shows one loan in a modal form: its header, a choice of views listed in a single grid, totals
 * under the columns and buttons tied to the loan or the view. openLoan fills the header first,
 * since every later query takes the loan number back from a header box through operation(), and
 * then calls chooseView. chooseView detaches the grid, refills the view's session cursor and binds
 * the grid to it again. Totals show while m_totalColumn pairs their boxes with columns; m_loaded
 * remembers the listed view, which can differ from the checked option.
 */
#include "frmdetacredi.h"

#include "ProjectedPlan.h"
#include "../availability/InquiryMemberForms.h"
#include "../plans/GridExport.h"
#include "clases/ScreenHost.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cuadrozoom.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace inquiry::detail;

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

QString q(const char* text) { return QString::fromUtf8(text); }

// The header's boxes in keyboard order, three label-box pairs a row.
std::vector<Field> headerFields() {
    // One row of the table below. The label name stays empty except where the label is known by a
    // name of its own.
    struct F {
        const char* name;
        const char* caption;
        int length;
        const char* label;
    };
    static const F fields[] = {
        {"txtcdetastatu", "Operación", 12, ""},
        {"txtcnumoperac", "Documento:", 14, ""},
        {"txtcNumSolici", "Solicitud", 12, ""},
        {"TxtcNombreCred", "Línea de Crédito", 26, ""},
        {"Txtcnumsesion", "Número de Sesión Aprobado:", 10, ""},
        {"txtCCODIGOCAT", "Categoría del Crédito:", 10, ""},
        {"txtnmontoapro", "Monto Aprobado:", 16, ""},
        {"txtnprincapro", "Monto Solicitado:", 16, ""},
        {"txtnsaldocred", "Saldo  Actual:", 16, ""},
        {"txtncuotapres", "Cuota:", 16, ""},
        {"txtntasainter", "Tasa de Interes:", 8, ""},
        {"txtninteremor", "Interes Proyecciones Pendientes:", 16, ""},
        {"Txtnnumcuotas", "Plazo:", 6, ""},
        {"txtnpagosefec", "Pagos Realizados:", 6, ""},
        {"txtpagores", "Pagos Restantes:", 6, ""},
        {"txtnfrecupago", "Frecuencia del pago:", 8, ""},
        {"txtcformapago", "Forma de pago:", 12, ""},
        {"txtPerGracia", "Período de Gracia:", 6, ""},
        {"txtdfechaform", "Formalización:", 10, ""},
        {"txtdfeproxabo", "Próximo Pago:", 10, ""},
        {"txtdfepagreal", "Pago real hasta :", 10, ""},
        {"txtdfeculabon", "Ultimo abono:", 10, ""},
        {"txtdfecalcint", "Ultimo Cálculo de Intereses:", 10, ""},
        {"txtnplazforma", "Plazo de formalización", 6, ""},
        {"txtCTIPOTRANS", "Desembolso:", 8, ""},
        {"txtccodigousu", "Analista de Crédito:", 10, ""},
        {"txtccodigousu2", "Analista de la Solicitud:", 10, "Lbtetiquet36"},
        {"txtcibloquear", "Bloqueado para Revisión de Tasas:", 4, ""},
        {"txttipnumasie", "Tipo y Número de Asiento", 14, ""},
        {"txtIBAN", "IBAN", 24, ""},
        {"txtccodactivi", "Actividad Económica:", 26, ""},
        {"txtporcecan", "Cancelación actual por saldo (%):", 8, ""},
        {"txtporcepla", "Cancelación actual por plazo (%):", 8, ""},
        {"txtesperado", "Esperado para nuevo crédito :", 8, "Lbtetiquet27"},
        {"txtesperado2", "Esperado para nuevo crédito :", 8, "Lbtetiquet28"},
        {"txtproximo", "Fecha próximo crédito por saldo:", 10, "Lbtetiquet29"},
        {"Txtcuotacrec", "Porcentaje Cuota Creciente:", 8, "Lbtetiquet30"},
        {"Txtdfecultinc", "Fecha de último incremento:", 10, "Lbtetiquet32"},
        {"Txtcomentario", "Comentarios:", 40, ""},
    };
    std::vector<Field> out;
    for (const F& f : fields) {
        // Names are plain Latin-1, but captions carry accents and go through q() as UTF-8;
        // fromLatin1 would garble them.
        Field field{QString::fromLatin1(f.name), q(f.caption), FieldKind::Text, f.length};
        field.labelName = QString::fromLatin1(f.label);
        out.push_back(field);
    }
    return out;
}

// The totals boxes in their order, with their captions as tips.
const char* const kTotalBoxes[] = {"txttcuota", "txttprincipal", "txttinteres", "txttcargos", "txttpoliza",
                                   "Txtnmtointere", "Txtnmtoamorti", "txtintmorat"};

}  // namespace

// m_main reads from m_host because the host parameter has been moved away by then. Members are
// initialised in the order the class declares them, so m_host has to be declared before m_main.
frmdetacredi::frmdetacredi(Host host, QWidget* parent) : frmformsimple(parent), m_host(std::move(host)), m_main(m_host.mainForm) {
    setObjectName(QStringLiteral("frmdetacredi"));
    setKeepsOwnCaption(true);
    setWindowTitle(q("Detalle del Crédito"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* panel = new cuadrozoom(this);
    panel->setObjectName(QStringLiteral("Cuadrozoom1"));
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    buildHeader(layout);
    buildOptions(layout);
    buildListAndTotals(layout);
    buildButtons(layout);
    // The grid starts without a source and hidden; chooseView shows it when the first view loads.
    m_grid->setSource(nullptr);
    m_grid->hide();
    resize(1180, 860);
}

void frmdetacredi::buildHeader(QVBoxLayout* layout) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Cuadrozoom1Encabezado"));
    m_header = new FieldPanel(box, headerFields(), 3);
    for (QWidget* w : m_header->order())
        if (auto* line = qobject_cast<QLineEdit*>(w)) showReadOnly(line);
    // This limit is tighter than the length in the field table and matches the 22 characters
    // met_traepreslinea keeps of the account.
    m_header->get<QLineEdit>(QStringLiteral("txtIBAN"))->setMaxLength(22);
    m_header->get<QLineEdit>(QStringLiteral("txtIBAN"))->setText(kEmptyIban);
    m_header->widget(QStringLiteral("TxtcNombreCred"))->setEnabled(false);
    // The day of the payments lives hidden beside the next payment's date.
    auto* day = new QLineEdit(box);
    // The name has to equal the key headerFromRow uses, because the form finds the box by it to
    // set the day and its tip.
    day->setObjectName(QStringLiteral("txtdfeproxaboDIA"));
    day->hide();
    // These four depend on the client or the loan and stay hidden until met_traepreslinea has a
    // view that says which to show. A box may have no label, hence the test.
    for (const char* hidden : {"txtccodigousu2", "txtnplazforma", "Txtcuotacrec", "Txtdfecultinc"}) {
        m_header->widget(QString::fromLatin1(hidden))->hide();
        if (auto* l = m_header->label(QString::fromLatin1(hidden))) l->hide();
    }
    layout->addWidget(box);
}

void frmdetacredi::buildOptions(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Consultas:"), this);
    caption->setObjectName(QStringLiteral("Lbtetiquet1"));
    row->addWidget(caption, 0, Qt::AlignTop);
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("Optopciones"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    m_options = new QButtonGroup(group);
    m_options->setExclusive(true);
    // Button ids are the view numbers, starting at 1, so checkedId() gives the view directly. The
    // grid has six buttons a row: view 7 lands on row 1, column 0.
    for (int v = 1; v <= kViewCount; ++v) {
        auto* b = new QPushButton(viewCaption(v), group);
        b->setObjectName(QStringLiteral("Option%1").arg(v));
        b->setCheckable(true);
        b->setAutoDefault(false);
        m_options->addButton(b, v);
        grid->addWidget(b, (v - 1) / 6, (v - 1) % 6);
    }
    m_options->button(1)->setChecked(true);
    // idClicked comes from a user's click and not from setChecked. openLoan and event() rely on
    // this to check button 1 without loading a view.
    connect(m_options, &QButtonGroup::idClicked, this, [this](int v) { chooseView(v); });
    row->addWidget(group, 1);
    layout->addLayout(row);

    auto* condition = new QHBoxLayout;
    m_conditionLabel = new QLabel(q("Condición del fiador:"), this);
    m_conditionLabel->setObjectName(QStringLiteral("lblCondicion"));
    m_condition = new QComboBox(this);
    m_condition->setObjectName(QStringLiteral("cmbCondicion"));
    m_condition->setMinimumWidth(220);
    m_conditionLabel->setBuddy(m_condition);
    condition->addWidget(m_conditionLabel);
    condition->addWidget(m_condition);
    condition->addStretch(1);
    m_wait = new QLabel(QStringLiteral("Cargando datos ..."), this);
    m_wait->setObjectName(QStringLiteral("lblEspera"));
    m_wait->hide();
    condition->addWidget(m_wait);
    layout->addLayout(condition);
    m_conditionLabel->hide();
    m_condition->hide();
    // Every change of the condition, typed or picked, lists the guarantors again.
    connect(m_condition, &QComboBox::currentIndexChanged, this, [this] {
        // Filling or clearing the combo also changes its index. The test lets a change reload the
        // list only while the guarantors are the loaded view and the filter is visible.
        if (m_loaded == Guarantors && m_condition->isVisible()) chooseView(Guarantors);
    });
}

void frmdetacredi::buildListAndTotals(QVBoxLayout* layout) {
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lbttitulogrid"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(QStringLiteral("grdConsulta"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Even rows on white and odd rows on light green, headers white on dark blue.
    m_grid->setStyleSheet(QStringLiteral("QTableView { background: white; alternate-background-color: #d8f0d8; }"
                                         " QHeaderView::section { background: #1f3a6e; color: white; font-weight: normal; }"));
    m_grid->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(m_grid, 1);

    // The totals row has no layout: its boxes are children placed by hand in placeTotals, and the
    // fixed height leaves room for boxes 24 high at 2 from the top.
    m_totalsRow = new QWidget(this);
    m_totalsRow->setObjectName(QStringLiteral("Totales"));
    m_totalsRow->setFixedHeight(28);
    m_totalLabel = new QLabel(QStringLiteral("Totales:"), m_totalsRow);
    m_totalLabel->setObjectName(QStringLiteral("lbttotal"));
    for (const char* name : kTotalBoxes) {
        auto* b = new txtmontost(m_totalsRow);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        // The boxes are kept by object name, the same key m_totalColumn uses, so a box and its
        // column are matched by name.
        m_totals.insert(b->objectName(), b);
    }
    layout->addWidget(m_totalsRow);
    // Resizing a column or scrolling sideways moves the columns, so the totals have to be placed
    // again to stay under them.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeTotals(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTotals(); });
    hideTotals();
}

void frmdetacredi::buildButtons(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    // Creates a button, adds it at the end of the row and returns it, so the order of the calls is
    // the order on screen. Auto-default is off because Qt would otherwise let Enter in a dialog
    // press one of them.
    auto button = [&](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(q(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(q(tip));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    m_excel = button("cmdExcel", "Enviar a Excel", "Enviar a Excel");
    m_arrangement = button("cmdArreglo", "Arreglo de Pago",
                           "Este deudor presenta un arreglo en su cuota, presione para ver los detalles.");
    m_certificates = button("btnCertificados", "Información del certificado", "Información del certificado");
    m_observations = button("cmdobserva", "Mostrar observaciones", "Mostrar observación");
    m_planPrint = new botonimpresora(this);
    m_planPrint->setObjectName(QStringLiteral("cmdplanpago"));
    m_planPrint->setToolTip(QStringLiteral("Imprimir su plan de pagos"));
    m_planPrint->setAutoDefault(false);
    row->addWidget(m_planPrint);
    m_comment = button("Command2", "Actualizar Comentario", "Cambio de Comentario");
    row->addStretch(1);
    m_exit = button("Command1", "Salir", "Regresa a la ventana anterior");
    layout->addLayout(row);

    const Installation in = Installation::current();
    // The Excel button belongs to the rate revisions; chooseView hides it for every view and
    // brings it back for that one.
    m_excel->hide();
    m_excel->setEnabled(false);
    m_arrangement->hide();
    m_planPrint->hide();
    m_observations->setEnabled(false);
    // The certificates' query stays out of this system, so the button stays disabled.
    m_certificates->setVisible(in.isClient({"0233"}));
    m_certificates->setEnabled(false);
    m_comment->setVisible(in.isClient({"0244"}));
    connect(m_excel, &QPushButton::clicked, this, [this] { exportRateRevisions(); });
    connect(m_arrangement, &QPushButton::clicked, this, [this] { showArrangement(); });
    connect(m_certificates, &QPushButton::clicked, this, [this] { openCertificates(); });
    connect(m_observations, &QPushButton::clicked, this, [this] { showObservation(); });
    connect(m_planPrint, &botonimpresora::allowedClick, this, [this] { printPlan(); });
    connect(m_comment, &QPushButton::clicked, this, [this] { openComment(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { leave(); });
}

// The loan number sits in txtcdetastatu, where headerFromRow puts cnumoperac; txtcnumoperac shows
// the document number. Until a loan has been read this is empty.
QString frmdetacredi::operation() const { return m_header->get<QLineEdit>(QStringLiteral("txtcdetastatu"))->text().trimmed(); }

ViewSwitches frmdetacredi::viewSwitches() const {
    ViewSwitches s;
    // Without switches from the host the three settings keep the defaults of ViewSwitches; the
    // client flag is set either way.
    if (m_host.switches) {
        s.specialCharges = m_host.switches->prp_cusacarges == QLatin1String("S");
        s.movementDates = m_host.switches->prp_mostrarfechasmovi;
        s.accrual = m_host.switches->accrualSwitch == QLatin1String("S");
    }
    s.client0419 = Installation::current().isClient({"0419"});
    return s;
}

LoadContext frmdetacredi::loadContext() const {
    return {Installation::current(), viewSwitches(), m_host.memberId ? m_host.memberId() : QString()};
}

// Copies the view that the function of the same name builds into the boxes. Any answer but 1 is
// passed on before a widget is touched, so the header keeps the previous loan.
int frmdetacredi::met_traepreslinea(const QString& operation) {
    HeaderContext ctx{Installation::current(), globals().vpbdfechahoy,
                      m_host.switches ? m_host.switches->prp_exreinfutu : QStringLiteral("N")};
    LoanHeaderView view;
    // The full qualification is needed: inside the class the plain name finds this method and
    // hides the function of the namespace.
    const int answer = inquiry::detail::met_traepreslinea(db(), ctx, operation, m_host.memberId ? m_host.memberId() : QString(),
                                                          session().cursor(QStringLiteral("curprestamoasoc")), view);
    if (answer != 1) return answer;
    // Boxes are found by object name, the hidden day box included; a key without a box is skipped.
    for (auto it = view.text.cbegin(); it != view.text.cend(); ++it)
        if (auto* box = findChild<QLineEdit*>(it.key())) box->setText(it.value());
    // The approved amount is kept as a number from the row for the projected plan, which then
    // doesn't depend on the formatted text of its box.
    m_approved = session().cursor(QStringLiteral("curprestamoasoc")).value(QStringLiteral("nmontoapro")).toDecimal();
    m_header->label(QStringLiteral("txtproximo"))->setText(view.estimateCaption);
    findChild<QLineEdit*>(QStringLiteral("txtdfeproxaboDIA"))->setToolTip(view.dayTip);
    auto show = [this](const char* name, bool visible) {
        m_header->widget(QString::fromLatin1(name))->setVisible(visible);
        if (auto* l = m_header->label(QString::fromLatin1(name))) l->setVisible(visible);
    };
    show("txtccodigousu2", view.secondAnalystShown);
    show("txtnplazforma", view.formalisationTermShown);
    show("Txtcuotacrec", view.risingShown);
    show("Txtdfecultinc", view.risingShown);
    m_arrangement->setVisible(view.arrangementShown);
    m_title->clear();
    return 1;
}

// Answers like met_traepreslinea and shows the form only on 1. On any other answer the main form
// stays in view and no list is loaded.
int frmdetacredi::openLoan(const QString& operation) {
    for (QAbstractButton* b : m_options->buttons()) b->setEnabled(true);
    m_options->button(1)->setChecked(true);
    // The header comes before the view, because chooseView takes the loan number from the header
    // box.
    const int answer = met_traepreslinea(operation);
    if (answer != 1) return answer;
    chooseView(Receipts);
    if (m_host.mainForm) m_host.mainForm->hide();
    show();
    raise();
    activateWindow();
    // chooseView has just written the view's caption; it is cleared again, so a freshly opened
    // loan starts without a list title.
    m_title->clear();
    return 1;
}

bool frmdetacredi::init() {
    // A failed read has already shown its message and doesn't keep the form from opening, so the
    // answer isn't used.
    met_cargacondiciones();
    return true;
}

// This is the checked option, which event() puts back to 1 on activation; the view whose rows are
// in the grid is m_loaded.
int frmdetacredi::currentView() const { return m_options->checkedId(); }

QAbstractButton* frmdetacredi::viewButton(int view) const { return m_options->button(view); }

// Loads a view from start to end: resets the buttons and totals, detaches the grid, fills the
// cursor, binds it, and shows the load's message last. It also serves as the reload when the
// guarantor condition changes.
void frmdetacredi::chooseView(int view) {
    if (view < 1 || view > kViewCount) return;
    m_wait->show();
    // The wait label has to be painted at once, because updates are switched off on the next line
    // and stay off while the statement runs.
    m_wait->repaint();
    setUpdatesEnabled(false);
    m_excel->hide();
    m_excel->setEnabled(false);
    const QString op = operation();
    const QString member = m_host.memberId ? m_host.memberId() : QString();
    met_escondetotales(1);
    // Besides hiding the boxes this forgets their columns, so a resize or scroll during the change
    // of view can't bring the old totals back.
    hideTotals();
    // The condition filter shows in view 3 only (never hidden meanwhile, so a combo being
    // typed in keeps the focus while the list reloads).
    m_conditionLabel->setVisible(view == Guarantors);
    m_condition->setVisible(view == Guarantors);
    if (m_options->checkedId() != view) m_options->button(view)->setChecked(true);

    LoanDetailLoad load(db(), loadContext());
    DataSession& s = session();
    // The grid points at the session's cursor itself, so it is detached before the load changes
    // the rows under it.
    m_grid->setSource(nullptr);
    m_grid->show();
    ViewLoad answer;
    std::optional<PayrollTotals> payroll;
    const QString cursor = viewCursor(view);
    switch (view) {
    case Receipts: answer = load.met_traepresrecibo(op, QStringLiteral("D"), s.cursor(cursor)); break;
    case GuarantorPayments: answer = load.met_traepresrecibo(op, QStringLiteral("F"), s.cursor(cursor)); break;
    case Guarantees:
        answer = load.met_traepresgaran(op, s.cursor(cursor));
        // The guarantees are also kept under a second cursor name; it is a copy, so it has to be
        // renewed after each load.
        s.cursor(QStringLiteral("curcrgarantia01")) = s.cursor(cursor);
        break;
    case Guarantors:
        // The combo's data is the bare condition code, "00" for every guarantor; its text also
        // holds the name.
        answer = load.met_traepresfiador(op, m_condition->currentData().toString(), s.cursor(cursor));
        break;
    case Disbursements: answer = load.met_traepresdesembo(op, s.cursor(cursor)); break;
    case CollectionActions: answer = load.met_traepresgestion(op, s.cursor(cursor)); break;
    case Arrangements: answer = load.met_traepresarreglo(op, s.cursor(cursor)); break;
    case RateRevisions:
        m_excel->show();
        m_excel->setEnabled(true);
        answer = load.met_traerevisiontasa(op, s.cursor(cursor));
        break;
    case LineChanges: answer = load.met_traecambiolinea(op, s.cursor(cursor)); break;
    case InTransit:
    case Pending:
    case Applied:
    case GuarantorPayroll: {
        static const char* const letters[] = {"T", "P", "A", "F"};
        // The letter is picked by the distance from InTransit, so the four payroll views have to
        // stay consecutive and in the order of the letters: InTransit gives "T", the next one "P".
        answer = load.met_traeplantrans(op, QString::fromLatin1(letters[view - InTransit]), s.cursor(cursor), &payroll);
        break;
    }
    // The projected plan is loaded after the switch, because it fills its own cursor and shows its
    // own messages.
    case ProjectedPlan: break;
    case InstalmentChanges: answer = load.met_cuadragridcambcuota(op, member, s.cursor(cursor)); break;
    case Refinanced: answer = load.met_traerefinanc(op, s.cursor(cursor)); break;
    case Benefits: answer = load.met_traebeneficio(op, s.cursor(cursor)); break;
    }
    // Set before binding, so from here on m_loaded names the view the grid is about to show.
    m_loaded = view;
    if (view == ProjectedPlan) {
        // Loading the projection can open message dialogs, so updates are on meanwhile and the
        // window can paint behind them.
        setUpdatesEnabled(true);
        loadProjectedPlan();
        setUpdatesEnabled(false);
    } else {
        bindView(view);
        // The totals follow bindView because their places are worked out from the columns it sets.
        // Without rows payroll stays empty and no totals show.
        if (payroll) showPayrollTotals(*payroll);
    }
    m_title->setText(viewCaption(view));
    // Observations belong to the receipts alone, and the plan's print button to the projected
    // plan.
    m_observations->setEnabled(view == Receipts && s.has(QStringLiteral("curcrregitran01")));
    m_planPrint->setVisible(view == ProjectedPlan);
    m_wait->hide();
    setUpdatesEnabled(true);
    // The message waits until the list is bound and updates are on again, so the user sees the
    // finished view behind it.
    if (!answer.message.isEmpty()) showLoadMessage(answer);
}

void frmdetacredi::bindView(int view) {
    Cursor& rows = session().cursor(viewCursor(view));
    // Columns are set before the source, so the new rows never meet the previous view's columns.
    // The switches are read again, as they decide which columns the view has.
    m_grid->rows()->setColumns(columnsOf(view, viewSwitches()));
    m_grid->setSource(&rows);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    // The payroll items' columns keep their widths; the other lists may be resized.
    m_grid->horizontalHeader()->setSectionResizeMode(
        view >= InTransit && view <= GuarantorPayroll ? QHeaderView::Fixed : QHeaderView::Interactive);
    placeTotals();
}

void frmdetacredi::showLoadMessage(const ViewLoad& load) {
    Dialogs::current().message(load.message, load.title, load.stop ? Dialogs::Icon::Stop : Dialogs::Icon::Information);
}

void frmdetacredi::hideTotals() {
    m_totalLabel->hide();
    for (txtmontost* b : m_totals) b->hide();
    // An empty map makes placeTotals return at once, which is what keeps the boxes hidden
    // afterwards.
    m_totalColumn.clear();
}

// Fills the boxes of the five totals and ties each to its column; placeTotals then makes them
// visible. txttcargos and txttcuota also serve the projected plan, there tied to other columns.
void frmdetacredi::showPayrollTotals(const PayrollTotals& t) {
    const std::pair<const char*, std::pair<const char*, Decimal>> boxes[] = {
        {"Txtnmtointere", {"nmtointere", t.interest}}, {"Txtnmtoamorti", {"nmtoamorti", t.amortisation}},
        {"txttcargos", {"nmtocargos", t.charges}},     {"txtintmorat", {"nmtomorato", t.arrears}},
        {"txttcuota", {"ncuota", t.instalment}},
    };
    for (const auto& [box, column] : boxes) {
        m_totals.value(QString::fromLatin1(box))->setValue(column.second);
        m_totalColumn.insert(QString::fromLatin1(box), QString::fromLatin1(column.first));
    }
    placeTotals();
}

// With 1 it hides the plan's boxes and the label. With any other value it adds up the columns of
// curplanpago and shows them, so the cursor has to be filled first.
void frmdetacredi::met_escondetotales(int siesdonde) {
    if (siesdonde == 1) {
        // Only the boxes are hidden; the pairing with the columns stays until hideTotals clears
        // it.
        for (const char* box : {"txttcuota", "txttprincipal", "txttinteres", "txttcargos", "txttpoliza"})
            m_totals.value(QString::fromLatin1(box))->hide();
        m_totalLabel->hide();
        return;
    }
    const Cursor& plan = session().cursor(QStringLiteral("curplanpago"));
    const std::pair<const char*, const char*> boxes[] = {{"txttcuota", "nmontocuot"}, {"txttprincipal", "nmontoprin"},
                                                         {"txttinteres", "nmontointe"}, {"txttcargos", "nmontocacu"},
                                                         {"txttpoliza", "nmontopocu"}};
    for (const auto& [box, column] : boxes) {
        m_totals.value(QString::fromLatin1(box))->setValue(plan.sum(QString::fromLatin1(column)));
        m_totalColumn.insert(QString::fromLatin1(box), QString::fromLatin1(column));
    }
    placeTotals();
}

// Each shown total stands under its column; one whose column the list does not show (the
// insurance of the plan) follows the last column.
void frmdetacredi::placeTotals() {
    if (m_totalColumn.isEmpty()) return;
    const int origin = m_grid->x() + m_grid->frameWidth() + m_grid->verticalHeader()->width();
    // after ends as the right edge of the last column on the right, where totals without a column
    // of their own begin.
    int firstX = -1, after = origin;
    for (int c = 0; c < m_grid->rows()->columnCount(); ++c)
        after = std::max(after, origin + m_grid->columnViewportPosition(c) + m_grid->columnWidth(c));
    int spare = after + 4;
    for (auto it = m_totalColumn.cbegin(); it != m_totalColumn.cend(); ++it) {
        txtmontost* box = m_totals.value(it.key());
        const int column = m_grid->rows()->columnOf(it.value());
        int x = 0, w = 100;
        if (column >= 0) {
            x = origin + m_grid->columnViewportPosition(column);
            w = std::max(60, m_grid->columnWidth(column));
        } else {
            // Totals without a column line up one after another. If the columns end at 900, the
            // first stands at 904 with a width of 100 and the next at 1008.
            x = spare;
            spare += w + 4;
        }
        box->setGeometry(x, 2, w, 24);
        // A box goes by its left edge: once its column starts left of the list's origin by more
        // than a pixel, or beyond the row, the box is hidden, not cut.
        box->setVisible(x >= origin - 1 && x < m_totalsRow->width());
        if (firstX < 0 || x < firstX) firstX = x;
    }
    m_totalLabel->adjustSize();
    // The label stands 6 pixels left of the leftmost box and stops at the row's edge when there is
    // no room.
    m_totalLabel->move(std::max(0, firstX - m_totalLabel->width() - 6), 6);
    m_totalLabel->show();
}

void frmdetacredi::resizeEvent(QResizeEvent* e) {
    frmformsimple::resizeEvent(e);
    placeTotals();
}

// Runs the projection and shows its plan or an empty list with the same headings. chooseView calls
// it with the grid already detached, which matters because the cursor is replaced here as a whole.
void frmdetacredi::loadProjectedPlan() {
    Cursor& plan = session().cursor(QStringLiteral("curplanpago"));
    plan.clear();
    m_grid->rows()->setColumns(columnsOf(ProjectedPlan, viewSwitches()));
    const PlanProjection p = met_cuadragridpagos(
        db(), Installation::current(),
        {operation(), m_host.memberId ? m_host.memberId() : QString(), m_approved, m_host.switches && m_host.switches->prp_cambfec});
    // Messages come from the steps before the generator; a generator that builds no plan leaves
    // this text empty.
    if (!p.message.isEmpty())
        Dialogs::current().message(p.message, p.title, p.stop ? Dialogs::Icon::Stop : Dialogs::Icon::Information);
    // Without a plan the cursor still gets its columns, so the grid can be bound and later readers
    // find an empty set instead of an earlier loan's plan.
    if (p.plan.built) plan = loans::planCursor(p.plan.plan);
    else plan.reset(resultSetColumns(ProjectedPlan, {}));
    plan.first();
    m_grid->setSource(&plan);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (const char* centred : {"nnumcuota", "dfechapago"}) m_grid->rows()->setAlignment(QString::fromLatin1(centred), Qt::AlignHCenter);
    // The totals are sums over the cursor, so they are taken only when a plan was built and after
    // it has been stored.
    if (p.plan.built) met_escondetotales(0);
}

// Prints only while the projected plan is both the checked option and the loaded list, and has
// rows. The two can differ, since event() checks option 1 on activation.
void frmdetacredi::printPlan() {
    if (currentView() != ProjectedPlan || m_loaded != ProjectedPlan || !session().has(QStringLiteral("curplanpago"))) return;
    const Cursor& plan = session().cursor(QStringLiteral("curplanpago"));
    if (plan.isEmpty()) return;
    // The header values are read back from the texts on screen. Each box has to exist under its
    // name, and amounts and dates have to keep the format headerFromRow gives them.
    auto text = [this](const char* box) { return findChild<QLineEdit*>(QString::fromLatin1(box))->text().trimmed(); };
    auto amount = [&](const char* box) { return Decimal::fromString(text(box)); };
    auto date = [&](const char* box) { return Value(QDate::fromString(text(box), QStringLiteral("dd/MM/yyyy"))); };
    ReportVariables v;
    v.set(QStringLiteral("vlcc_id"), m_host.memberId ? m_host.memberId() : QString());
    v.set(QStringLiteral("vlcc_asociado"), m_host.memberName ? m_host.memberName().trimmed() : QString());
    v.set(QStringLiteral("vlcc_operacion"), operation());
    v.set(QStringLiteral("vpbn_lineacredigo"), text("TxtcNombreCred"));
    v.set(QStringLiteral("vlcc_centrotra"), QString());
    v.set(QStringLiteral("vpbd_fechafor"), date("txtdfechaform"));
    v.set(QStringLiteral("vpbd_fechaven78"), date("txtdfepagreal"));
    v.set(QStringLiteral("vpbn_inteanual"), amount("txtntasainter"));
    v.set(QStringLiteral("vpbc_frecuencia"), text("txtnfrecupago"));
    v.set(QStringLiteral("vpbn_monpresta"), amount("txtnsaldocred"));
    v.set(QStringLiteral("vpbn_monfina"), amount("txtnmontoapro"));
    v.set(QStringLiteral("vpbn_mondese"), amount("txtnprincapro"));
    v.set(QStringLiteral("vpbn_cuotapag"), amount("txtncuotapres"));
    for (const char* zero : {"vpbn_moncargopos", "vpbn_moncargoneg", "vpbn_cuotacal", "vpbn_cargocouta"})
        v.set(QString::fromLatin1(zero), Decimal());
    // The values are kept before either way of printing, so they reflect the last print request
    // even when no report is created.
    m_printValues = v;
    // A printer function, when set, takes the plan and the values in place of the report.
    if (m_printer) {
        m_printer(plan, v);
        return;
    }
    auto report = Prints_Reportes::create(QStringLiteral("crreproyec"), QStringLiteral("frmdetacredi"), QStringLiteral("S"), plan, v);
    // Leaves before hiding the form; past this point the form would be hidden with no report to
    // show.
    if (!report) return;
    hide();
    report->show(m_host.mainForm);
    show();
}

// Reads the arrangement afresh when the button is pressed, with the same condition that made the
// button visible. If several rows are in force, the first one returned is shown.
void frmdetacredi::showArrangement() {
    Cursor row;
    const bool read = db().exec(QStringLiteral("SELECT ncuotadedu, dfechavenc FROM crcuotadeu WHERE cnumoperac = ? AND cestadoact = '1'"),
                                {operation()}, &row);
    if (read && !row.isEmpty()) {
        const QDate due = row.value(0, 1).toDate();
        Dialogs::current().message(q("Cuota Periódica a deducir: ") + row.value(0, 0).toDecimal().toGroupedString().trimmed() + u'\n'
                                       + QStringLiteral("Fecha Vencimiento: ") + (due.isValid() ? due.toString(QStringLiteral("dd/MM/yyyy")) : QString()),
                                   QStringLiteral("Cobro a Deudor"), Dialogs::Icon::Information);
        return;
    }
    // Reached both when the read fails and when the arrangement is no longer in force; the user
    // gets the same text for either.
    Dialogs::current().message(QStringLiteral("No fue posible consultar el detalle del arreglo.\n"
                                              "Por favor intentelo de nuevo o contacte con Tarvix Tecnología."),
                               QStringLiteral("Cobro a Deudor"), Dialogs::Icon::Stop);
}

void frmdetacredi::showObservation() {
    const Cursor& receipts = session().cursor(QStringLiteral("curcrregitran01"));
    if (receipts.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen recibos para mostrar las observaciones."), kSystem, Dialogs::Icon::Information);
        return;
    }
    // currentRow is -1 when nothing is selected; the first receipt is used then. The grid's row
    // number is taken as the cursor's row.
    const int r = std::max(0, m_grid->currentRow());
    ScreenHost::instance().openOrSay(QStringLiteral("asfpobserv"), QStringLiteral("Observaciones del Credito"),
                                     {receipts.value(r, QStringLiteral("cobserva01")).toString(),
                                      QStringLiteral("Observaciones del Credito")});
}

void frmdetacredi::openCertificates() {
    ScreenHost::instance().openOrSay(QStringLiteral("ivfpingcdp"), q("Información del certificado"),
                                     {QString(), QStringLiteral("true"), m_host.memberId ? m_host.memberId() : QString(),
                                      findChild<QLineEdit*>(QStringLiteral("txtcNumSolici"))->text().trimmed()});
}

void frmdetacredi::openComment() {
    // The comment form takes the place of this detail in the inquiry's group; after a
    // save the loan is read again so the header shows the comment as stored.
    auto* main = dynamic_cast<inquiry::FormsInquiry*>(m_host.mainForm);
    // The comment editor needs the inquiry's group form; a missing main form or one of another
    // type ends with the unavailable message.
    if (!main) {
        Dialogs::current().message(ScreenHost::unavailableMessage(QStringLiteral("Actualizar Comentario")), kSystem,
                                   Dialogs::Icon::Information);
        return;
    }
    // The loan number is copied into the callback, so the header is read again for the loan that
    // was edited whatever the box holds by then.
    const QString op = operation();
    inquiry::editLoanComment(*main, this, op, findChild<QLineEdit*>(QStringLiteral("Txtcomentario"))->text(),
                             [this, op] { met_traepreslinea(op); });
}

QString frmdetacredi::rateRevisionTitle() const {
    const QString id = m_host.memberId ? m_host.memberId().trimmed() : QString();
    const QString name = m_host.memberName ? m_host.memberName().trimmed() : QString();
    return q("Reporte de Révision de Tasas, Operacion") + operation() + QStringLiteral(", Asociado ") + name + QStringLiteral(" (") + id
           + u')';
}

void frmdetacredi::exportRateRevisions() {
    // Columns and headings are two lists matched by position, ten entries each; adding or moving
    // one means doing the same in the other. The rows come from the session's cursor, not from the
    // grid.
    plans::send_to_excel(session().cursor(QStringLiteral("curcrhrevpres01")),
                         QStringLiteral("dfecharevi02|npagosefec|nsaldocred|ntasainter|nnuevatasa|nnumcuotas|nnuevoperi|"
                                        "ncuotapres|nnuevacuot|ccodigousu"),
                         QStringLiteral("Revision|#Pagos|Saldo|Tasa Anterior|Tasa Nueva|Periodo Ant.|Nuevo Period|"
                                        "Cuota Actual|Nueva Cuota|Usuario"),
                         QString(), rateRevisionTitle());
}

// Logs the exit, brings the main form back and hides this one without destroying it, so the next
// openLoan finds the same widgets.
void frmdetacredi::leave() {
    const GlobalState& g = globals();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kLeft, g.vpbcnomfor, m_host.memberId ? m_host.memberId() : QString());
    if (m_host.mainForm) m_host.mainForm->show();
    hide();
    // The grid lets go of the session's cursor, which may be refilled or cleared while the form is
    // hidden.
    m_grid->setSource(nullptr);
    if (m_host.formActive && m_main) *m_host.formActive = QStringLiteral(" ");
}

// Fills the guarantor filter from the condition table plus an entry for all. On a failed read it
// shows a message and leaves both the cursor and the combo empty.
bool frmdetacredi::met_cargacondiciones() {
    Cursor& conditions = session().cursor(QStringLiteral("curCondiciones"));
    conditions.reset({QStringLiteral("cnombconda"), QStringLiteral("ccondasoci")});
    m_condition->clear();
    Cursor rows;
    if (!db().exec(QStringLiteral("SELECT cnombconda, ccondasoci FROM ascondasoc"), {}, &rows)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al querer cargar las condiciones de los asociados"), kSystem,
                                   Dialogs::Icon::Stop);
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) conditions.append({rows.value(r, 0), rows.value(r, 1)});
    // The entry for all is added before sorting; its code "00" sorts ahead of codes such as "01",
    // so index 0, chosen below, is normally the unfiltered list.
    conditions.append({Value("TODAS"), Value("00")});
    conditions.sort({QStringLiteral("ccondasoci")});
    for (int r = 0; r < conditions.rowCount(); ++r) {
        const QString name = conditions.value(r, 0).toString().trimmed(), code = conditions.value(r, 1).toString().trimmed();
        // The name and code are for the eye, for example "TODAS  (00)"; the code alone travels as
        // the item's data, and chooseView passes that to the load.
        m_condition->addItem(name + QStringLiteral("  (") + code + u')', code);
    }
    m_condition->setCurrentIndex(0);
    m_condition->setEnabled(true);
    // Filter and label stay hidden here; chooseView shows them with the guarantors.
    m_condition->hide();
    m_conditionLabel->hide();
    return true;
}

bool frmdetacredi::event(QEvent* e) {
    // Each activation shows option 1 chosen; the list keeps what it shows.
    if (e->type() == QEvent::WindowActivate) {
        if (m_host.formActive && m_main) *m_host.formActive = QStringLiteral("frmdetacredi");
        // setChecked doesn't raise idClicked, so no view is loaded and m_loaded keeps naming the
        // list in the grid.
        m_options->button(1)->setChecked(true);
    }
    return frmformsimple::event(e);
}
