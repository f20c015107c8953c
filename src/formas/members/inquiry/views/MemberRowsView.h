#pragma once
// The screens of the member inquiry that list one member's rows read-only: opened with
// the member id first (then, by some buttons, the member's name or the loan), a heading
// naming the member, a grid of the rows the screen's reader returns for the opening
// arguments and "Salir" (cmdSalir), which closes.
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
    using Reader = std::function<bool(Connection&, const QStringList& arguments, Cursor* out)>;
    using Heading = std::function<QString(const QStringList& arguments)>;
    struct Setup {
        QString name, title, gridName;
        QStringList fields, headers;
        QList<int> widths;
        std::vector<std::pair<QString, CursorTableModel::Kind>> kinds;
        QString readFailure;   // our line before the engine's message
        QSize size;
        Heading heading;   // none: the member id, and the name when given second
    };
    const Cursor& rows() const { return m_rows; }

protected:
    MemberRowsView(const Setup& setup, Reader reader, QWidget* parent);
    bool load() override;

private:
    Reader m_reader;
    QString m_readFailure;
    Heading m_heading;
    Cursor m_rows;
    QLabel* m_head = nullptr;
    CursorGrid* m_grid = nullptr;
    QPushButton* m_exit = nullptr;
};

// A reader of the member id alone (the first opening argument).
inline MemberRowsView::Reader byMember(bool (*read)(Connection&, const QString& memberId, Cursor* out)) {
    return [read](Connection& conn, const QStringList& arguments, Cursor* out) {
        return read(conn, arguments.value(0).trimmed(), out);
    };
}

}  // namespace inquiry::views
