/*
 * Shows one list of drafts in a grid with a mark column, as the member's page or the all-members
 * page. The grid displays m_cursor, a copy of the rows, while the marks that count live in the
 * caller's DraftRows, reached through m_rows. Every change of a mark therefore writes both, by the
 * same row index, and showRows() must be called again whenever the rows are reloaded. The page
 * neither reads nor passes drafts: its two buttons only emit signals for its owner.
 */
#include "DraftsPage.h"

#include "clases/controls/PictureButton.h"
#include "clases/grid/MarkColumnModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The mark column open or locked (the all-members page loaded while a member is chosen).
class DraftMarkModel : public MarkColumnModel {
public:
    using MarkColumnModel::MarkColumnModel;
    bool marksOpen = true;
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = MarkColumnModel::flags(index);
        // Only the mark column loses its check flag; the other cells keep what the base model
        // gives them. This stops marking by the user in the grid, not writes made by code.
        if (index.column() == markColumn() && !marksOpen) f &= ~Qt::ItemIsUserCheckable;
        return f;
    }
};

namespace cashdesk::drafts {

namespace {

// Reads the literals as UTF-8, which the accented headings such as "Operación" need.
QString s(const char* t) { return QString::fromUtf8(t); }

using Kind = CursorTableModel::Kind;
// One grid column; field is the cursor's column name and ties the heading to its value.
struct Shown {
    const char* field;
    const char* heading;
    int width;
    Kind kind;
};
// The grid's columns after the mark (and, on the all-members page, the member's name).
const Shown kColumns[] = {
    {"nconstrans", "# Giro", 70, Kind::Integer},          {"tipo", "Tipo Giro", 75, Kind::Text},
    {"cnumoperac", "# Operación", 95, Kind::Text},        {"cdetalleli", "Línea / Producto", 170, Kind::Text},
    {"cdetaconce", "Concepto", 140, Kind::Text},          {"cdetatipab", "Tipo de Abono", 120, Kind::Text},
    {"nmontotran", "Monto del Giro", 110, Kind::Amount},  {"namorprinc", "Amortización", 100, Kind::Amount},
    {"ninteresco", "Int. Período", 95, Kind::Amount},     {"ninteresmo", "Int. Morat.", 90, Kind::Amount},
    {"nmonpoliza", "Poliza", 80, Kind::Amount},           {"nmontcargo", "Cargos", 80, Kind::Amount},
    {"nintcormor", "Int Corr. Mora", 110, Kind::Amount},  {"dfechacrea", "Fecha", 150, Kind::DateTime},
};

// The values appended must follow the order of names: mark, member's name, then kColumns from top
// to bottom. The compiler does not check this, so a column added to the table needs its value at
// the same place here, or headings and values shift apart.
Cursor cursorOf(const DraftRows& rows) {
    QStringList names{s("marcado"), s("cnombreaso")};
    for (const Shown& c : kColumns) names << s(c.field);
    Cursor out(names);
    for (const DraftRow& r : rows)
        out.append({r.marcado, r.cnombreaso, r.nconstrans, r.tipo, r.cnumoperac, r.cdetalleli, r.cdetaconce, r.cdetatipab,
                    r.nmontotran, r.namorprinc, r.ninteresco, r.ninteresmo, r.nmonpoliza, r.nmontcargo, r.nintcormor,
                    r.dfechacrea});
    out.first();
    return out;
}

}  // namespace

DraftsPage::DraftsPage(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(kind == Kind::Member ? s("Page4") : s("Page2"));
    auto* layout = new QVBoxLayout(this);
    // Filled with no rows, so the model has a cursor with all its columns from the start. The
    // model keeps working on this member's address when showRows() assigns new content.
    m_cursor = cursorOf({});
    m_model = new DraftMarkModel(&m_cursor, s("marcado"), this);
    QList<CursorTableModel::Column> columns{{s("marcado"), QString(" "), 24}};
    // The type is written out because inside this class Kind means the page's own enum, which
    // hides the alias used for the column table. The cursor carries the name on both pages; only
    // this one shows it.
    if (kind == Kind::AllMembers) columns.push_back({s("cnombreaso"), s("Cliente"), 200, CursorTableModel::Kind::Text});
    for (const Shown& c : kColumns) columns.push_back({s(c.field), s(c.heading), c.width, c.kind});
    m_model->setColumns(columns);
    // Ignores a mark when no list is attached or the row lies outside it; otherwise indexing
    // m_rows would go wrong.
    m_model->onMark = [this](int row, bool marked) {
        if (!m_rows || row < 0 || row >= int(m_rows->size())) return;
        (*m_rows)[size_t(row)].marcado = marked ? 1 : 0;
        m_cursor.replace(row, s("marcado"), marked ? 1 : 0);
    };

    gridGiros = new QTableView(this);
    gridGiros->setObjectName(s("gridGiros"));
    gridGiros->setModel(m_model);
    gridGiros->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGiros->setSelectionMode(QAbstractItemView::SingleSelection);
    gridGiros->verticalHeader()->hide();
    // Tab leaves the grid for the buttons; the arrows move between rows.
    gridGiros->setTabKeyNavigation(false);
    for (int i = 0; i < columns.size(); ++i) gridGiros->setColumnWidth(i, columns[i].width);
    layout->addWidget(gridGiros);

    auto* row = new QHBoxLayout;
    if (kind == Kind::Member) {
        chkMarcarTodos = new QCheckBox(s("Marcar Todos"), this);
        chkMarcarTodos->setObjectName(s("chkMarcarTodos"));
        // The toggled signal also fires when code changes the box, so a setChecked() that alters
        // its state re-marks the whole list.
        connect(chkMarcarTodos, &QCheckBox::toggled, this, [this](bool on) { markAll(on); });
        row->addWidget(chkMarcarTodos);
    }
    row->addStretch();
    cmdgrabar_giros = pictureButton(this, s("cmdgrabar_giros"), QStyle::SP_DialogApplyButton,
                                    s("Pasar los giros marcados al recibo"));
    m_refresh = pictureButton(this, kind == Kind::Member ? s("cmdgirosocio") : s("cmdtodosgiros"), QStyle::SP_BrowserReload,
                              s("Refresca los datos "));
    row->addWidget(cmdgrabar_giros);
    row->addWidget(m_refresh);
    layout->addLayout(row);
    connect(cmdgrabar_giros, &QPushButton::clicked, this, &DraftsPage::passClicked);
    connect(m_refresh, &QPushButton::clicked, this, &DraftsPage::refreshClicked);

    // Tab order is the grid, the check box where the page has one, the pass button, then refresh.
    setTabOrder(gridGiros, chkMarcarTodos ? static_cast<QWidget*>(chkMarcarTodos) : cmdgrabar_giros);
    if (chkMarcarTodos) setTabOrder(chkMarcarTodos, cmdgrabar_giros);
    setTabOrder(cmdgrabar_giros, m_refresh);
}

void DraftsPage::showRows(DraftRows* rows, bool marksOpen) {
    // Only the pointer is kept: the vector must stay alive while the page shows it, and one that
    // changes size needs a new call. Null gives an empty grid in which marks are ignored.
    m_rows = rows;
    m_cursor = cursorOf(rows ? *rows : DraftRows());
    m_model->marksOpen = marksOpen;
    m_model->setSource(&m_cursor);
    // Puts the cursor on the first row so the arrow keys work at once; an empty list has no row to
    // choose.
    if (m_cursor.rowCount() > 0) gridGiros->setCurrentIndex(m_model->index(0, 0));
}

// Writes the rows and the grid's copy directly, without going through onMark, and refreshes the
// model once after the loop. The current row then returns to the first.
void DraftsPage::markAll(bool marked) {
    if (!m_rows) return;
    for (size_t r = 0; r < m_rows->size(); ++r) {
        (*m_rows)[r].marcado = marked ? 1 : 0;
        m_cursor.replace(int(r), s("marcado"), marked ? 1 : 0);
    }
    m_model->refresh();
    if (m_cursor.rowCount() > 0) gridGiros->setCurrentIndex(m_model->index(0, 0));
}

}  // namespace cashdesk::drafts
