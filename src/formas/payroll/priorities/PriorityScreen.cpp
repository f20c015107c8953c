/*
 * Builds the window that the two priority screens share and runs its save and print buttons. A
 * subclass loads its data and hands the result to showLists, which fills both drag lists and sets
 * m_loaded; runSave refuses while that flag is false and otherwise gives the order list to the
 * subclass's save. Between load and save the widgets hold the working order, so items are
 * converted to the widget's type on the way in and back on the way out.
 */
#include "PriorityScreen.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/forms/DragListPair.h"
#include "clases/print/param_impresion.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/Audit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace payroll {

namespace {
// Both conversions fill the target by position, as kind, description and code, and keep the
// sequence of the items, which is the priority order itself.
std::vector<PriorityItem> toPriorities(const std::vector<DragListItem>& items) {
    std::vector<PriorityItem> out;
    out.reserve(items.size());
    for (const DragListItem& i : items) out.push_back({i.kind, i.description, i.code});
    return out;
}
std::vector<DragListItem> toListItems(const std::vector<PriorityItem>& items) {
    std::vector<DragListItem> out;
    out.reserve(items.size());
    for (const PriorityItem& i : items) out.push_back({i.kind, i.description, i.code});
    return out;
}
}  // namespace

PriorityScreen::PriorityScreen(QWidget* parent) : frmformsimple(parent) {
    m_lists = new DragListPair(this);
    m_lists->candidates()->setObjectName(QStringLiteral("lstorigen"));
    m_lists->order()->setObjectName(QStringLiteral("lstdestino"));
    m_lists->candidatesCaption()->setText(QStringLiteral("Créditos y Productos"));
    m_lists->orderCaption()->setText(QStringLiteral("Orden de Prioridades"));
    m_lists->setMinimumSize(640, 320);

    // The run button asks its right after the screen's own checks (runSave).
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("botonprocesa1"));
    // runSave raises this level to rights::kProcess for its own check and then puts 0 back, so the
    // level is 0 again when the next click arrives.
    m_run->setRightLevel(0);
    connect(m_run, &botonprocesa::allowedClick, this, [this] { runSave(); });
    m_print = new QPushButton(QStringLiteral("Imprimir"), this);
    m_print->setObjectName(QStringLiteral("cmdemiteprioridades"));
    m_print->setToolTip(QStringLiteral("Emisión del Orden de Prioridades Asignadas"));
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    m_exit = new cmdsalirforma(this);
    m_exit->setObjectName(QStringLiteral("cmdsalirforma1"));

    m_top = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_top);
    layout->addWidget(m_lists, 1);
    layout->addLayout(buttons);
    setTabOrder(m_lists->candidates(), m_lists->order());
    setTabOrder(m_lists->order(), m_run);
    setTabOrder(m_run, m_print);
    setTabOrder(m_print, m_exit);
}

bool PriorityScreen::init() {
    setStaysOnTop(true);
    return true;
}

std::vector<PriorityItem> PriorityScreen::candidateItems() const { return toPriorities(m_lists->candidates()->items()); }
std::vector<PriorityItem> PriorityScreen::orderItems() const { return toPriorities(m_lists->order()->items()); }

void PriorityScreen::clearLists() {
    m_lists->clear();
    m_loaded = false;
}

void PriorityScreen::showLists(const PriorityOrders::Lists& lists) {
    // Clearing comes first, so a failed load leaves neither the previous lists nor a true m_loaded
    // behind.
    clearLists();
    if (!lists.ok) {
        errorlog::recordLast(objectName());
        Dialogs::current().message(lists.message, QStringLiteral("Atención:"), Dialogs::Icon::Stop);
        return;
    }
    m_lists->candidates()->setItems(toListItems(lists.candidates));
    m_lists->order()->setItems(toListItems(lists.order));
    m_loaded = true;
}

void PriorityScreen::runSave() {
    if (!m_loaded) {
        Dialogs::current().message(QStringLiteral("No hay un orden de prioridades cargado que grabar."),
                                   QStringLiteral("Atención:"), Dialogs::Icon::Exclamation);
        return;
    }
    // The screen's own check comes before the right check, so an incomplete order is reported
    // without asking for the right.
    if (!checkBeforeSave()) return;
    m_run->setRightLevel(rights::kProcess);
    const bool allowed = m_run->mayProceed();
    // Put back before save runs, so neither a refusal nor a failed save leaves the raised level on
    // the button.
    m_run->setRightLevel(0);
    if (allowed) save(orderItems());
}

void PriorityScreen::print() {
    // Prints the order list as it stands on screen, unsaved moves included. m_loaded is not
    // consulted; the row count decides.
    const Cursor rows = PriorityOrders::printCursor(orderItems());
    if (rows.rowCount() == 0) {
        Dialogs::current().message(QStringLiteral("No hay datos que imprimir !!!"), QStringLiteral("Atención:"),
                                   Dialogs::Icon::Exclamation);
        return;
    }
    const bool onTop = staysOnTop();
    setStaysOnTop(false);
    param_impresion::open(printLayout(), objectName(), QStringLiteral("S"), rows, printVariables(), this);
    // Restores the state found on entry instead of forcing true.
    setStaysOnTop(onTop);
}

}  // namespace payroll
