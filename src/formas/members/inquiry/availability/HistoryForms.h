#pragma once
// Two read-only forms of the member inquiry's group: frmsolienestu, the member's loan
// applications, and FrmRenuncias, his resignations, liquidations and re-entries with
// their printed report. Their exit hides them and gives the main form back.
#include "clases/forms/frmformsimple.h"

#include <functional>

class CursorGrid;
class Cursor;
class QCheckBox;
class QLabel;
class QRadioButton;

class frmsolienestu : public frmformsimple {
    Q_OBJECT
public:
    explicit frmsolienestu(QWidget* parent = nullptr);
    CursorGrid* grid() const { return m_grid; }
    void bind(Cursor* list);
    // After the exit has hidden the form (the list it showed is closed there).
    std::function<void()> closed;

private:
    CursorGrid* m_grid;
};

class FrmRenuncias : public frmformsimple {
    Q_OBJECT
public:
    explicit FrmRenuncias(QWidget* parent = nullptr);
    CursorGrid* grid(const char* name) const;
    QLabel* member() const { return m_member; }
    QCheckBox* withReentries() const { return m_reentries; }
    QRadioButton* resignationsButton() const { return m_showResignations; }
    QRadioButton* liquidationsButton() const { return m_showLiquidations; }
    // Binds a grid to its list, or disables it when its read failed (null).
    void bindResignations(Cursor* list);
    void bindLiquidations(Cursor* list);
    void bindReentries(Cursor* list);
    std::function<void()> print;

private:
    void showChoice();
    QLabel* m_member;
    QCheckBox* m_reentries;
    QRadioButton* m_showResignations;
    QRadioButton* m_showLiquidations;
};
