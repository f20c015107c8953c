#pragma once
// What the two priority screens (plpriorida per employer, plprioraso per member) share:
// the candidate list lstorigen "Créditos y Productos" and the order list lstdestino
// "Orden de Prioridades" (DragListPair), the run button botonprocesa1 that saves, the
// print button cmdemiteprioridades and the exit button cmdsalirforma1. The screen stays
// on top of the other windows, except while its print dialog is open.
//
// A screen saves only the lists of a load that succeeded: a failed load empties both
// lists and the save is refused until a load succeeds.
#include "PriorityOrders.h"

#include "clases/forms/frmformsimple.h"

class DragListPair;
class QHBoxLayout;
class QPushButton;
class ReportVariables;
class botonprocesa;
class cmdsalirforma;

namespace payroll {

class PriorityScreen : public frmformsimple {
    Q_OBJECT
public:
    explicit PriorityScreen(QWidget* parent = nullptr);

    DragListPair* lists() const { return m_lists; }
    std::vector<PriorityItem> candidateItems() const;
    std::vector<PriorityItem> orderItems() const;
    // The run button: the screen's checks, the button's own right check, the save.
    void runSave();
    // The print button.
    void print();

protected:
    // The row above the lists, which each screen fills.
    QHBoxLayout* topRow() const { return m_top; }
    // Shows loaded lists (or, after a failed load, empties them and says why).
    void showLists(const PriorityOrders::Lists& lists);
    // Empties both lists; the save is refused until the next load.
    void clearLists();
    bool loaded() const { return m_loaded; }
    // The screen's own checks before the right check; false refuses (message shown).
    virtual bool checkBeforeSave() { return true; }
    // The save of the order list; true when saved (message shown).
    virtual bool save(const std::vector<PriorityItem>& order) = 0;
    // The print's layout and the values it reads.
    virtual QString printLayout() const = 0;
    virtual ReportVariables printVariables() const = 0;
    bool init() override;

private:
    DragListPair* m_lists;
    QHBoxLayout* m_top;
    botonprocesa* m_run;
    QPushButton* m_print;
    cmdsalirforma* m_exit;
    bool m_loaded = false;
};

}  // namespace payroll
