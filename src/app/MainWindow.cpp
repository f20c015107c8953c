/*
 * Builds the window around the signed-in user's menu and controls how the application ends. A
 * chosen menu row goes to the launcher, after which the status label is rewritten from the global
 * state. Both ways out, closing the window and the about box's exit image, meet in the close
 * handler; m_leaving tells it whether the confirmation is already behind. The window publishes
 * itself in the global state for as long as it lives.
 */
#include "MainWindow.h"

#include "MenuTree.h"
#include "OptionLauncher.h"
#include "acercade.h"
#include "clases/ScreenHost.h"
#include "clases/forms/ExitConfirmation.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

QString MainWindow::statusText() {
    const GlobalState& g = globals();
    return QStringLiteral("Fecha: %1     ").arg(g.vpbdfechahoy.toString(QStringLiteral("dd/MM/yyyy")))
           + QStringLiteral("Mes Contable  ") + mescontable();
}

MainWindow::MainWindow(OptionLauncher& launcher, QWidget* parent) : QMainWindow(parent), m_launcher(launcher) {
    setObjectName(QStringLiteral("frmprincipal"));
    GlobalState& g = globalsForUpdate();
    g.velnor.objprincipal = this;
    QString title = QStringLiteral("Velnor Plenar");
    // Company and user are added only when known, so the title ranges from "Velnor Plenar" alone
    // to all three parts joined by " - ".
    if (!g.vpbc_nomempresa.isEmpty()) title += QStringLiteral(" - ") + g.vpbc_nomempresa;
    if (!g.vpbc_nomusuario.isEmpty()) title += QStringLiteral(" - ") + g.vpbc_nomusuario;
    setWindowTitle(title);

    m_tree = new MenuTree(this);
    m_tree->load(g.arbol);
    connect(m_tree, &MenuTree::optionChosen, this, &MainWindow::launch);
    setCentralWidget(m_tree);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblestado"));
    statusBar()->addWidget(m_status, 1);
    refreshStatusLabel();

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    file->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("A&yuda"));
    QAction* about = help->addAction(acercade::caption(), this, &MainWindow::openAbout);
    about->setObjectName(QStringLiteral("actacercade"));
    resize(720, 560);
}

MainWindow::~MainWindow() {
    GlobalState& g = globalsForUpdate();
    // Cleared only if it still points here, so a window registered later keeps its place.
    if (g.velnor.objprincipal == this) g.velnor.objprincipal = nullptr;
    // The about box is created without a parent, so Qt does not delete it along with this window.
    // If it was closed before, the QPointer is null and this does nothing.
    delete m_about;
}

void MainWindow::refreshStatusLabel() { m_status->setText(statusText()); }

// The row refers to the same arbol cursor the tree was loaded from. The label is rewritten
// whatever the result, because even a launch refused as already open has set the date.
void MainWindow::launch(int row) {
    m_launcher.launch(globals().arbol, row);
    refreshStatusLabel();   // the launcher refreshed the working date
}

void MainWindow::openAbout() {
    if (m_about) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    m_about = new acercade();
    // Closing the box deletes it, which resets m_about to null, so the next call builds a new one.
    m_about->setAttribute(Qt::WA_DeleteOnClose);
    m_about->start();
    // Leaving the about box through its exit image ends the application; the
    // confirmation and the audit line are behind already.
    connect(m_about, &acercade::exited, this, [this] {
        m_leaving = true;
        close();
    });
    m_about->show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_leaving) {
        // The audit line names the window, with no record of a screen; a screen still
        // open keeps its own name and values.
        GlobalState& g = globalsForUpdate();
        // Saved because confirmarSalida() runs with these globals changed. They are put back only
        // if the user stays.
        const QString screen = g.vpbcnomfor, valoan = g.vpbcvaloan, valoac = g.vpbcvaloac;
        g.vpbcnomfor = objectName();
        g.vpbcvaloan.clear();
        g.vpbcvaloac.clear();
        const bool leave = confirmarSalida();
        if (!leave) {
            g.vpbcnomfor = screen;
            g.vpbcvaloan = valoan;
            g.vpbcvaloac = valoac;
            event->ignore();
            return;
        }
    }
    // Set here too, so that a further close event does not ask again.
    m_leaving = true;
    if (m_about) m_about->close();
    ScreenHost::instance().closeAll();
    event->accept();
    emit left();
}

// Null while no about box is open.
acercade* MainWindow::aboutBox() const { return m_about.data(); }
