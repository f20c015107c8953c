/*
 * Builds a member inquiry screen and runs it: a header with warnings, a products panel, a credits
 * panel and a block of option buttons, all showing one member at a time. load() reads the switches
 * and the opening arguments, insists on the credit parameters and creates the work cursors; init()
 * relies on that and picks the search, the login, a given member or the plan calculator. A member
 * reaches the screen through loadMember, which fills curasociado and the header, and then
 * displayMember, which makes the form visible and runs the panel steps. Panels, totals, options
 * and detail windows share the session's cursors by name, so a cursor has to be filled before
 * anything that reads it runs. met_regresar hides the form and returns to the search or the login,
 * or closes the screen.
 */
#include "asfpconaso.h"

#include "FRMBITACOR.h"
#include "frmbuscaasociad.h"
#include "frmingreso.h"
#include "plans/frmplanpago.h"
#include "plans/frmproyeccanc.h"
#include "creditdetail/frmdetacredi.h"

#include "clases/ScreenHost.h"
#include "clases/controls/TransientNotice.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/cuadrozoom.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/clsinfoadicio.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"
#include "services/loans/DayExchangeRate.h"

#include "InquiryOptions.h"
#include "availability/InquiryMemberForms.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/checkboxqx.h"
#include "services/loans/ArrearsRefresh.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/grid/CursorGrid.h"
#include "clases/controls/txtmontost.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

using namespace inquiry;

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

// Any colour without a case gives an empty style sheet, which takes away a colour set earlier and
// lets the label fall back to its inherited look.
QString styleOf(Colour c) {
    switch (c) {
    case Colour::Red: return QStringLiteral("color: red;");
    case Colour::Black: return QStringLiteral("color: black;");
    case Colour::Blue: return QStringLiteral("color: blue;");
    default: return {};
    }
}

// The object name matters as much as the label: mirrorWarning, mirrorHeader and acceptSearch find
// these labels with findChild. Each one starts hidden and stays so until a loaded member or the
// installation's settings call for it.
QLabel* warningLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->hide();
    return l;
}

// The box is for showing values only. Its object name is the key by which shownMemberId,
// loadMember and mirrorHeader find it later, so renaming a box means changing those lookups too.
QLineEdit* displayBox(QWidget* parent, const char* name, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setMinimumWidth(width);
    return box;
}

// The work cursors the screen's forms share, created empty with the columns this screen
// declares; the panels and calculations give theirs columns when they fill them.
const char* const kEmptyWorkCursors[] = {
    "curdededucaso01", "curcrprestamo01", "curcrgarantia01", "curcrgarafidu01", "curcrrefinac", "curcrdesempro01",
    "curcrgescopre01", "curcrarregadm01", "curdededucadis01", "curdededucadis02", "curdispototal", "curcrprestadis01",
    "CurCargosCons", "curcrcodcargo", "curplanpago", "curcrfiador01", "curcrhrevpres01", "curcrcambline01",
};

}  // namespace

// Creates the helper windows once, with this screen as Qt parent, so they are destroyed with it
// and keep their state between members. Nothing is read from the database in this body; that waits
// for load().
asfpconaso::asfpconaso(QWidget* parent)
    : frmsimplenor(parent), m_group(new FormGroup(this)), m_search(new frmbuscaasociad(this)),
      m_login(new frmingreso(this)), m_log(new FRMBITACOR(this)), m_plan(new frmplanpago(this)),
      m_projection(new frmproyeccanc(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("asfpconaso"));
    setAuthorship(QStringLiteral("VELNOR"), QStringLiteral("28/12/2026"));
    m_group->addMember(m_search);
    m_group->addMember(m_login);
    m_group->addMember(m_log);
    m_group->addMember(m_plan);
    m_group->addMember(m_projection);
    // The detail form receives the addresses of switches and prp_formactivo and two functions
    // instead of plain values. load() assigns both fields only after construction, and the member
    // changes with each search, so copies taken here would be out of date. The addresses stay
    // valid because the fields belong to this object, which also owns the form.
    m_detail = new frmdetacredi({this, &switches, &prp_formactivo, [this] { return shownMemberId(); },
                                 [this] {
                                     return session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cnombreaso")).toString().trimmed();
                                 }},
                                this);
    m_group->addMember(m_detail);
    m_timer->setObjectName(QStringLiteral("timerFirma"));
    m_timer->setInterval(750);
    // The timer is only wired here. mirrorHeader starts or stops it for each member, and
    // met_regresar and unload stop it as well.
    connect(m_timer, &QTimer::timeout, this, [this] { tickSignature(); });
    buildHeader();
    // Registers the panels' filling as the first step displayMember runs. Steps run in the order
    // they were added, so one added later finds both panel cursors filled and the totals computed.
    addPanelStep([this](const QString& id) { fillPanels(id); });
}

asfpconaso::~asfpconaso() = default;

// Lays out the whole window from top to bottom. The order of the calls counts: the widgets must
// exist under their names before the findChild calls that set their texts, and buildOptions must
// have run before the bottom row looks for cmdDispoBenef.
void asfpconaso::buildHeader() {
    auto* layout = new QVBoxLayout(this);
    auto* title = new lbtasociado(this);
    title->setObjectName(QStringLiteral("Lbtasociado1"));
    title->setNumtitulo(5);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    layout->addWidget(title);

    m_headerPanel = new cuadrozoom(this);
    m_headerPanel->setObjectName(QStringLiteral("Cuadrozoom1"));
    auto* grid = new QGridLayout(m_headerPanel);
    auto* heading = new lbtasociado(m_headerPanel);
    heading->setObjectName(QStringLiteral("Lbtasociado2"));
    heading->setNumtitulo(4);
    grid->addWidget(heading, 0, 0, 1, 4);
    auto* word = new lbtasociado(m_headerPanel);
    word->setObjectName(QStringLiteral("Lbtasociado3"));
    word->setNumtitulo(2);
    grid->addWidget(word, 0, 4);

    auto* id = displayBox(m_headerPanel, "txtcidasociad", 140);
    auto* info = new botoninfoaso(m_headerPanel);
    info->setObjectName(QStringLiteral("Botoninfoaso1"));
    info->setPrp_nombobj(id);
    info->setFixedWidth(30);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(id);
    idRow->addWidget(info);
    grid->addWidget(new QLabel(QStringLiteral("Identificación"), m_headerPanel), 1, 0);
    grid->addLayout(idRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cédula"), m_headerPanel), 1, 2);
    grid->addWidget(displayBox(m_headerPanel, "txtccedulasoc", 140), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Nombre"), m_headerPanel), 2, 0);
    grid->addWidget(displayBox(m_headerPanel, "txtcnombreaso", 360), 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cuenta Bancaria"), m_headerPanel), 3, 0);
    grid->addWidget(displayBox(m_headerPanel, "cctabancas", 360), 3, 1, 1, 3);
    auto* npsLabel = new QLabel(QStringLiteral("NPS:"), m_headerPanel);
    npsLabel->setObjectName(QStringLiteral("lblnps"));
    grid->addWidget(npsLabel, 4, 0);
    grid->addWidget(displayBox(m_headerPanel, "txtnps", 60), 4, 1, Qt::AlignLeft);
    grid->addWidget(warningLabel(m_headerPanel, "lbtmotivsa"), 4, 2, 1, 2);
    auto* extra = new QHBoxLayout;
    for (const char* name : {"lblinfoadici", "lbcontrtecnoT", "lbcontrtecnoF", "Lblcfirmletra", "lblendeudamiento",
                             "lblcedvenci"})
        extra->addWidget(warningLabel(m_headerPanel, name));
    extra->addStretch(1);
    grid->addLayout(extra, 5, 0, 1, 4);
    m_photo = new QLabel(m_headerPanel);
    m_photo->setObjectName(QStringLiteral("Image1"));
    m_photo->setFixedSize(110, 130);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->setScaledContents(true);
    // The photo takes column 4 from row 1 down through row 5, beside the fields and below the word
    // placed in row 0.
    grid->addWidget(m_photo, 1, 4, 5, 1, Qt::AlignTop);
    layout->addWidget(m_headerPanel);

    // The warning row, in the order met_mensajes gives; a shadow label follows its text.
    auto* row = new QHBoxLayout;
    // The layout is named because mirrorHeader finds it again to put the labels in the order that
    // suits the loaded member; the order of creation below is only the starting one.
    row->setObjectName(QStringLiteral("warningRow"));
    for (const char* name : {"lblAtrasado", "lblAtrasado2", "lbl_bloqueado", "lblcumplean2", "lblcumple2", "lblcpermalert",
                             "LblcpermalerS", "lblreafiliado", "lblFirmaContr"})
        row->addWidget(warningLabel(this, name));
    findChild<QLabel*>(QStringLiteral("lblcpermalert"))->setToolTip(QStringLiteral("Indica que el asociado se encuentra sobregirado o moroso."));
    // These three keep this gray for good: mirrorWarning leaves the style of names ending in 2 or
    // S alone.
    for (const char* shadow : {"lblAtrasado2", "lblcumple2", "LblcpermalerS"})
        findChild<QLabel*>(QString::fromLatin1(shadow))->setStyleSheet(QStringLiteral("color: gray;"));
    row->addStretch(1);
    layout->addLayout(row);

    auto* side = new QHBoxLayout;
    // The captions of lblcboletaing1 and lblliquid are fixed here. The values beside them come
    // later, the admission number from mirrorHeader and the liquidity text from a step of
    // acceptSearch.
    for (const char* name : {"lblcboletaing1", "lblcboletaing", "lblliquid", "lblporcentajeLiqui"})
        side->addWidget(warningLabel(this, name));
    findChild<QLabel*>(QStringLiteral("lblcboletaing1"))->setText(QStringLiteral("Boleta de Ingreso"));
    findChild<QLabel*>(QStringLiteral("lblliquid"))->setText(QStringLiteral("% Liquidez "));
    side->addStretch(1);
    layout->addLayout(side);

    buildPanels(layout);
    // Has to come before the bottom row is filled, since it creates cmdDispoBenef as a direct
    // child of the screen, and the lookup below searches direct children only.
    buildOptions(layout);
    auto* buttons = new QHBoxLayout;
    auto* movements = new QPushButton(QStringLiteral("Movimientos bancarios"), this);
    movements->setObjectName(QStringLiteral("cmdMovbanc"));
    movements->setToolTip(QStringLiteral("Muestra movimientos bancarios"));
    auto* chart = new QPushButton(QStringLiteral("Posición financiera"), this);
    chart->setObjectName(QStringLiteral("Command1"));
    chart->setToolTip(QStringLiteral("Generar Gráfico de la posición financiera del asociado"));
    auto* back = new QPushButton(QStringLiteral("Regresar"), this);
    back->setObjectName(QStringLiteral("Command2"));
    back->setToolTip(QStringLiteral("Regresa a la ventana anterior"));
    buttons->addWidget(movements);
    buttons->addWidget(chart);
    // cmdDispoBenef stands apart from the option group, in the bottom row.
    if (auto* benefits = findChild<QPushButton*>(QStringLiteral("cmdDispoBenef"), Qt::FindDirectChildrenOnly))
        buttons->addWidget(benefits);
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(movements, &QPushButton::clicked, this, [this] { openBankMovements(); });
    connect(chart, &QPushButton::clicked, this, [this] { openCharts(); });
    connect(back, &QPushButton::clicked, this, [this] { met_regresar(); });
    resize(860, 640);
}

// Creates the two panels and connects their filters and detail buttons. Both filter callbacks read
// the member from the header box when they run, so they serve whichever member is shown and need
// no new connection after a search.
void asfpconaso::buildPanels(QVBoxLayout* layout) {
    auto* products = new cuadrozoom(this);
    products->setObjectName(QStringLiteral("Cuadrozoom2"));
    m_products = std::make_unique<InquiryPanel>(products, productsPanelSpec());
    auto* credits = new cuadrozoom(this);
    credits->setObjectName(QStringLiteral("Cuadrozoom3"));
    m_credits = std::make_unique<InquiryPanel>(credits, creditsPanelSpec(Installation::current()));
    // The ratios of clients 0143 and 0180, hidden until the search shows them.
    auto* ratios = new QHBoxLayout;
    for (const auto& [label, box, caption] : {std::tuple{"lbendeud", "txtendeud", "% Endeudamiento:"},
                                              std::tuple{"lbnliquidez", "Txtliquidez", "% Liquidez:"}}) {
        auto* l = new QLabel(QString::fromUtf8(caption), credits);
        l->setObjectName(QString::fromLatin1(label));
        l->hide();
        auto* b = new txtmontost(credits);
        b->setObjectName(QString::fromLatin1(box));
        b->setReadOnly(true);
        b->hide();
        ratios->addWidget(l);
        ratios->addWidget(b);
    }
    ratios->addStretch(1);
    // The cast is unchecked, so it depends on the credits panel having given its frame a
    // QVBoxLayout by now. The ratios therefore go in after the InquiryPanel has been built.
    static_cast<QVBoxLayout*>(credits->layout())->addLayout(ratios);
    layout->addWidget(products, 1);
    layout->addWidget(credits, 1);

    // A changed filter reloads this panel alone, but the totals are computed anew for both,
    // because met_presentatotales works from the two cursors together.
    m_products->onChange(QStringLiteral("Cargando productos..."), [this] {
        met_cuadragridproductos(shownMemberId(), m_products->current().withBalance ? 1 : 0);
        met_presentatotales();
    });
    m_credits->onChange(QString::fromUtf8("Cargando créditos..."), [this] {
        met_cuadragridcreditos(shownMemberId(), m_credits->current().withBalance ? 1 : 0);
        met_presentatotales();
    });
    connect(m_products->detail(), &QPushButton::clicked, this, [this] { openProductDetail(); });
    connect(m_credits->detail(), &QPushButton::clicked, this, [this] { openCreditDetail(); });
}

// The header box is the one source for the current member's id: filters, options and the arrears
// update all ask here. It is empty until mirrorHeader has run for a first member. The lookup is
// not checked for null, so the box must keep its name.
QString asfpconaso::shownMemberId() const { return findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text().trimmed(); }

// Each new member starts with the panels' filters reset and filter 1, the with-balance choice, so
// that no choice made for the previous member carries over. The totals come last because they read
// the cursors the two loads fill.
void asfpconaso::fillPanels(const QString& memberId) {
    m_products->resetFilter();
    m_credits->resetFilter();
    met_cuadragridproductos(memberId, 1);
    met_cuadragridcreditos(memberId, 1);
    met_presentatotales();
}

// Fills curdededucaso01 and shows it. Only a filter of exactly 1 asks for rows with a balance; any
// other value gives false. The currency box is read at the moment of loading.
void asfpconaso::met_cuadragridproductos(const QString& memberId, int filter) {
    // The rate object is created on first use and then shared by both panels; startLoad is called
    // at the beginning of every load that uses it.
    if (!m_rates) m_rates = std::make_unique<loans::DayExchangeRate>(db());
    m_rates->startLoad();
    Cursor& rows = session().cursor(QStringLiteral("curdededucaso01"));
    // The grid lets go of the cursor before its rows are replaced, so it cannot paint from rows
    // that are being changed. show() connects it again below, also after a failed load.
    m_products->grid()->setSource(nullptr);
    if (!makeLoad().met_cuadragridproductos(memberId, {filter == 1, m_products->currency()->isChecked()}, *m_rates, rows))
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
    m_products->show(&rows);
}

// The same sequence as for products, on curcrprestamo01. That cursor is also what the credit
// options, the arrears update and the totals read, so filtering this panel changes what they see.
void asfpconaso::met_cuadragridcreditos(const QString& memberId, int filter) {
    if (!m_rates) m_rates = std::make_unique<loans::DayExchangeRate>(db());
    m_rates->startLoad();
    Cursor& rows = session().cursor(QStringLiteral("curcrprestamo01"));
    // Detached for the time of the refill, as in the products panel, and attached again by show().
    m_credits->grid()->setSource(nullptr);
    makeLoad().met_cuadragridcreditos(memberId, {filter == 1, m_credits->currency()->isChecked()}, *m_rates, rows);
    m_credits->show(&rows);
}

// Recomputes all totals from the two panel cursors and the member's record, and keeps the result
// in m_totals. Call it after any reload of either cursor; otherwise the figures under the panels
// and those given to the chart belong to the earlier rows.
void asfpconaso::met_presentatotales() {
    Cursor& products = session().cursor(QStringLiteral("curdededucaso01"));
    Cursor& credits = session().cursor(QStringLiteral("curcrprestamo01"));
    m_totals = makeLoad().met_presentatotales(products, credits, session().cursor(QStringLiteral("curasociado")));
    const PanelTotals& t = m_totals;
    // The index is the position of the total within its panel. The last argument is one flag per
    // panel, so the totals of a panel share the same single or not single state.
    m_products->setTotal(0, t.productQuota, t.productsSingle);
    m_products->setTotal(1, t.productBalance, t.productsSingle);
    m_products->setTotal(2, t.productInterest, t.productsSingle);
    m_products->setTotal(3, t.productTotal, t.productsSingle);
    m_credits->setTotal(0, t.creditQuota, t.creditsSingle);
    m_credits->setTotal(1, t.creditPrincipal, t.creditsSingle);
    m_credits->setTotal(2, t.creditBalance, t.creditsSingle);
    // Here a ratio can be flagged as shown and still have no single value; the box is then
    // emptied, so the figure of an earlier calculation does not stay on the screen.
    if (t.indebtednessShown) {
        auto* box = findChild<txtmontost*>(QStringLiteral("txtendeud"));
        if (t.indebtednessSingle) box->setValue(t.indebtedness);
        else box->setText(QString());
    }
    if (t.liquidityShown) findChild<txtmontost*>(QStringLiteral("Txtliquidez"))->setValue(t.liquidity);
    // What the financial-position button hands to its chart.
    setProperty("totalPrincipal", t.productsSingle ? t.productBalance.toString(2) : QString());
    // Stored as text with two decimals, and as an empty string when the panel's single flag is
    // false. openCharts passes both properties on unchanged, so the chart screen has to accept
    // empty strings.
    setProperty("totalBalance", t.creditsSingle ? t.creditBalance.toString(2) : QString());
}

// Both conditions are needed before a row is read: the cursor can be empty, and a filled grid can
// have no current row, in which case currentRow() is negative.
void asfpconaso::openProductDetail() {
    const Cursor& rows = session().cursor(QStringLiteral("curdededucaso01"));
    const int r = m_products->grid()->currentRow();
    if (rows.isEmpty() || r < 0) {
        Dialogs::current().message(QStringLiteral("El ") + globals().vpbc_asociado.trimmed().toLower() + QStringLiteral(" no posee productos."),
                                   kSystem, Dialogs::Icon::Exclamation);
        return;
    }
    // The three arguments are positional: member id, product code and product number of the
    // selected row. They are trimmed so that padding from the database does not reach the other
    // screen.
    ScreenHost::instance().openOrSay(QStringLiteral("asfpconpro"), QStringLiteral("Detalle de productos"),
                                     {rows.value(r, QStringLiteral("cidasociad")).toString().trimmed(),
                                      rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed(),
                                      rows.value(r, QStringLiteral("cnumdeducc")).toString().trimmed()});
}

// Unlike the product detail, which opens through ScreenHost, the loan is shown by m_detail, the
// form created in the constructor and used again for each loan.
void asfpconaso::openCreditDetail() {
    const Cursor& rows = session().cursor(QStringLiteral("curcrprestamo01"));
    if (rows.isEmpty() || m_credits->grid()->currentRow() < 0) {
        Dialogs::current().message(QStringLiteral("No existen créditos, no se puede continuar"), kSystem, Dialogs::Icon::Stop);
        return;
    }
    const QString operation = rows.value(m_credits->grid()->currentRow(), QStringLiteral("cnumoperac")).toString().trimmed();
    // A negative result stands for a failed read, and the database's message is shown. Zero and
    // above count as success.
    if (m_detail->openLoan(operation) < 0)
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
}

// Gives every operation a new loader built from the context current at that moment, so a loader
// should not be kept across operations. The screen's object name goes into the context.
MemberInquiryLoad asfpconaso::makeLoad() const {
    MemberInquiryLoad::Context ctx = MemberInquiryLoad::Context::current();
    ctx.screen = objectName();
    return MemberInquiryLoad(db(), ctx);
}

void asfpconaso::met_cuadragridopciones() { m_detail->viewButton(1)->setChecked(true); }

// Takes the setting from the installation alone and overwrites what load() read into the same
// switch.
void asfpconaso::met_activa_ccreinfutu() { switches.prp_exreinfutu = activeFutureIncome(Installation::current()); }

// Goes through the option table and applies each button's rule for a screen opened by another one.
// A button with neither the Disabled nor the Enabled rule is left as it is.
void asfpconaso::met_habilitaopc() {
    // Opened by another screen: the account statement stays, some keep their state.
    for (const OptionButton& b : optionButtons()) {
        QPushButton* button = optionButton(b);
        if (b.byCaller == OptionButton::ByCaller::Disabled) button->setEnabled(false);
        else if (b.byCaller == OptionButton::ByCaller::Enabled) button->setEnabled(true);
    }
}

// Number 0 is a direct child of the screen and all other numbers are children of cmgOpciones. The
// search covers direct children only, so a button of the same name in the other container is not
// picked up. Callers use the result without a null check, so every table entry must have its
// button, which buildOptions ensures by creating hidden ones too.
QPushButton* asfpconaso::optionButton(const OptionButton& b) const {
    // The group's buttons share names with the main form's (Command1, Command2).
    QWidget* owner = b.number == 0 ? const_cast<asfpconaso*>(this) : findChild<QWidget*>(QStringLiteral("cmgOpciones"));
    return owner->findChild<QPushButton*>(QString::fromLatin1(b.name), Qt::FindDirectChildrenOnly);
}

void asfpconaso::restrictToOwnPosition() {
    // A member signed in at a self-service post sees only his own position.
    for (const OptionButton& b : optionButtons())
        if (!b.ownPosition) optionButton(b)->setEnabled(false);
}

// Creates one button for every entry of the option table, including those the installation does
// not show, because optionButton must be able to find each of them by name.
void asfpconaso::buildOptions(QVBoxLayout* layout) {
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("cmgOpciones"));
    options->setToolTip(QString::fromLatin1(kOptionsTip));
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    const Installation in = Installation::current();
    int at = 0;
    for (const OptionButton& b : optionButtons()) {
        // Button 23 writes: the right to process on the inquiry's own option; the others
        // open screens, whose own option's right is asked when they are opened.
        auto* button = new RightCheckedButton(QString::fromUtf8(b.caption), b.number == 23 ? rights::kProcess : 0,
                                              b.number == 0 ? static_cast<QWidget*>(this) : options);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setVisible(shownFor(b, in));
        // The number is copied into a local so that the lambda holds its own value and does not
        // refer to the loop variable.
        const int number = b.number;
        // This button is connected to the benefits form and left out of the grid; buildHeader puts
        // it in the bottom row.
        if (number == 0) {
            connect(button, &RightCheckedButton::allowedClick, this,
                    [this] { inquiry::runMemberFormOption(*this, inquiry::kBenefitsButton); });
            continue;
        }
        connect(button, &RightCheckedButton::allowedClick, this, [this, number] { met_opcion(number); });
        if (shownFor(b, in)) {
            // Six buttons to a row. The position advances only for shown buttons, so hidden ones
            // leave no gap: the seventh shown button has at = 6 and lands in row 1, column 0.
            grid->addWidget(button, at / 6, at % 6);
            ++at;
        }
    }
    layout->addWidget(options);
}

// Asks for the search right first, then opens. The right is asked only when the registry knows the
// screen and gives it an option code; in all other cases the request goes straight to openOrSay,
// which decides by name. Returns true only if a screen was really obtained, and passes this form
// as caller only on request.
bool asfpconaso::openByName(const QString& screen, const QString& caption, const QStringList& args, bool withCaller) {
    // Only registered screens open, and only for a user with the right on their option.
    const ScreenInfo* info = ScreenRegistry::instance().find(screen);
    // The callback given to mayUseOption records the denied right in the log and tells the user,
    // so the callers of openByName need no message of their own for a refusal.
    if (info && !info->optionCode.isEmpty()
        && !mayUseOption(Dialogs::current(), globals().vpbc_codusuario, info->optionCode, rights::kSearch, [&] {
               logRightDenied(objectName(), rights::kSearch);
               Dialogs::current().message(QStringLiteral("No posee derecho de Busqueda"),
                                          QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
           }))
        return false;
    return ScreenHost::instance().openOrSay(screen, caption, args, withCaller ? this : nullptr) != nullptr;
}

// Runs the option with the given number. The number is looked up in the option table for its
// caption and screen name, and one that is not in the table ends the call without a message. The
// switch then differs mainly in what each screen needs prepared and which arguments it takes.
void asfpconaso::met_opcion(int number) {
    const QString id = shownMemberId();
    const QString name = findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->text().trimmed();
    // Set before any option runs, as the id, two spaces and the name, for example 123 followed by
    // the name. openBankMovements writes the same variable with the id alone, so a reader must
    // know which of the two set it last.
    PublicVariables::set(QStringLiteral("vlcc_asociado"), id + QStringLiteral("  ") + name);
    const Installation in = Installation::current();
    const OptionButton* b = nullptr;
    for (const OptionButton& o : optionButtons())
        if (o.number == number) b = &o;
    if (!b) return;
    const QString caption = QString::fromUtf8(b->caption);
    auto unavailable = [&] {
        Dialogs::current().message(ScreenHost::unavailableMessage(caption), kSystem, Dialogs::Icon::Information);
    };
    const QString systemTitle = QStringLiteral("Mensaje del Sistema");
    switch (number) {
    case 1:
        // The flag is raised before the plan form prepares itself, so it already holds while
        // met_preparaplan runs.
        prp_valida_cuota = true;
        m_plan->met_preparaplan();
        break;
    case 2:
        openByName(in.isClient({"0186"}) ? QStringLiteral("asfpdispof") : QStringLiteral("asfpdispon"), caption, {id}, true);
        break;
    // The statement's screen name is not fixed in the table: it comes from gesistemas, where the
    // first form in name order that begins with defrestct is taken. A failed query and an empty
    // result give the same message and open nothing.
    case 4: {
        Cursor found;
        const bool ok = db().execTolerant(
            QStringLiteral("SELECT cformasist FROM gesistemas WHERE cdetallesi IN ('Estado de Cuenta', '** Estado de Cuenta')"
                           " AND cformasist LIKE 'defrestct%' ORDER BY cformasist"),
            {}, &found);
        if (!ok || found.isEmpty()) {
            Dialogs::current().message(QString::fromUtf8("No se encontró la opción del estado de cuenta"), QStringLiteral("Informando"),
                                       Dialogs::Icon::Information);
            return;
        }
        // Trimmed because the name is used as a registry key, where trailing blanks from the
        // column would prevent a match.
        openByName(found.value(0, 0).toString().trimmed(), caption, {id}, true);
        break;
    }
    case 6: case 7: openByName(QString::fromLatin1(b->screen), caption, {id}, false); break;
    case 8: case 10:
        // The id goes into the public variable as well as into the arguments, and before the
        // screen opens, so it is there from the start.
        PublicVariables::set(QStringLiteral("vlcc_cidaso"), id);
        openByName(QString::fromLatin1(b->screen), caption, {id}, false);
        break;
    case 9:
        TransientNotice::show(findChild<QWidget*>(QStringLiteral("cmgOpciones")),
                              QStringLiteral("Procesando datos de la bitacora, este proceso puede durar varios minutos...."));
        showInquiryLog();
        break;
    case 12: openByName(QString::fromLatin1(b->screen), caption, {QStringLiteral("asfpconaso"), id, name}, false); break;
    // Two separate checks: no loans at all, and loans without an operation number to project. The
    // number is read here without a row index, while options 14 and 15 use the grid's current row.
    case 13: {
        const Cursor& loans = session().cursor(QStringLiteral("curcrprestamo01"));
        if (loans.isEmpty()) {
            Dialogs::current().message(QStringLiteral("No hay créditos para hacer la consulta"), systemTitle, Dialogs::Icon::Information);
            return;
        }
        if (loans.value(QStringLiteral("cnumoperac")).toString().trimmed().isEmpty()) {
            Dialogs::current().message(QStringLiteral("No se ha elegido el crédito"), systemTitle, Dialogs::Icon::Information);
            return;
        }
        m_projection->open(id, name, loans.value(QStringLiteral("cnumoperac")).toString().trimmed());
        break;
    }
    // Two options share this code and differ in the cursor, the grid and the arguments. The credit
    // screen gets the member and the operation number; the product screen gets the member, the
    // product code and its description.
    case 14: case 15: {
        const bool credit = number == 14;
        Cursor& rows = session().cursor(credit ? QStringLiteral("curcrprestamo01") : QStringLiteral("curdededucaso01"));
        if (rows.isEmpty()) {
            Dialogs::current().message(credit ? QStringLiteral("No hay créditos para hacer la consulta")
                                              : QStringLiteral("No hay productos para hacer la consulta"),
                                       systemTitle, Dialogs::Icon::Information);
            return;
        }
        const QString screen = QString::fromLatin1(b->screen);
        // These screens are refused when already open, instead of being opened for a second row.
        if (ScreenHost::instance().isOpen(screen)) {
            Dialogs::current().message(QStringLiteral("La Aplicación que desea llamar \nya esta Activa "),
                                       QStringLiteral("Doble llamada de una misma Aplicación"), Dialogs::Icon::Exclamation);
            return;
        }
        CursorGrid* grid = credit ? m_credits->grid() : m_products->grid();
        // With no current row the first one is taken. Row 0 exists at this point, because an empty
        // cursor has already ended the call.
        const int r = grid->currentRow() < 0 ? 0 : grid->currentRow();
        if (credit)
            openByName(screen, caption, {id, rows.value(r, QStringLiteral("cnumoperac")).toString().trimmed()}, true);
        else
            openByName(screen, caption, {id, rows.value(r, QStringLiteral("ccoddeducc")).toString().trimmed(),
                                         rows.value(r, QStringLiteral("cdesdeducc")).toString().trimmed()}, true);
        break;
    }
    case 16: case 17: case 22: openByName(QString::fromLatin1(b->screen), caption, {id, name}, false); break;
    case 18: case 19: openByName(QString::fromLatin1(b->screen), caption, {id, name}, true); break;
    case 23: met_actualizamora(); break;
    // These options belong to the member forms, which have their own dispatcher. When it answers
    // false for a number, the user is told that the option is not available.
    case 3: case 5: case 11: case 20: case 21:
        if (!inquiry::runMemberFormOption(*this, number)) unavailable();
        break;
    default: unavailable(); break;
    }
}

// Updates the arrears of each loan in the credits cursor, one after another, and then reloads the
// panel. Only the loans now in that cursor are processed, so the panel's filter decides which ones
// are included. With no loans the loop does nothing and the success message still follows.
void asfpconaso::met_actualizamora() {
    const QString id = shownMemberId();
    // A copy and not a reference, so the loop keeps its own list of loans even if the shared
    // cursor changes while they are being processed.
    const Cursor loans = session().cursor(QStringLiteral("curcrprestamo01"));   // cur_creditos
    const QDate today = globals().vpbdfechahoy;
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString operation = loans.value(r, QStringLiteral("cnumoperac")).toString().trimmed();
        // m_loanRefresh, when set, takes the place of the database procedure and receives only the
        // operation and the member. Otherwise the procedure also gets the working date, read once
        // before the loop so that all loans use the same day.
        const bool ok = m_loanRefresh ? m_loanRefresh(operation, id) : loans::proc_actucrsaltr(db(), operation, id, today);
        // The first failure ends the run. Later loans are not processed, and neither the panel nor
        // the totals are refreshed.
        if (!ok) {
            Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
            return;
        }
    }
    met_cuadragridcreditos(id, 1);
    met_presentatotales();
    Dialogs::current().message(QStringLiteral("Los datos han sido actualizados satisfactoriamente"),
                               QString::fromUtf8("Actualizando Información"), Dialogs::Icon::Information);
}

// Prepares everything the later steps read, and returns false when the screen must not open. The
// order matters: the switches come first because the public variables and createWorkCursors use
// them, and m_opening must be set before init() asks for its mode.
bool asfpconaso::load() {
    const Installation in = Installation::current();
    switches = InquirySwitches::read(db(), in);
    // The client's controls.
    const ClientControls shown = ClientControls::forInstallation(in);
    prp_formactivo = QStringLiteral(" ");
    m_photo->show();
    // Visibility here depends on the installation, not on the member, so it is set once;
    // mirrorHeader later changes the texts only.
    findChild<QLabel*>(QStringLiteral("lblnps"))->setVisible(shown.nps);
    findChild<QLineEdit*>(QStringLiteral("txtnps"))->setVisible(shown.nps);
    for (const char* name : {"lblcboletaing1", "lblcboletaing"})
        findChild<QLabel*>(QString::fromLatin1(name))->setVisible(shown.admissionForm);

    m_opening = InquiryOpening::fromArguments(arguments(), caller());
    const bool quick = m_opening.quickMode();
    auto declare = [&](const QString& name, const QVariant& value) {
        // The quick calculator leaves the member variables alone when it closes.
        if (quick) PublicVariables::declare(name, value);
        else declarePublic(name, value);
    };
    declare(QStringLiteral("vpbc_quienllamo"), m_opening.quienllamo());
    declare(QStringLiteral("vlcc_asociado"), QString());
    declare(QStringLiteral("vpbb_monenacional"), true);
    declare(QStringLiteral("vpbn_compra67"), 0);
    declare(QStringLiteral("vpbn_venta"), switches.vpbn_venta);
    declare(QStringLiteral("vlcc_cidaso"), false);

    // The credit parameters, which the header's warnings and the calculations read.
    Cursor& params = session().cursor(QStringLiteral("CurCRParametr"));
    // Without this record the screen refuses to open, since each MemberHeader is built on this
    // cursor. A failed read and an empty table have separate messages, because only the first has
    // a database error to show.
    if (!db().execTolerant(QStringLiteral("SELECT * FROM crparametr"), {}, &params)) {
        Dialogs::current().message(QStringLiteral("No fue posible leer los parámetros de crédito; la consulta no puede abrirse.\n")
                                       + sqlErrorMessage(db()),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (params.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay parámetros de crédito registrados; la consulta no puede abrirse."),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // Puts the cursor on its first record, the one that reads without a row index are to use.
    params.first();
    createWorkCursors();
    prp_lcuotasrapidas = quick;
    return true;
}

// Every shared cursor exists, empty, before any form or calculation asks for it. reset() also
// clears what a cursor of the same name held, so this belongs to opening the screen and not to
// changing members.
void asfpconaso::createWorkCursors() {
    DataSession& s = session();
    for (const char* name : kEmptyWorkCursors) s.cursor(QString::fromLatin1(name)).reset({});
    s.cursor(QStringLiteral("curdehistosoc01"))
        .reset({QStringLiteral("dfechamovi2"), QStringLiteral("nnumconsec"), QStringLiteral("nmontomovi"),
                QStringLiteral("nintermovi"), QStringLiteral("nmtocargos"), QStringLiteral("ncomisinte"),
                QStringLiteral("nsaldprinc"), QStringLiteral("cnumrecibo"), QStringLiteral("cnumasient"),
                QStringLiteral("ctipasient"), QStringLiteral("cdesasien"), QStringLiteral("ccodmovimi"),
                QStringLiteral("cnombretip"), QStringLiteral("corigmovim"), QStringLiteral("cdescmovim"),
                QStringLiteral("cnomusuari"), QStringLiteral("cnumoperac"), QStringLiteral("cctabancar"),
                QStringLiteral("nnumdocume"), QStringLiteral("ctipodocum"), QStringLiteral("dfechamovi"),
                QStringLiteral("cdescrip01"), QStringLiteral("cdescrip02"), QStringLiteral("ccodmoneda")});
    s.cursor(QStringLiteral("curasfamibene01"))
        .reset({QStringLiteral("cteledomic"), QStringLiteral("cteletraba"), QStringLiteral("cnombrfabe")});
    s.cursor(QStringLiteral("curopciones")).reset({QStringLiteral("cnumero"), QStringLiteral("cdescrip")});
    Cursor& receipts = s.cursor(QStringLiteral("curcrregitran01"));
    receipts.reset({});
    // The column exists only when the switch is on, so code that reads dfemovtran must look at the
    // same switch first.
    if (switches.prp_mostrarfechasmovi) receipts.addColumn(QStringLiteral("dfemovtran"), QStringLiteral(""));
    s.cursor(QStringLiteral("curplenvitran01")).reset(payrollHistoryColumns(switches.prp_cusacarges, switches.accrualSwitch));
    // Here the cursor gets one record at once, with caplica set to S. When the switch is off, it
    // is not created here at all.
    if (switches.generatesChargesByAge) {
        Cursor& marks = s.cursor(QStringLiteral("cur_generNuevoCargo"));
        marks.reset({QStringLiteral("caplica")});
        marks.append({Value(QStringLiteral("S"))});
    }
    s.cursor(QStringLiteral("curasociado")).reset(memberColumns());
}

// Chooses what the user sees first. It depends on the opening arguments read by load(). In quick
// mode it returns early: no member is shown, no caller is minimised, and the plan form works
// alone.
bool asfpconaso::init() {
    if (m_opening.quickMode()) {
        // The calculator alone: the plan form in front, the search hidden.
        m_search->hide();
        m_plan->showQuickCalculator();
        return true;
    }
    if (QWidget* window = m_opening.callerWindow()) {
        // The caller's window is remembered before it is minimised, so that unload() can restore
        // it.
        objref = window;
        window->showMinimized();
        met_habilitaopc();
    }
    firstDisplay();
    met_cuadragridopciones();
    return true;
}

void asfpconaso::firstDisplay() {
    switch (m_opening.firstShown()) {
    case FirstShown::Search: m_search->present(makeLoad()); break;
    case FirstShown::Login: m_login->present(); break;
    // A member given in the arguments goes directly to display, without the search or the login.
    // Way::Opening matters in showMember, which for one client adds the signed contract label only
    // on this route.
    case FirstShown::Member:
        showMember(m_opening.memberId, Way::Opening);
        break;
    case FirstShown::Calculator: break;
    }
}

// Stops the blinking and gives the caller its window back. Clearing objref means a second call
// does not restore the window again.
void asfpconaso::unload() {
    m_timer->stop();
    if (objref) objref->showNormal();
    objref = nullptr;
}

// Reads the member into curasociado and copies the result to the header, without making the form
// visible. On a refusal it shows the reason and returns false before any header field is touched,
// and callers must stop there. accessChecked tells the load that the right to see this member has
// already been examined.
bool asfpconaso::loadMember(const QString& memberId, bool accessChecked) {
    MemberInquiryLoad load = makeLoad();
    Cursor& member = session().cursor(QStringLiteral("curasociado"));
    const FullLoad r = load.fullLoad(memberId, member, accessChecked);
    if (!r.refusal.isEmpty()) {
        Dialogs::current().message(r.refusal, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    auto* motive = findChild<QLabel*>(QStringLiteral("lbtmotivsa"));
    motive->setText(r.motiveLabel);
    motive->setVisible(!r.motiveLabel.isEmpty());
    if (r.bankRead) findChild<QLineEdit*>(QStringLiteral("cctabancas"))->setText(r.bankAccount);

    MemberHeader header(db(), load.context().installation, load.context().workingDate, load.context().memberWord,
                        session().cursor(QStringLiteral("CurCRParametr")));
    // Works from the record fullLoad has just put in the cursor, so it cannot be moved above that
    // call. m_header is kept because openCharts takes the id and name from it.
    m_header = header.met_asignavalores(member);
    mirrorHeader();
    // The messages come after the header's fields have been set, since each one may hold up the
    // code until the user answers.
    for (const Dialogs::Message& m : m_header.messages) Dialogs::current().show(m);
    // The window has this screen as parent, so Qt deletes it with the screen at the latest.
    if (m_header.openAdditionalInfo) (new clsinfoadicio(m_header.id, this))->show();
    return true;
}

void asfpconaso::displayMember(const QString& memberId) {
    m_search->hide();
    m_login->hide();
    // Must be set before setVisible(true), because the override ignores a request to show the form
    // while no member is shown.
    m_memberShown = true;
    setVisible(true);
    // The steps run after the form has become visible, each with the trimmed id. One that reads
    // the panel cursors must be registered after the one that fills them.
    for (const auto& step : m_panelSteps) step(memberId.trimmed());
}

// The route for a login or a member given on opening; the search has its own sequence in
// acceptSearch. Passing false leaves the access check to the load. Nothing is displayed when the
// load refuses.
bool asfpconaso::showMember(const QString& memberId, Way way) {
    if (!loadMember(memberId, false)) return false;
    displayMember(memberId);
    if (way == Way::Opening && Installation::current().isClient({"0011"}))
        mirrorWarning("Lblcfirmletra", signedContractLabel(
                                           session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cfirmletra")).toString()));
    return true;
}

// QWidget::show() goes through this virtual method, so requests made from outside are held back
// too. Hiding is never blocked.
void asfpconaso::setVisible(bool visible) {
    // The main form shows only while a member is shown; the search or the login stand
    // in front of it otherwise (the launcher shows every screen it opens).
    if (visible && !m_memberShown) return;
    frmsimplenor::setVisible(visible);
}

// Copies one warning to its label. A name without a label is passed over, so a warning may be
// mirrored even where its label was not built.
void asfpconaso::mirrorWarning(const char* name, const Warning& w) {
    auto* label = findChild<QLabel*>(QString::fromLatin1(name));
    if (!label) return;
    label->setText(w.text);
    label->setVisible(w.visible);
    // Names ending in 2 or S keep the style they already have, which is how the gray of
    // lblAtrasado2, lblcumple2 and LblcpermalerS survives each new member.
    if (!QByteArray(name).endsWith('2') && !QByteArray(name).endsWith('S')) label->setStyleSheet(styleOf(w.colour));
}

// Writes m_header to the screen, and must run after each change of it. Every warning is set
// whether shown or not, so that none of the previous member's warnings stays visible.
void asfpconaso::mirrorHeader() {
    const HeaderView& v = m_header;
    findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->setText(v.id);
    findChild<QLineEdit*>(QStringLiteral("txtccedulasoc"))->setText(v.card);
    findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->setText(v.name);
    findChild<QLineEdit*>(QStringLiteral("txtnps"))->setText(v.nps);
    prp_dfechainga = v.entryDate;
    prp_cnombdivis = v.division;
    mirrorWarning("lblAtrasado", v.arrears);
    // The shadow takes its text from the arrears warning but has a visibility flag of its own, so
    // the text can be shown without the shadow.
    mirrorWarning("lblAtrasado2", {v.arrears.text, v.arrearsShadow});
    mirrorWarning("lbl_bloqueado", v.blocked);
    mirrorWarning("lblcpermalert", v.alert);
    mirrorWarning("LblcpermalerS", v.alert);
    mirrorWarning("lblcumplean2", v.birthday);
    mirrorWarning("lblcumple2", v.birthday);
    mirrorWarning("lblinfoadici", v.additionalInfo);
    mirrorWarning("lblreafiliado", v.reaffiliated);
    mirrorWarning("lbcontrtecnoT", v.technologyYes);
    mirrorWarning("lbcontrtecnoF", v.technologyNo);
    mirrorWarning("lblendeudamiento", v.indebtedness);
    findChild<QLabel*>(QStringLiteral("lblcboletaing"))->setText(v.admissionNumber);
    mirrorWarning("lblFirmaContr", v.signature);
    // The warning row: the shown labels in met_mensajes' order, each followed by its shadow.
    auto* row = findChild<QHBoxLayout*>(QStringLiteral("warningRow"));
    int at = 0;
    // Puts the labels back in the order of the list. If lblAtrasado comes first, it goes to place
    // 0, its shadow lblAtrasado2 to place 1, and the next label to place 2. The other labels move
    // behind them.
    for (const QString& name : met_mensajes(v)) {
        for (const QString& n : {name, name == QLatin1String("lblAtrasado") ? QStringLiteral("lblAtrasado2")
                                       : name == QLatin1String("lblcumplean2") ? QStringLiteral("lblcumple2") : QString()}) {
            if (n.isEmpty()) continue;
            QWidget* w = findChild<QLabel*>(n);
            // Taken out first and then put in at its new place, so the label is in the row only
            // once and at keeps matching the places already filled.
            row->removeWidget(w);
            row->insertWidget(at++, w);
        }
    }
    // The photo: none when the file is missing or photos are off.
    const QPixmap picture = v.photoShown && !v.photoPath.isEmpty() && QFileInfo::exists(v.photoPath) ? QPixmap(v.photoPath) : QPixmap();
    // An empty pixmap clears the frame, so a member without a photo does not keep the previous
    // one's picture.
    m_photo->setPixmap(picture);
    m_photo->setToolTip(v.photoTip);
    // The signature's blink starts red for each member it applies to.
    prp_contatimer = 0;
    // Decided anew for each member. Starting a running timer begins its interval again, so the
    // first change always comes a full 750 ms later.
    if (v.timerOn) m_timer->start();
    else m_timer->stop();
}

// Passes the counter that mirrorHeader set to zero and paints the colour that comes back. Colours
// without a style leave the label in its default look.
void asfpconaso::tickSignature() {
    const Colour c = signatureTick(prp_contatimer);
    findChild<QLabel*>(QStringLiteral("lblFirmaContr"))->setStyleSheet(styleOf(c));
}

// Carries out what follows the choice of a member in the search. The installation decides which
// steps run and in what order; the code here only says what each step does. A step that returns
// ends the whole sequence, so nothing placed after it happens.
void asfpconaso::acceptSearch(const QString& key, const QString& name) {
    MemberInquiryLoad load = makeLoad();
    const QString id = key.trimmed();
    MemberHeader header(db(), load.context().installation, load.context().workingDate, load.context().memberWord,
                        session().cursor(QStringLiteral("CurCRParametr")));
    for (AcceptStep step : acceptSteps(load.context().installation)) {
        switch (step) {
        case AcceptStep::NoMember:
            if (id.isEmpty()) {
                Dialogs::current().message(QStringLiteral("No se ha seleccionado un ") + load.context().memberWord, kSystem,
                                           Dialogs::Icon::Information);
                return;
            }
            break;
        case AcceptStep::Notes: {
            Cursor& notes = session().cursor(QStringLiteral("curmensajes"));
            // The notes cursor lives only for this step. It is closed after a failed read and
            // again at the end of the step, so each search begins with new notes.
            if (!load.readNotes(id, &notes)) {
                session().close(QStringLiteral("curmensajes"));
                Dialogs::current().message(texts::kNotesFailed, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
                return;
            }
            if (!notes.isEmpty()
                && Dialogs::current().question(texts::kNotesQuestion, QStringLiteral("Mensaje"), Dialogs::YesNo, Dialogs::No)) {
                // Made the current cursor before the notes screen is opened, and closed only after
                // that call has returned.
                session().setCurrent(QStringLiteral("curmensajes"));
                ScreenHost::instance().openOrSay(QStringLiteral("asfpmensaj"), QStringLiteral("Mensajes por trámites de cobro"),
                                                 {id, name, QStringLiteral("true")});
            }
            session().close(QStringLiteral("curmensajes"));
            break;
        }
        case AcceptStep::Confidential: {
            const QString refusal = load.accessRefusal(id);
            if (!refusal.isEmpty()) {
                Dialogs::current().message(refusal, kSystem, Dialogs::Icon::Stop);
                return;
            }
            break;
        }
        case AcceptStep::Load:
            // Installations without the search's own access step are checked by the load.
            if (!loadMember(id, load.context().installation.isClient({"0035", "0355"}))) return;
            break;
        case AcceptStep::PanelRatios: {
            const bool indebtedness = load.context().installation.isClient({"0143"});
            for (const char* name : {"lbendeud", "txtendeud", "lbnliquidez", "Txtliquidez"}) {
                QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
                // The names sort themselves: lbendeud and txtendeud contain endeud, the liquidity
                // pair does not. For client 0143 the comparison is true for the first pair, and
                // for any other client that has this step it is true for the second.
                if (QByteArray(name).contains("endeud") == indebtedness) w->show();
                // Both boxes start from zero, including the one not shown. met_presentatotales
                // puts in the real ratio when the panels are filled.
                if (auto* box = qobject_cast<txtmontost*>(w)) box->setValue(Decimal());
            }
            break;
        }
        case AcceptStep::Liquidity: {
            auto* liquidity = findChild<QLabel*>(QStringLiteral("lblporcentajeLiqui"));
            liquidity->setText(load.liquidityText(id));
            liquidity->show();
            findChild<QLabel*>(QStringLiteral("lblliquid"))->show();
            break;
        }
        case AcceptStep::Statistics: load.met_estadisticas(id); break;
        case AcceptStep::Show: displayMember(id); break;
        case AcceptStep::Signature:
            mirrorWarning("Lblcfirmletra",
                          signedContractLabel(session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cfirmletra")).toString()));
            break;
        // The label is set before the messages appear. A result that is not ok stops the steps
        // that would follow.
        case AcceptStep::CardExpiry: {
            const CardExpiry expiry = header.cardExpiry(id);
            mirrorWarning("lblcedvenci", expiry.label);
            for (const Dialogs::Message& m : expiry.messages) Dialogs::current().show(m);
            if (!expiry.ok) return;
            break;
        }
        }
    }
}

// Checks a member's own login. Zero is the only answer that lets the member in; any other leaves
// the login form open, with a message that depends on whether the login is locked.
void asfpconaso::checkLogin(const QString& id, const QString& key) {
    MemberInquiryLoad load = makeLoad();
    bool locked = false;
    if (load.credentialCheck(id.trimmed(), key.trimmed(), &locked) != 0) {
        Dialogs::current().message(locked ? texts::lockedLogin(load.lockMinutes()) : texts::kWrongLogin, kSystem,
                                   Dialogs::Icon::Stop);
        m_login->focusId();
        return;
    }
    // The buttons are limited only when the member was really shown; after a refused load the
    // login simply stays in front.
    if (showMember(id.trimmed(), Way::Login)) restrictToOwnPosition();
}

// Leaves the current member. The visit is logged first, with the id taken from curasociado, while
// that record is still the member being left.
void asfpconaso::met_regresar() {
    const GlobalState& g = globals();
    const QString member = session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cidasociad")).toString().trimmed();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kMemberInquiry, objectName(), member);
    m_timer->stop();
    // Cleared before hiding, so that a later request to show the form is ignored until another
    // member has been loaded.
    m_memberShown = false;
    hide();
    // The value load() stored decides where to go: 1 returns to the search, 2 to the login, and
    // anything else closes the screen. Only the closing route releases vpbn_cargocouta, since the
    // other two keep the screen in use.
    const QString way = PublicVariables::value(QStringLiteral("vpbc_quienllamo")).toString();
    if (way == QLatin1String("1")) {
        m_search->present(makeLoad(), true);
    } else if (way == QLatin1String("2")) {
        m_login->present();
    } else {
        PublicVariables::release(QStringLiteral("vpbn_cargocouta"));
        close();
    }
}

// Loads the member's log entries and binds them to the log window. Returns 1 on success, also with
// no entries, and -1 after a failed read.
int asfpconaso::met_traebitacora(const QString& memberId) {
    Cursor& log = session().cursor(QStringLiteral("curBITACORA"));
    Cursor rows;
    if (!readMemberAudit(db(), memberId.trimmed(), audit::kMemberInquiry, QStringLiteral("asfpconaso"), 5, &rows)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return -1;
    }
    // The rows are read into a local cursor and moved over only after success, so a failed read
    // leaves the earlier log as it was. The window is bound to the session's cursor, which
    // outlives this call, and not to the local one.
    log = std::move(rows);
    log.first();
    m_log->bind(&log);
    return 1;
}

void asfpconaso::showInquiryLog() {
    // Any result other than 1 has already been reported, so the window is just not shown.
    if (met_traebitacora(findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text()) != 1) return;
    m_group->showMember(m_log);
}

void asfpconaso::openCharts() {
    TransientNotice::show(findChild<QPushButton*>(QStringLiteral("Command1")), QStringLiteral("GRÁFICO EN EJECUCIÓN, ESPERE UN MOMENTO"));
    // The arguments are positional: id, the two totals stored by met_presentatotales, and the
    // name. The totals are those of the panels as currently filtered.
    ScreenHost::instance().openOrSay(QStringLiteral("ASFRCRPRGR"), QStringLiteral("Posición financiera"),
                                     {m_header.id, property("totalPrincipal").toString(), property("totalBalance").toString(),
                                      m_header.name},
                                     this);
}

void asfpconaso::openBankMovements() {
    const QString id = findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text().trimmed();
    // Here the variable holds the id alone, without the name that met_opcion adds, and is set
    // before the screen opens.
    PublicVariables::set(QStringLiteral("vlcc_asociado"), id);
    // The main form stays disabled while the movements are open.
    ScreenHost::instance().openOrSay(QStringLiteral("asfpmovban"), QStringLiteral("Movimientos bancarios"), {id}, this);
}
