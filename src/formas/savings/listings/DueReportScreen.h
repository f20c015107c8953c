#pragma once
// What the overdue quotas, maturities and rate tiers screens share: the print and exit
// buttons, and the print step (a wait notice, the refusal, the rows read into the screen's
// result set, the empty or failed message, the print dialog).
#include "clases/forms/frmformsimple.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "reports/ReportVariables.h"

#include <functional>

class QGridLayout;
class botonimpresora;
class cmdsalirforma;

class DueReportScreen : public frmformsimple {
    Q_OBJECT
public:
    DueReportScreen(const QString& name, const QString& title, QWidget* parent);
    // The print button's step; true when the rows went to the print dialog.
    virtual bool print() = 0;
    botonimpresora* printButton() const { return m_print; }

protected:
    struct PrintStep {
        QString wait;          // the wait notice
        QString refusal;       // empty: the choices can run
        QString refusalTitle;
        QString rowsCursor;    // the result set of the rows
        QString layout;
        QString empty;         // no row (or a failed read, where the screen says so)
        QString emptyTitle;
        bool failureAsEmpty = false;   // a failed read shows the empty message
    };
    // Runs `read` (false: the statement failed) and prints its rows.
    bool runPrint(const PrintStep& step, const std::function<bool(Connection&, Cursor*)>& read);
    cmdsalirforma* exitButton() const { return m_exit; }
    // The screen's controls in `grid`, the print and exit buttons under them on the right.
    void layOut(QGridLayout* grid);
    // The listing names members: the print button asks the print right on `option` (a
    // refusal is audited "20" by the button).
    void askPrintRight(const QString& option);
    // A public value of the screen, set at each print; the layout reads it too.
    void publish(const QString& name, const QString& text);
    void publish(const QString& name, int number);

private:
    botonimpresora* m_print;
    cmdsalirforma* m_exit;
    ReportVariables m_values;
};
