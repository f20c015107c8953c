// The cashier window's line panel: opening it for a new line on the window's member,
// movement and currency, and showing the receipt's lines again.
#include "WindowLines.h"

#include "DatosTrans.h"
#include "DeskLineServices.h"
#include "LinePanel.h"
#include "LinesWindow.h"
#include "ReceiptCapture.h"

#include "clases/ScreenHost.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "formas/accounting/entries/CostCentreDistribution.h"
#include "formas/accounting/entries/cofpmodcco.h"
#include "db/DataSession.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "services/GlobalState.h"

#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace cashdesk::capture;

namespace {
// Keeps a screen's lcresultado as the screen closes (hidden or closed, before it goes).
struct AnswerOnClose : QObject {
    int lcresultado = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            lcresultado = watched->property("lcresultado").toInt();
        return false;
    }
};
}  // namespace

WindowLines::WindowLines(LinesWindow& window, cashdesk::window::ReceiptCapture& capture, cashdesk::window::OpenDesk& desk,
                         const LineControls& c, const QDateTime* lastPosting)
    : m_window(window), m_capture(capture), m_desk(desk), datosTrans(c.datosTrans), grdTransac(c.grdTransac),
      Txtcidasociad(c.Txtcidasociad), txtcnombre(c.txtcnombre), txtnsigrec(c.txtnsigrec), txtDescripcion(c.txtDescripcion),
      txtnsaldoefec(c.txtnsaldoefec), txttotalrecibido(c.txttotalrecibido), cmdnueva_fpago(c.cmdnueva_fpago),
      Pageframe2(c.Pageframe2), m_lastPosting(lastPosting) {}

WindowLines::~WindowLines() = default;

void WindowLines::applyControlStates() { m_window.applyControlStates(); }
void WindowLines::refreshLines() { m_window.refreshLines(); }
bool WindowLines::cerrada() { return m_window.cerrada(); }
QString WindowLines::currency() const { return m_window.currency(); }

void WindowLines::prepareLinePanel() {
    // The panel's widgets let go of the state they showed before it is replaced.
    datosTrans->attach(nullptr);
    DeskMember member;
    const auto& header = m_capture.header;
    member.memberId = header.memberId.trimmed();
    member.memberName = header.clientName.trimmed();
    member.cstatusaso = header.cstatusaso;
    member.employer = header.cinstuasoc;
    member.payrollType = header.ctipoplani;
    member.movement = m_capture.movement;
    member.productsAndCredits = header.kind == cashdesk::TransactionKind::ProductsAndCredits;
    member.currency = currency();
    member.cashBalance = txtnsaldoefec->value();
    member.receiptNumber = txtnsigrec->text();
    member.postingStamp = *m_lastPosting;
    m_lineServices = std::make_shared<DeskLineServices>(::db(), m_desk, member);
    m_lineServices->followCurrentRow([this] { return grdTransac->currentRow(); });
    m_linePanel = std::make_shared<LinePanel>(m_capture, m_lineServices->facts(), m_lineServices->services());
    m_lineServices->bind(m_linePanel.get());
    // At the lines limit the panel closes and a form of payment is started.
    m_linePanel->services.openPaymentForm = [this] { cmdnueva_fpago->click(); };
    // The large-transaction alert: modal over the window; its lcresultado 0 (or a screen
    // that cannot open) gives the line up.
    m_linePanel->services.cafpalerta = [this](const QStringList& args) {
        QPointer<QWidget> alert = ScreenHost::instance().openOrSay(QStringLiteral("cafpalerta"),
                                                                  QStringLiteral("Alerta de transacciones"), args,
                                                                  m_window.widget());
        if (!alert) return 0;
        // The answer is read as the screen closes: a closed screen is deleted.
        AnswerOnClose answer;
        alert->installEventFilter(&answer);
        QEventLoop wait;
        while (alert && alert->isVisible()) wait.processEvents(QEventLoop::WaitForMoreEvents);
        if (alert) alert->removeEventFilter(&answer);
        return answer.lcresultado;
    };
    // The cost-centre distribution over this window, "CAJAS"; its list is kept among the
    // window's cursors under the name it hands back.
    m_linePanel->services.cofpmodcco = [this](const QString& account, const QString& name) {
        cofpmodcco dialog(m_window.widget(), account, QStringLiteral("CAJAS"), name, false, Decimal());
        dialog.exec();
        return dialog.prp_nombrecurs;
    };
    m_linePanel->services.distribution = [this](const QString& name) -> extraordinary::Distribution {
        if (!m_window.cursors().has(name)) return std::nullopt;
        return distribution::sharesOf(m_window.cursors().cursor(name));
    };
    // The invoice and discount screens work on this window once an area provides them.
    m_linePanel->services.openConceptScreen = [this](const QString& screen) {
        const QString caption = screen == u"cafpcanfac" ? QStringLiteral("Cancelación de facturas")
                                                        : QStringLiteral("Descuento de facturas");
        ScreenHost::instance().openOrSay(screen, caption, {m_desk.codcaja, txtnsigrec->text()}, m_window.widget());
    };
    m_linePanel->txtDescripcion = txtDescripcion->text();
    connect(datosTrans, &DatosTrans::saved, this, &WindowLines::showLines, Qt::UniqueConnection);
    connect(datosTrans, &DatosTrans::closed, this, &WindowLines::linePanelClosed, Qt::UniqueConnection);
}

void WindowLines::openLinePanel() {
    prepareLinePanel();
    if (!m_linePanel->permite_nueva_transaccion()) return;
    m_linePanel->open();
    showLinePanel();
}

void WindowLines::showLinePanel() {
    Pageframe2->hide();
    datosTrans->show();
    datosTrans->attach(m_linePanel.get());
    applyControlStates();
}

void WindowLines::showLines() {
    if (m_linePanel) txtDescripcion->setText(m_linePanel->txtDescripcion);
    refreshLines();
}

void WindowLines::linePanelClosed() {
    showLines();
    Pageframe2->show();
    applyControlStates();
}
