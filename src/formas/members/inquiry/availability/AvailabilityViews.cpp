/*
 * Builds two forms that show how much credit is available, one for a single credit line and one
 * listing the lines together, and fills their grids from cursors held by the session. The
 * constructors give the grids and boxes object names, and the single-line form later finds its
 * widgets by those names. Data arrives by two paths: met_cuadragridsdispo binds the cursors to the
 * grids and refills the line list, while showFigures puts figures worked out elsewhere into the
 * boxes. A line picked by the user leaves the form as the lineChosen signal; nothing here
 * recalculates.
 */
#include "AvailabilityViews.h"

#include "FormParts.h"

#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "db/DataSession.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Column = CursorTableModel::Column;
using Kind = CursorTableModel::Kind;

// Field names go through Latin-1 and headers through UTF-8, because headers carry accents such as
// "Código". Kind::Amount is the only difference from textColumn.
Column amountColumn(const char* field, const char* header, int width) {
    return {QString::fromLatin1(field), QString::fromUtf8(header), width, Kind::Amount};
}
Column textColumn(const char* field, const char* header, int width) {
    return {QString::fromLatin1(field), QString::fromUtf8(header), width, Kind::Text};
}

// A figure in blue when favourable and red otherwise.
void paint(QWidget* box, bool favourable) {
    // Works on a copy of the box's palette, so its other colours stay as they were. Setting the
    // role without a colour group covers the disabled state too, so a box that showFigures
    // disables still shows its blue or red.
    QPalette p = box->palette();
    p.setColor(QPalette::Text, favourable ? Qt::blue : Qt::red);
    box->setPalette(p);
}

}  // namespace

frmdispocredi::frmdispocredi(QWidget* parent) : frmformsimple(parent), m_lines(new QComboBox(this)), m_kind(new QLabel(this)) {
    setObjectName(QStringLiteral("frmdispocredi"));
    setKeepsOwnCaption(true);
    setWindowTitle(QString::fromUtf8("Disponible de crédito por línea"));
    m_lines->setObjectName(QStringLiteral("cmblineas"));
    m_lines->setToolTip(QString::fromUtf8("Línea de crédito"));
    m_kind->setObjectName(QStringLiteral("lbttipdispo"));
    QFont bold = m_kind->font();
    bold.setBold(true);
    m_kind->setFont(bold);
    // Measured with the bold font set just above, since bold text is wider; the label keeps room
    // for kNoCriterion plus 8 pixels, even while a shorter kind is shown.
    m_kind->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(availability::kNoCriterion) + 8);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("Línea:"), this));
    top->addWidget(m_lines, 1);
    top->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    top->addWidget(m_kind);
    layout->addLayout(top);

    auto* figures = new QGridLayout;
    // Each caption and box pair takes two grid columns, so column 1 puts its label in grid column
    // 2 and its box in 3. The name given here is the one box() searches for. The boxes only
    // display, so they are read-only and take no focus.
    auto addBox = [&](const char* name, const char* caption, int row, int column) {
        auto* box = new txtmontost(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        figures->addWidget(label, row, column * 2);
        figures->addWidget(box, row, column * 2 + 1);
    };
    auto* savings = formparts::readOnlyGrid(this, "grdproductos1");
    auto* available = formparts::readOnlyGrid(this, "grdproductos2");
    auto* loans = formparts::readOnlyGrid(this, "grdcreditos");
    layout->addWidget(new QLabel(QStringLiteral("Ahorros que cuentan"), this));
    layout->addWidget(savings, 1);
    layout->addWidget(new QLabel(QStringLiteral("Disponible por producto"), this));
    layout->addWidget(available, 1);
    layout->addWidget(new QLabel(QString::fromUtf8("Créditos que rebajan el disponible"), this));
    layout->addWidget(loans, 1);
    addBox("txttotalpro1", "Total ahorros:", 0, 0);
    addBox("txttotalpro2", "Total disponible:", 0, 1);
    addBox("txttotalcredi", "Total créditos:", 1, 0);
    addBox("txtmontost4", "Incremento por antigüedad (%):", 1, 1);
    addBox("txtcapapago", "Capacidad de pago:", 2, 0);
    addBox("txtdisponeto", "Disponible neto:", 2, 1);
    layout->addLayout(figures);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(formparts::exitButton(this));
    layout->addLayout(buttons);
    // QComboBox::activated fires only when the user picks an entry, so refilling the list from
    // code does not announce a line. The signal carries the code stored as item data, not the
    // "code - detail" text.
    connect(m_lines, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) emit lineChosen(m_lines->itemData(index).toString());
    });
    setTabOrder(m_lines, savings);
    setTabOrder(savings, available);
    setTabOrder(available, loans);
    resize(640, 620);
}

// The search is by object name and type, and gives null when nothing matches. Callers use the
// result directly, so a name changed in the constructor must change in them as well.
CursorGrid* frmdispocredi::grid(const char* name) const { return findChild<CursorGrid*>(QString::fromLatin1(name)); }
txtmontost* frmdispocredi::box(const char* name) const { return findChild<txtmontost*>(QString::fromLatin1(name)); }

void frmdispocredi::fillLines(const Cursor& lines, const QString& code) {
    // Clearing and adding items moves the current index; the combo's signals stay blocked until
    // the function returns.
    const QSignalBlocker quiet(m_lines);
    m_lines->clear();
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString line = lines.value(r, QStringLiteral("ccodigolin")).toString().trimmed();
        m_lines->addItem(line + QStringLiteral(" - ") + lines.value(r, QStringLiteral("cdetalleli")).toString().trimmed(), line);
    }
    const int at = m_lines->findData(code);
    m_lines->setCurrentIndex(at >= 0 ? at : (m_lines->count() ? 0 : -1));
}

// Values, enabled states and colours are all taken from the figures as given; a new rule for them
// belongs where the structure is filled.
void frmdispocredi::showFigures(const availability::OneLineFigures& f) {
    box("txtmontost4")->setValue(f.bonus);
    box("txtcapapago")->setValue(f.capacity);
    box("txttotalpro1")->setValue(f.totalSavings);
    box("txttotalpro2")->setValue(f.totalAvailable);
    box("txttotalcredi")->setValue(f.totalLoans);
    box("txtdisponeto")->setValue(f.net);
    box("txtcapapago")->setEnabled(f.capacityEnabled);
    box("txtdisponeto")->setEnabled(f.netEnabled);
    paint(box("txtcapapago"), f.capacityFavourable);
    paint(box("txtdisponeto"), f.netFavourable);
    m_kind->setText(f.kind);
}

frmtodasdispo::frmtodasdispo(QWidget* parent) : frmformsimple(parent), m_grid(formparts::readOnlyGrid(this, "grdtodasdispo")) {
    setObjectName(QStringLiteral("frmtodasdispo"));
    setKeepsOwnCaption(true);
    setWindowTitle(QString::fromUtf8("Disponible de crédito de todas las líneas"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(formparts::exitButton(this));
    layout->addLayout(buttons);
    resize(920, 360);
}

namespace availability {

// View "1" fills the single-line form and any other value the all-lines form. Only the chosen
// form's pointer is used, so the other may be null. The cursors of that view must already be in
// the session.
void met_cuadragridsdispo(const QString& view, DataSession& session, frmdispocredi* one, frmtodasdispo* all) {
    // The grid is handed the address of the session's own cursor. The refresh comes last, once
    // both source and columns are set.
    auto bind = [&](CursorGrid* grid, const QString& cursor, const QList<Column>& columns) {
        grid->setSource(&session.cursor(cursor));
        grid->rows()->setColumns(columns);
        grid->refresh();
    };
    if (view == QLatin1String("1")) {
        bind(one->grid("grdproductos1"), kSavings,
             {textColumn("ccoddeducc", "Documento", 110), textColumn("cdesdeducc", "Detalle", 220), amountColumn("nmtoprinci", "Saldo", 130)});
        bind(one->grid("grdproductos2"), kAvailable,
             {textColumn("ccoddeducc", "Documento", 110), textColumn("cdesdeducc", "Detalle", 220),
              amountColumn("npordispon", "% Disponible", 100), amountColumn("ndisponible", "Saldo", 130)});
        bind(one->grid("grdcreditos"), kLoans, {textColumn("cnumoperac", "Documento", 110), amountColumn("nsaldocred", "Saldo", 130)});
        // The current code is read into a string before fillLines clears the list, which is how
        // the user's line survives a reload.
        one->fillLines(session.cursor(kLines), one->lines()->currentData().toString());
        return;
    }
    bind(all->grid(), kAllLines,
         {textColumn("cnumoperac", "Código", 90), textColumn("cdetalleli", "Detalle", 220), textColumn("ctipodispo", "Tipo", 90),
          amountColumn("ntotalahorros", "Ahorros", 110), amountColumn("ntotalahorrocomp", "Dispo_bruto", 110),
          amountColumn("ntotalcreditos", "Creditos", 110), amountColumn("ndiferencia", "Dispo_Neto", 110)});
}

}  // namespace availability
