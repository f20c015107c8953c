/*
 * Serves two screens with one class: the side given at construction decides the captions, the
 * action button and which pending moves are listed. Loading fixes the desk, checks that a receiver
 * is a dry desk and fills the list. Confirming and annulling share one path: choose, ask, run the
 * transfer, show its outcome, audit it and read the list again. The grid model reads the form's
 * own cursor, so whatever changes that cursor must refresh the model afterwards.
 */
#include "PendingMovesForm.h"

#include "DeskHoldings.h"
#include "DeskTransfer.h"
#include "MoveScreenParts.h"
#include "MoveVoucher.h"

#include "clases/grid/CursorTableModel.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cashdesk::moves {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

PendingMovesForm::PendingMovesForm(Side side, const QString& screenName) : m_side(side) {
    setObjectName(screenName);
    setKeepsOwnCaption(true);
    const bool receiver = side == Side::Receiver;
    setWindowTitle(receiver ? s("Confirmar Depósito en Caja") : s("Anular/Imprimir Depósito"));
    // The model keeps the address of m_moves, which is why reload() assigns into that same cursor
    // instead of pointing the model at another.
    m_model = new CursorTableModel(&m_moves, this);
    m_model->setColumns({s("nidtrasla"), s("ccajaotra"), s("cdetalleca"), s("cdescmoned"), s("nmontoefec"), s("nmontodocu"),
                         s("ntotal"), s("dfechacrea"), s("ccodusuari"), s("cdescripci")},
                        {s("# Traslado"), receiver ? s("Caja origen") : s("Caja destino"), s("Nombre de la caja"), s("Moneda"),
                         s("Efectivo"), s("Documentos"), s("Total"), s("Fecha"), s("Usuario"), s("Observaciones")});
    for (const char* amount : {"nmontoefec", "nmontodocu", "ntotal"})
        m_model->setKind(QString::fromLatin1(amount), CursorTableModel::Kind::Amount);
    m_model->setKind(s("dfechacrea"), CursorTableModel::Kind::DateTime);
    gridTraslados = moveList(this, "gridTraslados", m_model);
    // Widths go by position in the column list above, so inserting a column there shifts them. The
    // last column, the remarks, gets no width here.
    const QList<int> widths{75, 85, 130, 100, 95, 95, 95, 140, 70};
    for (int i = 0; i < widths.size(); ++i) gridTraslados->setColumnWidth(i, widths[i]);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(receiver ? s("Traslados por confirmar en esta caja") : s("Traslados enviados sin confirmar"), this);
    caption->setBuddy(gridTraslados);
    layout->addWidget(caption);
    layout->addWidget(gridTraslados, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Just one of cmdConfirmar and cmdAnular is created; the other stays null, so check it before
    // use.
    if (receiver) {
        cmdConfirmar = moveButton(this, "cmdConfirmar", s("Confirmar"));
        buttons->addWidget(cmdConfirmar);
        connect(cmdConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    } else {
        cmdAnular = moveButton(this, "cmdAnular", s("Anular"));
        buttons->addWidget(cmdAnular);
        connect(cmdAnular, &QPushButton::clicked, this, [this] { anular(); });
    }
    cmdImprimir = moveButton(this, "cmdImprimir", s("Reimprimir"));
    cmdSalir = moveButton(this, "cmdSalir", s("Salir"));
    buttons->addWidget(cmdImprimir);
    buttons->addWidget(cmdSalir);
    layout->addLayout(buttons);
    resize(900, 420);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { reimprimir(); });
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

bool PendingMovesForm::load() {
    const QStringList& a = arguments();
    if (a.isEmpty()) {
        refuse(s("Falta la caja de los traslados."));
        return false;
    }
    m_desk = moveDesk(db(), a[0], QString(), QString());
    // The query runs for the receiving side alone, as the left test cuts it short for a sender.
    // Any answer but "S" after trimming, an empty one included, refuses the screen.
    if (m_side == Side::Receiver
        && db().scalar(QStringLiteral("SELECT ccajaseca FROM cadefcajas WHERE ccodigocaj = ?"), {m_desk.codcaja})
                   .toString()
                   .trimmed()
               != u"S") {
        refuse(s("La caja no es una caja seca: no recibe traslados de otras cajas."));
        return false;
    }
    if (!reload()) return false;
    setFocusTo(gridTraslados);
    return true;
}

// Reads into a local cursor first, so a failed read leaves the list on screen as it was. After a
// good read the first row becomes the current one.
bool PendingMovesForm::reload() {
    DeskHoldings holdings(db(), m_desk.codcaja);
    Cursor moves;
    if (!holdings.pendingMoves(m_side == Side::Receiver, &moves)) {
        refuse(holdings.error());
        return false;
    }
    m_moves = moves;
    m_model->refresh();
    if (m_moves.rowCount() > 0) gridTraslados->setCurrentIndex(m_model->index(0, 0));
    return true;
}

// With no current row it falls back to the first. On an empty list row 0 is not below the count of
// 0, so the answer is 0, which callers take as no move.
qint64 PendingMovesForm::chosenMove() const {
    const int row = gridTraslados->currentIndex().isValid() ? gridTraslados->currentIndex().row() : 0;
    return row < m_moves.rowCount() ? m_moves.value(row, "nidtrasla").toInt() : 0;
}

bool PendingMovesForm::asked(const QString& verb, qint64 move) {
    if (!move) {
        refuse(s("No hay traslados pendientes."));
        return false;
    }
    return Dialogs::current().question(s("¿Desea %1 el traslado N° %2?").arg(verb).arg(move), s("Mensaje del sistema"),
                                       Dialogs::YesNo);
}

// The result is the transfer's alone: a voucher that fails to print does not turn a committed
// confirmation into a failure. The list is read again after a failed transfer too, so it shows the
// moves as they now stand.
bool PendingMovesForm::settle(const QString& verb, bool confirming) {
    const qint64 move = chosenMove();
    if (!asked(verb, move)) return false;
    DeskTransfer transfer(db(), m_desk);
    const MoveOutcome out = confirming ? transfer.confirm(move) : transfer.annul(move);
    showOutcome(out);
    // Audited on success only. Move 12 confirmed at desk 05 gives "Traslado N° 12 confirmado en la
    // caja 05". The last two texts go in one arg call, so a percent sign in the first is not taken
    // for a placeholder.
    if (out.ok)
        pro_bitacora(QString(), s("Traslado N° %1 %2 en la caja %3").arg(move).arg(confirming ? s("confirmado") : s("anulado"),
                                                                                       m_desk.codcaja),
                     audit::kProcessRun, objectName());
    if (out.ok && confirming) printMoveVoucher(db(), move, objectName(), this);
    reload();
    return out.ok;
}

bool PendingMovesForm::confirmar() { return settle(s("confirmar"), true); }
bool PendingMovesForm::anular() { return settle(s("anular"), false); }

// Changes nothing, so it neither asks first nor reads the list again.
bool PendingMovesForm::reimprimir() {
    const qint64 move = chosenMove();
    if (!move) {
        refuse(s("No hay traslados pendientes."));
        return false;
    }
    return printMoveVoucher(db(), move, objectName(), this);
}

}  // namespace cashdesk::moves
