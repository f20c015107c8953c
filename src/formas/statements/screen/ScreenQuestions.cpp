/*
 * Puts a run's questions to the user as dialogs and ties the run to its progress window.
 */
#include "ScreenQuestions.h"

#include "StatementWindows.h"

#include "clases/controls/TransientNotice.h"
#include "clases/print/Printers.h"
#include "services/Dialogs.h"

#include <QApplication>

namespace statements {

bool ScreenQuestions::confirmPrint() {
    return Dialogs::current().question(QString::fromUtf8("¿Desea imprimir los estados de cuenta?"), QStringLiteral("Imprimiendo "),
                                       Dialogs::OkCancel, Dialogs::Ok, Dialogs::Icon::Question);
}

bool ScreenQuestions::printersExist() { return !printers::available().isEmpty(); }

QString ScreenQuestions::choosePrinter(PrinterDialog dialog) {
    const QString title = dialog == PrinterDialog::PageSetup ? QStringLiteral("Configurar página") : QStringLiteral("Impresora");
    return Dialogs::current().choosePrinter(title);
}

void ScreenQuestions::notice(const QString& text) { TransientNotice::show(m_screen, text); }

// No is the default button, so a stray Enter lets the run go on.
bool ScreenQuestions::confirmAbort() {
    return Dialogs::current().question(QString::fromUtf8("Desea abortar la impresión?"), QStringLiteral("Estado de Cuentas"),
                                       Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Question);
}

void ScreenQuestions::message(const QString& text, const QString& title) {
    Dialogs::current().message(text, title, Dialogs::Icon::Information);
}

std::function<void(const RunProgress&)> progressShownOn(asfpavance& progress) {
    return [&progress](const RunProgress& p) {
        progress.showProgress(p.name, p.percent);
        QApplication::processEvents();
    };
}

// Both callbacks capture the window by reference, so it must stay alive for as long as the run can
// call them.
void followRun(StatementRun& run, asfpavance& progress) {
    progress.reset();
    run.setProgress(progressShownOn(progress));
    run.setCancelRequested([&progress] {
        const bool asked = progress.cancelRequested();
        // The request is cleared as it is read, so one press is reported once. Left set, it would
        // answer true again at the next member, even after the user chose to go on.
        if (asked) progress.clearCancel();
        return asked;
    });
}

}  // namespace statements
