#pragma once
// The screens of the member inquiry that list one member's rows read-only: opened with
// the member id (and, by some buttons, the member's name), a heading naming the member,
// a grid of the rows the screen's reader returns and "Salir" (cmdSalir), which closes.
// A refused read is logged and shown with our line first, and the screen does not open.
#include "db/Cursor.h"

#include "clases/forms/frmformsimple.h"
#include "clases/grid/CursorTableModel.h"

#include <QSize>

#include <functional>
#include <utility>
#include <vector>

class Connection;
class CursorGrid;
class QLabel;
class QPushButton;

namespace inquiry::views {

class MemberRowsView : public frmformsimple {
    Q_OBJECT
public:
    using Reader = std::function<bool(Connection&, const QString& memberId, Cursor* out)>;
    struct Setup {
        QString name, title, gridName;
        QStringList fields, headers;
        QList<int> widths;
        std::vector<std::pair<QString, CursorTableModel::Kind>> kinds;
        QString readFailure;   // our line before the engine's message
        QSize size;
    };
    const Cursor& rows() const { return m_rows; }

protected:
    MemberRowsView(const Setup& setup, Reader reader, QWidget* parent);
    bool load() override;

private:
    Reader m_reader;
    QString m_readFailure;
    Cursor m_rows;
    QLabel* m_head = nullptr;
    CursorGrid* m_grid = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
