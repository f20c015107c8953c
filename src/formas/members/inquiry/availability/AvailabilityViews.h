#pragma once
// The two availability views of the member inquiry's form group: frmdispocredi, the
// credit available for one line (the line picker, the savings, the availability per
// product, the loans subtracted and the figures, in blue when favourable and red
// otherwise), and frmtodasdispo, one summary row per line. Both show the work cursors
// CreditAvailability fills; their exit hides them.
#include "CreditAvailability.h"
#include "clases/forms/frmformsimple.h"

class CursorGrid;
class DataSession;
class QComboBox;
class QLabel;
class txtmontost;

class frmdispocredi : public frmformsimple {
    Q_OBJECT
public:
    explicit frmdispocredi(QWidget* parent = nullptr);
    QComboBox* lines() const { return m_lines; }
    CursorGrid* grid(const char* name) const;
    txtmontost* box(const char* name) const;
    QLabel* kind() const { return m_kind; }
    // The picker over curcrcodlinea, on the line of that code (the first when empty).
    void fillLines(const Cursor& lines, const QString& code = {});
    // The figures of a computation, reset first as every computation starts.
    void showFigures(const availability::OneLineFigures& f);

signals:
    // The user chose another line in the picker.
    void lineChosen(const QString& code);

private:
    QComboBox* m_lines;
    QLabel* m_kind;
};

class frmtodasdispo : public frmformsimple {
    Q_OBJECT
public:
    explicit frmtodasdispo(QWidget* parent = nullptr);
    CursorGrid* grid() const { return m_grid; }

private:
    CursorGrid* m_grid;
};

namespace availability {
// met_cuadragridsdispo: binds the grids of frmdispocredi ("1") or of frmtodasdispo (any
// other code) to their cursors with their headers and masks, and refreshes them.
void met_cuadragridsdispo(const QString& view, DataSession& session, frmdispocredi* one, frmtodasdispo* all);
}  // namespace availability
