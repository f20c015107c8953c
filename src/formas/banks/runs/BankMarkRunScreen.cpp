/*
 * Builds the widgets of a mark-and-run screen and keeps one working cursor, m_rows, behind the
 * grid, the marks and the total. The constructor reads no data: openLists() creates m_lists, fills
 * the bank and account lists and ends in reload(). A change of bank goes through chooseBank() and
 * a change of account straight to reload(), which takes its data from the derived readRows().
 * Marks are written into m_rows by the grid or by Check1, and process() collects the marked row
 * numbers and passes them to the derived run().
 */
#include "BankMarkRunScreen.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/grid/GridColumn.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/grid/MarkColumnModel.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kProgress = QStringLiteral("Progreso de la Actualización de Movimientos ");
}  // namespace

// The names must match those in chequeGridColumns(), since the grid shows this work list. `extra`
// has no grid column: it travels with each row for the derived screen's own use.
QStringList BankMarkRunScreen::chequeRowColumns(const QString& extra) {
    return {QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("cbenefbanc"), QStringLiteral("nmontomovi"),
            kMark, extra};
}

QList<CursorTableModel::Column> BankMarkRunScreen::chequeGridColumns() {
    using Kind = CursorTableModel::Kind;
    return {gridColumn(QStringLiteral("nnumdocume"), "N° Documento", 100, Kind::Integer),
            gridColumn(QStringLiteral("dfechacrea"), "Fecha Doc.", 85, Kind::Date),
            gridColumn(QStringLiteral("cbenefbanc"), "Beneficiario", 240),
            gridColumn(QStringLiteral("nmontomovi"), "Monto", 130, Kind::Amount),
            gridColumn(kMark, "Marca", 60)};
}

BankMarkRunScreen::BankMarkRunScreen(const QString& name, const QStringList& rowColumns, const QList<CursorTableModel::Column>& columns,
                                     const QString& switchColumn, const QString& typeCaption, const QString& type,
                                     const QString& totalCaption, QWidget* parent)
    : frmsimplenor(parent), m_switch(switchColumn), m_type(type) {
    // The object name set here tells apart the screens built on this class; the child widgets get
    // the same names in each of them.
    setObjectName(name);
    CmbTipBanc = new cmbingrsql(this);
    CmbTipBanc->setObjectName(QStringLiteral("CmbTipBanc"));
    CmbCueBanc = new cmbingrsql(this);
    CmbCueBanc->setObjectName(QStringLiteral("CmbCueBanc"));
    CmbTipoDoc = new cmbingrsql(this);
    CmbTipoDoc->setObjectName(QStringLiteral("CmbTipoDoc"));
    // The document type is fixed for the screen: one item is added, selected and then locked, so
    // the combo just displays it.
    CmbTipoDoc->addBoundItem(typeCaption, type);
    CmbTipoDoc->setValue(type);
    CmbTipoDoc->setEnabled(false);
    // The work list needs its fields before the model is built on it. The model holds a pointer to
    // m_rows, so the cursor must be changed in place, as reload() does.
    m_rows.reset(rowColumns);
    m_model = new MarkColumnModel(&m_rows, kMark, this);
    m_model->setColumns(columns);
    // The mark is stored before acceptMark() is asked, so an override that calls markedRows() or
    // markedTotal() already sees the new row counted. A refusal writes 0 back; taking a mark off
    // is not submitted to acceptMark().
    m_model->onMark = [this](int row, bool marked) {
        m_rows.replace(row, kMark, qint64(marked ? 1 : 0));
        if (marked && !acceptMark(row)) m_rows.replace(row, kMark, qint64(0));
        m_model->refresh();
        showTotal();
    };
    Grdaplicar = new QTableView(this);
    Grdaplicar->setObjectName(QStringLiteral("Grdaplicar"));
    Grdaplicar->setModel(m_model);
    Grdaplicar->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grdaplicar->verticalHeader()->hide();
    // Grid column i is columns[i], so the widths follow the order of the list given to the
    // constructor.
    for (int i = 0; i < columns.size(); ++i) Grdaplicar->setColumnWidth(i, columns[i].width);
    Check1 = new checkboxqx(QStringLiteral("Marcar"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    txtMontoSeleccionado = new txtdetalle(this);
    txtMontoSeleccionado->setObjectName(QStringLiteral("txtMontoSeleccionado"));
    txtMontoSeleccionado->setEnabled(false);
    Xpprogressbar1 = new xpprogressbar(this);
    Xpprogressbar1->setObjectName(QStringLiteral("Xpprogressbar1"));
    LblPorcen = new QLabel(this);
    LblPorcen->setObjectName(QStringLiteral("LblPorcen"));
    Botonprocesa1 = new RightCheckedButton(QStringLiteral("Procesar"), rights::kProcess, this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    Botonprocesa1->setToolTip(QStringLiteral("Realizar Proceso"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* choice = new QGridLayout;
    choice->addWidget(lbtetiquet::create(this, "lblbanco", "Inst. Bancaria:"), 0, 0);
    choice->addWidget(CmbTipBanc, 0, 1);
    choice->addWidget(lbtetiquet::create(this, "lblcuenta", "N° Cuenta:"), 1, 0);
    choice->addWidget(CmbCueBanc, 1, 1);
    choice->addWidget(lbtetiquet::create(this, "lbltipo", "Tipo Doc:"), 2, 0);
    choice->addWidget(CmbTipoDoc, 2, 1);
    choice->setColumnStretch(1, 1);
    // Left empty here; derived screens add their own options through optionsArea().
    m_options = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addLayout(choice, 2);
    top->addLayout(m_options, 3);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Check1);
    totals->addStretch(1);
    auto* caption = new QLabel(totalCaption, this);
    caption->setObjectName(QStringLiteral("lblmonto"));
    totals->addWidget(caption);
    totals->addWidget(txtMontoSeleccionado);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LblPorcen, 1);
    buttons->addWidget(Botonprocesa1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grdaplicar, 1);
    layout->addLayout(totals);
    layout->addWidget(Xpprogressbar1);
    layout->addLayout(buttons);
    resize(900, 540);
    // Needs Xpprogressbar1 and LblPorcen, so it comes after both have been created.
    setProgress(0);

    // Choosing a bank replaces the account list before the rows are read; choosing an account
    // needs the rows alone.
    connect(CmbTipBanc, &cmbingrsql::userChanged, this, [this] { chooseBank(); });
    connect(CmbCueBanc, &cmbingrsql::userChanged, this, [this] { reload(); });
    connect(Check1, &checkboxqx::userChanged, this, [this] {
        // Marks or unmarks the whole list without calling acceptMark() for the rows.
        // afterMarkAll() runs before the refresh and the total, so marks it changes in m_rows
        // still reach the grid and the sum.
        for (int r = 0; r < m_rows.rowCount(); ++r) m_rows.replace(r, kMark, qint64(Check1->isChecked() ? 1 : 0));
        afterMarkAll();
        m_model->refresh();
        if (!m_rows.isEmpty()) Grdaplicar->setCurrentIndex(m_model->index(0, 0));
        showTotal();
    });
    connect(Botonprocesa1, &RightCheckedButton::allowedClick, this, [this] { process(); });
}

QString BankMarkRunScreen::bank() const { return CmbTipBanc->value().toString().trimmed(); }
QString BankMarkRunScreen::bankName() const { return CmbTipBanc->columnValue(QStringLiteral("cnombbanca")).toString().trimmed(); }
QString BankMarkRunScreen::account() const { return CmbCueBanc->value().toString().trimmed(); }

// Reads both lists and settles the account before any combo is filled, so a refusal leaves the
// combos untouched. A false from the scope load is returned without a message from here.
bool BankMarkRunScreen::openLists(const QString& banksFailed, const QString& accountsFailed, const QString& noDefaultAccount) {
    std::optional<AccountScope> scope = AccountScope::load(db(), globals().vpbc_codusuario);
    if (!scope) return false;
    m_lists = std::make_unique<runs::RunLists>(db(), *scope, m_switch);
    if (!m_lists->banks(&m_banks)) {
        Dialogs::current().message(banksFailed, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    // A negative row means no default bank. The code and the preferred account then stay empty,
    // and the accounts are still asked for with that empty code.
    const int row = runs::RunLists::defaultBankRow(m_banks);
    const QString bankCode = row < 0 ? QString() : m_banks.value(row, QStringLiteral("ccodibanca")).toString().trimmed();
    QString preferred = row < 0 ? QString() : m_banks.value(row, QStringLiteral("cctabancar")).toString().trimmed();
    if (!m_lists->accounts(bankCode, &m_accounts)) {
        Dialogs::current().message(accountsFailed, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    bool found = false;
    for (int r = 0; r < m_accounts.rowCount(); ++r) found = found || m_accounts.value(r, 0).toString().trimmed() == preferred;
    // With no refusal text the first account stands in. For example, if the default is 200 and the
    // list holds 101 and 102, then 101 is selected; with a refusal text the same case stops the
    // opening. An empty list without that text still opens, with no account to select.
    if (!found && noDefaultAccount.isEmpty() && !m_accounts.isEmpty()) {
        found = true;
        preferred = m_accounts.value(0, 0).toString().trimmed();
    }
    if (!found && !noDefaultAccount.isEmpty()) {
        Dialogs::current().message(noDefaultAccount, QStringLiteral("Control"), Dialogs::Icon::Information);
        return false;
    }
    CmbTipBanc->setRowSource(m_banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    CmbTipBanc->setValue(bankCode);
    CmbCueBanc->setRowSource(m_accounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")}, QStringLiteral("cctabancar"));
    CmbCueBanc->setValue(preferred);
    setFocusTo(CmbTipBanc);
    // Called last because readRows() may depend on the bank and account just selected. Its failure
    // does not change the result of openLists().
    reload();
    return true;
}

void BankMarkRunScreen::chooseBank() {
    // Before openLists() has created m_lists there is nothing to ask. If the accounts can't be
    // read, the method ends here and the grid keeps its rows.
    if (!m_lists || !m_lists->accounts(bank(), &m_accounts)) return;
    CmbCueBanc->setRowSource(m_accounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")}, QStringLiteral("cctabancar"));
    const QString preferred = CmbTipBanc->columnValue(QStringLiteral("cctabancar")).toString().trimmed();
    // The first account is taken when the bank names no default or when setValue() reports that
    // the default was not set. A bank without accounts skips this, and the rows are still read
    // again.
    if (m_accounts.rowCount() > 0 && (preferred.isEmpty() || !CmbCueBanc->setValue(preferred))) CmbCueBanc->setValue(m_accounts.value(0, 0));
    reload();
}

void BankMarkRunScreen::reload() {
    // Reads into a separate cursor, so a failed read leaves the current rows, marks and total as
    // they were.
    Cursor read;
    if (!readRows(&read)) return;
    m_rows.clear();
    for (int r = 0; r < read.rowCount(); ++r) {
        std::vector<std::pair<QString, Value>> row;
        // Copies the fields m_rows was set up with, by name, so the order of the columns read does
        // not matter. The mark is set to 0 here and never taken from the read.
        for (const QString& column : m_rows.columns())
            row.emplace_back(column, column == kMark ? Value(qint64(0)) : read.value(r, column));
        m_rows.appendNamed(row);
    }
    // The new rows are unmarked, so the mark-all box has to be cleared to agree with them.
    Check1->setChecked(false);
    m_model->refresh();
    if (!m_rows.isEmpty()) Grdaplicar->setCurrentIndex(m_model->index(0, 0));
    showTotal();
}

std::vector<int> BankMarkRunScreen::markedRows() const {
    std::vector<int> out;
    // Yields positions in m_rows, not document numbers; they hold until the list is reloaded.
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (m_rows.value(r, kMark).toInt() != 0) out.push_back(r);
    return out;
}

Decimal BankMarkRunScreen::markedTotal() const {
    Decimal total;
    // Sums the field named by amountColumn, which a derived screen can change; it must be one of
    // the fields of m_rows.
    for (int r : markedRows()) total += m_rows.value(r, amountColumn).toDecimal();
    return total;
}

void BankMarkRunScreen::showTotal() { txtMontoSeleccionado->setValue(markedTotal()); }

void BankMarkRunScreen::setProgress(double percent) {
    // The bar takes whole percents, cut and not rounded, while the caption keeps two decimals: 2
    // of 3 rows gives 66 on the bar and 66.67% in the text.
    Xpprogressbar1->setCurval(int(percent));
    LblPorcen->setText(kProgress + QString::number(percent, 'f', 2) + u'%');
}

bool BankMarkRunScreen::process() {
    if (m_rows.isEmpty()) {
        Dialogs::current().message(noRowsText, refusalTitle, Dialogs::Icon::Stop);
        return false;
    }
    // The marks are collected once, before the run, so run() works on a fixed set of positions.
    const std::vector<int> marked = markedRows();
    if (marked.empty()) {
        Dialogs::current().message(noMarksText, refusalTitle, Dialogs::Icon::Stop);
        return false;
    }
    const bool done = run(marked);
    // The progress returns to zero whether the run succeeded or not. The rows are not read again
    // here, so a screen that wants a fresh list must call reload() itself.
    setProgress(0);
    return done;
}
