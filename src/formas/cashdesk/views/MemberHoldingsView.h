#pragma once
// cbfpgirocr ("Ver créditos") and cbfpgiropr ("Ver productos"): the chosen member's loans
// with a balance, or the member's savings-product instances, opened by the cashier
// window's lines page with the member id, the window's cursor set, the cashier's name
// and the desk's name (and, for products, the desk code). The grid grdDetalle lists
// them; lblAsociado names the member and the desk; "Salir" (cmdSalir) closes. Nothing is
// handed back to the window.
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"

class CursorGrid;
class QLabel;
class QPushButton;

namespace cashdesk::views {

class MemberHoldingsView : public frmformsimple {
    Q_OBJECT
public:
    enum class Kind { Credits, Products };
    explicit MemberHoldingsView(Kind kind, QWidget* parent = nullptr);

    const Cursor& rows() const { return m_rows; }
    static QString noRowsMessage(Kind kind);

protected:
    bool load() override;

private:
    Kind m_kind;
    Cursor m_rows;
    CursorGrid* m_grid = nullptr;
    QLabel* m_head = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace cashdesk::views
