#pragma once
// A listing screen that prints a whole table without any selection: a note panel
// (Clscomentario1) that says what it prints, the print button cmdaceptar and an exit
// button. The derived screen gives the note and the exit button's name, and its print.
#include "clases/forms/frmsimplenor.h"

class botonimpresora;
class clscomentario;

class NoteListingScreen : public frmsimplenor {
    Q_OBJECT
public:
    struct Spec {
        QString screen;
        QString noteTitle, noteText;
        QString exitName;
    };
    NoteListingScreen(const Spec& spec, QWidget* parent);

    // The print button's run: true when the report was shown.
    virtual bool print() = 0;

protected:
    // Shows the report object for `layout` over `rows` with `variables`; true when shown.
    bool showReport(const QString& layout, const Cursor& rows, const QStringList& variables);
    // "No Hay Información por imprimir...!" under "Error...!".
    static void nothingToPrint();

    const Spec m_spec;
    clscomentario* Clscomentario1;
    botonimpresora* cmdaceptar;
};
