#pragma once
// A secondary form of the liquidation screen that shows one work list in a grid, with a
// return button that hides the form (the form group then gives the main form back).
#include "LiquidationGrids.h"

#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"

class QPushButton;

namespace members::liquidation {

class LiquidationGridView;

class LiquidationListForm : public frmsimplenor {
    Q_OBJECT
public:
    LiquidationGridView* grid() const { return m_grid; }

protected:
    LiquidationListForm(const QString& name, const QString& caption, GridSpec spec, Cursor empty, QSize size);
    void setRows(Cursor rows);
    // The return button: hides the form.
    virtual void goBack();

private:
    Cursor m_rows;
    LiquidationGridView* m_grid = nullptr;
    QPushButton* cmdregresar = nullptr;
};

}  // namespace members::liquidation
