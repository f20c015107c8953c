/*
 * Builds the common body of the listing screens that offer no choices, and gives derived screens
 * the two ways a print can end: a report shown or a message that there is nothing to print. A
 * click on the print button reaches the derived print(), which reads its rows and then calls one
 * of the two.
 */
#include "NoteListingScreen.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/clscomentario.h"
#include "clases/forms/RunScreenLayout.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/accounting/reports/ReportPrint.h"
#include "services/Dialogs.h"

#include <QVBoxLayout>

// The Spec is copied into m_spec, so a derived constructor may pass a temporary; showReport()
// still needs the screen name later.
NoteListingScreen::NoteListingScreen(const Spec& spec, QWidget* parent) : frmsimplenor(parent), m_spec(spec) {
    setObjectName(spec.screen);
    Clscomentario1 = new clscomentario(this);
    Clscomentario1->setObjectName(QStringLiteral("Clscomentario1"));
    Clscomentario1->setTitulo(spec.noteTitle);
    Clscomentario1->setComentario(spec.noteText);
    Clscomentario1->setMinimumWidth(320);
    cmdaceptar = new botonimpresora(this);
    cmdaceptar->setObjectName(QStringLiteral("cmdaceptar"));
    auto* layout = new QVBoxLayout(this);
    run_screen::BottomSpec bottom;
    bottom.exitName = spec.exitName;
    bottom.note = Clscomentario1;
    run_screen::addBottom(this, layout, cmdaceptar, bottom);
    // print() is pure virtual here. Calling it from the click, not from this constructor, lets the
    // derived override run.
    connect(cmdaceptar, &botonimpresora::allowedClick, this, [this] { print(); });
}

bool NoteListingScreen::showReport(const QString& layout, const Cursor& rows, const QStringList& variables) {
    // The public variables are collected at this moment, so the caller must set them before it
    // calls showReport().
    const auto report =
        Prints_Reportes::create(layout, m_spec.screen, QStringLiteral("S"), rows, accountingreports::publicValues(variables));
    return report && report->show(this);
}

void NoteListingScreen::nothingToPrint() {
    Dialogs::current().message(QStringLiteral("No Hay Información por imprimir...!"), QStringLiteral("Error...!"),
                               Dialogs::Icon::Exclamation);
}
