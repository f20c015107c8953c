#pragma once
// The member's last inquiries (FRMBITACOR): a read-only grid of user, detail and date
// over curBITACORA, in front of the other windows while shown; its exit hides it and
// gives the main form back.
#include "clases/forms/frmformsimple.h"

class Cursor;
class CursorGrid;

class FRMBITACOR : public frmformsimple {
    Q_OBJECT
public:
    explicit FRMBITACOR(QWidget* parent = nullptr);
    // Binds the grid to the log read and takes the caption "Bitácora de Consultas".
    void bind(Cursor* log);
    CursorGrid* grid() const { return m_grid; }

private:
    CursorGrid* m_grid;
};
