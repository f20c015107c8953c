#pragma once
// The two guarantee lists of the member inquiry's form group over curcrfiador01:
// frmlistfiador "Consulta de Fianzas" (what the member guarantees, with the box that
// also shows cancelled loans) and frmListFiado1 "Consulta de Fiadores" (who guarantees
// the member's loans). Both print the list and, for client 0008, open the guarantee
// commitment screen; their exit hides them and gives the main form back.
#include "clases/forms/frmformsimple.h"

#include <functional>

class CursorGrid;
class Cursor;
class QCheckBox;
class QPushButton;

class GuaranteeListForm : public frmformsimple {
    Q_OBJECT
public:
    enum class Side { Guaranteed, Guarantors };
    GuaranteeListForm(Side side, QWidget* parent = nullptr);

    Side side() const { return m_side; }
    CursorGrid* grid() const { return m_grid; }
    QCheckBox* cancelled() const { return m_cancelled; }   // null for the guarantors' list
    // Binds the grid to the list read (its nine columns).
    void bind(Cursor* list);
    // What the print and the commitment buttons and the box call back.
    std::function<void()> reload;
    std::function<void()> print;
    std::function<void()> commitment;

    static const char* layoutOf(Side side) { return side == Side::Guaranteed ? "asrelstcre" : "asrelstcr1"; }

private:
    Side m_side;
    CursorGrid* m_grid;
    QCheckBox* m_cancelled = nullptr;
};
