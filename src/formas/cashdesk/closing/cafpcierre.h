#pragma once
// cafpcierre: the closing of the cash desk, opened by the cashier window's "Cierre de
// Caja" with the desk code, the desk name and the window. It shows the day's figures per
// currency (grdCierre) as the closing would write them; "Cerrar Caja" (cmdCerrar) asks
// for confirmation and runs DeskClosing, then shows the figures closed and prints the
// closing report through the print dialog (preview, printer or PDF); "Imprimir"
// (cmdImprimir) prints it again, or the figures before the closing, saying so; "Salir"
// (cmdSalir) closes. Thin: the closing and its refusals are DeskClosing's.
#include "DeskClosing.h"

#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

class CursorGrid;
class QLabel;
class QPushButton;

namespace cashdesk::closing {

class cafpcierre : public frmformsimple {
    Q_OBJECT
public:
    explicit cafpcierre(ClosingRequest request, QWidget* parent = nullptr);

    // cmdCerrar: true when the desk was closed.
    bool cerrar();
    // cmdImprimir: the closing report of the figures shown.
    bool imprimir();
    bool deskClosed() const { return m_closed; }
    const Cursor& figures() const { return m_rows; }

    static QString confirmation();

protected:
    bool load() override;

private:
    void showFigures(const std::vector<DeskDay>& days);
    ClosingRequest m_request;
    Cursor m_rows;
    bool m_closed = false;
    CursorGrid* m_grid = nullptr;
    QLabel* m_state = nullptr;
    QPushButton *m_close = nullptr, *m_print = nullptr, *m_exit = nullptr;
};

}  // namespace cashdesk::closing

using cashdesk::closing::cafpcierre;
