/*
 * Runs a modal search: it checks the settings given as text, builds a SELECT from them, shows the
 * rows in a grid and hands back the one accepted. init() parses the columns, settles where the key
 * stands in the select list and makes the first read through buscar(). After that, typing or
 * choosing another column calls buscar() again, which refills m_rows, the cursor the grid shows.
 * aceptar() copies the current row and its key into the public results and closes the window, and
 * show() reports the outcome through the accept button's value.
 */
#include "BUSQUEDAS.h"

#include "clases/controls/InputMask.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/Runners.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

BUSQUEDAS::BUSQUEDAS(QWidget* parent)
    : QDialog(parent), botonbuscar(new AcceptButton(QStringLiteral("Aceptar"), this)),
      m_columnsBox(new QComboBox(this)), m_text(new txttexcarc(this)), m_grid(new CursorGrid(this)) {
    setObjectName(QStringLiteral("BUSQUEDAS"));
    setModal(true);
    botonbuscar->setObjectName(QStringLiteral("botonbuscar"));
    botonbuscar->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("botoncancelar"));
    // Keeps Enter with the accept button; an auto-default button becomes the default one while it
    // has the focus.
    cancel->setAutoDefault(false);
    m_columnsBox->setObjectName(QStringLiteral("cmbcampos"));
    m_text->setObjectName(QStringLiteral("txtbuscar"));
    m_grid->setObjectName(QStringLiteral("grdbusqueda"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSource(&m_rows);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Buscar por:"), this));
    top->addWidget(m_columnsBox);
    top->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(botonbuscar);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    m_text->installEventFilter(this);
    connect(m_text, &txttexcarc::userChanged, this, [this] { buscar(); });
    // The activated signal comes only from the user's choice, so setCurrentIndex() in init()
    // starts no extra read.
    connect(m_columnsBox, &QComboBox::activated, this, [this] {
        applyColumnMask();
        buscar();
        m_text->setFocus();
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { aceptar(); });
    connect(botonbuscar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid outlives the rows it shows (it goes with the window's children).
BUSQUEDAS::~BUSQUEDAS() { m_grid->setSource(nullptr); }

void BUSQUEDAS::refuse(const QString& why) {
    Dialogs::current().message(why, prp_titbusqueda.isEmpty() ? QStringLiteral("Búsqueda") : prp_titbusqueda,
                               Dialogs::Icon::Stop);
}

// The spec has no starting order, masks or row limit; those members keep the values they have.
void BUSQUEDAS::configure(const BusquedaSpec& spec) {
    prp_nombtabla = spec.prp_nombtabla;
    prp_tiposbusq = spec.prp_tiposbusq;
    prp_encabezados = spec.prp_encabezados;
    prp_anchos = spec.prp_anchos;
    prp_columnas = spec.prp_columnas;
    prp_campollave = spec.prp_campollave;
    prp_titbusqueda = spec.prp_titbusqueda;
    prp_filtrardatos = spec.prp_filtrardatos;
    prp_filtrarparams = spec.prp_filtrarparams;
}

std::optional<Value> BUSQUEDAS::pick(QWidget* parent, const BusquedaSpec& spec) {
    BUSQUEDAS s(parent);
    s.configure(spec);
    // A failed init() ends here without calling show(), which would run init() again and repeat
    // its message.
    if (!s.init() || s.show() != 1) return std::nullopt;
    return s.prp_valorllave;
}

bool BUSQUEDAS::init() {
    m_ready = false;
    m_items = selectlist::parse(prp_tiposbusq);
    const bool plausible = !prp_nombtabla.trimmed().isEmpty() && selectlist::isPlausibleSql(prp_nombtabla)
        && selectlist::isPlausibleSql(prp_tiposbusq) && selectlist::isPlausibleSql(prp_filtrardatos)
        && selectlist::isColumnName(prp_campollave) && !m_items.isEmpty();
    if (!plausible) {
        refuse(QStringLiteral("La búsqueda no está bien definida"));
        return false;
    }
    setWindowTitle(prp_titbusqueda);
    // Counted before the key may be added below, so an added key is read but not displayed. With
    // three items, prp_columnas = 2 shows two; 0 or 5 shows all three.
    const int shown = (prp_columnas > 0 && prp_columnas <= m_items.size()) ? prp_columnas : int(m_items.size());
    // Every column gets a name of its own in the result, so the grid finds it on both
    // engines; the key is added when the columns shown do not carry it.
    m_keyField = prp_campollave.trimmed().section(u'.', -1).toLower();
    // 0 means not found yet; the first column with the key's name wins. An unnamed expression in
    // second place becomes "columna2".
    m_keyPosition = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].resultName().isEmpty()) m_items[i].alias = QStringLiteral("columna%1").arg(i + 1);
        if (m_keyPosition == 0 && m_items[i].resultName() == m_keyField) m_keyPosition = i + 1;
    }
    if (m_keyPosition == 0) {
        m_items.append({prp_campollave.trimmed(), QString()});
        m_keyPosition = int(m_items.size());
    }

    const QStringList headers = prp_encabezados.split(u',');
    const QStringList widths = prp_anchos.split(u',');
    QStringList fields, heads;
    QList<int> sizes;
    m_columnsBox->clear();
    // value() gives an empty text past the end of a list, so a missing header is blank and a
    // missing width is 0. In the combo box a blank header is replaced by the expression.
    for (int i = 0; i < shown; ++i) {
        fields << m_items[i].resultName();
        heads << headers.value(i).trimmed();
        sizes << widths.value(i).trimmed().toInt();
        m_columnsBox->addItem(heads.last().isEmpty() ? m_items[i].expression : heads.last());
    }
    m_grid->setColumns(fields, heads, sizes);
    m_masks = prp_mascaras.isEmpty() ? QStringList() : prp_mascaras.split(u'&');
    // Out-of-range settings are pulled in: with two columns, 0 selects the first and 9 the second.
    // The bounds are in order because an empty item list was refused above.
    m_columnsBox->setCurrentIndex(std::clamp(prp_ordeninicial, 1, shown) - 1);
    applyColumnMask();
    m_ready = buscar();
    return m_ready;
}

// Text typed for the former column is dropped, as it may not fit the new mask. A column without a
// mask of its own gets an empty one: "99&&AA" leaves the second column unmasked.
void BUSQUEDAS::applyColumnMask() {
    m_text->setEntryMask(m_masks.value(m_columnsBox->currentIndex()).trimmed());
    m_text->clear();
}

bool BUSQUEDAS::buscar() {
    const int column = m_columnsBox->currentIndex();
    if (column < 0 || column >= m_items.size()) return false;
    QStringList select;
    for (const auto& item : m_items) select << item.text();
    // Both texts go in with a single arg() call, so a "%2" inside the column list would not be
    // taken for a place marker.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), prp_nombtabla);
    QStringList where;
    Params params;
    // The parentheses keep an OR inside the fixed condition from escaping the AND that joins it to
    // the search. Its values go in first, because its placeholders come first in the statement.
    if (!prp_filtrardatos.trimmed().isEmpty()) {
        where << u'(' + prp_filtrardatos + u')';
        params.insert(params.end(), prp_filtrarparams.begin(), prp_filtrarparams.end());
    }
    const QString typed = m_text->value().trimmed();
    if (!typed.isEmpty()) {
        where << QStringLiteral("lower(CAST(%1 AS VARCHAR)) LIKE ? ESCAPE '\\'").arg(m_items[column].expression);
        // Lower case on both sides makes the match ignore case: "Abc" is bound as "%abc%" and
        // found anywhere in the column. escapeLike() works together with the ESCAPE clause above.
        params.push_back(u'%' + text::escapeLike(typed.toLower()) + u'%');
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // By position: a join may hold the same column name in two tables.
    sql += QStringLiteral(" ORDER BY %1").arg(column + 1);
    // The key breaks ties, so equal values keep a steady order and the row limit cuts at a
    // definite place. Sorting by the second column with the key first gives "ORDER BY 2, 1".
    if (m_keyPosition != column + 1) sql += QStringLiteral(", %1").arg(m_keyPosition);
    sql += QStringLiteral(" LIMIT %1").arg(rowLimit);
    // On failure the rows are emptied before the error is reported, so none from an earlier search
    // can be accepted.
    if (sqlejec(nullptr, sql, params, &m_rows) != 1) {
        m_rows.clear();
        m_grid->refresh();
        prc_menerrorsql();
        return false;
    }
    m_rows.first();
    m_grid->refresh();
    return true;
}

void BUSQUEDAS::aceptar() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_rows.rowCount()) return;
    // The results are filled before accept() closes the window, since the caller reads them as
    // soon as show() returns.
    curbusqueda.reset(m_rows.columns());
    curbusqueda.append(m_rows.row(row));
    prp_valorllave = m_rows.value(row, m_keyField);
    botonbuscar->value = 1;
    accept();
}

int BUSQUEDAS::show() {
    // Clears an earlier acceptance, so a cancelled second run returns 0. The key and row of that
    // earlier run stay in place; callers must go by the return value.
    botonbuscar->value = 0;
    if (!m_ready && !init()) return 0;
    m_text->setFocus();
    exec();
    return botonbuscar->value;
}

bool BUSQUEDAS::eventFilter(QObject* watched, QEvent* event) {
    // Up and down in the search box move through the rows shown.
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = m_grid->currentRow() + (key == Qt::Key_Down ? 1 : -1);
            // From the last of three rows, Down gives 3 and is held at 2. The inner max keeps the
            // upper bound at 0 when there are no rows, as clamp needs bounds in order.
            m_grid->setCurrentRow(std::clamp(row, 0, std::max(m_rows.rowCount() - 1, 0)));
            // Returning true stops the key here, so the text box does not act on it too.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
