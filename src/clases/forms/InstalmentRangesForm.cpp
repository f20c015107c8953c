/*
 * Builds the window, loads one owner's lines into a session cursor and lets the grid and buttons
 * edit that cursor until exitForm stores or drops the changes. A call to open comes first, as it
 * sets the owner and gives the grid its source, columns and cell limits. The button actions commit
 * an open cell editor before they read or change the cursor, and addLine and deleteLine refresh
 * the grid afterwards. Single cells are checked on edit, the rules between lines only on exit.
 */
#include "InstalmentRangesForm.h"

#include "InstalmentRangesGrid.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

InstalmentRangesForm::InstalmentRangesForm(InstalmentRangesSpec spec, QWidget* parent)
    : InstalmentRangesForm(std::move(spec), Texts(), parent) {}

InstalmentRangesForm::InstalmentRangesForm(InstalmentRangesSpec spec, Texts texts, QWidget* parent)
    : frmformsimple(parent), m_spec(std::move(spec)), m_texts(std::move(texts)) {
    setObjectName(QStringLiteral("frmActuTabla"));
    setModal(true);
    m_grid = new InstalmentRangesGrid(this);
    m_grid->setObjectName(QStringLiteral("grdrangos"));
    m_add = new QPushButton(QStringLiteral("Agregar línea"), this);
    m_add->setObjectName(QStringLiteral("cmdagregar"));
    m_delete = new QPushButton(QStringLiteral("Borrar línea"), this);
    m_delete->setObjectName(QStringLiteral("cmdborrar"));
    m_exit = new QPushButton(QStringLiteral("Salir"), this);
    m_exit->setObjectName(QStringLiteral("cmdsalir"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter pressed while editing
    // the grid could then trigger one.
    for (QPushButton* b : {m_add, m_delete, m_exit}) b->setAutoDefault(false);
    if (!m_texts.addTip.isEmpty()) m_add->setToolTip(m_texts.addTip);
    if (!m_texts.deleteTip.isEmpty()) m_delete->setToolTip(m_texts.deleteTip);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(440, 300);
    setTabOrder(m_grid, m_add);
    setTabOrder(m_add, m_delete);
    setTabOrder(m_delete, m_exit);

    connect(m_add, &QPushButton::clicked, this, [this] { addLine(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteLine(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { exitForm(); });
}

// Looked up by name on each call because FormGroup::addMember can switch the form to the group's
// session after construction; a reference kept from the constructor would belong to the earlier
// session.
Cursor& InstalmentRangesForm::lines() { return session().cursor(m_cursorName); }

bool InstalmentRangesForm::open(const QString& owner) {
    m_owner = owner.trimmed();
    Cursor& rows = lines();
    if (!instalmentranges::read(db(), m_spec, m_owner, rows)) {
        errorlog::recordLast(globals().vpbcnomfor, db());
        Dialogs::current().message(m_texts.readFailed, m_texts.title, m_texts.readFailedIcon);
        return false;
    }
    // An empty list is not a failure: the window still opens so that a first line can be added.
    if (rows.isEmpty()) Dialogs::current().message(m_texts.noRanges, m_texts.title, m_texts.noRangesIcon);
    m_grid->setSource(&rows);
    m_grid->setColumns({m_spec.fromColumn.toLower(), m_spec.toColumn.toLower(), m_spec.countColumn.toLower()},
                       m_texts.headers, {130, 130, 100});
    CursorTableModel* model = m_grid->rows();
    model->setKind(m_spec.fromColumn.toLower(), CursorTableModel::Kind::Amount);
    model->setKind(m_spec.toColumn.toLower(), CursorTableModel::Kind::Amount);
    model->setKind(m_spec.countColumn.toLower(), CursorTableModel::Kind::Integer);
    // Only the highest amount and the count are opened for editing; the lowest amount keeps the
    // value appendLine proposed.
    model->setEditable(m_spec.toColumn.toLower(), true);
    model->setEditable(m_spec.countColumn.toLower(), true);
    const QString count = m_spec.countColumn.toLower();
    // Zero passes here because new lines start with it, and firstBrokenLine rejects it on exit. A
    // count of 10000 or an amount of 1000000 is refused at once. The column name is captured by
    // value since the check outlives this call.
    model->setEditCheck([count](int, const QString& field, const Value& v) {
        if (field == count) return v.toInt() >= 0 && v.toInt() <= 9999;
        return !v.toDecimal().isNegative() && v.toDecimal() <= instalmentranges::largestAmount();
    });
    m_grid->refresh();
    return true;
}

void InstalmentRangesForm::commitPendingEdit() { m_grid->commitPendingEdit(); }

void InstalmentRangesForm::addLine() {
    commitPendingEdit();
    Cursor& rows = lines();
    int row = -1;
    // The order differs by mode: describe needs the new row to exist, so the append comes first
    // here, while the other branch audits before appending.
    if (m_auditNamesRange) {
        row = instalmentranges::appendLine(rows, m_spec, m_owner);
        GlobalState& g = globalsForUpdate();
        g.vpbcvaloan = m_owner;
        g.vpbcvaloac = instalmentranges::describe(rows, m_spec, row);
        pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, g.vpbcnomfor);
    } else {
        const auto& g = globals();
        pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, g.vpbcnomfor);
        row = instalmentranges::appendLine(rows, m_spec, m_owner);
    }
    m_grid->refresh();
    m_grid->setCurrentRow(row);
    // Column 1 is the highest amount, the first of the three that can be edited.
    m_grid->setCurrentIndex(m_grid->rows()->index(row, 1));
    setFocusTo(m_grid);
}

void InstalmentRangesForm::deleteLine() {
    commitPendingEdit();
    Cursor& rows = lines();
    const int row = m_grid->currentRow();
    if (row < 0) return;
    if (!instalmentranges::isLastLine(rows, m_spec, row)) {
        Dialogs::current().message(m_texts.middleLine, m_texts.title, m_texts.middleLineIcon);
    } else {
        rows.remove(row);
        // Keeps the numbers equal to the positions, on which the next appendLine relies when it
        // numbers by row count.
        instalmentranges::renumber(rows, m_spec);
    }
    m_grid->refresh();
    // After a refusal this moves to the last row; with no lines left the index is -1.
    m_grid->setCurrentRow(rows.rowCount() - 1);
    setFocusTo(m_grid);
}

bool InstalmentRangesForm::exitForm() {
    // Done before the question so that a value still being typed is part of what gets checked and
    // stored.
    commitPendingEdit();
    Dialogs& d = Dialogs::current();
    if (!d.question(m_texts.question, m_texts.questionTitle, Dialogs::OkCancel, Dialogs::Cancel)) {
        // The qualified call goes straight to the base class, past any override of reject. The
        // result is true because the window closes, though nothing was stored.
        frmformsimple::reject();
        return true;
    }
    Cursor& rows = lines();
    const int broken = instalmentranges::firstBrokenLine(rows, m_spec);
    // Row 0 is a valid answer, so only -1 means that the lines are in order.
    if (broken >= 0) {
        m_grid->setCurrentRow(broken);
        d.message(m_texts.broken, m_texts.title, m_texts.brokenIcon);
        return false;
    }
    QString message;
    if (!instalmentranges::replace(db(), m_spec, m_owner, rows, &message)) {
        // A missing owner is a refusal by our own check, not a failed statement, so it stays out
        // of the error log.
        if (message != instalmentranges::ownerMissingMessage(m_owner)) errorlog::recordLast(globals().vpbcnomfor, db());
        d.message(message, m_texts.title, Dialogs::Icon::Stop);
        return false;
    }
    accept();
    return true;
}
