/*
 * Holds the rules behind the cashier's day buttons: a fixed table says what each button opens, and
 * DayActions checks the desk, the right or the cash count before acting. An ordinary press goes
 * from the button's name to its table entry, through the closed-desk check, to the window's open
 * callback. The closing takes its own path through cierre(), because it also stores the shown
 * balances and may demand a count. Window callbacks are tested before use, so one that was not
 * supplied simply does nothing.
 */
#include "DayActions.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::daypages {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kClosedTransactions = QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones");
const QString kClosedProcess = QStringLiteral("La caja está cerrada por lo que no se pueden ejecutar este proceso.");

}  // namespace

// The entries are filled by position; the two trailing flags are withName and withCurrency and
// default to true. The table is built once and lives until the program ends, which is why
// dayButton() can hand out pointers into it.
const std::vector<DayButton>& dayButtons() {
    static const std::vector<DayButton> b = {
        {QStringLiteral("cmdDeposito"), QStringLiteral("Traslado a efectivo en tránsito"),
         QStringLiteral("Realiza depósitos de documentos y efectivo a la cuenta de transito para depositar en bancos"),
         kClosedTransactions, QStringLiteral("cafpdeposi"), QStringLiteral("cafpdepos1")},
        {QStringLiteral("cmdReporte"), QStringLiteral("Reporte de Transacciones"),
         QStringLiteral("Reporte de las transacciones hechas por esta caja durante el día"), QString(),
         QStringLiteral("cafrtransa"), QString()},
        {QStringLiteral("cmdCierre"), QStringLiteral("Cierre de Caja"), QStringLiteral("Realiza el cierre de la caja"),
         kClosedTransactions, QStringLiteral("cafpcierre"), QString(), true, false},
        {QStringLiteral("cmdDepSec"), QStringLiteral("Depositar en Otra Caja"),
         QStringLiteral("Traslado de documentos y efectivo a una caja seca"), kClosedTransactions,
         QStringLiteral("cafpdepsec"), QString()},
        {QStringLiteral("cmdRecDep"), QStringLiteral("Confirmar Depósito en Caja"),
         QStringLiteral("Confirma los traslados de documentos y efectivo a una caja seca"), kClosedProcess,
         QStringLiteral("cafpapldep"), QString(), false, false},
        {QStringLiteral("cmdAnuDep"), QStringLiteral("Anular/Imprimir Depósito "),
         QStringLiteral("Anular o reimprimir el traslado de documentos y efectivo a una caja seca."), kClosedProcess,
         QStringLiteral("cafpandptr"), QString(), false, false},
    };
    return b;
}

// Returns null for a name that is not in the table. The match is exact, case included.
const DayButton* dayButton(const QString& name) {
    for (const DayButton& b : dayButtons())
        if (b.name == name) return &b;
    return nullptr;
}

DayActions::DayActions(Connection& c, DayWindow window) : m_conn(c), m_window(std::move(window)) {}

// For example, cmdDeposito opens cafpdepos1 at client 0004 and cafpdeposi elsewhere, while
// cmdReporte has no special screen and opens cafrtransa everywhere.
QString DayActions::screenFor(const DayButton& b) const {
    return !b.screen0004.isEmpty() && m_window.installation.isClient({"0004"}) ? b.screen0004 : b.screen;
}

// The receiving screens read these by position: cmdReporte sends desk code, name and currency,
// cmdCierre sends code and name, and cmdRecDep sends the code alone. The currency is asked for at
// the press, so it is the one selected then.
QStringList DayActions::argumentsFor(const DayButton& b) const {
    QStringList args{m_window.codcaja};
    if (b.withName) args << m_window.caja;
    if (b.withCurrency) args << (m_window.currency ? m_window.currency() : QString());
    return args;
}

bool DayActions::refusedWhenClosed(const DayButton& b) {
    // A button without a refusal text passes without the desk being asked, and a window that
    // supplies no cerrada callback counts as open.
    if (b.closedRefusal.isEmpty() || !m_window.cerrada || !m_window.cerrada()) return false;
    Dialogs::current().message(b.closedRefusal, kSystem, Dialogs::Icon::Exclamation);
    return true;
}

// Runs no cash count and stores no balances, so the closing button has to go through cierre()
// instead.
void DayActions::press(const QString& buttonName) {
    const DayButton* b = dayButton(buttonName);
    if (!b || refusedWhenClosed(*b)) return;
    if (m_window.open) m_window.open(screenFor(*b), b->caption.trimmed(), argumentsFor(*b));
}

bool DayActions::reprint(const QString& number, const QString& member, QString* vlcc_nota,
                         const std::function<void(const QString&, const QString&)>& print) {
    Cursor r;
    if (!m_conn.exec(QStringLiteral("SELECT creimprime FROM causuarios WHERE ccodusuaca = ?"), {m_window.codcajero.trimmed()},
                     &r)) {
        // Without the right read nothing is reprinted.
        errorlog::recordLast(QStringLiteral("cafpcajero.Botonimpresora1"), m_conn);
        Dialogs::current().message(sqlErrorMessage(m_conn), kSystem, Dialogs::Icon::Exclamation);
        return false;
    }
    // No row, or more than one, counts as having no right, just like any value other than S.
    if (r.rowCount() != 1 || r.value(0, "creimprime").toString().trimmed().toUpper() != u"S") {
        Dialogs::current().message(noReprintRight(), kSystem, Dialogs::Icon::Exclamation);
        logRightDenied(QStringLiteral("cafpcajero"), QStringLiteral("cafpcajero Reimprimir"));
        return false;
    }
    if (m_window.installation.isClient({"0220"}) && vlcc_nota) vlcc_nota->clear();
    if (print) print(number, member);
    // The print callback gives nothing back, so true means the reprint was handed over, not that
    // the printer succeeded.
    return true;
}

bool DayActions::cierre(const ClosingValues& shown, bool requiresCount, bool* arqueada,
                        const std::function<void()>& cashCount) {
    // The result is used without a null test because cmdCierre is in the fixed table; renaming
    // that entry means changing this line too.
    const DayButton* b = dayButton(QStringLiteral("cmdCierre"));
    if (refusedWhenClosed(*b)) return false;
    // Stored before the count, so the values stay set even when the closing then stops for lack of
    // one.
    m_closing = shown;
    *arqueada = false;
    if (requiresCount) {
        // The callback takes no arguments, so it has to set the very flag that arqueada points to.
        // The flag was cleared just before, so an earlier count does not satisfy this closing, and
        // a missing callback leaves it false and stops the closing.
        if (cashCount) cashCount();
        if (!*arqueada) {
            Dialogs::current().message(notCountedMessage(), QStringLiteral("Control"), Dialogs::Icon::Stop);
            return false;
        }
    }
    if (m_window.open) m_window.open(screenFor(*b), b->caption, argumentsFor(*b));
    return true;
}

}  // namespace cashdesk::daypages
