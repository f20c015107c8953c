/*
 * Ties one line model to two grids and a strip of read-only boxes, so a change of currency swaps
 * the visible grid while the lines stay the same. Edits go from a grid to the model, and the
 * grids' signals then make the panel show the totals and the current line again. Most public calls
 * follow one order: change the model, reload the grids, refresh the boxes. For a save, check()
 * comes before documentLines(), because only check() runs the leave step of the open cell.
 */
#include "BankLinesPanel.h"

#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/entries/AccountSearch.h"
#include "formas/accounting/entries/cofpmodcco.h"
#include "formas/accounting/entries/cofpmonext.h"
#include "services/AccountCode.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Thirteen digits before the point and two after it, shared by the three amount boxes.
const QString kTotalMask = QStringLiteral("9,999,999,999,999.99");

}  // namespace

BankLinesPanel::BankLinesPanel(QWidget* screen, Connection& c, DataSession& session, Cursor& lines,
                               const banklines::Settings& settings, const Cursor& centres, const Periods& periods,
                               QWidget* parent)
    : QWidget(parent), m_screen(screen),
      m_model(std::make_unique<banklines::BankDocumentLines>(c, session, lines, settings, centres)) {
    setObjectName(QStringLiteral("BankLinesPanel"));
    // Both answers are read from the dialog object after exec() has returned. The result of exec()
    // is ignored, so what the dialog's properties hold when it closes decides the answer.
    m_model->setDialogs(
        {[this](const QString& account, const Decimal& total) {
             cofpmodcco dialog(m_screen, account, QStringLiteral("BANCOS"), QString(), false, total);
             dialog.exec();
             return dialog.prp_nombrecurs;
         },
         [this, periods](const QString& account, const Decimal& rate, const Decimal& amount, banklines::Side side) {
             // The periods are captured by value because this runs long after the constructor's
             // reference argument may have gone.
             cofpmonext dialog(m_screen, account, periods.nmesconact, periods.nmescierre, periods.nfinperiod,
                               periods.niniperiod, periods.cactivartc, rate, amount,
                               side == banklines::Side::Debit ? QStringLiteral("D") : QStringLiteral("C"));
             dialog.exec();
             // Only "D" comes back as debit; any other text, an empty one included, is taken as
             // credit.
             return banklines::ForeignAnswer{dialog.prp_tipomovimi == u"D" ? banklines::Side::Debit : banklines::Side::Credit,
                                             dialog.prp_nmontocolo};
         }});

    // Both grids keep a reference to the same model, so it has to exist before them. The local
    // grid is the one showing until setCurrency() chooses.
    m_local = new BankLinesGrid(*m_model, true, this);
    m_foreign = new BankLinesGrid(*m_model, false, this);
    m_foreign->hide();
    // The default search; a later setAccountSearch() replaces it in both grids.
    setAccountSearch([this](int row) { return searchAccount(row); });

    // With NoFocus neither Tab nor a click moves the focus into the box, so the cell being edited
    // keeps it.
    auto amountBox = [this](const char* name) {
        auto* box = new txtdetalle(kTotalMask, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    auto textBox = [this](const char* name, int length) {
        auto* box = new txttexcarc(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(length);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    TxtTotDebe = amountBox("TxtTotDebe");
    TxtTotHabe = amountBox("TxtTotHabe");
    TxtDifSald = amountBox("TxtDifSald");
    TxtTotline = textBox("TxtTotline", 3);
    TxtActline = textBox("TxtActline", 3);
    TxtDetalle = textBox("TxtDetalle", 120);
    for (txttexcarc* b : {TxtTotline, TxtActline}) b->setMaximumWidth(50);

    auto* totals = new QGridLayout;
    totals->addWidget(TxtTotDebe, 0, 1);
    totals->addWidget(TxtTotHabe, 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("Diferencia:"), this), 0, 3, Qt::AlignRight);
    totals->addWidget(TxtDifSald, 0, 4);
    totals->addWidget(new QLabel(QStringLiteral("No. líneas:"), this), 0, 5, Qt::AlignRight);
    totals->addWidget(TxtTotline, 0, 6);
    totals->addWidget(new QLabel(QStringLiteral("Línea act.:"), this), 0, 7, Qt::AlignRight);
    totals->addWidget(TxtActline, 0, 8);
    totals->addWidget(new QLabel(QStringLiteral("Detalle"), this), 1, 0);
    totals->addWidget(TxtDetalle, 1, 1, 1, 8);
    totals->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_local, 1);
    layout->addWidget(m_foreign, 1);
    layout->addLayout(totals);

    // The typed detail arrives with its signal and goes straight to the box. The other two signals
    // carry nothing and make the panel read the model again.
    for (BankLinesGrid* g : {m_local, m_foreign}) {
        connect(g, &BankLinesGrid::linesChanged, this, [this] { showTotals(); });
        connect(g, &BankLinesGrid::currentLineChanged, this, [this] { showCurrentLine(); });
        connect(g, &BankLinesGrid::detailTyped, this, [this](const QString& text) { TxtDetalle->setValue(text); });
    }
    showTotals();
}

BankLinesPanel::~BankLinesPanel() = default;

// The first grid gets a copy and the second the moved original. Moving first would hand the other
// grid an emptied function.
void BankLinesPanel::setAccountSearch(BankLinesGrid::AccountSearch search) {
    m_local->setAccountSearch(search);
    m_foreign->setAccountSearch(std::move(search));
}

std::optional<QString> BankLinesPanel::searchAccount(int row) {
    BUSQUEDAS s(m_screen);
    entries::prepareAccountSearch(s, QStringLiteral("cocatalogo c JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda"),
                                  m_model->settings().mask);
    // The condition is returned and its parameters are written through the pointer, so both must
    // come from the same call for the same line.
    s.prp_filtrardatos = m_model->searchFilter(row, &s.prp_filtrarparams);
    s.prp_ordeninicial = 1;
    // Any result but 1 counts as cancelled, and the caller gets no account rather than an empty
    // one.
    if (s.show() != 1) return std::nullopt;
    return accountcode::unmasked(s.prp_valorllave.toString());
}

// The lock comes last because it reads the foreign grid's editable state, set just before.
void BankLinesPanel::setEditable(bool editable) {
    m_local->setEditable(editable);
    m_foreign->setEditable(editable);
    lockForeignGrid();
}

// The state is worked out anew from three conditions, so whoever changes one must call this again,
// as setEditable() and setCurrency() do. Example: a foreign document without rates is locked while
// editable; after setEditable(false) the last condition holds and the grid can be read again.
void BankLinesPanel::lockForeignGrid() {
    // Without the movement date's rates a foreign-currency document's lines cannot be
    // entered; a document only shown stays readable.
    m_foreign->setEnabled(m_model->local() || !m_model->ratesMissing() || !m_foreign->editable());
}

// The model learns the currency first, since grid() and the lock read it from there. The visible
// grid must agree with the model, or calls through grid() would reach the hidden one.
void BankLinesPanel::setCurrency(bool local, const Decimal& buying, const Decimal& selling) {
    m_model->setCurrency(local, buying, selling);
    m_local->setVisible(local);
    m_foreign->setVisible(!local);
    lockForeignGrid();
    reload();
}

void BankLinesPanel::setBankLine(const QString& type, const Decimal& amount, const QString& account) {
    m_model->setBankLine(type, amount, account);
    grid()->reload(0);
    showTotals();
}

void BankLinesPanel::newDocument() {
    m_model->newDocument();
    reload();
}

void BankLinesPanel::ensureLine() {
    m_model->ensureLine();
    reload();
}

void BankLinesPanel::clear() {
    m_model->clear();
    reload();
}

// The totals are recomputed before they are shown, and the hidden grid is reloaded too so that
// both stay in step. With 3 lines row 2 becomes current; with none the row is -1, which leaves the
// choice to the cursor.
void BankLinesPanel::reload() {
    m_model->recomputeTotals();
    const int last = m_model->count() - 1;
    for (BankLinesGrid* g : {m_local, m_foreign}) g->reload(last);
    showTotals();
    showCurrentLine();
}

// max() turns a negative current row into 0, so the focus goes to the first line when none is
// current.
void BankLinesPanel::enterFromHeader() { grid()->focusLine(std::max(grid()->currentRow(), 0)); }

// Leaving the cell first brings a value still being typed into the check. The result is kept
// because the grid is shown again whether the check passed or not.
bool BankLinesPanel::check() {
    grid()->leaveCurrentCell();
    const bool ok = m_model->check();
    grid()->reload();
    return ok;
}

std::vector<bankdocs::DocumentLine> BankLinesPanel::documentLines() {
    grid()->commitPendingEdit();
    return m_model->documentLines();
}

// Shows the totals the model already holds; recomputing them is a separate call, which reload()
// makes beforehand.
void BankLinesPanel::showTotals() {
    const banklines::Totals& t = m_model->totals();
    TxtTotDebe->setValue(t.vpbn_montodebit);
    TxtTotHabe->setValue(t.vpbn_montohaber);
    TxtDifSald->setValue(t.vpbn_diferencia);
    // Only the balanced colour depends on the screen: teal for a payment request, dark blue
    // otherwise. An unbalanced document is red in both.
    const QString balanced = m_model->settings().paymentRequest ? QStringLiteral("background-color: #008080; color: #ffffff;")
                                                                : QStringLiteral("background-color: #000080; color: #ffffff;");
    TxtDifSald->setStyleSheet(t.balanced() ? balanced : QStringLiteral("background-color: #ff0000; color: #000000;"));
    TxtTotline->setValue(QString::number(t.vpbn_numelineas));
}

// Follows the cursor's row, not the grid's. The number shown is the line's stored nnumelinea, and
// both boxes go blank when there is no current row.
void BankLinesPanel::showCurrentLine() {
    const Cursor& l = m_model->lines();
    const int r = l.currentRow();
    TxtActline->setValue(r < 0 ? QString() : l.value(r, QStringLiteral("nnumelinea")).toString());
    TxtDetalle->setValue(r < 0 ? QString() : l.value(r, QStringLiteral("cdetalleli")).toString());
}
