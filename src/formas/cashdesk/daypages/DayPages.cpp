/*
 * Builds the two pages that look back on the desk's day, binding their grids to cursors that the
 * window fills. Data comes in by cursor: the window writes into receipts() or documents() and then
 * calls the matching show method, without which the grid is not refreshed. Choosing a receipt runs
 * the other way: the page calls readLines to fill the second grid. Button presses leave through
 * public std::function members, each tested before the call, so the pages work with some of them
 * unset and hold no database code.
 */
#include "DayPages.h"

#include "DayActions.h"
#include "formas/cashdesk/desk/DeskBalances.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashdesk::daypages {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Marks the named fields as money for display. Counts and serial numbers such as nnumecuota and
// nnumconsec are deliberately left out of the lists passed here, since they are not amounts.
void amounts(CursorGrid* grid, std::initializer_list<const char*> fields) {
    for (const char* f : fields) grid->rows()->setKind(QString::fromLatin1(f), CursorTableModel::Kind::Amount);
}

// The edit triggers are switched off, so the cashier cannot start editing a cell and change the
// cursor behind the grid.
CursorGrid* readOnlyGrid(QWidget* parent, const char* name) {
    auto* grid = new CursorGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// The buddy ties the label to its control, so a mnemonic in the text, if there is one, moves the
// focus there.
QLabel* caption(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(s(text), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

DayReceiptsPage::DayReceiptsPage(QWidget* parent, const QString& memberWord) : QWidget(parent) {
    setObjectName(QStringLiteral("Page6"));
    auto* layout = new QVBoxLayout(this);
    m_gridRecibos = readOnlyGrid(this, "gridRecibos");
    // Fields, headings and widths are matched by position, six of each. The member's id is not
    // shown, yet chosenMember() reads it, so the receipts cursor must carry cidasociad as well.
    m_gridRecibos->setColumns({s("cnumrecibo"), s("cnombreaso"), s("cegreingre"), s("dfechacrea"), s("nmontotota"), s("asiento")},
                              {s("# Recibo"), memberWord.trimmed(), s("Tipo Recibo"), s("Fecha"), s("Monto Recibo"), s("Asiento")},
                              {100, 260, 90, 150, 120, 130});
    amounts(m_gridRecibos, {"nmontotota"});
    m_gridRecibos->rows()->setKind(s("dfechacrea"), CursorTableModel::Kind::DateTime);
    m_gridRecibos->setSource(&m_receipts);
    m_refresh = pictureButton(this, "cmdRefTrans", QStyle::SP_BrowserReload, s("Refresca los datos "));
    m_reprint = pictureButton(this, "Botonimpresora1", QStyle::SP_FileDialogDetailedView, s("Reimprimir Recibo"));
    // The desktop theme's printer icon is used where the theme has one; otherwise the style's icon
    // already on the button stays.
    m_reprint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), m_reprint->icon()));
    auto* top = new QHBoxLayout;
    top->addWidget(caption(this, "Recibos", m_gridRecibos));
    top->addStretch();
    top->addWidget(m_refresh);
    top->addWidget(m_reprint);
    layout->addLayout(top);
    layout->addWidget(m_gridRecibos, 1);

    m_gridTransDia = readOnlyGrid(this, "gridTransDia");
    // The sixteen fields must keep the order of the headings, which come from DeskBalances. A
    // change to that list has to be matched here, in the fields and in the widths.
    m_gridTransDia->setColumns({s("concepto"), s("cdetatipabo"), s("operacion"), s("producto"), s("nmontotran"), s("asiento"),
                                s("namorprinc"), s("ninteresco"), s("ninteresmo"), s("nmontotros"), s("nmonpoliza"),
                                s("nnumecuota"), s("ncuotadmin"), s("nsaldinter"), s("nsaldoactu"), s("nnumconsec")},
                               window::DeskBalances::detailHeadings(),
                               {160, 140, 100, 160, 100, 130, 100, 110, 110, 90, 90, 110, 90, 90, 100, 100});
    amounts(m_gridTransDia, {"nmontotran", "namorprinc", "ninteresco", "ninteresmo", "nmontotros", "nmonpoliza", "ncuotadmin",
                             "nsaldinter", "nsaldoactu"});
    m_gridTransDia->setSource(&m_lines);
    layout->addWidget(caption(this, "Transacciones del recibo", m_gridTransDia));
    layout->addWidget(m_gridTransDia, 1);

    // Moving to another row or column loads the lines of the receipt then chosen.
    connect(m_gridRecibos->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { receiptChosen(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (refresh) refresh();
    });
    // Nothing is reprinted while no receipt is chosen; the number is tested here so that the
    // window's callback does not receive an empty one.
    connect(m_reprint, &QPushButton::clicked, this, [this] {
        if (reprint && !chosenNumber().isEmpty()) reprint(chosenNumber(), chosenMember());
    });
    setTabOrder(m_refresh, m_reprint);
    setTabOrder(m_reprint, m_gridRecibos);
    setTabOrder(m_gridRecibos, m_gridTransDia);
}

// Call it after refilling receipts(). The first receipt becomes the current one; with an empty
// list no row is set, and the lines grid is emptied.
void DayReceiptsPage::showReceipts() {
    {
        // The first receipt's lines are read once, below, not by the moves of the refresh.
        const QSignalBlocker quiet(m_gridRecibos->selectionModel());
        m_gridRecibos->refresh();
        if (m_receipts.rowCount() > 0) m_gridRecibos->setCurrentRow(0);
    }
    // The blocked signals are also the ones by which the view learns that its selection moved, so
    // it has to be told to repaint, or the old highlight could stay on screen.
    m_gridRecibos->viewport()->update();
    // Called by hand because the block above kept the usual signal from arriving, and outside its
    // scope so that signals work again by then.
    receiptChosen();
}

QString DayReceiptsPage::chosenNumber() const {
    // The window can refill the cursor before the grid is refreshed, so the grid's row may lie
    // beyond the new rows. Both ends are checked, and a row outside the range counts as no choice.
    const int row = m_gridRecibos->currentRow();
    return row >= 0 && row < m_receipts.rowCount() ? m_receipts.value(row, "cnumrecibo").toString().trimmed() : QString();
}

QString DayReceiptsPage::chosenMember() const {
    const int row = m_gridRecibos->currentRow();
    return row >= 0 && row < m_receipts.rowCount() ? m_receipts.value(row, "cidasociad").toString().trimmed() : QString();
}

void DayReceiptsPage::receiptChosen() {
    const QString number = chosenNumber();
    // Cleared before anything is read, so that without a chosen receipt, or without a reader, the
    // previous receipt's lines do not stay on screen under the wrong number.
    m_lines.clear();
    if (!number.isEmpty() && readLines) readLines(number, &m_lines);
    m_gridTransDia->refresh();
}

DeskBalancesPage::DeskBalancesPage(QWidget* parent, Cursor* saldos) : QWidget(parent) {
    setObjectName(QStringLiteral("Page3"));
    auto* layout = new QVBoxLayout(this);
    m_gridSaldos = readOnlyGrid(this, "gridSaldos");
    m_gridSaldos->setColumns({s("cdescmoned"), s("nsaldoinic"), s("nsaldoefec"), s("nsaldodocu"), s("nminefecti"),
                              s("nmaxefecti"), s("nmaxretira")},
                             {s("Moneda"), s("Saldo Inicial"), s("Efectivo"), s("Documentos"), s("Mínimo Permisible"),
                              s("Máximo Permisible"), s("Máximo retiro")},
                             {130, 130, 130, 130, 140, 140, 130});
    amounts(m_gridSaldos, {"nsaldoinic", "nsaldoefec", "nsaldodocu", "nminefecti", "nmaxefecti", "nmaxretira"});
    // The cursor belongs to the window and is only pointed to, so it must stay alive as long as
    // this page shows it.
    m_gridSaldos->setSource(saldos);
    m_gridSaldos->setMaximumHeight(84);
    layout->addWidget(caption(this, "Saldo actual por moneda", m_gridSaldos));
    layout->addWidget(m_gridSaldos);

    auto* row = new QHBoxLayout;
    m_cash = new txtmontost(this);
    m_documentsBox = new txtmontost(this);
    m_cash->setObjectName(QStringLiteral("txtnsaldoefec"));
    m_documentsBox->setObjectName(QStringLiteral("txtnsaldoc"));
    for (txtmontost* box : {m_cash, m_documentsBox}) {
        // The boxes only display. The page never fills them itself: whoever reads the balances
        // writes them through cashBox() and documentsBox(), and showBalances() refreshes just the
        // grid.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto* cash = new lbtetiquet(s("Saldo en Efectivo"), this);
    cash->setBuddy(m_cash);
    auto* documents = new lbtetiquet(s("Saldo en Documentos"), this);
    documents->setBuddy(m_documentsBox);
    // The list's type is spelled out because labels and boxes are of different classes, and a
    // common pointer type could not be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{cash, m_cash, documents, m_documentsBox}) row->addWidget(w);
    row->addStretch();
    layout->addLayout(row);

    m_gridDocumentos = readOnlyGrid(this, "gridDocumentos");
    m_gridDocumentos->setColumns({s("cstatusdoc"), s("cdocumento"), s("cnombbanca"), s("cdetformpa"), s("nmontoreci"),
                                  s("cnumrecibo"), s("cdescripci"), s("cidasociad"), s("ccodtarjet"), s("cnombtarje")},
                                 {s("Estado Actual"), s("# Documento"), s("Banco Emisor"), s("Tipo Documento"), s("Monto"),
                                  s("# Recibo"), s("Descripción"), s("Id Asociado"), s("Cod. Tarjeta"), s("Tipo tarjeta")},
                                 {150, 110, 150, 130, 120, 100, 200, 100, 90, 120});
    amounts(m_gridDocumentos, {"nmontoreci"});
    // Black while the document is at the desk, red otherwise (sent to another desk).
    m_gridDocumentos->rows()->setRowColour([](const Cursor& rows, int r) {
        // The status text is compared exactly, blanks and case included; a document with any other
        // text is drawn in red.
        return rows.value(r, "cstatusdoc").toString() == u"POR DEPOSITAR" ? QColor(Qt::black) : QColor(Qt::red);
    });
    m_gridDocumentos->setSource(&m_documents);
    auto* refresh = pictureButton(this, "cmdtodosgiros", QStyle::SP_BrowserReload, s("Refresca los datos "));
    auto* head = new QHBoxLayout;
    head->addWidget(caption(this, "Documentos sin depositar", m_gridDocumentos));
    head->addStretch();
    head->addWidget(refresh);
    layout->addLayout(head);
    layout->addWidget(m_gridDocumentos, 1);
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (refreshDocuments) refreshDocuments();
    });

    auto* buttons = new QGridLayout;
    QWidget* previous = refresh;
    int i = 0;
    for (const DayButton& b : dayButtons()) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        button->setToolTip(b.tooltip);
        // Three buttons to a row, in table order: the fifth, with i = 4, lands in row 1, column 1,
        // counting from 0. A seventh entry would start a third row.
        buttons->addWidget(button, i / 3, i % 3);
        ++i;
        // Each button is chained to the one before it, starting at the refresh button, so the Tab
        // key follows the table's order.
        setTabOrder(previous, button);
        previous = button;
        // The name is copied into the lambda, and the page passes on only that name. What the
        // press means is decided by the window.
        connect(button, &QPushButton::clicked, this, [this, name = b.name] {
            if (pressed) pressed(name);
        });
    }
    layout->addLayout(buttons);
}

// Finds the button by the object name it was given from the table; null when no child has that
// name.
QPushButton* DeskBalancesPage::button(const QString& name) const { return findChild<QPushButton*>(name); }

void DeskBalancesPage::showBalances() { m_gridSaldos->refresh(); }

void DeskBalancesPage::showDocuments() { m_gridDocumentos->refresh(); }

}  // namespace cashdesk::daypages
