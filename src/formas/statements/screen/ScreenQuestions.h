#pragma once
// The statement screen's answers to a run's questions, through Dialogs, and its progress
// window fed by the run: the member's name and percentage as each member starts, and
// "Cancelar" or Escape polled before each member.
#include "formas/statements/gathering/StatementRun.h"

class QWidget;

namespace statements {

class asfpavance;

class ScreenQuestions : public StatementRunQuestions {
public:
    // `screen` shows the transient notices.
    explicit ScreenQuestions(QWidget* screen) : m_screen(screen) {}
    bool confirmPrint() override;
    bool printersExist() override;
    QString choosePrinter(PrinterDialog dialog) override;
    void notice(const QString& text) override;
    bool confirmAbort() override;
    void message(const QString& text, const QString& title) override;

private:
    QWidget* m_screen;
};

// The run reports to the progress window and polls its cancel request.
void followRun(StatementRun& run, asfpavance& progress);
// What the progress window shows of a run's progress (the events handled, so "Cancelar"
// is seen).
std::function<void(const RunProgress&)> progressShownOn(asfpavance& progress);

}  // namespace statements
