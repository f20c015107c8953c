#pragma once
// What the budget module's two closing screens (prfpciemes, prfpciepre) share: the panel
// Cuadrozoom1 of caption and value labels, the parameters read once at opening, the run
// button and the exit button.
#include "clases/forms/frmformsimple.h"
#include "services/AccountingPeriod.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;
class botonprocesa;
class cuadrozoom;

class ClosingScreen : public frmformsimple {
    Q_OBJECT
public:
    explicit ClosingScreen(QWidget* parent = nullptr);
    const AccountingParameters& parameters() const { return m_p; }
    botonprocesa* runButton() const { return Botonprocesa1; }

protected:
    // Reads the parameters row; false (after `failure`, error icon) when it cannot.
    bool readParameters(const QString& failure);
    // A caption label and its value label, named as the screen names them.
    QLabel* addRow(const char* captionName, const QString& caption, const char* valueName);
    // A period "first - last".
    static QString period(const QString& first, const QString& last);
    virtual void run() = 0;

    cuadrozoom* Cuadrozoom1;
    QLabel* lbtcomentario;
    botonprocesa* Botonprocesa1;
    QVBoxLayout* m_layout;

private:
    QGridLayout* m_rows;
    AccountingParameters m_p;
};
