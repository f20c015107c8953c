/*
 * Runs the grid of an entry's lines: typing, key handling, account look-up, amounts, totals and
 * the adding and removing of lines. An accepted cell comes back as a model signal, which leads to
 * accountAccepted, amountEdited or centreAccepted. These write straight into the cursor with
 * replace, so a change needs refreshRow or refresh to appear, and recomputeTotals when an amount
 * moved. g_busy keeps the dialogs opened on the way from starting the same work again. Rows can be
 * reordered meanwhile, so a row number taken before an edit is committed may be stale.
 */
#include "cofpediasiLines.h"

#include "cofpediasiDelegate.h"
#include "clases/grid/GridColumn.h"
#include "cofpediasiModel.h"
#include "cofpediasiSave.h"
#include "cofpmodcco.h"
#include "cofpmonext.h"
#include "AccountSearch.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/DataSession.h"
#include "services/Dialogs.h"
#include "services/Helpers.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString kAccount = QStringLiteral("ccuentacon");
const QString kDescription = QStringLiteral("cdescripci");
const QString kDebit = QStringLiteral("nmontodebe");
const QString kCredit = QStringLiteral("nmontohabe");
const QString kDocument = QStringLiteral("cdocurefer");
const QString kDetail = QStringLiteral("cdetalleli");
const QString kRate = QStringLiteral("ntipocambi");
const QString kForeign = QStringLiteral("lmonedaext");
const QString kNumber = QStringLiteral("nnumelinea");
const QString kDistribution = QStringLiteral("cnombrcurs");
const QString kCentre = QStringLiteral("ccodcentro");
const QString kUnknown = QStringLiteral("unknown_account");

const QString kCheckTitle = QStringLiteral("Mensaje de Validación");

// Re-entry guard: a modal dialog opened while a cell is being accepted takes the focus
// from the cell's editor, whose delegate then commits the same value once more.
class Busy {
public:
    // Remembers the flag's earlier value, so that a nested guard leaves it set and only the
    // outermost one clears it.
    explicit Busy(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Busy() { m_flag = m_was; }
    bool reentered() const { return m_was; }
private:
    bool& m_flag;
    bool m_was;
};
// Shared by all grids of this class; it is not one flag per grid.
bool g_busy = false;

}  // namespace

// addEmptyLine names the same fifteen columns with their starting values; a column added to one
// belongs in the other.
QStringList cofpediasiLines::lineColumns() {
    return {QStringLiteral("ctipasient"), QStringLiteral("cnumasient"), kAccount, kDescription,
            QStringLiteral("ctipomovim"), kDebit, kCredit, kDocument, kDetail, kRate, kForeign, kNumber,
            kDistribution, kCentre, kUnknown};
}

// The model and the delegate are children of the grid, which deletes them. The delegate keeps
// references into settings and centres, so both objects must outlive the grid.
cofpediasiLines::cofpediasiLines(QWidget* editor, DataSession& session, const cofpediasiSettings& settings,
                                 Cursor& lines, const Cursor& centres)
    : QTableView(editor), m_editor(editor), m_session(session), m_settings(settings), m_lines(lines),
      m_centres(centres), m_model(new cofpediasiModel(&lines, settings.prp_imputmasca, this)),
      m_delegate(new cofpediasiDelegate(settings.prp_imputmasca, centres, this)) {
    setObjectName(QStringLiteral("GrdDetAsie"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_delegate->setKeyHandler([this](QKeyEvent* key) { return handleKey(key, true); });
    connect(m_delegate, &cofpediasiDelegate::detailTyped, this, &cofpediasiLines::detailTyped);
    connect(m_model, &cofpediasiModel::accountAccepted, this,
            [this](int row, const QString& before) { accountAccepted(row, before); });
    connect(m_model, &CursorTableModel::cellEdited, this, [this](int row, const QString& field) {
        if (field == kDebit) amountEdited(row, Side::Debit);
        else if (field == kCredit) amountEdited(row, Side::Credit);
        else if (field == kCentre) centreAccepted(row);
        else if (field == kDetail) emit currentLineChanged();
    });
    applySettings();
    setEditing(false);
}

// Index 0 is the cost centre when prp_utilcencos is set and the account otherwise, so code that
// needs a given column should ask columnOf for it.
void cofpediasiLines::applySettings() {
    using Kind = CursorTableModel::Kind;
    QList<CursorTableModel::Column> columns{
        gridColumn(kAccount, "Cuenta Contable", 120),       gridColumn(kDescription, "Descripción", 200),
        gridColumn(kDebit, "Debe", 110, Kind::Amount),      gridColumn(kCredit, "Haber", 110, Kind::Amount),
        gridColumn(kDocument, "N° Doc.", 90),               gridColumn(kDetail, "Detalle", 200)};
    const CursorTableModel::Column centre = gridColumn(kCentre, "Centro de Costo", 90);
    if (m_settings.prp_utilcencos) columns.prepend(centre);
    else columns.append(centre);
    m_model->setColumns(columns);
    setGridColumnWidths(*this, columns);
    setEditing(m_editing);
}

void cofpediasiLines::setEditing(bool editing) {
    // Commits before m_editing changes, because handlers such as centreAccepted look at that flag
    // and the value was typed under the old state.
    commitPendingEdit();
    m_editing = editing;
    // The description is left out: it is filled from the catalogue along with the account.
    for (const QString& f : {kAccount, kDebit, kCredit, kDocument, kDetail, kCentre}) m_model->setEditable(f, editing);
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

QString cofpediasiLines::fieldAt(int column) const { return m_model->fieldAt(column); }

int cofpediasiLines::columnOf(const QString& field) const { return m_model->columnOf(field); }

// Gives the account the form used in queries, dialogs and messages. A blank one stays empty, which
// lookUpAccount takes as not found.
QString cofpediasiLines::masked(const QString& account) const {
    return account.trimmed().isEmpty() ? QString() : fun_actmascara(account, m_settings.prp_imputmasca);
}

Decimal cofpediasiLines::amount(int row, const char* field) const {
    return m_lines.value(row, QString::fromLatin1(field)).toDecimal();
}

bool cofpediasiLines::foreignLine(int row) const { return m_lines.value(row, kForeign).toInt() != 0; }

void cofpediasiLines::reload() {
    m_model->refresh();
    if (!m_lines.isEmpty()) setCurrentLine(m_lines.rowCount() - 1, fieldAt(0));
    recomputeTotals();
    emit currentLineChanged();
}

// ---------------------------------------------------------------------------- current line

int cofpediasiLines::currentLine() const {
    const QModelIndex i = currentIndex();
    // The view's index may lie past the cursor's last row after rows were removed; that counts as
    // no current line.
    return i.isValid() && i.row() < m_lines.rowCount() ? i.row() : -1;
}

int cofpediasiLines::currentLineNumber() const {
    const int r = currentLine();
    return r < 0 ? 0 : int(m_lines.value(r, kNumber).toInt());
}

// An empty field keeps the present column, and a field not shown falls back to the first.
// setCurrentIndex leads to currentChanged, which also moves the cursor and may emit; goTo and the
// signal are repeated here because Qt calls nothing when the cell is already current.
void cofpediasiLines::setCurrentLine(int row, const QString& field) {
    if (row < 0 || row >= m_lines.rowCount()) return;
    int column = field.isEmpty() ? std::max(currentIndex().column(), 0) : columnOf(field);
    if (column < 0) column = 0;
    setCurrentIndex(m_model->index(row, column));
    m_lines.goTo(row);
    emit currentLineChanged();
}

void cofpediasiLines::focusFirstCell(int row) {
    setCurrentLine(row, fieldAt(0));
    setFocus(Qt::OtherFocusReason);
}

void cofpediasiLines::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    m_lines.goTo(current.row());
    // Beyond the account and its description the line's account must be a known one;
    // one that is not found is emptied, so the line check asks for it again.
    if (m_editing && current.column() >= 2) {
        const int row = current.row();
        const QString account = m_lines.value(row, kAccount).toString();
        if (!account.isEmpty() && !lookUpAccount(account, m_lines.value(row, kCentre).toString())) {
            m_lines.replace(row, kAccount, QString());
            m_lines.replace(row, kDescription, QString());
            m_model->refreshRow(row);
        }
    }
    // An invalid previous index has row -1, so the first selection also counts as a change of
    // line.
    if (current.row() != previous.row()) emit currentLineChanged();
}

void cofpediasiLines::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Coming from the description: the first cell of the current line.
    const auto reason = event->reason();
    if (m_editing && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && currentLine() >= 0)
        setCurrentLine(currentLine(), fieldAt(0));
}

// commitData runs the delegate's setModelData at once, and with it the model's signals and perhaps
// a dialog that reorders the lines. Ask for currentLine() afterwards, as handleKey does, rather
// than keep an earlier row.
void cofpediasiLines::commitPendingEdit() {
    if (state() != EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// ---------------------------------------------------------------------------- keys

bool cofpediasiLines::event(QEvent* e) {
    // Tab reaches focusNextPrevChild before keyPressEvent: the account cell needs it first.
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e), false)) return true;
    return QTableView::event(e);
}

// True means the key is used up. It is called by event for the grid's own keys and, with inEditor
// true, by the delegate for keys typed in an open editor.
bool cofpediasiLines::handleKey(QKeyEvent* key, bool inEditor) {
    if (!m_editing) return false;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return false;
    const QString field = fieldAt(cur.column());
    const int k = key->key();
    // Keypad keys carry an extra modifier; dropping it makes them match the main keys.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool tab = k == Qt::Key_Tab && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));

    if (field == kAccount) {
        if (k == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
            commitPendingEdit();
            deleteCurrentLine();
            return true;
        }
        if (k == Qt::Key_Insert && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            commitPendingEdit();
            addLine();
            return true;
        }
        if (enter || tab) {
            commitPendingEdit();
            enterAccount(currentLine());
            return true;
        }
    }
    if (field == kDetail && enter && cur.row() == m_lines.rowCount() - 1) {
        commitPendingEdit();
        addLine();
        return true;
    }
    if ((enter || tab) && (field == kCredit || field == kDocument) && fnc_eselcliente(QStringLiteral("E048"))) {
        // The next cell along (document, then detail) starts empty.
        commitPendingEdit();
        const int row = currentLine();
        const QString next = field == kCredit ? kDocument : kDetail;
        if (row >= 0) {
            m_lines.replace(row, next, QString());
            m_model->refreshRow(row);
            setCurrentLine(row, next);
        }
        return true;
    }
    // On a foreign line the first printable key opens the currency dialog with an amount of zero,
    // and the key itself is not passed on. Tab and Enter carry unprintable text and still move the
    // cell.
    if (!inEditor && (field == kDebit || field == kCredit) && foreignLine(cur.row()) && !key->text().isEmpty()
        && key->text().at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        openForeignAmount(cur.row(), field == kDebit ? Side::Debit : Side::Credit, Decimal());
        return true;
    }
    return false;
}

void cofpediasiLines::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex i = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!i.isValid()) return;
    setCurrentLine(i.row(), fieldAt(i.column()));
    cellMenu(i.row(), fieldAt(i.column()));
}

void cofpediasiLines::cellMenu(int row, const QString& field) {
    if (!m_editing || row < 0 || row >= m_lines.rowCount()) return;
    if (field == kAccount) {
        searchAccount(row);
    } else if ((field == kDebit || field == kCredit) && foreignLine(row)) {
        Decimal rate = m_lines.value(row, kRate).toDecimal();
        // Guards the division below. A debit of 5000 at a rate of 500 opens the dialog with 10; a
        // rate of zero or less counts as 1 and opens it with 5000.
        if (rate.signum() <= 0) rate = Decimal(1);
        const Side side = field == kDebit ? Side::Debit : Side::Credit;
        openForeignAmount(row, side, m_lines.value(row, side == Side::Debit ? kDebit : kCredit).toDecimal() / rate);
    }
}

// ---------------------------------------------------------------------------- accounts

bool cofpediasiLines::lookUpAccount(const QString& account, const QString& centre, QString* description,
                                    bool* foreign) const {
    // Only catalogue rows with cauxiliarc 'S' count, and with centres in use the account must also
    // be linked to the line's centre. On failure the output arguments keep the caller's values, so
    // callers preset them.
    const QString code = masked(account);
    if (code.isEmpty()) return false;
    QString sql = QStringLiteral("SELECT cdescripci, ccodmoneda FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'");
    Params params{code};
    if (m_settings.prp_bcentrocosto && !centre.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ccentrocos = 'S'"
                              " AND ccuentacon IN (SELECT ccuentadis FROM codisdptcd WHERE ccodcentro = ?)");
        params.push_back(centre.trimmed());
    }
    Cursor found;
    if (sqlqry(sql, params, &found) != 1) return false;   // a failed look-up counts as not found
    if (description) *description = met_elimichar(found.value(QStringLiteral("cdescripci")).toString());
    if (foreign) {
        // An account without a currency counts as local.
        const QString currency = found.value(QStringLiteral("ccodmoneda")).toString().trimmed();
        *foreign = !currency.isEmpty() && currency != m_settings.prp_cmonelocal.trimmed();
    }
    return true;
}

// Tab or Enter on the account lands here: a known account moves on to the debit with amounts and
// rate untouched, an unknown one opens the search.
void cofpediasiLines::enterAccount(int row) {
    if (row < 0) return;
    QString description;
    bool foreign = false;
    if (lookUpAccount(m_lines.value(row, kAccount).toString(), m_lines.value(row, kCentre).toString(), &description,
                      &foreign)) {
        m_lines.replace(row, kDescription, description);
        m_lines.replace(row, kForeign, qint64(foreign ? 1 : 0));
        m_lines.replace(row, kUnknown, qint64(0));
        m_model->refreshRow(row);
        setCurrentLine(row, kDebit);
    } else {
        searchAccount(row);
    }
}

void cofpediasiLines::accountAccepted(int row, const QString& before) {
    if (g_busy || row < 0 || row >= m_lines.rowCount()) return;
    {
        // The guard covers only this block. acceptAmount below tests the same flag and would
        // return at once if it were still set.
        Busy busy(g_busy);
        QString description;
        bool foreign = false;
        const QString account = m_lines.value(row, kAccount).toString();
        if (lookUpAccount(account, m_lines.value(row, kCentre).toString(), &description, &foreign)) {
            m_lines.replace(row, kDescription, description);
            m_lines.replace(row, kForeign, qint64(foreign ? 1 : 0));
            m_lines.replace(row, kUnknown, qint64(0));
            // Another foreign-currency account: its amounts are typed again in its currency.
            if (foreign && account != before) clearAmounts(row);
            // A local account has rate 1 and keeps its amounts.
            if (!foreign) m_lines.replace(row, kRate, Decimal(1));
        } else {
            m_lines.replace(row, kDescription, QString());   // stays as typed; the line check refuses it
        }
        m_model->refreshRow(row);
        recomputeTotals();
    }
    // A line that already has an amount gets its distribution now.
    const Decimal debit = m_lines.value(row, kDebit).toDecimal();
    const Decimal credit = m_lines.value(row, kCredit).toDecimal();
    if ((debit.signum() > 0 || credit.signum() > 0) && m_lines.value(row, kDistribution).toString().isEmpty())
        acceptAmount(row, debit.signum() > 0 ? Side::Debit : Side::Credit);
}

void cofpediasiLines::clearAmounts(int row) {
    m_lines.replace(row, kDebit, Decimal());
    m_lines.replace(row, kCredit, Decimal());
    m_lines.replace(row, kRate, Decimal(1));
}

// Lets the user pick an account for the line; false when the search ends without a choice, with
// the line unchanged and the focus back on its first cell.
bool cofpediasiLines::searchAccount(int row) {
    if (row < 0 || row >= m_lines.rowCount()) return false;
    const QString centre = m_lines.value(row, kCentre).toString().trimmed();
    BUSQUEDAS s(m_editor);
    entries::prepareAccountSearch(s, QStringLiteral("cocatalogo c LEFT JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda"),
                                  m_settings.prp_imputmasca);
    s.prp_filtrardatos = QStringLiteral("c.cauxiliarc = 'S'");
    if (m_settings.prp_bcentrocosto && !centre.isEmpty()) {
        s.prp_filtrardatos += QStringLiteral(" AND c.ccentrocos = 'S'"
                                             " AND c.ccuentacon IN (SELECT ccuentadis FROM codisdptcd WHERE ccodcentro = ?)");
        s.prp_filtrarparams = {centre};
    }
    s.prp_ordeninicial = fnc_eselcliente(QStringLiteral("0087")) ? 2 : 1;
    if (s.show() != 1) {
        focusFirstCell(row);
        return false;
    }
    const QString account = fun_elimascara(s.prp_valorllave.toString());
    QString description;
    bool foreign = false;
    // Called for the description and the currency alone: the centre is left out because the search
    // filter has already applied it.
    lookUpAccount(account, QString(), &description, &foreign);
    m_lines.replace(row, kAccount, account);
    m_lines.replace(row, kDescription, description);
    m_lines.replace(row, kForeign, qint64(foreign ? 1 : 0));
    m_lines.replace(row, kUnknown, qint64(0));
    if (foreign) clearAmounts(row);
    m_lines.replace(row, kRate, Decimal(1));
    m_model->refreshRow(row);
    recomputeTotals();
    setCurrentLine(row, kDebit);
    setFocus(Qt::OtherFocusReason);
    return true;
}

// Matters only when accounts are tied to centres and prp_utilcencos is off. Answering No keeps the
// account, and checkLines later looks it up under the new centre.
void cofpediasiLines::centreAccepted(int row) {
    if (!m_editing || !m_settings.prp_bcentrocosto || m_settings.prp_utilcencos) return;
    if (m_lines.value(row, kCentre).toString().trimmed().isEmpty()) return;
    if (m_lines.value(row, kAccount).toString().isEmpty()) return;
    if (!Dialogs::current().question(QStringLiteral("La cuenta contable será sustituida por un valor en blanco(vacio)?"),
                                     m_editor->windowTitle(), Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Stop))
        return;
    m_lines.replace(row, kAccount, QString());
    m_lines.replace(row, kDescription, QString());
    m_lines.replace(row, kForeign, qint64(0));
    m_model->refreshRow(row);
}

// ---------------------------------------------------------------------------- amounts

void cofpediasiLines::amountEdited(int row, Side side) {
    if (g_busy) return;
    // Entering one side empties the other, so that an edited line carries a debit or a credit, not
    // both.
    m_lines.replace(row, side == Side::Debit ? kCredit : kDebit, Decimal());
    acceptAmount(row, side);
}

// Works on an amount already stored in the line: a negative one becomes zero, and a positive one
// without a distribution opens the distribution dialog.
void cofpediasiLines::acceptAmount(int row, Side side) {
    Busy busy(g_busy);
    if (busy.reentered() || row < 0 || row >= m_lines.rowCount()) return;
    const QString field = side == Side::Debit ? kDebit : kCredit;
    Decimal value = m_lines.value(row, field).toDecimal();
    if (value.isNegative()) {
        value = Decimal();
        m_lines.replace(row, field, value);
    }
    emit amountAccepted();
    recomputeTotals();
    if (value.signum() > 0 && m_lines.value(row, kDistribution).toString().isEmpty()) {
        // The dialog is given the total of the opposite side, so the totals have to be fresh,
        // hence the recomputeTotals above.
        const Decimal total = side == Side::Debit ? m_totals.vpbn_montohaber : m_totals.vpbn_montodebit;
        cofpmodcco dialog(m_editor, masked(m_lines.value(row, kAccount).toString()), QStringLiteral("CONTA"), QString(),
                          false, total);
        dialog.exec();
        const QString name = dialog.prp_nombrecurs.trimmed();
        if (!name.isEmpty() && m_session.has(name)) {
            Cursor& list = m_session.cursor(name);
            if (!list.isEmpty() && list.value(0, QStringLiteral("ntipodistr")).toInt() == 2)
                m_lines.replace(row, field, list.sum(QStringLiteral("nporcentaj")));
            m_lines.replace(row, kDistribution, name);
            // The line may have moved, so the refresh below must use its new row.
            row = placeDistributedLast(row);
        }
    }
    m_model->refreshRow(row);
    recomputeTotals();
}

void cofpediasiLines::openForeignAmount(int row, Side side, const Decimal& foreignAmount) {
    if (row < 0 || row >= m_lines.rowCount()) return;
    commitPendingEdit();
    cofpmonext dialog(m_editor, masked(m_lines.value(row, kAccount).toString()), m_settings.prp_nmesconact,
                      m_settings.prp_nmescierre, m_settings.prp_nfinperiod, m_settings.prp_niniperiod,
                      m_settings.prp_cactivartc, m_lines.value(row, kRate).toDecimal(), foreignAmount,
                      side == Side::Debit ? QStringLiteral("D") : QStringLiteral("C"));
    dialog.exec();
    // The side comes from the dialog, not from the cell it was opened from, so the amount may land
    // in the other column; the opposite side is set to zero.
    const bool debit = dialog.prp_tipomovimi == QLatin1String("D");
    m_lines.replace(row, kDebit, debit ? dialog.prp_nmontocolo : Decimal());
    m_lines.replace(row, kCredit, debit ? Decimal() : dialog.prp_nmontocolo);
    m_lines.replace(row, kRate, dialog.prp_ntipocambi);
    m_model->refreshRow(row);
    setCurrentLine(row, debit ? kDebit : kCredit);
    acceptAmount(row, debit ? Side::Debit : Side::Credit);
}

// ---------------------------------------------------------------------------- lines

int cofpediasiLines::placeDistributedLast(int row) {
    const qint64 followed = row >= 0 ? m_lines.value(row, kNumber).toInt() : -1;
    const int column = std::max(currentIndex().column(), 0);
    std::vector<Cursor::Row> plain, distributed;
    const int at = m_lines.columnIndex(kDistribution);
    for (const Cursor::Row& r : m_lines.rows())
        (r[size_t(at)].toString().trimmed().isEmpty() ? plain : distributed).push_back(r);
    m_lines.clear();
    for (auto& r : plain) m_lines.append(std::move(r));
    for (auto& r : distributed) m_lines.append(std::move(r));
    m_model->refresh();
    int moved = -1;
    for (int r = 0; r < m_lines.rowCount(); ++r)
        if (m_lines.value(r, kNumber).toInt() == followed) moved = r;
    if (moved >= 0) setCurrentLine(moved, fieldAt(column));
    return moved;
}

// Gives 1 to n in the present row order, which keeps the numbers unique after a deletion.
void cofpediasiLines::renumber() {
    for (int r = 0; r < m_lines.rowCount(); ++r) m_lines.replace(r, kNumber, qint64(r + 1));
}

// The new number is one above the count, which is free as long as the lines are numbered 1 to n,
// in whatever order.
void cofpediasiLines::addEmptyLine() {
    m_lines.appendNamed({{kAccount, QString()}, {kDescription, QString()}, {QStringLiteral("ctipomovim"), QString()},
                         {kDebit, Decimal()}, {kCredit, Decimal()}, {kDocument, QString()}, {kDetail, QString()},
                         {kRate, Decimal(1)}, {kForeign, qint64(0)}, {kNumber, qint64(m_lines.rowCount() + 1)},
                         {kDistribution, QString()}, {kCentre, QString()}, {kUnknown, qint64(0)},
                         {QStringLiteral("ctipasient"), QString()}, {QStringLiteral("cnumasient"), QString()}});
    // The new line has no distribution, so it ends up ahead of the distributed ones and not
    // necessarily last.
    const int row = placeDistributedLast(m_lines.rowCount() - 1);
    setCurrentLine(row, fieldAt(0));
    recomputeTotals();
}

// Adds nothing while a line is incomplete, as checkLines then shows the reason and returns false.
bool cofpediasiLines::addLine() {
    if (!m_editing || !checkLines()) return false;
    // The texts are read before the insertion, since the last row may be another one afterwards.
    const int last = m_lines.rowCount() - 1;
    const QString document = last >= 0 ? m_lines.value(last, kDocument).toString() : QString();
    const QString detail = last >= 0 ? m_lines.value(last, kDetail).toString() : QString();
    recomputeTotals();
    addEmptyLine();
    const int row = currentLine();
    m_lines.replace(row, kDocument, document);
    m_lines.replace(row, kDetail, detail);
    // The new line balances the entry.
    const Decimal debit = m_totals.vpbn_montodebit;
    const Decimal credit = m_totals.vpbn_montohaber;
    // Debits of 100 against credits of 60 put 40 in the new credit. A balanced entry leaves both
    // at zero, and checkLines refuses that line until it has an amount.
    if (debit < credit) m_lines.replace(row, kDebit, credit - debit);
    else if (debit > credit) m_lines.replace(row, kCredit, debit - credit);
    m_model->refreshRow(row);
    recomputeTotals();
    focusFirstCell(row);
    return true;
}

void cofpediasiLines::deleteCurrentLine() {
    // The last remaining line cannot be deleted, so an edited entry keeps at least one.
    if (!m_editing || m_lines.rowCount() <= 1) return;
    const int row = currentLine();
    if (row < 0) return;
    const QString list = m_lines.value(row, kDistribution).toString().trimmed();
    // The distribution list is a cursor of the session known by the name in this row, so it is
    // closed before the row goes.
    if (!list.isEmpty()) m_session.close(list);
    m_lines.remove(row);
    renumber();
    m_model->refresh();
    setCurrentLine(m_lines.rowCount() - 1, fieldAt(0));
    recomputeTotals();
}

// Stops at the first line whose account is not found or whose debit and credit add up to zero,
// makes it current and shows the message. It runs one query per line with an account; an empty
// grid passes.
bool cofpediasiLines::checkLines() {
    for (int r = 0; r < m_lines.rowCount(); ++r) {
        const QString account = m_lines.value(r, kAccount).toString();
        const QString centre = m_lines.value(r, kCentre).toString().trimmed();
        const bool underCentres = m_settings.prp_bcentrocosto && !centre.isEmpty();
        const bool found = lookUpAccount(account, centre);
        const bool noAmount = (m_lines.value(r, kDebit).toDecimal() + m_lines.value(r, kCredit).toDecimal()).isZero();
        if (found && !noAmount) continue;
        const QString text = QStringLiteral("Error al ingresar Detalles en el Asiento Cuenta # ") + masked(account)
                             + (underCentres ? QStringLiteral(" Considere el rango de las cuentas contables de centros"
                                                              " de costo o diferencias en montos")
                                             : QStringLiteral(" Considere diferencias en montos"));
        setCurrentLine(r, fieldAt(0));
        Dialogs::current().message(text, kCheckTitle, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

// Adds up afresh instead of adjusting, so it can be called after any change. The difference is
// debits minus credits, negative when the credits are larger.
void cofpediasiLines::recomputeTotals() {
    Totals t;
    for (int r = 0; r < m_lines.rowCount(); ++r) {
        t.vpbn_montodebit += m_lines.value(r, kDebit).toDecimal();
        t.vpbn_montohaber += m_lines.value(r, kCredit).toDecimal();
    }
    t.vpbn_diferencia = t.vpbn_montodebit - t.vpbn_montohaber;
    t.vpbn_numelineas = m_lines.rowCount();
    // Stored before the signal, so that a slot reading the totals gets the new ones.
    m_totals = t;
    emit totalsChanged();
}
