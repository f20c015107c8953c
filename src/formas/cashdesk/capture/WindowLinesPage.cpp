// The cashier window's lines page: the new, modify and delete buttons over the receipt's
// lines and the credits and products screens. The rules are linespage/'s plain functions;
// here they meet the window's controls.
#include "WindowLines.h"

#include "DatosTrans.h"
#include "LinePanel.h"
#include "LinesWindow.h"
#include "ReceiptCapture.h"
#include "linespage/LinesPageRules.h"
#include "linespage/ProvisionalDiscountReversal.h"
#include "linespage/ReceiptDebitNotes.h"

#include "clases/ScreenHost.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "formas/accounting/entries/EntryAnnulment.h"
#include "formas/cashdesk/header/HeaderRules.h"
#include "db/DataSession.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QLineEdit>
#include <QPushButton>

using namespace cashdesk::capture;

namespace {
const QString kSistema = QStringLiteral("Mensaje del sistema");

// Pending charges that are not yet lines of the receipt: once they are, new line opens
// the panel again instead of adding them a second time.
bool chargesToAdd(const cashdesk::window::ReceiptCapture& capture) {
    if (!capture.prp_cargosextras) return false;
    for (const auto& p : capture.curcargosextras) {
        bool carried = false;
        for (const auto& l : capture.cur_catransacc)
            carried = carried || (l.ctipotrans == kExtraordinarios && l.ccodconcep == p.ccodconcep && l.cdocumento == p.cidasociad);
        if (!carried) return true;
    }
    return false;
}
}  // namespace

void WindowLines::cmdnueva_trans_click() {
    linespage::NewLineFacts f;
    f.closed = cerrada();
    const auto& h = m_capture.header;
    f.productsAndCredits = h.kind == cashdesk::TransactionKind::ProductsAndCredits;
    f.memberId = Txtcidasociad->text();
    f.clientName = txtcnombre->text();
    f.receiptNumber = txtnsigrec->text();
    // Asked only when the earlier steps passed: the arrears are read afresh.
    if (!f.closed && !h.memberId.trimmed().isEmpty() && m_capture.hooks && !m_capture.hooks->maneja_atrasos())
        f.arrearsRefused = m_capture.hooks->tiene_creditos_atrasados(h.memberId, h.cinstuasoc);
    f.pendingChargesToAdd = chargesToAdd(m_capture);
    const linespage::NewLineAnswer a = linespage::newLineStep(f);
    if (a.what == linespage::NewLine::Refused) {
        if (auto* w = m_window.widget()->findChild<QWidget*>(a.focus)) w->setFocus();
        return;
    }
    if (a.what == linespage::NewLine::PendingCharges) {
        m_window.headerRules()->newLineWithPendingCharges(QDateTime::currentDateTime());
        refreshLines();
        m_window.showHeader();
        applyControlStates();
        return;
    }
    openLinePanel();
}

void WindowLines::cmdmodi_trans_click() {
    const int row = grdTransac->currentRow();
    const bool exists = row >= 0 && row < int(m_capture.cur_catransacc.size());
    if (!linespage::modifyAllowed(cerrada(), exists ? &m_capture.cur_catransacc[size_t(row)] : nullptr)) return;
    prepareLinePanel();
    if (!m_linePanel->modify(row)) return;
    showLinePanel();
}

void WindowLines::cmdborra_trans_click() {
    const int row = grdTransac->currentRow();
    if (row < 0 || row >= int(m_capture.cur_catransacc.size())) return;
    // 1 to 3: the line (and its loaded instalments) removed, the controls and total again.
    prepareLinePanel();
    m_linePanel->borrar_transaccion(row);
    if (m_capture.cur_catransacc.empty()) m_capture.editando_transaccion = false;
    refreshLines();
    // 4: the current form of payment goes with it; the total received shows 0.
    const bool paymentRemoved = m_window.dropCurrentPayment();
    applyControlStates();
    if (paymentRemoved) txttotalrecibido->setValue(Decimal());
    // 5: the receipt's debit notes at this desk, in a transaction of their own.
    const auto notes = linespage::deleteReceiptDebitNotes(db(), m_desk.codcaja, txtnsigrec->text());
    if (!notes.ok) Dialogs::current().message(notes.message, kSistema, Dialogs::Icon::Stop);
    // 6: 0044's provisional discount payment, reversed whole or not at all.
    if (!Installation::current().isClient({"0044"}) || !m_linePanel->prp_esdecuento) return;
    const auto payment = linespage::provisionalPayment(m_window.cursors());
    if (!payment) return;
    JournalEntryAnnulment annulment(db(), m_window.widget()->objectName());
    const linespage::Reversal reversed = linespage::reverseProvisionalPayment(db(), annulment, *payment);
    if (reversed.ok)
        linespage::closeWorkSets(m_window.cursors());
    else
        Dialogs::current().message(reversed.message, kSistema, Dialogs::Icon::Exclamation);
}

namespace {
// A detail screen opened, or the open one brought back in front of the window.
void openDetail(const QString& name, const QString& caption, const QStringList& args, QWidget* window) {
    ScreenHost& host = ScreenHost::instance();
    if (host.isOpen(name)) {
        for (QWidget* w : host.openScreens())
            if (w->objectName() == name) {
                w->showNormal();
                w->raise();
                w->activateWindow();
            }
        return;
    }
    host.openOrSay(name, caption, args, window);
}
}  // namespace

void WindowLines::cmdGiroCred_click() { openDetailScreen(true); }

void WindowLines::cmdGiroProd_click() { openDetailScreen(false); }

void WindowLines::openDetailScreen(bool credits) {
    linespage::DetailFacts f;
    f.closed = cerrada();
    // The posting of product drafts reads which of the two screens was asked last.
    if (!f.closed) m_desk.values.vplc_producto = !credits;
    f.memberId = Txtcidasociad->text();
    f.memberWord = globals().vpbc_asociado;
    // Client 0449's check of the user's forms of payment needs a procedure that this
    // system does not provide (USP_SEL_Cajas_ConsultaFormasPago, probed "N"): not asked.
    QString focus;
    if (!linespage::detailScreenAllowed(f, credits, &focus)) {
        if (auto* w = m_window.widget()->findChild<QWidget*>(focus)) w->setFocus();
        return;
    }
    QStringList args{f.memberId.trimmed(), objectName(), m_desk.cajero, m_desk.caja};
    if (credits) {
        m_desk.values.vpbc_ccodtipabo = QStringLiteral(" ");
        openDetail(QStringLiteral("cbfpgirocr"), QStringLiteral("Ver créditos"), args, m_window.widget());
    } else {
        openDetail(QStringLiteral("cbfpgiropr"), QStringLiteral("Ver productos"), args << m_desk.codcaja, m_window.widget());
    }
}
