/*
 * Builds a read-only list screen from a Setup record and fills it through the reader that a
 * subclass passes in. The constructor prepares heading, grid and exit button without reading data;
 * load() then checks the member id, runs the reader into m_rows and refreshes the grid.
 */
#include "MemberRowsView.h"

#include "clases/forms/ViewScreenLayout.h"
#include "clases/grid/CursorGrid.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QLabel>
#include <QPushButton>

namespace inquiry::views {

MemberRowsView::MemberRowsView(const Setup& setup, Reader reader, QWidget* parent)
    : frmformsimple(parent), m_reader(std::move(reader)), m_readFailure(setup.readFailure),
      m_heading(setup.heading) {
    setObjectName(setup.name);
    setKeepsOwnCaption(true);   // opened by the inquiry: not a menu option's caption
    setWindowTitle(setup.title);
    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("lblAsociado"));
    m_grid = new CursorGrid(this);
    m_grid->setObjectName(setup.gridName);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumns(setup.fields, setup.headers, setup.widths);
    for (const auto& [field, kind] : setup.kinds) m_grid->rows()->setKind(field, kind);
    // The grid is bound to m_rows before any row exists, so load() must call refresh() once the
    // reader has filled it.
    m_grid->setSource(&m_rows);
    m_exit = view_screen::layOut(this, m_head, m_grid);
    resize(setup.size);
}

bool MemberRowsView::load() {
    const QStringList& a = arguments();
    const QString member = a.value(0).trimmed();
    // Without a member id the screen stays closed and no message appears.
    if (member.isEmpty()) return false;
    if (!m_reader(db(), a, &m_rows)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(m_readFailure + u'\n' + sqlErrorMessage(db()), QStringLiteral("Mensaje"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    m_grid->refresh();
    const QString name = a.value(1).trimmed();
    // A heading function wins; otherwise arguments "15" and "Ana" give "15 - Ana", and "15" alone
    // gives "15".
    m_head->setText(m_heading ? m_heading(a) : name.isEmpty() ? member : member + QStringLiteral(" - ") + name);
    m_exit->setFocus();
    return true;
}

}  // namespace inquiry::views
