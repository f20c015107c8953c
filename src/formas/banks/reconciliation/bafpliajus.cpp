/*
 * Narrows a choice from bank to account to document type and ends in a list of adjustments that
 * the user marks and deletes. Each step refills the next: load() picks a bank, chooseBank() fills
 * the accounts and picks one, and loadAdjustments() reads the rows for the account and type then
 * shown. m_rows is the single store behind the grid: its mark column is set on the screen and read
 * back by met_actuadocume(), which passes the marked document numbers to AdjustmentLiquidation.
 * Code that changes m_rows has to call m_model->refresh() afterwards so that the grid follows.
 */
#include "bafpliajus.h"

#include "ReconciliationBoxes.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/grid/GridColumn.h"
#include "clases/grid/MarkColumnModel.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {
const QString kScreen = QStringLiteral("bafpliajus");
const QString kProgress = QStringLiteral("Progreso de la Actualización de Movimientos ");
// Mark column of m_rows, 0 or 1; met_actuainform() adds it to each row instead of taking it from
// the rows read.
const QString kMark = QStringLiteral("lmarcadoas");
const QString kHelp = QStringLiteral(
    "Por medio de esta opción se permite eliminar los ajustes que han sido incluidos con anterioridad durante el proceso de la"
    " Conciliación Bancaria.");
}  // namespace

bafpliajus::bafpliajus(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    cmbtipbanc = new cmbingrsql(this);
    cmbtipbanc->setObjectName(QStringLiteral("cmbtipbanc"));
    cmbcuebanc = new cmbingrsql(this);
    cmbcuebanc->setObjectName(QStringLiteral("cmbcuebanc"));
    cmbtipodoc = new cmbingrsql(this);
    cmbtipodoc->setObjectName(QStringLiteral("cmbtipodoc"));
    for (const auto& [caption, type] : liquidationTypes()) cmbtipodoc->addBoundItem(caption, type);
    // The order counts: met_actuainform() appends its values by position and met_actuadocume()
    // takes the document number from column 0.
    m_rows.reset({QStringLiteral("nnumdocume"), QStringLiteral("nmontlibro"), QStringLiteral("nmontbanco"), QStringLiteral("dfechacrea"),
                  QStringLiteral("nmontodoc"), kMark});
    // The model works on the address of m_rows, so the list is cleared and refilled in place.
    m_model = new MarkColumnModel(&m_rows, kMark, this);
    using Kind = CursorTableModel::Kind;
    m_model->setColumns({gridColumn(QStringLiteral("nnumdocume"), "# Documento", 120, Kind::Integer),
                         gridColumn(QStringLiteral("nmontlibro"), "Mto. Libros", 120, Kind::Amount),
                         gridColumn(QStringLiteral("nmontbanco"), "Mto. Bancos", 120, Kind::Amount),
                         gridColumn(QStringLiteral("dfechacrea"), "Creación", 90, Kind::Date),
                         gridColumn(QStringLiteral("nmontodoc"), "Mto. Diferencia", 120, Kind::Amount),
                         gridColumn(kMark, "Marcados", 70)});
    grdaplicar = reconciliation::markedGrid(this, "grdaplicar", m_model);
    chkmarcar = new checkboxqx(QStringLiteral("Marcar"), this);
    chkmarcar->setObjectName(QStringLiteral("chkmarcar"));
    chkmarcar->setToolTip(QStringLiteral("Marcar todos los documentos"));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar"));
    lblprogreso = new QLabel(this);
    lblprogreso->setObjectName(QStringLiteral("lblprogreso"));

    auto* lists = new QGridLayout;
    lists->addWidget(lbtetiquet::create(this, "lblbanco", "Inst. Bancaria:"), 0, 0);
    lists->addWidget(cmbtipbanc, 0, 1);
    lists->addWidget(lbtetiquet::create(this, "lblcuenta", "N° Cuenta:"), 1, 0);
    lists->addWidget(cmbcuebanc, 1, 1);
    lists->addWidget(lbtetiquet::create(this, "lbltipo", "Tipo Doc.:"), 2, 0);
    lists->addWidget(cmbtipodoc, 2, 1);
    lists->setColumnStretch(1, 1);
    QHBoxLayout* buttons = reconciliation::processRow(this, chkmarcar, &cmdprocesar, kHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(grdaplicar, 1);
    layout->addWidget(m_progress);
    layout->addWidget(lblprogreso);
    layout->addLayout(buttons);
    resize(720, 460);
    setTabOrder(cmbtipbanc, cmbcuebanc);
    setTabOrder(cmbcuebanc, cmbtipodoc);
    setTabOrder(cmbtipodoc, grdaplicar);
    // Comes after the bar and its label are created, because setProgress() writes to both.
    setProgress(0);

    connect(cmbtipbanc, &cmbingrsql::userChanged, this, [this] { chooseBank(); });
    connect(cmbcuebanc, &cmbingrsql::userChanged, this, [this] { loadAdjustments(); });
    connect(cmbtipodoc, &cmbingrsql::userChanged, this, [this] { loadAdjustments(true); });
    // Unchecking the box clears every mark too, including those set row by row.
    connect(chkmarcar, &checkboxqx::userChanged, this, [this] {
        for (int r = 0; r < m_rows.rowCount(); ++r) m_rows.replace(r, kMark, qint64(chkmarcar->isChecked() ? 1 : 0));
        m_model->refresh();
    });
    connect(cmdprocesar, &RightCheckedButton::allowedClick, this, [this] { met_actuadocume(); });
}

bool bafpliajus::load() {
    cmbtipodoc->setCurrentIndex(0);
    Cursor banks;
    if (!AdjustmentLiquidation(db()).banks(&banks)) errorlog::recordLast(kScreen, db());
    cmbtipbanc->setRowSource(banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    // A negative row means there is no bank to preselect, and the list is then left as
    // setRowSource() put it.
    const int chosen = AdjustmentLiquidation::defaultBankRow(banks);
    if (chosen >= 0) cmbtipbanc->setValue(banks.value(chosen, QStringLiteral("ccodibanca")));
    chooseBank();
    setFocusTo(cmbtipbanc);
    return true;
}

void bafpliajus::chooseBank() {
    Cursor accounts;
    if (!AdjustmentLiquidation(db()).accounts(cmbtipbanc->value().toString(), &accounts)) errorlog::recordLast(kScreen, db());
    cmbcuebanc->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")}, QStringLiteral("cctabancar"));
    // The bank's default account when listed, else the first.
    const QString preferred = cmbtipbanc->columnValue(QStringLiteral("cctabancar")).toString().trimmed();
    // The test itself selects: setValue(preferred) runs inside the condition, and only its false
    // result leads to the first row. With accounts 001 and 002, a preferred 002 is taken by the
    // test, while 009 falls back to 001. A bank without accounts skips both.
    if (accounts.rowCount() > 0 && (preferred.isEmpty() || !cmbcuebanc->setValue(preferred))) cmbcuebanc->setValue(accounts.value(0, 0));
    loadAdjustments();
}

// An empty account skips the query and leaves `read` without rows, so it ends in the same notice
// as an account that has no adjustments.
void bafpliajus::loadAdjustments(bool fromType) {
    Cursor read;
    const QString account = cmbcuebanc->value().toString();
    // The month belongs to the account's own row in the list; the user does not enter it here.
    const int month = int(cmbcuebanc->columnValue(QStringLiteral("nmesconcil")).toInt());
    if (!account.isEmpty() && !AdjustmentLiquidation(db()).adjustments(account, cmbtipodoc->value().toString(), month, &read))
        errorlog::recordLast(kScreen, db());
    if (read.rowCount() > 0) {
        met_actuainform(read);
        return;
    }
    // Rows of the former choice must go: met_actuadocume() would otherwise send their numbers with
    // the account and type now selected.
    m_rows.clear();
    m_model->refresh();
    Dialogs::current().message(QStringLiteral("No existen ajustes en esta cta. bancaria"), QStringLiteral("Validando..."),
                               Dialogs::Icon::Information);
    // The focus goes back to the type list so that another type can be tried at once.
    if (fromType) cmbtipodoc->setFocus();
}

// Takes the first five columns of `read` by position, so they must arrive in the order of m_rows.
// Every row starts unmarked, and the check box is cleared to agree with that.
void bafpliajus::met_actuainform(const Cursor& read) {
    m_rows.clear();
    for (int r = 0; r < read.rowCount(); ++r)
        m_rows.append({read.value(r, 0), read.value(r, 1), read.value(r, 2), read.value(r, 3), read.value(r, 4), qint64(0)});
    chkmarcar->setChecked(false);
    m_model->refresh();
    if (!m_rows.isEmpty()) grdaplicar->setCurrentIndex(m_model->index(0, 0));
}

// Takes a percentage from 0 to 100. The bar gets the whole part and the label two decimals: 1 of 3
// shows as 33 and 33.33%.
void bafpliajus::setProgress(double percent) {
    m_progress->setCurval(int(percent));
    lblprogreso->setText(kProgress + QString::number(percent, 'f', 2) + u'%');
}

// Returns true only when the removal succeeded; a declined question, an empty list or no marked
// row gives false before anything is deleted.
bool bafpliajus::met_actuadocume() {
    if (!Dialogs::current().question(QStringLiteral("Realmente desea realizar el proceso"), QStringLiteral("Mensaje del sistema"), Dialogs::YesNo,
                                     Dialogs::Yes))
        return false;
    const Dialogs::Icon stop = Dialogs::Icon::Stop;
    if (m_rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen datos para realizar la aplicación"), QStringLiteral("Mensaje de Error"), stop);
        return false;
    }
    std::vector<qint64> numbers;
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (m_rows.value(r, kMark).toInt() != 0) numbers.push_back(m_rows.value(r, 0).toInt());
    if (numbers.empty()) {
        Dialogs::current().message(QStringLiteral("No existen datos marcados para realizar la aplicación"), QStringLiteral("Mensaje de Error"), stop);
        return false;
    }
    // Starting with 100.0 keeps the division in floating point: step 1 of 4 gives 25, where n /
    // total alone would give 0.
    const RunResult r = AdjustmentLiquidation(db()).remove(cmbcuebanc->value().toString(), cmbtipodoc->value().toString(), numbers,
                                                           [this](int n, int total) { setProgress(100.0 * n / total); });
    setProgress(0);
    // After a failure the rows and their marks stay for another attempt. The loop runs from the
    // last row up because removing row 2 moves row 3 into its place, and a rising index would pass
    // over it.
    if (r.ok) {
        // The deleted rows leave the list; it is not read again.
        for (int row = m_rows.rowCount() - 1; row >= 0; --row)
            if (m_rows.value(row, kMark).toInt() != 0) m_rows.remove(row);
        chkmarcar->setChecked(false);
        m_model->refresh();
        if (!m_rows.isEmpty()) grdaplicar->setCurrentIndex(m_model->index(0, 0));
    }
    Dialogs::current().message(r.message.text, r.message.title, r.message.icon);
    return r.ok;
}
