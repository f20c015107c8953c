/*
 * Builds the screen for moving cash and documents out of a desk, gathers what the user marks and
 * types, and hands it to the transit or dry-desk move. `m_documents` holds the real data and
 * `m_rows` is its display copy; the two are matched by row index, so they must be filled and
 * marked together. `load` fixes the desk from the arguments and calls `reload`, which reads the
 * desk and prepares a blank move with a new key. `request` turns the present state into a
 * `MoveRequest`, used both for the running total and for the move itself.
 */
#include "MoveOutForm.h"

#include "DeskHoldings.h"
#include "DeskTransfer.h"
#include "MoveScreenParts.h"
#include "MoveVoucher.h"
#include "TransitMove.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/MarkColumnModel.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

namespace cashdesk::moves {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

MoveOutForm::MoveOutForm(Destination to, const QString& screenName) : m_to(to) {
    setObjectName(screenName);
    setKeepsOwnCaption(true);
    setWindowTitle(to == Destination::Transit ? s("Traslado a efectivo en tránsito") : s("Depositar en Otra Caja"));
    m_rows = Cursor({s("marcado"), s("cdocumento"), s("cnombbanca"), s("cdetformpa"), s("nmontoreci"), s("cnumrecibo"),
                     s("cidasociad"), s("corigen")});
    // The model keeps a pointer to `m_rows`, so that cursor is refilled in place and must live as
    // long as the model.
    m_model = new MarkColumnModel(&m_rows, s("marcado"), this);
    m_model->setColumns({s("marcado"), s("cdocumento"), s("cnombbanca"), s("cdetformpa"), s("nmontoreci"), s("cnumrecibo"),
                         s("cidasociad"), s("corigen")},
                        {s("Marcado"), s("# Documento"), s("Banco Emisor"), s("Tipo Documento"), s("Monto"), s("# Recibo"),
                         s("Id Asociado"), s("Origen")});
    m_model->setKind(s("nmontoreci"), CursorTableModel::Kind::Amount);
    // A mark is written to both copies: `m_documents` decides what is moved, `m_rows` what is
    // shown. Updating just one would make the list and the total disagree.
    m_model->onMark = [this](int row, bool marked) {
        m_documents[size_t(row)].marked = marked;
        m_rows.replace(row, s("marcado"), marked ? 1 : 0);
        m_model->refreshRow(row);
        showTotal();
    };
    lblSaldos = new QLabel(this);
    lblSaldos->setObjectName(s("lblSaldos"));
    gridDocumentos = moveList(this, "gridDocumentos", m_model);
    // Seven widths for eight columns: the last, "Origen", takes the remaining space because
    // `moveList` stretches the last section.
    const QList<int> widths{65, 100, 150, 120, 100, 95, 100};
    for (int i = 0; i < widths.size(); ++i) gridDocumentos->setColumnWidth(i, widths[i]);
    chkMarcarTodos = new QCheckBox(s("Marcar Todos"), this);
    chkMarcarTodos->setObjectName(s("chkMarcarTodos"));
    // Created in the order Tab follows: the list, the mark, the dry desk, the cash.
    if (to == Destination::DryDesk) {
        // Stays null on the transit screen, which is why later code tests the pointer before using
        // it.
        cmbcajadesti = new cmbingrsql(this);
        cmbcajadesti->setObjectName(s("cmbcajadesti"));
    }
    txtnefectivo = new txtmontost(this);
    txtnefectivo->setObjectName(s("txtnefectivo"));
    txtntotal = new txtmontost(this);
    txtntotal->setObjectName(s("txtntotal"));
    txtntotal->setReadOnly(true);
    txtntotal->setFocusPolicy(Qt::NoFocus);
    txtcdescripci = new QLineEdit(this);
    txtcdescripci->setObjectName(s("txtcdescripci"));
    // The same limit at which `insertMove` cuts the remark, so nothing typed here is lost when it
    // is stored.
    txtcdescripci->setMaxLength(250);
    cmdTrasladar = moveButton(this, "cmdTrasladar", s("Trasladar"));
    cmdSalir = moveButton(this, "cmdSalir", s("Salir"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSaldos);
    auto* listLabel = new QLabel(s("Documentos en la caja"), this);
    listLabel->setBuddy(gridDocumentos);
    layout->addWidget(listLabel);
    layout->addWidget(gridDocumentos, 1);
    layout->addWidget(chkMarcarTodos);
    auto* form = new QGridLayout;
    int row = 0;
    // `row` is captured by reference and advances with each call, so an omitted box leaves no gap:
    // the cash is on row 0 for transit and on row 1 when the dry desk comes first.
    const auto addRow = [&](const QString& caption, QWidget* box) {
        auto* label = new lbtetiquet(caption, this);
        label->setBuddy(box);
        form->addWidget(label, row, 0);
        form->addWidget(box, row++, 1);
    };
    if (cmbcajadesti) addRow(s("Caja seca destino"), cmbcajadesti);
    addRow(s("Efectivo a trasladar"), txtnefectivo);
    addRow(s("Total a trasladar"), txtntotal);
    addRow(s("Observaciones"), txtcdescripci);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTrasladar);
    buttons->addWidget(cmdSalir);
    layout->addLayout(buttons);
    resize(860, 520);

    // Marks both copies of all rows and refreshes once at the end, so the total is worked out once
    // and not for each document.
    connect(chkMarcarTodos, &QCheckBox::toggled, this, [this](bool on) {
        for (size_t r = 0; r < m_documents.size(); ++r) {
            m_documents[r].marked = on;
            m_rows.replace(int(r), s("marcado"), on ? 1 : 0);
        }
        m_model->refresh();
        showTotal();
    });
    connect(txtnefectivo, &txtdetalle::userChanged, this, [this] { showTotal(); });
    connect(cmdTrasladar, &QPushButton::clicked, this, [this] { trasladar(); });
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

// Expects desk code, desk name and currency, in that order. The test for dry desks has to follow
// `reload`, which fills `m_dryDesks`.
bool MoveOutForm::load() {
    const QStringList& a = arguments();
    if (a.size() < 3) {
        refuse(s("Faltan la caja y la moneda del traslado."));
        return false;
    }
    m_desk = moveDesk(db(), a[0], a[1], a[2]);
    if (!reload()) return false;
    if (m_to == Destination::DryDesk && m_dryDesks.rowCount() == 0) {
        refuse(s("No existe otra caja seca que maneje la moneda ") + m_desk.currency + s("."));
        return false;
    }
    setFocusTo(gridDocumentos);
    return true;
}

// Balances and documents are read into locals and replace the screen's state only after all reads
// succeed. A failed read leaves the previous list, marks and key in place.
bool MoveOutForm::reload() {
    DeskHoldings holdings(db(), m_desk.codcaja);
    Decimal cash, documents;
    std::vector<HeldDocument> held;
    // Received documents are listed for transit only, in line with `DeskTransfer::send`, which
    // refuses them.
    if (!holdings.balances(m_desk.currency, &cash, &documents)
        || !holdings.documents(m_desk.currency, m_to == Destination::Transit, &held)
        || (m_to == Destination::DryDesk && !holdings.dryDesks(m_desk.currency, &m_dryDesks))) {
        refuse(holdings.error());
        return false;
    }
    m_documents = std::move(held);
    // A new key marks a new move, so it is made only here, once the desk has been read again. If
    // this read fails after a committed move, the old key remains and still stands for the move
    // already written.
    m_key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    lblSaldos->setText(s("Caja %1 %2, moneda %3.  Efectivo: %4   Documentos: %5")
                           .arg(m_desk.codcaja, m_desk.caja, m_desk.currency, cash.toGroupedString(2), documents.toGroupedString(2)));
    m_rows.clear();
    // Values must follow the column order given to `m_rows` in the constructor. The origin reads
    // "Traslado 15" for a document received with move 15 and "Caja" for one of the desk's own.
    for (const HeldDocument& d : m_documents)
        m_rows.append({0, d.document, d.bankName, d.formName, d.amount, d.receipt, d.member,
                       d.receivedWith ? s("Traslado %1").arg(d.receivedWith) : s("Caja")});
    m_rows.first();
    m_model->refresh();
    if (cmbcajadesti) {
        // The desk chosen stays chosen; a single dry desk is chosen at once.
        const Value chosen = cmbcajadesti->value();
        cmbcajadesti->setRowSource(m_dryDesks, {s("cdetalleca")}, s("ccodigocaj"));
        if (!cmbcajadesti->setValue(chosen) && m_dryDesks.rowCount() == 1)
            cmbcajadesti->setValue(m_dryDesks.value(0, "ccodigocaj"));
    }
    // The rows were just filled unmarked, so the box is cleared without signals; otherwise its
    // handler would go through them all again.
    chkMarcarTodos->blockSignals(true);
    chkMarcarTodos->setChecked(false);
    chkMarcarTodos->blockSignals(false);
    txtnefectivo->clear();
    txtcdescripci->clear();
    showTotal();
    return true;
}

// Marks are read from `m_documents`, not from the grid. Each marked document is copied whole,
// because the move needs its receipt, form and bank to find it again.
MoveRequest MoveOutForm::request() const {
    MoveRequest r;
    r.cash = txtnefectivo->value();
    r.remark = txtcdescripci->text().trimmed();
    r.key = m_key;
    for (const HeldDocument& d : m_documents)
        if (d.marked) r.documents.push_back(d);
    return r;
}

// Uses the same request the move will use, so the total shown is the total sent: 100.00 in cash
// with 75.00 in marked documents shows 175.00.
void MoveOutForm::showTotal() {
    const MoveRequest r = request();
    txtntotal->setValue(r.cash + r.documentsTotal());
}

// Returns true once the move is committed, whatever becomes of the voucher or the new read after
// it.
bool MoveOutForm::trasladar() {
    const MoveRequest r = request();
    MoveOutcome out;
    if (m_to == Destination::Transit) {
        out = TransitMove(db(), m_desk).run(r);
    } else {
        const QString to = cmbcajadesti->value().toString().trimmed();
        if (to.isEmpty()) {
            refuse(s("Seleccione la caja seca destino."));
            setFocusTo(cmbcajadesti);
            return false;
        }
        out = DeskTransfer(db(), m_desk).send(to, r);
    }
    showOutcome(out);
    // Nothing is cleared on failure: the marks, the cash and above all the key stay, so a retry is
    // recognised as the same move.
    if (!out.ok) return false;
    pro_bitacora(QString(), s("Traslado N° %1 de la caja %2").arg(out.move).arg(m_desk.codcaja), audit::kProcessRun,
                 objectName());
    // Printed before `reload` from the committed move's number, so it does not depend on the marks
    // that are about to be cleared.
    printMoveVoucher(db(), out.move, objectName(), this);
    reload();
    return true;
}

}  // namespace cashdesk::moves
