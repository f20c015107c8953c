#pragma once
// The rules that keep the charge screen's controls consistent while the user edits, on
// the view-model alone (ChargeForm): which choices enable, disable, clear or preset which
// other controls, the guarded boxes and their messages, the boxes that exclude each
// other, the checks on leaving a box, and the presets of a new row and of a change.
// The screen copies its widgets into the form, calls the handler of the user's event
// and copies the form back; messages go through Dialogs.
//
// The calculation base decides most of it through one table, base by effect
// (baseTable() in the source): for each control, what each of the six bases does to it.
// A control that belongs to a client (the stepped percentage 0386, the age ranges 0335,
// the resignation 0414, the variable per period 0462) follows its rules only in that
// client's installation, where its column is listed.
#include "ChargeColumnList.h"
#include "ChargeForm.h"

#include "db/Cursor.h"

#include <QDate>

namespace charge {

struct ChargeSetup {
    ChargeColumnList list;
    // The daily interest calculation (crparametr.cfechaflex "S").
    bool prp_calculointeresdiario = false;
    const ChargeSwitches& switches() const { return list.switches(); }
};

class ChargeRules {
public:
    ChargeRules(ChargeForm& form, const ChargeSetup& setup) : f(form), m_setup(setup) {}

    // The maintenance group's callbacks: a row shown (locked), the lock, a new row and a
    // change; `accountsEditable` is coparametr.cmodctacon "S", read by the caller.
    void showRow(const Cursor& row);
    void lock();
    void newRow(const QDate& workingDate, bool accountsEditable);
    void modify(const QDate& workingDate, bool accountsEditable);

    // The user's events.
    void enterBase();
    void leaveBase();
    void leaveMethod() { methodRule(); }
    void leaveOperator() { clearFinancingWhenUnfit(); }
    void clickPeriodBase();
    void leavePeriodBase();
    void leaveCapitalisation() { capitalisationRule(); }
    void chooseProduct();
    void leaveUsesNumerator();
    void chooseMovementType();
    // A check box the user ticked or unticked (its new state is in the form).
    void clickBox(const QString& column);
    void leaveByAmount();
    // Entering the days box: false refuses it.
    bool enterDays();
    // Leaving a number box: false keeps the focus there.
    bool leavePercentage();
    bool leaveNonNegative(const QString& column);
    bool leaveDeferral();
    void leaveCode();

    // The rules the handlers share.
    void baseRule(bool fromUser);
    void methodRule();
    void historicalPenaltyRule();
    void includeOtherChargesRule();
    void capitalisationRule();

private:
    bool applies(const QString& column) const;
    bool isClient(std::initializer_list<const char*> codes) const { return m_setup.list.isClient(codes); }
    QString base() const { return f.text(kBase); }
    QString periodBase() const { return f.text(kPeriodBase); }
    bool percentageMethod() const { return f.text(kMethod) == kPercentageMethod; }
    void clearFinancingWhenUnfit();
    void otherChargesClicked();
    void activePeriodicClicked();
    void pendingOnlyClicked();
    void perPeriodClicked();
    bool guardFinancing();
    bool guard(const QString& column, bool fits, const QString& text, const QString& title);
    void exclude(const QString& column);
    void setList(std::vector<ListEntry>& list, std::vector<ListEntry> entries);
    void enableWhileEditing(const QString& column) { f.enable(column, f.editing); }

    ChargeForm& f;
    const ChargeSetup& m_setup;
};

}  // namespace charge
