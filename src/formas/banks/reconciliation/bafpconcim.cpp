/*
 * Edits the bank-statement lines of one account and month, in the grid first and in the database
 * only on a save or a delete. loadAccount() reads the account's row and the month's lines;
 * include() and modifyOrCancel() switch to an editing mode; saveLines() checks, asks, and passes
 * the grid's lines to StatementLinesSave, then loads the account again. setMode() sets the
 * controls for each mode, and m_mode and m_loaded guard the actions. m_shown holds the month and
 * year that saves and totals work on, whatever text the boxes show.
 */
#include "bafpconcim.h"

#include "ReconciliationBoxes.h"

#include "MonthBalances.h"
#include "frmbuscador.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/botoncomentar.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include <QFontMetrics>
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {

const QString kScreen = QStringLiteral("bafpconcim");
const QString kInforming = QStringLiteral("Informando...");
const QString kHelp = QStringLiteral(
    "Por medio de esta opción se permite ingresar los movimientos que han sido registrados por la Institución Bancaria y que es"
    " necesario incluirlos para realizar el proceso de la Conciliación Bancaria (Comparar los datos que tiene el Banco con los"
    " que se tienen en Libros).");

// Equal minimum and maximum widths fix the size. The box takes no focus but still gets mouse
// presses, which eventFilter() needs for the year.
txttexcarc* shownText(QWidget* parent, const char* name, int width) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(width);
    box->setMaximumWidth(width);
    return box;
}
txtdetalle* shownAmount(QWidget* parent, const char* name, const QString& mask = QStringLiteral("999,999,999,999.99")) {
    auto* box = new txtdetalle(mask, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    showReadOnly(box);
    box->setFocusPolicy(Qt::NoFocus);
    // As wide as the largest figure its mask shows, with a sign, so that no total is cut.
    const QFontMetrics m = box->fontMetrics();
    // The default mask has 18 characters, so the box is as wide as 19 with the sign, plus 4
    // average characters for the frame and margins.
    box->setMinimumWidth(m.horizontalAdvance(u'-' + mask) + 4 * m.averageCharWidth());
    return box;
}
// The level is the right the button asks for when clicked. The screen's actions are tied to
// allowedClick and not to clicked, so a refused click starts nothing.
RightCheckedButton* rightButton(QWidget* parent, const char* name, const char* caption, int level, const char* tip) {
    auto* b = new RightCheckedButton(QString::fromUtf8(caption), level, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(tip));
    return b;
}
void say(const bankdocs::Message& m) { Dialogs::current().message(m.text, m.title, m.icon); }

}  // namespace

bafpconcim::bafpconcim(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    m_picker = new bancos_cuentas(this);
    m_picker->setCaptions(QStringLiteral("Banco:"), QStringLiteral("Cuenta:"));
    auto* pickerFrame = new QGroupBox(QStringLiteral("Seleccione la Cuenta Bancaria"), this);
    (new QVBoxLayout(pickerFrame))->addWidget(m_picker);

    txtnmesconcil = shownText(this, "txtnmesconcil", 40);
    txtcmesconcil = shownText(this, "txtcmesconcil", 120);
    txtnanoconcil = shownText(this, "txtnanoconcil", 60);
    txtnanoconcil->installEventFilter(this);
    txtsaldolibro = shownAmount(this, "txtsaldolibro");
    txtsaldolibro->setToolTip(QStringLiteral("Inicial + (más) - (menos) movimientos aplicados"));
    txtsaldobanco = shownAmount(this, "txtsaldobanco");
    txtsaldobanco->setToolTip(QStringLiteral("Inicial + (más) - (menos) movimientos activos"));

    cnttotales = new QGroupBox(QStringLiteral("Movimiento Contabilizado"), this);
    cnttotales->setObjectName(QStringLiteral("cnttotales"));
    txtvalordeb = shownAmount(cnttotales, "txtvalordeb");
    txtvalorcre = shownAmount(cnttotales, "txtvalorcre");
    // The two counts use a shorter mask without decimals, which also makes these boxes narrower.
    txtcantideb = shownAmount(cnttotales, "txtcantideb", QStringLiteral("999,999"));
    txtcanticre = shownAmount(cnttotales, "txtcanticre", QStringLiteral("999,999"));
    auto* totals = new QGridLayout(cnttotales);
    totals->addWidget(lbtetiquet::create(cnttotales, "lbldebitos", "Débitos"), 0, 1, Qt::AlignHCenter);
    totals->addWidget(lbtetiquet::create(cnttotales, "lblcreditos", "Créditos"), 0, 2, Qt::AlignHCenter);
    totals->addWidget(lbtetiquet::create(cnttotales, "lblvalor", "Valor"), 1, 0);
    totals->addWidget(txtvalordeb, 1, 1);
    totals->addWidget(txtvalorcre, 1, 2);
    totals->addWidget(lbtetiquet::create(cnttotales, "lblcantidad", "Cantidad"), 2, 0);
    totals->addWidget(txtcantideb, 2, 1);
    totals->addWidget(txtcanticre, 2, 2);

    cmborden = new cmbingrsql(this);
    cmborden->setObjectName(QStringLiteral("cmborden"));
    // The bound values are the codes given to StatementGrid::setOrder(). include() and
    // loadAccount() rely on 0 being "Ninguno".
    cmborden->addBoundItem(QStringLiteral("Ninguno"), qint64(0));
    cmborden->addBoundItem(QStringLiteral("# Documento"), qint64(1));
    cmborden->addBoundItem(QStringLiteral("Fecha"), qint64(2));
    cmborden->setValue(qint64(0));
    chkvalidar = new checkboxqx(QStringLiteral("Validar Documentos"), this);
    chkvalidar->setObjectName(QStringLiteral("chkvalidar"));
    chkvalidar->setChecked(true);
    chkvalidar->setToolTip(QStringLiteral("Verifica que el documento no exista en un periodo anterior "));

    grdconcili = new StatementGrid(this);

    cmdincluir = rightButton(this, "cmdincluir", "Incluir", rights::kInclude, "Incluir Datos");
    cmdmodificar = rightButton(this, "cmdmodificar", "Modificar", rights::kModify, "Modificar Datos");
    cmdborrar = rightButton(this, "cmdborrar", "Borrar", rights::kDelete, "Borrar Datos");
    // A plain button, with no right of its own: the editing modes in which saving works are
    // entered through Incluir and Modificar, which do ask for one.
    cmdsalvar = new QPushButton(QStringLiteral("Salvar"), this);
    cmdsalvar->setObjectName(QStringLiteral("cmdsalvar"));
    cmdsalvar->setToolTip(QStringLiteral("Salvar Datos"));
    cmdbuscar = new QPushButton(QStringLiteral("Buscar"), this);
    cmdbuscar->setObjectName(QStringLiteral("cmdbuscar"));
    m_exit = new cmdsalirforma(this);
    m_exit->setObjectName(QStringLiteral("cmdsalirforma"));
    auto* help = new botoncomentar(this);
    help->setComment(globals().vpbc_detaaplica, kHelp);

    auto* period = new QGridLayout;
    period->addWidget(lbtetiquet::create(this, "lblmes", "Mes Conciliación"), 0, 0);
    period->addWidget(txtnmesconcil, 0, 1);
    period->addWidget(txtcmesconcil, 0, 2);
    period->addWidget(lbtetiquet::create(this, "lblano", "Año Conciliación:"), 1, 0);
    period->addWidget(txtnanoconcil, 1, 1);
    period->addWidget(lbtetiquet::create(this, "lblsaldolibro", "Saldo Libros"), 2, 0);
    period->addWidget(txtsaldolibro, 2, 1, 1, 2);
    period->addWidget(lbtetiquet::create(this, "lblsaldobanco", "Saldo Bancos"), 3, 0);
    period->addWidget(txtsaldobanco, 3, 1, 1, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(pickerFrame, 1);
    top->addLayout(period);
    top->addWidget(cnttotales);
    auto* options = new QHBoxLayout;
    options->addWidget(lbtetiquet::create(this, "lblorden", "Ordenados por:"));
    options->addWidget(cmborden);
    options->addSpacing(20);
    options->addWidget(chkvalidar);
    options->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{cmdincluir, cmdmodificar, cmdsalvar, cmdborrar, cmdbuscar}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addWidget(grdconcili, 1);
    layout->addLayout(buttons);
    resize(1000, 580);
    setTabOrder(m_picker->instbacaria, m_picker->cuentasbacar);
    setTabOrder(m_picker->cuentasbacar, cmborden);
    setTabOrder(cmborden, chkvalidar);
    setTabOrder(chkvalidar, grdconcili);
    setTabOrder(grdconcili, cmdincluir);

    m_group = new FormGroup(this);
    m_search = new frmbuscador;
    m_group->addMember(m_search);
    // The search form knows nothing of the grid; it hands what was typed to searchLine() and
    // learns from the result whether a line was found.
    m_search->setSearch([this](const SearchInput& in) { return searchLine(in); });

    // The picker's own handling of a choice runs first; the account is loaded after it.
    connect(m_picker, &bancos_cuentas::accountChosen, this, [this] { loadAccount(); });
    connect(cmborden, &cmbingrsql::userChanged, this, [this] {
        grdconcili->setOrder(int(cmborden->value().toInt()));
        grdconcili->setFocus();
    });
    connect(cmdincluir, &RightCheckedButton::allowedClick, this, [this] { include(); });
    connect(cmdmodificar, &RightCheckedButton::allowedClick, this, [this] { modifyOrCancel(); });
    connect(cmdborrar, &RightCheckedButton::allowedClick, this, [this] { deleteLine(); });
    connect(cmdsalvar, &QPushButton::clicked, this, [this] { saveLines(); });
    connect(cmdbuscar, &QPushButton::clicked, this, [this] { showSearch(); });
    // Comes last because setMode() touches the picker, the totals, the grid and nearly every
    // button created above.
    setMode(ScreenMode::Browse);
}

bool bafpconcim::load() {
    Connection& c = db();
    if (!reconciliation::loadPicker(m_picker, c, kScreen)) return false;
    setFocusTo(m_picker->instbacaria);
    return true;
}

bool bafpconcim::eventFilter(QObject* watched, QEvent* event) {
    // A click on the year puts the account's year back.
    if (watched == txtnanoconcil && event->type() == QEvent::MouseButtonPress && m_loaded) {
        // The stored year is put back along with the box, because saves and totals read m_shown
        // and not the text.
        m_shown.year = m_accountYear;
        txtnanoconcil->setValue(QString::number(m_accountYear));
    }
    return frmformsimple::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------- loading

void bafpconcim::showMonth(int month, int year) {
    m_shown = {month, year};
    txtnmesconcil->setValue(QString::number(month));
    txtcmesconcil->setValue(month >= 1 && month <= 12 ? fun_mesgener(month) : QString());
    txtnanoconcil->setValue(QString::number(year));
}

// Needs Cur_Cuentas to hold the account's row already, as it takes the month and both starting
// figures from it: nsaldlibro for the books, nsaldante for the bank. Each box is written only if
// its balance comes back, so one failing does not hold up the other.
void bafpconcim::showBalances() {
    const QString account = m_picker->account();
    const Month m{int(Cur_Cuentas.value(0, QStringLiteral("nmesconcil")).toInt()), int(Cur_Cuentas.value(0, QStringLiteral("nanoconcil")).toInt())};
    MonthBalances balances(db());
    if (const auto book = balances.bookBalance(account, m, Cur_Cuentas.value(0, QStringLiteral("nsaldlibro")).toDecimal()))
        txtsaldolibro->setValue(*book);
    if (const auto bank = balances.bankBalance(account, m, Cur_Cuentas.value(0, QStringLiteral("nsaldante")).toDecimal()))
        txtsaldobanco->setValue(*bank);
}

// Brings the screen back to what the database holds. Besides the picker's choice, a cancel and a
// finished or failed save also end here, so whatever was typed and not saved is replaced by the
// stored lines.
void bafpconcim::loadAccount() {
    Connection& c = db();
    const QString account = m_picker->account();
    if (account.isEmpty()) {
        // Clearing m_loaded is what stops include(), modifyOrCancel(), saveLines() and
        // deleteLine() from working without an account.
        m_loaded = false;
        grdconcili->clearLines();
        setMode(ScreenMode::Browse);
        return;
    }
    // Read from the table and not from the picker's cursor, so a reload sees the month and the
    // balances as they now stand.
    Cursor row;
    if (c.exec(QStringLiteral("SELECT cctabancar, ccodibanca, nmesconcil, nanoconcil, nsaldlibro, nsaldante FROM bactasbanc"
                              " WHERE ccodibanca = ? AND cctabancar = ?"),
               {m_picker->bankCode(), account}, &row) &&
        !row.isEmpty()) {
        // Assigned before showBalances(), which reads its figures from this member.
        Cur_Cuentas = row;
        m_accountYear = int(row.value(0, QStringLiteral("nanoconcil")).toInt());
        showMonth(int(row.value(0, QStringLiteral("nmesconcil")).toInt()), m_accountYear);
        showBalances();
        m_loaded = true;
    } else if (!c.lastError().isEmpty()) {
        errorlog::recordLast(kScreen, c);
    }
    // The month's lines of any status, in entry order; an empty month or year counts as 1.
    Cursor lines;
    const int month = m_shown.month > 0 ? m_shown.month : 1, year = m_shown.year > 0 ? m_shown.year : 1;
    // Without a loaded account the query is not run at all and read is false, so the log entry
    // below is written only for a query that really failed.
    const bool read = m_loaded && c.exec(QStringLiteral("SELECT nconseregi, dfechacrea, ctipodocum, nnumdocume, nmontomovi, cdescripci"
                                                        " FROM baestabanc WHERE cctabancar = ? AND nmesconcil = ? AND nanoconcil = ?"
                                                        " ORDER BY nconseregi"),
                                         {account, month, year}, &lines);
    if (!read && m_loaded) errorlog::recordLast(kScreen, c);
    // After a failed read an empty cursor clears the grid, so no lines of the previous account
    // stay under the new one.
    grdconcili->setLines(read ? lines : Cursor());
    grdconcili->setPeriod(m_accountYear, m_shown.month);
    // The lines arrive by nconseregi, which is the order "Ninguno" stands for, so the list is put
    // back to match.
    cmborden->setValue(qint64(0));
    // Comes after setLines(), because setMode() looks at the number of lines to decide which
    // buttons are enabled.
    setMode(ScreenMode::Browse);
    if (grdconcili->count() > 0) {
        // Selects the last line, the one with the highest nconseregi: with 3 lines, row 2.
        grdconcili->setCurrentRow(grdconcili->count() - 1);
        met_totales();
        cmdincluir->setFocus();
    }
}

// The totals are worked out by MonthBalances from the database, so lines typed but not yet saved
// do not count. If no result comes back the boxes keep what they show.
void bafpconcim::met_totales() {
    const auto t = MonthBalances(db()).totals(m_picker->account(), m_shown);
    if (!t) return;
    txtvalordeb->setValue(t->debits);
    txtvalorcre->setValue(t->credits);
    txtcantideb->setValue(Decimal(t->debitCount));
    txtcanticre->setValue(Decimal(t->creditCount));
}

// ---------------------------------------------------------------------------- modes

void bafpconcim::setMode(ScreenMode mode) {
    m_mode = mode;
    // The rules for each mode are in controlsIn(); this method only applies them. The line count
    // is taken at this moment, so the lines have to be in the grid before the call.
    const ModeControls c = controlsIn(mode, grdconcili->count() > 0);
    m_picker->setListsEnabled(c.pickerEnabled);
    cmdbuscar->setEnabled(c.searchEnabled);
    m_exit->setEnabled(c.exitEnabled);
    cnttotales->setVisible(c.totalsShown);
    cmdincluir->setVisible(c.includeShown);
    // Including needs a loaded account as well as the right mode, since a new line is saved under
    // that account and month.
    cmdincluir->setEnabled(c.includeShown && m_loaded);
    cmdmodificar->setEnabled(c.modifyEnabled);
    // One button serves both purposes: its caption, tip and right change here, and
    // modifyOrCancel() picks the action from m_mode.
    cmdmodificar->setText(c.modifyIsCancel ? QStringLiteral("Cancelar") : QStringLiteral("Modificar"));
    cmdmodificar->setToolTip(c.modifyIsCancel ? QStringLiteral("Cancelar Operación") : QStringLiteral("Modificar Datos"));
    // Cancelling asks no right.
    cmdmodificar->setRightLevel(c.modifyIsCancel ? 0 : rights::kModify);
    cmdborrar->setEnabled(c.deleteEnabled);
    cmdsalvar->setVisible(c.saveShown);
    grdconcili->setMode(mode);
}

// The order is reset before the new line is added, so the line joins a grid in entry order and not
// one sorted by number or date.
void bafpconcim::include() {
    if (!m_loaded) return;
    cmborden->setValue(qint64(0));
    // The grid is told directly, because the list's handler is tied to userChanged, the signal for
    // a choice made by the user.
    grdconcili->setOrder(0);
    setMode(ScreenMode::Include);
    const int row = grdconcili->addLine();
    grdconcili->focusCell(row, StatementGrid::kDate);
}

// Any mode but Browse makes this a cancel, so it ends an inclusion as well as a modification.
void bafpconcim::modifyOrCancel() {
    if (m_mode != ScreenMode::Browse) {
        // Cancel: every unsaved change dropped, the account loaded again.
        grdconcili->revertPendingEdit();
        grdconcili->clearLines();
        // Goes back to Browse before the focus is set, since a disabled list cannot take the
        // focus.
        setMode(ScreenMode::Browse);
        m_picker->instbacaria->setFocus();
        loadAccount();
        // Repeated because loadAccount() moves the focus to Incluir when the month has lines.
        m_picker->instbacaria->setFocus();
        return;
    }
    if (!m_loaded || grdconcili->count() == 0) return;
    cur_concili.clear();
    for (const StatementLine& l : grdconcili->lines()) cur_concili.push_back({l.number, l.type, l.position});
    // With no current row the grid gives a negative number, which becomes 0; that row exists
    // because an empty grid has already returned above.
    const int current = std::max(grdconcili->currentRow(), 0);
    setMode(ScreenMode::Modify);
    grdconcili->focusCell(current, StatementGrid::kDate);
}

// ---------------------------------------------------------------------------- save and delete

SaveInput bafpconcim::saveInput() const {
    // timeOfDay is not set here: it takes its default, the clock time when this object is created,
    // which is before the user answers the save question.
    SaveInput in;
    in.account = m_picker->account();
    in.shown = m_shown;
    in.mode = m_mode == ScreenMode::Modify ? Mode::Modify : Mode::Include;
    in.lines = grdconcili->lines();
    // Filled in for both modes, though only a modify save compares against it.
    in.snapshot = cur_concili;
    in.validateDocuments = chkvalidar->isChecked();
    in.workingDate = globals().vpbdfechahoy;
    in.screen = kScreen;
    return in;
}

// Takes the user to the cell to correct. A line with number 0 and amount 50 goes to the number;
// one with number 15 and amount 0 goes to the amount, as its number is already good; a missing
// type goes to the type. A negative r.line means that no line is to blame, and the focus stays
// put.
void bafpconcim::focusRefusedLine(const SaveResult& r) {
    if (r.line < 0) return;
    const StatementLine l = grdconcili->lineAt(r.line);
    QString field = StatementGrid::kNumber;
    if (r.outcome == SaveResult::Outcome::EmptyType) field = StatementGrid::kType;
    else if (r.outcome == SaveResult::Outcome::BadLine && l.number > 0) field = StatementGrid::kAmount;
    grdconcili->focusCell(r.line, field);
}

// Returns true only when the lines were written. A refused or duplicated line leaves the editing
// mode on, with the user's entries still in the grid.
bool bafpconcim::saveLines() {
    if (m_mode == ScreenMode::Browse || !m_loaded) return false;
    // The cell being edited must hand over its value before the lines are read, or the last thing
    // typed would be missing from the save. If the cell will not be left, the save stops here.
    if (!grdconcili->leaveCurrentCell()) return false;
    const SaveInput in = saveInput();
    // Checked before the question, so the user is not asked to confirm lines that would be
    // refused. A pass comes back with the outcome Saved, which is what ok() tests, although
    // nothing has been written yet.
    const SaveResult checked = StatementLinesSave::checkLines(in);
    if (!checked.ok()) {
        for (const auto& m : checked.messages) say(m);
        focusRefusedLine(checked);
        return false;
    }
    if (!Dialogs::current().question(QStringLiteral("¿Esta seguro(a) de salvar los datos?"), kInforming, Dialogs::YesNo, Dialogs::No))
        return false;
    const SaveResult r = StatementLinesSave(db()).save(in);
    for (const auto& m : r.messages) say(m);
    switch (r.outcome) {
    case SaveResult::Outcome::Duplicate: {
        // The edit goes on without the untouched lines, on the duplicated line's number.
        int line = r.line;
        // Removed from the back, so that with ascending positions a removal does not shift those
        // still to come. Each position is compared with r.line, the original one, and not with the
        // moving line: with 1 and 4 dropped and the duplicate at 5, line goes to 4 and then to 3,
        // where that line now stands.
        for (auto it = r.dropped.rbegin(); it != r.dropped.rend(); ++it) {
            grdconcili->removeLine(*it);
            if (*it < r.line) --line;
        }
        grdconcili->focusCell(line, StatementGrid::kNumber);
        return false;
    }
    case SaveResult::Outcome::EmptyType:
    case SaveResult::Outcome::BadLine:
        focusRefusedLine(r);
        return false;
    // A failed save was rolled back, so it ends like a good one, in Browse with the stored lines
    // loaded again; only the return value and the messages differ.
    case SaveResult::Outcome::Saved:
    case SaveResult::Outcome::Failed:
        setMode(ScreenMode::Browse);
        loadAccount();
        return r.ok();
    }
    return false;
}

// Works only in an editing mode, on the current line. The delete has its own transaction and takes
// effect at once, so a later Cancelar does not bring the line back.
void bafpconcim::deleteLine() {
    if (m_mode == ScreenMode::Browse || !m_loaded) return;
    const int row = grdconcili->currentRow();
    if (row < 0 || row >= grdconcili->count()) return;
    if (!Dialogs::current().question(QStringLiteral("Esta completamente seguro de borrar este registro"), QStringLiteral("Borrando..."),
                                     Dialogs::YesNo, Dialogs::No))
        return;
    const DeleteResult r = StatementLinesSave(db()).remove(m_picker->account(), grdconcili->lineAt(row).nconseregi, kScreen);
    // The line leaves the grid only after the database has accepted the delete; the totals are
    // then read again, as they come from the stored lines.
    if (r.ok) {
        grdconcili->removeLine(row);
        met_totales();
    }
    say(r.message);
}

// ---------------------------------------------------------------------------- search

void bafpconcim::showSearch() {
    // Browse only, since a found line moves the current cell, which would disturb an edit in
    // progress.
    if (m_mode != ScreenMode::Browse || grdconcili->count() == 0) return;
    // The heading gives bank, account and month; the month's name is added only when the month is
    // set up, otherwise just its number shows.
    m_search->setHeading(m_picker->bankCode() + QStringLiteral(" ") + m_picker->bankName(),
                         m_picker->account() + QStringLiteral(" ") + m_picker->accountDescription(),
                         QString::number(m_shown.month) + QStringLiteral(" ") +
                             (m_shown.isSetUp() ? fun_mesgener(m_shown.month) : QString()));
    m_group->showMember(m_search);
}

bool bafpconcim::searchLine(const SearchInput& in) {
    // Looks through the grid's lines and not the database, so only the month shown is searched.
    // The index found is used directly as a grid row, so lines() must follow the order on the
    // screen.
    const int row = findLine(grdconcili->lines(), in);
    if (row < 0) {
        Dialogs::current().message(notFoundText(in), QStringLiteral("Validando..."), Dialogs::Icon::Information);
        // The search form is not hidden on this path, so the user can correct the data and search
        // again.
        return false;
    }
    // Hidden before the cell is focused, so that the focus goes to the grid and not to the search
    // form.
    m_search->hide();
    grdconcili->focusCell(row, StatementGrid::kDate);
    return true;
}
