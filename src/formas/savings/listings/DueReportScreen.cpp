/*
 * Gives the listing screens one print path, from the refusal to the print dialog, and the two
 * buttons that start or leave it. A click reaches the subclass's print(), which is expected to
 * publish its values and then call runPrint with a PrintStep and a reading function. m_values is
 * what ties the two together: publish fills it and runPrint passes it to the dialog, so values
 * published after runPrint miss that printout.
 */
#include "DueReportScreen.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/param_impresion.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

DueReportScreen::DueReportScreen(const QString& name, const QString& title, QWidget* parent)
    : frmformsimple(parent), m_print(new botonimpresora(this)), m_exit(new cmdsalirforma(this)) {
    setObjectName(name);
    setWindowTitle(title);
    m_print->setObjectName(QStringLiteral("Botonimpresora1"));
    m_exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    // The lambda calls the virtual print() at the click, when the subclass is complete, so
    // connecting this early is sound.
    connect(m_print, &RightCheckedButton::allowedClick, this, [this] { print(); });
}

void DueReportScreen::layOut(QGridLayout* grid) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
}

void DueReportScreen::askPrintRight(const QString& option) {
    m_print->setRightLevel(rights::kPrint);
    m_print->setOptionCode(option);
}

void DueReportScreen::publish(const QString& name, const QString& text) {
    PublicVariables::set(name, text);
    m_values.set(name, Value(text));
}

void DueReportScreen::publish(const QString& name, int number) {
    PublicVariables::set(name, number);
    m_values.set(name, Value(number));
}

bool DueReportScreen::runPrint(const PrintStep& step, const std::function<bool(Connection&, Cursor*)>& read) {
    if (!step.refusal.isEmpty()) {
        Dialogs::current().message(step.refusal, step.refusalTitle, Dialogs::Icon::Information);
        return false;
    }
    TransientNotice::show(m_print, step.wait);
    Connection& c = db();
    Cursor rows;
    // The read fills a local cursor, so a failed statement leaves the session's earlier rows as
    // they were.
    if (!read(c, &rows)) {
        // Logged before the choice of message, so a failure shown as an empty listing still leaves
        // its trace.
        errorlog::recordLast(objectName(), c);
        if (step.failureAsEmpty)
            Dialogs::current().message(step.empty, step.emptyTitle, Dialogs::Icon::Information);
        else
            Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Error"), Dialogs::Icon::Stop);
        return false;
    }
    // Stored before the empty test: a read without rows also replaces the previous result set, but
    // does not become the current one.
    session().cursor(step.rowsCursor) = rows;
    if (rows.isEmpty()) {
        Dialogs::current().message(step.empty, step.emptyTitle, Dialogs::Icon::Information);
        return false;
    }
    session().setCurrent(step.rowsCursor);
    return param_impresion::open(step.layout, objectName(), QStringLiteral("S"), rows, m_values, this);
}
