#pragma once
// The ranges sub-form of the collection screens (the credit actions' crfpgescob, the
// product procedures' defpgescob): the amount ranges of one action in a grid, edited in
// memory and written back as a whole when the sub-form is closed with confirmation
// (InstalmentRanges). A member of its screen's form group, shown with
// FormGroup::showMember, so the screen waits while it is up.
//
// Grid grdrangos: "Monto_Ini" (the lower bound, never edited), "Monto_Max" and
// "Num_Cuota" (edited; a bound beyond six digits before the point is refused as typed).
// Buttons: cmdagregar (tooltip "Agregar un Registro"), cmdborrar ("Borrar un registro"),
// cmdsalir (close).
//
// Adding a line writes an audit line (action "17") naming the action and the new range.
// Only the last range can be removed. Closing asks "Está seguro de procesar los datos"
// (OK and Cancel, Cancel the default): Cancel drops the list; OK checks the order (a list
// out of order stays on the screen with its message) and replaces the action's rows in
// one unit of work; a replacement that fails shows the server's error and the sub-form
// stays open with its lines.
#include "frmformsimple.h"

#include "services/Dialogs.h"
#include "services/InstalmentRanges.h"

#include <QString>

class CursorGrid;
class QPushButton;

// The texts of a ranges sub-form, which its two screens word each their own way.
struct RangesTexts {
    struct Text {
        QString text;
        QString title;
        Dialogs::Icon icon = Dialogs::Icon::Stop;
    };
    Text readFailure;   // the ranges cannot be read: nothing opens
    Text noRanges;      // the action has none: the sub-form opens empty
    Text intermediate;  // a range that is not the last one cannot be removed
    Text disorder;      // the list breaks the order at close
};

class frmActuTabla : public frmformsimple {
    Q_OBJECT
public:
    frmActuTabla(const QString& table, RangesTexts texts, QWidget* parent = nullptr);

    // Reads the ranges of `code` into the list; false (its message shown) when the read
    // fails, and the sub-form is not to be shown.
    bool met_actuacciones(const QString& code);
    InstalmentRanges& ranges() { return m_ranges; }
    CursorGrid* grid() const { return grdrangos; }

    // The three buttons.
    void addLine();
    void removeLine();
    void closeAsked();

    // The window's close and Esc are the exit button's.
    void reject() override { closeAsked(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void discard();

    InstalmentRanges m_ranges;
    RangesTexts m_texts;
    CursorGrid* grdrangos = nullptr;
    QPushButton* cmdagregar = nullptr;
    QPushButton* cmdborrar = nullptr;
    QPushButton* cmdsalir = nullptr;
};
