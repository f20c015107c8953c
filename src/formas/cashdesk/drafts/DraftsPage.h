#pragma once
// A drafts-in-transit page of the cashier window's lower page frame: "Giros en Tránsito
// del Cliente" (Page4: the member's drafts, fifteen columns, "Marcar Todos",
// cmdgrabar_giros, cmdgirosocio) or "Giros en tránsito pendientes" (Page2: all members'
// drafts with "Cliente", sixteen columns, cmdgrabar_giros, cmdtodosgiros). The grid
// gridGiros shows the capture's list; only its mark column changes, with the mouse or the
// space bar, and the mark goes straight into the capture's row. The window runs the
// buttons (DraftButtons) and reloads the list (DraftList).
#include "DraftRow.h"

#include "db/Cursor.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableView;
class DraftMarkModel;

namespace cashdesk::drafts {

class DraftsPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Member, AllMembers };
    DraftsPage(Kind kind, QWidget* parent = nullptr);

    // Shows `rows` (the capture's list, which the marks change); `marksOpen` false locks
    // the marks. A null list empties the page.
    void showRows(DraftRows* rows, bool marksOpen = true);
    // "Marcar Todos": every listed draft marked or cleared, the first row current.
    void markAll(bool marked);

    QTableView* grid() const { return gridGiros; }
    QCheckBox* markAllBox() const { return chkMarcarTodos; }
    QPushButton* passButton() const { return cmdgrabar_giros; }
    QPushButton* refreshButton() const { return m_refresh; }

signals:
    void passClicked();
    void refreshClicked();

private:
    Kind m_kind;
    DraftRows* m_rows = nullptr;
    Cursor m_cursor;
    DraftMarkModel* m_model = nullptr;
    QTableView* gridGiros = nullptr;
    QCheckBox* chkMarcarTodos = nullptr;
    QPushButton* cmdgrabar_giros = nullptr;
    QPushButton* m_refresh = nullptr;
};

}  // namespace cashdesk::drafts
