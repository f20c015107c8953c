#pragma once
// Everything the payroll run asks or tells the user, in one interface: the window
// implements it through Dialogs (and the cut-off dialog and the report preview), tests
// script it. Waiting notices and progress go through the run's callbacks instead.
#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/PayrollCutOffRules.h"

#include <QDate>
#include <optional>

namespace payroll::run {

class PayrollRunQuestions {
public:
    virtual ~PayrollRunQuestions() = default;
    // A message or question; the answer is the button pressed (Dialogs' values).
    virtual int show(const Dialogs::Message& m) = 0;
    // The first cut-off of an employer without a stored date (the dialog plgetfecha);
    // none when the user closed it without accepting.
    virtual std::optional<QDate> firstCutOff(const cutoff::Rules& rules, const QDate& today,
                                             const QString& employerName) = 0;
    // The loans already calculated in the period, printed with the layout plcalcinte.
    virtual void showCalculated(const Cursor& loans) = 0;

    // Shorthands.
    void tell(const QString& text, const QString& title, Dialogs::Icon icon = Dialogs::Icon::None) {
        show({text, title, icon, Dialogs::Ok, Dialogs::Ok});
    }
    int ask(const QString& text, const QString& title, int buttons, int defaultButton,
            Dialogs::Icon icon = Dialogs::Icon::Question) {
        return show({text, title, icon, buttons, defaultButton});
    }
};

// Messages and questions through the installed Dialogs; no first cut-off (the user is
// taken to have closed the dialog) and no preview. The window and tests derive from it.
class DialogsRunQuestions : public PayrollRunQuestions {
public:
    int show(const Dialogs::Message& m) override { return Dialogs::current().show(m); }
    std::optional<QDate> firstCutOff(const cutoff::Rules&, const QDate&, const QString&) override { return {}; }
    void showCalculated(const Cursor&) override {}
};

}  // namespace payroll::run
