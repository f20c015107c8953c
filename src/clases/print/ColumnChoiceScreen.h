#pragma once
// The screen of a column-choice listing (ColumnListing.h): the label "Indique los Campos
// a Imprimir:", the container cntcontbajrel with one check box per column (chkcampo1 ..
// chkcampoN, in box order) and the two buttons "Marcar Todos" and "Desmarcar" (Command1,
// Command2), the line width TxtLongCampos, the print button cmdimprime and the exit
// button cmdsalir.
//
// Ticking a box that is not locked adds its step to the line width and unticking takes
// it off; boxes set by code (the two buttons, a screen's coupled boxes) leave the width
// alone. Printing runs the statement of the boxes ticked at that moment: a failure prints
// nothing and shows the error, leaving the boxes and the width alone; no row shows the listing's message under "Error"; otherwise the
// lines go to the print dialog with the heading line as the variable `etiqueta`, the
// screen leaving the top of the other windows while the dialog runs.
#include "ColumnListing.h"

#include "clases/forms/frmformsimple.h"

#include <vector>

class CommandGroup;
class QFrame;
class botonimpresora;
class checkboxqx;
class cmdsalirforma;
class lbtetiquet;
class txttexcarc;

class ColumnChoiceScreen : public frmformsimple {
    Q_OBJECT
public:
    explicit ColumnChoiceScreen(ListingSpec spec, QWidget* parent = nullptr);

    const ListingSpec& spec() const { return m_spec; }
    checkboxqx* box(int n) const;   // 1-based; null outside the boxes
    int lineWidth() const { return m_width; }
    std::vector<bool> tickedBoxes() const;

    // The two buttons.
    void markAll();
    void unmarkAll();
    // The print step; true when the lines went to the print dialog.
    virtual bool print();
    // What the last print built.
    const ListingOutput& lastOutput() const { return m_last; }

    QFrame* container() const { return cntcontbajrel; }

protected:
    botonimpresora* printButton() const { return cmdimprime; }
    // The user clicked box n, which is now `on` (the width has moved by its step): the
    // screen's couplings, set with setBox.
    virtual void boxClicked(int n, bool on) {
        Q_UNUSED(n);
        Q_UNUSED(on);
    }
    // After every print attempt.
    virtual void afterPrint() {}
    // Ticks or unticks a box by code: the width does not move.
    void setBox(int n, bool on);

private:
    void showWidth();
    void setWidth(int width);

    ListingSpec m_spec;
    ListingOutput m_last;
    int m_width = 0;
    std::vector<checkboxqx*> m_boxes;
    lbtetiquet* lbtcampos = nullptr;
    QFrame* cntcontbajrel = nullptr;
    CommandGroup* cmgmarca = nullptr;
    txttexcarc* TxtLongCampos = nullptr;
    botonimpresora* cmdimprime = nullptr;
    cmdsalirforma* cmdsalir = nullptr;
};
