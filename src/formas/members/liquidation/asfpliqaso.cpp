/*
 * Runs the liquidation screen: a member is loaded, his products, charges and credits are edited in
 * three grids, a projection is posted and summarised, and the firm run follows from the summary.
 * The working state lives in m_ctx, created by load and dropped by unload; the grids show Cursor
 * copies of its lists. A cell edit goes from the copy to the list, then a queued LiquidationEdits
 * rule works out its effects and showOutcome brings the pay-out panel, grids and totals up to
 * date. load must succeed before init, which builds the panel on the context.
 */
#include "asfpliqaso.h"

#include "LiquidationGridView.h"
#include "edits/LiquidationEdits.h"
#include "payout/PayoutFrame.h"
#include "payout/PayoutPanel.h"
#include "credits/LiquidationCredits.h"
#include "load/GuaranteedLoans.h"
#include "load/LiquidationProducts.h"
#include "load/LiquidationMemberLoad.h"
#include "totals/LiquidationTotals.h"
#include "frmapliliqui.h"
#include "frmlistfiador.h"
#include "posting/LiquidationPosting.h"
#include "posting/LiquidationProjection.h"
#include "asfpcinded.h"
#include "posting/FirmLiquidationRun.h"
#include "voucher/LiquidationVoucher.h"

#include "clases/ScreenHost.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace members::liquidation {

namespace {

// A total as the screen shows it: thousands separated, two decimals.
QString shownTotal(const Decimal& amount) { return amount.toGroupedString(2); }

const char* const kInterestNotice =
    "* Los intereses a cancelar variarán si el pago del crédito es parcial o total, por lo que se deberá confirmar en la "
    "emisión del comprobante preliminar.";

// Makes a box that displays a value and takes no part in tabbing: it looks read-only and has no
// focus policy, so the keyboard passes from the member's id to the fields that can be typed in.
txttexcarc* shownBox(QWidget* parent, const QString& name, int width) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(name);
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(width);
    return box;
}

QLabel* captioned(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

asfpliqaso::asfpliqaso(QWidget* parent) : frmsimplenor(parent) {
    // The main form ASFPLIQASO carries the screen's name, as the launcher finds a screen by it.
    setObjectName(QStringLiteral("asfpliqaso"));
    setWindowFlag(Qt::WindowStaysOnBottomHint);
    m_group = new FormGroup(this);
    m_guarantors = new frmlistfiador;
    m_projection = new frmapliliqui;
    m_group->addMember(m_guarantors);
    m_group->addMember(m_projection);

    lblasociado = new QLabel(globals().vpbc_asociado + QStringLiteral(":"), this);
    txtcidasociad = new txttexcarc(this);
    txtcidasociad->setObjectName(QStringLiteral("txtcidasociad"));
    txtcidasociad->setMaxLength(20);
    // Stays disabled until init, when the context and the pay-out panel exist for memberValid to
    // work with.
    txtcidasociad->setEnabled(false);
    Command1 = pictureButton(this, QStringLiteral("Command1"), QStyle::SP_FileDialogContentsView,
                             QStringLiteral("Buscar ") + globals().vpbc_asociado);
    chkccaplatran = new checkboxqx(QStringLiteral("Considera proyección de movimientos en transito"), this);
    chkccaplatran->setObjectName(QStringLiteral("chkccaplatran"));
    chkccaplatran->setEnabled(false);
    txtcnombreaso = shownBox(this, QStringLiteral("txtcnombreaso"), 320);
    txtcondicion = shownBox(this, QStringLiteral("txtcondicion"), 200);
    txtestado = shownBox(this, QStringLiteral("txtestado"), 200);
    txtaccion = new txttexcarc(this);
    txtaccion->setObjectName(QStringLiteral("txtaccion"));
    txtaccion->setMaxLength(10);

    // Empty cursors that already carry their columns, so the grids have a layout before a member
    // is loaded. The grids are given the addresses of these three members, which is why later code
    // assigns into them and never replaces them with other objects.
    m_products = records::toCursor(productColumns(), {});
    m_charges = records::toCursor(productChargeColumns(), {});
    m_credits = records::toCursor(loanColumns(), {});
    grdproductos = new LiquidationGridView(productsGrid(), &m_products, this);
    grdcarxpro = new LiquidationGridView(chargesGrid(), &m_charges, this);
    grdcreditos = new LiquidationGridView(creditsGrid(QStringLiteral("Intereses")), &m_credits, this);
    connect(grdproductos, &LiquidationGridView::cellEdited, this,
            [this](int row, const QString& f) { listCellEdited(QStringLiteral("curdededucaso01"), row, f); });
    connect(grdcarxpro, &LiquidationGridView::cellEdited, this,
            [this](int row, const QString& f) { listCellEdited(QStringLiteral("curdecodcargo01"), row, f); });
    connect(grdcreditos, &LiquidationGridView::cellEdited, this,
            [this](int row, const QString& f) { listCellEdited(QStringLiteral("curcrprestamo01"), row, f); });

    lblcIntCorLiq = new QLabel(QString::fromUtf8(kInterestNotice), this);
    lblcIntCorLiq->setObjectName(QStringLiteral("lblcIntCorLiq"));
    lblcIntCorLiq->setToolTip(lblcIntCorLiq->text());
    lblcIntCorLiq->setWordWrap(true);
    lblcIntCorLiq->hide();
    lblexcepcion = captioned(this, "con excepción");
    lblexcepcion->setObjectName(QStringLiteral("lblexcepcion"));
    lblexcepcion->hide();
    chkExcepcion = new checkboxqx(QStringLiteral("Permitir pago de intereses a productos "), this);
    chkExcepcion->setObjectName(QStringLiteral("chkExcepcion"));
    chkExcepcion->hide();
    chktodos = new checkboxqx(QStringLiteral("Marcar todos los productos"), this);
    chktodos->setObjectName(QStringLiteral("chktodos"));
    chktodos->setEnabled(false);
    frmdestino = new PayoutFrame(this);

    txttotalproducto = shownBox(this, QStringLiteral("txttotalproducto"), 110);
    txtcargototal = shownBox(this, QStringLiteral("txtcargototal"), 110);
    txttotalcreditos = shownBox(this, QStringLiteral("txttotalcreditos"), 110);
    txtremanente = shownBox(this, QStringLiteral("txtremanente"), 110);

    cmdproyeccion = new QPushButton(QStringLiteral("Proyección liquidación"), this);
    cmdproyeccion->setObjectName(QStringLiteral("cmdproyeccion"));
    cmdproyeccion->setEnabled(false);
    cmdfianzas = new QPushButton(QStringLiteral("Fianzas"), this);
    cmdfianzas->setObjectName(QStringLiteral("cmdfianzas"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));

    auto* member = new QGridLayout;
    member->addWidget(lblasociado, 0, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtcidasociad);
    idRow->addWidget(Command1);
    idRow->addWidget(txtcnombreaso, 1);
    member->addLayout(idRow, 0, 1, 1, 3);
    member->addWidget(captioned(this, "Condición:"), 1, 0);
    member->addWidget(txtcondicion, 1, 1);
    member->addWidget(captioned(this, "Estado:"), 1, 2);
    member->addWidget(txtestado, 1, 3);
    member->addWidget(captioned(this, "Acción de Personal"), 2, 0);
    member->addWidget(txtaccion, 2, 1);
    member->addWidget(chkccaplatran, 2, 2, 1, 2);

    auto* productsRow = new QHBoxLayout;
    productsRow->addWidget(captioned(this, "Productos"));
    productsRow->addStretch();
    productsRow->addWidget(lblexcepcion);
    productsRow->addWidget(chkExcepcion);
    productsRow->addWidget(chktodos);

    auto* totals = new QGridLayout;
    totals->addWidget(captioned(this, "Total productos:"), 0, 0);
    totals->addWidget(txttotalproducto, 0, 1);
    totals->addWidget(captioned(this, "Total cargos:"), 0, 2);
    totals->addWidget(txtcargototal, 0, 3);
    totals->addWidget(captioned(this, "Total créditos:"), 1, 0);
    totals->addWidget(txttotalcreditos, 1, 1);
    totals->addWidget(captioned(this, "Remanente:"), 1, 2);
    totals->addWidget(txtremanente, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdproyeccion);
    buttons->addWidget(cmdfianzas);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(member);
    layout->addLayout(productsRow);
    layout->addWidget(grdproductos, 3);
    layout->addWidget(captioned(this, "Cargos de los productos"));
    layout->addWidget(grdcarxpro, 2);
    layout->addWidget(captioned(this, "Créditos"));
    layout->addWidget(grdcreditos, 3);
    layout->addWidget(lblcIntCorLiq);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals);
    bottom->addWidget(frmdestino, 1);
    layout->addLayout(bottom);
    layout->addLayout(buttons);

    // The credits list is row-buffered: an edit is written into it when the row pointer leaves the row.
    connect(grdcreditos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Compares rows, not cells: moving from one column to another in the same credit
                // keeps its pending edit in the buffer, and moving from row 2 to row 3 writes it
                // into the list.
                if (m_ctx && now.row() != before.row()) m_ctx->curcrprestamo01.leaveRow();
            });
    connect(grdcarxpro->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
        // The m_refreshing test keeps a current cell moved by refreshGrids from counting as a move
        // by the user. Without it the queued rule would end in another refresh, which could queue
        // the rule again.
        if (m_ctx && !m_refreshing && now.isValid()) later([](LiquidationEdits& e) { return e.chargesCellMoved(); });
    });
    // Both boxes are wired to clicked, which Qt emits for the user's clicks and not for
    // setChecked, so showOutcome can untick chkExcepcion without starting its rule.
    connect(chktodos, &QCheckBox::clicked, this, [this](bool on) { later([on](LiquidationEdits& e) { return e.selectAll(on); }); });
    connect(chkExcepcion, &QCheckBox::clicked, this,
            [this](bool on) { later([on](LiquidationEdits& e) { return e.interestException(on); }); });
    connect(cmdfianzas, &QPushButton::clicked, this, &asfpliqaso::showGuarantors);
    connect(cmdproyeccion, &QPushButton::clicked, this, &asfpliqaso::runProjection);
    // The summary form only signals what the user asked for; the work is done here, where the
    // context and the pay-out panel are.
    connect(m_projection, &frmapliliqui::returning, this, &asfpliqaso::backFromSummary);
    connect(m_projection, &frmapliliqui::firmRunRequested, this, &asfpliqaso::runFirm);
    connect(m_projection, &frmapliliqui::printRequested, this, &asfpliqaso::printPreliminary);
    txtcidasociad->setValid([this] { return memberValid(); });
    connect(Command1, &QPushButton::clicked, this, &asfpliqaso::searchMember);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 720);
}

asfpliqaso::~asfpliqaso() = default;

// Creates the context and opens the liquidation into it. On either way of failing the context is
// dropped again, and the handlers that test m_ctx then do nothing.
bool asfpliqaso::load() {
    m_ctx = std::make_unique<LiquidationContext>();
    LiquidationOpening opening(db(), globals().vpbc_codusuario, globals().vpbc_detaaplica);
    m_installation = Installation::fromCatalogue(db(), probedTables());
    const OpeningResult r = opening.open(m_installation, *m_ctx);
    // The messages are shown before the result is examined, so the user reads them whether the
    // screen opens, is replaced or is refused.
    showOpening(r);
    // When another screen takes this one's place, that screen is opened and this load still
    // answers false.
    if (!r.replacedBy.isEmpty()) {
        ScreenHost::instance().openOrSay(r.replacedBy, globals().vpbc_detaaplica);
        m_ctx.reset();
        return false;
    }
    if (!r.opened) {
        m_ctx.reset();
        return false;
    }
    m_setup = r.setup;
    return true;
}

void asfpliqaso::showOpening(const OpeningResult& r) {
    for (const OpeningMessage& m : r.messages) Dialogs::current().message(m.text, m.title, m.icon);
}

// Needs a load that returned true: it reads m_setup and dereferences m_ctx without testing it.
bool asfpliqaso::init() {
    grdcreditos->setCaption(QStringLiteral("ninteres"), m_setup.interestCaption);
    lblcIntCorLiq->setVisible(m_setup.interestNoticeShown);
    lblexcepcion->setVisible(m_setup.interestExceptionShown);
    chkExcepcion->setVisible(m_setup.interestExceptionShown);
    const GlobalState& g = globals();
    m_panel = std::make_unique<PayoutPanel>(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbc_codusuario,
                                            g.vpbc_asociado);
    m_panel->opened();
    // The frame receives plain pointers and owns neither object, so unload has to detach it before
    // they are destroyed.
    frmdestino->attach(m_panel.get(), m_ctx.get());
    refreshGrids();
    txtcidasociad->setEnabled(true);
    setFocusTo(txtcidasociad);
    return true;
}

void asfpliqaso::unload() {
    // Order matters here: the frame lets go of its pointers first, then the panel goes, and last
    // the context the panel was built on.
    frmdestino->attach(nullptr, nullptr);
    m_panel.reset();
    m_ctx.reset();
    // Cleared in place, since the grids keep pointing at these cursors after the context is gone.
    m_products.clear();
    m_charges.clear();
    m_credits.clear();
}

// Copies the lists into the grids' cursors and then shows the totals. Products and charges come
// through their filters; the credits come with their pending edit, so an amount typed in a row not
// yet left stays visible. Call it after a change to the lists, or the grids go on showing the
// earlier copy.
void asfpliqaso::refreshGrids() {
    if (!m_ctx) return;
    m_products = m_ctx->curdededucaso01.visibleCursor();
    m_charges = m_ctx->curdecodcargo01.visibleCursor();
    // Client 0414's credits show from their copy until the cancellation runs again.
    m_credits = m_ctx->creditsShownFromCopy ? m_ctx->cur_credits.shownCursor() : m_ctx->curcrprestamo01.shownCursor();
    // Raised around the three refreshes only, so the charges grid's cell handler can tell them
    // from the user's own moves.
    m_refreshing = true;
    grdproductos->refresh();
    grdcarxpro->refresh();
    grdcreditos->refresh();
    m_refreshing = false;
    showTotals();
}

// Expects a context, which refreshGrids has tested. The boxes are filled from the context's
// values, not by adding up grid rows.
void asfpliqaso::showTotals() {
    const LiquidationValues& v = m_ctx->values;
    txttotalproducto->setValue(shownTotal(v.vpbn_totalproducto));
    txtcargototal->setValue(shownTotal(v.vpbn_cargototal));
    if (m_ctx->creditsShownFromCopy) {
        // Client 0414 after a load: the values its select-all box last worked out.
        txttotalcreditos->setValue(shownTotal(v.vlcn_montocred));
        txtremanente->setValue(shownTotal(v.vlcn_montoso));
        return;
    }
    txttotalcreditos->setValue(shownTotal(v.vpbn_totalcreditos));
    // The panel's remainder is preferred because it holds what setRemainder or an applied outcome
    // left there. Without a panel the same figure is worked out directly from the values.
    txtremanente->setValue(shownTotal(m_panel ? m_panel->state().remainderShown
                                              : remainderSet(remainderOf(v), m_installation,
                                                             m_ctx->switches.prp_liquidcuentrans, {})
                                                    .shown));
}

// Built for each use with the date and user held in the globals at that moment. It works on m_ctx
// by reference, so it must not outlive the context.
LiquidationEdits asfpliqaso::edits() {
    const GlobalState& g = globals();
    return LiquidationEdits(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy, g.vpbc_asociado,
                            g.vpbc_codusuario);
}

void asfpliqaso::later(std::function<EditOutcome(LiquidationEdits&)> rule) {
    // Queued: the grid finishes its own edit before its rows are shown again.
    QTimer::singleShot(0, this, [this, rule = std::move(rule)] {
        // unload may run between the queueing and this call, so the context is tested again. If
        // the screen itself is destroyed first, Qt drops the call, because the timer was given
        // `this` as its context object.
        if (!m_ctx) return;
        LiquidationEdits e = edits();
        showOutcome(rule(e));
    });
}

// Applies a rule's result in a fixed order. The panel comes first, since showTotals reads the
// remainder from it, and the grids follow.
void asfpliqaso::showOutcome(const EditOutcome& out) {
    if (m_panel) {
        m_panel->apply(out);
        frmdestino->showState();
    }
    // An empty optional means the rule has no say on this box, which then keeps its present state.
    if (out.exceptionEnabled) chkExcepcion->setEnabled(*out.exceptionEnabled);
    if (out.exceptionUnticked) chkExcepcion->setChecked(false);
    refreshGrids();
    // Comes after refreshGrids, whose showTotals has just written the credits total from the
    // context; set any earlier, this figure would be overwritten.
    if (out.creditsShown) txttotalcreditos->setValue(shownTotal(*out.creditsShown));
}

// Brings the panel in line with the totals just loaded: first which pay-out options are enabled,
// then the remainder, and then the frame is redrawn from the panel's state.
void asfpliqaso::settlePayout() {
    if (!m_panel) return;
    m_panel->applyEnabling(payoutEnabling(m_ctx->values, m_installation));
    m_panel->setRemainder(remainderOf(m_ctx->values));
    frmdestino->showState();
}

// Resets the boxes only, not the context or the lists. txtremanente is left out, so a caller that
// wants it at zero sets it itself, as runFirm does. txtaccion gets one blank, not an empty text.
void asfpliqaso::met_limpiacontroles() {
    for (txttexcarc* total : {txttotalproducto, txtcargototal, txttotalcreditos}) total->setValue(QStringLiteral("0.00"));
    for (txttexcarc* box : {txtcidasociad, txtcnombreaso, txtcondicion, txtestado}) box->setValue(QString());
    txtaccion->setValue(QStringLiteral(" "));
}

bool asfpliqaso::memberValid() {
    // With no context there is nothing to validate against, and the id is let through.
    if (!m_ctx) return true;
    // Disabled on every validation before the loader runs; showMember later sets its tick but
    // doesn't enable it.
    chkccaplatran->setEnabled(false);
    const GlobalState& g = globals();
    LiquidationMemberLoad loader(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy, g.vpbc_asociado,
                                 g.vpbc_codusuario);
    const MemberLoadOutcome out = loader.validate(txtcidasociad->value());
    // An outcome that doesn't mention the projection leaves the button as the previous member's
    // validation left it.
    if (out.projectionEnabled) cmdproyeccion->setEnabled(*out.projectionEnabled);
    if (out.memberFound) showMember();
    // A completed load enables the box. Otherwise it can only stay as it was or be disabled: if it
    // was enabled and the lists were not emptied it remains enabled, and if they were emptied it
    // goes off, as there is nothing left to mark.
    chktodos->setEnabled(out.loaded || (chktodos->isEnabled() && !out.listsEmptied));
    if (out.loaded) settlePayout();
    if (out.transitAccountHidden && m_panel) {
        m_panel->hideTransitAccount();
        frmdestino->showState();
    }
    if (out.screenCleared) {
        // The loaded copies are dropped together with the three lists, so nothing of the previous
        // member remains in them for a later step to take as this one's.
        m_ctx->productsAsLoaded.clear();
        m_ctx->loadedItems.reset();
        m_ctx->curdededucaso01.clear();
        m_ctx->curdecodcargo01.clear();
        m_ctx->curcrprestamo01.clear();
        met_limpiacontroles();
    }
    // Runs for every outcome, after the lists and the panel have settled. It ends in showTotals,
    // so the totals boxes finish with the context's values even when met_limpiacontroles has just
    // zeroed them.
    refreshGrids();
    return out.verdict == MemberLoadOutcome::Verdict::Accepted;
}

void asfpliqaso::showMember() {
    const Cursor& m = m_ctx->curasmaestras;
    txtcnombreaso->setValue(m.value(0, QStringLiteral("cnombreaso")).toString());
    txtcondicion->setValue(m_ctx->values.vpbc_cnombcondl);
    txtestado->setValue(m_ctx->values.vpbc_cnombconda);
    chkccaplatran->setChecked(m_ctx->chkccaplatran);
}

void asfpliqaso::searchMember() {
    const std::optional<Value> chosen = BUSQUEDAS::pick(this, memberSearch(globals().vpbc_asociado));
    if (!chosen) return;
    // The chosen id is put in the box and validated here directly, so a pick from the search loads
    // the member through the same path as a typed id.
    txtcidasociad->setValue(chosen->toString().trimmed());
    memberValid();
}

// Carries one edited cell from a grid's cursor into its list and queues the rule for it. `row` is
// the row in the grid; `list` says which of the three grids it came from, and a name other than
// the first two is taken as the credits.
void asfpliqaso::listCellEdited(const QString& list, int row, const QString& field) {
    if (!m_ctx) return;
    if (list == u"curdededucaso01") {
        const std::vector<int> shown = m_ctx->curdededucaso01.visibleIndexes();
        if (row >= int(shown.size())) return;
        // The products grid shows filtered rows, so its row is turned into a position in the whole
        // list. With visible positions 0, 2 and 5, grid row 1 is list row 2: the value is read
        // from m_products at 1 and written to the list at 2.
        const int at = shown[size_t(row)];
        m_ctx->curdededucaso01.setValue(at, field, m_products.value(row, field));
        if (field.compare(u"naplica", Qt::CaseInsensitive) == 0)
            later([at](LiquidationEdits& e) { return e.tickProduct(at); });
    } else if (list == u"curdecodcargo01") {
        if (row >= m_ctx->curdecodcargo01.size()) return;
        // Taken before the new value is written, since the queued rule runs when the list no
        // longer holds the old amount.
        const Decimal previous = m_ctx->curdecodcargo01.at(row).nmontocargo;
        m_ctx->curdecodcargo01.setValue(row, field, m_charges.value(row, field));
        later([row, previous](LiquidationEdits& e) { return e.chargeTyped(row, previous); });
    } else {
        if (row >= m_ctx->curcrprestamo01.size()) return;
        // Typed on 0414's copy too, the amount is the credit's own: the rule checks and sums the credits.
        const Decimal previous = m_ctx->curcrprestamo01.shown(row).nmtocancel;
        m_ctx->curcrprestamo01.setValue(row, field, m_credits.value(row, field));
        // Other columns are stored without a rule; a change of nmtocancel is the one that has to
        // be checked and summed.
        if (field.compare(u"nmtocancel", Qt::CaseInsensitive) == 0)
            later([row, previous](LiquidationEdits& e) { return e.amountToCancel(row, previous); });
    }
}

void asfpliqaso::showProjection() {
    if (!m_ctx) return;
    m_projection->showLines(*m_ctx);
    m_group->showMemberInPlace(m_projection);
}

// Rebuilds the screen after the summary: products are read again and shown, the current product's
// mark is checked, then the credits are read and the panel is reset. The first refresh must
// precede the mark check, which relies on the grid's current row matching the new list.
void asfpliqaso::backFromSummary() {
    if (!m_ctx || !m_panel) return;
    const GlobalState& g = globals();
    LiquidationProducts products(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy, g.vpbc_asociado);
    products.user = g.vpbc_codusuario;
    products.met_traeproductos();
    refreshGrids();
    // The mark check of the products grid's current row recalculates the totals and the
    // remainder, which unticks every pay-out option.
    const std::vector<int> shown = m_ctx->curdededucaso01.visibleIndexes();
    if (!shown.empty()) {
        // Keeps the row within the list just read. With three visible products a current row of 7
        // becomes 2, and -1, Qt's answer when no cell is current, becomes 0.
        const int row = std::clamp(grdproductos->currentIndex().row(), 0, int(shown.size()) - 1);
        LiquidationEdits e = edits();
        // Called directly and not through later, because the credits below must be read after this
        // rule has finished.
        showOutcome(e.tickProduct(shown[size_t(row)]));
    }
    LiquidationCredits credits(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy);
    credits.holdsArrears = true;
    credits.met_traecreditos();
    m_panel->backFromSummary();
    frmdestino->showState();
    refreshGrids();
    setFocusTo(txtcidasociad);
}

void asfpliqaso::showGuarantors() {
    if (!m_ctx) return;
    // The list of guaranteed loans is read again at each press, so it belongs to the member now in
    // the context. An empty one gives a message and no form.
    met_traecreditofiados(db(), *m_ctx);
    if (m_ctx->curcrfiador01.isEmpty()) {
        Dialogs::current().message(QStringLiteral("El ") + globals().vpbc_asociado + QStringLiteral(" no esta fiando actualmente"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return;
    }
    m_guarantors->showList(*m_ctx);
    m_group->showMember(m_guarantors);
}

void asfpliqaso::runProjection() {
    if (!m_ctx || !m_panel) return;
    const GlobalState& g = globals();
    // A credit amount typed in a row not yet left is still in the edit buffer; it has to be in the
    // list before the projection and the posting work from it.
    m_ctx->curcrprestamo01.leaveRow();
    const PayoutState& st = m_panel->state();
    ProjectionRequest r;
    r.anyOptionTicked = st.chkcheque.ticked || st.chkproducto.ticked || st.chkndebito.ticked || st.chkCtaConta.ticked ||
                        st.chktransitoria.ticked;
    r.requestType = m_panel->requestTypeCode();
    // The three totals are taken from the context and not from the boxes, whose texts are grouped
    // and cut to two decimals for display.
    r.productsBox = m_ctx->values.vpbn_totalproducto;
    r.chargesBox = m_ctx->values.vpbn_cargototal;
    r.creditsBox = m_ctx->values.vpbn_totalcreditos;
    PostingInputs inputs;
    inputs.chkcheque = st.chkcheque.ticked;
    inputs.chkproducto = st.chkproducto.ticked;
    inputs.cbomoviliqu = st.movement;
    inputs.memberName = txtcnombreaso->text();
    inputs.memberWord = g.vpbc_asociado;
    inputs.user = g.vpbc_codusuario;

    auto say = [](const CheckRefusal& m) { Dialogs::current().message(m.text, m.title, m.icon); };
    LiquidationProjection projection(db(), *m_ctx, m_installation, g.vpbdfechahoy);
    projection.show = say;
    ProjectionHeader header;
    // Posting is handed over as a callback, so the projection decides whether and when it runs. It
    // captures locals by reference, which holds because project is called before this method
    // returns. If it isn't called, header stays as constructed.
    projection.post = [&] {
        LiquidationPosting posting(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy, inputs);
        const bool ok = posting.post();
        header = posting.header();
        // Speaks only when the posting failed with a text it hasn't shown itself, so the user
        // doesn't get the same problem twice.
        if (!ok && !posting.problemShown() && !posting.problem().isEmpty())
            say({posting.problem(), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop});
        return ok;
    };
    const ProjectionOutcome out = projection.project(r);
    if (out.refusal) say(*out.refusal);
    // The refusal's message and the summary are separate answers: showSummary alone decides
    // whether the summary opens.
    if (!out.showSummary) return;
    // The header is set before showProjection fills the lines and brings the form up, so the
    // summary appears complete.
    m_projection->showHeader(header);
    showProjection();
}

// Gathers what the user chose in the panel and on the screen into one value for the firm run and
// the preliminary voucher. It dereferences m_panel and m_ctx untested, so callers check both
// first.
FirmRunInputs asfpliqaso::firmInputs() const {
    const GlobalState& g = globals();
    const PayoutState& st = m_panel->state();
    FirmRunInputs in;
    in.posting.chkcheque = st.chkcheque.ticked;
    in.posting.chkproducto = st.chkproducto.ticked;
    in.posting.chktransitoria = st.chktransitoria.ticked;
    in.posting.opgtipsolic = st.requestType;
    in.posting.txtccuenconta = st.ledgerAccount;
    in.posting.txtccuentacont0 = st.transitAccount;
    in.posting.cbomoviliqu = st.movement;
    // accountRow is an index into curctasbanc. A negative one, or one past the rows now held,
    // leaves cmbcuenta empty instead of reading outside the list.
    if (st.accountRow >= 0 && st.accountRow < m_ctx->curctasbanc.rowCount())
        in.posting.cmbcuenta = m_ctx->curctasbanc.value(st.accountRow, QStringLiteral("cctabancar")).toString().trimmed();
    in.posting.memberName = txtcnombreaso->text();
    in.posting.memberWord = g.vpbc_asociado;
    in.posting.user = g.vpbc_codusuario;
    in.chkndebito = st.chkndebito.ticked;
    in.chkctaconta = st.chkCtaConta.ticked;
    in.txtaccion = txtaccion->value();
    in.mainCaption = windowTitle();
    // The clock is read at each call, in 24-hour form: five past three in the afternoon gives
    // "15:05:00".
    in.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    in.optionCode = g.vpbc_codiopcion;
    return in;
}

// Hands the run its inputs and three callbacks, then acts on two separate answers: showMainForm
// hides the summary, and clearScreen empties the screen. Without clearScreen the member and his
// lists stay as the run left them.
void asfpliqaso::runFirm() {
    if (!m_ctx || !m_panel) return;
    const GlobalState& g = globals();
    m_ctx->values.vpbc_cidasociad = txtcidasociad->value().trimmed();
    // A copy of the id, captured by value below, so the deduction change still names this member
    // after the boxes have been cleared.
    const QString member = m_ctx->values.vpbc_cidasociad;
    FirmLiquidationRun run(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy, firmInputs());
    run.voucher = [this](const VoucherInputs& v) {
        LiquidationVoucher(db(), *m_ctx, LiquidationQuestions(), m_installation, globals().vpbdfechahoy, v)
            .met_generacomprovante(this);
    };
    run.clearMemberBoxes = [this] { met_limpiacontroles(); };
    run.offerDeductionChange = [this, member] {
        DeductionChangeDialog screen(db(), this);
        // The last argument lets met_cambioinsti hide and show the summary form, which it can't
        // reach itself.
        met_cambioinsti(db(), member, LiquidationQuestions(), screen, [this](bool shown) { m_projection->setVisible(shown); });
    };
    const FirmRunOutcome out = run.run();
    if (out.showMainForm) m_projection->hide();
    if (!out.clearScreen) return;
    m_panel->backFromSummary();
    frmdestino->showState();
    // An empty id is put through the ordinary validation, so the lists, buttons and grids are left
    // as they are for any empty id.
    txtcidasociad->setValue(QString());
    memberValid();
    // The liquidated member's totals and remainder go with him.
    m_panel->setRemainder(Decimal());
    // Repeated after memberValid, whose refresh writes the totals boxes from the context's values
    // again. The remainder needs its own line below because met_limpiacontroles doesn't touch it.
    met_limpiacontroles();
    txtremanente->setValue(QStringLiteral("0.00"));
    setFocusTo(txtcidasociad);
}

// Prints the voucher from the summary without a firm run: the log entry is made first, then the
// voucher is generated from the same firmInputs the run would take.
void asfpliqaso::printPreliminary() {
    if (!m_ctx || !m_panel) return;
    const GlobalState& g = globals();
    pro_bitacora(db(), g.vpbcvaloan, g.vpbcvaloac, QStringLiteral("12"), g.vpbcnomfor);
    // Set before the voucher is built on this context, so that the voucher finds the mark already
    // there.
    m_ctx->values.vpbc_tipoproyec = QStringLiteral("preliminar");
    LiquidationVoucher(db(), *m_ctx, LiquidationQuestions(), m_installation, g.vpbdfechahoy,
                       voucherInputsFor(firmInputs(), m_installation.isClient({"0186"})))
        .met_generacomprovante(this);
}

}  // namespace members::liquidation
