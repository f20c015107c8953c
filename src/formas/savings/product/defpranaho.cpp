/*
 * Edits a product's month ranges in a modal dialog over one session cursor, which the grid shows
 * and edits. load fills the cursor and sets the limits of single cells, while save compares the
 * lines with each other and then rewrites the product's rows in the table. addLine, deleteLine and
 * save each commit the pending cell edit before they touch the cursor, or a value still being
 * typed would be missed. Line changes stay in the cursor until save, so Salir leaves the table as
 * it was.
 */
#include "defpranaho.h"

#include "clases/forms/InstalmentRangesGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCursor = QStringLiteral("curranahorr");
const QString kTitle = QStringLiteral("Mensaje del sistema");
// The order is fixed: other methods read and append by position, with 0 for the month from, 1 for
// the month to and 2 for the percentage, as in the SELECT of load.
const QStringList kColumns = {QStringLiteral("nmesdesde"), QStringLiteral("nmeshasta"), QStringLiteral("nporcentaj")};

}  // namespace

// The code is trimmed once here, so the SELECT, the DELETE and the INSERT all use the same key.
defpranaho::defpranaho(const QString& product, QWidget* caller) : frmformsimple(caller), m_product(product.trimmed()) {
    setObjectName(QStringLiteral("defpranaho"));
    setWindowTitle(QStringLiteral("Rangos de Porcentajes por Tiempo"));
    setKeepsOwnCaption(true);
    setModal(true);
    setCaller(caller);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblproducto"));
    m_grid = new InstalmentRangesGrid(this);
    m_grid->setObjectName(QStringLiteral("grdrangos"));
    auto* buttons = new QHBoxLayout;
    const struct { const char* name; const char* caption; void (defpranaho::*action)(); } actions[] = {
        {"cmdagregar", "Agregar línea", &defpranaho::addLine},
        {"cmdborrar", "Borrar línea", &defpranaho::deleteLine},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), this);
        b->setObjectName(QString::fromLatin1(a.name));
        // Qt makes push buttons in a dialog auto-default, so Enter could press one; switching it
        // off keeps Enter from adding or deleting a line by accident.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, a.action);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* store = new QPushButton(QStringLiteral("Grabar"), this);
    store->setObjectName(QStringLiteral("cmdgrabar"));
    store->setAutoDefault(false);
    connect(store, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful save; otherwise it stays open with the lines
        // as edited.
        if (save()) accept();
    });
    auto* leave = new QPushButton(QStringLiteral("Salir"), this);
    leave->setObjectName(QStringLiteral("cmdsalir"));
    leave->setAutoDefault(false);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(store);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(460, 320);
}

Cursor& defpranaho::lines() { return session().cursor(kCursor); }

bool defpranaho::load() {
    m_label->setText(QStringLiteral("Producto: ") + m_product);
    Cursor& rows = lines();
    if (sqlqry(QStringLiteral("SELECT nmesdesde, nmeshasta, nporcentaj FROM deranahorr WHERE ccodeductm = ? ORDER BY nmesdesde"),
               {m_product}, &rows) == 0) {
        prc_menerrorsql();
        return false;
    }
    // A result without columns gets them here, because the grid and addLine rely on all three even
    // when there are no lines.
    if (rows.columnCount() == 0) rows.reset(kColumns);
    m_grid->setSource(&rows);
    m_grid->setColumns(kColumns, {QStringLiteral("Meses desde"), QStringLiteral("Meses hasta"), QStringLiteral("Porcentaje")},
                       {110, 110, 110});
    CursorTableModel* model = m_grid->rows();
    model->setKind(kColumns[0], CursorTableModel::Kind::Integer);
    model->setKind(kColumns[1], CursorTableModel::Kind::Integer);
    model->setKind(kColumns[2], CursorTableModel::Kind::Amount);
    for (const QString& c : kColumns) model->setEditable(c, true);
    // Limits for one cell alone: a percentage from 0 to below 1000 (999.99 passes, 1000 does not)
    // and months from 0 to 9999. The order between lines is not checked here, since a range may be
    // inconsistent while its two months are being typed.
    model->setEditCheck([](int, const QString& field, const Value& v) {
        if (field == QLatin1String("nporcentaj")) return !v.toDecimal().isNegative() && v.toDecimal() < Decimal(1000);
        return v.toInt() >= 0 && v.toInt() <= 9999;
    });
    m_grid->refresh();
    return true;
}

void defpranaho::addLine() {
    m_grid->commitPendingEdit();
    Cursor& rows = lines();
    // The new line starts one month after the last one ends: after 1 to 12 it becomes 13 to 13
    // with percentage 0, and in an empty list 1 to 1. Both months are equal so that the line is
    // valid at once.
    const qint64 from = rows.isEmpty() ? 1 : rows.value(rows.rowCount() - 1, 1).toInt() + 1;
    const int row = rows.append({qint64(from), qint64(from), Decimal()});
    m_grid->refresh();
    m_grid->setCurrentRow(row);
    // Column 1 is the month to, the value the user normally has to raise next.
    m_grid->setCurrentIndex(m_grid->rows()->index(row, 1));
    setFocusTo(m_grid);
}

void defpranaho::deleteLine() {
    m_grid->commitPendingEdit();
    const int row = m_grid->currentRow();
    if (row < 0) return;
    lines().remove(row);
    m_grid->refresh();
}

QString defpranaho::brokenMessage() {
    return QStringLiteral("Los rangos deben ir en orden de meses, sin traslaparse, y con porcentajes positivos");
}

// Walks the lines in their cursor order, without sorting, and keeps the end of the previous range.
// With 1 to 12 followed by 12 to 24 it returns 1, because 12 is not above 12; with 13 to 24 it
// returns -1. Gaps between ranges are accepted, and so is an empty list.
int defpranaho::firstBrokenLine(const Cursor& rows) {
    qint64 previousTo = -1;
    // Starting previousTo at -1 lets the first range begin at month 0 but not at a negative month.
    for (int r = 0; r < rows.rowCount(); ++r) {
        const qint64 from = rows.value(r, 0).toInt(), to = rows.value(r, 1).toInt();
        if (from > to || from <= previousTo || rows.value(r, 2).toDecimal().isNegative()) return r;
        previousTo = to;
    }
    return -1;
}

bool defpranaho::save() {
    m_grid->commitPendingEdit();
    Cursor& rows = lines();
    Dialogs& d = Dialogs::current();
    if (const int broken = firstBrokenLine(rows); broken >= 0) {
        m_grid->setCurrentRow(broken);
        d.message(brokenMessage(), kTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    Connection& c = db();
    QString failure;
    {
        Transaction tx(c);
        // ok chains the steps: after a failure no further INSERT runs and the commit is not
        // attempted. With no lines left, only the DELETE is committed and the product ends up
        // without ranges.
        bool ok = tx.ok() && c.exec(QStringLiteral("DELETE FROM deranahorr WHERE ccodeductm = ?"), {m_product});
        for (int r = 0; ok && r < rows.rowCount(); ++r)
            ok = c.exec(QStringLiteral("INSERT INTO deranahorr (ccodeductm, nmesdesde, nmeshasta, nporcentaj) VALUES (?, ?, ?, ?)"),
                        {m_product, rows.value(r, 0).toInt(), rows.value(r, 1).toInt(), rows.value(r, 2).toDecimal().rounded(2)});
        if (ok) ok = tx.commit();
        if (!ok) failure = sqlErrorMessage(c);
    }
    // The message is shown after the block has ended, so tx no longer exists while the dialog
    // waits for the user.
    if (!failure.isEmpty()) {
        d.message(failure, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}
