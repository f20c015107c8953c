#pragma once
// The three read-only pop-ups of the product screen (frmVerDerechos0503,
// FrmVerTasasInteres, frmVerCargos0503): members of its form group, hidden until page
// 1's buttons show them. Each holds one read-only grid Grid1 of the product's rows, read
// again every time the pop-up becomes the active window, and the return button
// CmdRegresa, the only way back: it empties the group's navigation filter, hides the
// pop-up (the form group enables the product form again) and closes the grid's cursor.
// They stay on top, with no close, maximise or minimise box.
#include "clases/forms/frmformsimple.h"
#include "db/Cursor.h"

#include <functional>

class CursorGrid;
class QPushButton;

namespace product_popups {

enum class Kind { Movements, RateTiers, Charges };

struct Spec {
    Kind kind;
    QString form;           // objectName
    QString caption;
    QString workCursor;     // where the rows are read
    QString gridCursor;     // the grid's copy
    QStringList columns;
    QStringList headers;
};
const Spec& spec(Kind kind);

// The product's rows of the pop-up, in the server's order, operators shown as "SUMA"
// (+) and "RESTA" (-); false when the read failed.
bool read(Kind kind, const QString& code, Cursor& out);

}  // namespace product_popups

class ProductPopup : public frmformsimple {
    Q_OBJECT
public:
    // `code`: the product code at that moment (page 1's code box, zero-padded);
    // `onReturn`: what the return button does on the screen (the navigation filter).
    ProductPopup(product_popups::Kind kind, std::function<QString()> code, std::function<void()> onReturn,
                 QWidget* parent = nullptr);

    const product_popups::Spec& spec() const { return m_spec; }
    CursorGrid* grid() const { return Grid1; }
    QPushButton* returnButton() const { return CmdRegresa; }
    // Reads the rows again into the grid (every activation).
    void reload();
    void met_regresa();

protected:
    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    product_popups::Spec m_spec;
    std::function<QString()> m_code;
    std::function<void()> m_onReturn;
    CursorGrid* Grid1 = nullptr;
    QPushButton* CmdRegresa = nullptr;
};
